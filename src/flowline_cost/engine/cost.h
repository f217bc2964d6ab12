// The cost of one storm sewer system: the structure of every node, priced from the structure
// catalogue T6 by its depth, and the outgoing pipe of every node, priced from the pipe catalogue T7
// by its length. Quantities and amounts are summed per catalogue row in the rows' accumulators
// COST_QTY and COST_DOLLARS; nothing else is written. Values are used as stored, in the project's
// units (a length in feet or metres, a unit cost per foot or per metre).
//
// Depth of a node's structure: its INLET_ELEV less the upstream elevation ELEV1 of its outgoing
// reach. A structure at most DEPTH_LIMIT deep costs COST_LT, a deeper one COST_GT. A node without an
// outgoing reach is measured to the lowest elevation stored at the downstream ends of the reaches
// that enter it; with none, it is priced as not deeper than the limit; its detail line is followed
// by a note saying which.
//
// The run resets every catalogue row's accumulators and fills them in one transaction; bad data is
// reported in a message box and the run goes on. Status text "Computing cost for structure . . ."
// with the node's name; progress the node count up to 100; an empty text and 0 at the end.
#pragma once

#include "database/engine/project_cursors.h"
#include "hydraulics/engine/run_reporter.h"
#include "hydraulics/engine/run_result.h"

#include <string>
#include <vector>

namespace pz::flowline_cost {

inline constexpr double DEPTH_LIMIT_FT = 10.0;    // between the two structure prices, English project
inline constexpr double DEPTH_LIMIT_M = 3.048;    // the same 10 ft in a metric project

struct CostOptions {
    std::string SYSTEM;          // the current system (the selector's text, trimmed)
    bool details = true;         // "Node\Reach Details": column header and one line per node
    bool subtotals = true;       // "Node\Reach Sub-Totals": one line per pipe and structure in use
    bool grand_totals = true;    // "Grand Totals": pipes, structures, grand total
    bool metric = false;         // the project's units (METRIC_UNITS): the depth limit in metres
};

// Prices options.SYSTEM through the cursors Data51 (its NODE rows, searched by SYSTEM) and Data52
// (its REACH rows); structures and pipes are looked up and sub-totalled in the catalogues of the
// project's units (options.metric; catalogues.h): structures in NAME order, pipes by GROUPP and
// AREA. The reset covers every row of T6 and T7. Stored Singles count as the decimals they stand for
// (a depth of 10.048 - 7.000 is 3.048, at the metric limit). listing receives the lines of the cost
// window's list. Result: completed, or failed after an unexpected database error (reported; nothing
// of the run is kept, the accumulators keep their earlier values).
RunResult compute_system_cost(ProjectCursors& cursors, RunReporter& reporter, const CostOptions& options,
                              std::vector<std::string>& listing);

}  // namespace pz::flowline_cost
