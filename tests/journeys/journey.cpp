#include "journeys/journey.h"

#include "app/program.h"
#include "diagram/windows/Diagi.h"
#include "editor/windows/EDIT_NR.h"
#include "platform/forms/text_box.h"
#include "platform/netdiagram/diagram_scene.h"
#include "platform/netdiagram/diagram_view.h"
#include "platform/netdiagram/entity_item.h"
#include "platform/netdiagram/net_diagram.h"
#include "platform/netdiagram/tools_palette_window.h"
#include "platform/forms/mdi.h"
#include "shell/windows/MDIForm1.h"
#include "support/caption_check.h"
#include "journeys/x_server.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGraphicsView>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace pz::journey {

namespace {
bool window_manager_ = false;
}

void set_window_manager(bool running) { window_manager_ = running; }
bool under_window_manager() { return window_manager_; }

using pz_test::screens_folder;

namespace {

QString plain_caption(QString s) {
    s.remove(QLatin1Char('&'));
    return s.trimmed();
}

bool is_within(const QWidget* w, const QWidget& ancestor) {
    for (; w != nullptr; w = w->parentWidget())
        if (w == &ancestor) return true;
    return false;
}

// How long a modal window nobody drives may stay before it counts as unexpected and is closed.
constexpr int UNEXPECTED_MODAL_MS = 4000;

}  // namespace

void Journey::SetUp() {
    dir_ = std::make_unique<pz::test::TempDir>();
    // The journey's own home and settings folders.
    std::filesystem::create_directories(dir_->file("config"));
    setenv("HOME", dir_->path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", dir_->file("config").c_str(), 1);
    setenv("PYMOZQ_SYSTEM_DIR", dir_->path().c_str(), 1);
    watch_modals();
}

void Journey::TearDown() {
    // A modal window left open would hold the unload; close whatever is still up.
    for (int i = 0; i < 10 && QApplication::activeModalWidget() != nullptr; ++i) {
        QApplication::activeModalWidget()->close();
        QApplication::processEvents();
    }
    watchdog_.reset();
    pz::MDIForm1::unload();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Journey::watch_modals() {
    auto timer = std::make_unique<QTimer>();
    auto* t = timer.get();
    t->setInterval(250);
    auto seen = std::make_shared<QPointer<QWidget>>();
    auto since = std::make_shared<QElapsedTimer>();
    QObject::connect(t, &QTimer::timeout, [this, seen, since] {
        QWidget* m = QApplication::activeModalWidget();
        for (const auto& d : driven_)
            if (d == m) m = nullptr;
        if (m == nullptr) {
            *seen = nullptr;
            return;
        }
        if (*seen != m) {
            *seen = m;
            since->start();
            return;
        }
        if (since->elapsed() < UNEXPECTED_MODAL_MS) return;
        ADD_FAILURE() << where() << ": an unexpected window stayed open: " << describe(m) << " \""
                      << m->windowTitle().toStdString() << "\" " << message_text(*m);
        *seen = nullptr;
        m->close();
    });
    t->start();
    watchdog_ = std::move(timer);
}

std::string Journey::sample_copy(const std::string& name) {
    const std::string from = pz::test::sample_project_file();
    const std::string to = file(name);
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
    return to;
}

std::string Journey::seed_file() {
    const char* data = std::getenv("PZ_DATA_DIR");
    return std::string(data != nullptr ? data : "") + "/seedv3.mdb";
}

MDIForm1& Journey::start(const std::string& project) {
    step("start the program" + (project.empty() ? std::string() : " with " + project));
    bool started = false;
    // The welcome window is modal and comes first; its "Continue" is clicked where it is shown.
    modal([&] { started = pz::start_main_window(project); },
          {[&](QWidget& welcome) { click_button(welcome, "Continue"); }}, "the welcome window");
    EXPECT_TRUE(started) << where() << ": the main window was not started";
    MDIForm1& w = MDIForm1::instance();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&w)) << where() << ": the main window is not shown";
    if (!project.empty())
        wait_for([&] { return w.project_open(); }, "the project " + project + " to open");
    settle_main_window();
    return w;
}

