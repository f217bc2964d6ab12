#include "hydraulics/engine/calc_hydraulics.h"

#include "hydraulics/engine/intensity.h"
#include "hydraulics/engine/storm_services.h"
#include "platform/vb/format.h"
#include "hydraulics_project.h"
#include "support/raw_sqlite.h"
#include "support/recording_services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace pz {
namespace {

using test::Fields;

// A system S1 of three inlets A -> B -> C -> outfall OUT, with 18-inch pipes and an IDF row.
struct RunTest : ::testing::Test {
    test::HydraulicsProject p;
    test::RecordingServices services;
    CalcHydraulicsArguments args;
    HydraulicsWindowReads window;
    bool candidates_emptied = false;

    void SetUp() override {
        reset_intensity_state();
        jet::Database& db = *p.db;
        test::add_system(db, "S1", {{"OUT_NODE", "OUT"}, {"AREA1", 0.9}, {"AREA2", 0.5}, {"AREA3", 0.2},
                                    {"ZONE", 1}, {"FREQ", 10}, {"EXIT_LOSS_COEFF", 1.0}, {"OUT_TW", 95.0}});
        db.insert("T2", {{"Zone", "1"}, {"Freq", "10"}, {"A", 10.0}, {"B", -1.0}, {"C", 0.1}, {"D", -0.01}});
        test::add_pipe(db, "18RCP", 1.5);
        test::add_node(db, "S1", "A", {{"P_C1DA", 1.0}, {"TC", 0.0}, {"INLET_ELEV", 105.0}});
        test::add_node(db, "S1", "B", {{"P_C1DA", 2.0}, {"TC", 12.0}, {"INLET_ELEV", 104.0}, {"BASE_FLOW", 1.0}});
        test::add_node(db, "S1", "C", {{"P_C2DA", 1.0}, {"TC", 1.0}, {"INLET_ELEV", 103.0}});
        // Stored downstream first, so the sort has work to do.
        const Fields pipe = {{"PIPE_NAME", "18RCP"}, {"LENGTH", 100.0}, {"HYD_LENGTH", 110.0}, {"BARRELS", 1},
                             {"FROM_FL_CL", true}, {"TO_FL_CL", true}};
        Fields c = pipe, b = pipe, a = pipe;
        c.insert(c.end(), {{"ELEV1", 99.0}, {"ELEV2", 98.0}});
        b.insert(b.end(), {{"ELEV1", 100.0}, {"ELEV2", 99.0}});
        a.insert(a.end(), {{"ELEV1", 101.0}, {"ELEV2", 100.0}});
        test::add_reach(db, "S1", "C", "OUT", c);
        test::add_reach(db, "S1", "B", "C", b);
        test::add_reach(db, "S1", "A", "B", a);
        p.open("S1");
        args.SYSTEM_NAME = "S1";
        args.MAX_PASSES = 50;
        args.MAX_HGL_DIFFERENCE = 0.01f;
    }
    void TearDown() override { reset_intensity_state(); }

