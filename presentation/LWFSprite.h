#pragma once
// A character, monster, pet or effect animation: its asset set (animation data, textures, flag
// table) is loaded through the resource asset cache and owned by this object, and the
// animation player on the same object plays it.
#include <memory>
#include <vector>

#include "data/LWFAsset.h"
#include "data/ResourceAsset.h"
#include "platform/core/Component.h"
#include "platform/gfx/VectorAnimation.h"

// How a clip of an animation wrapper plays.
enum class LWFAnimationClipType { PlayOnce = 0, Loop = 1, Stop = 2 };

class LWFSprite : public platform::Component {
 public:
  LWFAsset animationAsset;
  std::vector<LWFAsset> textureAssets;
  LWFAsset flagAsset;

  // Loads and owns the asset set; false when the animation data is missing. Loading again
  // releases the previous set first.
  bool LoadLWF();
  // Releases each asset this sprite loaded, once.
  void UnloadLWF();
  bool isLoaded() const { return animationData_ != nullptr; }
  const std::shared_ptr<ResourceAsset>& animationData() const { return animationData_; }
  // The player on this object, added on first use.
  platform::VectorAnimation* animation();

 protected:
  void OnDestroy() override;

 private:
  std::shared_ptr<ResourceAsset> animationData_;
  std::vector<LWFAsset> loaded_;  // what UnloadLWF gives back
};
