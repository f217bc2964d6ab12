// The procedures that keep the lists of systems and catalogue names current after a change:
// RELOAD_SYSTEM_LISTS (the main window's system selector and SYSEDIT3's Add and Delete lists, then
// a system chosen, which runs the system change), REFRESH_OPEN_WINDOWS (the outfall and header
// window reloaded when open) and the window-loaded flags of SYSEDIT2 and SYSEDIT3.
#pragma once

#include <string>

namespace pz {

extern bool SYSEDIT2_LOADED;   // the outfall and header window, from the end of its load until it closes
extern bool SYSEDIT3_LOADED;   // the system add, delete and rename window

// The name a selection asks for when no particular system is wanted.
inline const std::string NO_SYSTEM_NAME = "????????";

// Refills the lists from the main window's system cursor Data16, in its order. rebuild: the main
// selector is refilled with the storm sewer systems and the entry equal to the trimmed name (exact
// comparison; the last when several are), else the first, is selected, which runs the system
// change before this returns. When the selector ends up empty, the system change runs all the same
// with no system, so that no system is current. SYSEDIT3's List1 and List2 (every row, drains too)
// are refilled while it is loaded, List1 selecting the name or nothing.
void RELOAD_SYSTEM_LISTS(const std::string& name, bool rebuild);

// Reloads the outfall and header window from its record when it is loaded.
void REFRESH_OPEN_WINDOWS();

// What the structure and pipe definitions windows do as they close: RELOAD_PIPE_NAMES set,
// LOAD_CATALOGUE_NAME_LISTS on the main window's cursors, then REFRESH_OPEN_WINDOWS.
void catalogue_window_closed();

void reset_system_lists();

}  // namespace pz
