#include "shell/windows/shell_globals.h"

#ifndef PZ_VERSION_MAJOR
#define PZ_VERSION_MAJOR 3
#define PZ_VERSION_MINOR 0
#define PZ_VERSION_PATCH 0
#endif

namespace pz {

bool NODE_RECORD_NEEDS_TO_BE_UPDATED = false;
bool REACH_RECORD_NEEDS_TO_BE_UPDATED = false;
bool OUTFALL_RECORD_NEEDS_TO_BE_UPDATED = false;

bool DIAGRAM_WINDOW_LOADED = false;
bool EDIT_NR_LOADED = false;
bool PIPESIZ2_LOADED = false;
bool CALCFL_LOADED = false;
bool CALCHYD2_LOADED = false;
bool CALCCOST_LOADED = false;

std::string PROGRAM_VERSION;

int program_version_major() { return PZ_VERSION_MAJOR; }
int program_version_minor() { return PZ_VERSION_MINOR; }
int program_version_revision() { return PZ_VERSION_PATCH; }

void reset_shell_globals() {
    NODE_RECORD_NEEDS_TO_BE_UPDATED = false;
    REACH_RECORD_NEEDS_TO_BE_UPDATED = false;
    OUTFALL_RECORD_NEEDS_TO_BE_UPDATED = false;
    DIAGRAM_WINDOW_LOADED = false;
    EDIT_NR_LOADED = false;
    PIPESIZ2_LOADED = false;
    CALCFL_LOADED = false;
    CALCHYD2_LOADED = false;
    CALCCOST_LOADED = false;
    PROGRAM_VERSION.clear();
}

}  // namespace pz
