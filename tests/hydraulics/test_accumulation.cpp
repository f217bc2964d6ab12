#include "hydraulics/engine/accumulation.h"

#include "support/recording_reporter.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace pz {
namespace {

// Records 1..n with the given names and downstream nodes (8 characters), everything else fresh.
NodalArray array_of(const std::vector<std::pair<std::string, std::string>>& reaches) {
    NodalArray nodal;
    for (const auto& [name, to] : reaches) {
        NODAL_RECORD r;
        r.NAME = fixed_text(name, 8);
        r.TO = fixed_text(to, 8);
        nodal.PIPE_NODAL_ARRAY.push_back(r);
    }
    nodal.NODAL_COUNT = static_cast<int>(nodal.PIPE_NODAL_ARRAY.size()) - 1;
    return nodal;
}

void own_area(NODAL_RECORD& r, float area, float c, int cls = 1) {
    (cls == 1 ? r.P_C1DA : cls == 2 ? r.P_C2DA : r.P_C3DA) = area;
    (cls == 1 ? r.RUNOFF_C1 : cls == 2 ? r.RUNOFF_C2 : r.RUNOFF_C3) = c;
}

TEST(Accumulation, MinimumTimeOfConcentration) {
    const std::pair<float, float> cases[] = {{0, 10}, {2.5f, 3}, {-4, 3}, {3, 3}, {10.5f, 10.5f}};
    for (auto [given, expected] : cases) {
        NodalArray nodal = array_of({{"A", "OUT"}});
        nodal.record(1).INITIAL_TC = given;
        accumulate_areas(nodal);
        EXPECT_EQ(nodal.record(1).INITIAL_TC, expected) << given;
        EXPECT_EQ(nodal.record(1).TC, expected) << given;
    }
}

TEST(Accumulation, NodeWithoutIncomingRecords) {
    NodalArray nodal = array_of({{"A", "OUT"}});
    NODAL_RECORD& a = nodal.record(1);
    own_area(a, 2, 0, 1);
    own_area(a, 1, 0.6f, 2);
    a.BASE_FLOW = 1.5f;
    accumulate_areas(nodal);
    EXPECT_EQ(a.C1DS, 2);
    EXPECT_EQ(a.C2DS, 1);
    EXPECT_EQ(a.C1CA, 0);
    EXPECT_FLOAT_EQ(a.C2CA, 0.6f);
    EXPECT_FLOAT_EQ(a.P_LOCAL_CA, 0.6f);
    EXPECT_EQ(a.P_DRAINAGE_AREA, 1);  // the class with C 0 counts in C1DS only
    EXPECT_FLOAT_EQ(a.P_WEIGHTED_C, 0.6f);
    EXPECT_FLOAT_EQ(a.TOTALCA, 0.6f);
    EXPECT_FLOAT_EQ(a.TOTAL_TOTALCA, 0.6f);
    EXPECT_NEAR(a.P_UPSTREAM_CA, 0, 1e-7);
    EXPECT_EQ(a.Qbasetot, 1.5f);
}

// Leaves A (1 acre, C 0.5) and B (2 acres, C 0.8) drain into J (0.5 acre, C 0.9):
// C x A = 0.5 + 1.6 + 0.45 = 2.55 over 3.5 acres, weighted C 2.55 / 3.5 = 0.728571.
TEST(Accumulation, JunctionOfTwoLeaves) {
    for (bool a_first : {true, false}) {
        NodalArray nodal = array_of({{"A", "J"}, {"B", "J"}, {"J", "OUT"}});
        own_area(nodal.record(1), 1, 0.5f);
        own_area(nodal.record(2), 2, 0.8f);
        own_area(nodal.record(3), 0.5f, 0.9f);
        nodal.record(1).BASE_FLOW = 0.5f;
        nodal.record(3).BASE_FLOW = 0.25f;
        nodal.record(3).IN1 = a_first ? 1 : 2;
        nodal.record(3).IN2 = a_first ? 2 : 1;
        accumulate_areas(nodal);
        const NODAL_RECORD& j = nodal.record(3);
        EXPECT_NEAR(j.TOTALCA, 2.55, 1e-5);
        EXPECT_NEAR(j.P_DRAINAGE_AREA, 3.5, 1e-6);
        EXPECT_NEAR(j.P_WEIGHTED_C, 2.55 / 3.5, 1e-6);
        EXPECT_NEAR(j.P_LOCAL_CA, 0.45, 1e-6);
        EXPECT_NEAR(j.P_UPSTREAM_CA, 2.10, 1e-5);
        EXPECT_NEAR(j.C1DS, 3.5, 1e-6);
        EXPECT_NEAR(j.Qbasetot, 0.75, 1e-7);
    }
}

TEST(Accumulation, FourthIncomingRecordCounts) {
    NodalArray nodal = array_of({{"A", "J"}, {"B", "J"}, {"C", "J"}, {"D", "J"}, {"J", "OUT"}});
    for (int i = 1; i <= 4; ++i) {
        own_area(nodal.record(i), 1, 0.5f);
        nodal.record(i).BASE_FLOW = 1;
    }
    NODAL_RECORD& j = nodal.record(5);
    j.IN1 = 1, j.IN2 = 2, j.IN3 = 3, j.IN4 = 4;
    accumulate_areas(nodal);
    EXPECT_NEAR(j.TOTAL_DRAINAGE_AREA, 4, 1e-6);
    EXPECT_NEAR(j.TOTALCA, 2, 1e-6);
    EXPECT_NEAR(j.C1DS, 4, 1e-6);
    EXPECT_NEAR(j.Qbasetot, 4, 1e-6);
}

TEST(Accumulation, ChainCarriesTheWholeCatchment) {
    NodalArray nodal = array_of({{"A", "B"}, {"B", "C"}, {"C", "OUT"}});
    own_area(nodal.record(1), 1, 0.5f);
    own_area(nodal.record(2), 2, 0.3f, 2);
    own_area(nodal.record(3), 1, 0.9f, 3);
    nodal.record(2).IN1 = 1;
    nodal.record(3).IN1 = 2;
    accumulate_areas(nodal);
    const NODAL_RECORD& c = nodal.record(3);
    EXPECT_NEAR(c.TOTALCA, 0.5 + 0.6 + 0.9, 1e-5);
    EXPECT_NEAR(c.TOTAL_DRAINAGE_AREA, 4, 1e-6);
    EXPECT_NEAR(c.C1DS, 1, 1e-7);
    EXPECT_NEAR(c.C2DS, 2, 1e-7);
    EXPECT_NEAR(c.C3DS, 1, 1e-7);
}

TEST(Accumulation, ZeroAreasKeepTheWeightedCoefficient) {
    NodalArray nodal = array_of({{"A", "B"}, {"B", "OUT"}});
    own_area(nodal.record(2), 2, 0.7f);
    nodal.record(2).IN1 = 1;
    accumulate_areas(nodal);
    EXPECT_EQ(nodal.record(1).P_DRAINAGE_AREA, 0);
    EXPECT_EQ(nodal.record(1).P_WEIGHTED_C, 0);
    EXPECT_EQ(nodal.record(1).TOTALCA, 0);
    EXPECT_FLOAT_EQ(nodal.record(2).P_WEIGHTED_C, 0.7f);
    EXPECT_NEAR(nodal.record(2).TOTALCA, 1.4, 1e-6);

    NodalArray empty = array_of({{"A", "B"}, {"B", "OUT"}});
    empty.record(2).IN1 = 1;
    accumulate_areas(empty);
    EXPECT_EQ(empty.record(2).TOTAL_DRAINAGE_AREA, 0);
    EXPECT_EQ(empty.record(2).TOTAL_TOTALCA, 0);
}

TEST(DownstreamLinks, EachRecordButTheLastLinksToItsNode) {
    NodalArray nodal = array_of({{"A", "C"}, {"B", "C"}, {"C", "OUT"}});
    test::RecordingReporter reporter;
    EXPECT_TRUE(link_downstream(nodal, reporter, "OUT"));
    EXPECT_EQ(nodal.record(1).DOWN_INDEX, 3);
    EXPECT_EQ(nodal.record(2).DOWN_INDEX, 3);
    EXPECT_EQ(nodal.record(3).DOWN_INDEX, 0);
    EXPECT_TRUE(reporter.boxes.empty());
}

TEST(DownstreamLinks, SingleRecordTestsNothing) {
    NodalArray nodal = array_of({{"A", "OUT"}});
    test::RecordingReporter reporter;
    EXPECT_TRUE(link_downstream(nodal, reporter, "OUT"));
    EXPECT_EQ(nodal.record(1).DOWN_INDEX, 0);
}

// A record before the last whose TO names no record stops the run naming it; only where it drains
// into the outfall and the last reach in flow order leaves to a node that is neither the system's nor
// the outfall is that stray reach the one at fault, and the stop names it and its node.
TEST(DownstreamLinks, ADownstreamNodeNoRecordHasStopsNamingTheReachAtFault) {
    const std::string elsewhere = "', which is neither a node of the system nor its outfall. Correct inlet '";
    const auto missing = [](const std::string& reach) { return "Missing or invalid 'TO' inlet. Correct inlet '" + reach + "' data."; };
    struct Case {
        std::vector<std::pair<std::string, std::string>> reaches;
        std::string outfall;
        std::string text;
    } cases[] = {
        {{{"N4", "NOPE"}, {"N2", "N1"}, {"N1", "OUT"}}, "OUT", missing("N4")},
        {{{"N1", "OUT"}, {"N2", "N1"}, {"N4", "NOPE"}}, "OUT", "Reach 'N4' drains to node 'NOPE" + elsewhere + "N4' data."},
        {{{"N1", "OUT"}, {"N4", "NOPE"}}, " out ", "Reach 'N4' drains to node 'NOPE" + elsewhere + "N4' data."},
        {{{"N1", "OUT"}, {"N4", "NOPE"}}, "", missing("N1")},   // no outfall named: which is stray is unknown
        {{{"MH-1", "mh-2"}, {"MH-2", "OUT"}}, "OUT", missing("MH-1")},   // names compare exactly
        {{{"A", "X"}, {"B", "Y"}}, "", missing("A")},
        {{{"A", "OUT"}, {"B", "OUT"}}, "OUT", missing("A")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        NodalArray nodal = array_of(c.reaches);
        test::RecordingReporter reporter;
        EXPECT_FALSE(link_downstream(nodal, reporter, c.outfall));
        ASSERT_EQ(reporter.boxes.size(), 1u);
        EXPECT_EQ(reporter.boxes[0].title, "INVALID DATA");
        EXPECT_EQ(reporter.boxes[0].icon, MessageIcon::critical);
        EXPECT_EQ(reporter.boxes[0].text, c.text + "\rProcess terminated.");
    }
}

}  // namespace
}  // namespace pz
