// Design warnings of the storm tabulation, one Messages line per broken limit of a reach:
//   pipe reach: the node's own runoff above its inlet capacity; the grade line at the node closer
//     to the inlet than the structure's clearance;
//   ditch reach: velocity, normal depth or energy depth (Yn + V² / 2g) above the ditch's limits,
//     each when its switch is -1.
// Pipe lines are in cfs and feet, or cms and metres in a metric project; ditch lines keep the
// engine's fps and feet in both.
#pragma once

#include "hydraulics/engine/nodal_record.h"

#include <string>
#include <vector>

namespace pz {

// The warning lines of one reach's record, in the order: inlet, clearance (pipes); velocity,
// normal depth, energy grade line (ditches). metric: the project's METRIC_UNITS.
std::vector<std::string> result_warning_lines(const NODAL_RECORD& r, bool metric);

}  // namespace pz
