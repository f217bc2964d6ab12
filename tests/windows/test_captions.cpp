// Every window the program has, opened on a copy of the sample project as the user opens it (its
// menu command), each tab page shown in turn: no label, button, option, check box or frame title
// needs more room than it has. A picture of every window and page goes to build-test/screens/ (or to
// PZ_SCREENS_DIR).
//
// A new window joins the check with one row in WINDOWS below: its object name and how it is opened
// (a modal window is checked while its dialog runs; a modeless one once its command returns). Link
// its library in CMakeLists.txt here and register its commands in CaptionTest::SetUp as main.cpp
// does. Window tests elsewhere can call pz_test::expect_no_cut_captions (tests/support/) directly.
#include "shell/shell_fixture.h"
#include "support/caption_check.h"

#include "editor/windows/EDIT_NR.h"
#include "editor/windows/registration.h"
#include "export/windows/DSXPORT.h"
#include "import/windows/IPORTGPK.h"
#include "diagram/windows/Diagi.h"
#include "diagram/windows/registration.h"
#include "flowline_cost/windows/flowline_cost_windows.h"
#include "hydraulics/windows/CALCHYD2.h"
#include "hydraulics/windows/FIFTY_IT.h"
#include "hydraulics/windows/V_RESULT.h"
#include "pipe_sizing/windows/PIPESIZ2.h"
#include "renumber/windows/RENUM.h"
#include "shell/windows/ADDNEWF.h"
#include "shell/windows/REBUILD.h"
#include "shell/windows/SETUP.h"
#include "shell/windows/report_printing.h"
#include "systems/windows/registration.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>
#include <functional>

using pz_test::screens_folder;

namespace {

struct WindowCase {
    const char* name;                               // the window's object name
    std::function<void(pz::MDIForm1&)> open;        // the user's way to open it, project open
    const char* state = "";                         // a later state of the same window
};

const WindowCase WINDOWS[] = {
    {"rtfirst", [](pz::MDIForm1&) { /* shown by the start-up */ }},
    {"MDIForm1", [](pz::MDIForm1&) {}},
    {"ABOUT", [](pz::MDIForm1& w) { w.aboutpymo_Click(); }},
    {"LICAGREE", [](pz::MDIForm1& w) { w.licagreex_Click(); }},
    {"TECHSUPP", [](pz::MDIForm1& w) { w.techsuppq_Click(); }},
    {"versions", [](pz::MDIForm1& w) { w.versionss_Click(); }},
    {"SETUPFIL", [](pz::MDIForm1& w) { w.SetupFiles_Click(); }},
    {"ADDNEWF", [](pz::MDIForm1& w) { w.New_Project_Pulldown_Click(); }},
    {"REBUILD", [](pz::MDIForm1& w) { w.Rebuild_Project_Pulldown_Click(); }},
    {"SETUP", [](pz::MDIForm1& w) { w.Project_Pulldown_Click(); }},
    {"REPDATA", [](pz::MDIForm1&) { pz::shell_hooks().print_pipes(); }},
    {"PIPESIZ2", [](pz::MDIForm1& w) { w.Compute_reports_2_Click(); }},
    {"CALCFL", [](pz::MDIForm1& w) { w.Compute_reports_3_Click(); }},
    {"CALCHYD2", [](pz::MDIForm1& w) { w.Compute_reports_4_Click(); }},
    {"CALCHYD2", [](pz::MDIForm1& w) {   // after a run: the gauges' scales, the profile's controls
         w.Compute_reports_4_Click();
         pz::CALCHYD2::instance().Command3D1[1]->click();
     }, "after_run"},
    {"CALCCOST", [](pz::MDIForm1& w) { w.cost_analysis_Click(); }},
    {"V_RESULT", [](pz::MDIForm1& w) { w.Verify_node_and_reach_Click(); }},
    {"HYDTABLE", [](pz::MDIForm1& w) { w.porder_Click(); }},
    {"EDIT_NR", [](pz::MDIForm1&) { pz::EDIT_NR::set_visible(true); }},
    {"DSXPORT", [](pz::MDIForm1& w) { w.dr_str_table_Click(); }},
    {"IPORTGPK", [](pz::MDIForm1& w) { w.importss_Click(); }},
    {"SYSEDIT3", [](pz::MDIForm1& w) { w.SS_ADD_Click(); }},
    {"SYSEDIT2", [](pz::MDIForm1& w) { w.SS_Outfall_Click(); }},
    {"DEFSTRZQ", [](pz::MDIForm1& w) { w.Structure_pulldown_Click(); }},
    {"defpipe", [](pz::MDIForm1& w) { w.Pipe_pulldown_Click(); }},
    {"IDF", [](pz::MDIForm1& w) { w.IDF_COEFF_Click(); }},
    {"TIMEINT", [](pz::MDIForm1& w) { w.TIME_INTENSITY_Click(); }},
    {"tablefrm", [](pz::MDIForm1&) { pz::shell_hooks().show_tablefrm(); }},   // past its warning
    {"DIVSYS", [](pz::MDIForm1& w) { w.divide_combine_Click(); }},
    {"Diagi", [](pz::MDIForm1&) { /* shown with the project */ }},
    {"DISPOPTS", [](pz::MDIForm1& w) { w.Command5_Click(); }},
    {"CLASSDEF", [](pz::MDIForm1& w) { w.pipeclass_Click(); }},
    {"XYRENUM", [](pz::MDIForm1& w) {   // offered by a drawing with a node out of range
         w.cursors().db->update_where("NODE", jet::eq("NAME", "CI-1"), {{"XD", 7200}});
         w.Command1_Click(0);
     }},
    {"RENUM", [](pz::MDIForm1& w) { w.renum_pd_Click(); }},
    {"FIFTY_IT", [](pz::MDIForm1&) {
         pz::FIFTY_IT::show_notice("The grade line did not settle within the passes allowed.");
     }},
};

void PrintTo(const WindowCase& c, std::ostream* out) { *out << c.name << ' ' << c.state; }

void save_picture(QWidget& window, const std::string& file) {
    std::string name = file;
    std::replace(name.begin(), name.end(), ' ', '_');
    window.grab().save(QString::fromStdString(screens_folder() + "/captions_" + name + ".png"), "PNG");
}

// Shows the window and checks it, each page of each of its tab controls in turn.
void check_window(QWidget& window, const std::string& name) {
    window.show();
    QApplication::processEvents();
    pz_test::expect_no_cut_captions(window, name);
    save_picture(window, name);
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
        const int shown = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QApplication::processEvents();
            const std::string page = name + " / " + tabs->tabText(i).remove('&').toStdString();
            pz_test::expect_no_cut_captions(window, page);
            save_picture(window, name + "_" + std::to_string(i));
        }
        tabs->setCurrentIndex(shown);
    }
}

