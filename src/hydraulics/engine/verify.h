// Verification of one system's node and reach rows against the network the computations expect:
// every node has exactly one outgoing reach and at most four incoming ones, a stub (a node without
// incoming reaches) brings an area or a base flow, every reach joins two distinct existing nodes
// (the downstream one may be the system's outfall, T16.OUT_NODE) and has a positive length.
// It changes no data; its findings go to the verification result list (V_RESULT), one line each.
#pragma once

#include "database/engine/project_cursors.h"
#include "hydraulics/engine/run_reporter.h"

#include <cstdint>
#include <string>

namespace pz {

// The verification result window's list, as the verification writes to it.
class VerificationList {
public:
    virtual ~VerificationList() = default;
    virtual void show() = 0;                               // shows the window modeless; keeps its lines
    // Shows the window for the verification of `system` (trimmed), so that it can name the system
    // it lists; by default the same as show().
    virtual void show_for_system(const std::string& system) {
        (void)system;
        show();
    }
    virtual void add_line(const std::string& line) = 0;    // appends one line
};

// Verifies system (compared trimmed). Returns -1 when both passes ran without a finding, 0 when a
// finding was listed or the system has no node or no reach rows (after a message box). Shows the
// list first; ends with "Verification Complete." Status text and progress go to reporter.
std::int16_t VERIFY_NODE_REACH_DATA(ProjectCursors& cursors, RunReporter& reporter, VerificationList& list,
                                    const std::string& system);

}  // namespace pz
