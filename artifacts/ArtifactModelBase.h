#pragma once
// The one model of an artifact collection: the records and the sets they belong to, the price
// of the next discovery or enchantment, the pools, the purchases, the upgrade queue with its
// delayed server request, salvage and disenchantment, favourites, the bonuses the owned
// artifacts post, the server's artifact list and the saves. What differs between the regular
// artifacts and the seasonal monuments is the kind it is made with (ArtifactKind.h); the two
// registered models, ArtifactModel and SeasonalArtifactModel, only pick theirs. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "artifacts/ArtifactInfo.h"
#include "artifacts/ArtifactKind.h"
#include "foundation/HookSlots.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/ISaveExport.h"
#include "foundation/IServerInit.h"
#include "foundation/IServerSave.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/net/Json.h"
#include "player/bonus/Bonus.h"
#include "player/bonus/BonusType.h"
#include "prestige/PrestigePanelType.h"
#include "ui/OptionsController.h"

class ServerResponse;

// The colours of one artifact tier (or seasonal category) on the artifact screens.
struct ArtifactTierVisualData {
  struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;
  };
  Rgba nameColor, nameBgColor, mainGlowColor, PSEffectsColor, TopDecorLighterColor,
      TopDecorDarkerColor, EffectDescTextColor, EffectDividerColor;
};

// Either artifact model's list changed in a way that can change what the player can buy or
// enchant (true for the seasonal one).
namespace ArtifactScreenEvents {
platform::Event<bool>& ArtifactsChanged();
}

