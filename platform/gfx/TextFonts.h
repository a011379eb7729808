#pragma once
// The font files text may fall back to when the renderer's own font lacks a glyph of it (the
// language names of scripts the default font does not cover). Process-wide; a renderer that draws
// text with fonts says so, and only then are fallbacks worth finding. Main thread only.
#include <string>
#include <vector>

namespace platform::TextFonts {

// A renderer that draws text with font files is open.
void AcceptFallbacks();
bool TakesFallbacks();
// Appends a font file; the first fallback with every glyph of a text draws it.
void AddFallback(const std::string& fontPath);
const std::vector<std::string>& Fallbacks();
// No renderer and no fallbacks (tests).
void ResetForTesting();

}  // namespace platform::TextFonts
