// Whole runs of CALC_PIPE_SIZES on a small test project, in both modes, and their stops.
//
// System S1 (flat user storm of 4 in/hr; default runoff coefficient 0.5):
//   A (1 ac, 300 ft, Tc 10) and B (2 ac, 200 ft, Tc 12) drain into C (1 ac, 400 ft, Tc empty -> 10),
//   C into D (0.5 ac, 100 ft, Tc 5, locked with P15), D into the outfall; flow order A, B, C, D.
// C x A: A 0.5, B 1.0, C 4 x 0.5 = 2.0, D 4.5 x 0.5 = 2.25 ac; Q = 4 C x A: 2, 4, 8 and 9 cfs.
// Group 1: round pipes P12, P15, P18, P24 (1, 1.25, 1.5, 2 ft, n 0.013).
//   V (ft/s)  Q 2: P12 2.546      Q 4: P12 5.093      Q 8: P15 6.519, P18 4.527
//   S (%)     Q 2: P12 0.3151     Q 4: P12 1.2605, P15 0.3834     Q 8: P15 1.5337, P18 0.5800
//             Q 9: P18 0.7341
#include "fixtures.h"
#include "hydraulics/engine/error_trap.h"
#include "pipe_sizing/engine/run.h"
#include "support/raw_sqlite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace pz::pipe_sizing {
namespace {

using test::Fields;

struct SizingSystem {
    explicit SizingSystem(bool metric = false) : project(metric) {
        jet::Database& db = *project.db;
        test::add_system(db, "S1",
                         {{"AREA1", 0.5}, {"INTENSITY_METHOD", 1}, {"LOCATION", " L "}, {"FREQUENCY", "F"},
                          {"OUT_TW", 100.0}, {"EXIT_LOSS_COEFF", 0.5}});
        test::add_system(db, "S2");
        test::add_structure(db, "MH", 0, {{"HGL_CLEAR", 1.0}, {"MAX_INLET_HYD_CAPACITY", 100.0}});
        const Fields mh = {{"STRUCT_NAME", "MH"}};
        add_node("A", {{"P_C1DA", 1.0}, {"TC", 10.0}, {"INLET_ELEV", 110.0}});
        add_node("B", {{"P_C1DA", 2.0}, {"TC", 12.0}, {"INLET_ELEV", 105.0}});
        add_node("C", {{"P_C1DA", 1.0}, {"INLET_ELEV", 108.0}});
        add_node("D", {{"P_C1DA", 0.5}, {"TC", 5.0}, {"CALC_RUNOFF_C1", 0}, {"RUNOFF_C1", 0.5}, {"INLET_ELEV", 104.0}});
        test::add_reach(db, "S1", "A", "C", {{"LENGTH", 300.0}, {"CALC_PIPESIZE", -1}});
        test::add_reach(db, "S1", "B", "C", {{"LENGTH", 200.0}, {"CALC_PIPESIZE", -1}});
        test::add_reach(db, "S1", "C", "D", {{"LENGTH", 400.0}, {"CALC_PIPESIZE", -1}});
        test::add_reach(db, "S1", "D", "OUT", {{"LENGTH", 100.0}, {"CALC_PIPESIZE", 0}, {"PIPE_NAME", "P15"}});
        test::add_pipe(db, "P24", 2.0);
        test::add_pipe(db, "P12", 1.0);
        test::add_pipe(db, "P18", 1.5);
        test::add_pipe(db, "P15", 1.25);
        test::add_pipe(db, "P30", 2.5, 0, 2);
        test::add_pipe(db, "M300", 0.3, 1, 1);  // metric: not a pipe of this project
        // A node of another system, and an earlier result row of each system.
        test::add_node(db, "S2", "X");
        db.insert("T60", {{"SYSTEM", "S1"}, {"FROM", "OLD"}});
        db.insert("T60", {{"SYSTEM", "S2"}, {"FROM", "X"}});
        project.open("S1");
        options.PIPESIZ2.Combo1 = " 1";
    }
    virtual ~SizingSystem() = default;

    void add_node(const std::string& name, Fields fields) {
        fields.push_back({"STRUCT_NAME", "MH"});
        for (const char* f : {"P_C1DS", "P_Q", "P_TF"}) fields.push_back({f, 7.0});
        test::add_node(*project.db, "S1", name, fields);
    }

    RunResult run(std::int16_t caller = 2) { return run_with(project.reporter, caller); }

