// CALC_PIPE_SIZES: the pipe sizing run on one storm sewer system, in one of two modes chosen by the
// caller code:
//   2  the pipe sizing window: every unlocked pipe reach gets the smallest pipe of one group that
//      meets a maximum velocity or a maximum slope of the grade line and is not smaller than the
//      pipes flowing into it (selection.h); the chosen names go to REACH.PIPE_NAME;
//   1  the hydraulics window's all-pipes-flowing-full command: the present pipes flowing full
//      (full_flow_hydraulics.h), the grade line from the tailwater (tailwater.h) and the system's
//      T60 rows; no pipe is chosen.
// Stages, with their status texts and progress: the shared loader (7, 14, 18, 20) with this run's
// master pass and structure step (loading.h), the pipe table (32, candidates.h), the shared incoming
// links (38), the system header (43) and IDF coefficients (49, header.h), the Tc defaults and area
// accumulation (55, accumulation.h), mode 1's pipe names (61), the shared downstream links (67), the
// computation (73, and 79 for mode 1's grade line), the results (85, results.h) and the clean-up
// (100). Every stage reads its rows itself; nothing is written before the results, which are written
// in one transaction.
#pragma once

#include "hydraulics/engine/run_context.h"
#include "hydraulics/engine/run_result.h"
#include "hydraulics/engine/run_services.h"
#include "pipe_sizing/engine/candidates.h"

#include <cstdint>
#include <string>

namespace pz::pipe_sizing {

// The run's six arguments, in their order. Booleans are -1 / 0.
struct PipeSizingArguments {
    std::string SYSTEM_NAME;             // the system (the selector's text, trimmed)
    std::int16_t MAINTAIN_MAX_Q = -1;    // -1: a reach carries at least the flow of each incoming reach;
                                         // any other value is made 0 in place
    std::int16_t CALLER = 2;             // 1 hydraulics window (full flow), 2 pipe sizing window
    std::int16_t VERIFY_FIRST = 0;       // not 0: the node and reach verification runs first
    std::int16_t TRAVEL_TIME_METHOD = 1; // 2: flowing full with a fixed minimum velocity; else flowing full
    float MIN_VELOCITY = 0;              // minimum velocity of method 2, project units (ft/s or m/s)
};

// What the run reads of the pipe sizing window PIPESIZ2 (caller 2).
struct PipeSizingWindowReads {
    std::string Text1 = "10.000";   // maximum velocity, project units (leading number of the text)
    std::string Combo1;             // the pipe group (a whole number)
    bool Option3D1 = false;         // "Max. Velocity" chosen; else "Maximum HGL Slope %:" (Option3D2)
    std::string Text3 = "0.30";     // maximum slope of the grade line, percent (leading number)
};

// What the run reads of the hydraulics window CALCHYD2 (caller 1).
struct FullFlowWindowReads {
    bool Check3D1 = false;   // "Include Junction Losses" ticked
    bool Check3D2 = false;   // "Include Exit Loss (at Outfall)" ticked
};

struct PipeSizingOptions {
    PipeSizingWindowReads PIPESIZ2;
    FullFlowWindowReads CALCHYD2;
};

// The hydraulics window's switches as its storm tabulation reads them.
inline FullFlowWindowReads full_flow_reads(const HydraulicsWindowReads& window) {
    return {window.Check3D1, window.Check3D2};
}

// Runs the sizing of args.SYSTEM_NAME. ctx.reporter's message list is the calling window's list
// (the pipe sizing listing, or the hydraulics window's Messages). services gives the verification
// and the user time-intensity table. candidates and ctx.nodal are emptied at the start and again
// after a completed run; a stopped run leaves them as they were.
// Result: completed; stopped_on_bad_data after a stop message (nothing written); failed after an
// unexpected error (reported as ERROR_TRAP reports it; a transaction in progress rolls back).
// However it ends the status text is emptied, the progress set to 0 and the pointer set back to
// normal, except after the stop for an IDF row that is missing, which leaves "Load IDF coefficints
// from IDF table" at 49.
RunResult CALC_PIPE_SIZES(RunContext& ctx, RunServices& services, PipeCandidates& candidates,
                          PipeSizingArguments& args, const PipeSizingOptions& options);

}  // namespace pz::pipe_sizing
