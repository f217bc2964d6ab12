// The picture box: a drawing surface with a world window of its own choosing, as the old runtime's
// picture control gave it. Scale(left, top, right, bottom) sets the world window; with top above
// bottom the vertical axis points up (elevations grow upward). Lines and texts are placed in world
// units, in the current colour and line style; texts are measured in world units too.
//
// Everything drawn is kept as a list of items (in world units and as shares of the picture), so that the picture repaints after
// a resize or an uncovering, and renders the same items onto any painter: the screen, a printer
// page, a PDF or a PNG image. Cls() empties the list.
//
// Child controls (a list, buttons, labels inside the picture) keep their pixel geometry as Qt
// widgets; place_child_left and child_width convert their horizontal place to world units.
//
// Symbols: (x, y) world coordinates; (px, py) pixels of the widget, origin top left.
//   px = (x - left) * W / (right - left),  py = (y - top) * H / (bottom - top)   (W, H pixel size)
#pragma once

#include "platform/vb/colour.h"

#include <QFont>
#include <QWidget>

#include <string>
#include <vector>

class QImage;
class QPaintDevice;
class QPainter;

namespace picture {

enum class DrawStyle { Solid = 0, Dash = 1, Dot = 2 };

class PictureBox : public QWidget {
public:
    explicit PictureBox(QWidget* parent = nullptr);

    // One kept item, in world units.
    struct Item {
        enum class Kind { Line, Text } kind = Kind::Line;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;   // Line: the two ends; Text: (x1, y1) its top-left corner
        std::string text;
        vb::Colour colour = 0;
        DrawStyle style = DrawStyle::Solid;
        int width = 1;                          // line width in pixels
        QFont font;
        bool opaque = false;                    // Text: its glyphs' box painted in the back colour first
        // The same place as shares of the picture's width and height (0 left or top, 1 right or
        // bottom), under the world window of the moment it was drawn: how it is rendered, so that
        // a later Scale does not move what is already drawn.
        double u1 = 0, v1 = 0, u2 = 0, v2 = 0;
    };

    // The world window. A zero or non-finite extent is not a window: a zero width or height is
    // widened to 1 world unit about its value, a non-finite corner leaves the window as it was.
    void Scale(double left, double top, double right, double bottom);
    // Back to pixels: (0, 0) top left, (W, H) bottom right.
    void ScaleReset();
    double ScaleLeft() const;
    double ScaleTop() const;
    double ScaleWidth() const;    // right - left
    double ScaleHeight() const;   // bottom - top: negative when y points up

    // Drawing state.
    vb::Colour ForeColor() const { return fore_; }
    void set_ForeColor(vb::Colour c) { fore_ = c; }
    vb::Colour BackColor() const { return back_; }
    void set_BackColor(vb::Colour c);
    DrawStyle draw_style() const { return style_; }
    void set_DrawStyle(DrawStyle s) { style_ = s; }
    int DrawWidth() const { return draw_width_; }
    void set_DrawWidth(int pixels) { draw_width_ = pixels < 1 ? 1 : pixels; }
    double CurrentX = 0;
    double CurrentY = 0;
    // False: a text is printed on its own patch of the background colour (the box its glyphs take,
    // one pixel wider all round), so that lines drawn before it do not strike through it.
    bool FontTransparent = true;
    void set_font_size(double points);
    void set_font_bold(bool bold);

    // Clears the picture: no item left, the background colour everywhere, CurrentX/Y at 0.
    void Cls();
    // A line from (x1, y1) to (x2, y2) in the current colour (or the one given); the current
    // position ends at (x2, y2).
    void Line(double x1, double y1, double x2, double y2);
    void Line(double x1, double y1, double x2, double y2, vb::Colour colour);
    // A line from the current position (the end of the previous line) to (x, y).
    void LineTo(double x, double y);
    void LineTo(double x, double y, vb::Colour colour);
    // Text with its top-left corner at (CurrentX, CurrentY) in the current colour; then the position
    // moves to the start of the next line: CurrentX = ScaleLeft, CurrentY one text height lower.
    void Print(const std::string& text);

    // Size of a text in world units, both positive whatever the axes' directions. The height is
    // the font's line height, whatever the text.
    double TextWidth(const std::string& text) const;
    double TextHeight(const std::string& text = "T") const;

    // Child controls in world units (horizontal place only; vertical places stay as designed).
    void place_child_left(QWidget& child, double x);
    double child_left(const QWidget& child) const;
    double child_top(const QWidget& child) const;
    double child_width(const QWidget& child) const;
    double child_height(const QWidget& child) const;   // positive, whichever way the axis points

    // What was drawn.
    const std::vector<Item>& items() const { return items_; }
    // Draws the items and the background into target (the picture scaled to it, texts included).
    void render_to(QPainter& painter, const QRectF& target) const;
    // Prints the picture on a page (a printer or a PDF writer): as large as the page allows, its
    // proportions kept, centred. False when the device cannot be painted on.
    bool print_to(QPaintDevice& page) const;
    // The picture as an image of the given size (default: the widget's size).
    QImage image(QSize size = {}) const;
    bool save_png(const std::string& path, QSize size = {}) const;

    // World to pixels and back, at the widget's present size.
    QPointF to_pixels(double x, double y) const;
    double world_x(double px) const;
    double world_y(double py) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Window {
        double left, top, right, bottom;
    };
    Window world() const;   // the world window now (the pixel window after ScaleReset)
    void add_line(double x1, double y1, double x2, double y2, vb::Colour colour);
    double pixel_width() const;
    double pixel_height() const;
    void draw_items(QPainter& painter) const;

    double left_ = 0, top_ = 0, right_ = 1, bottom_ = 1;
    bool pixel_scale_ = true;   // ScaleReset: the window follows the widget's size
    vb::Colour fore_ = 0;
    vb::Colour back_ = 0xFFFFFF;
    DrawStyle style_ = DrawStyle::Solid;
    int draw_width_ = 1;
    std::vector<Item> items_;
};

// The Qt colour of an old colour value (0x00BBGGRR).
QColor qt_colour(vb::Colour c);

}  // namespace picture