    jet::Value reach(const std::string& node1, const std::string& field) {
        return project.value("REACH", jet::eq("SYSTEM", "S1") && jet::eq("NODE1", node1), field);
    }
    jet::Value node(const std::string& name, const std::string& field) {
        return project.value("NODE", jet::eq("SYSTEM", "S1") && jet::eq("NAME", name), field);
    }
    std::vector<std::string> pipes_of_cursor() {
        std::vector<std::string> names;
        jet::Recordset& rs = project.cursors.Data7.recordset();
        for (rs.move_first(); !rs.eof(); rs.move_next()) names.push_back(rs.field("NAME").as_string());
        return names;
    }

    RunResult run_with(RunReporter& reporter, std::int16_t caller) {
        args.SYSTEM_NAME = "S1";
        args.CALLER = caller;
        RunContext ctx{project.cursors, project.nodal, reporter};
        return CALC_PIPE_SIZES(ctx, project.services, project.candidates, args, options);
    }

    test::SizingProject project;
    PipeSizingArguments args;
    PipeSizingOptions options;
};

struct Run : SizingSystem, ::testing::Test {
    Run() : SizingSystem(false) {}
};

TEST_F(Run, SizingByVelocityGivesEachReachTheSmallestPipeThatMeetsTheLimit) {
    options.PIPESIZ2.Option3D1 = true;
    options.PIPESIZ2.Text1 = "6";
    ASSERT_EQ(run(), RunResult::completed);
    EXPECT_EQ(reach("A", "PIPE_NAME").as_string(), "P12");
    EXPECT_EQ(reach("B", "PIPE_NAME").as_string(), "P12");
    EXPECT_EQ(reach("C", "PIPE_NAME").as_string(), "P18");  // P15 carries 8 cfs at 6.52 ft/s
    EXPECT_EQ(reach("D", "PIPE_NAME").as_string(), "P15");  // locked
    EXPECT_TRUE(project.reporter.boxes.empty());
    // The listing: pipe table, heading, one line per reach in flow order.
    const auto& lines = project.reporter.lines;
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[0], "PIPE SELECTION LIST");
    EXPECT_EQ(lines[2], "P12       1.00  1.00");
    EXPECT_EQ(lines[5], "P24       2.00  2.00");
    EXPECT_EQ(lines[6], " ");
    EXPECT_EQ(lines[10], "A        C        P12      0.0130   300.00   1.00     1.00     2.00     2.55     ");
    EXPECT_EQ(lines[11], "B        C        P12      0.0130   200.00   1.00     1.00     4.00     5.09     ");
    EXPECT_EQ(lines[12], "C        D        P18      0.0130   400.00   1.50     1.50     8.00     4.53     ");
    // D is locked: the line is its own P15's (area 1.227185 ft²): V = 9 / 1.227185 = 7.33 ft/s, not
    // that of the P18 the search would take.
    EXPECT_EQ(lines[13], "D        OUT      P15      0.0130   100.00   1.25     1.25     9.00     7.33     ");
}

TEST_F(Run, SizingBySlopeGivesEachReachTheSmallestPipeThatMeetsTheLimit) {
    options.PIPESIZ2.Option3D1 = false;
    options.PIPESIZ2.Text3 = "1.0";
    ASSERT_EQ(run(), RunResult::completed);
    EXPECT_EQ(reach("A", "PIPE_NAME").as_string(), "P12");
    EXPECT_EQ(reach("B", "PIPE_NAME").as_string(), "P15");  // P12 at 1.2605 %
    EXPECT_EQ(reach("C", "PIPE_NAME").as_string(), "P18");  // starts at P15 (from B): 1.5337 %, then P18
    EXPECT_EQ(reach("D", "PIPE_NAME").as_string(), "P15");
    // Locked D in its own P15 (R 0.3125 ft): S = (7.33398 x 0.013 / (1.486 x 0.3125^(2/3)))² = 1.9411 %.
    EXPECT_EQ(project.reporter.lines[13], "D        OUT      P15      0.0130   100.00   1.25     1.25     9.00     1.9411   ");
}

// B's reach made a ditch (REACH_TYPE 2) while B stays a structure node: the run chooses no pipe for
// it and stores none; the reach below still starts its search at the largest pipe entering it, A's.
TEST_F(Run, DitchReachOfAStructureNodeGetsNoPipe) {
    test::raw_exec(project.db->path(), "UPDATE REACH SET REACH_TYPE = 2 WHERE NODE1 = 'B'");
    options.PIPESIZ2.Option3D1 = true;
    options.PIPESIZ2.Text1 = "6";
    ASSERT_EQ(run(), RunResult::completed);
    EXPECT_TRUE(reach("B", "PIPE_NAME").is_null());
    EXPECT_EQ(reach("A", "PIPE_NAME").as_string(), "P12");
    EXPECT_EQ(reach("C", "PIPE_NAME").as_string(), "P18");
    EXPECT_EQ(project.reporter.lines[11], "B        C        Ditch Reach: No pipe will be selected.");
}

