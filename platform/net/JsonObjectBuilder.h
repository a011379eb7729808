#pragma once
// Builds a JSON object of many entries in the order they are added, as assigning each through
// the object's operator[] would: a repeated key keeps its first place and takes the last value.
// It skips that operator's search through every earlier key, and the object's storage is sized
// once: growing, it copies its entries whole, values and all, since their keys are const.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/Json.h"

namespace platform {

class JsonObjectBuilder {
 public:
  explicit JsonObjectBuilder(std::size_t expected = 0) { entries_.reserve(expected); }

  void Add(std::string key, Json value) {
    // Most objects are small: their first few entries are never moved again.
    if (entries_.capacity() == 0) entries_.reserve(8);
    entries_.emplace_back(std::move(key), std::move(value));
  }

  // The object; the builder is left empty.
  Json Take() &&;

  // An empty object with room for `count` entries.
  static Json WithRoom(std::size_t count) {
    Json object = Json::object();
    object.get_ref<Json::object_t&>().reserve(count);
    return object;
  }

 private:
  std::vector<std::pair<std::string, Json>> entries_;
};

}  // namespace platform
