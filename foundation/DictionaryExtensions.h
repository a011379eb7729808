#pragma once
// Fills a dictionary with keys it lacks, keeping the entries it already has.
#include <algorithm>
#include <type_traits>
#include <vector>

#include "foundation/EnumNames.h"
#include "platform/core/Log.h"

namespace ZVExtensions {

class DictionaryExtensions {
 public:
  template <typename Map, typename Keys>
  static void AddKeys(Map& dictionary, const Keys& keys,
                      const typename Map::mapped_type& defaultValue = {}) {
    for (const auto& key : keys) {
      if (!dictionary.contains(key)) dictionary.emplace(key, defaultValue);
    }
  }

  // Every member of the enumeration, in ascending order of value. Only enumerations with a name
  // table can be listed; any other key type is logged and leaves the dictionary as it was.
  template <typename Map>
  static void AddEnumKeys(Map& dictionary, const typename Map::mapped_type& defaultValue = {}) {
    using TKey = typename Map::key_type;
    if constexpr (NamedEnum<TKey>) {
      std::vector<TKey> values;
      for (const auto& entry : ZvEnumTable(static_cast<TKey*>(nullptr)).entries) {
        values.push_back(entry.value);
      }
      std::sort(values.begin(), values.end());
      values.erase(std::unique(values.begin(), values.end()), values.end());
      AddKeys(dictionary, values, defaultValue);
    } else {
      platform::LogError("ZVExtensions", "TKey must be an enumerated type");
    }
  }
};

}  // namespace ZVExtensions
