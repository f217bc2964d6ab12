// The floor of every run: what a plain SQLite program spends on the same data, with no project code.
#pragma once

#include <string>

namespace pz::bench {

// Opens the project at path, reads the T16, NODE and REACH columns the storm tabulation reads for
// system's rows and the T6 and T7 columns it reads of the project's units, keeps them in typed
// rows, finds each reach's upstream and downstream node, its pipe and its upstream node's structure
// by name, and writes one T60 row per reach with the columns the storm tabulation writes, after
// deleting the system's old rows, in one transaction. Returns the number of rows written; throws
// when a reach's node, pipe or structure is not found.
int floor_run(const std::string& path, const std::string& system);

}  // namespace pz::bench
