// Internal: the SQLite connection behind a Database, its statement cache, the table definitions it
// has read, change counters, and a small RAII wrapper over a prepared statement.
// Only .cpp files of this folder include it (it pulls in sqlite3.h).
#pragma once

#include "database.h"

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace jet::detail {

// "name" with embedded quotes doubled: the only way a name enters SQL text.
std::string quote(std::string_view name);

// The JetError for a failed SQLite call (number from the result code, text from SQLite). Busy and
// locked (another program holds the file, after the connection's wait) are FILE_IN_USE; read-only
// is READ_ONLY naming the file.
JetError sqlite_error(sqlite3* db, int rc, const std::string& context = {});
// The error of a file whose pages SQLite cannot read (3343): names the file and says it is
// damaged, with SQLite's words on what it found.
JetError damaged_file(const std::string& path, const std::string& what);


// A table's definition with a case-insensitive field lookup.
struct TableInfo {
    TableDef def;
    // Open addressing on the case-folded name: position + 1 in def.fields, 0 for an empty slot.
    std::vector<int> slots;
    std::string quoted_name;
    std::string select_all;   // "SELECT "f1", "f2", ... FROM "t""

    // Position of a field, or FIELD_NOT_FOUND naming "TABLE.FIELD".
    int field(const std::string& name) const;
    int find(const std::string& name) const;   // -1 when absent
    // Makes def.fields[position] found by name (the first of two names equal but for case wins).
    void index_field(int position);
    std::string subject(int field) const { return def.name + "." + def.fields[static_cast<std::size_t>(field)].name; }
    // INSERT INTO "t" ("f1", "f2") VALUES (?, ?) for the fields at these positions, in their order;
    // INSERT INTO "t" DEFAULT VALUES for none.
    std::string insert_sql(const std::vector<int>& fields) const;
    // UPDATE "t" SET "f1" = ?, "f2" = ? for the fields at these positions (not empty); the caller
    // adds the WHERE clause.
    std::string update_sql(const std::vector<int>& fields) const;
};

// An insert's prepared form for one table and list of field names, made once and kept by the
// connection (dropped, its statement finalized, when the schema is forgotten or the database closes).
struct InsertPlan {
    std::vector<int> fields;             // distinct field positions, in the order of the SQL's columns
    std::vector<int> slot;               // per given name: its place in `fields` (a later name replaces)
    std::vector<char> shared;            // per place in `fields`: given by more than one name
    std::vector<char> single_as_is;      // per given name: a float is bound to it as it is (a Single
                                         // or Double field given once)
    std::vector<FieldDef> defs;          // per place in `fields`: the field's definition
    std::vector<std::string> subjects;   // per place in `fields`: "TABLE.FIELD" for its errors
    std::vector<std::string> names;      // the names as given
    std::string sql;
    std::string table;                   // the table's own name
    std::uint64_t* change_slot = nullptr;   // its change counter (Impl::changes keeps its entries)
    std::vector<Value> stored;           // per place in `fields`: a value converted for the row being bound
    // Per place in `fields`: the binding standing there (the statement keeps its bindings from row
    // to row): a double by its bits, any other value as the plan's own copy, which is what is bound.
    enum Held : char { held_none, held_float, held_other };
    std::vector<char> held;
    std::vector<std::uint64_t> held_bits;
    std::vector<Value> held_value;
    sqlite3_stmt* stmt = nullptr;        // its own prepared statement

    InsertPlan() = default;
    InsertPlan(const InsertPlan&) = delete;
    InsertPlan& operator=(const InsertPlan&) = delete;
    ~InsertPlan() { sqlite3_finalize(stmt); }
};

}  // namespace jet::detail

namespace jet {

struct Database::Impl {
    sqlite3* db = nullptr;
    bool read_only = false;
    std::string path;

    struct Cached {
        sqlite3_stmt* stmt = nullptr;
        bool in_use = false;
    };
    std::unordered_map<std::string, Cached> statements;
    std::unordered_map<std::string, detail::TableInfo> tables;   // folded table name -> definition
    int depth = 0;                                               // transaction nesting
    std::uint64_t generation = 0;                                // bumped by every change
    std::uint64_t rollback_epoch = 0;                            // generation of the last rollback
    std::unordered_map<std::string, std::uint64_t> changes;      // folded table name -> generation
    // folded table name -> per field position: read by column by some recordset (recordset.cpp)
    std::unordered_map<std::string, std::vector<char>> column_reads;

    // folded table -> the insert plans made for it (Database::insert, Inserter)
    std::unordered_map<std::string, std::vector<std::shared_ptr<detail::InsertPlan>>> insert_plans;

    void drop_insert_plans();

    ~Impl();

    // The definition of a table, read once from the file (TABLE_MISSING when there is none).
    const detail::TableInfo& table(const std::string& name);
    const detail::TableInfo* find_table(const std::string& name);
    void forget_schema() {
        tables.clear();
        column_reads.clear();
        drop_insert_plans();
    }

    void touched(const std::string& table);
    std::uint64_t counter(const std::string& table) const;

    void exec(const char* sql);   // a fixed statement without parameters
    void check_writable() const;
};

}  // namespace jet

namespace jet::detail {

// Binds a value (converted for its field already) to parameter `index` (1-based) of a statement.
// Text is copied unless `in_place`: then it must stay unchanged until the statement has run.
void bind_value(sqlite3* db, sqlite3_stmt* stmt, int index, const Value& v, bool in_place = false);

// One use of a prepared statement from the connection's cache (or a fresh one when the cached
// one is busy). Resets on destruction.
class Stmt {
public:
    Stmt(Database::Impl& impl, const std::string& sql);
    ~Stmt();
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;

    void bind(int index, const Value& v);   // 1-based
    void bind_all(const std::vector<Value>& values, int first = 1);
    bool step();    // true while a row is available
    void run();     // steps to the end
    Value column(int i) const;
    std::int64_t column_int(int i) const { return sqlite3_column_int64(stmt_, i); }
    std::string column_text(int i) const;
    bool column_null(int i) const { return sqlite3_column_type(stmt_, i) == SQLITE_NULL; }
    sqlite3_stmt* handle() const { return stmt_; }   // for reads of the current row's cells in place

private:
    Database::Impl& impl_;
    sqlite3_stmt* stmt_ = nullptr;
    Database::Impl::Cached* cached_ = nullptr;
    std::string sql_;
};

}  // namespace jet::detail
