#include "systems/window_unloads.h"

#include "shell/hooks.h"

namespace pz {

void unload_diagram_and_editor() {
    // A refused write-back raises: the window does not open and nothing is lost.
    EDIT_NR_UPDATE_PENDING_RECORDS();
}

}  // namespace pz
