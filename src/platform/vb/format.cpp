// Format for numbers and dates.
#include "platform/vb/format.h"

#include "platform/vb/calendar.h"
#include "platform/vb/decimal.h"
#include "platform/vb/errors.h"
#include "platform/vb/number.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace vb {

namespace {

constexpr int DOUBLE_DIGITS = 15;
constexpr int SINGLE_DIGITS = 7;

const char* const MONTHS[12] = {"January", "February", "March",     "April",   "May",      "June",
                                "July",    "August",   "September", "October", "November", "December"};
const char* const WEEKDAYS[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

bool equals_nocase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The sections of a pattern, split at ';' outside quotes and escapes.
std::vector<std::string_view> sections(std::string_view pattern)
{
    std::vector<std::string_view> out;
    std::size_t begin = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '"')
            quoted = !quoted;
        else if (c == '\\' && !quoted)
            ++i;
        else if (c == ';' && !quoted) {
            out.push_back(pattern.substr(begin, i - begin));
            begin = i + 1;
        }
    }
    out.push_back(pattern.substr(begin));
    return out;
}

// One pattern element: a literal text or a format character.
struct Element {
    bool literal;
    std::string text;   // the literal, or the single format character
};

std::vector<Element> elements(std::string_view pattern)
{
    std::vector<Element> out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '"') {
            std::size_t end = pattern.find('"', i + 1);
            if (end == std::string_view::npos)
                end = pattern.size();
            out.push_back({true, std::string(pattern.substr(i + 1, end - i - 1))});
            i = end;
        } else if (c == '\\') {
            if (i + 1 < pattern.size()) {
                out.push_back({true, std::string(1, pattern[i + 1])});
                ++i;
            }
        } else {
            out.push_back({false, std::string(1, c)});
        }
    }
    return out;
}

bool is_placeholder(const Element& e) { return !e.literal && (e.text == "0" || e.text == "#"); }

bool has_date_letters(std::string_view pattern)
{
    bool quoted = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '"') quoted = !quoted;
        else if (quoted) continue;
        else if (c == '\\') ++i;
        else if (std::strchr("dDmMyYhHnNsS", c) && c != '\0') return true;
    }
    return false;
}

bool has_placeholder(std::string_view pattern)
{
    for (const Element& e : elements(pattern))
        if (is_placeholder(e))
            return true;
    return false;
}

// One number section, taken apart once: the texts around its digit places and what they ask for.
struct NumberSection {
    bool empty = true;        // "" (a section left out)
    bool digits = false;      // false: no digit places, the section prints as `before` alone
    std::string before;       // the elements before the first digit place or point, as printed
    std::string after;        // the elements after the last one
    int int_zeros = 0;        // '0' places before the point
    int frac_zeros = 0;       // fraction places always shown (a '#' before a '0' still shows up to the '0')
    int frac_places = 0;
    bool point = false;
    bool grouping = false;    // ',' between integer places
    bool percent = false;
};

NumberSection parse_section(std::string_view pattern)
{
    NumberSection out;
    out.empty = pattern.empty();
    const std::vector<Element> parts = elements(pattern);
    std::size_t first = parts.size(), last = parts.size();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (is_placeholder(parts[i]) || (!parts[i].literal && parts[i].text == ".")) {
            if (first == parts.size())
                first = i;
            last = i;
        }
        if (!parts[i].literal && parts[i].text == "%")
            out.percent = true;
    }
    auto literal_run = [&](std::size_t from, std::size_t to) {
        std::string s;
        for (std::size_t i = from; i < to; ++i)
            s += parts[i].text;
        return s;
    };
    if (first == parts.size()) {   // no digit places: the pattern prints as it stands
        out.before = literal_run(0, parts.size());
        return out;
    }
    out.digits = true;
    out.before = literal_run(0, first);
    out.after = literal_run(last + 1, parts.size());
    bool seen_int_place = false;
    for (std::size_t i = first; i <= last; ++i) {
        const Element& e = parts[i];
        if (e.literal)
            continue;
        if (e.text == ".") {
            out.point = true;
        } else if (e.text == ",") {
            if (!out.point && seen_int_place)
                out.grouping = true;
        } else if (is_placeholder(e)) {
            if (out.point) {
                ++out.frac_places;
                if (e.text == "0")
                    out.frac_zeros = out.frac_places;
            } else {
                seen_int_place = true;
                if (e.text == "0")
                    ++out.int_zeros;
            }
        }
    }
    return out;
}

