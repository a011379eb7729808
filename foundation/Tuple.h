/*
 * Keeps two values as const members and derives equality, a 32-bit hash and a log text from them.
 * Tuple calls HashOf and AppendText once for each member, and these pick their branch at compile
 * time from the member's type. std::hash forwards to GetHashCode, so a Tuple works directly in
 * unordered containers, and a Tuple held inside another hashes and prints through its own
 * GetHashCode and ToString.
 */
#pragma once
// The game's pair: two values compared by content, usable as a hash key and printable for logs
// as "<first, second>".
#include <bit>
#include <charconv>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/EnumNames.h"
#include "foundation/NetFormat.h"

namespace tuple_detail {

template <typename T>
std::int32_t HashOf(const T& v) {
  if constexpr (requires {
                  { v.GetHashCode() } -> std::convertible_to<std::int32_t>;
                }) {
    return v.GetHashCode();
  } else if constexpr (std::is_same_v<T, bool>) {
    return v ? 1 : 0;
  } else if constexpr (std::is_enum_v<T> || (std::is_integral_v<T> && sizeof(T) <= 4)) {
    return static_cast<std::int32_t>(v);
  } else if constexpr (std::is_same_v<T, float>) {
    // -0.0 equals 0.0 but has different bits, so both zeros hash as +0.0; otherwise equal keys
    // could get different hashes.
    return std::bit_cast<std::int32_t>(v == 0 ? 0.0f : v);
  } else if constexpr (std::is_same_v<T, double> || std::is_integral_v<T>) {
    std::uint64_t bits;
    if constexpr (std::is_same_v<T, double>) {
      bits = std::bit_cast<std::uint64_t>(v == 0 ? 0.0 : v);
    } else {
      bits = static_cast<std::uint64_t>(v);
    }
    // Folds the two halves into 32 bits: 0x0000000100000002 gives 2 ^ 1 = 3.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits) ^
                                     static_cast<std::uint32_t>(bits >> 32));
  } else {
    return static_cast<std::int32_t>(std::hash<T>{}(v));
  }
}

template <typename T>
void AppendText(std::string& out, const T& v) {
  if constexpr (NamedEnum<T>) {
    std::string_view name = EnumName(v);
    out += name.empty() ? std::to_string(static_cast<std::int32_t>(v)) : std::string(name);
  } else if constexpr (std::is_same_v<T, bool>) {
    out += v ? "True" : "False";
  } else if constexpr (std::is_floating_point_v<T>) {
    // The invariant text of the number ("1E+20", "0.1"), a float by its own shortest digits.
    char buf[40];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    double same = 0;
    // Reading the float's shortest digits back as a double keeps 0.1f at 0.1; widening it directly
    // would give 0.10000000149011612.
    std::from_chars(buf, r.ptr, same);
    NetFormat::AppendShortest(out, same);
  } else if constexpr (std::is_arithmetic_v<T>) {
    char buf[40];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    // Tested before the pointer branch, so a const char* prints its text and not "object".
    out.append(std::string_view(v));
  } else if constexpr (requires { v.ToString(); }) {
    out += v.ToString();
  } else if constexpr (std::is_pointer_v<T>) {
    if (v != nullptr) out += "object";
  } else {
    out += "?";
  }
}

}  // namespace tuple_detail

template <typename T1, typename T2>
class Tuple {
 public:
  static inline const std::equal_to<T1> Item1Comparer{};
  static inline const std::equal_to<T2> Item2Comparer{};

  Tuple(T1 first_, T2 second_) : first(std::move(first_)), second(std::move(second_)) {}

  // Const members rule out assignment, so a stored key cannot have its two values replaced.
  const T1 first;
  const T2 second;

  bool Equals(const Tuple& other) const {
    return Item1Comparer(first, other.first) && Item2Comparer(second, other.second);
  }
  std::int32_t GetHashCode() const {
    // Unsigned arithmetic wraps on overflow, where signed overflow would be undefined. The factor
    // 23 makes the order of the members count.
    std::uint32_t h = 8993u + 23u * static_cast<std::uint32_t>(tuple_detail::HashOf(first)) +
                      static_cast<std::uint32_t>(tuple_detail::HashOf(second));
    return static_cast<std::int32_t>(h);
  }
  std::string ToString() const {
    std::string out = "<";
    tuple_detail::AppendText(out, first);
    out += ", ";
    tuple_detail::AppendText(out, second);
    out += '>';
    return out;
  }

  friend bool operator==(const Tuple& a, const Tuple& b) { return a.Equals(b); }

  // Pairs shared by pointer: two none pairs are equal, one none pair equals nothing.
  static bool Equal(const Tuple* a, const Tuple* b) {
    // Once either pointer is null, a == b holds only if both are, and nothing is dereferenced.
    if (a == nullptr || b == nullptr) return a == b;
    return *a == *b;
  }
  static bool IsNull(const void* object) { return object == nullptr; }
};

template <typename T1, typename T2>
struct std::hash<Tuple<T1, T2>> {
  std::size_t operator()(const Tuple<T1, T2>& t) const noexcept {
    // Passing through uint32_t keeps a negative hash from being sign-extended: -1 becomes
    // 0xFFFFFFFF.
    return static_cast<std::size_t>(static_cast<std::uint32_t>(t.GetHashCode()));
  }
};
