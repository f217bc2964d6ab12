// Single-instance windows: created on first use, dropped on unload or close; modal windows run
// through the scripted runner without blocking; child windows open in the MDI area.
#include "platform/forms/mdi.h"
#include "platform/forms/placement.h"
#include "platform/forms/scripted.h"
#include "platform/forms/single_instance.h"
#include "platform/forms/test_application.h"

#include <QDialog>
#include <QMainWindow>
#include <QMenuBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace forms;

namespace {

int loads = 0;
int unloads = 0;

class SAMPLEDLG : public QDialog, public SingleInstance<SAMPLEDLG> {
public:
    SAMPLEDLG() {
        setObjectName("SAMPLEDLG");
        ++loads;   // the load step
    }
    ~SAMPLEDLG() override { ++unloads; }
    void Command1_Click() { accept(); }
};

class CHILDWIN : public QWidget, public SingleInstance<CHILDWIN> {
public:
    CHILDWIN() { setAttribute(Qt::WA_DeleteOnClose); }
};

}  // namespace

TEST(SingleInstance, CreatedOnFirstUseDroppedOnUnload) {
    loads = unloads = 0;
    EXPECT_FALSE(SAMPLEDLG::loaded());
    SAMPLEDLG& a = SAMPLEDLG::instance();
    SAMPLEDLG& b = SAMPLEDLG::instance();
    EXPECT_EQ(&a, &b);
    EXPECT_TRUE(SAMPLEDLG::loaded());
    EXPECT_EQ(loads, 1);
    SAMPLEDLG::unload();
    EXPECT_FALSE(SAMPLEDLG::loaded());
    EXPECT_EQ(unloads, 1);
    SAMPLEDLG::unload();   // unloading a window that is not loaded does nothing
    EXPECT_EQ(unloads, 1);
}

TEST(SingleInstance, ModalRunsThroughTheScriptAndDropsTheWindow) {
    ScriptedServices s;
    loads = unloads = 0;
    s.dialogs.on("SAMPLEDLG", [](QDialog& d) {
        static_cast<SAMPLEDLG&>(d).Command1_Click();
        return d.result();
    });
    EXPECT_EQ(show_modal<SAMPLEDLG>(), QDialog::Accepted);
    EXPECT_FALSE(SAMPLEDLG::loaded());
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(unloads, 1);
    ASSERT_EQ(s.dialogs.shown(), std::vector<std::string>{"SAMPLEDLG"});
}

TEST(SingleInstance, UnscriptedModalIsRejectedAtOnce) {
    ScriptedServices s;
    EXPECT_EQ(show_modal<SAMPLEDLG>(), QDialog::Rejected);
    EXPECT_FALSE(SAMPLEDLG::loaded());
}

TEST(Mdi, ChildWindowOpensOnceAndIsDroppedWhenClosed) {
    QMdiArea area;
    set_mdi_area(&area);
    QMdiSubWindow* f1 = show_mdi_child(CHILDWIN::instance());
    QMdiSubWindow* f2 = show_mdi_child(CHILDWIN::instance());
    ASSERT_NE(f1, nullptr);
    EXPECT_EQ(f1, f2);
    EXPECT_EQ(area.subWindowList().size(), 1);
    f1->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(CHILDWIN::loaded());
    EXPECT_EQ(area.subWindowList().size(), 0);
    set_mdi_area(nullptr);
}

TEST(Mdi, DialogsOpenOverTheRunningModalWindowElseTheMainWindow) {
    QMainWindow main;
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    main.show();
    set_mdi_area(area);
    QWidget palette(nullptr, Qt::Tool);   // a floating tool window, perhaps the active one
    palette.show();
    palette.activateWindow();
    EXPECT_EQ(dialog_parent(), &main);
    QDialog modal(&main);
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    EXPECT_EQ(dialog_parent(), &modal);
    modal.hide();
    set_mdi_area(nullptr);
}

