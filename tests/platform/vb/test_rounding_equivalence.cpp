// round_half_away decides most values without decimal digits; every result is the same double, bit
// for bit, as rounding the value's 15 significant digits in decimal and reading the digits back.
#include "platform/vb/decimal.h"
#include "platform/vb/number.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace {

// The rounding through decimal digits alone: the reference the quicker decisions are held against.
double decimal_round_half_away(double x, int digits)
{
    if (!std::isfinite(x))
        return x;
    return vb::detail::to_double(vb::detail::round_decimals(vb::detail::to_decimal(x, 15), digits));
}

// Every places value the runs round to (0 to 6) and the rest up to where powers of ten stop being
// exact doubles (22), then two beyond.
constexpr int MAX_DIGITS = 24;

int random_digits(std::mt19937_64& random) { return static_cast<int>(random() % (MAX_DIGITS + 1)); }

struct Case {
    double x;
    int digits;
};

// Values at the cut and beside it: halves at `digits` places (k + 0.5) / 10^digits, the decimals of
// a few places more or fewer, each with its neighbours up to 3 ulps away and through a Single; random
// bit patterns (every magnitude, subnormals); values near the largest the quick way takes (2^52 after
// scaling) and the smallest; both signs of each.
std::vector<Case> cases()
{
    std::mt19937_64 random(20261227);
    std::vector<Case> out;
    const auto both_signs = [&out](double v, int digits) {
        out.push_back({v, digits});
        out.push_back({-v, digits});
    };
    const auto with_neighbours = [&](double v, int digits) {
        both_signs(v, digits);
        double up = v, down = v;
        for (int i = 0; i < 3; ++i) {
            up = std::nextafter(up, std::numeric_limits<double>::infinity());
            down = std::nextafter(down, -std::numeric_limits<double>::infinity());
            both_signs(up, digits);
            both_signs(down, digits);
        }
        both_signs(static_cast<double>(static_cast<float>(v)), digits);
    };
    for (double v : {0.0, 0.5, 1.5, 2.5, 2.675, 1.005, 0.125, 1e-300, 5e-324, 1e15, 4503599627370495.5,
                     4503599627370496.0, std::numeric_limits<double>::max(), std::numeric_limits<double>::min()})
        for (int digits = 0; digits <= MAX_DIGITS; ++digits)
            with_neighbours(v, digits);
    for (int i = 0; i < 60000; ++i) {   // halves at the cut, whole parts of 1 to 15 digits
        const int digits = random_digits(random);
        const auto whole = static_cast<double>(random() % (1ULL << (random() % 53)));
        with_neighbours((whole + 0.5) / std::pow(10.0, digits), digits);
    }
    for (int i = 0; i < 60000; ++i) {   // decimals of up to 9 places, the network's elevations among them
        const int digits = random_digits(random);
        const int places = static_cast<int>(random() % 10);
        const auto whole = static_cast<double>(random() % 100000000000ULL);
        with_neighbours(whole / std::pow(10.0, places), digits);
    }
    for (int i = 0; i < 200000; ++i) {   // elevations and differences of a network at 0 to 6 places
        const double v = static_cast<double>(random() % 200000000) / 100000.0 + std::ldexp(static_cast<double>(random() % 1024), -20);
        both_signs(v, static_cast<int>(random() % 7));
        both_signs(static_cast<double>(static_cast<float>(v)), static_cast<int>(random() % 7));
    }
    for (int i = 0; i < 200000; ++i) {   // every magnitude
        const double v = std::bit_cast<double>(random());
        if (std::isfinite(v))
            both_signs(v, random_digits(random));
    }
    for (int i = 0; i < 100000; ++i) {   // 10^-30 to 10^30
        const double v = std::pow(10.0, static_cast<double>(random() % 60) - 30.0) *
                         (static_cast<double>(random() % 1000000000) / 1000000000.0);
        both_signs(v, random_digits(random));
    }
    for (int i = 0; i < 50000; ++i) {   // just below and above the largest scaled value the quick way takes
        const int digits = random_digits(random);
        const double top = std::ldexp(1.0, 52) / std::pow(10.0, digits);
        with_neighbours(top * (1.0 - static_cast<double>(random() % 1000) * 1e-6), digits);
    }
    return out;
}

std::string bits(double v) { return std::to_string(std::bit_cast<std::uint64_t>(v)); }

TEST(RoundingEquivalence, QuickDecisionsGiveTheDecimalResultBitForBit)
{
    const std::vector<Case> all = cases();
    ASSERT_GT(all.size(), 2000000u);
    std::size_t wrong = 0;
    for (const Case& c : all) {
        const double got = vb::round_half_away(c.x, c.digits);
        const double want = decimal_round_half_away(c.x, c.digits);
        if (std::bit_cast<std::uint64_t>(got) != std::bit_cast<std::uint64_t>(want) && ++wrong <= 10)
            ADD_FAILURE() << std::hexfloat << c.x << " at " << c.digits << ": " << got << " (" << bits(got)
                          << "), decimal " << want << " (" << bits(want) << ")";
    }
    EXPECT_EQ(wrong, 0u) << "of " << all.size();
}

// Values worked by hand: ties at the cut go away from zero, a binary value just below a tie goes up
// when its 15 digits are the tie, and a zero result has no sign.
TEST(RoundingEquivalence, TiesAndZeros)
{
    const struct {
        double x;
        int digits;
        double expected;
    } table[] = {
        {2.5, 0, 3.0}, {-2.5, 0, -3.0}, {0.5, 0, 1.0},
        {0.49999999999999994, 0, 1.0},   // 0.500000000000000 to 15 digits
        {1.005, 2, 1.01},   // 1.00499999999999989... is 1.00500000000000 to 15 digits
        {2.675, 2, 2.68}, {-0.0004, 3, 0.0}, {-0.0, 2, 0.0}, {123.4565, 3, 123.457}, {99.9995, 3, 100.0},
    };
    for (const auto& c : table) {
        const double got = vb::round_half_away(c.x, c.digits);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(c.expected))
            << c.x << " at " << c.digits << " gave " << got;
    }
}

}  // namespace
