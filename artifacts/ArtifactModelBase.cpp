#include "artifacts/ArtifactModelBase.h"

#include <algorithm>
#include <exception>
#include <type_traits>

#include "artifacts/ArtifactHooks.h"
#include "artifacts/ArtifactModel.h"
#include "artifacts/SeasonalArtifactModel.h"
#include "data/InfoDocs.h"
#include "data/LocalizationModel.h"
#include "foundation/GameEvents.h"
#include "foundation/LoadChain.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/Log.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerHooks.h"
#include "player/model/PlayerModel.h"
#include "prestige/PrestigeHooks.h"
#include "prestige/PrestigeModel.h"
#include "server/ServerAPI.h"
#include "server/ServerLoadState.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "ui/NotificationModel.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"

namespace {

constexpr const char* kLog = "artifacts";

BonusModel* Bonuses() {
  return BonusModel::instance();
}

ArtifactID ReadId(const platform::Json& entry) {
  const std::string name = ZVTool::GetValueOrDefault<std::string>("artifact_id", entry, "None");
  return ParseEnum<ArtifactID>(name, false, false, ArtifactID::None);
}

std::string NameOf(ArtifactID id) {
  return std::string(EnumName(id));
}

}  // namespace

template <typename T>
ArtifactModelBase<T>::ArtifactModelBase() {
  // The HUD's relic counters follow what changes the artifacts a player can buy or enchant.
  constexpr bool seasonal = std::is_same_v<T, SeasonalArtifactModel>;
  auto changed = [] { ArtifactScreenEvents::ArtifactsChanged().Invoke(seasonal); };
  discoveredCountChangedDelegate.ConnectForever(changed);
  artifactDisenchantedDelegate.ConnectForever([changed](ArtifactInfo*) { changed(); });
  artifactEnchantedDelegate.ConnectForever([changed](ArtifactInfo*) { changed(); });
  artifactSalvagedDelegate.ConnectForever([changed](ArtifactInfo*) { changed(); });
  artifactUnlockedDelegate.ConnectForever([changed](ArtifactInfo*, bool) { changed(); });
  artifactBulkUnlockedDelegate.ConnectForever([changed](std::vector<ArtifactInfo*>) { changed(); });
  artifactBulkEnchantedDelegate.ConnectForever(
      [changed](std::vector<ArtifactInfo*>) { changed(); });
}

platform::Event<bool>& ArtifactScreenEvents::ArtifactsChanged() {
  static platform::Event<bool> changed;
  return changed;
}

template <typename T>
ArtifactModelBase<T>::~ArtifactModelBase() = default;

// ---------------------------------------------------------------------------------------------
// Lifecycle

template <typename T>
void ArtifactModelBase<T>::Awake() {
  ArtifactHooks& hooks = ArtifactHooks::Get();
  connections_.push_back(
      LoadChain::Join(LoadStep::SaveFileLoaded, [this] { SaveFileLoadedHandler(); }));
  if (BonusModel* bonuses = Bonuses()) {
    connections_.push_back(bonuses->bonusUpdatedDelegate.Connect(
        [this](BonusType type, ZVDouble value) { BonusChangedHandler(type, value); }));
  }
  if (OptionsController* options = OptionsController::instance()) {
    platform::Event<>& changed = DamageBonusType() == BonusType::SeasonalArtifactDamage
                                     ? options->UpgradeAmountSeasonalArtifactChangedDelegate
                                     : options->UpgradeAmountArtifactChangedDelegate;
    connections_.push_back(changed.Connect([this] { UpgradeAmountChangedHander(); }));
  }
  if (PlayerModel* player = PlayerModel::instance()) {
    connections_.push_back(player->wallet().RelicChangedDelegate.Connect(
        [this](ZVDouble v) { RelicChangedHandler(v); }));
    connections_.push_back(player->PlayerSyncedToServerDelegate.Connect(
        [this] { PerformDelayedDisenchantOrSalvage(); }));
  }
  connections_.push_back(hooks.connectRaidCardLevelUp([this] { RefreshBonusPerOwnedCardLevel(); }));
  connections_.push_back(
      hooks.connectRaidDecksValidated([this] { RefreshBonusPerOwnedCardLevel(); }));
  connections_.push_back(GameEvents::Prestige().Connect([this] { PrestigeHandler(); }));
  connections_.push_back(hooks.connectAccountSynced([this] { AccountSyncedHandler(); }));
  allParsedArtifactInfos = ParseArtifactInfoDoc();
  ParseArtifactCostInfoDoc();
}

template <typename T>
void ArtifactModelBase<T>::Start() {
  UpdateChallengeTournamentArtifactPools();
}

template <typename T>
void ArtifactModelBase<T>::OnDestroy() {
  connections_.clear();
  hookFills_.clear();
}

// ---------------------------------------------------------------------------------------------
// Records and counts

template <typename T>
ArtifactInfo* ArtifactModelBase<T>::GetArtifactInfo(ArtifactID id) const {
  auto found = allArtifactInfos.find(id);
  return found == allArtifactInfos.end() ? nullptr : found->second.get();
}

template <typename T>
std::vector<ArtifactInfo*> ArtifactModelBase<T>::InOrder(const std::set<ArtifactID>& ids) const {
  std::vector<ArtifactInfo*> out;
  for (const auto& [id, info] : allArtifactInfos) {
    if (ids.count(id)) out.push_back(info.get());
  }
  return out;
}

template <typename T>
std::vector<ArtifactInfo*> ArtifactModelBase<T>::GetAllArtifactInfos() const {
  std::vector<ArtifactInfo*> out;
  for (const auto& [id, info] : allArtifactInfos) out.push_back(info.get());
  return out;
}

template <typename T>
std::vector<ArtifactInfo*> ArtifactModelBase<T>::GetAllUnlockedArtifactInfos() const {
  return InOrder(allUnlockedArtifactInfos);
}

template <typename T>
std::vector<ArtifactInfo*> ArtifactModelBase<T>::GetAllSalvagedArtifactInfos() const {
  return InOrder(allSalvagedArtifactInfos);
}

template <typename T>
std::vector<ArtifactInfo*> ArtifactModelBase<T>::GetAllUnlockedArtifactInfosSorted() const {
  std::vector<ArtifactInfo*> out = GetAllUnlockedArtifactInfos();
  auto index = [this](ArtifactID id) {
    auto found = artifactIdIndexMap.find(id);
    return found == artifactIdIndexMap.end() ? 0 : found->second;
  };
  std::stable_sort(out.begin(), out.end(), [&](ArtifactInfo* a, ArtifactInfo* b) {
    if (a->Favourite != b->Favourite) return a->Favourite;
    return index(a->artifactID) < index(b->artifactID);
  });
  return out;
}

