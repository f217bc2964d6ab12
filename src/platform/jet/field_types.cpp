// The field types' rules: storing, comparing and reading values; text helpers shared by them.
// Number and date text is built with <charconv>, so it does not depend on the process locale.
#include "field_types.h"

#include "errors.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/vb/calendar.h"

namespace jet::detail {

namespace {

char fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string_view trim_blanks(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

std::string upper(std::string_view s) {
    std::string out(s);
    for (auto& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

using vb::civil_from_days;
using vb::days_from_civil;
using vb::SERIAL_EPOCH;

bool valid_civil(long long y, unsigned m, unsigned d) {
    if (y < 100 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
    static const unsigned len[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return d <= len[m - 1] + ((m == 2 && leap) ? 1u : 0u);
}

// Reads an unsigned decimal number of 1..max_digits digits at s[i]; advances i.
bool read_uint(std::string_view s, std::size_t& i, unsigned max_digits, long long& out) {
    std::size_t start = i;
    out = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9' && i - start < max_digits) out = out * 10 + (s[i++] - '0');
    return i > start;
}

double whole_or_overflow(double d, double lo, double hi, const std::string& subject) {
    if (!std::isfinite(d)) throw make_error(err::OVERFLOW_, subject);
    const double r = std::nearbyint(d);   // default rounding: halves to even, as CInt/CLng
    if (r < lo || r > hi) throw make_error(err::OVERFLOW_, subject);
    return r;
}

Value stored_whole(const Value& v, double lo, double hi, const std::string& subject) {
    if (v.is_integer()) {
        const auto i = std::get<std::int64_t>(v.raw());
        if (static_cast<double>(i) < lo || static_cast<double>(i) > hi) throw make_error(err::OVERFLOW_, subject);
        return Value(static_cast<long long>(i));
    }
    double d;
    if (v.is_real()) d = std::get<double>(v.raw());
    else if (auto n = parse_number(std::get<std::string>(v.raw()))) d = *n;
    else throw make_error(err::DATA_TYPE_CONVERSION, subject);
    return Value(static_cast<long long>(whole_or_overflow(d, lo, hi, subject)));
}

// The number of a value for a real-valued field; text must be numeric (or a date when allowed).
double real_of(const Value& v, bool dates, int error, const std::string& subject) {
    if (v.is_integer()) return static_cast<double>(std::get<std::int64_t>(v.raw()));
    if (v.is_real()) return std::get<double>(v.raw());
    const auto& s = std::get<std::string>(v.raw());
    if (auto n = parse_number(s)) return *n;
    if (dates)
        if (auto d = parse_date(s)) return *d;
    throw make_error(error, subject);
}

bool yes_no_of(const Value& v, int error, const std::string& subject) {
    if (v.is_integer()) return std::get<std::int64_t>(v.raw()) != 0;
    if (v.is_real()) return std::get<double>(v.raw()) != 0.0;
    const auto& s = std::get<std::string>(v.raw());
    if (auto b = parse_yes_no(s)) return *b;
    if (auto n = parse_number(s)) return *n != 0.0;
    throw make_error(error, subject);
}

std::string text_of(const Value& v) { return v.as_string(); }

// Length of the valid UTF-8 sequence at p (n bytes left), 0 when none begins there.
std::size_t sequence_length(const unsigned char* p, std::size_t n) {
    const unsigned char c = p[0];
    std::size_t len;
    unsigned min;
    unsigned code;
    if (c >= 0xC2 && c <= 0xDF) { len = 2; min = 0x80; code = c & 0x1Fu; }
    else if (c >= 0xE0 && c <= 0xEF) { len = 3; min = 0x800; code = c & 0x0Fu; }
    else if (c >= 0xF0 && c <= 0xF4) { len = 4; min = 0x10000; code = c & 0x07u; }
    else return 0;
    if (n < len) return 0;
    for (std::size_t k = 1; k < len; ++k) {
        if ((p[k] & 0xC0) != 0x80) return 0;
        code = (code << 6) | (p[k] & 0x3Fu);
    }
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return len;
}

}  // namespace

std::string ascii_fold(std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = fold(c);
    return out;
}

int compare_nocase(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(fold(a[i]));
        const auto y = static_cast<unsigned char>(fold(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool equal_nocase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && compare_nocase(a, b) == 0;
}

// FNV-1a of the folded bytes, folded as it goes (no copy).
std::size_t nocase_hash(std::string_view s) {
    std::uint64_t h = 14695981039346656037ull;
    for (char c : s) {
        h ^= static_cast<unsigned char>(fold(c));
        h *= 1099511628211ull;
    }
    return static_cast<std::size_t>(h ^ (h >> 29));
}

std::size_t utf8_length(std::string_view s) {
    std::size_t n = 0;
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

std::optional<double> parse_number(std::string_view text) {
    const std::string_view s = trim_blanks(text);
    std::string norm;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') norm += '-';
        ++i;
    }
    std::size_t digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') { norm += s[i++]; ++digits; }
    if (i < s.size() && s[i] == '.') {
        norm += s[i++];
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') { norm += s[i++]; ++digits; }
    }
    if (digits == 0) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        norm += 'e';
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) norm += s[i++];
        std::size_t exp_digits = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') { norm += s[i++]; ++exp_digits; }
        if (exp_digits == 0) return std::nullopt;
    }
    if (i != s.size()) return std::nullopt;
    double d = 0;
    auto [p, ec] = std::from_chars(norm.data(), norm.data() + norm.size(), d);
    if (ec == std::errc::result_out_of_range) {
        // Beyond the range of a Double: too big is no number we can hold; too small reads as 0.
        const auto e = norm.find('e');
        if (e != std::string::npos && norm.size() > e + 1 && norm[e + 1] == '-') return 0.0;
        return std::nullopt;
    }
    if (ec != std::errc() || p != norm.data() + norm.size()) return std::nullopt;
    return d;
}

std::optional<bool> parse_yes_no(std::string_view text) {
    const std::string s = upper(trim_blanks(text));
    if (s == "TRUE" || s == "YES" || s == "ON") return true;
    if (s == "FALSE" || s == "NO" || s == "OFF") return false;
    return std::nullopt;
}

std::optional<double> parse_date(std::string_view text) {
    const std::string_view s = trim_blanks(text);
    std::size_t i = 0;
    long long a = 0, b = 0, c = 0, y = 0;
    unsigned m = 0, d = 0;
    if (!read_uint(s, i, 4, a) || i >= s.size()) return std::nullopt;
    if (s[i] == '-') {   // yyyy-mm-dd
        ++i;
        if (!read_uint(s, i, 2, b) || i >= s.size() || s[i] != '-') return std::nullopt;
        ++i;
        if (!read_uint(s, i, 2, c)) return std::nullopt;
        y = a; m = static_cast<unsigned>(b); d = static_cast<unsigned>(c);
    } else if (s[i] == '/') {   // m/d/yyyy
        ++i;
        if (!read_uint(s, i, 2, b) || i >= s.size() || s[i] != '/') return std::nullopt;
        ++i;
        if (!read_uint(s, i, 4, c)) return std::nullopt;
        y = c; m = static_cast<unsigned>(a); d = static_cast<unsigned>(b);
    } else {
        return std::nullopt;
    }
    if (!valid_civil(y, m, d)) return std::nullopt;
    double serial = static_cast<double>(days_from_civil(y, m, d) - SERIAL_EPOCH);
    if (i == s.size()) return serial;
    if (s[i] != ' ' && s[i] != 'T') return std::nullopt;
    while (i < s.size() && (s[i] == ' ' || s[i] == 'T')) ++i;
    long long hh = 0, mm = 0, ss = 0;
    if (!read_uint(s, i, 2, hh) || i >= s.size() || s[i] != ':') return std::nullopt;
    ++i;
    if (!read_uint(s, i, 2, mm)) return std::nullopt;
    if (i < s.size() && s[i] == ':') {
        ++i;
        if (!read_uint(s, i, 2, ss)) return std::nullopt;
    }
    while (i < s.size() && s[i] == ' ') ++i;
    if (i < s.size()) {
        const std::string ampm = upper(s.substr(i));
        if (ampm != "AM" && ampm != "PM") return std::nullopt;
        if (hh < 1 || hh > 12) return std::nullopt;
        hh = hh % 12 + (ampm == "PM" ? 12 : 0);
    }
    if (hh > 23 || mm > 59 || ss > 59) return std::nullopt;
    return serial + static_cast<double>(hh * 3600 + mm * 60 + ss) / 86400.0;
}

std::string number_text(double v, int digits) {
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
    if (v == 0.0) return "0";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, digits - 1);
    std::string sci(buf, res.ptr);   // "-1.23450000000000e+05"
    std::string out;
    std::size_t i = 0;
    if (sci[0] == '-') { out += '-'; i = 1; }
    const std::size_t e_at = sci.find('e');
    std::string mant;
    for (std::size_t k = i; k < e_at; ++k)
        if (sci[k] != '.') mant += sci[k];
    while (mant.size() > 1 && mant.back() == '0') mant.pop_back();
    const int e = std::stoi(sci.substr(e_at + 1));
    if (e > -5 && e < digits) {
        if (e >= 0) {
            const std::size_t int_len = static_cast<std::size_t>(e) + 1;
            if (mant.size() <= int_len) {
                out += mant + std::string(int_len - mant.size(), '0');
            } else {
                out += mant.substr(0, int_len) + "." + mant.substr(int_len);
            }
        } else {
            out += "0." + std::string(static_cast<std::size_t>(-e - 1), '0') + mant;
        }
    } else {
        out += mant.substr(0, 1);
        if (mant.size() > 1) out += "." + mant.substr(1);
        char ebuf[16];
        std::snprintf(ebuf, sizeof ebuf, "E%c%02d", e < 0 ? '-' : '+', e < 0 ? -e : e);
        out += ebuf;
    }
    return out;
}

std::string date_text(double serial) {
    if (!std::isfinite(serial)) return number_text(serial, 15);
    long long days = static_cast<long long>(std::floor(serial));
    long long secs = std::llround((serial - static_cast<double>(days)) * 86400.0);
    if (secs >= 86400) { ++days; secs -= 86400; }
    std::string out;
    char buf[64];
    if (days != 0 || secs == 0) {
        long long y;
        unsigned m, d;
        civil_from_days(days + SERIAL_EPOCH, y, m, d);
        std::snprintf(buf, sizeof buf, "%u/%u/%lld", m, d, y);
        out = buf;
    }
    if (secs != 0 || days == 0) {
        const long long h = secs / 3600, mi = secs / 60 % 60, s = secs % 60;
        std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld %s", h % 12 == 0 ? 12 : h % 12, mi, s, h < 12 ? "AM" : "PM");
        if (!out.empty()) out += ' ';
        out += buf;
    }
    return out;
}

FieldDef parse_declared_type(const std::string& name, const std::string& declared) {
    FieldDef f;
    f.name = name;
    std::string t = upper(trim_blanks(declared));
    int size = 0;
    if (auto open = t.find('('); open != std::string::npos) {
        const auto close = t.find(')', open);
        long long n = 0;
        std::size_t i = open + 1;
        while (i < t.size() && t[i] == ' ') ++i;
        if (read_uint(t, i, 6, n)) size = static_cast<int>(n);
        t = std::string(trim_blanks(std::string_view(t).substr(0, open))) +
            (close == std::string::npos ? "" : t.substr(close + 1));
        t = std::string(trim_blanks(t));
    }
    if (t == "TEXT" || t == "VARCHAR" || t == "CHAR" || t == "NVARCHAR" || t == "NCHAR" || t == "CHARACTER") {
        if (size > 0) { f.type = FieldType::Text; f.size = size; }
        else f.type = FieldType::Memo;
    } else if (t == "LONGTEXT" || t == "MEMO" || t == "CLOB" || t.empty()) {
        f.type = FieldType::Memo;
    } else if (t == "INTEGER16" || t == "SMALLINT" || t == "SHORT" || t == "INTEGER2" || t == "INT2") {
        f.type = FieldType::Integer;
    } else if (t == "LONG" || t == "INTEGER" || t == "INT" || t == "INTEGER32" || t == "INT4" || t == "BIGINT") {
        f.type = FieldType::Long;
    } else if (t == "FLOAT4" || t == "SINGLE" || t == "REAL4") {
        f.type = FieldType::Single;
    } else if (t == "DOUBLE" || t == "FLOAT" || t == "FLOAT8" || t == "REAL" || t == "DOUBLE PRECISION" ||
               t == "NUMERIC" || t == "DECIMAL" || t == "NUMBER") {
        f.type = FieldType::Double;
    } else if (t == "YESNO" || t == "BIT" || t == "BOOLEAN" || t == "LOGICAL") {
        f.type = FieldType::YesNo;
    } else if (t == "DATETIME" || t == "DATE" || t == "TIME" || t == "TIMESTAMP") {
        f.type = FieldType::DateTime;
    } else if (t.find("INT") != std::string::npos) {
        f.type = FieldType::Long;
    } else if (t.find("CHAR") != std::string::npos || t.find("TEXT") != std::string::npos ||
               t.find("CLOB") != std::string::npos) {
        f.type = size > 0 ? FieldType::Text : FieldType::Memo;
        f.size = size > 0 ? size : 0;
    } else if (t.find("REAL") != std::string::npos || t.find("FLOA") != std::string::npos ||
               t.find("DOUB") != std::string::npos) {
        f.type = FieldType::Double;
    } else {
        f.type = FieldType::Memo;
    }
    return f;
}

std::string valid_text(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n && p[i] != 0 && p[i] < 0x80) ++i;   // the usual case: plain ASCII
    if (i == n) return std::string(bytes);
    std::string out(bytes.substr(0, i));
    while (i < n) {
        if (p[i] != 0 && p[i] < 0x80) {
            out += static_cast<char>(p[i++]);
            continue;
        }
        const std::size_t len = p[i] == 0 ? 0 : sequence_length(p + i, n - i);
        if (len == 0) {
            out += "\xEF\xBF\xBD";   // U+FFFD
            ++i;
        } else {
            out.append(bytes.substr(i, len));
            i += len;
        }
    }
    return out;
}

Value stored_value(const FieldDef& f, const Value& v, const std::string& subject) {
    if (v.is_null()) return Value();
    switch (f.type) {
    case FieldType::Text:
    case FieldType::Memo: {
        // Only valid UTF-8 is stored, so that every tool can read the file's text.
        std::string s = valid_text(text_of(v));
        if (f.type == FieldType::Text && utf8_length(s) > static_cast<std::size_t>(f.size))
            throw make_error(err::FIELD_TOO_SMALL, subject);
        return Value(std::move(s));
    }
    case FieldType::Integer: return stored_whole(v, -32768.0, 32767.0, subject);
    case FieldType::Long: return stored_whole(v, -2147483648.0, 2147483647.0, subject);
    case FieldType::Single: {
        const double d = real_of(v, false, err::DATA_TYPE_CONVERSION, subject);
        const float x = static_cast<float>(d);
        if (!std::isfinite(x)) throw make_error(err::OVERFLOW_, subject);
        return Value(x);
    }
    case FieldType::Double: {
        const double d = real_of(v, false, err::DATA_TYPE_CONVERSION, subject);
        if (!std::isfinite(d)) throw make_error(err::OVERFLOW_, subject);
        return Value(d);
    }
    case FieldType::YesNo: return Value(yes_no_of(v, err::DATA_TYPE_CONVERSION, subject));
    case FieldType::DateTime: {
        const double d = real_of(v, true, err::DATA_TYPE_CONVERSION, subject);
        if (!std::isfinite(d)) throw make_error(err::OVERFLOW_, subject);
        return Value::date(d);
    }
    }
    return Value();
}

bool stored_as_is(const FieldDef& f, const Value& v) {
    const auto& raw = v.raw();
    if (v.is_null()) return true;
    switch (f.type) {
    case FieldType::Text:
    case FieldType::Memo: {
        if (!v.is_text()) return false;
        const std::string& s = std::get<std::string>(raw);
        if (f.type == FieldType::Text && s.size() > static_cast<std::size_t>(f.size)) return false;
        for (char c : s)
            if (c == 0 || static_cast<unsigned char>(c) >= 0x80) return false;
        return true;
    }
    case FieldType::Integer:
    case FieldType::Long: {
        if (!v.is_integer()) return false;
        const auto i = std::get<std::int64_t>(raw);
        return f.type == FieldType::Integer ? i >= -32768 && i <= 32767 : i >= -2147483648LL && i <= 2147483647LL;
    }
    case FieldType::Single: {
        if (!v.is_real()) return false;
        const double d = std::get<double>(raw);
        const float x = static_cast<float>(d);
        return std::isfinite(x) && static_cast<double>(x) == d;
    }
    case FieldType::Double: return v.is_real() && std::isfinite(std::get<double>(raw));
    case FieldType::YesNo:
    case FieldType::DateTime: return false;
    }
    return false;
}

Value compare_value(const FieldDef& f, const Value& v, const std::string& subject) {
    if (v.is_null()) return Value();
    switch (f.type) {
    case FieldType::Text:
    case FieldType::Memo: return Value(text_of(v));
    case FieldType::Integer:
    case FieldType::Long:
    case FieldType::Double:
        if (v.is_integer()) return Value(static_cast<long long>(std::get<std::int64_t>(v.raw())));
        return Value(real_of(v, false, err::CRITERIA_TYPE_MISMATCH, subject));
    case FieldType::Single:
        return Value(static_cast<float>(real_of(v, false, err::CRITERIA_TYPE_MISMATCH, subject)));
    case FieldType::YesNo: return Value(yes_no_of(v, err::CRITERIA_TYPE_MISMATCH, subject));
    case FieldType::DateTime: return Value::date(real_of(v, true, err::CRITERIA_TYPE_MISMATCH, subject));
    }
    return v;
}

Value read_value(FieldType t, Value raw) {
    if (raw.is_null()) return raw;
    switch (t) {
    case FieldType::Text:
    case FieldType::Memo:
        if (raw.is_text()) return raw;
        if (raw.is_integer()) return Value(std::to_string(std::get<std::int64_t>(raw.raw())));
        return Value(number_text(std::get<double>(raw.raw()), 15));
    case FieldType::Integer:
    case FieldType::Long: {
        if (raw.is_integer()) return raw;
        double d;
        if (raw.is_real()) d = std::get<double>(raw.raw());
        else if (auto n = parse_number(std::get<std::string>(raw.raw()))) d = *n;
        else return raw;
        if (d == std::nearbyint(d) && std::fabs(d) < 9.0e15) return Value(static_cast<long long>(d));
        return Value(d);
    }
    case FieldType::Single:
    case FieldType::Double:
    case FieldType::DateTime: {
        double d;
        if (raw.is_integer()) d = static_cast<double>(std::get<std::int64_t>(raw.raw()));
        else if (raw.is_real()) d = std::get<double>(raw.raw());
        else if (auto n = parse_number(std::get<std::string>(raw.raw()))) d = *n;
        else if (t == FieldType::DateTime) {
            if (auto dt = parse_date(std::get<std::string>(raw.raw()))) d = *dt;
            else return raw;
        } else return raw;
        if (t == FieldType::Single) return Value(static_cast<float>(d));
        if (t == FieldType::DateTime) return Value::date(d);
        return Value(d);
    }
    case FieldType::YesNo:
        if (raw.is_integer()) return Value(std::get<std::int64_t>(raw.raw()) != 0);
        if (raw.is_real()) return Value(std::get<double>(raw.raw()) != 0.0);
        if (auto b = parse_yes_no(std::get<std::string>(raw.raw()))) return Value(*b);
        if (auto n = parse_number(std::get<std::string>(raw.raw()))) return Value(*n != 0.0);
        return raw;
    }
    return raw;
}

}  // namespace jet::detail
