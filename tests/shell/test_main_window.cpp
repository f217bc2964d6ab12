// The main window before a project is open: start-up, what is disabled, the commands that need no
// project (refusals, Special Table Edit, Exit), hints, zoom and resizing of the diagram window.
#include "shell_fixture.h"

#include "hydraulics/engine/intensity.h"
#include "platform/forms/mouse_pointer.h"
#include "platform/forms/twips.h"
#include "shell/windows/rtfirst.h"

#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include <cmath>
#include <stdexcept>

using pz_test::ShellTest;

TEST_F(ShellTest, StartUpReadsSettingsSetsConstantsShowsWelcomeAndFillsLabelSets) {
    pz::PI = 0;
    pz::GRAVITY = 0;
    pz::CURRENT_INTENSITY_METHOD = 2;
    pz::MDIForm1& w = started_window();
    EXPECT_EQ(services->dialogs.shown(), std::vector<std::string>{"rtfirst"});
    EXPECT_DOUBLE_EQ(pz::PI, 3.14159265358979323846);
    EXPECT_EQ(pz::GRAVITY, 32.16f);   // a Single
    EXPECT_EQ(pz::CURRENT_INTENSITY_METHOD, 0);
    EXPECT_EQ(pz::PROGRAM_VERSION, "3.0.0");
    // No settings file before: the reader wrote the default one; the recent items show "1" to "4".
    EXPECT_NE(settings_file().find("[Pymo]"), std::string::npos);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(w.file[static_cast<std::size_t>(k - 1)]->text().toStdString(), std::to_string(k));
        EXPECT_TRUE(w.file[static_cast<std::size_t>(k - 1)]->isVisible());
    }
    ASSERT_EQ(w.Combo2->list_count(), 10);
    EXPECT_EQ(w.Combo2->list(0), "1");
    EXPECT_EQ(w.Combo2->list(9), "10");
    EXPECT_EQ(w.Combo2->list_index(), 0);
    EXPECT_EQ(w.windowTitle().toStdString(), "Pymo Zq v3");
}

TEST_F(ShellTest, QuitInTheWelcomeWindowEndsTheStartUp) {
    services->dialogs.on("rtfirst", [](QDialog& d) {
        static_cast<pz::rtfirst&>(d).Command3D3_Click();
        return d.result();
    });
    EXPECT_FALSE(pz::MDIForm1::instance().MDIForm_Load());
    EXPECT_EQ(pz::MDIForm1::instance().Combo2->list_count(), 0);   // the load step stopped
}

TEST_F(ShellTest, BeforeAProjectIsOpenTheProjectCommandsAreDisabled) {
    fill_window_hooks();
    pz::MDIForm1& w = started_window();
    w.refresh_commands();
    EXPECT_FALSE(w.Project_Pulldown->isEnabled());
    EXPECT_FALSE(w.Edit_pulldown->menuAction()->isEnabled());
    EXPECT_FALSE(w.Util_menu->menuAction()->isEnabled());
    EXPECT_FALSE(w.tableedit->isEnabled());
    EXPECT_FALSE(w.Compute_reports_1->isEnabled());
    EXPECT_FALSE(w.Combo1->isEnabled());
    EXPECT_FALSE(w.Combo2->isEnabled());
    for (QWidget* b : std::initializer_list<QWidget*>{w.Command8, w.Command9, w.Command10, w.Command11, w.Command12,
                                                      w.Command4, w.Command13, w.Command5, w.Command3[0], w.Command3[1],
                                                      w.Command1[0], w.Command1[1], w.Command6[0], w.Command6[1],
                                                      w.Command7[0], w.Command7[1]})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // What works from the start.
    EXPECT_TRUE(w.File_Pulldown->menuAction()->isEnabled());
    EXPECT_TRUE(w.FILE_OPEN->isEnabled());
    EXPECT_TRUE(w.SetupFiles->isEnabled());
    EXPECT_TRUE(w.Exit_program->isEnabled());
    EXPECT_TRUE(w.compute_pulldown->menuAction()->isEnabled());
    EXPECT_TRUE(w.helpp->menuAction()->isEnabled());
    EXPECT_TRUE(w.licagreex->isEnabled());
    EXPECT_TRUE(w.aboutpymo->isEnabled());
    EXPECT_TRUE(w.diagwin->isEnabled());
    EXPECT_TRUE(w.Compute_reports_2->isEnabled());   // meets the empty-system guard
    EXPECT_TRUE(w.New_Project_Pulldown->isEnabled());
}