template <typename T>
ArtifactID ArtifactModelBase<T>::GetArtifactID(BonusType type) const {
  // Document order is the row order of artifactIdIndexMap.
  std::vector<std::pair<int, ArtifactID>> rows;
  for (const auto& [id, row] : artifactIdIndexMap) rows.emplace_back(row, id);
  std::sort(rows.begin(), rows.end());
  for (const auto& [row, id] : rows) {
    if (ArtifactInfo* info = GetArtifactInfo(id); info && info->bonusType == type) return id;
  }
  return ArtifactID::None;
}

template <typename T>
int ArtifactModelBase<T>::enchantedArtifactCount() const {
  int count = 0;
  for (ArtifactInfo* info : GetAllUnlockedArtifactInfos()) count += info->IsEnchanted() ? 1 : 0;
  return count;
}

template <typename T>
int ArtifactModelBase<T>::enchantedOrDisenchantedArtifactCount() const {
  int count = 0;
  for (ArtifactInfo* info : GetAllUnlockedArtifactInfos()) {
    count += info->IsEnchanted() || info->IsDisenchanted() ? 1 : 0;
  }
  return count;
}

template <typename T>
int ArtifactModelBase<T>::GetSalvagedOrDisenchantedCount() const {
  int count = 0;
  for (const auto& [id, info] : allArtifactInfos) {
    count += allSalvagedArtifactInfos.count(id) || info->IsDisenchanted() ? 1 : 0;
  }
  return count;
}

template <typename T>
int ArtifactModelBase<T>::GetSalvagedCount() const {
  return std::max(0, discoveredArtifactCount - unlockedArtifactCount());
}

template <typename T>
bool ArtifactModelBase<T>::IsArtifactSalvaged(const ArtifactInfo& info) const {
  return allSalvagedArtifactInfos.count(info.artifactID) > 0;
}

template <typename T>
bool ArtifactModelBase<T>::IsUnlocked(const ArtifactInfo& info) const {
  return allUnlockedArtifactInfos.count(info.artifactID) > 0;
}

template <typename T>
int ArtifactModelBase<T>::GetActiveArtifactCount() const {
  int count = 0;
  for (const auto& [id, info] : allArtifactInfos) count += info->IsActive ? 1 : 0;
  return count;
}

template <typename T>
void ArtifactModelBase<T>::UpdateEnchantedArtifactCount() {
  int count = 0;
  for (const auto& [id, info] : allArtifactInfos) {
    count += info->IsEnchanted() || info->IsDisenchanted() ? 1 : 0;
  }
  discoveredEnchantArtifactCount = count;
}

template <typename T>
bool ArtifactModelBase<T>::HasDiscoverableArtifacts() const {
  return !allArtifactInfos.empty() &&
         discoveredArtifactCount < static_cast<int>(allArtifactInfos.size());
}

template <typename T>
bool ArtifactModelBase<T>::HasCompletedCollection() const {
  if (HasDiscoverableArtifacts()) return false;
  for (ArtifactInfo* info : GetAllUnlockedArtifactInfos()) {
    if (info->enchantmentPool != -1 && info->enchantmentLevel < 1) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// List synchronisation

template <typename T>
void ArtifactModelBase<T>::SyncArtifactList(std::function<void(bool)> callback) {
  if (!ServerLoadState::Get().isPlayerRegistered()) {
    // Nothing can be read before registration; a caller waiting on the answer still hears it.
    if (callback) callback(false);
    return;
  }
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
        if (callback) callback(ok);
        artifactsSyncedDelegate.Invoke();
      },
      this);
}

template <typename T>
void ArtifactModelBase<T>::ReadArtifactServerListAndUpdate(const platform::Json* saveDict,
                                                           const std::string& listKey) {
  if (!saveDict) {
    platform::LogError(kLog, "Cannot LoadFromServer: saveDict is null.");
    return;
  }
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
      before[id] = {info->level, info->enchantmentLevel, info->IsDisenchanted()};
      info->ResetArtifact();
    }
    RemoveAllArtifactBonuses();
    allUnlockedArtifactInfos.clear();
    allSalvagedArtifactInfos.clear();
    for (const platform::Json& entry : list) {
      if (!entry.is_object()) {
        platform::LogError(kLog, "Artifact list entry is not a dictionary");
        continue;
      }
      const ArtifactID id = ReadId(entry);
      ArtifactInfo* info = GetArtifactInfo(id);
      if (!info) {
        platform::LogError(
            kLog, "Artifact info is null for ArtifactID: " +
                      ZVTool::GetValueOrDefault<std::string>("artifact_id", entry, "None"));
        continue;
      }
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
      if (info->savedLevel > ZVDouble::Zero && unconfirmed > ZVDouble::Zero) {
        info->level = info->savedLevel + unconfirmed;
      }
      info->RefreshInfo();
      if (info->isUnlocked()) {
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
    discoveredArtifactCount = static_cast<int>(list.size());
    discoveredCountChangedDelegate.Invoke();
    if (!ServerLoadState::Get().isGameLoaded()) return;
    for (auto& [id, info] : allArtifactInfos) {
      auto was = before.find(id);
      if (was == before.end()) {
        platform::LogError(kLog, "key not found: " + NameOf(id));
        continue;
      }
      const Before& b = was->second;
      if (b.level.isZero() && info->level > ZVDouble::Zero) {
        artifactUnlockedDelegate.Invoke(info.get(), true);
      } else if (b.level > ZVDouble::Zero && info->level.isZero()) {
        artifactSalvagedDelegate.Invoke(info.get());
      } else if (b.level != info->level) {
        artifactChangedDelegate.Invoke(info.get());
      }
      if (b.enchantmentLevel == 0 && info->enchantmentLevel > 0) {
        artifactEnchantedDelegate.Invoke(info.get());
      }
      if (b.disenchanted && !info->IsDisenchanted()) artifactEnchantedDelegate.Invoke(info.get());
      if (!b.disenchanted && info->IsDisenchanted()) {
        artifactDisenchantedDelegate.Invoke(info.get());
      }
    }
  } catch (const std::exception& error) {
    platform::LogError(kLog, error.what());
  }
}

template <typename T>
void ArtifactModelBase<T>::RemoveAllArtifacts() {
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
    bonuses->RemoveBonus(AllArtifactDamageBonusID(), true);
  }
  RefreshDamagePerOwnedCountBonuses();
}

// ---------------------------------------------------------------------------------------------
// Saves (both models share the format)

