/*
 * Turns an entry index into a track id and hands that id to the inherited loading and reading
 * functions, so that a load and a later read of one index meet in the same table.
 */
#include "pets/PetLWFSprite.h"

#include "platform/core/Log.h"

std::string PetLWFSprite::GetTrackID(int index) const {
  // Tested before the cast to size_t, which would turn -1 into a huge index.
  if (index < 0 || index >= static_cast<int>(trackFlagsAssetDM.size())) {
    return std::string(ClassName());
  }
  const std::string& path = trackFlagsAssetDM[static_cast<std::size_t>(index)].assetPath;
  return path.empty() ? std::string(ClassName()) : path;
}

void PetLWFSprite::LoadTrackingInfo(const std::optional<std::string_view>& text, int index) {
  if (!text) {
    platform::LogError("Pets",
                       "Error: Failed to load track flags. <" + std::string(ClassName()) + ">");
    return;
  }
  LoadTrackingInfoFor(GetTrackID(index), *text);
}

platform::Vector3 PetLWFSprite::GetTrackedItemPosition(int index) const {
  return TrackedPositionFor(GetTrackID(index));
}

platform::Vector3 PetLWFSprite::GetTrackeItemRotation(int index) const {
  return TrackedRotationFor(GetTrackID(index));
}
