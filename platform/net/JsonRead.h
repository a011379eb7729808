#pragma once
// Reading JSON that comes from outside (request bodies, server replies, save texts, share
// strings). The whole text must be one value: trailing bytes, a NUL inside included, are
// refused. Nesting deeper than the limit is refused before any value is built, so a hostile text
// can never exhaust the stack of code that walks the value recursively.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/net/JsonFwd.h"

namespace platform {

inline constexpr int kJsonMaxDepth = 512;

// The value, or none with the reason in `error` (when given).
std::optional<Json> ReadJson(std::string_view text, std::string* error = nullptr,
                             int maxDepth = kJsonMaxDepth);

// A text that is one object of scalars (a table of texts by id), read in its order: a string
// stays as it is, null is empty and any other scalar is its JSON text. A value that is itself an
// array or object, or a text that is not one object, is none with the reason in `error`. It costs
// what the text's length does, where building the object value costs the square of its keys.
std::optional<std::vector<std::pair<std::string, std::string>>> ReadJsonTextTable(
    std::string_view text, std::string* error = nullptr);

// Whether no array or object in the text nests deeper than `maxDepth` (strings are skipped; a
// text that is not JSON may still pass and fail to parse later).
bool JsonDepthWithin(std::string_view text, int maxDepth = kJsonMaxDepth);

}  // namespace platform
