#pragma once
// Indented debug text of dynamic values: dictionaries and lists step in by `indentStep` blanks
// per level; a text is shown as itself.
#include <string>

#include "platform/net/JsonFwd.h"

namespace ZVDebugExtensions {

inline constexpr int indentStep = 4;

std::string DebugObject(const platform::Json& value, int indentAmount = 0);
// Null gives "Is Null\n"; an empty object "Is Empty Dictionary\n".
std::string DebugDictionary(const platform::Json* dictionary, int indentAmount = 0);
// Null gives "Is Null\n"; an empty list "Is Empty IEnumerable\n".
std::string DebugEnumerable(const platform::Json* sequence, int indentAmount = 0);

}  // namespace ZVDebugExtensions
