// Decimal digits of binary numbers, and rounding on those digits.
#include "platform/vb/decimal.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdlib>
#include <string>

namespace vb::detail {

namespace {

void strip_trailing_zeros(Decimal& d)
{
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty()) {
        d.point = 0;
        d.negative = false;
    }
}

void strip_leading_zeros(Decimal& d)
{
    std::size_t n = 0;
    while (n < d.digits.size() && d.digits[n] == '0')
        ++n;
    d.digits.erase(0, n);
    d.point -= static_cast<int>(n);
}

}  // namespace

Decimal to_decimal(double value, int significant)
{
    Decimal d;
    if (value == 0.0)
        return d;
    char buf[64];
    // "-d.ddddde+XX": one digit, the point, significant - 1 digits, the exponent; correctly rounded
    // from the binary value, ties to even, the digits printf("%.*e") gives.
    const char* const end =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, significant - 1).ptr;
    const char* p = buf;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    for (; p != end && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            d.digits.push_back(*p);
    int exponent = 0;
    if (p != end) {
        const bool below = p[1] == '-';
        std::from_chars(p + 2, end, exponent);
        if (below)
            exponent = -exponent;
    }
    d.point = exponent + 1;
    strip_trailing_zeros(d);
    return d;
}

Decimal to_decimal(long long value)
{
    Decimal d;
    if (value == 0)
        return d;
    d.negative = value < 0;
    // Through unsigned so that the smallest value has a magnitude.
    unsigned long long magnitude = d.negative ? 0ULL - static_cast<unsigned long long>(value)
                                              : static_cast<unsigned long long>(value);
    d.digits = std::to_string(magnitude);
    d.point = static_cast<int>(d.digits.size());
    strip_trailing_zeros(d);
    return d;
}

namespace {

using u128 = unsigned __int128;

constexpr int SINGLE_POWERS = 31;
constexpr std::array<u128, SINGLE_POWERS> powers_of_ten()
{
    std::array<u128, SINGLE_POWERS> out{};
    out[0] = 1;
    for (std::size_t k = 1; k < out.size(); ++k)
        out[k] = out[k - 1] * 10;
    return out;
}
constexpr std::array<u128, SINGLE_POWERS> POWERS_OF_TEN = powers_of_ten();

}  // namespace

bool single_digits(float value, std::uint32_t& digits, int& exponent)
{
    // |value| = M * 2^E exactly, M < 2^24.
    const auto bits = std::bit_cast<std::uint32_t>(value);
    const int biased = static_cast<int>((bits >> 23) & 0xFFu);
    const int E = biased - 150;
    if (biased == 0 || biased == 0xFF || E < -90 || E > 40)
        return false;
    const u128 M = (bits & 0x7FFFFFu) | 0x800000u;
    // s makes 10^6 <= |value| * 10^s < 10^7: first from floor(log10(2^(E+23))), then by trial.
    // |value| * 10^s = num / den, num below 2^118, den 2^-E (at most 2^90) or 10^-s (at most 10^14).
    int s = 6 - ((E + 23) * 78913 >> 18);
    u128 q = 0, r = 0, half = 0;   // half: half the divisor (0 for a divisor of 1, which leaves no remainder)
    for (int tries = 0; tries < 3; ++tries) {
        if (s >= SINGLE_POWERS || -s >= SINGLE_POWERS || (s < 0 && E < 0))
            return false;
        if (s >= 0 && E < 0) {
            const u128 num = M * POWERS_OF_TEN[static_cast<std::size_t>(s)];
            const int shift = -E;
            q = num >> shift;
            r = num & ((u128(1) << shift) - 1);
            half = u128(1) << (shift - 1);
        } else {
            const u128 num = (s >= 0 ? M * POWERS_OF_TEN[static_cast<std::size_t>(s)] : M) << (E >= 0 ? E : 0);
            const u128 den = s >= 0 ? u128(1) : POWERS_OF_TEN[static_cast<std::size_t>(-s)];
            q = num / den;
            r = num % den;
            half = den / 2;
        }
        if (q >= 10000000u)
            --s;
        else if (q < 1000000u)
            ++s;
        else
            break;
    }
    if (q < 1000000u || q >= 10000000u)
        return false;
    if (half != 0 && (r > half || (r == half && (q & 1u))))   // half to even, as printf rounds
        ++q;
    if (q == 10000000u) {
        q = 1000000u;
        --s;
    }
    digits = static_cast<std::uint32_t>(q);
    exponent = -s;
    return true;
}

Decimal round_decimals(Decimal d, int decimals)
{
    const long keep = static_cast<long>(d.point) + decimals;   // digits that stay
    if (keep >= static_cast<long>(d.digits.size()))
        return d;
    if (keep < 0)
        return Decimal{};
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        long i = keep - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
            d.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.digits[static_cast<std::size_t>(i)];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        }
    }
    strip_leading_zeros(d);
    strip_trailing_zeros(d);
    return d;
}

std::string runtime_text(const Decimal& d, int significant, bool keep_zero)
{
    if (d.is_zero())
        return "0";
    std::string out;
    if (d.negative)
        out.push_back('-');
    const int exponent = d.point - 1;
    if (exponent > -5 && exponent < significant) {
        if (d.point <= 0) {
            if (keep_zero)
                out.push_back('0');
            out.push_back('.');
            out.append(static_cast<std::size_t>(-d.point), '0');
            out += d.digits;
        } else if (static_cast<std::size_t>(d.point) >= d.digits.size()) {
            out += d.digits;
            out.append(static_cast<std::size_t>(d.point) - d.digits.size(), '0');
        } else {
            out.append(d.digits, 0, static_cast<std::size_t>(d.point));
            out.push_back('.');
            out.append(d.digits, static_cast<std::size_t>(d.point), std::string::npos);
        }
        return out;
    }
    out.push_back(d.digits[0]);
    if (d.digits.size() > 1) {
        out.push_back('.');
        out.append(d.digits, 1, std::string::npos);
    }
    out.push_back('E');
    out.push_back(exponent < 0 ? '-' : '+');
    std::string e = std::to_string(exponent < 0 ? -exponent : exponent);
    if (e.size() < 2)
        e.insert(e.begin(), '0');
    out += e;
    return out;
}

double to_double(const Decimal& d)
{
    if (d.is_zero())
        return 0.0;
    std::string text = d.negative ? "-0." : "0.";
    text += d.digits;
    text += 'e';
    text += std::to_string(d.point);
    return std::strtod(text.c_str(), nullptr);
}

}  // namespace vb::detail