void Journey::settle_main_window() {
    if (!under_window_manager()) return;
    MDIForm1& w = main_window();
    // Framed (the frame reaches past the window) and in the same place for a while.
    QRect last;
    int same = 0;
    wait_for(
        [&] {
            const QRect now = w.frameGeometry();
            same = now == last && now != w.geometry() ? same + 1 : 0;
            last = now;
            return same >= 20;
        },
        "the window manager to settle the main window", 10000);
}

void Journey::expect_above_main_window() {
    MDIForm1& main = main_window();
    const std::vector<std::uint32_t> order = x::stacking_order();
    const auto position = [&](const QWidget* w) {
        const auto it = std::find(order.begin(), order.end(), static_cast<std::uint32_t>(w->winId()));
        return it == order.end() ? -1 : static_cast<int>(it - order.begin());
    };
    const int main_at = position(&main);
    ASSERT_GE(main_at, 0) << where() << ": the main window is not in the stacking order";
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == &main || !w->isVisible() || w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup) continue;
        EXPECT_GT(position(w), main_at) << where() << ": " << describe(w) << " \"" << w->windowTitle().toStdString()
                                        << "\" lies behind the main window";
    }
}

void Journey::click_main_window() {
    MDIForm1& main = main_window();
    QMdiArea* area = forms::mdi_area();
    ASSERT_NE(area, nullptr) << where();
    // A point of the window area that no child window and no floating window covers, else of the
    // tool bar's free part.
    QWidget* free = nullptr;
    QPoint at(-1, -1);
    for (QWidget* candidate : {area->viewport(), static_cast<QWidget*>(main.SSPanel1)}) {
        const QRect inside = candidate->rect();
        for (int y = inside.bottom() - 4; y > inside.top() && free == nullptr; y -= 8)
            for (int x = inside.right() - 4; x > inside.left(); x -= 8)
                if (QApplication::widgetAt(candidate->mapToGlobal(QPoint(x, y))) == candidate) {
                    free = candidate;
                    at = QPoint(x, y);
                    break;
                }
        if (free != nullptr) break;
    }
    ASSERT_NE(free, nullptr) << where() << ": no free part of the main window to click";
    bool released = false;
    struct Seen : QObject {
        bool& released;
        explicit Seen(bool& r) : released(r) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::MouseButtonRelease) released = true;
            return false;
        }
    } seen(released);
    free->installEventFilter(&seen);
    ASSERT_TRUE(x::real_click(free->mapToGlobal(at))) << where() << ": the click did not reach the X server";
    // The window manager takes the click first (and raises the window), then lets it go on.
    wait_for([&] { return released; }, "the click on the main window to arrive", 5000);
    free->removeEventFilter(&seen);
    QApplication::processEvents();
    if (under_window_manager())
        wait_for([&] { return main.isActiveWindow(); }, "the main window to become the active window", 5000);
    expect_above_main_window();
}

MDIForm1& Journey::main_window() const { return MDIForm1::instance(); }

void Journey::step(const std::string& name) {
    ++step_number_;
    step_ = name;
    QApplication::processEvents();
}

std::string Journey::where() const {
    return "journey " + std::to_string(number_) + " step " + std::to_string(step_number_) + " (" + step_ + ")";
}

std::string Journey::describe(const QWidget* w) {
    if (w == nullptr) return "nothing";
    std::string name = w->objectName().toStdString();
    std::string out = std::string(w->metaObject()->className()) + (name.empty() ? "" : " " + name);
    if (auto* b = qobject_cast<const QAbstractButton*>(w); b != nullptr && !b->text().isEmpty())
        out += " \"" + b->text().toStdString() + "\"";
    const QWidget* top = w->window();
    if (top != w) out += " in " + describe(top);
    return out;
}

void Journey::expect_exposed(QWidget& window) {
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window)) << where() << ": " << describe(&window) << " is not shown";
}

QPoint Journey::global(const QWidget& w, QPoint local) { return w.mapToGlobal(local); }

