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

// Calls f on each word and each run of spaces of text, in order.
template <typename F>
void ForEachToken(std::string_view text, F&& f) {
  size_t start = 0;
  while (start < text.size()) {
    bool space = text[start] == ' ';
    size_t end = start;
    while (end < text.size() && (text[end] == ' ') == space) ++end;
    f(text.substr(start, end - start));
    start = end;
  }
}

class Builder {
 public:
  // Lays out into out, reusing its lines and their item lists, so a label whose text changes
  // every frame keeps its buffers.
  Builder(const std::vector<RichTextRun>& runs, float maxWidth, const TextMeasureFn& measure,
          TextLayoutResult& out)
      : runs_(runs), max_(maxWidth), measure_(measure), result_(out) {
    result_.width = 0;
    result_.height = 0;
    StartLine();
  }

  void Add(size_t index, const RichTextRun& run) {
    switch (run.kind) {
      case RichTextRun::Kind::LineBreak: NewLine(run); break;
      case RichTextRun::Kind::Sprite: Place(index, run.text, run.fontSize, false, run); break;
      case RichTextRun::Kind::Space: Place(index, {}, run.width, false, run); break;
      case RichTextRun::Kind::Text:
        ForEachToken(run.text, [&](std::string_view token) {
          float w = measure_(token, run.fontSize, run.bold) +
                    run.characterSpacing * static_cast<float>(CodePoints(token));
          Place(index, token, w, token.front() == ' ', run);
        });
        break;
    }
  }

  void Finish() {
    result_.lines.resize(used_);
    float top = 0;
    for (LayoutLine& line : result_.lines) {
      if (line.height <= 0) line.height = lastSize_ * TextLayout::kLineHeight;
      line.top = top;
      top += line.height;
      result_.width = std::max(result_.width, line.width);
    }
    result_.height = top;
  }

 private:
  LayoutLine& Line() { return result_.lines[used_ - 1]; }

  void StartLine() {
    if (used_ < result_.lines.size()) {
      LayoutLine& line = result_.lines[used_];
      line.top = line.height = line.width = 0;
      line.items.clear();
    } else {
      result_.lines.emplace_back();
    }
    ++used_;
  }

  void NewLine(const RichTextRun& run) {
    Grow(run.fontSize, run.lineHeight);
    StartLine();
    Line().width = run.indent;
    glueFrom_ = 0;
  }

  void Grow(float fontSize, float lineHeight) {
    lastSize_ = fontSize;
    Line().height = std::max(Line().height, fontSize * TextLayout::kLineHeight * lineHeight);
  }

  void Place(size_t index, std::string_view text, float width, bool isSpace,
             const RichTextRun& run) {
    // Only a space breaks a line: an icon and the number after it, a word whose runs differ in
    // colour, or a number and its unit joined by a <space> gap go down together. A group that
    // fills the line alone overflows it.
    if (max_ > 0 && !isSpace && glueFrom_ > 0 && Line().width + width > max_) WrapGroup(run);
    if (isSpace && Line().items.empty() && used_ > 1) return;  // no leading gap
    if (Line().items.empty()) Line().width = std::max(Line().width, run.indent);
    Line().items.push_back({index, std::string(text), Line().width, width});
    Line().width += width;
    Grow(run.fontSize, run.lineHeight);
    if (isSpace) glueFrom_ = Line().items.size();
  }

  // Starts a new line with the items placed since the last break opportunity.
  void WrapGroup(const RichTextRun& run) {
    StartLine();
    LayoutLine& prev = result_.lines[used_ - 2];
    LayoutLine& line = Line();
    auto first = prev.items.begin() + static_cast<std::ptrdiff_t>(glueFrom_);
    if (first == prev.items.end()) {
      line.width = run.indent;
    } else {
      const float from = first->x;
      line.width = runs_[first->run].indent;
      for (auto it = first; it != prev.items.end(); ++it) {
        line.items.push_back(
            {it->run, std::move(it->text), line.width + (it->x - from), it->width});
        line.height = std::max(line.height, HeightOf(*it));
      }
      line.width += prev.items.back().x + prev.items.back().width - from;
    }
    prev.items.erase(first, prev.items.end());
    const PlacedRun* last = prev.items.empty() ? nullptr : &prev.items.back();
    if (last != nullptr && !last->text.empty() && last->text.front() == ' ') prev.items.pop_back();
    prev.width = prev.items.empty() ? 0 : prev.items.back().x + prev.items.back().width;
    // The line left behind is as tall as what stays on it.
    prev.height = 0;
    for (const PlacedRun& item : prev.items) prev.height = std::max(prev.height, HeightOf(item));
    glueFrom_ = 0;
  }

  float HeightOf(const PlacedRun& item) const {
    const RichTextRun& run = runs_[item.run];
    return run.fontSize * TextLayout::kLineHeight * run.lineHeight;
  }

  const std::vector<RichTextRun>& runs_;
  float max_;
  const TextMeasureFn& measure_;
  float lastSize_ = 0;
  TextLayoutResult& result_;
  size_t used_ = 0;      // lines of result_ in use
  size_t glueFrom_ = 0;  // the current line's first item after its last break opportunity
};

}  // namespace

TextLayoutResult TextLayout::Layout(const std::vector<RichTextRun>& runs, float maxWidth,
                                    const TextMeasureFn& measure) {
  TextLayoutResult result;
  Layout(runs, maxWidth, measure, result);
  return result;
}

void TextLayout::Layout(const std::vector<RichTextRun>& runs, float maxWidth,
                        const TextMeasureFn& measure, TextLayoutResult& out) {
  if (runs.empty()) {
    out.lines.clear();
    out.width = 0;
    out.height = 0;
    return;
  }
  Builder builder(runs, maxWidth, measure, out);
  for (size_t i = 0; i < runs.size(); ++i) builder.Add(i, runs[i]);
  builder.Finish();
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
