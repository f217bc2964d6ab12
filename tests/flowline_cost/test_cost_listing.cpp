// The cost listing's columns widen for values that do not fit their narrowest width.
#include "flowline_cost/engine/cost_listing.h"

#include <gtest/gtest.h>

namespace pz::flowline_cost {
namespace {

TEST(CostListing, WideAmountsWidenTheirColumnsInsteadOfLosingDigits) {
    // 123,456.78 needs 10 characters where the structure cost column has 9; 1,234,567.00 needs 12
    // where the length, pipe cost and total columns have 8, 10 and 10. Each widened column keeps a
    // blank before its widest value; the header words above them and the rule move with them.
    CostListingInput in;
    in.subtotals = false;
    in.grand_totals = false;
    in.nodes.push_back({"A", "MH", 123456.78, "P15", 2.0, 40.0, {}});
    in.nodes.push_back({"B", "MH", 10.0, "P15", 1234567.0, 1.0, {}});
    const auto lines = build_cost_listing(in);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[2], "Node     Inlet        Cost   Pipe           Length   Unit Cst      Cost          Total");
    EXPECT_EQ(lines[3], std::string(75 + 2 + 5 + 3 + 3, '_'));
    EXPECT_EQ(lines[4], "A       |MH       123,456.78|P15              2.00 @  40.00        80.00||   123,536.78");
    EXPECT_EQ(lines[5], "B       |MH            10.00|P15      1,234,567.00 @   1.00 1,234,567.00|| 1,234,577.00");
    // Each header word keeps its place above the end of its column.
    EXPECT_EQ(lines[2].find("Length"), lines[4].find("2.00") - 2);
    EXPECT_EQ(lines[2].find("Total") + 5, lines[4].size() - 1);
}

TEST(CostListing, WideTotalsWidenTheTotalsColumnAndItsRule) {
    CostListingInput in;
    in.details = false;
    in.subtotals = false;
    in.pipe_total = 123456789.0;
    in.structure_total = 1.0;
    const auto lines = build_cost_listing(in);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[4], "Total Cost of Pipes:           $123,456,789.00");
    EXPECT_EQ(lines[5], "Total Cost of Inlets/Manholes:           $1.00");
    EXPECT_EQ(lines[6], std::string(46, '_'));
    EXPECT_EQ(lines[7], "GRAND TOTAL FOR SYSTEM:        $123,456,790.00");
}

TEST(CostListing, NotesCloseTheListingWhenDetailsAreNotShown) {
    CostListingInput in;
    in.details = false;
    in.subtotals = false;
    in.nodes.push_back({"A", "MH", 1.0, "", 0, 0, {"note on A"}});
    const auto lines = build_cost_listing(in);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 2], "NOTES:");
    EXPECT_EQ(lines.back(), "note on A");
}

}  // namespace
}  // namespace pz::flowline_cost
