// Values that no network can have, checked where a computation loads its rows: a Manning's n, a
// number of barrels, a length, a pipe dimension or an area below zero, and a non-round pipe (one
// with a width that differs from its height) without a height. Large values that a network could
// have pass. Each check gives the stop text naming the table, the row and the field, or "" when the
// values are sound. Values are checked as stored, before any unit conversion.
#pragma once

#include <initializer_list>
#include <string>

namespace pz {

struct FieldValue {
    const char* field;   // the field's name in its table
    double value;        // as loaded (0 when Null)
};

// The first of values below zero, as a stop: "<table> row '<row>': <field> is <value>, below zero, a
// value no network can have." "" when none is below zero.
std::string below_zero(const std::string& table, const std::string& row, std::initializer_list<FieldValue> values);

// The stop of a pipe definition (T7) with a width but no height; "" for a round or a sound pipe.
std::string zero_height_of_non_round_pipe(const std::string& pipe, double width, double height);

}  // namespace pz
