// The screen's mouse pointer: the hourglass during long operations, the normal pointer after.
// Like the old Screen.MousePointer it is one setting, not a stack.
#pragma once

namespace forms {

enum class MousePointer { Default = 0, Arrow = 1, Hourglass = 11 };

void set_mouse_pointer(MousePointer pointer);
MousePointer mouse_pointer();

}  // namespace forms
