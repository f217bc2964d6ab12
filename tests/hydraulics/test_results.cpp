#include "hydraulics/engine/results.h"

#include "hydraulics/engine/intensity.h"
#include "hydraulics/engine/reach_pass.h"

#include "hydraulics_project.h"
#include "pass_fixtures.h"

#include <gtest/gtest.h>

namespace pz {
namespace {

using passtest::make_array;
using passtest::pipe_record;

TEST(FlowCondition, NormalAgainstCriticalDepth) {
    const struct { const char* flow_type; float yn, yc; const char* expected; } cases[] = {
        {" full ", 5, 1, "FULL"},   {"PARTIAL", 3, 0, "ZERO"},    {"PARTIAL", 21, 20, "CRITICAL"},
        {"PARTIAL", 19, 20, "CRITICAL"}, {"PARTIAL", 22, 20, "SUB"},  // deeper than critical: subcritical
        {"PARTIAL", 18, 20, "SUPER"},    {"", 0.5f, 1.0f, "SUPER"},
    };
    for (const auto& c : cases) {
        NODAL_RECORD r;
        r.FLOW_TYPE = c.flow_type;
        r.P_NORMAL_DEPTH = c.yn;
        r.P_CRIT_DEPTH = c.yc;
        EXPECT_EQ(flow_condition(r), c.expected) << c.flow_type << " " << c.yn << " " << c.yc;
    }
}

// System S1 with nodes A and B and their reaches; a T60 row of S1 from an earlier run and one of S2.
struct Writer : ::testing::Test {
    test::HydraulicsProject p;

