// Value conversions, as the old runtime converted a field read into a variable.
#include "value.h"

#include "errors.h"
#include "field_types.h"

#include <cmath>

namespace jet {

namespace {

double number_or_mismatch(const std::string& s) {
    if (auto n = detail::parse_number(s)) return *n;
    throw make_error(err::TYPE_MISMATCH);
}

std::int64_t whole(double d, double lo, double hi) {
    if (!std::isfinite(d)) throw make_error(err::OVERFLOW_);
    const double r = std::nearbyint(d);   // halves to even
    if (r < lo || r > hi) throw make_error(err::OVERFLOW_);
    return static_cast<std::int64_t>(r);
}

std::int64_t whole_value(const Value& v, double lo, double hi) {
    if (v.is_null()) throw make_error(err::INVALID_USE_OF_NULL);
    if (v.is_integer()) {
        const auto i = std::get<std::int64_t>(v.raw());
        if (static_cast<double>(i) < lo || static_cast<double>(i) > hi) throw make_error(err::OVERFLOW_);
        return i;
    }
    if (v.is_real()) return whole(std::get<double>(v.raw()), lo, hi);
    return whole(number_or_mismatch(std::get<std::string>(v.raw())), lo, hi);
}

}  // namespace

double Value::as_double() const {
    if (is_null()) throw make_error(err::INVALID_USE_OF_NULL);
    if (is_integer()) return static_cast<double>(std::get<std::int64_t>(v_));
    if (is_real()) return std::get<double>(v_);
    return number_or_mismatch(std::get<std::string>(v_));
}

float Value::as_single() const {
    const double d = as_double();
    const float f = static_cast<float>(d);
    if (std::isfinite(d) && !std::isfinite(f)) throw make_error(err::OVERFLOW_);
    return f;
}

std::int64_t Value::as_long() const { return whole_value(*this, -2147483648.0, 2147483647.0); }

int Value::as_integer() const { return static_cast<int>(whole_value(*this, -32768.0, 32767.0)); }

bool Value::as_bool() const {
    if (is_null()) throw make_error(err::INVALID_USE_OF_NULL);
    if (is_integer()) return std::get<std::int64_t>(v_) != 0;
    if (is_real()) return std::get<double>(v_) != 0.0;
    const auto& s = std::get<std::string>(v_);
    if (auto b = detail::parse_yes_no(s)) return *b;
    return number_or_mismatch(s) != 0.0;
}

std::string Value::as_string() const {
    if (is_null()) throw make_error(err::INVALID_USE_OF_NULL);
    if (is_text()) return std::get<std::string>(v_);
    if (is_integer()) {
        const auto i = std::get<std::int64_t>(v_);
        if (kind_ == Kind::Boolean) return i != 0 ? "True" : "False";
        return std::to_string(i);
    }
    const double d = std::get<double>(v_);
    if (kind_ == Kind::Date) return detail::date_text(d);
    return detail::number_text(d, kind_ == Kind::Single ? 7 : 15);
}

}  // namespace jet
