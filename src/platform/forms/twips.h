// Window geometry in twips (1/1440 inch), converted to screen pixels here and nowhere else (by the
// runtime helpers' twips conversion). The screen has 15 twips to the pixel (96 pixels to the inch),
// as the old runtime assumed.
#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace forms {

int to_pixels(double twips);        // rounded to the nearest pixel
int to_twips(int pixels);

QRect twips_rect(double left, double top, double width, double height);
QSize twips_size(double width, double height);

// Places a control inside its parent (left, top, width, height in twips).
void set_twips_geometry(QWidget& widget, double left, double top, double width, double height);
// Sets a window's outer size in twips.
void set_twips_size(QWidget& widget, double width, double height);

// Gives a window laid out in twips its layout font: the small sans-serif font of 8 points that the
// twips layouts were drawn for. Every twips window calls it once before placing its controls.
void apply_layout_font(QWidget& window);

// Centres a window on its screen: left = (screen width - window width) / 2, top likewise.
void centre_on_screen(QWidget& window);

}  // namespace forms
