// Child windows of the main window: the main window registers its MDI area, and modeless windows
// show themselves in it.
#pragma once

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace forms {

void set_mdi_area(QMdiArea* area);
QMdiArea* mdi_area();

// Shows a window as a child of the main window (adding it the first time), brings it to the
// front and returns its frame; without an MDI area it shows the window on its own.
QMdiSubWindow* show_mdi_child(QWidget& window);
// The frame of a child window, or nullptr.
QMdiSubWindow* mdi_frame(QWidget& window);

}  // namespace forms
