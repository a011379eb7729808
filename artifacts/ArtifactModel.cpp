/*
 * Sets up the shared artifact model for the regular artifacts, which are paid for in relics. One
 * table names the currency, documents, server keys, options, bonus types and texts, and the
 * constructor hands it to the base class, which reads its decisions from there. The constructor
 * also fills hooks through which the player, profile, reward and panel code reach artifacts
 * without including the model. Lambdas that need a model look it up on each call, and do nothing
 * or give an empty answer when there is none.
 */
#include "artifacts/ArtifactModel.h"

#include "formulas/ArtifactFormulas.h"
#include "foundation/PlayerProfileSources.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ServerSaveParticipants.h"
#include "foundation/ZVTool.h"
#include "player/model/CurrencyAccount.h"
#include "player/model/PlayerHooks.h"
#include "player/screens/PlayerScreensHooks.h"
#include "rewards/ui/RewardListItem.h"
#include "server/ServerVarsModel.h"
#include "ui/PanelDeferral.h"

// Subscribes to the bonus engine, the player model's relic events and the options in its Awake, and
// posts bonuses once the save has loaded; after the relic-multiplier button, where it has always
// come.
SKYREND_SCENE_COMPONENT(PlayScene,
                        SceneOrder::After("BonusModel", "PlayerModel", "OptionsController",
                                          "RelicMultStartButton"),
                        ArtifactModel);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, ArtifactModel);
SKYREND_SERVER_SAVE_PARTICIPANT(ArtifactModel);

// The table is built on the first call and shared from then on, so the returned reference stays
// valid for the rest of the program.
const ArtifactKind& ArtifactKind::Regular() {
  // The model is given as a lookup, not as a pointer, because the model's own constructor asks for
  // this table, at a time when there may be no finished instance to point to.
  static const ArtifactKind kind{
      .currency = CurrencyAccount::Relics(),
      .seasonal = false,
      .model = []() -> ArtifactModelBase* { return ArtifactModel::instance(); },
      .serverPath = "artifact",
      .serverListKey = "artifact_list",
      .exportKey = "artifacts",
      .infoDoc = "ArtifactInfo",
      .costDoc = "ArtifactCostInfo",
      .costDocLabel = "ArtifactCost",
      .analyticItemType = "Artifact",
      .ownedAchievement = "OwnArtifacts",
      .damageBonusType = BonusType::ArtifactDamage,
      .allDamageBonusId = "AllArtifactDamageBonus",
      .allDamageFactor = BonusType::HSArtifactDamage,
      .perOwnedBonuses = {{BonusType::DamagePerOwnedArtifact,
                           ArtifactModel::damagePerOwnedArtifactID, false},
                          {BonusType::DamagePerOwnedEnchantment,
                           ArtifactModel::damagePerOwnedEnchantmentID, true}},
      .percentageUpgrades = &OptionsController::artifactPercentageUpgrades,
      .upgradeAmount = &OptionsController::upgradeAmountArtifact,
      .upgradeAmountChanged = &OptionsController::UpgradeAmountArtifactChangedDelegate,
      .salvageFee =
          [](int discovered) {
            // The server variables are read on each call, so new values count at once although the
            // table itself is built a single time.
            return ArtifactFormulas::SalvageCost(
                discovered, ServerVarsModel::artifactCostBase,
                ServerVarsModel::artifactSalvageCostBaseScale,
                ServerVarsModel::artifactSalvagePowerBase, ServerVarsModel::artifactSalvageLogBase,
                ServerVarsModel::minimumSalvageCost, ServerVarsModel::maximumSalvageCost);
          },
      .challengeTournament = true,
      .salvage = {.entryTitle = "SALVAGED_ARTIFACTS_LIST_ITEM_TITLE",
                  .entryDesc = "SALVAGED_ARTIFACTS_LIST_ITEM_DESC",
                  .entryButton = "SALVAGED_ARTIFACTS_LIST_ITEM_BUTTON",
                  .panelTitle = "SALVAGED_ARTIFACTS_TITLE",
                  .panelDesc = "SALVAGED_ARTIFACTS_DESC",
                  .panelTemplate = "Prefabs/SalvagedArtifactPanel",
                  .panelName = "SalvagedArtifactPanel",
                  .rowName = "SalvagedArtifactRow"},
      .reveal = {.name = "ArtifactRewardPS",
                 .type = RewardAnimationType::Artifact,
                 .imageCollection = 1,
                 .imageScale = 1.78f,
                 .silhouette = "artifactSilhouette",
                 .emblem = false},
  };
  return kind;
}