template <typename T>
void ArtifactModelBase<T>::LoadRecordsFromSave(const platform::Json& savedInfos, bool refreshAll) {
  ++listGeneration_;
  allArtifactInfos.clear();
  allUnlockedArtifactInfos.clear();
  allSalvagedArtifactInfos.clear();
  allFavouritedArtifacts.clear();
  for (const auto& [id, parsed] : allParsedArtifactInfos) {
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
      if (refreshAll) {
        info->RefreshInfo();
      } else {
        info->RefreshBonusInfo();
        info->RefreshCostInfo();
      }
      if (info->isUnlocked()) allUnlockedArtifactInfos.insert(id);
    }
  }
  UpdateEnchantedArtifactCount();
  RefreshFavourites();
}

template <typename T>
platform::Json ArtifactModelBase<T>::SaveRecords() const {
  platform::Json out = platform::Json::object();
  for (const auto& [id, info] : allArtifactInfos) out[NameOf(id)] = info->GetSaveDict();
  return out;
}

// ---------------------------------------------------------------------------------------------
// Prices and pools

template <typename T>
ZVDouble ArtifactModelBase<T>::GetArtifactRelicCost(int artifactCount) const {
  if (artifactCount >= 1 && artifactCount <= static_cast<int>(artifactCosts.size())) {
    return artifactCosts[artifactCount - 1];
  }
  platform::LogError(kLog, "Invalid artifactCount received: " + std::to_string(artifactCount));
  // Past the list nothing is left to buy: 0 keeps CanAffordArtifact false.
  return ZVDouble::Zero;
}

template <typename T>
void ArtifactModelBase<T>::RefreshNextArtifactCost() {
  const int next = PaidSteps() + 1;
  nextArtifactCost =
      next <= static_cast<int>(artifactCosts.size()) ? GetArtifactRelicCost(next) : ZVDouble::Zero;
  nextArtifactCostUpdatedDelegate.Invoke();
}

template <typename T>
bool ArtifactModelBase<T>::CanAffordArtifact() const {
  return nextArtifactCost > ZVDouble::Zero && GetCurrency() >= nextArtifactCost;
}

template <typename T>
bool ArtifactModelBase<T>::CanDiscoverAndAffordArtifact() const {
  return HasDiscoverableArtifacts() && CanAffordArtifact();
}

template <typename T>
int ArtifactModelBase<T>::GetNumberOfNextPurchasableArtifacts() const {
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

template <typename T>
ZVDouble ArtifactModelBase<T>::GetBulkCostOfNextPurchasableArtifacts(int count) const {
  ZVDouble total;
  const int m = PaidSteps();
  for (int step = m + 1; step <= m + count; ++step) total = total + GetArtifactRelicCost(step);
  return total;
}

template <typename T>
ZVDouble ArtifactModelBase<T>::GetLifetimeRelics() const {
  ZVDouble total = GetCurrency();
  for (ArtifactInfo* info : GetAllUnlockedArtifactInfos()) total = total + info->relicsSpent;
  const int steps = std::min(PaidSteps(), static_cast<int>(artifactCosts.size()));
  for (int i = 0; i < steps; ++i) total = total + artifactCosts[i];
  return total;
}

template <typename T>
void ArtifactModelBase<T>::UpdateArtifactCostIfABTest() {
  if (ArtifactHooks::Get().playerGroup() != "artifactCostA") return;
  InfoDoc doc = InfoDocs::GetInfoDoc("ArtifactCostInfo_A");
  if (doc.GetRowCount() == 0) return;
  artifactCosts.clear();
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    ZVDouble cost;
    if (!doc.TryGetCell(row, "RelicCost", cost, false)) {
      platform::LogError(kLog, "Error parsing ArtifactCost InfoDoc on line " + std::to_string(row));
      return;
    }
    artifactCosts.push_back(cost);
  }
  RefreshNextArtifactCost();
}

template <typename T>
void ArtifactModelBase<T>::OnArtifactPoolsParsed(int discoveryPool, int enchantmentPool) {
  MinDiscoveryPool = std::min(MinDiscoveryPool, discoveryPool);
  MaxDiscoveryPool = std::max(MaxDiscoveryPool, discoveryPool);
  ++ArtifactsPerDiscoveryPool[discoveryPool];
  MinEnchantmentPool = std::min(MinEnchantmentPool, enchantmentPool);
  MaxEnchantmentPool = std::max(MaxEnchantmentPool, enchantmentPool);
  ++ArtifactsPerEnchantmentPool[enchantmentPool];
}

