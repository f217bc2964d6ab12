// Recordsets and data controls.
//
// A recordset loads the row ids of its source in order when it opens (and on Requery). The current
// row's values are read from the file when first needed and kept until the table changes. Finds
// read the fields their criteria use for all rows once (a column cache) and evaluate in memory;
// an equality find (alone, or as a part of an AND) also builds a hash index of that field:
// value -> ascending positions, so a find costs about the same at any table size. Text keys are
// folded to lower case (ASCII only, as the file's NOCASE collation folds). Edits made through the
// recordset keep the caches current; a change of the table by anyone else (seen through the
// database's change counter) drops them, and they are rebuilt on the next find.
// Field reads: a recordset that reads field after field from row to row (more than a few rows)
// switches to column reads: the fields it has read, with those other recordsets of the same table
// read that way (kept by the database), are read for all rows in one statement into the column
// cache, and later reads of them cost a look-up. prefetch() asks for that at once. Fields beyond the
// column limit are read with their row as before. A small source (at most a block of rows) is read
// whole with its first row, and its rows are kept until the table changes: a catalogue looked up
// row by row in any order costs one statement, not one per row.
// Any move, find, bookmark set or Requery cancels a pending AddNew or Edit.
#include "recordset.h"

#include "database_impl.h"
#include "evaluate.h"
#include "field_types.h"
#include "live_set.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <cmath>
#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <span>
#include <string_view>
#include <unordered_map>

namespace jet {

using detail::Stmt;

namespace {

// A column of the cache, compact: per row a tag (Null, whole number, real and its kind, text) and
// four bytes while every value fits them (a float, a 32-bit whole number, a Yes/No, where a text
// stands in the arena), eight from the first value that does not (a double, a date, a larger
// number). A text is stored in one arena of all the column's texts, after its 4-byte length. A
// value is made whole only when it is read. An overwritten text leaves its old bytes in the arena
// until the cache is dropped. A column of Nulls (a field a project does not use) holds its tags
// alone: the slots are made at its first value.
class Column {
public:
    std::size_t size() const { return tag_.size(); }
    void assign(std::size_t n) {
        tag_.assign(n, Null);
        any_value_ = false;
        wide_ = false;
        std::vector<std::uint32_t>().swap(narrow_);
        std::vector<std::uint64_t>().swap(bits_);
        arena_.clear();
    }
    void push_back(const Value& v) {
        tag_.push_back(Null);
        if (wide_) bits_.push_back(0);
        else if (!narrow_.empty()) narrow_.push_back(0);
        set(tag_.size() - 1, v);
    }
    void set(std::size_t p, const Value& v) {
        const auto& raw = v.raw();
        if (const auto* i = std::get_if<std::int64_t>(&raw)) set_whole(p, *i, v.is_boolean() ? Boolean : Int);
        else if (const auto* d = std::get_if<double>(&raw)) set_real(p, *d, v.is_single() ? Single : v.is_date() ? Date : Real);
        else if (const auto* text = std::get_if<std::string>(&raw)) set_text(p, *text);
        else store(p, Null, 0, true);
    }
    // The parts of set, for a value read from the file without making it (read_cell).
    void set_int(std::size_t p, std::int64_t i) { set_whole(p, i, Int); }
    void set_double(std::size_t p, double d) { set_real(p, d, Real); }
    void set_single(std::size_t p, float f) { set_real(p, static_cast<double>(f), Single); }
    void set_text(std::size_t p, std::string_view text) {
        constexpr std::size_t kLength = sizeof(std::uint32_t);
        if (text.size() > 0xffffffffu - kLength || arena_.size() > 0xffffffffu - kLength - text.size())
            throw std::length_error("column cache text arena");
        const std::uint64_t at = arena_.size();
        const auto length = static_cast<std::uint32_t>(text.size());
        arena_.append(reinterpret_cast<const char*>(&length), kLength);
        arena_ += text;
        store(p, Text, at, true);
    }
    bool is_null(std::size_t p) const { return !any_value_ || tag_[p] == Null; }
    // The value at p as a Peek (field_at's value, without making it).
    Peek peek(std::size_t p) const {
        Peek out;
        if (!any_value_) {   // a column of Nulls is answered without its row's tag
            out.kind = Peek::null;
            return out;
        }
        const Tag t = static_cast<Tag>(tag_[p]);
        const std::uint64_t b = bits_at(p, t);
        switch (t) {
        case Null: out.kind = Peek::null; break;
        case Int:
        case Boolean:
            out.kind = Peek::whole;
            out.whole_number = static_cast<std::int64_t>(b);
            break;
        case Real:
        case Date:
            out.kind = Peek::real;
            out.real_number = std::bit_cast<double>(b);
            break;
        case Single:
            out.kind = Peek::real;
            out.real_number = static_cast<double>(static_cast<float>(std::bit_cast<double>(b)));
            break;
        case Text:
            out.kind = Peek::text;
            text(p, out.text_value);
            break;
        }
        return out;
    }
    // The text at p, without making a value; false when p holds no text.
    bool text(std::size_t p, std::string_view& out) const {
        if (!any_value_ || tag_[p] != Text) return false;
        const std::uint64_t at = wide_ ? bits_[p] : narrow_[p];
        std::uint32_t length = 0;
        std::memcpy(&length, arena_.data() + at, sizeof length);
        out = std::string_view(arena_).substr(at + sizeof length, length);
        return true;
    }
    // True when p holds a text equal to key, without regard to case (as an equality find compares).
    bool text_equals(std::size_t p, std::string_view key) const {
        std::string_view held;
        return text(p, held) && detail::equal_nocase(held, key);
    }
    Value get(std::size_t p) const {
        if (!any_value_) return Value();
        const Tag t = static_cast<Tag>(tag_[p]);
        const std::uint64_t b = bits_at(p, t);
        switch (t) {
        case Null: return Value();
        case Int: return Value(static_cast<long long>(b));
        case Boolean: return Value(b != 0);
        case Real: return Value(std::bit_cast<double>(b));
        case Single: return Value(static_cast<float>(std::bit_cast<double>(b)));   // a float's value exactly
        case Date: return Value::date(std::bit_cast<double>(b));
        case Text: {
            std::string_view view;
            text(p, view);
            return Value(view);
        }
        }
        return Value();
    }

private:
    enum Tag : unsigned char { Null, Int, Boolean, Real, Single, Date, Text };

