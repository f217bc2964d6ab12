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
    EXPECT_EQ(d.frameGeometry().center(), main.seen().center());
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
    EXPECT_EQ(tool->frameGeometry().bottomRight(), main.seen().bottomRight());
    tool->show();
    tool->move(main.seen().topLeft() + QPoint(200, 100));   // the user's move
    tool.reset();
    auto again = std::make_unique<QWidget>(nullptr, Qt::Tool);
    again->setObjectName("Palette");
    again->resize(120, 200);
    EXPECT_TRUE(restore_place(*again));
    EXPECT_EQ(again->pos(), main.seen().topLeft() + QPoint(200, 100));
    forget_places();
}
