#pragma once
// The drawing seam: everything the game shows is reduced to filled boxes, outlines and text in
// window pixels (origin top-left, y down). Headless runs use NullRenderer, windows SdlRenderer.
#include <string>
#include <string_view>

#include "platform/gfx/Color.h"

namespace platform {

struct PixelRect {
  float x = 0;
  float y = 0;
  float w = 0;
  float h = 0;
  bool operator==(const PixelRect&) const = default;
};

struct TextSize {
  float width = 0;
  float height = 0;
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  virtual int Width() const = 0;
  virtual int Height() const = 0;

  virtual void BeginFrame(const Color& clear) = 0;
  virtual void FillRect(const PixelRect& rect, const Color& color) = 0;
  virtual void OutlineRect(const PixelRect& rect, const Color& color) = 0;
  // Top-left of the text at (x, y); pixelSize is the line height in pixels.
  virtual void DrawText(std::string_view utf8, float x, float y, float pixelSize,
                        const Color& color, bool bold) = 0;
  virtual TextSize MeasureText(std::string_view utf8, float pixelSize, bool bold) = 0;
  virtual void EndFrame() = 0;
};

// Width estimate shared by renderers without a font: a fixed advance per code point.
TextSize EstimateTextSize(std::string_view utf8, float pixelSize);

}  // namespace platform