    void set_whole(std::size_t p, std::int64_t i, Tag t) {
        store(p, t, static_cast<std::uint64_t>(i), i >= INT32_MIN && i <= INT32_MAX);
    }
    void set_real(std::size_t p, double d, Tag t) {
        const std::uint64_t b = std::bit_cast<std::uint64_t>(d);
        const float f = static_cast<float>(d);
        store(p, t, b, t == Single && std::bit_cast<std::uint64_t>(static_cast<double>(f)) == b);
    }
    // Tag t and the eight bytes b at p; fits: b fits four bytes.
    void store(std::size_t p, Tag t, std::uint64_t b, bool fits) {
        tag_[p] = t;
        if (t != Null) any_value_ = true;
        if (!wide_) {
            if (narrow_.size() != tag_.size()) {
                if (t == Null && narrow_.empty()) return;   // Nulls only, so far
                narrow_.resize(tag_.size(), 0);
            }
            if (fits) {
                narrow_[p] = t == Single ? std::bit_cast<std::uint32_t>(static_cast<float>(std::bit_cast<double>(b)))
                                         : static_cast<std::uint32_t>(b);
                return;
            }
            widen();
        }
        bits_[p] = b;
    }

    // The eight bytes of the value at p, of tag t (a Null has no slot before the first value).
    std::uint64_t bits_at(std::size_t p, Tag t) const {
        if (t == Null) return 0;
        return wide_ ? bits_[p] : widened(t, narrow_[p]);
    }
    // The eight-byte form of a four-byte slot.
    static std::uint64_t widened(Tag t, std::uint32_t n) {
        switch (t) {
        case Int:
        case Boolean: return static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<std::int32_t>(n)));
        case Single: return std::bit_cast<std::uint64_t>(static_cast<double>(std::bit_cast<float>(n)));
        default: return n;
        }
    }
    void widen() {
        bits_.resize(tag_.size());
        for (std::size_t p = 0; p < tag_.size(); ++p) bits_[p] = widened(static_cast<Tag>(tag_[p]), narrow_[p]);
        std::vector<std::uint32_t>().swap(narrow_);
        wide_ = true;
    }

    std::vector<unsigned char> tag_;
    bool any_value_ = false;   // a value other than Null has been stored since assign
    bool wide_ = false;
    std::vector<std::uint32_t> narrow_;
    std::vector<std::uint64_t> bits_;
    std::string arena_;
};

// Cell i of the statement's row into c at p, which holds the Null that assign() put there, as
// c.set(p, read_value(type, s.column(i))) would put it, without making a Value in the plain cases:
// Null (left as it stands); a number for a number field other than a date; ASCII text without NUL
// for a text field (valid_text gives it back as it is). The others (Yes/No, dates, numbers as text,
// text in a number field, blobs, bytes to mend) take that path.
void read_cell(Column& c, std::size_t p, FieldType type, const Stmt& s, int i) {
    sqlite3_stmt* const st = s.handle();
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_NULL: return;
    case SQLITE_INTEGER: {
        const std::int64_t n = sqlite3_column_int64(st, i);
        switch (type) {
        case FieldType::Integer:
        case FieldType::Long: c.set_int(p, n); return;
        case FieldType::Single: c.set_single(p, static_cast<float>(static_cast<double>(n))); return;
        case FieldType::Double: c.set_double(p, static_cast<double>(n)); return;
        default: break;
        }
        break;
    }
    case SQLITE_FLOAT: {
        const double d = sqlite3_column_double(st, i);
        switch (type) {
        case FieldType::Integer:
        case FieldType::Long:
            if (d == std::nearbyint(d) && std::fabs(d) < 9.0e15) c.set_int(p, static_cast<long long>(d));
            else c.set_double(p, d);
            return;
        case FieldType::Single: c.set_single(p, static_cast<float>(d)); return;
        case FieldType::Double: c.set_double(p, d); return;
        default: break;
        }
        break;
    }
    case SQLITE_TEXT: {
        if (type != FieldType::Text && type != FieldType::Memo) break;
        const auto* text = sqlite3_column_text(st, i);
        if (!text) break;
        const auto n = static_cast<std::size_t>(sqlite3_column_bytes(st, i));
        std::size_t k = 0;
        while (k < n && text[k] != 0 && text[k] < 0x80) ++k;
        if (k < n) break;
        c.set_text(p, std::string_view(reinterpret_cast<const char*>(text), n));
        return;
    }
    default: break;
    }
    c.set(p, detail::read_value(type, s.column(i)));
}

// The positions of each text of a field, keys compared without regard to case: open addressing
// over compact groups (a key's bytes in one arena, its first position inline, a list only for a
// key that several rows share), so a look-up touches a few small arrays instead of a node each.
class TextIndex {
public:
    // The ascending positions of key's rows (empty when none).
    std::span<const int> find(std::string_view key) const {
        if (slots_.empty()) return {};
        const std::uint64_t h = detail::nocase_hash(key);
        for (std::size_t j = h & mask(); slots_[j].group != 0; j = (j + 1) & mask()) {
            const Group& g = groups_[slots_[j].group - 1];
            if (slots_[j].hash == static_cast<std::uint32_t>(h) && detail::equal_nocase(key_of(g), key))
                return positions(g);
        }
        return {};
    }
    // Room for n keys without growing.
    void reserve(std::size_t n) {
        groups_.reserve(n);
        std::size_t size = 16;
        while (size < 2 * n + 2) size *= 2;
        if (size > slots_.size()) rehash(size);
    }
    // Adds position p to key's rows (kept ascending, once).
    void insert(std::string_view key, int p) {
        if ((groups_.size() + 1) * 2 > slots_.size()) grow();
        const std::uint64_t h = detail::nocase_hash(key);
        std::size_t j = h & mask();
        for (; slots_[j].group != 0; j = (j + 1) & mask()) {
            Group& g = groups_[slots_[j].group - 1];
            if (slots_[j].hash != static_cast<std::uint32_t>(h) || !detail::equal_nocase(key_of(g), key)) continue;
            if (g.list < 0) {
                if (g.first == p) return;
                lists_.push_back({g.first});
                g.list = static_cast<int>(lists_.size() - 1);
            }
            std::vector<int>& list = lists_[static_cast<std::size_t>(g.list)];
            const auto at = std::lower_bound(list.begin(), list.end(), p);
            if (at == list.end() || *at != p) list.insert(at, p);
            return;
        }
        if (keys_.size() > 0xffffffffu - key.size()) throw std::length_error("text index keys");
        groups_.push_back({static_cast<std::uint32_t>(keys_.size()), static_cast<std::uint32_t>(key.size()), p, -1});
        keys_ += key;
        slots_[j] = {static_cast<std::uint32_t>(h), static_cast<std::uint32_t>(groups_.size())};
    }

private:
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t group = 0;   // group index + 1; 0 for an empty slot
    };
    struct Group {
        std::uint32_t key_at, key_length;
        int first;   // the position, while the key has one
        int list;    // index in lists_ once it has more, else -1
    };
    std::size_t mask() const { return slots_.size() - 1; }
    std::string_view key_of(const Group& g) const { return std::string_view(keys_).substr(g.key_at, g.key_length); }
    std::span<const int> positions(const Group& g) const {
        if (g.list < 0) return {&g.first, 1};
        return lists_[static_cast<std::size_t>(g.list)];
    }
    void grow() { rehash(std::max<std::size_t>(16, slots_.size() * 2)); }
    void rehash(std::size_t size) {
        std::vector<Slot> slots(size);
        const std::size_t m = slots.size() - 1;
        for (std::size_t i = 0; i < groups_.size(); ++i) {
            const std::uint64_t h = detail::nocase_hash(key_of(groups_[i]));
            std::size_t j = h & m;
            while (slots[j].group != 0) j = (j + 1) & m;
            slots[j] = {static_cast<std::uint32_t>(h), static_cast<std::uint32_t>(i + 1)};
        }
        slots_ = std::move(slots);
    }

    std::vector<Slot> slots_;
    std::vector<Group> groups_;
    std::string keys_;
    std::vector<std::vector<int>> lists_;
};

