// Rainfall intensity I (in/hr) for a storm duration t (minutes), by one of three methods:
//   0  IDF equation  I = A + B·L + C·L² + D·L³ with L = ln t
//   1  the user time-intensity table loaded by LOAD_USER_STORM (user_storm.h), linear between rows
//   2  a built-in time-intensity curve, linear between its points
// The method is the program-wide CURRENT_INTENSITY_METHOD, set by the run set-ups of the storm
// tabulation and of pipe sizing from the system's T16.INTENSITY_METHOD.
#pragma once

#include <string>
#include <vector>

namespace pz {

struct USER_STORM_POINT {
    float TIME = 0.0f;        // storm duration (minutes)
    float INTENSITY = 0.0f;   // rainfall intensity (in/hr)
};

// 0 IDF equation, 1 user time-intensity table, 2 built-in curve; 0 at program start.
extern int CURRENT_INTENSITY_METHOD;

// The user table last loaded: entries 1..USER_STORM_COUNT are its rows in ascending TIME; entry 0 is
// TIME 0 with the first row's intensity and entry USER_STORM_COUNT + 1 is TIME 99999 with the last
// row's intensity, so that the table holds its end values outside its rows. Empty before any load.
extern std::vector<USER_STORM_POINT> USER_STORM;
extern int USER_STORM_COUNT;

// Intensity (in/hr) at duration (minutes) by CURRENT_INTENSITY_METHOD. A..D are read by method 0
// only. Out-of-range answers: -1 (method 0, duration <= 0), 0 (method 1 outside the table, or no
// table loaded; any unknown method).
float RAINFALL_INTENSITY(float duration, float A, float B, float C, float D);

// The IDF row (T2) the coefficients of the last run set-up came from, as its messages name it
// ("Zone 1 Freq 10"); empty before any.
extern std::string CURRENT_IDF_ROW;

// RAINFALL_INTENSITY for the flow at node `node`: an intensity below zero (IDF coefficients that
// give one at that time, a time of 0 or less) or not finite stops the run, naming the IDF row and
// the node (field_reads::UnusableValue).
float flow_intensity(float duration, float A, float B, float C, float D, const std::string& node);

// The three methods on their own.
float idf_intensity(float duration, float A, float B, float C, float D);
float user_table_intensity(const std::vector<USER_STORM_POINT>& table, int count, float duration);
// Built-in curve: 5.5 in/hr up to 10 minutes, linear between its points, and its last value
// (0.65 in/hr) from 300 minutes on; 100 for a negative duration.
float builtin_curve_intensity(float duration);

// Back to the program-start state (method 0, no table). For tests.
void reset_intensity_state();

}  // namespace pz
