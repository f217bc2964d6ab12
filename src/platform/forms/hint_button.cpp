#include "platform/forms/hint_button.h"

#include <QMouseEvent>

namespace forms {

HintButton::HintButton(QWidget* parent, std::string hint) : QToolButton(parent), hint_(std::move(hint)) {
    setMouseTracking(true);
    setAutoRaise(false);
}

void HintButton::mouseMoveEvent(QMouseEvent* event) {
    QToolButton::mouseMoveEvent(event);
    // Taken here: passed on, the move would reach the tool bar, which empties the hint.
    event->accept();
    emit MouseMove();
}

void HintButton::enterEvent(QEnterEvent* event) {
    QToolButton::enterEvent(event);
    emit MouseMove();
}

}  // namespace forms
