// CALC_FLOWLINE: sets the flow-line (invert) elevations of one storm sewer system's reaches, node by
// node in flow order (upstream first). At each node the outgoing reach and the incoming reaches are
// gathered with their pipe data (NODE_PIPES), the structure gives the minimum cover and each pipe
// its minimum slope, and the elevation rules (flowline_rules.h) set the ends that meet there; the
// next node downstream reads what was set. Every elevation is written in one transaction at the end
// of the run: a run that stops leaves the project as it was.
//
// Status texts and progress: the loader's (7, 14, 18, 20), "Setting flow line for node . . . " 50,
// then the node's name with 50 + 50 x i / NODAL_COUNT; an empty text and 0 at the end of a complete
// run (a stopped run leaves its last step). Messages go to the reporter's message boxes; the report
// is returned as the lines of the flow line window's list.
#pragma once

#include "database/engine/project_cursors.h"
#include "hydraulics/engine/nodal_record.h"
#include "hydraulics/engine/run_reporter.h"
#include "hydraulics/engine/run_result.h"
#include "hydraulics/engine/verify.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pz::flowline_cost {

// The run's ten arguments, in their order. Booleans are -1 / 0.
struct FlowlineArguments {
    std::string SYSTEM_NAME;             //  1 the system (the selector's text, trimmed)
    float FIXED_MIN_SLOPE = 0.3f;        //  2 fixed minimum slope (percent): every slot's start value,
                                         //    every pipe's when SLOPE_OPTION is not 0
    std::int16_t UNUSED = 0;             //  3 not read
    std::int16_t MATCH_OPTION = 0;       //  4 0 match flow lines, 1 crown lines, other: match nothing
    std::int16_t VERIFY_FIRST = 0;       //  5 -1: the node and reach verification first
    std::int16_t SLOPE_OPTION = 0;       //  6 0: minimum slope from MIN_VELOCITY; other: FIXED_MIN_SLOPE
    float MIN_VELOCITY = 2.5f;           //  7 minimum full-flow velocity (ft/s)
    std::int16_t EXCEPT_SMALL_PIPES = -1;  // 8 -1: incoming pipes below EXCEPT_DIAMETER are not matched
    float EXCEPT_DIAMETER = 20.0f / 12;  //  9 diameter threshold (ft)
    std::int16_t DECIMAL_PLACES = 6;     // 10 decimals of the computed elevations, 0 to 6 (other: none)
};

// Runs the flow line computation of args.SYSTEM_NAME through cursors.Data51 (NODE) and Data52
// (REACH), which hold the current system's rows; structures and pipes are looked up in the
// catalogues of the project's units (catalogues.h). METRIC_UNITS gives the units, and says whether
// pipe heights are in metres (they are converted to feet for the minimum slope and the small-pipe
// exception only).
// list receives the flow line window's list: after a complete run the report (header, one block per
// node, " ", "Complete."); after a stop the notice that nothing was set, with the stop's message.
// Result: completed; stopped_on_bad_data after a stop message (nothing written); failed after an
// unexpected database error (reported, nothing written). verification is the verification list
// window, used when VERIFY_FIRST is -1.
RunResult CALC_FLOWLINE(ProjectCursors& cursors, NodalArray& nodal, RunReporter& reporter,
                        const FlowlineArguments& args, std::vector<std::string>& list,
                        VerificationList* verification = nullptr);

// What the flow line window's Compute runs: CHECK_DITCH_SLOPES (every ditch of current_system takes
// its nodes' inlet elevations as its flow lines, nothing listed), then CALC_FLOWLINE, both in one
// transaction, so that a stop leaves the ditches as they were too.
RunResult set_flow_lines(ProjectCursors& cursors, NodalArray& nodal, RunReporter& reporter,
                         const std::string& current_system, const FlowlineArguments& args,
                         std::vector<std::string>& list, VerificationList* verification = nullptr);

}  // namespace pz::flowline_cost