QWidget* find_window(const std::string& name) {
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName().toStdString() == name && w->isWindow() == false && w->parentWidget() != nullptr &&
            qobject_cast<QDialog*>(w) == nullptr) {
            // An MDI child: its own widget, framed by the MDI area's sub-window.
            return w;
        }
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName().toStdString() == name) return w;
    return nullptr;
}

class CaptionTest : public pz_test::ShellTest, public ::testing::WithParamInterface<WindowCase> {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        pz::register_ADDNEWF();
        pz::register_REBUILD();
        pz::register_SETUP();
        pz::register_report_printing();
        pz::register_PIPESIZ2();
        pz::register_hydraulics_window();
        pz::PIPESIZ2::verification_list() = [] { return &pz::V_RESULT_list(); };
        pz::flowline_cost::register_flowline_cost_windows();
        pz::register_editor();
        pz::exchange::register_DSXPORT();
        pz::register_IPORTGPK();
        pz::register_systems();
        pz::register_diagram();
        pz::renumber::register_RENUM();
    }
    void TearDown() override {
        pz::EDIT_NR::unload();
        pz::Diagi::unload();
        pz::MDIForm1::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ShellTest::TearDown();
    }
};

TEST_P(CaptionTest, CaptionsAreShownWhole) {
    const WindowCase& c = GetParam();
    const std::string name = std::string(c.name) + (*c.state != 0 ? std::string(" ") + c.state : "");
    bool checked = false;
    services->dialogs.on(c.name, [&](QDialog& d) {
        check_window(d, name);
        checked = true;
        return 0;
    });
    pz::MDIForm1& w = window_with_project(sample_copy());
    w.resize(1024, 700);
    if (!checked) c.open(w);
    if (!checked) {
        QWidget* window = find_window(c.name);
        ASSERT_NE(window, nullptr) << c.name << " did not open";
        check_window(*window, name);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, CaptionTest, ::testing::ValuesIn(WINDOWS),
                         [](const ::testing::TestParamInfo<WindowCase>& info) {
                             return std::string(info.param.name) + (*info.param.state != 0 ? std::string("_") + info.param.state : "");
                         });

}  // namespace
