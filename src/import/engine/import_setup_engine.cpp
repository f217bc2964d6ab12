#include "import/engine/import_setup_engine.h"

#include "database/engine/field_table.h"
#include "import/engine/import_file_engine.h"
#include "platform/vb/text.h"

#include <algorithm>

namespace pz::exchange {

namespace {

using jet::eq;

constexpr const char* T177 = "T177";

jet::Recordset rows_of(jet::Database& db, const std::string& setup) {
    return jet::Recordset(db.shared_from_this(), jet::Source::table(T177).where("SETUP_NAME", setup));
}

bool too_long(const std::string& text) { return vb::Len(text) > SETUP_NAME_SIZE; }

}  // namespace

bool ensure_setup_table(jet::Database& db) {
    if (db.has_table(T177)) return false;
    create_table_from_field_table(db, T177);
    return true;
}

SetupList list_setups(jet::Database& db) {
    SetupList list;
    list.any_rows = db.count(jet::Source::table(T177)) > 0;
    jet::Recordset rs(db.shared_from_this(), jet::Source::table(T177).where("TYPE", 0).order_by({"SETUP_NAME"}));
    int default_index = -1;
    for (; !rs.eof(); rs.move_next()) {
        const jet::Value d = rs.field("DEFAULT");
        if (!d.is_null() && d.as_long() == -1) default_index = static_cast<int>(list.names.size());
        list.names.push_back(rs.field("SETUP_NAME").as_string());
    }
    if (!list.names.empty()) list.selected = default_index >= 0 ? default_index : 0;
    return list;
}

bool setup_exists(jet::Database& db, const std::string& name) {
    return db.count(jet::Source::table(T177).where(eq("SETUP_NAME", vb::Trim(name)) && eq("TYPE", 0))) > 0;
}

std::vector<std::string> restore_setup(jet::Database& db, const std::string& setup,
                                       const std::vector<std::string>& headings) {
    std::vector<std::string> out(headings.size(), NO_DESTINATION);
    jet::Recordset rs = rows_of(db, vb::Trim(setup));
    for (std::size_t i = 0; i < headings.size(); ++i) {
        const std::string heading = vb::Trim(headings[i]);
        if (heading.empty()) continue;
        if (!rs.find_first(eq("IMPORT_COLUMN_HEADER", heading))) continue;
        const jet::Value dest = rs.field("PYMO_DEST_FIELD");
        if (!dest.is_null() && is_destination(dest.as_string())) out[i] = dest.as_string();
    }
    return out;
}

AddSetup add_setup(jet::Database& db, const std::string& typed) {
    const std::string name = vb::Trim(typed);
    if (name.empty()) return AddSetup::Empty;
    if (too_long(name)) return AddSetup::TooLong;
    if (name.find_first_of("'\"") != std::string::npos) return AddSetup::HasQuote;
    if (db.count(jet::Source::table(T177).where("SETUP_NAME", name)) > 0) return AddSetup::Exists;
    jet::Transaction tx(db);
    db.insert(T177, {{"SETUP_NAME", name}, {"TYPE", 0}, {"DEFAULT", -1}});
    db.update_where(T177, !eq("DEFAULT", 0) && !eq("SETUP_NAME", name), {{"DEFAULT", 0}});
    tx.commit();
    return AddSetup::Added;
}

std::string add_setup_message(AddSetup result) {
    switch (result) {
    case AddSetup::TooLong: return "Setup name too long. (50 characters max.)";
    case AddSetup::Exists: return "Setup name already exists. Try again.";
    case AddSetup::HasQuote: return "A setup name cannot hold quote marks (' or \"). Try again.";
    case AddSetup::Added:
    case AddSetup::Empty: break;
    }
    return {};
}

int delete_setup(jet::Database& db, const std::string& name) {
    jet::Transaction tx(db);
    const auto n = db.delete_where(T177, eq("SETUP_NAME", vb::Trim(name)));
    tx.commit();
    return static_cast<int>(n);
}

int save_setup(jet::Database& db, const std::string& typed_setup, const std::vector<std::string>& headings,
               const std::vector<std::string>& destinations, std::vector<std::string>& skipped) {
    const std::string setup = vb::Trim(typed_setup);
    int saved = 0;
    jet::Transaction tx(db);
    jet::Recordset rs = rows_of(db, setup);
    for (std::size_t i = 0; i < headings.size() && i < destinations.size(); ++i) {
        const std::string heading = vb::Trim(headings[i]);
        if (heading.empty() || too_long(heading)) {
            skipped.push_back(headings[i]);
            continue;
        }
        const std::string dest = vb::Trim(destinations[i]);
        const bool none = dest == NO_DESTINATION;
        const bool found = rs.find_first(eq("IMPORT_COLUMN_HEADER", heading));
        if (!found && none) continue;
        if (found && none) {
            rs.delete_current();
            continue;
        }
        if (found) {
            rs.edit();
        } else {
            rs.add_new();
            rs.set("SETUP_NAME", setup);
            rs.set("TYPE", 1);
            rs.set("IMPORT_COLUMN_HEADER", heading);
        }
        rs.set("PYMO_DEST_FIELD", dest);
        rs.update();
        ++saved;
    }
    tx.commit();
    return saved;
}

void mark_default(jet::Database& db, const std::string& selected) {
    jet::Transaction tx(db);
    jet::Recordset rs(db.shared_from_this(), jet::Source::table(T177).where("TYPE", 0));
    for (; !rs.eof(); rs.move_next()) {
        const bool chosen = rs.field("SETUP_NAME").as_string() == selected;
        rs.edit();
        rs.set("DEFAULT", chosen ? -1 : 0);
        rs.update();
    }
    tx.commit();
}

LinkKind link_kind(const std::string& destination) {
    return vb::UCase(vb::Left(destination, 4)) == "NODE" ? LinkKind::Structure : LinkKind::Pipe;
}

const char* description_field(LinkKind kind) {
    return kind == LinkKind::Structure ? "IMPORT_STRUCTURE_DESC" : "IMPORT_PIPE_DESC";
}

const char* catalogue_field(LinkKind kind) {
    return kind == LinkKind::Structure ? "PYMO_STRUCTURE_NAME" : "PYMO_PIPE_NAME";
}

std::vector<std::string> catalogue_names(jet::Recordset& rs, bool metric) {
    std::vector<std::string> names;
    if (rs.eof() && rs.bof()) return names;
    for (rs.move_first(); !rs.eof(); rs.move_next()) {
        const jet::Value units = rs.field("ENG_MET");
        if (!units.is_null() && units.as_double() == (metric ? 1 : 0)) names.push_back(rs.field("NAME").as_string());
    }
    return names;
}

std::vector<std::string> distinct_descriptions(const std::vector<std::string>& cells) {
    std::vector<std::pair<std::string, const std::string*>> keyed;
    keyed.reserve(cells.size());
    for (const std::string& c : cells) keyed.emplace_back(vb::UCase(c), &c);
    // Texts equal but for case keep together, in a fixed order, so that each is listed once.
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : *a.second < *b.second;
    });
    std::vector<std::string> out;
    std::string previous;
    for (const auto& [key, text] : keyed) {
        if (*text == previous) continue;
        out.push_back(*text);
        previous = *text;
    }
    return out;
}