// Sorts the distinct row ids of a source read by an index (in the index's order). Ids that lie
// close together, as a table's ids do, are placed by a bit per id in their range, in one pass
// each way; others are sorted.
void sort_row_ids(std::vector<std::int64_t>& ids) {
    if (std::is_sorted(ids.begin(), ids.end())) return;
    const auto [low, high] = std::minmax_element(ids.begin(), ids.end());
    const std::uint64_t lowest = static_cast<std::uint64_t>(*low);
    const std::uint64_t range = static_cast<std::uint64_t>(*high) - lowest;
    if (range / 8 > ids.size()) {
        std::sort(ids.begin(), ids.end());
        return;
    }
    std::vector<std::uint64_t> bits(static_cast<std::size_t>(range / 64 + 1), 0);
    for (const std::int64_t id : ids) {
        const std::uint64_t k = static_cast<std::uint64_t>(id) - lowest;
        bits[static_cast<std::size_t>(k / 64)] |= std::uint64_t{1} << (k % 64);
    }
    std::size_t out = 0;
    for (std::size_t w = 0; w < bits.size(); ++w)
        for (std::uint64_t word = bits[w]; word != 0; word &= word - 1)
            ids[out++] = static_cast<std::int64_t>(lowest + w * 64 + static_cast<std::uint64_t>(std::countr_zero(word)));
}

}  // namespace

struct Recordset::Impl {
    enum class At { Before, On, After, Deleted };
    enum class Mode { None, Add, Edit };

    struct EqIndex {
        bool built = false;
        TextIndex text;
        std::unordered_map<double, std::vector<int>> number;
    };

    std::shared_ptr<Database> db;
    Source source;
    detail::TableInfo t;
    std::string rowid;              // the name of the row id column ("rowid" unless a field has it)
    std::string where_sql;          // the source's condition as SQL
    std::vector<Value> where_binds;

    std::vector<std::int64_t> rowids;
    // Positions by row id: a search of rowids while they ascend (a source in row order), else a map.
    bool ids_ascending = true;
    std::unordered_map<std::int64_t, int> pos_of;
    int position_of(std::int64_t id) const {
        if (ids_ascending) {
            // Ids without gaps (the usual case) give the position at once.
            if (!rowids.empty() && id >= rowids.front()) {
                const std::uint64_t guess = static_cast<std::uint64_t>(id) - static_cast<std::uint64_t>(rowids.front());
                if (guess < rowids.size() && rowids[guess] == id) return static_cast<int>(guess);
            }
            const auto it = std::lower_bound(rowids.begin(), rowids.end(), id);
            return it != rowids.end() && *it == id ? static_cast<int>(it - rowids.begin()) : -1;
        }
        const auto it = pos_of.find(id);
        return it == pos_of.end() ? -1 : it->second;
    }
    void index_ids() {
        ids_ascending = std::adjacent_find(rowids.begin(), rowids.end(), std::greater_equal<>()) == rowids.end();
        std::unordered_map<std::int64_t, int>().swap(pos_of);
        if (ids_ascending) return;
        pos_of.reserve(rowids.size());
        for (std::size_t i = 0; i < rowids.size(); ++i) pos_of.emplace(rowids[i], static_cast<int>(i));
    }
    // After rowids.push_back(id) for the row at position p.
    void id_appended(std::int64_t id, int p) {
        if (!ids_ascending) pos_of[id] = p;
        else if (rowids.size() >= 2 && rowids[rowids.size() - 2] >= id) index_ids();
    }
    detail::LiveSet live;
    At at = At::Before;
    int pos = -1;
    bool no_match = false;

    Mode mode = Mode::None;
    std::vector<Value> buffer;
    std::vector<bool> changed;
    std::vector<int> changed_fields;   // the positions of `changed`, in the order they were set
    // The last Edit's UPDATE text and its fields: an edit loop sets the same fields row after row.
    std::vector<int> update_fields;
    std::string update_text;
    // The same for the last AddNew's INSERT: an import adds row after row with the same fields.
    std::vector<int> insert_fields;
    std::string insert_text;
    std::vector<std::string> subjects;   // "TABLE.FIELD" by position, for set's errors, made on first use
    bool has_last = false;
    Bookmark last = 0;

    int row_pos = -1;
    std::uint64_t row_gen = 0;
    std::vector<Value> row;
    const std::vector<Value>* row_at = &row;   // the current row: `row`, or a small source's kept row
    // Rows read ahead when the reads go from row to row (one statement for a block of rows, since
    // each statement outside a transaction costs a lock of the file); the rows of a source of at
    // most a block, all of them, kept.
    static constexpr int kBlock = 32;
    bool small_source() const { return live.size() <= kBlock; }
    std::unordered_map<int, std::vector<Value>> ahead;
    std::uint64_t ahead_gen = 0;
    int last_read = -1;