template <typename T>
void ArtifactModelBase<T>::UpdateArtifactPoolInfos() {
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

template <typename T>
void ArtifactModelBase<T>::UpdateChallengeTournamentArtifactPools() {
  ArtifactHooks& hooks = ArtifactHooks::Get();
  if (!ZVConst::IsInChallengeMode() || hooks.challengeTournamentTypeId().empty() ||
      hooks.wasInChallengeModeBefore()) {
    return;
  }
  ChallengeTournamentDiscoveryPools = ParseChallengeTournamentArtifactPools();
  UpdateArtifactPoolInfos();
}

template <typename T>
int ArtifactModelBase<T>::GetChallengeTournamentDiscoveryPool(ArtifactID id) const {
  auto found = ChallengeTournamentDiscoveryPools.find(id);
  return found == ChallengeTournamentDiscoveryPools.end() ? -1 : found->second;
}

template <typename T>
bool ArtifactModelBase<T>::IsArtifactDiscoverable(const ArtifactInfo& info) const {
  return !IsUnlocked(info) && !IsArtifactSalvaged(info) && info.GetDiscoveryPool() >= 0;
}

template <typename T>
bool ArtifactModelBase<T>::IsArtifactEnchantable(const ArtifactInfo& info) const {
  return !info.IsEnchanted() && !info.IsDisenchanted() && info.enchantmentPool >= 0;
}

template <typename T>
int ArtifactModelBase<T>::GetCurrentArtifactDiscoveryPool() const {
  int current = MaxDiscoveryPool;
  for (ArtifactInfo* info : GetAllArtifactInfos()) {
    const int pool = info->GetDiscoveryPool();
    if (IsArtifactDiscoverable(*info) && pool <= current) current = pool;
  }
  return current;
}

template <typename T>
int ArtifactModelBase<T>::GetCurrentArtifactEnchantmentPool() const {
  int current = MaxEnchantmentPool;
  for (ArtifactInfo* info : GetAllArtifactInfos()) {
    if (IsArtifactEnchantable(*info) && info->enchantmentPool <= current) {
      current = info->enchantmentPool;
    }
  }
  return current;
}

template <typename T>
std::vector<ArtifactInfo*> ArtifactModelBase<T>::GetArtifactsInDiscoveryPool(int pool) const {
  std::vector<ArtifactInfo*> out;
  for (ArtifactInfo* info : GetAllArtifactInfos()) {
    if (info->GetDiscoveryPool() == pool) out.push_back(info);
  }
  return out;
}

template <typename T>
std::vector<ArtifactInfo*> ArtifactModelBase<T>::GetArtifactsInEnchantmentPool(int pool) const {
  std::vector<ArtifactInfo*> out;
  for (ArtifactInfo* info : GetAllArtifactInfos()) {
    if (info->enchantmentPool == pool) out.push_back(info);
  }
  return out;
}

template <typename T>
std::vector<ArtifactInfo*> ArtifactModelBase<T>::GetNextDiscoveryPoolArtifacts() const {
  for (int pool = GetCurrentArtifactDiscoveryPool() + 1; pool <= MaxDiscoveryPool; ++pool) {
    std::vector<ArtifactInfo*> list = GetArtifactsInDiscoveryPool(pool);
    for (ArtifactInfo* info : list) {
      if (IsArtifactDiscoverable(*info)) return list;
    }
  }
  return {};
}

template <typename T>
std::vector<ArtifactInfo*> ArtifactModelBase<T>::GetNextEnchantmentPoolArtifacts() const {
  for (int pool = GetCurrentArtifactEnchantmentPool() + 1; pool <= MaxEnchantmentPool; ++pool) {
    std::vector<ArtifactInfo*> list = GetArtifactsInEnchantmentPool(pool);
    for (ArtifactInfo* info : list) {
      if (IsArtifactEnchantable(*info)) return list;
    }
  }
  return {};
}

template <typename T>
int ArtifactModelBase<T>::GetNumDiscoveredArtifacts(int pool) const {
  int count = 0;
  for (ArtifactInfo* info : GetArtifactsInDiscoveryPool(pool)) {
    count += IsUnlocked(*info) || IsArtifactSalvaged(*info) ? 1 : 0;
  }
  return count;
}

template <typename T>
int ArtifactModelBase<T>::GetNumEnchantedArtifacts(int pool) const {
  int count = 0;
  for (ArtifactInfo* info : GetArtifactsInEnchantmentPool(pool)) {
    count += info->IsEnchanted() || info->IsDisenchanted() ? 1 : 0;
  }
  return count;
}

template <typename T>
int ArtifactModelBase<T>::GetNumArtifactsInDiscoveryPool(int pool) const {
  auto size = ArtifactsPerDiscoveryPool.find(pool);
  return size == ArtifactsPerDiscoveryPool.end() ? 0 : size->second;
}

template <typename T>
int ArtifactModelBase<T>::GetNumArtifactsInEnchantmentPool(int pool) const {
  auto size = ArtifactsPerEnchantmentPool.find(pool);
  return size == ArtifactsPerEnchantmentPool.end() ? 0 : size->second;
}

template <typename T>
int ArtifactModelBase<T>::GetNumArtifactsToEnchant() const {
  const int pool = GetCurrentArtifactEnchantmentPool();
  return GetNumArtifactsInEnchantmentPool(pool) - GetNumEnchantedArtifacts(pool);
}

template <typename T>
int ArtifactModelBase<T>::GetNumArtifactsToDiscover() const {
  const int pool = GetCurrentArtifactDiscoveryPool();
  auto size = ArtifactsPerDiscoveryPool.find(pool);
  int discovered = 0;
  for (ArtifactInfo* info : GetArtifactsInDiscoveryPool(pool)) {
    discovered += IsUnlocked(*info) || IsArtifactSalvaged(*info) ? 1 : 0;
  }
  return (size == ArtifactsPerDiscoveryPool.end() ? 0 : size->second) - discovered;
}

template <typename T>
int ArtifactModelBase<T>::GetAvailableArtifactCount() const {
  return static_cast<int>(allArtifactInfos.size()) - unlockedArtifactCount();
}

template <typename T>
int ArtifactModelBase<T>::GetAvailableEnchantCount() const {
  int count = 0;
  for (ArtifactInfo* info : GetAllUnlockedArtifactInfos()) {
    count += info->CanEnchant() && !info->IsDisenchanted() ? 1 : 0;
  }
  return count;
}

template <typename T>
bool ArtifactModelBase<T>::CanDiscoverEnchant() const {
  return !HasDiscoverableArtifacts() && GetSalvagedCount() == 0 && HasRemainingEnchants();
}

template <typename T>
int ArtifactModelBase<T>::GetMaxEnchantCount() const {
  int count = 0;
  for (const auto& [id, info] : allArtifactInfos) count += info->enchantmentPool != -1 ? 1 : 0;
  return count;
}

template <typename T>
bool ArtifactModelBase<T>::DidDiscoverAll() const {
  return discoveredArtifactCount >= static_cast<int>(allArtifactInfos.size());
}

// ---------------------------------------------------------------------------------------------
// Purchases

template <typename T>
void ArtifactModelBase<T>::Toast(const std::string& textId) const {
  if (NotificationModel* toasts = NotificationModel::instance()) {
    toasts->ShowNotification(LocalizationModel::GetLocalizedString(textId), 5);
  }
}

template <typename T>
void ArtifactModelBase<T>::Alert(const std::string& textId, const std::string& errorCode) const {
  const std::string text = LocalizationModel::GetLocalizedString(textId) + " (" + errorCode + ")";
  platform::LogError(kLog, text);
  if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel("ERROR", text);
}

template <typename T>
void ArtifactModelBase<T>::BuyArtifact(ArtifactID artifactID, Success success, Failure failure) {
  Purchase(PurchaseKind::Discovery, artifactID, std::move(success), std::move(failure));
}

template <typename T>
void ArtifactModelBase<T>::BuyEnchantment(ArtifactID artifactID, Success success, Failure failure) {
  Purchase(PurchaseKind::Enchantment, artifactID, std::move(success), std::move(failure));
}

template <typename T>
void ArtifactModelBase<T>::Purchase(PurchaseKind kind, ArtifactID requested, Success success,
                                    Failure failure) {
  const bool discovery = kind == PurchaseKind::Discovery;
  if (!CanAffordArtifact()) {
    Toast(discovery ? "NOT_ENOUGH_RELICS_1" : "NOT_ENOUGH_RELICS");
    if (failure) failure("");
    return;
  }
  const int block = ScreenBlocker::Add(true, 0.5f);
  auto reply = [this, kind, requested, block, success = std::move(success),
                failure = std::move(failure)](const ServerResponse& response) {
    ScreenBlocker::Remove(block);
    if (!response.IsSuccess) {
      PurchaseFailed(kind, false, response, failure);
      return;
    }
    if (!response.data.is_object() || !response.data.contains("artifact") ||
        !response.data["artifact"].is_object()) {
      // The server may have charged: take its counters and its list, and tell the caller.
      platform::LogError(kLog, "Artifact purchase reply without \"artifact\"");
      SyncCurrency(response.data);
      SyncArtifactList();
      if (failure) failure("");
      return;
    }
    ApplyPurchaseReply(kind, requested, response, success);
  };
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

template <typename T>
void ArtifactModelBase<T>::ApplyPurchaseReply(PurchaseKind kind, ArtifactID requested,
                                              const ServerResponse& response,
                                              const Success& success) {
  const platform::Json& entry = response.data["artifact"];
  const ArtifactID id = ReadId(entry);
  ArtifactInfo* info = GetArtifactInfo(id);
  if (!info) {
    platform::LogError(kLog, "Artifact Info not found: " + NameOf(requested));
    SyncCurrency(response.data);
    SyncArtifactList();
    return;
  }
  const bool discovery = kind == PurchaseKind::Discovery;
  info->level = info->savedLevel = ZVTool::GetValueOrDefault<ZVDouble>("level", entry, ZVDouble());
  info->savedRelicsSpent = ZVTool::GetValueOrDefault<ZVDouble>("relics_spent", entry, ZVDouble());
  if (!discovery) {
    info->enchantmentLevel = info->savedEnchantmentLevel =
        ZVTool::GetValueOrDefault<double>("enchantment_level", entry, 0.0);
    info->disenchantmentDate = info->savedDisenchantmentDate = DateTime::MinValue;
  }
  info->RefreshInfo();
  AddBonus(*info);
  if (discovery) allUnlockedArtifactInfos.insert(id);
  RefreshDamagePerOwnedCountBonuses();
  UpdateEnchantedArtifactCount();
  if (allSalvagedArtifactInfos.count(requested) && (!discovery || !info->IsDisenchanted())) {
    allSalvagedArtifactInfos.erase(requested);
  }
  if (discovery && requested == ArtifactID::None) {
    ArtifactHooks::Get().logFirstArtifact();
    ++discoveredArtifactCount;
    discoveredCountChangedDelegate.Invoke();
  }
  SyncCurrency(response.data);
  RefreshNextArtifactCost();
  if (discovery) {
    RefreshFavourites();
    PostUnlockArtifactProcesses(id);
  }
  PrestigeHooks::Get().markProfileCacheInvalid();
  if (discovery) {
    artifactUnlockedDelegate.Invoke(info, false);
  } else {
    artifactEnchantedDelegate.Invoke(info);
  }
  if (success) success(id);
  ArtifactHooks::Get().logResourceSink(
      AnalyticResourceType(), static_cast<double>(nextArtifactCost), AnalyticResourceItemType(),
      (discovery ? "Unlock." : "Enchant.") + NameOf(id));
}

template <typename T>
void ArtifactModelBase<T>::BuyBulkArtifact(BulkSuccess success, Failure failure) {
  BulkPurchase(PurchaseKind::Discovery, std::move(success), std::move(failure));
}

template <typename T>
void ArtifactModelBase<T>::BuyBulkEnchantment(BulkSuccess success, Failure failure) {
  BulkPurchase(PurchaseKind::Enchantment, std::move(success), std::move(failure));
}

template <typename T>
void ArtifactModelBase<T>::BulkPurchase(PurchaseKind kind, BulkSuccess success, Failure failure) {
  const int block = ScreenBlocker::Add(true, 0.5f);
  auto reply = [this, kind, block, success = std::move(success),
                failure = std::move(failure)](const ServerResponse& response) {
    ScreenBlocker::Remove(block);
    if (!response.IsSuccess) {
      PurchaseFailed(kind, true, response, failure);
      return;
    }
    if (!response.data.is_object() || !response.data.contains("artifacts") ||
        !response.data["artifacts"].is_array()) {
      platform::LogError(kLog, "Bulk artifact reply without \"artifacts\"");
      SyncCurrency(response.data);
      SyncArtifactList();
      if (failure) failure("");
      return;
    }
    ApplyBulkReply(kind, response, success);
  };
  if (kind == PurchaseKind::Discovery) {
    ServerAPI::BulkArtifactPurchase(ServerPathURL(), std::move(reply), this);
  } else {
    ServerAPI::BulkArtifactEnchant(ServerPathURL(), std::move(reply), this);
  }
}

template <typename T>
void ArtifactModelBase<T>::ApplyBulkReply(PurchaseKind kind, const ServerResponse& response,
                                          const BulkSuccess& success) {
  const bool discovery = kind == PurchaseKind::Discovery;
  const platform::Json& list = response.data["artifacts"];
  std::vector<ArtifactInfo*> result;
  for (const platform::Json& entry : list) {
    if (!entry.is_object()) continue;
    const ArtifactID id = ReadId(entry);
    ArtifactInfo* info = GetArtifactInfo(id);
    if (!info) {
      // One unknown entry must not cost the player the others the server granted.
      platform::LogError(kLog,
                         std::string(discovery ? "Artifact Info not found in bulk discovery: "
                                               : "Artifact Info not found: ") +
                             ZVTool::GetValueOrDefault<std::string>("artifact_id", entry, "None"));
      continue;
    }
    info->level = info->savedLevel =
        ZVTool::GetValueOrDefault<ZVDouble>("level", entry, ZVDouble());
    info->savedRelicsSpent = ZVTool::GetValueOrDefault<ZVDouble>("relics_spent", entry, ZVDouble());
    if (!discovery) {
      info->enchantmentLevel = info->savedEnchantmentLevel =
          ZVTool::GetValueOrDefault<double>("enchantment_level", entry, 0.0);
      info->disenchantmentDate = info->savedDisenchantmentDate = DateTime::MinValue;
    }
    info->RefreshInfo();
    AddBonus(*info);
    if (discovery) {
      allUnlockedArtifactInfos.insert(id);
      if (!info->IsDisenchanted()) allSalvagedArtifactInfos.erase(id);
      ++discoveredArtifactCount;
    } else {
      allSalvagedArtifactInfos.erase(id);
    }
    result.push_back(info);
  }
  RefreshDamagePerOwnedCountBonuses();
  UpdateEnchantedArtifactCount();
  if (discovery && !list.empty()) discoveredCountChangedDelegate.Invoke();
  SyncCurrency(response.data);
  RefreshNextArtifactCost();
  if (discovery) {
    RefreshFavourites();
    std::vector<ArtifactID> ids;
    for (ArtifactInfo* info : result) ids.push_back(info->artifactID);
    PostUnlockBulkArtifactProcesses(ids);
  }
  PrestigeHooks::Get().markProfileCacheInvalid();
  if (discovery) {
    artifactBulkUnlockedDelegate.Invoke(result);
  } else {
    artifactBulkEnchantedDelegate.Invoke(result);
  }
  if (success) success(result);
  for (ArtifactInfo* info : result) {
    ArtifactHooks::Get().logResourceSink(
        AnalyticResourceType(), static_cast<double>(nextArtifactCost), AnalyticResourceItemType(),
        (discovery ? "Unlock." : "Enchant.") + NameOf(info->artifactID));
  }
}

template <typename T>
void ArtifactModelBase<T>::PurchaseFailed(PurchaseKind kind, bool bulk,
                                          const ServerResponse& response, const Failure& failure) {
  SyncArtifactList();
  const std::string& code = response.ErrorCode;
  const bool enchantBulk = bulk && kind == PurchaseKind::Enchantment;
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

template <typename T>
bool ArtifactModelBase<T>::ClientSideUpgrade(ArtifactID id, ZVDouble& upgradeCost,
                                             bool useFavouriteCalc) {
  upgradeCost = ZVDouble::Zero;
  ArtifactInfo* info = GetArtifactInfo(id);
  if (!info || !IsUnlocked(*info) || info->isMaxed()) return false;
  const ZVDouble levels = useFavouriteCalc ? info->favouriteUpgradeLevel : info->multiUpgradeLevels;
  upgradeCost = useFavouriteCalc ? info->favouriteUpgradeCost : info->multiUpgradeCost;
  if (!(levels > ZVDouble::Zero) || !CanSpendCurrency(upgradeCost)) return false;
  queuedArtifactUpgrades[id] = queuedArtifactUpgrades[id] + levels;
  queuedUpgradeCost = queuedUpgradeCost + upgradeCost;
  info->level = info->level + levels;
  info->relicsSpent = info->relicsSpent + upgradeCost;
  info->RefreshInfo();
  AddBonus(*info);
  return true;
}

template <typename T>
void ArtifactModelBase<T>::ScheduleUpgradeSend() {
  if (!pendingArtifactUpgrades.empty() || this->IsInvoking(kUpgradeCallName)) return;
  this->Invoke(kUpgradeCallName, ServerVarsModel::artifactUpgradeServerTime,
               [this] { UpgradeArtifactServerCall(); });
}

template <typename T>
void ArtifactModelBase<T>::UpgradeArtifact(ArtifactID id) {
  ZVDouble cost;
  if (!ClientSideUpgrade(id, cost, false)) return;
  SpendCurrency(cost, true);
  artifactUpgradeQueuedDelegate.Invoke(GetArtifactInfo(id));
  ScheduleUpgradeSend();
}

template <typename T>
void ArtifactModelBase<T>::UpgradeMultiArtifacts(const std::vector<ArtifactID>& ids) {
  std::vector<ArtifactID> kept;
  for (ArtifactID id : ids) {
    ZVDouble cost;
    if (!ClientSideUpgrade(id, cost, true)) continue;
    kept.push_back(id);
    SpendCurrency(cost, false);
  }
  if (kept.empty()) return;
  if (PlayerModel* player = PlayerModel::instance()) {
    if (DamageBonusType() == BonusType::SeasonalArtifactDamage) {
      player->wallet().BroadCastSeasonalRelicsChanged();
    } else {
      player->wallet().BroadCastRelicsChanged();
    }
  }
  artifactMultiUpgradeQueuedDelegate.Invoke(kept);
  ScheduleUpgradeSend();
}

template <typename T>
void ArtifactModelBase<T>::UpgradeArtifactServerCall() {
  if (queuedArtifactUpgrades.empty() || !pendingArtifactUpgrades.empty()) return;
  platform::Json body = platform::Json::object();
  for (const auto& [id, levels] : queuedArtifactUpgrades) body[NameOf(id)] = levels.ToString("40");
  pendingArtifactUpgrades = std::move(queuedArtifactUpgrades);
  pendingUpgradeCost = queuedUpgradeCost;
  queuedArtifactUpgrades.clear();
  queuedUpgradeCost = ZVDouble::Zero;
  ServerAPI::ArtifactUpgrade(
      body, ServerPathURL(), [this](const ServerResponse& reply) { UpgradeReplied(reply); }, this);
}

template <typename T>
void ArtifactModelBase<T>::UpgradeReplied(const ServerResponse& reply) {
  if (reply.IsSuccess) {
    const platform::Json* list = reply.data.is_object() && reply.data.contains("artifact_upgrades")
                                     ? &reply.data["artifact_upgrades"]
                                     : nullptr;
    if (list && list->is_array()) {
      for (const platform::Json& entry : *list) {
        if (!entry.is_object()) continue;
        const ArtifactID id = ReadId(entry);
        ArtifactInfo* info = GetArtifactInfo(id);
        if (!info) {
          // Skipped: the others are confirmed and the queue must keep moving.
          platform::LogError(
              kLog, "Artifact Info not found: " +
                        ZVTool::GetValueOrDefault<std::string>("artifact_id", entry, "None"));
          continue;
        }
        const ZVDouble before = info->savedRelicsSpent;
        info->savedLevel = ZVTool::GetValueOrDefault<ZVDouble>("level", entry, ZVDouble());
        info->savedRelicsSpent =
            ZVTool::GetValueOrDefault<ZVDouble>("relics_spent", entry, ZVDouble());
        ArtifactHooks::Get().logResourceSink(AnalyticResourceType(),
                                             static_cast<double>(info->savedRelicsSpent - before),
                                             AnalyticResourceItemType(), "Upgrade." + NameOf(id));
        artifactUpgradedDelegate.Invoke(info);
      }
    } else {
      platform::LogError(kLog, "Artifact upgrade reply without \"artifact_upgrades\"");
    }
    pendingArtifactUpgrades.clear();
    pendingUpgradeCost = ZVDouble::Zero;
    if (queuedArtifactUpgrades.empty()) {
      SyncCurrency(reply.data);
    } else {
      ScheduleUpgradeSend();
    }
    return;
  }
  std::set<ArtifactID> touched;
  for (const auto& [id, levels] : queuedArtifactUpgrades) touched.insert(id);
  for (const auto& [id, levels] : pendingArtifactUpgrades) touched.insert(id);
  for (ArtifactID id : touched) {
    ArtifactInfo* info = GetArtifactInfo(id);
    if (!info) continue;
    info->level = info->savedLevel;
    info->relicsSpent = info->savedRelicsSpent;
    info->RefreshInfo();
    AddBonus(*info);
    artifactChangedDelegate.Invoke(info);
  }
  AddCurrency(pendingUpgradeCost + queuedUpgradeCost, true);
  queuedArtifactUpgrades.clear();
  pendingArtifactUpgrades.clear();
  queuedUpgradeCost = pendingUpgradeCost = ZVDouble::Zero;
  SyncArtifactList();
  if (reply.ErrorCode.find("409") != std::string::npos) {
    Toast("NOT_ENOUGH_RELICS_4");
  } else {
    Alert("UNABLE_TO_UPGRADE_ARTIFACT", reply.ErrorCode);
  }
}

// ---------------------------------------------------------------------------------------------
// Favourites and cost figures

template <typename T>
void ArtifactModelBase<T>::RefreshAllArtifactCostInfo() {
  std::vector<ArtifactInfo*> owned = GetAllUnlockedArtifactInfos();
  for (ArtifactInfo* info : owned) {
    info->RefreshCostInfo();
    artifactChangedDelegate.Invoke(info);
  }
  int split = 1;
  if (IsOptionPercentageUpgrade()) {
    split = 0;
    for (ArtifactInfo* info : InOrder(allFavouritedArtifacts)) {
      split += !info->isMaxed() && !info->enforceMinUpgrade ? 1 : 0;
    }
  }
  for (ArtifactInfo* info : owned) info->RefreshFavouriteCost(split);
}

template <typename T>
void ArtifactModelBase<T>::RefreshFavourites() {
  allFavouritedArtifacts.clear();
  for (ArtifactInfo* info : GetAllUnlockedArtifactInfos()) {
    if (info->level > ZVDouble::Zero && info->Favourite) {
      allFavouritedArtifacts.insert(info->artifactID);
    }
  }
  RefreshAllArtifactCostInfo();
  artifactFavouriteAllCostChangedDelegate.Invoke();
}

template <typename T>
std::vector<ArtifactInfo*> ArtifactModelBase<T>::GetAllFavouritedUnlockedArtifactsSorted() const {
  std::vector<ArtifactInfo*> out = InOrder(allFavouritedArtifacts);
  auto index = [this](ArtifactID id) {
    auto found = artifactIdIndexMap.find(id);
    return found == artifactIdIndexMap.end() ? 0 : found->second;
  };
  std::stable_sort(out.begin(), out.end(), [&](ArtifactInfo* a, ArtifactInfo* b) {
    if (a->enforceMinUpgradeFav != b->enforceMinUpgradeFav) return !a->enforceMinUpgradeFav;
    return index(a->artifactID) < index(b->artifactID);
  });
  return out;
}

template <typename T>
ZVDouble ArtifactModelBase<T>::GetUpgradeAllFavouriteCost() const {
  ZVDouble total;
  for (ArtifactInfo* info : GetAllFavouritedUnlockedArtifactsSorted()) {
    if (info->IsFavouriteUpgradable() && CanSpendCurrency(total + info->favouriteUpgradeCost)) {
      total = total + info->favouriteUpgradeCost;
    }
  }
  return total;
}

template <typename T>
bool ArtifactModelBase<T>::HasAnyFavouriteUpgradable() const {
  for (ArtifactInfo* info : GetAllFavouritedUnlockedArtifactsSorted()) {
    if (info->IsFavouriteUpgradable() &&
        CanSpendCurrency(ZVDouble::Max(info->favouriteUpgradeCost, info->minUpgradeCost))) {
      return true;
    }
  }
  return false;
}

template <typename T>
void ArtifactModelBase<T>::UpgradeAllFavourites() {
  std::vector<ArtifactID> ids;
  for (ArtifactInfo* info : GetAllFavouritedUnlockedArtifactsSorted())
    ids.push_back(info->artifactID);
  UpgradeMultiArtifacts(ids);
}

template <typename T>
std::string ArtifactModelBase<T>::GetArtifactBuyCountString(UpgradeAmount amount) const {
  const bool percentage = IsOptionPercentageUpgrade();
  const int value = static_cast<int>(amount);
  auto times = [value] { return "x" + std::to_string(value); };
  switch (amount) {
    case UpgradeAmount::Upgrade1:
      return percentage ? ZVTool::GetPercentString(
                              static_cast<float>(ServerVarsModel::artifactUpgradePercent1))
                        : times();
    case UpgradeAmount::Upgrade10:
      return percentage ? ZVTool::GetPercentString(
                              static_cast<float>(ServerVarsModel::artifactUpgradePercent2))
                        : times();
    case UpgradeAmount::Upgrade100:
      return percentage ? ZVTool::GetPercentString(
                              static_cast<float>(ServerVarsModel::artifactUpgradePercent3))
                        : times();
    case UpgradeAmount::Upgrade1000:
      return percentage ? LocalizationModel::GetLocalizedString("MAX") : times();
    case UpgradeAmount::UpgradeMax: return LocalizationModel::GetLocalizedString("MAX");
    default: return percentage ? std::string() : times();
  }
}

// ---------------------------------------------------------------------------------------------
// Salvage and disenchantment

template <typename T>
ZVDouble ArtifactModelBase<T>::GetSalvageRelics(ArtifactID id, bool forceAddRelicsSpent) const {
  ArtifactInfo* info = GetArtifactInfo(id);
  if (!info) return ZVDouble::Zero;
  const int steps = PaidSteps();
  ZVDouble relics = steps >= 1 ? GetArtifactRelicCost(steps) : ZVDouble::Zero;
  if (!info->IsEnchanted() || forceAddRelicsSpent) relics = relics + info->relicsSpent;
  return relics;
}

template <typename T>
void ArtifactModelBase<T>::SalvageArtifact(ArtifactID id, Done success, Failure failure) {
  SalvageOrDisenchant(true, id, std::move(success), std::move(failure));
}

template <typename T>
void ArtifactModelBase<T>::DisenchantArtifact(ArtifactID id, Done success, Failure failure) {
  SalvageOrDisenchant(false, id, std::move(success), std::move(failure));
}

template <typename T>
void ArtifactModelBase<T>::SalvageOrDisenchant(bool salvage, ArtifactID id, Done success,
                                               Failure failure) {
  ArtifactInfo* info = GetArtifactInfo(id);
  PlayerModel* player = PlayerModel::instance();
  if (!info || !IsUnlocked(*info) || (!salvage && !info->IsEnchanted()) || !player) {
    if (failure) failure("");
    return;
  }
  const int fee = GetSalvageCost(id, ArtifactHooks::Get().haveArtifactSalvageDiscount());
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
        if (NotificationModel* toasts = NotificationModel::instance()) {
          toasts->ShowNotification(
              "<sprite name=warning> " + LocalizationModel::GetLocalizedString(failText), 5);
        }
      } else if (code.find("409") != std::string::npos) {
        if (NotificationModel* toasts = NotificationModel::instance()) {
          toasts->ShowNotification(std::string(ZVConst::TEXT_SPRITE_DIAMOND()) + " " +
                                       LocalizationModel::GetLocalizedString("NOT_ENOUGH_DIAMONDS"),
                                   5);
        }
      } else {
        Alert(failText, code);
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
      allUnlockedArtifactInfos.erase(id);
      allSalvagedArtifactInfos.insert(id);
    } else {
      info->savedDisenchantmentDate = info->disenchantmentDate = DateTime::Now();
      info->RefreshInfo();
      AddBonus(*info);
      allSalvagedArtifactInfos.insert(id);
    }
    RefreshDamagePerOwnedCountBonuses();
    RefreshNextArtifactCost();
    UpdateEnchantedArtifactCount();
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

template <typename T>
void ArtifactModelBase<T>::SetUpDelayedDisenchantOrSalvage(ArtifactID id, PrestigePanelType type) {
  salvageBufferArtifactID = id;
  prestigeType = type;
  disenchantOrSalvageOnPrestige = true;
}

template <typename T>
void ArtifactModelBase<T>::PerformDelayedDisenchantOrSalvage() {
  if (!disenchantOrSalvageOnPrestige) return;
  if (prestigeType == PrestigePanelType::ArtifactSalvage) {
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

template <typename T>
void ArtifactModelBase<T>::AddBonus(const ArtifactInfo& info) {
  BonusModel* bonuses = Bonuses();
  if (!bonuses || !(info.level > ZVDouble::Zero)) return;
  bonuses->ModifyBonus(info.bonusType, info.totalEffectBonus, info.effectBonusID, true);
  bonuses->ModifyBonus(DamageBonusType(), info.totalDamageBonus, info.damageBonusID, true);
  ModifyAllDamageBonus();
}

template <typename T>
void ArtifactModelBase<T>::RemoveBonus(const ArtifactInfo& info) {
  BonusModel* bonuses = Bonuses();
  if (!bonuses) return;
  bonuses->RemoveBonus(info.effectBonusID, true);
  bonuses->RemoveBonus(info.damageBonusID, true);
  ModifyAllDamageBonus();
}

template <typename T>
void ArtifactModelBase<T>::ApplyAllArtifactBonuses() {
  BonusModel* bonuses = Bonuses();
  if (!bonuses) return;
  for (const auto& [id, info] : allArtifactInfos) {
    if (!(info->level > ZVDouble::Zero)) continue;
    bonuses->ModifyBonus(info->bonusType, info->totalEffectBonus, info->effectBonusID, true);
    bonuses->ModifyBonus(DamageBonusType(), info->totalDamageBonus, info->damageBonusID, true);
  }
  ModifyAllDamageBonus();
}

template <typename T>
void ArtifactModelBase<T>::RemoveAllArtifactBonuses() {
  BonusModel* bonuses = Bonuses();
  if (!bonuses) return;
  for (const auto& [id, info] : allArtifactInfos) bonuses->RemoveBonus(info->effectBonusID, true);
  bonuses->ResetBonus(DamageBonusType(), true);
  bonuses->RemoveBonus(AllArtifactDamageBonusID(), true);
}

template <typename T>
void ArtifactModelBase<T>::ModifyAllDamageBonus() {
  if (BonusModel* bonuses = Bonuses()) {
    bonuses->ModifyBonus(BonusType::AllDamage, bonuses->GetBonus(DamageBonusType()),
                         AllArtifactDamageBonusID(), true);
  }
}

template <typename T>
ZVDouble ArtifactModelBase<T>::GetAllArtifactDamage() const {
  BonusModel* bonuses = Bonuses();
  return bonuses ? bonuses->GetBonusFromModifierID(AllArtifactDamageBonusID(), DamageBonusType())
                 : ZVDouble::One;
}

template <typename T>
void ArtifactModelBase<T>::RefreshArtifactsOfClass(BonusClass bonusClass) {
  BonusModel* bonuses = Bonuses();
  if (!bonuses || refreshingClass_) return;
  // An artifact whose own effect boosts its class re-posts that effect here, which announces
  // it again; the running pass already covers every artifact of the class.
  refreshingClass_ = true;
  for (ArtifactInfo* info : GetAllArtifactInfos()) {
    if (bonuses->GetBonusClass(info->bonusType) != bonusClass) continue;
    info->RefreshInfo();
    AddBonus(*info);
    artifactChangedDelegate.Invoke(info);
  }
  refreshingClass_ = false;
}

template <typename T>
void ArtifactModelBase<T>::RefreshUnlockedArtifactInfos() {
  for (ArtifactInfo* info : GetAllUnlockedArtifactInfos()) {
    info->RefreshInfo();
    AddBonus(*info);
  }
}

template <typename T>
void ArtifactModelBase<T>::RefreshBonusPerOwnedCardLevel() {
  BonusModel* bonuses = Bonuses();
  if (!bonuses) return;
  const int levels = PlayerHooks::Get().raidCardLevelsTotal();
  if (levels < 1) {
    bonuses->RemoveBonus(goldPerOwnedCardLevelID, true);
    bonuses->RemoveBonus(damagePerOwnedCardLevelID, true);
    return;
  }
  const ZVDouble damage = bonuses->GetBonus(BonusType::DamagePerOwnedCardLevel);
  if (damage == bonuses->GetBonusIdentity(BonusType::DamagePerOwnedCardLevel)) {
    bonuses->RemoveBonus(damagePerOwnedCardLevelID, true);
  } else {
    bonuses->ModifyBonus(BonusType::AllDamage, damage * ZVDouble(levels), damagePerOwnedCardLevelID,
                         true);
  }
  const ZVDouble gold = bonuses->GetBonus(BonusType::GoldPerOwnedCardLevel);
  bonuses->ModifyBonus(BonusType::GoldAll, ZVDouble::One + gold * ZVDouble(levels),
                       goldPerOwnedCardLevelID, true);
}

template <typename T>
void ArtifactModelBase<T>::BonusChangedHandler(BonusType type, const ZVDouble&) {
  switch (type) {
    case BonusType::AllArtifactDamageEffect: RefreshArtifactsOfClass(BonusClass::Damage); break;
    case BonusType::AllArtifactGoldEffect: RefreshArtifactsOfClass(BonusClass::Gold); break;
    case BonusType::DamagePerOwnedCardLevel:
    case BonusType::GoldPerOwnedCardLevel: RefreshBonusPerOwnedCardLevel(); break;
    case BonusType::ArtifactEnchantmentBoost: RefreshUnlockedArtifactInfos(); break;
    default: break;
  }
}

template <typename T>
void ArtifactModelBase<T>::SaveFileLoadedHandler() {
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
}

template class ArtifactModelBase<ArtifactModel>;
template class ArtifactModelBase<SeasonalArtifactModel>;
