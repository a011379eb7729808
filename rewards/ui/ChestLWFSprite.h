#pragma once
// The animated chest the flying fairy carries: a plain animation sprite whose clips are named by
// ChestAnimations.
#include "foundation/EnumNames.h"
#include "presentation/LWFSprite.h"

#define CHEST_ANIMATION_MEMBERS(X) \
  X(NormalFall, 0) X(NormalOpen, 1) X(SpecialFall, 2) X(SpecialOpen, 3)
ZV_ENUM(ChestAnimations, CHEST_ANIMATION_MEMBERS)

class ChestLWFSprite : public LWFSprite {
 public:
  // Plays the clip named by the member; false when the animation has no such clip.
  bool Play(ChestAnimations clip, bool loop = false) {
    return animation()->Play(EnumName(clip), loop);
  }
};
