#include "hydraulics/engine/impossible_values.h"

#include "platform/vb/number.h"
#include "platform/vb/text.h"

namespace pz {

namespace {

const char* const CORRECT = "\r Correct this value and rerun this calculation.";

// The checked fields are Singles and Integers: their text as a Single's.
std::string number(double v) { return vb::Trim(vb::Str(static_cast<float>(v))); }

}  // namespace

std::string below_zero(const std::string& table, const std::string& row, std::initializer_list<FieldValue> values) {
    for (const FieldValue& v : values) {
        if (v.value < 0.0)
            return table + " row '" + vb::Trim(row) + "': " + v.field + " is " + number(v.value) +
                   ", below zero, a value no network can have." + CORRECT;
    }
    return {};
}

std::string zero_height_of_non_round_pipe(const std::string& pipe, double width, double height) {
    if (height == 0.0 && width > 0.0)
        return "T7 row '" + vb::Trim(pipe) + "': HEIGHT is 0 for a pipe " + number(width) +
               " wide; a pipe that is not round needs its height." + CORRECT;
    return {};
}

}  // namespace pz
