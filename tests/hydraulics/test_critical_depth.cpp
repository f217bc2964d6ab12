#include "hydraulics/engine/critical_depth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <random>

namespace pz {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kGravity = 32.16;
// The worked example gives its depth to four decimals; the single-precision sum of the steps
// lies 7e-6 ft below 0.795 there.
constexpr double kFourDecimals = 5e-5;

struct Search {
    float depth = -1;
    float step = 0.001f;
    int count = -1;
};

Search critical(int kind, float width, float height, float flow, float step = 0.001f, int type = 0, double d0 = 0,
                double d1 = 0, double d2 = 0) {
    Search s;
    s.step = step;
    CRITICAL_DEPTH(Section{kind, width, height, type, {d0, d1, d2, 0, 0, 0, 0}}, flow, s.depth, s.step, s.count);
    return s;
}

// Depth of least specific energy y + Q²/(2 g A²) by golden-section search to 1e-9 ft.
double least_energy_depth(const std::function<double(double)>& area, double flow, double lo, double hi) {
    auto energy = [&](double y) { return y + flow * flow / (2 * kGravity * area(y) * area(y)); };
    const double ratio = (std::sqrt(5.0) - 1) / 2;
    while (hi - lo > 1e-9) {
        const double a = hi - ratio * (hi - lo);
        const double b = lo + ratio * (hi - lo);
        (energy(a) < energy(b) ? hi : lo) = energy(a) < energy(b) ? b : a;
    }
    return (lo + hi) / 2;
}

double circle_area(double diameter, double y) {
    const double r = diameter / 2;
    const double theta = 2 * std::acos(1 - y / r);
    return r * r / 2 * (theta - std::sin(theta));
}

TEST(CriticalDepth, BoxDitchWorkedExample) {
    const Search s = critical(2, 0, 2, 8.02f, 0.001f, 2, 2);
    EXPECT_NEAR(s.depth, 0.7945, kFourDecimals);
    EXPECT_EQ(s.count, 795);
    // Exact critical depth of a rectangle, (q²/g)^(1/3) with q the flow per unit width.
    EXPECT_NEAR(std::cbrt(4.01 * 4.01 / kGravity), 0.7937, 1e-4);
}

// A deep box ditch, 10 ft wide at 9318 cfs: yc = (Q² / (g b²))^(1/3) = (9318² / (32.16 x 100))^(1/3)
// = 30.00 ft. So deep, the single-precision energy (about 45 ft) is held to 4e-6 ft, and near the
// least the true energy falls by less than that per 0.001 ft step: with E'' = 3 / yc = 0.1 per ft,
// where |y - yc| < 4e-3 / 0.1 = 0.04 ft. Equal energies there are a plateau, not a rise: the
// search passes them and stops at a rounded rise within 0.04 ft of yc (stopping at the first
// plateau would leave it about 0.05 ft short).
TEST(CriticalDepth, APlateauOfEqualEnergiesDoesNotStopTheSearch) {
    const double q = 9318.0 / 10.0;
    const double yc = std::cbrt(q * q / kGravity);
    ASSERT_NEAR(yc, 30.0, 0.01);
    const Search fast = critical(2, 0, 0, 9318.0f, 0.001f, 2, 10.0);
    EXPECT_NEAR(fast.depth, yc, 0.04);
    Search steps;
    CRITICAL_DEPTH_BY_STEPS(Section{2, 0, 0, 2, {10.0, 0, 0, 0, 0, 0, 0}}, 9318.0f, steps.depth, steps.step, steps.count);
    EXPECT_NEAR(steps.depth, yc, 0.04);
    EXPECT_EQ(fast.depth, steps.depth);
    EXPECT_EQ(fast.count, steps.count);
}

TEST(CriticalDepth, DitchSearchesUpTo40FeetWhateverTheRecordHeight) {
    for (float height : {0.0f, 0.5f, 2.0f}) {
        const Search s = critical(2, 0, height, 8.02f, 0.001f, 2, 2);
        EXPECT_NEAR(s.depth, 0.7945, kFourDecimals);
        EXPECT_EQ(s.count, 795);
    }
    // A box 1 ft wide whose critical depth is 50 ft: the search runs to 40 ft without a rise.
    const Search deep = critical(2, 0, 0, static_cast<float>(std::sqrt(kGravity * 50 * 50 * 50)), 0.001f, 2, 1);
    EXPECT_GT(deep.count, 39000);
    EXPECT_GT(deep.depth, 40.0f);
    EXPECT_LT(deep.depth, 40.01f);
}

TEST(CriticalDepth, StepNotPositiveBecomesOneThousandth) {
    for (float step : {0.0f, -1.0f}) {
        const Search s = critical(2, 0, 2, 8.02f, step, 2, 2);
        EXPECT_EQ(s.step, 0.001f);
        EXPECT_NEAR(s.depth, 0.7945, kFourDecimals);
    }
}

TEST(CriticalDepth, PipeLowerThanTheStepEvaluatesNothing) {
    const Search s = critical(0, 0, 0.0005f, 3, 0.001f);
    EXPECT_EQ(s.count, 0);
    EXPECT_EQ(s.depth, 0.001f);
}

TEST(CriticalDepth, ZeroFlowStopsAtTheSecondDepth) {
    const Search s = critical(0, 0, 2, 0, 0.001f);
    EXPECT_EQ(s.count, 2);
    EXPECT_FLOAT_EQ(s.depth, 0.0015f);
}

TEST(CriticalDepth, EnergyStillFallingAtTheCrown) {
    const Search s = critical(1, 3, 2, 1000, 0.001f);
    EXPECT_EQ(s.count, 1999);
    EXPECT_FLOAT_EQ(s.depth, 2.0000374f);
}

TEST(CriticalDepth, AgreesWithTheLeastSpecificEnergyWithinOneStep) {
    struct Case {
        const char* name;
        Search s;
        std::function<double(double)> area;
        double flow, top;
    } cases[] = {
        {"circle 2 ft, 3 cfs", critical(0, 0, 2, 3), [](double y) { return circle_area(2, y); }, 3, 2},
        {"circle 3 ft, 20 cfs", critical(0, 0, 3, 20), [](double y) { return circle_area(3, y); }, 20, 3},
        {"circle 1.25 ft, 1 cfs", critical(0, 0, 1.25f, 1), [](double y) { return circle_area(1.25, y); }, 1, 1.25},
        {"trapezoid 2:1 4 wide 2:1, 50 cfs", critical(2, 0, 0, 50, 0.001f, 0, 2, 4, 2),
         [](double y) { return 4 * y + 2 * y * y; }, 50, 40},
        {"V 3:1 3:1, 5 cfs", critical(2, 0, 0, 5, 0.001f, 1, 3, 3), [](double y) { return 3 * y * y; }, 5, 40},
        {"round radius 1, 2 cfs", critical(2, 0, 0, 2, 0.001f, 3, 1), [](double y) { return circle_area(2, y); }, 2,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double exact = least_energy_depth(c.area, c.flow, 1e-4, c.top * 0.999);
        EXPECT_GE(c.s.depth, exact - 1e-6);
        EXPECT_LE(c.s.depth, exact + 0.001 + 1e-6);
    }
}

}  // namespace
}  // namespace pz

