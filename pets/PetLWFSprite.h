#pragma once
// A pet's animation sprite: besides its own, it can carry several track-flag tables, one per
// entry of `trackFlagsAssetDM`, each read into the shared tables under that entry's path.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/LWFAsset.h"
#include "presentation/LWFSprite.h"

class PetLWFSprite final : public LWFSprite {
 public:
  std::vector<LWFAsset> trackFlagsAssetDM;

  std::string_view ClassName() const override { return "PetLWFSprite"; }
  using LWFSprite::GetTrackedItemPosition;
  using LWFSprite::GetTrackeItemRotation;
  using LWFSprite::GetTrackID;
  using LWFSprite::LoadTrackingInfo;

  // The path of entry `index`, or the class name when it has none.
  virtual std::string GetTrackID(int index) const;
  // Lines of "frame,x,y,radians"; a missing text (no asset) is logged and loads nothing, and a
  // table already read for the id is not read again.
  void LoadTrackingInfo(const std::optional<std::string_view>& text, int index);
  // The tracked point of the current frame, zero while tracking is off or the frame has none.
  platform::Vector3 GetTrackedItemPosition(int index) const;
  platform::Vector3 GetTrackeItemRotation(int index) const;
};
