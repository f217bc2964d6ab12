#include "platform/forms/twips.h"

#include "platform/vb/twips.h"

#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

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

void apply_layout_font(QWidget& window) {
    QFont design = window.font();
    design.setPointSizeF(8.0);
    window.setFont(design);
}

void centre_on_screen(QWidget& window) {
    QScreen* screen = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    QRect area = screen->geometry();
    QSize size = window.frameGeometry().size();
    window.move(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2);
}

}  // namespace forms