// Formats the magnitude of `d` (its sign is handled by the caller) after one number section.
std::string format_section(detail::Decimal d, const NumberSection& section)
{
    if (!section.digits)
        return section.before;
    if (section.percent && !d.is_zero())
        d.point += 2;
    d = detail::round_decimals(d, section.frac_places);

    const int size = static_cast<int>(d.digits.size());
    const int int_count = std::max(d.point, 0);
    const int int_width = std::max(int_count, section.int_zeros);
    // The fraction's digits up to the last one shown: the last non-zero digit, at least frac_zeros.
    int frac_count = 0;
    for (int k = 0; k < section.frac_places; ++k) {
        const int idx = d.point + k;
        if ((idx >= 0 && idx < size && d.digits[static_cast<std::size_t>(idx)] != '0') || k < section.frac_zeros)
            frac_count = k + 1;
    }
    const int commas = section.grouping && int_width > 3 ? (int_width - 1) / 3 : 0;

    std::string out;
    out.reserve(section.before.size() + static_cast<std::size_t>(int_width + commas + 1 + frac_count) +
                section.after.size());
    out += section.before;
    for (int k = 0; k < int_width; ++k) {
        const int idx = k - (int_width - int_count);   // leading zeros first
        out.push_back(idx >= 0 && idx < size ? d.digits[static_cast<std::size_t>(idx)] : '0');
        const int left = int_width - 1 - k;            // digits still to come
        if (commas && left > 0 && left % 3 == 0)
            out.push_back(',');
    }
    if (section.point) {
        out.push_back('.');
        for (int k = 0; k < frac_count; ++k) {
            const int idx = d.point + k;
            out.push_back(idx >= 0 && idx < size ? d.digits[static_cast<std::size_t>(idx)] : '0');
        }
    }
    out += section.after;
    return out;
}

// A pattern taken apart once: whether it formats a date serial, and its number sections.
struct Pattern {
    std::string text;   // the digit pattern (a named one resolved); "" for the number text
    bool date = false;
    std::vector<NumberSection> sections;
    // One section of a zero before the point and zeros after it alone ("0.000"): the number of
    // places, a Single's text made from its digits in whole numbers; -1 for any other pattern.
    int fixed_places = -1;
};

// The digit pattern of a named one; "" for the number text; other patterns as they stand.
std::string_view resolve_named(std::string_view pattern)
{
    if (equals_nocase(pattern, "General Number")) return "";
    if (equals_nocase(pattern, "Standard")) return "#,##0.00";
    if (equals_nocase(pattern, "Fixed")) return "0.00";
    if (equals_nocase(pattern, "Percent")) return "0.00%";
    return pattern;
}

Pattern parse_pattern(std::string_view given)
{
    Pattern p;
    p.text = std::string(resolve_named(given));
    // A pattern with date letters and no digit places formats the number as a date serial.
    p.date = !has_placeholder(p.text) && has_date_letters(p.text);
    if (!p.date && !p.text.empty())
        for (std::string_view section : sections(p.text))
            p.sections.push_back(parse_section(section));
    if (p.sections.size() == 1) {
        const NumberSection& s = p.sections[0];
        if (s.digits && s.before.empty() && s.after.empty() && !s.grouping && !s.percent && s.int_zeros == 1 &&
            s.point && s.frac_zeros == s.frac_places && s.frac_places <= 9)
            p.fixed_places = s.frac_places;
    }
    return p;
}

// Patterns are few and used for many numbers (a listing formats every row with the same ones), so
// each is taken apart once per thread. The cache is emptied when it grows past a bound, so that
// patterns built from data cannot fill the memory.
const Pattern& pattern_of(std::string_view given)
{
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    thread_local std::unordered_map<std::string, Pattern, Hash, std::equal_to<>> cache;
    if (auto it = cache.find(given); it != cache.end())
        return it->second;
    if (cache.size() >= 256)
        cache.clear();
    return cache.emplace(std::string(given), parse_pattern(given)).first->second;
}

