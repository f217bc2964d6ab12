// Decimal digits of a number, the common ground of Str, number text, Format and rounding.
// Internal to this folder.
#pragma once

#include <cstdint>
#include <string>

namespace vb::detail {

// value = (negative ? -1 : 1) * 0.d1 d2 ... dn * 10^point, with no leading or trailing zero digit;
// zero has no digits. Example: 98.125 is digits "98125", point 2.
struct Decimal {
    bool negative = false;
    std::string digits;
    int point = 0;

    bool is_zero() const { return digits.empty(); }
};

// The value rounded to `significant` digits (1..17), ties as the C library rounds them.
Decimal to_decimal(double value, int significant);
Decimal to_decimal(long long value);

// The 7 significant digits of a float worked out in whole numbers, without text: |value| is
// digits * 10^exponent to 7 digits, digits in 1000000..9999999, the digits to_decimal(value, 7)
// gives (correctly rounded from the binary value, ties to even). False where the whole numbers do
// not reach: zero, subnormals, infinities, NaN, magnitudes below 2^-67 or from 2^64 on.
bool single_digits(float value, std::uint32_t& digits, int& exponent);

// Rounded to `decimals` digits after the point (>= 0), half away from zero.
Decimal round_decimals(Decimal d, int decimals);

// Text with the runtime's choice of notation: fixed while -5 < exponent < `significant`, else
// "d.dddE+XX". `keep_zero` keeps the "0" before the point of a number below 1. No sign blank.
std::string runtime_text(const Decimal& d, int significant, bool keep_zero);

double to_double(const Decimal& d);

}  // namespace vb::detail
