#pragma once
// A sprite sheet: one texture holding many frames, placed by a layout file of our own:
//
//   {"frames": [
//     {"name": "panel", "x": 0, "y": 0, "w": 48, "h": 32,
//      "rotated": false, "pivot": [0.5, 0.5],
//      "border": {"left": 8, "right": 8, "top": 8, "bottom": 8}}]}
//
// x and y are the top-left of the frame's texels in the sheet, w and h its size as drawn. A
// rotated frame is stored a quarter turn clockwise, so it takes h x w texels from (x, y). The
// pivot (optional, fractions of the frame from its lower-left) is the point that sits on the
// object's position; the border (optional, texels of the drawn frame) keeps its size when the
// frame is drawn sliced. An optional "size": [w, h] must match the texture.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Vector3.h"
#include "platform/gfx/Renderer.h"
#include "platform/gfx/Texture.h"

namespace platform {

struct SliceBorder {
  float left = 0;
  float right = 0;
  float top = 0;
  float bottom = 0;
  bool any() const { return left > 0 || right > 0 || top > 0 || bottom > 0; }
  bool operator==(const SliceBorder&) const = default;
};

struct SpriteFrame {
  std::string name;
  const Texture* texture = nullptr;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool rotated = false;
  bool hasPivot = false;
  Vector2 pivot{0.5f, 0.5f};
  SliceBorder border;

  // A frame showing a whole texture.
  static SpriteFrame Whole(const Texture& texture);

  // The texels of the sheet under the part of the frame between fractions fx0..fx1 (rightwards)
  // and fy0..fy1 (downwards) of the drawn frame.
  PixelRect SheetRect(float fx0 = 0, float fy0 = 0, float fx1 = 1, float fy1 = 1) const;
  // Texture coordinates (0..1) of the point at fractions (fx right, fy down) of the drawn frame.
  void TexCoord(float fx, float fy, float& u, float& v) const;
};

class SpriteAtlas {
 public:
  explicit SpriteAtlas(std::shared_ptr<const Texture> texture) : texture_(std::move(texture)) {}
  SpriteAtlas(const SpriteAtlas&) = delete;
  SpriteAtlas& operator=(const SpriteAtlas&) = delete;

  // Null, with the reason in `error` when given, for a layout that is not valid JSON of the form
  // above, a frame outside the texture, a border wider than its frame or a repeated name.
  static std::shared_ptr<SpriteAtlas> FromLayout(std::string_view json,
                                                 std::shared_ptr<const Texture> texture,
                                                 std::string* error = nullptr);

  // False (and nothing added) for the same reasons.
  bool Add(SpriteFrame frame, std::string* error = nullptr);
  const SpriteFrame* Find(std::string_view name) const;
  const std::vector<SpriteFrame>& frames() const { return frames_; }
  const std::shared_ptr<const Texture>& texture() const { return texture_; }

 private:
  std::shared_ptr<const Texture> texture_;
  std::vector<SpriteFrame> frames_;
};

}  // namespace platform
