// Area, C x A and base flow accumulation of pipe sizing, with the shared Tc defaults.
#include "fixtures.h"
#include "pipe_sizing/engine/accumulation.h"

#include <gtest/gtest.h>

namespace pz::pipe_sizing {
namespace {

using test::nodal_array;
using test::reach_record;

TEST(Accumulation, DownstreamCoefficientWeighsTheWholeAccumulatedArea) {
    // Two upstream nodes of class 1 areas 1 and 2 ac at C 0.3; below them 1 ac of its own at C 0.9:
    // C1DS = 4 ac and C1CA = 4 x 0.9 = 3.6 ac, whatever the upstream coefficients.
    NodalArray nodal = nodal_array({reach_record("U1", "D", 10), reach_record("U2", "D", 10), reach_record("D", "OUT", 10)});
    const float area[3] = {1, 2, 1}, c1[3] = {0.3f, 0.3f, 0.9f}, base[3] = {0.5f, 0.25f, 1};
    for (int i = 0; i < 3; ++i) {
        NODAL_RECORD& r = nodal.record(i + 1);
        r.P_C1DA = area[i];
        r.RUNOFF_C1 = c1[i];
        r.P_C2DA = 0.5f;
        r.RUNOFF_C2 = 0.8f;
        r.BASE_FLOW = base[i];
    }
    nodal.record(3).IN1 = 1;
    nodal.record(3).IN2 = 2;
    test::Reporter reporter;
    ACCUMULATE_DRAINAGE_AREAS(nodal, reporter);

    const NODAL_RECORD& u = nodal.record(1);
    EXPECT_FLOAT_EQ(u.C1DS, 1.0f);
    EXPECT_FLOAT_EQ(u.C1CA, 0.3f);
    EXPECT_FLOAT_EQ(u.Qbasetot, 0.5f);
    const NODAL_RECORD& d = nodal.record(3);
    EXPECT_FLOAT_EQ(d.C1DS, 4.0f);
    EXPECT_FLOAT_EQ(d.C1CA, 3.6f);
    EXPECT_FLOAT_EQ(d.C2DS, 1.5f);
    EXPECT_FLOAT_EQ(d.C2CA, 1.2f);
    EXPECT_FLOAT_EQ(d.C3DS, 0.0f);
    EXPECT_FLOAT_EQ(d.TOTALCA, 4.8f);
    EXPECT_FLOAT_EQ(d.Qbasetot, 1.75f);
    EXPECT_EQ(reporter.statuses.back(), "Validate Tc min's and drainage areas");
    EXPECT_EQ(reporter.progresses.back(), 55);
}

TEST(Accumulation, FourIncomingReachesAllCount) {
    NodalArray nodal = nodal_array({reach_record("A", "E", 1), reach_record("B", "E", 1), reach_record("C", "E", 1),
                                    reach_record("D", "E", 1), reach_record("E", "OUT", 1)});
    for (int i = 1; i <= 5; ++i) nodal.record(i).P_C3DA = static_cast<float>(i);
    NODAL_RECORD& e = nodal.record(5);
    e.IN1 = 1;
    e.IN2 = 2;
    e.IN3 = 3;
    e.IN4 = 4;
    e.RUNOFF_C3 = 0.5f;
    test::Reporter reporter;
    ACCUMULATE_DRAINAGE_AREAS(nodal, reporter);
    EXPECT_FLOAT_EQ(e.C3DS, 15.0f);
    EXPECT_FLOAT_EQ(e.C3CA, 7.5f);
}

TEST(Accumulation, TimeOfConcentrationDefaults) {
    const struct {
        float stored, expected;
    } cases[] = {{0, 10}, {0.5f, 3}, {-4, 3}, {2.99f, 3}, {3, 3}, {12.5f, 12.5f}};
    for (const auto& c : cases) {
        NodalArray nodal = nodal_array({reach_record("A", "OUT", 1)});
        nodal.record(1).INITIAL_TC = c.stored;
        nodal.record(1).TC = 99;
        test::Reporter reporter;
        ACCUMULATE_DRAINAGE_AREAS(nodal, reporter);
        EXPECT_FLOAT_EQ(nodal.record(1).INITIAL_TC, c.expected);
        EXPECT_FLOAT_EQ(nodal.record(1).TC, c.expected);
    }
}

}  // namespace
}  // namespace pz::pipe_sizing
