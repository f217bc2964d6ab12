#include "renumber/engine/table_engine.h"

#include "renumber/engine/rename_engine.h"

#include "database/engine/names.h"
#include "platform/vb/format.h"
#include "platform/vb/number.h"
#include "platform/vb/text.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace pz::renumber {
namespace {

std::string text_of(const jet::Value& v) { return trimmed_text(v); }
std::string fold(const std::string& s) { return name_key(s); }

const char* drain_kind(const jet::Value& drain_type) {
    if (drain_type.is_null() || !drain_type.is_number()) return nullptr;
    switch (drain_type.as_long()) {
        case 1: return "Cross Drain";
        case 2: return "Side Drain";
        case 3: return "Other Drain";
        default: return nullptr;
    }
}

std::string offset_text(const jet::Value& v) {
    return v.is_null() ? std::string() : vb::Trim(vb::Format(v.as_double(), "0.00"));
}

const std::string* text_column(const RenumberRow& r, long column) {
    switch (column) {
        case 2: return &r.RENUM_SYSTEM;
        case 3: return &r.RENUM_TYPE;
        case 4: return &r.RENUM_NODE;
        case 5: return &r.RENUM_BASELINE;
        case 6: return &r.RENUM_STATION;
        case 7: return &r.RENUM_OFFSET;
        default: return nullptr;
    }
}

bool blank(const std::string& s) { return vb::Trim(s).empty(); }

}  // namespace

RenumberTable list_renumber_table(ProjectCursors& cursors) {
    RenumberTable rows;
    auto add = [&rows](const std::string& system, const std::string& kind, const jet::Value& name,
                       const jet::Value& baseline, const jet::Value& station, const jet::Value& offset) {
        RenumberRow r;
        r.RENUM_LINE = 10 * static_cast<long long>(rows.size() + 1);
        r.RENUM_SYSTEM = system;
        r.RENUM_TYPE = kind;
        r.RENUM_NODE = text_of(name);
        r.RENUM_BASELINE = text_of(baseline);
        r.RENUM_STATION = text_of(station);
        r.RENUM_OFFSET = offset_text(offset);
        rows.push_back(std::move(r));
    };
    jet::Recordset& systems = cursors.Data16.recordset();
    jet::Recordset& nodes = cursors.Data51.recordset();
    systems.move_first();   // 3021 when T16 has no row
    for (; !systems.eof(); systems.move_next()) {
        const std::string system = text_of(systems.field("SYSTEM"));
        const char* drain = drain_kind(systems.field("DRAIN_TYPE"));
        if (!drain)
            add(system, "SS Outfall", systems.field("OUT_NODE"), systems.field("OUT_BL"), systems.field("OUT_STA"),
                systems.field("OUT_OFF"));
        const jet::Criteria of_system = jet::eq("SYSTEM", system);
        for (bool found = nodes.find_first(of_system); found; found = nodes.find_next(of_system)) {
            std::string kind = drain ? drain : "SS Node";
            if (!drain) {
                const jet::Value type = nodes.field("NODE_TYPE");
                if (type.is_number() && type.as_double() == 1) kind = "Ditch Node";
            }
            add(system, kind, nodes.field("NAME"), nodes.field("BASELINE"), nodes.field("STATION"),
                nodes.field("OFFSET"));
        }
    }
    return rows;
}

void SORT_RENUM_ARRAY(RenumberTable& rows, SortKey key1, SortKey key2, SortKey key3) {
    // One stable sort per key, the least significant first: the same order as the exchange sort
    // that compares neighbours and never exchanges equal rows.
    for (const SortKey& k : {key3, key2, key1}) {
        if (k.column < 1 || k.column > 7 || rows.size() < 2) continue;
        auto less = [&k](const RenumberRow& a, const RenumberRow& b) {
            if (k.column == 1) return a.RENUM_LINE < b.RENUM_LINE;
            return *text_column(a, k.column) < *text_column(b, k.column);
        };
        if (k.ascending)
            std::stable_sort(rows.begin(), rows.end(), less);
        else
            std::stable_sort(rows.begin(), rows.end(), [&less](const RenumberRow& a, const RenumberRow& b) { return less(b, a); });
    }
}

void fill_renumber_table(RenumberTable& rows, const FillAnswers& answers, double current_row) {
    if (answers.Label8.empty()) return;
    const double first = current_row;
    double last = static_cast<double>(rows.size());
    double number = vb::Val(answers.Label10);
    const double mode = vb::Val(answers.Label8);
    if (mode != 0 && mode != 1 && mode != 2) return;
    if (mode == 2) {
        const double count = vb::Val(answers.Label9);
        if (first + count < last) last = first + count;
    }
    const std::string node_prefix = vb::Trim(answers.Label11);
    const std::string reach_prefix = vb::Trim(answers.Label12);
    for (double i = first; i <= last; i += 1) {
        // Rows outside the table (the header row 0, say) are passed over.
        if (i < 1 || i > static_cast<double>(rows.size()) || i != std::floor(i)) continue;
        RenumberRow& r = rows[static_cast<std::size_t>(i) - 1];
        if (mode == 1 && (!blank(r.RENUM_NEW_NODE) || !blank(r.RENUM_NEW_REACH))) break;
        const std::string digits = vb::number_text(number);
        number += 1;
        r.RENUM_NEW_NODE = vb::Trim(vb::Left(node_prefix + digits, 8));
        r.RENUM_NEW_REACH = vb::Trim(vb::Left(reach_prefix + digits, 8));
    }
}

DuplicateReport duplicate_check(const RenumberTable& rows) {
    // Sorted once by the folded name; each name is compared with its neighbour only.
    auto repeated = [](std::vector<std::string> names) {
        std::stable_sort(names.begin(), names.end(),
                         [](const std::string& a, const std::string& b) { return fold(a) < fold(b); });
        std::vector<std::string> out;
        std::string previous;
        for (const std::string& n : names) {
            if (fold(n) == fold(previous)) out.push_back(n);
            previous = n;
        }
        return out;
    };
    std::vector<std::string> finals, reaches, long_names;
    for (const RenumberRow& r : rows) {
        const std::string new_node = vb::Trim(r.RENUM_NEW_NODE);
        finals.push_back(new_node.empty() ? vb::Trim(r.RENUM_NODE) : new_node);
        const std::string new_reach = vb::Trim(r.RENUM_NEW_REACH);
        if (!new_reach.empty()) reaches.push_back(new_reach);
        if (vb::Len(new_node) > 8) long_names.push_back(new_node);
        if (vb::Len(new_reach) > 8) long_names.push_back(new_reach);
    }
    // The previous name starts empty, so every empty final name is reported: a node needs a name.
    const std::vector<std::string> nodes = repeated(finals);
    const std::vector<std::string> reach_repeats = repeated(reaches);

    DuplicateReport report;
    if (nodes.empty() && reach_repeats.empty() && long_names.empty()) {
        report.passed = true;
        report.lines.push_back("No duplicate nodes detected. Continue with renumbering.");
        return report;
    }
    const std::string rule(48, '-');
    report.lines.push_back("ERROR: The following node names must be changed.");
    report.lines.push_back(rule);
    for (const std::string& n : nodes) report.lines.push_back("Duplicate Node: " + n);
    for (const std::string& n : reach_repeats) report.lines.push_back("Duplicate Reach: " + n);
    for (const std::string& n : long_names) report.lines.push_back("Name longer than 8 characters: " + n);
    report.lines.push_back(rule);
    report.lines.push_back("Check Complete.");
    return report;
}

}  // namespace pz::renumber