void Journey::wait_for_window_manager() const {
    if (!under_window_manager()) return;
    // The window manager has caught up when it manages exactly the windows shown: a window just
    // shown is mapped, the frame of one just closed is gone (menus and tips are not its).
    const auto caught_up = [] {
        std::vector<std::uint32_t> shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowType() != Qt::ToolTip && w->windowType() != Qt::Popup)
                shown.push_back(static_cast<std::uint32_t>(w->winId()));
        std::vector<std::uint32_t> managed = x::stacking_order();
        std::sort(shown.begin(), shown.end());
        std::sort(managed.begin(), managed.end());
        return shown == managed;
    };
    QElapsedTimer clock;
    clock.start();
    while (!caught_up() && clock.elapsed() < 5000) QTest::qWait(10);
}

QWidget* Journey::reach(const QWidget& expected, QPoint local, const std::string& what) {
    wait_for_window_manager();
    const QPoint at = global(expected, local);
    // A window just opened can take a moment to be mapped and raised on a loaded machine: the user
    // waits for it too. A control still covered or hidden after that is a failure.
    QWidget* found = QApplication::widgetAt(at);
    QElapsedTimer clock;
    clock.start();
    while ((found == nullptr || !is_within(found, expected)) && clock.elapsed() < 5000) {
        QTest::qWait(20);
        found = QApplication::widgetAt(at);
    }
    if (found == nullptr || !is_within(found, expected)) {
        ADD_FAILURE() << where() << ": " << what << ": at (" << at.x() << "," << at.y() << ") the user sees "
                      << describe(found) << ", not " << describe(&expected)
                      << (expected.isVisible() ? "" : " (which is hidden)");
        return nullptr;
    }
    return found;
}

void Journey::activate(QWidget& w) {
    // The click goes to the widget, not through the X server: the journey makes its window the
    // active one, as a window manager does (and asks the window manager, when there is one).
    QWidget* window = w.window();
    if (window->isActiveWindow() || window->windowType() == Qt::Popup) return;
    window->activateWindow();
    wait_for([&] { return window->isActiveWindow(); }, describe(window) + " to become the active window", 2000);
}

void Journey::click(QWidget& w, const std::string& what, QPoint local) {
    if (local == QPoint(-1, -1)) local = w.rect().center();
    QWidget* found = reach(w, local, what);
    if (found == nullptr) return;
    activate(*found);
    const QPoint there = found->mapFromGlobal(global(w, local));
    QTest::mouseMove(found, there);
    QTest::mouseClick(found, Qt::LeftButton, Qt::NoModifier, there);
}

void Journey::double_click(QWidget& w, const std::string& what, QPoint local) {
    if (local == QPoint(-1, -1)) local = w.rect().center();
    QWidget* found = reach(w, local, what);
    if (found == nullptr) return;
    const QPoint there = found->mapFromGlobal(global(w, local));
    QPointer<QWidget> target(found);
    QTest::mouseClick(found, Qt::LeftButton, Qt::NoModifier, there);
    if (target) QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, there);
}

