// The flow line run on small projects whose inverts are worked by hand.
//
// System S1 (English): CI-1 (inlet 105) and CI-2 (inlet 104) drain into MH-1 (inlet 102), which
// drains to the outfall OUT-1. Structures CI and MH have a minimum cover of 1.0 ft; pipe P15 is
// 1.25 ft high, P18 1.5 ft, both 0.2 ft thick. Fixed minimum slope 0.5 %, two decimals, Flow Lines.
//   CI-1: upstream invert 105 - (1 + 0.2 + 1.25) = 102.55       CI-2: 104 - 2.45 = 101.55
//   MH-1: outgoing 102 - (1 + 0.2 + 1.5) = 99.30; CI-1 arrives at min(102.55 - 0.5, 102 - 2.45) =
//         99.55, CI-2 at min(101.55 - 1.0, 99.55) = 99.55; the lowest invert 99.30 is matched.
//   Outfall: MH-1's downstream end at 0.5 % over 50 ft: 99.30 - 0.25 = 99.05.
#include "flowline_cost/engine/flowline.h"

#include "flowline_project.h"
#include "support/raw_sqlite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

namespace pz::flowline_cost {
namespace {

using test::add_node;
using test::add_pipe;
using test::add_reach;
using test::add_structure;

constexpr char CR = '\r';

// System S1 on a fresh project, with the run's arguments and what it listed.
struct SmallSystem {
    SmallSystem() {
        jet::Database& db = *p.db;
        add_structure(db, "CI", 0, {{"MIN_PIPE_COVER", 1.0}});
        add_structure(db, "MH", 0, {{"MIN_PIPE_COVER", 1.0}});
        add_pipe(db, "P15", 1.25, 0, 1, {{"THICKNESS", 0.2}, {"N", 0.012}});
        add_pipe(db, "P18", 1.5, 0, 1, {{"THICKNESS", 0.2}, {"N", 0.012}});
        test::add_system(db, "S1", {{"OUT_NODE", "OUT-1"}});
        add_node(db, "S1", "CI-1", {{"STRUCT_NAME", "CI"}, {"INLET_ELEV", 105.0}});
        add_node(db, "S1", "CI-2", {{"STRUCT_NAME", "CI"}, {"INLET_ELEV", 104.0}});
        add_node(db, "S1", "MH-1", {{"STRUCT_NAME", "MH"}, {"INLET_ELEV", 102.0}});
        add_reach(db, "S1", "CI-1", "MH-1", reach("P15", 100, 100.0, 99.0));
        add_reach(db, "S1", "CI-2", "MH-1", reach("P15", 200, jet::Value(), 98.5));
        add_reach(db, "S1", "MH-1", "OUT-1", reach("P18", 50, 97.0, 96.0));
        args.SYSTEM_NAME = "S1";
        args.SLOPE_OPTION = 1;
        args.FIXED_MIN_SLOPE = 0.5f;
        args.EXCEPT_SMALL_PIPES = 0;
        args.DECIMAL_PLACES = 2;
    }

    static test::Fields reach(const char* pipe, double length, jet::Value elev1, jet::Value elev2) {
        return {{"PIPE_NAME", pipe}, {"LENGTH", length}, {"ELEV1", elev1}, {"ELEV2", elev2},
                {"FROM_FL_CL", -1},  {"TO_FL_CL", -1},   {"CALC_FROM_ELEV", true}, {"CALC_TO_ELEV", true},
                {"REACH_TYPE", 0}};
    }

    void set(const std::string& reach, const test::Fields& fields) {
        p.db->update_where("REACH", jet::eq("NAME", reach), fields);
    }

    RunResult run() {
        p.open(args.SYSTEM_NAME);
        return CALC_FLOWLINE(p.cursors, p.nodal, p.reporter, args, list);
    }

    // Each reach's upstream and downstream end as stored.
    struct Ends {
        const char* reach;
        float elev1, elev2;
    };
    void expect_ends(const std::vector<Ends>& all) {
        for (const Ends& e : all) {
            EXPECT_FLOAT_EQ(*p.elev(e.reach, "ELEV1"), e.elev1) << e.reach;
            EXPECT_FLOAT_EQ(*p.elev(e.reach, "ELEV2"), e.elev2) << e.reach;
        }
    }
    // The inverts worked at the top of this file.
    void expect_worked_inverts() { expect_ends({{"CI-1", 102.55f, 99.3f}, {"CI-2", 101.55f, 99.3f}, {"MH-1", 99.3f, 99.05f}}); }

