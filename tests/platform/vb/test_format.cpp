#include "platform/vb/vb.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct NumberCase {
    double value;
    const char* pattern;
    const char* expected;
};

TEST(Format, NumberPatterns)
{
    const NumberCase cases[] = {
        {3.14159, "0", "3"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {0.5, "0", "1"},
        {3.14159, "0.0", "3.1"},
        {3.14159, "0.00", "3.14"},
        {98.125, "0.00", "98.13"},
        {2.675, "0.00", "2.68"},
        {1.005, "0.00", "1.01"},
        {0.0005, "0.000", "0.001"},
        {12.34565, "0.0000", "12.3457"},
        {1.234565, "0.00000", "1.23457"},
        {1.23456789, "0.000000", "1.234568"},
        {2, "0.000000", "2.000000"},
        {7, "00", "07"},
        {123, "00", "123"},
        {5, "000", "005"},
        {0.25, "0.0000%", "25.0000%"},
        {0.12345, "0.0000%", "12.3450%"},
        {1234.5, "Standard", "1,234.50"},
        {-1234.5, "Standard", "-1,234.50"},
        {0.5, "Standard", "0.50"},
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {1234567.891, "$#,##0.00", "$1,234,567.89"},
        {-1234.5, "$#,##0.00", "-$1,234.50"},
        {999.5, "#,##0", "1,000"},
        {1234567.5, "$#,###,##0.00", "$1,234,567.50"},
        {12.5, "$###,##0.00", "$12.50"},
        {12345.678, "##,##0.00", "12,345.68"},
        {123, "#,##0", "123"},
        {0, "#,##0", "0"},
        {1e20, "0", "100000000000000000000"},
        {0.5, "#.00", ".50"},
        {1.5, "0.0#", "1.5"},
        {1.567, "0.0#", "1.57"},
        {12.3, "0.00 ft", "12.30 ft"},
        {-5, "0.0;(0.0)", "(5.0)"},
        {0, "0;-0;\"none\"", "none"},
        {0.25, "", "0.25"},
        {0.25, "General Number", "0.25"},
        {1.5, "Fixed", "1.50"},
        {0.5, "Percent", "50.00%"},
    };
    for (const NumberCase& c : cases)
        EXPECT_EQ(vb::Format(c.value, c.pattern), c.expected) << c.value << " as " << c.pattern;
}

// A negative number that rounds to zero is printed without a minus.
TEST(Format, NegativeRoundedToZeroHasNoSign)
{
    EXPECT_EQ(vb::Format(-0.001, "0.00"), "0.00");
    EXPECT_EQ(vb::Format(-0.004, "0.0"), "0.0");
    EXPECT_EQ(vb::Format(-0.4, "0"), "0");
    EXPECT_EQ(vb::Format(-0.05, "0.0"), "-0.1");
}

TEST(Format, SingleIsFormattedFromItsFloatValue)
{
    // 98.125 is exact in a float; the half rounds away from zero.
    EXPECT_EQ(vb::Format(98.125f, "0.00"), "98.13");
    EXPECT_EQ(vb::Format(-98.125f, "0.00"), "-98.13");
    // The float nearest 1.005 is 1.00499999523...; at 7 digits it is 1.005000.
    EXPECT_EQ(vb::Format(1.005f, "0.00"), "1.01");
    EXPECT_EQ(vb::Format(0.1f, "0.000000"), "0.100000");
    EXPECT_EQ(vb::Format(1234.5f, "Standard"), "1,234.50");
    // The same float widened to a double carries its binary digits: 0.100000001490116.
    EXPECT_EQ(vb::Format(static_cast<double>(0.1f), ""), "0.100000001490116");
    EXPECT_EQ(vb::Format(0.1f, ""), "0.1");
}

TEST(Format, WholeNumbersAndSpecialValues)
{
    EXPECT_EQ(vb::Format(1, "00"), "01");
    EXPECT_EQ(vb::Format(123, "00"), "123");
    EXPECT_EQ(vb::Format(1234567LL, "#,##0"), "1,234,567");
    EXPECT_EQ(vb::Format(-9223372036854775807LL - 1, "0"), "-9223372036854775808");
    EXPECT_EQ(vb::Format(std::numeric_limits<double>::infinity(), "0.00"), "INF");
    EXPECT_EQ(vb::Format(std::numeric_limits<double>::quiet_NaN(), "0.00"), "NAN");
}

std::tm date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

TEST(Format, DatePatterns)
{
    const std::tm when = date(2024, 1, 5, 14, 3, 9);   // a Friday
    const std::pair<const char*, const char*> cases[] = {
        {"mmm d, yyyy", "Jan 5, 2024"},
        {"mm-dd-yyyy  hh:mm:ss", "01-05-2024  14:03:09"},
        {"mm/dd/yy", "01/05/24"},
        {"mmmm dd", "January 05"},
        {"ddd dddd", "Fri Friday"},
        {"h:nn AM/PM", "2:03 PM"},
        {"m/d/yy h:mm", "1/5/24 14:03"},
        {"\"Date: \"mm/dd/yy", "Date: 01/05/24"},
    };
    for (const auto& [pattern, expected] : cases)
        EXPECT_EQ(vb::Format(when, pattern), expected) << pattern;
    EXPECT_EQ(vb::Format(date(1999, 12, 31), "mm/dd/yy"), "12/31/99");
    EXPECT_EQ(vb::Format(date(2000, 2, 29, 0, 0, 0), "mmm d, yyyy  h:mm AM/PM"), "Feb 29, 2000  12:00 AM");
}

TEST(Format, DateSerialNumbers)
{
    EXPECT_EQ(vb::date_serial(date(1899, 12, 30)), 0.0);
    EXPECT_EQ(vb::date_serial(date(1900, 1, 1)), 2.0);
    EXPECT_EQ(vb::date_serial(date(2024, 1, 5, 12)), 45296.5);
    EXPECT_EQ(vb::date_serial(date(1899, 12, 29, 6)), -1.25);
    EXPECT_EQ(vb::Format(45296.5, "mm/dd/yy hh:nn"), "01/05/24 12:00");
    EXPECT_EQ(vb::Format(-1.25, "yyyy-mm-dd hh:nn"), "1899-12-29 06:00");
    const std::tm back = vb::date_from_serial(45296.75);
    EXPECT_EQ(back.tm_year, 124);
    EXPECT_EQ(back.tm_mon, 0);
    EXPECT_EQ(back.tm_mday, 5);
    EXPECT_EQ(back.tm_hour, 18);
    EXPECT_EQ(back.tm_wday, 5);
    EXPECT_THROW(vb::date_from_serial(3e6), vb::VbError);
}

}  // namespace
