// Format for numbers and dates.
#include "platform/vb/format.h"

#include "platform/vb/calendar.h"
#include "platform/vb/decimal.h"
#include "platform/vb/errors.h"
#include "platform/vb/number.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <string>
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

// Formats the magnitude of `d` (its sign is handled by the caller) after one number section.
std::string format_section(detail::Decimal d, std::string_view pattern)
{
    std::vector<Element> parts = elements(pattern);
    std::size_t first = parts.size(), last = parts.size();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (is_placeholder(parts[i]) || (!parts[i].literal && parts[i].text == ".")) {
            if (first == parts.size())
                first = i;
            last = i;
        }
    }
    bool percent = false;
    for (const Element& e : parts)
        if (!e.literal && e.text == "%")
            percent = true;
    auto literal_run = [&](std::size_t from, std::size_t to) {
        std::string s;
        for (std::size_t i = from; i < to; ++i)
            s += parts[i].text;
        return s;
    };
    if (first == parts.size())   // no digit places: the pattern prints as it stands
        return literal_run(0, parts.size());

    int int_zeros = 0, frac_zeros = 0, frac_places = 0;
    bool in_fraction = false, grouping = false, seen_int_place = false;
    for (std::size_t i = first; i <= last; ++i) {
        const Element& e = parts[i];
        if (e.literal)
            continue;
        if (e.text == ".") {
            in_fraction = true;
        } else if (e.text == ",") {
            if (!in_fraction && seen_int_place)
                grouping = true;
        } else if (is_placeholder(e)) {
            if (in_fraction) {
                ++frac_places;
                if (e.text == "0")
                    frac_zeros = frac_places;   // a '#' before a '0' still shows up to the '0'
            } else {
                seen_int_place = true;
                if (e.text == "0")
                    ++int_zeros;
            }
        }
    }

    if (percent && !d.is_zero())
        d.point += 2;
    d = detail::round_decimals(d, frac_places);

    std::string int_digits, frac_digits;
    for (int k = 0; k < d.point; ++k) {
        std::size_t idx = static_cast<std::size_t>(k);
        int_digits.push_back(idx < d.digits.size() ? d.digits[idx] : '0');
    }
    for (int k = 0; k < frac_places; ++k) {
        long idx = static_cast<long>(d.point) + k;
        frac_digits.push_back(idx >= 0 && idx < static_cast<long>(d.digits.size())
                                  ? d.digits[static_cast<std::size_t>(idx)] : '0');
    }
    while (static_cast<int>(frac_digits.size()) > frac_zeros && frac_digits.back() == '0')
        frac_digits.pop_back();
    if (static_cast<int>(int_digits.size()) < int_zeros)
        int_digits.insert(0, static_cast<std::size_t>(int_zeros) - int_digits.size(), '0');
    if (grouping)
        for (long pos = static_cast<long>(int_digits.size()) - 3; pos > 0; pos -= 3)
            int_digits.insert(static_cast<std::size_t>(pos), 1, ',');

    std::string out = literal_run(0, first);
    out += int_digits;
    if (in_fraction) {
        out.push_back('.');
        out += frac_digits;
    }
    out += literal_run(last + 1, parts.size());
    return out;
}

// The digit pattern of a named one; "" for the number text; other patterns as they stand.
std::string_view resolve_named(std::string_view pattern)
{
    if (equals_nocase(pattern, "General Number")) return "";
    if (equals_nocase(pattern, "Standard")) return "#,##0.00";
    if (equals_nocase(pattern, "Fixed")) return "0.00";
    if (equals_nocase(pattern, "Percent")) return "0.00%";
    return pattern;
}

// A pattern with date letters and no digit places formats the number as a date serial.
bool is_date_pattern(std::string_view pattern) { return !has_placeholder(pattern) && has_date_letters(pattern); }

std::string format_decimal(const detail::Decimal& d, int significant, std::string_view pattern)
{
    if (pattern.empty())
        return detail::runtime_text(d, significant, true);

    std::vector<std::string_view> parts = sections(pattern);
    detail::Decimal magnitude = d;
    magnitude.negative = false;
    if (d.negative && parts.size() >= 2 && !parts[1].empty())
        return format_section(magnitude, parts[1]);
    if (d.is_zero() && parts.size() >= 3 && !parts[2].empty())
        return format_section(magnitude, parts[2]);
    std::string text = format_section(magnitude, parts[0]);
    // The minus only when something other than zeros is shown.
    if (d.negative && text.find_first_of("123456789") != std::string::npos)
        text.insert(text.begin(), '-');
    return text;
}

std::string format_real(double value, int significant, std::string_view pattern)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    pattern = resolve_named(pattern);
    if (is_date_pattern(pattern))
        return Format(date_from_serial(value), pattern);
    return format_decimal(detail::to_decimal(value, significant), significant, pattern);
}


std::string two_digits(int v)
{
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
}

}  // namespace

std::string Format(double value, std::string_view pattern) { return format_real(value, DOUBLE_DIGITS, pattern); }
std::string Format(float value, std::string_view pattern) { return format_real(value, SINGLE_DIGITS, pattern); }

std::string Format(long long value, std::string_view pattern)
{
    pattern = resolve_named(pattern);
    if (is_date_pattern(pattern))
        return Format(date_from_serial(static_cast<double>(value)), pattern);
    return format_decimal(detail::to_decimal(value), 19, pattern);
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
