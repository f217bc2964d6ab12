// The flow line report's lines: the header and rule, the pipe end lines with their columns, the
// change column, an end without a previous value, and values too wide for 8 columns.
#include "flowline_cost/engine/flowline_report.h"

#include <gtest/gtest.h>

namespace pz::flowline_cost {
namespace {

TEST(FlowlineReport, HeaderRuleAndEndLines) {
    const std::vector<ReportRow> rows = {
        ReportRow::line("Node: MH-1"),
        ReportRow::end("MH-1    ", false, 95.95f, 95.43f),
        ReportRow::end("CI-2", true, 96.05f, 96.05f),
        ReportRow::end("CI-3", false, 96.0005f, 96.0f),   // moved by less than 0.001: no change column
        ReportRow::end("EW-1", false, std::nullopt, 90.0f),
        ReportRow::line(" "),
    };
    const std::vector<std::string> expected = {
        "                        Locked   Prev  Current",
        "----------------------------------------------",
        "Node: MH-1",
        "Out-going Reach: MH-1     no    95.950   95.430   -0.520",
        "Out-going Reach: CI-2     YES   96.050   96.050",
        "Out-going Reach: CI-3     no    96.001   96.000",
        "Out-going Reach: EW-1     no      none   90.000",
        " ",
    };
    EXPECT_EQ(format_flowline_report(rows), expected);
    // Columns: "Locked" 25-30, "Prev" 34-37, "Current" 40-46; new value 40-47.
    EXPECT_EQ(expected[0].find("Locked"), 24u);
    EXPECT_EQ(expected[0].find("Prev"), 33u);
    EXPECT_EQ(expected[0].find("Current"), 39u);
    EXPECT_EQ(expected[3].substr(39, 8), "  95.430");
}

TEST(FlowlineReport, WideValuesWidenTheColumnsInsteadOfLosingDigits) {
    // 123456.8 needs 10 characters with three decimals: both value columns become 10 wide. The change
    // is 123456.8 - 12345.68 = 111111.12, in full (not the 7 digits of a Single, 111111.1).
    // The same when the wide value comes last: the lines before it are widened too.
    const ReportRow x = ReportRow::end("X", false, 12345.68f, 123456.8f);
    const ReportRow y = ReportRow::end("Y", true, 95.5f, 95.5f);
    const std::string x_line = "Out-going Reach: X        no   12345.680 123456.800   111111.120";
    const std::string y_line = "Out-going Reach: Y        YES     95.500     95.500";
    for (const bool wide_first : {true, false}) {
        const auto lines = format_flowline_report(wide_first ? std::vector<ReportRow>{x, y} : std::vector<ReportRow>{y, x});
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(lines[0], "                        Locked     Prev    Current");
        EXPECT_EQ(lines[1], std::string(50, '-'));
        EXPECT_EQ(lines[wide_first ? 2 : 3], x_line);
        EXPECT_EQ(lines[wide_first ? 3 : 2], y_line) << wide_first;
    }
}

}  // namespace
}  // namespace pz::flowline_cost
