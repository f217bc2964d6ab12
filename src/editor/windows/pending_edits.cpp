// The save point: the pending node, reach and outfall edits written back in this order.
#include "editor/windows/EDIT_NR.h"
#include "editor/windows/diagnosis_log.h"
#include "editor/windows/record_support.h"
#include "editor/windows/records.h"
#include "shell/windows/shell_globals.h"

namespace pz {

void save_pending_edits(bool log_lines) {
    struct Step {
        bool& flag;
        const char* name;
        bool (*update)();
    };
    const Step steps[] = {{NODE_RECORD_NEEDS_TO_BE_UPDATED, "NODE", EDIT_NR_UPDATE_NODE_RECORD},
                          {REACH_RECORD_NEEDS_TO_BE_UPDATED, "REACH", EDIT_NR_UPDATE_REACH_RECORD},
                          {OUTFALL_RECORD_NEEDS_TO_BE_UPDATED, "OUTFALL", EDIT_NR_UPDATE_OUTFALL_RECORD}};
    bool refused = false;
    for (const Step& s : steps) {
        if (!s.flag) continue;
        // Without the window there are no values to write.
        if (!EDIT_NR::loaded()) {
            s.flag = false;
            continue;
        }
        const std::string line = std::string("ClickEntityEx: ") + s.name + "_RECORD_NEEDS_TO_BE_UPDATED-switch = ";
        if (log_lines) editor::log_add(line + "TRUE");
        if (!s.update()) {
            // Told once and dropped: the windows that wait for the save point go on.
            editor::tell_refusal();
            refused = true;
        }
        s.flag = false;
        if (log_lines) editor::log_add(line + "FALSE");
    }
    if (refused) refresh_editor();
}

}  // namespace pz
