// Compute on the sample project, the option checks before a run, and the runs that stop on bad data
// or fail.
#include "window_fixture.h"

#include "database/engine/globals.h"
#include "hydraulics/windows/controls.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <cstdlib>
#include <filesystem>

using pz_test::HydraulicsWindowTest;

namespace {

class RunCommandTest : public HydraulicsWindowTest {
protected:
    pz::CALCHYD2& window() { return open_window(sample_copy()); }
};

TEST_F(RunCommandTest, ComputeWritesTheResultsAndFillsTheProfileList) {
    pz::CALCHYD2& w = window();
    w.Command3D1[1]->click();
    EXPECT_EQ(w.last_run_result(), pz::RunResult::completed);
    EXPECT_EQ(w.SSIndexTab1->currentIndex(), 1);                 // Messages in front
    EXPECT_TRUE(w.SSPanel3->isVisibleTo(&w));
    const auto lines = list_lines(*w.List2);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "PASS = 1"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "PASS = 4"), lines.end());   // at least four passes
    EXPECT_EQ(t60_rows("MAIN"), 10);
    // One profile entry per record in flow order, the last (the reach into the outfall) drawn.
    ASSERT_EQ(w.Combo1->list_count(), 10);
    EXPECT_EQ(w.Combo1->list_index(), 9);
    EXPECT_EQ(w.Combo1->text(), "EW-1");
    EXPECT_FALSE(w.Combo1->isHidden());
    EXPECT_FALSE(w.Command3D10->isHidden());
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(w.Combo1->list(i - 1), vb::Trim(w.nodal().record(i).NAME));
    EXPECT_EQ(w.Label4[0]->text(), "OUT-1");                     // drains to the outfall
    EXPECT_EQ(w.Label4[1]->text(), "MH-3");
    // The results cursor ends on the system's rows.
    pz::MDIForm1& main = pz::MDIForm1::instance();
    EXPECT_EQ(main.DATA60.recordset().record_count(), 10);
    EXPECT_EQ(main.DATA60.record_source().criteria().field(), "SYSTEM");
    EXPECT_EQ(main.Panel3D3->flood_percent(), 0);
}

TEST_F(RunCommandTest, PassLimitAndToleranceAreCorrectedAndTheRunGoesOn) {
    pz::CALCHYD2& w = window();
    w.Text3->set_text("3");
    w.Text6->set_text("0.5");
    services->message_box.clear();
    w.Command3D1[1]->click();
    const auto shown = texts_shown();
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0], "Itterations must be between 4 and 32000");
    EXPECT_EQ(shown[1], "Max. HGL Difference must be between 0.0001 and 0.25");
    EXPECT_EQ(boxes()[0].request.icon, forms::Icon::None);
    EXPECT_EQ(w.Text3->text(), "4");
    EXPECT_EQ(w.Text6->text(), "0.25");
    EXPECT_EQ(setting("LVSINT9").as_integer(), 4);
    EXPECT_EQ(t60_rows("MAIN"), 10);
}

TEST_F(RunCommandTest, GaugeScaleLabelsFollowTheLimits) {
    pz::CALCHYD2& w = window();
    w.Command3D1[1]->click();
    // P = 50, D = 0.01: the run command's labels; the passes rewrite 5..9 from pass 3 on, so the
    // pass scale is checked here and the difference scale against the run's own captions.
    const char* passes[] = {"0", "12", "25", "37", "50"};
    for (int i = 0; i <= 4; ++i) EXPECT_EQ(w.Label6[i]->text(), passes[i]) << i;
    EXPECT_DOUBLE_EQ(w.Gauge1[0]->Max(), 50);
    EXPECT_FALSE(w.Label7->text().isEmpty());
}

TEST_F(RunCommandTest, FixedTcOutOfRangeStopsTheCommand) {
    pz::CALCHYD2& w = window();
    w.SSOption1[1]->click();
    for (const char* tc : {"0.5", "0", "121"}) {
        services->message_box.clear();
        w.Text5->set_text(tc);
        w.Command3D1[1]->click();
        ASSERT_EQ(boxes().size(), 1u) << tc;
        EXPECT_EQ(boxes()[0].request.text, "Fixed Tc must be between 1 and 120 minutes");
        EXPECT_EQ(boxes()[0].request.title, "INVALID DATA");
        EXPECT_EQ(boxes()[0].request.icon, forms::Icon::Exclamation);
        EXPECT_EQ(t60_rows("MAIN"), 0) << tc;
    }
    w.Text5->set_text("120");
    w.Command3D1[1]->click();
    EXPECT_EQ(t60_rows("MAIN"), 10);
}

