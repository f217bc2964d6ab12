// The profile's numbers: display units, the zero-field message, the world window, the grid step
// tables with their gaps, the grid positions and the label placer.
#include "hydraulics/windows/profile_layout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace pz;

NODAL_RECORD reach() {
    NODAL_RECORD r;
    r.NAME = fixed_text("CI-4", 8);
    r.TO = fixed_text("MH-2", 8);
    r.FLOW_TYPE = fixed_text("PARTIAL", 7);
    r.VELOCITY = 5.0f;
    r.NORMAL_VELOCITY = 4.0f;
    r.INLET_ELEV = 100.0f;
    r.ELEV1 = 94.0f;
    r.ELEV2 = 92.0f;
    r.CL_UP = 96.5f;
    r.CL_DN = 94.5f;
    r.HGL_UP = 95.5f;
    r.HGL_DN = 93.5f;
    r.HGL_AT_NODE = 95.75f;
    r.CALC_LENGTH = 200.0f;
    r.Q = 10.0f;
    r.CAPACITY = 20.0f;
    r.PIPE_NAME = fixed_text("RCP30", 8);
    r.BARRELS = 2;
    return r;
}

TEST(ProfileLayout, MetricDisplayConvertsLengthsAndFlows) {
    const ProfileValues e = profile_values(reach(), false);
    EXPECT_EQ(e.name, "CI-4");
    EXPECT_EQ(e.pipe, "RCP30");
    EXPECT_FALSE(e.full);
    EXPECT_DOUBLE_EQ(e.V, 4.0);                        // normal velocity in partial flow
    const ProfileValues m = profile_values(reach(), true);
    EXPECT_NEAR(m.INLET, 30.48, 1e-9);                 // 100 ft
    EXPECT_NEAR(m.L, 60.96, 1e-9);                     // 200 ft
    EXPECT_NEAR(m.V, 1.2192, 1e-9);                    // 4 ft/s
    EXPECT_NEAR(m.Q, 0.28317, 1e-9);                   // 10 cfs
    NODAL_RECORD full = reach();
    full.FLOW_TYPE = fixed_text(" full", 7);
    EXPECT_TRUE(profile_values(full, false).full);
    EXPECT_DOUBLE_EQ(profile_values(full, false).V, 5.0);
}

TEST(ProfileLayout, ZeroFieldsAreListedInTheirOrder) {
    EXPECT_EQ(zero_field_message(reach()), "");
    NODAL_RECORD r = reach();
    r.CALC_LENGTH = 0;
    r.Q = 0;
    EXPECT_EQ(zero_field_message(r),
              "Node CI-4 contains zero in the following fields:\rLength = 0.0000\rFlow (Q) = 0.0000");
    r.HGL_AT_NODE = 0;
    r.INLET_ELEV = 0;
    r.HGL_UP = 0;
    EXPECT_EQ(zero_field_message(r),
              "Node CI-4 contains zero in the following fields:\rLength = 0.0000\rHGL at Node = 0.0000\r"
              "Inlet Elevation = 0.0000\rHGL at upstream end of pipe = 0.0000\rFlow (Q) = 0.0000");
}

TEST(ProfileLayout, WorldWindowAroundTheReach) {
    const ProfileWindow w = profile_window(profile_values(reach(), false), 1.0);
    // R = 100 - 92 = 8, S = 200.
    EXPECT_DOUBLE_EQ(w.top, 100.8);
    EXPECT_DOUBLE_EQ(w.bottom, 90.4);
    EXPECT_DOUBLE_EQ(w.left, -40);
    EXPECT_DOUBLE_EQ(w.right, 225);
    // No height (inlet at the downstream invert) and no length: one unit each, never zero.
    ProfileValues flat = profile_values(reach(), false);
    flat.INLET = flat.ELEV2;
    flat.L = 0;
    flat.HGL_UP = flat.HGL_DN = flat.HGL_AT_NODE = flat.EGL_UP = flat.EGL_DN = 0;   // none computed
    const ProfileWindow z = profile_window(flat, 0.3048);
    EXPECT_GT(z.top, z.bottom);
    EXPECT_GT(z.right, z.left);
    EXPECT_DOUBLE_EQ(z.R, 0.3048);
}

// A surcharged reach: its grade lines stand above the inlet, and the picture covers them.
// high = EGL_UP 105.1, low = ELEV2 92: R = 13.1, top = 105.1 + 1.31, bottom = 92 - 2.62.
TEST(ProfileLayout, WorldWindowCoversGradeLinesAboveTheInlet) {
    ProfileValues v = profile_values(reach(), false);
    v.INLET = 99.5;
    v.HGL_UP = 103.82;
    v.HGL_DN = 102.0;
    v.HGL_AT_NODE = 104.0;
    v.EGL_UP = 105.1;
    v.EGL_DN = 103.3;
    ProfileWindow w = profile_window(v, 1.0);
    EXPECT_NEAR(w.R, 13.1, 1e-9);
    EXPECT_NEAR(w.top, 106.41, 1e-9);
    EXPECT_NEAR(w.bottom, 89.38, 1e-9);
    // The HGL at the node alone above the inlet: R = 104 - 92 = 12.
    v.HGL_UP = v.HGL_DN = 95.0;
    v.EGL_UP = v.EGL_DN = 96.0;
    w = profile_window(v, 1.0);
    EXPECT_NEAR(w.top, 104.0 + 1.2, 1e-9);
    // A grade line below the downstream invert (a drop at the outlet) lowers the bottom: R = 104 - 91.
    v.HGL_DN = 91.0;
    w = profile_window(v, 1.0);
    EXPECT_NEAR(w.bottom, 91.0 - 13.0 / 5, 1e-9);
    // The not-drawn marker leaves the grade lines out: back to inlet and invert, R = 7.5.
    v.HGL_UP = 9000;
    w = profile_window(v, 1.0);
    EXPECT_NEAR(w.top, 99.5 + 0.75, 1e-9);
    EXPECT_NEAR(w.bottom, 92 - 1.5, 1e-9);
}

