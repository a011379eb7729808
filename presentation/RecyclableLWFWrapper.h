#pragma once
// A pooled one-shot animated effect: an animated sprite that goes back to its pool when its clip
// ends (through the sprite's own stop), and the pool of such effects.
#include <string_view>

#include "foundation/RecycleQueue.h"
#include "foundation/Recyclable.h"
#include "presentation/LWFSprite.h"

class RecyclableLWFWrapper : public Recyclable {
 public:
  LWFSprite* sprite = nullptr;
  bool recycleOnAnimationFinished = true;

  // A clip replaced by a later one does not end it, so the wrapper stays out until that one ends.
  void PlayAnimation(std::string_view animation, LWFAnimationClipType clipType,
                     bool forceRecycleOnFinish = false);
  void OnAnimationFinished() { Recycle(); }
};

class LWFQueue : public RecycleQueue<RecyclableLWFWrapper> {};
