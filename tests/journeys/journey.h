// The journeys: the program's own main window, started as main.cpp starts it, on an X server of its
// own, driven only by mouse and key events at the points where the user sees each control. Each
// control is found by its point first: QApplication::widgetAt there must be the control (a hidden,
// covered or blank window fails that check), and the event goes to the widget found, at that point.
//
// A step (step()) names what the user does; every failure message names the step and the widget.
// look() ends a step: every window lies within the screen and the main window's visible area, every
// other window lies above the main window in the stacking order, the captions of the windows shown
// are whole, and a picture of the screen goes to <build>/screens/journey_<n>_<picture>.png
// (screens/openbox/ under the window manager).
//
// Every journey runs twice: on a bare X server and under a window manager (openbox), which moves
// the main window after it is shown, frames the windows and raises what is clicked.
#pragma once

#include "support/test_project.h"

#include <gtest/gtest.h>

#include <QPoint>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAbstractButton;
class QAction;
class QComboBox;
class QGraphicsView;
class QMenu;
class QTableView;
class QWidget;

namespace netdiagram {
class NetDiagram;
}
namespace pz {
class MDIForm1;
}

namespace pz::journey {

// Whether a window manager manages the journey's display (set once by the journeys' main).
void set_window_manager(bool running);
bool under_window_manager();

// What a modal window's driver is given: the window, found as the active modal widget.
using ModalDriver = std::function<void(QWidget& dialog)>;

class Journey : public ::testing::Test {
protected:
    explicit Journey(int number) : number_(number) {}
    void SetUp() override;
    void TearDown() override;

    // ---- files of this journey (its own folder, which is also HOME and the settings folder)
    std::string file(const std::string& name) const { return dir_->file(name); }
    // A copy of the sample project under name in the journey's folder.
    std::string sample_copy(const std::string& name);
    // The seed database new projects are made from.
    static std::string seed_file();

    // ---- the program
    // Starts the main window as main.cpp does, with the project on the command line ("" for none):
    // the welcome window's "Continue" is clicked, and the project (if any) is waited for, and the
    // main window for where the window manager puts it.
    MDIForm1& start(const std::string& project);
    MDIForm1& main_window() const;

    // ---- steps
    void step(const std::string& name);
    // Ends a step: windows placed and above the main window, captions whole, a picture saved as
    // journey_<n>_<picture>.png.
    void look(const std::string& picture);
    // Waits until the window manager has framed the main window and moves it no more (at once
    // without a window manager): where windows lie is judged after that.
    void settle_main_window();
    // A real click (through the X server, seen by the window manager, which raises the main
    // window) on a free part of the main window's window area; then every other window must still
    // lie above the main window.
    void click_main_window();
    // Every shown top-level window other than the main window lies above it in the stacking order.
    void expect_above_main_window();
    // Under a window manager: waits (at most 2 s) until it manages exactly the windows shown, so
    // that what the screen shows at a point is what the program has shown.
    void wait_for_window_manager() const;
    // "step 3 (Open the project)" for failure messages.
    std::string where() const;
    static std::string describe(const QWidget* w);

    // ---- finding and reaching controls
    // A window just opened is shown on the screen (a failure otherwise).
    void expect_exposed(QWidget& window);
    // The global point of a local point of w.
    static QPoint global(const QWidget& w, QPoint local);
    // The widget the user reaches at the global point; a failure naming `what` unless it is `expected`
    // or a child of it. Returns the widget found (nullptr on failure).
    QWidget* reach(const QWidget& expected, QPoint local, const std::string& what);
    // The window of w made the active one, as a window manager does on a click.
    void activate(QWidget& w);
    // A left click (or a double click) where the user sees w (its centre by default).
    void click(QWidget& w, const std::string& what, QPoint local = QPoint(-1, -1));
    void double_click(QWidget& w, const std::string& what, QPoint local = QPoint(-1, -1));
    // Press, moves and release from one local point of w to another, all at points reached as above.
    void drag(QWidget& w, QPoint from, QPoint to, const std::string& what);
    // The push button (or any button) of a window with the caption shown (ampersands ignored).
    QAbstractButton* button(QWidget& window, const QString& caption);
    void click_button(QWidget& window, const QString& caption);
    // A menu of the menu bar, then its item (a submenu's item: menu, submenu, item).
    void menu(QMenu& menu, QAction& item);
    void menu(QMenu& menu, QMenu& submenu, QAction& item);
    // An entry of a combo box, chosen from its drop-down list: a click on its arrow, then on the entry.
    void choose(QComboBox& box, const QString& entry, const std::string& what);
    // A command of the menu bar itself (no menu under it).
    void menu_bar_command(QAction& command);
    // The point of a cell of a grid (the centre of the cell), in its viewport.
    static QPoint cell_point(QTableView& grid, int row, int column);
    // The point of a diagram position (scene coordinates) in a graphics view's viewport.
    static QPoint scene_point(QGraphicsView& view, QPointF scene);

    // ---- keys, sent to the widget that has the focus
    void type(const QString& text);
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // A click into a text field, its text selected and replaced by typing.
    void fill(QWidget& field, const QString& text, const std::string& what);

    // ---- waiting
    // Polls until done() holds (events processed meanwhile) or the time is up; a failure naming
    // `what` when the time is up.
    bool wait_for(const std::function<bool()>& done, const std::string& what, int ms = 20000);
    // The visible window (top level or child of the main window) with the object name, or nullptr.
    static QWidget* shown_window(const QString& object_name);
    QWidget* wait_window(const QString& object_name, int ms = 20000);

    // ---- modal windows (a modal window's own event loop runs inside the trigger)
    // Runs trigger (a click) and drives each modal window it opens, in turn, with the next driver.
    // A driver must close its window (by a click); a window still open after its driver, or a driver
    // whose window never came, is a failure, and the window is closed so that the journey goes on.
    void modal(const std::function<void()>& trigger, const std::vector<ModalDriver>& drivers,
               const std::string& what);
    // The text of a message box (empty for any other window).
    static std::string message_text(QWidget& dialog);
    // A driver that expects a message box whose text holds `part` and presses the button `caption`.
    ModalDriver answer(const std::string& part, const QString& caption = QStringLiteral("OK"));
    // A driver for a file dialog: types the path into its file name field and presses its accept button.
    ModalDriver choose_file(const std::string& path);

    // ---- steps several journeys take
    // Edit > Storm Sewer System Add/Delete/Rename: a system added by its name, which becomes the
    // current system.
    void add_system(const std::string& name);
    // The diagram control and the viewport where it is drawn.
    static netdiagram::NetDiagram& diagram();
    static QWidget& diagram_viewport();
    // A class button of the tools palette, clicked where it is shown.
    void palette(const QString& caption);
    // The viewport point where the user sees a shape (its centre), by the shape's name.
    QPoint shape_point(const std::string& name);

    // The editor's Outfall/System page, reached by a click on the shape of one node: the storm
    // event's return period chosen and the system's default runoff coefficient of area 1 typed; a
    // click on another node's shape writes them.
    void set_storm_event(const QString& years, const QString& runoff_c, const std::string& node,
                         const std::string& other_node);

    // Windows for look()'s caption check: every visible top level and child of the main window.
    std::vector<QWidget*> shown_windows() const;

    const int number_;

private:
    void watch_modals();

    std::unique_ptr<pz::test::TempDir> dir_;
    std::string step_;
    int step_number_ = 0;
    std::vector<QPointer<QWidget>> driven_;   // modal windows a driver is working on
    std::unique_ptr<QObject> watchdog_;
};

}  // namespace pz::journey
