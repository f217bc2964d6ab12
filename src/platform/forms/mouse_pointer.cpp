#include "platform/forms/mouse_pointer.h"

#include <QApplication>
#include <QCursor>

namespace forms {

namespace {
MousePointer current = MousePointer::Default;
}

void set_mouse_pointer(MousePointer pointer) {
    if (pointer == current) return;
    while (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
    if (pointer == MousePointer::Hourglass) QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else if (pointer == MousePointer::Arrow) QApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    current = pointer;
}

MousePointer mouse_pointer() { return current; }

}  // namespace forms
