#include "hydraulics/engine/reach_pass.h"

#include "hydraulics/engine/intensity.h"
#include "pass_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pz {
namespace {

using passtest::make_array;
using passtest::pipe_record;
using passtest::RecordingReporter;

constexpr double kPi = 3.14159265358979323846;

struct ReachPass : ::testing::Test {
    HglPassArguments args;
    SweepState state;
    RecordingReporter reporter;

    void SetUp() override {
        reset_intensity_state();
        args.IDF_A = 5.0f;   // method 0 with only A: 5 in/hr at every duration
        args.IDF_B = args.IDF_C = args.IDF_D = 0.0f;
        args.PIPE_LENGTH_CHOICE = 1;
        args.MIN_PHYSICAL_VELOCITY_LIMIT = 2.5f;
    }
    SweepOutcome sweep(NodalArray& a, int pass = 1) { return DOWNSTREAM_SWEEP(a, args, pass, state, reporter); }
};

// 1.5 ft pipe on a 0.005 slope (100.5 to 100.0 over 100 ft) with C·A 2 acres: Q = 2 · 5 = 10 cfs.
NODAL_RECORD example_pipe(const std::string& name = "A", const std::string& to = "OUT") {
    NODAL_RECORD r = pipe_record(name, to, 1.5, 100.5f, 100.0f, 100.0f);
    r.AREA = 1.767f;
    r.TOTALCA = 2.0f;
    return r;
}

TEST_F(ReachPass, FullFlowValuesFollowManning) {
    NodalArray a = make_array({example_pipe()});
    ASSERT_EQ(sweep(a).stop, SweepStop::none);
    const NODAL_RECORD& r = a.record(1);
    // R = 1.767 / (1.5 π); Vf = (1.486 / 0.013) · R^(2/3) · √0.005; capacity = Vf · A.
    const double R = 1.767 / (1.5 * kPi);
    const double vf = 1.486 / 0.013 * std::pow(R, 2.0 / 3.0) * std::sqrt(0.005);
    EXPECT_FLOAT_EQ(r.INTENSITY, 5.0f);
    EXPECT_FLOAT_EQ(r.Q, 10.0f);
    EXPECT_FLOAT_EQ(r.Qro, 10.0f);
    EXPECT_NEAR(r.P_PHY_SLOPE, 0.005, 1e-7);
    EXPECT_NEAR(r.VELOCITY_PHYS, vf, 1e-4 * vf);
    EXPECT_NEAR(r.VELOCITY_PHYS, 4.2030, 1e-3);   // by hand: 114.3077 · 0.52000 · 0.0707107
    EXPECT_NEAR(r.CAPACITY, vf * 1.767, 1e-4 * vf * 1.767);
    const double v = 10.0 / 1.767;
    EXPECT_NEAR(r.VELOCITY, v, 1e-5);
    const double sf = std::pow(0.013 * v / (1.486 * std::pow(R, 2.0 / 3.0)), 2.0);
    EXPECT_NEAR(r.FRICTION_SLOPE, sf, 1e-4 * sf);
    // Minimum-slope value: 100 · (2.5 / ((1.49 / 0.013) · (1.5 / 4)^(2/3)))² percent.
    const double mpv = 100.0 * std::pow(2.5 / (1.49 / 0.013 * std::pow(1.5 / 4.0, 2.0 / 3.0)), 2.0);
    EXPECT_NEAR(r.MIN_PHYSICAL_VELOCITY, mpv, 1e-4 * mpv);
    // The outfall reach gets no travel time.
    EXPECT_EQ(r.TF, 0.0f);
    EXPECT_EQ(r.ENERGY, 0.0f);
}

TEST_F(ReachPass, CapacityOfCircularPipesAgreesWithManning) {
    // Full-flow capacity Q = (1.486 / n) · A · (D/4)^(2/3) · √S of round pipes.
    const struct { double d, n, s; } cases[] = {{1.0, 0.012, 0.01}, {2.0, 0.013, 0.002}, {4.0, 0.024, 0.0005}};
    for (const auto& c : cases) {
        NODAL_RECORD r = pipe_record("A", "OUT", c.d, static_cast<float>(100.0 + 200.0 * c.s), 100.0f, 200.0f);
        r.N = static_cast<float>(c.n);
        NodalArray a = make_array({r});
        sweep(a);
        const double area = kPi * c.d * c.d / 4.0;
        const double q = 1.486 / c.n * area * std::pow(c.d / 4.0, 2.0 / 3.0) * std::sqrt(c.s);
        EXPECT_NEAR(a.record(1).CAPACITY, q, 1e-3 * q) << c.d;
        EXPECT_NEAR(a.record(1).VELOCITY_PHYS, q / area, 1e-3 * q / area) << c.d;
    }
}

TEST_F(ReachPass, TravelTimeUsesTheMinimumVelocityWhenFull) {
    // A 1.5 ft pipe carrying 2.12 cfs runs at 1.2 ft/s; the minimum of 2.0 ft/s sets its travel time.
    NODAL_RECORD up = example_pipe("A", "B");
    up.TOTALCA = 0.0f;
    up.Qbasetot = 1.2f * 1.767f;
    NodalArray a = make_array({up, example_pipe("B")});
    args.MIN_VELOCITY = 2.0f;
    sweep(a);
    EXPECT_NEAR(a.record(1).VELOCITY, 1.2, 1e-5);
    EXPECT_NEAR(a.record(1).TF, 100.0 / 2.0 / 60.0, 1e-6);
    EXPECT_NEAR(a.record(1).ENERGY, 1.2 * 1.767 * 31.2228 * 4.0 * 1.356, 1e-3);
    EXPECT_NEAR(a.record(2).TC, 10.0 + 100.0 / 120.0, 1e-5);
}

TEST_F(ReachPass, PartialReachWithoutNormalVelocityCreeps) {
    // Level reach: NORMAL_DEPTH leaves the normal velocity 0, so it becomes 0.0001 ft/s.
    NODAL_RECORD up = example_pipe("A", "B");
    up.ELEV1 = up.ELEV2 = 100.0f;
    up.FLOW_TYPE = "PARTIAL";
    NodalArray a = make_array({up, example_pipe("B")});
    sweep(a);
    EXPECT_FLOAT_EQ(a.record(1).NORMAL_VELOCITY, 0.0001f);
    EXPECT_NEAR(a.record(1).TF, 100.0 / 0.0001 / 60.0, 0.05);
}

TEST_F(ReachPass, CentreToCentreLengthForTimesQuantityLengthForSlope) {
    NODAL_RECORD up = example_pipe("A", "B");
    up.LENGTH = 300.0f;
    up.HYD_LENGTH = 310.0f;
    up.ELEV1 = 101.5f;   // 1.5 ft over the quantity length: 0.005
    NodalArray a = make_array({up, example_pipe("B")});
    args.PIPE_LENGTH_CHOICE = 2;
    sweep(a);
    EXPECT_FLOAT_EQ(a.record(1).CALC_LENGTH, 310.0f);
    EXPECT_NEAR(a.record(1).P_PHY_SLOPE, 0.005, 1e-7);
    EXPECT_NEAR(a.record(1).TF, 310.0 / a.record(1).VELOCITY / 60.0, 1e-5);
}

TEST_F(ReachPass, NodeTakesTheLongestTimeOfItsIncomingReaches) {
    // Two reaches of 10 ft/s into C: TC + TF of 12.0 and 15.5 minutes.
    NODAL_RECORD a1 = example_pipe("A", "C");
    NODAL_RECORD b1 = example_pipe("B", "C");
    a1.TOTALCA = b1.TOTALCA = 0.0f;
    a1.Qbasetot = b1.Qbasetot = 17.67f;   // 10 ft/s in the 1.767 ft² pipe
    a1.LENGTH = 1200.0f;                  // 2 minutes
    a1.ELEV1 = 106.0f;
    b1.LENGTH = 3300.0f;                  // 5.5 minutes
    b1.ELEV1 = 116.5f;
    NodalArray a = make_array({a1, b1, example_pipe("C")});
    sweep(a);
    EXPECT_NEAR(a.record(3).TC, 15.5, 1e-4);
    // The longest arrival first: the shorter one after it does not lower the junction's time.
    NodalArray longest_first = make_array({b1, a1, example_pipe("C")});
    sweep(longest_first);
    EXPECT_NEAR(longest_first.record(3).TC, 15.5, 1e-4);
    // The node's own time (20 minutes) above both arrivals stays.
    NODAL_RECORD c = example_pipe("C");
    c.INITIAL_TC = c.TC = 20.0f;
    NodalArray own = make_array({a1, b1, c});
    sweep(own);
    EXPECT_NEAR(own.record(3).TC, 20.0, 1e-4);
    // With a fixed time of concentration every downstream node gets it.
    args.USE_FIXED_TC = -1;
    args.FIXED_TC = 25.0f;
    NodalArray fixed = make_array({a1, b1, example_pipe("C")});
    sweep(fixed);
    EXPECT_FLOAT_EQ(fixed.record(3).TC, 25.0f);
}

TEST_F(ReachPass, NegativeSlopeGivesNegativeCapacity) {
    NODAL_RECORD r = example_pipe();
    r.ELEV1 = 99.5f;
    NodalArray a = make_array({r});
    sweep(a);
    EXPECT_LT(a.record(1).VELOCITY_PHYS, 0.0f);
    EXPECT_LT(a.record(1).CAPACITY, 0.0f);
}

TEST_F(ReachPass, NegativeTotalFlow) {
    NODAL_RECORD r = example_pipe();
    r.DW_FLOW_REDUCTION_SUB = -15.0f;   // more taken upstream than runs off here
    NodalArray a = make_array({r});
    sweep(a);
    EXPECT_FLOAT_EQ(a.record(1).Q, -5.0f);
    EXPECT_LT(a.record(1).VELOCITY, 0.0f);
    args.NO_NEGATIVE_Q = -1;
    NodalArray b = make_array({r});
    sweep(b);
    EXPECT_FLOAT_EQ(b.record(1).Q, 0.00001f);
}

TEST_F(ReachPass, DitchHasNoFullFlowValues) {
    NODAL_RECORD d = example_pipe();
    d.REACH_TYPE = 2;
    d.PIPE_NAME.clear();
    d.WIDTH = d.HEIGHT = 0.0f;
    d.N = 0.0f;
    d.AREA = 5.0f;
    d.DITCH_TYPE = 0;   // trapezoid 3:1, 2 ft bottom, 3:1
    d.DITCH_DIM_0 = 3.0;
    d.DITCH_DIM_1 = 2.0;
    d.DITCH_DIM_2 = 3.0;
    d.DITCH_MANNINGS = 0.03f;
    d.FLOW_TYPE = "PARTIAL";
    NodalArray a = make_array({d});
    ASSERT_EQ(sweep(a).stop, SweepStop::none);
    const NODAL_RECORD& r = a.record(1);
    EXPECT_EQ(r.AREA, 0.0f);
    EXPECT_EQ(r.VELOCITY_PHYS, 0.0f);
    EXPECT_EQ(r.CAPACITY, 0.0f);
    EXPECT_EQ(r.VELOCITY, 0.0f);
    EXPECT_EQ(r.FRICTION_SLOPE, 0.0f);
    EXPECT_EQ(r.HEIGHT, 0.0f);   // the 40 ft trial height stays inside the normal depth search
    EXPECT_EQ(r.MIN_PHYSICAL_VELOCITY, 0.0f);
    // Manning with the ditch's n: 10 cfs at 0.005 in this trapezoid.
    const double y = r.P_NORMAL_DEPTH;
    const double area = 2.0 * y + 3.0 * y * y;
    const double per = 2.0 + 2.0 * y * std::sqrt(10.0);
    EXPECT_NEAR(1.49 / 0.03 * area * std::pow(area / per, 2.0 / 3.0) * std::sqrt(0.005), 10.0, 0.05);
    EXPECT_NEAR(r.P_EGL_DEPTH, y + r.NORMAL_VELOCITY * r.NORMAL_VELOCITY / 64.32, 1e-5);
}

TEST_F(ReachPass, ZeroBarrelsBecomeOne) {
    NODAL_RECORD r = example_pipe();
    r.BARRELS = 0;
    NodalArray a = make_array({r});
    sweep(a);
    EXPECT_EQ(a.record(1).BARRELS, 1);
    EXPECT_NEAR(a.record(1).VELOCITY, 10.0 / 1.767, 1e-5);
}

// Makes r a box ditch 4 wide with that Manning's n.
void make_box_ditch(NODAL_RECORD& r, float n) {
    r.REACH_TYPE = 2;
    r.DITCH_TYPE = 2;
    r.DITCH_DIM_0 = 4.0;
    r.DITCH_MANNINGS = n;
}

TEST_F(ReachPass, RecordsThatCannotBeComputedStopTheSweep) {
    struct Case {
        const char* what;
        void (*spoil)(NODAL_RECORD&, HglPassArguments&);
        SweepStop stop;
    };
    const Case cases[] = {
        {"zero area", [](NODAL_RECORD& r, HglPassArguments&) { r.AREA = 0.0f; }, SweepStop::zero_area},
        {"zero flow", [](NODAL_RECORD& r, HglPassArguments&) { r.TOTALCA = 0.0f; }, SweepStop::zero_flow},
        {"no perimeter", [](NODAL_RECORD& r, HglPassArguments&) { r.WIDTH = r.HEIGHT = 0.0f; }, SweepStop::zero_perimeter},
        {"no length", [](NODAL_RECORD& r, HglPassArguments& a) { r.LENGTH = 0.0f; r.HYD_LENGTH = 50.0f; a.PIPE_LENGTH_CHOICE = 2; },
         SweepStop::zero_length},
        {"no length, quantity lengths used", [](NODAL_RECORD& r, HglPassArguments& a) { r.LENGTH = 0.0f; r.HYD_LENGTH = 50.0f; a.PIPE_LENGTH_CHOICE = 1; },
         SweepStop::zero_length},
        {"no lengths at all", [](NODAL_RECORD& r, HglPassArguments& a) { r.LENGTH = r.HYD_LENGTH = 0.0f; a.PIPE_LENGTH_CHOICE = 1; },
         SweepStop::zero_length},
        {"ditch without length",
         [](NODAL_RECORD& r, HglPassArguments&) {
             make_box_ditch(r, 0.03f);
             r.LENGTH = 0.0f;
         },
         SweepStop::zero_length},
        {"no roughness", [](NODAL_RECORD& r, HglPassArguments&) { r.N = 0.0f; }, SweepStop::zero_roughness},
        {"ditch without roughness", [](NODAL_RECORD& r, HglPassArguments&) { make_box_ditch(r, 0.0f); },
         SweepStop::zero_roughness},
        {"no travel velocity", [](NODAL_RECORD& r, HglPassArguments&) { r.DW_FLOW_REDUCTION_SUB = -20.0f; },
         SweepStop::zero_travel_velocity},
    };
    for (const Case& c : cases) {
        HglPassArguments run = args;
        NODAL_RECORD up = example_pipe("A", "B");
        c.spoil(up, run);
        NodalArray a = make_array({up, example_pipe("B")});
        const SweepOutcome out = DOWNSTREAM_SWEEP(a, run, 1, state, reporter);
        EXPECT_EQ(out.stop, c.stop) << c.what;
        EXPECT_EQ(out.record, 1) << c.what;
        EXPECT_EQ(a.record(2).Q, 0.0f) << c.what;   // nothing after the stop was computed
    }
}

TEST_F(ReachPass, OutfallReachIsNeverTestedForZeroFlow) {
    NODAL_RECORD r = example_pipe();
    r.TOTALCA = 0.0f;
    NodalArray a = make_array({r});
    EXPECT_EQ(sweep(a).stop, SweepStop::none);
}

TEST(SectionKind, IsTheSectionsOwn) {
    NODAL_RECORD r;
    r.WIDTH = r.HEIGHT = 1.5f;
    EXPECT_EQ(section_kind(r), 0);
    r.REACH_TYPE = 1;   // a French drain pipe is still round
    EXPECT_EQ(section_kind(r), 0);
    r.WIDTH = 2.0f;
    EXPECT_EQ(section_kind(r), 1);
    r.REACH_TYPE = 2;
    EXPECT_EQ(section_kind(r), 2);
}

TEST_F(ReachPass, PipeWithoutASpanIsRound) {
    // A catalogue pipe whose WIDTH is Null: its normal and critical depths are the round pipe's.
    NODAL_RECORD round = example_pipe();
    NODAL_RECORD no_span = round;
    no_span.WIDTH = 0.0f;
    EXPECT_EQ(section_kind(no_span), 0);
    NodalArray a = make_array({round});
    NodalArray b = make_array({no_span});
    ASSERT_EQ(sweep(a).stop, SweepStop::none);
    ASSERT_EQ(sweep(b).stop, SweepStop::none);
    EXPECT_GT(b.record(1).P_NORMAL_DEPTH, 0.0f);
    EXPECT_EQ(b.record(1).P_NORMAL_DEPTH, a.record(1).P_NORMAL_DEPTH);
    EXPECT_EQ(b.record(1).NORMAL_VELOCITY, a.record(1).NORMAL_VELOCITY);
}

}  // namespace
}  // namespace pz
