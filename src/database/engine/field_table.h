// The field table: every table of a project and every field the program reads or writes, with its
// type and size, in the order the fields are created. It is the one place that says what a project
// holds; table creation, the schema upgrade, the seed database and the test projects all take their
// definitions from here.
//
// Each field carries where its type comes from: stated by the program's use of it, or chosen here
// because nothing fixes it (by its name and its neighbours: elevations, lengths and coordinates
// Double or Single, flags and codes Integer, names Text), and whether the schema upgrade adds it
// to projects made before those fields existed.
#pragma once

#include "platform/jet/jet.h"

#include <string>
#include <vector>

namespace pz {

enum FieldOrigin : unsigned {
    STATED = 0,             // type and size as the program uses the field
    CHOSEN = 1u << 0,       // type (and size) chosen here: nothing in the program fixes it
    SIZE_CHOSEN = 1u << 1,  // a Text field whose size is chosen here, to hold every value written
    UPGRADE = 1u << 2,      // added by the schema upgrade to projects that lack it
};

struct FieldSpec {
    jet::FieldDef def;
    unsigned origin = STATED;   // FieldOrigin bits
};

struct TableSpec {
    std::string name;
    std::vector<FieldSpec> fields;
    // Non-unique indexes that keep the program's look-ups cheap. No table has a unique key:
    // an import may insert a duplicate node or reach name and the program tolerates it.
    std::vector<std::vector<std::string>> indexes;

    jet::TableDef definition() const;
    // The definition without the fields the schema upgrade adds (a project from before them).
    jet::TableDef definition_before_upgrade() const;
};

// Every table, in a fixed order: T0, T1, T2, T6, T7, T16, T27, T30, T60, T71, T85, T177, NODE, REACH.
const std::vector<TableSpec>& field_table();

// The table of that name (exact spelling, case-insensitive); nullptr when the field table has none.
const TableSpec* find_table_spec(const std::string& name);

// Creates one table with its fields in order and its indexes, as the field table defines it.
// Raises jet::JetError TABLE_MISSING for a name the field table does not know and TABLE_EXISTS
// when the project already has the table (its rows are left as they were).
void create_table_from_field_table(jet::Database& db, const std::string& name);

// Creates every table of the field table that the project lacks; returns their names in
// field-table order. Existing tables are not touched.
std::vector<std::string> create_missing_tables(jet::Database& db);

}  // namespace pz