// A window placed by hand (no layout) keeps the size it gave itself: the new frame fits around it
// instead of shrinking to its title bar.
TEST(Mdi, NewFrameFitsAroundTheWindowsOwnSize) {
    QMdiArea area;
    area.resize(1000, 800);
    area.show();
    set_mdi_area(&area);
    CHILDWIN& w = CHILDWIN::instance();
    auto* button = new QPushButton("Compute", &w);
    button->setGeometry(300, 200, 80, 24);
    w.resize(400, 300);
    QMdiSubWindow* frame = show_mdi_child(w);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(w.size(), QSize(400, 300));
    EXPECT_GE(frame->width(), 400);
    EXPECT_GE(frame->height(), 300);
    frame->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    set_mdi_area(nullptr);
}

namespace {

// A main window of 700 x 500 at 40, 30 on the screen: a menu bar over an MDI area.
class MainWithArea : public QMainWindow {
public:
    MainWithArea() {
        menuBar()->addMenu("File");
        area = new QMdiArea(this);
        setCentralWidget(area);
        setGeometry(40, 30, 700, 500);
        show();
        set_mdi_area(area);
    }
    ~MainWithArea() override { set_mdi_area(nullptr); }
    QRect seen() const { return QRect(area->viewport()->mapToGlobal(QPoint(0, 0)), area->viewport()->size()); }
    QMdiArea* area = nullptr;
};

class PLACEDDLG : public QDialog {
public:
    PLACEDDLG() { setObjectName("PLACEDDLG"); }
};

}  // namespace

TEST(Placement, TheVisibleAreaIsTheMdiAreaBelowTheMenus) {
    MainWithArea main;
    EXPECT_EQ(visible_area(), main.seen());
    EXPECT_GE(visible_area().top(), main.menuBar()->mapToGlobal(QPoint(0, main.menuBar()->height())).y());
}

// However many children open, each frame lies whole inside the MDI area, a new one centred.
TEST(Placement, ChildWindowsOpenWholeInsideTheMdiArea) {
    MainWithArea main;
    std::vector<std::unique_ptr<QWidget>> windows;
    for (int i = 0; i < 4; ++i) {
        windows.push_back(std::make_unique<QWidget>());
        windows.back()->resize(420, 260);
        QMdiSubWindow* frame = show_mdi_child(*windows.back());
        ASSERT_NE(frame, nullptr);
        const QRect inside = main.area->viewport()->rect();
        EXPECT_TRUE(inside.contains(frame->geometry())) << i;
        EXPECT_EQ(frame->geometry().center().x(), inside.center().x()) << i;
    }
    // Shown again after the user moved it, a child stays where it was put.
    QMdiSubWindow* frame = mdi_frame(*windows.front());
    frame->move(5, 7);
    show_mdi_child(*windows.front());
    EXPECT_EQ(frame->pos(), QPoint(5, 7));
    for (auto& w : windows) delete mdi_frame(*w);
    for (auto& w : windows) w.release();
}

// A dialog centred, placed beyond the main window or larger than it opens inside the visible area.
TEST(Placement, DialogsOpenInsideTheVisibleArea) {
    MainWithArea main;
    ScriptedServices s;
    QRect shown;
    s.dialogs.on("PLACEDDLG", [&shown](QDialog& d) {
        shown = d.frameGeometry();
        return int(QDialog::Accepted);
    });
    struct Case {
        const char* what;
        QPoint at;
        QSize size;
    };
    for (const Case& c : {Case{"unplaced", {}, {300, 200}}, Case{"right of the main window", {1245, 40}, {300, 200}},
                          Case{"over the menus", {0, 0}, {300, 200}}}) {
        PLACEDDLG d;
        d.resize(c.size);
        if (c.what != std::string("unplaced")) d.move(c.at);
        services().dialogs().run(d);
        EXPECT_TRUE(main.seen().contains(shown)) << c.what;
    }
    PLACEDDLG d;
    d.resize(300, 200);
    centre_in_view(d);
    d.show();   // framed as the main window is
    EXPECT_EQ(d.frameGeometry().center(), main.seen().center());
    d.hide();
    // Larger than the area: at its top left.
    d.resize(2000, 2000);
    keep_in_view(d);
    EXPECT_EQ(d.pos(), main.seen().topLeft());
}

