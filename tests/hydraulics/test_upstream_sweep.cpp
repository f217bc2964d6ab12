#include "hydraulics/engine/upstream_sweep.h"

#include "pass_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pz {
namespace {

using passtest::make_array;
using passtest::pipe_record;

// An outfall pipe of 1.5 ft from 100.3 to 100.3 - crown 101.8 downstream - with a flow at capacity.
NODAL_RECORD outfall_pipe() {
    NODAL_RECORD r = pipe_record("A", "OUT", 1.5, 100.8f, 100.3f, 100.0f);
    r.Q = 5.0f;
    r.CAPACITY = 5.0f;
    r.FRICTION_SLOPE = 0.004f;
    r.CALC_LENGTH = 100.0f;
    r.VELOCITY = 6.0f;
    r.P_NORMAL_DEPTH = 1.2f;
    return r;
}

HglPassArguments run_values(float tailwater, std::int16_t exit_loss = 0, float coefficient = 1.0f) {
    HglPassArguments a;
    a.OUTFALL_TAILWATER = tailwater;
    a.INCLUDE_EXIT_LOSS = exit_loss;
    a.OUTFALL_EXIT_LOSS_COEFF = coefficient;
    return a;
}

TEST(UpstreamSweep, FullOutfallPipeStandsAtCrownOrTailwater) {
    NodalArray a = make_array({outfall_pipe()});
    a.record(1).CL_DN = 102.0f;
    HglPassArguments args = run_values(100.0f);
    UPSTREAM_SWEEP(a, args);
    EXPECT_FLOAT_EQ(a.record(1).HGL_DN, 102.0f);
    EXPECT_FLOAT_EQ(a.record(1).HGL_UP, 102.4f);   // + 0.004 · 100
    EXPECT_FLOAT_EQ(args.OUTFALL_EXIT_LOSS, 0.0f);
    EXPECT_FLOAT_EQ(args.OUTFALL_CONTROL_EL, 102.0f);
    EXPECT_EQ(a.record(1).FLOW_TYPE, "FULL");

    args = run_values(103.0f);
    UPSTREAM_SWEEP(a, args);
    EXPECT_FLOAT_EQ(a.record(1).HGL_DN, 103.0f);
    EXPECT_FLOAT_EQ(args.OUTFALL_CONTROL_EL, 103.0f);
}

TEST(UpstreamSweep, ExitLossRaisesTheTailwater) {
    // E = 6² / 64.32 · 1.0 = 0.55970; E + TW = 102.0597 > crown 101.8.
    NodalArray a = make_array({outfall_pipe()});
    HglPassArguments args = run_values(101.5f, -1, 1.0f);
    UPSTREAM_SWEEP(a, args);
    EXPECT_NEAR(a.record(1).EXIT_LOSS_FULL, 0.559701, 1e-5);
    EXPECT_NEAR(a.record(1).HGL_DN, 102.0597, 1e-4);
    EXPECT_NEAR(args.OUTFALL_EXIT_LOSS, 0.559701, 1e-5);
}

TEST(UpstreamSweep, PartialPreviousPassSetsOnlyThePartialExitLoss) {
    NodalArray a = make_array({outfall_pipe()});
    a.record(1).FLOW_TYPE = "PARTIAL";
    a.record(1).NORMAL_VELOCITY = 4.0f;
    HglPassArguments args = run_values(101.5f, -1, 1.0f);
    UPSTREAM_SWEEP(a, args);
    EXPECT_FLOAT_EQ(a.record(1).EXIT_LOSS_FULL, 0.0f);
    EXPECT_NEAR(a.record(1).EXIT_LOSS_PARTIAL, 16.0 / 64.32, 1e-6);
    // Full in this pass (Q >= CAPACITY): the full-flow exit loss is still 0, so the crown holds.
    EXPECT_FLOAT_EQ(a.record(1).HGL_DN, 101.8f);
    EXPECT_FLOAT_EQ(args.OUTFALL_EXIT_LOSS, 0.0f);
}

TEST(UpstreamSweep, PartialOutfallReach) {
    NodalArray a = make_array({outfall_pipe()});
    NODAL_RECORD& r = a.record(1);
    r.CAPACITY = 10.0f;   // not full: the normal-depth surface 100.3 + 1.2 = 101.5
    r.FLOW_TYPE = "PARTIAL";
    HglPassArguments args = run_values(100.0f);
    UPSTREAM_SWEEP(a, args);
    EXPECT_FLOAT_EQ(r.HGL_DN, 101.5f);
    EXPECT_FLOAT_EQ(r.HGL_UP, 102.0f);
    EXPECT_EQ(r.FLOW_TYPE, "PARTIAL");
    EXPECT_FLOAT_EQ(args.OUTFALL_CONTROL_EL, 101.5f);

    // Tailwater 101.55 above the surface, below the crown, backwater off: from the tailwater,
    // 101.55 + 0.4 = 101.95 does not top 100.8 + 1.2 = 102.0, so still partial.
    args = run_values(101.55f);
    UPSTREAM_SWEEP(a, args);
    EXPECT_FLOAT_EQ(r.HGL_DN, 101.55f);
    EXPECT_FLOAT_EQ(r.HGL_UP, 102.0f);
    EXPECT_EQ(r.FLOW_TYPE, "PARTIAL");
    // With the backwater option the grade line is raised to the crown and the reach runs full.
    args = run_values(101.55f);
    args.BACKWATER_OPTION = -1;
    UPSTREAM_SWEEP(a, args);
    EXPECT_FLOAT_EQ(r.HGL_DN, 101.8f);
    EXPECT_FLOAT_EQ(r.HGL_UP, 102.2f);
    EXPECT_EQ(r.FLOW_TYPE, "FULL");
}

TEST(UpstreamSweep, TailwaterJustAboveTheSurfaceKeepsThePreviousPass) {
    NodalArray a = make_array({outfall_pipe()});
    NODAL_RECORD& r = a.record(1);
    r.CAPACITY = 10.0f;
    r.FLOW_TYPE = "PARTIAL";
    r.HGL_DN = 111.0f;
    r.HGL_UP = 112.0f;
    r.P_NORMAL_DEPTH = 1.0f;
    const float surface = static_cast<float>(static_cast<double>(r.ELEV2) + r.P_NORMAL_DEPTH);
    HglPassArguments args = run_values(std::nextafter(surface, 200.0f));   // within 0.00001 ft above it
    UPSTREAM_SWEEP(a, args);
    EXPECT_FLOAT_EQ(r.HGL_DN, 111.0f);
    EXPECT_FLOAT_EQ(r.HGL_UP, 112.0f);
    EXPECT_EQ(r.FLOW_TYPE, "PARTIAL");
    EXPECT_FLOAT_EQ(args.OUTFALL_CONTROL_EL, 111.0f);
}

TEST(UpstreamSweep, InnerReachFollowsTheGradeLineBelowIt) {
    // B drains into A, A into the outfall. A's node grade line is the X of B.
    NODAL_RECORD b = pipe_record("B", "A", 1.5, 102.0f, 101.0f, 200.0f);
    b.Q = 3.0f;
    b.CAPACITY = 6.0f;
    b.FRICTION_SLOPE = 0.002f;
    b.CALC_LENGTH = 200.0f;
    b.P_NORMAL_DEPTH = 0.8f;
    NODAL_RECORD a = outfall_pipe();
    a.NAME = fixed_text("A", 8);
    NodalArray arr = make_array({b, a});
    HglPassArguments args = run_values(110.0f);   // drowned outfall: X far above B's crown
    UPSTREAM_SWEEP(arr, args);
    const float x = arr.record(2).HGL_AT_NODE;
    EXPECT_FLOAT_EQ(x, 110.4f);
    EXPECT_FLOAT_EQ(arr.record(1).HGL_DN, x);
    EXPECT_FLOAT_EQ(arr.record(1).HGL_UP, 110.8f);
    EXPECT_EQ(arr.record(1).FLOW_TYPE, "FULL");

    // Free outfall: X = 101.8 + 0.4 = 102.2 lies above B's normal surface 101.8, below its crown 102.5.
    args = run_values(0.0f);
    UPSTREAM_SWEEP(arr, args);
    EXPECT_FLOAT_EQ(arr.record(2).HGL_AT_NODE, 101.8f + 0.4f);   // crown 101.8 + friction
    EXPECT_FLOAT_EQ(arr.record(1).HGL_DN, 102.2f);             // X itself, backwater off
    EXPECT_EQ(arr.record(1).FLOW_TYPE, "PARTIAL");             // 102.6 does not top 102.8
    args.BACKWATER_OPTION = -1;
    UPSTREAM_SWEEP(arr, args);
    EXPECT_FLOAT_EQ(arr.record(1).HGL_DN, 102.5f);             // raised to the crown
    EXPECT_FLOAT_EQ(arr.record(1).HGL_UP, 102.9f);
    EXPECT_EQ(arr.record(1).FLOW_TYPE, "FULL");
}

TEST(UpstreamSweep, DitchInsideTheNetworkStaysPartial) {
    NODAL_RECORD d = pipe_record("D", "A", 0.0, 102.0f, 101.0f, 200.0f);
    d.REACH_TYPE = 2;
    d.Q = 3.0f;
    d.CAPACITY = 0.0f;
    d.P_NORMAL_DEPTH = 0.5f;
    d.FLOW_TYPE = "PARTIAL";
    NODAL_RECORD a = outfall_pipe();
    a.NAME = fixed_text("A", 8);
    NodalArray arr = make_array({d, a});
    HglPassArguments args = run_values(110.0f);
    UPSTREAM_SWEEP(arr, args);
    EXPECT_FLOAT_EQ(arr.record(1).HGL_DN, arr.record(2).HGL_AT_NODE);
    EXPECT_FLOAT_EQ(arr.record(1).HGL_UP, 102.5f);
    EXPECT_EQ(arr.record(1).FLOW_TYPE, "PARTIAL");
}

TEST(UpstreamSweep, NodeGradeLineAddsJunctionLossAndHoldsTheMinimum) {
    NodalArray a = make_array({outfall_pipe()});
    a.record(1).CL_DN = 104.0f;    // HGL_UP = 104.4
    a.record(1).JLOSS = -0.2f;     // 104.2 at the node
    a.record(1).MIN_HGL = 105.0;
    HglPassArguments args = run_values(100.0f);
    UPSTREAM_SWEEP(a, args);
    EXPECT_FLOAT_EQ(a.record(1).HGL_AT_NODE, 105.0f);
    a.record(1).MIN_HGL = 0.0;
    UPSTREAM_SWEEP(a, args);
    EXPECT_FLOAT_EQ(a.record(1).HGL_AT_NODE, 104.2f);
}

TEST(UpstreamSweep, NegativeCapacityCountsAsFull) {
    NodalArray a = make_array({outfall_pipe()});
    a.record(1).CAPACITY = -2.0f;
    a.record(1).Q = 0.5f;
    a.record(1).FLOW_TYPE = "PARTIAL";
    HglPassArguments args = run_values(0.0f);
    UPSTREAM_SWEEP(a, args);
    EXPECT_EQ(a.record(1).FLOW_TYPE, "FULL");
}

// The flow type is read as the old runtime compared it: blanks at either end dropped, letters in any
// case; anything else, a tab included, is not "FULL".
TEST(UpstreamSweep, FlowTypeFullInAnyCaseAndBlanks) {
    const struct {
        const char* text;
        bool full;
    } cases[] = {{"FULL", true},     {"FULL   ", true},  {"  full ", true}, {"FuLl", true},
                 {"PARTIAL", false}, {"", false},       {"       ", false}, {"FULLY", false},
                 {"FUL", false},     {"F ULL", false},  {"\tFULL", false}, {"FULL\t", false},
                 {"GULL", false},    {"FUML", false},   {"fulm", false},   {"FU\xcc\x8cLL", false}};
    for (const auto& c : cases) {
        NODAL_RECORD r;
        r.FLOW_TYPE = c.text;
        EXPECT_EQ(flows_full(r), c.full) << '"' << c.text << '"';
    }
}

}  // namespace
}  // namespace pz
