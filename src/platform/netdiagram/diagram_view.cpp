#include "platform/netdiagram/diagram_view.h"

#include "platform/netdiagram/diagram_scene.h"
#include "platform/netdiagram/entity_item.h"
#include "platform/netdiagram/net_diagram.h"
#include "platform/netdiagram/relation_item.h"
#include "platform/netdiagram/tools/tool.h"
#include "platform/forms/event_entry.h"

#include <QKeyEvent>
#include <QPainter>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleOptionGraphicsItem>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace netdiagram {

namespace {
constexpr double WHEEL_STEP = 1.25;   // zoom factor of one wheel notch
}  // namespace

DiagramView::DiagramView(NetDiagram& control, QGraphicsScene& scene, QWidget* parent)
    : QGraphicsView(&scene, parent), control_(control) {
    setObjectName("DiagramView");
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // One dirty rectangle: a change of thousands of items (a drawing, a reset) would otherwise build
    // a region of thousands of rectangles, one union at a time. Scrolling still moves the pixels.
    setViewportUpdateMode(QGraphicsView::BoundingRectViewportUpdate);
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

void DiagramView::show_at_top_left(const QPointF& corner) {
    const QPoint p = mapFromScene(corner);
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + p.x());
    verticalScrollBar()->setValue(verticalScrollBar()->value() + p.y());
}

// A drawing with shapes keeps its centre in view; an empty one keeps its top-left corner, where it
// opens (the drawing's origin), so that a larger window shows more of the drawable area.
void DiagramView::resizeEvent(QResizeEvent* event) {
    auto* const s = dynamic_cast<DiagramScene*>(scene());
    const bool empty = s != nullptr && s->entity_item_count() == 0;
    const QPointF corner = mapToScene(QPoint(0, 0));
    QGraphicsView::resizeEvent(event);
    if (empty) show_at_top_left(corner);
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

bool DiagramView::draws_lines(const QPainter* painter, const QWidget* widget) {
    return widget != nullptr && painter->device() == widget && dynamic_cast<const DiagramView*>(widget->parentWidget()) != nullptr;
}

bool DiagramView::draws_zoomed_out(const QPainter* painter, const QWidget* widget, double lod) {
    return RelationItem::plain_at(lod) && draws_lines(painter, widget);
}

// Zoomed out with nothing that an item must draw itself, the view's own drawing is the whole
// picture: the scene's items are not visited (20,000 calls of paint() that would return at once).
void DiagramView::paintEvent(QPaintEvent* event) {
    const double lod = QStyleOptionGraphicsItem::levelOfDetailFromTransform(viewportTransform());
    auto* const s = dynamic_cast<DiagramScene*>(scene());
    if (s == nullptr || !RelationItem::plain_at(lod) || s->items_drawn_at(lod)) {
        QGraphicsView::paintEvent(event);
        return;
    }
    QPainter painter(viewport());
    painter.setRenderHints(renderHints());
    painter.setWorldTransform(viewportTransform());
    const QRectF exposed = mapToScene(event->region().boundingRect()).boundingRect();
    drawBackground(&painter, exposed);
    drawForeground(&painter, exposed);
}

void DiagramView::drawBackground(QPainter* painter, const QRectF& rect) {
    const double lod = QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform());
    auto* const s = dynamic_cast<DiagramScene*>(scene());
    if (s != nullptr && draws_lines(painter, viewport())) {
        draw_layer(painter, rect, *s, lod);
        return;
    }
    painter->fillRect(rect, background_);
    if (!picture_.isNull()) painter->drawPixmap(QPointF(0, 0), picture_);
}

namespace {

PixelMask::Shape mask_shape(std::int32_t shape) {
    switch (shape) {
        case palette::idoCircle: return PixelMask::Shape::Ellipse;
        case palette::idoRoundRect: return PixelMask::Shape::RoundedRectangle;
        case palette::idoDiamond: return PixelMask::Shape::Diamond;
        case palette::idoOctagon: return PixelMask::Shape::Octagon;
        default: return PixelMask::Shape::Rectangle;
    }
}

}  // namespace

