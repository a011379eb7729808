#pragma once
// The reveal records of a discovered or enchanted artifact and of a bought monument.
#include <string>

#include "artifacts/ArtifactID.h"
#include "rewards/RewardAnimationInfo.h"

struct ArtifactRewardAnimationInfo : RewardAnimationInfo {
  // Named "ARTIFACT_NAME_<id>"; a bulk order reveals in rows with its peers.
  ArtifactRewardAnimationInfo(ArtifactID artifact, bool bulk, Action action);
  // An enchantment, under its enchanted name.
  ArtifactRewardAnimationInfo(ArtifactID artifact, const std::string& enchantedName,
                              Action action);
  ArtifactID ID = ArtifactID::None;
};

struct SeasonalArtifactRewardAnimationInfo : RewardAnimationInfo {
  SeasonalArtifactRewardAnimationInfo(ArtifactID artifact, Action action);
  SeasonalArtifactRewardAnimationInfo(ArtifactID artifact, const std::string& enchantedName,
                                      Action action);
  ArtifactID ID = ArtifactID::None;
};
