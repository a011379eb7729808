#pragma once
// Numbers that come from outside (request bodies, headers, documents) are read in decimal only:
// strtod would also take "0x64" as 100, "inf", "nan" and blanks around the digits.
#include <optional>
#include <string_view>

#include "platform/net/Json.h"

namespace DecimalNumber {

// The value of a text of the form [-]digits[.digits][(e|E)[+|-]digits]; none for any other text
// and for one beyond the range of a double.
std::optional<double> Parse(std::string_view text);

// A whole number of at most `limit` in size: a JSON number, or a text that Parse reads. None for
// other kinds, fractions and larger numbers.
std::optional<long long> Whole(const platform::Json& value, double limit);

}  // namespace DecimalNumber