TEST_F(RunCommandTest, TravelTimeVelocityAboveItsLimitStopsTheCommand) {
    pz::CALCHYD2& w = window();
    w.Text4->set_text("6.5");
    services->message_box.clear();
    w.Command3D1[1]->click();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].request.text, "Minimum velocity for computing travel time cannot exceed 6 f/s");
    EXPECT_EQ(t60_rows("MAIN"), 0);
    w.Text4->set_text("6");
    w.Command3D1[1]->click();
    EXPECT_EQ(t60_rows("MAIN"), 10);
}

TEST_F(RunCommandTest, ARunThatStopsOnBadDataKeepsTheWindowAndThePreviousResults) {
    pz::CALCHYD2& w = window();
    w.Command3D1[1]->click();
    ASSERT_EQ(t60_rows("MAIN"), 10);
    const auto hgl_before = jet::Recordset(pz::MDIForm1::instance().cursors().db,
                                           jet::Source::table("T60").where("FROM", "EW-1")).field("HGL_UP");
    // EW-1 now drains back into MH-3: the two reaches form a loop.
    db().update_where("REACH", jet::eq("NAME", "EW-1"), {{"NODE2", "MH-3"}});
    w.Combo1->set_text("leftover");
    services->message_box.clear();
    w.Command3D1[1]->click();
    EXPECT_EQ(w.last_run_result(), pz::RunResult::stopped_on_bad_data);
    ASSERT_FALSE(boxes().empty());
    EXPECT_NE(boxes()[0].request.text.find("in a loop"), std::string::npos);
    EXPECT_TRUE(pz::CALCHYD2::loaded());
    EXPECT_TRUE(pz::CALCHYD2_LOADED);
    EXPECT_EQ(t60_rows("MAIN"), 10);                               // the previous rows stay
    EXPECT_EQ(jet::Recordset(pz::MDIForm1::instance().cursors().db, jet::Source::table("T60").where("FROM", "EW-1"))
                  .field("HGL_UP"),
              hgl_before);
    EXPECT_EQ(w.Combo1->text(), "leftover");                       // no profile list refilled
    pz::MDIForm1& main = pz::MDIForm1::instance();
    EXPECT_EQ(main.DATA60.record_source().criteria().field(), "SYSTEM");   // as it was before the run
    EXPECT_EQ(main.DATA60.recordset().record_count(), 10);
    // Mended data, the window runs again.
    db().update_where("REACH", jet::eq("NAME", "EW-1"), {{"NODE2", "OUT-1"}});
    w.Command3D1[1]->click();
    EXPECT_EQ(w.last_run_result(), pz::RunResult::completed);
}

TEST_F(RunCommandTest, ATypedSystemNameThatWasNeverChosenIsRefused) {
    pz::CALCHYD2& w = window();
    pz::MDIForm1& main = pz::MDIForm1::instance();
    // The cursors hold MAIN; DITCH typed into the selector would have its results deleted and
    // rewritten from MAIN's network.
    main.Combo1->set_text("DITCH");
    services->message_box.clear();
    w.Command3D1[1]->click();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_NE(boxes()[0].request.text.find("current system is 'MAIN'"), std::string::npos);
    EXPECT_EQ(t60_rows("DITCH"), 0);
    EXPECT_EQ(t60_rows("MAIN"), 0);
}

TEST_F(RunCommandTest, AFailedRunUnloadsTheWindow) {
    pz::CALCHYD2& w = window();
    // CI-1 brings no flow: its reach flows full with nothing in it.
    db().update_where("NODE", jet::eq("NAME", "CI-1"), {{"P_C1DA", 0.0}, {"P_C2DA", 0.0}, {"P_C3DA", 0.0}});
    w.Command3D1[1]->click();
    EXPECT_FALSE(pz::CALCHYD2::loaded());
    EXPECT_FALSE(pz::CALCHYD2_LOADED);
    flush_deletes();
    EXPECT_EQ(t60_rows("MAIN"), 0);
    EXPECT_EQ(pz::MDIForm1::instance().DATA60.record_source().criteria().always_true(), true);
}

