#pragma once
// A dictionary that scene data can store: before storing, its entries are copied into two
// parallel lists; after restoring, the lists are turned back into entries.
#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

template <typename TKey, typename TValue>
class SerializableDictionary : public std::map<TKey, TValue> {
 public:
  std::vector<TKey> keys;
  std::vector<TValue> values;

  void OnBeforeSerialize() {
    keys.clear();
    values.clear();
    for (const auto& [key, value] : *this) {
      keys.push_back(key);
      values.push_back(value);
    }
  }

  // Lists of different lengths leave the dictionary empty and throw.
  void OnAfterDeserialize() {
    this->clear();
    if (keys.size() != values.size()) {
      throw std::runtime_error("there are " + std::to_string(keys.size()) + " keys and " +
                               std::to_string(values.size()) +
                               " values after deserialization. Make sure that both key and value "
                               "types are serializable.");
    }
    for (std::size_t i = 0; i < keys.size(); ++i) this->insert_or_assign(keys[i], values[i]);
  }
};