namespace pz {
namespace {

// One search by both methods; every output must agree bit for bit.
struct Case {
    int kind;
    float width, height;
    int type;
    double d[7];
    float flow, step;
};

::testing::AssertionResult same_as_stepping(const Case& c) {
    float fast_depth = -1, slow_depth = -1, fast_step = c.step, slow_step = c.step;
    int fast_count = -1, slow_count = -1;
    CRITICAL_DEPTH(Section{c.kind, c.width, c.height, c.type, {c.d[0], c.d[1], c.d[2], c.d[3], c.d[4], c.d[5], c.d[6]}}, c.flow, fast_depth, fast_step, fast_count);
    CRITICAL_DEPTH_BY_STEPS(Section{c.kind, c.width, c.height, c.type, {c.d[0], c.d[1], c.d[2], c.d[3], c.d[4], c.d[5], c.d[6]}}, c.flow, slow_depth, slow_step, slow_count);
    if (std::memcmp(&fast_depth, &slow_depth, sizeof(float)) == 0 && fast_step == slow_step && fast_count == slow_count)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "kind " << c.kind << " width " << c.width << " height " << c.height
                                         << " type " << c.type << " d0 " << c.d[0] << " d1 " << c.d[1] << " d2 "
                                         << c.d[2] << " flow " << c.flow << " step " << c.step << ": depth "
                                         << fast_depth << " vs " << slow_depth << ", steps " << fast_count << " vs "
                                         << slow_count;
}

TEST(CriticalDepthSearch, GivesTheSteppingsDepthAndCountOnThousandsOfRandomSections) {
    std::mt19937 random(11);
    auto uniform = [&random](double lo, double hi) { return lo + (hi - lo) * (random() / 4294967296.0); };
    int checked = 0;
    for (int i = 0; i < 3000; ++i) {
        Case c{};
        c.kind = static_cast<int>(random() % 3);
        c.height = static_cast<float>(uniform(0.5, 10));
        c.width = static_cast<float>(c.height * uniform(1, 1.6));
        c.type = static_cast<int>(random() % 6);
        for (double& d : c.d) d = uniform(0, 4);
        if (c.kind == 2 && c.type == 3) c.d[0] = uniform(0.5, 3);
        c.step = i % 10 == 0 ? 0.01f : 0.001f;
        // Flows from a trickle to far beyond the full section (critical depth near the crown or
        // at the search limit); one in ten none at all.
        const double full = 3.0 * c.height * c.height * std::sqrt(c.height);
        c.flow = i % 10 == 5 ? 0.0f : static_cast<float>(full * std::pow(10.0, uniform(-4, 0.7)));
        EXPECT_TRUE(same_as_stepping(c));
        ++checked;
    }
    EXPECT_EQ(checked, 3000);
}

// The sections whose runs are skipped (circles and the trapezoid, V, box and round ditches) over
// wide ranges: sizes from 0.2 to 12 ft, slopes and widths from 0 to 10, flows from 1e-5 of the
// full flow to ten times it (log-uniform), and uncommon steps, so that runs are aimed at the small
// and the large and some of them fail.
TEST(CriticalDepthSearch, GivesTheSteppingsResultOverAWideTableOfSkippedSections) {
    std::mt19937 random(29);
    auto uniform = [&random](double lo, double hi) { return lo + (hi - lo) * (random() / 4294967296.0); };
    const float steps[] = {0.001f, 0.001f, 0.001f, 0.0005f, 0.002f, 0.0037f, 0.01f};
    for (int i = 0; i < 2500; ++i) {
        Case c{};
        const double size = std::exp(uniform(std::log(0.2), std::log(12.0)));
        if (i % 5 < 2) {
            c.kind = 0;
            c.height = c.width = static_cast<float>(size);
        } else {
            c.kind = 2;
            c.type = static_cast<int>(random() % 4);
            for (double& d : c.d) d = random() % 8 == 0 ? 0.0 : uniform(0, 10) * uniform(0, 1);
            if (c.type >= 2) c.d[0] = size / 2;
        }
        c.step = steps[random() % std::size(steps)];
        const double full = 3.0 * size * size * std::sqrt(size);
        c.flow = static_cast<float>(full * std::pow(10.0, uniform(-5, 1)));
        EXPECT_TRUE(same_as_stepping(c));
    }
}

TEST(CriticalDepthSearch, GivesTheSteppingsResultOnPlateausAndDegenerateSections) {
    const Case cases[] = {
        {0, 1, 1, 0, {}, 1e-6f, 0.001f},            // a plateau of energy y from the start
        {0, 3, 3, 0, {}, 150.0f, 0.001f},           // critical depth next to the crown
        {0, 0, 0, 0, {}, 5.0f, 0.001f},             // no section at all
        {0, 2, 2, 0, {}, -4.0f, 0.001f},            // a negative flow
        {2, 0, 0, 0, {0, 0, 0}, 5.0f, 0.001f},      // a ditch without width or slopes
        {2, 0, 0, 2, {1e-3}, 5.0f, 0.001f},         // a very narrow box
        {2, 0, 0, 0, {2, 10, 2}, 0.01f, 0.001f},    // a wide shallow trapezoid
        {2, 0, 0, 3, {1}, 400.0f, 0.001f},          // a round ditch over full
        {2, 0, 0, 5, {4, 0.1, 0.5, 0, 0.1, 4, 0.5}, 2.0f, 0.001f},   // banks with breaks
        {1, 3, 2, 0, {}, 20.0f, 0.001f},            // an elliptical pipe
        {0, 4, 4, 0, {}, 50.0f, 0.0f},              // the default step
    };
    for (const Case& c : cases) EXPECT_TRUE(same_as_stepping(c));
}

// The sums of the stepping found without adding step after step, against the additions themselves:
// steps of 0.001 and 0.01 ft, steps that are odd multiples of half the spacing of the floats in a
// binade (32769 x 2^-26 between 0.25 and 0.5 ft, where the spacing is 2^-25: every sum there is a
// tie rounded to even), steps lost in the rounding, a step down (added one by one), and starts at
// zero and below the normal floats.
TEST(DepthAfterSteps, GivesTheSumsOfTheSteppingBitForBit) {
    std::mt19937 random(5);
    const float steps[] = {0.001f, 0.01f, std::ldexp(32769.0f, -26), std::ldexp(32771.0f, -26),
                           std::ldexp(3.0f, -27), 1e-9f, 1e-42f, 3.0f, -0.001f};
    const float starts[] = {0.0f, 1e-40f, 0.001f, 0.2499f, 0.25f, 0.3f, 0.9999f, 37.5f, 1e6f};
    int checked = 0;
    for (float step : steps) {
        for (float start : starts) {
            for (int count : {0, 1, 2, 7, 255, 510, 4000}) {
                float y = start;
                for (int i = 0; i < count; ++i) y += step;
                const float fast = DEPTH_AFTER_STEPS(start, step, count);
                EXPECT_EQ(std::memcmp(&fast, &y, sizeof y), 0)
                    << "start " << start << " step " << step << " count " << count << ": " << fast << " vs " << y;
                ++checked;
            }
            // Starts at odd and even multiples of the spacing in the binade of the ties.
            const float odd = std::ldexp(static_cast<float>(8388609 + 2 * (random() % 1000)), -25);
            float y = odd;
            for (int i = 0; i < 300; ++i) y += step;
            const float fast = DEPTH_AFTER_STEPS(odd, step, 300);
            EXPECT_EQ(std::memcmp(&fast, &y, sizeof y), 0) << "start " << odd << " step " << step;
        }
    }
    EXPECT_EQ(checked, 9 * 9 * 7);
}

}  // namespace
}  // namespace pz
