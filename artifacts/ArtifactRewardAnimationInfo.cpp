/*
 * Fills in the reveal record for an artifact or a monument. Each constructor stores the artifact's
 * ID and then hands one call to the inherited SetupRewardAnimationInfo: reveal type, display name,
 * enum name, the moved action and the default rarity. They differ only in the type and in the
 * source of the display name, which is either looked up in the localization or passed in by the
 * caller.
 */
#include "artifacts/ArtifactRewardAnimationInfo.h"

#include "data/LocalizationModel.h"

namespace {
// This text is both the end of the localization key and the name argument of the setup call, so
// the spelling of an enumerator matters to the lookup.
std::string Name(ArtifactID id) {
  return std::string(EnumName(id));
}
}  // namespace

ArtifactRewardAnimationInfo::ArtifactRewardAnimationInfo(ArtifactID artifact, bool bulk,
                                                         Action action)
    : ID(artifact) {
  SetupRewardAnimationInfo(bulk ? RewardAnimationType::ArtifactBulk : RewardAnimationType::Artifact,
                           LocalizationModel::GetLocalizedString("ARTIFACT_NAME_" + Name(artifact))
                               .c_str(),
                           Name(artifact), std::move(action), DEFAULT_RARITY);
}

ArtifactRewardAnimationInfo::ArtifactRewardAnimationInfo(ArtifactID artifact,
                                                         const std::string& enchantedName,
                                                         Action action)
    : ID(artifact) {
  // No localization lookup here: the caller's text is shown as it comes. The pointer belongs to
  // the caller's string.
  SetupRewardAnimationInfo(RewardAnimationType::Artifact, enchantedName.c_str(), Name(artifact),
                           std::move(action), DEFAULT_RARITY);
}

SeasonalArtifactRewardAnimationInfo::SeasonalArtifactRewardAnimationInfo(ArtifactID artifact,
                                                                         Action action)
    : ID(artifact) {
  // There is no bulk choice for monuments, and their names share the "ARTIFACT_NAME_" prefix with
  // the artifacts.
  SetupRewardAnimationInfo(RewardAnimationType::SeasonalArtifact,
                           LocalizationModel::GetLocalizedString("ARTIFACT_NAME_" + Name(artifact))
                               .c_str(),
                           Name(artifact), std::move(action), DEFAULT_RARITY);
}

SeasonalArtifactRewardAnimationInfo::SeasonalArtifactRewardAnimationInfo(
    ArtifactID artifact, const std::string& enchantedName, Action action)
    : ID(artifact) {
  SetupRewardAnimationInfo(RewardAnimationType::SeasonalArtifact, enchantedName.c_str(),
                           Name(artifact), std::move(action), DEFAULT_RARITY);
}