TEST_F(Run, PipeWhoseStoredAreaIsMissingTakesItsPlaceBySize) {
    // P24's stored AREA is missing: by the stored areas it would stand first, and A (2 cfs, 0.64 ft/s
    // in it) would get the largest pipe of the group. By its circle (3.1416 ft²) it stands last.
    project.db->update_where("T7", jet::eq("NAME", "P24"), {{"AREA", jet::Value()}});
    options.PIPESIZ2.Option3D1 = true;
    options.PIPESIZ2.Text1 = "6";
    ASSERT_EQ(run(), RunResult::completed);
    EXPECT_EQ(reach("A", "PIPE_NAME").as_string(), "P12");
    EXPECT_EQ(reach("B", "PIPE_NAME").as_string(), "P12");
    EXPECT_EQ(reach("C", "PIPE_NAME").as_string(), "P18");
}

TEST_F(Run, BarrelsOfAReachShareItsFlow) {
    // C in two barrels: 4 cfs each, so a 12-inch pipe (5.09 ft/s) meets the limit of 6 ft/s.
    project.db->update_where("REACH", jet::eq("NODE1", "C"), {{"BARRELS", 2}});
    project.db->update_where("REACH", jet::eq("NODE1", "A"), {{"BARRELS", 0}});
    options.PIPESIZ2.Option3D1 = true;
    options.PIPESIZ2.Text1 = "6";
    ASSERT_EQ(run(), RunResult::completed);
    EXPECT_EQ(reach("A", "PIPE_NAME").as_string(), "P12");
    EXPECT_EQ(reach("C", "PIPE_NAME").as_string(), "P12");
    EXPECT_EQ(project.reporter.lines[12], "C        D        P12      0.0130   400.00   1.00     1.00     8.00     5.09     ");
}

TEST_F(Run, SizingRunZeroesTheNodeResultsAndLeavesTheResultsTable) {
    ASSERT_EQ(run(), RunResult::completed);
    for (const char* n : {"A", "B", "C", "D"}) {
        EXPECT_EQ(node(n, "P_C1DS").as_double(), 0.0);
        EXPECT_EQ(node(n, "P_Q").as_double(), 0.0);
        EXPECT_EQ(node(n, "P_TF").as_double(), 0.0);
    }
    EXPECT_EQ(project.db->count(jet::Source::table("T60").where("SYSTEM", "S1")), 1);
    EXPECT_EQ(project.value("T60", jet::eq("SYSTEM", "S1"), "FROM").as_string(), "OLD");
}

TEST_F(Run, CompletedRunEndsCleanly) {
    ASSERT_EQ(run(), RunResult::completed);
    const auto& statuses = project.reporter.statuses;
    const std::vector<std::string> expected = {
        "Loading pipe nodal array", "Sorting pipe nodal array in flow direction order",
        "Checking for circular references", "Sorting master node array", "Loading pipe table",
        "Deterimning 'IN' field inter-connections", "Loading system header", "Load IDF coefficints from IDF table",
        "Validate Tc min's and drainage areas", "Verify that all 'TO' inlets exist", "Calculate pipe sizes",
        "Writing results to database", "Cleaning up temporary data arrays", ""};
    EXPECT_EQ(statuses, expected);
    EXPECT_EQ(project.reporter.progresses,
              (std::vector<int>{7, 14, 18, 20, 32, 38, 43, 49, 55, 67, 73, 85, 100, 0}));
    EXPECT_FALSE(project.reporter.busy);
    EXPECT_EQ(project.nodal.NODAL_COUNT, 0);
    EXPECT_EQ(project.candidates.PIPE_CANDIDATE_COUNT, 0);
    EXPECT_EQ(project.services.calls, (std::vector<std::string>{"user storm 'L' 'F'"}));
    // The pipe cursor stands on the project's pipes, by group and area.
    EXPECT_EQ(pipes_of_cursor(), (std::vector<std::string>{"P12", "P15", "P18", "P24", "P30"}));
}

TEST_F(Run, ArgumentsAreNormalisedAndVerificationRunsFirst) {
    args.MAINTAIN_MAX_Q = 1;
    args.VERIFY_FIRST = -1;
    ASSERT_EQ(run(), RunResult::completed);
    EXPECT_EQ(args.MAINTAIN_MAX_Q, 0);
    EXPECT_EQ(project.services.calls.front(), "verify S1");
}

