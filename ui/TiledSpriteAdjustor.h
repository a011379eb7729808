#pragma once
// Fits a tiled sprite by its scale or, with scaleSplicedSprites off, by its pixel dimensions.
#include "ui/SpriteAdjustor.h"

class TiledSpriteAdjustor : public SpriteAdjustor {
 public:
  bool scaleSplicedSprites = true;
  TiledSpriteAdjustor() : SpriteAdjustor(Kind::Tiled) {}

 protected:
  bool ScalesSizedSprites() const override { return scaleSplicedSprites; }
};
