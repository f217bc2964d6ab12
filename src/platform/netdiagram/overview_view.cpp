#include "platform/netdiagram/overview_view.h"

#include "platform/netdiagram/diagram_renderer.h"
#include "platform/netdiagram/diagram_scene.h"
#include "platform/netdiagram/diagram_view.h"
#include "platform/netdiagram/entity_item.h"
#include "platform/netdiagram/net_diagram.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <cmath>

namespace netdiagram {

OverviewView::OverviewView(NetDiagram& control) : QGraphicsView(&control.scene(), &control), control_(control) {
    setWindowFlags(Qt::Tool);
    setObjectName("OverviewView");
    setWindowTitle(QStringLiteral("Project View"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setInteractive(false);
    // The scene's own repaints are not needed: the picture is drawn again when the content changes.
    setViewportUpdateMode(QGraphicsView::NoViewportUpdate);
    control.scene().set_content_watcher([this] { refresh(); });
    // The outline follows the main view's scrolling and size.
    const auto moved = [this] { viewport()->update(); };
    connect(control.view().horizontalScrollBar(), &QScrollBar::valueChanged, this, moved);
    connect(control.view().verticalScrollBar(), &QScrollBar::valueChanged, this, moved);
    control.view().viewport()->installEventFilter(this);
    resize(200, 150);
}

void OverviewView::refresh() {
    if (stale_) return;   // already asked for (a drawing changes thousands of objects)
    stale_ = true;
    viewport()->update();
}

OverviewView::~OverviewView() { control_.scene().set_content_watcher(nullptr); }

void OverviewView::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    stale_ = true;
}

bool OverviewView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) viewport()->update();
    return QGraphicsView::eventFilter(watched, event);
}

void OverviewView::draw_picture() {
    stale_ = false;
    const QSize size = viewport()->size();
    if (size.isEmpty()) return;
    if (picture_.size() != size) picture_ = QImage(size, QImage::Format_RGB32);
    const DiagramRenderer renderer(control_.scene(), control_.settings().BackColor);
    if (control_.scene().content_rect().isEmpty()) {
        picture_.fill(colour_of(control_.settings().BackColor));
        return;
    }
    fitInView(renderer.source(), Qt::KeepAspectRatio);
    QPainter painter(&picture_);
    renderer.render(painter, QRectF(picture_.rect()), mapToScene(viewport()->rect()).boundingRect(), Qt::IgnoreAspectRatio);
}

QRect OverviewView::outline() const {
    const DiagramView& main = control_.view();
    const QRectF seen = mapFromScene(main.mapToScene(main.viewport()->rect()).boundingRect()).boundingRect();
    if (seen.isEmpty()) return {};
    const QRect r(QPoint(static_cast<int>(std::floor(seen.left())), static_cast<int>(std::floor(seen.top()))),
                  QPoint(static_cast<int>(std::floor(seen.right())), static_cast<int>(std::floor(seen.bottom()))));
    return r & viewport()->rect();
}

void OverviewView::paintEvent(QPaintEvent*) {
    if (stale_) draw_picture();
    QPainter painter(viewport());
    painter.drawImage(0, 0, picture_);
    const QRect r = outline();
    if (r.isEmpty()) return;
    painter.setPen(QPen(Qt::red, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(r.adjusted(0, 0, -1, -1));
}

void OverviewView::mousePressEvent(QMouseEvent* event) {
    control_.view().centerOn(mapToScene(event->position().toPoint()));
    viewport()->update();
}

}  // namespace netdiagram
