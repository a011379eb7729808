#pragma once
// The built-in colour sets of the artifact screens: one per tier letter, plain and enchanted,
// and one per seasonal category.
#include <optional>
#include <string>

#include "artifacts/ArtifactModelBase.h"

namespace ArtifactVisuals {
// "UI Data/ArtifactTiers/ArtifactTier{letter}{Enchanted}VisualData" and
// "UI Data/SeasonalArtifactCatagories/SeasonalArtifact{category}VisualData"; none for any other.
std::optional<ArtifactTierVisualData> Load(const std::string& path);
}  // namespace ArtifactVisuals
