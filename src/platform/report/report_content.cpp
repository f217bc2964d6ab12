#include "platform/report/report_content.h"

#include "platform/jet/jet.h"
#include "platform/report/report_error.h"
#include "platform/vb/format.h"
#include "platform/vb/number.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>

namespace report {

namespace {

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool same_name(const std::string& a, const std::string& b) { return upper(a) == upper(b); }

std::string trim_right(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return s;
}

std::string trim(std::string s) {
    s = trim_right(std::move(s));
    std::size_t b = 0;
    while (b < s.size() && (s[b] == ' ' || s[b] == '\t')) ++b;
    return s.substr(b);
}

bool is_text_type(jet::FieldType t) { return t == jet::FieldType::Text || t == jet::FieldType::Memo; }

// The table's fields by upper-case name.
class Fields {
public:
    explicit Fields(const jet::TableDef& def) {
        for (const jet::FieldDef& f : def.fields) by_name_[upper(f.name)] = f;
    }
    const jet::FieldDef* find(const std::string& name) const {
        auto it = by_name_.find(upper(name));
        return it == by_name_.end() ? nullptr : &it->second;
    }
    const jet::FieldDef& require(const std::string& name, int error, const std::string& what) const {
        const jet::FieldDef* f = find(name);
        if (!f) throw ReportError(error, what + " " + name + " is not a field of the report's table");
        return *f;
    }

private:
    std::map<std::string, jet::FieldDef> by_name_;
};

// Checks every comparison of the formula against the table: the field exists and the constant
// has the field's kind (text with text, numbers and Yes/No with numbers).
void check_criteria(const jet::Criteria& c, const Fields& fields) {
    using Op = jet::Criteria::Op;
    switch (c.op()) {
    case Op::True: return;
    case Op::And:
    case Op::Or:
    case Op::Not:
        for (const jet::Criteria& p : c.parts()) check_criteria(p, fields);
        return;
    case Op::IsNull:
    case Op::NotNull:
        fields.require(c.field(), err::ERROR_IN_FORMULA, "formula field");
        return;
    default: {
        const jet::FieldDef& f = fields.require(c.field(), err::ERROR_IN_FORMULA, "formula field");
        if (is_text_type(f.type) != c.value().is_text())
            throw ReportError(err::ERROR_IN_FORMULA, "formula compares " + f.name +
                                                         (c.value().is_text() ? " with a text" : " with a number"));
    }
    }
}

// A stored value as a column or group prints it.
struct Printer {
    bool metric = false;

    static std::optional<std::string> mapped(const std::vector<std::pair<std::string, std::string>>& map,
                                             const jet::Value& v) {
        if (map.empty()) return std::nullopt;
        std::string key;
        if (v.is_null()) key = "null";
        else if (v.is_integer()) key = std::to_string(v.as_long());
        else if (v.is_real()) key = vb::number_text(v.as_double());
        else key = trim(v.as_string());
        for (const auto& [from, to] : map)
            if (same_name(from, key)) return to;
        return std::nullopt;
    }

    static std::string number(double x, jet::FieldType type, const std::string& format) {
        if (type == jet::FieldType::Single) {
            float f = static_cast<float>(x);
            return format.empty() ? vb::number_text(f) : vb::Format(f, format);
        }
        return format.empty() ? vb::number_text(x) : vb::Format(x, format);
    }

    double scaled(const ColumnSpec& c, const jet::Value& v) const {
        return v.as_double() * (metric ? c.scale_metric : c.scale_english);
    }

    std::string cell(const ColumnSpec& c, jet::FieldType type, const jet::Value& v) const {
        if (auto m = mapped(c.map, v)) return *m;
        if (v.is_null()) return "";
        if (c.yes_no && v.is_number()) return v.as_double() != 0 ? "Yes" : "No";
        if (v.is_text()) return trim_right(v.as_string());
        if (c.scale_english == 1.0 && c.scale_metric == 1.0 && c.format.empty() && v.is_integer())
            return std::to_string(v.as_long());
        return number(scaled(c, v), type, c.format);
    }

