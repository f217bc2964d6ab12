#include "hydraulics/engine/intensity.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pz {
namespace {

struct IntensityTest : ::testing::Test {
    void SetUp() override { reset_intensity_state(); }
    void TearDown() override { reset_intensity_state(); }
};

// Table with the end entries LOAD_USER_STORM adds: (0, I1), rows..., (99999, In).
std::vector<USER_STORM_POINT> with_ends(std::vector<USER_STORM_POINT> rows) {
    std::vector<USER_STORM_POINT> t;
    t.push_back({0.0f, rows.front().INTENSITY});
    t.insert(t.end(), rows.begin(), rows.end());
    t.push_back({99999.0f, rows.back().INTENSITY});
    return t;
}

TEST_F(IntensityTest, IdfEquationIsThePolynomialInLnT) {
    // A + B·L + C·L² + D·L³ worked by hand at t = 1 (L = 0), t = e (L = 1) and t = 20.
    EXPECT_FLOAT_EQ(idf_intensity(1.0f, 3.5f, 2.0f, 0.5f, 0.1f), 3.5f);
    EXPECT_NEAR(idf_intensity(std::exp(1.0f), 1.0f, 2.0f, 3.0f, 4.0f), 10.0f, 1e-5);
    const double L = std::log(20.0);   // 2.995732
    EXPECT_NEAR(idf_intensity(20.0f, 10.0f, -2.0f, 0.3f, -0.01f), 10.0 - 2.0 * L + 0.3 * L * L - 0.01 * L * L * L, 1e-5);
    EXPECT_FLOAT_EQ(idf_intensity(0.0f, 1, 1, 1, 1), -1.0f);
    EXPECT_FLOAT_EQ(idf_intensity(-3.0f, 1, 1, 1, 1), -1.0f);
}

TEST_F(IntensityTest, UserTableInterpolatesAndHoldsItsEnds) {
    const auto table = with_ends({{5.0f, 6.0f}, {10.0f, 5.0f}, {20.0f, 4.0f}});
    const struct { float t, expected; } cases[] = {
        {2.0f, 6.0f}, {5.0f, 6.0f}, {7.5f, 5.5f}, {15.0f, 4.5f}, {20.0f, 4.0f},
        {500.0f, 4.0f}, {99999.0f, 0.0f}, {-1.0f, 0.0f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(user_table_intensity(table, 3, c.t), c.expected) << c.t;
}

TEST_F(IntensityTest, UserTableEdgeShapes) {
    // One row holds everywhere from 0 up to 99999.
    const auto one = with_ends({{15.0f, 4.2f}});
    EXPECT_FLOAT_EQ(user_table_intensity(one, 1, 0.0f), 4.2f);
    EXPECT_FLOAT_EQ(user_table_intensity(one, 1, 60.0f), 4.2f);
    // A first row at time 0: duration 0 falls in the piece from the first row to the second.
    const auto zero_first = with_ends({{0.0f, 8.0f}, {10.0f, 6.0f}});
    EXPECT_FLOAT_EQ(user_table_intensity(zero_first, 2, 0.0f), 8.0f);
    EXPECT_FLOAT_EQ(user_table_intensity(zero_first, 2, 5.0f), 7.0f);
    // Nothing loaded: no crash, intensity 0.
    EXPECT_FLOAT_EQ(user_table_intensity({}, 0, 10.0f), 0.0f);
    CURRENT_INTENSITY_METHOD = 1;
    EXPECT_FLOAT_EQ(RAINFALL_INTENSITY(10.0f, 0, 0, 0, 0), 0.0f);
}

TEST_F(IntensityTest, BuiltInCurve) {
    const struct { float t, expected, tol; } cases[] = {
        {5.0f, 5.5f, 1e-6f}, {10.0f, 5.5f, 1e-6f}, {11.0f, 5.425f, 1e-5f}, {15.0f, 5.1f, 1e-5f},
        {45.0f, 2.85f, 1e-5f}, {75.0f, 2.0f, 1e-5f}, {299.0f, 0.6538889f, 1e-5f},
        // From 300 minutes on the curve holds its last value.
        {300.0f, 0.65f, 1e-6f}, {1440.0f, 0.65f, 1e-6f}, {-0.5f, 100.0f, 0.0f},
    };
    for (const auto& c : cases) EXPECT_NEAR(builtin_curve_intensity(c.t), c.expected, c.tol) << c.t;
}

TEST_F(IntensityTest, MethodSelectsTheSource) {
    USER_STORM = with_ends({{10.0f, 3.0f}});
    USER_STORM_COUNT = 1;
    CURRENT_INTENSITY_METHOD = 0;
    EXPECT_FLOAT_EQ(RAINFALL_INTENSITY(1.0f, 7.0f, 1.0f, 1.0f, 1.0f), 7.0f);
    CURRENT_INTENSITY_METHOD = 1;
    EXPECT_FLOAT_EQ(RAINFALL_INTENSITY(1.0f, 7.0f, 1.0f, 1.0f, 1.0f), 3.0f);
    CURRENT_INTENSITY_METHOD = 2;
    EXPECT_FLOAT_EQ(RAINFALL_INTENSITY(1.0f, 7.0f, 1.0f, 1.0f, 1.0f), 5.5f);
    CURRENT_INTENSITY_METHOD = 3;
    EXPECT_FLOAT_EQ(RAINFALL_INTENSITY(1.0f, 7.0f, 1.0f, 1.0f, 1.0f), 0.0f);
}

}  // namespace
}  // namespace pz
