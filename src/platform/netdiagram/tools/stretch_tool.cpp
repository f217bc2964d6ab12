#include "platform/netdiagram/tools/stretch_tool.h"

#include "platform/netdiagram/control_events.h"
#include "platform/netdiagram/diagram_scene.h"
#include "platform/netdiagram/net_diagram.h"

#include <QGraphicsLineItem>
#include <QPen>

namespace netdiagram {

StretchTool::~StretchTool() { cancel(); }

void StretchTool::cancel() {
    control_.scene().remove_gesture_item(rubber_);
    rubber_ = nullptr;
    relation_ = nullptr;
    end_ = 0;
}

void StretchTool::start(palette::Relation& relation, std::int32_t end, const QPointF& at) {
    cancel();
    relation_ = &relation;
    end_ = end;
    const QLineF line = control_.relation_line(relation);
    const QPointF fixed = end == idoSourcePoint ? line.p2() : line.p1();
    rubber_ = new QGraphicsLineItem(QLineF(fixed, at));
    rubber_->setPen(QPen(Qt::darkGray, 0, Qt::DashLine));
    rubber_->setZValue(1e6);
    control_.scene().add_gesture_item(rubber_);
}

void StretchTool::move(const QMouseEvent&, const QPointF& at) {
    if (rubber_ == nullptr) return;
    QLineF l = rubber_->line();
    l.setP2(at);
    rubber_->setLine(l);
}

void StretchTool::release(const QMouseEvent&, const QPointF& at) {
    if (relation_ == nullptr) return;
    palette::Relation* relation = relation_;
    const std::int32_t end = end_;
    cancel();
    control_.use_select_tool();
    palette::Entity* target = control_.entity_at(at);
    if (target != nullptr) control_.stretch_relation(*relation, end, *target);
}

}  // namespace netdiagram
