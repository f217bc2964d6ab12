// Whole runs held bit for bit: on the sample project and on a generated system, the design steps run
// in order (pipe sizing, flow lines, storm tabulation, all pipes flowing full, cost) and the tables
// T60, NODE, REACH, T6 and T7 and the cost listing are compared with golden files written from an
// earlier build (on the sample project, a generated system of one structure, and the benchmarks'
// network: the seed's catalogues with mixed structures). Reals are written as hexadecimal floating point, so any change of any bit shows.
// To write the golden files anew (only after an intended change of results):
//   PZ_GOLDEN_WRITE=1 build-test/tests/golden_runs
#include "database/engine/globals.h"
#include "database/engine/project_open.h"
#include "database/engine/field_table.h"
#include "database/engine/seed.h"
#include "hydraulics/engine/intensity.h"
#include "support/design_steps.h"
#include "support/generated_system.h"
#include "support/raw_sqlite.h"
#include "support/recording_reporter.h"
#include "support/test_project.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace pz {
namespace {

std::string golden_path(const std::string& name) {
    const char* dir = std::getenv("PZ_SOURCE_DIR");
    return std::string(dir ? dir : ".") + "/tests/data/golden/" + name;
}

std::string sample_path() {
    const char* dir = std::getenv("PZ_DATA_DIR");
    return std::string(dir ? dir : "") + "/samples/sample.mdb";
}

// A value as golden text: N (Null), I<whole>, R<hex float>, T"<text>".
std::string value_text(const jet::Value& v) {
    if (v.is_null()) return "N";
    if (v.is_integer()) return "I" + std::to_string(v.as_long());
    if (v.is_real()) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "R%a", v.as_double());
        return buf;
    }
    return "T\"" + v.as_string() + "\"";
}

