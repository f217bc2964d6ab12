// Reads of a recordset's current row into record fields, in the manner of the loading stages'
// skip-on-error mode: a read that fails (a Null value, a field the table lacks, no current row, a
// value that does not convert to the target's type) leaves the target as it was and says so.
#pragma once

#include "hydraulics/nodal_record.h"
#include "platform/jet/jet.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pz::field_reads {

// A field of a recordset's table by position, looked up once for reads in a loop over rows; a
// field the table lacks has position -1, and every read of it fails as a read by name would.
struct Field {
    int position = -1;
};
inline Field field_of(const jet::Recordset& rs, const std::string& name) { return {rs.field_position(name)}; }

// Reads these fields of every row at once (one statement), leaving out those the table lacks: a
// field a damaged project lacks is left to the run's own read, which finds it unreadable.
inline void prefetch(jet::Recordset& rs, const std::vector<Field>& fields) {
    const std::vector<std::string> all = rs.field_names();
    std::vector<std::string> names;
    for (Field f : fields)
        if (f.position >= 0 && static_cast<std::size_t>(f.position) < all.size())
            names.push_back(all[static_cast<std::size_t>(f.position)]);
    if (!names.empty()) rs.prefetch(names);
}
// The same by names, in any case.
inline void prefetch_present(jet::Recordset& rs, const std::vector<std::string>& names) {
    std::vector<Field> fields;
    for (const std::string& name : names) fields.push_back(field_of(rs, name));
    prefetch(rs, fields);
}

inline jet::Value read(const jet::Recordset& rs, const std::string& field) { return rs.field(field); }
inline jet::Value read(const jet::Recordset& rs, Field field) { return rs.field_at(field.position); }

// The field's value, or nothing when it cannot be read; a Null value is returned as Null. The
// field is a name or a Field.
template <class Key>
std::optional<jet::Value> value(const jet::Recordset& rs, const Key& field) {
    try {
        return read(rs, field);
    } catch (const jet::JetError&) {
        return std::nullopt;
    }
}

// The field as a number of the target's type; nothing when Null, unreadable or out of range.
template <class Key>
std::optional<double> as_double(const jet::Recordset& rs, const Key& field) {
    auto v = value(rs, field);
    if (!v || v->is_null()) return std::nullopt;
    try {
        return v->as_double();
    } catch (const jet::JetError&) {
        return std::nullopt;
    }
}
template <class Key>
std::optional<float> as_single(const jet::Recordset& rs, const Key& field) {
    auto v = value(rs, field);
    if (!v || v->is_null()) return std::nullopt;
    try {
        return v->as_single();
    } catch (const jet::JetError&) {
        return std::nullopt;
    }
}
template <class Key>
std::optional<std::int16_t> as_integer(const jet::Recordset& rs, const Key& field) {
    auto v = value(rs, field);
    if (!v || v->is_null()) return std::nullopt;
    try {
        return static_cast<std::int16_t>(v->as_integer());
    } catch (const jet::JetError&) {
        return std::nullopt;
    }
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

// Copies into target when the read succeeds.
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

// Names compared by the database's searches disregard the blanks that fill a record's text field.
inline std::string without_trailing_blanks(const std::string& s) {
    const auto end = s.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

}  // namespace pz::field_reads
