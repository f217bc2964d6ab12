// The elevation rules at one node, on the worked junction: node inlet 100, cover 1; outgoing pipe
// height 1.5, thickness 0.2; incoming pipe height 1.25, thickness 0.2, upstream invert 98, length
// 100, minimum slope 0.5 %. By hand: outgoing cover invert 100 - (1 + 0.2 + 1.5) = 97.30; incoming
// slope end 98 - 0.5 = 97.50, cover end 100 - (1 + 0.2 + 1.25) = 97.55, so 97.50.
#include "flowline_cost/engine/flowline_rules.h"
#include "hydraulics/engine/nodal_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace pz::flowline_cost {
namespace {

constexpr std::int16_t T = -1;
constexpr std::int16_t F = 0;
constexpr int FLOW_LINES = 0;
constexpr int CROWN_LINES = 1;

PipeSlot pipe(const std::string& name, float height, float thickness) {
    PipeSlot s;
    s.NAME = fixed_text(name, 8);
    s.CALC_FROM_ELEV = T;
    s.CALC_TO_ELEV = T;
    s.FROM_FL_CL = T;
    s.TO_FL_CL = T;
    s.HEIGHT = height;
    s.THICKNESS = thickness;
    s.MIN_SLOPE = 0.5;
    s.MATCH_APPLIES = T;
    return s;
}

PipeSlot incoming(const std::string& name, float elev1, float height = 1.25f) {
    PipeSlot s = pipe(name, height, 0.2f);
    s.ELEV1 = elev1;
    s.LENGTH = 100;
    return s;
}

NodePipes junction(std::initializer_list<PipeSlot> in) {
    NodePipes n;
    n.NAME = fixed_text("MH-1", 8);
    n.INLET_ELEV = 100;
    n.COVER = 1;
    n.slots[0] = pipe("MH-1", 1.5f, 0.2f);
    n.PIPE_COUNT = 1;
    for (const auto& s : in) n.slots[static_cast<std::size_t>(n.PIPE_COUNT++)] = s;
    return n;
}

RuleOutcome apply(NodePipes& n, int option, int places = 2) {
    bool warned = false;
    return apply_elevation_rules(n, option, Rounding(places), warned);
}

TEST(ElevationRules, WorkedJunctionUnderFlowLinesAndCrownLines) {
    struct Case { int option; float outgoing; float incoming; };
    // Flow Lines: T = 97.30, both inverts 97.30. Crown Lines: T starts at 97.30 + 1.5 = 98.80, the
    // incoming crown 97.50 + 1.25 = 98.75 is lower; outgoing 98.75 - 1.5 = 97.25, incoming stays 97.50.
    for (const Case c : {Case{FLOW_LINES, 97.3f, 97.3f}, Case{CROWN_LINES, 97.25f, 97.5f}}) {
        NodePipes n = junction({incoming("CI-1", 98)});
        const RuleOutcome r = apply(n, c.option);
        EXPECT_EQ(r.failure, LockFailure::none);
        EXPECT_FLOAT_EQ(n.slots[0].ELEV1, c.outgoing) << "option " << c.option;
        EXPECT_FLOAT_EQ(n.slots[1].ELEV2, c.incoming) << "option " << c.option;
    }
}

TEST(ElevationRules, CoverAndSlopeWithoutMatching) {
    NodePipes n = junction({incoming("CI-1", 98), incoming("CI-2", 99)});
    apply(n, 2);   // any other option matches nothing
    EXPECT_FLOAT_EQ(n.slots[0].ELEV1, 97.3f);
    EXPECT_FLOAT_EQ(n.slots[1].ELEV2, 97.5f);    // slope 97.50 below cover 97.55
    EXPECT_FLOAT_EQ(n.slots[2].ELEV2, 97.55f);   // slope 98.50 above cover 97.55
}

TEST(ElevationRules, TwoIncomingPipesMatchTheLowestInvert) {
    // CI-1 arrives at 97.50, CI-2 at 96.50 (97.00 - 0.5): every invert becomes 96.50. A crown-
    // referenced computed end takes 96.50 + its height.
    PipeSlot crown_end = incoming("CI-3", 98);
    crown_end.TO_FL_CL = F;
    NodePipes n = junction({incoming("CI-1", 98), incoming("CI-2", 97), crown_end});
    EXPECT_EQ(apply(n, FLOW_LINES).failure, LockFailure::none);
    EXPECT_FLOAT_EQ(n.slots[0].ELEV1, 96.5f);
    EXPECT_FLOAT_EQ(n.slots[1].ELEV2, 96.5f);
    EXPECT_FLOAT_EQ(n.slots[2].ELEV2, 96.5f);
    EXPECT_FLOAT_EQ(n.slots[3].ELEV2, 97.75f);   // 96.50 + 1.25
}

TEST(ElevationRules, CrownLinesGiveTheLargerPipeTheLowerInvert) {
    // Incoming 2.0 ft pipe from 98: slope 97.50, cover 100 - 3.2 = 96.80, so 96.80, crown 98.80;
    // incoming 1.25 ft pipe crown 98.75 is the lowest: the 2.0 ft pipe's invert becomes 96.75.
    PipeSlot big = incoming("CI-2", 98, 2.0f);
    NodePipes n = junction({incoming("CI-1", 98), big});
    apply(n, CROWN_LINES);
    EXPECT_FLOAT_EQ(n.slots[1].ELEV2, 97.5f);
    EXPECT_FLOAT_EQ(n.slots[2].ELEV2, 96.75f);
    EXPECT_FLOAT_EQ(n.slots[0].ELEV1, 97.25f);
}

TEST(ElevationRules, ExceptedPipeKeepsItsEndAndStillLowersTheTarget) {
    struct Case { float excepted_elev1, matched_elev1, target, excepted_end; };
    for (const Case c : {Case{98, 97.5f, 97.0f, 97.5f},     // matched pipe lowest: excepted keeps 97.50
                         Case{97.5f, 98, 97.0f, 97.0f}}) {  // excepted pipe lowest: it sets the target
        PipeSlot small = incoming("CI-1", c.excepted_elev1);
        small.MATCH_APPLIES = F;
        NodePipes n = junction({small, incoming("CI-2", c.matched_elev1)});
        apply(n, FLOW_LINES);
        EXPECT_FLOAT_EQ(n.slots[0].ELEV1, c.target);
        EXPECT_FLOAT_EQ(n.slots[2].ELEV2, c.target);
        EXPECT_FLOAT_EQ(n.slots[1].ELEV2, c.excepted_end);
    }
}

TEST(ElevationRules, IncomingDitchSlopesAndCoversWithoutHeightAndIsNotMatched) {
    // Ditch at 0.3 %, length 100: slope end elev1 - 0.3, cover end 100 - 1 = 99.
    struct Case { float elev1, ditch_end, outgoing; };
    for (const Case c : {Case{99, 98.7f, 97.3f}, Case{97, 96.7f, 96.7f}}) {
        PipeSlot ditch = incoming("DI-1", c.elev1, 0);
        ditch.THICKNESS = 0;
        ditch.REACH_TYPE = 2;
        ditch.MIN_SLOPE = 0.3;
        NodePipes n = junction({ditch});
        apply(n, FLOW_LINES);
        EXPECT_FLOAT_EQ(n.slots[1].ELEV2, c.ditch_end);
        EXPECT_FLOAT_EQ(n.slots[0].ELEV1, c.outgoing);
    }
}

TEST(ElevationRules, LockedOutgoingEndAboveTheTargetStops) {
    struct Case { int option; std::int16_t from_fl_cl; float elev1; LockFailure failure; };
    const Case cases[] = {
        {FLOW_LINES, T, 97.6f, LockFailure::outgoing_flowline},       // invert 97.60 above 97.50
        {FLOW_LINES, F, 99.2f, LockFailure::outgoing_flowline_cl},    // crown 99.20: invert 97.70
        {CROWN_LINES, T, 97.6f, LockFailure::outgoing_crownline},     // crown 99.10 above 98.75
        {FLOW_LINES, T, 97.5f, LockFailure::none},                    // at the target
        {CROWN_LINES, F, 98.75f, LockFailure::none},
    };
    for (const Case& c : cases) {
        NodePipes n = junction({incoming("CI-1", 98)});
        n.slots[0].CALC_FROM_ELEV = F;
        n.slots[0].FROM_FL_CL = c.from_fl_cl;
        n.slots[0].ELEV1 = c.elev1;
        const RuleOutcome r = apply(n, c.option);
        EXPECT_EQ(r.failure, c.failure) << c.elev1;
        EXPECT_FLOAT_EQ(n.slots[0].ELEV1, c.elev1) << "a locked end keeps its value";
        if (c.failure != LockFailure::none) {
            EXPECT_EQ(r.failed_slot, 0);
        }
    }
}

// Two decimals. A locked end whose invert (crown) is derived through its height is compared
// unrounded; where the target is that end's own value rounded, it is not held against that rounding,
// but a conflict with another pipe smaller than the rounding still stops.
TEST(ElevationRules, ALockedEndIsNotHeldAgainstItsOwnRounding) {
    // Outgoing crown locked at 100.0 on a 1.236 pipe: invert 98.764, target R(98.764) = 98.76.
    const auto outgoing_crown = [](NodePipes& n) {
        n.slots[0].CALC_FROM_ELEV = F;
        n.slots[0].FROM_FL_CL = F;
        n.slots[0].ELEV1 = 100;
        n.slots[0].HEIGHT = 1.236f;
    };
    // A computed incoming 0.1 pipe, thickness t: cover end 100 - (1 + t + 0.1), below its slope end.
    const auto shallow = [](float thickness) {
        PipeSlot s = incoming("CI-1", 99.9f, 0.1f);
        s.THICKNESS = thickness;
        return s;
    };
    const auto locked_end = [](float elev2, std::int16_t to_fl_cl) {
        PipeSlot s = incoming("CI-1", 101);
        s.CALC_TO_ELEV = F;
        s.TO_FL_CL = to_fl_cl;
        s.ELEV2 = elev2;
        return s;
    };
    struct Case {
        const char* what;
        int option;
        std::function<void(NodePipes&)> setup;
        LockFailure failure;
        int failed_slot;
    };
    const Case cases[] = {
        // A head node: only its own rounding to compare with (the check 98.764 > 98.76 would stop).
        {"head node, locked outgoing crown", FLOW_LINES, outgoing_crown, LockFailure::none, -1},
        // The same under Crown Lines: locked invert 97.234 on the 1.5 pipe, crown 98.734 -> 98.73.
        {"head node, Crown Lines", CROWN_LINES,
         [](NodePipes& n) {
             n.slots[0].CALC_FROM_ELEV = F;
             n.slots[0].ELEV1 = 97.234f;
         },
         LockFailure::none, -1},
        // The outgoing end sets the target; the computed incoming end (cover 98.90) is matched to 98.76.
        {"outgoing sets the target", FLOW_LINES,
         [&](NodePipes& n) {
             outgoing_crown(n);
             n.slots[n.PIPE_COUNT++] = shallow(0.0f);
         },
         LockFailure::none, -1},
        // Incoming crown locked at 97.236 on 1.25: invert 95.986, target R(95.986) = 95.99 (rounded up
        // above it); the computed outgoing end takes 95.99.
        {"incoming sets the target", FLOW_LINES, [&](NodePipes& n) { n.slots[n.PIPE_COUNT++] = locked_end(97.236f, F); },
         LockFailure::none, -1},
        // Real conflicts smaller than the rounding: the outgoing invert 98.764 above an incoming end at
        // 98.76, computed (cover 100 - 1.24) or locked ...
        {"outgoing above a computed incoming 98.76", FLOW_LINES,
         [&](NodePipes& n) {
             outgoing_crown(n);
             n.slots[n.PIPE_COUNT++] = shallow(0.14f);
         },
         LockFailure::outgoing_flowline_cl, 0},
        {"outgoing above a locked incoming 98.76", FLOW_LINES,
         [&](NodePipes& n) {
             outgoing_crown(n);
             n.slots[n.PIPE_COUNT++] = locked_end(98.76f, T);
         },
         LockFailure::outgoing_flowline_cl, 0},
        // ... or below an incoming target of 98.76 that its crown-referenced invert 98.758 rounds to.
        {"outgoing above an incoming target 98.76", FLOW_LINES,
         [&](NodePipes& n) {
             outgoing_crown(n);
             n.slots[n.PIPE_COUNT++] = locked_end(100.008f, F);
         },
         LockFailure::outgoing_flowline_cl, 0},
        // The incoming invert 95.986 below a locked outgoing invert of 95.99, its own target rounded.
        {"incoming below a locked outgoing 95.99", FLOW_LINES,
         [&](NodePipes& n) {
             n.slots[0].CALC_FROM_ELEV = F;
             n.slots[0].ELEV1 = 95.99f;
             n.slots[n.PIPE_COUNT++] = locked_end(97.236f, F);
         },
         LockFailure::incoming_flowline, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NodePipes n = junction({});
        c.setup(n);
        const NodePipes before = n;
        const RuleOutcome r = apply(n, c.option);
        EXPECT_EQ(r.failure, c.failure);
        EXPECT_EQ(r.failed_slot, c.failed_slot);
        if (!n.slots[0].CALC_FROM_ELEV) {
            EXPECT_FLOAT_EQ(n.slots[0].ELEV1, before.slots[0].ELEV1) << "a locked end keeps its value";
        }
    }
}

TEST(ElevationRules, EndsMatchTheTargetALockedEndRoundedInto) {
    // Outgoing crown 100.0 on 1.236 sets 98.76: a computed incoming end (cover 98.90) drops to it.
    NodePipes head = junction({});
    head.slots[0].CALC_FROM_ELEV = F;
    head.slots[0].FROM_FL_CL = F;
    head.slots[0].ELEV1 = 100;
    head.slots[0].HEIGHT = 1.236f;
    PipeSlot shallow = incoming("CI-1", 99.9f, 0.1f);
    shallow.THICKNESS = 0;
    head.slots[head.PIPE_COUNT++] = shallow;
    ASSERT_EQ(apply(head, FLOW_LINES).failure, LockFailure::none);
    EXPECT_FLOAT_EQ(head.slots[1].ELEV2, 98.76f);

    // Incoming crown 97.236 on 1.25 sets R(95.986) = 95.99: the computed outgoing invert takes it.
    PipeSlot locked = incoming("CI-1", 101);
    locked.CALC_TO_ELEV = F;
    locked.TO_FL_CL = F;
    locked.ELEV2 = 97.236f;
    NodePipes n = junction({locked});
    ASSERT_EQ(apply(n, FLOW_LINES).failure, LockFailure::none);
    EXPECT_FLOAT_EQ(n.slots[0].ELEV1, 95.99f);
    EXPECT_FLOAT_EQ(n.slots[1].ELEV2, 97.236f);
}

TEST(ElevationRules, LockedIncomingEndsTakePartInTheTarget) {
    // A locked incoming end is part of the target; above it the pipe drops into the structure. The
    // computed outgoing end follows the lowest end (outgoing cover invert 97.30, crown 98.80). With
    // the outgoing end computed, no locked incoming end stops: the target is the outgoing end's or
    // the incoming end's own (ALockedEndIsNotHeldAgainstItsOwnRounding).
    struct Case { int option; std::int16_t to_fl_cl; float elev2; LockFailure failure; float outgoing; };
    const Case cases[] = {
        {FLOW_LINES, T, 96.0f, LockFailure::none, 96.0f},
        {FLOW_LINES, T, 99.0f, LockFailure::none, 97.3f},
        {FLOW_LINES, F, 97.234f, LockFailure::none, 95.98f},   // invert 95.984 -> T 95.98, not below it
        // Invert 97.236 - 1.25 = 95.986 -> T = R(95.986) = 95.99, rounded up above its own invert.
        {FLOW_LINES, F, 97.236f, LockFailure::none, 95.99f},
        {CROWN_LINES, T, 96.0f, LockFailure::none, 95.75f},    // crown 97.25 - 1.5
        {CROWN_LINES, T, 96.006f, LockFailure::none, 95.76f},  // crown R(97.256) = 97.26 - 1.5: never stops
        {CROWN_LINES, F, 99.5f, LockFailure::none, 97.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elev2);
        PipeSlot locked = incoming("CI-1", 98);
        locked.CALC_TO_ELEV = F;
        locked.TO_FL_CL = c.to_fl_cl;
        locked.ELEV2 = c.elev2;
        NodePipes n = junction({locked});
        const RuleOutcome r = apply(n, c.option);
        EXPECT_EQ(r.failure, c.failure);
        EXPECT_FLOAT_EQ(n.slots[1].ELEV2, c.elev2) << "a locked end keeps its value";
        if (c.failure != LockFailure::none) EXPECT_EQ(r.failed_slot, 1);
        else EXPECT_FLOAT_EQ(n.slots[0].ELEV1, c.outgoing);
    }
}

TEST(ElevationRules, ThicknessWarningOncePerRunForComputedOutgoingPipes) {
    bool warned = false;
    const Rounding R(2);
    NodePipes incoming_zero = junction({pipe("CI-1", 1.25f, 0)});
    EXPECT_FALSE(apply_elevation_rules(incoming_zero, FLOW_LINES, R, warned).thickness_warning);
    NodePipes locked = junction({});
    locked.slots[0].THICKNESS = 0;
    locked.slots[0].CALC_FROM_ELEV = F;
    EXPECT_FALSE(apply_elevation_rules(locked, FLOW_LINES, R, warned).thickness_warning);
    NodePipes first = junction({});
    first.slots[0].THICKNESS = -0.1f;
    EXPECT_TRUE(apply_elevation_rules(first, FLOW_LINES, R, warned).thickness_warning);
    EXPECT_FLOAT_EQ(first.slots[0].ELEV1, 97.6f);   // 100 - (1 - 0.1 + 1.5): the thickness is used as it is
    NodePipes second = junction({});
    second.slots[0].THICKNESS = 0;
    EXPECT_FALSE(apply_elevation_rules(second, FLOW_LINES, R, warned).thickness_warning);
    EXPECT_TRUE(warned);
}

TEST(ElevationRules, DecimalPlacesRoundEveryComputedElevation) {
    // No decimals: outgoing R(97.3) = 97; incoming slope R(97.5) = 98 (halves away from zero), cover
    // R(97.55) = 98; Flow Lines match both at 97.
    NodePipes n = junction({incoming("CI-1", 98)});
    apply(n, FLOW_LINES, 0);
    EXPECT_FLOAT_EQ(n.slots[0].ELEV1, 97);
    EXPECT_FLOAT_EQ(n.slots[1].ELEV2, 97);
    NodePipes m = junction({incoming("CI-1", 98.1234f)});
    apply(m, 2, 3);
    EXPECT_FLOAT_EQ(m.slots[1].ELEV2, 97.550f);   // cover 97.55 below slope 97.623
}

TEST(ElevationRules, NodeDrainingIntoADitchSetsOnlyTheIncomingEnds) {
    // The pipe empties into the ditch: it falls at its minimum slope, 99 - 0.5 = 98.50, however
    // far above the cover elevation (97.55) that is, and is not matched.
    NodePipes n = junction({incoming("CI-1", 99)});
    n.slots[0].REACH_TYPE = 2;
    n.slots[0].ELEV1 = 100;
    bool warned = false;
    apply_elevation_rules(n, FLOW_LINES, Rounding(2), warned, true);
    EXPECT_FLOAT_EQ(n.slots[0].ELEV1, 100);
    EXPECT_FLOAT_EQ(n.slots[1].ELEV2, 98.5f);
}

TEST(ElevationRules, EndAtMinimumSlopeFromTheUpstreamEnd) {
    PipeSlot s = pipe("EW-1", 1.5f, 0.2f);
    s.ELEV1 = 99.3f;
    s.LENGTH = 50;
    EXPECT_FLOAT_EQ(end_at_minimum_slope(s, Rounding(2)), 99.05f);   // 99.30 - 0.5 % x 50
    s.TO_FL_CL = F;
    EXPECT_FLOAT_EQ(end_at_minimum_slope(s, Rounding(2)), 100.55f);  // crown: 99.30 + 1.5 - 0.25
}

TEST(ElevationRules, HalvesInTheStoredDecimalsRoundAwayFromZero) {
    // Stored Singles are taken as the decimals they hold, so an exact half rounds up whatever the
    // binary error of its operands (102.45 is a float 102.4499969).
    struct Case { float inlet, cover, thickness, height; std::int16_t from_fl_cl; int places; float expected; };
    const Case cases[] = {
        {102.45f, 1, 0.165f, 1.25f, T, 2, 100.04f},   // 102.45 - 2.415 = 100.035
        {98.13f, 1, 0.125f, 1.5f, T, 2, 95.51f},       // 98.13 - 2.625 = 95.505
        {100, 1, 0.2f, 1.45f, T, 1, 97.4f},            // 100 - 2.65 = 97.35
        {101.21f, 1, 0.215f, 1.25f, F, 2, 100.0f},     // crown: 101.21 - 1.215 = 99.995
    };
    for (const Case& c : cases) {
        NodePipes n = junction({});
        n.INLET_ELEV = c.inlet;
        n.COVER = c.cover;
        n.slots[0].THICKNESS = c.thickness;
        n.slots[0].HEIGHT = c.height;
        n.slots[0].FROM_FL_CL = c.from_fl_cl;
        apply(n, FLOW_LINES, c.places);
        EXPECT_FLOAT_EQ(n.slots[0].ELEV1, c.expected) << c.inlet;
    }
    // The slope end: 99.99 - 0.5 % x 100.1 = 99.4895, to three decimals 99.490.
    NodePipes m = junction({incoming("CI-1", 99.99f)});
    m.INLET_ELEV = 103;
    m.slots[1].LENGTH = 100.1f;
    apply(m, 2, 3);
    EXPECT_FLOAT_EQ(m.slots[1].ELEV2, 99.49f);
}

TEST(Rounding, FormatsByDecimalPlaces) {
    const std::pair<int, const char*> formats[] = {{0, "0"}, {1, "0.0"}, {2, "0.00"}, {3, "0.000"}, {6, "0.000000"},
                                                   {7, ""}, {-1, ""}};
    for (const auto& [places, format] : formats) EXPECT_EQ(ROUND_FORMAT(places), format) << places;
    EXPECT_FLOAT_EQ(Rounding(2)(97.545), 97.55f);
    EXPECT_FLOAT_EQ(Rounding(2)(-97.545), -97.55f);
    EXPECT_FLOAT_EQ(Rounding(0)(97.5), 98);
    EXPECT_FLOAT_EQ(Rounding(7)(1.23456789), 1.23456789f);   // no format: unchanged
}

TEST(MinimumSlope, FullPipeAtTheMinimumVelocity) {
    // 1.5 ft pipe, n 0.012, 2.5 ft/s: R = 0.375, S = (2.5 / (124.17 x 0.375^(2/3)))^2 = 0.1499 %.
    EXPECT_NEAR(minimum_slope(1.5, 0.012f, 2.5f, 4 * std::atan(1.0)), 0.1499, 0.00005);
    EXPECT_LT(minimum_slope(0, 0.012f, 2.5f, 4 * std::atan(1.0)), 0);
    EXPECT_LT(minimum_slope(1.5, 0, 2.5f, 4 * std::atan(1.0)), 0);
}

TEST(SmallPipeException, HeightInFeetAgainstTheThreshold) {
    struct Case { float height_ft, threshold_ft; bool matched; };
    const Case cases[] = {
        {1.5f, 20.0f / 12, false},
        {1.6667f, 20.0f / 12, true},
        {static_cast<float>(0.45 * FEET_PER_METRE), static_cast<float>(0.5 * FEET_PER_METRE), false},   // 450 vs 500 mm
        {static_cast<float>(0.5 * FEET_PER_METRE), static_cast<float>(0.5 * FEET_PER_METRE), true},
    };
    for (const Case& c : cases) EXPECT_EQ(large_enough_to_match(c.height_ft, c.threshold_ft), c.matched) << c.height_ft;
}

}  // namespace
}  // namespace pz::flowline_cost
