#include "platform/netdiagram/entity_item.h"

#include "platform/netdiagram/diagram_scene.h"
#include "platform/netdiagram/diagram_view.h"
#include "palette/engine/font_spec.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <cmath>

namespace netdiagram {

namespace {

constexpr double LABEL_GAP = 2;            // between the shape and its text, diagram units
constexpr double LEGIBLE_PIXELS = 6;      // the least height of a font on screen that is drawn
constexpr double SHAPE_DETAIL = 0.15;      // below this scale a plain square stands for the shape

QPainterPath outline_of(std::int32_t shape, const QRectF& r) {
    QPainterPath p;
    switch (shape) {
        case palette::idoCircle: p.addEllipse(r); break;
        case palette::idoRoundRect: p.addRoundedRect(r, r.width() / 4, r.height() / 4); break;
        case palette::idoDiamond: {
            const QPointF c = r.center();
            p.moveTo(c.x(), r.top());
            p.lineTo(r.right(), c.y());
            p.lineTo(c.x(), r.bottom());
            p.lineTo(r.left(), c.y());
            p.closeSubpath();
            break;
        }
        case palette::idoOctagon: {
            const double dx = r.width() * 0.29;
            const double dy = r.height() * 0.29;
            p.moveTo(r.left() + dx, r.top());
            p.lineTo(r.right() - dx, r.top());
            p.lineTo(r.right(), r.top() + dy);
            p.lineTo(r.right(), r.bottom() - dy);
            p.lineTo(r.right() - dx, r.bottom());
            p.lineTo(r.left() + dx, r.bottom());
            p.lineTo(r.left(), r.bottom() - dy);
            p.lineTo(r.left(), r.top() + dy);
            p.closeSubpath();
            break;
        }
        default: p.addRect(r); break;
    }
    return p;
}

}  // namespace

bool legible(int pixels, double lod) { return pixels * lod >= LEGIBLE_PIXELS; }

void draw_lines(QPainter& painter, const QFont& font, const QColor& colour, const QRectF& box, int flags,
                const QStringList& lines) {
    painter.setFont(font);
    painter.setPen(colour);
    const double line_height = QFontMetricsF(font).height();
    for (int i = 0; i < lines.size(); ++i) {
        const QRectF line_rect(box.left(), box.top() + i * line_height, box.width(), line_height);
        painter.drawText(line_rect, flags | Qt::AlignVCenter, lines[i]);
    }
}

QColor colour_of(std::int32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

QFont font_of(const std::string& font_spec) {
    const palette::FontStyle style = palette::ParseFontSpec(font_spec);
    QFont f(QString::fromStdString(style.face.empty() ? std::string("Arial") : style.face));
    f.setStyleHint(QFont::SansSerif);
    // One diagram unit is one pixel at 100 %: a point is 96/72 units.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(style.point_size * 96.0 / 72.0))));
    f.setBold(style.bold);
    f.setItalic(style.italic);
    f.setUnderline(style.underline);
    f.setStrikeOut(style.strikeout);
    return f;
}

EntityItem::EntityItem(palette::Entity& entity) : entity_(&entity) { refresh(); }

void EntityItem::refresh() {
    prepareGeometryChange();
    const palette::Entity& e = *entity_;
    rect_ = QRectF(QPointF(e.Left, e.Top), QPointF(e.Right, e.Bottom)).normalized();
    outline_ = outline_of(e.Shape, rect_);
    shape_kind_ = e.Shape;
    polygon_ = (e.Shape == palette::idoDiamond || e.Shape == palette::idoOctagon) ? outline_.toFillPolygon() : QPolygonF();
    fill_ = colour_of(e.BackColor);
    border_ = colour_of(e.BorderColor);
    has_border_ = e.Border != 0;
    border_pen_ = QPen(border_, 0);
    text_colour_ = colour_of(e.TextColor);
    font_ = font_of(e.FontSpec);
    lines_ = QString::fromStdString(e.Text).split(QLatin1Char('\r'));
    if (e.Text.empty()) lines_.clear();

    picture_ = QPixmap();
    if (!e.Graphic.empty()) {
        if (auto* s = dynamic_cast<DiagramScene*>(scene())) picture_ = s->picture(e.Graphic);
    }

    const QFontMetricsF metrics(font_);
    double width = 0;
    for (const QString& line : lines_) width = std::max(width, metrics.horizontalAdvance(line));
    const double height = metrics.height() * lines_.size();
    const QPointF c = rect_.center();
    switch (e.TextOrientation) {
        case 1: text_rect_ = QRectF(c.x() - width / 2, rect_.top() - LABEL_GAP - height, width, height); break;
        case 2: text_rect_ = QRectF(rect_.left() - LABEL_GAP - width, c.y() - height / 2, width, height); break;
        case 3: text_rect_ = QRectF(rect_.right() + LABEL_GAP, c.y() - height / 2, width, height); break;
        case 4: text_rect_ = QRectF(c.x() - width / 2, c.y() - height / 2, width, height); break;
        default: text_rect_ = QRectF(c.x() - width / 2, rect_.bottom() + LABEL_GAP, width, height); break;
    }
    text_flags_ = e.TextJustification == 0 ? Qt::AlignLeft : e.TextJustification == 2 ? Qt::AlignRight : Qt::AlignHCenter;
    bounds_ = rect_.adjusted(-2, -2, 2, 2);
    if (!lines_.isEmpty()) bounds_ = bounds_.united(text_rect_.adjusted(-1, -1, 1, 1));
    update();
}

QRectF EntityItem::boundingRect() const { return bounds_; }

QPainterPath EntityItem::shape() const {
    QPainterPath p;
    p.addRect(rect_);
    return p;
}

bool EntityItem::square_at(double lod) { return lod < SHAPE_DETAIL; }

void EntityItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) {
    const double lod = option->levelOfDetailFromTransform(painter->worldTransform());
    const bool label = !lines_.isEmpty() && legible(font_, lod);
    if (picture_.isNull() && DiagramView::draws_zoomed_out(painter, widget, lod)) {
        // The view has drawn the shape; a text large enough to read is drawn over it here.
        if (label) draw_lines(*painter, font_, text_colour_, text_rect_, text_flags_, lines_);
        return;
    }
    const auto* s = static_cast<const DiagramScene*>(scene());
    const bool selected = !s->printing() && s->is_selected(entity_->ObjectID);
    if (square_at(lod)) {
        painter->fillRect(rect_, selected ? QColor(Qt::blue) : fill_);
        if (label) draw_lines(*painter, font_, text_colour_, text_rect_, text_flags_, lines_);
        return;
    }
    if (has_border_) painter->setPen(border_pen_);
    else painter->setPen(Qt::NoPen);
    painter->setBrush(fill_);
    switch (shape_kind_) {
        case palette::idoCircle: painter->drawEllipse(rect_); break;
        case palette::idoDiamond:
        case palette::idoOctagon: painter->drawPolygon(polygon_); break;
        case palette::idoRoundRect: painter->drawPath(outline_); break;
        default: painter->drawRect(rect_); break;
    }
    if (!picture_.isNull()) painter->drawPixmap(rect_, picture_, QRectF(picture_.rect()));
    if (selected) {
        painter->setPen(QPen(QColor(0, 0, 255), 0, Qt::DashLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(rect_.adjusted(-1.5, -1.5, 1.5, 1.5));
    }
    if (label) draw_lines(*painter, font_, text_colour_, text_rect_, text_flags_, lines_);
}

}  // namespace netdiagram
