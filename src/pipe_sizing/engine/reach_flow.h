// The steps that the pipe selection and the full-flow hydraulics take alike for each record i of
// the nodal array in flow order:
//   I = RAINFALL_INTENSITY(TC)        rainfall intensity (in/hr) at the node's time of concentration
//   Q = I TOTALCA + Qbasetot          rational-method flow (cfs); with MAINTAIN_MAX_Q -1 never less
//                                     than the flow of a reach entering the node
//   TF = LENGTH / V / 60              travel time (min) at V (ft/s), under method 2 at least the
//                                     minimum velocity
//   TC(downstream) = max(TC(downstream), TC + TF)
#pragma once

#include "hydraulics/engine/nodal_record.h"

#include <cstdint>

namespace pz::pipe_sizing {

// Sets r.INTENSITY from the IDF coefficients at time tc (min) and r.Q from it; with maintain_max_q
// -1 r.Q is raised to the largest flow of the records r.IN1..IN4 (already computed upstream).
void reach_flow(NodalArray& nodal, NODAL_RECORD& r, float tc, float idf_a, float idf_b, float idf_c, float idf_d,
                std::int16_t maintain_max_q);

// Travel time (min) over length (ft) at velocity (ft/s); method 2 travels at no less than
// min_velocity (ft/s). The caller decides which velocities give a travel time at all.
float travel_minutes(float length, float velocity, std::int16_t method, float min_velocity);

// Hands the time at the downstream end of record i (its Tc tc plus r.TF, min) to the record it
// drains into where that is later than the time it holds; the last record hands on nothing.
void pass_time_downstream(NodalArray& nodal, int i, const NODAL_RECORD& r, float tc);

}  // namespace pz::pipe_sizing