// The background, the picture, the connectors' lines and, zoomed out, the shapes of the exposed
// area are drawn here, in that order, into an image of the viewport, and the image is copied to the
// screen. One-pixel lines and the shapes go through the pixel mask; other pens are drawn with a
// painter on the image. The items draw the rest over it (arrow heads, texts, shapes zoomed in).
void DiagramView::draw_layer(QPainter* painter, const QRectF& rect, DiagramScene& scene, double lod) {
    const QTransform to_view = painter->worldTransform();
    const QRect target = to_view.mapRect(rect).toAlignedRect() & viewport()->rect();
    if (target.isEmpty()) return;
    const double ratio = viewport()->devicePixelRatioF();
    const QTransform to_pixels = QTransform::fromScale(ratio, ratio);
    const QSize size = (QSizeF(viewport()->size()) * ratio).toSize();
    if (layer_.width() < size.width() || layer_.height() < size.height()) layer_ = QImage(size, QImage::Format_RGB32);
    const QTransform to_layer = to_view * to_pixels;
    const QRect clip = to_pixels.mapRect(QRectF(target)).toAlignedRect() & layer_.rect();
    {
        QPainter p(&layer_);
        p.fillRect(clip, background_);
        if (!picture_.isNull()) {
            p.setClipRect(clip);
            p.setTransform(to_layer);
            p.drawPixmap(QPointF(0, 0), picture_);
        }
    }
    mask_.reset(clip);
    const auto index_of = [this](const QColor& colour) {
        std::uint8_t index = mask_.colour_index(colour.rgb());
        if (index == 0) {   // all colours in use: what is drawn so far goes onto the image
            mask_.lay_onto(layer_);
            index = mask_.colour_index(colour.rgb());
        }
        return index;
    };
    for (const DiagramScene::LineBatch& b : scene.plain_connectors(rect, lod)) {
        const bool hairline =
            b.pen.style() == Qt::SolidLine && (b.pen.widthF() == 0 || (b.pen.isCosmetic() && b.pen.widthF() <= 1));
        if (hairline) {
            const std::uint8_t index = index_of(b.pen.color());
            for (const QLineF& l : b.lines) mask_.draw_line(to_layer.map(l.p1()), to_layer.map(l.p2()), index);
        } else {
            mask_.lay_onto(layer_);   // what is drawn so far lies under this pen's lines
            QPainter p(&layer_);
            p.setClipRect(clip);
            p.setTransform(to_layer);
            p.setPen(b.pen);
            p.drawLines(b.lines);
        }
    }
    const QColor selection(0, 0, 255);
    const bool square = EntityItem::square_at(lod);
    const bool shapes = RelationItem::plain_at(lod);
    for (const EntityItem* e : shapes ? scene.plain_entities(rect) : std::vector<const EntityItem*>()) {
        const bool selected = !scene.printing() && scene.is_selected(e->entity().ObjectID);
        const QRectF r = to_layer.mapRect(e->shape_rect());
        if (square) {
            mask_.draw_shape(PixelMask::Shape::Rectangle, r, index_of(selected ? selection : e->fill()), 0);
            continue;
        }
        const std::uint8_t fill = index_of(e->fill());
        const std::uint8_t border = e->has_border() ? index_of(e->border()) : 0;
        // A one-pixel outline covers the pixels its edges pass through, from the pixel of the left
        // (top) edge to that of the right (bottom) edge, as the painter's aliased outline does.
        const QRectF outline(QPointF(std::floor(r.left()), std::floor(r.top())),
                             QPointF(std::floor(r.right()) + 1, std::floor(r.bottom()) + 1));
        mask_.draw_shape(mask_shape(e->shape_kind()), border != 0 ? outline : r, fill, border);
        if (selected) {
            // The selection frame around the shape (dashed when drawn in full).
            const QRectF f = to_layer.mapRect(e->shape_rect().adjusted(-1.5, -1.5, 1.5, 1.5));
            const std::uint8_t mark = index_of(selection);
            mask_.draw_line(f.topLeft(), f.topRight(), mark);
            mask_.draw_line(f.topRight(), f.bottomRight(), mark);
            mask_.draw_line(f.bottomRight(), f.bottomLeft(), mark);
            mask_.draw_line(f.bottomLeft(), f.topLeft(), mark);
        }
    }
    mask_.lay_onto(layer_);
    painter->setWorldTransform(QTransform());
    painter->drawImage(QRectF(target), layer_, QRectF(clip));
    painter->setWorldTransform(to_view);
}

}  // namespace netdiagram
