#include "format_reference.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace vb::reference {

namespace {

bool equals_nocase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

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

struct Element {
    bool literal;
    std::string text;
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
    if (first == parts.size())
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
                    frac_zeros = frac_places;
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

std::string_view resolve_named(std::string_view pattern)
{
    if (equals_nocase(pattern, "General Number")) return "";
    if (equals_nocase(pattern, "Standard")) return "#,##0.00";
    if (equals_nocase(pattern, "Fixed")) return "0.00";
    if (equals_nocase(pattern, "Percent")) return "0.00%";
    return pattern;
}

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
    return format_decimal(to_decimal(value, significant), significant, resolve_named(pattern));
}

}  // namespace

detail::Decimal to_decimal(double value, int significant)
{
    detail::Decimal d;
    if (value == 0.0)
        return d;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, value);
    const char* p = buf;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            d.digits.push_back(*p);
    int exponent = (*p == 'e') ? std::atoi(p + 1) : 0;
    d.point = exponent + 1;
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty()) {
        d.point = 0;
        d.negative = false;
    }
    return d;
}

std::string format(double value, std::string_view pattern) { return format_real(value, 15, pattern); }
std::string format(float value, std::string_view pattern) { return format_real(value, 7, pattern); }
std::string format(long long value, std::string_view pattern)
{
    return format_decimal(detail::to_decimal(value), 19, resolve_named(pattern));
}

}  // namespace vb::reference
