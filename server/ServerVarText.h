#pragma once
// Converts server variables to and from their document text.
#include <optional>
#include <string>
#include <string_view>

#include "server/ServerVarTable.h"

class ServerVarText {
 public:
  // False with a failure description when the text does not convert; the slot is unchanged.
  static bool Assign(const ServerVarPointer& slot, std::optional<std::string_view> text,
                     std::string& failure);
  // The value's text, which Assign reads back to the same value (lists and arrays joined by ",").
  static std::string Format(const ServerVarPointer& slot);
  // The kind's name in conversion messages ("Int32", "Single", "List<Int32>", ...).
  static std::string KindName(const ServerVarPointer& slot, ServerVarRole role);
  // Splits at `separator` (no trimming, empty pieces kept) and converts every piece.
  static bool AssignList(const ServerVarPointer& slot, std::string_view text, char separator,
                         std::string& failure);
};
