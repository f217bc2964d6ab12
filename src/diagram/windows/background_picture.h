// Where the drawing and the diagram window take the background picture's file name from: the node
// and reach editor's background picture field once the program has wired it (app/main.cpp), the
// current system's T16 BACKGROUND_PICTURE until then.
#pragma once

#include <functional>
#include <string>

namespace pz {

// The source; empty: the system's T16 row.
std::function<std::string()>& background_picture_text();

// The picture file name for the current system ("" for none).
std::string background_picture();

}  // namespace pz
