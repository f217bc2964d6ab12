// Section geometry of pipes and ditches filled to a depth y (all lengths in one unit, ft in a run).
//
//   A  flow area            P  wetted perimeter          R = A / P  hydraulic radius
//
// Section kinds (SECTION_KIND, the values of REACH_TYPE):
//   0 circular pipe, diameter HEIGHT: A = r²/2 (θ − sin θ), P = r θ with θ = 2 arccos(1 − y/r);
//     at or above the full depth the full circle (A = π r², P = 2 π r).
//   1 elliptical pipe, span WIDTH and rise HEIGHT: full area π W H / 4 and full perimeter
//     π (W + H) / 2 scaled by ratios interpolated in a table of relative depth y / HEIGHT.
//   2 ditch, shape DITCH_TYPE with dimensions D0..D6 (side slopes z are horizontal per vertical;
//     a bank with a break has one slope up to its break height and another above it):
//     0 TRAPEZOID  D0 first slope, D1 bottom width, D2 second slope
//     1 V BOTTOM   D0 first slope, D1 second slope
//     2 BOX        D0 width (vertical walls)
//     3 ROUND      D0 radius: a circle whose lowest point is the bottom (full circle from 2·D0 up)
//     4 3-SIDED    D0 first slope, D1 bottom width, D2 second slope below the break,
//                  D3 second slope above it, D4 second bank break height
//     5 4-SIDED    D0 first slope above the break, D1 below it, D2 first bank break height,
//                  D3 bottom width, D4 second slope below the break, D5 above it, D6 its break height
// Any other kind or shape, a depth of 0 or less, or a section without its defining dimension
// (HEIGHT, or D0 of a ROUND ditch, not positive) gives A = P = R = 0.
#pragma once

#include <array>

namespace pz {

// A cross-section as one value: its kind (SECTION_KIND above), the pipe's span and rise (ft) and
// the ditch's shape and dimensions (DITCH_DIM[0..6] are D0..D6 above).
struct Section {
    int kind = 0;
    float WIDTH = 0;
    float HEIGHT = 0;
    int DITCH_TYPE = 0;
    std::array<double, 7> DITCH_DIM{};
};

// Arc cosine (radians) of c for -1 <= c <= 1; 0 outside that range.
double ARCCOS(double COS_VALUE);

// Flow area, wetted perimeter and hydraulic radius of the section at DEPTH (see above).
// The arithmetic is done in double precision; the three results are rounded to single.
void SECTION_GEOMETRY(const Section& SECTION, float DEPTH, float& FLOW_AREA, float& WETTED_PERIMETER,
                      float& HYDRAULIC_RADIUS);

// The flow area of SECTION_GEOMETRY alone, bit for bit (a circle skips the hydraulic radius).
float SECTION_AREA(const Section& SECTION, float DEPTH);

}  // namespace pz
