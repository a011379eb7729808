/*
 * Holds the records of one artifact kind and keeps them in step with the server, the bonus model
 * and the screens. Awake parses the documents and subscribes; a save or a server list then fills
 * the records, whose figures are refreshed before they are posted as bonuses. Purchases, salvages
 * and disenchantments change a record only when the server has agreed. Upgrades change it at once
 * and travel in batches, with the saved level and relics kept as the point to return to when a
 * batch is refused.
 */
#include "artifacts/ArtifactModelBase.h"

#include <algorithm>
#include <exception>

#include "artifacts/ArtifactHooks.h"
#include "artifacts/ArtifactVisuals.h"
#include "data/InfoDocs.h"
#include "data/LocalizationModel.h"
#include "foundation/DateTime.h"
#include "foundation/GameEvents.h"
#include "foundation/GameFacts.h"
#include "foundation/LoadChain.h"
#include "foundation/SaveDict.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/Log.h"
#include "platform/net/JsonObjectBuilder.h"
#include "player/bonus/BonusModel.h"
#include "player/model/CurrencyAccount.h"
#include "player/model/PlayerHooks.h"
#include "player/model/PlayerModel.h"
#include "prestige/PrestigeHooks.h"
#include "prestige/PrestigeModel.h"
#include "server/ServerLoadState.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "server/api/ArtifactsAPI.h"
#include "ui/NotificationModel.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"

namespace {

constexpr const char* kLog = "artifacts";

BonusModel* Bonuses() {
  return BonusModel::instance();
}

// A missing or unknown id becomes None. The document parser skips None rows, so no record is found
// under it and callers treat the entry as unknown.
ArtifactID ReadId(const platform::Json& entry) {
  const std::string name = ZVTool::GetValueOrDefault<std::string>("artifact_id", entry, "None");
  return ParseEnum<ArtifactID>(name, false, false, ArtifactID::None);
}

std::string NameOf(ArtifactID id) {
  return std::string(EnumName(id));
}

// Gives the id text as it was sent, for log lines: going through ReadId would print None for
// exactly the ids that are worth logging.
std::string EntryName(const platform::Json& entry) {
  return ZVTool::GetValueOrDefault<std::string>("artifact_id", entry, "None");
}

// The columns both artifact documents share.
ParsedArtifactInfo ReadSharedArtifactColumns(const InfoDoc& doc, int row, ArtifactID id) {
  // The results of these reads are ignored on purpose of the format: a row without one of these
  // cells is still a usable artifact, and only the id decides whether a row counts.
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

// The first pool after `current` that still holds an artifact `open` accepts, whole.
std::vector<ArtifactInfo*> NextPool(
    const ArtifactModelBase& model, int current, int last,
    std::vector<ArtifactInfo*> (ArtifactModelBase::*inPool)(int) const,
    bool (ArtifactModelBase::*open)(const ArtifactInfo&) const) {
  // The search begins one past the current pool. With current 2 and last 5, where pool 3 is
  // finished and pool 4 has one artifact open, the whole of pool 4 comes back, finished artifacts
  // included. With nothing open up to last the result is empty.
  for (int pool = current + 1; pool <= last; ++pool) {
    std::vector<ArtifactInfo*> list = (model.*inPool)(pool);
    for (ArtifactInfo* info : list) {
      if ((model.*open)(*info)) return list;
    }
  }
  return {};
}

}  // namespace

// The delegates wired here all end in one shared event that carries just the seasonal flag, so a
// listener learns which kind moved but not which artifact. The lambda holds a copy of the flag and
// no pointer to the model.
ArtifactModelBase::ArtifactModelBase(const ArtifactKind& kind) : kind_(kind) {
  // The HUD's relic counters follow what changes the artifacts a player can buy or enchant.
  auto changed = [seasonal = kind.seasonal] {
    ArtifactScreenEvents::ArtifactsChanged().Invoke(seasonal);
  };
  discoveredCountChangedDelegate.ConnectForever(changed);
  artifactDisenchantedDelegate.ConnectForever([changed](ArtifactInfo*) { changed(); });
  artifactEnchantedDelegate.ConnectForever([changed](ArtifactInfo*) { changed(); });
  artifactSalvagedDelegate.ConnectForever([changed](ArtifactInfo*) { changed(); });
  artifactUnlockedDelegate.ConnectForever([changed](ArtifactInfo*, bool) { changed(); });
  artifactBulkUnlockedDelegate.ConnectForever([changed](std::vector<ArtifactInfo*>) { changed(); });
  artifactBulkEnchantedDelegate.ConnectForever(
      [changed](std::vector<ArtifactInfo*>) { changed(); });
}

// Created on first use, so a screen can connect before a model of either kind exists.
platform::Event<bool>& ArtifactScreenEvents::ArtifactsChanged() {
  static platform::Event<bool> changed;
  return changed;
}

ArtifactModelBase::~ArtifactModelBase() = default;

// ---------------------------------------------------------------------------------------------
// Lifecycle

void ArtifactModelBase::Awake() {
  // The callbacks below capture this. Their connections go into connections_, which OnDestroy
  // clears; one left out of it could still call into the model after its destruction.
  ArtifactHooks& hooks = ArtifactHooks::Get();
  connections_.push_back(
      LoadChain::Join(LoadStep::SaveFileLoaded, [this] { SaveFileLoadedHandler(); }));
  // A component that is not there yet is skipped and not tried again, so the bonus, options and
  // player models have to be up before this one. The scene order given at registration sees to
  // that.
  if (BonusModel* bonuses = Bonuses()) {
    connections_.push_back(bonuses->bonusUpdatedDelegate.Connect(
        [this](BonusType type, ZVDouble value) { BonusChangedHandler(type, value); }));
  }
  if (OptionsController* options = OptionsController::instance()) {
    // The kind holds a pointer to member that picks the event, so each kind follows its own
    // upgrade-amount option.
    platform::Event<>& changed = options->*kind_.upgradeAmountChanged;
    connections_.push_back(changed.Connect([this] { UpgradeAmountChangedHander(); }));
  }
  if (PlayerModel* player = PlayerModel::instance()) {
    // The regular relics for both kinds: their broadcast makes every owned price recompute.
    connections_.push_back(
        player->wallet().RelicChangedDelegate.Connect([this](ZVDouble v) { RelicChangedHandler(v); }));
    // A salvage or disenchantment that was put off until prestige is carried out after the
    // player's state has reached the server.
    connections_.push_back(player->PlayerSyncedToServerDelegate.Connect(
        [this] { PerformDelayedDisenchantOrSalvage(); }));
  }
  connections_.push_back(hooks.connectRaidCardLevelUp([this] { RefreshBonusPerOwnedCardLevel(); }));
  connections_.push_back(
      hooks.connectRaidDecksValidated([this] { RefreshBonusPerOwnedCardLevel(); }));
  connections_.push_back(GameEvents::Prestige().Connect([this] { PrestigeHandler(); }));
  connections_.push_back(hooks.connectAccountSynced([this] { AccountSyncedHandler(); }));
  // This has to happen before a save is loaded: LoadRecordsFromSave creates one record for each
  // parsed row, and saved entries without a record are turned away.
  allParsedArtifactInfos = ParseArtifactInfoDoc();
  ParseArtifactCostInfoDoc();
  if (kind_.seasonal) {
    connections_.push_back(hooks.connectSeasonJoined([this] { OnEndgameSeasonJoined(); }));
    connections_.push_back(hooks.connectSeasonLeft([this] { OnEndgameSeasonLeft(); }));
  }
}

void ArtifactModelBase::Start() {
  UpdateChallengeTournamentArtifactPools();
}

void ArtifactModelBase::OnDestroy() {
  connections_.clear();
  hookFills_.clear();
}

// ---------------------------------------------------------------------------------------------
// What the kind decides

std::string ArtifactModelBase::AnalyticResourceType() const {
  return kind_.currency.name;
}

ZVDouble ArtifactModelBase::GetCurrency() const {
  return kind_.currency.Balance();
}

bool ArtifactModelBase::SpendCurrency(const ZVDouble& cost, bool broadcastChange) {
  return kind_.currency.Spend(cost, broadcastChange);
}

void ArtifactModelBase::AddCurrency(const ZVDouble& amount, bool isRefund) {
  kind_.currency.Add(amount, isRefund);
}

bool ArtifactModelBase::CanSpendCurrency(const ZVDouble& cost) const {
  return kind_.currency.CanSpend(cost);
}

void ArtifactModelBase::SyncCurrency(const platform::Json& dict) {
  kind_.currency.Sync(dict);
}

// Regular artifacts are in play at any time, the seasonal kind only while the player's season is
// active. List reads at start-up and the support export depend on this.
bool ArtifactModelBase::InPlay() const {
  return !kind_.seasonal || GameFacts::Get().isPlayerSeasonActive();
}

// Turns the kind's document into a map by id and notes each row number in artifactIdIndexMap as it
// goes. The map itself is sorted by id, so those row numbers are what later gives lists their
// document order.
std::map<ArtifactID, ParsedArtifactInfo> ArtifactModelBase::ParseArtifactInfoDoc() {
  std::map<ArtifactID, ParsedArtifactInfo> parsed;
  const std::string name = kind_.infoDoc;
  InfoDoc doc = InfoDocs::GetInfoDoc(name);
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    ArtifactID id = ArtifactID::None;
    // A row with a missing, unreadable or None id is passed over without a message.
    if (!doc.TryGetCell(row, "ArtifactID", id, false) || id == ArtifactID::None) continue;
    if (parsed.count(id)) {
      platform::LogError(kLog, name + " repeats " + NameOf(id) + " on line " +
                                   std::to_string(row) + "; the first row holds");
      continue;
    }
    ParsedArtifactInfo info = ReadSharedArtifactColumns(doc, row, id);
    info.isSeasonalArtifact = kind_.seasonal;
    if (kind_.seasonal) {
      // Seasonal rows start inactive, so a monument whose IsActive cell is missing stays out of
      // the season. Regular rows have no such column and are set active below.
      info.isActive = false;
      doc.TryGetCell(row, "IsActive", info.isActive, false);
      doc.TryGetCell(row, "DamageExpo", info.damageExpo, false);
      doc.TryGetCell(row, "CategoryID", info.categoryID, false);
    } else {
      doc.TryGetCell(row, "DiscoveryPool", info.discoveryPool, false);
      doc.TryGetCell(row, "EnchantmentPool", info.enchantmentPool, false);
      doc.TryGetCell(row, "EnchantmentMult", info.enchantmentMult, false);
      doc.TryGetCell(row, "Tier", info.Tier, false);
      info.isActive = true;
    }
    parsed[id] = info;
    artifactIdIndexMap[id] = row;
    // Monuments have no pools.
    if (!kind_.seasonal) OnArtifactPoolsParsed(info.discoveryPool, info.enchantmentPool);
  }
  return parsed;
}

