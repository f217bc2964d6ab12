// The schema upgrade run when a project opens: brings the project's tables to the field table.
// It creates the tables the project lacks and adds the fields its tables lack, with no default
// value, so that the new fields are Null in the rows already there. It never drops or changes a
// table, a field or a value, keeps fields the field table does not know, and leaves an existing
// field of another type as it is. Running it again changes nothing.
#pragma once

#include "platform/jet/jet.h"

#include <string>
#include <utility>
#include <vector>

namespace pz {

struct ProjectCursors;

struct SchemaUpgrade {
    std::vector<std::string> created_tables;                         // in field-table order
    std::vector<std::pair<std::string, std::string>> added_fields;   // (table, field) in field order
    bool changed() const { return !created_tables.empty() || !added_fields.empty(); }
    bool touched(const std::string& table) const;
};

// The two halves of the upgrade: the first creates missing tables and brings the setup, catalogue,
// settings and results tables up to date; the second brings NODE and REACH up to date (among them
// the French-drain, ditch and warning fields of the reach). Each runs in its own transaction.
SchemaUpgrade UPDATE_DATABASE_FIELDS(jet::Database& db);
SchemaUpgrade UPDATE_DATABASE_FIELDS_2(jet::Database& db);

// Both halves in one transaction: on any failure nothing of the upgrade remains. When cursors is
// given and T6 changed, its structure cursor Data6 is bound to "T6" again.
SchemaUpgrade upgrade_project_schema(jet::Database& db, ProjectCursors* cursors = nullptr);

}  // namespace pz
