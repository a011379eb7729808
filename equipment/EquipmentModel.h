#pragma once
// The player's equipment: the catalogue and set documents, the backpack and the five worn
// slots, the bonuses worn items and complete sets post, the look list, the drop counters, the
// save file and the server's copy. The controller (EquipmentController) changes it and queues
// the changes for the server; the server's lists replace it whole. Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/stage/StageType.h"
#include "battle/swordmaster/SwordMasterIds.h"
#include "equipment/EquipmentInfo.h"
#include "equipment/EquipmentSetInfo.h"
#include "foundation/DateTime.h"
#include "foundation/HookSlots.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/ISaveExport.h"
#include "foundation/IServerSave.h"
#include "foundation/SaveDict.h"
#include "foundation/Singleton.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/net/Json.h"

class BonusModel;
class ServerResponse;

// The amount of an enhancement at a level: (E x powerInc + powerBase)^powerExp + attributeBase.
struct EnhancementScalingItem {
  double attributeBase = 0;
  double powerBase = 0;
  double powerInc = 0;
  double powerExp = 1;
};

// One queued equip change for the server batch.
struct EquipmentEquipAction {
  EquipmentCategory Category = EquipmentCategory::None;
  std::int64_t NewUniqueID = -1;
  std::int64_t PreviousUniqueID = -1;
};