void Journey::drag(QWidget& w, QPoint from, QPoint to, const std::string& what) {
    QWidget* found = reach(w, from, what);
    if (found == nullptr) return;
    activate(*found);
    const QPoint start = found->mapFromGlobal(global(w, from));
    QTest::mouseMove(found, start);
    QTest::mousePress(found, Qt::LeftButton, Qt::NoModifier, start);
    // A few moves on the way, as the mouse sends them.
    for (int i = 1; i <= 4; ++i) {
        const QPoint p = from + (to - from) * i / 4;
        QMouseEvent move(QEvent::MouseMove, QPointF(found->mapFromGlobal(global(w, p))), QPointF(global(w, p)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(found, &move);
        QApplication::processEvents();
    }
    QTest::mouseRelease(found, Qt::LeftButton, Qt::NoModifier, found->mapFromGlobal(global(w, to)));
}

QAbstractButton* Journey::button(QWidget& window, const QString& caption) {
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
        if (b->isVisible() && plain_caption(b->text()) == plain_caption(caption)) return b;
    return nullptr;
}

void Journey::click_button(QWidget& window, const QString& caption) {
    QAbstractButton* b = button(window, caption);
    if (b == nullptr) {
        ADD_FAILURE() << where() << ": " << describe(&window) << " shows no button \"" << caption.toStdString() << "\"";
        return;
    }
    click(*b, "the button \"" + caption.toStdString() + "\"");
}

void Journey::menu(QMenu& m, QAction& item) {
    QMenuBar* bar = main_window().menuBar();
    const std::string title = plain_caption(m.title()).toStdString();
    const QRect at = bar->actionGeometry(m.menuAction());
    click(*bar, "the menu \"" + title + "\"", at.center());
    if (!wait_for([&] { return QApplication::activePopupWidget() == &m; }, "the menu \"" + title + "\" to open", 5000))
        return;
    expect_exposed(m);
    EXPECT_TRUE(item.isEnabled()) << where() << ": " << title << " > " << plain_caption(item.text()).toStdString()
                                  << " is disabled";
    click(m, "the item \"" + plain_caption(item.text()).toStdString() + "\"", m.actionGeometry(&item).center());
}

void Journey::menu(QMenu& m, QMenu& submenu, QAction& item) {
    QMenuBar* bar = main_window().menuBar();
    const std::string title = plain_caption(m.title()).toStdString();
    click(*bar, "the menu \"" + title + "\"", bar->actionGeometry(m.menuAction()).center());
    if (!wait_for([&] { return QApplication::activePopupWidget() == &m; }, "the menu \"" + title + "\" to open", 5000))
        return;
    expect_exposed(m);
    const std::string sub = plain_caption(submenu.title()).toStdString();
    click(m, "the item \"" + sub + "\"", m.actionGeometry(submenu.menuAction()).center());
    if (!wait_for([&] { return QApplication::activePopupWidget() == &submenu; }, "the menu \"" + sub + "\" to open",
                  5000))
        return;
    expect_exposed(submenu);
    click(submenu, "the item \"" + plain_caption(item.text()).toStdString() + "\"",
          submenu.actionGeometry(&item).center());
}

void Journey::choose(QComboBox& box, const QString& entry, const std::string& what) {
    QStyleOptionComboBox option;
    option.initFrom(&box);
    option.editable = box.isEditable();
    const QRect arrow = box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, &box);
    click(box, what + ": its arrow", arrow.center());
    QAbstractItemView* list = box.view();
    if (!wait_for([&] { return list->isVisible(); }, what + ": its list to open", 5000)) return;
    const QModelIndex at = list->model()->index(box.findText(entry), 0);
    if (!at.isValid()) {
        ADD_FAILURE() << where() << ": " << what << " holds no \"" << entry.toStdString() << "\"";
        return;
    }
    list->scrollTo(at);
    const std::string item = what + ": \"" + entry.toStdString() + "\" in its list";
    click(*list->viewport(), item, list->visualRect(at).center());
    // A list just opened lets a click go by unless the pointer has travelled (on a loaded machine the
    // pointer's travel can come too late): a user who sees the list stay open clicks the entry again,
    // once the double-click time has passed. The next click must not land on an open list.
    QElapsedTimer clock;
    clock.start();
    while (list->isVisible() && clock.elapsed() < 1000) QTest::qWait(10);
    if (list->isVisible()) {
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        if (list->isVisible()) click(*list->viewport(), item, list->visualRect(at).center());
    }
    wait_for([&] { return !list->isVisible(); }, what + ": its list to close", 10000);
}

void Journey::menu_bar_command(QAction& command) {
    QMenuBar* bar = main_window().menuBar();
    click(*bar, "the menu command \"" + plain_caption(command.text()).toStdString() + "\"",
          bar->actionGeometry(&command).center());
}

QPoint Journey::cell_point(QTableView& grid, int row, int column) {
    return grid.visualRect(grid.model()->index(row, column)).center();
}

QPoint Journey::scene_point(QGraphicsView& view, QPointF scene) { return view.mapFromScene(scene); }

void Journey::type(const QString& text) {
    // Key by key to the widget that has the focus then (the first key may open an editor).
    for (const QChar c : text) {
        QWidget* focus = QApplication::focusWidget();
        if (focus == nullptr) {
            ADD_FAILURE() << where() << ": no widget has the focus to type \"" << text.toStdString() << "\" into";
            return;
        }
        QTest::keyClicks(focus, QString(c));
        QApplication::processEvents();
    }
}

void Journey::key(int k, Qt::KeyboardModifiers modifiers) {
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr) {
        ADD_FAILURE() << where() << ": no widget has the focus for a key";
        return;
    }
    QTest::keyClick(focus, static_cast<Qt::Key>(k), modifiers);
}

