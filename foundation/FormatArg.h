#pragma once
// One argument of composite formatting: a number, bool, text, enum, amount, date-time or time
// span, written in the invariant culture. It does not own text; the caller keeps it alive for
// the call.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/DateTime.h"
#include "foundation/EnumNames.h"
#include "foundation/TimeSpan.h"
#include "foundation/ZVDouble.h"
#include "platform/net/JsonFwd.h"

class FormatArg {
 public:
  enum class Kind { None, Bool, Int, UInt, Float, Double, Text, Amount, Date, Span };

  // None: written as the empty text.
  FormatArg() = default;
  FormatArg(bool v) : kind_(Kind::Bool), int_(v) {}  // NOLINT
  template <typename T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
           std::is_signed_v<T>) FormatArg(T v)
      : kind_(Kind::Int), int_(v) {}  // NOLINT
  template <typename T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
           std::is_unsigned_v<T>) FormatArg(T v)
      : kind_(Kind::UInt), uint_(v) {}                                                 // NOLINT
  FormatArg(char v) : kind_(Kind::Text), owned_(1, v) {}                               // NOLINT
  FormatArg(float v) : kind_(Kind::Float), double_(v) {}                               // NOLINT
  FormatArg(double v) : kind_(Kind::Double), double_(v) {}                             // NOLINT
  FormatArg(const char* v) : kind_(v ? Kind::Text : Kind::None), text_(v ? v : "") {}  // NOLINT
  FormatArg(std::string_view v) : kind_(Kind::Text), text_(v) {}                       // NOLINT
  FormatArg(const std::string& v) : kind_(Kind::Text), text_(v) {}                     // NOLINT
  FormatArg(const ZVDouble& v) : kind_(Kind::Amount), amount_(v) {}                    // NOLINT
  FormatArg(const DateTime& v) : kind_(Kind::Date), date_(v) {}                        // NOLINT
  FormatArg(const TimeSpan& v) : kind_(Kind::Span), span_(v) {}                        // NOLINT
  template <NamedEnum E>
  FormatArg(E v) {  // NOLINT
    std::string_view name = EnumName(v);
    if (name.empty()) {
      kind_ = Kind::Int;
      int_ = static_cast<std::int32_t>(v);
    } else {
      kind_ = Kind::Text;
      text_ = name;
    }
  }
  // A dynamic value by its kind; lists and dictionaries as their JSON text.
  FormatArg(const platform::Json& v);  // NOLINT

  Kind kind() const { return kind_; }

  // Throws NetFormat::FormatError when the value cannot take the format.
  void AppendTo(std::string& out, std::string_view format) const;
  std::string ToString() const;

 private:
  std::string_view Text() const { return owned_.empty() ? text_ : std::string_view(owned_); }

  Kind kind_ = Kind::None;
  std::int64_t int_ = 0;
  std::uint64_t uint_ = 0;
  double double_ = 0;
  std::string_view text_;
  std::string owned_;
  ZVDouble amount_;
  DateTime date_;
  TimeSpan span_;
};
