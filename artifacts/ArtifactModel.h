#pragma once
// The regular artifacts: discovered, enchanted, levelled and salvaged with relics. The model is
// the one artifact model given the regular kind; this class is its registered name (scene,
// saves, server saves) and fills the hooks the other folders read.
#include "artifacts/ArtifactModelBase.h"
#include "foundation/Singleton.h"

class ArtifactModel final : public ArtifactModelBase {
 public:
  static constexpr const char* damagePerOwnedArtifactID = "DamagePerOwnedArtifact";
  static constexpr const char* damagePerOwnedEnchantmentID = "DamagePerOwnedEnchantment";

  ArtifactModel();

  // Found as every one-of-a-kind component is.
  static ArtifactModel* instance() { return Singleton<ArtifactModel>::instance(); }
};
