// A shape of the diagram on the scene: the entity's outline (circle, rectangle, rounded rectangle,
// diamond, octagon), its colours and picture, and its multi-line text laid out beside the shape as
// the entity's text orientation says. Geometry and text lines are computed in refresh(), when the
// entity changes; paint() only draws them, with less detail when the view is zoomed far out (the text
// whenever it is legible on screen).
#pragma once

#include "platform/netdiagram/item_types.h"
#include "palette/engine/objects.h"

#include <QColor>
#include <QFont>
#include <QGraphicsItem>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QPixmap>
#include <QStringList>

namespace netdiagram {

class EntityItem : public QGraphicsItem {
public:
    explicit EntityItem(palette::Entity& entity);

    enum { Type = EntityItemType };
    int type() const override { return Type; }

    palette::Entity& entity() const { return *entity_; }
    // Recomputes geometry, colours and text from the entity.
    void refresh();
    // The entity's rectangle in diagram units.
    const QRectF& shape_rect() const { return rect_; }
    std::int32_t shape_kind() const { return shape_kind_; }
    const QColor& fill() const { return fill_; }
    const QColor& border() const { return border_; }
    bool has_border() const { return has_border_; }
    bool has_picture() const { return !picture_.isNull(); }
    // The height of the text's font at 100 % (pixels); 0 without a text.
    int text_pixels() const { return lines_.isEmpty() ? 0 : font_.pixelSize(); }
    // Below this scale a plain square in the fill colour stands for the shape.
    static bool square_at(double lod);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    palette::Entity* entity_;
    QRectF rect_;
    QRectF bounds_;
    QRectF text_rect_;
    QPainterPath outline_;
    QPolygonF polygon_;       // the outline of a diamond or octagon
    std::int32_t shape_kind_ = 0;
    QPen border_pen_;
    QColor fill_, border_, text_colour_;
    bool has_border_ = true;
    QFont font_;
    QStringList lines_;
    int text_flags_ = 0;
    QPixmap picture_;
};

// True when text in this font can be read on screen at this scale: its letters are at least a few
// pixels high. Smaller text is not drawn (a whole large system fitted into the window would be a
// grey smear of labels, and slow).
bool legible(int pixels, double lod);
inline bool legible(const QFont& font, double lod) { return legible(font.pixelSize(), lod); }
// Draws text lines one below the other from the top of `box`, each aligned in it as `flags` say.
void draw_lines(QPainter& painter, const QFont& font, const QColor& colour, const QRectF& box, int flags,
                const QStringList& lines);

// The colour of a stored 0x00BBGGRR value.
QColor colour_of(std::int32_t bgr);
// The font of a stored font name ("Arial, bold, 10").
QFont font_of(const std::string& font_spec);

}  // namespace netdiagram