TEST_F(Run, FullFlowRunRewritesTheSystemsResultRows) {
    for (const auto& [n, pipe] : {std::pair{"A", "P12"}, {"B", "P12"}, {"C", "P18"}, {"D", "P18"}})
        project.db->update_where("REACH", jet::eq("NODE1", n), {{"PIPE_NAME", pipe}});
    project.db->update_where("REACH", jet::eq("NODE1", "A"), {{"ELEV1", 101.5}, {"ELEV2", 100.25}});
    args.MAINTAIN_MAX_Q = -1;
    ASSERT_EQ(run(1), RunResult::completed);

    // Rows in flow order; the old row of S1 is gone, S2's is kept.
    jet::Recordset rows(project.db, jet::Source::table("T60").where("SYSTEM", "S1"));
    std::vector<std::string> from;
    for (; !rows.eof(); rows.move_next()) from.push_back(rows.field("FROM").as_string());
    EXPECT_EQ(from, (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(project.db->count(jet::Source::table("T60").where("SYSTEM", "S2")), 1);

    // Hand-worked: Sf = (V n / (1.486 R^(2/3)))², HGL from the tailwater 100.00 upward.
    const auto t60 = [&](const char* n, const char* field) {
        return project.value("T60", jet::eq("SYSTEM", "S1") && jet::eq("FROM", n), field);
    };
    EXPECT_NEAR(t60("D", "Q").as_double(), 9.0, 1e-5);
    EXPECT_NEAR(t60("D", "VELOCITY").as_double(), 5.0930, 1e-3);
    EXPECT_NEAR(t60("D", "HGL_DN").as_double(), 100.0, 1e-5);
    EXPECT_NEAR(t60("D", "HGL_UP").as_double(), 100.7341, 1e-3);   // + 0.0073409 x 100
    EXPECT_NEAR(t60("C", "HGL_UP").as_double(), 103.0542, 1e-3);   // + 0.0058002 x 400
    EXPECT_NEAR(t60("A", "HGL_UP").as_double(), 103.9995, 1e-3);   // + 0.0031512 x 300
    EXPECT_NEAR(t60("B", "HGL_UP").as_double(), 105.5751, 1e-3);   // + 0.0126048 x 200
    EXPECT_NEAR(t60("B", "CLEARENCE").as_double(), -0.5751, 1e-3);
    EXPECT_NEAR(t60("A", "TF").as_double(), 300 / 2.546479 / 60, 1e-4);
    EXPECT_NEAR(t60("C", "TC").as_double(), 12 + 200 / 5.092958 / 60, 1e-4);  // B's arrival
    EXPECT_NEAR(t60("D", "TC").as_double(), 12.654498 + 400 / 4.527074 / 60, 1e-3);
    EXPECT_NEAR(t60("C", "INTENSITY").as_double(), 4.0, 1e-6);
    EXPECT_NEAR(t60("C", "C1DS").as_double(), 4.0, 1e-6);
    EXPECT_NEAR(t60("C", "C1CA").as_double(), 2.0, 1e-6);
    EXPECT_NEAR(t60("A", "FL_UP").as_double(), 101.5, 1e-6);
    EXPECT_NEAR(t60("A", "WIDTH").as_double(), 1.0, 1e-6);
    EXPECT_EQ(t60("A", "TYPE").as_string(), "MH");
    EXPECT_EQ(t60("A", "TO").as_string(), "C");
    EXPECT_TRUE(t60("A", "SEQUENCER").is_null());
    // The network is not changed.
    EXPECT_EQ(reach("B", "PIPE_NAME").as_string(), "P12");
    EXPECT_EQ(node("B", "P_Q").as_double(), 7.0);
    // One clearance warning: B's grade line 0.575 ft above its inlet (the structure asks 1 ft).
    EXPECT_EQ(project.reporter.lines, (std::vector<std::string>{"  -0.575 feet clearence. Node: B"}));
    const auto& s = project.reporter.statuses;
    EXPECT_NE(std::find(s.begin(), s.end(), "Validate pipe names and pointers"), s.end());
    EXPECT_EQ(std::find(s.begin(), s.end(), "Calculate pipe sizes"), s.end());
}

TEST_F(Run, FullFlowRunStopsOnAReachWithoutPipe) {
    ASSERT_EQ(run(1), RunResult::stopped_on_bad_data);
    ASSERT_EQ(project.reporter.boxes.size(), 1u);
    EXPECT_EQ(project.reporter.boxes[0].text, "Inlet 'A' is missing the pipe name.\rProcess terminated.");
    EXPECT_EQ(project.db->count(jet::Source::table("T60").where("SYSTEM", "S1")), 1);
    EXPECT_EQ(project.reporter.status, "");
    EXPECT_EQ(project.reporter.last_progress, 0);
}

// Each stop: its message, nothing written, the status emptied, the pipe cursor on the project's pipes.
struct StopCase {
    const char* name;
    std::function<void(SizingSystem&)> arrange;
    const char* text;
};

TEST(RunStops, StopsNameWhatIsWrong) {
    const StopCase cases[] = {
        {"empty group", [](SizingSystem& r) { r.options.PIPESIZ2.Combo1 = "  "; },
         "No pipe group is chosen. Choose the group of pipes to size with.\rProcess terminated"},
        {"group text", [](SizingSystem& r) { r.options.PIPESIZ2.Combo1 = "1; DROP"; },
         "Pipe group '1; DROP' is not a group number.\rProcess terminated"},
        {"fraction", [](SizingSystem& r) { r.options.PIPESIZ2.Combo1 = "1.5"; },
         "Pipe group '1.5' is not a group number.\rProcess terminated"},
        {"unknown group", [](SizingSystem& r) { r.options.PIPESIZ2.Combo1 = "7"; },
         "Pipe group '7' has no English pipes in the pipe table.\rProcess terminated"},
        {"node row", [](SizingSystem& r) { r.project.db->delete_where("NODE", jet::eq("NAME", "C")); },
         "Node 'C' of system 'S1' cannot be found in the node table.\rProcess terminated."},
        {"fifth incoming reach",
         [](SizingSystem& r) {
             for (const char* n : {"E", "F", "G"}) {
                 test::add_node(*r.project.db, "S1", n);
                 test::add_reach(*r.project.db, "S1", n, "C", {{"LENGTH", 100.0}});
             }
         },
         "Maximum(4) number of incoming pipes has been exceeded at inlet 'C'.\r Correct this situation and rerun "
         "this calculation."},
        {"bad n", [](SizingSystem& r) { r.project.db->update_where("T7", jet::eq("NAME", "P18"), {{"N", 1.5}}); },
         "Pipe 'P18' has an invalid 'N' value ( 1.5).\rProcess terminated"},
        {"reach length below zero",
         [](SizingSystem& r) { r.project.db->update_where("REACH", jet::eq("NODE1", "B"), {{"LENGTH", -200.0}}); },
         "REACH row 'B': LENGTH is -200, below zero, a value no network can have.\r Correct this value and rerun this "
         "calculation."},
        {"barrels below zero",
         [](SizingSystem& r) { r.project.db->update_where("REACH", jet::eq("NODE1", "C"), {{"BARRELS", -2}}); },
         "REACH row 'C': BARRELS is -2, below zero, a value no network can have.\r Correct this value and rerun this "
         "calculation."},
        {"area below zero",
         [](SizingSystem& r) { r.project.db->update_where("NODE", jet::eq("NAME", "B"), {{"P_C3DA", -2.0}}); },
         "NODE row 'B': P_C3DA is -2, below zero, a value no network can have.\r Correct this value and rerun this "
         "calculation."},
        {"pipe area below zero",
         [](SizingSystem& r) {
             r.project.db->update_where("T7", jet::eq("NAME", "P12"), {{"WIDTH", 1.2}, {"AREA", -1.0}});
         },
         "T7 row 'P12': AREA is -1, below zero, a value no network can have.\r Correct this value and rerun this "
         "calculation."},
        {"two outgoing reaches",
         [](SizingSystem& r) { test::add_reach(*r.project.db, "S1", "a", "D", {{"NAME", "A2"}, {"LENGTH", 50.0}}); },
         "Node 'A' is the upstream node of more than one reach: 'A' (to 'C') and 'A2' (to 'D').\rA node has one "
         "outgoing reach: correct the reaches and rerun this calculation."},
        {"length Null",
         [](SizingSystem& r) { r.project.db->update_where("REACH", jet::eq("NODE1", "B"), {{"LENGTH", jet::Value()}}); },
         "REACH row 'B': LENGTH is empty, and the calculation needs its value.\r Correct this value and rerun this "
         "calculation."},
        {"text in an area",
         [](SizingSystem& r) { test::raw_exec(r.project.db->path(), "UPDATE NODE SET P_C1DA = 'abc' WHERE NAME = 'B'"); },
         "NODE row 'B': P_C1DA is 'abc', not a number.\r Correct this value and rerun this calculation."},
        {"text in a calculate flag",
         [](SizingSystem& r) {
             test::raw_exec(r.project.db->path(), "UPDATE REACH SET CALC_PIPESIZE = 'yes' WHERE NODE1 = 'C'");
         },
         "REACH row 'C': CALC_PIPESIZE is 'yes', not a number.\r Correct this value and rerun this calculation."},
        {"text in a pipe's n",
         [](SizingSystem& r) { test::raw_exec(r.project.db->path(), "UPDATE T7 SET N = 'n/a' WHERE NAME = 'P15'"); },
         "T7 row 'P15': N is 'n/a', not a number.\r Correct this value and rerun this calculation."},
        {"node without its reach",   // a head node: nothing else tells its area is left out
         [](SizingSystem& r) { r.project.db->delete_where("REACH", jet::eq("NODE1", "B")); },
         "NODE row 'B' has no outgoing reach: no REACH row of system 'S1' has NODE1 'B', and the node's area and "
         "flow would be left out.\r Add the node's reach, or delete the node, and rerun this calculation."},
        {"base flow below zero",
         [](SizingSystem& r) { r.project.db->update_where("NODE", jet::eq("NAME", "B"), {{"BASE_FLOW", -5.0}}); },
         "NODE row 'B': BASE_FLOW is -5, below zero, a value no network can have.\r Correct this value and rerun this "
         "calculation."},
        {"junction loss below zero",
         [](SizingSystem& r) { r.project.db->update_where("NODE", jet::eq("NAME", "C"), {{"JUNC_LOSS_COEFF", -1.0}}); },
         "NODE row 'C': JUNC_LOSS_COEFF is -1, below zero, a value no network can have.\r Correct this value and "
         "rerun this calculation."},
        {"downstream node",
         [](SizingSystem& r) { r.project.db->update_where("REACH", jet::eq("NODE1", "A"), {{"NODE2", "Z"}}); },
         "Missing or invalid 'TO' inlet. Correct inlet 'A' data.\rProcess terminated."},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.name);
        SizingSystem s;
        c.arrange(s);
        EXPECT_EQ(s.run(), RunResult::stopped_on_bad_data);
        const auto& boxes = s.project.reporter.boxes;
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.back().text, c.text);
        EXPECT_EQ(boxes.back().title, "INVALID DATA");
        EXPECT_EQ(boxes.back().icon, MessageIcon::critical);
        EXPECT_TRUE(boxes.back().beep);
        EXPECT_TRUE(s.reach("A", "PIPE_NAME").is_null());
        EXPECT_EQ(s.project.reporter.status, "");
        EXPECT_EQ(s.project.reporter.last_progress, 0);
        EXPECT_EQ(s.pipes_of_cursor(), (std::vector<std::string>{"P12", "P15", "P18", "P24", "P30"}));
    }
}