    std::string group_value(const GroupSpec& g, jet::FieldType type, const jet::Value& v) const {
        if (auto m = mapped(g.map, v)) return *m;
        if (v.is_null()) return "(none)";
        if (v.is_text()) return trim(v.as_string());
        if (v.is_integer() && g.format.empty()) return std::to_string(v.as_long());
        return number(v.as_double(), type, g.format);
    }
};

ProjectIdentification read_identification(jet::Database& db) {
    ProjectIdentification id;
    if (!db.has_table("T0")) return id;
    Fields fields(db.table_def("T0"));
    jet::Recordset rs(db.shared_from_this(), jet::Source::table("T0"));
    if (rs.eof()) return id;
    auto text = [&](const char* name) -> std::string {
        if (!fields.find(name)) return "";
        std::string s = trim(rs.field(name).to_string());
        return s == "." ? "" : s;   // "." is what the setup window stores for "nothing entered"
    };
    id.number = text("PRJ_NUMBER");
    id.description = text("PRJ_DESC");
    id.county = text("PRJ_COUNTY");
    id.state_road = text("PRJ_STATE_ROAD");
    if (fields.find("ENGLISH_METRIC")) {
        jet::Value m = rs.field("ENGLISH_METRIC");
        id.metric = !m.is_null() && m.is_number() && m.as_double() != 0;
    }
    return id;
}

struct Totals {
    long count = 0;
    std::vector<double> sums;
    explicit Totals(std::size_t columns = 0) : sums(columns, 0.0) {}
};

std::string count_text(const ReportTemplate& t, long n) {
    if (t.count_singular.empty()) return "";
    return std::to_string(n) + " " + (n == 1 ? t.count_singular : t.count_plural);
}


// One record as the report needs it: its sort keys (prepared for comparing), its group values
// and its column values.
struct Row {
    std::vector<jet::Value> keys;
    std::vector<jet::Value> groups;
    std::vector<jet::Value> columns;
    std::vector<bool> blank;   // per column: left blank by its blank_if field
};

// A sort key ready to compare: Null, a number or an upper-case text. A numeric key turns a text
// into its leading number.
jet::Value sort_value(const jet::Value& v, bool numeric) {
    if (v.is_text()) return numeric ? jet::Value(vb::Val(v.as_string())) : jet::Value(upper(v.as_string()));
    return v;
}

// Nulls first, then numbers, then texts, as the database orders them.
int compare_values(const jet::Value& a, const jet::Value& b) {
    auto rank = [](const jet::Value& v) { return v.is_null() ? 0 : v.is_number() ? 1 : 2; };
    int ra = rank(a), rb = rank(b);
    if (ra != rb) return ra < rb ? -1 : 1;
    if (ra == 1) {
        double x = a.as_double(), y = b.as_double();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    if (ra == 2) return a.as_string().compare(b.as_string()) < 0 ? -1 : a.as_string() == b.as_string() ? 0 : 1;
    return 0;
}

// Reads the selected records and sorts them by the keys, stably (ties keep the table's order).
std::vector<Row> read_rows(const std::shared_ptr<jet::Database>& db, const ReportTemplate& layout,
                           const jet::Criteria& criteria, const std::vector<OrderKey>& order) {
    std::vector<Row> rows;
    jet::Recordset rs(db, jet::Source::table(layout.table).where(criteria));
    for (; !rs.eof(); rs.move_next()) {
        Row r;
        for (const OrderKey& k : order) r.keys.push_back(sort_value(rs.field(k.field), k.numeric));
        for (const GroupSpec& g : layout.groups) r.groups.push_back(rs.field(g.field));
        for (const ColumnSpec& c : layout.columns) {
            const bool blank = !c.blank_if.empty() && [&] {
                const jet::Value b = rs.field(c.blank_if);
                return b.is_text() && !trim(b.as_string()).empty();
            }();
            r.columns.push_back(blank ? jet::Value() : rs.field(c.field));
            r.blank.push_back(blank);
        }
        rows.push_back(std::move(r));
    }
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
        for (std::size_t i = 0; i < order.size(); ++i) {
            int c = compare_values(a.keys[i], b.keys[i]);
            if (c != 0) return order[i].descending ? c > 0 : c < 0;
        }
        return false;
    });
    return rows;
}

}  // namespace

