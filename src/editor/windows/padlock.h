// The two pictures of the editor's lock buttons (20 x 20 pixels), drawn here so that the program
// carries no picture files: an open padlock (the program computes the value) and a closed one (the
// engineer's value is locked).
#pragma once

#include <QIcon>

namespace pz::editor {

QIcon padlock_picture(bool closed);

}  // namespace pz::editor
