#include "platform/netdiagram/tools/add_relation_tool.h"

#include "platform/netdiagram/diagram_scene.h"
#include "platform/netdiagram/net_diagram.h"

#include <QGraphicsLineItem>
#include <QMouseEvent>
#include <QPen>

namespace netdiagram {

AddRelationTool::~AddRelationTool() { cancel(); }

void AddRelationTool::cancel() {
    control_.scene().remove_gesture_item(rubber_);
    rubber_ = nullptr;
    source_ = nullptr;
    over_ = nullptr;
}

void AddRelationTool::press(const QMouseEvent& event, const QPointF& at) {
    cancel();
    if (event.button() != Qt::LeftButton) return;
    source_ = control_.entity_at(at);
    if (source_ == nullptr) return;
    over_ = source_;
    const QPointF from = QRectF(QPointF(source_->Left, source_->Top), QPointF(source_->Right, source_->Bottom)).center();
    rubber_ = new QGraphicsLineItem(QLineF(from, at));
    rubber_->setPen(QPen(Qt::darkGray, 0, Qt::DashLine));
    rubber_->setZValue(1e6);
    control_.scene().add_gesture_item(rubber_);
}

void AddRelationTool::move(const QMouseEvent&, const QPointF& at) {
    if (rubber_ == nullptr) return;
    QLineF l = rubber_->line();
    l.setP2(at);
    rubber_->setLine(l);
    palette::Entity* over = control_.entity_at(at);
    if (over != over_) {
        over_ = over;
        control_.drag_over(over);
    }
}

void AddRelationTool::release(const QMouseEvent&, const QPointF& at) {
    if (rubber_ == nullptr) return;
    palette::Entity* source = source_;
    palette::Entity* destination = control_.entity_at(at);
    const std::string class_name = class_name_;
    cancel();
    control_.use_select_tool();
    control_.drag_ended();
    if (destination != nullptr) control_.draw_connector(class_name, *source, *destination);
}

}  // namespace netdiagram
