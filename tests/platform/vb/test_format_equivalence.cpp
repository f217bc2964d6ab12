// The number formatting gives exactly the texts of the routine it replaced (format_reference.h):
// the digits of printf("%.*e") and the pattern read anew on every call.
#include "format_reference.h"

#include "platform/vb/decimal.h"
#include "platform/vb/format.h"
#include "platform/vb/number.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace {

// Values that test the digit conversion: random bit patterns (every magnitude, subnormals), short
// binary fractions (exact decimal ties at a cut: 0.125, 2.5, 1234.5625), whole numbers near 2^53
// ending in 5, decimals of a few places (and their neighbours one ulp away), Singles widened, and
// the edges (zero, signs, the largest and smallest numbers).
std::vector<double> sample_values()
{
    std::mt19937_64 random(20261226);
    std::vector<double> out = {0.0, -0.0, 0.5, -0.5, 1.5, 2.5, -2.5, 0.125, 0.375, 1.005, 2.675, 98.125,
                               1e15, 1e16, 1e21, 1e22, 1e-5, 1e-300, 5e-324, -5e-324,
                               std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::min(), 9007199254740993.0, 1234567890123455.0,
                               999999999999999.5, 0.9999999999999995, 99.9995, 0.0005, -0.0005, 1e-7};
    for (int i = 0; i < 4000; ++i) {
        double v = std::bit_cast<double>(random());
        if (std::isfinite(v)) out.push_back(v);
    }
    for (int i = 0; i < 4000; ++i) {
        const auto m = static_cast<double>(random() % 100000000);
        const int k = static_cast<int>(random() % 24);
        out.push_back(std::ldexp(m, -k) * (random() % 2 ? 1 : -1));
    }
    for (int i = 0; i < 1000; ++i) {
        const std::uint64_t whole = (random() % 900000000000000ULL + 100000000000000ULL) * 10 + 5;   // 16 digits
        out.push_back(static_cast<double>(whole));
    }
    for (int i = 0; i < 4000; ++i) {
        const int places = static_cast<int>(random() % 7);
        const double v = static_cast<double>(random() % 10000000) / std::pow(10.0, places) - 5000.0;
        out.push_back(v);
        out.push_back(std::nextafter(v, 1e300));
        out.push_back(std::nextafter(v, -1e300));
    }
    for (int i = 0; i < 2000; ++i) {
        const double v = std::pow(10.0, static_cast<double>(random() % 40) - 20.0) *
                         (static_cast<double>(random() % 1000000) / 1000000.0);
        out.push_back(v);
        out.push_back(static_cast<double>(static_cast<float>(v)));
    }
    return out;
}

std::string text(const vb::detail::Decimal& d)
{
    return (d.negative ? "-" : "+") + d.digits + "e" + std::to_string(d.point);
}

TEST(FormatEquivalence, DigitsAreThoseOfPrintfAtEveryPrecision)
{
    for (double v : sample_values())
        for (int significant = 1; significant <= 17; ++significant)
            ASSERT_EQ(text(vb::detail::to_decimal(v, significant)), text(vb::reference::to_decimal(v, significant)))
                << v << " at " << significant << " digits";
}

const char* const PATTERNS[] = {
    "0", "0.0", "0.00", "0.000", "0.0000", "0.000000", "00", "000", "#,##0.00", "$#,##0.00", "$###,##0.00",
    "##,##0.00", "#,##0", "$#,###,##0.00", "0.0000%", "0.00%", "0.0#", "0.##", "#.00", "#", "0.00 ft",
    "0.0;(0.0)", "0;-0;\"none\"", "#,##0.00;;\"zero\"", "\\$0.00", "0,000", "#,#", "0-0", "\"x\"0.0\"y\"",
    "", "General Number", "Standard", "Fixed", "Percent", "standard", "~", ";", "0.0;",
};

TEST(FormatEquivalence, NumberPatternsGiveTheSameTexts)
{
    const std::vector<double> values = sample_values();
    for (const char* pattern : PATTERNS) {
        for (std::size_t i = 0; i < values.size(); i += 7) {
            const double v = values[i];
            ASSERT_EQ(vb::Format(v, pattern), vb::reference::format(v, pattern)) << v << " as " << pattern;
            const auto f = static_cast<float>(v);
            if (std::isfinite(f)) {
                ASSERT_EQ(vb::Format(f, pattern), vb::reference::format(f, pattern)) << f << "f as " << pattern;
            }
            if (std::fabs(v) < 9e18) {
                const auto whole = static_cast<long long>(v);
                ASSERT_EQ(vb::Format(whole, pattern), vb::reference::format(whole, pattern)) << whole << " as " << pattern;
            }
        }
    }
}

// Many different patterns in one thread: the patterns taken apart once are dropped when there are
// too many, and the texts stay right.
TEST(FormatEquivalence, ManyPatternsStayRight)
{
    for (int round = 0; round < 2; ++round)
        for (int places = 0; places < 600; ++places) {
            const std::string pattern = "0." + std::string(static_cast<std::size_t>(places % 12), '0') + " #" +
                                        std::to_string(places);
            ASSERT_EQ(vb::Format(1234.56789, pattern), vb::reference::format(1234.56789, pattern)) << pattern;
        }
}

// Rounding through the digits follows them (round_half_away is built on the same conversion).
TEST(FormatEquivalence, RoundHalfAwayUnchanged)
{
    EXPECT_EQ(vb::round_half_away(2.675, 2), 2.68);
    EXPECT_EQ(vb::round_half_away(-2.5, 0), -3.0);
    EXPECT_EQ(vb::round_half_away(1.0000005, 6), 1.000001);
    EXPECT_EQ(vb::round_half_away(0.0, 3), 0.0);
}

}  // namespace
