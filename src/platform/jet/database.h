// The project database: one SQLite file with the field semantics of the old database engine.
// sqlite3.h stays out of this header.
#pragma once

#include "criteria.h"
#include "errors.h"
#include "value.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace jet {

namespace detail {
struct InsertPlan;
}

enum class FieldType { Text, Memo, Integer, Long, Single, Double, YesNo, DateTime };

// Name of the declared type as kept in the SQLite schema ("TEXT(8)", "INTEGER16", "SINGLE", ...).
std::string declared_type(FieldType type, int size);

struct FieldDef {
    std::string name;
    FieldType type = FieldType::Text;
    int size = 0;   // Text only: the most characters the field holds (1..255)
};

struct TableDef {
    std::string name;
    std::vector<FieldDef> fields;
};

class Recordset;
class Inserter;

class Database : public std::enable_shared_from_this<Database> {
public:
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens an existing project file. Raises JetError (FILE_NOT_FOUND, NO_PERMISSION, NOT_A_DATABASE)
    // and leaves the file untouched when it is missing, unreadable or not a project. Never creates a file.
    // Busy or locked by another program (after a wait of 3 s): FILE_IN_USE. A project left in the middle
    // of a change in a folder that cannot be written: NO_PERMISSION saying so.
    static std::shared_ptr<Database> open(const std::string& path, bool read_only = false);
    // True when this user can change the file at path: the file and its folder (where the journal
    // of a change is made) can both be written.
    static bool can_write(const std::string& path);
    // Creates a new empty database file; fails when a file of that name exists.
    static std::shared_ptr<Database> create(const std::string& path);

    const std::string& path() const { return path_; }
    bool read_only() const;   // opened for reading only

    // Schema.
    bool has_table(const std::string& name) const;
    std::vector<std::string> table_names() const;
    TableDef table_def(const std::string& name) const;         // TABLE_MISSING if absent
    std::optional<FieldDef> field_def(const std::string& table, const std::string& field) const;
    void create_table(const TableDef& def);                    // TABLE_EXISTS if present
    void add_field(const std::string& table, const FieldDef& field);  // existing rows get Null
    void create_index(const std::string& table, const std::vector<std::string>& fields);

    // Data.
    std::int64_t insert(const std::string& table, const std::vector<std::pair<std::string, Value>>& values);
    // Inserts of many rows with the same fields: the table and the names are resolved once
    // (READ_ONLY, TABLE_MISSING, FIELD_NOT_FOUND here, as insert raises them).
    Inserter inserter(const std::string& table, const std::vector<std::string>& fields);
    std::int64_t update_where(const std::string& table, const Criteria& where,
                              const std::vector<std::pair<std::string, Value>>& values);
    std::int64_t delete_where(const std::string& table, const Criteria& where);
    std::int64_t count(const Source& source);
    // One field of every row of a source, read as a recordset reads it, in one statement; the rows
    // in the order they were inserted (the source's order is checked, not applied).
    std::vector<Value> field_values(const Source& source, const std::string& field);

    // Transactions nest: only the outermost commits to the file.
    void begin_transaction();
    void commit();
    void rollback();
    bool in_transaction() const;
    int transaction_depth() const;   // 0 outside any transaction

    // Writes a compacted copy to target_path (which must not exist).
    void compact_to(const std::string& target_path);

    // Called after any change to a table's rows, so open recordsets can know they are stale.
    std::uint64_t change_counter(const std::string& table) const;

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    Database();
    std::string path_;
    std::unique_ptr<Impl> impl_;
};

// Rows of one table with a fixed list of fields, inserted through one prepared statement that the
// connection keeps. Each row is stored exactly as Database::insert stores the same (name, value)
// pairs: the same conversions and checks, the same errors in the same order, the same change
// counters. It does not keep the database open: used after the database has closed it raises
// OBJECT_INVALID. A change of the schema or a rollback makes it prepare its statement again.
class Inserter {
public:
    Inserter(Inserter&&) noexcept;
    Inserter& operator=(Inserter&&) noexcept;
    ~Inserter();

    const std::vector<std::string>& fields() const { return names_; }
    // Inserts one row, values[i] for fields()[i] (a later name replaces an earlier); the new row's
    // id. INVALID_ARGUMENT when the number of values differs from the number of fields.
    std::int64_t insert(std::span<const Value> values);
    // The same insert where single[i] is set: the field's value is the float singles[i] (a Single,
    // not a number converted to one), stored as Value(singles[i]) would be; values[i] is not read.
    std::int64_t insert(std::span<const Value> values, std::span<const char> single, std::span<const float> singles);

private:
    friend class Database;
    Inserter(std::weak_ptr<Database> db, std::string table, std::vector<std::string> names,
             std::weak_ptr<detail::InsertPlan> plan);
    // The plan, made again when the schema has changed or a rollback has dropped it.
    std::shared_ptr<detail::InsertPlan> plan(Database::Impl& impl);

    std::weak_ptr<Database> db_;
    std::string table_;
    std::vector<std::string> names_;
    std::weak_ptr<detail::InsertPlan> plan_;
};

// Rows of one table written field by field, each value beside its field's name, through an Inserter
// made from the names of the first row: later rows give the same names in the same order (checked,
// INVALID_ARGUMENT otherwise) and cost no look-up of a name. Errors are those of Database::insert,
// raised by insert().
class RowWriter {
public:
    RowWriter(Database& db, std::string table) : db_(db), table_(std::move(table)) {}

    // The next field of the row being filled; `name` must outlive the writer (a literal).
    void put(const char* name, Value value) {
        if (inserter_ && count_ < names_.size() && names_[count_] == name) {
            single_[count_] = 0;
            values_[count_++] = std::move(value);
        } else {
            put_checked(name, std::move(value));
        }
    }
    // A Single (a float, not a number converted to one): kept as it is, without making a Value of
    // it, and stored as put stores a Value.
    template <class F>
        requires std::same_as<F, float>
    void put(const char* name, F value) {
        if (inserter_ && count_ < names_.size() && names_[count_] == name) {
            singles_[count_] = value;
            single_[count_++] = 1;
        } else {
            put(name, Value(value));
        }
    }
    template <class V>
    void operator()(const char* name, V&& value) {
        put(name, std::forward<V>(value));
    }
    // Stores the row filled since the last insert; its row id.
    std::int64_t insert();

private:
    void put_checked(const char* name, Value value);   // the first row, or a name given by another pointer

    Database& db_;
    std::string table_;
    std::vector<const char*> names_;   // the first row's field names
    std::vector<Value> values_;        // the row being filled, by place
    std::vector<char> single_;         // per place: the value is the Single in singles_
    std::vector<float> singles_;
    std::size_t count_ = 0;            // fields of it filled so far
    std::optional<Inserter> inserter_;
};

// Rolls back unless committed. Never throws from its destructor.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& db_;
    bool done_ = false;
    int level_ = 0;   // the nesting depth this transaction opened
};

}  // namespace jet