// A system of one node and no reach is refused in words, not with an error code.
TEST_F(Run, SystemWithoutReachesIsRefusedInWords) {
    args.SYSTEM_NAME = "S2";
    args.CALLER = 2;
    project.open("S2");
    RunContext ctx{project.cursors, project.nodal, project.reporter};
    EXPECT_EQ(CALC_PIPE_SIZES(ctx, project.services, project.candidates, args, options), RunResult::stopped_on_bad_data);
    ASSERT_EQ(project.reporter.boxes.size(), 1u);
    EXPECT_EQ(project.reporter.boxes[0].title, "INVALID DATA");
    EXPECT_EQ(project.reporter.boxes[0].text, "System 'S2' has no reaches.\r Add its reaches and rerun this calculation.");
    EXPECT_EQ(project.reporter.status, "");
}

TEST_F(Run, LoopStopsAfterTheLoadersMessage) {
    project.db->update_where("REACH", jet::eq("NODE1", "D"), {{"NODE2", "A"}});
    project.db->update_where("REACH", jet::eq("NODE1", "A"), {{"NODE2", "D"}});
    EXPECT_EQ(run(), RunResult::stopped_on_bad_data);
    ASSERT_EQ(project.reporter.boxes.size(), 1u);
    EXPECT_EQ(project.reporter.boxes[0].text.substr(0, 34), "The following pipes are in a loop.");
    EXPECT_EQ(project.reporter.statuses.end()[-2], "Checking for circular references");
    EXPECT_EQ(project.reporter.status, "");
    EXPECT_EQ(project.nodal.NODAL_COUNT, 4);
}

