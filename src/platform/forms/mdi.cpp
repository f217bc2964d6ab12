#include "platform/forms/mdi.h"

#include "platform/forms/placement.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace forms {

namespace {
QPointer<QMdiArea> area_;
}

void set_mdi_area(QMdiArea* area) { area_ = area; }
QMdiArea* mdi_area() { return area_.data(); }

QWidget* dialog_parent() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (!area_.isNull() && area_->window()->isVisible()) return area_->window();
    return QApplication::activeWindow();
}

QMdiSubWindow* mdi_frame(QWidget& window) {
    return qobject_cast<QMdiSubWindow*>(window.parentWidget());
}

QMdiSubWindow* show_mdi_child(QWidget& window) {
    if (area_.isNull()) {
        window.show();
        window.raise();
        return nullptr;
    }
    QMdiSubWindow* frame = mdi_frame(window);
    const bool opening = frame == nullptr;
    const QSize wanted = window.size();
    // A maximised child window is given its own size back first: the MDI area would open every
    // other child maximised over it, without its frame and caption.
    for (QMdiSubWindow* other : area_->subWindowList())
        if (other != frame && other->isMaximized()) other->showNormal();
    if (opening) {
        frame = area_->addSubWindow(&window);
        frame->setAttribute(Qt::WA_DeleteOnClose);
    }
    window.show();
    frame->show();
    if (opening) {
        // A window without a layout has no size hint, so a new frame would shrink to its title bar:
        // fit the frame around the size the window gave itself.
        const QMargins m = frame->contentsMargins();
        frame->resize(wanted.width() + m.left() + m.right(), wanted.height() + m.top() + m.bottom());
        // A new child opens centred in the MDI area; one shown again stays where it was put.
        centre_in_view(*frame);
    }
    frame->raise();
    area_->setActiveSubWindow(frame);
    return frame;
}

}  // namespace forms
