#include "hydraulics/windows/option_values.h"

#include "platform/vb/errors.h"
#include "platform/vb/number.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace pz {

double text_value(const std::string& text) {
    try {
        return vb::Val(text);
    } catch (const vb::VbError&) {
        // Overflow: a number too large for a double, read with its sign.
        const auto first = text.find_first_not_of(" \t\n");
        const bool negative = first != std::string::npos && text[first] == '-';
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
}

bool fits_integer_slot(double rounded) { return std::isfinite(rounded) && rounded >= -32768.0 && rounded <= 32767.0; }

bool fits_single_slot(double value) { return std::isfinite(value) && std::fabs(value) <= FLT_MAX; }

Corrected corrected_pass_limit(const std::string& text) {
    Corrected c;
    c.value = vb::round_half_even(text_value(text));
    if (!(c.value >= 4)) {   // NaN included
        c.value = 4;
        c.corrected = true;
    }
    if (c.value > 32000) {
        c.value = 32000;
        c.corrected = true;
    }
    return c;
}

Corrected corrected_tolerance(const std::string& text) {
    Corrected c;
    const double v = text_value(text);
    const float d = fits_single_slot(v) ? static_cast<float>(v) : (v < 0 ? -FLT_MAX : FLT_MAX);
    c.value = d;
    if (!(d >= 0.0001f)) {
        c.value = 0.0001f;
        c.corrected = true;
    }
    if (d > 0.25f) {
        c.value = 0.25f;
        c.corrected = true;
    }
    return c;
}

float travel_velocity_fps(double typed, bool metric) {
    if (!(typed > 0)) return 0.0f;
    return static_cast<float>(metric ? typed * 3.2808 : typed);
}

float minimum_physical_velocity(const std::string& text) {
    const double typed = text_value(text);
    return typed > 0 && fits_single_slot(typed) ? static_cast<float>(typed) : 2.5f;
}

}  // namespace pz
