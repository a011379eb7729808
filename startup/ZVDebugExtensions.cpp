/*
 * Turns a JSON value into readable text by mutual recursion: DebugObject hands objects and arrays
 * to the two container functions, which call it back for each entry. Plain values end the
 * recursion.
 */
#include "startup/ZVDebugExtensions.h"

#include "platform/net/Json.h"

namespace ZVDebugExtensions {

namespace {

std::string OwnText(const platform::Json& value) {
  return value.is_string() ? value.get<std::string>() : value.dump();
}

}  // namespace

std::string DebugObject(const platform::Json& value, int indentAmount) {
  if (value.is_object()) {
    // A container is shown twice, first as its one-line dump and then entry by entry, one step
    // deeper: {"b":1} at indent 0 gives the dump, then "b : 1" behind four blanks.
    return OwnText(value) + "\n" + DebugDictionary(&value, indentAmount + indentStep);
  }
  if (value.is_array()) {
    return OwnText(value) + "\n" + DebugEnumerable(&value, indentAmount + indentStep);
  }
  return OwnText(value);
}

std::string DebugDictionary(const platform::Json* dictionary, int indentAmount) {
  if (dictionary == nullptr || !dictionary->is_object()) return "Is Null\n";
  if (dictionary->empty()) return "Is Empty Dictionary\n";
  std::string out;
  for (const auto& [key, value] : dictionary->items()) {
    // The indent becomes a string length, so it must not be negative.
    out += std::string(indentAmount, ' ') + key + " : " + DebugObject(value, indentAmount) + "\n";
  }
  return out;
}

std::string DebugEnumerable(const platform::Json* sequence, int indentAmount) {
  if (sequence == nullptr || !sequence->is_array()) return "Is Null\n";
  if (sequence->empty()) return "Is Empty IEnumerable\n";
  std::string out;
  for (const auto& element : *sequence) {
    out += std::string(indentAmount, ' ') + DebugObject(element, indentAmount) + "\n";
  }
  return out;
}

}  // namespace ZVDebugExtensions
