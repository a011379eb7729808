#pragma once
// The quads that draw one sprite frame: whole, sliced into nine, tiled, or partly filled. Shapes
// are laid out in the sprite's local units (y up, the pivot at the origin) and mapped to window
// pixels by an affine mapping, so rotation, scale and flips cost nothing here.
#include <vector>

#include "platform/core/Vector3.h"
#include "platform/gfx/Renderer.h"
#include "platform/gfx/SpriteAtlas.h"

namespace platform {

enum class SpriteType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where the filled part starts: Left or Right for horizontal fills, Bottom or Top for vertical
// ones, and any of the four edge middles for radial fills.
enum class FillOrigin { Left, Right, Bottom, Top };

struct SpriteShape {
  SpriteType type = SpriteType::Simple;
  float width = 1;  // local units
  float height = 1;
  Vector2 pivot{0.5f, 0.5f};
  // Texels per local unit: how big borders and tiles are.
  float pixelsPerUnit = 100;
  // Used when the frame has no border of its own.
  SliceBorder border;
  bool fillCenter = true;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Left;
  float fillAmount = 1;
  bool fillClockwise = true;
};

// The slicing and fill settings a drawable keeps under the same names as the shape's.
template <typename Drawn>
void CopySliceAndFill(const Drawn& drawn, SpriteShape& shape) {
  shape.border = drawn.border;
  shape.fillCenter = drawn.fillCenter;
  shape.fillMethod = drawn.fillMethod;
  shape.fillOrigin = drawn.fillOrigin;
  shape.fillAmount = drawn.fillAmount;
  shape.fillClockwise = drawn.fillClockwise;
}

// More tiles than this draw the region stretched instead: a tiny tile on a big area is a mistake.
constexpr int kMaxTilesPerRegion = 4096;

// Appends the quads to out (its storage is reused) and returns how many were added.
int BuildSpriteQuads(const SpriteFrame& frame, const SpriteShape& shape, const PixelMapping& map,
                     const Color& tint, std::vector<TexturedQuad>& out);

// Builds the quads into storage kept between frames and draws them: a steady frame allocates
// nothing. Main thread only, as drawing is.
void DrawSpriteQuads(const SpriteFrame& frame, const SpriteShape& shape, const PixelMapping& map,
                     const Color& tint, Renderer& renderer);

}  // namespace platform
