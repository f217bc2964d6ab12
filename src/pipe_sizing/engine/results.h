// WRITE_PIPE_SIZING_RESULTS: what a pipe sizing run stores, in one transaction.
//   - Full-flow run (hydraulics window): the system's T60 rows are replaced by one row per record in
//     flow order, 31 fields from the record and from its node, reach and pipe rows (a metric
//     project's stored elevations and pipe dimensions x 3.2808; OFFSET as stored); every other field
//     of the row is left unset (SEQUENCER among them). NODE and REACH are not written.
//   - Sizing run (pipe sizing window): each reach's PIPE_NAME takes the record's pipe (trimmed) and
//     the upstream node's fifteen result fields P_C1DS .. P_TF are set to 0. T60 is not written.
#pragma once

#include "hydraulics/engine/run_context.h"
#include "pipe_sizing/engine/loading.h"

#include <string>

namespace pz::pipe_sizing {

// Status "Writing results to database" at 85. Full-flow run: a node, reach or pipe row that is not
// found gives its notice (a beep and a box without icon or title, "Node: NAME = 'A1' missing") and
// the row is written with those fields empty. Sizing run: a node or reach row that is not found
// stops with its message and nothing is written (false). A database error rolls back and passes on.
bool WRITE_PIPE_SIZING_RESULTS(RunContext& ctx, NetworkRows& rows, bool full_flow, const std::string& system,
                               bool metric);

}  // namespace pz::pipe_sizing
