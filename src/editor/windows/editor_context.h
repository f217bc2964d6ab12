// What the editor reaches of the main window: its cursors, its status text and its system selector.
#pragma once

#include "database/engine/project_cursors.h"

#include <string>

namespace pz::editor {

ProjectCursors& cursors();
// The main window's status text (nothing while the main window is not loaded).
void set_status(const std::string& text);
// The current system: the system last chosen in the main window's selector (a text still being
// typed there is no system yet).
std::string current_system();

}  // namespace pz::editor
