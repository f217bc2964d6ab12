// The README's walkthrough of the sample project, on a copy of the sample as built: choose the
// system, then "Step 2: Compute Pipe Sizes", "Step 3: Set Flow Lines", "Step 4: Compute/Print Storm
// Tabs" and "Storm Sewer Cost Analysis", each run with the options its window opens with; MAIN,
// then DITCH. The grade line settles without the pass limit notice and the costs are the catalogue
// prices times the lengths, worked by hand below.
//
// Seed prices: pipes 2.5 d + 15 dollars a foot (d in inches): RCP18 60.00, RCP21 67.50, RCP24 75.00,
// RCP27 82.50, RCP30 90.00, RCP36 105.00; structures at most 10 ft deep: CI-E 3,000, GI-E 2,800,
// MH-E 3,500, EWST-E 1,500, DI-E 2,500 (every structure of the sample is shallower).
#include "database/engine/globals.h"
#include "database/engine/project_open.h"
#include "hydraulics/engine/intensity.h"
#include "support/design_steps.h"
#include "support/recording_reporter.h"
#include "support/test_project.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace pz {
namespace {

struct NoticeDisplay : NoPassDisplay {
    void pass_limit_notice(const std::string& message) override { notices.push_back(message); }
    std::vector<std::string> notices;
};

struct Walkthrough : ::testing::Test {
    test::TempDir dir;
    ProjectCursors cursors;
    test::RecordingReporter reporter;
    NoticeDisplay display;
    design::Steps steps{cursors, reporter, display, ""};
    const std::string& system = steps.system;

    void SetUp() override {
        reset_globals();
        reset_intensity_state();
        const std::string copy = dir.file("sample.mdb");
        std::filesystem::copy_file(test::sample_project_file(), copy);
        open_project(copy, cursors);
        take_window_options(steps);
    }
    void TearDown() override {
        cursors.close();
        reset_globals();
        reset_intensity_state();
    }
    std::shared_ptr<jet::Database> db() { return cursors.Data0.database(); }

    // Step 1: the system chosen in the selector.
    void choose(const std::string& name) {
        steps.system = name;
        cursors.select_system(name);
    }

    // The pipe sizing window as it opens: group 1, maximum HGL slope 0.30 %, travel times flowing
    // full with 2 ft/s at least, each reach carrying at least the flow of the reaches entering it.
    // The flow line window as it opens: minimum slope from 2.5 ft/s, flow lines matched, pipes
    // under 20 inches not matched, six decimals. The storm tabulation window as it opens on the
    // sample: its options are the seed's setting record 7 (checked in
    // SettingsTheHydraulicsWindowOpensWith) and quantity lengths.
    static void take_window_options(design::Steps& s) {
        s.sizing_args.MAINTAIN_MAX_Q = -1;
        s.sizing_args.TRAVEL_TIME_METHOD = 2;
        s.sizing_args.MIN_VELOCITY = 2.0f;
        s.sizing_options.PIPESIZ2.Option3D1 = false;
        s.sizing_options.PIPESIZ2.Text3 = "0.30";
        s.sizing_options.CALCHYD2.Check3D1 = false;
        s.sizing_options.CALCHYD2.Check3D2 = false;
        s.hydraulics_window.Option3D7_0 = false;   // quantity lengths
        s.hydraulics_window.Check3D1 = false;      // no junction losses
        s.hydraulics_window.Check3D2 = false;      // no exit loss
        s.hydraulics_args.MAINTAIN_MAX_Q = -1;
        s.hydraulics_args.MINOR_LOSS_VELOCITY = 1;
        s.hydraulics_args.MIN_PHYSICAL_VELOCITY_LIMIT = 2.5f;
    }

    RunResult size_pipes() { return steps.size_pipes(2); }
    RunResult set_flow_lines() { return steps.set_flow_lines_with_ditches(); }
    RunResult cost(std::vector<std::string>& listing) { return steps.cost(listing); }

