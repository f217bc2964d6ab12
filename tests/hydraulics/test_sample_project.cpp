// The sample project of the data folder: its storm tabulation runs headless to convergence for both
// systems and leaves plausible results.
#include "hydraulics/engine/calc_hydraulics.h"

#include "database/engine/globals.h"
#include "hydraulics/engine/intensity.h"
#include "hydraulics/engine/storm_services.h"
#include "database/engine/project_open.h"
#include "support/ordinary_user.h"
#include "support/raw_sqlite.h"
#include "support/recording_reporter.h"
#include "support/sample_run.h"
#include "support/test_project.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <sys/stat.h>
#include <map>

namespace pz {
namespace {

struct T60Row {
    std::map<std::string, jet::Value> fields;
    const jet::Value& operator[](const std::string& f) const { return fields.at(f); }
    double num(const std::string& f) const { return fields.at(f).as_double(); }
};

struct SampleRun : test::SampleProjectTest {
    RunResult run(const std::string& system) {
        CalcHydraulicsArguments args;
        const RunResult result = storm_tabulation(system, &args);
        EXPECT_EQ(args.RUN_FAILED, 0);
        return result;
    }

    // Every field of every row of a table that belongs to the system, in row order.
    std::vector<std::map<std::string, jet::Value>> table_state(const std::string& table, const std::string& system) {
        std::vector<std::map<std::string, jet::Value>> out;
        jet::Recordset rs(db, jet::Source::table(table).where("SYSTEM", system));
        for (; !rs.eof(); rs.move_next()) {
            std::map<std::string, jet::Value> row;
            for (const std::string& f : rs.field_names()) row[f] = rs.field(f);
            out.push_back(std::move(row));
        }
        return out;
    }

    std::map<std::string, T60Row> rows(const std::string& system) {
        std::map<std::string, T60Row> out;
        jet::Recordset rs(db, jet::Source::table("T60").where("SYSTEM", system));
        for (; !rs.eof(); rs.move_next()) {
            T60Row row;
            for (const std::string& f : rs.field_names()) row.fields[f] = rs.field(f);
            out[row["FROM"].as_string()] = row;
        }
        return out;
    }

