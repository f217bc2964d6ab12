// Shared state of the program that belongs with its windows (the engines' shared state is in
// database/globals.h): the editor's pending-edit flags, the window-loaded flags and the program
// version. reset_shell_globals() is for tests.
#pragma once

#include <string>

namespace pz {

// Set by the node and reach editor when its node, reach or outfall fields were changed and the
// record is not written yet; cleared when EDIT_NR_UPDATE_PENDING_RECORDS writes it.
extern bool NODE_RECORD_NEEDS_TO_BE_UPDATED;
extern bool REACH_RECORD_NEEDS_TO_BE_UPDATED;
extern bool OUTFALL_RECORD_NEEDS_TO_BE_UPDATED;

// Window-loaded flags: set by each window's load step, cleared by its unload step.
extern bool DIAGRAM_WINDOW_LOADED;   // Diagi
extern bool EDIT_NR_LOADED;          // EDIT_NR
extern bool PIPESIZ2_LOADED;         // pipe sizing window
extern bool CALCFL_LOADED;           // flow-line window
extern bool CALCHYD2_LOADED;         // hydraulics window
extern bool CALCCOST_LOADED;         // cost window

// The program's version as major.minor.revision ("3.0.0"), set by the welcome window at start-up.
extern std::string PROGRAM_VERSION;

// The version numbers of this build.
int program_version_major();
int program_version_minor();
int program_version_revision();

void reset_shell_globals();

}  // namespace pz
