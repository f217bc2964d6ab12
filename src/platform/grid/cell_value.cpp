#include "platform/grid/cell_value.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace grid {

namespace {

std::string trimmed(const std::string& s) {
    std::size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    std::size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

// The whole text as a finite decimal number (sign, digits, one point, exponent), or nothing.
std::optional<double> decimal_number(const std::string& t) {
    if (t.empty()) return std::nullopt;
    for (char c : t)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E'))
            return std::nullopt;
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(t.c_str(), &end);
    if (end != t.c_str() + t.size() || errno == ERANGE || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Characters of a UTF-8 text (continuation bytes not counted).
int characters(const std::string& s) {
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

CellValue cell_value(const jet::FieldDef& field, const std::string& text, const std::string& caption) {
    CellValue out;
    const std::string t = trimmed(text);
    if (t.empty()) {
        out.value = jet::Value();
        return out;
    }
    switch (field.type) {
        case jet::FieldType::Text:
            if (field.size > 0 && characters(text) > field.size) {
                out.message = caption + " holds at most " + std::to_string(field.size) + " characters.";
                return out;
            }
            out.value = jet::Value(text);
            return out;
        case jet::FieldType::Memo:
            out.value = jet::Value(text);
            return out;
        case jet::FieldType::Integer:
        case jet::FieldType::Long: {
            const bool small = field.type == jet::FieldType::Integer;
            const double lo = small ? -32768.0 : -2147483648.0;
            const double hi = small ? 32767.0 : 2147483647.0;
            std::optional<double> v = decimal_number(t);
            if (!v || *v != std::floor(*v) || *v < lo || *v > hi) {
                out.message = "Enter a whole number from " + std::string(small ? "-32768 to 32767" : "-2147483648 to 2147483647") +
                              " for " + caption + ".";
                return out;
            }
            out.value = jet::Value(static_cast<long long>(*v));
            return out;
        }
        case jet::FieldType::Single:
        case jet::FieldType::Double: {
            std::optional<double> v = decimal_number(t);
            if (!v || (field.type == jet::FieldType::Single && std::fabs(*v) > 3.402823e38)) {
                out.message = "Enter a number for " + caption + ".";
                return out;
            }
            out.value = field.type == jet::FieldType::Single ? jet::Value(static_cast<float>(*v)) : jet::Value(*v);
            return out;
        }
        case jet::FieldType::YesNo: {
            const std::string u = upper(t);
            if (u == "YES" || u == "TRUE" || u == "-1") out.value = jet::Value(true);
            else if (u == "NO" || u == "FALSE" || u == "0") out.value = jet::Value(false);
            else out.message = "Enter Yes or No for " + caption + ".";
            return out;
        }
        case jet::FieldType::DateTime:
            // The database converts date texts itself and refuses what it cannot read.
            out.value = jet::Value(t);
            return out;
    }
    out.value = jet::Value(text);
    return out;
}

}  // namespace grid
