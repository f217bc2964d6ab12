#include "hydraulics/engine/gradeline.h"

#include "database/engine/project_cursors.h"
#include "hydraulics/engine/intensity.h"
#include "hydraulics/engine/pass_limit.h"
#include "pass_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pz {
namespace {

using passtest::make_array;
using passtest::pipe_record;
using passtest::RecordingDisplay;
using passtest::RecordingReporter;

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoG = 64.32;

struct Passes : ::testing::Test {
    ProjectCursors cursors;
    NodalArray nodal;
    RecordingReporter reporter;
    RecordingDisplay display;
    HglPassArguments args;

    void SetUp() override {
        reset_intensity_state();
        reset_pass_limit_notice();
        args.MAX_PASSES = 50;
        args.MAX_HGL_DIFFERENCE = 0.01f;
        args.PIPE_LENGTH_CHOICE = 1;
        args.MINOR_LOSS_VELOCITY = 1;
        args.MIN_PHYSICAL_VELOCITY_LIMIT = 2.5f;
    }
    void TearDown() override { reset_pass_limit_notice(); }
    PassOutcome run() {
        RunContext ctx{cursors, nodal, reporter};
        return CALC_HGL_PASSES(ctx, args, display);
    }
};

// Three 1.5 ft pipes in series, A -> B -> C -> outfall, each 200 ft on a 0.0005 slope, carrying
// base flows of 6, 10 and 14 cfs: all far above their full-flow capacity (about 2.35 cfs).
NodalArray full_flow_system() {
    NODAL_RECORD a = pipe_record("A", "B", 1.5, 100.5f, 100.4f, 200.0f);
    NODAL_RECORD b = pipe_record("B", "C", 1.5, 100.3f, 100.2f, 200.0f);
    NODAL_RECORD c = pipe_record("C", "OUT", 1.5, 100.1f, 100.0f, 200.0f);
    a.Qbasetot = 6.0f;
    b.Qbasetot = 10.0f;
    c.Qbasetot = 14.0f;
    a.JUNC_LOSS_COEFF = b.JUNC_LOSS_COEFF = c.JUNC_LOSS_COEFF = 0.5f;
    return make_array({a, b, c});
}

TEST_F(Passes, FullFlowSystemGivesTheHandWorkedGradeLine) {
    nodal = full_flow_system();
    args.OUTFALL_TAILWATER = 105.0f;
    args.INCLUDE_EXIT_LOSS = -1;
    args.OUTFALL_EXIT_LOSS_COEFF = 1.0f;
    args.INCLUDE_JUNCTION_LOSSES = -1;
    const PassOutcome out = run();
    ASSERT_EQ(out.result, RunResult::completed);
    EXPECT_EQ(out.passes, 4);
    EXPECT_TRUE(out.converged);

    // By hand: A = π·1.5²/4 = 1.76715 ft², R = D/4 = 0.375 ft, R^(2/3) = 0.520021;
    // Sf = (0.013·V / (1.486·0.520021))²; velocity heads V²/64.32.
    const double area = kPi * 1.5 * 1.5 / 4.0;
    const auto velocity = [&](double q) { return q / area; };
    const auto sf = [&](double q) { return std::pow(0.013 * velocity(q) / (1.486 * std::pow(0.375, 2.0 / 3.0)), 2.0); };
    const auto head = [&](double q) { return velocity(q) * velocity(q) / kTwoG; };
    // Outfall: tailwater 105 plus the exit loss 1.0 · 7.92238² / 64.32 = 0.97581 ft, above the crown 101.5.
    const double dn_c = 105.0 + head(14.0);
    const double up_c = dn_c + sf(14.0) * 200.0;
    const double node_c = up_c + 0.5 * head(14.0);   // junction loss with the node's own velocity
    const double up_b = node_c + sf(10.0) * 200.0;
    const double node_b = up_b + 0.5 * head(10.0);
    const double up_a = node_b + sf(6.0) * 200.0;
    const double node_a = up_a + 0.5 * head(6.0);
    EXPECT_NEAR(dn_c, 105.97581, 1e-5);   // the chain worked once more with a calculator
    EXPECT_NEAR(node_a, 112.81996, 1e-5);

    const double tol = 2e-4;   // single-precision fields near 110 ft
    EXPECT_NEAR(args.OUTFALL_EXIT_LOSS, head(14.0), 1e-5);
    EXPECT_NEAR(args.OUTFALL_CONTROL_EL, dn_c, tol);
    EXPECT_NEAR(nodal.record(3).HGL_DN, dn_c, tol);
    EXPECT_NEAR(nodal.record(3).HGL_UP, up_c, tol);
    EXPECT_NEAR(nodal.record(3).HGL_AT_NODE, node_c, tol);
    EXPECT_NEAR(nodal.record(2).HGL_DN, node_c, tol);
    EXPECT_NEAR(nodal.record(2).HGL_UP, up_b, tol);
    EXPECT_NEAR(nodal.record(2).HGL_AT_NODE, node_b, tol);
    EXPECT_NEAR(nodal.record(1).HGL_DN, node_b, tol);
    EXPECT_NEAR(nodal.record(1).HGL_UP, up_a, tol);
    EXPECT_NEAR(nodal.record(1).HGL_AT_NODE, node_a, tol);
    for (int i = 1; i <= 3; ++i) {
        const NODAL_RECORD& r = nodal.record(i);
        EXPECT_EQ(r.FLOW_TYPE, "FULL");
        // Energy grade line: the velocity head above the grade line at both ends.
        EXPECT_NEAR(r.EGL_UP - r.HGL_UP, head(r.Q), 1e-4);
        EXPECT_NEAR(r.EGL_DN - r.HGL_DN, head(r.Q), 1e-4);
        EXPECT_GT(r.P_CRIT_DEPTH, 0.0f);
        EXPECT_LE(r.P_CRIT_DEPTH, 1.5f + 0.001f);
    }
}

// One 1.5 ft pipe on a 0.001 slope (200 ft, 100.5 to 100.3) at half its full capacity, far above
// a low tailwater: it flows half full at normal depth, where R = D / 4 as in full flow, so its
// normal velocity is the full-flow velocity V = (1.486 / 0.013) 0.375^(2/3) 0.001^(1/2)
// = 1.87971 ft/s, and Q = V A / 2 = 1.87971 x 1.76715 / 2 = 1.66086 cfs. Partial flow: the energy
// grade line stands V² / 2g = 1.87971² / 64.32 = 0.054934 ft above the grade line at both ends,
// from the normal velocity, not from Q over the full area (0.93986 ft/s, 0.013734 ft).
TEST_F(Passes, PartialFlowEnergyGradeLineUsesTheNormalVelocity) {
    NODAL_RECORD a = pipe_record("A", "OUT", 1.5, 100.5f, 100.3f, 200.0f);
    a.Qbasetot = 1.66086f;
    nodal = make_array({a});
    args.OUTFALL_TAILWATER = 90.0f;
    ASSERT_EQ(run().result, RunResult::completed);
    const NODAL_RECORD& r = nodal.record(1);
    ASSERT_EQ(r.FLOW_TYPE, "PARTIAL");
    // The normal depth is found to its search's tolerance: 2 thousandths of a foot shift the area
    // by 1.5 x 0.002 of 0.8836 ft², so V within 0.5 % and the head within 1 %.
    EXPECT_NEAR(r.P_NORMAL_DEPTH, 0.75, 0.002);
    EXPECT_NEAR(r.NORMAL_VELOCITY, 1.87971, 0.01);
    EXPECT_NEAR(r.EGL_UP - r.HGL_UP, 0.054934, 0.0006);
    EXPECT_NEAR(r.EGL_DN - r.HGL_DN, 0.054934, 0.0006);
}

// The difference gauge's maximum, set at pass 3 from the change d between the sums of the
// upstream grade lines of passes 1 and 2. In the full-flow system junction losses start in pass 2:
// they raise B's upstream line by k x head(14) and A's by k x (head(14) + head(10)), with
// head(14) = 0.975810 and head(10) = (10 / 1.76715)² / 64.32 = 0.497861 ft, so
// d = k (2 x 0.975810 + 0.497861) = 2.449481 k. The maximum is d itself above 1, 1 for a d below
// 1, and 10 when d is below the tolerance (no junction losses: d = 0). The scale labels 5..9 split
// the rounded maximum less the tolerance in four.
TEST_F(Passes, TheDifferenceGaugesMaximumFollowsTheThirdPass) {
    struct Case {
        float k;
        bool losses;
        double d, maximum;
        const char* top_label;
    };
    // k 0.7: d = 1.714637, read back as 2 for the labels: the top one is 2 - 0.01 = 1.99.
    for (const Case& c : {Case{0.5f, true, 1.224741, 1.224741, "0.99"}, Case{0.7f, true, 1.714637, 1.714637, "1.99"},
                          Case{0.2f, true, 0.489896, 1.0, "0.99"}, Case{0.5f, false, 0.0, 10.0, "9.99"}}) {
        SCOPED_TRACE(c.k);
        display = {};
        nodal = full_flow_system();
        for (int i = 1; i <= 3; ++i) nodal.record(i).JUNC_LOSS_COEFF = c.k;
        args.OUTFALL_TAILWATER = 105.0f;
        args.INCLUDE_EXIT_LOSS = -1;
        args.OUTFALL_EXIT_LOSS_COEFF = 1.0f;
        args.INCLUDE_JUNCTION_LOSSES = c.losses ? -1 : 0;
        ASSERT_EQ(run().result, RunResult::completed);
        ASSERT_FALSE(display.hgl.empty());
        EXPECT_FLOAT_EQ(display.hgl.front().minimum, 0.01f);
        EXPECT_NEAR(display.hgl.front().maximum, c.maximum, 2e-4);
        EXPECT_NEAR(display.hgl.front().value, c.d, 2e-4);
        ASSERT_EQ(display.scale.size(), 5u);
        EXPECT_EQ(display.scale.front(), (std::pair<int, std::string>{5, "0"}));
        EXPECT_EQ(display.scale.back(), (std::pair<int, std::string>{9, c.top_label}));
    }
}

// The cap: a change above 32750 raises a maximum that reads as a whole number below 32750.
TEST(DifferenceGauge, CapAt32750) {
    struct Case { double d; float maximum; bool capped; };
    const Case cases[] = {
        {40000.0, 10.0f, true},       {32750.5, 1.0f, true},      {32750.0, 10.0f, false},
        {40000.0, 32749.4f, true},    {40000.0, 32749.6f, false}, // reads as 32749, as 32750
        {40000.0, 32750.0f, false},   {1e9, 40000.0f, false},     {100.0, 10.0f, false},
    };
    for (const Case& c : cases) EXPECT_EQ(gauge_reaches_its_cap(c.d, c.maximum), c.capped) << c.d << " " << c.maximum;
}

TEST_F(Passes, MessagesProgressAndDisplayOfAConvergingRun) {
    nodal = full_flow_system();
    args.OUTFALL_TAILWATER = 105.0f;
    run();
    const std::vector<std::string> expected = {" ", "PASS = 1", " ", "PASS = 2", " ", "PASS = 3", " ", "PASS = 4",
                                               " ", "Total Passes =  4", " "};
    EXPECT_EQ(reporter.lines, expected);
    EXPECT_EQ(reporter.progresses, (std::vector<int>{40, 53, 67, 80}));
    ASSERT_FALSE(reporter.pointers.empty());
    EXPECT_FALSE(reporter.pointers.back());
    EXPECT_EQ(display.pass_ranges, (std::vector<std::pair<int, int>>{{1, 50}}));
    EXPECT_EQ(display.pass_values, (std::vector<int>{4}));   // step 1: every pass from the 4th
    EXPECT_EQ(display.pass_captions, (std::vector<std::string>{"4"}));
    EXPECT_EQ(display.difference_captions, (std::vector<std::string>{"0.0000"}));
    // Pass 3 sets the difference gauge from the change between passes 1 and 2 (none here).
    ASSERT_EQ(display.hgl.size(), 1u);
    EXPECT_FLOAT_EQ(display.hgl[0].minimum, 0.01f);
    EXPECT_FLOAT_EQ(display.hgl[0].maximum, 10.0f);
    ASSERT_EQ(display.scale.size(), 5u);
    EXPECT_EQ(display.scale[0], (std::pair<int, std::string>{5, "0"}));
    EXPECT_EQ(display.scale[2], (std::pair<int, std::string>{7, "4.995"}));
    EXPECT_EQ(display.scale[4], (std::pair<int, std::string>{9, "9.99"}));
    EXPECT_TRUE(display.notices.empty());
    EXPECT_EQ(display.beeps, 0);
}

TEST_F(Passes, ToleranceIsClampedInPlace) {
    nodal = full_flow_system();
    args.MAX_HGL_DIFFERENCE = 0.00005f;
    run();
    EXPECT_FLOAT_EQ(args.MAX_HGL_DIFFERENCE, 0.0001f);
    args.MAX_HGL_DIFFERENCE = 0.3f;
    run();
    EXPECT_FLOAT_EQ(args.MAX_HGL_DIFFERENCE, 0.25f);
}

// One outfall reach whose deep well swings its flow between two states from pass to pass:
// grade line 105 ft takes 8 cfs of 30, the next pass's 113.8 ft takes all of it.
NodalArray toggling_system() {
    NODAL_RECORD r = pipe_record("W", "OUT", 1.5, 100.1f, 100.0f, 200.0f);
    r.Qbasetot = 30.0f;
    r.DW_STAGE = {104, 105, 106, 107, 108, 109, 110, 111};
    r.DW_DISCHARGE = {0, 8, 16, 24, 32, 40, 48, 56};
    return make_array({r});
}

TEST_F(Passes, PassLimitWithoutConvergenceShowsTheNotice) {
    nodal = toggling_system();
    args.OUTFALL_TAILWATER = 105.0f;
    args.DEEP_WELL_EXFILTRATION = -1;
    args.NO_NEGATIVE_Q = -1;
    args.MAX_PASSES = 250;
    const PassOutcome out = run();
    EXPECT_EQ(out.result, RunResult::completed);
    EXPECT_EQ(out.passes, 250);
    EXPECT_FALSE(out.converged);
    EXPECT_EQ(display.beeps, 1);
    EXPECT_EQ(display.notices, (std::vector<std::string>{"Maximum number of passes (250) reached without a stabilized HGL."}));
    // Display step 5: passes 5, 10, ... 250.
    ASSERT_EQ(display.pass_values.size(), 50u);
    EXPECT_EQ(display.pass_values.front(), 5);
    EXPECT_EQ(display.pass_values[1], 10);
    EXPECT_EQ(display.pass_values.back(), 250);
    // A deep-well reduction in every pass: one more blank line after each pass line.
    EXPECT_EQ(reporter.count_lines(" "), 250 * 2 + 2);
    EXPECT_EQ(reporter.lines[reporter.lines.size() - 2], "Total Passes =  250");
}

// Several records, the first without a well and two with one: each pass's line is followed by one
// blank line however many records took a deep-well reduction in it; without any well, none.
TEST_F(Passes, OneBlankLineAfterEachPassWithDeepWellReductionsWhateverTheirNumber) {
    NODAL_RECORD a = pipe_record("A", "W1", 1.5, 100.5f, 100.3f, 200.0f);
    a.Qbasetot = 2.0f;
    NODAL_RECORD w1 = pipe_record("W1", "W2", 1.5, 100.3f, 100.2f, 200.0f);
    w1.Qbasetot = 30.0f;
    w1.DW_STAGE = {104, 105, 106, 107, 108, 109, 110, 111};
    w1.DW_DISCHARGE = {0, 8, 16, 24, 32, 40, 48, 56};
    NODAL_RECORD w2 = w1;
    w2.NAME = fixed_text("W2", 8);
    w2.TO = fixed_text("OUT", 8);
    w2.ELEV1 = 100.1f;
    w2.ELEV2 = 100.0f;
    args.OUTFALL_TAILWATER = 105.0f;
    args.DEEP_WELL_EXFILTRATION = -1;
    args.NO_NEGATIVE_Q = -1;
    args.MAX_PASSES = 30;
    nodal = make_array({a, w1, w2});
    const PassOutcome wells = run();
    ASSERT_EQ(wells.result, RunResult::completed);
    int reduced_records = 0;
    for (int i = 1; i <= 3; ++i)
        if (nodal.record(i).DW_FLOW_REDUCTION != 0.0f || nodal.record(i).DW_FLOW_REDUCTION_SUB != 0.0f) ++reduced_records;
    ASSERT_GE(reduced_records, 2) << "the case needs reductions in more than one record";
    EXPECT_EQ(reporter.count_lines(" "), wells.passes * 2 + 2);

    reporter = {};
    args.DEEP_WELL_EXFILTRATION = 0;   // the wells take nothing
    nodal = make_array({a, w1, w2});
    const PassOutcome dry = run();
    EXPECT_EQ(reporter.count_lines(" "), dry.passes + 2);
}

TEST_F(Passes, SuppressedNoticeOnlyBeeps) {
    nodal = toggling_system();
    args.OUTFALL_TAILWATER = 105.0f;
    args.DEEP_WELL_EXFILTRATION = -1;
    args.NO_NEGATIVE_Q = -1;
    args.MAX_PASSES = 20;   // display step 20 / 50 = 0, raised to 1
    close_pass_limit_notice(true);
    run();
    EXPECT_EQ(display.beeps, 1);
    EXPECT_TRUE(display.notices.empty());
    EXPECT_EQ(display.pass_values.size(), 17u);   // passes 4 to 20
}

TEST_F(Passes, LimitReachedOnAConvergedPassShowsNoNotice) {
    // Junction losses start in pass 2, so passes 2 and 3 agree: a limit of 3 ends converged.
    nodal = full_flow_system();
    args.OUTFALL_TAILWATER = 105.0f;
    args.INCLUDE_JUNCTION_LOSSES = -1;
    args.MAX_PASSES = 3;
    PassOutcome out = run();
    EXPECT_EQ(out.passes, 3);
    EXPECT_TRUE(out.converged);
    EXPECT_TRUE(display.notices.empty());
    EXPECT_EQ(display.beeps, 0);
    // A limit of 2 ends on the pass the junction losses changed: not converged.
    nodal = full_flow_system();
    args.MAX_PASSES = 2;
    out = run();
    EXPECT_FALSE(out.converged);
    EXPECT_EQ(display.notices.size(), 1u);
}

TEST_F(Passes, ZeroAreaPipeStopsOnBadData) {
    nodal = full_flow_system();
    nodal.record(2).AREA = 0.0f;
    const PassOutcome out = run();
    EXPECT_EQ(out.result, RunResult::stopped_on_bad_data);
    EXPECT_EQ(args.PASSES_FAILED, 0);
    EXPECT_EQ(args.PASSES_STOPPED, -1);
    EXPECT_EQ(reporter.count_lines("PASS = 1"), 0);
    ASSERT_EQ(reporter.boxes.size(), 1u);
    EXPECT_EQ(reporter.boxes[0].title, "Invalid Data in Pipe Definition");
    EXPECT_EQ(reporter.boxes[0].icon, MessageIcon::critical);
    EXPECT_EQ(reporter.boxes[0].text,
              "A pipe has been defined with a cross sectional 'Area' of 0\n"
              "Use pulldown Edit>Pipe Defitinions to correct the pipe definition.\n\n"
              "Hydraulics Calculations Terminated.");
    ASSERT_FALSE(reporter.pointers.empty());
    EXPECT_FALSE(reporter.pointers.back());
}

TEST_F(Passes, ZeroFlowFailsTheRun) {
    nodal = full_flow_system();
    nodal.record(1).Qbasetot = 0.0f;
    const PassOutcome out = run();
    EXPECT_EQ(out.result, RunResult::failed);
    EXPECT_EQ(args.PASSES_FAILED, -1);
    EXPECT_EQ(args.PASSES_STOPPED, 0);
    ASSERT_EQ(reporter.boxes.size(), 1u);
    EXPECT_EQ(reporter.boxes[0].title, "INVALID CONDITION");
    EXPECT_EQ(reporter.boxes[0].icon, MessageIcon::exclamation);
    EXPECT_EQ(reporter.boxes[0].text,
              "NODE 'A' has zero flow moving through it.\r"
              "This is an invalid condition and can be corrected by entering a very\r"
              "small base flow (ie. 0.001 cfs) to this node in the Node Edit window.");
    EXPECT_TRUE(reporter.pointers.empty());   // the pointer is left as it was
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(nodal.record(i).P_CRIT_DEPTH, 0.0f);
        EXPECT_EQ(nodal.record(i).EGL_UP, 0.0f);
    }
}