ReportContent build_report_content(const ReportTemplate& layout, const ReportQuery& query) {
    ReportContent out;
    out.layout = layout;
    out.database = query.database;

    std::shared_ptr<jet::Database> db;
    try {
        if (query.database.empty()) throw ReportError(err::UNABLE_TO_OPEN_DATABASE, "no data file given");
        db = jet::Database::open(query.database, true);
    } catch (const jet::JetError& e) {
        throw ReportError(err::UNABLE_TO_OPEN_DATABASE, e.what());
    }

    try {
        if (!db->has_table(layout.table))
            throw ReportError(err::INCORRECT_TABLE_LOCATION, "table " + layout.table + " is not in the data file");
        const Fields fields(db->table_def(layout.table));

        std::vector<jet::FieldType> column_types;
        for (const ColumnSpec& c : layout.columns) {
            column_types.push_back(fields.require(c.field, err::INVALID_FIELD_NAME, "column").type);
            if (!c.blank_if.empty()) fields.require(c.blank_if, err::INVALID_FIELD_NAME, "blank_if field");
        }
        std::vector<jet::FieldType> group_types;
        for (const GroupSpec& g : layout.groups)
            group_types.push_back(fields.require(g.field, err::INVALID_FIELD_NAME, "group").type);

        // Order: the groups, then the caller's sort fields, then the template's own order.
        std::vector<OrderKey> order;
        for (const GroupSpec& g : layout.groups) order.push_back({g.field, false, g.numeric});
        for (const SortField& sf : query.sort_fields) {
            if (!same_name(sf.field.table, layout.table))
                throw ReportError(err::INVALID_FIELD_NAME, "sort field of table " + sf.field.table);
            fields.require(sf.field.field, err::INVALID_FIELD_NAME, "sort field");
            order.push_back({sf.field.field, sf.descending, false});
        }
        for (const OrderKey& k : layout.order) {
            fields.require(k.field, err::INVALID_FIELD_NAME, "order field");
            order.push_back(k);
        }

        for (const FieldReference& f : query.formula.fields)
            if (!same_name(f.table, layout.table))
                throw ReportError(err::ERROR_IN_FORMULA, "formula names table " + f.table);
        check_criteria(query.formula.criteria, fields);

        out.project = read_identification(*db);
        out.metric = layout.units == ReportUnits::Project ? out.project.metric : layout.units == ReportUnits::Metric;
        const Printer printer{out.metric};

        for (const ColumnSpec& c : layout.columns) {
            std::vector<std::string> h = out.metric && !c.heading_metric.empty() ? c.heading_metric : c.heading;
            const std::string& units = out.metric ? c.units_metric : c.units_english;
            if (!units.empty()) h.push_back("(" + units + ")");
            out.headings.push_back(std::move(h));
        }

        const std::size_t ncol = layout.columns.size();
        const std::size_t ngroup = layout.groups.size();
        const bool footers = !layout.count_singular.empty() ||
                             std::any_of(layout.columns.begin(), layout.columns.end(),
                                         [](const ColumnSpec& c) { return c.total; });
        std::vector<Totals> group_totals(ngroup, Totals(ncol));
        Totals grand(ncol);
        std::vector<std::string> group_keys(ngroup), group_texts(ngroup);
        bool first = true;
        int outer_groups = 0;   // outermost groups printed

        auto footer_cells = [&](const Totals& t) {
            std::vector<std::string> cells(ncol);
            for (std::size_t i = 0; i < ncol; ++i)
                if (layout.columns[i].total) {
                    // A sum is no stored Single: it prints at double precision unless the column
                    // has no format, where a Single column keeps its 7 significant digits.
                    const bool single = column_types[i] == jet::FieldType::Single && layout.columns[i].format.empty();
                    cells[i] = Printer::number(t.sums[i], single ? jet::FieldType::Single : jet::FieldType::Double,
                                               layout.columns[i].format);
                }
            return cells;
        };
        auto close_groups = [&](std::size_t from) {
            for (std::size_t l = ngroup; l-- > from;) {
                if (footers) {
                    ReportLine f{LineKind::GroupFooter, static_cast<int>(l), "", footer_cells(group_totals[l])};
                    std::string counted = count_text(layout, group_totals[l].count);
                    f.text = layout.groups[l].heading + " " + group_texts[l] +
                             (counted.empty() ? " total" : ": " + counted);
                    out.lines.push_back(std::move(f));
                }
                group_totals[l] = Totals(ncol);
            }
        };

        const std::vector<Row> rows = read_rows(db, layout, query.formula.criteria, order);
        for (const Row& row : rows) {
            // Group changes: close the changed level and those inside it, then open them anew.
            std::size_t changed = ngroup;
            std::vector<std::string> keys(ngroup), texts(ngroup);
            for (std::size_t l = 0; l < ngroup; ++l) {
                const jet::Value& v = row.groups[l];
                texts[l] = printer.group_value(layout.groups[l], group_types[l], v);
                keys[l] = v.is_null() ? std::string("\x01null") : upper(texts[l]);
                if (changed == ngroup && (first || keys[l] != group_keys[l])) changed = l;
            }
            if (!first) close_groups(changed);
            if (changed == 0 && ngroup > 0) ++outer_groups;
            for (std::size_t l = changed; l < ngroup; ++l) {
                group_keys[l] = keys[l];
                group_texts[l] = texts[l];
                const std::string& h = layout.groups[l].heading;
                out.lines.push_back({LineKind::GroupHeader, static_cast<int>(l), h.empty() ? texts[l] : h + ": " + texts[l], {}});
            }
            first = false;

            ReportLine line{LineKind::Record, static_cast<int>(ngroup), "", {}};
            line.cells.reserve(ncol);
            for (std::size_t i = 0; i < ncol; ++i) {
                const ColumnSpec& c = layout.columns[i];
                const jet::Value& v = row.columns[i];
                line.cells.push_back(row.blank[i] ? std::string() : printer.cell(c, column_types[i], v));
                if (c.total && v.is_number()) {
                    double x = printer.scaled(c, v);
                    grand.sums[i] += x;
                    for (Totals& t : group_totals) t.sums[i] += x;
                }
            }
            ++grand.count;
            for (Totals& t : group_totals) ++t.count;
            out.lines.push_back(std::move(line));
        }
        if (first) {
            out.lines.push_back({LineKind::NoRecords, 0, "No records match the selection.", {}});
        } else {
            close_groups(0);
            // After a single outermost group (one system chosen) the total would only repeat that
            // group's footer under a label such as "All systems": it is left out.
            if (footers && (ngroup == 0 || outer_groups > 1)) {
                std::string counted = count_text(layout, grand.count);
                out.lines.push_back({LineKind::ReportTotal, 0,
                                     layout.total_label + (counted.empty() ? "" : ": " + counted),
                                     footer_cells(grand)});
            }
        }
        out.record_count = grand.count;
    } catch (const jet::JetError& e) {
        throw ReportError(err::DATABASE_ERROR, e.what());
    }
    return out;
}

}  // namespace report
