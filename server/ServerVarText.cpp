/*
 * Turns document text into typed variables and back, choosing the conversion by the pointer type
 * held in the slot. Assign handles single values and AssignList the two vector kinds; both convert
 * into a local first and write through the pointer only on success, so a bad cell leaves the old
 * value standing. Failures come back as text for the caller to log, together with the name from
 * KindName.
 */
#include "server/ServerVarText.h"

#include <charconv>
#include <vector>

#include "data/InfoDocCell.h"

namespace {

// Without a precision, to_chars writes the fewest digits that read back to the same value of that
// type: 0.1f gives "0.1", where widening it to double first would expose extra digits.
template <typename Real>
std::string ShortestText(Real value) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string();
}

template <typename T>
std::string JoinNumbers(const std::vector<T>& values) {
  std::string out;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out += ',';
    if constexpr (std::is_same_v<T, float>) {
      out += ShortestText(values[i]);
    } else {
      out += std::to_string(values[i]);
    }
  }
  return out;
}

constexpr const char* kNullFailure = "Null object cannot be converted to a value type.";
constexpr const char* kNoTextForm = "Invalid cast from 'System.String'.";

// Text without a separator is one piece, so even empty text makes one conversion, and "1,,2" makes
// three, the middle one of an empty piece. On failure `out` keeps the pieces converted so far,
// which is why callers pass a local vector.
template <typename T>
bool SplitInto(std::string_view text, char separator, std::vector<T>& out, std::string& failure) {
  out.clear();
  size_t start = 0;
  while (true) {
    size_t end = text.find(separator, start);
    std::string_view piece = text.substr(start, end == std::string_view::npos ? end : end - start);
    T value{};
    if (!InfoDocCell::Convert(piece, value, failure)) return false;
    out.push_back(value);
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

}  // namespace

bool ServerVarText::Assign(const ServerVarPointer& slot, std::optional<std::string_view> text,
                           std::string& failure) {
  // Strings come before the null check because they accept a missing text, as an empty string; the
  // other kinds fail on it.
  if (auto* textSlot = std::get_if<std::string*>(&slot)) {
    **textSlot = text ? std::string(*text) : std::string();
    return true;
  }
  if (!text) {
    failure = kNullFailure;
    return false;
  }
  return std::visit(
      [&](auto* target) -> bool {
        using T = std::remove_pointer_t<decltype(target)>;
        if constexpr (std::is_same_v<T, int> || std::is_same_v<T, float> ||
                      std::is_same_v<T, double> || std::is_same_v<T, bool>) {
          T value{};
          if (!InfoDocCell::Convert(*text, value, failure)) return false;
          *target = value;
          return true;
        } else if constexpr (std::is_same_v<T, ZVDouble>) {
          ZVDouble value;
          if (!ZVDouble::TryParse(*text, value, false)) {
            failure = "FAILED_TO_PARSE_ZVDOUBLE";
            return false;
          }
          *target = value;
          return true;
        } else {
          // Vectors and time spans end here: Assign has no conversion for them, whatever the text.
          failure = kNoTextForm;
          return false;
        }
      },
      slot);
}

// A slot that is not a vector fails without the text being looked at.
bool ServerVarText::AssignList(const ServerVarPointer& slot, std::string_view text, char separator,
                               std::string& failure) {
  if (auto* ints = std::get_if<std::vector<int>*>(&slot)) {
    std::vector<int> values;
    if (!SplitInto(text, separator, values, failure)) return false;
    **ints = std::move(values);
    return true;
  }
  if (auto* floats = std::get_if<std::vector<float>*>(&slot)) {
    std::vector<float> values;
    if (!SplitInto(text, separator, values, failure)) return false;
    **floats = std::move(values);
    return true;
  }
  failure = kNoTextForm;
  return false;
}

std::string ServerVarText::Format(const ServerVarPointer& slot) {
  return std::visit(
      [](auto* value) -> std::string {
        using T = std::remove_pointer_t<decltype(value)>;
        if constexpr (std::is_same_v<T, int>) {
          return std::to_string(*value);
        } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
          return ShortestText(*value);
        } else if constexpr (std::is_same_v<T, bool>) {
          return *value ? "True" : "False";
        } else if constexpr (std::is_same_v<T, std::string>) {
          return *value;
        } else if constexpr (std::is_same_v<T, ZVDouble>) {
          return value->ToString("15");
        } else if constexpr (std::is_same_v<T, TimeSpan>) {
          return value->ToString();
        } else {
          return JoinNumbers(*value);
        }
      },
      slot);
}

// The case numbers are positions in ServerVarPointer, so reordering its alternatives means
// renumbering here. An int vector serves both lists and fixed arrays; only the role tells them
// apart.
std::string ServerVarText::KindName(const ServerVarPointer& slot, ServerVarRole role) {
  switch (slot.index()) {
    case 0: return "Int32";
    case 1: return "Single";
    case 2: return "Double";
    case 3: return "Boolean";
    case 4: return "String";
    case 5: return "ZVDouble";
    case 6: return role == ServerVarRole::List ? "List<Int32>" : "Int32[]";
    case 7: return "TimeSpan";
    default: return "List<Single>";
  }
}
