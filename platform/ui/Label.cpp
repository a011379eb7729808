#include "platform/ui/Label.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/SpriteAtlas.h"
#include "platform/gfx/SpriteGeometry.h"
#include "platform/ui/InlineSprites.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {
float AlignX(TextAnchor a) {
  return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
float AlignY(TextAnchor a) {
  return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}
// The icon fitted into its run's box with its own proportions, centred; without art, the
// tinted box of its name.
void DrawInlineSprite(DrawContext& context, const std::string& name, const PixelRect& box,
                      float alpha) {
  const SpriteFrame* frame = InlineSprites::Find(name);
  if (frame == nullptr || frame->width <= 0 || frame->height <= 0) {
    Color icon = Color::FromName(name);
    icon.a *= alpha;
    context.renderer.FillRect(box, icon);
    return;
  }
  float aspect = static_cast<float>(frame->width) / static_cast<float>(frame->height);
  float w = box.w, h = box.h;
  if (w > h * aspect) {
    w = h * aspect;
  } else {
    h = w / aspect;
  }
  SpriteShape shape;
  shape.width = w;
  shape.height = h;
  shape.pivot = {0, 1};
  shape.pixelsPerUnit = 1;
  PixelMapping map;
  map.originX = box.x + (box.w - w) * 0.5f;
  map.originY = box.y + (box.h - h) * 0.5f;
  DrawSpriteQuads(*frame, shape, map, Color{1, 1, 1, alpha}, context.renderer);
}
}  // namespace

void Label::SetText(std::string_view text) {
  text_.assign(text);  // keeps the buffer, so a changing countdown allocates nothing
}

LayoutRect Label::BoxRect() const {
  if (auto* rt = GetComponent<RectTransform>()) return rt->rect();
  return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

float Label::WrapWidth() const {
  if (!wordWrap) return 0;
  float w = BoxRect().width - margin.left - margin.right;
  return w > 0 ? w : 0;
}

const TextLayoutResult& Label::LayoutAt(float size, float wrapWidth) {
  if (cachedText_ != text_ || cachedSize_ != size || cachedWrap_ != wrapWidth ||
      cachedBold_ != bold) {
    RichText::Parse(text_, size, runs_);
    if (bold) {
      for (RichTextRun& run : runs_) run.bold = true;
    }
    TextLayout::Layout(runs_, wrapWidth, &TextLayout::Measure, layout_);
    cachedText_.assign(text_);
    cachedSize_ = size;
    cachedWrap_ = wrapWidth;
    cachedBold_ = bold;
  }
  return layout_;
}

void Label::AutoSize() {
  LayoutRect box = BoxRect();
  if (autoText_ == text_ && autoBox_ == box && autoMin_ == fontSizeMin && autoMax_ == fontSizeMax &&
      autoBold_ == bold) {
    return;
  }
  autoText_ = text_;
  autoBox_ = box;
  autoMin_ = fontSizeMin;
  autoMax_ = fontSizeMax;
  autoBold_ = bold;
  float availW = box.width - margin.left - margin.right;
  float availH = box.height - margin.top - margin.bottom;
  float lo = std::min(fontSizeMin, fontSizeMax), hi = std::max(fontSizeMin, fontSizeMax);
  auto fits = [&](float s) {
    const TextLayoutResult& r = LayoutAt(s, WrapWidth());
    return (availW <= 0 || r.width <= availW + 1e-4f) &&
           (availH <= 0 || r.height <= availH + 1e-4f);
  };
  if (fits(hi)) {
    fontSize = hi;
    return;
  }
  for (int i = 0; i < 12; ++i) {
    float mid = (lo + hi) * 0.5f;
    (fits(mid) ? lo : hi) = mid;
  }
  fontSize = lo;
}

void Label::ForceMeshUpdate() {
  if (enableAutoSizing) {
    AutoSize();
  } else {
    autoMin_ = -1;  // fit again once auto-sizing is back on
  }
  LayoutAt(fontSize, WrapWidth());
}

float Label::preferredWidth() {
  if (widthText_ != text_ || widthSize_ != fontSize || widthBold_ != bold) {
    unwrappedWidth_ = LayoutAt(fontSize, 0).width;
    widthText_.assign(text_);
    widthSize_ = fontSize;
    widthBold_ = bold;
  }
  return unwrappedWidth_ + margin.left + margin.right;
}

float Label::preferredHeight() {
  return LayoutAt(fontSize, WrapWidth()).height + margin.top + margin.bottom;
}

Vector2 Label::textBounds() {
  const TextLayoutResult& r = LayoutAt(fontSize, WrapWidth());
  return {r.width, r.height};
}

void Label::Draw(DrawContext& context) {
  if (text_.empty()) return;
  ForceMeshUpdate();
  const TextLayoutResult& layout = layout_;
  LayoutRect box = BoxRect();
  float innerW = box.width > 0 ? box.width - margin.left - margin.right : layout.width;
  float innerH = box.height > 0 ? box.height - margin.top - margin.bottom : layout.height;
  float left = box.width > 0 ? box.x + margin.left : -layout.width * 0.5f;
  float top = box.height > 0 ? box.yMax() - margin.top : layout.height * 0.5f;
  top -= (innerH - layout.height) * AlignY(alignment);
  const Transform* t = transform();
  float ppu = context.PixelsPerUnit() * std::abs(t->lossyScale().y);
  for (const LayoutLine& line : layout.lines) {
    float lineLeft = left + (innerW - line.width) * AlignX(alignment);
    // How far the strings drawn so far on this line ran past (or short of) their measure.
    float drift = 0;
    for (size_t i = 0; i < line.items.size(); ++i) {
      const PlacedRun& item = line.items[i];
      const RichTextRun& run = runs_[item.run];
      // The words and spaces of one run on a line are drawn as one string: the font's own
      // spacing between them, not the sum of widths measured one word at a time, which at a
      // small size can close a gap or double it.
      const std::string* text = &item.text;
      if (run.kind == RichTextRun::Kind::Text && i + 1 < line.items.size() &&
          line.items[i + 1].run == item.run) {
        drawRun_ = item.text;
        while (i + 1 < line.items.size() && line.items[i + 1].run == item.run) {
          drawRun_ += line.items[++i].text;
        }
        text = &drawRun_;
      }
      Color c = run.color ? *run.color : color;
      c.a = (run.color ? run.color->a * color.a : color.a) * run.alpha.value_or(1.0f);
      float px = 0, py = 0;
      Vector3 corner = t->TransformPoint({lineLeft + item.x + drift, top - line.top, 0});
      context.ToPixels(corner, px, py);
      float pixelSize = run.fontSize * ppu;
      // Runs sit on the line's baseline area: smaller runs drop to the bottom of the line.
      py += (line.height - run.fontSize * TextLayout::kLineHeight) * ppu;
      if (run.kind == RichTextRun::Kind::Text) {
        context.renderer.DrawText(*text, px, py, pixelSize, c, run.bold);
        // A run followed by another (a colour change) hands on where its string really ended,
        // so the join keeps the space the text has there.
        if (i + 1 < line.items.size() && ppu > 0) {
          const PlacedRun& last = line.items[i];
          const float measured = last.x + last.width - item.x;
          const float drawn = context.renderer.MeasureText(*text, pixelSize, run.bold).width / ppu;
          drift += drawn - measured;
        }
      } else if (run.kind == RichTextRun::Kind::Sprite) {
        DrawInlineSprite(context, item.text, {px, py + pixelSize * 0.1f, item.width * ppu, pixelSize},
                         c.a);
      }
    }
  }
}

}  // namespace platform