class EquipmentModel final : public Singleton<EquipmentModel>,
                             public ISavableGlobal,
                             public IServerSave,
                             public ISaveExport {
 public:
  using ItemPtr = std::shared_ptr<EquipmentInfo>;

  static constexpr int EQUIPMENT_RARITY_COMMON = 1;
  static constexpr int EQUIPMENT_RARITY_RARE = 2;
  static constexpr int EQUIPMENT_RARITY_LEGENDARY = 3;
  static constexpr int EQUIPMENT_RARITY_MYTHIC = 4;
  static constexpr int EQUIPMENT_RARITY_UNIQUE = 5;
  static constexpr int numEquipmentCategories = 5;
  static constexpr std::array<EquipmentCategory, 5> Categories = {
      EquipmentCategory::Weapon, EquipmentCategory::Hat, EquipmentCategory::Suit,
      EquipmentCategory::Aura, EquipmentCategory::Slash};
  static constexpr std::array<EquipmentID, 7> DefaultEquipmentIDs = {
      EquipmentID::AuraDefault, EquipmentID::HatDefault,    EquipmentID::SlashDefault,
      EquipmentID::SuitDefault, EquipmentID::WeaponDefault, EquipmentID::None,
      EquipmentID::Bad};

  EquipmentModel();
  ~EquipmentModel() override;

  void Awake() override;
  void OnDestroy() override;

  // ---- events ----
  platform::Event<EquipmentAction, EquipmentInfo*> UpdatedBackpack;
  platform::Event<EquipmentCategory> UpdateNewIcons;
  platform::Event<std::int64_t, EquipmentInfo*> EquipmentBonusRefreshedDelegate;
  platform::Event<EquipmentInfo*, const std::string&> EquipmentRewardedDelegate;
  platform::Event<EquipmentCategory, EquipmentID> UpdatedLook;
  platform::Event<> EquipmentSetLoaded;
  platform::Event<EquipmentSet> EquipmentSetCompleteDelegate;
  // A completed set's announcement was seen: its dots go.
  platform::Event<EquipmentSet> EquipmentSetMarkedAsSeenDelegate;
  platform::Event<int> NumFarmedUncollectedEquipmentChangedDelegate;
  // A craft succeeded: the set and the piece asked for (None when the server chose).
  platform::Event<EquipmentSet, EquipmentID> EquipmentCraftedDelegate;

  // ---- catalogue ----
  void ParseEquipmentInfo();
  const EquipmentMetaData* GetEquipmentInfo(EquipmentID id, bool printError = true) const;
  const std::map<EquipmentID, EquipmentMetaData>& GetAllEquipmentInfo() const {
    return allEquipmentInfo;
  }
  int GetAllEquipmentCount() const { return static_cast<int>(allEquipmentInfo.size()); }
  EquipmentSet GetEquipmentFromEquipmentID(EquipmentID id) const;
  static EquipmentCategory GetEquipmentCategory(BonusType bonusType);
  static bool IsDefaultID(EquipmentID id);

  // ---- formulas ----
  static double GetEffectiveLevel(double level);
  static double GetDisplayLevel(double level);
  static float RarityModifier(const EquipmentInfo& info);
  static float RarityModifier(int rarity, bool limited);
  static int SalvageDiamonds(int rarity);
  static double GetStageMultiplier(int stage);
  int GetShopEquipmentLevel() const;

  // ---- texts ----
  static std::string GetRarityColorString(int rarity, bool isLimitedTime);
  static std::string GetRarityTextID(int rarity, bool isLimitedTime);
  std::string GetEquipmentTitleString(EquipmentID id, bool withColor) const;
  std::string GetEquipmentRarityString(EquipmentID id, bool withColor) const;
  std::string GetEquipmentStringWithColor(EquipmentID id) const;
  static std::string GetDisplayLevelString(double level);

  // ---- backpack ----
  void AddToBackpack(ItemPtr info);
  void RemoveFromBackpackIndex(int index);
  int GetBackpackIndex(std::int64_t uniqueID) const;
  EquipmentInfo* GetBackpackInfo(int index) const;
  EquipmentInfo* GetBackpackInfoFromUniqueID(std::int64_t uniqueID) const;
  const std::vector<ItemPtr>& GetBackpackEquipment() const { return backpack_; }
  int GetBackpackCount() const { return static_cast<int>(backpack_.size()); }
  int GetRemainingSpaceInBackpack() const;
  // maxEquipmentSlots less every item held, worn ones too; negative when over-full.
  int GetRoomLeftInBackpack() const { return GetRemainingSpaceInBackpack(); }
  // Sorts the backpack by level x rarity modifier (stable, lowest first) and gives the numbers
  // of the unlocked, unworn items that would have to go to make room for numToAdd more.
  std::vector<std::int64_t> GetRemoveAbleList(int numToAdd);
  std::vector<std::int64_t> GetSalvageList();
  int GetNumOfEquipped() const;
  int GetNumOfNotEquipped() const { return GetBackpackCount() - GetNumOfEquipped(); }
  int GetNumOfLocked() const;
  std::vector<EquipmentInfo*> GetLockedInfos() const;
  std::vector<EquipmentInfo*> GetEquippedInfos() const;
  EquipmentInfo* GetEquippedInfo(EquipmentCategory category) const;
  bool IsEquipmentEquipped(const EquipmentInfo* info) const;
  int NumOfNewEquipment() const;
  bool IsNewEquipmentIn(EquipmentCategory category) const;
  void CallUpdateNewIcons(EquipmentCategory category) { UpdateNewIcons.Invoke(category); }
  void Equip(EquipmentInfo* info);
  void ClearAll();
  // Removes the item with that number and returns it (null when none).
  ItemPtr TakeFromBackpack(std::int64_t uniqueID);

  // ---- looks ----
  void AddToLookList(EquipmentID id);
  bool OwnedLookID(EquipmentID id) const;
  const std::vector<EquipmentID>& GetLookList() const { return allLookIDs; }
  // The look stored for the category, None when no choice was made.
  EquipmentID GetLook(EquipmentCategory category) const;
  static EquipmentID GetDefaultLook(EquipmentCategory category);
  bool IsTransmorphEnabled(EquipmentCategory category) const;
  // The chosen look whatever the switch, else the worn item, else the bare look.
  EquipmentID GetEquipmentLook(EquipmentCategory category) const;
  // What the category shows: the chosen look while the switch is on, else the worn item, else
  // the bare look.
  EquipmentID GetEquipmentLookFinal(EquipmentCategory category) const;
  // One category's entry of the look state on the wire: {"id": member name, "activated": bool}.
  struct LookEntry {
    EquipmentID id = EquipmentID::None;
    bool activated = false;
  };
  static LookEntry ReadLookEntry(const platform::Json& entry);
  // Applies "equipment_looks" of a server dictionary; only the categories present change.
  void SyncEquipmentLook(const platform::Json& dict);

  // ---- bonuses ----
  void ApplyEquipmentBonuses(EquipmentInfo* info, bool equip);
  void ApplyPrimaryBonus(EquipmentInfo* info, bool equip);
  void ApplyEnhancementBonuses(EquipmentInfo* info, bool equip);
  void ModifyEquipmentBonus(const EquipmentBonus& bonus, const std::string& identifier);
  void RemoveEquipmentBonus(const std::string& identifier);
  void PostDelayedBonusModified(const std::string& identifier);
  void RefreshEquipmentBonus(EquipmentCategory category);
  void RefreshAllEquipmentBonuses();
  void RefreshSecondaryEnhancementBonuses();
  void BonusModelLoadedHandler();
  void BonusUpdatedHandler(BonusType bonusType);
  void RemoveAllEquipmentBonus();
  void ParseEquipmentEnhancementScalingInfo();
  const std::map<BonusType, EnhancementScalingItem>& EnhancementBonusScalingInfo() const {
    return enhancementScaling_;
  }
  ZVDouble GetEnhancementAmount(double level, const EnhancementScalingItem* scalingItem,
                                EquipmentCategory category) const;
  static double GetEnhancementAmount(double level, double attributeBase, double powerBase,
                                     double powerInc, double powerExp);
  bool HasPendingBonusPost(const std::string& identifier) const {
    return pendingBonusModifiers_.count(identifier) != 0;
  }

  // ---- sets ----
  void ParseSetInfo();
  const EquipmentSetInfo* GetEquipmentSetInfo(EquipmentSet set) const;
  EquipmentSetInfo* GetEquipmentSetInfo(EquipmentSet set);
  // The sets in the order of their document.
  const std::vector<EquipmentSet>& SetOrder() const { return setOrder_; }
  const std::map<EquipmentSet, EquipmentSetInfo>& GetEquipmentSetInfo() const {
    return allEquipmentSetInfo;
  }
  const std::vector<const EquipmentMetaData*>* GetEquipmentsFromSet(EquipmentSet set) const;
  int GetEquipmentsCollectedForSet(EquipmentSet set) const;
  bool IsSetComplete(EquipmentSet set) const;
  int GetEquipmentSetRarity(EquipmentSet set) const;
  std::string GetEquipmentSetName(EquipmentSet set, bool useRarityColour) const;
  int GetCompletedSets(EquipmentSetType type) const;
  int GetAllCompletedSets() const;
  static BonusType GetDamagePerSetBonusType(EquipmentSetType type);
  static BonusType GetGoldPerSetBonusType(EquipmentSetType type);
  void AddFullSetBonuses(EquipmentSet set);
  void RefreshEquipmentSetBonuses();
  void EquipmentSetCountBonusHandler();
  void RefreshPerDayBonusTimer();
  void PerformRefreshPerDayBonus();
  void CheckGameLoadEquipmentSets();
  void CheckEquipmentSets(const EquipmentMetaData& newEquipment);
  void ParseEquipmentSetData(const platform::Json& dict);
  std::map<EquipmentSet, EquipSetNotificationStatus> GetEquipSetNotificationDict() const;
  void ParseEquipSetNotificationDict(const std::map<EquipmentSet, EquipSetNotificationStatus>& d);
  void MarkEquipmentSetAsSeen(EquipmentSet set);
  bool HasPendingEquipmentSetNotifications() const;

  // ---- server ----
  // An item from the server's item dictionary, or null; not yet in the backpack.
  // A worn item is put on at once unless `equipWorn` is false (the list reply wears them itself).
  ItemPtr ParseEquipmentInfo(const platform::Json& dict, bool isNew, bool equipWorn = true);
  void LoadFromServer(const platform::Json& saveDict) override;
  void SyncToServer(const platform::Json& saveDict) override;
  void SaveToServer(platform::Json& saveDict) override;
  void ExportToDict(platform::Json& writeToThis) override;
  void SyncEquipmentList();
  // Reloads the looks and the sets' completion dates from the server; `done` hears whether the
  // reply came.
  void SyncEquipmentLookList(std::function<void(bool)> done = {});
  int GetEquipmentLevelSum() const;
  void BroadcastEquipmentRewarded(EquipmentInfo* info, const std::string& source) {
    EquipmentRewardedDelegate.Invoke(info, source);
  }
  // A granted item (a reward or a collected drop) enters the backpack and the look list.
  void AddRewardedItem(ItemPtr info, const std::string& source);
  // A challenge run's item given to it directly: counted as collected, new and unlocked.
  void AddTournamentEquipment(EquipmentID id, double level, std::int64_t slot);

  // ---- crafting ----
  bool IsEquipmentSetCraftingFeatureUnlocked() const;
  // Asks the server for a piece of the set; None lets the server choose among the missing ones.
  void CraftEquipment(EquipmentSet setID, EquipmentID equipmentID);
  void CraftReply(const ServerResponse& reply, EquipmentSet setID, EquipmentID equipmentID,
                  int cost, bool hadSet);
  int craftedCount = 0;  // crafts granted since start (the scripted player's line)

  // ---- enhancement texts ----
  std::string GetEnhancementBonusString(const EquipmentInfo* info, int index) const;
  std::string GetEnhancementBonusDescString(const EquipmentInfo* info, int index) const;

  // ---- drops ----
  bool IsEquipmentDropBoss() const;
  int GetUncollectedEquipments();
  int GetNumEquipmentFarmedThisPrestige(bool onlyCountToday) const;
  int DailyFarmedEquipmentCount() const;
  int GetNextDailyEquipmentStage() const;
  void SetNewEquipmentDropStages(std::vector<int> dropStages);
  // A prestige's reply: the farming counters and drop stages the new run starts with.
  void TakePrestigeReply(const platform::Json& d);
  void StageChangedHandler(StageType type);
  bool DidFarmAllEquipment() const;
  void SetServerDailyEquipmentLeftToFarm(int count) { ServerDailyEquipmentLeftToFarm = count; }
  void SetNumFarmedUncollectedEquipment(int count);
  void ResetDailyAchievementsHandler();
  void SetLastMaxStageEquipmentCollected(int stage) { lastMaxStage = stage; }

  // ---- save ----
  void SaveToSaveDict(SaveDict<ISavableGlobal>& w) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& r) override;
  bool IsEligibleForMigration() const;
  void MigrateEquipmentData();
  void MatchMigratedItems();
  void GameLoadedHandler();
  // A challenge run just joined puts on the backpack's items of its own list.
  void AutoEquipWhenJoinAT();

  // ---- state ----
  int lastMaxStage = 0;
  std::vector<int> extraEquipmentDrops;
  std::vector<DateTime> EquipmentDropTimestamps;
  int ServerDailyEquipmentLeftToFarm = 20;
  int ServerNumFarmedUncollectedEquipment = 0;
  EquipmentSetTab equipmentSetTab = EquipmentSetTab::Unique;
  // The set screen's sort choice (0 recommended, 1 by name, 2 by document order); not saved.
  int EquipSortSelectionType = 0;
  EquipmentCategory equipmentCategorySelected = EquipmentCategory::Weapon;
  std::set<std::int64_t> previousVersionEquipped;
  std::set<std::int64_t> previousVersionLocked;
  int migrationAttempts = 0;
  bool shouldAutoEquip = false;
  // The ladder and farm drops handed out since the start, for the scripted player's line.
  int totalCollected = 0;

 private:
  BonusModel* Bonuses() const;
  int CurrentStage() const;
  int BattleStage() const;
  bool IsGameLoaded() const;
  void FillHooks();
  void ReplaceBackpack(std::vector<ItemPtr> items);
  void EquipItem(const ItemPtr& item);

  std::map<EquipmentID, EquipmentMetaData> allEquipmentInfo;
  std::map<EquipmentSet, std::vector<const EquipmentMetaData*>> allEquipmentSets;
  std::map<EquipmentSet, EquipmentSetInfo> allEquipmentSetInfo;
  std::vector<EquipmentSet> setOrder_;
  std::map<EquipmentSetType, int> numSetsPerType;
  std::map<BonusType, EnhancementScalingItem> enhancementScaling_;
  std::vector<ItemPtr> backpack_;
  std::map<EquipmentCategory, ItemPtr> equippedItems;
  std::vector<EquipmentID> allLookIDs;
  std::set<EquipmentID> lookSet_;
  std::map<EquipmentCategory, EquipmentID> equipmentLooks;
  std::map<EquipmentCategory, bool> transmorphEnabled;
  std::map<std::string, platform::RoutineHandle> pendingBonusModifiers_;
  std::vector<platform::Connection> connections_;
  std::vector<SlotFill> hookFills_;
};
