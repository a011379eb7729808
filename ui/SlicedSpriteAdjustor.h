#pragma once
// Fits a sliced sprite by its scale or, with scaleSplicedSprites off, by its pixel dimensions.
#include "ui/SpriteAdjustor.h"

class SlicedSpriteAdjustor : public SpriteAdjustor {
 public:
  bool scaleSplicedSprites = true;
  SlicedSpriteAdjustor() : SpriteAdjustor(Kind::Sliced) {}

 protected:
  bool ScalesSizedSprites() const override { return scaleSplicedSprites; }
};
