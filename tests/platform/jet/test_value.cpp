// Value conversions as the runtime made them.
#include "jet_test_util.h"

#include <cmath>

using jet::Value;
namespace err = jet::err;

TEST(Value, NullIsDistinctFromEmptyTextAndZero) {
    EXPECT_TRUE(Value().is_null());
    EXPECT_FALSE(Value("").is_null());
    EXPECT_FALSE(Value(0).is_null());
    EXPECT_FALSE(Value() == Value(""));
    EXPECT_FALSE(Value() == Value(0));
    EXPECT_FALSE(Value("") == Value(0));
    EXPECT_EQ(Value().to_string("?"), "?");
    EXPECT_EQ(Value("").to_string("?"), "");
    EXPECT_EQ(Value().to_double(7.5), 7.5);
    EXPECT_EQ(Value(0).to_double(7.5), 0.0);
}

TEST(Value, NullReadAsNumberOrTextIsInvalidUseOfNull) {
    EXPECT_JET_ERROR(err::INVALID_USE_OF_NULL, Value().as_double());
    EXPECT_JET_ERROR(err::INVALID_USE_OF_NULL, Value().as_long());
    EXPECT_JET_ERROR(err::INVALID_USE_OF_NULL, Value().as_integer());
    EXPECT_JET_ERROR(err::INVALID_USE_OF_NULL, Value().as_bool());
    EXPECT_JET_ERROR(err::INVALID_USE_OF_NULL, Value().as_string());
}

TEST(Value, WholeNumbersRoundHalfToEven) {
    struct Case { double in; std::int64_t out; };
    const Case cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {2.4999, 2}, {0.5, 0}, {1.5, 2}, {-0.6, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(Value(c.in).as_long(), c.out) << c.in;
        EXPECT_EQ(Value(c.in).as_integer(), c.out) << c.in;
    }
    EXPECT_EQ(Value("  12.5 ").as_integer(), 12);
}

TEST(Value, OutOfRangeIsOverflow) {
    EXPECT_EQ(Value(32767).as_integer(), 32767);
    EXPECT_EQ(Value(-32768).as_integer(), -32768);
    EXPECT_JET_ERROR(err::OVERFLOW_, Value(32768).as_integer());
    EXPECT_JET_ERROR(err::OVERFLOW_, Value(32767.5).as_integer());   // rounds to 32768
    EXPECT_EQ(Value(2147483647LL).as_long(), 2147483647);
    EXPECT_JET_ERROR(err::OVERFLOW_, Value(2147483648LL).as_long());
    EXPECT_JET_ERROR(err::OVERFLOW_, Value(1e300).as_single());
}

TEST(Value, TextReadAsNumberMustBeNumeric) {
    EXPECT_DOUBLE_EQ(Value(" 12.5 ").as_double(), 12.5);
    EXPECT_DOUBLE_EQ(Value("-1.5E3").as_double(), -1500.0);
    EXPECT_DOUBLE_EQ(Value(".25").as_double(), 0.25);
    for (const char* bad : {"", "abc", "12ft", "1,5", "0x10", "inf", "- 1", "1e"})
        EXPECT_JET_ERROR(err::TYPE_MISMATCH, Value(bad).as_double());
}

TEST(Value, BooleansAreMinusOneAndZero) {
    EXPECT_EQ(Value(true).as_long(), -1);
    EXPECT_EQ(Value(false).as_long(), 0);
    EXPECT_TRUE(Value(5).as_bool());
    EXPECT_TRUE(Value(-0.5).as_bool());
    EXPECT_FALSE(Value(0.0).as_bool());
    EXPECT_TRUE(Value("True").as_bool());
    EXPECT_FALSE(Value("no").as_bool());
    EXPECT_TRUE(Value("-1").as_bool());
    EXPECT_JET_ERROR(err::TYPE_MISMATCH, Value("maybe").as_bool());
}

TEST(Value, NumbersPrintAsTheRuntimePrintedThem) {
    struct Case { Value v; const char* text; };
    const Case cases[] = {
        {Value(0.1f), "0.1"},                     // a Single prints 7 digits, not 0.100000001490116
        {Value(0.1), "0.1"},
        {Value(1.0 / 3.0), "0.333333333333333"},  // 15 digits for a Double
        {Value(1.0f / 3.0f), "0.3333333"},        // 7 for a Single
        {Value(123456789.0f), "1.234568E+08"},    // exponent at 7 digits for a Single
        {Value(123456789.0), "123456789"},
        {Value(1e15), "1E+15"},
        {Value(1.5e-7), "1.5E-07"},
        {Value(0.0001), "0.0001"},
        {Value(0.00001), "1E-05"},
        {Value(-2.5), "-2.5"},
        {Value(100.0), "100"},
        {Value(0.0), "0"},
        {Value(42), "42"},
        {Value(true), "True"},
        {Value(false), "False"},
        {Value::date(45000.0), "3/15/2023"},      // 45000 days after 1899-12-30
        {Value::date(45351.75), "2/29/2024 6:00:00 PM"},
        {Value::date(0.5), "12:00:00 PM"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.v.as_string(), c.text);
}

TEST(Value, EqualityIsKindAndContent) {
    EXPECT_EQ(Value(1), Value(1));
    EXPECT_FALSE(Value(1) == Value(1.0));
    EXPECT_FALSE(Value("a") == Value("A"));
    EXPECT_EQ(Value(), Value());
}
