// The values of the hydraulics window's option texts and the run command's checks of them, with
// the window's messages. No Qt.
#pragma once

#include <string>

namespace pz {

inline const char* const PASS_LIMIT_MESSAGE = "Itterations must be between 4 and 32000";
inline const char* const TOLERANCE_MESSAGE = "Max. HGL Difference must be between 0.0001 and 0.25";
inline const char* const FIXED_TC_MESSAGE = "Fixed Tc must be between 1 and 120 minutes";
inline const char* const SIZING_VELOCITY_MESSAGE = "Minimum velocity must be greater than zero";
inline const char* const TRAVEL_VELOCITY_METRIC_MESSAGE = "Minimum velocity for computing travel time cannot exceed 2 m/s";
inline const char* const TRAVEL_VELOCITY_ENGLISH_MESSAGE = "Minimum velocity for computing travel time cannot exceed 6 f/s";
inline const char* const DITCH_SLOPE_MESSAGE = "Invalid ditch slopes. Ditches must slope downstream.";

// The value of a text box: the number its text starts with (vb::Val), 0 when it starts with none.
// A number beyond the range of a double reads as plus or minus infinity instead of failing.
double text_value(const std::string& text);

// Whether a value fits the settings record's 16-bit slot (after rounding) or its Single slot.
bool fits_integer_slot(double rounded);
bool fits_single_slot(double value);

// The run command's pass limit: the text's value rounded half to even, corrected to 4..32000.
// corrected says whether it was out of range (the message is then shown and the text set).
struct Corrected {
    double value = 0;
    bool corrected = false;
};
Corrected corrected_pass_limit(const std::string& text);
// The tolerance: the text's value as a Single, corrected to 0.0001..0.25 (the Single 0.0001 passes).
Corrected corrected_tolerance(const std::string& text);

// The travel-time velocity the run takes (ft/s) from the box's value: 0 (none) when it is not above
// 0; in a metric project the value in m/s times 3.2808 (2 m/s is 6.5616 ft/s). The range check
// (at most 2 m/s or 6 ft/s) is the caller's.
float travel_velocity_fps(double typed, bool metric);

// The minimum physical velocity the run checks reaches against, from its box's text: the typed
// value when it is above 0 and fits a Single; 2.5 (ft/s) when the box is empty, 0, negative or no
// number.
float minimum_physical_velocity(const std::string& text);

}  // namespace pz
