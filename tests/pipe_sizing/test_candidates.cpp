// The pipe candidate table read from a test project: areas, units, order, the listing, the checks
// of each pipe and of the group, and where the pipe cursor is left.
#include "fixtures.h"
#include "pipe_sizing/engine/candidates.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pz::pipe_sizing {
namespace {

using test::Fields;

struct Candidates : ::testing::Test {
    explicit Candidates(bool metric = false) : project(metric) {}

    bool load(const std::string& group) {
        project.open("S1");
        CandidateSelection selection;
        selection.one_group = true;
        selection.group_text = group;
        selection.metric = METRIC_UNITS;
        return LOAD_PIPE_CANDIDATES(project.cursors, project.candidates, project.reporter, selection);
    }
    bool load_all() {
        project.open("S1");
        CandidateSelection selection;
        selection.metric = METRIC_UNITS;
        return LOAD_PIPE_CANDIDATES(project.cursors, project.candidates, project.reporter, selection);
    }
    std::vector<std::string> cursor_names() {
        std::vector<std::string> names;
        jet::Recordset& rs = project.cursors.Data7.recordset();
        for (rs.move_first(); !rs.eof(); rs.move_next()) names.push_back(rs.field("NAME").as_string());
        return names;
    }
    const PIPE_CANDIDATE& entry(int i) { return project.candidates.record(i); }

