#include "platform/forms/hint_panel.h"

namespace forms {

HintPanel::HintPanel(QWidget* parent) : QFrame(parent) {
    setMouseTracking(true);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
}

void HintPanel::mouseMoveEvent(QMouseEvent* event) {
    QFrame::mouseMoveEvent(event);
    emit MouseMove();
}

}  // namespace forms