// A window made again under the same name goes back where the user last moved it.
TEST(Placement, AWindowMadeAgainGoesBackWhereTheUserPutIt) {
    MainWithArea main;
    forget_places();
    auto tool = std::make_unique<QWidget>(nullptr, Qt::Tool);
    tool->setObjectName("Palette");
    tool->resize(120, 200);
    EXPECT_FALSE(restore_place(*tool));
    place_bottom_right(*tool);
    tool->show();   // framed as the main window is
    EXPECT_EQ(tool->frameGeometry().bottomRight(), main.seen().bottomRight());
    tool->move(main.seen().topLeft() + QPoint(200, 100));   // the user's move
    tool.reset();
    auto again = std::make_unique<QWidget>(nullptr, Qt::Tool);
    again->setObjectName("Palette");
    again->resize(120, 200);
    EXPECT_TRUE(restore_place(*again));
    EXPECT_EQ(again->pos(), main.seen().topLeft() + QPoint(200, 100));
    forget_places();
}

// A window of 400 x 300 (or as given) in an area of 1000 x 700 at 0, 0; the overview at the top
// right and the palette in the bottom right corner, as the diagram window puts them. The largest
// rectangle clear of both is then x 0..749, y 0..589 (750 x 590); the window is centred in it.
TEST(Placement, ChildWindowsOpenCentredClearOfTheFloatingWindows) {
    const QRect area(0, 0, 1000, 700);
    const QRect overview(750, 50, 200, 150);
    const QRect palette(550, 590, 450, 110);
    struct Case {
        const char* what;
        std::vector<QRect> floating;
        QSize size;
        double divisor;
        QPoint expected;
    };
    const std::vector<Case> cases = {
        {"none: centred in the area", {}, {400, 300}, 2.0, {300, 200}},
        // (750 - 400) / 2 = 175; 590 / 2 - 300 / 2 = 145.
        {"overview and palette", {overview, palette}, {400, 300}, 2.0, {175, 145}},
        // 590 / 2.62 - 150 = 75.19.
        {"set higher", {overview, palette}, {400, 300}, 2.62, {175, 75}},
        // Too tall for 750 x 590: left of the palette, x 0..549 over the whole height (550 x 700):
        // (550 - 400) / 2 = 75; 350 - 325 = 25.
        {"too tall for the largest", {overview, palette}, {400, 650}, 2.0, {75, 25}},
        // Moved by the user to the left: right of it, x 200..999 (800 x 700): 200 + 200 = 400.
        {"overview moved left", {QRect(0, 250, 200, 200)}, {400, 300}, 2.0, {400, 200}},
        {"overview beyond the area", {QRect(1100, 0, 200, 200)}, {400, 300}, 2.0, {300, 200}},
        // No clear rectangle holds 900 x 600: centred in the whole area, (1000 - 900) / 2 = 50.
        {"no clear place: centred", {overview, palette}, {900, 600}, 2.0, {50, 50}},
    };
    for (const Case& c : cases) EXPECT_EQ(centred_clear_of(area, c.size, c.floating, c.divisor), c.expected) << c.what;
}

// A window that grew moves the least it needs to clear the overview and the palette placed as above.
TEST(Placement, AGrownWindowMovesTheLeastToClearTheFloatingWindows) {
    const QRect area(0, 0, 1000, 700);
    const std::vector<QRect> floating = {QRect(750, 50, 200, 150), QRect(550, 590, 450, 110)};
    struct Case {
        const char* what;
        QRect window;
        QPoint expected;
    };
    const std::vector<Case> cases = {
        {"clear: stays", QRect(100, 100, 400, 300), {100, 100}},
        // Into the overview and the palette: below the overview (y 200..589, the whole width) holds
        // 680 x 373 with a move of 17 down; left of the overview (x 0..749) only with 72 left.
        {"grown under both", QRect(142, 183, 680, 373), {142, 200}},
        // No clear place holds 900 x 650: only kept whole in the area, x 1000 - 900, y 700 - 650.
        {"no clear place", QRect(200, 100, 900, 650), {100, 50}},
    };
    for (const Case& c : cases) EXPECT_EQ(nearest_clear_of(area, c.window, floating), c.expected) << c.what;
}

