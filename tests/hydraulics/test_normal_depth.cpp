#include "hydraulics/engine/normal_depth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace pz {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Independent section geometry in double precision: area and wetted perimeter at depth y.
struct Geometry {
    double area, perimeter;
};

Geometry circle(double diameter, double y) {
    const double r = diameter / 2.0;
    const double theta = 2.0 * std::acos(1.0 - y / r);
    return {r * r / 2.0 * (theta - std::sin(theta)), r * theta};
}

Geometry trapezoid(double z1, double bottom, double z2, double y) {
    return {y * bottom + (z1 + z2) * y * y / 2.0,
            bottom + y * std::sqrt(1.0 + z1 * z1) + y * std::sqrt(1.0 + z2 * z2)};
}

double section_factor(const Geometry& g) { return g.area * std::pow(g.area / g.perimeter, 2.0 / 3.0); }

// Depth at which Manning's equation with 1.49 carries q, by bisection to 1e-9 ft on [0, top].
double manning_depth(const std::function<Geometry(double)>& section, double q, double n, double s, double top) {
    double lo = 0.0, hi = top;
    while (hi - lo > 1e-9) {
        const double mid = (lo + hi) / 2.0;
        const double carried = 1.49 / n * section_factor(section(mid)) * std::sqrt(s);
        (carried > q ? hi : lo) = mid;
    }
    return (lo + hi) / 2.0;
}

struct Found {
    float depth = -1.0f, velocity = -1.0f, area = -1.0f, perimeter = -1.0f, tolerance = 0.001f;
    int iterations = -1;
};

Found pipe(float diameter, float q, float n, float s) {
    Found f;
    NORMAL_DEPTH(Section{0, diameter, diameter, 0, {0, 0, 0, 0, 0, 0, 0}}, q, n, s, f.depth, f.velocity, f.area, f.perimeter, f.tolerance, f.iterations);
    return f;
}

Found ditch(int type, double d0, double d1, double d2, float height, float q, float n, float s) {
    Found f;
    NORMAL_DEPTH(Section{2, 0.0f, height, type, {d0, d1, d2, 0, 0, 0, 0}}, q, n, s, f.depth, f.velocity, f.area, f.perimeter, f.tolerance, f.iterations);
    return f;
}

// The search stops once the section factor F is within 0.001 of its target T = Q·n/(1.49·√S): the
// depth found must lie between the exact Manning depths of F = T - 0.001 and F = T + 0.001, and the
// velocity is the flow over the area at that depth.
void expect_within_tolerance(const std::function<Geometry(double)>& section, const Found& f, float q, float n,
                             float s, double top) {
    const double tol = 0.001 + 1e-6;   // and the single-precision rounding of the depth
    const double per_factor = 1.49 / n * std::sqrt(static_cast<double>(s));
    const double target = q / per_factor;
    const double exact = manning_depth(section, q, n, s, top);
    const double low = manning_depth(section, std::max(0.0, target - tol) * per_factor, n, s, top);
    const double high = manning_depth(section, (target + tol) * per_factor, n, s, top);
    EXPECT_NEAR(section_factor(section(f.depth)), target, tol) << "q " << q;
    EXPECT_GE(f.depth, low) << "q " << q << " exact " << exact;
    EXPECT_LE(f.depth, high) << "q " << q << " exact " << exact;
    EXPECT_NEAR(f.velocity, q / section(f.depth).area, 1e-5 * f.velocity) << "q " << q;
}

TEST(NormalDepth, CircularPipesAgreeWithManning) {
    const struct { float d, q, n, s; } cases[] = {
        {1.5f, 3.0f, 0.013f, 0.005f}, {2.0f, 10.0f, 0.012f, 0.01f}, {3.0f, 2.0f, 0.013f, 0.001f},
        {1.0f, 0.2f, 0.024f, 0.02f},  {4.0f, 60.0f, 0.013f, 0.003f},
    };
    for (const auto& c : cases) {
        const auto section = [&](double y) { return circle(c.d, y); };
        const Found f = pipe(c.d, c.q, c.n, c.s);
        expect_within_tolerance(section, f, c.q, c.n, c.s, 0.938 * c.d);   // below the capacity peak
        EXPECT_NEAR(f.area, section(f.depth).area, 1e-4);
        EXPECT_NEAR(f.perimeter, section(f.depth).perimeter, 1e-4);
    }
}

