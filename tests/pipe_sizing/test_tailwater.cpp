// The grade line from the tailwater and the clearance warnings, on records built in memory.
#include "fixtures.h"
#include "pipe_sizing/engine/tailwater.h"

#include <gtest/gtest.h>

namespace pz::pipe_sizing {
namespace {

using test::nodal_array;
using test::reach_record;

// U -> D -> outfall: the lower reach 200 ft at 0.005, the upper 100 ft at 0.01.
NodalArray series() {
    NodalArray nodal = nodal_array({reach_record("U", "D", 100), reach_record("D", "OUT", 200)});
    nodal.record(1).FRICTION_SLOPE = 0.01f;
    nodal.record(1).DOWN_INDEX = 2;
    nodal.record(2).FRICTION_SLOPE = 0.005f;
    nodal.record(2).IN1 = 1;
    return nodal;
}

TEST(Tailwater, GradeLineOfTwoReachesInSeries) {
    NodalArray nodal = series();
    nodal.record(1).INLET_ELEV = 110;
    test::Reporter reporter;
    BACK_IN_TAILWATER(nodal, 100.0f, false, reporter);
    EXPECT_FLOAT_EQ(nodal.record(2).HGL_DN, 100.0f);
    EXPECT_FLOAT_EQ(nodal.record(2).HGL_UP, 101.0f);
    EXPECT_FLOAT_EQ(nodal.record(1).HGL_DN, 101.0f);
    EXPECT_FLOAT_EQ(nodal.record(1).HGL_UP, 102.0f);
    EXPECT_TRUE(reporter.lines.empty());
    EXPECT_EQ(reporter.statuses.back(), "Adjust HGL by backing in the TAILWATER");
    EXPECT_EQ(reporter.progresses.back(), 79);
}

TEST(Tailwater, ReachesJoiningAtANodeShareItsGradeLine) {
    NodalArray nodal = nodal_array({reach_record("U1", "D", 50), reach_record("U2", "D", 80), reach_record("D", "OUT", 200)});
    nodal.record(1).DOWN_INDEX = 3;
    nodal.record(2).DOWN_INDEX = 3;
    nodal.record(3).FRICTION_SLOPE = 0.005f;
    test::Reporter reporter;
    BACK_IN_TAILWATER(nodal, 100.0f, false, reporter);
    EXPECT_FLOAT_EQ(nodal.record(1).HGL_DN, 101.0f);
    EXPECT_FLOAT_EQ(nodal.record(2).HGL_DN, 101.0f);
}

TEST(Tailwater, OneReachIsNeverWarned) {
    NodalArray nodal = nodal_array({reach_record("A", "OUT", 100)});
    nodal.record(1).FRICTION_SLOPE = 0.01f;
    nodal.record(1).HGL_CLEAR = 50;
    test::Reporter reporter;
    BACK_IN_TAILWATER(nodal, 100.0f, false, reporter);
    EXPECT_FLOAT_EQ(nodal.record(1).HGL_UP, 101.0f);
    EXPECT_TRUE(reporter.lines.empty());
}

// The upper node U has HGL_UP 102.00: clearance = INLET_ELEV - 102.
TEST(Tailwater, ClearanceWarnings) {
    const struct {
        bool metric;
        float inlet;       // ft
        float hgl_clear;   // project length unit
        const char* line;  // nullptr: no warning
    } cases[] = {
        {false, 103.5f, 1.5f, nullptr},                                       // equal: the test is strict
        {false, 103.0f, 1.5f, "   1.000 feet clearence. Node: U"},
        {false, 101.75f, 0.0f, "  -0.250 feet clearence. Node: U"},       // no structure: above the inlet
        {false, 102.0f, 0.0f, nullptr},
        {true, 103.0f, 0.5f, "   0.305 meters (1.000 feet) clearence. Node: U"},
        {true, 104.0f, 1.0f, "   0.610 meters (2.000 feet) clearence. Node: U"},  // 0.61 m < 1.0 m
        {true, 104.0f, 0.6f, nullptr},                                        // 0.61 m >= 0.6 m
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inlet);
        NodalArray nodal = series();
        nodal.record(1).INLET_ELEV = c.inlet;
        nodal.record(1).HGL_CLEAR = c.hgl_clear;
        test::Reporter reporter;
        BACK_IN_TAILWATER(nodal, 100.0f, c.metric, reporter);
        if (c.line) {
            ASSERT_EQ(reporter.lines.size(), 1u);
            EXPECT_EQ(reporter.lines[0], c.line);
        } else {
            EXPECT_TRUE(reporter.lines.empty());
        }
    }
}

TEST(Tailwater, WarningsComeNearestTheOutfallFirst) {
    NodalArray nodal = nodal_array({reach_record("TOP", "MID", 10), reach_record("MID", "LOW", 10),
                                    reach_record("LOW", "OUT", 10)});
    nodal.record(1).DOWN_INDEX = 2;
    nodal.record(2).DOWN_INDEX = 3;
    test::Reporter reporter;
    BACK_IN_TAILWATER(nodal, 100.0f, false, reporter);  // every inlet at 0: far below the grade line
    ASSERT_EQ(reporter.lines.size(), 2u);
    EXPECT_EQ(reporter.lines[0], "-100.000 feet clearence. Node: MID");
    EXPECT_EQ(reporter.lines[1], "-100.000 feet clearence. Node: TOP");
}

}  // namespace
}  // namespace pz::pipe_sizing
