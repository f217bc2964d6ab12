// CHECK_DITCH_SLOPES: a ditch reach takes its flow-line elevations from the nodes at its ends.
// For every ditch reach (REACH_TYPE 2) of the current system it copies each end node's
// INLET_ELEV into ELEV1 / ELEV2 and marks that end as an invert (FROM_FL_CL / TO_FL_CL True); when
// asked, it lists each ditch whose downstream flow line is at or above its upstream one.
#pragma once

#include "database/engine/project_cursors.h"

#include <cstdint>
#include <functional>
#include <string>

namespace pz {

// SLOPE_ERROR: out, 0, or -1 when at least one ditch was listed.
// CHECK_SLOPES: -1 compares and lists; any other value only copies the elevations.
// current_system: the system selector's text; nothing is done for an empty one or "<drains>".
// add_line receives "Ditch Reach: <name> has a Downstream Flow Line HIGHER than the Upstream".
// A ditch is compared when at least one end took a node elevation, with the elevations the reach
// then holds (an end without a node elevation keeps its stored one; a Null one is not compared).
// The reaches are written through cursors.Data52 in one transaction.
void CHECK_DITCH_SLOPES(ProjectCursors& cursors, const std::string& current_system, std::int16_t& SLOPE_ERROR,
                        std::int16_t CHECK_SLOPES, const std::function<void(const std::string&)>& add_line);

}  // namespace pz