void ArtifactModelBase::ParseArtifactCostInfoDoc() {
  ReadArtifactCosts(kind_.costDoc, kind_.costDocLabel);
}

// Prices are found by position: the first row is the price of step 1. Reading therefore stops at
// the first bad cell, since skipping it would move each later price one step down. The rows before
// it stay in the list and the caller gets false.
bool ArtifactModelBase::ReadArtifactCosts(const std::string& docName, const std::string& label) {
  InfoDoc doc = InfoDocs::GetInfoDoc(docName);
  artifactCosts.clear();
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    ZVDouble cost;
    if (!doc.TryGetCell(row, "RelicCost", cost, false)) {
      platform::LogError(kLog, "Error parsing " + label + " InfoDoc on line " + std::to_string(row));
      return false;
    }
    artifactCosts.push_back(cost);
  }
  return true;
}

std::map<ArtifactID, int> ArtifactModelBase::ParseChallengeTournamentArtifactPools() {
  std::map<ArtifactID, int> pools;
  if (!kind_.challengeTournament) return pools;
  // Two documents are involved. The tournament's row in the first one holds, under DiscoveryPool,
  // the name of a column in the second, and that column gives each artifact its pool. No matching
  // row, or an empty column name, gives an empty map.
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
      // An artifact without a readable pool in that column is left out of the map, and
      // GetChallengeTournamentDiscoveryPool then answers -1 for it.
      if (doc.TryGetCell(r, "ArtifactID", id, false) && doc.TryGetCell(r, column, pool, false)) {
        pools[id] = pool;
      }
    }
    return pools;
  }
  return pools;
}

// The fee depends on how many artifacts have been discovered, not on which one is salvaged. The
// discount is cut to a whole number before the challenge multiplier: a fee of 101 at a factor of
// 0.5 becomes 50, and a multiplier of 2 makes it 100, not 101.
int ArtifactModelBase::GetSalvageCost(ArtifactID, bool hasSalvageDiscount) const {
  int cost = kind_.salvageFee(discoveredArtifactCount);
  if (hasSalvageDiscount) {
    cost = static_cast<int>(ServerVarsModel::iap6DiscountFactor * static_cast<float>(cost));
  }
  if (kind_.challengeTournament && ZVConst::IsInChallengeMode()) {
    return cost * ServerVarsModel::challengeTournamentSalvageMultiplier;
  }
  return cost;
}

// Without an options controller the answer is false, which means fixed amounts.
bool ArtifactModelBase::IsOptionPercentageUpgrade() const {
  const OptionsController* options = OptionsController::instance();
  return options && options->*kind_.percentageUpgrades;
}

// Falls back to a single level when there is no options controller.
UpgradeAmount ArtifactModelBase::OptionAmountUpgrade() const {
  const OptionsController* options = OptionsController::instance();
  return options ? options->*kind_.upgradeAmount : UpgradeAmount::Upgrade1;
}

void ArtifactModelBase::PostUnlockArtifactProcesses() {
  // The achievement receives the current number of owned artifacts, not an increment. A kind
  // without such an achievement leaves the name null.
  if (kind_.ownedAchievement) {
    GameFacts::Get().setAchievementProgress(kind_.ownedAchievement, unlockedArtifactCount());
  }
}

void ArtifactModelBase::RefreshDamagePerOwnedCountBonuses() {
  for (const ArtifactKind::PerOwnedBonus& bonus : kind_.perOwnedBonuses) {
    RefreshPerOwnedBonus(bonus);
  }
}

// The source bonus is raised to the count: a bonus of 2 with 3 artifacts posts 8, and with none it
// posts 1, which leaves a multiplier unchanged. The count is either the enchanted artifacts owned
// or the discovered ones, salvaged included, as the kind's entry says.
void ArtifactModelBase::RefreshPerOwnedBonus(const ArtifactKind::PerOwnedBonus& bonus) {
  BonusModel* bonuses = Bonuses();
  if (!bonuses) return;
  const int count = bonus.countsEnchanted ? enchantedArtifactCount() : discoveredArtifactCount;
  const ZVDouble value = ZVDouble::Pow(bonuses->GetBonus(bonus.source), count);
  bonuses->ModifyBonus(BonusType::AllDamage, value, bonus.modifierId, true);
}

const ArtifactTierVisualData* ArtifactModelBase::GetArtifactVisualData(const ArtifactInfo& info) {
  if (kind_.seasonal) return GetArtifactVisualData(info.CategoryID);
  const bool enchanted = info.IsEnchanted();
  // Doubling the tier leaves room for the enchanted bit, so no two combinations share a key: tier
  // 3 is 6 when plain and 7 when enchanted.
  const int key = info.Tier * 2 + (enchanted ? 1 : 0);
  auto found = cachedVisualData.find(key);
  if (found == cachedVisualData.end()) {
    const std::string path = std::string("UI Data/ArtifactTiers/ArtifactTier") + info.TierLetter() +
                             (enchanted ? "Enchanted" : "") + "VisualData";
    // The result is cached even when nothing could be loaded, so a missing file is tried once and
    // gives a null pointer from then on.
    found = cachedVisualData.emplace(key, ArtifactVisuals::Load(path)).first;
  }
  return found->second ? &*found->second : nullptr;
}

const ArtifactTierVisualData* ArtifactModelBase::GetArtifactVisualData(
    SeasonalArtifactCategory category) {
  // The category number is the key in the same cache that holds tier keys for the regular kind.
  // The other overload sends a seasonal model here before it makes a tier key, so the two sorts do
  // not meet there.
  const int key = static_cast<int>(category);
  auto found = cachedVisualData.find(key);
  if (found == cachedVisualData.end()) {
    const std::string path = "UI Data/SeasonalArtifactCatagories/SeasonalArtifact" +
                             std::string(EnumName(category)) + "VisualData";
    found = cachedVisualData.emplace(key, ArtifactVisuals::Load(path)).first;
  }
  return found->second ? &*found->second : nullptr;
}