    std::uint64_t cache_gen = 0;
    std::vector<char> loaded;   // per field: held in the column cache
    std::vector<Column> columns;
    std::vector<EqIndex> indexes;
    // Per position: the row was there when the columns were read. It holds a flag for every row
    // whenever a column is held (loaded_count > 0), even when the columns were read over no rows.
    std::vector<char> present;
    // Column reads: rows fetched whole so far, the fields read, and whether reads go by column.
    static constexpr int kRowsBeforeColumns = 8;
    static constexpr std::size_t kColumnLimit = 64;
    int rows_fetched = 0;
    bool by_columns = false;
    std::size_t loaded_count = 0;   // fields held in the column cache
    std::vector<char> read_fields;

    Database::Impl& m() const { return db->impl(); }
    const std::string& subject(int f) {
        if (subjects.size() != field_count()) subjects.assign(field_count(), std::string());
        std::string& s = subjects[static_cast<std::size_t>(f)];
        if (s.empty()) s = t.subject(f);
        return s;
    }
    std::size_t field_count() const { return t.def.fields.size(); }
    FieldType type_of(int f) const { return t.def.fields[static_cast<std::size_t>(f)].type; }
    const std::uint64_t* change_slot = nullptr;     // the database's change counter of the table
    const std::uint64_t* rollback_slot = nullptr;   // and its count of rollbacks (both live with it)
    std::uint64_t counter() const { return std::max(*change_slot, *rollback_slot); }

    void load(const std::vector<std::string>& with = {});
    void drop_caches();
    void fresh_caches();
    void ensure_columns(const std::vector<int>& fields);
    bool column_value(int f, Value& out);
    void note_read(int f);
    std::vector<int> column_set(int f) const;
    EqIndex& index_of(int f);
    const std::vector<Value>& current_row();
    void read_block(int direction);
    void require_current() const {
        if (at != At::On) throw make_error(err::NO_CURRENT_RECORD);
    }
    void cancel_pending() { mode = Mode::None; }
    // The buffer of an AddNew or Edit, all Null: it holds values only at the fields the last one set
    // (changed_fields), and only those are cleared.
    void clear_buffer() {
        if (buffer.size() != field_count()) buffer.assign(field_count(), Value());
        else for (const int f : changed_fields) buffer[static_cast<std::size_t>(f)] = Value();
        changed.assign(field_count(), false);
        changed_fields.clear();
    }
    void after_own_write(std::uint64_t before);
    bool find(const Criteria& c, bool forward, int start);
    bool find_text(int f, std::string_view key, bool next);
    bool find_resolved(const detail::Cond& cond, bool forward, int start);
};

namespace {

// The key of a value in an equality index (compared without regard to case); false when the
// value is no text.
bool text_key(const Value& v, std::string_view& key) {
    if (!v.is_text()) return false;
    key = std::get<std::string>(v.raw());
    return true;
}

bool number_key(const Value& v, double& key) {
    if (!v.is_number()) return false;
    key = v.as_double() + 0.0;   // -0 and +0 are one key
    return !std::isnan(key);
}

void insert_sorted(std::vector<int>& list, int p) {
    auto it = std::lower_bound(list.begin(), list.end(), p);
    if (it == list.end() || *it != p) list.insert(it, p);
}

}  // namespace

void Recordset::Impl::drop_caches() {
    const std::size_t nf = field_count();
    loaded.assign(nf, 0);
    loaded_count = 0;
    columns.assign(nf, {});
    indexes.assign(nf, {});
    present.clear();
    cache_gen = counter();
}

// The fields a column read of f takes: f, the fields this recordset has read and those the
// database has seen read by column in this table, up to the column limit (f always).
std::vector<int> Recordset::Impl::column_set(int f) const {
    std::vector<int> out{f};
    const std::vector<char>& seen = m().column_reads[detail::ascii_fold(t.def.name)];
    for (std::size_t i = 0; i < field_count() && out.size() < kColumnLimit; ++i) {
        if (static_cast<int>(i) == f || loaded[i]) continue;
        const bool here = i < read_fields.size() && read_fields[i];
        const bool there = i < seen.size() && seen[i];
        if (here || there) out.push_back(static_cast<int>(i));
    }
    return out;
}

void Recordset::Impl::note_read(int f) {
    if (read_fields.size() < field_count()) read_fields.resize(field_count(), 0);
    read_fields[static_cast<std::size_t>(f)] = 1;
}

// The value of field f of the current row from the column cache, reading the column first when
// this recordset reads by column; false when the field is to be read with its row.
bool Recordset::Impl::column_value(int f, Value& out) {
    fresh_caches();
    const auto fi = static_cast<std::size_t>(f);
    if (!loaded[fi] && by_columns) {
        if (loaded_count < kColumnLimit) {
            const std::vector<int> set = column_set(f);
            ensure_columns(set);
            std::vector<char>& seen = m().column_reads[detail::ascii_fold(t.def.name)];
            if (seen.size() < field_count()) seen.resize(field_count(), 0);
            for (int g : set) seen[static_cast<std::size_t>(g)] = 1;
        }
    }
    if (!loaded[fi]) return false;
    if (!present[static_cast<std::size_t>(pos)]) throw make_error(err::RECORD_DELETED);
    out = columns[fi].get(static_cast<std::size_t>(pos));
    return true;
}

void Recordset::Impl::fresh_caches() {
    if (cache_gen != counter()) drop_caches();
}