    void SetUp() override {
        jet::Database& db = *p.db;
        test::add_pipe(db, "18RCP", 1.5);
        test::add_pipe(db, "24RCP", 2.0, 1);   // a metric pipe: not one of this project's
        test::add_node(db, "S1", "A");
        test::add_node(db, "S1", "B");
        test::add_reach(db, "S1", "A", "B");
        test::add_reach(db, "S1", "B", "OUT");
        db.insert("T60", {{"SYSTEM", "S1"}, {"FROM", "OLD"}});
        db.insert("T60", {{"SYSTEM", "S2"}, {"FROM", "X"}});
        p.open("S1");
        p.context();
        NODAL_RECORD a = pipe_record("A", "B", 1.5, 101.0f, 100.0f, 100.0f);
        a.PIPE_NAME = fixed_text("18RCP", 8);
        a.STRUCT_NAME = fixed_text("CI-E", 8);
        a.STATION = fixed_text("10+00", 12);
        a.HYD_LENGTH = 110.0f;
        a.Q = 4.0f;
        a.VELOCITY = 2.26f;
        a.NORMAL_VELOCITY = 5.0f;
        a.INLET_ELEV = 106.0f;
        a.HGL_AT_NODE = 102.5f;
        a.CAPACITY = 9.0f;
        a.TYPE_OF_STR_SHORT = fixed_text("CI", 6);
        NODAL_RECORD b = pipe_record("B", "OUT", 0.0, 100.0f, 99.0f, 80.0f);
        b.REACH_TYPE = 2;
        b.PIPE_NAME = fixed_text("NONE", 8);
        b.FLOW_TYPE = fixed_text("PARTIAL", 7);
        b.DITCH_MANNINGS = 0.03f;
        b.NORMAL_VELOCITY = 3.0f;
        b.P_NORMAL_DEPTH = 1.0f;
        b.P_CRIT_DEPTH = 0.8f;
        b.INLET_ELEV = 101.0f;
        b.HGL_AT_NODE = 100.8f;
        p.nodal = make_array({a, b});
        p.cursors.DATA60.set_record_source(jet::Source::table("T60"));
    }
    void write(std::int16_t choice = 1, const std::string& system = "S1") {
        RunContext ctx = p.context();
        ctx.system_name = system;
        WRITE_HYD_RESULTS(ctx, choice);
    }
    long rows(const std::string& system) { return static_cast<long>(p.db->count(jet::Source::table("T60").where("SYSTEM", system))); }
    jet::Value field(const std::string& from, const std::string& f) {
        jet::Recordset rs(p.db, jet::Source::table("T60").where(jet::eq("SYSTEM", "S1") && jet::eq("FROM", from)));
        return rs.field(f);
    }
};

TEST_F(Writer, ReplacesTheSystemsRowsOnly) {
    write(1, "  S1 ");
    EXPECT_EQ(rows("S1"), 2);
    EXPECT_EQ(rows("S2"), 1);
    EXPECT_EQ(p.db->count(jet::Source::table("T60").where("FROM", "OLD")), 0);
    EXPECT_EQ(p.reporter.statuses, (std::vector<std::string>{"Writing results to database"}));
    EXPECT_EQ(p.reporter.progresses, (std::vector<int>{95, 0}));
}

TEST_F(Writer, PipeRowHoldsTheRecord) {
    write(1);
    EXPECT_EQ(field("A", "TO").as_string(), "B");
    EXPECT_EQ(field("A", "STATION").as_string(), "10+00       ");
    EXPECT_EQ(field("A", "TYPE").as_string(), "CI-E    ");
    EXPECT_EQ(field("A", "TYPE_OF_STR_SHORT").as_string(), "CI");
    EXPECT_EQ(field("A", "LENGTH").as_single(), 100.0f);
    EXPECT_EQ(field("A", "VELOCITY").as_single(), 2.26f);   // flowing full
    EXPECT_EQ(field("A", "FLOW_COND").as_string(), "FULL");
    EXPECT_EQ(field("A", "N").as_single(), 0.013f);
    EXPECT_EQ(field("A", "CAPACITY").as_single(), 9.0f);
    EXPECT_EQ(field("A", "CLEARENCE").as_single(), 3.5f);
    EXPECT_EQ(field("A", "MIN_HGL_TEXT").as_string(), " ");
    EXPECT_EQ(field("A", "Q").as_single(), 4.0f);
    write(2);
    EXPECT_EQ(field("A", "LENGTH").as_single(), 110.0f);
}

TEST_F(Writer, DitchRowTakesTheDitchBranches) {
    write(1);
    EXPECT_EQ(field("B", "TYPE").as_string(), "DITCH");
    EXPECT_EQ(field("B", "N").as_single(), 0.03f);
    EXPECT_EQ(field("B", "VELOCITY").as_single(), 3.0f);   // the normal velocity
    EXPECT_EQ(field("B", "FLOW_COND").as_string(), "SUB");  // 25 % deeper than critical
    EXPECT_TRUE(field("B", "CAPACITY").is_null());
    EXPECT_TRUE(field("B", "VELOCITY_PHYS").is_null());
    EXPECT_TRUE(field("B", "HGL_MINIMUM").is_null());
}

TEST_F(Writer, MissingRowsAreNamedAndTheRowIsStillWritten) {
    p.nodal.record(1).PIPE_NAME = fixed_text("24RCP", 8);   // exists only among the metric pipes
    p.db->delete_where("NODE", jet::eq("NAME", "A"));
    p.db->delete_where("REACH", jet::eq("NODE1", "A"));
    write();
    EXPECT_EQ(rows("S1"), 2);
    EXPECT_EQ(p.reporter.lines, (std::vector<std::string>{"Node: A missing", "Reach: A missing", "Pipe: 24RCP missing"}));
    EXPECT_TRUE(p.reporter.boxes.empty());
}

TEST_F(Writer, WarningsFollowTheirRows) {
    p.nodal.record(1).HGL_CLEAR = 4.0f;   // clearance 3.5 < 4
    write();
    EXPECT_EQ(p.reporter.lines, (std::vector<std::string>{"Node: A  Min HGL clearence exceeded by 0.50 feet."}));
}

TEST_F(Writer, AFailedWriteLeavesThePreviousRows) {
    p.nodal.record(2).TYPE_OF_STR_SHORT = "TOOLONG";   // more than the column's 6 characters
    EXPECT_THROW(write(), jet::JetError);
    EXPECT_EQ(rows("S1"), 1);
    EXPECT_EQ(p.db->count(jet::Source::table("T60").where("FROM", "OLD")), 1);
}

TEST_F(Writer, TheSystemsOldRowsGoAndNoOthersWhetherOrNotTheyAreAllTheTableHolds) {
    jet::Database& db = *p.db;
    const auto count_all = [&db] { return db.count(jet::Source::table("T60")); };
    EXPECT_EQ(delete_t60_rows(db, "S1"), 1);   // S2's row stays
    EXPECT_EQ(count_all(), 1);
    db.insert("T60", {{"SYSTEM", "s2"}, {"FROM", "Y"}});   // names compare without regard to case
    const auto before = db.change_counter("T60");
    EXPECT_EQ(delete_t60_rows(db, "S2"), 2);   // every row of the table: emptied at once
    EXPECT_EQ(count_all(), 0);
    EXPECT_GT(db.change_counter("T60"), before);
    db.insert("T60", {{"SYSTEM", "S1"}, {"FROM", "A"}});
    db.insert("T60", {{"FROM", "N"}});
    EXPECT_EQ(delete_t60_rows(db, "S1"), 1);   // a row without a system is no row of S1
    EXPECT_EQ(count_all(), 1);
    EXPECT_EQ(delete_t60_rows(db, "S3"), 0);
    EXPECT_EQ(count_all(), 1);
}

TEST_F(Writer, AFailedWriteLeavesThePreviousRowsWhenTheyWereAllTheTableHeld) {
    p.db->delete_where("T60", jet::eq("SYSTEM", "S2"));
    p.nodal.record(2).TYPE_OF_STR_SHORT = "TOOLONG";
    EXPECT_THROW(write(), jet::JetError);
    EXPECT_EQ(rows("S1"), 1);
    EXPECT_EQ(p.db->count(jet::Source::table("T60").where("FROM", "OLD")), 1);
    p.nodal.record(2).TYPE_OF_STR_SHORT = "CI";
    write();
    EXPECT_EQ(rows("S1"), 2);
    EXPECT_EQ(p.db->count(jet::Source::table("T60")), 2);
}

TEST_F(Writer, EmptyArrayOnlyDeletes) {
    p.nodal.clear();
    write();
    EXPECT_EQ(rows("S1"), 0);
    EXPECT_EQ(rows("S2"), 1);
    EXPECT_TRUE(p.reporter.lines.empty());
    EXPECT_EQ(p.reporter.progresses, (std::vector<int>{95, 0}));
}

// A reach flowing full at 1.70 ft/s, below the minimum velocity for travel time of 2.0 ft/s: its
// travel time and energy use 2.0 ft/s (250 ft / 2.0 ft/s / 60 = 2.0833 min; Q = 1.70 x 1.76715 =
// 3.00415 cfs, energy 3.00415 x 31.2228 x 2.0^2 x 1.356 = 508.76), and its row prints the pipe's own
// 1.70 ft/s, so that a pipe too slow to clean itself shows as such. The partly full reach below prints
// its normal velocity.
TEST_F(Writer, AFullReachBelowTheMinimumIsTimedAtTheMinimumAndPrintsItsOwnVelocity) {
    reset_intensity_state();
    HglPassArguments args;
    args.IDF_A = 5.0f;
    args.PIPE_LENGTH_CHOICE = 1;
    args.MIN_PHYSICAL_VELOCITY_LIMIT = 2.5f;
    args.MIN_VELOCITY = 2.0f;
    NODAL_RECORD& a = p.nodal.record(1);
    a.LENGTH = a.HYD_LENGTH = 250.0f;
    a.ELEV1 = 101.25f;   // 0.005 over 250 ft
    a.TOTALCA = 0.0f;
    a.Qbasetot = 1.70f * a.AREA;   // 1.70 ft/s through the full 1.767 sq ft
    NODAL_RECORD& b = p.nodal.record(2);
    b.Qbasetot = 2.0f;
    SweepState state;
    passtest::RecordingReporter reporter;
    ASSERT_EQ(DOWNSTREAM_SWEEP(p.nodal, args, 1, state, reporter).stop, SweepStop::none);
    EXPECT_NEAR(a.VELOCITY, 1.70, 1e-5);
    EXPECT_NEAR(a.TF, 2.08333, 1e-5);
    EXPECT_NEAR(a.ENERGY, 508.76, 0.01);
    write();
    EXPECT_NEAR(field("A", "TF").as_single(), 2.08333, 1e-5);
    EXPECT_NEAR(field("A", "VELOCITY").as_single(), 1.70, 1e-5);
    EXPECT_EQ(field("B", "VELOCITY").as_single(), b.NORMAL_VELOCITY);

    // Flowing full faster than the minimum, the reach is timed at and prints its own velocity.
    a.Qbasetot = 3.0f * a.AREA;
    ASSERT_EQ(DOWNSTREAM_SWEEP(p.nodal, args, 2, state, reporter).stop, SweepStop::none);
    write();
    EXPECT_NEAR(field("A", "VELOCITY").as_single(), 3.0, 1e-5);
    EXPECT_NEAR(field("A", "TF").as_single(), 250.0 / 3.0 / 60.0, 1e-5);
}

}  // namespace
}  // namespace pz
