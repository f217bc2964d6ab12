#include "platform/netdiagram/pixel_mask.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace netdiagram {

namespace {

// Liang-Barsky: cuts the segment to [x_min, x_max] x [y_min, y_max]; false when nothing is left.
bool clip_segment(QPointF& a, QPointF& b, double x_min, double y_min, double x_max, double y_max) {
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - x_min, x_max - a.x(), a.y() - y_min, y_max - a.y()};
    double t0 = 0;
    double t1 = 1;
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0) {
            if (r > t1) return false;
            t0 = std::max(t0, r);
        } else {
            if (r < t0) return false;
            t1 = std::min(t1, r);
        }
    }
    const QPointF start = a;
    a = QPointF(start.x() + t0 * dx, start.y() + t0 * dy);
    b = QPointF(start.x() + t1 * dx, start.y() + t1 * dy);
    return true;
}

}  // namespace

void PixelMask::reset(const QRect& area) {
    area_ = area.isValid() ? area : QRect();
    const std::size_t size = static_cast<std::size_t>(area_.width()) * static_cast<std::size_t>(area_.height());
    if (drawn_) std::fill(pixels_.begin(), pixels_.end(), std::uint8_t{0});
    if (pixels_.size() < size) pixels_.resize(size, 0);
    colours_.clear();
    drawn_ = false;
}

std::uint8_t PixelMask::colour_index(QRgb colour) {
    colour |= 0xFF000000u;
    for (std::size_t i = 0; i < colours_.size(); ++i)
        if (colours_[i] == colour) return static_cast<std::uint8_t>(i + 1);
    if (colours_.size() == 255) return 0;
    colours_.push_back(colour);
    return static_cast<std::uint8_t>(colours_.size());
}

void PixelMask::draw_line(QPointF a, QPointF b, std::uint8_t index) {
    const int width = area_.width();
    const int height = area_.height();
    if (area_.isEmpty() || index == 0) return;
    if (!std::isfinite(a.x()) || !std::isfinite(a.y()) || !std::isfinite(b.x()) || !std::isfinite(b.y())) return;
    a -= QPointF(area_.topLeft());
    b -= QPointF(area_.topLeft());
    // Cut to the area with a margin, so that the cut ends fall outside it: the pixels inside are
    // those the whole line sets, and a line drawn in two areas side by side meets at their edge.
    constexpr double MARGIN = 2;
    if (!clip_segment(a, b, -MARGIN, -MARGIN, width + MARGIN, height + MARGIN)) return;
    drawn_ = true;
    const auto pixel = [](double v) { return static_cast<int>(std::floor(v)); };
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const bool steep = std::abs(dy) >= std::abs(dx);
    // One pixel per row (steep) or per column, where the line crosses its middle; the ends stay
    // within the pixels of the segment's ends. The loop runs in 32.32 fixed point: integer
    // arithmetic only, as floating point can be slowed by the vector state other drawing leaves.
    if (steep ? a.y() > b.y() : a.x() > b.x()) std::swap(a, b);
    const double major_start = steep ? a.y() : a.x();
    const double minor_start = steep ? a.x() : a.y();
    const double slope = steep ? (dy != 0 ? dx / dy : 0) : dy / dx;
    const int major_size = steep ? height : width;
    const int minor_size = steep ? width : height;
    int first = pixel(steep ? a.y() : a.x());
    const int last = std::min(pixel(steep ? b.y() : b.x()), major_size - 1);
    const int minor_a = pixel(steep ? a.x() : a.y());
    const int minor_b = pixel(steep ? b.x() : b.y());
    const int minor_low = std::min(minor_a, minor_b);
    const int minor_high = std::max(minor_a, minor_b);
    constexpr double ONE = 4294967296.0;   // 2^32
    const std::int64_t step = std::llround(slope * ONE);
    std::int64_t minor = std::llround((minor_start + (first + 0.5 - major_start) * slope) * ONE);
    if (first < 0) {   // the margin before the area
        minor += step * (0 - first);
        first = 0;
    }
    std::uint8_t* p = pixels_.data();
    const std::ptrdiff_t major_stride = steep ? width : 1;
    const std::ptrdiff_t minor_stride = steep ? 1 : width;
    p += static_cast<std::ptrdiff_t>(first) * major_stride;
    for (int n = first; n <= last; ++n, minor += step, p += major_stride) {
        const int m = std::clamp(static_cast<int>(minor >> 32), minor_low, minor_high);
        if (m >= 0 && m < minor_size) p[m * minor_stride] = index;
    }
}