void Journey::fill(QWidget& field, const QString& text, const std::string& what) {
    click(field, what);
    if (!wait_for([&] { return is_within(QApplication::focusWidget(), field); }, what + " to take the focus", 5000))
        return;
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_Delete);
    type(text);
}

bool Journey::wait_for(const std::function<bool()>& done, const std::string& what, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms) {
            ADD_FAILURE() << where() << ": waited " << ms << " ms for " << what;
            return false;
        }
        QTest::qWait(10);
    }
    return true;
}

QWidget* Journey::shown_window(const QString& object_name) {
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == object_name && w->isVisible() &&
            (w->isWindow() || qobject_cast<QMdiSubWindow*>(w->parentWidget()) != nullptr))
            return w;
    return nullptr;
}

QWidget* Journey::wait_window(const QString& object_name, int ms) {
    QWidget* found = nullptr;
    wait_for([&] { return (found = shown_window(object_name)) != nullptr; },
             "the window " + object_name.toStdString() + " to open", ms);
    if (found != nullptr) expect_exposed(*found->window());
    return found;
}

void Journey::modal(const std::function<void()>& trigger, const std::vector<ModalDriver>& drivers,
                    const std::string& what) {
    QPointer<QWidget> before = QApplication::activeModalWidget();
    std::size_t next = 0;
    bool driving = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (driving || next >= drivers.size()) return;
        QWidget* found = QApplication::activeModalWidget();
        if (found == nullptr || found == before || !found->isVisible()) return;
        QPointer<QWidget> m(found);
        driving = true;
        driven_.push_back(m);
        expect_exposed(*m);
        drivers[next++](*m);
        if (m && m->isVisible() && QApplication::activeModalWidget() == m) {
            ADD_FAILURE() << where() << ": " << what << ": " << describe(m) << " stayed open; closed by the test";
            m->close();
        }
        driven_.pop_back();
        driving = false;
    });
    poll.start();
    trigger();
    wait_for([&] { return next >= drivers.size() && !driving; },
             what + " (" + std::to_string(drivers.size() - next) + " of its windows never opened)", 30000);
    poll.stop();
}

std::string Journey::message_text(QWidget& dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(&dialog)) return box->text().toStdString();
    return {};
}

ModalDriver Journey::answer(const std::string& part, const QString& caption) {
    return [this, part, caption](QWidget& dialog) {
        const std::string text = message_text(dialog);
        EXPECT_NE(text.find(part), std::string::npos)
            << where() << ": the message shown is \"" << text << "\", not one about \"" << part << "\"";
        click_button(dialog, caption);
    };
}

ModalDriver Journey::choose_file(const std::string& path) {
    return [this, path](QWidget& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        if (files == nullptr) {
            ADD_FAILURE() << where() << ": a file dialog was expected, " << describe(&dialog) << " \""
                          << message_text(dialog) << "\" came";
            return;
        }
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (name == nullptr) {
            ADD_FAILURE() << where() << ": the file dialog has no file name field";
            return;
        }
        fill(*name, QString::fromStdString(path), "the file name field");
        auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        QAbstractButton* accept = box != nullptr ? box->buttons().value(0) : nullptr;
        if (box != nullptr) {
            for (QAbstractButton* b : box->buttons())
                if (box->buttonRole(b) == QDialogButtonBox::AcceptRole) accept = b;
        }
        if (accept == nullptr) {
            ADD_FAILURE() << where() << ": the file dialog has no accept button";
            return;
        }
        click(*accept, "the file dialog's \"" + plain_caption(accept->text()).toStdString() + "\" button");
    };
}

void Journey::add_system(const std::string& name) {
    MDIForm1& w = main_window();
    modal([&] { menu(*w.Edit_pulldown, *w.SS_ADD); },
          {[&](QWidget& systems) {
              auto* field = systems.findChild<forms::TextBox*>(QStringLiteral("Text1"));
              if (field == nullptr) {
                  ADD_FAILURE() << where() << ": the system window has no name field";
                  return;
              }
              fill(*field, QString::fromStdString(name), "the new system's name");
              look("new_system");
              click_button(systems, "Add");
              wait_for([&] { return w.current_system() == name; }, name + " to become the current system", 5000);
              click_button(systems, "Close");
          }},
          "the system window");
}

