// The zoomed-out diagram rasterised into a byte a pixel (an index into a few colours), then laid
// onto a 32-bit image. Zoomed out, a diagram's connectors set millions of pixels a frame, most of
// them more than once, and its shapes are a few pixels each: QPainter hands each pixel of a
// cosmetic line to its span blender and builds a path for each small ellipse or polygon, which
// costs several times more than writing the pixels. A later drawing covers an earlier one.
#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QRgb>

#include <cstdint>
#include <vector>

namespace netdiagram {

class PixelMask {
public:
    enum class Shape { Rectangle, Ellipse, RoundedRectangle, Diamond, Octagon };

    // Starts an empty mask over `area` (pixels of the image it will be laid onto).
    void reset(const QRect& area);
    const QRect& area() const { return area_; }

    // The index that draws in `colour` (opaque); 0 once 255 colours are in use (lay the mask onto
    // its image first).
    std::uint8_t colour_index(QRgb colour);

    // The line from a to b (image pixels; pixel (i, j) covers [i, i+1) x [j, j+1)), one pixel per
    // step of its longer axis, where it crosses the middle of that row or column.
    void draw_line(QPointF a, QPointF b, std::uint8_t index);
    // The shape inscribed in `r` (image pixels): the pixels whose centres lie inside, at least one
    // a row and the one at the centre, filled with `fill` and, unless `border` is 0, with its
    // outermost pixels in `border`.
    void draw_shape(Shape shape, const QRectF& r, std::uint8_t fill, std::uint8_t border);

    // Writes the drawn pixels in their colours into `image` (32 bits a pixel, holding the area) and
    // empties the mask and its colours.
    void lay_onto(QImage& image);

private:
    QRect area_;
    std::vector<std::uint8_t> pixels_;   // 0: nothing drawn; n: colours_[n - 1]
    std::vector<QRgb> colours_;
    std::vector<int> spans_;             // draw_shape: first and last column of each row
    bool drawn_ = false;
};

}  // namespace netdiagram
