/*
 * Copies the text, then folds the copy byte by byte with the char overloads, keeping its length.
 */
#include "platform/core/AsciiCase.h"

namespace platform {

std::string ToLowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = ToLowerAscii(c);
  return out;
}

std::string ToUpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = ToUpperAscii(c);
  return out;
}

}  // namespace platform
