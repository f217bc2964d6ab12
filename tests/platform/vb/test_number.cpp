#include "platform/vb/vb.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

namespace {

struct ValCase {
    const char* text;
    double value;
};

TEST(Val, ReadsTheLeadingNumber)
{
    const ValCase cases[] = {
        {"12.5ft", 12.5},      {"1 250", 1250},    {"1,250", 1},      {"", 0},          {"abc", 0},
        {"  -3.5", -3.5},      {"+7", 7},          {"-.5", -0.5},     {".", 0},         {"-", 0},
        {"1.2.3", 1.2},        {"\t4\n2", 42},     {"1.5E3", 1500},   {"2D2", 200},     {"1e 2", 100},
        {"2.5e-1x", 0.25},     {"1E", 1},          {"1E+", 1},        {"3 . 5", 3.5},   {"12\r3", 12},
        {"&HFF", 255},         {"&hff", 255},      {"&HFFFF", -1},    {"&H8000", -32768},
        {"&H10000", 65536},    {"&HFFFFFFFF", -1}, {"&O17", 15},      {"&17", 15},      {"&H", 0},
        {"&O8", 0},
    };
    for (const ValCase& c : cases)
        EXPECT_DOUBLE_EQ(vb::Val(c.text), c.value) << '"' << c.text << '"';
}

TEST(Val, NumberBeyondRangeIsOverflow)
{
    for (const char* text : {"1E400", "&H100000000"}) {
        try {
            vb::Val(text);
            ADD_FAILURE() << text;
        } catch (const vb::VbError& e) {
            EXPECT_EQ(e.number(), vb::err::OVERFLOW_) << text;
            EXPECT_STREQ(e.what(), "Overflow");
        }
    }
}

TEST(IsPlainNumber, ANumberAndNothingElse)
{
    const std::pair<const char*, bool> cases[] = {
        {"104.5", true},  {" 3.5 ", true},  {"-.25", true},   {"+4", true},     {"1e3", true},  {"1.5E-07", true},
        {"7.", true},     {"0", true},      {"", false},      {"   ", false},   {"abc", false}, {"12x", false},
        {"12.5ft", false}, {"1,250", false}, {"1 250", false}, {"inf", false},  {"nan", false}, {"&HFF", false},
        {"1e", false},    {"-", false},     {".", false},     {"1E400", false}, {"--1", false}, {"\t5", false},
    };
    for (const auto& [text, number] : cases) EXPECT_EQ(vb::is_plain_number(text), number) << '"' << text << '"';
}

struct TextCase {
    double value;
    const char* str;
    const char* number_text;
};

TEST(Str, DoubleWithSignBlankAndFifteenDigits)
{
    const TextCase cases[] = {
        {0.25, " .25", "0.25"},
        {-1.5, "-1.5", "-1.5"},
        {3, " 3", "3"},
        {0, " 0", "0"},
        {-0.5, "-.5", "-0.5"},
        {1e16, " 1E+16", "1E+16"},
        {1e15, " 1E+15", "1E+15"},
        {999999999999999, " 999999999999999", "999999999999999"},
        {1.5e-7, " 1.5E-07", "1.5E-07"},
        {-2.5e-300, "-2.5E-300", "-2.5E-300"},
        {0.0001, " .0001", "0.0001"},
        {0.00001, " 1E-05", "1E-05"},
        {1.0 / 3.0, " .333333333333333", "0.333333333333333"},
        {0.1 + 0.2, " .3", "0.3"},
        {1250.0, " 1250", "1250"},
        {static_cast<double>(1.1f), " 1.10000002384186", "1.10000002384186"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(vb::Str(c.value), c.str) << c.value;
        EXPECT_EQ(vb::number_text(c.value), c.number_text) << c.value;
    }
}

TEST(Str, SingleWithSevenDigits)
{
    struct SingleCase {
        float value;
        const char* str;
        const char* number_text;
    };
    const SingleCase cases[] = {
        {0.1f, " .1", "0.1"},
        {1.1f, " 1.1", "1.1"},
        {98.125f, " 98.125", "98.125"},
        {1.0f / 3.0f, " .3333333", "0.3333333"},
        {3.14159265f, " 3.141593", "3.141593"},
        {9999999.0f, " 9999999", "9999999"},
        {1e7f, " 1E+07", "1E+07"},
        {-0.5f, "-.5", "-0.5"},
    };
    for (const SingleCase& c : cases) {
        EXPECT_EQ(vb::Str(c.value), c.str) << c.value;
        EXPECT_EQ(vb::number_text(c.value), c.number_text) << c.value;
    }
}

TEST(Str, WholeNumbersAndSpecialValues)
{
    EXPECT_EQ(vb::Str(3), " 3");
    EXPECT_EQ(vb::Str(-12), "-12");
    EXPECT_EQ(vb::number_text(42L), "42");
    EXPECT_EQ(vb::Str(std::numeric_limits<double>::infinity()), " INF");
    EXPECT_EQ(vb::number_text(-std::numeric_limits<double>::infinity()), "-INF");
    EXPECT_EQ(vb::Str(std::nan("")), " NAN");
}

TEST(Rounding, HalfAwayOnTheDecimalValue)
{
    struct Case {
        double x;
        int digits;
        double expected;
    };
    const Case cases[] = {
        {2.675, 2, 2.68},   // binary value lies just below 2.675
        {1.005, 2, 1.01},
        {-0.125, 2, -0.13},
        {1.5, 0, 2},
        {-1.5, 0, -2},
        {2.4449, 2, 2.44},
        {9.995, 2, 10.0},
        {12.34565, 4, 12.3457},
        {0.004, 2, 0},
        {123.456, 0, 123},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(vb::round_half_away(c.x, c.digits), c.expected) << c.x << " at " << c.digits;
    EXPECT_THROW(vb::round_half_away(1.0, -1), vb::VbError);
}

TEST(Rounding, HalfEvenToWholeNumbers)
{
    const double cases[][2] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2},
                               {1.4999, 1}, {2.6, 3}, {-2.6, -3}, {7, 7}, {4503599627370495.5, 4503599627370496}};
    for (const auto& c : cases)
        EXPECT_EQ(vb::round_half_even(c[0]), c[1]) << c[0];
}

TEST(Conversions, CIntRoundsHalfEvenWithinSixteenBits)
{
    const double cases[][2] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {2.4, 2}, {32767.4, 32767}, {-32768.5, -32768}, {-0.5, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(vb::CInt(c[0]), c[1]) << c[0];
    for (double x : {32767.6, 32767.5, -32768.6, 1e10, std::nan("")}) {
        try {
            vb::CInt(x);
            ADD_FAILURE() << x;
        } catch (const vb::VbError& e) {
            EXPECT_EQ(e.number(), 6) << x;
        }
    }
}

TEST(Conversions, CLngIntFix)
{
    EXPECT_EQ(vb::CLng(2.5), 2);
    EXPECT_EQ(vb::CLng(100000.5), 100000);
    EXPECT_EQ(vb::CLng(-2147483648.5), -2147483647 - 1);
    EXPECT_THROW(vb::CLng(2147483647.5), vb::VbError);
    EXPECT_EQ(vb::Int(-2.5), -3);
    EXPECT_EQ(vb::Int(2.7), 2);
    EXPECT_EQ(vb::Fix(-2.5), -2);
    EXPECT_EQ(vb::Fix(2.7), 2);
}

}  // namespace
