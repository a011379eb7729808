/*
 * Describes the seasonal kind of artifact for the shared model and registers that model with the
 * play scene, the global save and the server save. The description is one constant record of
 * currency, server and document names, bonuses, options, salvage texts and reveal look. The
 * constructor passes it to the base class, then fills two hooks through which the player profile
 * reads the monument count and the lifetime relics.
 */
#include "artifacts/SeasonalArtifactModel.h"

#include "foundation/GameFacts.h"
#include "foundation/PlayerProfileSources.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ServerSaveParticipants.h"
#include "player/model/CurrencyAccount.h"
#include "server/ServerVarsModel.h"

// Subscribes to the bonus engine, the player model's relic events and the options in its Awake, and
// posts bonuses once the save has loaded; after the artifact model, where it has always come.
SKYREND_SCENE_COMPONENT(PlayScene,
                        SceneOrder::After("BonusModel", "PlayerModel", "OptionsController",
                                          "ArtifactModel"),
                        SeasonalArtifactModel);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, SeasonalArtifactModel);
SKYREND_SERVER_SAVE_PARTICIPANT(SeasonalArtifactModel);

// Built on the first call and shared from then on, so its entries are evaluated at that moment and
// not during static initialization. The initializers must keep the order in which ArtifactKind
// declares its fields, or the code does not compile.
const ArtifactKind& ArtifactKind::Seasonal() {
  // Values that can change are held as functions or pointers, not as copies. The model is looked
  // up on each call, because this record can be built while the model is still under construction;
  // the salvage fee ignores its argument and reads the current server variable; the option entries
  // point at OptionsController members.
  static const ArtifactKind kind{
      .currency = CurrencyAccount::SeasonalRelics(),
      .seasonal = true,
      .model = []() -> ArtifactModelBase* { return SeasonalArtifactModel::instance(); },
      .serverPath = "seasonal_artifact",
      .serverListKey = "seasonal_artifact_list",
      .exportKey = "monuments",
      .infoDoc = "EndgameSeasonArtifactInfo",
      .costDoc = "EndgameSeasonArtifactCostInfo",
      .costDocLabel = "EndgameSeasonArtifactCostInfo",
      .analyticItemType = "SeasonalArtifact",
      .ownedAchievement = nullptr,
      .damageBonusType = BonusType::SeasonalArtifactDamage,
      .allDamageBonusId = "AllSeasonalArtifactDamageBonus",
      .allDamageFactor = BonusType::None,
      .perOwnedBonuses = {{BonusType::DamagePerOwnedMonument,
                           SeasonalArtifactModel::damagePerOwnedMonumentID, false}},
      .percentageUpgrades = &OptionsController::seasonalArtifactPercentageUpgrades,
      .upgradeAmount = &OptionsController::upgradeAmountSeasonalArtifact,
      .upgradeAmountChanged = &OptionsController::UpgradeAmountSeasonalArtifactChangedDelegate,
      .salvageFee = [](int) { return ServerVarsModel::seasonArtifactSalvageCost; },
      .challengeTournament = false,
      .salvage = {.entryTitle = "SALVAGED_MONUMENTS_LIST_ITEM_TITLE",
                  .entryDesc = "SALVAGED_MONUMENTS_LIST_ITEM_DESC",
                  .entryButton = "SALVAGED_MONUMENTS_LIST_ITEM_BUTTON",
                  .panelTitle = "SALVAGED_SEASONAL_ARTIFACTS_TITLE",
                  .panelDesc = "SALVAGED_SEASONAL_ARTIFACTS_DESC",
                  .panelTemplate = "Prefabs/SalvagedSeasonalArtifactPanel",
                  .panelName = "SalvagedSeasonalArtifactPanel",
                  .rowName = "SalvagedMonumentRow"},
      .reveal = {.name = "SeasonalArtifactRewardPS",
                 .type = RewardAnimationType::SeasonalArtifact,
                 .imageCollection = 9,
                 .imageScale = 1.1f,
                 .silhouette = "seasonalRelicSilhouette",
                 .emblem = true},
  };
  return kind;
}

// The fills are kept in hookFills_. Their lambdas capture nothing and look the model up on each
// call, so they answer with zero when there is no model instead of holding on to a pointer.
SeasonalArtifactModel::SeasonalArtifactModel() : ArtifactModelBase(ArtifactKind::Seasonal()) {
  // The profile record counts the monuments only while the player is in the endgame.
  hookFills_.push_back(FillSlot(&PlayerProfileSources::numOfSeasonalArtifacts, [] {
    SeasonalArtifactModel* model = instance();
    // The condition groups as (model and endgame), so a null model is not followed. Three unlocked
    // monuments count as 3 in the endgame and as 0 outside it.
    return model && GameFacts::Get().isInEndgame() ? model->unlockedArtifactCount() : 0;
  }));
  hookFills_.push_back(FillSlot(&PlayerProfileSources::seasonalLifetimeRelics, [] {
    SeasonalArtifactModel* model = instance();
    // Unlike the count above, the lifetime total does not depend on being in the endgame.
    return model ? model->GetLifetimeRelics() : ZVDouble();
  }));
}