// One rule for every command that works on the open project: chosen while none is open (the
// Compute/Reports menu is open from the start), it says so, after a beep, and opens nothing.
TEST_F(ShellTest, ProjectCommandsWithoutAProjectSayNoProjectIsOpen) {
    fill_window_hooks();
    auto& h = pz::shell_hooks();
    for (auto* m : {&h.show_SETUP, &h.show_IPORTGPK, &h.show_DSXPORT, &h.show_SYSEDIT3, &h.show_SYSEDIT2,
                    &h.show_RENUM, &h.show_DIVSYS, &h.show_DEFSTRZQ, &h.show_defpipe, &h.show_CLASSDEF, &h.show_IDF,
                    &h.show_TIMEINT, &h.show_tablefrm, &h.show_HYDTABLE, &h.show_PIPESIZ2, &h.show_CALCFL,
                    &h.show_CALCHYD2, &h.show_CALCCOST, &h.show_V_RESULT, &h.print_structures, &h.print_pipes,
                    &h.print_nodes, &h.print_reaches, &h.IDFDATA, &h.userdefs, &h.EDIT_NR_UPDATE_PENDING_RECORDS})
        *m = [this] { calls.push_back("opened"); };
    pz::MDIForm1& w = started_window();
    w.refresh_commands();
    const std::initializer_list<QAction*> commands = {
        w.Compute_reports_2, w.Compute_reports_3, w.Compute_reports_4, w.porder, w.Verify_node_and_reach,
        w.print_structures, w.print_pipes, w.print_nodes, w.print_reaches, w.dr_str_table, w.IDFDATA, w.userdefs,
        w.cost_analysis, w.importss, w.Project_Pulldown, w.SS_ADD, w.SS_Outfall, w.renum_pd, w.divide_combine,
        w.Structure_pulldown, w.Pipe_pulldown, w.pipeclass, w.IDF_COEFF, w.TIME_INTENSITY, w.tableedit};
    for (QAction* a : commands) {
        if (!a->isEnabled()) continue;   // Project and Special Table Edit wait for a project
        services->message_box.clear();
        a->trigger();
        const std::string name = a->text().toStdString();
        ASSERT_EQ(boxes().size(), 1u) << name;
        EXPECT_EQ(boxes()[0].request.text, "No project is open: open a project first.") << name;
        EXPECT_EQ(boxes()[0].request.title, "INVALID DATA") << name;
        EXPECT_EQ(boxes()[0].request.icon, forms::Icon::Exclamation) << name;
        EXPECT_TRUE(boxes()[0].after_beep) << name;
    }
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(w.dr_str_table->isEnabled());   // the menu stays as it opens, only the rule speaks

    // With a project open the same commands open their windows.
    services->file_dialog.choose(make_project());
    w.FILE_OPEN_Click(0);
    services->message_box.clear();
    calls.clear();
    w.dr_str_table->trigger();
    w.print_nodes->trigger();
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(calls, (std::vector<std::string>{"opened", "opened"}));
}

TEST_F(ShellTest, CommandsOfWindowsNotYetBuiltStayDisabledUntilTheirHookIsSet) {
    pz::MDIForm1& w = started_window();
    EXPECT_FALSE(w.Compute_reports_4->isEnabled());
    EXPECT_FALSE(w.New_Project_Pulldown->isEnabled());
    EXPECT_FALSE(w.print_nodes->isEnabled());
    EXPECT_FALSE(w.diagwin->isEnabled());
    pz::shell_hooks().show_CALCHYD2 = [] {};
    pz::shell_hooks().show_ADDNEWF = [] {};
    w.refresh_commands();
    EXPECT_TRUE(w.Compute_reports_4->isEnabled());
    EXPECT_TRUE(w.New_Project_Pulldown->isEnabled());
    EXPECT_FALSE(w.Command3[1]->isEnabled());   // the tool button also waits for a project
}

