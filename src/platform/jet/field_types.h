// Internal: the field types' rules. How a value is stored in a field of each type (and which values
// are refused), how a criterion's value is compared with a field, how a stored value reads back,
// and the text helpers they share (ASCII case folding, numeric text, number and date text).
#pragma once

#include "database.h"
#include "value.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace jet::detail {

// ASCII case folding, as the file's NOCASE collation folds (other characters compare by their bytes).
std::string ascii_fold(std::string_view s);
int compare_nocase(std::string_view a, std::string_view b);   // <0, 0, >0
bool equal_nocase(std::string_view a, std::string_view b);
std::size_t nocase_hash(std::string_view s);   // equal for texts equal_nocase

std::size_t utf8_length(std::string_view s);   // characters, not bytes

// A whole text that is a decimal number: optional blanks, sign, digits with an optional point,
// optional exponent (E or D). Nothing else (no hex, no thousands separators, no "inf").
std::optional<double> parse_number(std::string_view s);
// "True"/"False", "Yes"/"No", "On"/"Off" in any case.
std::optional<bool> parse_yes_no(std::string_view s);
// A date and time as ISO "yyyy-mm-dd[ hh:mm[:ss]]" (or with a T) or "m/d/yyyy[ h:mm[:ss][ AM|PM]]",
// as a day number (days since 1899-12-30; the fraction is the time of day).
std::optional<double> parse_date(std::string_view s);

// Number text as the runtime printed a number: `digits` significant digits (15 Double, 7 Single),
// fixed notation while the decimal exponent e satisfies -5 < e < digits, else "1.5E-07" form.
std::string number_text(double v, int digits);
// "m/d/yyyy", "h:mm:ss AM" or both, as the runtime printed a date.
std::string date_text(double serial);

// The type a declared SQLite column type stands for. Our own names read back exactly; other
// tools' names map to the nearest type (INTEGER -> Long, REAL -> Double, TEXT -> Memo, ...).
FieldDef parse_declared_type(const std::string& name, const std::string& declared);

// The value as the field stores it, or JetError: FIELD_TOO_SMALL (text longer than the size),
// OVERFLOW_ (outside the type's range), DATA_TYPE_CONVERSION (text that is not a number, a date
// or a yes/no word). `subject` names the field in the message ("TABLE.FIELD").
Value stored_value(const FieldDef& f, const Value& v, const std::string& subject);
// True when the field stores v as it is: stored_value(f, v, ...) would give v back unchanged
// (Null; plain ASCII text that fits; a real already a float for Single, a finite real for Double;
// a whole number in range for Integer and Long). False leaves the answer to stored_value.
bool stored_as_is(const FieldDef& f, const Value& v);

// Text as the file may hold it, made valid UTF-8: every byte that does not begin a valid sequence,
// and NUL, becomes U+FFFD. Text that is valid already comes back unchanged. Stored text goes through
// it, and text read from the file (a blob where text belongs included).
std::string valid_text(std::string_view bytes);

// The value a criterion compares with the field: converted to the field's kind (text for text
// fields, a number for number fields, rounded to float for Single, -1/0 for Yes/No) but never
// refused for size or range. Text that is not a number for a number field: CRITERIA_TYPE_MISMATCH.
Value compare_value(const FieldDef& f, const Value& v, const std::string& subject);

// A value read from the file, in the field's kind (Text: text; Integer/Long: whole number;
// Single: Single; Double: real; Yes/No: Boolean; Date/Time: Date).
Value read_value(FieldType t, Value raw);

}  // namespace jet::detail
