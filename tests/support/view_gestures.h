// Gestures on a graphics view, sent to its viewport as the mouse and keyboard would send them, at
// viewport positions mapped from scene (diagram) coordinates. Header only; for window tests.
#pragma once

#include <QCoreApplication>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace pz::test {

class ViewGestures {
public:
    explicit ViewGestures(QGraphicsView& view) : view_(view) {}

    QPoint at(double x, double y) const { return view_.mapFromScene(QPointF(x, y)); }
    QPoint at(QPointF scene) const { return view_.mapFromScene(scene); }

    void mouse(QEvent::Type type, QPoint p, Qt::MouseButton button = Qt::LeftButton) const {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent ev(type, QPointF(p), view_.viewport()->mapToGlobal(QPointF(p)), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(view_.viewport(), &ev);
    }
    void drag(QPoint from, QPoint to) const {
        mouse(QEvent::MouseButtonPress, from);
        mouse(QEvent::MouseMove, (from + to) / 2);
        mouse(QEvent::MouseMove, to);
        mouse(QEvent::MouseButtonRelease, to);
    }
    void click(QPoint p, Qt::MouseButton b = Qt::LeftButton) const {
        mouse(QEvent::MouseButtonPress, p, b);
        mouse(QEvent::MouseButtonRelease, p, b);
    }
    void key(int k) const {
        QKeyEvent ev(QEvent::KeyPress, k, Qt::NoModifier);
        QCoreApplication::sendEvent(&view_, &ev);
    }

private:
    QGraphicsView& view_;
};

}  // namespace pz::test
