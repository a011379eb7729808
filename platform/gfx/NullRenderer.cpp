/*
 * Records each draw as a DrawCommand instead of painting it. BeginFrame empties the list being
 * built, the draw calls append to it through Add, which stamps the clip, source and batch in
 * force, and EndFrame swaps it into the place of the last finished frame. Commands, BatchCount and
 * DrewText read whichever of the two lists is current.
 */
#include "platform/gfx/NullRenderer.h"

#include <algorithm>

namespace platform {

TextSize EstimateTextSize(std::string_view utf8, float pixelSize) {
  int codePoints = 0;
  for (unsigned char c : utf8) {
    // UTF-8 continuation bytes look like 10xxxxxx and are skipped, so the two bytes C3 A9 count as
    // one code point: at size 20 that gives 11 by 20.
    if ((c & 0xC0) != 0x80) ++codePoints;
  }
  return {codePoints * pixelSize * 0.55f, codePoints > 0 ? pixelSize : 0.0f};
}

void NullRenderer::BeginFrame(const Color& clear) {
  clear_ = clear;
  clip_ = ClipRegion::None();
  current_.clear();
  inFrame_ = true;
}

DrawCommand& NullRenderer::Add(DrawCommand::Kind kind, bool batchable, const Texture* texture) {
  int batch = 0;
  if (!current_.empty()) {
    const DrawCommand& last = current_.back();
    bool lastBatchable =
        last.kind == DrawCommand::Kind::Quad || last.kind == DrawCommand::Kind::Fill;
    // A draw that cannot join the one before it opens the next batch. Quads with textures A, A, B
    // and then a fill get 0, 0, 1, 2, since a fill counts as having a null texture.
    batch = last.batch + (batchable && lastBatchable && last.texture == texture ? 0 : 1);
  }
  // Growing may move the commands, so the reference handed back holds only until the next Add.
  DrawCommand& c = current_.emplace_back();
  c.kind = kind;
  c.texture = texture;
  c.clip = clip_;
  c.drawable = source_;
  c.camera = sourceCamera_;
  c.batch = batch;
  return c;
}

void NullRenderer::FillRect(const PixelRect& rect, const Color& color) {
  DrawCommand& c = Add(DrawCommand::Kind::Fill, true, nullptr);
  c.rect = rect;
  c.color = color;
}

void NullRenderer::OutlineRect(const PixelRect& rect, const Color& color) {
  DrawCommand& c = Add(DrawCommand::Kind::Outline, false, nullptr);
  c.rect = rect;
  c.color = color;
}

void NullRenderer::DrawText(std::string_view utf8, float x, float y, float pixelSize,
                            const Color& color, bool bold) {
  TextSize size = MeasureText(utf8, pixelSize, bold);
  DrawCommand& c = Add(DrawCommand::Kind::Text, false, nullptr);
  c.rect = {x, y, size.width, size.height};
  c.color = color;
  c.text.assign(utf8);
  c.pixelSize = pixelSize;
  c.bold = bold;
}

TextSize NullRenderer::MeasureText(std::string_view utf8, float pixelSize, bool bold) {
  return measure_ ? measure_(utf8, pixelSize, bold) : EstimateTextSize(utf8, pixelSize);
}

void NullRenderer::DrawQuad(const TexturedQuad& quad) {
  DrawCommand& c = Add(DrawCommand::Kind::Quad, true, quad.texture);
  // Starting from the first corner and widening keeps width and height non-negative for a rotated
  // or mirrored quad.
  float x0 = quad.corners[0].x, x1 = x0, y0 = quad.corners[0].y, y1 = y0;
  for (const QuadVertex& v : quad.corners) {
    x0 = std::min(x0, v.x);
    x1 = std::max(x1, v.x);
    y0 = std::min(y0, v.y);
    y1 = std::max(y1, v.y);
  }
  c.rect = {x0, y0, x1 - x0, y1 - y0};
  c.color = quad.tint;
  c.source = quad.source;
  c.corners = quad.corners;
}

void NullRenderer::EndFrame() {
  lastFrame_.swap(current_);
  current_.clear();
  inFrame_ = false;
  ++framesDrawn_;
}

int NullRenderer::BatchCount() const {
  const std::vector<DrawCommand>& commands = Commands();
  // Batch numbers start at 0 and never fall within a frame, so the last one gives the count.
  return commands.empty() ? 0 : commands.back().batch + 1;
}

bool NullRenderer::DrewText(std::string_view text) const {
  for (const DrawCommand& c : Commands()) {
    if (c.kind == DrawCommand::Kind::Text && c.text.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace platform
