#include "platform/netdiagram/tools/select_tool.h"

#include "platform/netdiagram/control_events.h"
#include "platform/netdiagram/diagram_scene.h"
#include "platform/netdiagram/net_diagram.h"

#include <QGraphicsRectItem>
#include <QMouseEvent>
#include <QPen>

#include <cmath>

namespace netdiagram {

namespace {
constexpr double DRAG_START = 3;   // diagram units the pointer must travel before a drag begins
constexpr double END_GRIP = 8;     // how near a connector's end a press picks up that end
}  // namespace

SelectTool::~SelectTool() { cancel(); }

void SelectTool::cancel() {
    control_.scene().remove_gesture_item(ghost_);
    ghost_ = nullptr;
    entity_ = nullptr;
    relation_ = nullptr;
    button_ = 0;
}

void SelectTool::press(const QMouseEvent& event, const QPointF& at) {
    cancel();
    button_ = event.button() == Qt::RightButton ? idoRightClick : idoLeftClick;
    pressed_at_ = at;
    entity_ = control_.entity_at(at);
    if (entity_ != nullptr) {
        start_rect_ = QRectF(QPointF(entity_->Left, entity_->Top), QPointF(entity_->Right, entity_->Bottom)).normalized();
        return;
    }
    relation_ = control_.relation_at(at);
    if (relation_ != nullptr && button_ == idoLeftClick) {
        const QLineF line = control_.relation_line(*relation_);
        const int end = QLineF(at, line.p2()).length() <= END_GRIP   ? idoDestinationPoint
                        : QLineF(at, line.p1()).length() <= END_GRIP ? idoSourcePoint
                                                                     : 0;
        if (end != 0) {
            palette::Relation* r = relation_;
            cancel();
            control_.begin_stretch(*r, end, event, at);
        }
    }
}

void SelectTool::move(const QMouseEvent&, const QPointF& at) {
    if (entity_ == nullptr || button_ != idoLeftClick) return;
    const QPointF delta = at - pressed_at_;
    if (ghost_ == nullptr) {
        if (std::hypot(delta.x(), delta.y()) < DRAG_START) return;
        ghost_ = new QGraphicsRectItem(start_rect_);
        ghost_->setPen(QPen(Qt::darkGray, 0, Qt::DashLine));
        ghost_->setZValue(1e6);
        control_.scene().add_gesture_item(ghost_);
    }
    ghost_->setRect(start_rect_.translated(delta));
}

void SelectTool::release(const QMouseEvent&, const QPointF& at) {
    palette::Entity* entity = entity_;
    palette::Relation* relation = relation_;
    const bool dragged = ghost_ != nullptr;
    const int status = button_;
    const QPointF delta = at - pressed_at_;
    cancel();
    if (entity != nullptr && dragged) {
        // The moved shape is the selection, as a clicked one is; selected before the move is reported,
        // since the handler may draw the diagram again (which clears the selection).
        control_.select_object(entity->ObjectID);
        control_.move_entity(*entity, static_cast<int>(std::lround(start_rect_.left() + delta.x())),
                             static_cast<int>(std::lround(start_rect_.top() + delta.y())));
    } else if (entity != nullptr) {
        control_.select_object(entity->ObjectID);
        control_.click_entity(*entity, status);
    } else if (relation != nullptr) {
        control_.select_object(relation->ObjectID);
        control_.click_relation(*relation, status, at);
    } else if (status != 0) {
        control_.select_object(0);
    }
}

void SelectTool::double_click(const QMouseEvent& event, const QPointF& at) {
    cancel();
    const int status = event.button() == Qt::RightButton ? idoRightDblClick : idoLeftDblClick;
    if (palette::Entity* e = control_.entity_at(at)) control_.click_entity(*e, status);
    else if (palette::Relation* r = control_.relation_at(at)) control_.click_relation(*r, status, at);
}

}  // namespace netdiagram
