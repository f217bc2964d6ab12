// Whether a database file is whole, as a copy must be before it replaces another.
#pragma once

#include <string>

namespace jet {

// True when the file at path opens as a project (no change left unfinished in it) and the database
// engine's full integrity check, which reads every page, finds nothing wrong.
bool file_is_whole(const std::string& path);

}  // namespace jet
