// Where windows open: inside the main window's visible area (its MDI area, below the menus and the
// tool bar), whole wherever they fit, and, for the windows the program makes again and again, where
// the user last put them. Every window is placed through these; offsets are pixels from the top left
// of the area a window lies in (the visible area for a top-level window, the MDI area's viewport for
// a child window's frame).
#pragma once

#include <QPoint>
#include <QRect>

#include <functional>
#include <vector>

class QWidget;

namespace forms {

// The main window's visible area on the screen (global coordinates): its MDI area, the part of it on
// the screen. Without a main window, the screen's available area.
QRect visible_area();

// The area the window lies in, in the coordinates of its position: the visible area for a top-level
// window, its parent's rectangle for a child window's frame.
QRect placement_area(const QWidget& outer);

// What a window larger than its area does: stays at the area's top left, or (a window whose contents
// scroll) is also made as small as the area.
enum class Oversize { Keep, Shrink };

// Puts the window (a top-level window or a child window's frame) at `offset` from its area's top
// left, moved in as far as it needs to lie whole inside.
void place_in_view(QWidget& outer, QPoint offset, Oversize oversize = Oversize::Keep);
// Moves the window in as far as it needs to lie whole inside its area; one inside stays where it is.
void keep_in_view(QWidget& outer, Oversize oversize = Oversize::Keep);
// Centres the window in its area: left = (area width - width) / 2, top = area height / divisor -
// height / 2 (a divisor above 2 sets it higher). A child window's frame is centred so in the part
// of the MDI area that the shown floating windows (see keep_clear_of) leave free.
void centre_in_view(QWidget& outer, double divisor = 2.0, Oversize oversize = Oversize::Keep);
// After a child window's frame grew: moves it the least it needs to lie whole in its area and clear
// of the shown floating windows, or only whole in its area when no clear place holds it.
void keep_clear_after_growing(QWidget& outer);
// A floating top-level window over the MDI area (the diagram's overview and tools palette): child
// windows centred from now on open clear of it while it is shown, wherever the user moved it.
void keep_clear_of(QWidget& floating);
// The top left (in the coordinates of `area`) that centres a window of `size` as centre_in_view
// does, in the largest rectangle of `area` clear of the `floating` rectangles that holds it whole;
// in the whole area when none does.
QPoint centred_clear_of(const QRect& area, QSize size, const std::vector<QRect>& floating, double divisor = 2.0);
// The top left (in the coordinates of `area`) nearest `window`'s that puts it whole in `area` and
// clear of the `floating` rectangles; only whole in `area` when no clear rectangle holds it.
QPoint nearest_clear_of(const QRect& area, const QRect& window, const std::vector<QRect>& floating);
// Puts the window into its area's bottom right corner.
void place_bottom_right(QWidget& outer);
// Before a top-level window is first shown: one the program has not placed is centred in its area
// (sized to its layout first when it has one), one it has placed is kept whole in view.
void open_in_view(QWidget& window);
// The window's offset from its area's top left.
QPoint offset_in_view(const QWidget& outer);

// For a window that the program makes again (the diagram's floating windows, made with the diagram
// window): from now on each move of it is remembered under its object name, and if it was placed
// before it goes back there (kept whole in view). True when it went back; false the first time, when
// the caller places it.
bool restore_place(QWidget& window);
// Forgets every remembered place (tests).
void forget_places();

// Runs `then` from the event loop once the window (shown) is on the screen where it stays: exposed,
// which under a window manager comes after the window manager has framed and placed it; at the
// latest after `ms` milliseconds. Windows placed from it are placed from where it settled.
void when_settled(QWidget& window, std::function<void()> then, int ms = 3000);

}  // namespace forms
