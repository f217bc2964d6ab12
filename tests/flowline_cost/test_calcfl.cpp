// The flow line window, offscreen: its defaults in both units and the values it hands to the run,
// its option, spin and focus handlers, Compute on the sample project, the stop shown as a failure,
// Print, and the main window's command that opens it.
#include "window_fixture.h"

#include "database/engine/globals.h"
#include "platform/forms/spin_button.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

using pz::flowline_cost::CALCFL;
using pz_test::FlowlineCostWindowTest;

namespace {

class CalcflTest : public FlowlineCostWindowTest {};

TEST_F(CalcflTest, DefaultsAndTheValuesHandedToTheRunInBothUnits) {
    struct Case {
        bool metric;
        const char* velocity;
        const char* velocity_unit;
        const char* diameter;
        const char* diameter_unit;
        float velocity_ft_s;   // 2.5, or 0.762 m/s x 3.2808399
        float diameter_ft;     // 20 / 12, or 500 / 1000 x 3.2808399
    };
    for (const Case& c : {Case{false, "2.5", "ft/s", "20", "in", 2.5f, 1.6667f},
                          Case{true, "0.762", "m/s", "500", "mm", 2.5f, 1.6404f}}) {
        pz::METRIC_UNITS = c.metric;
        CALCFL& w = CALCFL::instance();
        EXPECT_TRUE(pz::CALCFL_LOADED);
        EXPECT_EQ(w.windowTitle().toStdString(), "Set Flow Lines");
        EXPECT_EQ(w.Text3->text(), c.velocity);
        EXPECT_EQ(w.Label2->text().toStdString(), c.velocity_unit);
        EXPECT_EQ(w.Text4->text(), c.diameter);
        EXPECT_EQ(w.Label4->text().toStdString(), c.diameter_unit);
        EXPECT_EQ(w.Text5->text(), "6");
        EXPECT_EQ(w.Text1->text(), "0.3");
        EXPECT_TRUE(w.Text1->isHidden());
        EXPECT_TRUE(w.SSOption1[0]->isChecked());
        EXPECT_EQ(w.SSOption1[0]->text().toStdString(), "Varies based on pipe size. Minimum veloctiy = ");
        EXPECT_TRUE(w.Option3D1[0]->isChecked());
        EXPECT_TRUE(w.SSCheck1->isChecked());

        const auto a = w.read_arguments("MAIN");
        EXPECT_EQ(a.SYSTEM_NAME, "MAIN");
        EXPECT_NEAR(a.MIN_VELOCITY, c.velocity_ft_s, 1e-5);
        EXPECT_NEAR(a.EXCEPT_DIAMETER, c.diameter_ft, 5e-5);
        EXPECT_FLOAT_EQ(a.FIXED_MIN_SLOPE, 0.3f);
        EXPECT_EQ(a.MATCH_OPTION, 0);
        EXPECT_EQ(a.SLOPE_OPTION, 0);
        EXPECT_EQ(a.VERIFY_FIRST, 0);
        EXPECT_EQ(a.EXCEPT_SMALL_PIPES, -1);
        EXPECT_EQ(a.DECIMAL_PLACES, 6);
        CALCFL::unload();
        EXPECT_FALSE(pz::CALCFL_LOADED);
    }
}

TEST_F(CalcflTest, OptionsSpinAndSlopeBox) {
    CALCFL& w = CALCFL::instance();
    w.SSOption1[1]->click();
    EXPECT_FALSE(w.Text1->isHidden());
    EXPECT_FALSE(w.Label3->isHidden());
    EXPECT_TRUE(w.Text3->isHidden());
    EXPECT_EQ(w.SSOption1[0]->text().toStdString(), "Varies based on pipe size.");
    EXPECT_EQ(w.SSOption1[1]->text().toStdString(), "Fixed slope for all pipes. Minimum pipe slope =");
    EXPECT_EQ(w.read_arguments("MAIN").SLOPE_OPTION, 1);
    w.SSOption1[0]->click();
    EXPECT_EQ(w.SSOption1[0]->text().toStdString(), "Varies based on pipe size. Minimum veloctiy =");
    EXPECT_TRUE(w.Text1->isHidden());

    w.SSCheck1->click();
    EXPECT_FALSE(w.Text4->isEnabled());
    EXPECT_EQ(w.Label4->palette().color(QPalette::WindowText), QColor(64, 64, 64));
    EXPECT_EQ(w.read_arguments("MAIN").EXCEPT_SMALL_PIPES, 0);
    EXPECT_NEAR(w.read_arguments("MAIN").EXCEPT_DIAMETER, 1.6667f, 5e-5) << "passed all the same";
    w.Option3D1[1]->click();
    EXPECT_EQ(w.read_arguments("MAIN").MATCH_OPTION, 1);

    struct Spin { const char* from; bool up; const char* to; };
    for (const Spin s : {Spin{"5", true, " 6"}, Spin{"6", true, "6"}, Spin{"9", true, "6"}, Spin{"-3", true, "-2"},
                         Spin{"0", false, "0"}, Spin{"-3", false, "0"}, Spin{"9", false, " 8"}}) {
        w.Text5->set_text(s.from);
        if (s.up) emit w.SpinButton1->SpinUp();
        else emit w.SpinButton1->SpinDown();
        EXPECT_EQ(w.Text5->text(), s.to) << s.from << (s.up ? " up" : " down");
    }

    struct Places { const char* text; int places; const char* shown; };
    for (const Places p : {Places{"7", 6, "6"}, Places{"-2", 0, "0"}, Places{"2.9", 2, "2.9"}, Places{"x", 0, "x"}}) {
        w.Text5->set_text(p.text);
        EXPECT_EQ(w.read_arguments("MAIN").DECIMAL_PLACES, p.places) << p.text;
        EXPECT_EQ(w.Text5->text(), p.shown) << p.text;
    }

    w.Text1->set_text("-0.5");
    emit w.Text1->LostFocus();
    EXPECT_EQ(w.Text1->text(), "0.5000");
}

TEST_F(CalcflTest, FixedSlopeOfZeroIsRefusedWhateverTheOption) {
    main_with_sample();
    CALCFL& w = CALCFL::instance();
    w.List2->addItem("earlier report");
    w.Text1->set_text("0");
    w.Command3D12->click();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].request.text, "Minimum pipe slope must greater than zero");
    EXPECT_EQ(boxes()[0].request.title, "INVALID DATA");
    EXPECT_EQ(boxes()[0].request.icon, forms::Icon::Exclamation);
    EXPECT_TRUE(boxes()[0].after_beep);
    EXPECT_EQ(list_lines(*w.List2), std::vector<std::string>{"earlier report"});
}