TEST_F(RunCommandTest, DitchesThatSlopeUpwardStopTheCommand) {
    pz::MDIForm1& main = window_with_project(sample_copy());
    main.Combo1->set_list_index(main.Combo1->findText("DITCH"));
    ASSERT_EQ(main.current_system(), "DITCH");
    main.Compute_reports_4_Click();
    pz::CALCHYD2& w = pz::CALCHYD2::instance();
    db().update_where("NODE", jet::eq("NAME", "DI-3"), {{"INLET_ELEV", 97.0}});
    services->message_box.clear();
    w.Command3D1[1]->click();
    const auto lines = list_lines(*w.List2);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Ditch Reach: DI-2 has a Downstream Flow Line HIGHER than the Upstream");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].request.text, "Invalid ditch slopes. Ditches must slope downstream.");
    EXPECT_EQ(t60_rows("DITCH"), 0);
}

TEST_F(RunCommandTest, FullFlowRunRewritesTheRowsWithoutAProfile) {
    pz::CALCHYD2& w = window();
    if (!w.Command3D1[0]->isEnabled()) GTEST_SKIP() << "the pipe sizing engine is not part of this build";
    w.Command3D1[0]->click();
    EXPECT_EQ(t60_rows("MAIN"), 10);
    EXPECT_EQ(w.Combo1->list_count(), 0);
    EXPECT_EQ(pz::MDIForm1::instance().DATA60.recordset().record_count(), 10);
}

TEST_F(RunCommandTest, FullFlowRunTakesTheSizingMethodsMinimumVelocity) {
    pz::CALCHYD2& w = window();
    if (!w.Command3D1[0]->isEnabled()) GTEST_SKIP() << "the pipe sizing engine is not part of this build";
    // Method 2 ("fixed min. velocity", chosen at design) with Text2 at 100 ft/s, above every
    // full-pipe velocity of the sample: each travel time is LENGTH / 100 ft/s / 60 minutes. The
    // travel-time velocity of the storm tabulation (Text4) is not the sizing run's.
    ASSERT_TRUE(w.Option3D1->isChecked());
    w.Text2->set_text("100");
    w.Text4->set_text("3");
    w.Command3D1[0]->click();
    jet::Recordset rows(pz::MDIForm1::instance().cursors().db, jet::Source::table("T60").where("SYSTEM", "MAIN"));
    ASSERT_EQ(rows.record_count(), 10);
    for (rows.move_first(); !rows.eof(); rows.move_next())
        EXPECT_NEAR(rows.field("TF").as_double(), rows.field("LENGTH").as_double() / 100.0 / 60.0, 1e-6)
            << rows.field("FROM").to_string();
    // A sizing velocity of 0 stops the command before the run.
    w.Text2->set_text("0");
    services->message_box.clear();
    w.Command3D1[0]->click();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].request.text, "Minimum velocity must be greater than zero");
    EXPECT_EQ(boxes()[0].request.title, "INVALID DATA");
}

TEST_F(HydraulicsWindowTest, PassLimitNoticeNamesAlternatingReachesWithoutCuttingItsText) {
    std::vector<std::string> reaches;
    for (int i = 1; i <= 12; ++i) reaches.push_back("MH-" + std::to_string(i));
    std::string shown;
    services->dialogs.on("FIFTY_IT", [&](QDialog& d) {
        auto& notice = static_cast<pz::FIFTY_IT&>(d);
        d.adjustSize();
        shown = notice.Label1[0]->text().toStdString();
        // Every label shows its whole text: the height it needs at its width is what it has.
        for (QLabel* label : d.findChildren<QLabel*>())
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().toStdString();
        if (const char* build = std::getenv("PZ_BUILD_DIR")) {
            std::filesystem::create_directories(std::string(build) + "/screens");
            d.grab().save(QString::fromStdString(std::string(build) + "/screens/pass_limit_alternating.png"));
        }
        notice.Command1->click();
        return notice.result();
    });
    pz::FIFTY_IT::show_notice(pz::pass_limit_message(50, reaches));
    EXPECT_NE(shown.find("'MH-10' and 2 more change between full and partial flow"), std::string::npos) << shown;
}

