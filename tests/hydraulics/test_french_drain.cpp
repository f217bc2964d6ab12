#include "hydraulics/engine/french_drain.h"

#include <gtest/gtest.h>

#include <vector>

namespace pz {
namespace {

struct Drain {
    float height = 1.5f;
    double outside = 20.0;
    double length = 100.0;
    float flow = 10.0f;
    float n = 0.013f;
    double k1 = 0.001, k2 = 0.0005, k3 = 0.0;
    double d1 = 6.0, d2 = 8.0, d3 = 8.0;
    float hgl_up = 12.0f;
    float fl_up = 9.5f;
    double ground = 15.0;
    double gw = 10.0;
};

struct Result {
    double r1 = -99.0, reduction = -99.0, steps = -99.0;
    int failed = 99;
    std::vector<std::string> lines;
};

Result run(const Drain& d) {
    Result r;
    VARIED_FLOW_FRICTION("FD-1    ", d.height, d.outside, d.length, d.flow, d.n, d.k1, d.k2, d.k3, r.r1, d.d1,
                         d.d2, d.d3, d.hgl_up, d.fl_up, d.ground, d.gw, r.reduction, r.failed, r.steps,
                         [&](const std::string& line) { r.lines.push_back(line); });
    return r;
}

TEST(FrenchDrain, StepCountFollowsTheDrainLength) {
    const struct { double length; int steps; } cases[] = {{10, 25}, {100, 36}, {393.3, 79}, {400, 80}, {1000, 80}};
    for (const auto& c : cases) EXPECT_EQ(french_drain_step_count(c.length), c.steps) << c.length;
}

TEST(FrenchDrain, WithoutFrictionTheSeepageIsTheWallFormulaTimesLength) {
    // n so small that the grade line stays level: H = 12 - 10 = 2 ft along the whole drain.
    // R1 = 10 - (15 - 6) = 1; per foot 2·0.001·2·(1 + 1) + 2·0.0005·(8 - 6)·2 = 0.012 cfs/ft.
    Drain d;
    d.n = 1e-6f;
    const Result r = run(d);
    EXPECT_EQ(r.failed, 0);
    EXPECT_DOUBLE_EQ(r.r1, 1.0);
    EXPECT_DOUBLE_EQ(r.steps, 36.0);
    EXPECT_NEAR(r.reduction, 1.2, 1e-6);
    ASSERT_EQ(r.lines.size(), 1u);
}

TEST(FrenchDrain, FrictionLowersTheHeadAndTheSeepage) {
    // With n = 0.013 the grade line falls along the drain, so less water leaves than at a level 2 ft head.
    const Result r = run(Drain{});
    EXPECT_EQ(r.failed, 0);
    EXPECT_GT(r.reduction, 0.0);
    EXPECT_LT(r.reduction, 1.2);
}

TEST(FrenchDrain, RefusesWithoutTouchingTheOtherOutputs) {
    std::vector<Drain> bad(6);
    bad[0].n = 0.0f;
    bad[1].flow = 0.0f;
    bad[2].height = 0.0f;
    bad[3].length = 0.0;
    bad[4].gw = 12.5;          // ground water above the upstream grade line
    bad[5].flow = -1.0f;
    for (const Drain& d : bad) {
        const Result r = run(d);
        EXPECT_EQ(r.failed, -1);
        EXPECT_EQ(r.reduction, 0.0);
        EXPECT_EQ(r.r1, -99.0);
        EXPECT_EQ(r.steps, -99.0);
        EXPECT_TRUE(r.lines.empty());
    }
}

TEST(FrenchDrain, GroundWaterAtTheGradeLineReturnsFlow) {
    // Head 0 at the drain's start less the friction over half the outside length: negative seepage.
    Drain d;
    d.gw = 12.0;
    const Result r = run(d);
    EXPECT_EQ(r.failed, 0);
    EXPECT_LT(r.reduction, 0.0);
    // All conductivities 0: nothing seeps, the line is still written.
    d.k1 = d.k2 = d.k3 = 0.0;
    const Result none = run(d);
    EXPECT_EQ(none.reduction, 0.0);
    EXPECT_EQ(none.lines.size(), 1u);
}

TEST(FrenchDrain, DiagnosticLineHasFixedFields) {
    Drain d;
    d.n = 1e-6f;
    d.length = 10.0;
    const Result r = run(d);
    ASSERT_EQ(r.lines.size(), 1u);
    const std::string& line = r.lines[0];
    ASSERT_EQ(line.size(), 98u);
    EXPECT_EQ(line.substr(0, 8), "FD-1    ");
    EXPECT_EQ(line.substr(8, 4), "1.50");
    EXPECT_EQ(line.substr(12, 4), "  20");
    EXPECT_EQ(line.substr(16, 4), "  10");
    EXPECT_EQ(line.substr(20, 6), " 10.00");
    EXPECT_EQ(line.substr(26, 6), "0.0000");   // n = 0.000001
    EXPECT_EQ(line.substr(32, 6), "0.0010");
    EXPECT_EQ(line.substr(38, 6), "  2.00");   // head of the last step
    EXPECT_EQ(line.substr(86, 6), " FALSE");
    EXPECT_EQ(line.substr(92, 6), "  25.0");
}

}  // namespace
}  // namespace pz
