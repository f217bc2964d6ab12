#include "platform/netdiagram/relation_item.h"

#include "platform/netdiagram/diagram_scene.h"
#include "platform/netdiagram/diagram_view.h"
#include "platform/netdiagram/entity_item.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPathStroker>
#include <QStyleOptionGraphicsItem>

#include <cmath>

namespace netdiagram {

namespace {

constexpr double HEAD_LENGTH = 8;   // diagram units
constexpr double HEAD_HALF_WIDTH = 3.5;
constexpr double HEAD_DETAIL = 0.3;    // below this scale the arrow heads are not drawn
constexpr double PICK_WIDTH = 6;    // how near a click must come to the line

QRectF rect_of(const palette::Entity* e) {
    return QRectF(QPointF(e->Left, e->Top), QPointF(e->Right, e->Bottom)).normalized();
}

QPolygonF head_at(const QPointF& tip, const QPointF& from) {
    const QLineF back(tip, from);
    if (back.length() < 1e-9) return {};
    const QPointF u = (from - tip) / back.length();
    const QPointF n(-u.y(), u.x());
    const QPointF base = tip + u * HEAD_LENGTH;
    return QPolygonF({tip, base + n * HEAD_HALF_WIDTH, base - n * HEAD_HALF_WIDTH});
}

Qt::PenStyle pen_style(int draw_style) {
    switch (draw_style) {
        case 1: return Qt::DashLine;
        case 2: return Qt::DotLine;
        case 3: return Qt::DashDotLine;
        case 4: return Qt::DashDotDotLine;
        default: return Qt::SolidLine;
    }
}

}  // namespace

QPointF border_point(const QRectF& r, const QPointF& towards) {
    const QPointF c = r.center();
    const double dx = towards.x() - c.x();
    const double dy = towards.y() - c.y();
    if (std::abs(dx) < 1e-9 && std::abs(dy) < 1e-9) return c;
    const double sx = std::abs(dx) > 1e-9 ? (r.width() / 2) / std::abs(dx) : 1e300;
    const double sy = std::abs(dy) > 1e-9 ? (r.height() / 2) / std::abs(dy) : 1e300;
    const double s = std::min(1.0, std::min(sx, sy));
    return QPointF(c.x() + dx * s, c.y() + dy * s);
}

RelationItem::RelationItem(palette::Relation& relation) : relation_(&relation) {
    setZValue(-1);   // lines under the shapes
    refresh();
}

void RelationItem::refresh() {
    prepareGeometryChange();
    const palette::Relation& r = *relation_;
    QPointF a(r.SourcePoint.x, r.SourcePoint.y);
    QPointF b(r.DestinationPoint.x, r.DestinationPoint.y);
    if (r.SourceEntity != nullptr && r.DestinationEntity != nullptr) {
        const QRectF ra = rect_of(r.SourceEntity);
        const QRectF rb = rect_of(r.DestinationEntity);
        a = border_point(ra, rb.center());
        b = border_point(rb, ra.center());
    } else if (r.SourceEntity != nullptr) {
        a = border_point(rect_of(r.SourceEntity), b);
    } else if (r.DestinationEntity != nullptr) {
        b = border_point(rect_of(r.DestinationEntity), a);
    }
    line_ = QLineF(a, b);
    source_head_ = r.SourceArrow != 0 ? head_at(a, b) : QPolygonF();
    destination_head_ = r.DestinationArrow != 0 ? head_at(b, a) : QPolygonF();
    colour_ = colour_of(r.BackColor);
    text_colour_ = colour_of(r.TextColor);
    width_ = std::max<double>(1, r.Thickness);
    style_ = r.DrawStyle;
    pen_ = QPen(colour_, width_, pen_style(style_));
    pen_.setCosmetic(width_ <= 1);
    hairline_pen_ = QPen(colour_, 0, pen_style(style_));
    font_ = font_of(r.FontSpec);
    lines_ = r.Text.empty() ? QStringList() : QString::fromStdString(r.Text).split(QLatin1Char('\r'));

    const QFontMetricsF metrics(font_);
    double w = 0;
    for (const QString& l : lines_) w = std::max(w, metrics.horizontalAdvance(l));
    const double h = metrics.height() * lines_.size();
    // The text stands beside the middle of the line, on the left of its direction.
    const QPointF mid = line_.pointAt(0.5);
    QPointF normal(0, -1);
    if (line_.length() > 1e-9) normal = QPointF(line_.dy(), -line_.dx()) / line_.length();
    const QPointF anchor = mid + normal * 4.0;
    text_rect_ = QRectF(anchor.x() - w / 2, anchor.y() - h / 2, w, h);
    if (normal.x() > 0.3) text_rect_.moveLeft(anchor.x());
    else if (normal.x() < -0.3) text_rect_.moveRight(anchor.x());

    QRectF b2 = QRectF(a, b).normalized().adjusted(-HEAD_LENGTH, -HEAD_LENGTH, HEAD_LENGTH, HEAD_LENGTH);
    if (!lines_.isEmpty()) b2 = b2.united(text_rect_.adjusted(-1, -1, 1, 1));
    bounds_ = b2;
    update();
}

QRectF RelationItem::boundingRect() const { return bounds_; }

QPainterPath RelationItem::shape() const {
    QPainterPath p(line_.p1());
    p.lineTo(line_.p2());
    QPainterPathStroker stroker;
    stroker.setWidth(PICK_WIDTH);
    return stroker.createStroke(p);
}

bool RelationItem::plain_at(double lod) { return lod < HEAD_DETAIL; }

// A wide line that covers at most one pixel on screen is drawn as a hairline: it looks the same
// and skips the stroker.
const QPen& RelationItem::pen_at(double lod) const { return width_ * lod <= 1.0 ? hairline_pen_ : pen_; }

void RelationItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) {
    const double lod = option->levelOfDetailFromTransform(painter->worldTransform());
    const bool label = !lines_.isEmpty() && legible(font_, lod);
    const bool heads = !plain_at(lod) && (!source_head_.isEmpty() || !destination_head_.isEmpty());
    const bool line = !DiagramView::draws_lines(painter, widget);   // else the view has drawn it
    if (!line && !heads && !label) return;
    const auto* s = static_cast<const DiagramScene*>(scene());
    const bool selected = !s->printing() && s->is_selected(relation_->ObjectID);
    if (line) {
        const QPen& line_pen = pen_at(lod);
        if (selected) {
            QPen pen = line_pen;
            pen.setColor(QColor(0, 0, 255));
            painter->setPen(pen);
        } else {
            painter->setPen(line_pen);
        }
        painter->drawLine(line_);
    }
    if (heads) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(selected ? QColor(0, 0, 255) : colour_);
        if (!source_head_.isEmpty()) painter->drawPolygon(source_head_);
        if (!destination_head_.isEmpty()) painter->drawPolygon(destination_head_);
    }
    if (label) draw_lines(*painter, font_, text_colour_, text_rect_, Qt::AlignHCenter, lines_);
}

}  // namespace netdiagram