    test::SizingProject project;
};

TEST_F(Candidates, RoundPipeTakesTheAreaOfItsCircleAndOthersTheStoredArea) {
    jet::Database& db = *project.db;
    test::add_pipe(db, "P24", 2.0, 0, 1, {{"AREA", jet::Value()}});
    test::add_pipe(db, "BOX", 1.0, 0, 1, {{"WIDTH", 2.0}, {"AREA", 1.8}, {"COST", 45.0}});
    test::add_pipe(db, "P18", 1.5, 0, 1, {{"AREA", 9.0}});
    ASSERT_TRUE(load("1"));
    ASSERT_EQ(project.candidates.PIPE_CANDIDATE_COUNT, 3);
    // In the order of the areas the run computes with: P18 (pi x 0.75² = 1.767146, whatever T7
    // holds), BOX (1.8 as stored), P24 (pi = 3.141593, its stored area missing). By the stored
    // areas alone P24 (missing) would come first and P18 (9.0) last.
    EXPECT_EQ(entry(1).NAME, "P18     ");
    EXPECT_FLOAT_EQ(entry(1).AREA, 1.767146f);
    EXPECT_EQ(entry(2).NAME, "BOX     ");
    EXPECT_FLOAT_EQ(entry(2).AREA, 1.8f);
    EXPECT_FLOAT_EQ(entry(2).COST, 45.0f);
    EXPECT_EQ(entry(3).NAME, "P24     ");
    EXPECT_FLOAT_EQ(entry(3).AREA, 3.141593f);
    EXPECT_EQ(project.reporter.lines,
              (std::vector<std::string>{"PIPE SELECTION LIST", "--------------------", "P18       1.50  1.50",
                                        "BOX       1.00  2.00", "P24       2.00  2.00", " ", " "}));
    EXPECT_EQ(project.reporter.statuses.back(), "Loading pipe table");
    EXPECT_EQ(project.reporter.progresses.back(), 32);
}

TEST_F(Candidates, OnlyTheGroupAndTheProjectsUnitsAreRead) {
    jet::Database& db = *project.db;
    test::add_pipe(db, "P24", 2.0, 0, 1);
    test::add_pipe(db, "P12", 1.0, 0, 1);
    test::add_pipe(db, "P30", 2.5, 0, 2);
    test::add_pipe(db, "M300", 0.3, 1, 1);
    ASSERT_TRUE(load("1"));
    ASSERT_EQ(project.candidates.PIPE_CANDIDATE_COUNT, 2);
    EXPECT_EQ(entry(1).NAME, "P12     ");
    EXPECT_EQ(entry(2).NAME, "P24     ");
    EXPECT_EQ(project.candidates.FIND_PIPE_CANDIDATE(" P24 "), 2);
    EXPECT_EQ(project.candidates.FIND_PIPE_CANDIDATE("p24"), 0);   // letter case counts
    EXPECT_EQ(project.candidates.FIND_PIPE_CANDIDATE("M300"), 0);
    // Afterwards the cursor stands on every pipe of the project's units, by group and area.
    EXPECT_EQ(cursor_names(), (std::vector<std::string>{"P12", "P24", "P30"}));
}

TEST_F(Candidates, HydraulicsWindowRunReadsEveryPipeOfTheProjectsUnitsAndListsNothing) {
    jet::Database& db = *project.db;
    test::add_pipe(db, "P30", 2.5, 0, 2);
    test::add_pipe(db, "P12", 1.0, 0, 1);
    test::add_pipe(db, "M300", 0.3, 1, 1);
    ASSERT_TRUE(load_all());
    ASSERT_EQ(project.candidates.PIPE_CANDIDATE_COUNT, 2);
    EXPECT_EQ(entry(1).NAME, "P12     ");
    EXPECT_EQ(entry(2).NAME, "P30     ");
    EXPECT_TRUE(project.reporter.lines.empty());
}

// Each pipe needs a rise and span above 0 and 0 < n <= 1; the offending pipe's line is listed first.
TEST_F(Candidates, InvalidPipesStop) {
    const struct {
        Fields fields;
        const char* text;  // nullptr: accepted
    } cases[] = {
        {{{"N", 1.0}}, nullptr},
        {{{"N", 0.0}}, "Pipe 'BAD' has an invalid 'N' value ( 0).\rProcess terminated"},
        {{{"N", jet::Value()}}, "Pipe 'BAD' has an invalid 'N' value ( 0).\rProcess terminated"},
        {{{"N", -0.5}}, "Pipe 'BAD' has an invalid 'N' value (-.5).\rProcess terminated"},
        {{{"N", 1.01}}, "Pipe 'BAD' has an invalid 'N' value ( 1.01).\rProcess terminated"},
        {{{"HEIGHT", jet::Value()}}, "Pipe 'BAD' has an invalid height or width.\rProcess terminated"},
        {{{"WIDTH", -1.0}, {"N", 0.0}}, "Pipe 'BAD' has an invalid height or width.\rProcess terminated"},
    };
    for (const auto& c : cases) {
        test::SizingProject fresh;
        test::add_pipe(*fresh.db, "BAD", 1.0, 0, 1, c.fields);
        fresh.open("S1");
        CandidateSelection selection;
        selection.one_group = true;
        selection.group_text = "1";
        EXPECT_EQ(LOAD_PIPE_CANDIDATES(fresh.cursors, fresh.candidates, fresh.reporter, selection), c.text == nullptr);
        if (c.text) {
            ASSERT_EQ(fresh.reporter.boxes.size(), 1u);
            EXPECT_EQ(fresh.reporter.boxes[0].text, c.text);
            EXPECT_EQ(fresh.reporter.boxes[0].title, "INVALID DATA");
            EXPECT_EQ(fresh.reporter.lines.back().substr(0, 8), "BAD     ");
        }
    }
}

TEST_F(Candidates, PipeWithoutHeightIsListedWithZeroBeforeTheStop) {
    test::add_pipe(*project.db, "BAD", 1.0, 0, 1, {{"HEIGHT", jet::Value()}});
    EXPECT_FALSE(load("1"));
    EXPECT_EQ(project.reporter.lines.back(), "BAD       0.00  1.00");
    EXPECT_EQ(cursor_names(), (std::vector<std::string>{"BAD"}));
}

TEST_F(Candidates, GroupMustBeAWholeNumberWithPipes) {
    test::add_pipe(*project.db, "P12", 1.0, 0, 3);
    const struct {
        const char* group;
        const char* text;
    } cases[] = {
        {"", "No pipe group is chosen. Choose the group of pipes to size with.\rProcess terminated"},
        {"abc", "Pipe group 'abc' is not a group number.\rProcess terminated"},
        {"3 OR 1=1", "Pipe group '3 OR 1=1' is not a group number.\rProcess terminated"},
        {"&H3", "Pipe group '&H3' is not a group number.\rProcess terminated"},
        {"2", "Pipe group '2' has no English pipes in the pipe table.\rProcess terminated"},
    };
    for (const auto& c : cases) {
        project.reporter = {};
        EXPECT_FALSE(load(c.group));
        ASSERT_EQ(project.reporter.boxes.size(), 1u);
        EXPECT_EQ(project.reporter.boxes[0].text, c.text);
        EXPECT_EQ(cursor_names(), (std::vector<std::string>{"P12"}));
    }
    project.reporter = {};
    EXPECT_TRUE(load(" 3 "));
}

TEST_F(Candidates, ParsingTheGroup) {
    long long g = 0;
    EXPECT_TRUE(parse_pipe_group(" 12 ", g));
    EXPECT_EQ(g, 12);
    EXPECT_TRUE(parse_pipe_group("-2", g));
    EXPECT_EQ(g, -2);
    EXPECT_TRUE(parse_pipe_group("4.0", g));
    EXPECT_EQ(g, 4);
    for (const char* bad : {"", " ", "1.5", "1e3", "inf", "0x10", "1 2", "12abc"}) EXPECT_FALSE(parse_pipe_group(bad, g)) << bad;
}

TEST_F(Candidates, ProjectWithoutPipesStopsTheHydraulicsWindowRun) {
    EXPECT_FALSE(load_all());
    EXPECT_EQ(project.reporter.boxes.at(0).text, "The pipe table has no English pipes.\rProcess terminated");
}

TEST_F(Candidates, MoreCandidatesThanTheTableHoldsStop) {
    jet::Database& db = *project.db;
    {
        jet::Transaction t(db);
        for (int i = 0; i <= PipeCandidates::MAX_CANDIDATES; ++i)
            db.insert("T7", {{"NAME", "P" + std::to_string(i)}, {"ENG_MET", 0}, {"GROUPP", 1}, {"HEIGHT", 1.0},
                             {"WIDTH", 1.0}, {"N", 0.013}});
        t.commit();
    }
    EXPECT_FALSE(load("1"));
    EXPECT_EQ(project.reporter.boxes.at(0).text,
              "The pipe group holds more than 32750 pipes, more than the pipe table of a run holds.\rProcess terminated");
    EXPECT_EQ(project.candidates.PIPE_CANDIDATE_COUNT, 0);
}

struct MetricCandidates : Candidates {
    MetricCandidates() : Candidates(true) {}
};

TEST_F(MetricCandidates, MetricPipesComeInFeet) {
    // 0.3 m round: 0.98424 ft across, pi x 0.15² x 10.7639 = 0.760855 ft², cost per ft = per m / 3.2808.
    test::add_pipe(*project.db, "M300", 0.3, 1, 1, {{"COST", 32.808}});
    test::add_pipe(*project.db, "P12", 1.0, 0, 1);
    ASSERT_TRUE(load("1"));
    ASSERT_EQ(project.candidates.PIPE_CANDIDATE_COUNT, 1);
    EXPECT_NEAR(entry(1).HEIGHT, 0.98424, 1e-5);
    EXPECT_NEAR(entry(1).WIDTH, 0.98424, 1e-5);
    EXPECT_NEAR(entry(1).AREA, 0.760855, 1e-5);
    EXPECT_NEAR(entry(1).COST, 10.0, 1e-4);
    EXPECT_EQ(project.reporter.lines[2], "M300      0.300  0.300");
    EXPECT_EQ(project.reporter.boxes.size(), 0u);
}

}  // namespace
}  // namespace pz::pipe_sizing