std::string format_decimal(const detail::Decimal& d, int significant, const Pattern& pattern)
{
    if (pattern.text.empty())
        return detail::runtime_text(d, significant, true);

    const std::vector<NumberSection>& parts = pattern.sections;
    detail::Decimal magnitude = d;
    magnitude.negative = false;
    if (d.negative && parts.size() >= 2 && !parts[1].empty)
        return format_section(magnitude, parts[1]);
    if (d.is_zero() && parts.size() >= 3 && !parts[2].empty)
        return format_section(magnitude, parts[2]);
    std::string text = format_section(magnitude, parts[0]);
    // The minus only when something other than zeros is shown.
    if (d.negative && text.find_first_of("123456789") != std::string::npos)
        text.insert(text.begin(), '-');
    return text;
}

std::string format_real(double value, int significant, std::string_view given)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    const Pattern& pattern = pattern_of(given);
    if (pattern.date)
        return Format(date_from_serial(value), pattern.text);
    return format_decimal(detail::to_decimal(value, significant), significant, pattern);
}


std::string two_digits(int v)
{
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
}

}  // namespace

// From the 7 digits in whole numbers, rounded half away from zero on them, as format_real rounds.
std::size_t fixed_single(float value, int places, char* out)
{
    if (places < 0 || places > 9)
        return 0;
    std::uint32_t digits;
    int exponent;
    if (!detail::single_digits(value, digits, exponent))
        return 0;
    static constexpr std::uint64_t POWERS[] = {1ULL, 10ULL, 100ULL, 1000ULL, 10000ULL, 100000ULL, 1000000ULL,
                                               10000000ULL, 100000000ULL, 1000000000ULL, 10000000000ULL,
                                               100000000000ULL};
    // n = the number times 10^places, rounded: digits below the last place shown are cut, a cut
    // digit of 5 or more rounds the magnitude up.
    const int cut = -(exponent + places);
    std::uint64_t n = 0;
    if (cut <= 0) {
        if (-cut >= static_cast<int>(std::size(POWERS)))
            return 0;
        n = digits * POWERS[-cut];
    } else if (cut <= 7) {
        const std::uint64_t unit = POWERS[cut];
        n = digits / unit + (digits % unit >= unit / 2 ? 1 : 0);
    }
    char* p = out;
    if (std::signbit(value) && n != 0)   // no minus before nothing but zeros
        *p++ = '-';
    const std::uint64_t scale = POWERS[places];   // places <= 9
    p = std::to_chars(p, out + 24, n / scale).ptr;   // below 10^18: 18 digits at most
    *p++ = '.';
    std::uint64_t fraction = n % scale;
    for (int k = places - 1; k >= 0; --k) {
        p[k] = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
    }
    p += places;
    return static_cast<std::size_t>(p - out);
}

std::string Format(double value, std::string_view pattern) { return format_real(value, DOUBLE_DIGITS, pattern); }

std::string Format(float value, std::string_view pattern)
{
    if (const Pattern& p = pattern_of(pattern); p.fixed_places >= 0) {
        char text[FIXED_SINGLE_ROOM];
        if (const std::size_t n = fixed_single(value, p.fixed_places, text))
            return std::string(text, n);
    }
    return format_real(value, SINGLE_DIGITS, pattern);
}

std::string Format(long long value, std::string_view pattern)
{
    const Pattern& parsed = pattern_of(pattern);
    if (parsed.date)
        return Format(date_from_serial(static_cast<double>(value)), parsed.text);
    return format_decimal(detail::to_decimal(value), 19, parsed);
}

std::tm date_from_serial(double days)
{
    if (!std::isfinite(days) || days < -657434.0 || days >= 2958466.0)   // years 100 .. 9999
        throw make_error(err::OVERFLOW_);
    double whole = std::trunc(days);
    long long seconds = std::llround(std::fabs(days - whole) * 86400.0);
    if (seconds >= 86400) {   // rounded up to the next midnight
        seconds -= 86400;
        whole += days < 0 ? -1.0 : 1.0;
    }
    long long y;
    unsigned m, d;
    const long long z = static_cast<long long>(whole) + SERIAL_EPOCH;
    civil_from_days(z, y, m, d);
    std::tm t{};
    t.tm_year = static_cast<int>(y - 1900);
    t.tm_mon = static_cast<int>(m) - 1;
    t.tm_mday = static_cast<int>(d);
    t.tm_hour = static_cast<int>(seconds / 3600);
    t.tm_min = static_cast<int>(seconds / 60 % 60);
    t.tm_sec = static_cast<int>(seconds % 60);
    t.tm_wday = static_cast<int>(((z % 7) + 7 + 4) % 7);   // 1 January 1970 was a Thursday
    t.tm_isdst = -1;
    return t;
}

