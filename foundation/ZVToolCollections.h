#pragma once
// Loosely typed collections and delimited texts turned into typed lists and dictionaries, one
// comma-separated row split into cells, and random picks from the game's one shared generator.
// Unreadable items become their fixed value (0, false, the minimum date-time, zero).
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/DateTime.h"
#include "foundation/EnumNames.h"
#include "foundation/ZVDouble.h"
#include "foundation/ZVTool.h"
#include "platform/net/Json.h"

namespace ZVTool {

// The shared generator of every random pick; tests seed it.
std::mt19937& SharedRandom();
// The seed of a generator of its own (draws that must not move the shared one's): random for
// each run of the game, the same for every run of one seed once a scripted run fixes it; `salt`
// keeps the generators apart.
std::uint32_t OwnGeneratorSeed(std::uint32_t salt);
void FixOwnGeneratorSeeds(std::uint32_t base);
// A uniform integer in [0, count).
int RandomIndex(int count);

// An absent (nullptr, null or non-object) source gives an empty result.
std::unordered_map<std::string, std::string> ConvertToStringDictionary(const platform::Json* dict);
std::unordered_map<std::string, std::int32_t> ConvertToIntDictionary(const platform::Json* dict);
std::unordered_map<std::string, bool> ConvertToBoolDictionary(const platform::Json* dict);
std::unordered_map<std::string, DateTime> ConvertToTimeDictionary(const platform::Json* dict);

// An absent (nullptr, null or non-array) source gives an empty list; otherwise one item each.
std::vector<double> ConvertToDoubleList(const platform::Json* list);
std::vector<std::int32_t> ConvertToIntList(const platform::Json* list);
std::vector<bool> ConvertToBoolList(const platform::Json* list);

// One item per piece between delimiters, empty pieces included ("" gives one item).
std::vector<double> ParseStringToListDouble(std::string_view listString, char delimiter);
std::vector<std::int32_t> ParseStringToListInt(std::string_view listString, char delimiter);
std::vector<ZVDouble> ParseStringToListZVDouble(std::string_view listString, char delimiter);

// The comma-separated pieces that convert; an enum piece naming no member becomes the zero
// member (logged).
template <typename T>
std::vector<T> ParseCommaSeparatedString(std::string_view str) {
  std::vector<T> result;
  if (str.empty()) return result;
  size_t start = 0;
  while (true) {
    size_t end = str.find(',', start);
    std::string_view piece = str.substr(start, end == std::string_view::npos ? end : end - start);
    T value;
    if (TryConvert<T>(platform::Json(std::string(piece)), value))
      result.push_back(std::move(value));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return result;
}

namespace detail {
// The JSON array in the text, or nullopt (logged) when the text is no JSON array.
std::optional<platform::Json> ReadJsonArray(std::string_view text);
}  // namespace detail

// Every element of a JSON array, converted; one that does not convert adds T's default.
template <typename T>
std::vector<T> ParseJsonToList(std::string_view JSONString) {
  std::vector<T> result;
  if (JSONString.empty()) return result;
  std::optional<platform::Json> array = detail::ReadJsonArray(JSONString);
  if (!array) return result;
  result.reserve(array->size());
  for (const platform::Json& element : *array) {
    T value;
    TryConvert<T>(element, value);
    result.push_back(std::move(value));
  }
  return result;
}

inline constexpr int kParseRowCells = 250;
using CsvRow = std::array<std::optional<std::string>, kParseRowCells>;

// Splits one row of comma-separated text, joining the pieces of a quoted cell; cells past the
// last one stay none, cells past the 250th are dropped.
CsvRow ParseRow(std::string_view input);

template <typename T>
void Shuffle(std::vector<T>& list) {
  for (int n = static_cast<int>(list.size()); n > 1; --n) {
    int k = RandomIndex(n);
    std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n - 1)]);
  }
}

template <typename T>
std::vector<T> GetRandomItems(const std::vector<T>& list, int n) {
  std::vector<T> copy = list;
  Shuffle(copy);
  copy.resize(std::min(copy.size(), static_cast<size_t>(std::max(n, 0))));
  return copy;
}

// A random member other than the ignored ones; the zero value when none is left.
template <NamedEnum T>
T GetRandomEnum(const std::vector<T>* ignoredValues = nullptr) {
  std::vector<T> values;
  for (const EnumEntry<T>& e : GetEnumTable<T>().entries) values.push_back(e.value);
  // Ascending by value, negative values after all others.
  std::stable_sort(values.begin(), values.end(), [](T a, T b) {
    auto x = static_cast<std::int32_t>(a), y = static_cast<std::int32_t>(b);
    if ((x < 0) != (y < 0)) return y < 0;
    return x < y;
  });
  if (ignoredValues != nullptr) {
    std::vector<T> kept;
    for (T v : values) {
      bool ignored =
          std::find(ignoredValues->begin(), ignoredValues->end(), v) != ignoredValues->end();
      if (!ignored && std::find(kept.begin(), kept.end(), v) == kept.end()) kept.push_back(v);
    }
    values = std::move(kept);
  }
  if (values.empty()) return T{};
  return values[static_cast<size_t>(RandomIndex(static_cast<int>(values.size())))];
}

}  // namespace ZVTool
