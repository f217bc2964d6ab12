// The number formatting as it was before patterns were taken apart once and digits came from
// std::to_chars: printf's digits and the pattern parsed on every call. Kept here as the reference
// the faster routine is held against (test_format_equivalence.cpp).
#pragma once

#include "platform/vb/decimal.h"

#include <string>
#include <string_view>

namespace vb::reference {

detail::Decimal to_decimal(double value, int significant);

// Format(value, pattern) for a number pattern (not a date pattern): 15 digits for a double, 7 for a
// float, 19 for a whole number.
std::string format(double value, std::string_view pattern);
std::string format(float value, std::string_view pattern);
std::string format(long long value, std::string_view pattern);

}  // namespace vb::reference