TEST_F(Run, MissingIdfRowLeavesTheStageOnTheStatusLine) {
    project.db->update_where("T16", jet::eq("SYSTEM", "S1"), {{"INTENSITY_METHOD", 0}, {"ZONE", 1}, {"FREQ", 10}});
    EXPECT_EQ(run(), RunResult::stopped_on_bad_data);
    ASSERT_EQ(project.reporter.boxes.size(), 1u);
    EXPECT_EQ(project.reporter.boxes[0].text, "ZONE ' 1' FREQ ' 10' cannot be found in the IDF Table.");
    EXPECT_EQ(project.reporter.status, "Load IDF coefficints from IDF table");
    EXPECT_EQ(project.reporter.last_progress, 49);
}

TEST_F(Run, UserTableWithoutRowsEndsTheRun) {
    project.services.user_storm_rows = false;
    EXPECT_EQ(run(), RunResult::stopped_on_bad_data);
    EXPECT_EQ(project.reporter.boxes.back().text, "no rows");
    EXPECT_EQ(project.reporter.status, "");
}

// A reporter that deletes node C's row as the results are about to be written, and may fail on the
// first box it is shown after that.
class DeletingReporter : public test::Reporter {
public:
    std::shared_ptr<jet::Database> db;
    bool fail_on_notice = false;
    void status_text(const std::string& text) override {
        test::Reporter::status_text(text);
        if (text == "Writing results to database") {
            db->delete_where("NODE", jet::eq("NAME", "C"));
            writing = true;
        }
    }
    void message_box(const RunMessage& m) override {
        test::Reporter::message_box(m);
        if (writing && fail_on_notice) {
            writing = false;
            throw jet::make_error(jet::err::DISK_IO, "database or disk is full");
        }
    }
    bool writing = false;
};

