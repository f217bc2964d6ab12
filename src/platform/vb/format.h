// Format: numbers and dates as text after a format pattern, as the old Basic runtime formatted them.
//
// Number patterns (up to three sections "positive;negative;zero", the negative one printed without a
// minus): digit places "0" (always shown) and "#" (shown when significant), "," between digit
// places for thousands separators, "." for the decimal point, "%" (value times 100), other characters
// printed as they stand ("$#,##0.00"). Named patterns: "Standard" (= "#,##0.00"), "Fixed" (= "0.00"),
// "Percent" (= "0.00%"), "General Number" and "" (the number text, as number_text).
// Examples: Format(3.14159, "0.00") = "3.14", Format(7, "00") = "07", Format(1234.5, "Standard") = "1,234.50",
// Format(0.12345, "0.0000%") = "12.3450%". Text in double quotes and a character after a backslash print
// as they stand. Infinity and NaN print as "INF", "-INF" and "NAN" whatever the pattern.
//
// Rounding is half away from zero on the decimal value of the number at the precision of its type:
// 15 significant digits for a double, 7 for a float (a float is formatted from its float value, so a
// float 98.125 gives "98.13" with "0.00"). A negative number that rounds to zero prints without its
// sign (-0.001 with "0.00" gives "0.00"): a minus before nothing but zeros only misleads in a listing.
//
// Date patterns: d dd ddd dddd (day, two-digit day, short and long weekday), m mm mmm mmmm (month, two
// digits, "Jan", "January"), yy yyyy, h hh, n nn (minutes), s ss, and m/mm right after h or hh mean
// minutes too; "/", ":", "-", "," and blanks print as they stand. Examples: "mmm d, yyyy" ->
// "Jan 5, 2024"; "mm-dd-yyyy  hh:mm:ss" -> "01-05-2024  14:03:09"; "mm/dd/yy" -> "01/05/24".
#pragma once

#include <concepts>
#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>

namespace vb {

std::string Format(double value, std::string_view pattern);
std::string Format(float value, std::string_view pattern);
// Format(value, "0." and `places` zeros) of a Single (places 0 to 9, "0." for 0) without reading the
// pattern: written to out (FIXED_SINGLE_ROOM characters), its length returned; 0 where the digits
// are not worked out in whole numbers (zero, the largest and smallest magnitudes, infinity, NaN), for
// Format to give.
inline constexpr std::size_t FIXED_SINGLE_ROOM = 32;
std::size_t fixed_single(float value, int places, char* out);
std::string Format(long long value, std::string_view pattern);
template <std::integral T>
std::string Format(T value, std::string_view pattern) { return Format(static_cast<long long>(value), pattern); }

// A date and time of day (fields as in std::tm: tm_year from 1900, tm_mon 0..11, tm_mday 1..31,
// tm_wday 0 = Sunday is recomputed from the date).
std::string Format(const std::tm& when, std::string_view pattern);

// The local date and time now.
std::tm Now();

// Dates as day numbers, as the old runtime kept them: whole days since 30 December 1899, the fraction
// the time of day (0.5 = noon). Format(number, date pattern) formats the number as such a date.
// date_from_serial rounds to the second; outside years 100..9999 it is error 6 "Overflow".
std::tm date_from_serial(double days);
double date_serial(const std::tm& when);

}  // namespace vb