// A child frame opens clear of a shown floating window, and over it once that is hidden.
TEST(Placement, AChildFrameOpensClearOfAShownFloatingWindow) {
    MainWithArea main;
    auto tool = std::make_unique<QWidget>(nullptr, Qt::Tool);
    tool->resize(200, 150);
    tool->move(main.seen().topRight() - QPoint(250, -20));
    tool->show();
    keep_clear_of(*tool);
    const auto opened = [&main] {
        auto* w = new QWidget;
        w->resize(300, 200);
        QMdiSubWindow* frame = show_mdi_child(*w);
        const QRect at(main.area->viewport()->mapToGlobal(frame->pos()), frame->size());
        delete frame;
        return at;
    };
    const QRect clear = opened();
    EXPECT_FALSE(clear.intersects(tool->frameGeometry()));
    EXPECT_TRUE(main.seen().contains(clear));
    tool->hide();
    EXPECT_EQ(opened().center().x(), main.seen().center().x());
}

// A child window unloaded (as renumbering drops the diagram window) takes its frame with it: an
// empty frame would stay in the MDI area and come to the front when another child closes.
TEST(Mdi, AChildWindowUnloadedTakesItsFrame) {
    MainWithArea main;
    auto* other = new QWidget;
    other->resize(300, 200);
    show_mdi_child(*other);
    show_mdi_child(CHILDWIN::instance());
    ASSERT_EQ(main.area->subWindowList().size(), 2);
    CHILDWIN::unload();
    EXPECT_FALSE(CHILDWIN::loaded());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(main.area->subWindowList().size(), 1);
    EXPECT_EQ(main.area->subWindowList().front()->widget(), other);
    delete mdi_frame(*other);
}

// With one child maximised, the next opens in a frame of its own size, with its caption, and the
// maximised one gets its own size back.
TEST(Mdi, AChildOpensFramedBesideAMaximisedOne) {
    MainWithArea main;
    auto* flow_lines = new QWidget;
    flow_lines->resize(300, 200);
    QMdiSubWindow* maximised = show_mdi_child(*flow_lines);
    maximised->showMaximized();
    ASSERT_TRUE(maximised->isMaximized());
    auto* next = new QWidget;
    next->setWindowTitle("Next");
    next->resize(320, 180);
    QMdiSubWindow* frame = show_mdi_child(*next);
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->isMaximized());
    EXPECT_FALSE(maximised->isMaximized());
    EXPECT_EQ(next->size(), QSize(320, 180));
    EXPECT_TRUE(main.area->viewport()->rect().contains(frame->geometry()));
    delete frame;
    delete maximised;
}

// The diagram's floating windows go with the main window when it moves (as a window manager moves
// it after it is shown): the same place in its visible area, before they are shown and after.
TEST(Placement, FloatingWindowsGoWithTheMainWindow) {
    MainWithArea main;
    auto shown = std::make_unique<QWidget>(nullptr, Qt::Tool);
    shown->resize(200, 150);
    place_in_view(*shown, QPoint(300, 40));
    shown->show();
    auto hidden = std::make_unique<QWidget>(nullptr, Qt::Tool);
    hidden->resize(120, 80);
    place_in_view(*hidden, QPoint(20, 200));
    keep_clear_of(*shown);
    keep_clear_of(*hidden);
    const QPoint area_before = main.seen().topLeft();
    ASSERT_EQ(shown->pos(), area_before + QPoint(300, 40));
    main.move(main.pos() + QPoint(37, 51));
    // The move comes back from the platform.
    for (int i = 0; i < 100 && main.seen().topLeft() == area_before; ++i) QCoreApplication::processEvents();
    ASSERT_EQ(main.seen().topLeft(), area_before + QPoint(37, 51));
    EXPECT_EQ(shown->pos(), main.seen().topLeft() + QPoint(300, 40));
    EXPECT_EQ(hidden->pos(), main.seen().topLeft() + QPoint(20, 200));
}
