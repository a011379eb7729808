#include "artifacts/ArtifactModel.h"

#include <climits>
#include <cmath>

#include "artifacts/ArtifactDocuments.h"
#include "artifacts/ArtifactFormulas.h"
#include "artifacts/ArtifactHooks.h"
#include "artifacts/ArtifactVisuals.h"
#include "artifacts/SeasonalArtifactModel.h"
#include "data/InfoDocs.h"
#include "foundation/GameFacts.h"
#include "foundation/PlayerProfileSources.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ServerSaveParticipants.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/Log.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerHooks.h"
#include "player/model/PlayerModel.h"
#include "player/screens/PlayerScreensHooks.h"
#include "rewards/ui/RewardListItem.h"
#include "server/ServerLoadState.h"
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

namespace {
constexpr const char* kLog = "artifacts";
}

// The rows of an artifact document: the columns both documents share.
ParsedArtifactInfo ReadSharedArtifactColumns(const InfoDoc& doc, int row, ArtifactID id) {
  ParsedArtifactInfo parsed;
  parsed.artifactID = id;
  doc.TryGetCell(row, "MaxLevel", parsed.maxLevel, false);
  doc.TryGetCell(row, "BonusType", parsed.bonusType, false);
  doc.TryGetCell(row, "EffectPerLevel", parsed.effectPerLevel, false);
  doc.TryGetCell(row, "GrowthExpo", parsed.growthExpo, false);
  doc.TryGetCell(row, "DamageBonus", parsed.damageBonus, false);
  doc.TryGetCell(row, "CostCoef", parsed.costCoef, false);
  doc.TryGetCell(row, "CostExpo", parsed.costExpo, false);
  doc.TryGetCell(row, "BonusIcon", parsed.bonusIcon, false);
  return parsed;
}

std::vector<ZVDouble> ReadArtifactCosts(const InfoDoc& doc, const std::string& errorPrefix) {
  std::vector<ZVDouble> costs;
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    ZVDouble cost;
    if (!doc.TryGetCell(row, "RelicCost", cost, false)) {
      platform::LogError(kLog, errorPrefix + std::to_string(row));
      break;
    }
    costs.push_back(cost);
  }
  return costs;
}

ArtifactModel::ArtifactModel() {
  // The player model asks for a list read when a relic sync finds the totals moved.
  hookFills_.push_back(FillSlot(&PlayerHooks::syncArtifactList, [](bool seasonal) {
    if (seasonal) {
      if (SeasonalArtifactModel* model = SeasonalArtifactModel::instance()) {
        model->SyncArtifactList();
      }
    } else if (ArtifactModel* model = ArtifactModel::instance()) {
      model->SyncArtifactList();
    }
  }));
  // The statistics panel and the HUD's relic counters.
  hookFills_.push_back(FillSlot(&PlayerScreensHooks::lifetimeRelics, [] {
    ArtifactModel* model = ArtifactModel::instance();
    return model ? model->GetLifetimeRelics() : ZVDouble();
  }));
  hookFills_.push_back(FillSlot(&PlayerScreensHooks::artifactAffordable, [](bool seasonal) {
    auto affordable = [](const auto* model) {
      return model != nullptr && model->CanAffordArtifact() &&
             (model->HasDiscoverableArtifacts() || model->CanDiscoverEnchant());
    };
    return seasonal ? affordable(SeasonalArtifactModel::instance())
                    : affordable(ArtifactModel::instance());
  }));
  hookFills_.push_back(
      FillSlot(&PlayerScreensHooks::connectArtifactsChanged, [](std::function<void(bool)> handler) {
        return ArtifactScreenEvents::ArtifactsChanged().Connect(std::move(handler));
        }));
  // The reward rows name an artifact by its id name; an unknown one keeps the row's label.
  hookFills_.push_back(FillSlot(
      &RewardListHooks::artifactName, [](const std::string& name) -> std::optional<std::string> {
        ArtifactModel* model = instance();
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
                                  if (!model) return platform::Connection{};
                                  return model->artifactUnlockedDelegate.Connect(
                                      [handler = std::move(handler)](ArtifactInfo*, bool) {
                                        handler();
                                      });
                                }));
}

ZVDouble ArtifactModel::GetCurrency() const {
  PlayerModel* player = PlayerModel::instance();
  return player ? player->relics() : ZVDouble::Zero;
}

bool ArtifactModel::SpendCurrency(const ZVDouble& cost, bool broadcastChange) {
  PlayerModel* player = PlayerModel::instance();
  return player && player->SpendRelics(cost, broadcastChange);
}

