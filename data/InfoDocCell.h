#pragma once
// Text-to-value conversions of document cells and server variables, in the invariant culture.
// Each returns false and a failure description instead of throwing.
#include <string>
#include <string_view>
#include <type_traits>

class InfoDocCell {
 public:
  // "True"/"False" in any letter case, surrounding blanks ignored.
  static bool Convert(std::string_view text, bool& value, std::string& failure);
  // Decimal integer with optional sign, surrounding blanks ignored; no exponent, no point.
  static bool Convert(std::string_view text, int& value, std::string& failure);
  static bool Convert(std::string_view text, long long& value, std::string& failure);
  static bool Convert(std::string_view text, unsigned int& value, std::string& failure);
  // "." decimal point, optional sign and exponent, "," accepted as a digit-group separator.
  static bool Convert(std::string_view text, double& value, std::string& failure);
  static bool Convert(std::string_view text, float& value, std::string& failure);
  static bool Convert(std::string_view text, std::string& value, std::string& failure);

  static std::string_view TrimBlanks(std::string_view text);
};