TEST_F(ShellTest, ComputationCommandsRefuseAnEmptySystem) {
    record_service_hooks();
    pz::shell_hooks().show_PIPESIZ2 = [this] { calls.push_back("PIPESIZ2"); };
    pz::shell_hooks().show_CALCFL = [this] { calls.push_back("CALCFL"); };
    pz::shell_hooks().show_CALCHYD2 = [this] { calls.push_back("CALCHYD2"); };
    pz::MDIForm1& w = started_window();
    int before = w.command_count();
    w.Compute_reports_2_Click();
    w.Compute_reports_3_Click();
    w.Compute_reports_4_Click();
    EXPECT_EQ(w.command_count(), before + 3);
    ASSERT_EQ(boxes().size(), 3u);
    for (const auto& b : boxes()) {
        EXPECT_EQ(b.request.text, "Select the active system or add a new system.\nUse EDIT | STORM SEWER SYSTEM ADD/DELETE to add system.");
        EXPECT_EQ(b.request.title, "Pymo Zq v3");
        EXPECT_EQ(b.request.buttons, forms::Buttons::OkOnly);
        EXPECT_EQ(b.request.icon, forms::Icon::None);
        EXPECT_TRUE(b.after_beep);
    }
    EXPECT_TRUE(calls.empty());   // no window, and pending edits were not saved
}

TEST_F(ShellTest, SpecialTableEditAsksWithNoAsTheDefault) {
    pz::shell_hooks().show_tablefrm = [this] { calls.push_back("tablefrm"); };
    pz::MDIForm1& w = started_window();
    w.tableedit_Click();   // unanswered: the default button, No
    EXPECT_TRUE(calls.empty());
    services->message_box.answer(forms::Answer::Yes);
    w.tableedit_Click();
    EXPECT_EQ(calls, std::vector<std::string>{"tablefrm"});
    ASSERT_EQ(boxes().size(), 2u);
    const auto& r = boxes()[0].request;
    EXPECT_EQ(r.title, "Special Table Edit");
    EXPECT_EQ(r.buttons, forms::Buttons::YesNo);
    EXPECT_EQ(r.icon, forms::Icon::Exclamation);
    EXPECT_EQ(r.default_button, 2);
    EXPECT_EQ(r.text,
              "The 'Special Table Edit' screen is used to fix internal database problems and should\r"
              "be used only with instruction from Pymo tech support. (555) 010-7720\r\rDo you want to continue?");
}

TEST_F(ShellTest, ExitWritesBackPendingEditsBeforeItEnds) {
    pz::shell_hooks().EDIT_NR_UPDATE_PENDING_RECORDS = [this] {
        calls.push_back("EDIT_NR_UPDATE_PENDING_RECORDS");
        pz::NODE_RECORD_NEEDS_TO_BE_UPDATED = false;
    };
    pz::MDIForm1& w = started_window();
    pz::NODE_RECORD_NEEDS_TO_BE_UPDATED = true;
    w.Exit_program_Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"EDIT_NR_UPDATE_PENDING_RECORDS", "end_program"}));
    EXPECT_FALSE(pz::NODE_RECORD_NEEDS_TO_BE_UPDATED);
}

TEST_F(ShellTest, ExitWhoseWriteBackFailsAsksBeforeDroppingTheEdits) {
    pz::shell_hooks().EDIT_NR_UPDATE_PENDING_RECORDS = [] { throw std::runtime_error("The field is too small"); };
    pz::MDIForm1& w = started_window();
    w.Exit_program_Click();   // unanswered: No, the program goes on
    EXPECT_TRUE(calls.empty());
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].request.default_button, 2);
    EXPECT_NE(boxes()[0].request.text.find("The field is too small"), std::string::npos);
    services->message_box.answer(forms::Answer::Yes);
    w.Exit_program_Click();
    EXPECT_EQ(calls, std::vector<std::string>{"end_program"});
}

TEST_F(ShellTest, RedrawWritesPendingEditsThenDraws) {
    record_service_hooks();
    pz::MDIForm1& w = started_window();
    w.Command1_Click(1);
    w.Command1_Click(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"EDIT_NR_UPDATE_PENDING_RECORDS", "DRAW_DIAGRAM fit",
                                               "EDIT_NR_UPDATE_PENDING_RECORDS", "DRAW_DIAGRAM"}));
}

TEST_F(ShellTest, ZoomAndDiagnosisGoToTheDiagram) {
    std::vector<std::pair<int, double>> zooms;
    pz::shell_hooks().ZOOM_DIAGRAM = [&](int mode, double value) { zooms.emplace_back(mode, value); };
    int toggles = 0;
    pz::shell_hooks().TOGGLE_DIAGNOSIS_LOG = [&] { ++toggles; };
    pz::MDIForm1& w = started_window();
    w.Command6_Click(0);
    w.Command6_Click(1);
    EXPECT_EQ(zooms, (std::vector<std::pair<int, double>>{{1, 25.0}, {2, 33.0}}));
    w.diagwin_Click();
    w.diagwin_Click();
    EXPECT_EQ(toggles, 2);
}

