// A Single's 7 digits worked out in whole numbers (detail::single_digits), the decimal read from
// them (single_decimal) and the fixed patterns made from them ("0.000") give, bit for bit and
// character for character, what the digits of printf and the pattern read anew give.
#include "format_reference.h"

#include "platform/vb/decimal.h"
#include "platform/vb/format.h"
#include "platform/vb/number.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// Every float from 100 to 100.25 (elevations of a network), elevations and lengths of 0 to 3
// places with their neighbours, exact ties at the seventh digit (whole numbers ending in 5 from
// 10^7 on, halves from 10^6 on), the floats around every power of ten the quick way reaches and
// beyond, random bit patterns (every magnitude, subnormals, infinities, NaN), both signs of each.
std::vector<float> sample_floats()
{
    std::mt19937_64 random(20261228);
    std::vector<float> out;
    const auto both_signs = [&out](float v) {
        out.push_back(v);
        out.push_back(-v);
    };
    const auto with_neighbours = [&](float v, int ulps) {
        both_signs(v);
        float up = v, down = v;
        for (int i = 0; i < ulps; ++i) {
            up = std::nextafter(up, std::numeric_limits<float>::infinity());
            down = std::nextafter(down, -std::numeric_limits<float>::infinity());
            both_signs(up);
            both_signs(down);
        }
    };
    for (float v = 100.0f; v < 100.25f; v = std::nextafter(v, 200.0f))
        both_signs(v);
    for (int i = 0; i < 20000; ++i) {
        const double places = std::pow(10.0, static_cast<double>(random() % 4));
        with_neighbours(static_cast<float>(static_cast<double>(random() % 5000000) / places), 2);
    }
    for (int i = 0; i < 20000; ++i) {
        both_signs(static_cast<float>(10000005 + 10 * (random() % 677721)));   // below 2^24: every whole number a float
        both_signs(static_cast<float>(1000000 + random() % 7388608) + 0.5f);     // below 2^23: every half
    }
    for (int digits = 1; digits <= 12; ++digits)   // m * 10^digits + 5 * 10^(digits - 1), where a float holds it
        for (int i = 0; i < 2000; ++i) {
            const double v = static_cast<double>(1000000 + random() % 9000000) * std::pow(10.0, digits) +
                             5.0 * std::pow(10.0, digits - 1);
            if (static_cast<double>(static_cast<float>(v)) == v) both_signs(static_cast<float>(v));
        }
    for (int k = -45; k <= 39; ++k) {
        with_neighbours(static_cast<float>(std::pow(10.0, k)), 40);
        with_neighbours(static_cast<float>(9999999.5 * std::pow(10.0, k - 7)), 40);
        with_neighbours(static_cast<float>(1000000.5 * std::pow(10.0, k - 7)), 40);
    }
    for (int e = -150; e <= 128; ++e)
        with_neighbours(std::ldexp(1.0f, e), 3);
    for (int i = 0; i < 100000; ++i)
        out.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(random())));
    for (float v : {0.0f, 0.1f, 0.5f, 0.0005f, 98.125f, 99.9995f, 102.45f, 12345675.0f, 12345665.0f, 1234567.5f,
                    std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
                    std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::infinity(),
                    std::numeric_limits<float>::quiet_NaN()})
        both_signs(v);
    return out;
}

const std::vector<float>& samples()
{
    static const std::vector<float> all = sample_floats();
    return all;
}

std::string text(const vb::detail::Decimal& d)
{
    return (d.negative ? "-" : "+") + d.digits + "e" + std::to_string(d.point);
}

