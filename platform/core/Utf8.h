#pragma once
// UTF-8 output. UTF-16 text can hold half of a surrogate pair on its own: the save format keeps
// such a unit in its 3-byte form so that every unit sequence survives a round trip, while text
// that is shown or typed gets U+FFFD in its place.
#include <string>
#include <string_view>

namespace platform {

enum class LoneSurrogates { Keep, Replace };

// One code point up to U+10FFFF; a surrogate value is written in its 3-byte form.
void AppendUtf8(std::string& out, char32_t codePoint);
// A high-low pair becomes one 4-byte sequence; any other surrogate follows `lone`.
std::string Utf16ToUtf8(std::u16string_view units, LoneSurrogates lone);

}  // namespace platform
