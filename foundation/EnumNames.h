#pragma once
// Enumerations whose member names double as keys (saves, server fields, documents) declare
// their members once, and that one list produces both the enum and its name table, so names and
// values cannot drift apart.
//
//   #define TAB_MEMBERS(X) X(Closed, -1) X(Heroes, 0) X(Shop, 1)
//   ZV_ENUM(Tab, TAB_MEMBERS)            // at namespace scope
//   ZV_ENUM_SEQUENTIAL(Pet, Dog, Cat)    // members numbered 0, 1, ...
//
// Inside a class use ZV_NESTED_ENUM / ZV_NESTED_ENUM_SEQUENTIAL. Every enum is 32-bit signed.
// The table is found by argument-dependent lookup of ZvEnumTable(E*).
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "platform/core/AsciiCase.h"

template <typename E>
struct EnumEntry {
  std::string_view name;
  E value;
};
// Spelled out because not every supported compiler deduces an aggregate's arguments.
template <typename E>
EnumEntry(std::string_view, E) -> EnumEntry<E>;

template <typename E>
struct EnumTable {
  std::string_view typeName;
  std::span<const EnumEntry<E>> entries;
};

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires(E* p) {
  { ZvEnumTable(p) } -> std::same_as<EnumTable<E>>;
};

namespace enum_names_detail {

constexpr bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Splits the stringised member list "A, B, C" of a sequential enum.
template <typename E, std::size_t N>
constexpr std::array<EnumEntry<E>, N> SplitSequential(std::string_view list) {
  std::array<EnumEntry<E>, N> out{};
  std::size_t index = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= list.size(); ++i) {
    if (i != list.size() && list[i] != ',') continue;
    std::size_t b = start, e = i;
    while (b < e && IsSpace(list[b])) ++b;
    while (e > b && IsSpace(list[e - 1])) --e;
    if (index < N) out[index] = {list.substr(b, e - b), static_cast<E>(index)};
    ++index;
    start = i + 1;
  }
  return out;
}

constexpr bool HasNoValues(std::string_view list) {
  return list.find('=') == std::string_view::npos;
}

}  // namespace enum_names_detail

#define ZV_ENUM_MEMBER_(name, value) name = value,
// The tables are built with an explicit element type: deducing std::array's from the members
// folds over all of them, which Clang refuses past 256 (the bonus types have far more).
#define ZV_ENUM_ENTRY_(name, value) {#name, name},

// Namespace-scope enum from an X-macro list of (Name, value) pairs.
#define ZV_ENUM(E, LIST)                                        \
  enum class E : std::int32_t { LIST(ZV_ENUM_MEMBER_) };        \
  inline constexpr auto zvEnumEntries_##E = [] {                \
    using enum E;                                               \
    return std::to_array<EnumEntry<E>>({LIST(ZV_ENUM_ENTRY_)}); \
  }();                                                          \
  [[maybe_unused]] constexpr EnumTable<E> ZvEnumTable(E*) {     \
    return {#E, zvEnumEntries_##E};                             \
  }

// Namespace-scope enum whose members are numbered 0, 1, 2, ... in order.
#define ZV_ENUM_SEQUENTIAL(E, ...)                                                   \
  enum class E : std::int32_t { __VA_ARGS__ };                                       \
  struct zvEnumCount_##E {                                                           \
    enum { __VA_ARGS__, zvCount };                                                   \
  };                                                                                 \
  static_assert(enum_names_detail::HasNoValues(#__VA_ARGS__),                        \
                "ZV_ENUM_SEQUENTIAL members take no values; use ZV_ENUM");           \
  inline constexpr auto zvEnumEntries_##E =                                          \
      enum_names_detail::SplitSequential<E, zvEnumCount_##E::zvCount>(#__VA_ARGS__); \
  [[maybe_unused]] constexpr EnumTable<E> ZvEnumTable(E*) {                          \
    return {#E, zvEnumEntries_##E};                                                  \
  }

// The same two forms for an enum declared inside a class.
#define ZV_NESTED_ENUM(E, LIST)                                 \
  enum class E : std::int32_t { LIST(ZV_ENUM_MEMBER_) };        \
  static constexpr auto zvEnumEntries_##E = [] {                \
    using enum E;                                               \
    return std::to_array<EnumEntry<E>>({LIST(ZV_ENUM_ENTRY_)}); \
  }();                                                          \
  friend constexpr EnumTable<E> ZvEnumTable(E*) {               \
    return {#E, zvEnumEntries_##E};                             \
  }

#define ZV_NESTED_ENUM_SEQUENTIAL(E, ...)                                            \
  enum class E : std::int32_t { __VA_ARGS__ };                                       \
  struct zvEnumCount_##E {                                                           \
    enum { __VA_ARGS__, zvCount };                                                   \
  };                                                                                 \
  static constexpr auto zvEnumEntries_##E =                                          \
      enum_names_detail::SplitSequential<E, zvEnumCount_##E::zvCount>(#__VA_ARGS__); \
  friend constexpr EnumTable<E> ZvEnumTable(E*) {                                    \
    return {#E, zvEnumEntries_##E};                                                  \
  }

template <NamedEnum E>
constexpr EnumTable<E> GetEnumTable() {
  return ZvEnumTable(static_cast<E*>(nullptr));
}

namespace enum_names_detail {

// Transparent, so the cache finds a view without making a string; spelled out rather than
// std::equal_to<> to spare every includer <functional>.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const noexcept {
    return std::hash<std::string_view>{}(s);
  }
};
struct TextEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const noexcept { return a == b; }
};