namespace {
// Hooks pass only a flag for the kind, and this turns it into the table, so one filled slot can
// answer for regular and seasonal artifacts alike.
const ArtifactKind& KindOf(bool seasonal) {
  return seasonal ? ArtifactKind::Seasonal() : ArtifactKind::Regular();
}
}  // namespace

// Each filled slot is kept in hookFills_, which the base class clears in OnDestroy, so the slots
// are held no longer than the component lives.
ArtifactModel::ArtifactModel() : ArtifactModelBase(ArtifactKind::Regular()) {
  // The player model asks for a list read when a relic sync finds the totals moved.
  hookFills_.push_back(FillSlot(&PlayerHooks::syncArtifactList, [](bool seasonal) {
    // The model of the wanted kind may not exist at this moment; the request is then dropped.
    if (ArtifactModelBase* model = KindOf(seasonal).model()) model->SyncArtifactList();
  }));
  // The statistics panel and the HUD's relic counters.
  hookFills_.push_back(FillSlot(&PlayerScreensHooks::lifetimeRelics, [] {
    ArtifactModel* model = ArtifactModel::instance();
    return model ? model->GetLifetimeRelics() : ZVDouble();
  }));
  hookFills_.push_back(FillSlot(&PlayerScreensHooks::artifactAffordable, [](bool seasonal) {
    // Being able to pay is not enough, there must also be something to buy: an undiscovered
    // artifact, or an enchantment once discovery is finished. When the price list has run out the
    // price is 0 and CanAffordArtifact is false.
    const ArtifactModelBase* model = KindOf(seasonal).model();
    return model != nullptr && model->CanAffordArtifact() &&
           (model->HasDiscoverableArtifacts() || model->CanDiscoverEnchant());
  }));
  hookFills_.push_back(
      FillSlot(&PlayerScreensHooks::connectArtifactsChanged, [](std::function<void(bool)> handler) {
        // This connects to the event shared by both kinds and not to a model, so a screen can
        // subscribe before any model exists. The flag passed to the handler tells whether the
        // seasonal kind changed.
        return ArtifactScreenEvents::ArtifactsChanged().Connect(std::move(handler));
      }));
  // The reward rows name an artifact by its id name; an unknown one keeps the row's label.
  hookFills_.push_back(FillSlot(
      &RewardListHooks::artifactName, [](const std::string& name) -> std::optional<std::string> {
        ArtifactModel* model = instance();
        // A name that does not parse becomes None, which is turned away below before any lookup. A
        // valid id without a record ends in the same empty answer.
        const ArtifactID id = ZVTool::GetEnum<ArtifactID>(name, false, false, ArtifactID::None);
        ArtifactInfo* info = model && id != ArtifactID::None ? model->GetArtifactInfo(id) : nullptr;
        if (info == nullptr) return std::nullopt;
        return info->GetLocalizedName();
      }));
  // The profile record counts the artifacts; the support export shows the lifetime relics.
  hookFills_.push_back(FillSlot(&PlayerProfileSources::artifactCount, [] {
    ArtifactModel* model = instance();
    return model ? model->unlockedArtifactCount() : 0;
  }));
  hookFills_.push_back(FillSlot(&PlayerProfileSources::lifetimeRelics, [] {
    ArtifactModel* model = instance();
    return model ? model->GetLifetimeRelics() : ZVDouble();
  }));
  // A panel held back for the artifact tab's tutorial opens once an artifact is unlocked.
  hookFills_.push_back(FillSlot(&PanelDeferral::connectArtifactUnlocked,
                                [](std::function<void()> handler) {
                                  ArtifactModel* model = instance();
                                  // Without a model nothing is kept of the handler, and the caller
                                  // gets an empty connection.
                                  if (!model) return platform::Connection{};
                                  // The waiting panel needs neither the artifact nor the flag, so
                                  // the wrapper drops both. The delegate fires for a purchase as
                                  // well as for an artifact that turns up in a server list.
                                  return model->artifactUnlockedDelegate.Connect(
                                      [handler = std::move(handler)](ArtifactInfo*, bool) {
                                        handler();
                                      });
                                }));
}
