// A tool turns one kind of gesture on the diagram into a request to the control. It holds only the
// state of its gesture, and ends the gesture (grab released, ghost removed) before it asks the
// control, since a handler of the control's events may open a modal dialog.
#pragma once

#include <QPointF>

class QMouseEvent;

namespace netdiagram {

class NetDiagram;

class Tool {
public:
    explicit Tool(NetDiagram& control) : control_(control) {}
    virtual ~Tool() = default;

    virtual void press(const QMouseEvent& event, const QPointF& at) = 0;
    virtual void move(const QMouseEvent& event, const QPointF& at) = 0;
    virtual void release(const QMouseEvent& event, const QPointF& at) = 0;
    virtual void double_click(const QMouseEvent&, const QPointF&) {}
    // Drops the gesture in progress, if any.
    virtual void cancel() {}

protected:
    NetDiagram& control_;
};

}  // namespace netdiagram