// The Decimal of the whole-number digits: value = 0.d1...d7 * 10^(exponent + 7).
vb::detail::Decimal decimal_of(bool negative, std::uint32_t digits, int exponent)
{
    vb::detail::Decimal d;
    d.negative = negative;
    d.digits = std::to_string(digits);
    d.point = exponent + 7;
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// Held against the digits of std::to_chars (to_decimal), which FormatEquivalence holds against printf.
TEST(SingleEquivalence, DigitsInWholeNumbersAreThoseOfTheTextConversion)
{
    std::size_t quick = 0, wrong = 0, elevations = 0, elevations_quick = 0;
    for (float v : samples()) {
        std::uint32_t digits = 0;
        int exponent = 0;
        const bool got = vb::detail::single_digits(v, digits, exponent);
        const bool elevation = std::fabs(v) >= 1e-3f && std::fabs(v) < 1e9f;
        elevations += elevation;
        if (!got) continue;
        ++quick;
        elevations_quick += elevation;
        ASSERT_GE(digits, 1000000u);
        ASSERT_LT(digits, 10000000u);
        const std::string want = text(vb::detail::to_decimal(static_cast<double>(v), 7));
        if (text(decimal_of(std::signbit(v), digits, exponent)) != want && ++wrong <= 10)
            ADD_FAILURE() << std::hexfloat << v << ": " << digits << "e" << exponent << ", printf " << want;
    }
    EXPECT_EQ(wrong, 0u) << "of " << quick;
    EXPECT_GT(quick, samples().size() / 2);
    EXPECT_EQ(elevations_quick, elevations);   // a network's numbers all take the quick way
}

TEST(SingleEquivalence, DecimalIsTheDoubleThePrintedDigitsReadAs)
{
    std::size_t wrong = 0;
    for (float v : samples()) {
        const double got = vb::single_decimal(v);
        double want = v;
        if (std::isfinite(v)) {
            char text[32];
            const auto written =
                std::to_chars(text, text + sizeof text, static_cast<double>(v), std::chars_format::general, 7);
            std::from_chars(text, written.ptr, want);
        }
        const bool same = std::bit_cast<std::uint64_t>(got) == std::bit_cast<std::uint64_t>(want) ||
                          (std::isnan(got) && std::isnan(want));
        if (!same && ++wrong <= 10)
            ADD_FAILURE() << std::hexfloat << v << ": " << got << ", read back " << want;
    }
    EXPECT_EQ(wrong, 0u) << "of " << samples().size();
}

// Every seventh sample against the general way ("0.000;" reads as "0.000" with an empty negative
// section, which the quick way leaves alone), a share of them against the routine the formatting
// replaced; fixed_single, where it gives a text, the same.
TEST(SingleEquivalence, FixedPatternsGiveThePatternsTexts)
{
    const struct {
        const char* pattern;
        int places;
    } patterns[] = {{"0.", 0},     {"0.0", 1},      {"0.00", 2},        {"0.000", 3},
                    {"0.0000", 4}, {"0.000000", 6}, {"0.000000000", 9}, {"#0.000", 3}};
    std::size_t wrong = 0, quick = 0;
    for (const auto& [pattern, places] : patterns) {
        const std::string general = std::string(pattern) + ";";
        for (std::size_t i = 0; i < samples().size(); i += 7) {
            const float v = samples()[i];
            const std::string got = vb::Format(v, pattern);
            const std::string want = i % 97 == 0 ? vb::reference::format(v, pattern) : vb::Format(v, general);
            char room[vb::FIXED_SINGLE_ROOM];
            const std::size_t n = vb::fixed_single(v, places, room);
            quick += n != 0;
            if ((got != want || (n != 0 && std::string(room, n) != want)) && ++wrong <= 10)
                ADD_FAILURE() << std::hexfloat << v << " as " << pattern << ": " << got << ", general " << want
                              << ", quick " << std::string(room, n);
        }
    }
    EXPECT_EQ(wrong, 0u);
    EXPECT_GT(quick, samples().size() / 2);
}

// Worked by hand: the 7 digits first (ties to even), then half away from zero at the places.
TEST(SingleEquivalence, TextsWorkedByHand)
{
    EXPECT_EQ(vb::Format(98.125f, "0.00"), "98.13");
    EXPECT_EQ(vb::Format(99.9995f, "0.000"), "100.000");     // 99.99950 to 7 digits
    EXPECT_EQ(vb::Format(0.0005f, "0.000"), "0.001");
    EXPECT_EQ(vb::Format(-0.0004f, "0.000"), "0.000");       // no minus before zeros
    EXPECT_EQ(vb::Format(-95.43f, "0.000"), "-95.430");
    EXPECT_EQ(vb::Format(12345675.0f, "0.000"), "12345680.000");   // a tie at the 7th digit: to even
    EXPECT_EQ(vb::Format(12345665.0f, "0.000"), "12345660.000");
    EXPECT_EQ(vb::Format(1234567.5f, "0.0"), "1234568.0");
    EXPECT_EQ(vb::single_decimal(0.1f), 0.1);
    EXPECT_EQ(vb::single_decimal(102.45f), 102.45);
    EXPECT_EQ(vb::single_decimal(-2.415f), -2.415);
    EXPECT_EQ(vb::single_decimal(12345675.0f), 12345680.0);
}

}  // namespace
