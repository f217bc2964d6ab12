// A connector of the diagram on the scene: a straight line between the borders of its two entities,
// an arrow head at the ends the relation asks for, and its multi-line text beside the middle of the
// line. The geometry is computed in refresh(), when the relation or one of its entities changes. On a
// diagram view's viewport the view draws the line itself (DiagramView::draws_lines) and paint()
// draws the heads and the text; elsewhere paint() draws all of it.
#pragma once

#include "platform/netdiagram/item_types.h"
#include "palette/engine/objects.h"

#include <QColor>
#include <QFont>
#include <QGraphicsItem>
#include <QLineF>
#include <QPen>
#include <QPolygonF>
#include <QStringList>

namespace netdiagram {

class RelationItem : public QGraphicsItem {
public:
    explicit RelationItem(palette::Relation& relation);

    enum { Type = RelationItemType };
    int type() const override { return Type; }

    palette::Relation& relation() const { return *relation_; }
    void refresh();
    // The drawn line, source end first (diagram units).
    const QLineF& line() const { return line_; }
    // Below this scale the connector is a plain line: no arrow heads (its text is drawn when it is
    // legible, see legible()).
    static bool plain_at(double lod);
    // The height of the text's font at 100 % (pixels); 0 without a text.
    int text_pixels() const { return lines_.isEmpty() ? 0 : font_.pixelSize(); }
    // The pen of the line at a scale.
    const QPen& pen_at(double lod) const;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    palette::Relation* relation_;
    QLineF line_;
    QPolygonF source_head_, destination_head_;
    QRectF bounds_;
    QRectF text_rect_;
    QColor colour_, text_colour_;
    QPen pen_;
    QPen hairline_pen_;   // one pixel wide, for zoom levels where the line is no wider than that
    double width_ = 1;
    int style_ = 0;
    QFont font_;
    QStringList lines_;
};

// Where the line from the centre of r towards `towards` leaves r.
QPointF border_point(const QRectF& r, const QPointF& towards);

}  // namespace netdiagram
