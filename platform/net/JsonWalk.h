#pragma once
// Measuring and printing JSON values of any depth. The value's own copy, comparison and dump
// recurse once per level, so a value built deeper than kJsonMaxDepth could exhaust the stack;
// these walk with an explicit stack instead.
#include <string>

#include "platform/net/Json.h"
#include "platform/net/JsonRead.h"

namespace platform {

// Whether no array or object inside `value` nests deeper than `maxDepth` ("[1]" is one deep).
bool JsonValueDepthWithin(const Json& value, int maxDepth = kJsonMaxDepth);

// The compact JSON text of `value` (as dump() writes it), with invalid UTF-8 replaced; never
// throws, and never recurses deeper than kJsonMaxDepth whatever the value's depth.
std::string DumpJson(const Json& value);

}  // namespace platform
