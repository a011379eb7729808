/*
 * Converts UTF-8 to UTF-16 by decoding one sequence at a time, and leaves the way back to the
 * platform. ZVEncryption needs both directions to carry lone surrogates, or its shifted units
 * would not come back.
 */
#include "data/Utf16Text.h"

#include "platform/core/Utf8.h"

namespace {

// Decodes one sequence at text[i]; returns its length, or 0 for an invalid byte.
size_t Decode(std::string_view text, size_t i, char32_t& cp) {
  unsigned char lead = static_cast<unsigned char>(text[i]);
  size_t length = 0;
  char32_t min = 0;
  if (lead < 0x80) {
    cp = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, cp = lead & 0x1F, min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, cp = lead & 0x0F, min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, cp = lead & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  for (size_t n = 1; n < length; ++n) {
    unsigned char next = static_cast<unsigned char>(text[i + n]);
    if ((next & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (next & 0x3F);
  }
  // Refuses overlong forms: C0 80 would decode to 0, below the 0x80 where two bytes begin.
  // Surrogate code points pass.
  if (cp < min || cp > 0x10FFFF) return 0;
  return length;
}

}  // namespace

std::u16string Utf16Text::FromUtf8(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    char32_t cp = 0;
    size_t length = Decode(text, i, cp);
    if (length == 0) {
      out += u'\uFFFD';
      // Skips one byte only, so a valid sequence right after it is still read.
      ++i;
      continue;
    }
    i += length;
    if (cp >= 0x10000) {
      // U+1F600 leaves 0xF600, which splits into D83D and DE00.
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

std::string Utf16Text::ToUtf8(std::u16string_view units) {
  return platform::Utf16ToUtf8(units, platform::LoneSurrogates::Keep);
}
