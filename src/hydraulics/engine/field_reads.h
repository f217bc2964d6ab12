// Reads of a recordset's current row into record fields, shared by the loading of every run.
// - A Null value leaves the target as it was (the run's default for that field), or, read with
//   `need`, is a value the run cannot do without.
// - A value that is not a number where one belongs (text such as 'abc' or 'NaN', a number its
//   field's type cannot hold, an infinity) is never read as 0: the read raises UnusableValue,
//   whose text names the table, the row and the field, and the run stops on it.
// - A field the table lacks, or no current row, leaves the target as it was (read with `need`,
//   it raises UnusableValue too).
#pragma once

#include "hydraulics/engine/nodal_record.h"
#include "platform/jet/jet.h"
#include "platform/vb/text.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace pz::field_reads {

// A value a run cannot use; what() is the stop message. The runs catch it where they catch their
// other data stops, show it as "INVALID DATA" and write nothing.
class UnusableValue : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A field of a recordset's table by position, looked up once for reads in a loop over rows; a
// field the table lacks has position -1, and every read of it fails as a read by name would.
struct Field {
    int position = -1;
    std::string name;   // for messages
};
inline Field field_of(const jet::Recordset& rs, const std::string& name) { return {rs.field_position(name), name}; }

// find_first(eq(field, key)) of a text field read in a loop (find_next with `next`): a field the
// table lacks fails as the find by name does.
inline bool find_text(jet::Recordset& rs, const Field& field, std::string_view key, bool next = false) {
    if (field.position < 0) {
        const jet::Criteria c = jet::eq(field.name, jet::Value(key));
        return next ? rs.find_next(c) : rs.find_first(c);
    }
    return next ? rs.find_next_text(field.position, key) : rs.find_first_text(field.position, key);
}

// Sets a field of the row being edited by its position; a field the table lacks is set by name,
// which raises the database's error naming it.
inline void set(jet::Recordset& rs, const Field& field, const jet::Value& value) {
    if (field.position < 0) rs.set(field.name, value);
    else rs.set_at(field.position, value);
}

// Reads these fields of every row at once (one statement), leaving out those the table lacks: a
// field a damaged project lacks is left to the run's own read, which finds it unreadable.
inline void prefetch(jet::Recordset& rs, const std::vector<Field>& fields) {
    const std::vector<std::string> all = rs.field_names();
    std::vector<std::string> names;
    for (const Field& f : fields)
        if (f.position >= 0 && static_cast<std::size_t>(f.position) < all.size())
            names.push_back(all[static_cast<std::size_t>(f.position)]);
    if (!names.empty()) rs.prefetch(names);
}
// The names among `names` that the table has, for a recordset that reads them with its rows
// (jet::Recordset's prefetch list): the others are left to the run's own read, as above.
inline std::vector<std::string> present_fields(const jet::Database& db, const std::string& table,
                                               const std::vector<std::string>& names) {
    std::vector<std::string> present;
    for (const std::string& name : names)
        if (db.field_def(table, name)) present.push_back(name);
    return present;
}
// The same by names, in any case.
inline void prefetch_present(jet::Recordset& rs, const std::vector<std::string>& names) {
    std::vector<Field> fields;
    for (const std::string& name : names) fields.push_back(field_of(rs, name));
    prefetch(rs, fields);
}

inline jet::Value read(const jet::Recordset& rs, const std::string& field) { return rs.field(field); }
inline jet::Value read(const jet::Recordset& rs, const Field& field) { return rs.field_at(field.position); }
inline const std::string& name_of(const std::string& field) { return field; }
inline const std::string& name_of(const Field& field) { return field.name; }

namespace detail {

// The current row's name for a message: a system row by its SYSTEM, an IDF row by its zone and
// return period, any other by its NAME (a reach without one by its upstream node).
inline std::string row_name(const jet::Recordset& rs) {
    auto text = [&rs](const char* field) -> std::string {
        try {
            const jet::Value v = rs.field(field);
            return v.is_null() ? std::string() : vb::Trim(v.as_string());
        } catch (const jet::JetError&) {
            return {};
        }
    };
    const std::string& table = rs.source().table_name();
    if (vb::UCase(table) == "T16") return text("SYSTEM");
    if (vb::UCase(table) == "T2") return "Zone " + text("Zone") + " Freq " + text("Freq");
    if (vb::UCase(table) == "T85") return text("LOCATION") + " " + text("FREQUENCY") + " at " + text("TIME");
    std::string name = text("NAME");
    if (name.empty()) name = text("NODE1");
    return name;
}

}  // namespace detail

// The stop text of a row's field: "<table> row '<row>': <field> <what>." and what to do.
inline std::string stop_text(const std::string& table, const std::string& row, const std::string& field,
                             const std::string& what) {
    return table + " row '" + vb::Trim(row) + "': " + field + " " + what + "." +
           "\r Correct this value and rerun this calculation.";
}

