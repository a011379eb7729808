#include "artifacts/SeasonalArtifactModel.h"

#include <algorithm>

#include "artifacts/ArtifactDocuments.h"
#include "artifacts/ArtifactHooks.h"
#include "artifacts/ArtifactVisuals.h"
#include "data/InfoDocs.h"
#include "foundation/GameFacts.h"
#include "foundation/PlayerProfileSources.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ServerSaveParticipants.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/Log.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "server/ServerLoadState.h"
#include "server/ServerVarsModel.h"

// Subscribes to the bonus engine, the player model's relic events and the options in its Awake, and
// posts bonuses once the save has loaded; after the artifact model, where it has always come.
SKYREND_SCENE_COMPONENT(PlayScene,
                        SceneOrder::After("BonusModel", "PlayerModel", "OptionsController",
                                          "ArtifactModel"),
                        SeasonalArtifactModel);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, SeasonalArtifactModel);
SKYREND_SERVER_SAVE_PARTICIPANT(SeasonalArtifactModel);

namespace {
constexpr const char* kLog = "artifacts";
}

SeasonalArtifactModel::SeasonalArtifactModel() {
  // The profile record counts the monuments only while the player is in the endgame.
  hookFills_.push_back(FillSlot(&PlayerProfileSources::numOfSeasonalArtifacts, [] {
    SeasonalArtifactModel* model = instance();
    return model && GameFacts::Get().isInEndgame() ? model->unlockedArtifactCount() : 0;
  }));
  hookFills_.push_back(FillSlot(&PlayerProfileSources::seasonalLifetimeRelics, [] {
    SeasonalArtifactModel* model = instance();
    return model ? model->GetLifetimeRelics() : ZVDouble();
  }));
}

void SeasonalArtifactModel::Awake() {
  // The base subscribes to the option event of its own kind (seasonal here).
  ArtifactModelBase::Awake();
  ArtifactHooks& hooks = ArtifactHooks::Get();
  connections_.push_back(hooks.connectSeasonJoined([this] { OnEndgameSeasonJoined(); }));
  connections_.push_back(hooks.connectSeasonLeft([this] { OnEndgameSeasonLeft(); }));
}

ZVDouble SeasonalArtifactModel::GetCurrency() const {
  PlayerModel* player = PlayerModel::instance();
  return player ? player->seasonalRelics() : ZVDouble::Zero;
}

bool SeasonalArtifactModel::SpendCurrency(const ZVDouble& cost, bool broadcastChange) {
  PlayerModel* player = PlayerModel::instance();
  return player && player->SpendSeasonalRelics(cost, broadcastChange);
}

void SeasonalArtifactModel::AddCurrency(const ZVDouble& amount, bool isRefund) {
  if (PlayerModel* player = PlayerModel::instance()) player->AddSeasonalRelics(amount, isRefund);
}

bool SeasonalArtifactModel::CanSpendCurrency(const ZVDouble& cost) const {
  PlayerModel* player = PlayerModel::instance();
  return player && player->CanSpendSeasonalRelics(cost);
}

void SeasonalArtifactModel::SyncCurrency(const platform::Json& dict) {
  if (PlayerModel* player = PlayerModel::instance()) player->SyncSeasonalRelics(&dict, false);
}

std::map<ArtifactID, ParsedArtifactInfo> SeasonalArtifactModel::ParseArtifactInfoDoc() {
  std::map<ArtifactID, ParsedArtifactInfo> parsed;
  InfoDoc doc = InfoDocs::GetInfoDoc("EndgameSeasonArtifactInfo");
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    ArtifactID id = ArtifactID::None;
    if (!doc.TryGetCell(row, "ArtifactID", id, false) || id == ArtifactID::None) continue;
    if (parsed.count(id)) {
      platform::LogError(kLog, "EndgameSeasonArtifactInfo repeats " + std::string(EnumName(id)) +
                                   " on line " + std::to_string(row) + "; the first row holds");
      continue;
    }
    ParsedArtifactInfo info = ReadSharedArtifactColumns(doc, row, id);
    info.isActive = false;
    doc.TryGetCell(row, "IsActive", info.isActive, false);
    doc.TryGetCell(row, "DamageExpo", info.damageExpo, false);
    info.isSeasonalArtifact = true;
    doc.TryGetCell(row, "CategoryID", info.categoryID, false);
    parsed[id] = info;
    artifactIdIndexMap[id] = row;
  }
  return parsed;
}

void SeasonalArtifactModel::ParseArtifactCostInfoDoc() {
  artifactCosts = ReadArtifactCosts(InfoDocs::GetInfoDoc("EndgameSeasonArtifactCostInfo"),
                                    "Error parsing EndgameSeasonArtifactCostInfo InfoDoc on line ");
}

int SeasonalArtifactModel::GetSalvageCost(ArtifactID, bool hasSalvageDiscount) const {
  const int cost = ServerVarsModel::seasonArtifactSalvageCost;
  if (!hasSalvageDiscount) return cost;
  return static_cast<int>(ServerVarsModel::iap6DiscountFactor * static_cast<float>(cost));
}

