#pragma once
// UTF-8 <-> UTF-16 for texts that are handled unit by unit. Unpaired surrogates are carried in
// the generalised 3-byte form, so any sequence of UTF-16 units survives a round trip; invalid
// UTF-8 bytes map to U+FFFD.
#include <string>
#include <string_view>

class Utf16Text {
 public:
  static std::u16string FromUtf8(std::string_view text);
  static std::string ToUtf8(std::u16string_view units);
};
