// The program's handler of errors that no event handler took: any open transaction of the project is
// rolled back, the mouse pointer goes back to normal, and the user sees the error with its number
// in an exclamation box titled "ERROR"; the program goes on.
#pragma once

#include <exception>
#include <string>

namespace pz {

// The text shown for an error: "Error <number>: <text>" for the numbered errors of the database
// layer, the runtime helpers and the window layer, the text alone for any other.
std::string error_text(const std::exception& error);

void install_error_handler();

}  // namespace pz
