// Full-flow hydraulics of the present pipes on records built in memory: the worked 18-inch example
// with its junction loss, the exit loss, the stops, inlet capacity warnings, travel times, barrels.
#include "fixtures.h"
#include "pipe_sizing/engine/full_flow_hydraulics.h"

#include <gtest/gtest.h>

namespace pz::pipe_sizing {
namespace {

using test::candidate_table;
using test::nodal_array;
using test::reach_record;
using test::round_pipe;

// A circular pipe 1.5 ft across (A 1.767146 ft², P 4.712389 ft, R 0.375 ft, n 0.013) carrying
// 8.835729 cfs: V = 5 ft/s, Sf = (5 x 0.013 / (1.486 x 0.375^(2/3)))² = 0.0070753. A junction loss
// coefficient of 0.5: h = 0.5 x 25 / (2 x 32.16) = 0.19434 ft, spread over 100 ft: Sf = 0.0090187.
constexpr float FIVE_FPS_FLOW = 8.835729f;

struct FullFlow : ::testing::Test {
    void SetUp() override {
        reset_intensity_state();
        CURRENT_INTENSITY_METHOD = 2;  // built-in curve: 5.5 in/hr up to 10 minutes
        pipes = candidate_table({round_pipe("P18", 1.5)});
    }
    void TearDown() override { reset_intensity_state(); }

    NodalArray one_reach(float flow, float length = 100) {
        NodalArray nodal = nodal_array({reach_record("A1", "OUT", length, flow)});
        nodal.record(1).CANDIDATE_INDEX = 1;
        nodal.record(1).MAX_INLET_HYD_CAPACITY = 1000;
        return nodal;
    }
    bool run(NodalArray& nodal) { return COMPUTE_FULL_FLOW_HYDRAULICS(nodal, pipes, values, reporter); }

