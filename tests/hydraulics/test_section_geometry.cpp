#include "hydraulics/engine/section_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

namespace pz {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct Measured {
    float area = -1, perimeter = -1, radius = -1;
};

Measured geometry(int kind, float width, float height, float depth, int type = 0, double d0 = 0, double d1 = 0,
                 double d2 = 0, double d3 = 0, double d4 = 0, double d5 = 0, double d6 = 0) {
    Measured s;
    SECTION_GEOMETRY(pz::Section{kind, width, height, type, {d0, d1, d2, d3, d4, d5, d6}}, depth, s.area, s.perimeter, s.radius);
    return s;
}

Measured ditch(int type, float depth, double d0 = 0, double d1 = 0, double d2 = 0, double d3 = 0, double d4 = 0,
              double d5 = 0, double d6 = 0) {
    return geometry(2, 0, 0, depth, type, d0, d1, d2, d3, d4, d5, d6);
}

void expect_section(const Measured& s, double area, double perimeter, double tolerance = 1e-5) {
    EXPECT_NEAR(s.area, area, tolerance * std::max(1.0, area));
    EXPECT_NEAR(s.perimeter, perimeter, tolerance * std::max(1.0, perimeter));
    EXPECT_NEAR(s.radius, perimeter > 0 ? area / perimeter : 0.0, tolerance);
}

// Area under a top width T(h) from 0 to y (Simpson's rule), for ditches checked against their banks.
double integrate(const std::function<double(double)>& top_width, double y) {
    const int n = 2000;
    const double h = y / n;
    double sum = top_width(0) + top_width(y);
    for (int i = 1; i < n; ++i) sum += top_width(i * h) * (i % 2 ? 4 : 2);
    return sum * h / 3;
}

TEST(ArcCos, ValuesInsideAndOutsideTheRange) {
    EXPECT_NEAR(ARCCOS(0), kPi / 2, 1e-12);
    EXPECT_NEAR(ARCCOS(0.5), kPi / 3, 1e-12);
    EXPECT_EQ(ARCCOS(1), 0);
    EXPECT_NEAR(ARCCOS(-1), kPi, 1e-12);
    EXPECT_EQ(ARCCOS(1.5), 0);
    EXPECT_EQ(ARCCOS(-1.5), 0);
}

TEST(SectionGeometry, NoDepthNoKindNoShapeGiveZeros) {
    for (float depth : {0.0f, -1.0f}) {
        for (int kind : {0, 1, 2}) expect_section(geometry(kind, 2, 2, depth, 2, 4), 0, 0);
    }
    expect_section(geometry(3, 2, 2, 1), 0, 0);
    expect_section(geometry(-1, 2, 2, 1), 0, 0);
    expect_section(ditch(6, 1, 4), 0, 0);
    expect_section(ditch(-1, 1, 4), 0, 0);
}

TEST(SectionGeometry, SectionsWithoutTheirDimensionGiveZeros) {
    expect_section(geometry(0, 2, 0, 1), 0, 0);
    expect_section(geometry(1, 2, 0, 1), 0, 0);
    expect_section(ditch(3, 1, 0), 0, 0);
}

TEST(SectionGeometry, CircularPipeAgreesWithClosedForm) {
    for (double diameter : {0.5, 1.25, 2.0, 6.0}) {
        for (double fraction : {0.01, 0.1, 0.25, 0.5, 0.7, 0.9, 0.99}) {
            const double y = static_cast<float>(fraction * diameter);
            const double r = diameter / 2;
            const double theta = 2 * std::acos(1 - y / r);
            SCOPED_TRACE(testing::Message() << "D " << diameter << " y " << y);
            expect_section(geometry(0, 99, static_cast<float>(diameter), static_cast<float>(y)),
                           r * r / 2 * (theta - std::sin(theta)), r * theta);
        }
    }
}

TEST(SectionGeometry, CircularPipeHalfFull) {
    expect_section(geometry(0, 0, 2, 1), kPi / 2, kPi);
    EXPECT_NEAR(geometry(0, 0, 2, 1).radius, 0.5, 1e-6);
}

TEST(SectionGeometry, CircularPipeAtAndAboveFullDepthIsFull) {
    for (float depth : {2.0f, 2.5f, 100.0f}) expect_section(geometry(0, 0, 2, depth), kPi, 2 * kPi);
}

TEST(SectionGeometry, EllipticalPipeUsesTheRatioTable) {
    const double full_area = kPi * 3 * 2 / 4;
    const double full_perimeter = kPi * (3 + 2) / 2.0;
    expect_section(geometry(1, 3, 2, 1), full_area * 0.5, full_perimeter * 0.888689);
    expect_section(geometry(1, 3, 2, 0.5f), full_area * 0.1882205, full_perimeter * 0.696701);
    expect_section(geometry(1, 3, 2, 0.2f), full_area * 0.039513, full_perimeter * 0.471431);
    for (float depth : {2.0f, 3.0f}) expect_section(geometry(1, 3, 2, depth), full_area, full_perimeter);
}

TEST(SectionGeometry, DitchShapes) {
    const double sqrt10 = std::sqrt(10.0);
    struct Case {
        const char* name;
        Measured s;
        double area, perimeter;
    } cases[] = {
        {"box 4 at 1", ditch(2, 1, 4), 4, 6},
        {"trapezoid of flat banks is a box", ditch(0, 1.5f, 0, 3, 0), 4.5, 6},
        {"trapezoid 2:1 4 wide 3:1 at 2", ditch(0, 2, 2, 4, 3), 2 * 4 + 2 * 4 / 2.0 + 3 * 4 / 2.0,
         2 * std::sqrt(5.0) + 4 + 2 * sqrt10},
        {"V 3:1 3:1 at 1", ditch(1, 1, 3, 3), 3, 2 * sqrt10},
        {"round radius 1 at 1", ditch(3, 1, 1), kPi / 2, kPi},
        {"round radius 1 at and above 2 is full", ditch(3, 2, 1), kPi, 2 * kPi},
        {"round radius 1 above 2", ditch(3, 3, 1), kPi, 2 * kPi},
        {"3-sided at its break is the trapezoid", ditch(4, 1, 2, 4, 3, 1, 1), 4 + 1 + 1.5,
         std::sqrt(5.0) + 4 + sqrt10},
        {"4-sided below both breaks is a trapezoid", ditch(5, 1, 9, 2, 5, 4, 3, 9, 5), 4 + 1 + 1.5,
         std::sqrt(5.0) + 4 + sqrt10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expect_section(c.s, c.area, c.perimeter);
    }
}

TEST(SectionGeometry, BrokenBanksAgreeWithTheirTopWidth) {
    // 3-sided: first bank 2:1, bottom 4, second bank 3:1 up to 0.5, then 1:1.
    const double y = 1.75;
    auto top3 = [](double h) { return 4 + 2 * h + (h <= 0.5 ? 3 * h : 1.5 + (h - 0.5)); };
    expect_section(ditch(4, static_cast<float>(y), 2, 4, 3, 1, 0.5), integrate(top3, y),
                   std::sqrt(5.0) * y + 4 + 0.5 * std::sqrt(10.0) + (y - 0.5) * std::sqrt(2.0));
    // 4-sided: first bank 4:1 below 0.6 then 1:1; bottom 3; second bank 2:1 below 1.0 then 6:1.
    auto top4 = [](double h) {
        return 3 + (h <= 0.6 ? 4 * h : 2.4 + (h - 0.6)) + (h <= 1.0 ? 2 * h : 2 + 6 * (h - 1.0));
    };
    expect_section(ditch(5, static_cast<float>(y), 1, 4, 0.6, 3, 2, 6, 1.0), integrate(top4, y),
                   0.6 * std::sqrt(17.0) + (y - 0.6) * std::sqrt(2.0) + 3 + std::sqrt(5.0) +
                       (y - 1.0) * std::sqrt(37.0));
}

TEST(SectionGeometry, BrokenBankJoinsWithoutAStep) {
    const Measured at = ditch(4, 1, 2, 4, 3, 1, 1);
    const Measured above = ditch(4, std::nextafter(1.0f, 2.0f), 2, 4, 3, 1, 1);
    EXPECT_NEAR(above.area, at.area, 1e-5);
    EXPECT_NEAR(above.perimeter, at.perimeter, 1e-5);
}

// The area alone is the area of the full computation, bit for bit: circles of many sizes at depths
// from none through full to over full, a circle without a diameter, and the other kinds.
TEST(SectionArea, IsTheAreaOfTheFullGeometry) {
    const Section sections[] = {
        {0, 1, 1, 0, {}},       {0, 0.5f, 0.5f, 0, {}}, {0, 7.25f, 7.25f, 0, {}}, {0, 0, 0, 0, {}},
        {0, 2, -2, 0, {}},      {1, 3, 2, 0, {}},       {2, 0, 0, 0, {2, 4, 3}},  {2, 0, 0, 3, {1.5}},
        {2, 0, 0, 5, {1, 4, 0.6, 3, 2, 6, 1}},
    };
    for (const Section& section : sections) {
        for (int k = -2; k <= 1600; ++k) {
            const float depth = k * 0.005f;
            float area = -1, perimeter = -1, radius = -1;
            SECTION_GEOMETRY(section, depth, area, perimeter, radius);
            const float alone = SECTION_AREA(section, depth);
            EXPECT_EQ(std::memcmp(&alone, &area, sizeof area), 0)
                << "kind " << section.kind << " height " << section.HEIGHT << " depth " << depth;
        }
    }
}

}  // namespace
}  // namespace pz
