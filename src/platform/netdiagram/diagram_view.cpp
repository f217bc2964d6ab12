#include "platform/netdiagram/diagram_view.h"

#include "platform/netdiagram/diagram_scene.h"
#include "platform/netdiagram/net_diagram.h"
#include "platform/netdiagram/relation_item.h"
#include "platform/netdiagram/tools/tool.h"
#include "platform/forms/event_entry.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleOptionGraphicsItem>
#include <QWheelEvent>

#include <algorithm>

namespace netdiagram {

namespace {
constexpr double WHEEL_STEP = 1.25;   // zoom factor of one wheel notch
}  // namespace

DiagramView::DiagramView(NetDiagram& control, QGraphicsScene& scene, QWidget* parent)
    : QGraphicsView(&scene, parent), control_(control) {
    setObjectName("DiagramView");
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    setOptimizationFlags(QGraphicsView::DontSavePainterState | QGraphicsView::DontAdjustForAntialiasing);
    setRenderHint(QPainter::Antialiasing, false);
    setRenderHint(QPainter::TextAntialiasing, true);
    setMouseTracking(true);
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setResizeAnchor(QGraphicsView::AnchorViewCenter);
    setFocusPolicy(Qt::StrongFocus);
}

void DiagramView::set_zoom(double percent) {
    zoom_ = std::max(1.0, percent);
    const QPointF centre = mapToScene(viewport()->rect().center());
    setTransform(QTransform::fromScale(zoom_ / 100.0, zoom_ / 100.0));
    centerOn(centre);
}

void DiagramView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) {
        panning_ = true;
        pan_from_ = event->position().toPoint();
        return;
    }
    const QPointF at = mapToScene(event->position().toPoint());
    forms::run_event([this, event, at] { control_.active_tool().press(*event, at); });
}

void DiagramView::mouseMoveEvent(QMouseEvent* event) {
    if (panning_) {
        const QPoint now = event->position().toPoint();
        const QPoint d = now - pan_from_;
        pan_from_ = now;
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - d.x());
        verticalScrollBar()->setValue(verticalScrollBar()->value() - d.y());
        return;
    }
    const QPointF at = mapToScene(event->position().toPoint());
    forms::run_event([this, event, at] {
        control_.pointer_moved(at);
        control_.active_tool().move(*event, at);
    });
}

void DiagramView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) {
        panning_ = false;
        return;
    }
    const QPointF at = mapToScene(event->position().toPoint());
    forms::run_event([this, event, at] { control_.active_tool().release(*event, at); });
}

void DiagramView::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPointF at = mapToScene(event->position().toPoint());
    forms::run_event([this, event, at] { control_.active_tool().double_click(*event, at); });
}

void DiagramView::wheelEvent(QWheelEvent* event) {
    const int notches = event->angleDelta().y() / 120;
    if (notches == 0) return;
    const QPoint pointer = event->position().toPoint();
    const QPointF before = mapToScene(pointer);
    double z = zoom_;
    for (int i = 0; i < std::abs(notches); ++i) z = notches > 0 ? z * WHEEL_STEP : z / WHEEL_STEP;
    control_.set_zoom_value(z);
    // Keep the point under the pointer where it was.
    const QPointF after = mapToScene(pointer);
    const QPointF shift = (after - before) * (zoom_ / 100.0);
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - static_cast<int>(shift.x()));
    verticalScrollBar()->setValue(verticalScrollBar()->value() - static_cast<int>(shift.y()));
    event->accept();
}

void DiagramView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete) {
        forms::run_event([this] { control_.delete_selection(); });
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        control_.active_tool().cancel();
        control_.use_select_tool();
        return;
    }
    QGraphicsView::keyPressEvent(event);
}

void DiagramView::drawBackground(QPainter* painter, const QRectF& rect) {
    painter->fillRect(rect, background_);
    if (!picture_.isNull()) painter->drawPixmap(QPointF(0, 0), picture_);
    // Zoomed out, the connectors are plain lines under the shapes: drawn here in one batch per pen
    // rather than item by item.
    const double lod = QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform());
    if (RelationItem::plain_at(lod)) {
        if (auto* s = dynamic_cast<DiagramScene*>(scene())) s->draw_plain_connectors(painter, rect, lod);
    }
}

}  // namespace netdiagram
