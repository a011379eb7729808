#pragma once
// The seasonal artifacts (monuments) of an endgame season, bought and levelled with seasonal
// relics and taken back to level 0 when a season is joined or left; only the active artifacts
// of the current season count. The model is the one artifact model given the seasonal kind;
// this class is its registered name (scene, saves, server saves) and fills the profile's hooks.
#include "artifacts/ArtifactModelBase.h"
#include "foundation/Singleton.h"

class SeasonalArtifactModel final : public ArtifactModelBase {
 public:
  static constexpr const char* damagePerOwnedMonumentID = "DamagePerOwnedMonument";

  SeasonalArtifactModel();

  // Found as every one-of-a-kind component is.
  static SeasonalArtifactModel* instance() { return Singleton<SeasonalArtifactModel>::instance(); }
};
