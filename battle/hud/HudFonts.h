#pragma once
// Puts a bitmap font, named as the background model names its stage fonts, on a text.
#include <string_view>

class TextMeshLabel;

namespace HudFonts {
// An unknown name leaves the text's font as it was.
void ApplyBitmapFont(TextMeshLabel* text, std::string_view fontName);
}  // namespace HudFonts
