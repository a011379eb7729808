#pragma once
// Text-to-value conversions of document cells and server variables, in the invariant culture.
// Each returns false and a failure description instead of throwing.
#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/DateTime.h"
#include "foundation/EnumNames.h"
#include "foundation/ZVDouble.h"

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
  // The big number's text form; exponent notation is accepted.
  static bool Convert(std::string_view text, ZVDouble& value, std::string& failure);
  // Invariant date and time text: no zone is taken as UTC, a zone is converted to UTC.
  static bool Convert(std::string_view text, DateTime& value, std::string& failure);

  // By member name exactly as declared, or a decimal number taken as the member's value.
  template <NamedEnum E>
  static bool Convert(std::string_view text, E& value, std::string& failure) {
    for (const auto& entry : GetEnumTable<E>().entries) {
      if (entry.name == text) {
        value = entry.value;
        return true;
      }
    }
    int number = 0;
    std::string ignored;
    if (Convert(text, number, ignored)) {
      value = static_cast<E>(number);
      return true;
    }
    failure = "Requested value '" + std::string(text) + "' was not found in " +
              std::string(GetEnumTable<E>().typeName) + ".";
    return false;
  }

  static std::string_view TrimBlanks(std::string_view text);
};
