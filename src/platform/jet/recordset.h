// A recordset: the rows of a source in its order, with a current position, finds and edits,
// as the old engine's dynaset gave them.
//
// Positions:
// - A new recordset stands on its first row (BOF and EOF both true when it has none).
// - A failed FindFirst/FindNext/FindPrevious/FindLast sets NoMatch and leaves the position unchanged.
// - After Update of an AddNew the position is where it was before AddNew (the new row is appended
//   at the end of the recordset, in insertion order, until Requery); LastModified() gives its bookmark.
// - After Update of an Edit the position stays on the edited row.
// - After Delete there is no current record until a move; MoveNext goes to the row after the deleted one.
// Reading a field without a current record raises NO_CURRENT_RECORD (3021).
#pragma once

#include "criteria.h"
#include "database.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace jet {

using Bookmark = std::int64_t;

// A field of the current row as the column cache holds it, read without making a Value: `none`
// when it must be read with field_at (not in the cache, a row being edited or added, no current
// row, a deleted row); the text stays valid until the recordset changes or reads again.
struct Peek {
    enum Kind { none, null, whole, real, text } kind = none;
    std::int64_t whole_number = 0;   // whole: an Integer, Long or Yes/No value
    double real_number = 0;          // real: a Single (its float's value), Double or date
    std::string_view text_value;
};

class Recordset {
public:
    // prefetch: fields read for every row at once, as prefetch() reads them (FIELD_NOT_FOUND for
    // an unknown name).
    Recordset(std::shared_ptr<Database> db, Source source, const std::vector<std::string>& prefetch = {});
    ~Recordset();
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;

    const Source& source() const;
    Database& database() const;

    bool bof() const;
    bool eof() const;
    bool has_current() const;
    long record_count() const;
    long absolute_position() const;   // 0-based, -1 without a current row

    void move_first();
    void move_last();
    void move_next();
    void move_previous();

    // Finds in recordset order. An equality find uses an index built on first use.
    bool find_first(const Criteria& c);
    bool find_next(const Criteria& c);
    bool find_previous(const Criteria& c);
    bool find_last(const Criteria& c);
    // find_first(eq(field, key)) for the text field at a position, without making criteria: a
    // loop's look-up by name. Another field is found as find_first finds it; FIELD_NOT_FOUND for a
    // position the table lacks.
    bool find_first_text(int position, std::string_view key);
    // find_next(eq(field, key)) the same way.
    bool find_next_text(int position, std::string_view key);
    bool no_match() const;

    // Field access by name (case-insensitive); FIELD_NOT_FOUND for an unknown name.
    Value field(const std::string& name) const;
    Value operator[](const std::string& name) const { return field(name); }
    // A field's position in the table, for reads by position in a loop: -1 for an unknown name.
    int field_position(const std::string& name) const;
    // Field access by position (as field(name)); FIELD_NOT_FOUND for a position the table lacks.
    Value field_at(int position) const;
    // Field access by position from the column cache alone (see Peek): a loop's fast read, which
    // falls back on field_at when it gives `none`.
    Peek peek_at(int position) const;
    // Sets a field of the row being edited or added; checks type and size (FIELD_TOO_SMALL,
    // OVERFLOW_, DATA_TYPE_CONVERSION) and rounds Singles to float.
    void set(const std::string& name, const Value& value);
    // The same by position (as field_at); FIELD_NOT_FOUND for a position the table lacks.
    void set_at(int position, const Value& value);

    void add_new();
    void edit();
    void update();
    void cancel_update();
    void delete_current();
    bool editing() const;

    Bookmark bookmark() const;
    void set_bookmark(Bookmark b);
    Bookmark last_modified() const;

    // Reads the source's rows again; prefetch as for the constructor.
    void requery(const std::vector<std::string>& prefetch = {});

    std::vector<std::string> field_names() const;

    // Reads these fields of every row now, in one statement, and serves later reads of them from
    // memory (the reads a loop over the rows will make). FIELD_NOT_FOUND for an unknown name.
    void prefetch(const std::vector<std::string>& fields);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// A data control: a database, a record source and a recordset that Refresh rebuilds.
class DataControl {
public:
    DataControl() = default;
    void set_database(std::shared_ptr<Database> db) { db_ = std::move(db); rs_.reset(); }
    const std::shared_ptr<Database>& database() const { return db_; }
    void set_record_source(Source s) { source_ = std::move(s); }
    const Source& record_source() const { return source_; }
    // Rebuilds the recordset from the record source (TABLE_MISSING when its table is absent,
    // FIELD_NOT_FOUND for a field it names that the table lacks); its rows are read on first use.
    void refresh();
    // The recordset, built on first use after a refresh.
    Recordset& recordset();
    // The recordset with its rows read now, and these fields with them (a Requery, or its first
    // build): a run's read of all the rows.
    Recordset& requeried(const std::vector<std::string>& prefetch);
    bool bound() const { return db_ != nullptr && !source_.empty(); }
    void close() { rs_.reset(); db_.reset(); }

private:
    std::shared_ptr<Database> db_;
    Source source_;
    std::unique_ptr<Recordset> rs_;
};

}  // namespace jet
