#include "hydraulics/engine/exfiltration.h"

#include "pass_fixtures.h"

#include <gtest/gtest.h>

namespace pz {
namespace {

using Rating = std::array<float, 9>;

const Rating STAGES = {10, 12, 14, 16, 18, 20, 22, 24};
const Rating DISCHARGES = {0, 1, 2, 3, 4, 5, 6, 7};

TEST(DeepWell, RatingIsReadAtTheGradeLine) {
    const struct { float h, reduction; } cases[] = {
        {15.0f, -2.5f}, {12.0f, -1.0f}, {24.0f, -7.0f},
        // Outside every interval: the discharge of the highest positive stage.
        {30.0f, -7.0f}, {5.0f, -7.0f}, {10.0f, -7.0f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(deep_well_reduction(STAGES, DISCHARGES, c.h), c.reduction) << c.h;
}

TEST(DeepWell, FallingDischargeAndNoWellGiveNothing) {
    const Rating flat = {0, 1, 1, 3, 4, 5, 6, 7};
    EXPECT_FLOAT_EQ(deep_well_reduction(STAGES, flat, 13.0f), 0.0f);
    EXPECT_FLOAT_EQ(deep_well_reduction(Rating{}, DISCHARGES, 13.0f), 0.0f);
    // Only the first four stages set: above them the fourth discharge.
    const Rating four = {10, 12, 14, 16};
    EXPECT_FLOAT_EQ(deep_well_reduction(four, DISCHARGES, 20.0f), -3.0f);
}

TEST(DeepWell, StepTakesTheReductionIntoTheFlowOnlyWithTheOption) {
    NODAL_RECORD r;
    r.DW_STAGE = STAGES;
    r.DW_DISCHARGE = DISCHARGES;
    r.HGL_AT_NODE = 15.0f;
    r.Q = 10.0f;
    r.DW_FLOW_REDUCTION_SUB = -1.0f;
    DEEP_WELL_STEP(r, 0);
    EXPECT_FLOAT_EQ(r.DW_FLOW_REDUCTION, 0.0f);
    EXPECT_FLOAT_EQ(r.Q, 9.0f);   // the upstream total still counts
    r.Q = 10.0f;
    DEEP_WELL_STEP(r, 1);         // only -1 turns the option on
    EXPECT_FLOAT_EQ(r.DW_FLOW_REDUCTION, 0.0f);
    r.Q = 10.0f;
    DEEP_WELL_STEP(r, -1);
    EXPECT_FLOAT_EQ(r.DW_FLOW_REDUCTION, -2.5f);
    EXPECT_FLOAT_EQ(r.Q, 6.5f);
}

TEST(FrenchDrainStep, OnlyFrenchDrainPipesLoseFlow) {
    NODAL_RECORD r = passtest::pipe_record("FD", "X", 1.5, 10.0f, 9.5f, 120.0f);
    r.FR_LENGTH = 100.0;
    r.Q = 10.0f;
    r.N = 1e-6f;   // level grade line: 1.2 cfs lost (see the French drain tests)
    r.FD_K1 = 0.001;
    r.FD_K2 = 0.0005;
    r.FD_TO_DEPTH1 = 6.0;
    r.FD_TO_DEPTH2 = 8.0;
    r.FD_TO_DEPTH3 = 8.0;
    r.HGL_UP = 12.0f;
    r.FD_GND_EL = 15.0;
    r.FD_DESIGN_GW_EL = 10.0;
    std::vector<std::string> lines;
    const MessageLineSink sink = [&](const std::string& l) { lines.push_back(l); };

    r.REACH_TYPE = 0;
    FRENCH_DRAIN_STEP(r, -1, sink);
    EXPECT_EQ(r.FD_FLOW_REDUCTION, 0.0);
    EXPECT_FLOAT_EQ(r.Q, 10.0f);

    r.REACH_TYPE = 1;
    FRENCH_DRAIN_STEP(r, -1, sink);
    EXPECT_NEAR(r.FD_FLOW_REDUCTION, -1.2, 1e-6);
    EXPECT_NEAR(r.Q, 8.8, 1e-5);
    EXPECT_NEAR(r.FD_RESULT, 1.0, 1e-12);   // R1 = 10 - (15 - 6)
    EXPECT_EQ(lines.size(), 1u);

    // Option off: the reduction of the last pass stays and is still taken.
    r.Q = 10.0f;
    FRENCH_DRAIN_STEP(r, 0, sink);
    EXPECT_NEAR(r.Q, 8.8, 1e-5);
    EXPECT_EQ(lines.size(), 1u);
}

TEST(HandOn, ReductionsReachEveryRecordDownstream) {
    // Two French drain reaches in series, each losing 0.5 cfs, then the outfall reach.
    NodalArray a = passtest::make_array({passtest::pipe_record("A", "B", 1, 0, 0, 1),
                                         passtest::pipe_record("B", "C", 1, 0, 0, 1),
                                         passtest::pipe_record("C", "OUT", 1, 0, 0, 1)});
    a.record(1).FD_FLOW_REDUCTION = -0.5;
    a.record(1).DW_FLOW_REDUCTION = -0.25f;
    HAND_ON_REDUCTIONS(a, 1);
    EXPECT_FLOAT_EQ(a.record(2).FD_FLOW_REDUCTION_SUB, -0.5f);
    EXPECT_FLOAT_EQ(a.record(2).DW_FLOW_REDUCTION_SUB, -0.25f);
    a.record(2).FD_FLOW_REDUCTION = -0.5;
    HAND_ON_REDUCTIONS(a, 2);
    EXPECT_FLOAT_EQ(a.record(3).FD_FLOW_REDUCTION_SUB, -1.0f);
    EXPECT_FLOAT_EQ(a.record(3).DW_FLOW_REDUCTION_SUB, -0.25f);
    // The reach into the outfall hands nothing on.
    HAND_ON_REDUCTIONS(a, 3);
    EXPECT_FLOAT_EQ(a.record(3).FD_FLOW_REDUCTION_SUB, -1.0f);
}

}  // namespace
}  // namespace pz