void ArtifactModel::AddCurrency(const ZVDouble& amount, bool isRefund) {
  if (PlayerModel* player = PlayerModel::instance()) player->AddRelics(amount, isRefund);
}

bool ArtifactModel::CanSpendCurrency(const ZVDouble& cost) const {
  PlayerModel* player = PlayerModel::instance();
  return player && player->CanSpendRelics(cost);
}

void ArtifactModel::SyncCurrency(const platform::Json& dict) {
  if (PlayerModel* player = PlayerModel::instance()) player->SyncRelics(&dict, false);
}

std::map<ArtifactID, ParsedArtifactInfo> ArtifactModel::ParseArtifactInfoDoc() {
  std::map<ArtifactID, ParsedArtifactInfo> parsed;
  InfoDoc doc = InfoDocs::GetInfoDoc("ArtifactInfo");
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    ArtifactID id = ArtifactID::None;
    if (!doc.TryGetCell(row, "ArtifactID", id, false) || id == ArtifactID::None) continue;
    if (parsed.count(id)) {
      platform::LogError(kLog, "ArtifactInfo repeats " + std::string(EnumName(id)) + " on line " +
                                   std::to_string(row) + "; the first row holds");
      continue;
    }
    ParsedArtifactInfo info = ReadSharedArtifactColumns(doc, row, id);
    doc.TryGetCell(row, "DiscoveryPool", info.discoveryPool, false);
    doc.TryGetCell(row, "EnchantmentPool", info.enchantmentPool, false);
    doc.TryGetCell(row, "EnchantmentMult", info.enchantmentMult, false);
    doc.TryGetCell(row, "Tier", info.Tier, false);
    info.isSeasonalArtifact = false;
    info.isActive = true;
    parsed[id] = info;
    artifactIdIndexMap[id] = row;
    OnArtifactPoolsParsed(info.discoveryPool, info.enchantmentPool);
  }
  return parsed;
}

void ArtifactModel::ParseArtifactCostInfoDoc() {
  artifactCosts = ReadArtifactCosts(InfoDocs::GetInfoDoc("ArtifactCostInfo"),
                                    "Error parsing ArtifactCost InfoDoc on line ");
}

std::map<ArtifactID, int> ArtifactModel::ParseChallengeTournamentArtifactPools() {
  std::map<ArtifactID, int> pools;
  const std::string tourney = ArtifactHooks::Get().challengeTournamentTypeId();
  InfoDoc starting = InfoDocs::GetInfoDoc("ChallengeTournamentStartingInfo");
  for (int row = 0; row < starting.GetRowCount(); ++row) {
    if (starting.GetCellString(row, "TourneyID", false) != tourney) continue;
    std::string column;
    if (!starting.TryGetCell(row, "DiscoveryPool", column, false) || column.empty()) return pools;
    InfoDoc doc = InfoDocs::GetInfoDoc("ChallengeTournamentArtifactPools");
    for (int r = 0; r < doc.GetRowCount(); ++r) {
      ArtifactID id = ArtifactID::None;
      int pool = 0;
      if (doc.TryGetCell(r, "ArtifactID", id, false) && doc.TryGetCell(r, column, pool, false)) {
        pools[id] = pool;
      }
    }
    return pools;
  }
  return pools;
}

int ArtifactModel::GetSalvageCost(ArtifactID, bool hasSalvageDiscount) const {
  int cost = ArtifactFormulas::SalvageCost(
      discoveredArtifactCount, ServerVarsModel::artifactCostBase,
      ServerVarsModel::artifactSalvageCostBaseScale, ServerVarsModel::artifactSalvagePowerBase,
      ServerVarsModel::artifactSalvageLogBase, ServerVarsModel::minimumSalvageCost,
      ServerVarsModel::maximumSalvageCost);
  if (hasSalvageDiscount) {
    cost = static_cast<int>(ServerVarsModel::iap6DiscountFactor * static_cast<float>(cost));
  }
  if (ZVConst::IsInChallengeMode())
    return cost * ServerVarsModel::challengeTournamentSalvageMultiplier;
  return cost;
}

bool ArtifactModel::IsOptionPercentageUpgrade() const {
  const OptionsController* options = OptionsController::instance();
  return options && options->artifactPercentageUpgrades;
}

UpgradeAmount ArtifactModel::OptionAmountUpgrade() const {
  const OptionsController* options = OptionsController::instance();
  return options ? options->upgradeAmountArtifact : UpgradeAmount::Upgrade1;
}

void ArtifactModel::PostUnlockArtifactProcesses(ArtifactID) {
  GameFacts::Get().setAchievementProgress("OwnArtifacts", unlockedArtifactCount());
}

