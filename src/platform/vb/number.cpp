// Val, Str, number text, rounding and the integer conversions.
#include "platform/vb/number.h"

#include "platform/vb/decimal.h"
#include "platform/vb/errors.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>

namespace vb {

namespace {

constexpr int DOUBLE_DIGITS = 15;
constexpr int SINGLE_DIGITS = 7;

bool skipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

int hex_digit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The characters of `text` from `i` on, with blanks, tabs and line feeds left out.
class Reader {
public:
    Reader(std::string_view text, std::size_t i) : text_(text), i_(i) { skip(); }
    char peek() const { return i_ < text_.size() ? text_[i_] : '\0'; }
    void next()
    {
        ++i_;
        skip();
    }
    // Appends a leading + or - to `out` and moves past it.
    void take_sign(std::string& out)
    {
        if (peek() == '+' || peek() == '-') {
            out.push_back(peek());
            next();
        }
    }
    // Appends the digits that follow to `out`; true when there was at least one.
    bool take_digits(std::string& out)
    {
        bool any = false;
        while (is_digit(peek())) {
            out.push_back(peek());
            any = true;
            next();
        }
        return any;
    }

private:
    void skip()
    {
        while (i_ < text_.size() && skipped(text_[i_]))
            ++i_;
    }
    std::string_view text_;
    std::size_t i_;
};

// &H / &O numbers: 16-bit values are signed Integers, wider ones signed Longs.
double radix_value(Reader& r, int radix)
{
    unsigned long long value = 0;
    for (;;) {
        int digit = hex_digit(r.peek());
        if (digit < 0 || digit >= radix)
            break;
        value = value * static_cast<unsigned>(radix) + static_cast<unsigned>(digit);
        if (value > 0xFFFFFFFFULL)
            throw make_error(err::OVERFLOW_);
        r.next();
    }
    if (value <= 0xFFFFULL)
        return static_cast<double>(static_cast<std::int16_t>(static_cast<std::uint16_t>(value)));
    return static_cast<double>(static_cast<std::int32_t>(static_cast<std::uint32_t>(value)));
}

std::string with_sign_blank(std::string text)
{
    if (text.empty() || text[0] != '-')
        text.insert(text.begin(), ' ');
    return text;
}

std::string special_text(double value)
{
    if (std::isnan(value)) return "NAN";
    return value < 0 ? "-INF" : "INF";
}

std::string real_text(double value, int significant, bool keep_zero)
{
    if (!std::isfinite(value))
        return special_text(value);
    return detail::runtime_text(detail::to_decimal(value, significant), significant, keep_zero);
}

}  // namespace

double Val(std::string_view text)
{
    std::size_t start = 0;
    while (start < text.size() && skipped(text[start]))
        ++start;
    Reader r(text, start);
    if (r.peek() == '&') {
        r.next();
        char kind = r.peek();
        if (kind == 'H' || kind == 'h') {
            r.next();
            return radix_value(r, 16);
        }
        if (kind == 'O' || kind == 'o')
            r.next();
        return radix_value(r, 8);
    }
    std::string number;
    r.take_sign(number);
    bool any_digit = r.take_digits(number);
    if (r.peek() == '.') {
        number.push_back('.');
        r.next();
        if (r.take_digits(number))
            any_digit = true;
    }
    if (!any_digit)
        return 0.0;
    char e = r.peek();
    if (e == 'E' || e == 'e' || e == 'D' || e == 'd') {
        r.next();
        std::string exponent = "e";
        r.take_sign(exponent);
        if (r.take_digits(exponent))
            number += exponent;
    }
    double value = std::strtod(number.c_str(), nullptr);
    if (std::isinf(value))
        throw make_error(err::OVERFLOW_);
    return value;
}

std::string Str(double value) { return with_sign_blank(real_text(value, DOUBLE_DIGITS, false)); }
std::string Str(float value) { return with_sign_blank(real_text(value, SINGLE_DIGITS, false)); }
std::string Str(long long value) { return with_sign_blank(std::to_string(value)); }

std::string number_text(double value) { return real_text(value, DOUBLE_DIGITS, true); }
std::string number_text(float value) { return real_text(value, SINGLE_DIGITS, true); }
std::string number_text(long long value) { return std::to_string(value); }

namespace {

// Powers of ten up to 10^22, each exact as a double.
constexpr double POWERS_OF_TEN[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// round_half_away without decimal digits where they cannot change the result; false where the value
// lies too near a rounding boundary (or is too large) to decide so.
//
// The exact result rounds D * 10^digits half away to a whole number n, D being x to 15 significant
// digits, and gives the double nearest n / 10^digits. D lies within 0.5e-14 |x| of x, and
// y = |x| * 10^digits is within 2^-53 of the true product, so |D| * 10^digits lies within 5.2e-15 y
// of y. When the fraction of y is farther than 2e-14 y from one half, n is y rounded to the nearer
// whole number. n and 10^digits are exact doubles (n < 2^52), so their quotient is correctly rounded:
// the same double the decimal text n E-digits reads as.
bool round_half_away_fast(double x, int digits, double& result)
{
    if (digits >= static_cast<int>(std::size(POWERS_OF_TEN)))
        return false;
    const double scale = POWERS_OF_TEN[digits];
    const double y = std::fabs(x) * scale;
    if (!(y < 4503599627370496.0))   // 2^52
        return false;
    const double whole = std::floor(y);
    const double fraction = y - whole;   // exact: y's bits below the point
    const double margin = y * 2e-14;
    double n;
    if (fraction > 0.5 + margin)
        n = whole + 1.0;
    else if (fraction < 0.5 - margin)
        n = whole;
    else
        return false;
    if (n == 0.0) {
        result = 0.0;   // a zero result has no sign, as the decimal digits have none
        return true;
    }
    result = (x < 0 ? -n : n) / scale;
    return true;
}

}  // namespace

double single_decimal(float value)
{
    if (!std::isfinite(value))
        return value;
    // digits * 10^exponent: digits and the power of ten are exact doubles, so their product (below
    // 2^53) or quotient is correctly rounded, the double the digits' text reads as.
    std::uint32_t digits;
    int exponent;
    if (detail::single_digits(value, digits, exponent) && exponent <= 8 && exponent >= -22) {
        const double whole = digits;
        const double magnitude = exponent >= 0 ? whole * POWERS_OF_TEN[static_cast<std::size_t>(exponent)]
                                               : whole / POWERS_OF_TEN[static_cast<std::size_t>(-exponent)];
        return std::signbit(value) ? -magnitude : magnitude;
    }
    char text[32];
    const auto written =
        std::to_chars(text, text + sizeof text, static_cast<double>(value), std::chars_format::general, SINGLE_DIGITS);
    double d = value;
    std::from_chars(text, written.ptr, d);
    return d;
}

double round_half_away(double x, int digits)
{
    if (digits < 0)
        throw make_error(err::INVALID_PROCEDURE_CALL);
    if (!std::isfinite(x))
        return x;
    double result;
    if (round_half_away_fast(x, digits, result))
        return result;
    return detail::to_double(detail::round_decimals(detail::to_decimal(x, DOUBLE_DIGITS), digits));
}

double round_half_even(double x)
{
    if (!std::isfinite(x))
        return x;
    const double below = std::floor(x);
    const double fraction = x - below;   // exact for every double
    if (fraction > 0.5)
        return below + 1.0;
    if (fraction < 0.5)
        return below;
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

std::int16_t CInt(double x)
{
    const double r = round_half_even(x);
    if (!(r >= -32768.0 && r <= 32767.0))   // also NaN
        throw make_error(err::OVERFLOW_);
    return static_cast<std::int16_t>(r);
}

std::int32_t CLng(double x)
{
    const double r = round_half_even(x);
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        throw make_error(err::OVERFLOW_);
    return static_cast<std::int32_t>(r);
}

double Int(double x) { return std::floor(x); }
double Fix(double x) { return std::trunc(x); }

bool is_plain_number(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    // from_chars would also read "inf", "nan" and hexadecimal digits.
    for (char c : text)
        if (std::isalpha(static_cast<unsigned char>(c)) && c != 'e' && c != 'E') return false;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace vb