TEST(ProfileLayout, ElevationStepTable) {
    struct Case { double R; double english, metric_of_feet; };
    // metric_of_feet: the metric step for the same range given in metres (R x 0.3048).
    for (Case c : {Case{4, 0.5, 0.2}, Case{4.000005, 1, 1}, Case{4.00001, 1, 0.4}, Case{7, 1, 0.4},
                   Case{7.000005, 1, 1}, Case{10, 2, 0.5}, Case{14, 2, 0.5}, Case{14.5, 3, 1}, Case{0.2, 0.5, 0.2}}) {
        EXPECT_EQ(elevation_step(c.R, true), c.english) << c.R;
        EXPECT_EQ(elevation_step(c.R * 0.3048, false), c.metric_of_feet) << c.R;
    }
}

TEST(ProfileLayout, StationStepTableWithItsGapsTakingTheNextRow) {
    struct Case { double S; double english; };
    for (Case c : {Case{19.9, 2}, Case{20, 5}, Case{60, 5}, Case{60.000005, 10}, Case{100, 10}, Case{120.0005, 20},
                   Case{240, 20}, Case{300, 30}, Case{360.0005, 40}, Case{500, 40}, Case{501, 50}, Case{1e6, 50}})
        EXPECT_EQ(station_step(c.S, true), c.english) << c.S;
    EXPECT_EQ(station_step(30.48, false), 3);    // a 100 ft reach shown in metres
    EXPECT_EQ(station_step(5, false), 0.5);
    EXPECT_EQ(station_step(1000, false), 15);
}

TEST(ProfileLayout, GridPositionsEndAndStayReadable) {
    const auto y = grid_positions(90, 0.5, 92);
    ASSERT_EQ(y.size(), 5u);
    EXPECT_DOUBLE_EQ(y[4], 92);
    EXPECT_EQ(grid_positions(0, 10, 225).size(), 23u);
    EXPECT_TRUE(grid_positions(5, 1, 4).empty());
    EXPECT_TRUE(grid_positions(0, 0, 10).empty());          // no step: nothing rather than forever
    EXPECT_TRUE(grid_positions(0, 1, INFINITY).empty());
    const auto many = grid_positions(0, 3, 1e6, 400);       // a huge range: a coarser step
    EXPECT_LE(many.size(), 400u);
    EXPECT_GE(many.size(), 2u);
    EXPECT_DOUBLE_EQ(many[1], 3000);
}

TEST(ProfileLayout, LabelsAreMovedOffOneAnother) {
    LabelPlacer placer;
    const LabelBox a{0, 10, 4, 1};
    EXPECT_TRUE(placer.place_fixed(a));
    EXPECT_FALSE(placer.place_fixed({1, 10.5, 4, 1}));        // a fixed label that would cover a is dropped
    const LabelBox moved = placer.place({1, 10.5, 4, 1});     // a movable one: up by half its height clears a
    EXPECT_DOUBLE_EQ(moved.y, 11.0);
    EXPECT_FALSE(moved.overlaps(a));
    const LabelBox apart = placer.place({10, 10, 4, 1});      // clear of the others: where it was asked
    EXPECT_DOUBLE_EQ(apart.y, 10);
    for (std::size_t i = 0; i < placer.placed().size(); ++i)
        for (std::size_t j = i + 1; j < placer.placed().size(); ++j)
            EXPECT_FALSE(placer.placed()[i].overlaps(placer.placed()[j])) << i << "," << j;
}

TEST(ProfileLayout, LabelsStayInsideTheirAreaAndOffReservedPlaces) {
    // The area x 0..20, y 0..10 (top at 10).
    LabelPlacer placer(LabelBox{0, 10, 20, 10});
    EXPECT_FALSE(placer.place_fixed({18, 5, 4, 1}));           // a fixed label past the right edge is dropped
    EXPECT_FALSE(placer.place_fixed({5, 0.5, 4, 1}));          // ... and one that hangs below the bottom
    const LabelBox right = placer.place({18, 5, 4, 1});        // a movable one is moved in: its right edge at 20
    EXPECT_DOUBLE_EQ(right.x, 16);
    const LabelBox low = placer.place({2, 0.5, 4, 1});         // its bottom on the area's bottom
    EXPECT_DOUBLE_EQ(low.y, 1);
    placer.reserve({8, 10, 4, 2});                             // a control over the picture, y 8..10
    const LabelBox under = placer.place({8, 9.5, 3, 1});       // moved down, clear of it and inside
    EXPECT_LE(under.y, 8);
    EXPECT_TRUE(placer.inside(under));
    for (std::size_t i = 0; i < placer.placed().size(); ++i)
        for (std::size_t j = i + 1; j < placer.placed().size(); ++j)
            EXPECT_FALSE(placer.placed()[i].overlaps(placer.placed()[j])) << i << "," << j;
}

}  // namespace
