// ACCUMULATE_DRAINAGE_AREAS: the drainage areas, C x A and base flow of a pipe sizing run,
// accumulated down the network in flow order. For each record i, with k the area classes 1..3:
//   INITIAL_TC, TC      the shared time of concentration defaults (10 min for 0, at least 3 min)
//   CkDS = P_CkDA + sum over the incoming records u of CkDS(u)        accumulated area (acres)
//   CkCA = CkDS x RUNOFF_Ck                                           C x A (acres)
//   TOTALCA = C1CA + C2CA + C3CA
//   Qbasetot = BASE_FLOW + sum of Qbasetot(u)                         base flow (cfs)
// The accumulated area of a class is weighted with this node's own coefficient only; the storm
// tabulation weights each area with its own node's coefficient instead (README, notes on methods).
#pragma once

#include "hydraulics/engine/nodal_record.h"
#include "hydraulics/engine/run_reporter.h"

namespace pz::pipe_sizing {

// Status "Validate Tc min's and drainage areas" at 55, then one pass over records 1..NODAL_COUNT.
void ACCUMULATE_DRAINAGE_AREAS(NodalArray& nodal, RunReporter& reporter);

}  // namespace pz::pipe_sizing