TEST_F(CalcflTest, ComputeOnTheSampleSetsTheInvertsAndPrintsTheReport) {
    pz::MDIForm1& main = main_with_sample();
    ASSERT_EQ(main.Combo1->text(), "MAIN");
    CALCFL& w = CALCFL::instance();
    w.Command3D12->click();
    const auto lines = list_lines(*w.List2);
    ASSERT_GT(lines.size(), 10u);
    EXPECT_EQ(lines[0], "                        Locked   Prev  Current");
    EXPECT_EQ(lines[2], "Node: CI-1");
    EXPECT_EQ(lines.back(), "Complete.");
    EXPECT_TRUE(boxes().empty());
    // CI-1: inlet 111, cover 1.0 (CI-E), RCP15 1.25 ft high, (1.25 + 1) / 12 = 0.1875 thick:
    // 111 - 2.4375 = 108.5625, from the stored 108.55: the change 0.0125, listed 0.013.
    EXPECT_EQ(lines[3], "Out-going Reach: CI-1     no   108.550  108.563   0.013");
    EXPECT_FLOAT_EQ(stored("REACH", "NAME", "CI-1", "ELEV1").as_single(), 108.5625f);
    EXPECT_EQ(w.listed_system(), "MAIN");

    // Print: the title names the system the list was computed for, even after another is chosen.
    main.Combo1->set_text("DITCH");
    w.Command3D9->click();
    EXPECT_TRUE(printed("SET FLOW LINE ELEVATIONS - MAIN"));
    const auto out = printed_lines();
    ASSERT_EQ(out.size(), lines.size());
    for (std::size_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[i].second, lines[i]);
    EXPECT_EQ(out.back().first, static_cast<int>((lines.size() - 1) / 67 + 1));
    EXPECT_EQ(printer->jobs_ended(), 1);
}

TEST_F(CalcflTest, AStopIsShownAsAFailureAndChangesNothing) {
    main_with_sample([](jet::Database& db) { db.update_where("NODE", jet::eq("NAME", "MH-2"), {{"STRUCT_NAME", "XX"}}); });
    const float before = stored("REACH", "NAME", "CI-1", "ELEV1").as_single();
    CALCFL& w = CALCFL::instance();
    w.Command3D12->click();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].request.title, "MISSING RECORD");
    EXPECT_EQ(boxes()[0].request.text, "Structure 'XX' cannot be found in inlet table.");
    const auto lines = list_lines(*w.List2);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Flow lines of system 'MAIN' were NOT set: the run stopped.");
    EXPECT_EQ(lines[1], "No elevation has been changed.");
    EXPECT_EQ(lines[3], "Structure 'XX' cannot be found in inlet table.");
    EXPECT_FLOAT_EQ(stored("REACH", "NAME", "CI-1", "ELEV1").as_single(), before);
}

