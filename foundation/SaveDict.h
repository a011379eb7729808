#pragma once
// The dictionary one participant writes its state into, tagged with the kind of save file (`T`
// is ISavableGlobal or ISavableSystem). Values are stored in their JSON form; typed values go
// through their owners' to_json/from_json. Reads never fail: a missing key or a value of the
// wrong kind gives the default.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "foundation/SaveDictReads.h"
#include "platform/net/Json.h"

template <typename T>
class SaveDict {
 public:
  SaveDict() = default;
  // Copies the entries of another dictionary in its order; anything but an object gives an
  // empty dictionary.
  explicit SaveDict(const platform::Json& entries) {
    if (entries.is_object()) dict_ = entries;
  }
  explicit SaveDict(platform::Json&& entries) {
    if (entries.is_object()) dict_ = std::move(entries);
  }

  template <typename V>
  V GetValueOrDefault(std::string_view key, V valueIfNotFound) const {
    return SaveDictReads::GetValueOrDefault<V>(dict_, key, std::move(valueIfNotFound));
  }

  // For reference kinds: an absent or unconvertible value gives a new empty V.
  template <typename V>
  V GetValueOrEmpty(std::string_view key) const {
    return SaveDictReads::GetValueOrEmpty<V>(dict_, key);
  }

  template <typename V>
  void Set(const std::string& key, const V& value) {
    Entry(key) = platform::Json(value);
  }
  platform::Json& operator[](const std::string& key) { return Entry(key); }

  bool ContainsKey(std::string_view key) const { return dict_.contains(key); }
  bool Remove(std::string_view key) { return dict_.erase(std::string(key)) > 0; }
  std::size_t Count() const { return dict_.size(); }
  bool empty() const { return dict_.empty(); }

  const platform::Json& AsJson() const { return dict_; }
  // Hands the content over without a copy; the dictionary is left empty.
  platform::Json TakeJson() && {
    platform::Json out = std::move(dict_);
    dict_ = platform::Json::object();
    return out;
  }
  // Moves one nested dictionary out (an empty one when the entry is absent or no dictionary).
  SaveDict TakeDict(std::string_view key) {
    auto it = dict_.find(key);
    if (it == dict_.end() || !it->is_object()) return SaveDict();
    return SaveDict(std::move(*it));
  }

 private:
  // The object's own lookup, but its storage grows by moving the values: the object's growth
  // copies each entry whole, since its keys are const, and a participant's first entries are
  // often its largest.
  platform::Json& Entry(const std::string& key) {
    auto& entries = dict_.get_ref<platform::Json::object_t&>();
    for (auto& entry : entries) {
      if (entry.first == key) return entry.second;
    }
    if (entries.size() == entries.capacity()) {
      platform::Json::object_t larger;
      larger.reserve(std::max<std::size_t>(4, entries.capacity() * 2));
      for (auto& entry : entries) larger.emplace_back(entry.first, std::move(entry.second));
      entries.swap(larger);
    }
    entries.emplace_back(key, nullptr);
    return entries.back().second;
  }

  platform::Json dict_ = platform::Json::object();
};

template <typename T>
void to_json(platform::Json& j, const SaveDict<T>& dict) {
  j = dict.AsJson();
}

template <typename T>
void from_json(const platform::Json& j, SaveDict<T>& dict) {
  dict = SaveDict<T>(j);
}
