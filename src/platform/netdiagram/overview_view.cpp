#include "platform/netdiagram/overview_view.h"

#include "platform/netdiagram/diagram_scene.h"
#include "platform/netdiagram/diagram_view.h"
#include "platform/netdiagram/net_diagram.h"

#include <QMouseEvent>

namespace netdiagram {

OverviewView::OverviewView(NetDiagram& control) : QGraphicsView(&control.scene(), &control), control_(control) {
    setWindowFlags(Qt::Tool);
    setObjectName("OverviewView");
    setWindowTitle(QStringLiteral("Project View"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setInteractive(false);
    resize(200, 150);
}

void OverviewView::refresh() {
    const QRectF r = control_.scene().content_rect();
    if (!r.isEmpty()) fitInView(r.adjusted(-10, -10, 10, 10), Qt::KeepAspectRatio);
    viewport()->update();
}

void OverviewView::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    refresh();
}

void OverviewView::drawForeground(QPainter* painter, const QRectF&) {
    const DiagramView& main = control_.view();
    const QRectF seen = main.mapToScene(main.viewport()->rect()).boundingRect();
    painter->setPen(QPen(Qt::red, 0));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(seen);
}

void OverviewView::mousePressEvent(QMouseEvent* event) {
    control_.view().centerOn(mapToScene(event->position().toPoint()));
    viewport()->update();
}

}  // namespace netdiagram