TEST_F(Passes, DivisionStopsNameTheReach) {
    nodal = full_flow_system();
    nodal.record(2).N = 0.0f;
    const PassOutcome out = run();
    EXPECT_EQ(out.result, RunResult::stopped_on_bad_data);
    EXPECT_EQ(out.stop.stop, SweepStop::zero_roughness);
    ASSERT_EQ(reporter.boxes.size(), 1u);
    EXPECT_EQ(reporter.boxes[0].title, "INVALID DATA");
    EXPECT_NE(reporter.boxes[0].text.find("Pipe 'RCP' of reach 'B' has a Manning's n of 0."), std::string::npos);
    EXPECT_EQ(args.PASSES_FAILED, 0);

    // A ditch without its Manning's n is named as a ditch.
    NODAL_RECORD& ditch = nodal.record(2);
    ditch.REACH_TYPE = 2;
    ditch.DITCH_TYPE = 2;
    ditch.DITCH_DIM_0 = 4.0;
    ditch.DITCH_MANNINGS = 0.0f;
    EXPECT_EQ(sweep_stop_message(SweepStop::zero_roughness, ditch).text,
              "Ditch reach 'B' has a Manning's n of 0.\rEnter the ditch's Manning's n in the Node Edit window.\r\r"
              "Hydraulics Calculations Terminated.");
}

