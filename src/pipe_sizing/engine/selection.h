// SELECT_PIPES: the pipe choice of a run from the pipe sizing window. One pass over the nodal
// array in flow order; for each record (reach) i:
//   I = RAINFALL_INTENSITY(TC)             rainfall intensity (in/hr) at the node's time of concentration
//   Q = I TOTALCA + Qbasetot               rational-method flow (cfs); with MAINTAIN_MAX_Q never less
//                                          than the flow of a reach entering the node
//   the search starts at the first candidate as large as the largest candidate pipe entering the
//   node (by AREA), and takes the first candidate k from there with
//     V = (Q / barrels) / A_k < the maximum velocity, or
//     S = 100 (V n_k / (1.486 R_k^(2/3)))² < the maximum slope (percent)
//   TF = LENGTH / V / 60                   travel time (min), with the minimum velocity under method 2
//   TC(downstream) = max(TC(downstream), TC + TF)
// An unlocked pipe reach (CALC_PIPESIZE not 0) takes the chosen pipe's name; a locked reach or a
// ditch (NODE_TYPE 1, or REACH_TYPE 2) keeps its own. A locked reach is not searched: its V, S, listing line and
// TF are those of its own pipe (its section as loaded, or the group's pipe of that name). Where no candidate meets the limit the reach keeps its pipe
// and the listing says so after its line.
#pragma once

#include "hydraulics/engine/nodal_record.h"
#include "hydraulics/engine/run_reporter.h"
#include "pipe_sizing/engine/candidates.h"

#include <cstdint>

namespace pz::pipe_sizing {

struct SelectionLimits {
    bool velocity_limit = false;        // true: maximum velocity (PIPESIZ2.Option3D1); false: maximum slope
    float MAX_VELOCITY_FPS = 0;         // maximum velocity (ft/s)
    double max_slope_percent = 0;       // maximum slope of the grade line (percent, PIPESIZ2.Text3)
    std::int16_t MAINTAIN_MAX_Q = -1;   // -1: a reach carries at least the flow of each incoming reach
    std::int16_t TRAVEL_TIME_METHOD = 1;  // 2: travel time with at least MIN_VELOCITY_FPS
    float MIN_VELOCITY_FPS = 0;         // minimum velocity of method 2 (ft/s)
    float IDF_A = 0, IDF_B = 0, IDF_C = 0, IDF_D = 0;  // IDF coefficients (intensity method 0)
    bool metric = false;                // listing in metric units
    double pi = 3.14159265358979323846;
};

// Status "Calculate pipe sizes" at 73, the listing heading and one line per record (plus the note
// where no pipe meets the limit). Returns false after the stop message when a candidate it tests has
// no flow area (AREA not above 0); the records handled before keep their values.
bool SELECT_PIPES(NodalArray& nodal, const PipeCandidates& candidates, const SelectionLimits& limits,
                  RunReporter& reporter);

// The listing heading for the chosen limit.
const char* selection_heading(bool velocity_limit);

}  // namespace pz::pipe_sizing