TEST_F(Run, SizingResultsAreWrittenInOneTransaction) {
    DeletingReporter reporter;
    reporter.db = project.db;
    EXPECT_EQ(run_with(reporter, 2), RunResult::stopped_on_bad_data);
    EXPECT_EQ(reporter.boxes.back().text, "Node 'C' of system 'S1' cannot be found in the node table.\rProcess terminated.");
    // A and B came before C in flow order: they are not written either.
    EXPECT_TRUE(reach("A", "PIPE_NAME").is_null());
    EXPECT_EQ(node("A", "P_Q").as_double(), 7.0);
}

void give_every_reach(SizingSystem& s, const char* pipe) {
    for (const char* n : {"A", "B", "C", "D"})
        s.project.db->update_where("REACH", jet::eq("NODE1", n), {{"PIPE_NAME", pipe}});
}

TEST_F(Run, FullFlowRowOfAMissingNodeIsWrittenAfterItsNotice) {
    give_every_reach(*this, "P18");
    DeletingReporter reporter;
    reporter.db = project.db;
    ASSERT_EQ(run_with(reporter, 1), RunResult::completed);
    ASSERT_EQ(reporter.boxes.size(), 1u);
    EXPECT_EQ(reporter.boxes[0].text, "Node: NAME = 'C' missing");
    EXPECT_EQ(reporter.boxes[0].title, "");
    EXPECT_EQ(reporter.boxes[0].icon, MessageIcon::none);
    EXPECT_TRUE(reporter.boxes[0].beep);
    const auto t60 = [&](const char* field) {
        return project.value("T60", jet::eq("SYSTEM", "S1") && jet::eq("FROM", "C"), field);
    };
    EXPECT_TRUE(t60("INLET_EL").is_null());
    EXPECT_TRUE(t60("CLEARENCE").is_null());
    EXPECT_TRUE(t60("TYPE").is_null());
    EXPECT_NEAR(t60("WIDTH").as_double(), 1.5, 1e-6);  // the pipe row was found
    EXPECT_EQ(project.db->count(jet::Source::table("T60").where("SYSTEM", "S1")), 4);
}

TEST_F(Run, FullFlowResultsRollBackOnAnError) {
    CURRENT_ACTIVITY = "Attempting to find Structure Name in the System Outfall";   // left by a drawing
    give_every_reach(*this, "P18");
    DeletingReporter reporter;
    reporter.db = project.db;
    reporter.fail_on_notice = true;
    EXPECT_EQ(run_with(reporter, 1), RunResult::failed);
    EXPECT_EQ(reporter.boxes.back().title, "ERROR TRAP");
    // In the database's words, as the other runs say it, and no activity of an earlier step.
    EXPECT_EQ(reporter.boxes.back().text, "*** ERROR ***  Code:  3043\r\rDisk or network error (database or disk is full).");
    // The rows of A and B, and the deletion of the old row, are rolled back.
    EXPECT_EQ(project.db->count(jet::Source::table("T60").where("SYSTEM", "S1")), 1);
    EXPECT_EQ(project.value("T60", jet::eq("SYSTEM", "S1"), "FROM").as_string(), "OLD");
    EXPECT_EQ(reporter.status, "");
    EXPECT_EQ(reporter.last_progress, 0);
}

struct MetricRun : SizingSystem, ::testing::Test {
    MetricRun() : SizingSystem(true) {}
};

