// Window geometry in twips (1/1440 inch), converted to screen pixels here and nowhere else (by the
// runtime helpers' twips conversion). The screen has 15 twips to the pixel (96 pixels to the inch),
// as the old runtime assumed.
#pragma once

#include <QFont>
#include <QString>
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

// The families the windows are drawn in. They are named, never left to what fontconfig happens to
// offer, so that every machine lays the windows out alike whatever other fonts it has: scripts/deps
// installs both (fonts-dejavu-core; fonts-liberation2, whose Sans, Serif and Mono have the widths of
// Arial, Times New Roman and Courier New).
extern const char* const SANS_FAMILY;    // "DejaVu Sans": the windows' own text
extern const char* const FIXED_FAMILY;   // "Liberation Mono": column lists and their headings

// The installed family standing for a family the windows were designed with: Arial and Helvetica
// "Liberation Sans", Times New Roman "Liberation Serif", Courier and Courier New the fixed family,
// the installed families themselves, and any other (MS Sans Serif, a script face) the sans family.
QString installed_family(const QString& designed);
// A font of the installed family standing for `designed`, at `points` (not fitted).
QFont design_font(const QString& designed, double points);

// A font the layouts were drawn for: its 52 letters' average width and its line height, in pixels
// (96 to the inch), at its design size in points.
struct DesignFont {
    double letter_width;
    double line_height;
    double points;
};
inline constexpr DesignFont MS_SANS_SERIF{5.75, 13.0, 8.0};
inline constexpr DesignFont COURIER_NEW{7.8, 15.0, 9.75};   // 13 pixels to the em, a letter 0.6 of it

// `font` at `points`, or the largest size below in tenths of a point (never below 5/8 of `points`)
// at which its letters are no wider and its line no taller than `design`'s scaled to `points`.
QFont fitted_font(QFont font, const DesignFont& design, double points);

// The twips layouts were drawn for 8 point MS Sans Serif, whose 52 letters average 5.75 pixels wide
// on a line 13 pixels high (96 pixels to the inch). The font in use (the installed family standing
// for the window's) is fitted to that (MS_SANS_SERIF): at `design_points` scaled down, never up, by the ratio of the
// design letter width to the family's own at those points and likewise for the line height, so a
// caption that fitted the layout still fits across and down and every window keeps its proportions.
// A control drawn in a smaller font in the layout passes its own design size (7 points, say).
QFont layout_font(const QWidget& window, double design_points = 8.0);

// Gives a window laid out in twips its layout font (layout_font at 8 points). Every twips window
// calls it once before placing its controls; its controls inherit it.
void apply_layout_font(QWidget& window);

// The fixed-pitch font of column lists and their headings, laid out for Courier New: the fixed family
// at `points`, fitted to COURIER_NEW by the same rule.
QFont fixed_font(double points = 9.75);

// The application's own font: its family set to the sans family, so that menus and message boxes too
// look alike on every machine. forms::Application calls it; a test's QApplication may.
void use_window_fonts();

}  // namespace forms
