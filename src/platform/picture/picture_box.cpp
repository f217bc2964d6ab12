#include "platform/picture/picture_box.h"

#include "platform/forms/twips.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace picture {

namespace {

// Pixel places are kept within this range, so that a far-off world point cannot overflow the
// painter's integer geometry.
constexpr double PIXEL_LIMIT = 1.0e6;

double clamp_pixel(double p) {
    if (!std::isfinite(p)) return 0.0;
    return std::clamp(p, -PIXEL_LIMIT, PIXEL_LIMIT);
}

Qt::PenStyle pen_style(DrawStyle s) {
    switch (s) {
        case DrawStyle::Dash: return Qt::DashLine;
        case DrawStyle::Dot: return Qt::DotLine;
        case DrawStyle::Solid: break;
    }
    return Qt::SolidLine;
}

// A zero extent widened to 1 unit about its value.
void widen(double& a, double& b) {
    if (a != b) return;
    a -= 0.5;
    b += 0.5;
}

}  // namespace

QColor qt_colour(vb::Colour c) { return QColor(vb::red_of(c), vb::green_of(c), vb::blue_of(c)); }

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    QFont f = font();
    f.setFamily(QString::fromLatin1(forms::SANS_FAMILY));
    f.setPointSizeF(8.0);
    setFont(f);
}

double PictureBox::pixel_width() const { return std::max(1, width()); }
double PictureBox::pixel_height() const { return std::max(1, height()); }

PictureBox::Window PictureBox::world() const {
    if (pixel_scale_) return {0.0, 0.0, pixel_width(), pixel_height()};
    return {left_, top_, right_, bottom_};
}

void PictureBox::Scale(double left, double top, double right, double bottom) {
    if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(right) || !std::isfinite(bottom)) return;
    widen(left, right);
    widen(top, bottom);
    left_ = left;
    top_ = top;
    right_ = right;
    bottom_ = bottom;
    pixel_scale_ = false;
}

void PictureBox::ScaleReset() { pixel_scale_ = true; }

double PictureBox::ScaleLeft() const { return world().left; }
double PictureBox::ScaleTop() const { return world().top; }
double PictureBox::ScaleWidth() const {
    Window w = world();
    return w.right - w.left;
}
double PictureBox::ScaleHeight() const {
    Window w = world();
    return w.bottom - w.top;
}

void PictureBox::set_BackColor(vb::Colour c) {
    back_ = c;
    update();
}

void PictureBox::set_font_size(double points) {
    if (!(points > 0)) return;
    QFont f = font();
    f.setPointSizeF(points);
    setFont(f);
}

void PictureBox::set_font_bold(bool bold) {
    QFont f = font();
    f.setBold(bold);
    setFont(f);
}

void PictureBox::Cls() {
    items_.clear();
    CurrentX = 0;
    CurrentY = 0;
    update();
}

void PictureBox::add_line(double x1, double y1, double x2, double y2, vb::Colour colour) {
    Item it;
    it.kind = Item::Kind::Line;
    it.x1 = x1;
    it.y1 = y1;
    it.x2 = x2;
    it.y2 = y2;
    it.colour = colour;
    it.style = style_;
    it.width = draw_width_;
    Window w = world();
    it.u1 = (x1 - w.left) / (w.right - w.left);
    it.v1 = (y1 - w.top) / (w.bottom - w.top);
    it.u2 = (x2 - w.left) / (w.right - w.left);
    it.v2 = (y2 - w.top) / (w.bottom - w.top);
    items_.push_back(std::move(it));
    CurrentX = x2;
    CurrentY = y2;
    update();
}

void PictureBox::Line(double x1, double y1, double x2, double y2) { add_line(x1, y1, x2, y2, fore_); }
void PictureBox::Line(double x1, double y1, double x2, double y2, vb::Colour colour) {
    add_line(x1, y1, x2, y2, colour);
}
void PictureBox::LineTo(double x, double y) { add_line(CurrentX, CurrentY, x, y, fore_); }
void PictureBox::LineTo(double x, double y, vb::Colour colour) { add_line(CurrentX, CurrentY, x, y, colour); }

void PictureBox::Print(const std::string& text) {
    Item it;
    it.kind = Item::Kind::Text;
    it.x1 = CurrentX;
    it.y1 = CurrentY;
    it.text = text;
    it.colour = fore_;
    it.font = font();
    it.opaque = !FontTransparent;
    Window w = world();
    it.u1 = (CurrentX - w.left) / (w.right - w.left);
    it.v1 = (CurrentY - w.top) / (w.bottom - w.top);
    items_.push_back(std::move(it));
    // Next line: one text height further from the top, whichever way the axis points.
    const double down = (w.bottom > w.top) ? 1.0 : -1.0;
    CurrentY += down * TextHeight(text);
    CurrentX = w.left;
    update();
}

