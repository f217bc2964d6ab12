// What the journeys ask the X server itself, over a connection of their own: whether a window
// manager manages the screen, the stacking order of the top-level windows as the server (or the
// window manager) keeps it, and a real click, which the window manager sees as it sees the user's.
#pragma once

#include <QPoint>

#include <cstdint>
#include <string>
#include <vector>

namespace pz::journey::x {

// Whether a window manager manages the display's screen now: the root window names a window that
// names itself as the window manager's check window (the window manager sets both once it has
// taken the screen).
bool window_manager_running(const std::string& display);

// Waits (polling) until a window manager manages the display, at most ms milliseconds.
bool wait_for_window_manager(const std::string& display, int ms);

// The top-level windows, bottom to top: the window manager's client stacking list when one runs,
// else the root window's children in the server's stacking order.
std::vector<std::uint32_t> stacking_order();

// A press and a release of the left button at a global point, through the server's test
// extension: the window manager (which grabs clicks on its clients to raise them) sees the click
// before the program does.
bool real_click(QPoint global);

}  // namespace pz::journey::x
