// Child windows of the main window: the main window registers its MDI area, and modeless windows
// show themselves in it.
#pragma once

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace forms {

void set_mdi_area(QMdiArea* area);
QMdiArea* mdi_area();

// Shows a window as a child of the main window (adding it the first time, centred in the MDI area),
// brings it to the front and returns its frame; without an MDI area it shows the window on its own.
QMdiSubWindow* show_mdi_child(QWidget& window);
// The frame of a child window, or nullptr.
QMdiSubWindow* mdi_frame(QWidget& window);

// The window a message box or a file dialog opens over: the modal window that runs, else the main
// window (the MDI area's window) once it is shown, else the active window. Not the active window
// first: a floating tool window (the diagram's palette) may be active, and the box would open
// over it, or with no window active in the middle of the screen.
QWidget* dialog_parent();

}  // namespace forms