// Reads the source's row ids, then the fields `with` of every row into the column cache, in one
// statement (as prefetch() does).
void Recordset::Impl::load(const std::vector<std::string>& with) {
    Database::Impl& d = m();
    t = d.table(source.table_name());
    update_fields.clear();
    update_text.clear();
    insert_fields.clear();
    insert_text.clear();
    subjects.clear();
    change_slot = &d.changes[detail::ascii_fold(t.def.name)];   // entries are never erased
    rollback_slot = &d.rollback_epoch;
    rowid = "rowid";
    for (const char* name : {"rowid", "_rowid_", "oid"})
        if (t.find(name) < 0) { rowid = name; break; }

    const detail::Cond cond = detail::resolve(source.criteria(), t);
    where_sql.clear();
    where_binds.clear();
    detail::to_sql(cond, t, where_sql, where_binds);

    std::vector<int> fields;
    for (const std::string& name : with) {
        const int f = t.field(name);
        if (std::find(fields.begin(), fields.end(), f) == fields.end()) fields.push_back(f);
    }
    std::string order;
    for (const auto& k : source.order()) {
        const int f = t.field(k.field);
        order += detail::quote(t.def.fields[static_cast<std::size_t>(f)].name);
        if (type_of(f) == FieldType::Text || type_of(f) == FieldType::Memo) order += " COLLATE NOCASE";
        order += k.descending ? " DESC, " : ", ";
    }

    std::vector<std::int64_t> ids;
    {
        // Ties, and unsorted sources, in insertion order. A source without an order of its own is
        // sorted here: SQLite would walk an index and sort its answer in a temporary tree, and row
        // ids are unique, so the order is the same.
        std::string sql = "SELECT " + rowid + " FROM " + t.quoted_name + " WHERE " + where_sql;
        if (!order.empty()) sql += " ORDER BY " + order + rowid;
        Stmt s(d, sql);
        s.bind_all(where_binds);
        while (s.step()) ids.push_back(s.column_int(0));
        if (order.empty()) sort_row_ids(ids);
    }
    rowids = std::move(ids);
    index_ids();
    live.reset(static_cast<int>(rowids.size()));

    mode = Mode::None;
    no_match = false;
    row_pos = -1;
    drop_caches();
    // The fields after the row ids, by position (one statement reading them with the row ids
    // would need an ORDER BY that sorts every field read, or room for them before their count is known).
    if (!fields.empty()) ensure_columns(fields);
    for (int f : fields) note_read(f);
    if (!fields.empty()) by_columns = true;
    if (live.live_count() > 0) {
        at = At::On;
        pos = 0;
    } else {
        at = At::Before;
        pos = -1;
    }
}

const std::vector<Value>& Recordset::Impl::current_row() {
    require_current();
    const std::uint64_t gen = counter();
    if (row_pos == pos && row_gen == gen) return *row_at;
    if (ahead_gen != gen) ahead.clear();
    if (ahead.find(pos) == ahead.end()) {
        int direction = 0;
        if (last_read >= 0 && last_read < live.size()) {
            if (live.next_live(last_read + 1) == pos) direction = 1;
            else if (live.prev_live(last_read - 1) == pos) direction = -1;
        }
        read_block(small_source() ? 2 : direction);
        ahead_gen = gen;
    }
    auto it = ahead.find(pos);
    if (it == ahead.end()) throw make_error(err::RECORD_DELETED);
    if (small_source()) {
        row_at = &it->second;   // kept in `ahead` until the table changes or the rows are read again
    } else {
        row = std::move(it->second);
        ahead.erase(it);
        row_at = &row;
    }
    row_pos = pos;
    row_gen = gen;
    last_read = pos;
    if (++rows_fetched >= kRowsBeforeColumns && live.size() > kRowsBeforeColumns) by_columns = true;
    return *row_at;
}

// Reads the current row, and when direction is +1 or -1 the next live rows that way, or when it is
// 2 every live row (a small source), into `ahead`.
void Recordset::Impl::read_block(int direction) {
    ahead.clear();
    std::vector<int> block{pos};
    if (direction == 2) {
        for (int p = live.next_live(0); p >= 0 && p < live.size(); p = live.next_live(p + 1))
            if (p != pos) block.push_back(p);
    }
    for (int p = pos; (direction == 1 || direction == -1) && static_cast<int>(block.size()) < kBlock;) {
        p = direction > 0 ? live.next_live(p + 1) : live.prev_live(p - 1);
        if (p < 0 || p >= live.size()) break;
        block.push_back(p);
    }
    std::string sql = t.select_all;
    sql.replace(0, 6, "SELECT " + rowid + ",");   // "SELECT rowid, f1, ... FROM t"
    if (block.size() == 1) {
        sql += " WHERE " + rowid + " = ?";
    } else {
        // A fixed number of parameters keeps one prepared statement; unused ones repeat the first.
        sql += " WHERE " + rowid + " IN (?";
        for (int i = 1; i < kBlock; ++i) sql += ",?";
        sql += ")";
    }
    std::unordered_map<std::int64_t, int> wanted;
    for (int p : block) wanted.emplace(rowids[static_cast<std::size_t>(p)], p);
    Stmt s(m(), sql);
    const int params = block.size() == 1 ? 1 : kBlock;
    for (int i = 0; i < params; ++i) {
        const int p = block[static_cast<std::size_t>(i) < block.size() ? static_cast<std::size_t>(i) : 0];
        s.bind(i + 1, Value(static_cast<long long>(rowids[static_cast<std::size_t>(p)])));
    }
    while (s.step()) {
        auto w = wanted.find(s.column_int(0));
        if (w == wanted.end()) continue;
        std::vector<Value> values(field_count());
        for (std::size_t i = 0; i < field_count(); ++i)
            values[i] = detail::read_value(t.def.fields[i].type, s.column(static_cast<int>(i) + 1));
        ahead[w->second] = std::move(values);
    }
}

void Recordset::Impl::ensure_columns(const std::vector<int>& fields) {
    std::vector<int> need;
    for (int f : fields)
        if (!loaded[static_cast<std::size_t>(f)] && std::find(need.begin(), need.end(), f) == need.end()) need.push_back(f);
    if (need.empty()) return;
    const std::size_t n = static_cast<std::size_t>(live.size());
    for (int f : need) columns[static_cast<std::size_t>(f)].assign(n);
    std::vector<char> there(n, 0);
    std::string names;
    struct Cell {
        Column* column;
        FieldType type;
    };
    std::vector<Cell> cells;
    for (std::size_t i = 0; i < need.size(); ++i) {
        if (i) names += ", ";
        names += detail::quote(t.def.fields[static_cast<std::size_t>(need[i])].name);
        cells.push_back({&columns[static_cast<std::size_t>(need[i])], type_of(need[i])});
    }
    {
        // The rows that match the source now; the others (added or changed since) one by one.
        Stmt s(m(), "SELECT " + rowid + ", " + names + " FROM " + t.quoted_name + " WHERE " + where_sql);
        s.bind_all(where_binds);
        while (s.step()) {
            const int at_pos = position_of(s.column_int(0));
            if (at_pos < 0) continue;
            const auto p = static_cast<std::size_t>(at_pos);
            there[p] = 1;
            for (std::size_t i = 0; i < cells.size(); ++i) read_cell(*cells[i].column, p, cells[i].type, s, static_cast<int>(i) + 1);
        }
    }
    for (std::size_t p = 0; p < n; ++p) {
        if (there[p] || !live.alive(static_cast<int>(p))) continue;
        Stmt s(m(), "SELECT " + names + " FROM " + t.quoted_name + " WHERE " + rowid + " = ?");
        s.bind(1, Value(static_cast<long long>(rowids[p])));
        if (!s.step()) continue;   // deleted by someone else: reads as Null, never matches
        there[p] = 1;
        for (std::size_t i = 0; i < cells.size(); ++i) read_cell(*cells[i].column, p, cells[i].type, s, static_cast<int>(i));
    }
    for (int f : need) loaded[static_cast<std::size_t>(f)] = 1;
    loaded_count += need.size();
    present = std::move(there);   // the same rows for every column read under one cache generation
}

