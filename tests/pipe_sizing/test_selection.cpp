// Pipe selection on records built in memory: the worked 18-inch example, the start of the search,
// locked and ditch reaches, travel times, the listing, and the limits of the search.
#include "fixtures.h"
#include "pipe_sizing/engine/selection.h"

#include <gtest/gtest.h>

namespace pz::pipe_sizing {
namespace {

using test::candidate_table;
using test::nodal_array;
using test::reach_record;
using test::round_pipe;

struct Selection : ::testing::Test {
    void SetUp() override {
        reset_intensity_state();
        CURRENT_INTENSITY_METHOD = 2;  // the built-in curve: 5.5 in/hr up to 10 minutes
    }
    void TearDown() override { reset_intensity_state(); }

    SelectionLimits velocity(float limit) {
        SelectionLimits l;
        l.velocity_limit = true;
        l.MAX_VELOCITY_FPS = limit;
        return l;
    }
    SelectionLimits slope(double percent) {
        SelectionLimits l;
        l.velocity_limit = false;
        l.max_slope_percent = percent;
        return l;
    }
    test::Reporter reporter;
};

// 18-inch round pipe (area 1.7671459 ft², R 0.375 ft, n 0.013) at 10 cfs:
// V = 10 / 1.7671459 = 5.659 ft/s, S = (5.659 x 0.013 / (1.486 x 0.375^(2/3)))² = 0.9063 %.
struct WorkedCase {
    bool velocity_limit;
    double limit;
    bool taken;
    const char* last_column;
};

TEST_F(Selection, EighteenInchPipeAtTenCfsAgainstEachLimit) {
    const WorkedCase cases[] = {
        {false, 1.0, true, "0.9063   "},
        {false, 0.9, false, "0.9063   "},
        {true, 6.0, true, "5.66     "},
        {true, 5.5, false, "5.66     "},
    };
    for (const WorkedCase& c : cases) {
        SCOPED_TRACE(c.limit);
        reporter = {};
        NodalArray nodal = nodal_array({reach_record("A1", "OUT", 300, 10)});
        nodal.record(1).PIPE_NAME = fixed_text("OLD", 8);
        const PipeCandidates pipes = candidate_table({round_pipe("P18", 1.5)});
        const SelectionLimits limits = c.velocity_limit ? velocity(static_cast<float>(c.limit)) : slope(c.limit);

        ASSERT_TRUE(SELECT_PIPES(nodal, pipes, limits, reporter));
        const NODAL_RECORD& r = nodal.record(1);
        EXPECT_EQ(r.PIPE_NAME, fixed_text(c.taken ? "P18" : "OLD", 8));
        EXPECT_FLOAT_EQ(r.Q, 10.0f);
        EXPECT_NEAR(r.TF, 300 / 5.6588426 / 60, 1e-4);  // 0.8836 min
        ASSERT_GE(reporter.lines.size(), 3u);
        const std::string& line = reporter.lines[2];
        EXPECT_EQ(line.substr(0, 72), std::string("A1       OUT      ") + (c.taken ? "P18      " : "OLD      ") +
                                          "0.0130   300.00   1.50     1.50     10.00    ");
        EXPECT_EQ(line.substr(72), c.last_column);
        // Where no pipe meets the limit the listing says so and the reach keeps its pipe.
        EXPECT_EQ(reporter.lines.size(), c.taken ? 3u : 4u);
        if (!c.taken) {
            EXPECT_EQ(reporter.lines[3], "         No pipe of the group meets the limit at 'A1': the reach keeps pipe 'OLD'.");
        }
    }
}

TEST_F(Selection, HeadingAndRuleFollowTheLimit) {
    NodalArray nodal = nodal_array({reach_record("A1", "OUT", 300, 10)});
    const PipeCandidates pipes = candidate_table({round_pipe("P18", 1.5)});
    ASSERT_TRUE(SELECT_PIPES(nodal, pipes, velocity(6), reporter));
    EXPECT_EQ(reporter.statuses.back(), "Calculate pipe sizes");
    EXPECT_EQ(reporter.progresses.back(), 73);
    EXPECT_EQ(reporter.lines[0], "From     To       Pipe     'N'      Length   Height   Width    Q        Velocity");
    EXPECT_EQ(reporter.lines[1], std::string(80, '-'));
    reporter = {};
    ASSERT_TRUE(SELECT_PIPES(nodal, pipes, slope(1), reporter));
    EXPECT_EQ(reporter.lines[0], "From     To       Pipe     'N'      Length   Height   Width    Q        HGL(%)");
}

TEST_F(Selection, LimitEqualToTheValueDoesNotPass) {
    NodalArray nodal = nodal_array({reach_record("A1", "OUT", 300, 10)});
    const PipeCandidates pipes = candidate_table({round_pipe("P18", 1.5)});
    const float v = static_cast<float>(10.0 / static_cast<double>(test::circle_area(1.5)));
    ASSERT_TRUE(SELECT_PIPES(nodal, pipes, velocity(v), reporter));
    EXPECT_EQ(nodal.record(1).PIPE_NAME, "");
}

TEST_F(Selection, TravelTimeWithTheMinimumVelocityOfMethodTwo) {
    const struct {
        std::int16_t method;
        float min_velocity;
        double tf;
    } cases[] = {
        {2, 6.0f, 300.0 / 6 / 60},         // 0.8333: 5.659 ft/s is below the minimum
        {1, 6.0f, 300.0 / 5.6588426 / 60}, // method 1 uses the velocity, however low
        {2, 5.0f, 300.0 / 5.6588426 / 60}, // above the minimum
    };
    for (const auto& c : cases) {
        NodalArray nodal = nodal_array({reach_record("A1", "OUT", 300, 10)});
        SelectionLimits limits = slope(1.0);
        limits.TRAVEL_TIME_METHOD = c.method;
        limits.MIN_VELOCITY_FPS = c.min_velocity;
        ASSERT_TRUE(SELECT_PIPES(nodal, candidate_table({round_pipe("P18", 1.5)}), limits, reporter));
        EXPECT_NEAR(nodal.record(1).TF, c.tf, 1e-5);
    }
}

TEST_F(Selection, BarrelsShareTheFlow) {
    // Two barrels at 20 cfs: 10 cfs each, as in the worked example; the Q column keeps the reach's flow.
    NodalArray nodal = nodal_array({reach_record("A1", "OUT", 300, 20)});
    nodal.record(1).BARRELS = 2;
    ASSERT_TRUE(SELECT_PIPES(nodal, candidate_table({round_pipe("P18", 1.5)}), slope(1.0), reporter));
    EXPECT_EQ(nodal.record(1).PIPE_NAME, fixed_text("P18", 8));
    EXPECT_EQ(reporter.lines[2].substr(63), "20.00    0.9063   ");
    EXPECT_NEAR(nodal.record(1).TF, 300 / 5.6588426 / 60, 1e-4);
}

// Four pipes of the group; the reach below receives a 24-inch (the fourth) and a 15-inch pipe and
// carries little flow: it still gets the 24-inch, never a smaller pipe.
TEST_F(Selection, SearchStartsAtTheLargestIncomingPipe) {
    const PipeCandidates pipes = candidate_table(
        {round_pipe("P12", 1.0), round_pipe("P15", 1.25), round_pipe("P18", 1.5), round_pipe("P24", 2.0)});
    NodalArray nodal = nodal_array({reach_record("U1", "D", 50, 0.1f), reach_record("U2", "D", 50, 0.1f),
                                    reach_record("U3", "D", 50, 0.1f), reach_record("D", "OUT", 50, 0.1f)});
    nodal.record(1).PIPE_NAME = fixed_text("P15", 8);
    nodal.record(1).CALC_PIPESIZE = 0;
    nodal.record(2).PIPE_NAME = fixed_text("P24", 8);
    nodal.record(2).CALC_PIPESIZE = 0;
    nodal.record(3).PIPE_NAME = fixed_text("CONCRETE", 8);  // not in the group: area 0 for the start
    nodal.record(3).CALC_PIPESIZE = 0;
    nodal.record(3).Qbasetot = 3.0f;                       // but its flow counts
    NODAL_RECORD& d = nodal.record(4);
    d.IN1 = 1;
    d.IN2 = 2;
    d.IN3 = 3;
    for (int i = 1; i <= 3; ++i) nodal.record(i).DOWN_INDEX = 4;

    ASSERT_TRUE(SELECT_PIPES(nodal, pipes, velocity(10), reporter));
    EXPECT_EQ(nodal.record(4).PIPE_NAME, fixed_text("P24", 8));
    EXPECT_FLOAT_EQ(nodal.record(4).Q, 3.0f);
    // The locked reaches keep their pipes.
    EXPECT_EQ(nodal.record(1).PIPE_NAME, fixed_text("P15", 8));
    EXPECT_EQ(nodal.record(3).PIPE_NAME, fixed_text("CONCRETE", 8));
}

// Four reaches enter D; the largest pipe (the 24-inch) is on the fourth, and D still starts there.
TEST_F(Selection, TheFourthIncomingReachCountsForTheStart) {
    const PipeCandidates pipes = candidate_table(
        {round_pipe("P12", 1.0), round_pipe("P15", 1.25), round_pipe("P18", 1.5), round_pipe("P24", 2.0)});
    NodalArray nodal = nodal_array({reach_record("U1", "D", 50, 0.1f), reach_record("U2", "D", 50, 0.1f),
                                    reach_record("U3", "D", 50, 0.1f), reach_record("U4", "D", 50, 0.1f),
                                    reach_record("D", "OUT", 50, 0.1f)});
    const char* names[] = {"P12", "P15", "P12", "P24"};
    for (int i = 1; i <= 4; ++i) {
        nodal.record(i).PIPE_NAME = fixed_text(names[i - 1], 8);
        nodal.record(i).CALC_PIPESIZE = 0;
        nodal.record(i).DOWN_INDEX = 5;
    }
    NODAL_RECORD& d = nodal.record(5);
    d.IN1 = 1;
    d.IN2 = 2;
    d.IN3 = 3;
    d.IN4 = 4;
    ASSERT_TRUE(SELECT_PIPES(nodal, pipes, velocity(10), reporter));
    EXPECT_EQ(nodal.record(5).PIPE_NAME, fixed_text("P24", 8));
}

TEST_F(Selection, NodeWithoutIncomingReachesStartsAtTheSmallestPipe) {
    const PipeCandidates pipes = candidate_table({round_pipe("P12", 1.0), round_pipe("P24", 2.0)});
    NodalArray nodal = nodal_array({reach_record("A1", "OUT", 100, 1)});
    ASSERT_TRUE(SELECT_PIPES(nodal, pipes, velocity(10), reporter));
    EXPECT_EQ(nodal.record(1).PIPE_NAME, fixed_text("P12", 8));
}

TEST_F(Selection, TwoPipesOfTheSameAreaStartAtTheFirst) {
    PIPE_CANDIDATE box = round_pipe("BOX", 1.0);
    box.WIDTH = 2.0f;
    box.HEIGHT = 0.5f;
    box.AREA = test::circle_area(1.25);
    const PipeCandidates pipes = candidate_table({round_pipe("P12", 1.0), box, round_pipe("P15", 1.25)});
    NodalArray nodal = nodal_array({reach_record("U", "D", 10, 0.1f), reach_record("D", "OUT", 10, 0.1f)});
    nodal.record(1).PIPE_NAME = fixed_text("P15", 8);
    nodal.record(1).CALC_PIPESIZE = 0;
    nodal.record(1).DOWN_INDEX = 2;
    nodal.record(2).IN1 = 1;
    ASSERT_TRUE(SELECT_PIPES(nodal, pipes, velocity(10), reporter));
    EXPECT_EQ(nodal.record(2).PIPE_NAME, fixed_text("BOX", 8));
}

// A locked reach's line, travel time and the downstream Tc come from its own pipe, not from the
// pipe the search would take. Own 12-inch (area 0.785398 ft², n 0.013) at 10 cfs over 300 ft:
// V = 10 / 0.785398 = 12.7324 ft/s, TF = 300 / 12.7324 / 60 = 0.39270 min (the search would stop
// at the 18-inch, 5.66 ft/s, 0.8836 min). Own section loaded on the record, a 24-inch of n 0.012
// (area 3.14159 ft², R 0.5 ft): V = 3.18310 ft/s, S = (3.18310 x 0.012 / (1.486 x 0.5^(2/3)))²
// = 0.1665 %, TF = 300 / 3.18310 / 60 = 1.5708 min.
TEST_F(Selection, LockedReachListsAndTimesItsOwnPipe) {
    struct Case {
        bool loaded;          // the own section on the record, else the group's pipe of its name
        bool velocity_limit;
        const char* line;
        double tf;
    };
    const Case cases[] = {
        {false, true, "A1       B        P12      0.0130   300.00   1.00     1.00     10.00    12.73    ", 300 / 12.732395 / 60},
        {true, false, "A1       B        MINE     0.0120   300.00   2.00     2.00     10.00    0.1665   ", 300 / 3.1830989 / 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        reporter = {};
        NodalArray nodal = nodal_array({reach_record("A1", "B", 300, 10), reach_record("B", "OUT", 100, 0)});
        NODAL_RECORD& a = nodal.record(1);
        a.CALC_PIPESIZE = 0;
        a.DOWN_INDEX = 2;
        nodal.record(2).IN1 = 1;
        if (c.loaded) {
            a.PIPE_NAME = fixed_text("MINE", 8);
            a.N = 0.012f;
            a.HEIGHT = a.WIDTH = 2.0f;
            a.AREA = test::circle_area(2.0);
        } else {
            a.PIPE_NAME = fixed_text("P12", 8);
        }
        const PipeCandidates pipes = candidate_table({round_pipe("P12", 1.0), round_pipe("P18", 1.5)});
        ASSERT_TRUE(SELECT_PIPES(nodal, pipes, c.velocity_limit ? velocity(6) : slope(0.1), reporter));
        EXPECT_EQ(a.PIPE_NAME, fixed_text(c.loaded ? "MINE" : "P12", 8));
        ASSERT_GE(reporter.lines.size(), 4u);
        EXPECT_EQ(reporter.lines[2], c.line);
        EXPECT_NE(reporter.lines[3].find("B        OUT"), std::string::npos) << "no note under a locked reach";
        EXPECT_NEAR(a.TF, c.tf, 1e-4);
        EXPECT_NEAR(nodal.record(2).TC, 10 + c.tf, 1e-4);
    }
}

TEST_F(Selection, LockedReachWithAPipeKnownNowhereListsThePipeTheSearchTook) {
    NodalArray nodal = nodal_array({reach_record("A1", "OUT", 300, 10)});
    nodal.record(1).PIPE_NAME = fixed_text("MINE", 8);
    nodal.record(1).CALC_PIPESIZE = 0;
    const PipeCandidates pipes = candidate_table({round_pipe("P12", 1.0), round_pipe("P18", 1.5)});
    ASSERT_TRUE(SELECT_PIPES(nodal, pipes, velocity(6), reporter));
    EXPECT_EQ(nodal.record(1).PIPE_NAME, fixed_text("MINE", 8));
    EXPECT_EQ(reporter.lines[2], "A1       OUT      MINE     0.0130   300.00   1.50     1.50     10.00    5.66     ");
    EXPECT_NEAR(nodal.record(1).TF, 300 / 5.6588426 / 60, 1e-4);
}

// A ditch is a reach whose node is a ditch node or whose REACH_TYPE is 2: it keeps its name (a
// ditch's is usually empty), locked or not, and its line says so. REACH_TYPE 1 is a pipe.
TEST_F(Selection, DitchReachKeepsItsNameAndTellsSo) {
    struct Case {
        std::int16_t node_type, reach_type, calc_pipesize;
        const char* pipe_before;
        bool ditch;
    };
    const Case cases[] = {
        {1, 0, -1, "DITCH", true},   // a ditch node
        {0, 2, -1, "", true},        // a ditch reach of a structure node
        {0, 2, 0, "", true},         // a locked ditch reach
        {1, 2, -1, "", true},        // both
        {0, 1, -1, "", false},       // a French-drain pipe is sized
        {0, 0, -1, "OLD", false},    // a pipe
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.node_type << " " << c.reach_type << " " << c.calc_pipesize);
        reporter = {};
        NodalArray nodal = nodal_array({reach_record("D1", "OUT", 300, 10)});
        NODAL_RECORD& r = nodal.record(1);
        r.NODE_TYPE = c.node_type;
        r.REACH_TYPE = c.reach_type;
        r.CALC_PIPESIZE = c.calc_pipesize;
        r.PIPE_NAME = fixed_text(c.pipe_before, 8);
        ASSERT_TRUE(SELECT_PIPES(nodal, candidate_table({round_pipe("P18", 1.5)}), velocity(6), reporter));
        EXPECT_EQ(r.PIPE_NAME, fixed_text(c.ditch ? c.pipe_before : "P18", 8));
        ASSERT_EQ(reporter.lines.size(), 3u);
        if (c.ditch)
            EXPECT_EQ(reporter.lines[2], "D1       OUT      Ditch Reach: No pipe will be selected.");
        else
            EXPECT_EQ(reporter.lines[2].substr(0, 27), "D1       OUT      P18      ");
        // The travel time is taken at the 18-inch pipe's velocity either way: 10 / 1.7671459 ft/s.
        EXPECT_NEAR(r.TF, 300 / 5.6588426 / 60, 1e-4);
    }
}

TEST_F(Selection, NoPipeLargeEnoughKeepsThePipeAndTimesTheLargest) {
    // 40 cfs: 12-inch V = 50.93, 18-inch V = 22.64 ft/s; neither is below 10.
    NodalArray nodal = nodal_array({reach_record("A1", "OUT", 100, 40)});
    nodal.record(1).PIPE_NAME = fixed_text("OLD", 8);
    const PipeCandidates pipes = candidate_table({round_pipe("P12", 1.0), round_pipe("P18", 1.5)});
    ASSERT_TRUE(SELECT_PIPES(nodal, pipes, velocity(10), reporter));
    EXPECT_EQ(nodal.record(1).PIPE_NAME, fixed_text("OLD", 8));
    const double v18 = 40.0 / static_cast<double>(test::circle_area(1.5));
    EXPECT_NEAR(nodal.record(1).TF, 100 / v18 / 60, 1e-5);
    EXPECT_EQ(reporter.lines[2], "A1       OUT      OLD      0.0130   100.00   1.50     1.50     40.00    22.64    ");
    EXPECT_EQ(reporter.lines[3], "         No pipe of the group meets the limit at 'A1': the reach keeps pipe 'OLD'.");
}

TEST_F(Selection, ZeroFlowTakesTheStartPipeAndHandsItsTimeOn) {
    NodalArray nodal = nodal_array({reach_record("A1", "B1", 100, 0, 12), reach_record("B1", "OUT", 100, 0, 10)});
    nodal.record(1).DOWN_INDEX = 2;
    nodal.record(2).IN1 = 1;
    CURRENT_INTENSITY_METHOD = 0;  // no coefficients: intensity 0 at every time
    ASSERT_TRUE(SELECT_PIPES(nodal, candidate_table({round_pipe("P12", 1.0)}), velocity(10), reporter));
    EXPECT_EQ(nodal.record(1).PIPE_NAME, fixed_text("P12", 8));
    EXPECT_FLOAT_EQ(nodal.record(1).TF, 0.0f);
    EXPECT_FLOAT_EQ(nodal.record(2).TC, 12.0f);
}

TEST_F(Selection, SlopeLimitOfZeroGivesAZeroFlowReachTheFirstPipe) {
    const PipeCandidates pipes = candidate_table({round_pipe("P12", 1.0), round_pipe("P18", 1.5)});
    NodalArray nodal = nodal_array({reach_record("U", "D", 10, 1), reach_record("D", "OUT", 10, 0)});
    nodal.record(1).PIPE_NAME = fixed_text("P18", 8);
    nodal.record(1).CALC_PIPESIZE = 0;
    nodal.record(1).DOWN_INDEX = 2;
    nodal.record(2).IN1 = 1;
    SelectionLimits limits = slope(0);
    limits.MAINTAIN_MAX_Q = 0;
    CURRENT_INTENSITY_METHOD = 0;
    ASSERT_TRUE(SELECT_PIPES(nodal, pipes, limits, reporter));
    EXPECT_EQ(nodal.record(2).PIPE_NAME, fixed_text("P12", 8));
}

TEST_F(Selection, ArrivalTimesRaiseTheDownstreamTimeWhateverTheirOrder) {
    // Arrivals of 12.5 and 14.0 minutes at a node of 10 minutes: its time becomes 14.0 and its
    // intensity on the built-in curve 5.2 in/hr.
    for (bool swapped : {false, true}) {
        NodalArray nodal = nodal_array({reach_record("U1", "D", 0, 0, swapped ? 14.0f : 12.5f),
                                        reach_record("U2", "D", 0, 0, swapped ? 12.5f : 14.0f),
                                        reach_record("D", "OUT", 100, 0, 10)});
        nodal.record(1).DOWN_INDEX = 3;
        nodal.record(2).DOWN_INDEX = 3;
        nodal.record(3).IN1 = 1;
        nodal.record(3).IN2 = 2;
        nodal.record(3).TOTALCA = 1.0f;
        ASSERT_TRUE(SELECT_PIPES(nodal, candidate_table({round_pipe("P18", 1.5)}), velocity(10), reporter));
        EXPECT_FLOAT_EQ(nodal.record(3).TC, 14.0f);
        EXPECT_FLOAT_EQ(nodal.record(3).INTENSITY, 5.2f);
        EXPECT_FLOAT_EQ(nodal.record(3).Q, 5.2f);
        // The reach to the outfall hands no time on.
        EXPECT_FLOAT_EQ(nodal.record(1).TC, swapped ? 14.0f : 12.5f);
    }
}

TEST_F(Selection, LargestFlowRuleFollowsTheSwitch) {
    // The upstream reach carries 10 cfs; the reach below makes only 5.5 cfs of its own.
    for (std::int16_t maintain : {std::int16_t(-1), std::int16_t(0)}) {
        NodalArray nodal = nodal_array({reach_record("U", "D", 0, 10), reach_record("D", "OUT", 10, 0)});
        nodal.record(1).DOWN_INDEX = 2;
        nodal.record(2).IN1 = 1;
        nodal.record(2).TOTALCA = 1.0f;
        SelectionLimits limits = velocity(10);
        limits.MAINTAIN_MAX_Q = maintain;
        ASSERT_TRUE(SELECT_PIPES(nodal, candidate_table({round_pipe("P18", 1.5)}), limits, reporter));
        EXPECT_FLOAT_EQ(nodal.record(2).Q, maintain == -1 ? 10.0f : 5.5f);
    }
}

TEST_F(Selection, MetricListingShowsMetresAndCubicMetres) {
    NodalArray nodal = nodal_array({reach_record("A1", "OUT", 328.08f, 10)});
    SelectionLimits limits = velocity(6);
    limits.metric = true;
    ASSERT_TRUE(SELECT_PIPES(nodal, candidate_table({round_pipe("P18", 1.5)}), limits, reporter));
    // 328.08 ft = 100.00 m, 1.5 ft = 0.457 m, 10 cfs x 0.02832 = 0.2832 m³/s, 5.659 ft/s = 1.725 m/s.
    EXPECT_EQ(reporter.lines[2], "A1       OUT      P18      0.0130   100.00   0.457    0.457    0.2832   1.725    ");
}

TEST_F(Selection, PipeWithoutAreaStopsTheRun) {
    PIPE_CANDIDATE flat = round_pipe("FLAT", 1.0);
    flat.WIDTH = 2.0f;
    flat.AREA = 0;
    NodalArray nodal = nodal_array({reach_record("A1", "OUT", 100, 1)});
    EXPECT_FALSE(SELECT_PIPES(nodal, candidate_table({flat}), velocity(10), reporter));
    ASSERT_EQ(reporter.boxes.size(), 1u);
    EXPECT_EQ(reporter.boxes[0].title, "INVALID DATA");
    EXPECT_EQ(reporter.boxes[0].icon, MessageIcon::critical);
    EXPECT_EQ(reporter.boxes[0].text, "Pipe 'FLAT' has no flow area (AREA is 0).\rProcess terminated.");
}

}  // namespace
}  // namespace pz::pipe_sizing
