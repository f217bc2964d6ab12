// The upstream sweep of a grade line pass: last record (the reach into the outfall) to first, so the
// record a reach drains into is always handled before the reach. For each reach it sets the grade
// line at its downstream end (HGL_DN), its upstream end (HGL_UP) and its node (HGL_AT_NODE), and
// decides whether it flows full ("FULL") or partly full ("PARTIAL"):
//   full (Q >= CAPACITY, pipes only): HGL_DN = max(X, crown), HGL_UP = HGL_DN + Sf · L;
//   partial: the normal-depth surface A = ELEV2 + Yn against the grade line X below it, raised to
//     the crown under the backwater option, and full again when HGL_DN + Sf · L tops ELEV1 + Yn;
//   at the node: HGL_UP + JLOSS, but not below the node's MIN_HGL.
// X is the grade line at the downstream record's node; at the outfall the tailwater TW plus the exit
// loss EL = K · V² / (2 g) takes its place. Elevations ft, velocities ft/s, g = 32.16 ft/s².
#pragma once

#include "hydraulics/engine/nodal_record.h"
#include "hydraulics/engine/run_services.h"

namespace pz {

// "FULL" in FLOW_TYPE, in any case, blanks ignored.
bool flows_full(const NODAL_RECORD& r);

// One upstream sweep over nodal with the run values of args (INCLUDE_EXIT_LOSS,
// OUTFALL_EXIT_LOSS_COEFF, OUTFALL_TAILWATER, BACKWATER_OPTION); writes args.OUTFALL_EXIT_LOSS and
// args.OUTFALL_CONTROL_EL when it handles the last record.
void UPSTREAM_SWEEP(NodalArray& nodal, HglPassArguments& args);

}  // namespace pz
