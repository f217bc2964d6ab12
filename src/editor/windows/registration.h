// Fills the main window's hooks of the node and reach editor (app/main.cpp calls it at start-up).
#pragma once

namespace pz {

void register_editor();

}  // namespace pz
