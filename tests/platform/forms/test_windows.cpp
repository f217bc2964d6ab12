// Single-instance windows: created on first use, dropped on unload or close; modal windows run
// through the scripted runner without blocking; child windows open in the MDI area.
#include "platform/forms/mdi.h"
#include "platform/forms/scripted.h"
#include "platform/forms/single_instance.h"
#include "platform/forms/test_application.h"

#include <QDialog>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include <gtest/gtest.h>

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
