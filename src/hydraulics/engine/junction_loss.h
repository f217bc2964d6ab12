// Junction loss at a node: the loss coefficient K of the node's structure times a velocity head,
//   JLOSS = K · V² / (2 g)      (ft; V in ft/s, g = GRAVITY = 32.16 ft/s²)
// where V is the velocity of the node's own (downstream) reach, or that of the incoming reach that
// brings the most energy (ENERGY = Q · 31.2228 · Vt² · 1.356 of the downstream sweep).
#pragma once

#include "hydraulics/engine/nodal_record.h"
#include "hydraulics/engine/run_reporter.h"

#include <cstdint>
#include <vector>

namespace pz {

// A loss above this (ft) gets the junction-loss warning under the incoming-velocity choice.
constexpr float JUNCTION_LOSS_WARNING_LIMIT = 3.01f;

// Velocity of a reach as the junction loss and the energy grade line take it: VELOCITY when it
// flowed full (FLOW_TYPE "FULL", any case, blanks ignored), else NORMAL_VELOCITY.
float reach_velocity(const NODAL_RECORD& r);

// Sets JLOSS of record i for this pass:
//   pass 1: 0.
//   later passes with INCLUDE_JUNCTION_LOSSES -1: MINOR_LOSS_VELOCITY 1 takes the node's own
//     velocity; 2 takes the velocity of the incoming record (IN1..IN4) of the strictly largest
//     positive ENERGY, the lower slot on a tie, and 0 when none is positive; any other value
//     keeps JLOSS. Under choice 2 a loss above JUNCTION_LOSS_WARNING_LIMIT beeps and shows
//     "Node '<name>' has a computed Junction Loss greater than 3", at most once per node in a run:
//     warned[i] remembers it (sized to the array by the caller, false at the run's start).
//   otherwise JLOSS keeps its value.
void JUNCTION_LOSS(NodalArray& nodal, int i, int pass, std::int16_t INCLUDE_JUNCTION_LOSSES,
                   std::int16_t MINOR_LOSS_VELOCITY, std::vector<char>& warned, RunReporter& reporter);

}  // namespace pz