TEST_F(CalcflTest, ATypedSystemNameThatWasNeverChosenIsRefused) {
    pz::MDIForm1& main = main_with_sample();
    const float before = stored("REACH", "NAME", "CI-1", "ELEV1").as_single();
    CALCFL& w = CALCFL::instance();
    main.Combo1->set_text("DITCH");   // typed, not chosen: the cursors hold MAIN
    w.Command3D12->click();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_NE(boxes()[0].request.text.find("current system is 'MAIN'"), std::string::npos);
    EXPECT_TRUE(list_lines(*w.List2).empty());
    EXPECT_FLOAT_EQ(stored("REACH", "NAME", "CI-1", "ELEV1").as_single(), before);
}

TEST_F(CalcflTest, TheMainWindowCommandOpensTheWindowOnce) {
    pz::flowline_cost::register_flowline_cost_windows();
    pz::MDIForm1& main = main_with_sample();
    main.refresh_commands();
    EXPECT_TRUE(main.Compute_reports_3->isEnabled());
    EXPECT_TRUE(main.Command4->isEnabled());
    main.Compute_reports_3_Click();
    ASSERT_TRUE(CALCFL::loaded());
    CALCFL* first = &CALCFL::instance();
    first->Text5->set_text("3");
    main.Command4_Click();
    EXPECT_EQ(&CALCFL::instance(), first);
    EXPECT_EQ(first->Text5->text(), "3") << "shown again unchanged";
    first->Command3D11->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(CALCFL::loaded());
    EXPECT_FALSE(pz::CALCFL_LOADED);
}

TEST_F(CalcflTest, PanelFollowsTheWindowSize) {
    CALCFL& w = CALCFL::instance();
    forms::set_twips_size(w, 6000, 7000);
    w.Form_Resize();
    EXPECT_EQ(w.Panel3D3->width(), forms::to_pixels(6000 - 360));
    EXPECT_EQ(w.Panel3D3->height(), forms::to_pixels(7000 - 3600));
    forms::set_twips_size(w, 6000, 3000);
    w.Form_Resize();
    EXPECT_EQ(w.Panel3D3->height(), 0) << "no negative height";
}

}  // namespace

namespace {

// The flow line and cost windows name the system of their listings, clear them when another system
// is chosen and close when another project opens.
TEST_F(CalcflTest, ListingsFollowTheCurrentSystemAndCloseWithTheProject) {
    pz::flowline_cost::register_flowline_cost_windows();
    pz::MDIForm1& main = main_with_sample();
    main.Compute_reports_3_Click();
    main.cost_analysis_Click();
    ASSERT_TRUE(CALCFL::loaded());
    ASSERT_TRUE(pz::flowline_cost::CALCCOST::loaded());
    CALCFL& fl = CALCFL::instance();
    pz::flowline_cost::CALCCOST& cost = pz::flowline_cost::CALCCOST::instance();
    fl.Command3D12->click();
    cost.Command3D12->click();
    EXPECT_EQ(fl.windowTitle().toStdString(), "Set Flow Lines - MAIN");
    EXPECT_EQ(cost.windowTitle().toStdString(), "COMPUTE SYSTEM COST - MAIN");
    ASSERT_GT(fl.List2->count(), 0);
    ASSERT_GT(cost.List2->count(), 0);

    main.Combo1->set_list_index(main.Combo1->findText("DITCH"));
    ASSERT_EQ(main.current_system(), "DITCH");
    EXPECT_EQ(fl.List2->count(), 0);
    EXPECT_EQ(cost.List2->count(), 0);
    EXPECT_EQ(fl.listed_system(), "");
    EXPECT_EQ(fl.windowTitle().toStdString(), "Set Flow Lines");
    EXPECT_EQ(cost.windowTitle().toStdString(), "COMPUTE SYSTEM COST");

    const std::string other = dir->file("other.mdb");
    std::filesystem::copy_file(dir->file("sample.mdb"), other);
    services->file_dialog.choose(other);
    main.FILE_OPEN_Click(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(CALCFL::loaded());
    EXPECT_FALSE(pz::flowline_cost::CALCCOST::loaded());
}

}  // namespace
