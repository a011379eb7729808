/*
 * Fits a sprite to its object's layout rectangle. Enabling looks up the sprite, subscribes to
 * changes of the sprite and the rectangle, and fits once; each later change comes back through
 * RefreshSpriteSize, whose flag stops the fit from re-entering itself. Fit measures the rectangle
 * in world units, divides out the object's world scale, writes the sprite's scale or dimensions,
 * then moves the pivot and finally sizes the collider. Disabling drops both subscriptions.
 */
#include "ui/SpriteAdjustor.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/ZVTool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Collider2D.h"
#include "platform/ui/RectTransform.h"

namespace {

constexpr const char* kLog = "UI";

// A zero world scale leaves nothing to show; it must not divide.
float Over(float value, float scale) {
  return scale != 0 ? value / scale : 0;
}

// The untrimmed size of the frame the sprite shows, in local units.
platform::Vector2 DefinitionSize(const platform::Sprite& sprite) {
  // One positive side is enough for the explicit size to win; if the other is 0, Fit takes its
  // zero-size path.
  if (sprite.size.x > 0 || sprite.size.y > 0) return sprite.size;
  if (sprite.texture) {
    return {sprite.texture->width / platform::Sprite::kPixelsPerUnit,
            sprite.texture->height / platform::Sprite::kPixelsPerUnit};
  }
  return sprite.collection() ? sprite.collection()->frameSize() : platform::Vector2{1, 1};
}

bool HasDefinition(const platform::Sprite& sprite) {
  return sprite.texture != nullptr || sprite.spriteId() >= 0;
}

}  // namespace

void SpriteAdjustor::OnEnable() {
  if (!ScalesSizedSprites() && preserveAspect) {
    platform::LogWarning("UI",
                         "This script current doesn't support both scaleSplicedSprites being "
                         "false and preserveAspect being true.");
    preserveAspect = false;
  }
  // Dropping old subscriptions first keeps a repeated enable from fitting twice per change.
  spriteChanged_.Disconnect();
  rectChanged_.Disconnect();
  attachedSprite = GetComponent<platform::Sprite>();
  platform::Sprite* sprite = attachedSprite.Get();
  // Only this kind stops without a sprite; the others go on and fit the collider alone.
  if (sprite == nullptr && kind_ == Kind::Rect) {
    platform::LogError(kLog, "RectSpriteAdjustor on " + ZVTool::GetSceneObjectPath(gameObject()) +
                                 " has no sprite to fit");
    return;
  }
  if (sprite != nullptr) {
    spriteChanged_ = sprite->spriteChanged.Connect([this] { RefreshSpriteSize(); });
  }
  if (auto* rect = GetComponent<platform::RectTransform>()) {
    rectChanged_ = rect->rectChanged.Connect([this] { RefreshSpriteSize(); });
  }
  RefreshSpriteSize();
}

void SpriteAdjustor::OnDisable() {
  spriteChanged_.Disconnect();
  rectChanged_.Disconnect();
}

void SpriteAdjustor::OnDestroy() {
  OnDisable();
}

float SpriteAdjustor::PixelsPerUnit() const {
  if (std::isfinite(pixelToWorld) && pixelToWorld > 0) return pixelToWorld;
  platform::LogError(kLog, "Sprite adjustor on " + gameObject()->name() + ": pixelToWorld " +
                               std::to_string(pixelToWorld) + " is not positive; using 100");
  return platform::Sprite::kPixelsPerUnit;
}

// The Rect kind is also tested against Sliced, so on a sliced sprite it measures by dimensions
// too, though it still fits by scale.
bool SpriteAdjustor::IsOwnKind(const platform::Sprite& sprite) const {
  return kind_ == Kind::Tiled ? sprite.type == platform::SpriteType::Tiled
                              : sprite.type == platform::SpriteType::Sliced;
}

void SpriteAdjustor::RefreshSpriteSize() {
  if (refreshing) return;  // reached again through the changes this fitting makes
  refreshing = true;
  Fit();
  refreshing = false;
}

