#pragma once
// The model both artifact collections share: the records and the sets they belong to, the price
// of the next discovery or enchantment, the pools, the purchases, the upgrade queue with its
// delayed server request, salvage and disenchantment, favourites, the bonuses the owned
// artifacts post and the server's artifact list. The concrete models (ArtifactModel,
// SeasonalArtifactModel) supply the currency, the documents, the server path and persistence.
// Main thread only; the member bodies are in ArtifactModelBase.cpp, instantiated for both.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "artifacts/ArtifactInfo.h"
#include "foundation/HookSlots.h"
#include "foundation/Singleton.h"
#include "foundation/ZVDouble.h"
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

template <typename T>
class ArtifactModelBase : public Singleton<T> {
 public:
  using Success = std::function<void(ArtifactID)>;
  using BulkSuccess = std::function<void(const std::vector<ArtifactInfo*>&)>;
  using Failure = std::function<void(const std::string&)>;
  using Done = std::function<void()>;

  static constexpr const char* damagePerOwnedCardLevelID = "DamagePerOwnedCardLevel";
  static constexpr const char* goldPerOwnedCardLevelID = "GoldPerOwnedCardLevel";
  static constexpr const char* kUpgradeCallName = "UpgradeArtifactServerCall";

  ArtifactModelBase();
  ~ArtifactModelBase() override;

  // ---- what the concrete model supplies ----
  virtual std::string AllArtifactDamageBonusID() const = 0;
  virtual BonusType DamageBonusType() const { return BonusType::None; }
  virtual std::string ServerPathURL() const = 0;
  virtual std::string AnalyticResourceType() const = 0;
  virtual std::string AnalyticResourceItemType() const = 0;
  virtual ZVDouble GetCurrency() const = 0;
  virtual bool SpendCurrency(const ZVDouble& cost, bool broadcastChange) = 0;
  virtual void AddCurrency(const ZVDouble& amount, bool isRefund) = 0;
  virtual bool CanSpendCurrency(const ZVDouble& cost) const = 0;
  virtual void SyncCurrency(const platform::Json& dict) = 0;
  virtual std::map<ArtifactID, int> ParseChallengeTournamentArtifactPools() = 0;
  virtual std::map<ArtifactID, ParsedArtifactInfo> ParseArtifactInfoDoc() = 0;
  virtual void ParseArtifactCostInfoDoc() = 0;
  virtual int GetSalvageCost(ArtifactID artifactID, bool hasSalvageDiscount) const = 0;
  virtual bool IsOptionPercentageUpgrade() const = 0;
  virtual UpgradeAmount OptionAmountUpgrade() const = 0;
  virtual void PostUnlockArtifactProcesses(ArtifactID) {}
  virtual void PostUnlockBulkArtifactProcesses(const std::vector<ArtifactID>&) {}
  virtual void RefreshDamagePerOwnedCountBonuses() {}
  virtual void BonusChangedHandler(BonusType type, const ZVDouble& value);
  virtual void SaveFileLoadedHandler();
  virtual bool HasDiscoverableArtifacts() const;
  virtual void ModifyAllDamageBonus();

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

  // Rebuilds the records from the parsed rows and a saved "allArtifactInfo" map (both models'
  // save format); a saved id the document lacks is logged and left out.
  void LoadRecordsFromSave(const platform::Json& savedInfos, bool refreshAll);
  platform::Json SaveRecords() const;
  // The concrete model's extra subscriptions live as long as the base's.
  std::vector<platform::Connection> connections_;
  std::vector<SlotFill> hookFills_;

 private:
  enum class PurchaseKind { Discovery, Enchantment };
  void Purchase(PurchaseKind kind, ArtifactID requested, Success success, Failure failure);
  void ApplyPurchaseReply(PurchaseKind kind, ArtifactID requested, const ServerResponse& reply,
                          const Success& success);
  void BulkPurchase(PurchaseKind kind, BulkSuccess success, Failure failure);
  void ApplyBulkReply(PurchaseKind kind, const ServerResponse& reply, const BulkSuccess& success);
  void PurchaseFailed(PurchaseKind kind, bool bulk, const ServerResponse& reply,
                      const Failure& failure);
  void ScheduleUpgradeSend();
  void UpgradeReplied(const ServerResponse& reply);
  void SalvageOrDisenchant(bool salvage, ArtifactID id, Done success, Failure failure);
  void Toast(const std::string& textId) const;
  void Alert(const std::string& textId, const std::string& errorCode) const;
  // Records of a set, in document order.
  std::vector<ArtifactInfo*> InOrder(const std::set<ArtifactID>& ids) const;
  int PaidSteps() const { return unlockedArtifactCount() + enchantedArtifactCount(); }

  // Raised when the records are rebuilt or emptied, so a list reply sent before drops itself.
  int listGeneration_ = 0;
  bool refreshingClass_ = false;
};
