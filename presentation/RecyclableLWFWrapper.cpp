/*
 * Starts a clip on the sprite and, when wanted, passes an end callback that recycles the wrapper.
 */
#include "presentation/RecyclableLWFWrapper.h"

#include "platform/core/Handle.h"

void RecyclableLWFWrapper::PlayAnimation(std::string_view animation,
                                         LWFAnimationClipType clipType,
                                         bool forceRecycleOnFinish) {
  if (sprite == nullptr) return;
  std::function<void()> onEnd;
  if (forceRecycleOnFinish || recycleOnAnimationFinished) {
    // The callback holds a handle, so a clip ending after the wrapper is gone does nothing.
    platform::Handle<RecyclableLWFWrapper> self(this);
    onEnd = [self] {
      if (RecyclableLWFWrapper* wrapper = self.Get()) wrapper->OnAnimationFinished();
    };
  }
  sprite->PlayAnimation(animation, clipType, 0, {}, std::move(onEnd));
}
