// What the systems windows share: their refusal boxes, the main window's status line and progress
// panel cleared on every way out of a change, the cursors read again after a change or its failure, the red
// required-data marks, the button bar across the top of a catalogue window, outer window sizes in
// twips, and the open project's database for a window's own data controls.
#pragma once

#include "platform/jet/jet.h"
#include "systems/engine/system_engine.h"

#include <QSize>

#include <initializer_list>
#include <memory>
#include <string>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace pz {

// A beep, then an exclamation box with the text and title.
void refuse(const std::string& text, const std::string& title);

// The main window's status line and progress panel for one change: progress() shows on them, and
// they are cleared when the scope ends, however it ends.
class StatusScope {
public:
    StatusScope() = default;
    ~StatusScope() { clear(); }
    StatusScope(const StatusScope&) = delete;
    StatusScope& operator=(const StatusScope&) = delete;
    EditProgress progress() const;
    static void clear();
};

// After a failed change: the system cursor and the current system's node and reach cursors read
// the project again.
void restore_system_cursors();

// Runs a change of the project and gives back what it returns; when it fails, the cursors are
// restored (restore_system_cursors) and the failure goes on to the caller.
template <class Change>
decltype(auto) run_system_change(Change&& change) {
    try {
        return change();
    } catch (...) {
        restore_system_cursors();
        throw;
    }
}

// After a change: the system, node and reach cursors read the project again.
void refresh_system_cursors();

// A label in red: the required-data marks and their legend.
QLabel* red_label(const char* text, QWidget* parent);

// A panel across the top of a window, width twips wide and 495 high, holding buttons of the given
// captions left to right (width and step in twips); the buttons are returned in `buttons`.
QFrame* button_bar(QWidget& window, double width, std::initializer_list<std::pair<QPushButton**, const char*>> buttons,
                   double left, double step, double button_width, double top = 75, double height = 345);

constexpr int FRAME_WIDTH_TWIPS = 120;    // the outer size less the client area: borders
constexpr int FRAME_HEIGHT_TWIPS = 405;   // and title bar

QSize outer_twips_size(const QWidget& window);
void set_outer_twips_size(QWidget& window, int width, int height);

// The main window's database when it holds that file, else the file opened anew.
std::shared_ptr<jet::Database> project_database(const std::string& path);

}  // namespace pz
