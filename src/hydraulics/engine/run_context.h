// What a storm tabulation run works with: the project's cursors, the nodal array it rebuilds,
// the reporter of its window, and the window options it reads once when it starts.
#pragma once

#include "database/engine/project_cursors.h"
#include "hydraulics/engine/nodal_record.h"
#include "hydraulics/engine/run_reporter.h"

#include <functional>
#include <string>

namespace pz {

// Options of the hydraulics window CALCHYD2 that the run reads itself (not among its arguments).
struct HydraulicsWindowReads {
    bool Option3D7_0 = false;  // "Use center-to-center length for hydraulics" chosen (element 0)
    bool Check3D1 = false;     // "Include Junction Losses" ticked
    bool Check3D2 = false;     // "Include Exit Loss (at Outfall)" ticked
    bool Check3D3 = true;      // "Show Warning if HGL Clearence Violated" ticked
    bool Check3D4 = true;      // "Show Warning if Surface Runoff Exceeds Inlet Capacity" ticked
    std::string Text1 = "1.00";  // "Min. Clearence" box text, project length unit
};

struct RunContext {
    ProjectCursors& cursors;
    NodalArray& nodal;
    RunReporter& reporter;
    HydraulicsWindowReads window{};
    std::string system_name{};                 // set by CALC_HYDRAULICS from its SYSTEM_NAME
    // Set by the run once its loading has found every record's node, reach and pipe row (it stops
    // on a missing one): the results then need not look for those rows again.
    bool rows_found_by_load = false;
    std::function<void()> empty_pipe_candidates{};  // empties pipe sizing's candidate list; may be unset
};

}  // namespace pz