class ArtifactModelBase : public platform::Component,
                          public ISavableGlobal,
                          public IServerSave,
                          public ISaveExport,
                          public IServerInit {
 public:
  using Success = std::function<void(ArtifactID)>;
  using BulkSuccess = std::function<void(const std::vector<ArtifactInfo*>&)>;
  using Failure = std::function<void(const std::string&)>;
  using Done = std::function<void()>;

  static constexpr const char* damagePerOwnedCardLevelID = "DamagePerOwnedCardLevel";
  static constexpr const char* goldPerOwnedCardLevelID = "GoldPerOwnedCardLevel";
  static constexpr const char* kUpgradeCallName = "UpgradeArtifactServerCall";

  explicit ArtifactModelBase(const ArtifactKind& kind);
  ~ArtifactModelBase() override;

  const ArtifactKind& kind() const { return kind_; }

  // ---- what the kind decides ----
  std::string AllArtifactDamageBonusID() const { return kind_.allDamageBonusId; }
  BonusType DamageBonusType() const { return kind_.damageBonusType; }
  std::string ServerPathURL() const { return kind_.serverPath; }
  std::string AnalyticResourceType() const;
  std::string AnalyticResourceItemType() const { return kind_.analyticItemType; }
  ZVDouble GetCurrency() const;
  bool SpendCurrency(const ZVDouble& cost, bool broadcastChange);
  void AddCurrency(const ZVDouble& amount, bool isRefund);
  bool CanSpendCurrency(const ZVDouble& cost) const;
  void SyncCurrency(const platform::Json& dict);
  std::map<ArtifactID, int> ParseChallengeTournamentArtifactPools();
  std::map<ArtifactID, ParsedArtifactInfo> ParseArtifactInfoDoc();
  void ParseArtifactCostInfoDoc();
  int GetSalvageCost(ArtifactID artifactID, bool hasSalvageDiscount) const;
  bool IsOptionPercentageUpgrade() const;
  UpgradeAmount OptionAmountUpgrade() const;
  void PostUnlockArtifactProcesses();
  void RefreshDamagePerOwnedCountBonuses();
  void BonusChangedHandler(BonusType type, const ZVDouble& value);
  void SaveFileLoadedHandler();
  // Whether an active artifact is still to be discovered.
  bool HasDiscoverableArtifacts() const;
  void ModifyAllDamageBonus();
  // The colours of the record's tier, enchanted or not (a monument: of its category); none when
  // the asset is missing.
  const ArtifactTierVisualData* GetArtifactVisualData(const ArtifactInfo& info);
  const ArtifactTierVisualData* GetArtifactVisualData(SeasonalArtifactCategory category);
  // The categories of the active rows, in document order.
  std::vector<SeasonalArtifactCategory> GetAvailableCategories() const;
  void OnEndgameSeasonJoined() { RemoveAllArtifacts(); }
  void OnEndgameSeasonLeft() { RemoveAllArtifacts(); }

  // ---- saves, the server's save and the support export ----
  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;
  void SyncToServer(const platform::Json&) override {}
  void SaveToServer(platform::Json&) override {}
  void LoadFromServer(const platform::Json& dict) override;
  void ExportToDict(platform::Json& writeToThis) override;
  void ServerInit() override;

  // ---- records and counts ----
  ArtifactInfo* GetArtifactInfo(ArtifactID id) const;
  std::vector<ArtifactInfo*> GetAllArtifactInfos() const;
  std::vector<ArtifactInfo*> GetAllUnlockedArtifactInfos() const;
  std::vector<ArtifactInfo*> GetAllSalvagedArtifactInfos() const;
  std::vector<ArtifactInfo*> GetAllUnlockedArtifactInfosSorted() const;
  ArtifactID GetArtifactID(BonusType type) const;
  int unlockedArtifactCount() const { return static_cast<int>(allUnlockedArtifactInfos.size()); }
  int salvagedArtifactCount() const { return static_cast<int>(allSalvagedArtifactInfos.size()); }
  int enchantedArtifactCount() const;
  int enchantedOrDisenchantedArtifactCount() const;
  int GetSalvagedOrDisenchantedCount() const;
  int GetSalvagedCount() const;
  bool IsArtifactSalvaged(const ArtifactInfo& info) const;
  bool IsUnlocked(const ArtifactInfo& info) const;
  int GetActiveArtifactCount() const;
  void UpdateEnchantedArtifactCount();
  bool HasCompletedCollection() const;

  // ---- list synchronisation ----
  void SyncArtifactList(std::function<void(bool)> callback = {});
  void ReadArtifactServerListAndUpdate(const platform::Json* saveDict, const std::string& listKey);
  void RemoveAllArtifacts();

  // ---- prices and pools ----
  ZVDouble GetArtifactRelicCost(int artifactCount) const;
  void RefreshNextArtifactCost();
  bool CanAffordArtifact() const;
  bool CanDiscoverAndAffordArtifact() const;
  int GetNumberOfNextPurchasableArtifacts() const;
  ZVDouble GetBulkCostOfNextPurchasableArtifacts(int nextArtifactCount) const;
  ZVDouble GetLifetimeRelics() const;
  void UpdateArtifactCostIfABTest();
  void OnArtifactPoolsParsed(int discoveryPool, int enchantmentPool);
  void UpdateArtifactPoolInfos();
  void UpdateChallengeTournamentArtifactPools();
  int GetChallengeTournamentDiscoveryPool(ArtifactID id) const;
  bool IsArtifactDiscoverable(const ArtifactInfo& info) const;
  bool IsArtifactEnchantable(const ArtifactInfo& info) const;
  int GetCurrentArtifactDiscoveryPool() const;
  int GetCurrentArtifactEnchantmentPool() const;
  std::vector<ArtifactInfo*> GetArtifactsInDiscoveryPool(int pool) const;
  std::vector<ArtifactInfo*> GetArtifactsInEnchantmentPool(int pool) const;
  std::vector<ArtifactInfo*> GetNextDiscoveryPoolArtifacts() const;
  std::vector<ArtifactInfo*> GetCurrentDiscoveryPoolArtifacts() const {
    return GetArtifactsInDiscoveryPool(GetCurrentArtifactDiscoveryPool());
  }
  std::vector<ArtifactInfo*> GetCurrentEnchantmentPoolArtifacts() const {
    return GetArtifactsInEnchantmentPool(GetCurrentArtifactEnchantmentPool());
  }
  std::vector<ArtifactInfo*> GetNextEnchantmentPoolArtifacts() const;
  // Owned or salvaged artifacts of a discovery pool; enchanted or disenchanted ones of an
  // enchantment pool; and the sizes of both kinds of pool.
  int GetNumDiscoveredArtifacts(int pool) const;
  int GetNumEnchantedArtifacts(int pool) const;
  int GetNumArtifactsInDiscoveryPool(int pool) const;
  int GetNumArtifactsInEnchantmentPool(int pool) const;
  int GetNumArtifactsToEnchant() const;
  int GetNumArtifactsToDiscover() const;
  int GetAvailableArtifactCount() const;
  int GetAvailableEnchantCount() const;
  bool HasRemainingEnchants() const { return GetAvailableEnchantCount() > 0; }
  bool CanDiscoverEnchant() const;
  int GetMaxEnchantCount() const;
  bool DidEnchantAll() const { return enchantedArtifactCount() >= GetMaxEnchantCount(); }
  bool DidDiscoverAll() const;

  // ---- purchases ----
  void BuyArtifact(ArtifactID artifactID, Success success = {}, Failure failure = {});
  void BuyBulkArtifact(BulkSuccess success = {}, Failure failure = {});
  void BuyEnchantment(ArtifactID artifactID, Success success = {}, Failure failure = {});
  void BuyBulkEnchantment(BulkSuccess success = {}, Failure failure = {});

  // ---- upgrades and favourites ----
  void UpgradeArtifact(ArtifactID id);
  void UpgradeMultiArtifacts(const std::vector<ArtifactID>& ids);
  bool ClientSideUpgrade(ArtifactID id, ZVDouble& upgradeCost, bool useFavouriteCalc);
  void UpgradeArtifactServerCall();
  void UpgradeAllFavourites();
  ZVDouble GetUpgradeAllFavouriteCost() const;
  bool HasAnyFavouriteUpgradable() const;
  std::vector<ArtifactInfo*> GetAllFavouritedUnlockedArtifactsSorted() const;
  void RefreshFavourites();
  void RefreshAllArtifactCostInfo();
  std::string GetArtifactBuyCountString(UpgradeAmount amount) const;
  std::string GetArtifactBuyCountString() const {
    return GetArtifactBuyCountString(OptionAmountUpgrade());
  }

  // ---- salvage and disenchantment ----
  void SalvageArtifact(ArtifactID id, Done success = {}, Failure failure = {});
  void DisenchantArtifact(ArtifactID id, Done success = {}, Failure failure = {});
  ZVDouble GetSalvageRelics(ArtifactID id, bool forceAddRelicsSpent) const;
  void SetUpDelayedDisenchantOrSalvage(ArtifactID id, PrestigePanelType type);
  void PerformDelayedDisenchantOrSalvage();

  // ---- bonuses ----
  void AddBonus(const ArtifactInfo& info);
  void RemoveBonus(const ArtifactInfo& info);
  void ApplyAllArtifactBonuses();
  void RemoveAllArtifactBonuses();
  ZVDouble GetAllArtifactDamage() const;
  void RefreshArtifactsOfClass(BonusClass bonusClass);
  void RefreshUnlockedArtifactInfos();
  void RefreshBonusPerOwnedCardLevel();

  // ---- handlers ----
  void UpgradeAmountChangedHander() { RefreshAllArtifactCostInfo(); }
  void RelicChangedHandler(const ZVDouble&) { RefreshAllArtifactCostInfo(); }
  void PrestigeHandler() { HasSuccessfullySynced = false; }
  void AccountSyncedHandler() { UpdateArtifactCostIfABTest(); }

  // ---- state ----
  std::map<ArtifactID, ParsedArtifactInfo> allParsedArtifactInfos;
  std::map<ArtifactID, std::unique_ptr<ArtifactInfo>> allArtifactInfos;
  std::set<ArtifactID> allUnlockedArtifactInfos;
  std::vector<ZVDouble> artifactCosts;
  std::set<ArtifactID> allSalvagedArtifactInfos;
  std::map<ArtifactID, int> artifactIdIndexMap;
  std::map<int, std::optional<ArtifactTierVisualData>> cachedVisualData;

  platform::Event<ArtifactInfo*, bool> artifactUnlockedDelegate;
  platform::Event<std::vector<ArtifactInfo*>> artifactBulkUnlockedDelegate;
  platform::Event<ArtifactInfo*> artifactChangedDelegate;
  platform::Event<ArtifactInfo*> artifactSalvagedDelegate;
  platform::Event<ArtifactInfo*> artifactUpgradedDelegate;
  platform::Event<ArtifactInfo*> artifactEnchantedDelegate;
  platform::Event<std::vector<ArtifactInfo*>> artifactBulkEnchantedDelegate;
  platform::Event<ArtifactInfo*> artifactDisenchantedDelegate;
  platform::Event<ArtifactInfo*> artifactUpgradeQueuedDelegate;
  platform::Event<std::vector<ArtifactID>> artifactMultiUpgradeQueuedDelegate;
  platform::Event<> artifactsSyncedDelegate;
  platform::Event<> artifactPoolsUpdatedDelegate;
  platform::Event<> discoveredCountChangedDelegate;
  platform::Event<> artifactFavouriteAllCostChangedDelegate;
  platform::Event<> nextArtifactCostUpdatedDelegate;

  int discoveredArtifactCount = 0;
  int discoveredEnchantArtifactCount = 0;
  ZVDouble nextArtifactCost;
  bool HasSuccessfullySynced = true;
  std::map<ArtifactID, int> ChallengeTournamentDiscoveryPools;
  std::map<int, int> ArtifactsPerDiscoveryPool, ArtifactsPerEnchantmentPool;
  int MinDiscoveryPool = 0, MaxDiscoveryPool = 0, MinEnchantmentPool = 0, MaxEnchantmentPool = 0;
  std::set<ArtifactID> allFavouritedArtifacts;
  bool disenchantOrSalvageOnPrestige = false;
  ArtifactID salvageBufferArtifactID = ArtifactID::None;
  PrestigePanelType prestigeType = PrestigePanelType::Default;
  std::map<ArtifactID, ZVDouble> queuedArtifactUpgrades;
  std::map<ArtifactID, ZVDouble> pendingArtifactUpgrades;
  ZVDouble queuedUpgradeCost, pendingUpgradeCost;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The registered model's hook fills live as long as the model.
  std::vector<SlotFill> hookFills_;

 private:
  enum class PurchaseKind { Discovery, Enchantment };
  using Reply = std::function<void(const ServerResponse&)>;
  // Rebuilds the records from the parsed rows and a saved "allArtifactInfo" map (both kinds'
  // save format); a saved id the document lacks is logged and left out.
  void LoadRecordsFromSave(const platform::Json& savedInfos);
  platform::Json SaveRecords() const;
  // Takes the screen block and answers the purchase's reply: a failure is told; a success
  // without its "artifact" object (bulk: "artifacts" list) takes the server's counters and list;
  // any other goes to `apply`.
  Reply PurchaseReply(PurchaseKind kind, bool bulk, Failure failure, Reply apply);
  void Purchase(PurchaseKind kind, ArtifactID requested, Success success, Failure failure);
  void ApplyPurchaseReply(PurchaseKind kind, ArtifactID requested, const ServerResponse& reply,
                          const Success& success);
  void BulkPurchase(PurchaseKind kind, BulkSuccess success, Failure failure);
  void ApplyBulkReply(PurchaseKind kind, const ServerResponse& reply, const BulkSuccess& success);
  // A granted entry's level and price paid, and for an enchantment its level, on the record.
  void ApplyGrantedEntry(PurchaseKind kind, ArtifactInfo& info, const platform::Json& entry);
  // What every purchase does once its records and counts are set: the server's counters, the
  // next price, the favourites and achievement of a discovery, the profile cache.
  void AfterPurchase(PurchaseKind kind, const ServerResponse& reply);
  void LogPurchaseSinks(PurchaseKind kind, const std::vector<ArtifactInfo*>& bought) const;
  void PurchaseFailed(PurchaseKind kind, bool bulk, const ServerResponse& reply,
                      const Failure& failure);
  void ScheduleUpgradeSend();
  void UpgradeReplied(const ServerResponse& reply);
  void SalvageOrDisenchant(bool salvage, ArtifactID id, Done success, Failure failure);
  // A five-second toast of the localised text, behind `prefix`.
  void Toast(const std::string& textId, const std::string& prefix = {}) const;
  void Alert(const std::string& textId, const std::string& errorCode) const;
  // The record of a reply's entry; a missing one is logged as `missing` and its id.
  ArtifactInfo* EntryRecord(const platform::Json& entry, const std::string& missing) const;
  // Records of a set, in document order.
  std::vector<ArtifactInfo*> InOrder(const std::set<ArtifactID>& ids) const;
  // The record's row in the document (0 when unknown).
  int RowOf(ArtifactID id) const;
  int PaidSteps() const { return unlockedArtifactCount() + enchantedArtifactCount(); }
  // Whether the kind's artifacts count now: the regular ones always, the monuments while the
  // player's season runs.
  bool InPlay() const;
  void RefreshPerOwnedBonus(const ArtifactKind::PerOwnedBonus& bonus);
  // Reads a price list into artifactCosts; false when a row breaks it off.
  bool ReadArtifactCosts(const std::string& doc, const std::string& label);

  const ArtifactKind& kind_;
  std::vector<platform::Connection> connections_;
  // A new game learns its artifacts from the server once, after the game has loaded.
  platform::Connection newGameListRequest_;
  // Raised when the records are rebuilt or emptied, so a list reply sent before drops itself.
  int listGeneration_ = 0;
  bool refreshingClass_ = false;
};