void ArtifactModel::PostUnlockBulkArtifactProcesses(const std::vector<ArtifactID>&) {
  GameFacts::Get().setAchievementProgress("OwnArtifacts", unlockedArtifactCount());
}

void ArtifactModel::RefreshDamagePerOwnedCountBonuses() {
  ArtifactModelBase::RefreshDamagePerOwnedCountBonuses();
  RefreshDamagePerOwnedArtifact();
  RefreshDamagePerOwnedEnchantment();
}

void ArtifactModel::RefreshDamagePerOwnedArtifact() {
  BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return;
  const ZVDouble value =
      ZVDouble::Pow(bonuses->GetBonus(BonusType::DamagePerOwnedArtifact), discoveredArtifactCount);
  bonuses->ModifyBonus(BonusType::AllDamage, value, damagePerOwnedArtifactID, true);
}

void ArtifactModel::RefreshDamagePerOwnedEnchantment() {
  BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return;
  const ZVDouble value = ZVDouble::Pow(bonuses->GetBonus(BonusType::DamagePerOwnedEnchantment),
                                       enchantedArtifactCount());
  bonuses->ModifyBonus(BonusType::AllDamage, value, damagePerOwnedEnchantmentID, true);
}

void ArtifactModel::BonusChangedHandler(BonusType type, const ZVDouble& value) {
  ArtifactModelBase::BonusChangedHandler(type, value);
  if (type == BonusType::DamagePerOwnedEnchantment) RefreshDamagePerOwnedEnchantment();
  if (type == BonusType::DamagePerOwnedArtifact) RefreshDamagePerOwnedArtifact();
}

void ArtifactModel::SaveFileLoadedHandler() {
  ArtifactModelBase::SaveFileLoadedHandler();
  BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return;
  if (bonuses->GetBonus(BonusType::DamagePerOwnedArtifact) > ZVDouble::One) {
    RefreshDamagePerOwnedArtifact();
  }
  if (bonuses->GetBonus(BonusType::DamagePerOwnedEnchantment) > ZVDouble::One) {
    RefreshDamagePerOwnedEnchantment();
  }
}

void ArtifactModel::ModifyAllDamageBonus() {
  BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return;
  bonuses->ModifyBonus(
      BonusType::AllDamage,
      bonuses->GetBonus(BonusType::HSArtifactDamage) * bonuses->GetBonus(BonusType::ArtifactDamage),
      AllArtifactDamageBonusID(), true);
}

const ArtifactTierVisualData* ArtifactModel::GetArtifactVisualData(const ArtifactInfo& info) {
  const bool enchanted = info.IsEnchanted();
  const int key = info.Tier * 2 + (enchanted ? 1 : 0);
  auto found = cachedVisualData.find(key);
  if (found == cachedVisualData.end()) {
    const std::string path = std::string("UI Data/ArtifactTiers/ArtifactTier") + info.TierLetter() +
                             (enchanted ? "Enchanted" : "") + "VisualData";
    found = cachedVisualData.emplace(key, ArtifactVisuals::Load(path)).first;
  }
  return found->second ? &*found->second : nullptr;
}

void ArtifactModel::SaveToSaveDict(SaveDict<ISavableGlobal>& w) {
  w["allArtifactInfo"] = SaveRecords();
  w.Set("discoveredArtifactCount", discoveredArtifactCount);
}

void ArtifactModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& r) {
  const platform::Json saved =
      r.ContainsKey("allArtifactInfo") ? r["allArtifactInfo"] : platform::Json::object();
  LoadRecordsFromSave(saved, false);
  if (r.ContainsKey("discoveredArtifactCount")) {
    discoveredArtifactCount = r.GetValueOrDefault<int>("discoveredArtifactCount", 0);
    discoveredCountChangedDelegate.Invoke();
    return;
  }
  // A new game learns its artifacts from the server once, after the game has loaded.
  newGameListRequest_ = ServerLoadState::Get().connectGameLoaded([this] {
    newGameListRequest_ = {};
    SyncArtifactList();
  });
}

void ArtifactModel::LoadFromServer(const platform::Json& dict) {
  ReadArtifactServerListAndUpdate(&dict, "artifact_list");
}

void ArtifactModel::ExportToDict(platform::Json& writeToThis) {
  platform::Json artifacts = platform::Json::object();
  for (const auto& [id, info] : allArtifactInfos) {
    artifacts[std::string(EnumName(id))] = {{"e", info->IsEnchanted() ? 1 : 0},
                                            {"lv", ZVTool::ShowDoubleInScientific(info->level, 3)}};
  }
  writeToThis["artifacts"] = artifacts;
}

void ArtifactModel::ServerInit() {
  SyncArtifactList();
}