double PictureBox::TextWidth(const std::string& text) const {
    QFontMetricsF fm(font(), const_cast<PictureBox*>(this));
    return fm.horizontalAdvance(QString::fromStdString(text)) * std::fabs(ScaleWidth()) / pixel_width();
}

double PictureBox::TextHeight(const std::string&) const {
    QFontMetricsF fm(font(), const_cast<PictureBox*>(this));
    return fm.height() * std::fabs(ScaleHeight()) / pixel_height();
}

QPointF PictureBox::to_pixels(double x, double y) const {
    Window w = world();
    return {clamp_pixel((x - w.left) * pixel_width() / (w.right - w.left)),
            clamp_pixel((y - w.top) * pixel_height() / (w.bottom - w.top))};
}

double PictureBox::world_x(double px) const {
    Window w = world();
    return w.left + px * (w.right - w.left) / pixel_width();
}

double PictureBox::world_y(double py) const {
    Window w = world();
    return w.top + py * (w.bottom - w.top) / pixel_height();
}

void PictureBox::place_child_left(QWidget& child, double x) {
    const double px = clamp_pixel(to_pixels(x, 0).x());
    child.move(static_cast<int>(std::lround(px)), child.y());
}

double PictureBox::child_left(const QWidget& child) const { return world_x(child.x()); }

double PictureBox::child_top(const QWidget& child) const { return world_y(child.y()); }

double PictureBox::child_width(const QWidget& child) const {
    return child.width() * std::fabs(ScaleWidth()) / pixel_width();
}

double PictureBox::child_height(const QWidget& child) const {
    return child.height() * std::fabs(ScaleHeight()) / pixel_height();
}

void PictureBox::draw_items(QPainter& painter) const {
    const double w = pixel_width();
    const double h = pixel_height();
    painter.fillRect(QRectF(0, 0, w, h), qt_colour(back_));
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const Item& it : items_) {
        if (it.kind == Item::Kind::Line) {
            QPen pen(qt_colour(it.colour));
            pen.setWidthF(it.width);
            pen.setStyle(pen_style(it.style));
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
            const QPointF a(clamp_pixel(it.u1 * w), clamp_pixel(it.v1 * h));
            const QPointF b(clamp_pixel(it.u2 * w), clamp_pixel(it.v2 * h));
            // Level and plumb lines (grids, walls) stay crisp on their pixel row or column;
            // slanted ones (grade lines) are smoothed.
            painter.setRenderHint(QPainter::Antialiasing, a.x() != b.x() && a.y() != b.y());
            painter.drawLine(a, b);
        } else {
            painter.setFont(it.font);
            QFontMetricsF fm(it.font, painter.device());
            const QPointF origin(clamp_pixel(it.u1 * w), clamp_pixel(it.v1 * h) + fm.ascent());
            const QString text = QString::fromStdString(it.text);
            if (it.opaque) {
                const QRectF ink = fm.tightBoundingRect(text).translated(origin).adjusted(-1, -1, 1, 1);
                painter.fillRect(ink, qt_colour(back_));
            }
            painter.setPen(qt_colour(it.colour));
            painter.drawText(origin, text);
        }
    }
}

void PictureBox::render_to(QPainter& painter, const QRectF& target) const {
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / pixel_width(), target.height() / pixel_height());
    painter.setClipRect(QRectF(0, 0, pixel_width(), pixel_height()));
    draw_items(painter);
    painter.restore();
}

bool PictureBox::print_to(QPaintDevice& page) const {
    QPainter painter;
    if (!painter.begin(&page)) return false;
    const double w = page.width(), h = page.height();
    const double k = std::min(w / pixel_width(), h / pixel_height());
    const QSizeF size(pixel_width() * k, pixel_height() * k);
    render_to(painter, QRectF(QPointF((w - size.width()) / 2, (h - size.height()) / 2), size));
    return painter.end();
}

QImage PictureBox::image(QSize size) const {
    if (!size.isValid() || size.isEmpty()) size = QSize(static_cast<int>(pixel_width()), static_cast<int>(pixel_height()));
    QImage img(size, QImage::Format_RGB32);
    img.fill(qt_colour(back_));
    QPainter painter(&img);
    render_to(painter, QRectF(0, 0, size.width(), size.height()));
    painter.end();
    return img;
}

bool PictureBox::save_png(const std::string& path, QSize size) const {
    return image(size).save(QString::fromStdString(path), "PNG");
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    draw_items(painter);
}

}  // namespace picture
