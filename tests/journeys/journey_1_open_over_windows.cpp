// Journey 1: the sample named on the command line (the diagram's floating windows inside the main
// window and above it, also after a click on it); a report preview and the computation windows
// open; another copy opened with File > Open Project: those windows close, and the main window
// stays whole (menu bar, tool bar, system selector, diagram) and usable.
#include "journeys/journey.h"

#include "platform/forms/combo_box.h"
#include "shell/windows/MDIForm1.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QListView>
#include <QMenuBar>

namespace pz::journey {
namespace {

class Journey1 : public Journey {
protected:
    Journey1() : Journey(1) {}

    // The main window as the user sees it whole: the menu bar at each menu's title, every tool
    // button under its icon, the system selector.
    void expect_whole(MDIForm1& w) {
        QMenuBar* bar = w.menuBar();
        for (QMenu* m : {w.File_Pulldown, w.Edit_pulldown, w.compute_pulldown, w.helpp})
            reach(*bar, bar->actionGeometry(m->menuAction()).center(), "the menu title " + m->title().toStdString());
        for (QWidget* b : std::initializer_list<QWidget*>{w.Command8, w.Command9, w.Command3[0], w.Command4,
                                                          w.Command3[1], w.Command13, w.Command1[1]}) {
            reach(*b, b->rect().center(), "the tool button " + b->objectName().toStdString());
            EXPECT_TRUE(b->isEnabled()) << where() << ": the tool button " << describe(b) << " is disabled";
        }
        reach(*w.Combo1, w.Combo1->rect().center(), "the system selector");
    }
};

TEST_F(Journey1, AnotherProjectOpenedOverReportAndComputationWindows) {
    const std::string first = sample_copy("first.mdb");
    const std::string second = sample_copy("second.mdb");
    MDIForm1& w = start(first);
    EXPECT_EQ(w.Combo1->text(), "MAIN") << where();
    EXPECT_NE(w.windowTitle().toStdString().find("first.mdb"), std::string::npos) << where() << ": caption "
                                                                                 << w.windowTitle().toStdString();
    expect_whole(w);
    look("1_started");

    step("a click on the main window: the diagram's overview and tools palette stay above it");
    click_main_window();

    step("the computation windows from the tool bar");
    const std::pair<QWidget*, const char*> computations[] = {
        {w.Command3[0], "PIPESIZ2"}, {w.Command4, "CALCFL"}, {w.Command3[1], "CALCHYD2"}, {w.Command13, "CALCCOST"}};
    for (const auto& [tool, window] : computations) {
        click(*tool, std::string("the tool button for ") + window);
        EXPECT_NE(wait_window(window), nullptr) << where();
    }
    look("2_computation_windows");

    step("a report preview: Compute/Reports > Print Node Details");
    modal([&] { menu(*w.compute_pulldown, *w.print_nodes); },
          {[&](QWidget& data) { click_button(data, "Continue..."); }}, "the report data window");
    QWidget* preview = wait_window("ReportPreview");
    ASSERT_NE(preview, nullptr) << where();
    look("3_report_preview");
    click_main_window();

    step("File > Open Project, another copy of the sample");
    modal([&] { menu(*w.File_Pulldown, *w.FILE_OPEN); }, {choose_file(second)}, "the open project dialog");
    wait_for([&] { return w.windowTitle().contains("second.mdb"); }, "the second project to open");
    wait_for([&] { return shown_window("ReportPreview") == nullptr; }, "the report preview to close", 5000);
    for (const auto& [tool, window] : computations)
        EXPECT_EQ(shown_window(window), nullptr) << where() << ": the window " << window << " is still open";
    EXPECT_EQ(w.Combo1->text(), "MAIN") << where();
    EXPECT_NE(wait_window("Diagi"), nullptr) << where() << ": the diagram";
    expect_whole(w);
    look("4_second_project");

    step("the system selector: DITCH");
    choose(*w.Combo1, "DITCH", "the system selector");
    wait_for([&] { return w.current_system() == "DITCH"; }, "DITCH to become the current system");
    expect_whole(w);
    look("5_ditch_chosen");
}

}  // namespace
}  // namespace pz::journey
