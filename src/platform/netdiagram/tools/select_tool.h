// Clicks on shapes and connectors, moving a shape, and the start of dragging a connector's end. A
// drag shows a ghost rectangle and asks the control for one move, on release.
#pragma once

#include "platform/netdiagram/tools/tool.h"

#include <QRectF>

class QGraphicsRectItem;

namespace palette {
struct Entity;
struct Relation;
}

namespace netdiagram {

class SelectTool : public Tool {
public:
    using Tool::Tool;
    ~SelectTool() override;
    void press(const QMouseEvent& event, const QPointF& at) override;
    void move(const QMouseEvent& event, const QPointF& at) override;
    void release(const QMouseEvent& event, const QPointF& at) override;
    void double_click(const QMouseEvent& event, const QPointF& at) override;
    void cancel() override;

private:
    palette::Entity* entity_ = nullptr;
    palette::Relation* relation_ = nullptr;
    QPointF pressed_at_;
    QRectF start_rect_;
    int button_ = 0;
    QGraphicsRectItem* ghost_ = nullptr;
};

}  // namespace netdiagram
