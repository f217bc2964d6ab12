// A field value of the project database: Null, a whole number, a real number or a text.
// Null is a value of its own, distinct from "" and 0.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <string>
#include <variant>

namespace jet {

class Value {
public:
    Value() = default;                       // Null
    Value(std::nullptr_t) {}                 // Null
    Value(int v) : v_(static_cast<std::int64_t>(v)) {}
    Value(long v) : v_(static_cast<std::int64_t>(v)) {}
    Value(long long v) : v_(static_cast<std::int64_t>(v)) {}
    Value(unsigned v) : v_(static_cast<std::int64_t>(v)) {}
    Value(unsigned long v) : v_(static_cast<std::int64_t>(v)) {}        // sizes and counts
    Value(unsigned long long v) : v_(static_cast<std::int64_t>(v)) {}
    Value(bool v) : v_(static_cast<std::int64_t>(v ? -1 : 0)), kind_(Kind::Boolean) {}   // Yes/No as -1 / 0
    Value(float v) : v_(static_cast<double>(v)), kind_(Kind::Single) {}
    Value(double v) : v_(v) {}
    Value(const char* v) : v_(std::string(v)) {}
    Value(std::string v) : v_(std::move(v)) {}
    Value(std::string_view v) : v_(std::string(v)) {}

    // A Date/Time value: days since 1899-12-30, the fraction the time of day.
    static Value date(double serial) { Value v(serial); v.kind_ = Kind::Date; return v; }

    bool is_null() const { return std::holds_alternative<std::monostate>(v_); }
    bool is_integer() const { return std::holds_alternative<std::int64_t>(v_); }
    bool is_real() const { return std::holds_alternative<double>(v_); }
    bool is_number() const { return is_integer() || is_real(); }
    bool is_text() const { return std::holds_alternative<std::string>(v_); }

    // What the number was read from or made of: it only changes how as_string prints it
    // (Single: 7 digits; Boolean: "True"/"False"; Date: "m/d/yyyy h:mm:ss AM").
    bool is_single() const { return kind_ == Kind::Single && is_real(); }
    bool is_boolean() const { return kind_ == Kind::Boolean && is_integer(); }
    bool is_date() const { return kind_ == Kind::Date && is_real(); }

    // Conversions as the old runtime made them when a field was read into a variable.
    // A Null read as a number or text raises error 94 "Invalid use of Null".
    // A text read as a number must be numeric, else error 13 "Type mismatch".
    double as_double() const;
    float as_single() const;
    std::int64_t as_long() const;     // rounds half to even, like CLng
    int as_integer() const;           // rounds half to even; error 6 "Overflow" outside -32768..32767
    bool as_bool() const;             // non-zero is true
    std::string as_string() const;    // numbers as the runtime prints them (Single: 7 digits, Double: 15)

    // Null-tolerant reads: the default when Null.
    double to_double(double if_null = 0.0) const { return is_null() ? if_null : as_double(); }
    std::string to_string(const std::string& if_null = "") const { return is_null() ? if_null : as_string(); }
    std::int64_t to_long(std::int64_t if_null = 0) const { return is_null() ? if_null : as_long(); }

    const std::variant<std::monostate, std::int64_t, double, std::string>& raw() const { return v_; }

    // Exact equality of kind and content (Null equals Null here; criteria treat Null separately).
    bool operator==(const Value& other) const { return v_ == other.v_; }

private:
    enum class Kind : unsigned char { Plain, Single, Boolean, Date };
    std::variant<std::monostate, std::int64_t, double, std::string> v_;
    Kind kind_ = Kind::Plain;
};

}  // namespace jet