// Raises the stop of a field of a row the run has read already (a value it computes from).
[[noreturn]] inline void refuse(const std::string& table, const std::string& row, const std::string& field,
                                const std::string& what) {
    throw UnusableValue(stop_text(table, row, field, what));
}

namespace detail {

// Raises the stop of the current row's field.
[[noreturn]] inline void unusable(const jet::Recordset& rs, const std::string& field, const std::string& what) {
    refuse(rs.source().table_name(), row_name(rs), field, what);
}

// The number of a value that is not Null, by `convert`; a value that gives no finite number stops.
template <class Number, class Convert>
Number number(const jet::Recordset& rs, const std::string& field, const jet::Value& v, Convert convert) {
    Number n{};
    try {
        n = convert(v);
    } catch (const jet::JetError& e) {
        if (e.number() == jet::err::OVERFLOW_) unusable(rs, field, "is " + v.as_string() + ", beyond what the field holds");
        unusable(rs, field, "is '" + v.as_string() + "', not a number");
    }
    if constexpr (std::is_floating_point_v<Number>)
        if (!std::isfinite(n)) unusable(rs, field, "is " + v.as_string() + ", not a number");
    return n;
}

}  // namespace detail

// The field's value, or nothing when it cannot be read (no such field, no current row); a Null
// value is returned as Null. The field is a name or a Field.
template <class Key>
std::optional<jet::Value> value(const jet::Recordset& rs, const Key& field) {
    try {
        return read(rs, field);
    } catch (const jet::JetError&) {
        return std::nullopt;
    }
}

// The field as a number of the target's type; nothing when Null or unreadable. A value that is
// not a number of that type raises UnusableValue.
template <class Key>
std::optional<double> as_double(const jet::Recordset& rs, const Key& field) {
    auto v = value(rs, field);
    if (!v || v->is_null()) return std::nullopt;
    return detail::number<double>(rs, name_of(field), *v, [](const jet::Value& x) { return x.as_double(); });
}
template <class Key>
std::optional<float> as_single(const jet::Recordset& rs, const Key& field) {
    auto v = value(rs, field);
    if (!v || v->is_null()) return std::nullopt;
    return detail::number<float>(rs, name_of(field), *v, [](const jet::Value& x) { return x.as_single(); });
}
template <class Key>
std::optional<std::int16_t> as_integer(const jet::Recordset& rs, const Key& field) {
    auto v = value(rs, field);
    if (!v || v->is_null()) return std::nullopt;
    return detail::number<std::int16_t>(rs, name_of(field), *v,
                                        [](const jet::Value& x) { return static_cast<std::int16_t>(x.as_integer()); });
}
template <class Key>
std::optional<std::string> as_text(const jet::Recordset& rs, const Key& field) {
    auto v = value(rs, field);
    if (!v || v->is_null()) return std::nullopt;
    try {
        return v->as_string();
    } catch (const jet::JetError&) {
        return std::nullopt;
    }
}

// A value of the current row read already, not Null, as a Single: raises UnusableValue when it is
// not a number.
inline float single_of(const jet::Recordset& rs, const std::string& field, const jet::Value& v) {
    return detail::number<float>(rs, field, v, [](const jet::Value& x) { return x.as_single(); });
}

// as_double, as_single, as_integer and as_text of a Field, served from the column cache where it
// holds a plain value (a finite number that converts without a check, a text); any other case
// takes the reads above, with their checks.
namespace detail {

// The number a peeked value gives without a check (a whole number, or a real that stays finite in
// the target's type); false for any other value, which takes the checked reads.
inline bool plain_number(const jet::Peek& p, double& out) {
    if (p.kind == jet::Peek::whole) out = static_cast<double>(p.whole_number);
    else if (p.kind == jet::Peek::real && std::isfinite(p.real_number)) out = p.real_number;
    else return false;
    return true;
}
inline bool plain_number(const jet::Peek& p, float& out) {
    if (p.kind == jet::Peek::whole) out = static_cast<float>(static_cast<double>(p.whole_number));
    else if (p.kind == jet::Peek::real && std::isfinite(static_cast<float>(p.real_number))) out = static_cast<float>(p.real_number);
    else return false;
    return true;
}

}  // namespace detail

