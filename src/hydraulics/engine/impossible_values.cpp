#include "hydraulics/engine/impossible_values.h"

#include "hydraulics/engine/field_reads.h"
#include "platform/vb/number.h"
#include "platform/vb/text.h"

namespace pz {

namespace {

// The checked fields are Singles and Integers: their text as a Single's.
std::string number(double v) { return vb::Trim(vb::Str(static_cast<float>(v))); }

}  // namespace

std::string below_zero(const std::string& table, const std::string& row, std::initializer_list<FieldValue> values) {
    for (const FieldValue& v : values) {
        if (v.value < 0.0)
            return field_reads::stop_text(table, row, v.field,
                                          "is " + number(v.value) + ", below zero, a value no network can have");
    }
    return {};
}

std::string zero_height_of_non_round_pipe(const std::string& pipe, double width, double height) {
    if (height == 0.0 && width > 0.0)
        return field_reads::stop_text("T7", pipe, "HEIGHT",
                                      "is 0 for a pipe " + number(width) + " wide; a pipe that is not round needs its height");
    return {};
}

}  // namespace pz