Recordset::Impl::EqIndex& Recordset::Impl::index_of(int f) {
    EqIndex& ix = indexes[static_cast<std::size_t>(f)];
    if (ix.built) return ix;
    ensure_columns({f});
    const Column& col = columns[static_cast<std::size_t>(f)];
    if (type_of(f) == FieldType::Text || type_of(f) == FieldType::Memo) ix.text.reserve(col.size());
    std::string_view tk;
    double nk;
    for (std::size_t p = 0; p < col.size(); ++p) {
        if (col.is_null(p)) continue;
        if (col.text(p, tk)) {
            ix.text.insert(tk, static_cast<int>(p));
            continue;
        }
        if (number_key(col.get(p), nk)) ix.number[nk].push_back(static_cast<int>(p));
    }
    ix.built = true;
    return ix;
}

// After a write through this recordset: if the caches were current before it, they stay current.
void Recordset::Impl::after_own_write(std::uint64_t before) {
    if (cache_gen == before) cache_gen = counter();
    else drop_caches();
}

bool Recordset::Impl::find(const Criteria& c, bool forward, int start) {
    cancel_pending();
    return find_resolved(detail::resolve(c, t), forward, start);
}

bool Recordset::Impl::find_resolved(const detail::Cond& cond, bool forward, int start) {
    fresh_caches();

    // An equality part gives the candidates.
    const detail::Cond* eq = nullptr;
    if (cond.op == Criteria::Op::Eq) eq = &cond;
    else if (cond.op == Criteria::Op::And)
        for (const auto& p : cond.parts)
            if (p.op == Criteria::Op::Eq) { eq = &p; break; }

    std::vector<int> used;   // an equality alone uses its own field only
    if (eq != &cond) detail::fields_of(cond, used);
    if (eq && eq != &cond) ensure_columns(used);
    auto get_at = [&](int p) {
        return [this, p](int f) { return columns[static_cast<std::size_t>(f)].get(static_cast<std::size_t>(p)); };
    };
    // A text equality alone is tested on the held text, without making its value.
    std::string_view text_alone;
    const bool by_text = eq == &cond && text_key(eq->value, text_alone);
    auto matches = [&](int p) {
        if (by_text) return columns[static_cast<std::size_t>(eq->field)].text_equals(static_cast<std::size_t>(p), text_alone);
        return detail::eval(cond, get_at(p)) == detail::Tri::True;
    };

    int found = -1;
    const int n = live.size();
    if (eq) {
        EqIndex& ix = index_of(eq->field);
        std::span<const int> list;
        std::string_view tk;
        double nk;
        if (text_key(eq->value, tk)) {
            list = ix.text.find(tk);
        } else if (number_key(eq->value, nk)) {
            auto it = ix.number.find(nk);
            if (it != ix.number.end()) list = it->second;
        }
        // An index list may hold positions whose value has changed since: the test sees to them.
        if (!list.empty() && forward) {
            for (auto it = std::lower_bound(list.begin(), list.end(), start); it != list.end(); ++it)
                if (live.alive(*it) && matches(*it)) { found = *it; break; }
        } else if (!list.empty()) {
            auto it = std::upper_bound(list.begin(), list.end(), start);
            while (it != list.begin()) {
                --it;
                if (live.alive(*it) && matches(*it)) { found = *it; break; }
            }
        }
    } else {
        ensure_columns(used);
        if (forward) {
            for (int p = live.next_live(start); p < n; p = live.next_live(p + 1))
                if (matches(p)) { found = p; break; }
        } else {
            for (int p = live.prev_live(start); p >= 0; p = live.prev_live(p - 1))
                if (matches(p)) { found = p; break; }
        }
    }
    if (found < 0) {
        no_match = true;
        return false;
    }
    no_match = false;
    at = At::On;
    pos = found;
    return true;
}

// ---- Recordset ----

Recordset::Recordset(std::shared_ptr<Database> db, Source source, const std::vector<std::string>& prefetch)
    : impl_(std::make_unique<Impl>()) {
    if (!db) throw make_error(err::INVALID_ARGUMENT, "a recordset needs a database");
    impl_->db = std::move(db);
    impl_->source = std::move(source);
    impl_->load(prefetch);
}

Recordset::~Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;

const Source& Recordset::source() const { return impl_->source; }
Database& Recordset::database() const { return *impl_->db; }

bool Recordset::bof() const { return impl_->live.live_count() == 0 || impl_->at == Impl::At::Before; }
bool Recordset::eof() const { return impl_->live.live_count() == 0 || impl_->at == Impl::At::After; }
bool Recordset::has_current() const { return impl_->at == Impl::At::On; }
long Recordset::record_count() const { return impl_->live.live_count(); }

long Recordset::absolute_position() const {
    return impl_->at == Impl::At::On ? impl_->live.rank(impl_->pos) : -1;
}

void Recordset::move_first() {
    Impl& r = *impl_;
    r.cancel_pending();
    if (r.live.live_count() == 0) throw make_error(err::NO_CURRENT_RECORD);
    r.pos = r.live.next_live(0);
    r.at = Impl::At::On;
}

void Recordset::move_last() {
    Impl& r = *impl_;
    r.cancel_pending();
    if (r.live.live_count() == 0) throw make_error(err::NO_CURRENT_RECORD);
    r.pos = r.live.prev_live(r.live.size() - 1);
    r.at = Impl::At::On;
}

void Recordset::move_next() {
    Impl& r = *impl_;
    r.cancel_pending();
    if (r.live.live_count() == 0 || r.at == Impl::At::After) throw make_error(err::NO_CURRENT_RECORD);
    const int from = r.at == Impl::At::Before ? 0 : r.pos + 1;
    const int p = r.live.next_live(from);
    if (p >= r.live.size()) {
        r.at = Impl::At::After;
        r.pos = r.live.size();
    } else {
        r.at = Impl::At::On;
        r.pos = p;
    }
}

