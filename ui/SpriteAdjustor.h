#pragma once
// Keeps the sprite of its object filling the object's layout rectangle whenever the rectangle
// or the sprite changes: by the sprite's scale, or, for sliced and tiled sprites, by their
// pixel dimensions. The three adjustors share these steps and differ in the kind of sized
// sprite they fit by dimensions and in what they do with a zero size.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Sprite.h"

class SpriteAdjustor : public platform::Component {
 public:
  float pixelToWorld = platform::Sprite::kPixelsPerUnit;
  bool adjustPivot = true;
  bool adjustCollider = true;
  bool preserveAspect = true;
  bool refreshing = false;
  platform::Handle<platform::Sprite> attachedSprite;

  void RefreshSpriteSize();

 protected:
  enum class Kind { Rect, Sliced, Tiled };
  explicit SpriteAdjustor(Kind kind) : kind_(kind) {}

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // Whether a sprite of the adjustor's kind is fitted by its scale (else by its dimensions).
  virtual bool ScalesSizedSprites() const { return true; }

 private:
  void Fit();
  void FitCollider();
  bool IsOwnKind(const platform::Sprite& sprite) const;
  float PixelsPerUnit() const;

  Kind kind_;
  platform::Connection spriteChanged_, rectChanged_;
};