    jet::Value reach(const std::string& name, const std::string& field) {
        jet::Recordset rs(db(), jet::Source::table("REACH").where("SYSTEM", system).where("NAME", name));
        return rs.eof() ? jet::Value() : rs.field(field);
    }
    std::map<std::string, std::map<std::string, jet::Value>> t60() {
        std::map<std::string, std::map<std::string, jet::Value>> rows;
        jet::Recordset rs(db(), jet::Source::table("T60").where("SYSTEM", system));
        for (; !rs.eof(); rs.move_next())
            for (const std::string& f : rs.field_names()) rows[rs.field("FROM").to_string()][f] = rs.field(f);
        return rows;
    }
    std::vector<std::string> box_texts() const {
        std::vector<std::string> texts;
        for (const auto& b : reporter.boxes) texts.push_back(b.text);
        return texts;
    }
    // Lines of the Messages list that name reaches changing between full and partial flow.
    std::vector<std::string> alternating_lines() const {
        std::vector<std::string> out;
        for (const std::string& l : reporter.lines)
            if (l.rfind("  Reach '", 0) == 0 || l.find("alternate") != std::string::npos) out.push_back(l);
        return out;
    }
    static std::string line_starting(const std::vector<std::string>& listing, const std::string& start) {
        for (const std::string& l : listing)
            if (l.rfind(start, 0) == 0) return l;
        return "<none>";
    }
    // Each {start, line}: the listing's first line beginning with start is line ("<none>": no line).
    static void expect_lines(const std::vector<std::string>& listing,
                             std::initializer_list<std::pair<const char*, const char*>> lines) {
        for (const auto& [start, line] : lines) EXPECT_EQ(line_starting(listing, start), line) << start;
    }

    // Each storm tabulation row against the engineer's sense: part full (but for the pipe into the
    // outfall, whose grade line starts at its crown), 2 to 10 ft/s, the grade line at least 1 ft
    // below the inlet and falling from each reach to the one below.
    void expect_plausible(const std::map<std::string, std::map<std::string, jet::Value>>& rows) {
        for (const auto& [from, row] : rows) {
            SCOPED_TRACE(from);
            const auto down = rows.find(row.at("TO").to_string());
            if (down != rows.end()) {
                EXPECT_NE(row.at("FLOW_COND").to_string(), "FULL");
                EXPECT_GT(row.at("HGL_UP").to_double(), down->second.at("HGL_UP").to_double());
            }
            EXPECT_GE(row.at("VELOCITY").to_double(), 2.0);
            EXPECT_LE(row.at("VELOCITY").to_double(), 10.0);
            if (row.at("TYPE").to_string() != "DITCH") {
                EXPECT_GE(row.at("CLEARENCE").to_double(), 1.0);
                EXPECT_LT(row.at("Q").to_double(), row.at("CAPACITY").to_double());
            }
        }
    }

