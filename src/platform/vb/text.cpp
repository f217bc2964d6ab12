// Text helpers. Positions count UTF-8 characters: a character starts at every byte that is not a
// continuation byte (10xxxxxx).
#include "platform/vb/text.h"

#include "platform/vb/codepage.h"
#include "platform/vb/errors.h"

namespace vb {

namespace {

bool starts_character(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

// Byte offset of the character at 0-based index `n`, or s.size() when the text is shorter.
std::size_t offset_of(std::string_view s, long n)
{
    if (n <= 0)
        return 0;
    long seen = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (starts_character(s[i])) {
            if (seen == n)
                return i;
            ++seen;
        }
    }
    return s.size();
}

void require(bool ok)
{
    if (!ok)
        throw make_error(err::INVALID_PROCEDURE_CALL);
}

// Latin-1 letters are two bytes in UTF-8: C3 80..C3 BE. Lower case is C3 A0..C3 BE except C3 B7 (the
// division sign); upper case C3 80..C3 9E except C3 97 (the multiplication sign).
std::string change_case(std::string_view s, bool upper)
{
    std::string out(s);
    for (std::size_t i = 0; i < out.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(out[i]);
        if (upper && c >= 'a' && c <= 'z')
            out[i] = static_cast<char>(c - 32);
        else if (!upper && c >= 'A' && c <= 'Z')
            out[i] = static_cast<char>(c + 32);
        else if (c == 0xC3 && i + 1 < out.size()) {
            unsigned char t = static_cast<unsigned char>(out[i + 1]);
            if (upper && t >= 0xA0 && t <= 0xBE && t != 0xB7)
                out[i + 1] = static_cast<char>(t - 0x20);
            else if (!upper && t >= 0x80 && t <= 0x9E && t != 0x97)
                out[i + 1] = static_cast<char>(t + 0x20);
            ++i;
        }
    }
    return out;
}

// The lower-case letter of a code point, or the code point itself.
char32_t lower_code_point(char32_t c)
{
    if (c < 0x80)
        return c >= 'A' && c <= 'Z' ? c + 32 : c;
    if (c == 0xB5)
        return 0x3BC;   // micro sign: Greek mu
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return c + 0x20;
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F)
            return c == 0x130 ? 0x69 : c;
        if (c == 0x178)
            return 0xFF;
        const bool odd_upper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        return odd_upper ? (c % 2 == 1 ? c + 1 : c) : (c % 2 == 0 ? c + 1 : c);
    }
    if (c == 0x386)
        return 0x3AC;
    if (c >= 0x388 && c <= 0x38A)
        return c + 37;
    if (c == 0x38C)
        return 0x3CC;
    if (c == 0x38E || c == 0x38F)
        return c + 63;
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2)
        return c + 0x20;
    if (c == 0x3C2)
        return 0x3C3;   // final sigma
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    if (c >= 0x410 && c <= 0x42F)
        return c + 0x20;
    if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x52F))
        return c % 2 == 0 ? c + 1 : c;
    if (c == 0x4C0)
        return 0x4CF;
    if (c >= 0x4C1 && c <= 0x4CE)
        return c % 2 == 1 ? c + 1 : c;
    if ((c >= 0x1E00 && c <= 0x1E95) || (c >= 0x1EA0 && c <= 0x1EFF))
        return c % 2 == 0 ? c + 1 : c;
    return c;
}

}  // namespace

std::string fold_case(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        char32_t cp = 0;
        const std::size_t length = decode_utf8(s, i, cp);
        if (length == 0) {   // a malformed byte stays as it stands
            out.push_back(s[i]);
            ++i;
            continue;
        }
        append_utf8(out, lower_code_point(cp));
        i += length;
    }
    return out;
}

std::string LTrim(std::string_view s)
{
    std::size_t b = s.find_first_not_of(' ');
    return b == std::string_view::npos ? std::string() : std::string(s.substr(b));
}

std::string RTrim(std::string_view s)
{
    std::size_t e = s.find_last_not_of(' ');
    return e == std::string_view::npos ? std::string() : std::string(s.substr(0, e + 1));
}

std::string Trim(std::string_view s)
{
    const std::size_t b = s.find_first_not_of(' ');
    return b == std::string_view::npos ? std::string() : std::string(s.substr(b, s.find_last_not_of(' ') + 1 - b));
}

std::string UCase(std::string_view s) { return change_case(s, true); }
std::string LCase(std::string_view s) { return change_case(s, false); }

long Len(std::string_view s)
{
    long n = 0;
    for (char c : s)
        n += starts_character(c);
    return n;
}

std::string Left(std::string_view s, long length)
{
    require(length >= 0);
    return std::string(s.substr(0, offset_of(s, length)));
}

std::string Right(std::string_view s, long length)
{
    require(length >= 0);
    const long total = Len(s);
    if (length >= total)
        return std::string(s);
    return std::string(s.substr(offset_of(s, total - length)));
}

std::string Mid(std::string_view s, long start)
{
    require(start >= 1);
    return std::string(s.substr(offset_of(s, start - 1)));
}

std::string Mid(std::string_view s, long start, long length)
{
    require(start >= 1 && length >= 0);
    const std::size_t b = offset_of(s, start - 1);
    std::string_view rest = s.substr(b);
    return std::string(rest.substr(0, offset_of(rest, length)));
}

long InStr(long start, std::string_view s, std::string_view what)
{
    require(start >= 1);
    if (s.empty() || start > Len(s))
        return 0;
    if (what.empty())
        return start;
    const std::size_t b = offset_of(s, start - 1);
    const std::size_t found = s.find(what, b);
    if (found == std::string_view::npos)
        return 0;
    return Len(s.substr(0, found)) + 1;
}

long InStr(std::string_view s, std::string_view what) { return InStr(1, s, what); }

std::string Space(long count)
{
    require(count >= 0);
    return std::string(static_cast<std::size_t>(count), ' ');
}

std::string String(long count, char ch)
{
    require(count >= 0);
    return std::string(static_cast<std::size_t>(count), ch);
}

std::string fixed_length(std::string_view s, long n)
{
    require(n >= 0);
    std::string out = Left(s, n);
    const long have = Len(out);
    if (have < n)
        out.append(static_cast<std::size_t>(n - have), ' ');
    return out;
}

}  // namespace vb
