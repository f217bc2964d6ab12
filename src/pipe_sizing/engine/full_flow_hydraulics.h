// COMPUTE_FULL_FLOW_HYDRAULICS: the hydraulics of a system's present pipes flowing full, for the
// hydraulics window's all-pipes-flowing-full command. For each record i in flow order:
//   I = RAINFALL_INTENSITY(TC)                   in/hr
//   Q = I TOTALCA + Qbasetot                     cfs; with MAINTAIN_MAX_Q at least each incoming Q
//   q_local = (P_C1DA C1 + P_C2DA C2 + P_C3DA C3) I    the node's own runoff, checked against the
//                                                      inlet capacity of its structure (a warning)
//   V = (Q / barrels) / A                        ft/s, full pipe
//   Sf = (V n / (1.486 R^(2/3)))²                ft/ft, with R = A / P of the full section
//   Sf = (h + Sf L) / L   for h = K V² / (2 g)   the junction loss (K of the node) and, on the reach
//                                                into the outfall, the exit loss folded into the slope
//   TF = L / V / 60                              min (the minimum velocity under method 2)
//   TC(downstream) = max(TC(downstream), TC + TF)
#pragma once

#include "hydraulics/engine/nodal_record.h"
#include "hydraulics/engine/run_reporter.h"
#include "pipe_sizing/engine/candidates.h"

#include <cstdint>
#include <optional>

namespace pz::pipe_sizing {

struct FullFlowValues {
    std::int16_t MAINTAIN_MAX_Q = 0;       // -1: at least the flow of each incoming reach
    std::int16_t TRAVEL_TIME_METHOD = 1;   // 2: travel time with at least MIN_VELOCITY_FPS
    float MIN_VELOCITY_FPS = 0;            // ft/s
    float IDF_A = 0, IDF_B = 0, IDF_C = 0, IDF_D = 0;
    bool INCLUDE_JUNCTION_LOSSES = false;  // CALCHYD2.Check3D1
    bool INCLUDE_EXIT_LOSS = false;        // CALCHYD2.Check3D2
    std::optional<float> EXIT_LOSS_COEFF;  // T16.EXIT_LOSS_COEFF as stored; empty when Null
    bool metric = false;                   // inlet capacities are in m³/s
    double pi = 3.14159265358979323846;
    double gravity = 32.16;                // ft/s²
};

// Status "Calculate hydraulics" at 73, then the pass. Inlet capacity warnings go to the message list.
// Returns false after the stop message (the records before keep their values):
//   a junction loss coefficient outside 0..3 (with junction losses), an exit loss coefficient
//   outside 0..3 or missing (with the exit loss), a reach of length 0 over which a loss is spread,
//   a pipe without flow area.
// Every record's CANDIDATE_INDEX must name an entry of candidates (VALIDATE_PIPE_NAMES).
bool COMPUTE_FULL_FLOW_HYDRAULICS(NodalArray& nodal, const PipeCandidates& candidates, const FullFlowValues& values,
                                  RunReporter& reporter);

}  // namespace pz::pipe_sizing