netdiagram::NetDiagram& Journey::diagram() { return *Diagi::instance().ndNetDiagram41; }

QWidget& Journey::diagram_viewport() { return *diagram().view().viewport(); }

void Journey::palette(const QString& caption) {
    QWidget& window = diagram().tools_palette();
    for (QToolButton* b : window.findChildren<QToolButton*>())
        if (b->isVisible() && b->text() == caption) {
            click(*b, "the tools palette's \"" + caption.toStdString() + "\"");
            return;
        }
    ADD_FAILURE() << where() << ": the tools palette shows no \"" << caption.toStdString() << "\"";
}

QPoint Journey::shape_point(const std::string& name) {
    palette::Entity* e = diagram().FindEntityByName(name);
    if (e == nullptr) {
        ADD_FAILURE() << where() << ": the diagram shows no " << name;
        return {};
    }
    auto* item = diagram().scene().entity_item(e->ObjectID);
    return scene_point(diagram().view(), item->sceneBoundingRect().center());
}

void Journey::set_storm_event(const QString& years, const QString& runoff_c, const std::string& node,
                              const std::string& other_node) {
    EDIT_NR& editor = EDIT_NR::instance();
    click(diagram_viewport(), "the node " + node, shape_point(node));
    if (!wait_for([&] { return EDIT_NR::visible_now(); }, "the editor to open", 5000)) return;
    QTabBar* tabs = editor.SSIndexTab1->tabBar();
    click(*tabs, "the editor's tab Outfall/System", tabs->tabRect(1).center());
    wait_for([&] { return editor.SSIndexTab1->currentIndex() == 1; }, "the editor's page Outfall/System", 5000);
    choose(*editor.Combo12[0], years, "the storm event's return period");
    fill(*editor.Text4, runoff_c, "the default runoff coefficient of area 1");
    look("storm_event");
    click(diagram_viewport(), "the node " + other_node, shape_point(other_node));
    QApplication::processEvents();
}

std::vector<QWidget*> Journey::shown_windows() const {
    std::vector<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowType() != Qt::ToolTip && w->windowType() != Qt::Popup) out.push_back(w);
    if (QMdiArea* area = forms::mdi_area())
        for (QMdiSubWindow* sub : area->subWindowList())
            if (sub->isVisible() && sub->widget() != nullptr) out.push_back(sub->widget());
    return out;
}

void Journey::look(const std::string& picture) {
    wait_for_window_manager();
    // Every window painted now, so that the picture shows what the user sees.
    QApplication::processEvents();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) w->repaint();
    QApplication::processEvents();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    MDIForm1& main = main_window();
    const QRect visible = main.frameGeometry() & screen;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || w->windowType() == Qt::ToolTip) continue;
        const QRect g = w->frameGeometry();
        EXPECT_TRUE(screen.contains(g)) << where() << ": " << describe(w) << " at (" << g.x() << "," << g.y() << " "
                                        << g.width() << "x" << g.height() << ") reaches outside the screen";
        if (w != &main && w->windowType() != Qt::Popup) {
            EXPECT_TRUE(visible.contains(g)) << where() << ": " << describe(w) << " at (" << g.x() << "," << g.y()
                                             << " " << g.width() << "x" << g.height()
                                             << ") reaches outside the main window";
        }
    }
    if (QMdiArea* area = forms::mdi_area()) {
        const QRect inside = area->viewport()->rect();
        for (QMdiSubWindow* sub : area->subWindowList()) {
            if (!sub->isVisible()) continue;
            const QRect g = sub->geometry();
            EXPECT_TRUE(inside.contains(g)) << where() << ": " << describe(sub->widget()) << " at (" << g.x() << ","
                                            << g.y() << " " << g.width() << "x" << g.height()
                                            << ") reaches outside the main window's window area";
        }
    }
    expect_above_main_window();
    for (QWidget* w : shown_windows())
        pz_test::expect_no_cut_captions(*w, where() + " " + describe(w));
    const std::string path = screens_folder() + "/journey_" + std::to_string(number_) + "_" + picture + ".png";
    EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(path), "PNG"))
        << where() << ": the picture " << path << " was not written";
}

}  // namespace pz::journey