// The test system read as metric: lengths in m, areas in ha, pipe diameters in m (P12 is 1 m).
void make_pipes_metric(jet::Database& db) {
    db.update_where("T7", jet::eq("ENG_MET", 0), {{"ENG_MET", 1}});
    db.update_where("T7", jet::eq("NAME", "M300"), {{"ENG_MET", 0}});
}

TEST_F(MetricRun, SizingLimitIsConvertedToFeetPerSecond) {
    // Areas x 2.471 ac: Q = 4 x 0.5 x C x A gives A 4.942, B 9.884, C 19.768 cfs. P12 (1 m) has
    // 0.785398 m² x 10.7639 = 8.45395 ft², P15 (1.25 m) 13.20929 ft². The limit 0.7 m/s is
    // 2.29656 ft/s: A and B pass in P12 (0.585, 1.169 ft/s); C does not (2.338 ft/s) and gets P15
    // (1.497 ft/s). Read as 0.7 ft/s, B would need P18.
    make_pipes_metric(*project.db);
    project.cursors.Data7.set_record_source(project_pipe_source(true));
    project.cursors.Data7.refresh();
    options.PIPESIZ2.Option3D1 = true;
    options.PIPESIZ2.Text1 = "0.700";
    ASSERT_EQ(run(), RunResult::completed);
    EXPECT_EQ(reach("A", "PIPE_NAME").as_string(), "P12");
    EXPECT_EQ(reach("B", "PIPE_NAME").as_string(), "P12");
    EXPECT_EQ(reach("C", "PIPE_NAME").as_string(), "P15");
    const auto& lines = project.reporter.lines;
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[2], "P12       1.000  1.000");
    // Metres, m³/s (x 0.02832) and m/s in the listing: 4.942 cfs = 0.1400, 0.585 ft/s = 0.178 m/s.
    EXPECT_EQ(lines[10], "A        C        P12      0.0130   300.00   1.000    1.000    0.1400   0.178    ");
    EXPECT_EQ(lines[12], "C        D        P15      0.0130   400.00   1.250    1.250    0.5598   0.456    ");
}

TEST_F(MetricRun, FullFlowRowsAreInFeetExceptTheOffset) {
    jet::Database& db = *project.db;
    make_pipes_metric(db);
    for (const char* n : {"A", "B", "C", "D"}) db.update_where("REACH", jet::eq("NODE1", n), {{"PIPE_NAME", "P24"}});
    db.update_where("NODE", jet::eq("NAME", "A"), {{"INLET_ELEV", 30.0}, {"OFFSET", 12.5}});
    db.update_where("REACH", jet::eq("NODE1", "A"), {{"ELEV1", 20.0}});
    db.update_where("T16", jet::eq("SYSTEM", "S1"), {{"OUT_TW", 10.0}});
    project.cursors.Data7.set_record_source(project_pipe_source(true));
    project.cursors.Data7.refresh();
    // Travel times with a minimum velocity of 0.610 m/s = 2.001288 ft/s.
    args.TRAVEL_TIME_METHOD = 2;
    args.MIN_VELOCITY = 0.610f;
    ASSERT_EQ(run(1), RunResult::completed);
    const auto t60 = [&](const char* n, const char* field) {
        return project.value("T60", jet::eq("SYSTEM", "S1") && jet::eq("FROM", n), field);
    };
    // A: 4.942 cfs in P24 (33.8158 ft²) is 0.146 ft/s, below the minimum: 984.24 / 2.001288 / 60.
    EXPECT_NEAR(t60("A", "TF").as_double(), 8.19672, 1e-4);
    EXPECT_NEAR(t60("A", "VELOCITY").as_double(), 4.942 / 33.8158, 1e-4);   // the pipe's own 0.146 ft/s
    EXPECT_NEAR(t60("A", "INLET_EL").as_double(), 98.424, 1e-3);   // 30 m x 3.2808
    EXPECT_NEAR(t60("A", "FL_UP").as_double(), 65.616, 1e-3);      // 20 m
    EXPECT_NEAR(t60("A", "WIDTH").as_double(), 6.5616, 1e-4);      // 2 m pipe
    EXPECT_NEAR(t60("A", "OFFSET").as_double(), 12.5, 1e-6);       // as stored
    EXPECT_NEAR(t60("A", "LENGTH").as_double(), 984.24, 1e-2);     // 300 m
    EXPECT_NEAR(t60("D", "HGL_DN").as_double(), 32.808, 1e-3);     // tailwater 10 m
    EXPECT_NEAR(t60("A", "C1DA").as_double(), 2.471, 1e-5);        // 1 ha
    EXPECT_NEAR(t60("A", "CLEARENCE").as_double(), 98.424 - t60("A", "HGL_UP").as_double(), 1e-3);
}

}  // namespace
}  // namespace pz::pipe_sizing
