#pragma once
// Reading JSON that comes from outside (request bodies, server replies, save texts, share
// strings). The whole text must be one value: trailing bytes, a NUL inside included, are
// refused. Nesting deeper than the limit is refused before any value is built, so a hostile text
// can never exhaust the stack of code that walks the value recursively.
#include <optional>
#include <string>
#include <string_view>

#include "platform/net/JsonFwd.h"

namespace platform {

inline constexpr int kJsonMaxDepth = 512;

// The value, or none with the reason in `error` (when given).
std::optional<Json> ReadJson(std::string_view text, std::string* error = nullptr,
                             int maxDepth = kJsonMaxDepth);

// Whether no array or object in the text nests deeper than `maxDepth` (strings are skipped; a
// text that is not JSON may still pass and fail to parse later).
bool JsonDepthWithin(std::string_view text, int maxDepth = kJsonMaxDepth);

}  // namespace platform
