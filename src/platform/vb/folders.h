// Where the program keeps its files.
#pragma once

#include <string>

namespace vb {

// The folder for the settings file, in place of the Windows system folder:
// $PYMOZQ_SYSTEM_DIR when set and not empty, else $XDG_CONFIG_HOME/PymoZqV3 (when set and not empty),
// else $HOME/.config/PymoZqV3 (HOME from the environment, else from the user database).
// Created when missing (with its parents). No trailing slash. Error 76 "Path not found" when no
// home folder is known or the folder cannot be created.
std::string system_folder();

// The folder of the program's read-only data (report templates, default palette, samples):
// $PZ_DATA_DIR when set and not empty (tests), else <folder of the running program>/../share/PymoZqV3,
// the running program found through /proc/self/exe. No trailing slash; not created.
std::string data_folder();

}  // namespace vb
