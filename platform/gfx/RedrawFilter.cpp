/*
 * Buffers a whole frame and decides at its end whether the target needs it. Draw calls only fill
 * slots of frame_; EndFrame compares them with shown_, the frame last passed on, and either drops
 * them or replays them to the target and swaps the two lists. Because replay waits for EndFrame, a
 * quad's texture must stay alive until then.
 */
#include "platform/gfx/RedrawFilter.h"

#include <utility>

#include "platform/gfx/Texture.h"

namespace platform {

bool RedrawFilter::Draw::operator==(const Draw& o) const {
  // Slots are reused without being reset, so only the fields that this kind of draw sets may be
  // compared; the others can hold leftovers.
  if (kind != o.kind || !(clip == o.clip) || !(color == o.color)) return false;
  switch (kind) {
    case Kind::Fill:
    case Kind::Outline: return rect == o.rect;
    case Kind::Text: return rect == o.rect && bold == o.bold && text == o.text;
    case Kind::Quad:
      // The window's renderer knows a texture by its id, so an id names its pixels.
      return quad.texture == o.quad.texture && textureId == o.textureId &&
             quad.corners == o.quad.corners && quad.source == o.quad.source;
  }
  return false;
}

RedrawFilter::Draw& RedrawFilter::Add(Draw::Kind kind) {
  // The list grows only when a frame has more draws than its slots so far, which lets old slots
  // keep their string storage.
  if (used_ == frame_.size()) frame_.emplace_back();
  Draw& d = frame_[used_++];
  d.kind = kind;
  d.clip = clip();
  return d;
}

void RedrawFilter::BeginFrame(const Color& clear) {
  clear_ = clear;
  clip_ = ClipRegion::None();
  used_ = 0;
}

void RedrawFilter::FillRect(const PixelRect& rect, const Color& color) {
  Draw& d = Add(Draw::Kind::Fill);
  d.rect = rect;
  d.color = color;
}

void RedrawFilter::OutlineRect(const PixelRect& rect, const Color& color) {
  Draw& d = Add(Draw::Kind::Outline);
  d.rect = rect;
  d.color = color;
}

void RedrawFilter::DrawText(std::string_view utf8, float x, float y, float pixelSize,
                            const Color& color, bool bold) {
  Draw& d = Add(Draw::Kind::Text);
  // The size sits in w, so comparing rects also catches a change of text size.
  d.rect = {x, y, pixelSize, 0};
  d.color = color;
  d.bold = bold;
  d.text.assign(utf8);
}

TextSize RedrawFilter::MeasureText(std::string_view utf8, float pixelSize, bool bold) {
  return target_.MeasureText(utf8, pixelSize, bold);
}

void RedrawFilter::DrawQuad(const TexturedQuad& quad) {
  Draw& d = Add(Draw::Kind::Quad);
  d.quad = quad;
  d.color = quad.tint;
  // Kept by value: the comparison with a later frame then never follows a pointer to a texture
  // that may be gone by then.
  d.textureId = quad.texture != nullptr ? quad.texture->id.value() : 0;
}

void RedrawFilter::EndFrame() {
  // The counts must match before std::equal runs, as shown_ may have fewer slots than used_. Slots
  // past the count are stale and stay out of the comparison.
  const bool same = !invalid_ && used_ == shownUsed_ && clear_ == shownClear_ &&
                    target_.Width() == shownWidth_ && target_.Height() == shownHeight_ &&
                    std::equal(frame_.begin(), frame_.begin() + static_cast<std::ptrdiff_t>(used_),
                               shown_.begin());
  if (same) {
    ++skipped_;
    return;
  }
  target_.BeginFrame(clear_);
  for (size_t i = 0; i < used_; ++i) {
    const Draw& d = frame_[i];
    // Set for each draw, since the target's BeginFrame resets its clip and neighbouring draws may
    // differ.
    target_.SetClip(d.clip);
    switch (d.kind) {
      case Draw::Kind::Fill: target_.FillRect(d.rect, d.color); break;
      case Draw::Kind::Outline: target_.OutlineRect(d.rect, d.color); break;
      case Draw::Kind::Text:
        target_.DrawText(d.text, d.rect.x, d.rect.y, d.rect.w, d.color, d.bold);
        break;
      case Draw::Kind::Quad: target_.DrawQuad(d.quad); break;
    }
  }
  target_.SetClip(ClipRegion::None());
  target_.EndFrame();
  ++drawn_;
  // Cleared only after a replay, so a requested redraw holds until a frame has been passed on.
  invalid_ = false;
  shownClear_ = clear_;
  shownWidth_ = target_.Width();
  shownHeight_ = target_.Height();
  // The kept frame becomes the shown one; the old one's draws are reused for the next.
  std::swap(frame_, shown_);
  shownUsed_ = used_;
  used_ = 0;
}

}  // namespace platform
