/*
 * Turns arbitrary bytes into text fit for a log line. LogText walks the cut input, and
 * Utf8Sequence tells it whether the bytes at hand form one whole character; ShownAsIs then decides
 * whether that character may appear. The walk moves on by a whole character when it is kept and by
 * a single byte when it is escaped.
 */
#include "localserver/core/LogText.h"

namespace {

void AppendHex(std::string& out, unsigned char byte) {
  static const char kDigits[] = "0123456789abcdef";
  out += "\\x";
  out.push_back(kDigits[byte >> 4]);
  out.push_back(kDigits[byte & 0xF]);
}

// The length of the well-formed UTF-8 sequence at the start of `text` and its code point; 0 when
// the bytes there are not one.
std::size_t Utf8Sequence(std::string_view text, char32_t* code) {
  auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || text.size() < length) return 0;
  // The mask keeps the payload bits of the lead byte: for 0xE2 the length is 3, the mask 0x0F, and
  // 2 remains.
  char32_t value = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return 0;
    value = (value << 6) | (next & 0x3F);
  }
  static const char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    return 0;
  }
  *code = value;
  return length;
}

bool ShownAsIs(char32_t code) {
  bool c1 = code >= 0x80 && code <= 0x9F;
  bool directionOverride = (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
  return !c1 && !directionOverride;
}

}  // namespace

std::string LogText(std::string_view text, std::size_t maxBytes) {
  std::string_view shown = text.substr(0, maxBytes);
  std::string out;
  out.reserve(shown.size());
  for (std::size_t i = 0; i < shown.size();) {
    auto byte = static_cast<unsigned char>(shown[i]);
    char32_t code = 0;
    std::size_t length = byte >= 0x80 ? Utf8Sequence(shown.substr(i), &code) : 1;
    if (byte == '\\') {
      out += "\\\\";
    } else if (byte >= 0x20 && byte < 0x7F) {
      out.push_back(static_cast<char>(byte));
    } else if (length > 1 && ShownAsIs(code)) {
      out.append(shown.substr(i, length));
    } else {
      AppendHex(out, byte);
      // A refused character is consumed one byte at a time; its continuation bytes come round
      // again and are escaped too, so 0xC2 0x9B gives two escapes.
      length = 1;
    }
    i += length;
  }
  if (text.size() > shown.size()) {
    out += "... (" + std::to_string(text.size()) + " bytes)";
  }
  return out;
}