inline std::optional<double> as_double(const jet::Recordset& rs, const Field& field) {
    const jet::Peek p = rs.peek_at(field.position);
    if (p.kind == jet::Peek::null) return std::nullopt;
    if (double d = 0; detail::plain_number(p, d)) return d;
    return as_double<Field>(rs, field);
}
inline std::optional<float> as_single(const jet::Recordset& rs, const Field& field) {
    const jet::Peek p = rs.peek_at(field.position);
    if (p.kind == jet::Peek::null) return std::nullopt;
    if (float f = 0; detail::plain_number(p, f)) return f;
    return as_single<Field>(rs, field);
}
inline std::optional<std::int16_t> as_integer(const jet::Recordset& rs, const Field& field) {
    const jet::Peek p = rs.peek_at(field.position);
    if (p.kind == jet::Peek::null) return std::nullopt;
    if (p.kind == jet::Peek::whole && p.whole_number >= -32768 && p.whole_number <= 32767)
        return static_cast<std::int16_t>(p.whole_number);
    return as_integer<Field>(rs, field);
}
inline std::optional<std::string> as_text(const jet::Recordset& rs, const Field& field) {
    const jet::Peek p = rs.peek_at(field.position);
    if (p.kind == jet::Peek::null) return std::nullopt;
    if (p.kind == jet::Peek::text) return std::string(p.text_value);
    return as_text<Field>(rs, field);
}

// Copies into target when the value is there; Null and an unreadable field leave it as it was.
template <class Key>
void take(const jet::Recordset& rs, const Key& field, float& target) {
    if (auto v = as_single(rs, field)) target = *v;
}
template <class Key>
void take(const jet::Recordset& rs, const Key& field, double& target) {
    if (auto v = as_double(rs, field)) target = *v;
}
template <class Key>
void take(const jet::Recordset& rs, const Key& field, std::int16_t& target) {
    if (auto v = as_integer(rs, field)) target = *v;
}
// A text field of the record: cut or blank-filled to width.
template <class Key>
void take(const jet::Recordset& rs, const Key& field, std::string& target, std::size_t width) {
    if (auto v = as_text(rs, field)) target = fixed_text(*v, width);
}

// A value the run needs: as take, but Null or an unreadable field raises UnusableValue.
template <class Key>
jet::Value needed(const jet::Recordset& rs, const Key& field) {
    auto v = value(rs, field);
    if (!v) detail::unusable(rs, name_of(field), "cannot be read");
    if (v->is_null()) detail::unusable(rs, name_of(field), "is empty, and the calculation needs its value");
    return *v;
}
template <class Key>
void need(const jet::Recordset& rs, const Key& field, float& target) {
    target = detail::number<float>(rs, name_of(field), needed(rs, field), [](const jet::Value& x) { return x.as_single(); });
}
template <class Key>
void need(const jet::Recordset& rs, const Key& field, double& target) {
    target = detail::number<double>(rs, name_of(field), needed(rs, field), [](const jet::Value& x) { return x.as_double(); });
}
template <class Key>
void need(const jet::Recordset& rs, const Key& field, std::string& target, std::size_t width) {
    target = fixed_text(needed(rs, field).as_string(), width);
}

// need of a Field, served from the column cache where it holds a plain value, as the reads of a
// Field above are; any other case takes need's path, with its checks and stops.
inline void need(const jet::Recordset& rs, const Field& field, float& target) {
    if (!detail::plain_number(rs.peek_at(field.position), target)) need<Field>(rs, field, target);
}
inline void need(const jet::Recordset& rs, const Field& field, double& target) {
    if (!detail::plain_number(rs.peek_at(field.position), target)) need<Field>(rs, field, target);
}

// A number a run is about to write: one that is not finite, a computation that broke down, stops
// the run (UnusableValue) naming the table, the row (the reach being written) and the field.
[[noreturn, gnu::cold, gnu::noinline]] inline void refuse_not_finite(double v, const std::string& table,
                                                                    const std::string& row, const char* field) {
    refuse(table, row, field,
           "would be " + std::string(std::isnan(v) ? "no number" : v > 0 ? "infinite" : "minus infinite") +
               ": the computation of this reach gives no finite value from its data");
}
inline void check_finite(double v, const std::string& table, const std::string& row, const char* field) {
    if (!std::isfinite(v)) [[unlikely]] refuse_not_finite(v, table, row, field);
}

// Writes a run's result rows through `writer` with check_finite on every number; the caller's
// transaction then leaves the table as it was.
template <class Writer>
class FiniteValues {
public:
    FiniteValues(Writer& writer, std::string table) : writer_(writer), table_(std::move(table)) {}
    void row(const std::string& name) { row_ = name; }
    template <class V>
    void operator()(const char* name, V&& value) {
        using T = std::decay_t<V>;
        if constexpr (std::is_floating_point_v<T>)
            check_finite(static_cast<double>(value), table_, row_, name);
        else if constexpr (std::is_same_v<T, jet::Value>)
            if (value.is_real()) check_finite(value.as_double(), table_, row_, name);
        writer_(name, std::forward<V>(value));
    }

private:
    Writer& writer_;
    std::string table_;
    std::string row_;
};

// Names compared by the database's searches disregard the blanks that fill a record's text field.
inline std::string without_trailing_blanks(const std::string& s) {
    const auto end = s.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

}  // namespace pz::field_reads
