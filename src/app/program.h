// The program's start: every subsystem's windows and services registered, then the main window's
// start-up (settings file, welcome window) and its first project. main.cpp runs it before the event
// loop; the journey tests start the program the same way.
#pragma once

#include <string>

namespace pz {

// Registers the windows and services of the subsystems built after the shell.
void register_program();

// The main window's start-up and show; a non-empty project_path is opened once the event loop runs.
// False when the user quit at the welcome window (the main window is then not shown).
bool start_main_window(const std::string& project_path);

}  // namespace pz
