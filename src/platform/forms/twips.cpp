#include "platform/forms/twips.h"

#include "platform/vb/twips.h"

#include <QFont>
#include <QFontMetricsF>
#include <QApplication>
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

const char* const SANS_FAMILY = "DejaVu Sans";
const char* const FIXED_FAMILY = "Liberation Mono";

namespace {

constexpr double SMALLEST_SHARE = 5.0 / 8.0;   // never fitted below 5/8 of the design size

double letter_width(const QFont& font) {
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return QFontMetricsF(font).horizontalAdvance(letters) / letters.size();
}

bool fits_design(const QFont& font, const DesignFont& design, double design_points) {
    const double ratio = design_points / design.points;
    return letter_width(font) <= design.letter_width * ratio + 1e-6 &&
           QFontMetricsF(font).height() <= design.line_height * ratio + 1e-6;
}

}  // namespace

QFont fitted_font(QFont font, const DesignFont& design, double design_points) {
    font.setPointSizeF(design_points);
    if (fits_design(font, design, design_points)) return font;
    // Down in tenths of a point (hinted to whole pixels, a family's sizes are not exactly
    // proportional to its points).
    const double smallest = SMALLEST_SHARE * design_points;
    for (int tenths = static_cast<int>(std::lround(design_points * 10)) - 1;; --tenths) {
        const double points = tenths / 10.0;
        font.setPointSizeF(std::max(points, smallest));
        if (points <= smallest || fits_design(font, design, design_points)) return font;
    }
}

QString installed_family(const QString& designed) {
    const QString name = designed.trimmed().toLower();
    if (name == "arial" || name == "helvetica" || name == "liberation sans") return QStringLiteral("Liberation Sans");
    if (name == "times new roman" || name == "times" || name == "liberation serif")
        return QStringLiteral("Liberation Serif");
    if (name == "courier" || name == "courier new" || name == QString(FIXED_FAMILY).toLower())
        return QString::fromLatin1(FIXED_FAMILY);
    return QString::fromLatin1(SANS_FAMILY);
}

QFont design_font(const QString& designed, double points) {
    QFont font(installed_family(designed));
    font.setPointSizeF(points);
    return font;
}

QFont layout_font(const QWidget& window, double design_points) {
    QFont font = window.font();
    font.setFamily(installed_family(font.family()));
    return fitted_font(font, MS_SANS_SERIF, design_points);
}

void apply_layout_font(QWidget& window) { window.setFont(layout_font(window, MS_SANS_SERIF.points)); }

QFont fixed_font(double points) {
    QFont font(QString::fromLatin1(FIXED_FAMILY));
    font.setStyleHint(QFont::TypeWriter);
    return fitted_font(font, COURIER_NEW, points);
}

void use_window_fonts() {
    QFont font = QApplication::font();
    font.setFamily(QString::fromLatin1(SANS_FAMILY));
    QApplication::setFont(font);
}

}  // namespace forms