    RunResult run() {
        RunContext ctx = p.context();
        ctx.window = window;
        ctx.empty_pipe_candidates = [this] { candidates_emptied = true; };
        return CALC_HYDRAULICS(ctx, services, args);
    }
    jet::Value system_field(const std::string& field) { return p.value("T16", "SYSTEM", "S1", field); }
    // Every field of the system's T16 row, in field order.
    std::vector<jet::Value> system_row() {
        jet::Recordset rs(p.db, jet::Source::table("T16").where("SYSTEM", "S1"));
        std::vector<jet::Value> out;
        for (const std::string& f : rs.field_names()) out.push_back(rs.field(f));
        return out;
    }
    void expect_common_end() {
        EXPECT_FALSE(p.reporter.busy);
        EXPECT_EQ(p.reporter.last_progress, 0);
        EXPECT_EQ(p.reporter.status, "");
        EXPECT_EQ(args.RUN_FAILED, 0);
        EXPECT_TRUE(system_field("TAILWATER_IN_FEET").is_null());
        EXPECT_TRUE(system_field("JUMP_TO_CROWN").is_null());
    }
};

TEST_F(RunTest, CompletedRunHandsTheLoadedArrayToThePassesAndWritesTheRunValues) {
    args.BACKWATER_OPTION = 5;
    ASSERT_EQ(run(), RunResult::completed);
    EXPECT_TRUE(candidates_emptied);
    EXPECT_EQ(services.calls, (std::vector<std::string>{"passes", "write 1 -1"}));
    EXPECT_TRUE(p.reporter.boxes.empty());

    ASSERT_EQ(services.count, 3);
    const auto& r = services.records;
    EXPECT_EQ(r[1].NAME, fixed_text("A", 8));
    EXPECT_EQ(r[2].NAME, fixed_text("B", 8));
    EXPECT_EQ(r[3].NAME, fixed_text("C", 8));
    EXPECT_EQ(r[3].TO, fixed_text("OUT", 8));
    EXPECT_EQ((std::vector<int>{r[1].DOWN_INDEX, r[2].DOWN_INDEX, r[3].DOWN_INDEX}), (std::vector<int>{2, 3, 0}));
    EXPECT_EQ((std::vector<int>{r[1].IN1, r[2].IN1, r[3].IN1}), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(r[2].ELEV1, 100);
    EXPECT_EQ(r[2].CL_UP, 101.5f);
    EXPECT_EQ(r[1].INITIAL_TC, 10);  // 0 becomes 10
    EXPECT_EQ(r[3].INITIAL_TC, 3);   // below 3 becomes 3
    EXPECT_EQ(r[1].RUNOFF_C1, 0.9f);
    // C x A down the chain: 0.9 + 1.8 + 0.5 = 3.2 acres; base flow 1 cfs from B on.
    EXPECT_NEAR(r[3].TOTALCA, 3.2, 1e-5);
    EXPECT_NEAR(r[3].Qbasetot, 1, 1e-7);
    EXPECT_EQ(r[1].STRUCT_NAME, "");  // no structure named: blank, limits 0 and "??"
    EXPECT_EQ(r[1].TYPE_OF_STR_SHORT, "??    ");

    const HglPassArguments& a = services.passes_args;
    EXPECT_FLOAT_EQ(a.DEFAULT_C1, 0.9f);
    EXPECT_EQ(a.MAX_PASSES, 50);
    EXPECT_EQ(a.IDF_A, 10);
    EXPECT_FLOAT_EQ(a.IDF_D, -0.01f);
    EXPECT_EQ(a.PIPE_LENGTH_CHOICE, 1);
    EXPECT_EQ(a.OUTFALL_TAILWATER, 95);
    EXPECT_EQ(a.OUTFALL_EXIT_LOSS_COEFF, 1);
    EXPECT_EQ(a.BACKWATER_OPTION, -1);

    EXPECT_EQ(system_field("TAILWATER_IN_FEET").as_single(), 95);
    EXPECT_EQ(system_field("EXIT_LOSS_16").as_single(), 0.25f);
    EXPECT_EQ(system_field("CONTROL_EL_16").as_single(), 101.5f);
    EXPECT_EQ(system_field("JUMP_TO_CROWN").as_integer(), -1);
    EXPECT_EQ(args.BACKWATER_OPTION, -1);
    EXPECT_EQ(args.RUN_FAILED, 0);
    EXPECT_EQ(p.nodal.NODAL_COUNT, 3);  // the array stays for the window's profile
}

TEST_F(RunTest, StagesReportTheirStatusAndProgressInOrder) {
    ASSERT_EQ(run(), RunResult::completed);
    EXPECT_EQ(p.reporter.statuses,
              (std::vector<std::string>{"Loading pipe nodal array", "Sorting pipe nodal array in flow direction order",
                                        "Checking for circular references", "Sorting master node array",
                                        "Deterimning 'IN' field inter-connections", "Loading system header",
                                        "Load IDF coefficints from IDF table", "Validate Tc min's and drainage areas",
                                        "Verify that all 'TO' inlets exist", "Calculate hydraulics",
                                        "Writing results to database"}));
    EXPECT_EQ(p.reporter.progresses, (std::vector<int>{7, 14, 18, 20, 38, 43, 49, 55, 67, 73, 20, 95, 0}));
    EXPECT_EQ(p.reporter.log.front(), "hourglass on");
    EXPECT_FALSE(p.reporter.busy);
}

TEST_F(RunTest, PassLimitIsBoundedInPlace) {
    const std::pair<std::int16_t, std::int16_t> cases[] = {{0, 50}, {-3, 50}, {32767, 32000}, {4, 4}, {32000, 32000}};
    for (auto [given, expected] : cases) {
        args.MAX_PASSES = given;
        ASSERT_EQ(run(), RunResult::completed);
        EXPECT_EQ(services.passes_args.MAX_PASSES, expected);
        EXPECT_EQ(args.MAX_PASSES, expected);
    }
}

TEST_F(RunTest, ToleranceIsBoundedInPlace) {
    const std::pair<float, float> cases[] = {{0.5f, 0.25f}, {0.0f, 0.0001f}, {0.25f, 0.25f}, {0.0001f, 0.0001f}};
    for (auto [given, expected] : cases) {
        args.MAX_HGL_DIFFERENCE = given;
        ASSERT_EQ(run(), RunResult::completed);
        EXPECT_EQ(services.passes_args.MAX_HGL_DIFFERENCE, expected);
        EXPECT_EQ(args.MAX_HGL_DIFFERENCE, expected);
    }
}

TEST_F(RunTest, SwitchesBecomeStrictBooleans) {
    args.NO_NEGATIVE_Q = 1;
    args.BACKWATER_OPTION = 0;
    ASSERT_EQ(run(), RunResult::completed);
    EXPECT_EQ(services.passes_args.NO_NEGATIVE_Q, -1);
    EXPECT_EQ(args.NO_NEGATIVE_Q, -1);
    EXPECT_EQ(system_field("JUMP_TO_CROWN").as_integer(), 0);
}

TEST_F(RunTest, VerificationRunsOnlyForMinusOne) {
    args.VERIFY_FIRST = -1;
    ASSERT_EQ(run(), RunResult::completed);
    EXPECT_EQ(services.calls.front(), "verify S1");
    services.calls.clear();
    args.VERIFY_FIRST = 1;
    ASSERT_EQ(run(), RunResult::completed);
    EXPECT_EQ(services.calls.front(), "passes");
}

TEST_F(RunTest, CentreToCentreLengthsGoToPassesAndWriter) {
    window.Option3D7_0 = true;
    ASSERT_EQ(run(), RunResult::completed);
    EXPECT_EQ(services.passes_args.PIPE_LENGTH_CHOICE, 2);
    EXPECT_EQ(services.calls.back(), "write 2 0");
}

TEST_F(RunTest, LoopStopsThroughTheCommonEnd) {
    test::add_reach(*p.db, "S1", "OUT", "A");
    p.cursors.Data52.refresh();
    EXPECT_EQ(run(), RunResult::stopped_on_bad_data);
    ASSERT_EQ(p.reporter.boxes.size(), 1u);
    EXPECT_NE(p.reporter.boxes[0].text.find("are in a loop"), std::string::npos);
    EXPECT_TRUE(services.calls.empty());
    expect_common_end();
}

TEST_F(RunTest, MissingTailwaterWarnsAndCompletesWithZero) {
    p.db->update_where("T16", jet::eq("SYSTEM", "S1"), {{"OUT_TW", jet::Value()}});
    p.cursors.Data16.refresh();
    ASSERT_EQ(run(), RunResult::completed);
    ASSERT_EQ(p.reporter.boxes.size(), 1u);
    EXPECT_EQ(p.reporter.boxes[0].title, "WARNING");
    EXPECT_EQ(system_field("TAILWATER_IN_FEET").as_single(), 0);
}

TEST_F(RunTest, FailedPassesSetTheFlagAndWriteNothing) {
    services.passes_fail = true;
    EXPECT_EQ(run(), RunResult::failed);
    EXPECT_EQ(args.RUN_FAILED, -1);
    EXPECT_EQ(services.calls, (std::vector<std::string>{"passes"}));
    EXPECT_TRUE(system_field("TAILWATER_IN_FEET").is_null());
    EXPECT_EQ(p.reporter.last_progress, 0);
    EXPECT_EQ(p.reporter.status, "");
}

TEST_F(RunTest, DataStopOfThePassesIsNoFailure) {
    services.passes_result = RunResult::stopped_on_bad_data;
    EXPECT_EQ(run(), RunResult::stopped_on_bad_data);
    EXPECT_EQ(services.calls, (std::vector<std::string>{"passes"}));
    expect_common_end();
}

TEST_F(RunTest, MissingIdfRowStopsThroughTheCommonEnd) {
    p.db->update_where("T16", jet::eq("SYSTEM", "S1"), {{"ZONE", 7}});
    p.cursors.Data16.refresh();
    EXPECT_EQ(run(), RunResult::stopped_on_bad_data);
    ASSERT_EQ(p.reporter.boxes.size(), 1u);
    EXPECT_EQ(p.reporter.boxes[0].text, "ZONE ' 7' and/or FREQ ' 10' cannot be found in the IDF Table.");
    expect_common_end();
    // The identification is written only with the results.
    EXPECT_TRUE(system_field("PRJ_NUMBER").is_null());
}

// A stop at any step after the header leaves the system row exactly as it was.
TEST_F(RunTest, StopsLeaveTheSystemRowAsItWas) {
    p.db->update_where("T0", jet::Criteria(), {{"PRJ_NUMBER", "FP-9"}, {"PRJ_DESC", "Main Street"}});
    p.cursors.Data0.refresh();
    struct Stop {
        const char* name;
        std::function<void(bool)> set;   // true: make the run stop there; false: undo
    };
    const std::vector<Stop> stops = {
        {"IDF row missing", [&](bool on) { p.db->update_where("T16", jet::eq("SYSTEM", "S1"), {{"ZONE", on ? 7 : 1}}); }},
        {"passes stop", [&](bool on) { services.passes_result = on ? RunResult::stopped_on_bad_data : RunResult::completed; }},
        {"passes fail", [&](bool on) { services.passes_fail = on; }},
    };
    for (const Stop& stop : stops) {
        stop.set(true);
        p.cursors.Data16.refresh();
        const std::vector<jet::Value> before = system_row();
        EXPECT_NE(run(), RunResult::completed) << stop.name;
        EXPECT_EQ(system_row(), before) << stop.name;
        stop.set(false);
    }
    // Completed, the same run writes the identification with the outfall values.
    p.cursors.Data16.refresh();
    ASSERT_EQ(run(), RunResult::completed);
    EXPECT_EQ(system_field("PRJ_NUMBER").to_string(), "FP-9");
    EXPECT_EQ(system_field("PRJ_DESC").to_string(), "Main Street");
    EXPECT_EQ(system_field("PRJ_COUNTY").to_string(), "  ");
}

TEST_F(RunTest, NodeWithTwoOutgoingReachesStopsBeforeThePasses) {
    test::add_reach(*p.db, "S1", "A", "C", {{"NAME", "A2"}, {"PIPE_NAME", "18RCP"}, {"LENGTH", 50.0}});
    p.cursors.Data52.refresh();
    EXPECT_EQ(run(), RunResult::stopped_on_bad_data);
    ASSERT_EQ(p.reporter.boxes.size(), 1u);
    EXPECT_EQ(p.reporter.boxes[0].text.rfind("Node 'A' is the upstream node of more than one reach: 'A' (to 'B') and "
                                             "'A2' (to 'C').", 0),
              0u)
        << p.reporter.boxes[0].text;
    EXPECT_TRUE(services.calls.empty());
    expect_common_end();
}

// Values that no network can have stop the load, naming the row and the field; the passes never run.
TEST_F(RunTest, ValuesNoNetworkCanHaveStopTheRun) {
    struct Case {
        const char* table;
        const char* key;      // NAME of the row
        Fields values;
        std::string text;     // first line of the stop
    };
    const std::vector<Case> cases = {
        {"T7", "18RCP", {{"N", -0.013}}, "T7 row '18RCP': N is -.013"},
        {"T7", "18RCP", {{"AREA", -1.0}}, "T7 row '18RCP': AREA is -1"},
        {"T7", "18RCP", {{"HEIGHT", -1.5}}, "T7 row '18RCP': HEIGHT is -1.5"},
        {"REACH", "B", {{"BARRELS", -1}}, "REACH row 'B': BARRELS is -1"},
        {"REACH", "B", {{"LENGTH", -100.0}}, "REACH row 'B': LENGTH is -100"},
        {"REACH", "A", {{"HYD_LENGTH", -0.5}}, "REACH row 'A': HYD_LENGTH is -.5"},
        {"NODE", "C", {{"P_C2DA", -1.0}}, "NODE row 'C': P_C2DA is -1"},
        {"REACH", "C", {{"REACH_TYPE", 2}, {"DITCH_MANNINGS", -0.03}}, "REACH row 'C': DITCH_MANNINGS is -.03"},
        {"NODE", "B", {{"BASE_FLOW", -5.0}}, "NODE row 'B': BASE_FLOW is -5"},
        {"NODE", "A", {{"JUNC_LOSS_COEFF", -1.0}}, "NODE row 'A': JUNC_LOSS_COEFF is -1"},
        {"REACH", "C", {{"REACH_TYPE", 2}, {"DITCH_MANNINGS", 0.03}, {"DITCH_TYPE", 0}, {"DITCH_DIM_1", -2.0}},
         "REACH row 'C': DITCH_DIM_1 is -2"},
        {"REACH", "C", {{"REACH_TYPE", 2}, {"DITCH_MANNINGS", 0.03}, {"DITCH_TYPE", 5}, {"DITCH_DIM_6", -0.5}},
         "REACH row 'C': DITCH_DIM_6 is -.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Fields before;
        {
            jet::Recordset rs(p.db, jet::Source::table(c.table).where("NAME", c.key));
            for (const auto& [field, value] : c.values) before.push_back({field, rs.field(field)});
        }
        p.db->update_where(c.table, jet::eq("NAME", c.key), c.values);
        p.open("S1");
        p.reporter = test::RecordingReporter();
        services = test::RecordingServices();
        EXPECT_EQ(run(), RunResult::stopped_on_bad_data);
        ASSERT_EQ(p.reporter.boxes.size(), 1u);
        EXPECT_EQ(p.reporter.boxes[0].title, "INVALID DATA");
        EXPECT_EQ(p.reporter.boxes[0].text,
                  c.text + ", below zero, a value no network can have.\r Correct this value and rerun this calculation.");
        EXPECT_TRUE(services.calls.empty());
        p.db->update_where(c.table, jet::eq("NAME", c.key), before);
    }
}

// A value the run needs that is Null, and text or an infinity where a number belongs (put into the
// file past the database layer, as a damaged project or another program leaves it), stop the run
// with the table, row and field before anything is computed or written. Where a Null has its
// default (the system's runoff coefficients, a node's junction loss), text still stops.
TEST_F(RunTest, NullNeededOrTextInANumberFieldStopsTheRunNamingIt) {
    struct Case {
        const char* table;
        const char* key_field;
        const char* key;
        const char* field;
        const char* stored;   // SQL literal
        std::string text;     // first line of the stop
    };
    const std::vector<Case> cases = {
        {"REACH", "NAME", "B", "ELEV1", "NULL", "REACH row 'B': ELEV1 is empty, and the calculation needs its value."},
        {"REACH", "NAME", "B", "ELEV1", "'abc'", "REACH row 'B': ELEV1 is 'abc', not a number."},
        {"REACH", "NAME", "B", "ELEV1", "'NaN'", "REACH row 'B': ELEV1 is 'NaN', not a number."},
        {"REACH", "NAME", "A", "LENGTH", "NULL", "REACH row 'A': LENGTH is empty, and the calculation needs its value."},
        {"NODE", "NAME", "A", "P_C1DA", "'abc'", "NODE row 'A': P_C1DA is 'abc', not a number."},
        {"NODE", "NAME", "B", "JUNC_LOSS_COEFF", "'half'", "NODE row 'B': JUNC_LOSS_COEFF is 'half', not a number."},
        {"T7", "NAME", "18RCP", "N", "NULL", "T7 row '18RCP': N is empty, and the calculation needs its value."},
        {"T16", "SYSTEM", "S1", "AREA1", "'0,9'", "T16 row 'S1': AREA1 is '0,9', not a number."},
        {"T16", "SYSTEM", "S1", "OUT_TW", "-9e999", "T16 row 'S1': OUT_TW is -INF, not a number."},
        {"T2", "Zone", "1", "C", "'x'", "T2 row 'Zone 1 Freq 10': C is 'x', not a number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        jet::Value before;
        {
            jet::Recordset rs(p.db, jet::Source::table(c.table).where(c.key_field, c.key));
            before = rs.field(c.field);
        }
        test::raw_exec(p.db->path(), std::string("UPDATE ") + c.table + " SET " + c.field + " = " + c.stored +
                                         " WHERE " + c.key_field + " = '" + c.key + "'");
        p.open("S1");
        p.reporter = test::RecordingReporter();
        services = test::RecordingServices();
        const std::vector<jet::Value> system_before = system_row();
        EXPECT_EQ(run(), RunResult::stopped_on_bad_data);
        ASSERT_EQ(p.reporter.boxes.size(), 1u);
        EXPECT_EQ(p.reporter.boxes[0].title, "INVALID DATA");
        EXPECT_EQ(p.reporter.boxes[0].icon, MessageIcon::critical);
        EXPECT_EQ(p.reporter.boxes[0].text, c.text + "\r Correct this value and rerun this calculation.");
        EXPECT_TRUE(services.calls.empty());   // neither the passes nor the writer
        EXPECT_EQ(system_row(), system_before);
        expect_common_end();
        p.db->update_where(c.table, jet::eq(c.key_field, c.key), {{c.field, before}});
    }
    // Restored, the same system runs.
    p.open("S1");
    EXPECT_EQ(run(), RunResult::completed);
}

// Values the run would compute from as if they were sound: a center-to-center length of 0 or none
// when the run takes those lengths, a ditch shape the sections do not have, a node whose reach is
// gone (its area would be left out). Each stops naming the table, the row and the field.
TEST_F(RunTest, ValuesTheRunCannotComputeFromStopItNamingThem) {
    struct Case {
        const char* name;
        bool centre_to_centre;
        std::function<void(jet::Database&)> arrange, undo;
        std::string text;
    };
    const std::string correct = "\r Correct this value and rerun this calculation.";
    const auto set = [](const char* reach, Fields values) {
        return [reach, values](jet::Database& db) { db.update_where("REACH", jet::eq("NAME", reach), values); };
    };
    const Fields pipe_b = {{"HYD_LENGTH", 110.0}};
    const Fields pipe_c = {{"REACH_TYPE", 0}, {"DITCH_TYPE", jet::Value()}};
    const std::vector<Case> cases = {
        {"HYD_LENGTH 0", true, set("B", {{"HYD_LENGTH", 0.0}}), set("B", pipe_b),
         "REACH row 'B': HYD_LENGTH is 0, and the run uses center-to-center lengths for hydraulics." + correct},
        {"HYD_LENGTH Null", true, set("B", {{"HYD_LENGTH", jet::Value()}}), set("B", pipe_b),
         "REACH row 'B': HYD_LENGTH is empty, and the run uses center-to-center lengths for hydraulics." + correct},
        {"DITCH_TYPE 6", false, set("C", {{"REACH_TYPE", 2}, {"DITCH_MANNINGS", 0.03}, {"DITCH_TYPE", 6}}), set("C", pipe_c),
         "REACH row 'C': DITCH_TYPE is 6, not a ditch shape (0 to 5)." + correct},
        {"DITCH_TYPE -1", false, set("C", {{"REACH_TYPE", 2}, {"DITCH_MANNINGS", 0.03}, {"DITCH_TYPE", -1}}),
         set("C", pipe_c), "REACH row 'C': DITCH_TYPE is -1, not a ditch shape (0 to 5)." + correct},
        {"node without its reach", false, [](jet::Database& db) { db.delete_where("REACH", jet::eq("NAME", "A")); },
         [](jet::Database& db) {
             test::add_reach(db, "S1", "A", "B",
                             {{"PIPE_NAME", "18RCP"}, {"LENGTH", 100.0}, {"HYD_LENGTH", 110.0}, {"BARRELS", 1},
                              {"FROM_FL_CL", true}, {"TO_FL_CL", true}, {"ELEV1", 101.0}, {"ELEV2", 100.0}});
         },
         "NODE row 'A' has no outgoing reach: no REACH row of system 'S1' has NODE1 'A', and the node's area and flow "
         "would be left out.\r Add the node's reach, or delete the node, and rerun this calculation."},
        {"lone node", false, [](jet::Database& db) { test::add_node(db, "S1", "LONE", {{"P_C1DA", 3.0}}); },
         [](jet::Database& db) { db.delete_where("NODE", jet::eq("NAME", "LONE")); },
         "NODE row 'LONE' has no outgoing reach: no REACH row of system 'S1' has NODE1 'LONE', and the node's area "
         "and flow would be left out.\r Add the node's reach, or delete the node, and rerun this calculation."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange(*p.db);
        p.open("S1");
        p.reporter = test::RecordingReporter();
        services = test::RecordingServices();
        window.Option3D7_0 = c.centre_to_centre;
        const std::vector<jet::Value> system_before = system_row();
        EXPECT_EQ(run(), RunResult::stopped_on_bad_data);
        ASSERT_EQ(p.reporter.boxes.size(), 1u);
        EXPECT_EQ(p.reporter.boxes[0].title, "INVALID DATA");
        EXPECT_EQ(p.reporter.boxes[0].text, c.text);
        EXPECT_TRUE(services.calls.empty());   // neither the passes nor the writer
        EXPECT_EQ(system_row(), system_before);
        expect_common_end();
        c.undo(*p.db);
    }
    // Restored, the same system runs.
    p.open("S1");
    p.reporter = test::RecordingReporter();
    window.Option3D7_0 = true;
    EXPECT_EQ(run(), RunResult::completed);
}

// The center-to-center length is needed only where the run takes it: with the quantity lengths, a
// reach without one runs.
TEST_F(RunTest, QuantityLengthsNeedNoCenterToCenterLength) {
    p.db->update_where("REACH", jet::eq("NAME", "B"), {{"HYD_LENGTH", jet::Value()}});
    p.open("S1");
    window.Option3D7_0 = false;
    EXPECT_EQ(run(), RunResult::completed);
    window.Option3D7_0 = true;
    EXPECT_EQ(run(), RunResult::stopped_on_bad_data);
}

// The run with its own passes and results writer (not the recording ones).
struct ComputedRunTest : RunTest {
    StormTabulationServices storm;
    RunResult compute() {
        p.open("S1");
        p.reporter = test::RecordingReporter();
        RunContext ctx = p.context();
        ctx.window = window;
        return CALC_HYDRAULICS(ctx, storm, args);
    }
    double t60(const std::string& from, const std::string& field) {
        return p.value("T60", jet::eq("SYSTEM", "S1") && jet::eq("FROM", from), field).as_double();
    }
    long t60_rows() { return static_cast<long>(p.db->count(jet::Source::table("T60").where("SYSTEM", "S1"))); }
    long lines_with(const std::string& text) {
        return std::count_if(p.reporter.lines.begin(), p.reporter.lines.end(),
                             [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
};

// IDF coefficients that give a negative intensity at a node's time of concentration stop the run
// there, naming the IDF row and the node. With A = -10 (B -1, C 0.1, D -0.01), at node A's 10
// minutes: L = ln 10 = 2.302585, I = -10 - 2.302585 + 0.1 L^2 - 0.01 L^3 = -11.89 in/hr.
TEST_F(ComputedRunTest, IdfCoefficientsGivingANegativeIntensityStopTheRun) {
    p.db->update_where("T2", jet::eq("Zone", "1"), {{"A", -10.0}});
    EXPECT_EQ(compute(), RunResult::stopped_on_bad_data);
    ASSERT_EQ(p.reporter.boxes.size(), 1u);
    EXPECT_EQ(p.reporter.boxes[0].title, "INVALID DATA");
    EXPECT_EQ(p.reporter.boxes[0].text,
              "T2 row 'Zone 1 Freq 10': coefficients A to D give a rainfall intensity of -11.89 in/hr at node 'A' "
              "(time of concentration 10.00 min), below zero.\r Correct this value and rerun this calculation.");
    EXPECT_EQ(t60_rows(), 0);
    expect_common_end();
}

// A pipe whose downstream end lies above its upstream one keeps its negative full-flow capacity and
// velocity, with one Messages line naming it however many passes run. Reach B, 18 in (R = 0.375 ft,
// n 0.013) from 99 up to 100 over 100 ft: V = 1.486 / 0.013 x 0.375^(2/3) x 0.1 = 5.944 ft/s,
// capacity 5.944 x 1.7671 = 10.504 cfs, both negative.
TEST_F(ComputedRunTest, AdverseSlopeHasAMessagesLineNamingTheReach) {
    p.db->update_where("REACH", jet::eq("NAME", "B"), {{"ELEV1", 99.0}, {"ELEV2", 100.0}});
    ASSERT_EQ(compute(), RunResult::completed);
    EXPECT_EQ(lines_with("slopes upward"), 1);
    EXPECT_EQ(lines_with("Reach: B slopes upward (adverse slope -1.00%): its full flow CAPACITY and VELOCITY_PHYS "
                         "are shown negative."),
              1);
    EXPECT_NEAR(t60("B", "VELOCITY_PHYS"), -5.944, 0.001);
    EXPECT_NEAR(t60("B", "CAPACITY"), -10.504, 0.001);
    EXPECT_NEAR(t60("A", "CAPACITY"), 10.504, 0.001);   // the others slope down: no line
}

// A round pipe's section is its diameter's: a pipe definition without a span (WIDTH 0) carries what
// the same pipe with its span does (10.504 cfs at 1 %), not the 16.68 cfs of a perimeter halved.
TEST_F(ComputedRunTest, RoundPipeWithoutASpanHasTheCapacityOfItsDiameter) {
    ASSERT_EQ(compute(), RunResult::completed);
    EXPECT_NEAR(t60("A", "CAPACITY"), 10.504, 0.001);
    p.db->update_where("T7", jet::eq("NAME", "18RCP"), {{"WIDTH", 0.0}});
    ASSERT_EQ(compute(), RunResult::completed);
    EXPECT_NEAR(t60("A", "CAPACITY"), 10.504, 0.001);
    EXPECT_NEAR(t60("A", "VELOCITY_PHYS"), 5.944, 0.001);
}

// A computation that gives no finite number (a pipe area near the largest a Single holds makes the
// full-flow capacity overflow; the travel times take the minimum velocity) stops before any row is
// written, naming the reach and the field.
TEST_F(ComputedRunTest, ANumberThatIsNotFiniteIsNeverWritten) {
    args.MIN_VELOCITY = 2.0f;
    ASSERT_EQ(compute(), RunResult::completed);
    ASSERT_EQ(t60_rows(), 3);
    const double capacity_before = t60("A", "CAPACITY");
    p.db->update_where("T7", jet::eq("NAME", "18RCP"), {{"AREA", 3.0e38}});
    EXPECT_EQ(compute(), RunResult::stopped_on_bad_data);
    ASSERT_FALSE(p.reporter.boxes.empty());
    const std::string& text = p.reporter.boxes.back().text;
    EXPECT_EQ(text, "T60 row 'A': CAPACITY would be infinite: the computation of this reach gives no finite value "
                    "from its data.\r Correct this value and rerun this calculation.");
    EXPECT_EQ(t60_rows(), 3);   // the rows of the run before stay
    EXPECT_EQ(t60("A", "CAPACITY"), capacity_before);
}

// A system without reaches (with no nodes, or nodes alone) is refused in words, with the real
// passes as with the recorded ones.
TEST_F(ComputedRunTest, SystemWithoutReachesIsRefusedInWords) {
    test::add_system(*p.db, "B", {{"OUT_NODE", "OUTB"}, {"ZONE", 1}, {"FREQ", 10}});
    args.SYSTEM_NAME = "B";
    for (const bool with_node : {false, true}) {
        SCOPED_TRACE(with_node);
        if (with_node) test::add_node(*p.db, "B", "N1", {{"P_C1DA", 1.0}, {"INLET_ELEV", 100.0}});
        p.cursors.bind(p.db);
        p.cursors.select_system("B");
        p.reporter = test::RecordingReporter();
        RunContext ctx = p.context();
        ctx.window = window;
        EXPECT_EQ(CALC_HYDRAULICS(ctx, storm, args), RunResult::stopped_on_bad_data);
        ASSERT_EQ(p.reporter.boxes.size(), 1u);
        EXPECT_EQ(p.reporter.boxes[0].title, "INVALID DATA");
        EXPECT_EQ(p.reporter.boxes[0].text, "System 'B' has no reaches.\r Add its reaches and rerun this calculation.");
        EXPECT_EQ(p.reporter.status, "");
    }
}

// A reach into a node the system does not have, before the reach into the outfall in flow order:
// the stop names it.
TEST_F(RunTest, ReachToAMissingNodeStopsNamingIt) {
    test::add_node(*p.db, "S1", "N4", {{"P_C1DA", 1.0}, {"INLET_ELEV", 103.0}});
    test::add_reach(*p.db, "S1", "N4", "NOPE", {{"PIPE_NAME", "18RCP"}, {"LENGTH", 100.0}, {"ELEV1", 99.5}, {"ELEV2", 99.0}});
    p.open("S1");
    EXPECT_EQ(run(), RunResult::stopped_on_bad_data);
    ASSERT_EQ(p.reporter.boxes.size(), 1u);
    EXPECT_EQ(p.reporter.boxes[0].text, "Missing or invalid 'TO' inlet. Correct inlet 'N4' data.\rProcess terminated.");
    EXPECT_TRUE(services.calls.empty());
    expect_common_end();
}

TEST_F(RunTest, PipeWithAWidthButNoHeightStopsTheRun) {
    p.db->update_where("T7", jet::eq("NAME", "18RCP"), {{"HEIGHT", 0.0}, {"WIDTH", 2.0}});
    EXPECT_EQ(run(), RunResult::stopped_on_bad_data);
    ASSERT_EQ(p.reporter.boxes.size(), 1u);
    EXPECT_EQ(p.reporter.boxes[0].text, "T7 row '18RCP': HEIGHT is 0 for a pipe 2 wide; a pipe that is not round needs "
                                        "its height.\r Correct this value and rerun this calculation.");
    EXPECT_TRUE(services.calls.empty());
}

// Large values that a network can have are no stop.
TEST_F(RunTest, LargePossibleValuesRun) {
    p.db->update_where("REACH", jet::eq("NAME", "B"), {{"BARRELS", 12}, {"LENGTH", 25000.0}});
    p.db->update_where("NODE", jet::eq("NAME", "A"), {{"P_C1DA", 5000.0}});
    EXPECT_EQ(run(), RunResult::completed);
    EXPECT_TRUE(p.reporter.boxes.empty());
}

TEST_F(RunTest, SystemWithoutItsRowStopsNamingIt) {
    args.SYSTEM_NAME = "S2";
    test::add_reach(*p.db, "S2", "X", "OUT");
    EXPECT_EQ(run(), RunResult::stopped_on_bad_data);
    ASSERT_EQ(p.reporter.boxes.size(), 1u);
    EXPECT_NE(p.reporter.boxes[0].text.find("System 'S2' has no system header record."), std::string::npos);
    EXPECT_EQ(p.nodal.NODAL_COUNT, 0);
    expect_common_end();
}

TEST_F(RunTest, MissingPipeStopsNamingTheReach) {
    p.db->update_where("REACH", jet::eq("NAME", "B"), {{"PIPE_NAME", "99RCP"}});
    p.cursors.Data52.refresh();
    EXPECT_EQ(run(), RunResult::stopped_on_bad_data);
    ASSERT_EQ(p.reporter.boxes.size(), 1u);
    EXPECT_NE(p.reporter.boxes[0].text.find("Pipe '99RCP' of reach 'B'"), std::string::npos);
    EXPECT_TRUE(services.calls.empty());
    expect_common_end();
}

TEST_F(RunTest, NodeWithoutItsRowStopsNamingIt) {
    p.db->delete_where("NODE", jet::eq("NAME", "B"));
    EXPECT_EQ(run(), RunResult::stopped_on_bad_data);
    ASSERT_EQ(p.reporter.boxes.size(), 1u);
    EXPECT_NE(p.reporter.boxes[0].text.find("Node 'B' of system 'S1' cannot be found."), std::string::npos);
    expect_common_end();
}

TEST_F(RunTest, EmptyUserTableStops) {
    p.db->update_where("T16", jet::eq("SYSTEM", "S1"), {{"INTENSITY_METHOD", 1}, {"LOCATION", "NORTH"}});
    p.cursors.Data16.refresh();
    services.user_storm_rows = false;
    EXPECT_EQ(run(), RunResult::stopped_on_bad_data);
    EXPECT_EQ(services.calls, (std::vector<std::string>{"user storm 'NORTH' ''"}));
    expect_common_end();
}

TEST_F(RunTest, UnexpectedDatabaseErrorEndsTheRunWithAMessage) {
    p.cursors.Data2.set_database(p.db);  // the recordset is built on first use, inside the run
    p.cursors.Data2.set_record_source(jet::Source::table("T2_GONE"));
    EXPECT_EQ(run(), RunResult::failed);
    ASSERT_EQ(p.reporter.boxes.size(), 1u);
    EXPECT_EQ(p.reporter.boxes[0].title, "ERROR");
    EXPECT_NE(p.reporter.boxes[0].text.find("Error 3078"), std::string::npos);
    EXPECT_EQ(args.RUN_FAILED, 0);
    EXPECT_FALSE(p.reporter.busy);
}

}  // namespace
}  // namespace pz

namespace pz {
namespace {

// A node without an inlet elevation is taken at 0: the run completes, and its clearance, 0 less the
// grade line at the node, is named in the Messages list (no structure: a required clearance of 0).
TEST_F(RunTest, ANodeWithoutAnInletElevationIsTakenAtZeroAndItsClearanceWarned) {
    p.db->update_where("NODE", jet::eq("NAME", "B"), {{"INLET_ELEV", jet::Value()}});
    p.open("S1");
    RunContext ctx = p.context();
    ASSERT_EQ(CALC_HYDRAULICS(ctx, args), RunResult::completed) << (p.reporter.boxes.empty() ? "" : p.reporter.boxes[0].text);
    const auto t60 = [&](const char* field) {
        jet::Recordset rs(p.db, jet::Source::table("T60").where("SYSTEM", "S1").where("FROM", "B"));
        return rs.field(field).as_double();
    };
    const double hgl = t60("HGL_AT_NODE");
    ASSERT_GT(hgl, 99.0);   // the grade line lies near the pipes, about 100 ft
    EXPECT_EQ(t60("INLET_EL"), 0.0);
    EXPECT_FLOAT_EQ(static_cast<float>(t60("CLEARENCE")), static_cast<float>(-hgl));
    const std::string warning = "Node: B  Min HGL clearence exceeded by " + vb::Format(hgl, "0.00") + " feet.";
    EXPECT_NE(std::find(p.reporter.lines.begin(), p.reporter.lines.end(), warning), p.reporter.lines.end()) << warning;
}

TEST_F(RunTest, RunWithTheEnginesOwnStagesWritesItsResults) {
    RunContext ctx = p.context();
    ASSERT_EQ(CALC_HYDRAULICS(ctx, args), RunResult::completed) << (p.reporter.boxes.empty() ? "" : p.reporter.boxes[0].text);
    EXPECT_EQ(p.db->count(jet::Source::table("T60").where("SYSTEM", "S1")), 3);
    EXPECT_EQ(system_field("TAILWATER_IN_FEET").as_single(), 95);
    EXPECT_FALSE(system_field("CONTROL_EL_16").is_null());
    EXPECT_EQ(args.RUN_FAILED, 0);
}

}  // namespace
}  // namespace pz