TEST_F(HydraulicsWindowTest, PassLimitNoticeClosedWithItsBoxTickedSilencesLaterNotices) {
    std::vector<bool> tick = {false, true};
    std::vector<std::string> messages;
    services->dialogs.on("FIFTY_IT", [&](QDialog& d) {
        auto& notice = static_cast<pz::FIFTY_IT&>(d);
        messages.push_back(notice.Label1[0]->text().toStdString());
        EXPECT_FALSE(notice.SSCheck1->isChecked());   // every showing starts unticked
        EXPECT_EQ(notice.Command1->text(), "Close");
        notice.SSCheck1->setChecked(tick[messages.size() - 1]);
        notice.Command1->click();
        return notice.result();
    });
    pz::FIFTY_IT::show_notice(pz::pass_limit_message(50));
    EXPECT_EQ(pz::HGL_NOTICE_SUPPRESSED, 0);
    EXPECT_FALSE(pz::FIFTY_IT::loaded());
    pz::FIFTY_IT::show_notice(pz::pass_limit_message(50));
    EXPECT_EQ(pz::HGL_NOTICE_SUPPRESSED, -1);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "Maximum number of passes (50) reached without a stabilized HGL.");
    // Closed another way: the flag stays as it is.
    services->dialogs.on("FIFTY_IT", [](QDialog& d) {
        static_cast<pz::FIFTY_IT&>(d).SSCheck1->setChecked(false);
        d.reject();
        return d.result();
    });
    pz::FIFTY_IT::show_notice(pz::pass_limit_message(4));
    EXPECT_EQ(pz::HGL_NOTICE_SUPPRESSED, -1);
}

}  // namespace

namespace {

// The Compute command hands the run its travel-time velocity in ft/s (the metric conversion is
// travel_velocity_fps, test_option_values.cpp): 6 ft/s in an English project as typed, a box left
// at 0 none at all. A full reach slower than that is timed at it: TF = L / 6 / 60 (L the length
// the run times with, ft); a faster one at its own velocity.
struct TravelCase {
    bool metric;
    const char* typed;
    double fps;   // the velocity the run must use (ft/s); 0: none
};

class TravelVelocityTest : public HydraulicsWindowTest, public ::testing::WithParamInterface<TravelCase> {};

TEST_P(TravelVelocityTest, FullReachesAreTimedAtTheConvertedVelocity) {
    const TravelCase c = GetParam();
    const std::string project = sample_copy();
    {
        // A tailwater of 98 ft drowns MAIN's three lowest reaches (crowns at their lower ends 94.1
        // to 97.5 ft): they flow full, at about 4 ft/s.
        auto d = jet::Database::open(project);
        d->update_where("T16", jet::eq("SYSTEM", "MAIN"), {{"OUT_TW", 98.0}});
        if (c.metric) d->update_where("T0", jet::Criteria(), {{"ENGLISH_METRIC", true}});
    }
    pz::CALCHYD2& w = open_window(project);
    ASSERT_EQ(pz::METRIC_UNITS, c.metric);
    if (std::string(c.typed) == "0") {
        if (w.Check3D6->isChecked()) w.Check3D6->click();   // cleared: the box shows 0
    } else {
        if (!w.Check3D6->isChecked()) w.Check3D6->click();
        w.Text4->set_text(c.typed);
    }
    w.Command3D1[1]->click();
    ASSERT_EQ(w.last_run_result(), pz::RunResult::completed);
    const bool quantity = !w.Option3D7[0]->isChecked();
    int slow = 0, timed = 0;
    for (int i = 1; i < w.nodal().NODAL_COUNT; ++i) {   // the last reach drains to the outfall: not timed
        const pz::NODAL_RECORD& r = w.nodal().record(i);
        if (vb::Trim(r.FLOW_TYPE) != "FULL") continue;
        const double L = quantity ? r.LENGTH : r.HYD_LENGTH;
        const double v = r.VELOCITY < c.fps ? c.fps : r.VELOCITY;
        if (r.VELOCITY < c.fps) ++slow;
        EXPECT_NEAR(r.TF, L / v / 60, 1e-4 * (1 + r.TF)) << vb::Trim(r.NAME);
        ++timed;
    }
    EXPECT_GT(timed, 0);
    if (c.fps > 0) {
        EXPECT_GT(slow, 0) << "no full reach slower than the velocity: the case proves nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(Compute, TravelVelocityTest,
                         ::testing::Values(TravelCase{false, "6", 6.0}, TravelCase{false, "0", 0.0}),
                         [](const ::testing::TestParamInfo<TravelCase>& info) {
                             return std::string(info.param.metric ? "Metric" : "English") + "_" +
                                    (std::string(info.param.typed) == "0" ? "None" : info.param.typed);
                         });

}  // namespace
