// The renumbering run of the renumber table: every row's new node name carried into NODE.NAME,
// REACH.NODE1, REACH.NODE2 and T16.OUT_NODE of the row's system, then every row's new reach name
// into REACH.NAME of the reach that leaves the row's node (found by the node's name before the
// renaming, so a row may give a reach name without a node name). Rows with a blank new name take no
// part in that section. One transaction (rename_engine.h).
#pragma once

#include "renumber/engine/rename_engine.h"
#include "renumber/engine/table_engine.h"

namespace pz::renumber {

// The request that the table asks for; each request is labelled "Line <line>".
RenameRequest table_request(const RenumberTable& rows);

// Runs the table's renaming on db. The table must have passed duplicate_check; the run checks the
// names against the whole project again and refuses without writing anything when two nodes or two
// reaches would share a name.
RenameOutcome renumbering_run(const std::shared_ptr<jet::Database>& db, const RenumberTable& rows,
                              RunReporter& reporter);

}  // namespace pz::renumber