void Recordset::move_previous() {
    Impl& r = *impl_;
    r.cancel_pending();
    if (r.live.live_count() == 0 || r.at == Impl::At::Before) throw make_error(err::NO_CURRENT_RECORD);
    const int from = r.at == Impl::At::After ? r.live.size() - 1 : r.pos - 1;
    const int p = r.live.prev_live(from);
    if (p < 0) {
        r.at = Impl::At::Before;
        r.pos = -1;
    } else {
        r.at = Impl::At::On;
        r.pos = p;
    }
}

bool Recordset::find_first(const Criteria& c) { return impl_->find(c, true, 0); }

bool Recordset::find_last(const Criteria& c) { return impl_->find(c, false, impl_->live.size() - 1); }

bool Recordset::find_first_text(int f, std::string_view key) { return impl_->find_text(f, key, false); }

bool Recordset::find_next_text(int f, std::string_view key) { return impl_->find_text(f, key, true); }

// find_first or find_next (`next`) of eq(field f, key) for a text field, without the criteria.
bool Recordset::Impl::find_text(int f, std::string_view key, bool next) {
    if (f < 0 || static_cast<std::size_t>(f) >= field_count()) throw make_error(err::FIELD_NOT_FOUND);
    const FieldType type = type_of(f);
    const int start = !next || at == At::Before ? 0 : pos + 1;
    if (next && at == At::After) {
        cancel_pending();
        no_match = true;
        return false;
    }
    if (type != FieldType::Text && type != FieldType::Memo)
        return find(eq(t.def.fields[static_cast<std::size_t>(f)].name, Value(key)), true, start);
    // The equality find_first resolves for a text field (the key stands as given), as find_resolved
    // runs it: the key's positions in the field's index from start on, each tested on its held text.
    cancel_pending();
    fresh_caches();
    const std::span<const int> list = index_of(f).text.find(key);
    const Column& column = columns[static_cast<std::size_t>(f)];
    for (auto it = std::lower_bound(list.begin(), list.end(), start); it != list.end(); ++it) {
        if (live.alive(*it) && column.text_equals(static_cast<std::size_t>(*it), key)) {
            no_match = false;
            at = At::On;
            pos = *it;
            return true;
        }
    }
    no_match = true;
    return false;
}

bool Recordset::find_next(const Criteria& c) {
    Impl& r = *impl_;
    if (r.at == Impl::At::After) {
        detail::resolve(c, r.t);   // still reports a bad field name
        r.cancel_pending();
        r.no_match = true;
        return false;
    }
    return r.find(c, true, r.at == Impl::At::Before ? 0 : r.pos + 1);
}

bool Recordset::find_previous(const Criteria& c) {
    Impl& r = *impl_;
    if (r.at == Impl::At::Before) {
        detail::resolve(c, r.t);
        r.cancel_pending();
        r.no_match = true;
        return false;
    }
    return r.find(c, false, r.at == Impl::At::After ? r.live.size() - 1 : r.pos - 1);
}

bool Recordset::no_match() const { return impl_->no_match; }

Value Recordset::field(const std::string& name) const { return field_at(impl_->t.field(name)); }

int Recordset::field_position(const std::string& name) const { return impl_->t.find(name); }

Value Recordset::field_at(int f) const {
    Impl& r = *impl_;
    if (f < 0 || static_cast<std::size_t>(f) >= r.field_count()) throw make_error(err::FIELD_NOT_FOUND);
    if (r.mode == Impl::Mode::Add || (r.mode == Impl::Mode::Edit && r.changed[static_cast<std::size_t>(f)]))
        return r.buffer[static_cast<std::size_t>(f)];
    r.require_current();
    r.note_read(f);
    if (Value v; r.column_value(f, v)) return v;
    return r.current_row()[static_cast<std::size_t>(f)];
}

Peek Recordset::peek_at(int f) const {
    const Impl& r = *impl_;
    if (static_cast<std::size_t>(f) >= r.loaded.size() || r.mode != Impl::Mode::None || r.at != Impl::At::On ||
        r.cache_gen != r.counter() || !r.loaded[static_cast<std::size_t>(f)] ||
        !r.present[static_cast<std::size_t>(r.pos)])
        return {};
    return r.columns[static_cast<std::size_t>(f)].peek(static_cast<std::size_t>(r.pos));
}

void Recordset::prefetch(const std::vector<std::string>& fields) {
    Impl& r = *impl_;
    std::vector<int> set;
    for (const std::string& name : fields) {
        const int f = r.t.field(name);
        r.note_read(f);
        set.push_back(f);
    }
    r.fresh_caches();
    r.ensure_columns(set);
    r.by_columns = true;
}

void Recordset::set(const std::string& name, const Value& value) { set_at(impl_->t.field(name), value); }

void Recordset::set_at(int f, const Value& value) {
    Impl& r = *impl_;
    if (f < 0 || static_cast<std::size_t>(f) >= r.field_count()) throw make_error(err::FIELD_NOT_FOUND);
    if (r.mode == Impl::Mode::None) throw make_error(err::UPDATE_WITHOUT_EDIT);
    const auto fi = static_cast<std::size_t>(f);
    r.buffer[fi] = detail::stored_value(r.t.def.fields[fi], value, r.subject(f));
    if (!r.changed[fi]) r.changed_fields.push_back(f);
    r.changed[fi] = true;
}

void Recordset::add_new() {
    Impl& r = *impl_;
    r.m().check_writable();
    r.clear_buffer();
    r.mode = Impl::Mode::Add;
}

void Recordset::edit() {
    Impl& r = *impl_;
    r.cancel_pending();
    r.m().check_writable();
    r.require_current();
    // The row must still be there (RECORD_DELETED); unchanged fields are read as the row is.
    r.fresh_caches();
    if (r.loaded_count == 0) r.current_row();
    else if (!r.present[static_cast<std::size_t>(r.pos)]) throw make_error(err::RECORD_DELETED);
    // An Edit reads only the fields it sets from the buffer.
    r.clear_buffer();
    r.mode = Impl::Mode::Edit;
}