void SpriteAdjustor::Fit() {
  auto* rect = GetComponent<platform::RectTransform>();
  if (rect == nullptr) return;
  platform::Sprite* sprite = attachedSprite.Get();
  if (sprite == nullptr) {
    if (kind_ != Kind::Rect) FitCollider();
    return;
  }
  if (kind_ == Kind::Rect) {
    platform::Vector2 d = rect->anchorMax - rect->anchorMin;
    if (d.x * d.x + d.y * d.y < 1e-10f) {
      platform::LogWarning(kLog, "RectSpriteAdjustor on " +
                                     ZVTool::GetSceneObjectPath(gameObject()) +
                                     " must stretch between its anchors; the rectangle is being "
                                     "adjusted to stretch");
      rect->anchorMin = {0, 0};
      rect->anchorMax = {1, 1};
      rect->Apply();
    }
  }
  // Without a frame or texture there is no size to fit, so the scale stays as it was.
  if (!HasDefinition(*sprite)) return;
  platform::LayoutRect r = rect->WorldRect();
  float w = r.width, h = r.height;
  bool ownKind = IsOwnKind(*sprite);
  float ppu = PixelsPerUnit();
  // A sized sprite measures its dimensions over pixelToWorld: 150 x 100 at 100 is 1.5 x 1 units.
  platform::Vector2 s =
      ownKind ? platform::Vector2{sprite->dimensions.x / ppu, sprite->dimensions.y / ppu}
              : DefinitionSize(*sprite);
  // A zero on one axis zeroes the scale of that axis only, and a tiled sprite is left untouched.
  // Pivot and collider are skipped as well, so the divisions by w and h below never see zero.
  if (s.x == 0 || s.y == 0 || w == 0 || h == 0) {
    if (kind_ != Kind::Tiled) {
      if (s.x == 0 || w == 0) sprite->scale.x = 0;
      if (s.y == 0 || h == 0) sprite->scale.y = 0;
    }
    return;
  }
  platform::Vector3 g = transform()->lossyScale();
  if (kind_ == Kind::Rect || ScalesSizedSprites() || !ownKind) {
    if (preserveAspect) {
      // The smaller ratio makes the whole sprite fit inside: a 1 x 1 frame in a 2 x 1 rectangle
      // gets 1, not 2.
      float k = std::min(w / s.x, h / s.y);
      sprite->scale = {Over(k, g.x), Over(k, g.y), Over(k, g.z)};
    } else {
      sprite->scale = {Over(w / s.x, g.x), Over(h / s.y, g.y), Over(1, g.z)};
    }
  } else {
    // The world size goes back to pixels: 3 units at world scale 1 give 300.
    sprite->dimensions = {Over(w, g.x) * ppu, Over(h, g.y) * ppu};
    if (kind_ == Kind::Sliced) sprite->scale = {1, 1, 1};
  }
  if (adjustPivot) {
    platform::Vector3 c = sprite->WorldCentre();
    // Shifts the pivot by how far the drawn centre lies from the rectangle's middle. With a
    // rectangle from -1 to 1 and the sprite centred at 1, the fraction is 1, the shift -0.5, and a
    // pivot of 0.5 becomes 0, so the rectangle now runs from 0 to 2 around the sprite.
    rect->pivot = rect->pivot + platform::Vector2{0.5f - (c.x - r.x) / w, 0.5f - (c.y - r.y) / h};
    rect->Apply();
  }
  FitCollider();
}

void SpriteAdjustor::FitCollider() {
  if (!adjustCollider) return;
  auto* box = GetComponent<platform::BoxCollider2D>();
  auto* rect = GetComponent<platform::RectTransform>();
  if (box == nullptr || rect == nullptr) return;
  // The local rectangle is used, not the world one, as the box lies in the object's own space.
  // Read after the pivot has moved, it gives the offset the new position.
  platform::LayoutRect r = rect->rect();
  box->size = {r.width, r.height};
  if (kind_ != Kind::Rect) box->offset = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}