    // Every reach against the one it drains into: flows grow, times grow, the grade line falls.
    void expect_plausible(const std::map<std::string, T60Row>& t60, std::size_t reaches, const std::string& outfall) {
        ASSERT_EQ(t60.size(), reaches);
        const char* always[] = {"TO", "LENGTH", "TC", "INTENSITY", "TOTALCA", "Q", "Qbasetot", "Qro", "INLET_EL",
                                "FL_UP", "FL_DN", "JLOSS", "HGL_UP", "HGL_DN", "HGL_AT_NODE", "CLEARENCE",
                                "VELOCITY", "FLOW_COND", "BARRELS", "N", "P_PHY_SLOPE", "P_NORMAL_DEPTH",
                                "P_CRIT_DEPTH", "TYPE", "SEQUENCER", "MIN_HGL_TEXT", "TOTAL_DRAINAGE_AREA"};
        int at_outfall = 0;
        for (const auto& [from, row] : t60) {
            for (const char* f : always) EXPECT_FALSE(row[f].is_null()) << from << " " << f;
            const bool ditch = row["TYPE"].as_string() == "DITCH";
            EXPECT_EQ(row["CAPACITY"].is_null(), ditch) << from;
            EXPECT_GT(row.num("Q"), 0.0) << from;
            EXPECT_GE(row.num("TC"), 10.0) << from;
            EXPECT_GT(row.num("INTENSITY"), 1.0) << from;
            EXPECT_LT(row.num("INTENSITY"), 8.0) << from;
            EXPECT_GT(row.num("VELOCITY"), 0.5) << from;
            EXPECT_LT(row.num("VELOCITY"), 15.0) << from;
            EXPECT_GE(row.num("HGL_UP"), row.num("HGL_DN")) << from;
            const std::string to = row["TO"].as_string();
            if (to == outfall) {
                ++at_outfall;
                continue;
            }
            const T60Row& down = t60.at(to);
            EXPECT_GE(down.num("Q"), row.num("Q")) << from << " -> " << to;
            EXPECT_GT(down.num("TC"), row.num("TC")) << from << " -> " << to;
            EXPECT_GE(down.num("TOTALCA"), row.num("TOTALCA")) << from << " -> " << to;
            EXPECT_GT(row.num("HGL_UP"), down.num("HGL_UP")) << from << " -> " << to;
            EXPECT_GE(row.num("HGL_DN") + 1e-4, down.num("HGL_AT_NODE")) << from << " -> " << to;
        }
        EXPECT_EQ(at_outfall, 1);
    }
};

TEST_F(SampleRun, MainSystemConvergesWithPlausibleResults) {
    ASSERT_EQ(run("MAIN"), RunResult::completed);
    EXPECT_TRUE(services.last_passes().converged);
    EXPECT_LT(services.last_passes().passes, 50);
    EXPECT_TRUE(reporter.boxes.empty()) << reporter.boxes.front().text;
    const auto t60 = rows("MAIN");
    expect_plausible(t60, 10, "OUT-1");
    // An inlet's own intensity at 10 minutes comes from the IDF row: 6.96 in/hr.
    EXPECT_NEAR(t60.at("CI-1").num("INTENSITY"), 6.955, 0.01);
    // The outfall reach: the whole area, C·A = 0.9·3.9 + 0.35·2.8 + 0.6·0.3 = 4.67 acres.
    EXPECT_NEAR(t60.at("EW-1").num("TOTALCA"), 4.67, 1e-3);
    jet::Recordset system(db, jet::Source::table("T16").where("SYSTEM", "MAIN"));
    EXPECT_FLOAT_EQ(system.field("TAILWATER_IN_FEET").as_single(), 92.7f);
    EXPECT_GE(system.field("CONTROL_EL_16").as_single(), 92.7f);
}

TEST_F(SampleRun, DitchSystemConvergesWithTheUserStorm) {
    ASSERT_EQ(run("DITCH"), RunResult::completed);
    EXPECT_TRUE(services.last_passes().converged);
    EXPECT_EQ(CURRENT_INTENSITY_METHOD, 1);
    EXPECT_EQ(USER_STORM_COUNT, 9);
    const auto t60 = rows("DITCH");
    expect_plausible(t60, 4, "OUT-2");
    EXPECT_NEAR(t60.at("DI-1").num("INTENSITY"), 6.9, 1e-4);   // the table's row at 10 minutes
    const T60Row& ditch = t60.at("DI-2");
    EXPECT_EQ(ditch["TYPE"].as_string(), "DITCH");
    EXPECT_FLOAT_EQ(static_cast<float>(ditch.num("N")), 0.03f);
    EXPECT_GT(ditch.num("P_NORMAL_DEPTH"), 0.1);
    EXPECT_LT(ditch.num("P_NORMAL_DEPTH"), 1.5);
    EXPECT_EQ(ditch.num("HEIGHT"), 0.0);   // the ditch keeps its own height
}

// The system row cannot be stored (a project number longer than its T16 field, put into T0 past the
// database layer): the T60 rows the run wrote before it are undone with it, so the results stay
// those of the run before.
TEST_F(SampleRun, FailedSystemRowWriteLeavesTheResultsOfTheRunBefore) {
    ASSERT_EQ(run("MAIN"), RunResult::completed);
    const auto t60_before = table_state("T60", "MAIN");
    ASSERT_EQ(t60_before.size(), 10u);
    test::raw_exec(db->path(), "UPDATE T0 SET PRJ_NUMBER = '" + std::string(60, '7') + "'");
    cursors.Data0.refresh();
    cursors.Data16.refresh();
    const auto t16_before = table_state("T16", "MAIN");

    CalcHydraulicsArguments args;
    args.SYSTEM_NAME = "MAIN";
    args.MAX_PASSES = 50;
    args.MAX_HGL_DIFFERENCE = 0.01f;
    cursors.select_system("MAIN");
    RunContext ctx{cursors, nodal, reporter};
    EXPECT_EQ(CALC_HYDRAULICS(ctx, services, args), RunResult::failed);
    ASSERT_FALSE(reporter.boxes.empty());
    EXPECT_EQ(reporter.boxes.back().text.rfind("Error 3163 in the storm tabulation of system 'MAIN'", 0), 0u)
        << reporter.boxes.back().text;
    EXPECT_EQ(table_state("T60", "MAIN"), t60_before);
    EXPECT_EQ(table_state("T16", "MAIN"), t16_before);
}

// A project that cannot be written opens for reading only; the run then fails and says in words that
// the project is read-only.
TEST_F(SampleRun, ReadOnlyProjectRunSaysItsResultsCannotBeSaved) {
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    const std::string folder = dir.file("ro");
    std::filesystem::create_directory(folder);
    const std::string copy = folder + "/sample.mdb";
    std::filesystem::copy_file(test::sample_project_file(), copy);
    ASSERT_EQ(chmod(copy.c_str(), 0666), 0);
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    const std::string before = test::read_file_bytes(copy);
    EXPECT_TRUE(test::as_ordinary_user([&] {
        ProjectCursors project;
        if (!open_project(copy, project).read_only) return false;
        project.select_system("MAIN");
        RunContext ctx{project, nodal, reporter};
        CalcHydraulicsArguments args;
        args.SYSTEM_NAME = "MAIN";
        args.MAX_PASSES = 50;
        args.MAX_HGL_DIFFERENCE = 0.01f;
        if (CALC_HYDRAULICS(ctx, services, args) != RunResult::failed || reporter.boxes.empty()) return false;
        const std::string& text = reporter.boxes.back().text;
        return text.find("Error 3027") == 0 && text.find("' is read-only (the file or its folder cannot be written), "
                                                         "so nothing can be saved in it.") != std::string::npos;
    }));
    EXPECT_EQ(test::read_file_bytes(copy), before);
}

// A blob in a text field (a structure name written by another tool) is read as text with its bad
// bytes replaced: the results hold valid text that every tool can read, never the blob's bytes.
TEST_F(SampleRun, BlobInATextFieldGivesValidTextInTheResults) {
    db.reset();
    cursors = ProjectCursors();
    test::raw_exec(dir.file("sample.mdb"), "UPDATE NODE SET STRUCT_NAME = X'00FF' WHERE NAME = 'CI-1'");
    db = jet::Database::open(dir.file("sample.mdb"));
    cursors.bind(db);
    ASSERT_EQ(run("MAIN"), RunResult::completed);
    test::RawConnection raw(dir.file("sample.mdb"));
    EXPECT_EQ(raw.query("SELECT typeof(TYPE) || ' ' || hex(TYPE) FROM T60 WHERE \"FROM\" = 'CI-1'"),
              "text EFBFBDEFBFBD2020");   // two replacement characters in the name's 8 places
    EXPECT_EQ(raw.query("SELECT count(*) FROM T60 WHERE typeof(TYPE) <> 'text' OR instr(CAST(TYPE AS BLOB), X'00') > 0"),
              "0");
}

}  // namespace
}  // namespace pz