LinkTable::LinkTable(jet::Database& db, const std::string& setup, LinkKind kind)
    : rows_(db.shared_from_this(), jet::Source::table(T177).where(eq("SETUP_NAME", vb::Trim(setup)) &&
                                                                   eq("TYPE", static_cast<int>(kind)))) {
    if (rows_.bof() && rows_.eof()) return;
    for (rows_.move_first(); !rows_.eof(); rows_.move_next()) {
        const jet::Value description = rows_.field(description_field(kind));
        if (description.is_null()) continue;
        by_description_.emplace(vb::fold_case(vb::Trim(description.as_string())),
                                Row{rows_.field(catalogue_field(kind)), rows_.bookmark()});
    }
}

const LinkTable::Row* LinkTable::find(std::string_view description) const {
    const auto it = by_description_.find(vb::fold_case(vb::Trim(description)));
    return it == by_description_.end() ? nullptr : &it->second;
}

void LinkTable::add(std::string_view description, const Row& row) {
    by_description_.emplace(vb::fold_case(vb::Trim(description)), row);
}

std::vector<std::string> stored_links(jet::Database& db, const std::string& setup, LinkKind kind,
                                      const std::vector<std::string>& descriptions) {
    std::vector<std::string> out(descriptions.size());
    const LinkTable links(db, setup, kind);
    for (std::size_t i = 0; i < descriptions.size(); ++i) {
        const LinkTable::Row* row = links.find(descriptions[i]);
        if (row && !row->name.is_null()) out[i] = vb::Trim(row->name.as_string());
    }
    return out;
}

int save_links(jet::Database& db, const std::string& typed_setup, LinkKind kind,
               const std::vector<std::pair<std::string, std::string>>& links, std::vector<std::string>& skipped) {
    const std::string setup = vb::Trim(typed_setup);
    int saved = 0;
    jet::Transaction tx(db);
    LinkTable table(db, setup, kind);
    jet::Recordset& rs = table.rows();
    for (const auto& [description, name] : links) {
        const std::string d = vb::Trim(description);
        const std::string l = vb::Trim(name);
        if (too_long(d)) {
            skipped.push_back(description);
            continue;
        }
        const LinkTable::Row* found = table.find(d);
        if (found) {
            rs.set_bookmark(found->bookmark);
            rs.edit();
        } else {
            rs.add_new();
            rs.set("SETUP_NAME", setup);
            rs.set(description_field(kind), d);
        }
        rs.set(catalogue_field(kind), l);
        rs.set("TYPE", static_cast<int>(kind));
        rs.set("DEFAULT", 0);
        rs.update();
        if (!found) table.add(d, {jet::Value(l), rs.last_modified()});
        ++saved;
    }
    tx.commit();
    return saved;
}

}  // namespace pz::exchange