// Categories come in the order of their first active row in the document. Rows with the categories
// 2, 1, 2 give 2, 1. The rows are sorted first because the parsed map is ordered by id.
std::vector<SeasonalArtifactCategory> ArtifactModelBase::GetAvailableCategories() const {
  std::vector<std::pair<int, const ParsedArtifactInfo*>> rows;
  for (const auto& [id, parsed] : allParsedArtifactInfos) rows.emplace_back(RowOf(id), &parsed);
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

// ---------------------------------------------------------------------------------------------
// Records and counts

ArtifactInfo* ArtifactModelBase::GetArtifactInfo(ArtifactID id) const {
  auto found = allArtifactInfos.find(id);
  return found == allArtifactInfos.end() ? nullptr : found->second.get();
}

// The result follows the order of the records, not that of the document; callers that show a list
// sort it by row afterwards. An id without a record is left out silently.
std::vector<ArtifactInfo*> ArtifactModelBase::InOrder(const std::set<ArtifactID>& ids) const {
  std::vector<ArtifactInfo*> out;
  for (const auto& [id, info] : allArtifactInfos) {
    if (ids.count(id)) out.push_back(info.get());
  }
  return out;
}

// A null result has already been logged with the id text from the entry, so callers only need to
// skip the entry or give up.
ArtifactInfo* ArtifactModelBase::EntryRecord(const platform::Json& entry,
                                             const std::string& missing) const {
  ArtifactInfo* info = GetArtifactInfo(ReadId(entry));
  if (!info) platform::LogError(kLog, missing + EntryName(entry));
  return info;
}

std::vector<ArtifactInfo*> ArtifactModelBase::GetAllArtifactInfos() const {
  std::vector<ArtifactInfo*> out;
  for (const auto& [id, info] : allArtifactInfos) out.push_back(info.get());
  return out;
}

std::vector<ArtifactInfo*> ArtifactModelBase::GetAllUnlockedArtifactInfos() const {
  return InOrder(allUnlockedArtifactInfos);
}

std::vector<ArtifactInfo*> ArtifactModelBase::GetAllSalvagedArtifactInfos() const {
  return InOrder(allSalvagedArtifactInfos);
}

// An id without a row gives 0, the same answer as the first row of the document.
int ArtifactModelBase::RowOf(ArtifactID id) const {
  auto found = artifactIdIndexMap.find(id);
  return found == artifactIdIndexMap.end() ? 0 : found->second;
}

std::vector<ArtifactInfo*> ArtifactModelBase::GetAllUnlockedArtifactInfosSorted() const {
  std::vector<ArtifactInfo*> out = GetAllUnlockedArtifactInfos();
  std::stable_sort(out.begin(), out.end(), [this](ArtifactInfo* a, ArtifactInfo* b) {
    // When just one of the two is a favourite, that one comes first; otherwise the document row
    // decides.
    if (a->Favourite != b->Favourite) return a->Favourite;
    return RowOf(a->artifactID) < RowOf(b->artifactID);
  });
  return out;
}

// Several artifacts can share a bonus type, and the one that stands first in the document wins.
// Before a save has been loaded there are no records, so the answer is None.
ArtifactID ArtifactModelBase::GetArtifactID(BonusType type) const {
  // Document order is the row order of artifactIdIndexMap.
  std::vector<std::pair<int, ArtifactID>> rows;
  for (const auto& [id, row] : artifactIdIndexMap) rows.emplace_back(row, id);
  std::sort(rows.begin(), rows.end());
  for (const auto& [row, id] : rows) {
    if (ArtifactInfo* info = GetArtifactInfo(id); info && info->bonusType == type) return id;
  }
  return ArtifactID::None;
}

int ArtifactModelBase::enchantedArtifactCount() const {
  int count = 0;
  for (ArtifactInfo* info : GetAllUnlockedArtifactInfos()) count += info->IsEnchanted() ? 1 : 0;
  return count;
}

// Counts owned artifacts whose enchantment was bought at some time, including those that were
// disenchanted later.
int ArtifactModelBase::enchantedOrDisenchantedArtifactCount() const {
  int count = 0;
  for (ArtifactInfo* info : GetAllUnlockedArtifactInfos()) {
    count += info->IsEnchanted() || info->IsDisenchanted() ? 1 : 0;
  }
  return count;
}

// A disenchanted artifact is also in the salvaged set, so the two conditions are joined for each
// record. Adding two separate counts would count it twice.
int ArtifactModelBase::GetSalvagedOrDisenchantedCount() const {
  int count = 0;
  for (const auto& [id, info] : allArtifactInfos) {
    count += allSalvagedArtifactInfos.count(id) || info->IsDisenchanted() ? 1 : 0;
  }
  return count;
}

// Discovered artifacts include the salvaged ones, so 5 discovered and 4 owned means 1 salvaged. A
// disenchanted artifact is still owned and does not count here, although allSalvagedArtifactInfos
// contains it. The lower limit of 0 covers moments when the owned set is ahead of the discovered
// count.
int ArtifactModelBase::GetSalvagedCount() const {
  return std::max(0, discoveredArtifactCount - unlockedArtifactCount());
}

bool ArtifactModelBase::IsArtifactSalvaged(const ArtifactInfo& info) const {
  return allSalvagedArtifactInfos.count(info.artifactID) > 0;
}

bool ArtifactModelBase::IsUnlocked(const ArtifactInfo& info) const {
  return allUnlockedArtifactInfos.count(info.artifactID) > 0;
}

int ArtifactModelBase::GetActiveArtifactCount() const {
  int count = 0;
  for (const auto& [id, info] : allArtifactInfos) count += info->IsActive ? 1 : 0;
  return count;
}

// Disenchanted artifacts stay in this count, so disenchanting does not lower it.
void ArtifactModelBase::UpdateEnchantedArtifactCount() {
  int count = 0;
  for (const auto& [id, info] : allArtifactInfos) {
    count += info->IsEnchanted() || info->IsDisenchanted() ? 1 : 0;
  }
  discoveredEnchantArtifactCount = count;
}

// A salvage does not lower discoveredArtifactCount, so losing an artifact does not make the
// collection look undiscovered again.
bool ArtifactModelBase::HasDiscoverableArtifacts() const {
  // Every regular row is active; a season leaves some of its monuments out.
  return !allArtifactInfos.empty() && discoveredArtifactCount < GetActiveArtifactCount();
}

bool ArtifactModelBase::HasCompletedCollection() const {
  if (HasDiscoverableArtifacts()) return false;
  for (ArtifactInfo* info : GetAllUnlockedArtifactInfos()) {
    // An enchantment pool of -1 marks an artifact that has no enchantment, so it cannot hold up
    // completion.
    if (info->enchantmentPool != -1 && info->enchantmentLevel < 1) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// List synchronisation

void ArtifactModelBase::SyncArtifactList(std::function<void(bool)> callback) {
  if (!ServerLoadState::Get().isPlayerRegistered()) {
    // Nothing can be read before registration; a caller waiting on the answer still hears it.
    if (callback) callback(false);
    return;
  }
  // RemoveAllArtifacts and LoadRecordsFromSave raise the generation. A read sent at 4 that answers
  // after a reset to 5 is dropped, and its callback hears false; reading it would bring back
  // artifacts the reset has removed.
  const int generation = listGeneration_;
  ServerAPI::ArtifactList(
      ServerPathURL(),
      [this, generation, callback = std::move(callback)](const ServerResponse& reply) {
        const bool fresh = generation == listGeneration_;
        if (!fresh) platform::LogWarning(kLog, "Dropped an artifact list read before a reset");
        const bool ok = reply.IsSuccess && fresh;
        if (ok) {
          HasSuccessfullySynced = true;
          ReadArtifactServerListAndUpdate(&reply.data, "artifact_list");
        }
        // The callback runs before the general event. The event is raised after a failed or
        // dropped read too, so it says that the attempt is over, not that the list is new.
        if (callback) callback(ok);
        artifactsSyncedDelegate.Invoke();
      },
      this);
}

// Treats the list as the complete state: each record is reset and rebuilt from it, so an artifact
// the server no longer lists is lost here as well. Bonuses, counts, prices and favourites follow,
// and once the game is loaded the old values are compared with the new ones to raise the matching
// events.
void ArtifactModelBase::ReadArtifactServerListAndUpdate(const platform::Json* saveDict,
                                                           const std::string& listKey) {
  if (!saveDict) {
    platform::LogError(kLog, "Cannot LoadFromServer: saveDict is null.");
    return;
  }
  // A reply without the key leaves the records as they are. That differs from an empty list, which
  // clears them.
  if (!saveDict->is_object() || !saveDict->contains(listKey)) return;
  struct Before {
    ZVDouble level;
    double enchantmentLevel;
    bool disenchanted;
  };
  try {
    const platform::Json& value = (*saveDict)[listKey];
    const platform::Json list = value.is_array() ? value : platform::Json::array();
    std::map<ArtifactID, Before> before;
    for (auto& [id, info] : allArtifactInfos) {
      // The old values must be taken before the reset, because the comparison at the end has
      // nothing else to go by.
      before[id] = {info->level, info->enchantmentLevel, info->IsDisenchanted()};
      info->ResetArtifact();
    }
    // The old bonuses go before the new ones are posted; otherwise an artifact that has dropped
    // off the list would keep its effect.
    RemoveAllArtifactBonuses();
    allUnlockedArtifactInfos.clear();
    allSalvagedArtifactInfos.clear();
    for (const platform::Json& entry : list) {
      if (!entry.is_object()) {
        platform::LogError(kLog, "Artifact list entry is not a dictionary");
        continue;
      }
      ArtifactInfo* info = EntryRecord(entry, "Artifact info is null for ArtifactID: ");
      if (!info) continue;
      const ArtifactID id = info->artifactID;
      info->LoadSaveDict(entry);
      // Levels bought on the client and not yet confirmed stay on top of the server's level:
      // their relics are spent and the queue still sends them.
      ZVDouble unconfirmed;
      if (auto q = queuedArtifactUpgrades.find(id); q != queuedArtifactUpgrades.end()) {
        unconfirmed = unconfirmed + q->second;
      }
      if (auto p = pendingArtifactUpgrades.find(id); p != pendingArtifactUpgrades.end()) {
        unconfirmed = unconfirmed + p->second;
      }
      // A server level of 10 with 3 levels queued and 2 on their way shows as 15. A saved level of
      // 0 stays as it is, so waiting levels cannot bring back an artifact the server lists as
      // salvaged.
      if (info->savedLevel > ZVDouble::Zero && unconfirmed > ZVDouble::Zero) {
        info->level = info->savedLevel + unconfirmed;
      }
      info->RefreshInfo();
      if (info->isUnlocked()) {
        // A disenchanted artifact ends up in both sets: it is still owned and keeps its level, and
        // it is also marked as salvaged. Code that needs only the lost ones has to look at the
        // owned set too.
        allUnlockedArtifactInfos.insert(id);
        if (info->IsDisenchanted()) allSalvagedArtifactInfos.insert(id);
      } else {
        allSalvagedArtifactInfos.insert(id);
      }
    }
    ApplyAllArtifactBonuses();
    UpdateEnchantedArtifactCount();
    RefreshNextArtifactCost();
    RefreshFavourites();
    // The server keeps salvaged artifacts in the list with no level, so its size is the number
    // ever discovered, not the number owned.
    discoveredArtifactCount = static_cast<int>(list.size());
    discoveredCountChangedDelegate.Invoke();
    // While the game is still loading the list just fills the records. Without this return, each
    // artifact the player already had could be announced as newly unlocked.
    if (!ServerLoadState::Get().isGameLoaded()) return;
    for (auto& [id, info] : allArtifactInfos) {
      auto was = before.find(id);
      if (was == before.end()) {
        platform::LogError(kLog, "key not found: " + NameOf(id));
        continue;
      }
      const Before& b = was->second;
      // Going from level 0 to 5 is an unlock, from 5 to 0 a salvage and from 5 to 7 a change; 5 to
      // 5 raises nothing. The true passed with the unlock tells it apart from a purchase, which
      // passes false.
      if (b.level.isZero() && info->level > ZVDouble::Zero) {
        artifactUnlockedDelegate.Invoke(info.get(), true);
      } else if (b.level > ZVDouble::Zero && info->level.isZero()) {
        artifactSalvagedDelegate.Invoke(info.get());
      } else if (b.level != info->level) {
        artifactChangedDelegate.Invoke(info.get());
      }
      // Enchantment is compared separately from the level, so one artifact can raise an event for
      // each.
      if (b.enchantmentLevel == 0 && info->enchantmentLevel > 0) {
        artifactEnchantedDelegate.Invoke(info.get());
      }
      // An artifact that was enchanted before may already have an enchantment level above 0, which
      // the check above does not see as new. The end of its disenchanted state is the sign that it
      // was enchanted again.
      if (b.disenchanted && !info->IsDisenchanted()) artifactEnchantedDelegate.Invoke(info.get());
      if (!b.disenchanted && info->IsDisenchanted()) {
        artifactDisenchantedDelegate.Invoke(info.get());
      }
    }
  } catch (const std::exception& error) {
    platform::LogError(kLog, error.what());
  }
}

void ArtifactModelBase::RemoveAllArtifacts() {
  // Makes SyncArtifactList drop a reply that is still on its way and that would otherwise restore
  // what is removed here.
  ++listGeneration_;
  for (ArtifactInfo* info : GetAllUnlockedArtifactInfos()) {
    info->ResetArtifact();
    info->RefreshInfo();
    RemoveBonus(*info);
    artifactChangedDelegate.Invoke(info);
  }
  allUnlockedArtifactInfos.clear();
  if (BonusModel* bonuses = Bonuses()) {
    bonuses->ResetBonus(DamageBonusType(), true);
    // This has to come after the loop: each RemoveBonus posts the combined damage bonus again, and
    // this call takes the last one away.
    bonuses->RemoveBonus(AllArtifactDamageBonusID(), true);
  }
  RefreshDamagePerOwnedCountBonuses();
}

// ---------------------------------------------------------------------------------------------
// Saves (both kinds share the format), the server's save and the support export

void ArtifactModelBase::LoadRecordsFromSave(const platform::Json& savedInfos) {
  // A list requested before the load belongs to the old records, so its reply is to be dropped.
  ++listGeneration_;
  // The model owns the records, so clearing the map destroys them. A pointer to an ArtifactInfo
  // taken before a load must not be used after it.
  allArtifactInfos.clear();
  allUnlockedArtifactInfos.clear();
  allSalvagedArtifactInfos.clear();
  allFavouritedArtifacts.clear();
  for (const auto& [id, parsed] : allParsedArtifactInfos) {
    // Each document row gets a record whether the artifact is owned or not. GetArtifactInfo can
    // therefore describe undiscovered artifacts, and ownership is read from the sets.
    allArtifactInfos[id] = std::make_unique<ArtifactInfo>(parsed);
  }
  if (savedInfos.is_object()) {
    for (const auto& [name, entry] : savedInfos.items()) {
      const ArtifactID id = ParseEnum<ArtifactID>(name, false, false, ArtifactID::None);
      ArtifactInfo* info = GetArtifactInfo(id);
      if (!info) {
        // Without a row it has no bonus sources or prices: owning it would post nothing
        // under an empty name. The saved entry stays with the server's list.
        platform::LogError(kLog, "Saved artifact has no document row: " + name);
        continue;
      }
      info->LoadSaveDict(entry);
      if (kind_.seasonal) {
        info->RefreshInfo();
      } else {
        info->RefreshBonusInfo();
        info->RefreshCostInfo();
      }
      // Only the owned set is rebuilt from a save. The salvaged set stays empty until a server
      // list is read.
      if (info->isUnlocked()) allUnlockedArtifactInfos.insert(id);
    }
  }
  UpdateEnchantedArtifactCount();
  RefreshFavourites();
}

platform::Json ArtifactModelBase::SaveRecords() const {
  platform::JsonObjectBuilder out(allArtifactInfos.size());
  for (const auto& [id, info] : allArtifactInfos) out.Add(NameOf(id), info->GetSaveDict());
  return std::move(out).Take();
}

void ArtifactModelBase::SaveToSaveDict(SaveDict<ISavableGlobal>& w) {
  w["allArtifactInfo"] = SaveRecords();
  // Stored on its own because it cannot be derived from the owned records, which no longer show
  // the salvaged ones. Its presence also tells the loader that this is not a new game.
  w.Set("discoveredArtifactCount", discoveredArtifactCount);
}

void ArtifactModelBase::LoadFromSaveDict(SaveDict<ISavableGlobal>& r) {
  const platform::Json saved =
      r.ContainsKey("allArtifactInfo") ? r["allArtifactInfo"] : platform::Json::object();
  LoadRecordsFromSave(saved);
  if (r.ContainsKey("discoveredArtifactCount")) {
    discoveredArtifactCount = r.GetValueOrDefault<int>("discoveredArtifactCount", 0);
    discoveredCountChangedDelegate.Invoke();
    return;
  }
  // A save without the count is taken as a new game, so the list is requested once the game is
  // loaded. The handle is cleared in the first call, which keeps the request from being repeated.
  newGameListRequest_ = ServerLoadState::Get().connectGameLoaded([this] {
    newGameListRequest_ = {};
    if (InPlay()) SyncArtifactList();
  });
}

void ArtifactModelBase::LoadFromServer(const platform::Json& dict) {
  // The server's save uses a key that depends on the kind, whereas the reply to a list request
  // uses the same key for both kinds.
  ReadArtifactServerListAndUpdate(&dict, kind_.serverListKey);
}

void ArtifactModelBase::ExportToDict(platform::Json& writeToThis) {
  // A seasonal model outside its season adds nothing to the export, not even an empty entry.
  if (!InPlay()) return;
  platform::Json entries = platform::Json::object();
  for (const auto& [id, info] : allArtifactInfos) {
    if (!info->IsActive) continue;
    entries[NameOf(id)] = {{"e", info->IsEnchanted() ? 1 : 0},
                           {"lv", ZVTool::ShowDoubleInScientific(info->level, 3)}};
  }
  writeToThis[kind_.exportKey] = entries;
}

void ArtifactModelBase::ServerInit() {
  if (InPlay()) SyncArtifactList();
}

// ---------------------------------------------------------------------------------------------
// Prices and pools

ZVDouble ArtifactModelBase::GetArtifactRelicCost(int artifactCount) const {
  // Steps are counted from 1, so step 1 reads index 0. Anything outside the list is logged as an
  // error, which is why callers that can expect to run past the end check the range first.
  if (artifactCount >= 1 && artifactCount <= static_cast<int>(artifactCosts.size())) {
    return artifactCosts[artifactCount - 1];
  }
  platform::LogError(kLog, "Invalid artifactCount received: " + std::to_string(artifactCount));
  // Past the list nothing is left to buy: 0 keeps CanAffordArtifact false.
  return ZVDouble::Zero;
}

void ArtifactModelBase::RefreshNextArtifactCost() {
  // When each step on the list is paid, for example 40 of 40, the next would be 41; the check
  // below then sets a price of 0 without going through the error log.
  const int next = PaidSteps() + 1;
  nextArtifactCost =
      next <= static_cast<int>(artifactCosts.size()) ? GetArtifactRelicCost(next) : ZVDouble::Zero;
  nextArtifactCostUpdatedDelegate.Invoke();
}

bool ArtifactModelBase::CanAffordArtifact() const {
  return nextArtifactCost > ZVDouble::Zero && GetCurrency() >= nextArtifactCost;
}

bool ArtifactModelBase::CanDiscoverAndAffordArtifact() const {
  return HasDiscoverableArtifacts() && CanAffordArtifact();
}

int ArtifactModelBase::GetNumberOfNextPurchasableArtifacts() const {
  const int m = PaidSteps();
  const int size = static_cast<int>(artifactCosts.size());
  ZVDouble remaining = GetCurrency();
  int k = 0;
  while (true) {
    if (m + k + 1 > size) return k;
    remaining = remaining - GetArtifactRelicCost(m + k + 1);
    if (remaining < ZVDouble::Zero) return k;
    if (m + k + 2 >= size) return k;
    ++k;
  }
}

// Adds the prices of the next count steps. With 2 steps paid and a count of 3 these are steps 3, 4
// and 5. A step past the list adds 0 and logs an error.
ZVDouble ArtifactModelBase::GetBulkCostOfNextPurchasableArtifacts(int count) const {
  ZVDouble total;
  const int m = PaidSteps();
  for (int step = m + 1; step <= m + count; ++step) total = total + GetArtifactRelicCost(step);
  return total;
}

// Adds up what the player holds, what went into the levels of owned artifacts and the prices of
// the steps paid. Holding 10, with 25 spent on levels and two steps at 1 and 2, gives 38. The step
// count is limited to the list so that the index stays in range.
ZVDouble ArtifactModelBase::GetLifetimeRelics() const {
  ZVDouble total = GetCurrency();
  for (ArtifactInfo* info : GetAllUnlockedArtifactInfos()) total = total + info->relicsSpent;
  const int steps = std::min(PaidSteps(), static_cast<int>(artifactCosts.size()));
  for (int i = 0; i < steps; ++i) total = total + artifactCosts[i];
  return total;
}

void ArtifactModelBase::UpdateArtifactCostIfABTest() {
  if (ArtifactHooks::Get().playerGroup() != "artifactCostA") return;
  // Checked before reading because ReadArtifactCosts clears the current prices first. An absent or
  // empty test document thus leaves the normal prices in force.
  if (InfoDocs::GetInfoDoc("ArtifactCostInfo_A").GetRowCount() == 0) return;
  if (ReadArtifactCosts("ArtifactCostInfo_A", "ArtifactCost")) RefreshNextArtifactCost();
}

void ArtifactModelBase::OnArtifactPoolsParsed(int discoveryPool, int enchantmentPool) {
  MinDiscoveryPool = std::min(MinDiscoveryPool, discoveryPool);
  MaxDiscoveryPool = std::max(MaxDiscoveryPool, discoveryPool);
  // The map starts a pool it has not met at 0, so the first artifact makes it 1.
  ++ArtifactsPerDiscoveryPool[discoveryPool];
  MinEnchantmentPool = std::min(MinEnchantmentPool, enchantmentPool);
  MaxEnchantmentPool = std::max(MaxEnchantmentPool, enchantmentPool);
  ++ArtifactsPerEnchantmentPool[enchantmentPool];
}

// Rebuilds the discovery figures from the records, after the challenge pools have been put in
// place. Minimum and maximum start from 0, so the range includes pool 0. The enchantment figures
// stay as they were parsed.
void ArtifactModelBase::UpdateArtifactPoolInfos() {
  MinDiscoveryPool = MaxDiscoveryPool = 0;
  ArtifactsPerDiscoveryPool.clear();
  for (const auto& [id, info] : allArtifactInfos) {
    const int pool = info->GetDiscoveryPool();
    MinDiscoveryPool = std::min(MinDiscoveryPool, pool);
    MaxDiscoveryPool = std::max(MaxDiscoveryPool, pool);
    ++ArtifactsPerDiscoveryPool[pool];
  }
  artifactPoolsUpdatedDelegate.Invoke();
}

void ArtifactModelBase::UpdateChallengeTournamentArtifactPools() {
  ArtifactHooks& hooks = ArtifactHooks::Get();
  // Outside challenge mode, without a tournament id, or when the hook reports an earlier time in
  // challenge mode, the pools read from the normal document stay in use.
  if (!ZVConst::IsInChallengeMode() || hooks.challengeTournamentTypeId().empty() ||
      hooks.wasInChallengeModeBefore()) {
    return;
  }
  // The map has to be filled first, since the call after it recounts the pools and tells the
  // screens.
  ChallengeTournamentDiscoveryPools = ParseChallengeTournamentArtifactPools();
  UpdateArtifactPoolInfos();
}

int ArtifactModelBase::GetChallengeTournamentDiscoveryPool(ArtifactID id) const {
  auto found = ChallengeTournamentDiscoveryPools.find(id);
  return found == ChallengeTournamentDiscoveryPools.end() ? -1 : found->second;
}

// A salvaged artifact has been discovered once already and can only be bought back, so it does not
// count as discoverable. A negative pool keeps an artifact out of discovery altogether.
bool ArtifactModelBase::IsArtifactDiscoverable(const ArtifactInfo& info) const {
  return !IsUnlocked(info) && !IsArtifactSalvaged(info) && info.GetDiscoveryPool() >= 0;
}

// A disenchanted artifact is excluded here as well, so it does not hold its pool open.
bool ArtifactModelBase::IsArtifactEnchantable(const ArtifactInfo& info) const {
  return !info.IsEnchanted() && !info.IsDisenchanted() && info.enchantmentPool >= 0;
}

// Finds the lowest pool that still has something to discover. Open artifacts in pools 2 and 4 give
// 2. With none open the highest pool is returned, so the answer alone does not show that something
// is left.
int ArtifactModelBase::GetCurrentArtifactDiscoveryPool() const {
  int current = MaxDiscoveryPool;
  for (ArtifactInfo* info : GetAllArtifactInfos()) {
    const int pool = info->GetDiscoveryPool();
    if (IsArtifactDiscoverable(*info) && pool <= current) current = pool;
  }
  return current;
}

// Works as the discovery search does: the lowest pool with an artifact left to enchant, or the
// highest pool when there is none.
int ArtifactModelBase::GetCurrentArtifactEnchantmentPool() const {
  int current = MaxEnchantmentPool;
  for (ArtifactInfo* info : GetAllArtifactInfos()) {
    if (IsArtifactEnchantable(*info) && info->enchantmentPool <= current) {
      current = info->enchantmentPool;
    }
  }
  return current;
}

std::vector<ArtifactInfo*> ArtifactModelBase::GetArtifactsInDiscoveryPool(int pool) const {
  std::vector<ArtifactInfo*> out;
  for (ArtifactInfo* info : GetAllArtifactInfos()) {
    if (info->GetDiscoveryPool() == pool) out.push_back(info);
  }
  return out;
}

std::vector<ArtifactInfo*> ArtifactModelBase::GetArtifactsInEnchantmentPool(int pool) const {
  std::vector<ArtifactInfo*> out;
  for (ArtifactInfo* info : GetAllArtifactInfos()) {
    if (info->enchantmentPool == pool) out.push_back(info);
  }
  return out;
}

std::vector<ArtifactInfo*> ArtifactModelBase::GetNextDiscoveryPoolArtifacts() const {
  return NextPool(*this, GetCurrentArtifactDiscoveryPool(), MaxDiscoveryPool,
                  &ArtifactModelBase::GetArtifactsInDiscoveryPool,
                  &ArtifactModelBase::IsArtifactDiscoverable);
}

std::vector<ArtifactInfo*> ArtifactModelBase::GetNextEnchantmentPoolArtifacts() const {
  return NextPool(*this, GetCurrentArtifactEnchantmentPool(), MaxEnchantmentPool,
                  &ArtifactModelBase::GetArtifactsInEnchantmentPool,
                  &ArtifactModelBase::IsArtifactEnchantable);
}

int ArtifactModelBase::GetNumDiscoveredArtifacts(int pool) const {
  int count = 0;
  for (ArtifactInfo* info : GetArtifactsInDiscoveryPool(pool)) {
    count += IsUnlocked(*info) || IsArtifactSalvaged(*info) ? 1 : 0;
  }
  return count;
}

int ArtifactModelBase::GetNumEnchantedArtifacts(int pool) const {
  int count = 0;
  for (ArtifactInfo* info : GetArtifactsInEnchantmentPool(pool)) {
    count += info->IsEnchanted() || info->IsDisenchanted() ? 1 : 0;
  }
  return count;
}

int ArtifactModelBase::GetNumArtifactsInDiscoveryPool(int pool) const {
  auto size = ArtifactsPerDiscoveryPool.find(pool);
  return size == ArtifactsPerDiscoveryPool.end() ? 0 : size->second;
}

int ArtifactModelBase::GetNumArtifactsInEnchantmentPool(int pool) const {
  auto size = ArtifactsPerEnchantmentPool.find(pool);
  return size == ArtifactsPerEnchantmentPool.end() ? 0 : size->second;
}

int ArtifactModelBase::GetNumArtifactsToEnchant() const {
  const int pool = GetCurrentArtifactEnchantmentPool();
  return GetNumArtifactsInEnchantmentPool(pool) - GetNumEnchantedArtifacts(pool);
}

// Subtracts those already found, salvaged ones included, from the size of the current pool. In a
// pool of 6 with 3 owned and 1 salvaged, 2 are left.
int ArtifactModelBase::GetNumArtifactsToDiscover() const {
  const int pool = GetCurrentArtifactDiscoveryPool();
  return GetNumArtifactsInDiscoveryPool(pool) - GetNumDiscoveredArtifacts(pool);
}

// Counts the records that are not owned, so a salvaged artifact is part of this number.
int ArtifactModelBase::GetAvailableArtifactCount() const {
  return static_cast<int>(allArtifactInfos.size()) - unlockedArtifactCount();
}

int ArtifactModelBase::GetAvailableEnchantCount() const {
  int count = 0;
  for (ArtifactInfo* info : GetAllUnlockedArtifactInfos()) {
    count += info->CanEnchant() && !info->IsDisenchanted() ? 1 : 0;
  }
  return count;
}

// Buying enchantments opens only when there is nothing left to discover and no salvaged artifact
// waits to be bought back.
bool ArtifactModelBase::CanDiscoverEnchant() const {
  return !HasDiscoverableArtifacts() && GetSalvagedCount() == 0 && HasRemainingEnchants();
}

int ArtifactModelBase::GetMaxEnchantCount() const {
  int count = 0;
  for (const auto& [id, info] : allArtifactInfos) count += info->enchantmentPool != -1 ? 1 : 0;
  return count;
}

bool ArtifactModelBase::DidDiscoverAll() const {
  return discoveredArtifactCount >= static_cast<int>(allArtifactInfos.size());
}

// ---------------------------------------------------------------------------------------------
// Purchases

void ArtifactModelBase::Toast(const std::string& textId, const std::string& prefix) const {
  if (NotificationModel* toasts = NotificationModel::instance()) {
    toasts->ShowNotification(prefix + LocalizationModel::GetLocalizedString(textId), 5);
  }
}

// The text is logged even when there is no panel model to show it, and the code is added in
// brackets so that both carry it.
void ArtifactModelBase::Alert(const std::string& textId, const std::string& errorCode) const {
  const std::string text = LocalizationModel::GetLocalizedString(textId) + " (" + errorCode + ")";
  platform::LogError(kLog, text);
  if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel("ERROR", text);
}

void ArtifactModelBase::BuyArtifact(ArtifactID artifactID, Success success, Failure failure) {
  Purchase(PurchaseKind::Discovery, artifactID, std::move(success), std::move(failure));
}

void ArtifactModelBase::BuyEnchantment(ArtifactID artifactID, Success success, Failure failure) {
  Purchase(PurchaseKind::Enchantment, artifactID, std::move(success), std::move(failure));
}

// Wraps the handling that the four purchase requests share. The screen is blocked as soon as this
// is called and freed only inside the returned callback, so a reply that is built has to be sent;
// one thrown away would leave the block in place.
ArtifactModelBase::Reply ArtifactModelBase::PurchaseReply(PurchaseKind kind, bool bulk,
                                                          Failure failure, Reply apply) {
  const int block = ScreenBlocker::Add(true, 0.5f);
  return [this, kind, bulk, block, failure = std::move(failure),
          apply = std::move(apply)](const ServerResponse& response) {
    // Comes before any check so that no way out of the callback leaves the screen blocked.
    ScreenBlocker::Remove(block);
    if (!response.IsSuccess) {
      PurchaseFailed(kind, bulk, response, failure);
      return;
    }
    const char* key = bulk ? "artifacts" : "artifact";
    const platform::Json& data = response.data;
    // The functions that apply a reply index this key without looking, so its presence and its
    // shape are settled here: an array for a bulk purchase, an object for a single one.
    if (!data.is_object() || !data.contains(key) ||
        !(bulk ? data[key].is_array() : data[key].is_object())) {
      // The server may have charged: take its counters and its list, and tell the caller.
      platform::LogError(kLog, bulk ? "Bulk artifact reply without \"artifacts\""
                                    : "Artifact purchase reply without \"artifact\"");
      SyncCurrency(data);
      SyncArtifactList();
      // An empty code tells the caller that the purchase failed without an error code from the
      // server.
      if (failure) failure("");
      return;
    }
    apply(response);
  };
}

// With None as the requested id the server chooses the artifact, and the reply says which one it
// was. Naming an id asks for that particular one.
void ArtifactModelBase::Purchase(PurchaseKind kind, ArtifactID requested, Success success,
                                 Failure failure) {
  const bool discovery = kind == PurchaseKind::Discovery;
  if (!CanAffordArtifact()) {
    Toast(discovery ? "NOT_ENOUGH_RELICS_1" : "NOT_ENOUGH_RELICS");
    if (failure) failure("");
    return;
  }
  // Built only after the price check, because it blocks the screen and takes over the failure
  // callback, which the early return above still needs.
  Reply reply = PurchaseReply(kind, false, std::move(failure),
                              [this, kind, requested, success = std::move(success)](
                                  const ServerResponse& response) {
                                ApplyPurchaseReply(kind, requested, response, success);
                              });
  const std::string path = ServerPathURL();
  if (discovery) {
    if (requested == ArtifactID::None) {
      ServerAPI::ArtifactPurchase(path, std::move(reply), this);
    } else {
      ServerAPI::ArtifactPurchase(NameOf(requested), path, std::move(reply), this);
    }
  } else if (requested == ArtifactID::None) {
    ServerAPI::ArtifactEnchant(path, std::move(reply), this);
  } else {
    ServerAPI::ArtifactEnchant(NameOf(requested), path, std::move(reply), this);
  }
}

void ArtifactModelBase::ApplyGrantedEntry(PurchaseKind kind, ArtifactInfo& info,
                                          const platform::Json& entry) {
  // The live and the saved level are set together: what the server has just granted is also what a
  // refused upgrade will return to.
  info.level = info.savedLevel = ZVTool::GetValueOrDefault<ZVDouble>("level", entry, ZVDouble());
  info.savedRelicsSpent = ZVTool::GetValueOrDefault<ZVDouble>("relics_spent", entry, ZVDouble());
  if (kind == PurchaseKind::Enchantment) {
    info.enchantmentLevel = info.savedEnchantmentLevel =
        ZVTool::GetValueOrDefault<double>("enchantment_level", entry, 0.0);
    // The minimum date stands for not disenchanted, so enchanting an artifact again ends its
    // disenchanted state.
    info.disenchantmentDate = info.savedDisenchantmentDate = DateTime::MinValue;
  }
  // The totals that AddBonus posts are figures held in the record, so they are refreshed from the
  // new level first.
  info.RefreshInfo();
  AddBonus(info);
}

void ArtifactModelBase::AfterPurchase(PurchaseKind kind, const ServerResponse& response) {
  // The purchase was not deducted when it was sent; the balance comes from the server's reply, and
  // that is why the caller must not spend the price as well.
  SyncCurrency(response.data);
  RefreshNextArtifactCost();
  if (kind == PurchaseKind::Discovery) {
    RefreshFavourites();
    PostUnlockArtifactProcesses();
  }
  PrestigeHooks::Get().markProfileCacheInvalid();
}

void ArtifactModelBase::LogPurchaseSinks(PurchaseKind kind,
                                         const std::vector<ArtifactInfo*>& bought) const {
  const char* action = kind == PurchaseKind::Discovery ? "Unlock." : "Enchant.";
  for (ArtifactInfo* info : bought) {
    ArtifactHooks::Get().logResourceSink(AnalyticResourceType(),
                                         static_cast<double>(nextArtifactCost),
                                         AnalyticResourceItemType(), action + NameOf(info->artifactID));
  }
}

void ArtifactModelBase::ApplyPurchaseReply(PurchaseKind kind, ArtifactID requested,
                                           const ServerResponse& response,
                                           const Success& success) {
  const platform::Json& entry = response.data["artifact"];
  // The id is taken from the reply, since the request may have left the choice to the server.
  const ArtifactID id = ReadId(entry);
  ArtifactInfo* info = GetArtifactInfo(id);
  // The purchase went through although the artifact is unknown here, so the balance and a new list
  // are taken from the server.
  if (!info) {
    platform::LogError(kLog, "Artifact Info not found: " + NameOf(requested));
    SyncCurrency(response.data);
    SyncArtifactList();
    return;
  }
  const bool discovery = kind == PurchaseKind::Discovery;
  ApplyGrantedEntry(kind, *info, entry);
  if (discovery) allUnlockedArtifactInfos.insert(id);
  RefreshDamagePerOwnedCountBonuses();
  UpdateEnchantedArtifactCount();
  if (allSalvagedArtifactInfos.count(requested) && (!discovery || !info->IsDisenchanted())) {
    allSalvagedArtifactInfos.erase(requested);
  }
  // Only a discovery left to the server adds to the count. A salvaged artifact is still part of
  // discoveredArtifactCount, so buying it back by name must not count it a second time.
  if (discovery && requested == ArtifactID::None) {
    ArtifactHooks::Get().logFirstArtifact();
    ++discoveredArtifactCount;
    discoveredCountChangedDelegate.Invoke();
  }
  AfterPurchase(kind, response);
  if (discovery) {
    artifactUnlockedDelegate.Invoke(info, false);
  } else {
    artifactEnchantedDelegate.Invoke(info);
  }
  // The callback comes after the sets, prices and events, so the caller finds the model already up
  // to date.
  if (success) success(id);
  LogPurchaseSinks(kind, {info});
}

void ArtifactModelBase::BuyBulkArtifact(BulkSuccess success, Failure failure) {
  BulkPurchase(PurchaseKind::Discovery, std::move(success), std::move(failure));
}

void ArtifactModelBase::BuyBulkEnchantment(BulkSuccess success, Failure failure) {
  BulkPurchase(PurchaseKind::Enchantment, std::move(success), std::move(failure));
}

// Does not check the balance first, as the single purchase does. A refusal by the server comes
// back through PurchaseFailed.
void ArtifactModelBase::BulkPurchase(PurchaseKind kind, BulkSuccess success, Failure failure) {
  Reply reply = PurchaseReply(
      kind, true, std::move(failure),
      [this, kind, success = std::move(success)](const ServerResponse& response) {
        ApplyBulkReply(kind, response, success);
      });
  if (kind == PurchaseKind::Discovery) {
    ServerAPI::BulkArtifactPurchase(ServerPathURL(), std::move(reply), this);
  } else {
    ServerAPI::BulkArtifactEnchant(ServerPathURL(), std::move(reply), this);
  }
}

void ArtifactModelBase::ApplyBulkReply(PurchaseKind kind, const ServerResponse& response,
                                       const BulkSuccess& success) {
  const bool discovery = kind == PurchaseKind::Discovery;
  const platform::Json& list = response.data["artifacts"];
  std::vector<ArtifactInfo*> result;
  for (const platform::Json& entry : list) {
    if (!entry.is_object()) continue;
    // One unknown entry must not cost the player the others the server granted.
    ArtifactInfo* info = EntryRecord(entry, discovery ? "Artifact Info not found in bulk discovery: "
                                                      : "Artifact Info not found: ");
    if (!info) continue;
    ApplyGrantedEntry(kind, *info, entry);
    const ArtifactID id = info->artifactID;
    if (discovery) {
      allUnlockedArtifactInfos.insert(id);
      // A disenchanted artifact belongs in the salvaged set even though it is owned, so only one
      // that is not disenchanted leaves it.
      if (!info->IsDisenchanted()) allSalvagedArtifactInfos.erase(id);
      ++discoveredArtifactCount;
    } else {
      allSalvagedArtifactInfos.erase(id);
    }
    result.push_back(info);
  }
  // Done once after the loop: the bonus is a power of the count, so it needs the final number, and
  // recomputing it for each artifact would post values nobody uses.
  RefreshDamagePerOwnedCountBonuses();
  UpdateEnchantedArtifactCount();
  if (discovery && !list.empty()) discoveredCountChangedDelegate.Invoke();
  AfterPurchase(kind, response);
  if (discovery) {
    artifactBulkUnlockedDelegate.Invoke(result);
  } else {
    artifactBulkEnchantedDelegate.Invoke(result);
  }
  if (success) success(result);
  LogPurchaseSinks(kind, result);
}

void ArtifactModelBase::PurchaseFailed(PurchaseKind kind, bool bulk,
                                          const ServerResponse& response, const Failure& failure) {
  // A refusal can mean that this client's list is out of date, so a new one is requested whatever
  // the code.
  SyncArtifactList();
  const std::string& code = response.ErrorCode;
  const bool enchantBulk = bulk && kind == PurchaseKind::Enchantment;
  // The code is searched for the number instead of compared with it, so text around it does no
  // harm. 406 means nothing is left to get and 409 too few relics; both are expected and show a
  // short notice, while anything else opens an alert with the code.
  if (code.find("406") != std::string::npos) {
    Toast(enchantBulk ? "NO_MORE_ENCHANTS" : "NO_MORE_ARTIFACTS");
  } else if (code.find("409") != std::string::npos) {
    Toast("NOT_ENOUGH_RELICS_2");
  } else {
    Alert(enchantBulk ? "UNABLE_TO_ENCHANT_ARTIFACT" : "UNABLE_TO_PURCHASE_ARTIFACT", code);
  }
  if (failure) failure(code);
}

// ---------------------------------------------------------------------------------------------
// Upgrades

bool ArtifactModelBase::ClientSideUpgrade(ArtifactID id, ZVDouble& upgradeCost,
                                             bool useFavouriteCalc) {
  // Raises the level locally and queues it, but does not take the relics: the caller has to spend
  // upgradeCost when this returns true. On false the record and the queue are untouched, though
  // upgradeCost may already hold the price that was too high.
  upgradeCost = ZVDouble::Zero;
  ArtifactInfo* info = GetArtifactInfo(id);
  if (!info || !IsUnlocked(*info) || info->isMaxed()) return false;
  const ZVDouble levels = useFavouriteCalc ? info->favouriteUpgradeLevel : info->multiUpgradeLevels;
  upgradeCost = useFavouriteCalc ? info->favouriteUpgradeCost : info->multiUpgradeCost;
  // The server prices an artifact's queued levels as one purchase from where its batch starts,
  // and a purchase rounds its price down once: the levels queued already are paid, these cost
  // what they add to that one price.
  if (auto queued = queuedArtifactUpgrades.find(id);
      queued != queuedArtifactUpgrades.end() && queued->second > ZVDouble::Zero) {
    // At level 10 with 3 levels queued the batch starts at 7. If 3 levels from there cost 10.6 and
    // 5 cost 18.4, they round down to 10 and 18, so the 2 new levels cost 8. Priced alone they
    // would be 7.8, rounded to 7, and the client would drift from the server's total.
    const ZVDouble from = info->level - queued->second;
    upgradeCost = info->GetUpgradeCostFrom(from, queued->second + levels) -
                  info->GetUpgradeCostFrom(from, queued->second);
  }
  // Zero levels can be the result when the chosen amount buys nothing, and such a press must not
  // enter the queue.
  if (!(levels > ZVDouble::Zero) || !CanSpendCurrency(upgradeCost)) return false;
  queuedArtifactUpgrades[id] = queuedArtifactUpgrades[id] + levels;
  queuedUpgradeCost = queuedUpgradeCost + upgradeCost;
  info->level = info->level + levels;
  // Only the live figures move. The saved level and saved relics stay at what the server confirmed
  // last, and a refused batch falls back to them.
  info->relicsSpent = info->relicsSpent + upgradeCost;
  info->RefreshInfo();
  AddBonus(*info);
  return true;
}

void ArtifactModelBase::ScheduleUpgradeSend() {
  // Just one batch is on its way at a time, and a timer that is already running is not restarted.
  // Presses made during the wait are therefore collected into one request, and the reply to a
  // batch starts the timer for the next.
  if (!pendingArtifactUpgrades.empty() || IsInvoking(kUpgradeCallName)) return;
  Invoke(kUpgradeCallName, ServerVarsModel::artifactUpgradeServerTime,
               [this] { UpgradeArtifactServerCall(); });
}

void ArtifactModelBase::UpgradeArtifact(ArtifactID id) {
  ZVDouble cost;
  if (!ClientSideUpgrade(id, cost, false)) return;
  SpendCurrency(cost, true);
  artifactUpgradeQueuedDelegate.Invoke(GetArtifactInfo(id));
  ScheduleUpgradeSend();
}

// Applies the favourite figures to each artifact in the order given and skips those that cannot be
// paid. One broadcast and one event follow for the whole group, because each broadcast makes the
// owned prices recompute.
void ArtifactModelBase::UpgradeMultiArtifacts(const std::vector<ArtifactID>& ids) {
  std::vector<ArtifactID> kept;
  for (ArtifactID id : ids) {
    ZVDouble cost;
    if (!ClientSideUpgrade(id, cost, true)) continue;
    kept.push_back(id);
    // Spent inside the loop so that the next check sees what is left. With 10 relics and prices of
    // 6, 5 and 4, the first is bought, the second refused with 4 left, and the third bought.
    SpendCurrency(cost, false);
  }
  if (kept.empty()) return;
  kind_.currency.BroadcastChanged();
  artifactMultiUpgradeQueuedDelegate.Invoke(kept);
  ScheduleUpgradeSend();
}

void ArtifactModelBase::UpgradeArtifactServerCall() {
  if (queuedArtifactUpgrades.empty() || !pendingArtifactUpgrades.empty()) return;
  platform::Json body = platform::Json::object();
  for (const auto& [id, levels] : queuedArtifactUpgrades) body[NameOf(id)] = levels.ToString("40");
  // From here on the batch is pending and new presses start a fresh queue. The queue is cleared
  // explicitly afterwards because a moved-from container is not guaranteed to be empty.
  pendingArtifactUpgrades = std::move(queuedArtifactUpgrades);
  pendingUpgradeCost = queuedUpgradeCost;
  queuedArtifactUpgrades.clear();
  queuedUpgradeCost = ZVDouble::Zero;
  ServerAPI::ArtifactUpgrade(
      body, ServerPathURL(), [this](const ServerResponse& reply) { UpgradeReplied(reply); }, this);
}

// On success the confirmed values become the new saved ones and the next batch is arranged. On
// refusal both the batch that was sent and the levels queued since are undone and their relics
// returned.
void ArtifactModelBase::UpgradeReplied(const ServerResponse& reply) {
  if (reply.IsSuccess) {
    const platform::Json* list = reply.data.is_object() && reply.data.contains("artifact_upgrades")
                                     ? &reply.data["artifact_upgrades"]
                                     : nullptr;
    if (list && list->is_array()) {
      for (const platform::Json& entry : *list) {
        if (!entry.is_object()) continue;
        // An unknown one is skipped: the others are confirmed and the queue must keep moving.
        ArtifactInfo* info = EntryRecord(entry, "Artifact Info not found: ");
        if (!info) continue;
        const ArtifactID id = info->artifactID;
        const ZVDouble before = info->savedRelicsSpent;
        // The live level is left alone, since levels queued after this batch was sent may already
        // be on top of it.
        info->savedLevel = ZVTool::GetValueOrDefault<ZVDouble>("level", entry, ZVDouble());
        info->savedRelicsSpent =
            ZVTool::GetValueOrDefault<ZVDouble>("relics_spent", entry, ZVDouble());
        // Logs what this batch added: saved relics going from 100 to 130 count as 30.
        ArtifactHooks::Get().logResourceSink(AnalyticResourceType(),
                                             static_cast<double>(info->savedRelicsSpent - before),
                                             AnalyticResourceItemType(), "Upgrade." + NameOf(id));
        artifactUpgradedDelegate.Invoke(info);
      }
    } else {
      platform::LogError(kLog, "Artifact upgrade reply without \"artifact_upgrades\"");
    }
    // Cleared even when the reply had no usable list; otherwise ScheduleUpgradeSend would refuse
    // to send anything more.
    pendingArtifactUpgrades.clear();
    pendingUpgradeCost = ZVDouble::Zero;
    // The server's balance does not know about levels still in the queue. Taking it over now would
    // show relics that are already spent, so it waits for a reply that finds the queue empty.
    if (queuedArtifactUpgrades.empty()) {
      SyncCurrency(reply.data);
    } else {
      ScheduleUpgradeSend();
    }
    return;
  }
  // An artifact can be in both batches, and the set makes sure it is rolled back and announced
  // once. The queued levels have to go too, because they were bought on top of the refused ones.
  std::set<ArtifactID> touched;
  for (const auto& [id, levels] : queuedArtifactUpgrades) touched.insert(id);
  for (const auto& [id, levels] : pendingArtifactUpgrades) touched.insert(id);
  for (ArtifactID id : touched) {
    ArtifactInfo* info = GetArtifactInfo(id);
    if (!info) continue;
    // Returns to the last confirmed values; posting the bonus again then replaces the effect of
    // the refused levels.
    info->level = info->savedLevel;
    info->relicsSpent = info->savedRelicsSpent;
    info->RefreshInfo();
    AddBonus(*info);
    artifactChangedDelegate.Invoke(info);
  }
  // With 30 relics in the refused batch and 12 in the queue, 42 come back, marked as a refund.
  // Both sums were spent when the buttons were pressed.
  AddCurrency(pendingUpgradeCost + queuedUpgradeCost, true);
  queuedArtifactUpgrades.clear();
  pendingArtifactUpgrades.clear();
  queuedUpgradeCost = pendingUpgradeCost = ZVDouble::Zero;
  // The queues are empty by now, which matters to the reader of this list: it would add waiting
  // levels on top of the server's.
  SyncArtifactList();
  if (reply.ErrorCode.find("409") != std::string::npos) {
    Toast("NOT_ENOUGH_RELICS_4");
  } else {
    Alert("UNABLE_TO_UPGRADE_ARTIFACT", reply.ErrorCode);
  }
}

// ---------------------------------------------------------------------------------------------
// Favourites and cost figures

void ArtifactModelBase::RefreshAllArtifactCostInfo() {
  std::vector<ArtifactInfo*> owned = GetAllUnlockedArtifactInfos();
  for (ArtifactInfo* info : owned) {
    info->RefreshCostInfo();
    artifactChangedDelegate.Invoke(info);
  }
  // Fixed amounts use a split of 1. With percentage upgrades it is the number of favourites that
  // are not maxed and not held to the minimum upgrade, so 4 favourites with one maxed give 3.
  int split = 1;
  if (IsOptionPercentageUpgrade()) {
    split = 0;
    for (ArtifactInfo* info : InOrder(allFavouritedArtifacts)) {
      split += !info->isMaxed() && !info->enforceMinUpgrade ? 1 : 0;
    }
  }
  for (ArtifactInfo* info : owned) info->RefreshFavouriteCost(split);
}

void ArtifactModelBase::RefreshFavourites() {
  allFavouritedArtifacts.clear();
  for (ArtifactInfo* info : GetAllUnlockedArtifactInfos()) {
    // The set is rebuilt from owned artifacts, so a favourite that was salvaged drops out of it
    // here.
    if (info->level > ZVDouble::Zero && info->Favourite) {
      allFavouritedArtifacts.insert(info->artifactID);
    }
  }
  // Comes after the set is complete, because the split for the favourite prices is counted from
  // it.
  RefreshAllArtifactCostInfo();
  artifactFavouriteAllCostChangedDelegate.Invoke();
}

std::vector<ArtifactInfo*> ArtifactModelBase::GetAllFavouritedUnlockedArtifactsSorted() const {
  std::vector<ArtifactInfo*> out = InOrder(allFavouritedArtifacts);
  std::stable_sort(out.begin(), out.end(), [this](ArtifactInfo* a, ArtifactInfo* b) {
    // Artifacts held to the minimum upgrade go last. Relics are spent in this order when all
    // favourites are upgraded, so the others have first call on them.
    if (a->enforceMinUpgradeFav != b->enforceMinUpgradeFav) return !a->enforceMinUpgradeFav;
    return RowOf(a->artifactID) < RowOf(b->artifactID);
  });
  return out;
}

// Adds a price only when the running total still fits the balance. With 10 relics and prices of 6,
// 5 and 3, the 5 is passed over and the total is 9. This follows the same order and rule as the
// purchase itself.
ZVDouble ArtifactModelBase::GetUpgradeAllFavouriteCost() const {
  ZVDouble total;
  for (ArtifactInfo* info : GetAllFavouritedUnlockedArtifactsSorted()) {
    if (info->IsFavouriteUpgradable() && CanSpendCurrency(total + info->favouriteUpgradeCost)) {
      total = total + info->favouriteUpgradeCost;
    }
  }
  return total;
}

bool ArtifactModelBase::HasAnyFavouriteUpgradable() const {
  for (ArtifactInfo* info : GetAllFavouritedUnlockedArtifactsSorted()) {
    if (info->IsFavouriteUpgradable() &&
        CanSpendCurrency(ZVDouble::Max(info->favouriteUpgradeCost, info->minUpgradeCost))) {
      return true;
    }
  }
  return false;
}

void ArtifactModelBase::UpgradeAllFavourites() {
  std::vector<ArtifactID> ids;
  for (ArtifactInfo* info : GetAllFavouritedUnlockedArtifactsSorted())
    ids.push_back(info->artifactID);
  UpgradeMultiArtifacts(ids);
}

// With percentages off the label is x and the numeric value of the setting. With percentages on,
// the first three settings show the shares from the server variables and the fourth shows the text
// for the maximum.
std::string ArtifactModelBase::GetArtifactBuyCountString(UpgradeAmount amount) const {
  const bool percentage = IsOptionPercentageUpgrade();
  const int value = static_cast<int>(amount);
  auto times = [value] { return "x" + std::to_string(value); };
  auto percent = [percentage, &times](double share) {
    return percentage ? ZVTool::GetPercentString(static_cast<float>(share)) : times();
  };
  switch (amount) {
    case UpgradeAmount::Upgrade1: return percent(ServerVarsModel::artifactUpgradePercent1);
    case UpgradeAmount::Upgrade10: return percent(ServerVarsModel::artifactUpgradePercent2);
    case UpgradeAmount::Upgrade100: return percent(ServerVarsModel::artifactUpgradePercent3);
    case UpgradeAmount::Upgrade1000:
      return percentage ? LocalizationModel::GetLocalizedString("MAX") : times();
    case UpgradeAmount::UpgradeMax: return LocalizationModel::GetLocalizedString("MAX");
    default: return percentage ? std::string() : times();
  }
}

// ---------------------------------------------------------------------------------------------
// Salvage and disenchantment

ZVDouble ArtifactModelBase::GetSalvageRelics(ArtifactID id, bool forceAddRelicsSpent) const {
  ArtifactInfo* info = GetArtifactInfo(id);
  if (!info) return ZVDouble::Zero;
  // Returns the price of the last step paid, plus the relics spent on levels unless the artifact
  // is enchanted. With a last step of 50 and 20 spent, a plain artifact gives 70 and an enchanted
  // one 50, or 70 when the caller forces the spent relics in. Without a paid step the lookup is
  // avoided, as step 0 would log an error.
  const int steps = PaidSteps();
  ZVDouble relics = steps >= 1 ? GetArtifactRelicCost(steps) : ZVDouble::Zero;
  if (!info->IsEnchanted() || forceAddRelicsSpent) relics = relics + info->relicsSpent;
  return relics;
}

void ArtifactModelBase::SalvageArtifact(ArtifactID id, Done success, Failure failure) {
  SalvageOrDisenchant(true, id, std::move(success), std::move(failure));
}

void ArtifactModelBase::DisenchantArtifact(ArtifactID id, Done success, Failure failure) {
  SalvageOrDisenchant(false, id, std::move(success), std::move(failure));
}

// Takes the fee first, sends the request and changes the record only when the server agrees. If
// the request fails, the fee is returned and a new list is read, so the caller has no cleanup of
// its own to do.
void ArtifactModelBase::SalvageOrDisenchant(bool salvage, ArtifactID id, Done success,
                                               Failure failure) {
  ArtifactInfo* info = GetArtifactInfo(id);
  PlayerModel* player = PlayerModel::instance();
  // Only an owned artifact can go through here, and disenchanting also needs a current
  // enchantment. These checks come before the payment, so turning a request away costs nothing.
  if (!info || !IsUnlocked(*info) || (!salvage && !info->IsEnchanted()) || !player) {
    if (failure) failure("");
    return;
  }
  // The reply keeps this amount for the refund. Working it out again later could give another
  // figure, since it depends on the discovered count and the discount.
  const int fee = GetSalvageCost(id, ArtifactHooks::Get().haveArtifactSalvageDiscount());
  // Kept for the reply as well, so the refund goes back in the currency used at the time of the
  // press, even if the mode has changed since.
  const bool challenge = ZVConst::IsInChallengeMode();
  const bool paid = challenge ? player->currencies().CheckEnoughCTCurrencyThenSpend(fee, true)
                              : player->wallet().CheckEnoughDiamondsThenSpend(
                                    fee, DiamondTransactionType::Server, true);
  if (!paid) {
    if (failure) failure("");
    return;
  }
  const int block = ScreenBlocker::Add(true, 0.5f);
  auto reply = [this, salvage, id, fee, challenge, block, success = std::move(success),
                failure = std::move(failure)](const ServerResponse& response) {
    ScreenBlocker::Remove(block);
    // Looked up again because the player model may have gone while the request was under way; the
    // lines below allow for that.
    PlayerModel* player = PlayerModel::instance();
    ArtifactInfo* info = GetArtifactInfo(id);
    if (!response.IsSuccess || !info) {
      SyncArtifactList();
      // The fee goes back in the currency it was paid in.
      if (player && challenge) {
        player->currencies().AddChallengeCurrency(fee);
      } else if (player) {
        player->wallet().RefundDiamondSpentServer(fee);
      }
      const std::string& code = response.ErrorCode;
      const std::string failText =
          salvage ? "UNABLE_TO_SALVAGE_ARTIFACT" : "UNABLE_TO_DISENCHANT_ARTIFACT";
      if (code.find("406") != std::string::npos) {
        Toast(failText, "<sprite name=warning> ");
      } else if (code.find("409") != std::string::npos) {
        Toast("NOT_ENOUGH_DIAMONDS", std::string(ZVConst::TEXT_SPRITE_DIAMOND()) + " ");
      } else {
        Alert(failText, code);
        // An unexpected error also asks for a full player sync, beyond the artifact list requested
        // above.
        PrestigeHooks::Get().syncPlayer();
      }
      if (failure) failure(code);
      return;
    }
    if (player) player->wallet().SyncDiamondsToServer(response, false, true, false);
    SyncCurrency(response.data);
    if (salvage) {
      info->ResetArtifact();
      info->RefreshInfo();
      RemoveBonus(*info);
      // A salvaged artifact leaves the owned set, and a disenchanted one, below, stays in it. Both
      // are entered in the salvaged set.
      allUnlockedArtifactInfos.erase(id);
      allSalvagedArtifactInfos.insert(id);
    } else {
      // The client's own time marks the artifact as disenchanted at once; the next server list
      // replaces it.
      info->savedDisenchantmentDate = info->disenchantmentDate = DateTime::Now();
      info->RefreshInfo();
      AddBonus(*info);
      allSalvagedArtifactInfos.insert(id);
    }
    // The per-artifact bonuses are powers of a count, so they have to be posted again after the
    // change.
    RefreshDamagePerOwnedCountBonuses();
    RefreshNextArtifactCost();
    UpdateEnchantedArtifactCount();
    // Only a salvage can take a favourite out of the owned set; a disenchanted artifact keeps its
    // place.
    if (salvage) RefreshFavourites();
    PrestigeHooks::Get().markProfileCacheInvalid();
    if (salvage) {
      artifactSalvagedDelegate.Invoke(info);
    } else {
      artifactDisenchantedDelegate.Invoke(info);
    }
    if (success) success();
    ArtifactHooks::Get().logResourceSink("Diamonds", fee, "Artifact",
                                         (salvage ? "Salvage." : "Disenchant.") + NameOf(id));
  };
  if (salvage) {
    ServerAPI::ArtifactSalvage(NameOf(id), ServerPathURL(), std::move(reply), this);
  } else {
    ServerAPI::ArtifactDisenchant(NameOf(id), ServerPathURL(), std::move(reply), this);
  }
}

// Remembers one request for the next player sync. A second call before that replaces the first.
void ArtifactModelBase::SetUpDelayedDisenchantOrSalvage(ArtifactID id, PrestigePanelType type) {
  salvageBufferArtifactID = id;
  prestigeType = type;
  disenchantOrSalvageOnPrestige = true;
}

void ArtifactModelBase::PerformDelayedDisenchantOrSalvage() {
  if (!disenchantOrSalvageOnPrestige) return;
  if (prestigeType == PrestigePanelType::ArtifactSalvage) {
    // Cleared before acting, so that a later player sync does not repeat the request. The failure
    // path can ask for such a sync itself.
    disenchantOrSalvageOnPrestige = false;
    prestigeType = PrestigePanelType::Default;
    SalvageArtifact(salvageBufferArtifactID);
  } else if (prestigeType == PrestigePanelType::ArtifactDisenchant) {
    disenchantOrSalvageOnPrestige = false;
    prestigeType = PrestigePanelType::Default;
    DisenchantArtifact(salvageBufferArtifactID);
  }
}

// ---------------------------------------------------------------------------------------------
// Bonuses

void ArtifactModelBase::AddBonus(const ArtifactInfo& info) {
  BonusModel* bonuses = Bonuses();
  // An artifact without a level posts nothing, which lets callers pass any record without checking
  // ownership.
  if (!bonuses || !(info.level > ZVDouble::Zero)) return;
  bonuses->ModifyBonus(info.bonusType, info.totalEffectBonus, info.effectBonusID, true);
  bonuses->ModifyBonus(DamageBonusType(), info.totalDamageBonus, info.damageBonusID, true);
  // Has to follow the two posts above, because it reads the artifact damage total they have just
  // changed.
  ModifyAllDamageBonus();
}

void ArtifactModelBase::RemoveBonus(const ArtifactInfo& info) {
  BonusModel* bonuses = Bonuses();
  if (!bonuses) return;
  bonuses->RemoveBonus(info.effectBonusID, true);
  bonuses->RemoveBonus(info.damageBonusID, true);
  // The total is worked out again once this artifact's share is gone.
  ModifyAllDamageBonus();
}

// Posts what AddBonus would post for each owned artifact, but works out the combined damage once
// after the loop instead of after each one.
void ArtifactModelBase::ApplyAllArtifactBonuses() {
  BonusModel* bonuses = Bonuses();
  if (!bonuses) return;
  for (const auto& [id, info] : allArtifactInfos) {
    if (!(info->level > ZVDouble::Zero)) continue;
    bonuses->ModifyBonus(info->bonusType, info->totalEffectBonus, info->effectBonusID, true);
    bonuses->ModifyBonus(DamageBonusType(), info->totalDamageBonus, info->damageBonusID, true);
  }
  ModifyAllDamageBonus();
}

void ArtifactModelBase::RemoveAllArtifactBonuses() {
  BonusModel* bonuses = Bonuses();
  if (!bonuses) return;
  for (const auto& [id, info] : allArtifactInfos) bonuses->RemoveBonus(info->effectBonusID, true);
  bonuses->ResetBonus(DamageBonusType(), true);
  bonuses->RemoveBonus(AllArtifactDamageBonusID(), true);
}

// Passes the artifact damage total on to the damage that applies to everything. A total of 4 with
// a kind factor of 1.5 posts 6; a kind without a factor posts the total as it is. The modifier id
// is fixed for the kind, so that the removal elsewhere finds it.
void ArtifactModelBase::ModifyAllDamageBonus() {
  BonusModel* bonuses = Bonuses();
  if (!bonuses) return;
  ZVDouble damage = bonuses->GetBonus(DamageBonusType());
  if (kind_.allDamageFactor != BonusType::None) {
    damage = bonuses->GetBonus(kind_.allDamageFactor) * damage;
  }
  bonuses->ModifyBonus(BonusType::AllDamage, damage, AllArtifactDamageBonusID(), true);
}

ZVDouble ArtifactModelBase::GetAllArtifactDamage() const {
  // Without a bonus model the answer is 1, which changes nothing when multiplied.
  BonusModel* bonuses = Bonuses();
  return bonuses ? bonuses->GetBonusFromModifierID(AllArtifactDamageBonusID(), DamageBonusType())
                 : ZVDouble::One;
}

void ArtifactModelBase::RefreshArtifactsOfClass(BonusClass bonusClass) {
  BonusModel* bonuses = Bonuses();
  if (!bonuses || refreshingClass_) return;
  // An artifact whose own effect boosts its class re-posts that effect here, which announces
  // it again; the running pass already covers every artifact of the class.
  refreshingClass_ = true;
  // Goes through the records whether owned or not, so the figures shown for undiscovered artifacts
  // are refreshed too; AddBonus skips those without a level.
  for (ArtifactInfo* info : GetAllArtifactInfos()) {
    if (bonuses->GetBonusClass(info->bonusType) != bonusClass) continue;
    info->RefreshInfo();
    AddBonus(*info);
    artifactChangedDelegate.Invoke(info);
  }
  refreshingClass_ = false;
}

void ArtifactModelBase::RefreshUnlockedArtifactInfos() {
  for (ArtifactInfo* info : GetAllUnlockedArtifactInfos()) {
    info->RefreshInfo();
    AddBonus(*info);
  }
}

void ArtifactModelBase::RefreshBonusPerOwnedCardLevel() {
  BonusModel* bonuses = Bonuses();
  if (!bonuses) return;
  const int levels = PlayerHooks::Get().raidCardLevelsTotal();
  // With no card levels there is nothing to multiply, so both bonuses are withdrawn and not left
  // at their last value.
  if (levels < 1) {
    bonuses->RemoveBonus(goldPerOwnedCardLevelID, true);
    bonuses->RemoveBonus(damagePerOwnedCardLevelID, true);
    return;
  }
  // With a rate of 0.02 and 30 card levels the factor posted is 1 + 0.02 x 30 = 1.6. A rate at its
  // neutral value takes the bonus away instead.
  const ZVDouble damage = bonuses->GetBonus(BonusType::DamagePerOwnedCardLevel);
  if (damage == bonuses->GetBonusIdentity(BonusType::DamagePerOwnedCardLevel)) {
    bonuses->RemoveBonus(damagePerOwnedCardLevelID, true);
  } else {
    // A rate per card level, like the gold one below: 1 + rate x levels.
    bonuses->ModifyBonus(BonusType::AllDamage, ZVDouble::One + damage * ZVDouble(levels),
                         damagePerOwnedCardLevelID, true);
  }
  const ZVDouble gold = bonuses->GetBonus(BonusType::GoldPerOwnedCardLevel);
  bonuses->ModifyBonus(BonusType::GoldAll, ZVDouble::One + gold * ZVDouble(levels),
                       goldPerOwnedCardLevelID, true);
}

// Responds to bonuses that feed artifact figures. The new value is not used, because the refresh
// functions read it from the bonus model themselves.
void ArtifactModelBase::BonusChangedHandler(BonusType type, const ZVDouble&) {
  switch (type) {
    case BonusType::AllArtifactDamageEffect: RefreshArtifactsOfClass(BonusClass::Damage); break;
    case BonusType::AllArtifactGoldEffect: RefreshArtifactsOfClass(BonusClass::Gold); break;
    case BonusType::DamagePerOwnedCardLevel:
    case BonusType::GoldPerOwnedCardLevel: RefreshBonusPerOwnedCardLevel(); break;
    case BonusType::ArtifactEnchantmentBoost: RefreshUnlockedArtifactInfos(); break;
    default: break;
  }
  // The sources of these bonuses come from the kind's table, so they cannot be cases of the switch
  // and are compared here for each change.
  for (const ArtifactKind::PerOwnedBonus& bonus : kind_.perOwnedBonuses) {
    if (type == bonus.source) RefreshPerOwnedBonus(bonus);
  }
}

// The artifacts' own bonuses are posted first, since one of them may itself raise a class effect.
// The checks that follow then catch effects already active at load, whatever posted them, and skip
// the extra pass when they are neutral.
void ArtifactModelBase::SaveFileLoadedHandler() {
  RefreshNextArtifactCost();
  ApplyAllArtifactBonuses();
  BonusModel* bonuses = Bonuses();
  if (!bonuses) return;
  if (bonuses->GetBonus(BonusType::AllArtifactDamageEffect) > ZVDouble::One) {
    RefreshArtifactsOfClass(BonusClass::Damage);
  }
  if (bonuses->GetBonus(BonusType::AllArtifactGoldEffect) > ZVDouble::One) {
    RefreshArtifactsOfClass(BonusClass::Gold);
  }
  if (bonuses->GetBonus(BonusType::DamagePerOwnedCardLevel) > ZVDouble::Zero ||
      bonuses->GetBonus(BonusType::GoldPerOwnedCardLevel) > ZVDouble::Zero) {
    RefreshBonusPerOwnedCardLevel();
  }
  for (const ArtifactKind::PerOwnedBonus& bonus : kind_.perOwnedBonuses) {
    if (bonuses->GetBonus(bonus.source) > ZVDouble::One) RefreshPerOwnedBonus(bonus);
  }
}