    // A stop: its message, nothing written, the list says so.
    void expect_stop(const RunResult result, const std::string& title, const std::string& text,
                     const std::map<std::string, std::pair<double, double>>& before) {
        EXPECT_EQ(result, RunResult::stopped_on_bad_data);
        ASSERT_FALSE(p.reporter.boxes.empty());
        EXPECT_EQ(p.reporter.boxes.back().title, title);
        EXPECT_EQ(p.reporter.boxes.back().text, text);
        EXPECT_EQ(p.elevations(), before) << "a stop leaves every elevation as it was";
        ASSERT_GE(list.size(), 3u);
        EXPECT_EQ(list[0], "Flow lines of system '" + args.SYSTEM_NAME + "' were NOT set: the run stopped.");
        EXPECT_EQ(list[1], "No elevation has been changed.");
        EXPECT_EQ(p.db->transaction_depth(), 0);
    }

    test::FlowlineProject p;
    FlowlineArguments args;
    std::vector<std::string> list;
};

class FlowlineRun : public ::testing::Test, public SmallSystem {};

TEST_F(FlowlineRun, SmallSystemSetInFlowOrder) {
    ASSERT_EQ(run(), RunResult::completed);
    expect_worked_inverts();
    const std::vector<std::string> expected = {
        "                        Locked   Prev  Current",
        "----------------------------------------------",
        "Node: CI-1",
        "Out-going Reach: CI-1     no   100.000  102.550   2.550",
        " ",
        "Node: CI-2",
        "Out-going Reach: CI-2     no      none  101.550",
        " ",
        "Node: MH-1",
        "Out-going Reach: MH-1     no    97.000   99.300   2.300",
        "Out-going Reach: CI-1     no    99.000   99.300   0.300",
        "Out-going Reach: CI-2     no    98.500   99.300   0.800",
        " ",
        "Outfall: OUT-1",
        "Out-going Reach: MH-1     no    96.000   99.050   3.050",
        " ",
        " ",
        "Complete.",
    };
    EXPECT_EQ(list, expected);
    EXPECT_TRUE(p.reporter.boxes.empty());
    EXPECT_EQ(p.reporter.status, "");
    EXPECT_EQ(p.reporter.last_progress, 0);
    const auto& s = p.reporter.statuses;
    EXPECT_NE(std::find(s.begin(), s.end(), "Setting flow line for node . . . MH-1"), s.end());
    EXPECT_NE(std::find(p.reporter.progresses.begin(), p.reporter.progresses.end(), 50), p.reporter.progresses.end());
    EXPECT_EQ(p.db->transaction_depth(), 0);
}

// A node's row and the reaches that start or end at it are found by its name whatever the case of
// its letters, as the database's look-ups compare names: the inverts are those worked above.
TEST_F(FlowlineRun, NamesAreFoundWithoutRegardToTheirCase) {
    p.db->update_where("NODE", jet::eq("NAME", "MH-1"), {{"NAME", "mh-1"}});
    p.db->update_where("REACH", jet::eq("NAME", "CI-1"), {{"NODE2", "Mh-1"}});
    p.db->update_where("REACH", jet::eq("NAME", "CI-2"), {{"NODE1", "ci-2"}});
    ASSERT_EQ(run(), RunResult::completed) << (p.reporter.boxes.empty() ? "" : p.reporter.boxes.back().text);
    expect_worked_inverts();
}

TEST_F(FlowlineRun, MinimumSlopeFromVelocityAndCrownLines) {
    // Slopes from 2.5 ft/s with n 0.012: P15 (R = 0.3125) 0.1912 %, P18 (R = 0.375) 0.1499 %. Crown
    // Lines: MH-1's outgoing crown 99.30 + 1.5 = 100.80; CI-1 arrives at min(102.55 - 0.19, 99.55) =
    // 99.55 (crown 100.80), CI-2 likewise; so the crowns match at 100.80 and nothing moves.
    args.SLOPE_OPTION = 0;
    args.MIN_VELOCITY = 2.5f;
    args.MATCH_OPTION = 1;
    ASSERT_EQ(run(), RunResult::completed);
    EXPECT_FLOAT_EQ(*p.elev("MH-1", "ELEV1"), 99.3f);
    EXPECT_FLOAT_EQ(*p.elev("CI-1", "ELEV2"), 99.55f);
    EXPECT_FLOAT_EQ(*p.elev("MH-1", "ELEV2"), 99.23f);   // 99.30 - 0.1499 % x 50 = 99.22505
}

// MH-1's inlet at 110 puts its cover far below the pipes that enter it, so each incoming end falls
// at its minimum slope from the upstream end this run set at the node above; nothing is matched.
//   CI-1: 102.55, then at MH-1 102.55 - 0.5 % x 100 = 102.05 (cover 110 - 2.45 = 107.55)
//   CI-2: 101.55, then 101.55 - 0.5 % x 200 = 100.55     MH-1: 110 - 2.7 = 107.30, outfall 107.05
TEST_F(FlowlineRun, AnEndSetUpstreamIsWhatTheNodeBelowSlopesFrom) {
    p.db->update_where("NODE", jet::eq("NAME", "MH-1"), {{"INLET_ELEV", 110.0}});
    args.MATCH_OPTION = 2;
    ASSERT_EQ(run(), RunResult::completed);
    expect_ends({{"CI-1", 102.55f, 102.05f}, {"CI-2", 101.55f, 100.55f}, {"MH-1", 107.3f, 107.05f}});
    EXPECT_EQ(list[10], "Out-going Reach: CI-1     no    99.000  102.050   3.050");
    EXPECT_EQ(list[11], "Out-going Reach: CI-2     no    98.500  100.550   2.050");
}

// A project whose ELEV1 and ELEV2 are whole-number fields stores every end rounded (halves to even),
// and the node below slopes from the end as stored:
//   CI-1: 102.55 stored 103; at MH-1 103 - 0.5 = 102.5, stored 102     CI-2: 101.55 stored 102;
//   101 stored 101     MH-1: 107.30 stored 107; outfall 107.30 - 0.25 = 107.05 stored 107
TEST_F(FlowlineRun, WholeNumberElevationFieldsRoundEveryEndAsItIsStored) {
    const std::string path = p.dir.file("project.mdb");
    p.db.reset();
    test::raw_exec(path, "ALTER TABLE REACH DROP COLUMN ELEV1; ALTER TABLE REACH ADD COLUMN ELEV1 LONG;"
                         "ALTER TABLE REACH DROP COLUMN ELEV2; ALTER TABLE REACH ADD COLUMN ELEV2 LONG;"
                         "UPDATE REACH SET ELEV1 = 100, ELEV2 = 99 WHERE NAME = 'CI-1';"
                         "UPDATE REACH SET ELEV2 = 98 WHERE NAME = 'CI-2';"
                         "UPDATE REACH SET ELEV1 = 97, ELEV2 = 96 WHERE NAME = 'MH-1';");
    p.db = jet::Database::open(path);
    p.db->update_where("NODE", jet::eq("NAME", "MH-1"), {{"INLET_ELEV", 110.0}});
    args.MATCH_OPTION = 2;
    ASSERT_EQ(run(), RunResult::completed);
    EXPECT_EQ(p.value("REACH", "NAME", "CI-1", "ELEV1").as_double(), 103);
    EXPECT_EQ(p.value("REACH", "NAME", "CI-1", "ELEV2").as_double(), 102);
    EXPECT_EQ(p.value("REACH", "NAME", "CI-2", "ELEV1").as_double(), 102);
    EXPECT_EQ(p.value("REACH", "NAME", "CI-2", "ELEV2").as_double(), 101);
    EXPECT_EQ(p.value("REACH", "NAME", "MH-1", "ELEV1").as_double(), 107);
    EXPECT_EQ(p.value("REACH", "NAME", "MH-1", "ELEV2").as_double(), 107);
    EXPECT_EQ(list[10], "Out-going Reach: CI-1     no    99.000  102.500   3.500");
    EXPECT_EQ(list[11], "Out-going Reach: CI-2     no    98.000  101.000   3.000");
}

TEST_F(FlowlineRun, LockedEndsAreCheckedAndLeftAsStored) {
    // CI-2 arrives locked at 99.40: above the lowest invert 99.30, so it drops into MH-1 and stays;
    // the downstream end into the outfall is locked without a value and stays Null.
    set("CI-2", {{"CALC_TO_ELEV", false}, {"ELEV2", 99.4}});
    set("MH-1", {{"CALC_TO_ELEV", false}, {"ELEV2", jet::Value()}});
    ASSERT_EQ(run(), RunResult::completed);
    EXPECT_FLOAT_EQ(*p.elev("CI-2", "ELEV2"), 99.4f);
    EXPECT_FLOAT_EQ(*p.elev("CI-1", "ELEV2"), 99.3f);
    EXPECT_FALSE(p.elev("MH-1", "ELEV2").has_value()) << "a locked Null end is not written as 0";
    EXPECT_EQ(list[11], "Out-going Reach: CI-2     YES   99.400   99.400");
    EXPECT_EQ(list[14], "Out-going Reach: MH-1     YES     none     none");
}

TEST_F(FlowlineRun, StopsLeaveTheSystemAsItWas) {
    struct Case {
        const char* name;
        std::function<void(SmallSystem&)> change;
        const char* title;
        std::string text;
    };
    const Case cases[] = {
        {"missing structure", [](SmallSystem& t) { t.p.db->update_where("NODE", jet::eq("NAME", "MH-1"), {{"STRUCT_NAME", "XX"}}); },
         "MISSING RECORD", "Structure 'XX' cannot be found in inlet table."},
        {"blank structure", [](SmallSystem& t) { t.p.db->update_where("NODE", jet::eq("NAME", "MH-1"), {{"STRUCT_NAME", jet::Value()}}); },
         "MISSING RECORD", "Structure '' cannot be found in inlet table."},
        {"missing pipe", [](SmallSystem& t) { t.set("MH-1", {{"PIPE_NAME", "P99"}}); },
         "MISSING RECORD", "Pipe 'P99' cannot be found in pipe table."},
        {"no pipe name", [](SmallSystem& t) { t.set("CI-2", {{"PIPE_NAME", jet::Value()}}); },
         "INVALID DATA", "Reach 'CI-2' has no pipe name."},
        {"reach not found from its node", [](SmallSystem& t) { t.set("CI-2", {{"NODE1", " CI-2"}}); },
         "INVALID DATA", "Node 'CI-2 cannot be found reach table."},
        {"missing node row", [](SmallSystem& t) { add_reach(*t.p.db, "S1", "Z-1", "MH-1", reach("P15", 10, 0.0, 0.0)); },
         "MISSING RECORD", "Node 'Z-1' cannot be found in the node table."},
        {"locked too high", [](SmallSystem& t) { t.set("MH-1", {{"CALC_FROM_ELEV", false}, {"ELEV1", 99.6}}); },
         "INVALID ELEVATION", "Outgoing pipe flowline at node 'MH-1' (reach 'MH-1') is locked too high"},
        {"locked crown too high", [](SmallSystem& t) { t.set("MH-1", {{"CALC_FROM_ELEV", false}, {"FROM_FL_CL", 0}, {"ELEV1", 101.1}}); },
         "INVALID ELEVATION", "Outgoing pipe flowline(CL) at node 'MH-1' (reach 'MH-1') is locked too high"},
        // CI-1's crown locked at 100.536: invert 100.536 - 1.25 = 99.286, below CI-2's 99.55 and MH-1's
        // outgoing invert locked at 99.29, which the target R(99.286) = 99.29 equals: 99.286 < 99.29.
        {"incoming crown locked too low",
         [](SmallSystem& t) {
             t.set("CI-1", {{"CALC_TO_ELEV", false}, {"TO_FL_CL", 0}, {"ELEV2", 100.536}});
             t.set("MH-1", {{"CALC_FROM_ELEV", false}, {"ELEV1", 99.29}});
         },
         "INVALID ELEVATION", "Incoming pipe flowline at node 'MH-1' (reach 'CI-1') is locked too low"},
        {"locked without value", [](SmallSystem& t) { t.set("CI-1", {{"CALC_TO_ELEV", false}, {"ELEV2", jet::Value()}}); },
         "MISSING DATA",
         std::string("Reach 'CI-1' is locked at its downstream end but has no elevation there.") + CR +
             "Enter the elevation or unlock the end, and rerun this calculation."},
        {"length below zero", [](SmallSystem& t) { t.set("CI-2", {{"LENGTH", -10.0}}); },
         "INVALID DATA",
         std::string("REACH row 'CI-2': LENGTH is -10, below zero, a value no network can have.") + CR +
             " Correct this value and rerun this calculation."},
        {"n below zero", [](SmallSystem& t) { t.p.db->update_where("T7", jet::eq("NAME", "P15"), {{"N", -0.013}}); },
         "INVALID DATA",
         std::string("T7 row 'P15': N is -.013, below zero, a value no network can have.") + CR +
             " Correct this value and rerun this calculation."},
        {"two outgoing reaches", [](SmallSystem& t) { add_reach(*t.p.db, "S1", "CI-1", "MH-1", {{"NAME", "CI-1B"}, {"PIPE_NAME", "P15"}}); },
         "INVALID DATA",
         std::string("Node 'CI-1' is the upstream node of more than one reach: 'CI-1' (to 'MH-1') and 'CI-1B' (to 'MH-1').") + CR +
             "A node has one outgoing reach: correct the reaches and rerun this calculation."},
        {"downstream node missing", [](SmallSystem& t) { t.set("CI-2", {{"NODE2", "NOPE"}}); },
         "INVALID DATA",
         std::string("Reach 'CI-2' drains to node 'NOPE', which is neither a node of the system nor its outfall. "
                     "Correct inlet 'CI-2' data.") + CR + "Process terminated."},
        {"text in an elevation",
         [](SmallSystem& t) { test::raw_exec(t.p.db->path(), "UPDATE REACH SET ELEV2 = 'abc' WHERE NAME = 'CI-1'"); },
         "INVALID DATA",
         std::string("REACH row 'CI-1': ELEV2 is 'abc', not a number.") + CR +
             " Correct this value and rerun this calculation."},
        {"text in an inlet elevation",
         [](SmallSystem& t) { test::raw_exec(t.p.db->path(), "UPDATE NODE SET INLET_ELEV = 'NaN' WHERE NAME = 'MH-1'"); },
         "INVALID DATA",
         std::string("NODE row 'MH-1': INLET_ELEV is 'NaN', not a number.") + CR +
             " Correct this value and rerun this calculation."},
        {"text in a cover",
         [](SmallSystem& t) { test::raw_exec(t.p.db->path(), "UPDATE T6 SET MIN_PIPE_COVER = '1 ft' WHERE NAME = 'MH'"); },
         "INVALID DATA",
         std::string("T6 row 'MH': MIN_PIPE_COVER is '1 ft', not a number.") + CR +
             " Correct this value and rerun this calculation."},
        // Values the rules would read as 0: covers measured down from an inlet at 0, a crown at its
        // invert, a crown right under the ground, or one above it.
        {"inlet elevation Null", [](SmallSystem& t) { t.p.db->update_where("NODE", jet::eq("NAME", "MH-1"), {{"INLET_ELEV", jet::Value()}}); },
         "INVALID DATA",
         std::string("NODE row 'MH-1': INLET_ELEV is empty, and the flow lines at the node are set from it.") + CR +
             " Correct this value and rerun this calculation."},
        {"pipe height Null", [](SmallSystem& t) { t.p.db->update_where("T7", jet::eq("NAME", "P15"), {{"HEIGHT", jet::Value()}}); },
         "INVALID DATA",
         std::string("T7 row 'P15': HEIGHT is empty, and the calculation needs its value.") + CR +
             " Correct this value and rerun this calculation."},
        {"cover Null", [](SmallSystem& t) { t.p.db->update_where("T6", jet::eq("NAME", "MH"), {{"MIN_PIPE_COVER", jet::Value()}}); },
         "INVALID DATA",
         std::string("T6 row 'MH': MIN_PIPE_COVER is empty, and the calculation needs its value.") + CR +
             " Correct this value and rerun this calculation."},
        {"cover below zero", [](SmallSystem& t) { t.p.db->update_where("T6", jet::eq("NAME", "CI"), {{"MIN_PIPE_COVER", -0.5}}); },
         "INVALID DATA",
         std::string("T6 row 'CI': MIN_PIPE_COVER is -.5, below zero, a value no network can have.") + CR +
             " Correct this value and rerun this calculation."},
        {"node without its reach", [](SmallSystem& t) { add_node(*t.p.db, "S1", "CI-3", {{"STRUCT_NAME", "CI"}, {"INLET_ELEV", 103.0}}); },
         "INVALID DATA",
         std::string("NODE row 'CI-3' has no outgoing reach: no REACH row of system 'S1' has NODE1 'CI-3', and the "
                     "node's area and flow would be left out.") + CR +
             " Add the node's reach, or delete the node, and rerun this calculation."},
        {"loop", [](SmallSystem& t) { t.p.db->update_where("REACH", jet::eq("NAME", "MH-1"), {{"NODE2", "CI-1"}}); },
         "INVALID DATA",
         std::string("The following pipes are in a loop. Correct these pipe connections and rerun this calculation.") +
             CR + CR + "Pipes: MH-1 CI-1 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SmallSystem t;
        c.change(t);
        const auto before = t.p.elevations();
        t.expect_stop(t.run(), c.title, c.text, before);
    }
}

TEST_F(FlowlineRun, LockMessageAtALaterNodeUndoesTheEarlierNodes) {
    set("MH-1", {{"CALC_FROM_ELEV", false}, {"ELEV1", 99.6}});
    const auto before = p.elevations();
    expect_stop(run(), "INVALID ELEVATION", "Outgoing pipe flowline at node 'MH-1' (reach 'MH-1') is locked too high",
                before);
    EXPECT_FLOAT_EQ(*p.elev("CI-1", "ELEV1"), 100.0f) << "CI-1 was set before the stop, and is as it was";
    EXPECT_EQ(p.reporter.status, "Setting flow line for node . . . MH-1");
    EXPECT_NE(list.back().find("locked too high"), std::string::npos);
}

TEST_F(FlowlineRun, CoverAndPipesFromTheCatalogueOfTheProjectsUnits) {
    // A metric MH (cover 5) and P18 (0.45 high) stand before the English rows of the same names, and
    // the main window's cursors are on the whole tables. The English rows are used: MH-1's outgoing
    // invert is 102 - (1 + 0.2 + 1.5) = 99.30, not 102 - (5 + 0.2 + 0.45).
    jet::Database& db = *p.db;
    db.delete_where("T6", jet::eq("NAME", "MH"));
    db.delete_where("T7", jet::eq("NAME", "P18"));
    add_structure(db, "MH", 1, {{"MIN_PIPE_COVER", 5.0}});
    add_structure(db, "MH", 0, {{"MIN_PIPE_COVER", 1.0}});
    add_pipe(db, "P18", 0.45, 1, 2, {{"THICKNESS", 0.2}});
    add_pipe(db, "P18", 1.5, 0, 1, {{"THICKNESS", 0.2}});
    p.open("S1");
    p.cursors.Data6.set_record_source(jet::Source::table("T6"));
    p.cursors.Data6.refresh();
    p.cursors.Data7.set_record_source(jet::Source::table("T7"));
    p.cursors.Data7.refresh();
    ASSERT_EQ(CALC_FLOWLINE(p.cursors, p.nodal, p.reporter, args, list), RunResult::completed);
    EXPECT_FLOAT_EQ(*p.elev("MH-1", "ELEV1"), 99.3f);
    EXPECT_FLOAT_EQ(*p.elev("CI-1", "ELEV2"), 99.3f);
}

// A fifth reach into a node stops the run with the words, title and icon of the storm tabulation's
// and pipe sizing's stop, before any end is set.
TEST_F(FlowlineRun, FifthIncomingReachStopsTheRun) {
    for (const char* n : {"CI-3", "CI-4", "CI-5"}) {
        add_node(*p.db, "S1", n, {{"STRUCT_NAME", "CI"}, {"INLET_ELEV", 105.0}});
        add_reach(*p.db, "S1", n, "MH-1", reach("P15", 100, 0.0, 77.0));
    }
    const auto before = p.elevations();
    expect_stop(run(), "INVALID DATA",
                std::string("Maximum(4) number of incoming pipes has been exceeded at inlet 'MH-1'.") + CR +
                    " Correct this situation and rerun this calculation.",
                before);
    EXPECT_EQ(p.reporter.boxes.back().icon, MessageIcon::critical);
    EXPECT_EQ(p.reporter.boxes.size(), 1u);
}

TEST_F(FlowlineRun, ThicknessWarningOnceAndTheRunGoesOn) {
    p.db->update_where("T7", jet::Criteria(), {{"THICKNESS", 0.0}});
    ASSERT_EQ(run(), RunResult::completed);
    ASSERT_EQ(p.reporter.boxes.size(), 1u);
    EXPECT_EQ(p.reporter.boxes[0].title, "INVALID DATA");
    EXPECT_EQ(p.reporter.boxes[0].text,
              "WARNING: Pipe thickness defined as zero (or negative) value.\n"
              "EDIT|Pipe Definitions to correct the pipe thickness field");
    EXPECT_FLOAT_EQ(*p.elev("CI-1", "ELEV1"), 102.75f);   // 105 - (1 + 0 + 1.25)
}

TEST(FlowlineDitches, PipesIntoADitchFallAtTheirSlopeAndAStopUndoesTheDitchEnds) {
    // D1 (inlet 99) -> D2 pipe, D2 (inlet 96) -> D3 ditch, D3 (inlet 95) -> OUT-2 pipe. The ditch takes
    // 96 and 95 from its nodes. D1: 99 - 2.45 = 96.55, arriving at D2 at 96.55 - 0.5 = 96.05 (slope
    // only: it empties into the ditch). D3: 95 - 2.45 = 92.55; the incoming ditch arrives at
    // min(96 - 0.5 % x 300, 95 - 1) = 94.00 and is not matched. Outfall: 92.55 - 0.25 = 92.30.
    test::FlowlineProject p;
    jet::Database& db = *p.db;
    add_structure(db, "DI", 0, {{"MIN_PIPE_COVER", 1.0}});
    add_pipe(db, "P15", 1.25, 0, 1, {{"THICKNESS", 0.2}});
    test::add_system(db, "DT", {{"OUT_NODE", "OUT-2"}});
    add_node(db, "DT", "D1", {{"STRUCT_NAME", "DI"}, {"INLET_ELEV", 99.0}});
    add_node(db, "DT", "D2", {{"INLET_ELEV", 96.0}});   // no structure: a pipe into a ditch takes no cover
    add_node(db, "DT", "D3", {{"STRUCT_NAME", "DI"}, {"INLET_ELEV", 95.0}});
    const test::Fields pipe = {{"PIPE_NAME", "P15"}, {"ELEV1", 0.0}, {"ELEV2", 0.0}, {"REACH_TYPE", 0}};
    add_reach(db, "DT", "D1", "D2", pipe);
    add_reach(db, "DT", "D2", "D3", {{"REACH_TYPE", 2}, {"LENGTH", 300.0}, {"ELEV1", 0.0}, {"ELEV2", 0.0}});
    add_reach(db, "DT", "D3", "OUT-2", pipe);
    db.update_where("REACH", jet::eq("NAME", "D1"), {{"LENGTH", 100.0}});
    db.update_where("REACH", jet::eq("NAME", "D3"), {{"LENGTH", 50.0}});
    FlowlineArguments args;
    args.SYSTEM_NAME = "DT";
    args.SLOPE_OPTION = 1;
    args.FIXED_MIN_SLOPE = 0.5f;
    args.DECIMAL_PLACES = 2;
    std::vector<std::string> list;

    p.open("DT");
    db.update_where("NODE", jet::eq("NAME", "D3"), {{"STRUCT_NAME", "XX"}});
    EXPECT_EQ(set_flow_lines(p.cursors, p.nodal, p.reporter, "DT", args, list), RunResult::stopped_on_bad_data);
    EXPECT_FLOAT_EQ(*p.elev("D2", "ELEV1"), 0) << "the ditch ends are undone with the rest";
    EXPECT_FLOAT_EQ(*p.elev("D1", "ELEV1"), 0);

    db.update_where("NODE", jet::eq("NAME", "D3"), {{"STRUCT_NAME", "DI"}});
    ASSERT_EQ(set_flow_lines(p.cursors, p.nodal, p.reporter, "DT", args, list), RunResult::completed);
    EXPECT_FLOAT_EQ(*p.elev("D1", "ELEV1"), 96.55f);
    EXPECT_FLOAT_EQ(*p.elev("D1", "ELEV2"), 96.05f);
    EXPECT_FLOAT_EQ(*p.elev("D2", "ELEV1"), 96.0f);
    EXPECT_FLOAT_EQ(*p.elev("D2", "ELEV2"), 94.0f);
    EXPECT_FLOAT_EQ(*p.elev("D3", "ELEV1"), 92.55f);
    EXPECT_FLOAT_EQ(*p.elev("D3", "ELEV2"), 92.3f);
    const std::vector<std::string> d2_block = {"Node: D2", "Out-going Reach: D1       no     0.000   96.050   96.050", " "};
    EXPECT_EQ(std::vector<std::string>(list.begin() + 5, list.begin() + 8), d2_block);
}

TEST(FlowlineMetric, PipeHeightsInMetresForTheMinimumSlopeAndTheSmallPipeException) {
    // Metric: cover 0.3 m; P450 0.45 m high, 0.06 thick; P600 0.6 m, 0.07 thick; n 0.012, 2.5 ft/s.
    // In feet P600 is 1.9685 (R = 0.4921): S = (2.5 / (124.17 x 0.6233))^2 = 0.10434 %.
    // J (inlet 30): outgoing 30 - 0.97 = 29.030. U (inlet 31) -> J by P450 over 100 m: 30.190, at J
    // the cover end 29.190 (the slope end is 30.037). U2 (inlet 30.5) -> J by P600 over 1000 m:
    // 29.530 - 1.0434 = 28.487 below its cover end 29.030. Flow Lines: the target 28.487; the P450
    // (1.476 ft, below the 500 mm = 1.640 ft threshold) is not matched and keeps 29.190.
    test::FlowlineProject p(true);
    jet::Database& db = *p.db;
    add_structure(db, "MH-M", 1, {{"MIN_PIPE_COVER", 0.3}});
    add_pipe(db, "P450", 0.45, 1, 2, {{"THICKNESS", 0.06}, {"N", 0.012}});
    add_pipe(db, "P600", 0.6, 1, 2, {{"THICKNESS", 0.07}, {"N", 0.012}});
    test::add_system(db, "M1", {{"OUT_NODE", "OUT"}});
    for (auto [n, e] : {std::pair{"U", 31.0}, {"U2", 30.5}, {"J", 30.0}})
        add_node(db, "M1", n, {{"STRUCT_NAME", "MH-M"}, {"INLET_ELEV", e}});
    add_reach(db, "M1", "U", "J", {{"PIPE_NAME", "P450"}, {"LENGTH", 100.0}});
    add_reach(db, "M1", "U2", "J", {{"PIPE_NAME", "P600"}, {"LENGTH", 1000.0}});
    add_reach(db, "M1", "J", "OUT", {{"PIPE_NAME", "P600"}, {"LENGTH", 10.0}, {"CALC_TO_ELEV", false}});
    FlowlineArguments args;
    args.SYSTEM_NAME = "M1";
    args.MIN_VELOCITY = 2.5f;
    args.EXCEPT_DIAMETER = static_cast<float>(500.0 / 1000 * 3.2808399);
    args.DECIMAL_PLACES = 3;
    std::vector<std::string> list;
    p.open("M1");
    ASSERT_EQ(CALC_FLOWLINE(p.cursors, p.nodal, p.reporter, args, list), RunResult::completed);
    EXPECT_FLOAT_EQ(*p.elev("U", "ELEV1"), 30.19f);
    EXPECT_FLOAT_EQ(*p.elev("U", "ELEV2"), 29.19f);
    EXPECT_FLOAT_EQ(*p.elev("U2", "ELEV2"), 28.487f);
    EXPECT_FLOAT_EQ(*p.elev("J", "ELEV1"), 28.487f);
}

TEST(FlowlineWithoutProject, RefusedWithAMessage) {
    ProjectCursors cursors;
    NodalArray nodal;
    test::RecordingReporter reporter;
    FlowlineArguments args;
    args.SYSTEM_NAME = "S1";
    std::vector<std::string> list;
    EXPECT_EQ(set_flow_lines(cursors, nodal, reporter, "S1", args, list), RunResult::failed);
    ASSERT_EQ(reporter.boxes.size(), 1u);
    EXPECT_EQ(reporter.boxes[0].text, "No project is open: open a project first.");
}

}  // namespace
}  // namespace pz::flowline_cost
