#include "platform/gfx/NullRenderer.h"

namespace platform {

TextSize EstimateTextSize(std::string_view utf8, float pixelSize) {
  int codePoints = 0;
  for (unsigned char c : utf8) {
    if ((c & 0xC0) != 0x80) ++codePoints;
  }
  return {codePoints * pixelSize * 0.55f, codePoints > 0 ? pixelSize : 0.0f};
}

void NullRenderer::BeginFrame(const Color& clear) {
  clear_ = clear;
  current_.clear();
  inFrame_ = true;
}

void NullRenderer::FillRect(const PixelRect& rect, const Color& color) {
  current_.push_back({DrawCommand::Kind::Fill, rect, color, {}, 0, false});
}

void NullRenderer::OutlineRect(const PixelRect& rect, const Color& color) {
  current_.push_back({DrawCommand::Kind::Outline, rect, color, {}, 0, false});
}

void NullRenderer::DrawText(std::string_view utf8, float x, float y, float pixelSize,
                            const Color& color, bool bold) {
  TextSize size = EstimateTextSize(utf8, pixelSize);
  current_.push_back({DrawCommand::Kind::Text,
                      {x, y, size.width, size.height},
                      color,
                      std::string(utf8),
                      pixelSize,
                      bold});
}

TextSize NullRenderer::MeasureText(std::string_view utf8, float pixelSize, bool) {
  return EstimateTextSize(utf8, pixelSize);
}

void NullRenderer::EndFrame() {
  lastFrame_.swap(current_);
  current_.clear();
  inFrame_ = false;
  ++framesDrawn_;
}

bool NullRenderer::DrewText(std::string_view text) const {
  for (const DrawCommand& c : Commands()) {
    if (c.kind == DrawCommand::Kind::Text && c.text.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace platform
