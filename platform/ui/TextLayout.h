#pragma once
// Places parsed rich-text runs on lines: word wrap at a width, explicit breaks, inline icons.
// Everything is in the label's units; widths come from a measuring function.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/RichText.h"

namespace platform {

class Renderer;

struct PlacedRun {
  size_t run = 0;    // index into the parsed runs
  std::string text;  // the characters (Text) or the icon name (Sprite)
  float x = 0;       // from the line's left edge
  float width = 0;
};

struct LayoutLine {
  float top = 0;  // from the text's top, downwards
  float height = 0;
  float width = 0;
  std::vector<PlacedRun> items;
};

struct TextLayoutResult {
  std::vector<LayoutLine> lines;
  float width = 0;   // widest line
  float height = 0;  // sum of line heights
};

// Width of `text` at `fontSize` label units.
using TextMeasureFn = std::function<float(std::string_view text, float fontSize, bool bold)>;

class TextLayout {
 public:
  static constexpr float kLineHeight = 1.2f;  // line height per unit of font size

  // maxWidth <= 0: no wrapping.
  static TextLayoutResult Layout(const std::vector<RichTextRun>& runs, float maxWidth,
                                 const TextMeasureFn& measure);
  // The same into out, whose buffers are reused.
  static void Layout(const std::vector<RichTextRun>& runs, float maxWidth,
                     const TextMeasureFn& measure, TextLayoutResult& out);

  // The process-wide measurer labels use: the window's font once a renderer is set, else an
  // estimate. Measured once at a reference size and scaled, so it does not depend on a camera.
  static void SetMeasuringRenderer(Renderer* renderer);
  static float Measure(std::string_view text, float fontSize, bool bold);
};

}  // namespace platform
