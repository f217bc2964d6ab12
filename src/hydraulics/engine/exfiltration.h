// Exfiltration reductions of the downstream sweep: flow that leaves the system through a deep well
// at a node or a French drain along a pipe reach. Each loss is kept on the record as a negative
// flow (the reduction, cfs) and added to the reach's total flow Q; the reductions of a record and of
// everything above it are handed on to the downstream record, so a loss lowers every reach below.
//
// Deep well: the node's rating of eight (stage ft, discharge cfs) points, read at the grade line at
// the node H = HGL_AT_NODE left by the previous pass (0 before the first upstream sweep):
//   reduction = -(Qk + (H - Sk) / (Sk+1 - Sk) · (Qk+1 - Qk))  for Sk < H <= Sk+1,
// and outside every interval the discharge of the highest positive stage.
#pragma once

#include "hydraulics/engine/french_drain.h"
#include "hydraulics/engine/nodal_record.h"

#include <array>
#include <cstdint>

namespace pz {

// Deep-well reduction (cfs, 0 or negative) of a rating at grade line H (ft). Interval k is the first
// of 1..7 with stage(k) < H <= stage(k+1); a discharge that does not rise across it gives 0. Without
// such an interval: minus the discharge of the highest point whose stage is above 0, or 0 if none.
float deep_well_reduction(const std::array<float, 9>& stage, const std::array<float, 9>& discharge, float H);

// Sweep step 5 for record r: with DEEP_WELL_EXFILTRATION -1 sets DW_FLOW_REDUCTION from the rating;
// then, option on or off, Q = DW_FLOW_REDUCTION + Q + DW_FLOW_REDUCTION_SUB.
void DEEP_WELL_STEP(NODAL_RECORD& r, std::int16_t DEEP_WELL_EXFILTRATION);

// Sweep step 6 for record r: with FRENCH_DRAIN_EXFILTRATION -1 and a French-drain pipe (REACH_TYPE 1)
// sets FD_FLOW_REDUCTION to minus the flow VARIED_FLOW_FRICTION finds lost (its line goes to
// add_line); then, option on or off, Q = Q + FD_FLOW_REDUCTION + FD_FLOW_REDUCTION_SUB.
void FRENCH_DRAIN_STEP(NODAL_RECORD& r, std::int16_t FRENCH_DRAIN_EXFILTRATION, const MessageLineSink& add_line);

// Sweep step 8: adds record i's reductions and the totals it received to the totals of its
// downstream record (DOWN_INDEX). The reach into the outfall hands nothing on.
void HAND_ON_REDUCTIONS(NodalArray& nodal, int i);

}  // namespace pz
