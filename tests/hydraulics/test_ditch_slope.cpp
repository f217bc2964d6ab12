#include "hydraulics/engine/ditch_slope.h"

#include "hydraulics_project.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pz {
namespace {

using test::Fields;

struct DitchSlopeTest : ::testing::Test {
    test::HydraulicsProject p;

    void node(const char* name, jet::Value elevation) { test::add_node(*p.db, "S1", name, {{"INLET_ELEV", elevation}}); }
    void ditch(const char* from, const char* to, int type = 2) {
        test::add_reach(*p.db, "S1", from, to,
                        {{"REACH_TYPE", type}, {"ELEV1", 50.0}, {"ELEV2", 60.0}, {"FROM_FL_CL", false},
                         {"TO_FL_CL", false}});
    }
    std::int16_t check(std::int16_t check_slopes, const std::string& system = "S1") {
        p.open("S1");
        std::int16_t slope_error = 99;
        CHECK_DITCH_SLOPES(p.cursors, system, slope_error, check_slopes,
                           [this](const std::string& line) { lines.push_back(line); });
        return slope_error;
    }
    jet::Value reach(const char* name, const char* field) { return p.value("REACH", "NAME", name, field); }
    std::vector<std::string> lines;
};

TEST_F(DitchSlopeTest, NoSystemOrDrainsDoesNothing) {
    node("A", 100.0);
    node("B", 100.0);
    ditch("A", "B");
    for (const char* system : {"", "  ", "<drains>"}) {
        EXPECT_EQ(check(-1, system), 0);
        EXPECT_TRUE(lines.empty());
        EXPECT_EQ(reach("A", "ELEV1").as_double(), 50.0);
    }
}

TEST_F(DitchSlopeTest, DitchFallingDownstreamTakesItsNodeElevations) {
    node("A", 100.0);
    node("B", 99.5);
    ditch("A", "B");
    EXPECT_EQ(check(-1), 0);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(reach("A", "ELEV1").as_double(), 100.0);
    EXPECT_EQ(reach("A", "ELEV2").as_double(), 99.5);
    EXPECT_EQ(reach("A", "FROM_FL_CL").as_integer(), -1);
    EXPECT_EQ(reach("A", "TO_FL_CL").as_integer(), -1);
}

TEST_F(DitchSlopeTest, LevelDitchIsListedWhenChecking) {
    node("A", 100.0);
    node("B", 100.0);
    ditch("A", "B");
    EXPECT_EQ(check(-1), -1);
    EXPECT_EQ(lines, (std::vector<std::string>{"Ditch Reach: A has a Downstream Flow Line HIGHER than the Upstream"}));
}

TEST_F(DitchSlopeTest, WithoutTheCheckOnlyTheElevationsAreCopied) {
    node("A", 100.0);
    node("B", 100.0);
    ditch("A", "B");
    for (std::int16_t switch_value : {0, 1}) {
        EXPECT_EQ(check(switch_value), 0);
        EXPECT_TRUE(lines.empty());
        EXPECT_EQ(reach("A", "ELEV2").as_double(), 100.0);
    }
}

TEST_F(DitchSlopeTest, RisingDitchesAreListedInTheOrderFound) {
    node("A", 100.0);
    node("B", 101.0);
    node("C", 99.0);
    node("D", 99.0);
    ditch("A", "B");
    ditch("B", "C");
    ditch("C", "D");
    EXPECT_EQ(check(-1), -1);
    EXPECT_EQ(lines, (std::vector<std::string>{"Ditch Reach: A has a Downstream Flow Line HIGHER than the Upstream",
                                               "Ditch Reach: C has a Downstream Flow Line HIGHER than the Upstream"}));
}

TEST_F(DitchSlopeTest, PipesAreNeverTouched) {
    node("A", 100.0);
    node("B", 101.0);
    ditch("A", "B", 0);
    ditch("B", "A", 1);
    EXPECT_EQ(check(-1), 0);
    EXPECT_EQ(reach("A", "ELEV1").as_double(), 50.0);
    EXPECT_EQ(reach("B", "FROM_FL_CL").as_integer(), 0);
}

TEST_F(DitchSlopeTest, DitchWithoutNodeElevationsIsLeftAlone) {
    node("A", jet::Value());
    node("B", jet::Value());
    ditch("A", "B");
    ditch("B", "NOWHERE");
    EXPECT_EQ(check(-1), 0);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(reach("A", "ELEV1").as_double(), 50.0);
    EXPECT_EQ(reach("A", "FROM_FL_CL").as_integer(), 0);
}

TEST_F(DitchSlopeTest, OneEndComparesWithTheOtherEndsStoredElevation) {
    node("A", 55.0);  // the stored downstream end is 60
    ditch("A", "NOWHERE");
    EXPECT_EQ(check(-1), -1);
    EXPECT_EQ(reach("A", "ELEV1").as_double(), 55.0);
    EXPECT_EQ(reach("A", "TO_FL_CL").as_integer(), 0);
    EXPECT_EQ(lines.size(), 1u);
}

}  // namespace
}  // namespace pz