TEST_F(ShellTest, ToolButtonHintsGoToTheStatusTextAndTheFreeBarEmptiesIt) {
    pz::MDIForm1& w = started_window();
    emit w.Command3[0]->MouseMove();
    EXPECT_EQ(w.Label1->text().toStdString(), "Compute Pipe Sizes");
    emit w.Command1[0]->MouseMove();
    EXPECT_EQ(w.Label1->text().toStdString(), "Refresh Diagram & Labels");
    emit w.SSPanel1->MouseMove();
    EXPECT_EQ(w.Label1->text().toStdString(), "");
}

TEST_F(ShellTest, EveryToolBarHintFitsTheStatusText) {
    pz::MDIForm1& w = started_window();
    const QFontMetrics metrics(w.Label1->font());
    // A framed label without an indent of its own starts its text half an "x" inside the frame.
    const int indent = w.Label1->indent() >= 0 ? w.Label1->indent() : metrics.horizontalAdvance(QLatin1Char('x')) / 2;
    const int room = w.Label1->contentsRect().width() - indent;
    const auto buttons = w.SSPanel1->findChildren<forms::HintButton*>();
    ASSERT_EQ(buttons.size(), 16);
    for (forms::HintButton* b : buttons) {
        emit b->MouseMove();
        EXPECT_LE(metrics.horizontalAdvance(w.Label1->text()), room) << b->hint();
    }
}

TEST_F(ShellTest, ResizingPlacesTheDiagramWindow) {
    pz::MDIForm1& w = started_window();
    auto* diagram = new QWidget;
    QMdiSubWindow* frame = w.mdi_area->addSubWindow(diagram);
    frame->setGeometry(10, 10, 100, 80);
    pz::shell_hooks().DIAGRAM_WINDOW = [diagram] { return diagram; };

    w.resize(800, 600);   // 12000 x 9000 twips
    w.MDIForm_Resize();
    EXPECT_EQ(frame->geometry(), QRect(10, 10, 100, 80));   // not loaded: nothing changes

    pz::DIAGRAM_WINDOW_LOADED = true;
    w.MDIForm_Resize();
    EXPECT_EQ(frame->geometry(), QRect(forms::to_pixels(3025), 0, forms::to_pixels(9000), forms::to_pixels(7800)));

    w.resize(300, 250);   // 4500 x 3750 twips: the size stays, the place is set again
    frame->move(50, 50);
    w.MDIForm_Resize();
    EXPECT_EQ(frame->geometry(), QRect(forms::to_pixels(3025), 0, forms::to_pixels(9000), forms::to_pixels(7800)));
}

TEST_F(ShellTest, StatusLineServiceWritesTheStatusTextAndProgress) {
    pz::MDIForm1& w = started_window();
    forms::services().status_line().set_status_text("Writing results to database");
    forms::services().status_line().set_progress(95);
    EXPECT_EQ(w.Label1->text().toStdString(), "Writing results to database");
    EXPECT_EQ(w.Panel3D3->flood_percent(), 95);
}

TEST_F(ShellTest, CostMenuSavesPendingEditsAndTheCostButtonDoesNot) {
    pz::shell_hooks().EDIT_NR_UPDATE_PENDING_RECORDS = [this] { calls.push_back("saved"); };
    pz::shell_hooks().show_CALCCOST = [this] { calls.push_back("CALCCOST"); };
    pz::MDIForm1& w = started_window();
    w.cost_analysis_Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"saved", "CALCCOST"}));
    calls.clear();
    w.Command13_Click();
    EXPECT_EQ(calls, std::vector<std::string>{"CALCCOST"});
}

TEST_F(ShellTest, ClosingTheWindowWritesBackPendingEditsToo) {
    bool fail = true;
    pz::shell_hooks().EDIT_NR_UPDATE_PENDING_RECORDS = [&] {
        if (fail) throw std::runtime_error("disk full");
        calls.push_back("saved");
    };
    pz::MDIForm1& w = started_window();
    EXPECT_FALSE(w.close());   // the write-back failed and the user chose to stay
    EXPECT_EQ(boxes().size(), 1u);
    fail = false;
    EXPECT_TRUE(w.close());
    EXPECT_EQ(calls, std::vector<std::string>{"saved"});
}
