// Normal (uniform-flow) depth of a pipe or ditch section by Manning's equation.
//
// Manning's equation Q = (1.49 / n) · A · R^(2/3) · √S is solved for the depth y at which the
// section factor F(y) = A(y) · R(y)^(2/3) equals T = Q · n / (1.49 · √|S|), by halving an interval
// of depths. A flow area (ft²), R hydraulic radius (ft), Q flow (cfs), n Manning's n, S slope (ft/ft).
// Section kinds are those of SECTION_GEOMETRY: 0 circular pipe, 1 elliptical pipe, 2 ditch.
#pragma once

#include "hydraulics/engine/section_geometry.h"

namespace pz {

// Upper bound of the depth search in a ditch (ft).
constexpr float DITCH_TRIAL_HEIGHT = 40.0f;

// Finds the normal depth.
//   SECTION: the section, as SECTION_GEOMETRY takes it. The search runs from 0 up to its HEIGHT
//     (ft) for a pipe and up to DITCH_TRIAL_HEIGHT for a ditch.
//   FLOW (cfs), ROUGHNESS (Manning's n), SLOPE (ft/ft, only its magnitude counts).
//   DEPTH, VELOCITY: out, the normal depth (ft) and FLOW / area (ft/s); both untouched when SLOPE is 0,
//     both 0 when the section has no area at the depth found.
//   AREA, WETTED_PERIMETER: out, at the depth found (0 when SLOPE is 0).
//   TOLERANCE: how close F must come to T; 0 is replaced by 0.001 and written back.
//   ITERATIONS: out, the halvings done (at most 501).
void NORMAL_DEPTH(const Section& SECTION, float FLOW, float ROUGHNESS, float SLOPE, float& DEPTH, float& VELOCITY,
                  float& AREA, float& WETTED_PERIMETER, float& TOLERANCE, int& ITERATIONS);

}  // namespace pz