void Recordset::update() {
    Impl& r = *impl_;
    if (r.mode == Impl::Mode::None) throw make_error(err::UPDATE_WITHOUT_EDIT);
    Database::Impl& d = r.m();
    const std::uint64_t before = r.counter();
    std::vector<int> fields = r.changed_fields;
    std::sort(fields.begin(), fields.end());

    if (r.mode == Impl::Mode::Add) {
        {
            if (fields != r.insert_fields || r.insert_text.empty()) {
                r.insert_fields = fields;
                r.insert_text = r.t.insert_sql(fields);
            }
            Stmt s(d, r.insert_text);
            for (std::size_t i = 0; i < fields.size(); ++i) s.bind(static_cast<int>(i) + 1, r.buffer[static_cast<std::size_t>(fields[i])]);
            s.run();
        }
        const std::int64_t id = sqlite3_last_insert_rowid(d.db);
        d.touched(r.t.def.name);
        const int p = r.live.size();
        r.rowids.push_back(id);
        r.id_appended(id, p);
        r.live.append();
        if (r.cache_gen == before) {
            if (r.loaded_count > 0) r.present.push_back(1);
            for (std::size_t f = 0; f < r.field_count(); ++f) {
                if (!r.loaded[f]) continue;
                r.columns[f].push_back(r.buffer[f]);
                Impl::EqIndex& ix = r.indexes[f];
                if (!ix.built) continue;
                std::string_view tk;
                double nk;
                if (text_key(r.buffer[f], tk)) ix.text.insert(tk, p);
                else if (number_key(r.buffer[f], nk)) ix.number[nk].push_back(p);
            }
        }
        r.after_own_write(before);
        r.last = id;
        r.has_last = true;
        r.mode = Impl::Mode::None;
        return;
    }

    // Edit: write the changed fields of the current row.
    const std::int64_t id = r.rowids[static_cast<std::size_t>(r.pos)];
    if (!fields.empty()) {
        if (fields != r.update_fields || r.update_text.empty()) {
            r.update_text = r.t.update_sql(fields) + " WHERE " + r.rowid + " = ?";
            r.update_fields = fields;
        }
        {
            Stmt s(d, r.update_text);
            for (std::size_t i = 0; i < fields.size(); ++i) s.bind(static_cast<int>(i) + 1, r.buffer[static_cast<std::size_t>(fields[i])]);
            s.bind(static_cast<int>(fields.size()) + 1, Value(static_cast<long long>(id)));
            s.run();
        }
        const bool gone = sqlite3_changes64(d.db) == 0;
        d.touched(r.t.def.name);
        if (gone) {
            r.mode = Impl::Mode::None;
            r.drop_caches();
            throw make_error(err::RECORD_DELETED);
        }
        if (r.cache_gen == before) {
            for (int f : fields) {
                const auto fi = static_cast<std::size_t>(f);
                if (!r.loaded[fi]) continue;
                r.columns[fi].set(static_cast<std::size_t>(r.pos), r.buffer[fi]);
                Impl::EqIndex& ix = r.indexes[fi];
                if (!ix.built) continue;
                // The old key's list keeps the position (finds test the value); the new key's gets it.
                std::string_view tk;
                double nk;
                if (text_key(r.buffer[fi], tk)) ix.text.insert(tk, r.pos);
                else if (number_key(r.buffer[fi], nk)) insert_sorted(ix.number[nk], r.pos);
            }
        }
        r.after_own_write(before);
        r.row_pos = -1;
    }
    r.last = id;
    r.has_last = true;
    r.mode = Impl::Mode::None;
}

void Recordset::cancel_update() {
    if (impl_->mode == Impl::Mode::None) throw make_error(err::UPDATE_WITHOUT_EDIT);
    impl_->mode = Impl::Mode::None;
}

void Recordset::delete_current() {
    Impl& r = *impl_;
    r.cancel_pending();
    r.require_current();
    Database::Impl& d = r.m();
    d.check_writable();
    const std::uint64_t before = r.counter();
    {
        Stmt s(d, "DELETE FROM " + r.t.quoted_name + " WHERE " + r.rowid + " = ?");
        s.bind(1, Value(static_cast<long long>(r.rowids[static_cast<std::size_t>(r.pos)])));
        s.run();
    }
    d.touched(r.t.def.name);
    r.live.erase(r.pos);
    r.after_own_write(before);
    r.at = Impl::At::Deleted;
    r.row_pos = -1;
}

bool Recordset::editing() const { return impl_->mode != Impl::Mode::None; }

Bookmark Recordset::bookmark() const {
    impl_->require_current();
    return impl_->rowids[static_cast<std::size_t>(impl_->pos)];
}

void Recordset::set_bookmark(Bookmark b) {
    Impl& r = *impl_;
    r.cancel_pending();
    const int p = r.position_of(b);
    if (p < 0 || !r.live.alive(p)) throw make_error(err::INVALID_BOOKMARK);
    r.at = Impl::At::On;
    r.pos = p;
}

Bookmark Recordset::last_modified() const {
    if (!impl_->has_last) throw make_error(err::INVALID_BOOKMARK);
    return impl_->last;
}

void Recordset::requery(const std::vector<std::string>& prefetch) { impl_->load(prefetch); }

std::vector<std::string> Recordset::field_names() const {
    std::vector<std::string> out;
    for (const auto& f : impl_->t.def.fields) out.push_back(f.name);
    return out;
}

// ---- DataControl ----

namespace {

void check_bound(const std::shared_ptr<Database>& db, const Source& source) {
    if (!db) throw make_error(err::INVALID_ARGUMENT, "the data control has no database");
    if (source.empty()) throw make_error(err::INVALID_ARGUMENT, "the data control has no record source");
}

}  // namespace

// The source is checked at once (its table and the fields it names), and its rows are read when the
// recordset is first used: a window's data controls are refreshed together, and most are not read
// before the next refresh.
void DataControl::refresh() {
    check_bound(db_, source_);
    rs_.reset();
    const detail::TableInfo& t = db_->impl().table(source_.table_name());
    detail::resolve(source_.criteria(), t);
    for (const auto& k : source_.order()) t.field(k.field);
}

Recordset& DataControl::recordset() {
    if (!rs_) {
        check_bound(db_, source_);
        rs_ = std::make_unique<Recordset>(db_, source_);
    }
    return *rs_;
}

Recordset& DataControl::requeried(const std::vector<std::string>& prefetch) {
    if (rs_) {
        rs_->requery(prefetch);
    } else {
        check_bound(db_, source_);
        rs_ = std::make_unique<Recordset>(db_, source_, prefetch);
    }
    return *rs_;
}

}  // namespace jet
