// BACK_IN_TAILWATER: the grade line of a full-flow run, carried up from the outfall's tailwater in one
// sweep in reverse flow order, with the friction slopes as COMPUTE_FULL_FLOW_HYDRAULICS left them:
//   HGL_DN = TAILWATER for the reach into the outfall, else HGL_UP of the downstream record (ft)
//   HGL_UP = HGL_DN + FRICTION_SLOPE x LENGTH
// and the clearance c = INLET_ELEV - HGL_UP (ft) of every node but the one of the reach into the
// outfall, warned about when it is less than its structure's HGL_CLEAR. HGL_CLEAR is stored in the
// project's length unit, so in a metric project the clearance is compared in metres (c x 0.3048).
#pragma once

#include "hydraulics/engine/nodal_record.h"
#include "hydraulics/engine/run_reporter.h"

namespace pz::pipe_sizing {

// Status "Adjust HGL by backing in the TAILWATER" at 79; warnings go to the message list, the node
// nearest the outfall first. Never stops.
void BACK_IN_TAILWATER(NodalArray& nodal, float tailwater_ft, bool metric, RunReporter& reporter);

}  // namespace pz::pipe_sizing
