// A check that every caption of a window is shown whole: each visible label, push button, option
// button, check box and frame title has at least the room its text needs (its size hint, or for a
// push button and a frame title the text itself and the frame's margins) inside its geometry.
#pragma once

#include <string>
#include <vector>

class QWidget;

namespace pz_test {

// One caption that needs more room than it has: "WINDOW: Control3 "caption" needs 120x13, has 100x13".
std::vector<std::string> cut_captions(const QWidget& window, const std::string& window_name);

// Adds a test failure naming the window and control for every cut caption of the window (and of its
// visible children at any depth). Show the window (and the tab page to check) first.
void expect_no_cut_captions(const QWidget& window, const std::string& window_name);

// The folder the window tests save their pictures in: PZ_SCREENS_DIR, or screens/ in the build
// folder (PZ_BUILD_DIR); made when missing.
std::string screens_folder();

}  // namespace pz_test
