// LOAD_NODAL_ARRAY: the network loader that every computation on a system shares (storm
// tabulation, pipe sizing, flow line). It loads the system's reaches into the nodal array, sorts
// them in flow-direction order (flow_order.h), refuses a network with a loop, and rewrites the
// array in flow order, handing each record to the caller to fill (the master reload).
#pragma once

#include "database/engine/project_cursors.h"
#include "hydraulics/engine/nodal_record.h"
#include "hydraulics/engine/run_reporter.h"

#include <functional>
#include <string>
#include <vector>

namespace pz {

struct LoaderTexts {
    // First line of the loop message; the list of looped pipes follows after two carriage returns.
    std::string loop_text =
        "The following pipes are in a loop. Correct these pipe connections and rerun this calculation.";
};

// Fills record `index` (1-based) of the array after the loader has set its NAME; its TO holds the
// placed marker and every other field is fresh. Returns false to end the load (after its own
// message): the loader then returns false at once.
using RecordFiller = std::function<bool(int index, NODAL_RECORD& record)>;

// Loads the system's REACH rows through cursors.Data52 (re-queried, then searched with
// SYSTEM = system). On success nodal holds NODAL_COUNT records in flow order, FLOW_ORDER_NAMES the
// node names in that order, and fill has been called for each record in index order.
// Returns false after a stop message (critical icon, title "INVALID DATA"):
//   - a loop, a reach into its own node, or a reach below them: texts.loop_text, two carriage
//     returns, "Pipes: " and the downstream node of each unplaced reach with one blank after it;
//     the array is left in load order with the placed records' TO holding the marker;
//   - a system without reaches, a reach without NODE1 or NODE2, more than 32767 reaches;
//   - a node (names compared trimmed, without regard to case) that is the upstream node of two
//     reaches: two_outgoing_reaches_text;
//   - fill returned false.
// Status texts and progress: "Loading pipe nodal array" 7, "Sorting pipe nodal array in flow
// direction order" 14, "Checking for circular references" 18, "Sorting master node array" 20.
// The stop of a node with two outgoing reaches; first and second name the reaches as
// "'NAME' (to 'NODE2')".
std::string two_outgoing_reaches_text(const std::string& node, const std::string& first, const std::string& second);

// read_with: more REACH fields the caller will read of every row, read with the load's own in one
// statement.
bool LOAD_NODAL_ARRAY(ProjectCursors& cursors, NodalArray& nodal, RunReporter& reporter,
                      const std::string& system, const RecordFiller& fill = {}, const LoaderTexts& texts = {},
                      const std::vector<std::string>& read_with = {});

// The same load from the caller's own recordset of the system's REACH rows in stored order (the
// rows of Data52 once it is pointed at the system), with NODE1, NODE2 and NAME read: a caller that
// has read them already spares the reach cursor's re-query. Every row of it is loaded.
bool LOAD_NODAL_ARRAY(jet::Recordset& system_reaches, NodalArray& nodal, RunReporter& reporter,
                      const std::string& system, const RecordFiller& fill = {}, const LoaderTexts& texts = {});

// After a load: stops (field_reads::UnusableValue) at the first of the system's NODE rows `nodes`
// whose node starts no reach of the array (names compared trimmed, without regard to case), its
// area and flow left out of every result otherwise. A row named as the outfall is passed over.
void check_every_node_has_its_reach(jet::Recordset& nodes, const NodalArray& nodal, const std::string& outfall,
                                    const std::string& system);

}  // namespace pz