    PipeCandidates pipes;
    FullFlowValues values;
    test::Reporter reporter;
};

TEST_F(FullFlow, EighteenInchPipeAtFiveFeetPerSecond) {
    NodalArray nodal = one_reach(FIVE_FPS_FLOW);
    ASSERT_TRUE(run(nodal));
    const NODAL_RECORD& r = nodal.record(1);
    EXPECT_NEAR(r.VELOCITY, 5.0, 1e-5);
    EXPECT_NEAR(r.FRICTION_SLOPE, 0.0070753, 1e-7);
    EXPECT_FLOAT_EQ(r.N, 0.013f);
    EXPECT_NEAR(r.TF, 100.0 / 5 / 60, 1e-6);  // 0.3333 min
    EXPECT_FLOAT_EQ(r.INTENSITY, 5.5f);
    EXPECT_EQ(reporter.statuses.back(), "Calculate hydraulics");
    EXPECT_EQ(reporter.progresses.back(), 73);
}

TEST_F(FullFlow, JunctionAndExitLossesAreSpreadOverTheReach) {
    // Junction 0.5 alone; exit 1.0 alone (h = 0.38868 ft); both together add.
    const struct {
        bool junction, exit;
        double slope;
    } cases[] = {
        {true, false, 0.0090187},
        {false, true, 0.0070753 + 0.38868 / 100},
        {true, true, 0.0070753 + 0.19434 / 100 + 0.38868 / 100},
        {false, false, 0.0070753},
    };
    for (const auto& c : cases) {
        NodalArray nodal = one_reach(FIVE_FPS_FLOW);
        nodal.record(1).JUNC_LOSS_COEFF = 0.5f;
        values.INCLUDE_JUNCTION_LOSSES = c.junction;
        values.INCLUDE_EXIT_LOSS = c.exit;
        values.EXIT_LOSS_COEFF = 1.0f;
        ASSERT_TRUE(run(nodal));
        EXPECT_NEAR(nodal.record(1).FRICTION_SLOPE, c.slope, 2e-7);
    }
}

TEST_F(FullFlow, ExitLossOnlyOnTheReachIntoTheOutfall) {
    NodalArray nodal = nodal_array({reach_record("U", "A1", 100, FIVE_FPS_FLOW), reach_record("A1", "OUT", 100, 0)});
    for (int i = 1; i <= 2; ++i) nodal.record(i).CANDIDATE_INDEX = 1;
    nodal.record(1).DOWN_INDEX = 2;
    nodal.record(2).IN1 = 1;
    values.MAINTAIN_MAX_Q = -1;
    values.INCLUDE_EXIT_LOSS = true;
    values.EXIT_LOSS_COEFF = 1.0f;
    ASSERT_TRUE(run(nodal));
    EXPECT_NEAR(nodal.record(1).FRICTION_SLOPE, 0.0070753, 1e-7);
    EXPECT_NEAR(nodal.record(2).FRICTION_SLOPE, 0.0070753 + 0.38868 / 100, 2e-7);
}

TEST_F(FullFlow, LossCoefficientsOutsideZeroToThreeStop) {
    const struct {
        bool exit;
        std::optional<float> coefficient;
        const char* stop;  // nullptr: accepted
    } cases[] = {
        {false, 0.0f, nullptr},
        {false, 3.0f, nullptr},
        {false, 3.01f, "Pipe 'A1      ' has an invalid Structure Loss Coefficient value. (0 min, 3 max)\rProcess terminated."},
        {false, -0.01f, "Pipe 'A1      ' has an invalid Structure Loss Coefficient value. (0 min, 3 max)\rProcess terminated."},
        {true, 0.0f, nullptr},
        {true, 3.0f, nullptr},
        {true, 3.5f, "Invalid Exit Loss Coefficient value. (0 min, 3 max)\rProcess terminated."},
        {true, std::nullopt,
         "Missing Exit Loss Coefficient value in the system header. (0 min, 3 max)\rProcess terminated."},
    };
    for (const auto& c : cases) {
        reporter = {};
        NodalArray nodal = one_reach(FIVE_FPS_FLOW);
        values = {};
        if (c.exit) {
            values.INCLUDE_EXIT_LOSS = true;
            values.EXIT_LOSS_COEFF = c.coefficient;
        } else {
            values.INCLUDE_JUNCTION_LOSSES = true;
            nodal.record(1).JUNC_LOSS_COEFF = *c.coefficient;
        }
        EXPECT_EQ(run(nodal), c.stop == nullptr);
        if (c.stop) {
            ASSERT_EQ(reporter.boxes.size(), 1u);
            EXPECT_EQ(reporter.boxes[0].text, c.stop);
            EXPECT_EQ(reporter.boxes[0].title, "INVALID DATA");
            EXPECT_TRUE(reporter.boxes[0].beep);
        } else {
            EXPECT_TRUE(reporter.boxes.empty());
        }
    }
}

TEST_F(FullFlow, NoCoefficientIsTestedWithoutItsLoss) {
    NodalArray nodal = one_reach(FIVE_FPS_FLOW);
    nodal.record(1).JUNC_LOSS_COEFF = 7;
    values.EXIT_LOSS_COEFF = std::nullopt;
    EXPECT_TRUE(run(nodal));
}

TEST_F(FullFlow, ReachOfLengthZeroStopsWhereALossIsSpread) {
    for (bool exit : {false, true}) {
        reporter = {};
        NodalArray nodal = one_reach(FIVE_FPS_FLOW, 0);
        values = {};
        values.INCLUDE_JUNCTION_LOSSES = !exit;
        values.INCLUDE_EXIT_LOSS = exit;
        values.EXIT_LOSS_COEFF = 0.5f;
        EXPECT_FALSE(run(nodal));
        ASSERT_EQ(reporter.boxes.size(), 1u);
        EXPECT_EQ(reporter.boxes[0].text, std::string("Pipe 'A1' has a length of 0: its ") + (exit ? "exit" : "structure") +
                                              " loss cannot be spread over it.\rProcess terminated.");
    }
    // Without losses a reach of length 0 just has no travel time.
    values = {};
    NodalArray nodal = one_reach(FIVE_FPS_FLOW, 0);
    EXPECT_TRUE(run(nodal));
    EXPECT_FLOAT_EQ(nodal.record(1).TF, 0.0f);
}

TEST_F(FullFlow, PipeWithoutAreaStops) {
    PIPE_CANDIDATE box = round_pipe("BOX", 1.0);
    box.WIDTH = 2;
    box.AREA = 0;
    pipes = candidate_table({box});
    NodalArray nodal = one_reach(1);
    EXPECT_FALSE(run(nodal));
    ASSERT_EQ(reporter.boxes.size(), 1u);
    EXPECT_EQ(reporter.boxes[0].text, "Pipe 'BOX' has no flow area (AREA is 0).\rProcess terminated.");
}

TEST_F(FullFlow, BarrelsShareTheFlow) {
    NodalArray nodal = one_reach(2 * FIVE_FPS_FLOW);
    nodal.record(1).BARRELS = 2;
    ASSERT_TRUE(run(nodal));
    EXPECT_NEAR(nodal.record(1).VELOCITY, 5.0, 1e-5);
    EXPECT_NEAR(nodal.record(1).FRICTION_SLOPE, 0.0070753, 1e-7);
    EXPECT_FLOAT_EQ(nodal.record(1).Q, 2 * FIVE_FPS_FLOW);
}

TEST_F(FullFlow, TravelTimeMethods) {
    // 1.5 ft/s in the 18-inch pipe: 2.650719 cfs. Method 2 with 2 ft/s: L / 2 / 60; methods 1 and 3: L / 1.5 / 60.
    const float flow = static_cast<float>(1.5 * static_cast<double>(test::circle_area(1.5)));
    for (std::int16_t method : {std::int16_t(1), std::int16_t(2), std::int16_t(3)}) {
        NodalArray nodal = one_reach(flow, 300);
        values.TRAVEL_TIME_METHOD = method;
        values.MIN_VELOCITY_FPS = 2;
        ASSERT_TRUE(run(nodal));
        EXPECT_NEAR(nodal.record(1).TF, method == 2 ? 300.0 / 2 / 60 : 300.0 / 1.5 / 60, 1e-4);
        EXPECT_NEAR(nodal.record(1).VELOCITY, 1.5, 1e-5);   // the pipe's own, whatever the travel time used
    }
}

TEST_F(FullFlow, InletCapacityWarnings) {
    // Own runoff q = 2 ac x 0.5 x 5.5 in/hr = 5.5 cfs (0.1557 m³/s); base flow does not count.
    const struct {
        bool metric;
        float capacity;
        const char* line;  // nullptr: no warning
    } cases[] = {
        {false, 5.0f, "Warning: Flow of 5.5000(cfs) exceeds maximum inlet capacity of 5.0000  Node: A1"},
        {false, 5.5f, nullptr},
        {false, 0.0f, "Warning: Flow of 5.5000(cfs) exceeds maximum inlet capacity of 0.0000  Node: A1"},
        {true, 0.15f, "Warning: Flow of 0.1557(cms) exceeds maximum inlet capacity of 0.1500  Node: A1"},
        {true, 0.16f, nullptr},
    };
    for (const auto& c : cases) {
        reporter = {};
        NodalArray nodal = one_reach(3);
        NODAL_RECORD& r = nodal.record(1);
        r.P_C1DA = 2;
        r.RUNOFF_C1 = 0.5f;
        r.TOTALCA = 1;
        r.MAX_INLET_HYD_CAPACITY = c.capacity;
        values.metric = c.metric;
        ASSERT_TRUE(run(nodal));
        if (c.line) {
            ASSERT_EQ(reporter.lines.size(), 1u);
            EXPECT_EQ(reporter.lines[0], c.line);
        } else {
            EXPECT_TRUE(reporter.lines.empty());
        }
        EXPECT_FLOAT_EQ(r.Q, 5.5f + 3);
    }
}

TEST_F(FullFlow, TimeOfConcentrationTravelsDownstream) {
    NodalArray nodal = nodal_array({reach_record("U", "D", 300, FIVE_FPS_FLOW, 10), reach_record("D", "OUT", 100, 0, 10)});
    for (int i = 1; i <= 2; ++i) nodal.record(i).CANDIDATE_INDEX = 1;
    nodal.record(1).DOWN_INDEX = 2;
    nodal.record(2).IN1 = 1;
    values.MAINTAIN_MAX_Q = -1;
    ASSERT_TRUE(run(nodal));
    EXPECT_NEAR(nodal.record(2).TC, 10 + 300.0 / 5 / 60, 1e-5);  // 11 minutes
    EXPECT_FLOAT_EQ(nodal.record(2).Q, FIVE_FPS_FLOW);          // the incoming flow is kept
}

}  // namespace
}  // namespace pz::pipe_sizing