// Parses one member name or number, or several joined by ','; false when any part names no
// member. Numbers outside the 32-bit range fail.
bool ParseEnumValue(std::string_view text, bool ignoreCase, std::int32_t& out,
                    bool (*lookup)(std::string_view, bool, std::int32_t&, const void*),
                    const void* table);
void LogEnumParseFailure(std::string_view text, std::string_view typeName);

template <typename E>
bool LookupName(std::string_view name, bool ignoreCase, std::int32_t& out, const void* table) {
  const auto* entries = static_cast<const std::span<const EnumEntry<E>>*>(table);
  for (const EnumEntry<E>& e : *entries) {
    bool same = e.name.size() == name.size();
    for (std::size_t i = 0; same && i < name.size(); ++i) {
      char a = e.name[i], b = name[i];
      if (ignoreCase) {
        a = platform::ToLowerAscii(a);
        b = platform::ToLowerAscii(b);
      }
      same = a == b;
    }
    if (same) {
      out = static_cast<std::int32_t>(e.value);
      return true;
    }
  }
  return false;
}

// Text exactly as received -> member; filled by successful parses, never emptied.
template <NamedEnum E>
std::unordered_map<std::string, E, TextHash, TextEqual>& ParseCache() {
  static std::unordered_map<std::string, E, TextHash, TextEqual> cache;
  return cache;
}

// Value -> first member name with that value.
template <NamedEnum E>
const std::unordered_map<std::int32_t, std::string_view>& NameCache() {
  static const auto cache = [] {
    std::unordered_map<std::int32_t, std::string_view> map;
    for (const EnumEntry<E>& e : GetEnumTable<E>().entries)
      map.emplace(static_cast<std::int32_t>(e.value), e.name);
    return map;
  }();
  return cache;
}

}  // namespace enum_names_detail

// The member name of a value; empty when no member has it.
template <NamedEnum E>
std::string_view EnumName(E value) {
  const auto& names = enum_names_detail::NameCache<E>();
  auto it = names.find(static_cast<std::int32_t>(value));
  return it == names.end() ? std::string_view() : it->second;
}

// Reads a member by name (or number, or names joined by ','); on failure logs when printError
// is set and gives valueIfNotFound. Successful texts are cached per type.
template <NamedEnum E>
E ParseEnum(std::string_view text, bool printError, bool ignoreCase, E valueIfNotFound) {
  if (text.empty()) return valueIfNotFound;
  auto& cache = enum_names_detail::ParseCache<E>();
  if (auto it = cache.find(text); it != cache.end()) return it->second;
  std::span<const EnumEntry<E>> entries = GetEnumTable<E>().entries;
  std::int32_t raw = 0;
  if (!enum_names_detail::ParseEnumValue(text, ignoreCase, raw, &enum_names_detail::LookupName<E>,
                                         &entries)) {
    if (printError) enum_names_detail::LogEnumParseFailure(text, GetEnumTable<E>().typeName);
    return valueIfNotFound;
  }
  E value = static_cast<E>(raw);
  cache.emplace(std::string(text), value);
  return value;
}

// Enums travel in JSON by name, by foundation/EnumNamesJson.h. Where that is not seen the JSON
// library would write an enum as its number: these make such a conversion fail to compile.
template <typename J, NamedEnum E>
void to_json(J& j, E value) = delete;
template <typename J, NamedEnum E>
void from_json(const J& j, E& value) = delete;