// A reach without its length is named, with or without a center-to-center length.
TEST(SweepStopMessage, ZeroLengthNamesTheReach) {
    const std::pair<float, std::string> cases[] = {
        {0.0f, "Reach 'B' has a length of 0.\r"},
        {120.0f, "Reach 'B' has a center-to-center length but a length of 0.\r"},
    };
    for (const auto& [hyd_length, first_line] : cases) {
        NODAL_RECORD r;
        r.NAME = fixed_text("B", 8);
        r.HYD_LENGTH = hyd_length;
        const RunMessage m = sweep_stop_message(SweepStop::zero_length, r);
        EXPECT_EQ(m.title, "INVALID DATA");
        EXPECT_EQ(m.text, first_line + "Enter the reach length in the Node Edit window.\r\rHydraulics Calculations Terminated.");
    }
}

TEST(PassLimitNotice, CloseSetsTheSessionFlag) {
    reset_pass_limit_notice();
    EXPECT_EQ(pass_limit_message(50), "Maximum number of passes (50) reached without a stabilized HGL.");
    close_pass_limit_notice(false);
    EXPECT_EQ(HGL_NOTICE_SUPPRESSED, 0);
    close_pass_limit_notice(true);
    EXPECT_EQ(HGL_NOTICE_SUPPRESSED, -1);
    EXPECT_TRUE(pass_limit_notice_due(50, 50, false));
    EXPECT_FALSE(pass_limit_notice_due(50, 50, true));
    EXPECT_FALSE(pass_limit_notice_due(12, 50, false));
    reset_pass_limit_notice();
}

TEST(PassLimitNotice, AlternatingReachesAreNamedInTheNoticeAndTheMessages) {
    EXPECT_EQ(pass_limit_message(50, {"MH-2"}),
              "Maximum number of passes (50) reached without a stabilized HGL.\n\nThe passes alternate between two "
              "states: reach 'MH-2' changes between full and partial flow on every pass. Their results are those of "
              "the last pass and are not settled; see the Messages list.");
    std::vector<std::string> many;
    for (int i = 1; i <= 12; ++i) many.push_back("R" + std::to_string(i));
    const std::string text = pass_limit_message(4, many);
    EXPECT_NE(text.find("reaches 'R1', 'R2', 'R3', 'R4', 'R5', 'R6', 'R7', 'R8', 'R9', 'R10' and 2 more change"),
              std::string::npos) << text;
    EXPECT_TRUE(alternation_lines({}).empty());
    const std::vector<std::string> lines = alternation_lines({"A", "B"});
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2], "  Reach 'A' (results of the last pass, not settled)");
    EXPECT_EQ(lines[3], "  Reach 'B' (results of the last pass, not settled)");
}

}  // namespace
}  // namespace pz