    // The storm tabulation, which must settle within a few passes without the pass limit notice or
    // a reach changing between full and partial flow, and give a plausible row for every reach.
    std::map<std::string, std::map<std::string, jet::Value>> storm_tabulation_settles(std::size_t reaches) {
        reporter.lines.clear();
        EXPECT_EQ(steps.storm_tabulation(), RunResult::completed);
        const PassOutcome& passes = steps.last_passes;
        EXPECT_TRUE(passes.converged);
        EXPECT_LT(passes.passes, 10);
        EXPECT_TRUE(display.notices.empty()) << display.notices.front();
        EXPECT_TRUE(alternating_lines().empty()) << alternating_lines().front();
        EXPECT_TRUE(box_texts().empty());
        const auto rows = t60();
        EXPECT_EQ(rows.size(), reaches);
        expect_plausible(rows);
        return rows;
    }
};

// The hydraulics window takes its options from setting record 7 of the project, which the sample
// has from the seed: no junction or exit losses, the velocity of the reach itself for its minor
// losses, the grade line adjusted up to the crown, 50 passes to 0.01 ft, 2 ft/s for travel times,
// no negative total flow. The walkthrough's storm tabulation above runs with these.
TEST_F(Walkthrough, SettingsTheHydraulicsWindowOpensWith) {
    jet::Recordset rs(db(), jet::Source::table("T27").where("RECNUM", 7));
    ASSERT_FALSE(rs.eof());
    const std::pair<const char*, double> settings[] = {
        {"LVSINT2", -1}, {"LVSINT3", -1}, {"LVSINT4", 0},  {"LVSINT5", 0},    {"LVSINT6", -1},  {"LVSINT7", 0},
        {"LVSINT8", 0},  {"LVSINT9", 50}, {"LVSINT10", -1}, {"LVSINT11", -1}, {"LVSSGL2", 2.0}, {"LVSSGL3", 0.01},
    };
    for (const auto& [field, value] : settings) EXPECT_NEAR(rs.field(field).to_double(), value, 1e-6) << field;
}

TEST_F(Walkthrough, MainIsSizedGivenFlowLinesComputedAndPriced) {
    choose("MAIN");

    // Pipe sizing. CI-1: Q = 6.955 in/hr x (0.9 x 0.6 + 0.35 x 0.4) ac = 4.73 cfs; flowing full,
    // RCP15 (A 1.2272 ft², R 0.3125 ft) has S = (3.854 x 0.013 / (1.486 x 0.3125^(2/3)))² = 0.54 %,
    // over the 0.30 % limit, RCP18 (A 1.7671, R 0.375) 0.20 %.
    ASSERT_EQ(size_pipes(), RunResult::completed) << (reporter.boxes.empty() ? "" : reporter.boxes[0].text);
    EXPECT_TRUE(box_texts().empty());
    const std::pair<const char*, const char*> pipes[] = {
        {"CI-1", "RCP18"}, {"CI-2", "RCP21"}, {"CI-3", "RCP18"}, {"GI-1", "RCP21"}, {"MH-1", "RCP27"},
        {"CI-4", "RCP30"}, {"CI-5", "RCP18"}, {"MH-2", "RCP36"}, {"MH-3", "RCP36"}, {"EW-1", "RCP36"},
    };
    for (const auto& [from, pipe] : pipes) EXPECT_EQ(reach(from, "PIPE_NAME").to_string(), pipe) << from;
    EXPECT_NE(std::find(reporter.lines.begin(), reporter.lines.end(),
                        "CI-1     CI-2     RCP18    0.0130   250.00   1.50     1.50     4.73     0.2027   "),
              reporter.lines.end());

    // Flow lines: every pipe falls 0.8 to 1.6 %; the outfall pipe ends at the channel's invert,
    // locked at 91.10.
    ASSERT_EQ(set_flow_lines(), RunResult::completed) << (reporter.boxes.empty() ? "" : reporter.boxes[0].text);
    for (const auto& [from, pipe] : pipes) {
        const double slope = (reach(from, "ELEV1").to_double() - reach(from, "ELEV2").to_double()) /
                             reach(from, "LENGTH").to_double();
        EXPECT_GE(slope, 0.008) << from;
        EXPECT_LE(slope, 0.025) << from;
    }
    EXPECT_FLOAT_EQ(reach("EW-1", "ELEV2").as_single(), 91.10f);

    // The storm tabulation settles: no notice, no reach changing between full and partial flow.
    const auto rows = storm_tabulation_settles(10);
    // The rational method at the first inlet and at the outfall reach, whose C x A is the whole
    // area's: 0.9 x 3.9 + 0.35 x 2.8 + 0.6 x 0.3 = 4.67 acres.
    EXPECT_NEAR(rows.at("CI-1").at("Q").to_double(), 6.955 * 0.68, 0.01);
    EXPECT_NEAR(rows.at("EW-1").at("TOTALCA").to_double(), 4.67, 1e-3);

    // The cost. Pipes: RCP18 250 + 240 + 200 = 690 ft = 41,400.00; RCP21 200 + 230 = 430 ft =
    // 29,025.00; RCP27 200 ft = 16,500.00; RCP30 280 ft = 25,200.00; RCP36 300 + 250 + 60 = 610 ft =
    // 64,050.00; together 176,175.00. Structures: 5 CI-E 15,000.00, 1 GI-E 2,800.00, 3 MH-E
    // 10,500.00, 1 EWST-E 1,500.00; together 29,800.00. Grand total 205,975.00.
    std::vector<std::string> listing;
    ASSERT_EQ(cost(listing), RunResult::completed);
    EXPECT_TRUE(box_texts().empty());
    expect_lines(listing, {
        {"RCP18 ", "RCP18      690.00 @    $60.00 =   $41,400.00"},
        {"RCP21 ", "RCP21      430.00 @    $67.50 =   $29,025.00"},
        {"RCP27 ", "RCP27      200.00 @    $82.50 =   $16,500.00"},
        {"RCP30 ", "RCP30      280.00 @    $90.00 =   $25,200.00"},
        {"RCP36 ", "RCP36      610.00 @   $105.00 =   $64,050.00"},
        {"MH-E ", "MH-E    Qty:    3 =   $10,500.00"},
        {"Total Cost of Pipes:", "Total Cost of Pipes:            $176,175.00"},
        {"Total Cost of Inlets", "Total Cost of Inlets/Manholes:   $29,800.00"},
        {"GRAND TOTAL", "GRAND TOTAL FOR SYSTEM:         $205,975.00"},
    });
}

TEST_F(Walkthrough, DitchIsSizedGivenFlowLinesComputedAndPricedWithoutAPipeInTheDitch) {
    choose("DITCH");

    ASSERT_EQ(size_pipes(), RunResult::completed) << (reporter.boxes.empty() ? "" : reporter.boxes[0].text);
    EXPECT_TRUE(box_texts().empty());
    EXPECT_NE(std::find(reporter.lines.begin(), reporter.lines.end(),
                        "DI-2     DI-3     Ditch Reach: No pipe will be selected."),
              reporter.lines.end());
    EXPECT_TRUE(reach("DI-2", "PIPE_NAME").is_null());
    EXPECT_EQ(reach("DI-1", "PIPE_NAME").to_string(), "RCP18");
    EXPECT_EQ(reach("DI-3", "PIPE_NAME").to_string(), "RCP24");
    EXPECT_EQ(reach("EW-2", "PIPE_NAME").to_string(), "RCP24");

    // The ditch starts at DI-2's inlet elevation; the pipe into it ends at its locked 96.50.
    ASSERT_EQ(set_flow_lines(), RunResult::completed) << (reporter.boxes.empty() ? "" : reporter.boxes[0].text);
    EXPECT_FLOAT_EQ(reach("DI-2", "ELEV1").as_single(), 96.0f);
    EXPECT_FLOAT_EQ(reach("DI-1", "ELEV2").as_single(), 96.5f);

    const auto rows = storm_tabulation_settles(4);
    EXPECT_EQ(rows.at("DI-2").at("TYPE").to_string(), "DITCH");
    EXPECT_LT(rows.at("DI-2").at("P_NORMAL_DEPTH").to_double(), 1.5);   // within the ditch's warning depth

    // The cost prices no pipe in the ditch. Pipes: RCP18 150 ft = 9,000.00; RCP24 200 + 50 = 250 ft
    // = 18,750.00; together 27,750.00. Structures: 3 DI-E 7,500.00, 1 EWST-E 1,500.00; 9,000.00.
    std::vector<std::string> listing;
    ASSERT_EQ(cost(listing), RunResult::completed);
    EXPECT_TRUE(box_texts().empty());
    expect_lines(listing, {
        {"DI-2 ", "DI-2    |DI-E     2,500.00|            0.00 @   0.00      0.00||  2,500.00"},
        {"RCP21 ", "<none>"},
        {"RCP18 ", "RCP18      150.00 @    $60.00 =    $9,000.00"},
        {"RCP24 ", "RCP24      250.00 @    $75.00 =   $18,750.00"},
        {"Total Cost of Pipes:", "Total Cost of Pipes:             $27,750.00"},
        {"Total Cost of Inlets", "Total Cost of Inlets/Manholes:    $9,000.00"},
        {"GRAND TOTAL", "GRAND TOTAL FOR SYSTEM:          $36,750.00"},
    });
}

}  // namespace
}  // namespace pz
