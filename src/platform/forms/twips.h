// Window geometry in twips (1/1440 inch), converted to screen pixels here and nowhere else (by the
// runtime helpers' twips conversion). The screen has 15 twips to the pixel (96 pixels to the inch),
// as the old runtime assumed.
#pragma once

#include <QFont>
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

// The twips layouts were drawn for 8 point MS Sans Serif, whose 52 letters average 5.75 pixels wide
// on a line 13 pixels high (96 pixels to the inch). The font in use (the window's family) is fitted
// to that: at `design_points` scaled down, never up, by the ratio of the design letter width to the
// family's own at those points (and likewise for the line height), so a caption that fitted the
// layout still fits and every window keeps its proportions. A control drawn in a smaller font in the
// layout passes its own design size (7 points, say).
QFont layout_font(const QWidget& window, double design_points = 8.0);

// Gives a window laid out in twips its layout font (layout_font at 8 points). Every twips window
// calls it once before placing its controls; its controls inherit it.
void apply_layout_font(QWidget& window);

// Centres a window over the main window (the window of the registered MDI area) once that is shown,
// else on its screen: left = (width - window width) / 2, top likewise; a window larger than that
// area stays on the screen.
void centre_on_screen(QWidget& window);

}  // namespace forms
