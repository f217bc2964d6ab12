#include "platform/forms/twips.h"

#include "platform/forms/mdi.h"
#include "platform/vb/twips.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMdiArea>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace forms {

int to_pixels(double twips) { return vb::twips_to_pixels(static_cast<int>(std::lround(twips))); }
int to_twips(int pixels) { return vb::pixels_to_twips(pixels); }

QRect twips_rect(double left, double top, double width, double height) {
    return QRect(to_pixels(left), to_pixels(top), to_pixels(width), to_pixels(height));
}

QSize twips_size(double width, double height) { return QSize(to_pixels(width), to_pixels(height)); }

void set_twips_geometry(QWidget& widget, double left, double top, double width, double height) {
    widget.setGeometry(twips_rect(left, top, width, height));
}

void set_twips_size(QWidget& widget, double width, double height) { widget.resize(twips_size(width, height)); }

namespace {

constexpr double DESIGN_LETTER_WIDTH = 5.75;   // 8 pt MS Sans Serif, average of A-Z a-z (pixels)
constexpr double DESIGN_LINE_HEIGHT = 13.0;    // its line height (pixels)
constexpr double DESIGN_POINTS = 8.0;
constexpr double SMALLEST_POINTS = 5.0;        // never fitted below this, however wide the family

double letter_width(const QFont& font) {
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return QFontMetricsF(font).horizontalAdvance(letters) / letters.size();
}

bool fits_design(const QFont& font, double design_points) {
    const QFontMetricsF metrics(font);
    const double ratio = design_points / DESIGN_POINTS;
    return letter_width(font) <= DESIGN_LETTER_WIDTH * ratio + 1e-6 &&
           metrics.height() <= DESIGN_LINE_HEIGHT * ratio + 1e-6;
}

}  // namespace

QFont layout_font(const QWidget& window, double design_points) {
    QFont font = window.font();
    font.setPointSizeF(design_points);
    if (fits_design(font, design_points)) return font;
    // Down in tenths of a point to the largest size that fits (hinted to whole pixels, a family's
    // sizes are not exactly proportional to its points).
    const double smallest = SMALLEST_POINTS * design_points / DESIGN_POINTS;
    for (int tenths = static_cast<int>(std::lround(design_points * 10)) - 1;; --tenths) {
        const double points = tenths / 10.0;
        font.setPointSizeF(std::max(points, smallest));
        if (points <= smallest || fits_design(font, design_points)) return font;
    }
}

void apply_layout_font(QWidget& window) { window.setFont(layout_font(window, DESIGN_POINTS)); }

void centre_on_screen(QWidget& window) {
    QScreen* screen = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect whole = screen->geometry();
    QRect area = whole;
    // Where the user works: over the main window, once it is shown.
    if (const QMdiArea* windows = mdi_area(); windows != nullptr) {
        const QWidget* main = windows->window();
        if (main != &window && main->isVisible() && whole.intersects(main->frameGeometry()))
            area = whole & main->frameGeometry();
    }
    QSize size = window.frameGeometry().size();
    const int left = area.left() + (area.width() - size.width()) / 2;
    const int top = area.top() + (area.height() - size.height()) / 2;
    // A window larger than the main window stays on the screen.
    window.move(std::clamp(left, whole.left(), std::max(whole.left(), whole.right() + 1 - size.width())),
                std::clamp(top, whole.top(), std::max(whole.top(), whole.bottom() + 1 - size.height())));
}

}  // namespace forms
