// Numbers as the old Basic runtime read, printed and rounded them.
// A Double prints with 15 significant digits, a Single (kept in a float) with 7.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace vb {

// The leading number of a text. Blanks, tabs and line feeds anywhere in the number are skipped
// ("1 250" -> 1250); reading stops at the first character that cannot continue the number
// ("12.5ft" -> 12.5, "1,250" -> 1). Accepts a sign, a decimal point, an exponent E or D, and the
// prefixes &H (hex) and &O (octal). A hex or octal value that fits 16 bits is read as a signed
// Integer (&HFFFF -> -1), else as a signed 32-bit Long. No number at all gives 0. A number beyond the
// range of a Double, or a hex or octal one beyond 32 bits, is error 6 "Overflow".
double Val(std::string_view text);
// Whether a text is a number and nothing else: an optional sign, digits with an optional full stop,
// an optional exponent, blanks around it ("12x", "1,250", "1 250", "inf" and "" are not).
bool is_plain_number(std::string_view text);

// Str: the number with a leading blank when not negative. Fixed notation while the decimal exponent
// lies in -5 < e < digits (15 for Double, 7 for Single), else exponent form with at least two
// exponent digits ("1E+16", "1.5E-07"); no trailing zeros; the zero before the point is dropped
// (" .25", "-.5"). Str(3) = " 3", Str(-1.5) = "-1.5". Infinity and NaN give " INF", "-INF", " NAN".
std::string Str(double value);
std::string Str(float value);
std::string Str(long long value);
template <std::integral T>
std::string Str(T value) { return Str(static_cast<long long>(value)); }

// The number as text with no sign blank, as a number assigned to a text variable became (CStr):
// same digits and exponent rules as Str, but the zero before the point is kept ("0.25", "-0.5").
std::string number_text(double value);
std::string number_text(float value);
std::string number_text(long long value);
template <std::integral T>
std::string number_text(T value) { return number_text(static_cast<long long>(value)); }

// The decimal a Single stands for, its 7 significant digits as Str prints them, as the nearest
// Double: 0.1f gives 0.1 (not 0.100000001490116), 98.125f gives 98.125. Infinity and NaN stay.
double single_decimal(float value);

// x rounded to `digits` decimals (digits >= 0), half away from zero, on the decimal value of x at
// 15 significant digits (so 2.675 -> 2.68 and -0.125 -> -0.13 at two decimals).
double round_half_away(double x, int digits);

// x rounded to a whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double round_half_even(double x);

// CInt: rounds half to even; error 6 "Overflow" when the result lies outside -32768..32767.
std::int16_t CInt(double x);
// CLng: rounds half to even; error 6 "Overflow" outside -2147483648..2147483647.
std::int32_t CLng(double x);
// Int: the largest whole number not above x (Int(-2.5) = -3).
double Int(double x);
// Fix: x with its fraction cut off (Fix(-2.5) = -2).
double Fix(double x);

}  // namespace vb
