#include "hydraulics/engine/intensity.h"

#include "hydraulics/engine/field_reads.h"
#include "platform/vb/format.h"
#include "platform/vb/text.h"

#include <cmath>
#include <cstddef>
#include <iterator>

namespace pz {

int CURRENT_INTENSITY_METHOD = 0;
std::vector<USER_STORM_POINT> USER_STORM;
int USER_STORM_COUNT = 0;
std::string CURRENT_IDF_ROW;

namespace {

struct CurvePoint {
    float minutes;
    float intensity;
};

// The built-in time-intensity curve (minutes, in/hr).
constexpr CurvePoint BUILTIN_CURVE[] = {
    {0.0f, 5.5f},   {10.0f, 5.5f},  {12.0f, 5.35f}, {14.0f, 5.2f},  {16.0f, 5.0f},  {18.0f, 4.78f},
    {20.0f, 4.5f},  {25.0f, 4.05f}, {30.0f, 3.7f},  {35.0f, 3.35f}, {40.0f, 3.08f}, {50.0f, 2.62f},
    {60.0f, 2.3f},  {90.0f, 1.7f},  {120.0f, 1.35f}, {300.0f, 0.65f},
};

}  // namespace

float idf_intensity(float duration, float A, float B, float C, float D) {
    if (duration <= 0.0f) return -1.0f;
    const double L = static_cast<float>(std::log(static_cast<double>(duration)));
    return static_cast<float>(A + B * L + C * L * L + D * L * L * L);
}

float user_table_intensity(const std::vector<USER_STORM_POINT>& table, int count, float duration) {
    // Pieces run from entry i (included) to entry i + 1 (excluded), i = 0..count.
    const std::size_t last = static_cast<std::size_t>(count < 0 ? 0 : count);
    for (std::size_t i = 0; i <= last && i + 1 < table.size(); ++i) {
        const USER_STORM_POINT& lo = table[i];
        const USER_STORM_POINT& hi = table[i + 1];
        if (lo.TIME <= duration && duration < hi.TIME) {
            if (hi.TIME == lo.TIME) return 0.0f;
            return static_cast<float>(lo.INTENSITY + (static_cast<double>(duration) - lo.TIME) /
                                                         (static_cast<double>(hi.TIME) - lo.TIME) *
                                                         (static_cast<double>(hi.INTENSITY) - lo.INTENSITY));
        }
    }
    return 0.0f;
}

float builtin_curve_intensity(float duration) {
    if (duration < 0.0f) return 100.0f;
    const std::size_t n = std::size(BUILTIN_CURVE);
    if (duration >= BUILTIN_CURVE[n - 1].minutes) return BUILTIN_CURVE[n - 1].intensity;
    for (std::size_t k = 0; k + 1 < n; ++k) {
        const CurvePoint& lo = BUILTIN_CURVE[k];
        const CurvePoint& hi = BUILTIN_CURVE[k + 1];
        if (duration >= lo.minutes && duration < hi.minutes) {
            return static_cast<float>(lo.intensity + (static_cast<double>(duration) - lo.minutes) /
                                                         (static_cast<double>(hi.minutes) - lo.minutes) *
                                                         (static_cast<double>(hi.intensity) - lo.intensity));
        }
    }
    return BUILTIN_CURVE[n - 1].intensity;
}

float RAINFALL_INTENSITY(float duration, float A, float B, float C, float D) {
    switch (CURRENT_INTENSITY_METHOD) {
    case 0: return idf_intensity(duration, A, B, C, D);
    case 1: return user_table_intensity(USER_STORM, USER_STORM_COUNT, duration);
    case 2: return builtin_curve_intensity(duration);
    default: return 0.0f;
    }
}

float flow_intensity(float duration, float A, float B, float C, float D, const std::string& node) {
    const float intensity = RAINFALL_INTENSITY(duration, A, B, C, D);
    if (intensity >= 0.0f && std::isfinite(intensity)) return intensity;
    const std::string at = " at node '" + vb::Trim(node) + "' (time of concentration " + vb::Format(duration, "0.00") +
                           " min)";
    const std::string what = std::isfinite(intensity) ? "give a rainfall intensity of " + vb::Format(intensity, "0.00") +
                                                            " in/hr" + at + ", below zero"
                                                      : "give no finite rainfall intensity" + at;
    if (CURRENT_INTENSITY_METHOD == 0) field_reads::refuse("T2", CURRENT_IDF_ROW, "coefficients A to D", what);
    throw field_reads::UnusableValue("The rainfall intensity" + at + " is " + vb::Format(intensity, "0.00") +
                                     " in/hr, below zero." + "\r Correct the storm event and rerun this calculation.");
}

void reset_intensity_state() {
    CURRENT_IDF_ROW.clear();
    CURRENT_INTENSITY_METHOD = 0;
    USER_STORM.clear();
    USER_STORM_COUNT = 0;
}

}  // namespace pz
