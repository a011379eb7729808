#include "platform/ui/TextLayout.h"

#include <algorithm>

#include "platform/gfx/Renderer.h"

namespace platform {
namespace {

constexpr float kReferencePixels = 64.0f;
Renderer* gMeasuringRenderer = nullptr;

int CodePoints(std::string_view s) {
  int n = 0;
  for (unsigned char c : s) {
    if ((c & 0xC0) != 0x80) ++n;
  }
  return n;
}

// Splits text into alternating words and runs of spaces.
std::vector<std::string_view> Tokens(std::string_view text) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (start < text.size()) {
    bool space = text[start] == ' ';
    size_t end = start;
    while (end < text.size() && (text[end] == ' ') == space) ++end;
    out.push_back(text.substr(start, end - start));
    start = end;
  }
  return out;
}

class Builder {
 public:
  Builder(float maxWidth, const TextMeasureFn& measure) : max_(maxWidth), measure_(measure) {
    result_.lines.emplace_back();
  }

  void Add(size_t index, const RichTextRun& run) {
    switch (run.kind) {
      case RichTextRun::Kind::LineBreak: NewLine(run); break;
      case RichTextRun::Kind::Sprite: Place(index, run.text, run.fontSize, false, run); break;
      case RichTextRun::Kind::Space: Place(index, {}, run.width, false, run); break;
      case RichTextRun::Kind::Text:
        for (std::string_view token : Tokens(run.text)) {
          float w = measure_(token, run.fontSize, run.bold) +
                    run.characterSpacing * static_cast<float>(CodePoints(token));
          Place(index, std::string(token), w, token.front() == ' ', run);
        }
        break;
    }
  }

  TextLayoutResult Finish() {
    float top = 0;
    for (LayoutLine& line : result_.lines) {
      if (line.height <= 0) line.height = lastSize_ * TextLayout::kLineHeight;
      line.top = top;
      top += line.height;
      result_.width = std::max(result_.width, line.width);
    }
    result_.height = top;
    return std::move(result_);
  }

 private:
  LayoutLine& Line() { return result_.lines.back(); }

  void NewLine(const RichTextRun& run) {
    Grow(run.fontSize);
    result_.lines.emplace_back();
    Line().width = run.indent;
  }

  void Grow(float fontSize) {
    lastSize_ = fontSize;
    Line().height = std::max(Line().height, fontSize * TextLayout::kLineHeight);
  }

  void Place(size_t index, std::string text, float width, bool isSpace, const RichTextRun& run) {
    bool lineHasContent = !Line().items.empty();
    if (max_ > 0 && lineHasContent && Line().width + width > max_ && !isSpace) {
      TrimTrailingSpace();
      NewLine(run);
    }
    if (isSpace && Line().items.empty() && result_.lines.size() > 1) return;  // no leading gap
    if (Line().items.empty()) Line().width = std::max(Line().width, run.indent);
    Line().items.push_back({index, std::move(text), Line().width, width});
    Line().width += width;
    Grow(run.fontSize);
  }

  void TrimTrailingSpace() {
    auto& items = Line().items;
    if (!items.empty() && !items.back().text.empty() && items.back().text.front() == ' ') {
      Line().width -= items.back().width;
      items.pop_back();
    }
  }

  float max_;
  const TextMeasureFn& measure_;
  float lastSize_ = 0;
  TextLayoutResult result_;
};

}  // namespace

TextLayoutResult TextLayout::Layout(const std::vector<RichTextRun>& runs, float maxWidth,
                                    const TextMeasureFn& measure) {
  Builder builder(maxWidth, measure);
  for (size_t i = 0; i < runs.size(); ++i) builder.Add(i, runs[i]);
  TextLayoutResult result = builder.Finish();
  if (runs.empty()) result = {};
  return result;
}

void TextLayout::SetMeasuringRenderer(Renderer* renderer) {
  gMeasuringRenderer = renderer;
}

float TextLayout::Measure(std::string_view text, float fontSize, bool bold) {
  TextSize size = gMeasuringRenderer != nullptr
                      ? gMeasuringRenderer->MeasureText(text, kReferencePixels, bold)
                      : EstimateTextSize(text, kReferencePixels);
  return size.width * fontSize / kReferencePixels;
}

}  // namespace platform
