#pragma once
// The drawing seam: everything the game shows is reduced to textured quads, filled boxes,
// outlines and text in window pixels (origin top-left, y down), each under the clip set last.
// Headless runs use NullRenderer, windows and off-screen surfaces SdlRenderer.
#include <array>
#include <string>
#include <string_view>

#include "platform/gfx/Color.h"

namespace platform {

struct Texture;
class Camera;
class Drawable;

struct PixelRect {
  float x = 0;
  float y = 0;
  float w = 0;
  float h = 0;
  bool operator==(const PixelRect&) const = default;
  bool Contains(float px, float py) const {
    return px >= x && px <= x + w && py >= y && py <= y + h;
  }
  // The common part; zero-sized when they do not meet.
  PixelRect Intersect(const PixelRect& o) const;
};

struct TextSize {
  float width = 0;
  float height = 0;
};

// Where draws may land: inside a rectangle, inside a circle, or both. Neither: anywhere.
struct ClipRegion {
  bool hasRect = false;
  PixelRect rect;
  bool hasCircle = false;
  float centreX = 0;
  float centreY = 0;
  float radius = 0;

  static ClipRegion None() { return {}; }
  static ClipRegion Rect(const PixelRect& r) { return {true, r, false, 0, 0, 0}; }
  static ClipRegion Circle(float x, float y, float r) { return {false, {}, true, x, y, r}; }

  bool clips() const { return hasRect || hasCircle; }
  bool Contains(float x, float y) const;
  // Rectangles intersect. Only one circle is kept: a nested circle replaces the outer one,
  // since a circle mask inside another is in practice the smaller one.
  ClipRegion Intersect(const ClipRegion& inner) const;
  bool operator==(const ClipRegion&) const = default;
};

// A corner of a quad: window pixels and texture coordinates (0..1 from the texture's top-left).
struct QuadVertex {
  float x = 0;
  float y = 0;
  float u = 0;
  float v = 0;
  bool operator==(const QuadVertex&) const = default;
};

// Four corners in order around the quad (a triangle repeats its last corner). The texture is
// read-only and must outlive the frame; null draws the quad in the tint alone.
struct TexturedQuad {
  const Texture* texture = nullptr;
  PixelRect source;  // the texels the quad samples, for draw lists and checks
  std::array<QuadVertex, 4> corners{};
  Color tint = Color::White();
};

// An affine map from some local plane to pixels: (x, y) goes to origin + x * axisX + y * axisY.
struct PixelMapping {
  float originX = 0;
  float originY = 0;
  float axisXx = 1;
  float axisXy = 0;
  float axisYx = 0;
  float axisYy = -1;
  void Map(float x, float y, float& px, float& py) const {
    px = originX + x * axisXx + y * axisYx;
    py = originY + x * axisXy + y * axisYy;
  }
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
  // Consecutive quads of one texture are drawn together, so callers draw in their order and
  // keep a texture's quads adjacent where the order allows it.
  virtual void DrawQuad(const TexturedQuad& quad) = 0;
  virtual void EndFrame() = 0;

  // The clip of the draws that follow; BeginFrame resets it to none.
  void SetClip(const ClipRegion& clip) { clip_ = clip; }
  const ClipRegion& clip() const { return clip_; }
  // The drawable whose draws follow and the camera it is drawn through (none outside the
  // scene's pass): a draw list that keeps them lets a check name what it found.
  void SetSource(const Drawable* drawable, const Camera* camera) {
    source_ = drawable;
    sourceCamera_ = camera;
  }

 protected:
  ClipRegion clip_;
  const Drawable* source_ = nullptr;
  const Camera* sourceCamera_ = nullptr;
};

// Width estimate shared by renderers without a font: a fixed advance per code point.
TextSize EstimateTextSize(std::string_view utf8, float pixelSize);

}  // namespace platform
