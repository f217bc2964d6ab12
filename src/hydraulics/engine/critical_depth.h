// Critical depth of a flow in a pipe or ditch: the depth of least specific energy
//   E(y) = y + v² / (2 g),   v = Q / A(y)
// with A the flow area of SECTION_GEOMETRY (section_geometry.h), Q the flow (cfs) and
// g = GRAVITY (32.16 ft/s²). The depth is stepped upward and the search stops at the first rise of E.
#pragma once

#include "hydraulics/engine/section_geometry.h"

namespace pz {

// Steps y = DEPTH_STEP, 2·DEPTH_STEP, ... (single-precision sums) while y does not exceed the
// search limit: SECTION.HEIGHT for a pipe (kind 0 or 1), DITCH_TRIAL_HEIGHT (40 ft) for a ditch.
//   CRIT_DEPTH  out: (previous y + y) / 2 at the first y whose E exceeds the previous one; the
//               first y beyond the limit when E never rises; DEPTH_STEP when the limit is below it.
//   DEPTH_STEP  in/out: the increment (ft); 0 or less becomes 0.001 in the caller's variable.
//   STEP_COUNT  out: the depths evaluated (up to 40,000 for a ditch at 0.001 ft).
// A zero flow area counts as velocity 0.
// The result is that of the stepping, bit for bit, but steep falls of E are passed over in runs
// of steps (critical_depth.cpp), so a search costs tens of evaluations instead of thousands.
void CRITICAL_DEPTH(const Section& SECTION, float FLOW, float& CRIT_DEPTH, float& DEPTH_STEP, int& STEP_COUNT);

// y after `count` single-precision additions of step (y += step, each rounded), bit for bit, in a
// few operations per binade crossed; for y >= 0 and step > 0 (else added one by one).
float DEPTH_AFTER_STEPS(float y, float step, int count);

// The plain stepping that CRITICAL_DEPTH reproduces: every depth evaluated (tests compare the two).
void CRITICAL_DEPTH_BY_STEPS(const Section& SECTION, float FLOW, float& CRIT_DEPTH, float& DEPTH_STEP,
                             int& STEP_COUNT);

}  // namespace pz
