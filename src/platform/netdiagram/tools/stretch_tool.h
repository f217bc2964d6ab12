// Dragging one end of a connector to another shape: a rubber line from the fixed end follows the
// pointer; on release over a shape the control is asked to move that end there.
#pragma once

#include "platform/netdiagram/tools/tool.h"

#include <cstdint>

class QGraphicsLineItem;

namespace palette {
struct Relation;
}

namespace netdiagram {

class StretchTool : public Tool {
public:
    using Tool::Tool;
    ~StretchTool() override;
    // Starts on this relation's end (idoSourcePoint or idoDestinationPoint).
    void start(palette::Relation& relation, std::int32_t end, const QPointF& at);
    void press(const QMouseEvent&, const QPointF&) override {}
    void move(const QMouseEvent& event, const QPointF& at) override;
    void release(const QMouseEvent& event, const QPointF& at) override;
    void cancel() override;

private:
    palette::Relation* relation_ = nullptr;
    std::int32_t end_ = 0;
    QGraphicsLineItem* rubber_ = nullptr;
};

}  // namespace netdiagram
