// The direction angle and the compass direction of a pipe, against angles worked by hand.
#include "export/engine/direction_engine.h"

#include <gtest/gtest.h>

#include <cmath>

using pz::exchange::CALC_AZIMUTH;
using pz::exchange::COMPASS_DIRECTION;

namespace {

struct AzimuthCase {
    double x1, y1, x2, y2;
    double angle;
};

TEST(CalcAzimuth, AnglesFromThePlusYDirectionTowardsPlusX) {
    const AzimuthCase cases[] = {
        {0, 0, 0, 5, 0},      {0, 0, 5, 0, 90},     {0, 0, 0, -5, 180},  {0, 0, -5, 0, 270},
        {0, 0, 1, 1, 45},     {0, 0, 1, -1, 135},   {0, 0, -1, -1, 225}, {0, 0, -1, 1, 315},
        {0, 0, 0, 0, 0},      {3, 4, 3, 4, 0},      {10, 20, 13, 24, 36.86989764584402},   // atan(3/4)
        {2, 2, 2, 7, 0},      {2, 2, -3, 2, 270},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(CALC_AZIMUTH(c.x1, c.y1, c.x2, c.y2), c.angle, 1e-12) << c.x2 << ", " << c.y2;
}

TEST(CalcAzimuth, DiagonalsAreExact) {
    EXPECT_EQ(CALC_AZIMUTH(0, 0, 1, 1), 45.0);
    EXPECT_EQ(CALC_AZIMUTH(0, 0, 1, -1), 135.0);
    EXPECT_EQ(CALC_AZIMUTH(0, 0, -1, -1), 225.0);
    EXPECT_EQ(CALC_AZIMUTH(0, 0, -1, 1), 315.0);
}

TEST(CalcAzimuth, JustWestOfPlusYStaysBelow360) {
    const double a = CALC_AZIMUTH(0, 0, -1, 1000);
    EXPECT_LT(a, 360.0);
    EXPECT_NEAR(a, 360 - std::atan(0.001) * 180 / (4 * std::atan(1.0)), 1e-9);   // 359.9427
}

struct CompassCase {
    double x1, y1;   // the other end; the structure stands at (100, 100)
    double angle;
    const char* word;
    const char* letter;
};

// Diagram positions: XD to the right, YD downwards; north is a smaller YD.
TEST(CompassDirection, SectorsAndTheirBounds) {
    const CompassCase cases[] = {
        {100, 50, 90, "NORTH", "N"},      // same XD, smaller YD
        {50, 100, 180, "WEST", "W"},      // same YD, smaller XD
        {100, 150, 270, "SOUTH", "S"},    // same XD, greater YD
        {150, 100, 0, "EAST", "E"},       // due east: 0, and east
        {150, 50, 45, "EAST", "E"},       // on the bound 45: east
        {50, 50, 135, "NORTH", "N"},      // 135: north
        {50, 150, 225, "WEST", "W"},      // 225: west
        {150, 150, 315, "SOUTH", "S"},    // 315: south
        {140, 130, 323.13010235415595, "EAST", "E"},   // 360 - atan(3/4)
        {60, 70, 143.13010235415598, "WEST", "W"},     // 180 - atan(3/4)
        {130, 60, 53.13010235415598, "NORTH", "N"},    // atan(4/3)
    };
    for (const auto& c : cases) {
        const auto d = COMPASS_DIRECTION(100, 100, c.x1, c.y1);
        EXPECT_NEAR(d.angle, c.angle, 1e-9) << c.x1 << ", " << c.y1;
        EXPECT_EQ(d.word, c.word) << c.x1 << ", " << c.y1;
        EXPECT_EQ(d.letter, c.letter) << c.x1 << ", " << c.y1;
    }
}

TEST(CompassDirection, CoincidingEndsHaveNoDirection) {
    const auto d = COMPASS_DIRECTION(0, 0, 0, 0);
    EXPECT_EQ(d.angle, 0.0);
    EXPECT_EQ(d.word, "?");
    EXPECT_EQ(d.letter, "?");
    EXPECT_EQ(COMPASS_DIRECTION(12.5, -3, 12.5, -3).word, "?");
}

}  // namespace