double date_serial(const std::tm& when)
{
    // Months outside 0..11 carry into the year, as the runtime's DateSerial did.
    long long year = static_cast<long long>(when.tm_year) + 1900 + when.tm_mon / 12;
    int month = when.tm_mon % 12;
    if (month < 0) {
        month += 12;
        --year;
    }
    const long long first = days_from_civil(year, static_cast<unsigned>(month + 1), 1);
    const double day = static_cast<double>(first - SERIAL_EPOCH + when.tm_mday - 1);
    const double time = (when.tm_hour * 3600.0 + when.tm_min * 60.0 + when.tm_sec) / 86400.0;
    // Before the epoch the time of day still counts forward from midnight.
    return day >= 0 ? day + time : day - time;
}

std::tm Now()
{
    std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    return t;
}

std::string Format(const std::tm& when, std::string_view pattern)
{
    // Day, month and weekday from the date fields themselves.
    const int year = when.tm_year + 1900;
    const int month = when.tm_mon;   // 0..11
    const int day = when.tm_mday;
    if (month < 0 || month > 11)
        throw make_error(err::INVALID_PROCEDURE_CALL);
    const long long z = days_from_civil(year, static_cast<unsigned>(month + 1), static_cast<unsigned>(day));
    const int weekday = static_cast<int>(((z % 7) + 7 + 4) % 7);

    std::string out;
    bool after_hour = false;   // an m right after h means minutes
    for (std::size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (c == '"') {
            std::size_t end = pattern.find('"', i + 1);
            if (end == std::string_view::npos)
                end = pattern.size();
            out.append(pattern.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        if (c == '\\') {
            if (i + 1 < pattern.size())
                out.push_back(pattern[i + 1]);
            i += 2;
            continue;
        }
        if (equals_nocase(pattern.substr(i, 5), "AM/PM")) {
            const bool pm = when.tm_hour >= 12;
            const bool upper = c == 'A';
            out += pm ? (upper ? "PM" : "pm") : (upper ? "AM" : "am");
            i += 5;
            continue;
        }
        if (!std::strchr("dmyhns", lower) || lower == '\0') {
            out.push_back(c);
            ++i;
            continue;
        }
        std::size_t n = 1;
        while (i + n < pattern.size() && std::tolower(static_cast<unsigned char>(pattern[i + n])) == lower)
            ++n;
        switch (lower) {
        case 'd':
            if (n == 1) out += std::to_string(day);
            else if (n == 2) out += two_digits(day);
            else if (n == 3) out += std::string(WEEKDAYS[weekday]).substr(0, 3);
            else out += WEEKDAYS[weekday];
            break;
        case 'm': {
            bool minutes = after_hour && n <= 2;
            if (!minutes && n <= 2) {
                // m before an s (with only separators between) also means minutes.
                std::size_t j = i + n;
                while (j < pattern.size() && !std::isalpha(static_cast<unsigned char>(pattern[j])))
                    ++j;
                minutes = j < pattern.size() && std::tolower(static_cast<unsigned char>(pattern[j])) == 's';
            }
            if (minutes) out += n == 1 ? std::to_string(when.tm_min) : two_digits(when.tm_min);
            else if (n == 1) out += std::to_string(month + 1);
            else if (n == 2) out += two_digits(month + 1);
            else if (n == 3) out += std::string(MONTHS[month]).substr(0, 3);
            else out += MONTHS[month];
            break;
        }
        case 'y':
            if (n >= 3) out += std::to_string(year);
            else out += two_digits(((year % 100) + 100) % 100);
            break;
        case 'h': {
            int hour = when.tm_hour;
            if (pattern.size() > i + n) {
                std::string_view rest = pattern.substr(i + n);
                if (rest.find("AM/PM") != std::string_view::npos || rest.find("am/pm") != std::string_view::npos) {
                    hour %= 12;
                    if (hour == 0)
                        hour = 12;
                }
            }
            out += n == 1 ? std::to_string(hour) : two_digits(hour);
            break;
        }
        case 'n':
            out += n == 1 ? std::to_string(when.tm_min) : two_digits(when.tm_min);
            break;
        case 's':
            out += n == 1 ? std::to_string(when.tm_sec) : two_digits(when.tm_sec);
            break;
        }
        after_hour = lower == 'h';
        i += n;
    }
    return out;
}

}  // namespace vb