bool SeasonalArtifactModel::IsOptionPercentageUpgrade() const {
  const OptionsController* options = OptionsController::instance();
  return options && options->seasonalArtifactPercentageUpgrades;
}

UpgradeAmount SeasonalArtifactModel::OptionAmountUpgrade() const {
  const OptionsController* options = OptionsController::instance();
  return options ? options->upgradeAmountSeasonalArtifact : UpgradeAmount::Upgrade1;
}

void SeasonalArtifactModel::RefreshDamagePerOwnedCountBonuses() {
  ArtifactModelBase::RefreshDamagePerOwnedCountBonuses();
  RefreshDamagePerOwnedMonument();
}

void SeasonalArtifactModel::RefreshDamagePerOwnedMonument() {
  BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return;
  const ZVDouble value =
      ZVDouble::Pow(bonuses->GetBonus(BonusType::DamagePerOwnedMonument), discoveredArtifactCount);
  bonuses->ModifyBonus(BonusType::AllDamage, value, damagePerOwnedMonumentID, true);
}

void SeasonalArtifactModel::BonusChangedHandler(BonusType type, const ZVDouble& value) {
  ArtifactModelBase::BonusChangedHandler(type, value);
  if (type == BonusType::DamagePerOwnedMonument) RefreshDamagePerOwnedMonument();
}

void SeasonalArtifactModel::SaveFileLoadedHandler() {
  ArtifactModelBase::SaveFileLoadedHandler();
  BonusModel* bonuses = BonusModel::instance();
  if (bonuses && bonuses->GetBonus(BonusType::DamagePerOwnedMonument) > ZVDouble::One) {
    RefreshDamagePerOwnedMonument();
  }
}

bool SeasonalArtifactModel::HasDiscoverableArtifacts() const {
  return !allArtifactInfos.empty() && discoveredArtifactCount < GetActiveArtifactCount();
}

std::vector<SeasonalArtifactCategory> SeasonalArtifactModel::GetAvailableCategories() const {
  std::vector<std::pair<int, const ParsedArtifactInfo*>> rows;
  for (const auto& [id, parsed] : allParsedArtifactInfos) {
    auto row = artifactIdIndexMap.find(id);
    rows.emplace_back(row == artifactIdIndexMap.end() ? 0 : row->second, &parsed);
  }
  std::sort(rows.begin(), rows.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<SeasonalArtifactCategory> out;
  for (const auto& [row, parsed] : rows) {
    if (parsed->isActive && std::find(out.begin(), out.end(), parsed->categoryID) == out.end()) {
      out.push_back(parsed->categoryID);
    }
  }
  return out;
}

const ArtifactTierVisualData* SeasonalArtifactModel::GetArtifactVisualData(
    SeasonalArtifactCategory category) {
  const int key = static_cast<int>(category);
  auto found = cachedVisualData.find(key);
  if (found == cachedVisualData.end()) {
    const std::string path = "UI Data/SeasonalArtifactCatagories/SeasonalArtifact" +
                             std::string(EnumName(category)) + "VisualData";
    found = cachedVisualData.emplace(key, ArtifactVisuals::Load(path)).first;
  }
  return found->second ? &*found->second : nullptr;
}

void SeasonalArtifactModel::SaveToSaveDict(SaveDict<ISavableGlobal>& w) {
  w["allArtifactInfo"] = SaveRecords();
  w.Set("discoveredArtifactCount", discoveredArtifactCount);
}

void SeasonalArtifactModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& r) {
  const platform::Json saved =
      r.ContainsKey("allArtifactInfo") ? r["allArtifactInfo"] : platform::Json::object();
  LoadRecordsFromSave(saved, true);
  if (r.ContainsKey("discoveredArtifactCount")) {
    discoveredArtifactCount = r.GetValueOrDefault<int>("discoveredArtifactCount", 0);
    discoveredCountChangedDelegate.Invoke();
    return;
  }
  newGameListRequest_ = ServerLoadState::Get().connectGameLoaded([this] {
    newGameListRequest_ = {};
    if (GameFacts::Get().isPlayerSeasonActive()) SyncArtifactList();
  });
}

void SeasonalArtifactModel::LoadFromServer(const platform::Json& dict) {
  ReadArtifactServerListAndUpdate(&dict, "seasonal_artifact_list");
}

void SeasonalArtifactModel::ExportToDict(platform::Json& writeToThis) {
  if (!GameFacts::Get().isPlayerSeasonActive()) return;
  platform::Json monuments = platform::Json::object();
  for (const auto& [id, info] : allArtifactInfos) {
    if (!info->IsActive) continue;
    monuments[std::string(EnumName(id))] = {{"e", info->IsEnchanted() ? 1 : 0},
                                            {"lv", ZVTool::ShowDoubleInScientific(info->level, 3)}};
  }
  writeToThis["monuments"] = monuments;
}

void SeasonalArtifactModel::ServerInit() {
  if (GameFacts::Get().isPlayerSeasonActive()) SyncArtifactList();
}
