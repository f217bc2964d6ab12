// The grade line profile of one reach, as numbers: the values shown (converted to the display
// units), the zero-field check, the world window, the grid steps and a placer that keeps labels
// from overlapping. The drawing itself is CALCHYD2_profile.cpp. No Qt.
//
// Symbols: L reach length used by the passes (CALC_LENGTH); INLET inlet elevation at the upstream
// node; ELEV1, ELEV2 inverts; CL_UP, CL_DN crowns; HGL, EGL grade lines; Dc critical depth;
// R the vertical range (inlet, invert and grade lines), S = |L| the span; f the unit factor (1 for feet, 0.3048
// for metres), by which every threshold of the grid tables is multiplied.
#pragma once

#include "hydraulics/engine/nodal_record.h"

#include <string>
#include <vector>

namespace pz {

inline constexpr double FEET_TO_METRES = 0.3048;
inline constexpr double CFS_TO_CMS = 0.028317;

struct ProfileValues {
    std::string name;     // trimmed NAME
    std::string to;       // trimmed TO
    bool full = false;    // FLOW_TYPE trimmed and upper-cased is "FULL"
    double V = 0;         // VELOCITY in full flow, else NORMAL_VELOCITY
    double INLET = 0, ELEV1 = 0, ELEV2 = 0, CL_UP = 0, CL_DN = 0;
    double HGL_UP = 0, HGL_DN = 0, HGL_AT_NODE = 0, EGL_UP = 0, EGL_DN = 0;
    double Dc = 0, L = 0, Q = 0, CAPACITY = 0;
    std::string pipe;     // trimmed PIPE_NAME
    int barrels = 0;
};

// The record's values in display units: metric multiplies lengths, elevations, depths and
// velocities by 0.3048 and flows by 0.028317.
ProfileValues profile_values(const NODAL_RECORD& r, bool metric);

// The message for a record whose length, node grade line, inlet elevation, upstream grade line or
// flow is zero (stored values), one carriage-return line per zero field; empty when none is zero.
std::string zero_field_message(const NODAL_RECORD& r);

struct ProfileWindow {
    double left = 0, top = 0, right = 0, bottom = 0;
    double R = 0, S = 0;
};
// high = the largest of INLET and the grade lines (HGL and EGL at both ends, HGL at the node), low
// = the smallest of ELEV2 and the grade lines (a grade line of 0, none computed, or all of them when
// HGL_UP is above 8000, not drawn, left out), R = high - low; top = high + R/10, bottom = low -
// R/5, left = -S/5, right = L + S/8. A zero R or S (or a non-finite one) is taken as 1 display unit
// of feet (f), so the window always has an extent.
ProfileWindow profile_window(const ProfileValues& v, double f);

// The grid steps of the tables (English in feet, metric in metres); always positive. A range
// between two rows of the station table takes the next row's step; the elevation table's gap just
// above 4f and 7f gives 1 as the table says.
double elevation_step(double R, bool english);
double station_step(double S, bool english);

// from, from + step, ... while <= to; a step that would give more than max_lines values is
// multiplied by ten until it gives no more, so that the grid always ends and stays readable.
std::vector<double> grid_positions(double from, double step, double to, int max_lines = 400);

// A text's box in world units: left x, top y (the axis points up, so it spans y - h .. y), w, h.
struct LabelBox {
    double x = 0, y = 0, w = 0, h = 0;
    bool overlaps(const LabelBox& o) const;
};

// Places labels one after another so that no two overlap and, given an area (the picture's world
// window), none leaves it. A fixed label keeps its place and is dropped when it would cover one
// already placed or leave the area. A movable one is first moved inside the area as far as it
// fits, then, when it covers another, shifted up or down by the least multiple of a quarter of its
// height that clears the others and stays inside (at most three heights when the area is not
// bounded, anywhere inside it when it is); failing that it is kept where it was moved.
class LabelPlacer {
public:
    LabelPlacer() = default;
    explicit LabelPlacer(const LabelBox& area) : area_(area), bounded_(true) {}

    // An area no label may cover (a control drawn over the picture).
    void reserve(const LabelBox& box) { placed_.push_back(box); }
    // True when the fixed label was placed, false when it was dropped.
    bool place_fixed(const LabelBox& box);
    LabelBox place(const LabelBox& box);
    const std::vector<LabelBox>& placed() const { return placed_; }

    // Whether a box lies inside the area (always true without one).
    bool inside(const LabelBox& box) const;

private:
    bool free(const LabelBox& box) const;
    LabelBox moved_inside(const LabelBox& box) const;
    std::vector<LabelBox> placed_;
    LabelBox area_;
    bool bounded_ = false;
};

}  // namespace pz