TEST(NormalDepth, TrapezoidalDitchesAgreeWithManning) {
    const struct { double z1, b, z2; float q, n, s; } cases[] = {
        {3, 2, 3, 20.0f, 0.03f, 0.002f}, {2, 0, 2, 5.0f, 0.025f, 0.01f}, {4, 6, 2, 100.0f, 0.035f, 0.0005f},
        {0, 4, 0, 8.0f, 0.015f, 0.001f},
    };
    for (const auto& c : cases) {
        const auto section = [&](double y) { return trapezoid(c.z1, c.b, c.z2, y); };
        // The record's height of a ditch plays no part: the search runs from 0 to 40 ft.
        const Found f = ditch(0, c.z1, c.b, c.z2, 0.0f, c.q, c.n, c.s);
        expect_within_tolerance(section, f, c.q, c.n, c.s, 40.0);
    }
}

TEST(NormalDepth, ZeroSlopeLeavesDepthAndVelocity) {
    Found f;
    f.depth = 0.7f;
    f.velocity = 3.0f;
    f.tolerance = 0.0f;
    NORMAL_DEPTH(Section{0, 1.5f, 1.5f, 0, {0, 0, 0, 0, 0, 0, 0}}, 3.0f, 0.013f, 0.0f, f.depth, f.velocity, f.area, f.perimeter, f.tolerance, f.iterations);
    EXPECT_EQ(f.depth, 0.7f);
    EXPECT_EQ(f.velocity, 3.0f);
    EXPECT_EQ(f.area, 0.0f);
    EXPECT_EQ(f.perimeter, 0.0f);
    EXPECT_EQ(f.iterations, 0);
    EXPECT_EQ(f.tolerance, 0.001f);   // the replacement reaches the caller
}

TEST(NormalDepth, SlopeSignDoesNotMatter) {
    const Found down = pipe(1.5f, 3.0f, 0.013f, 0.005f);
    const Found up = pipe(1.5f, 3.0f, 0.013f, -0.005f);
    EXPECT_EQ(down.depth, up.depth);
    EXPECT_EQ(down.velocity, up.velocity);
    EXPECT_EQ(down.area, up.area);
}

TEST(NormalDepth, StartDepthWithinToleranceNeedsNoHalving) {
    // Half full 2 ft pipe: A = π/2, R = 0.5, so F = (π/2)·0.5^(2/3); choose Q to match it.
    const double f_half = kPi / 2.0 * std::pow(0.5, 2.0 / 3.0);
    const float q = static_cast<float>(f_half * 1.49 * std::sqrt(0.004) / 0.013);
    const Found f = pipe(2.0f, q, 0.013f, 0.004f);
    EXPECT_EQ(f.iterations, 0);
    EXPECT_EQ(f.depth, 1.0f);
}

TEST(NormalDepth, FlowBeyondTheSectionRunsOutTheHalvings) {
    const Found f = pipe(1.0f, 50.0f, 0.013f, 0.001f);
    EXPECT_EQ(f.iterations, 501);
    EXPECT_NEAR(f.depth, 1.0f, 1e-5);
}

TEST(NormalDepth, NoSectionGivesZeroDepthAndVelocity) {
    const Found f = pipe(0.0f, 2.0f, 0.013f, 0.01f);
    EXPECT_EQ(f.iterations, 501);
    EXPECT_EQ(f.depth, 0.0f);
    EXPECT_EQ(f.velocity, 0.0f);
    EXPECT_EQ(f.perimeter, 0.0f);
}

TEST(NormalDepth, ZeroFlowStopsAtTheFirstSmallSectionFactor) {
    const Found f = pipe(1.5f, 0.0f, 0.013f, 0.005f);
    EXPECT_EQ(f.velocity, 0.0f);
    EXPECT_GT(f.iterations, 0);
    EXPECT_LT(section_factor(circle(1.5, f.depth)), 0.001);
    // The halving before the last one still had a factor at or above the tolerance.
    EXPECT_GE(section_factor(circle(1.5, 2.0 * f.depth)), 0.001);
}

TEST(NormalDepth, RoundDitchStartsJustBelowItsRadius) {
    // Radius 3: the search starts at 2.997 ft; a flow that matches that depth needs no halving.
    const double f_start = section_factor(circle(6.0, 2.997));
    const float q = static_cast<float>(f_start * 1.49 * std::sqrt(0.002) / 0.02);
    const Found f = ditch(3, 3.0, 0, 0, 0.0f, q, 0.02f, 0.002f);
    EXPECT_EQ(f.iterations, 0);
    EXPECT_FLOAT_EQ(f.depth, 2.997f);
}

}  // namespace
}  // namespace pz