// Every row of table as one line of its fields that are not Null, the lines sorted (the order in
// which a run writes its rows is not a result).
std::vector<std::string> table_lines(const std::shared_ptr<jet::Database>& db, const std::string& table) {
    std::vector<std::string> lines;
    jet::Recordset rs(db, jet::Source::table(table));
    const std::vector<std::string> fields = rs.field_names();
    for (; !rs.eof(); rs.move_next()) {
        std::string line;
        for (const std::string& f : fields) {
            const jet::Value v = rs.field(f);
            if (v.is_null()) continue;
            line += f + "=" + value_text(v) + " ";
        }
        lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct GoldenRuns : ::testing::Test {
    test::TempDir dir;
    ProjectCursors cursors;
    NodalArray nodal;
    test::RecordingReporter reporter;
    std::string text;   // the dump compared with the golden file

    void SetUp() override {
        reset_globals();
        reset_intensity_state();
    }
    void TearDown() override {
        cursors.close();
        reset_globals();
        reset_intensity_state();
    }

    std::string last_box() const { return reporter.boxes.empty() ? std::string() : reporter.boxes.back().text; }

    std::shared_ptr<jet::Database> db() { return cursors.Data0.database(); }

    void open(const std::string& path) { open_project(path, cursors); }

    void section(const std::string& title, const std::vector<std::string>& lines) {
        text += "## " + title + "\n";
        for (const std::string& l : lines) text += l + "\n";
    }

    void dump_tables(const std::string& title) {
        for (const char* table : {"T60", "NODE", "REACH", "T6", "T7"}) section(title + " " + table, table_lines(db(), table));
    }

    // The notices of the passes.
    struct NoticeDisplay : NoPassDisplay {
        void pass_limit_notice(const std::string& message) override { notices.push_back(message); }
        std::vector<std::string> notices;
    } display;
    PassOutcome last_passes;

    // The design steps of one system, as the windows run them with their default options. All pipes
    // flowing full needs a pipe in every reach: a system with a ditch (DITCH) stops there.
    void design(const std::string& system, const std::string& pipe_group, bool all_pipes_full = true) {
        cursors.select_system(system);
        design::Steps steps(cursors, reporter, display, system);
        ASSERT_EQ(steps.size_pipes(2, pipe_group), RunResult::completed) << system << " pipe sizing: " << last_box();
        ASSERT_EQ(steps.set_flow_lines(), RunResult::completed) << system << " flow lines: " << last_box();
        ASSERT_EQ(steps.storm_tabulation(), RunResult::completed) << system << " storm tabulation: " << last_box();
        last_passes = steps.last_passes;
        section(system + " storm tabulation T60", table_lines(db(), "T60"));
        if (all_pipes_full) {
            ASSERT_EQ(steps.size_pipes(1), RunResult::completed) << system << " full flow: " << last_box();
        } else {
            EXPECT_EQ(steps.size_pipes(1), RunResult::stopped_on_bad_data) << system << " full flow";
            section(system + " full flow stop", {last_box()});
        }
        std::vector<std::string> listing;
        ASSERT_EQ(steps.cost(listing), RunResult::completed) << system << " cost: " << last_box();
        section(system + " cost listing", listing);
    }

    // Compares text with the golden file name (or writes it when PZ_GOLDEN_WRITE is set). On a
    // difference the first differing lines are shown.
    void compare(const std::string& name) {
        const std::string path = golden_path(name);
        if (std::getenv("PZ_GOLDEN_WRITE")) {
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            std::ofstream(path, std::ios::binary) << text;
            return;
        }
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << "no golden file " << path;
        std::stringstream golden;
        golden << in.rdbuf();
        if (golden.str() == text) return;
        const std::vector<std::string> want = lines_of(golden.str()), got = lines_of(text);
        int shown = 0;
        for (std::size_t i = 0; shown < 5 && i < std::max(want.size(), got.size()); ++i) {
            const std::string a = i < want.size() ? want[i] : "<end>", b = i < got.size() ? got[i] : "<end>";
            if (a == b) continue;
            ADD_FAILURE() << name << " line " << i + 1 << "\n golden: " << a << "\n now:    " << b;
            ++shown;
        }
        FAIL() << name << " differs from its golden file";
    }
};

TEST_F(GoldenRuns, SampleProjectDesignStepsGiveTheGoldenResults) {
    ASSERT_TRUE(std::filesystem::exists(sample_path())) << sample_path();
    const std::string copy = dir.file("sample.mdb");
    std::filesystem::copy_file(sample_path(), copy);
    open(copy);
    ASSERT_NO_FATAL_FAILURE(design("MAIN", "1"));
    ASSERT_NO_FATAL_FAILURE(design("DITCH", "1", false));
    dump_tables("final");
    compare("sample.txt");
}

// A system whose reaches change between full and partial flow on every pass until the limit. They
// are named in the Messages list and in the notice, and each printed reach's velocity is the one
// its travel time was computed with.
TEST_F(GoldenRuns, AlternatingPassesNameTheReachesThatFlipAndPrintEachReachFromOnePass) {
    // MAIN with its outfall pipe ending higher, at 92.00 ft (0.8 %), under a tailwater of 93.00 ft:
    // with junction and exit losses its lowest reaches change between full and partial flow on
    // every pass.
    const std::string copy = dir.file("sample.mdb");
    std::filesystem::copy_file(sample_path(), copy);
    test::raw_exec(copy, "UPDATE REACH SET ELEV2 = 92.0 WHERE SYSTEM = 'MAIN' AND NAME = 'EW-1';"
                         "UPDATE T16 SET OUT_TW = 93.0 WHERE SYSTEM = 'MAIN'");
    open(copy);
    ASSERT_NO_FATAL_FAILURE(design("MAIN", "1"));
    EXPECT_EQ(last_passes.passes, 50);
    EXPECT_FALSE(last_passes.converged);
    ASSERT_FALSE(last_passes.alternating.empty());
    ASSERT_EQ(display.notices.size(), 1u);
    const std::string& notice = display.notices[0];
    EXPECT_EQ(notice.rfind("Maximum number of passes (50) reached without a stabilized HGL.\n\nThe passes alternate", 0), 0u)
        << notice;
    std::vector<std::string> named;
    for (const std::string& line : reporter.lines)
        if (line.rfind("  Reach '", 0) == 0) named.push_back(line.substr(9, line.find('\'', 9) - 9));
    ASSERT_EQ(named.size(), last_passes.alternating.size());
    for (const std::string& name : named) EXPECT_NE(notice.find("'" + name + "'"), std::string::npos) << name;

    // Travel time = length / velocity / 60 with the printed velocity, at least the 2 ft/s minimum
    // on a reach timed flowing full, on every reach but the one into the outfall.
    jet::Recordset t60(db(), jet::Source::table("T60").where("SYSTEM", "MAIN"));
    int checked = 0;
    for (; !t60.eof(); t60.move_next()) {
        const std::string from = t60["FROM"].to_string();
        const double tf = t60["TF"].to_double();
        if (tf == 0.0) continue;   // the reach into the outfall is not timed
        const double v = t60["VELOCITY"].to_double();
        const bool full = t60["FLOW_COND"].to_string() == "FULL";
        const bool flipping = std::find(named.begin(), named.end(), from) != named.end();
        const double vt = (full != flipping) && v < 2.0 ? 2.0 : v;
        EXPECT_NEAR(tf, t60["LENGTH"].to_double() / vt / 60.0, 1e-5) << from << " " << full << " v " << v;
        ++checked;
    }
    EXPECT_GT(checked, 5);
}

TEST_F(GoldenRuns, GeneratedSystemDesignStepsGiveTheGoldenResults) {
    const std::string path = dir.file("generated.mdb");
    {
        auto made = test::make_test_project(path, false);
        jet::Transaction tx(*made);
        generated::add_generated_system(*made, "GEN", 200);
        tx.commit();
    }
    open(path);
    ASSERT_NO_FATAL_FAILURE(design("GEN", "1"));
    dump_tables("final");
    compare("generated-200.txt");
}

// The network the benchmarks time, smaller: the seed's catalogues, its structures mixed at random,
// every pipe first the 12-inch one, sized, set and run by the program. Its areas are those of the
// benchmarks' 24,000 nodes (each node's 60 times), so that the sizing chooses pipes of many sizes.
TEST_F(GoldenRuns, CatalogueSystemDesignStepsGiveTheGoldenResults) {
    const std::string path = dir.file("catalogue.mdb");
    write_seed_database(path);
    {
        auto made = jet::Database::open(path);
        jet::Transaction tx(*made);
        create_missing_tables(*made);
        generated::add_catalogue_system(*made, "GEN", 400);
        tx.commit();
    }
    test::raw_exec(path, "UPDATE NODE SET P_C1DA = P_C1DA * 60");
    open(path);
    ASSERT_NO_FATAL_FAILURE(design("GEN", "1"));
    dump_tables("final");
    compare("catalogue-400.txt");
}

}  // namespace
}  // namespace pz