namespace {

// The half width of a shape at height t (from -1 at the top to 1 at the bottom), as a part of
// the half width of its rectangle.
double half_width(PixelMask::Shape shape, double t) {
    const double u = std::min(1.0, std::abs(t));
    switch (shape) {
        case PixelMask::Shape::Ellipse: return std::sqrt(1 - u * u);
        case PixelMask::Shape::Diamond: return 1 - u;
        // The corners are cut at 0.29 of the width and the height.
        case PixelMask::Shape::Octagon: return std::min(1.0, 1.42 - u);
        // Corner radii of a quarter of the width and of the height.
        case PixelMask::Shape::RoundedRectangle: {
            if (u <= 0.5) return 1;
            const double v = (u - 0.5) / 0.5;
            return 0.5 + 0.5 * std::sqrt(std::max(0.0, 1 - v * v));
        }
        case PixelMask::Shape::Rectangle: break;
    }
    return 1;
}

// The first pixel whose centre is at or after `from`, and the last before `to`.
int first_centre(double from) { return static_cast<int>(std::ceil(from - 0.5)); }
int last_centre(double to) { return static_cast<int>(std::ceil(to - 0.5)) - 1; }

}  // namespace

void PixelMask::draw_shape(Shape shape, const QRectF& rect, std::uint8_t fill, std::uint8_t border) {
    const QRectF r = rect.normalized().translated(-QPointF(area_.topLeft()));
    if (area_.isEmpty() || fill == 0 || !std::isfinite(r.left()) || !std::isfinite(r.top()) ||
        !std::isfinite(r.right()) || !std::isfinite(r.bottom()))
        return;
    const int width = area_.width();
    const int height = area_.height();
    // Nothing of the shape can reach the area (one pixel of slack for the centre pixel).
    if (r.right() < -1 || r.bottom() < -1 || r.left() > width + 1 || r.top() > height + 1) return;
    const QPointF c = r.center();
    const double rx = r.width() / 2;
    const double ry = r.height() / 2;
    int top = first_centre(r.top());
    int bottom = last_centre(r.bottom());
    if (bottom < top) top = bottom = static_cast<int>(std::floor(c.y()));
    // Rows beyond the area are only needed as neighbours of the border.
    top = std::max(top, -1);
    bottom = std::min(bottom, height);
    if (bottom < top) return;
    const int rows = bottom - top + 1;
    spans_.resize(static_cast<std::size_t>(rows) * 2);
    for (int j = top; j <= bottom; ++j) {
        const double t = ry > 0 ? (j + 0.5 - c.y()) / ry : 0;
        const double half = rx * half_width(shape, t);
        int x0 = first_centre(c.x() - half);
        int x1 = last_centre(c.x() + half);
        if (x1 < x0) x0 = x1 = static_cast<int>(std::floor(c.x()));
        spans_[(j - top) * 2] = x0;
        spans_[(j - top) * 2 + 1] = x1;
    }
    drawn_ = true;
    for (int j = std::max(top, 0); j <= std::min(bottom, height - 1); ++j) {
        const int n = j - top;
        const int x0 = spans_[n * 2];
        const int x1 = spans_[n * 2 + 1];
        std::uint8_t* const line = pixels_.data() + static_cast<std::ptrdiff_t>(j) * width;
        const int from = std::max(x0, 0);
        const int to = std::min(x1, width - 1);
        if (from > to) continue;
        const bool edge_row = border != 0 && (n == 0 || n == rows - 1);
        if (border == 0 || edge_row) {
            std::memset(line + from, edge_row ? border : fill, static_cast<std::size_t>(to - from + 1));
            continue;
        }
        // Inside, a pixel is of the border where the row above or below does not reach it.
        const int inner0 = std::max({x0 + 1, spans_[(n - 1) * 2], spans_[(n + 1) * 2]});
        const int inner1 = std::min({x1 - 1, spans_[(n - 1) * 2 + 1], spans_[(n + 1) * 2 + 1]});
        for (int i = from; i <= to; ++i) line[i] = (i >= inner0 && i <= inner1) ? fill : border;
    }
}

void PixelMask::lay_onto(QImage& image) {
    colours_.clear();
    if (!drawn_) return;
    drawn_ = false;
    const QRect on = area_ & image.rect();
    if (image.depth() != 32 || on != area_) {
        std::fill(pixels_.begin(), pixels_.end(), std::uint8_t{0});
        return;
    }
    const int width = area_.width();
    for (int j = 0; j < area_.height(); ++j) {
        std::uint8_t* src = pixels_.data() + static_cast<std::ptrdiff_t>(j) * width;
        auto* dst = reinterpret_cast<QRgb*>(image.scanLine(area_.top() + j)) + area_.left();
        int i = 0;
        while (i < width) {
            // Runs of eight undrawn pixels are skipped at once.
            if (i + 8 <= width) {
                std::uint64_t eight;
                std::memcpy(&eight, src + i, 8);
                if (eight == 0) {
                    i += 8;
                    continue;
                }
            }
            if (const std::uint8_t v = src[i]) {
                dst[i] = colours_[v - 1];
                src[i] = 0;
            }
            ++i;
        }
    }
}

}  // namespace netdiagram
