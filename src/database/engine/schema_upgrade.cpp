#include "database/engine/schema_upgrade.h"

#include "database/engine/field_table.h"
#include "database/engine/project_cursors.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace pz {

namespace {

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool is_record_table(const std::string& name) { return name == "NODE" || name == "REACH"; }

// Adds the fields of spec that the project's table lacks (names compare without regard to case).
void add_missing_fields(jet::Database& db, const TableSpec& spec, SchemaUpgrade& report) {
    std::set<std::string> present;
    for (const auto& f : db.table_def(spec.name).fields) present.insert(upper(f.name));
    for (const auto& field : spec.fields) {
        if (present.count(upper(field.def.name))) continue;
        db.add_field(spec.name, field.def);
        present.insert(upper(field.def.name));
        report.added_fields.emplace_back(spec.name, field.def.name);
    }
}

void merge(SchemaUpgrade& into, const SchemaUpgrade& from) {
    into.created_tables.insert(into.created_tables.end(), from.created_tables.begin(), from.created_tables.end());
    into.added_fields.insert(into.added_fields.end(), from.added_fields.begin(), from.added_fields.end());
}

}  // namespace

bool SchemaUpgrade::touched(const std::string& table) const {
    const std::string t = upper(table);
    if (std::any_of(created_tables.begin(), created_tables.end(), [&](const std::string& n) { return upper(n) == t; }))
        return true;
    return std::any_of(added_fields.begin(), added_fields.end(),
                       [&](const auto& f) { return upper(f.first) == t; });
}

SchemaUpgrade UPDATE_DATABASE_FIELDS(jet::Database& db) {
    SchemaUpgrade report;
    jet::Transaction tx(db);
    report.created_tables = create_missing_tables(db);
    const std::set<std::string> created(report.created_tables.begin(), report.created_tables.end());
    for (const auto& spec : field_table()) {
        if (is_record_table(spec.name) || created.count(spec.name)) continue;
        add_missing_fields(db, spec, report);
    }
    tx.commit();
    return report;
}

SchemaUpgrade UPDATE_DATABASE_FIELDS_2(jet::Database& db) {
    SchemaUpgrade report;
    jet::Transaction tx(db);
    for (const auto& spec : field_table()) {
        if (!is_record_table(spec.name)) continue;
        if (!db.has_table(spec.name)) {
            create_table_from_field_table(db, spec.name);
            report.created_tables.push_back(spec.name);
        } else {
            add_missing_fields(db, spec, report);
        }
    }
    tx.commit();
    return report;
}

SchemaUpgrade upgrade_project_schema(jet::Database& db, ProjectCursors* cursors) {
    SchemaUpgrade report;
    jet::Transaction tx(db);
    merge(report, UPDATE_DATABASE_FIELDS(db));
    merge(report, UPDATE_DATABASE_FIELDS_2(db));
    tx.commit();
    if (cursors && report.touched("T6") && cursors->db.get() == &db) {
        cursors->Data6.set_database(cursors->db);
        cursors->Data6.set_record_source(jet::Source::table("T6"));
        cursors->Data6.refresh();
    }
    return report;
}

}  // namespace pz
