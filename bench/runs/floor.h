// The floor of every run: what a plain SQLite program spends on the same data, with no project code.
#pragma once

#include <string>

namespace pz::bench {

// What a floor writes, as the run it stands beside: a T60 row per reach (the storm tabulation, all
// pipes flowing full), the sizing's fifteen result fields of every node and the pipe of every reach
// (pipe sizing), both inverts of every reach (flow lines), or the cost quantity and dollars of
// every catalogue row of the project's units (the cost).
enum class FloorWrites { t60_rows, sizing_results, inverts, cost_quantities };

// Opens the project at path, reads the T16, NODE and REACH columns the storm tabulation reads for
// system's rows and the T6 and T7 columns it reads of the project's units, keeps them in typed
// rows, finds each reach's upstream and downstream node, its pipe and its upstream node's structure
// by name, and writes what `writes` says (the T60 rows after deleting the system's old ones), all
// in one transaction. Returns the number of nodes written for (every node: a row, a node and its
// reach, a reach; the cost: every node counted); throws when a reach's node, pipe or structure is
// not found.
int floor_run(const std::string& path, const std::string& system, FloorWrites writes = FloorWrites::t60_rows);

}  // namespace pz::bench
