/*
 * Declares the singleton that holds every hero's record and the operations that change them.
 * Parsed document data and live records sit in separate maps; the live records are owned here and
 * handed out as raw pointers, so a pointer is good for as long as its record stays in the map.
 * Screens call in to buy, ascend or query, and learn of changes through the public events, several
 * of which carry the changed record or its id. Refreshes can be asked for at once or through the
 * Delay methods, which use the routine handles and deadlines kept at the end of the class.
 * Progress leaves and enters by two routes, the save dictionary and the server's JSON.
 */
#pragma once
// The roster of heroes: reads the hero documents, owns the records, is the one place where
// heroes are bought, levelled and ascended, keeps the damage totals and their delayed refresh,
// the weapon levels, the hero skills, the upgrade-all run and the automatic buyer, and saves
// the progress. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/stage/DamageType.h"
#include "foundation/DateTime.h"
#include "foundation/HookSlots.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/IServerSave.h"
#include "foundation/Singleton.h"
#include "foundation/ZVDouble.h"
#include "heroes/HelperInfo.h"
#include "heroes/HelperSkillInfo.h"
#include "heroes/HelperTypes.h"
#include "heroes/LevelCurve.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "player/bonus/BonusType.h"
#include "player/model/HelperDamageConversion.h"

class InfoDoc;
class ServerResponse;
// The fixed underlying type lets the enum be declared without its values, so TabSwitchedHandler
// can take a Tab by value without including the menu's header. The type here must match the one in
// the full definition.
enum class Tab : int;

// One frame of the hero atlas.
struct HelperLayout {
  std::string name;
  float pointX = 0, pointY = 0;
  float sizeX = 0, sizeY = 0;
  bool rotated = false;
};

// Callers such as the list row test instance() for null before each use, since the roster may not
// exist when a screen wakes or goes away.
class HelperModel : public Singleton<HelperModel>, public ISavableGlobal, public IServerSave {
 public:
  static constexpr const char* helperBoostPrefix = "HelperBoost.";
  static constexpr const char* helperWeaponBonusID = "DamagePerHelperWeapon";
  static constexpr float refreshDelaySecondsDefault = 0.1f;
  // Ten times the default delay. The delay in force is held in refreshDelaySeconds, which starts
  // at the default of 0.1 s.
  static constexpr float refreshDelaySecondsUpgradeAllHelpers = 1.0f;
  static const std::set<BonusType> allHelperBonusTypes;
  static const std::set<BonusType> helperDamageBonusTypes;

  HelperModel();
  ~HelperModel() override;

  // Documents (read at creation; tests hand in their own).
  void ParseHelperInfo(const InfoDoc& doc);
  void ParseImprovementsInfo(const InfoDoc& doc);
  void ParseHelperSkillInfo(const InfoDoc& doc);
  void ParseLayout(const std::string& json);

  // Building and lookup.
  void InitModel();
  // The result points into allHelperInfos and belongs to the roster. The list row tests it for
  // null and asks again by id at each use instead of keeping it across rebuilds.
  HelperInfo* GetHelperInfo(HelperID id) const;
  // Builds a new vector for the caller, unlike GetAllHelperInfosSorted, which returns the roster's
  // own vector by reference. A loop over that reference must not call anything that refills the
  // vector.
  std::vector<HelperInfo*> GetAllHelperInfos() const;
  const std::vector<HelperInfo*>& GetAllHelperInfosSorted() const { return allHelperInfoSorted; }
  HelperInfo* GetHelperInfoFromUnlockOrder(int order) const;
  HelperID GetHelperIDFromUnlockOrder(int order) const;
  std::vector<HelperID> GetUnlockedHelpers() const;
  int GetUnlockedHelpersCount() const;
  bool HasNoHelpersUnlocked() const;
  std::vector<HelperID> GetUnlockedHelpersOnSide(bool isLeft) const;
  // The same ids into `out` (cleared first), so a caller that asks often can keep its room.
  void GetUnlockedHelpersOnSide(bool isLeft, std::vector<HelperID>& out) const;
  int GetTotalHelperLevels() const;
  const LevelCurve& GetLevelCurve(HelperType type) const;
  ZVDouble GetUpgradeBasePow(int n) const;
  const std::map<std::string, HelperLayout>* GetHelperLayout(HelperID id) const;
  HelperSkillInfo* GetHelperSkillInfo(int skillID) const;
  HelperInfo* GetCurrentHighestHelperDPSInfo() const;
  ZVDouble GetHelperDPSWithoutHelmetBonuses(const HelperInfo& info) const;
  // Returns text and not a sprite: the list row appends it straight to its damage line.
  static std::string GetHelperClassTypeIcon(const HelperInfo& info);
  static std::string GetHelperPhysicalTypeIcon(const HelperInfo& info);
  // The portrait frame of a hero at an evolution level, in kPortraitCollection.
  static constexpr const char* kPortraitCollection = "HelperPortraitCollection";
  static std::string GetHelperSpriteName(const HelperInfo& info, int evolvedLevel);
  // Turns an ascension count into the number of a border frame; the list row appends the result to
  // "AscensionBorder" to form the sprite's name.
  static int GetVisualAscensionIndex(int ascension);
  int maxHelperLevel() const { return maxHelperLevel_; }
  // Names this roster's improvement curves and upgrade powers: new for each roster and each parse.
  std::uint64_t tablesId() const { return tablesId_; }
  const ZVDouble& HelperCostReduction() const { return helperCostReduction_; }
  const ZVDouble& AscensionMinGold() const { return ascensionMinGold_; }
  ZVDouble GetBonus(BonusType type) const;

  // Progress.
  bool UpgradeHelper(HelperID id, bool broadcastDelegate);
  // False means that nothing was bought. The list row relies on this to skip its animations and
  // its skill check.
  bool UpgradeHelper(HelperID id, int amount, bool broadcastDelegate);
  // Gives no result back, so the list row checks the ascension, the level cap and the price itself
  // before it calls.
  void AscendHelper(HelperInfo* info, bool broadcastDelegate);
  void UnlockHelpers();
  // True stands for a story that this call unlocked. The list row falls back on that answer when
  // it can read no achievement progress.
  bool UnlockHelperStory(HelperID id);
  void RecheckHelperStoryUnlocked();
  void BroadcastImprovementChangedDelegate(HelperID id, const ZVDouble& gain);

  // Damage totals and refresh.
  ZVDouble GetAllHelperDPS(bool includeAttackRate, bool includeEnhancement,
                           HelperDamageConversion damageConversion) const;
  // The list row multiplies this by the roster's total damage, taken without enhancement, to get
  // what an enhanced hero adds to its own figure.
  ZVDouble GetIndividualEnhancedMultiplier() const;
  int GetEnhancedCount() const;
  ZVDouble GetEnhancedWeakenMultiplier(DamageType type) const;
  void RefreshAllHelperDPS(bool broadcastDelegate);
  void RefreshAllHelperDPSPercentage();
  void RefreshAllHelperInfo(bool broadcastDelegate);
  void RefreshAllHelperUIInfo();
  void UpdateAllBonusMult(bool broadcastDelegate);
  void RefreshHelperCostReduction();
  bool IsModelUpdating() const;
  // Sets the flag to the value given and does not flip it, so two calls with true leave it on.
  void ToggleForceRefreshDps(bool on) { forceRefreshDps = on; }
  void BonusModelLoadedHandler();
  void BonusUpdatedHandler(BonusType type, const ZVDouble& amount);
  void HelperUpgradeHandler(HelperInfo* info);
  void GoldChangedHandler(const ZVDouble& gold);
  void UpgradeAmountChangedHandler();
  void TabSwitchedHandler(Tab tab);
  void DamageDealtToMonsterHandler(const ZVDouble& damage, DamageType type);
  void MonsterSpawnHandler();
  void HelperBoostStatusChangedHandler(bool active);
  void DelayUpdateAllHelperBonusMult();
  void DelayRefreshAllHelperInfo();
  void DelayRefreshAllHelperDPS();

  // Weapons.
  int GetHelperWeaponLevel(HelperID id) const;
  int GetTotalHelperWeaponLevels() const;
  // Mastery has no counter of its own: it is the sum of the weapon levels under another name.
  int GetTotalMasteryCount() const { return GetTotalHelperWeaponLevels(); }
  ZVDouble GetWeaponSetDamage(int countOffset) const;
  ZVDouble GetHelperWeaponDamage(HelperID id) const;
  int GetWeaponSetProgress(int setCountOffset) const;
  bool CanWeaponIncreaseSetCount(HelperID id, int setCountOffset) const;
  void AddHelperWeapon(HelperID id, int count);
  void SetHelperWeaponLevel(HelperID id, int weaponLevel, bool didLoadFromServer);
  // Empties the level map and nothing else. weaponSetCount_ keeps its value and no event is
  // raised, so whatever was worked out from the levels has to be refreshed separately.
  void ClearWeaponLevels() { allHelperWeaponLevels.clear(); }
  void RefreshAllHelperWeaponDamage();
  void RefreshHelperWeaponSetCount();
  void RefreshDamagePerHelperWeaponBonus();
  int weaponSetCount() const { return weaponSetCount_; }

  // Skills.
  static std::string GetHelperSkillBonusString(int skillID);
  bool PurchaseHelperSkill(int skillID);
  // The list row takes true to mean that at least one skill was bought, and then refreshes its
  // texts and plays the unlock effect.
  bool TryBuyAllSkills(HelperInfo* info, bool forceTryBuyAllSkills);
  // The answer is yes for every hero, which is why the id has no parameter name.
  bool CanAutoBuySkills(HelperID) const { return true; }
  bool HasDiscoveredHelperSkill(int skillID) const;
  void ApplyHelperSkill(HelperSkillInfo* skill);
  void ApplyHelperSkill(HelperSkillInfo* skill, HelperInfo* owner);
  void UpdateHelperSkillBoost(HelperSkillInfo* skill, int ascension);
  void ApplyUnlockedHelperBonuses(HelperSkillInfo* skill, bool isAdditive, bool isAscended,
                                  double additiveMagnitude);
  void AddUnappliedRegularSkillBonuses(HelperID id, int ascension);
  double GetUnlockedHelperBonusesMagnitude(BonusType type) const;
  ZVDouble GetHelperUnlockSkillBonus(BonusType type) const;
  void ApplyHelperSkillBoost(BonusType type);
  void UpdateAllHelperSkillBoosts();
  void RemoveAllHelperSkillBonuses();
  void RefreshAllHelperSkills();
  void RefreshUnlockedHelperSkills(HelperID id);

  // Upgrade-all and the automatic buyer.
  bool CanUpgradeAllHelpers() const;
  void TryUpgradeAllHelpers(std::function<void()> completion);
  void StartPathOfConvenientAutoUpgrading();
  void UpgradeAllHelpers(bool isCTJoin, bool reverseOrder, std::function<void()> completion);
  bool AutoBuyPerformHeroUpgrade(HelperInfo* info, int currentAscension);
  void ToggleAutoUpgrade(bool isEnabled);
  // Flips the current setting through the overload above, so that both forms share one path and
  // its side effects.
  void ToggleAutoUpgrade() { ToggleAutoUpgrade(!IsAutoUpgradeOn); }
  void DoAutoUpgradeLoop();
  bool HasAutoBuyBonus() const;
  bool IsUpgradeAllHelpersRunning() const { return upgradeAllRunning_; }
  void GameLoadedHandler();
  void MakeItRainChangedHandler(bool enabled);
  void PrestigeHandler();

  // Persistence and server exchange.
  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;
  void SyncToServer(const platform::Json& data) override;
  void SaveToServer(platform::Json& dict) override;
  void LoadFromServer(const platform::Json& dict) override;

  // Events.
  platform::Event<HelperInfo*> HelperUpgradeDelegate;
  platform::Event<HelperSkillInfo*> HelperSkillUpdatedDelegate;
  platform::Event<HelperID, int, bool> HelperWeaponLevelChangedDelegate;
  platform::Event<> HelperWeaponSetChangedDelegate;
  // Carries the record itself. Listeners compare the pointer with their own, so it has to be the
  // pointer held in allHelperInfos and not one to a copy.
  platform::Event<HelperInfo*> HelperDPSPercentageChangedDelegate;
  platform::Event<> AllHelperDPSChangedDelegate;
  platform::Event<> UpdateNewIconStoryDelegate;
  // The second value is a factor, shown by the list row as "x" and the number. Rows ignore a value
  // of one or less.
  platform::Event<HelperID, ZVDouble> HelperImprovementChangedDelegate;
  platform::Event<HelperInfo*> HelperAscendChangedDelegate;
  // Names no hero, so each listening row has to reformat itself; the rows delay that work to merge
  // bursts.
  platform::Event<> AllHelperUIInfoChangedDelegate;
  platform::Event<bool, bool> AutoUpgradeStatusChangedDelegate;
  platform::Event<bool> AutoUpgradeToggledDelegate;

  // State.
  std::map<HelperID, ParsedHelperInfo> allParsedHelperInfos;
  // The owner of the live records. Erasing or replacing an entry destroys the record, and with it
  // the validity of each raw HelperInfo pointer taken from GetHelperInfo or the sorted list.
  std::map<HelperID, std::unique_ptr<HelperInfo>> allHelperInfos;
  std::map<int, ParsedHelperSkillInfo> allParsedHelperSkillInfos;
  std::map<int, std::unique_ptr<HelperSkillInfo>> allHelperSkillInfos;
  std::map<HelperID, std::map<std::string, HelperLayout>> allHelpersLayout;
  std::map<int, HelperID> helperUnlockOrderToHelperID;
  std::map<BonusType, std::map<int, double>> unlockedHelperBonuses;
  std::map<HelperType, LevelCurve> allParsedHelperImprovementInfo;
  std::map<HelperID, int> allHelperWeaponLevels;
  bool shownInactiveGoldReminderBubble = false;
  // Being a set, it does not grow when the same story is unlocked twice. The list row uses its
  // size as the achievement count.
  std::set<HelperID> helperStoryUnlocked;
  int inspiredWeakenHitCount = 0;
  ZVDouble allHelperDPS, allHelperDPSToTap, allHelperDPSToCloneTap, allHelperDPSToGoldGunTap;
  bool needToShowAscensionUI = false;
  bool hasPrestiged = false;
  bool canUpgradeAllHelpersAlertShown = false;
  bool IsAutoUpgradeOn = true;
  DateTime LastAutoUpgradeTime;
  float refreshDelaySeconds = refreshDelaySecondsDefault;
  bool forceRefreshDps = false;
  // Borrowed pointers into allHelperInfos, kept in a second order. It must be refilled whenever
  // the records are rebuilt, or it would point at destroyed ones.
  std::vector<HelperInfo*> allHelperInfoSorted;
  std::vector<ZVDouble> upgradeBasePow;
  std::set<int> allDiscoveredHelperSkills;
  // The hero tab's flag of a story unlocked but not yet read (kept here so the save holds it).
  static bool isUnreadStory;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void RestartDelayed(platform::RoutineHandle& handle, int kind);
  platform::Routine DelayedRefresh(int kind, float delay);
  platform::Routine UpgradeAllRoutine(bool isCTJoin, bool reverseOrder,
                                      std::function<void()> completion);
  void FillHookSlots();
  void StartAutoUpgradeLoop();
  // Increments before returning, so the first id is 1, the next is 2, and 0 is not handed out at
  // the start. The counter is shared by all rosters, and its plain increment relies on the
  // main-thread rule.
  static std::uint64_t NextTablesId() {
    static std::uint64_t last = 0;
    return ++last;
  }

  // Zero until the real cap is known. Comparisons such as level >= cap already hold for a level 0
  // hero in that time, so the cap must be set before rows are used.
  int maxHelperLevel_ = 0;
  // Taken at construction, so two rosters living one after the other, as in tests, differ even
  // before either parses a document.
  std::uint64_t tablesId_ = NextTablesId();
  int weaponSetCount_ = 0;
  ZVDouble helperCostReduction_ = ZVDouble::One;
  ZVDouble ascensionMinGold_;
  bool upgradeAllRunning_ = false;
  // When each delayed refresh is due, in scaled seconds of the engine's clock.
  double refreshDeadlines_[3] = {0, 0, 0};
  // One handle for each of the three delayed refreshes, matching the three deadlines above, plus
  // the upgrade-all run, which has no deadline.
  platform::RoutineHandle delayUpdateAllHelperBonusMult_, delayRefreshAllHelperInfo_,
      delayRefreshAllHelperDPS_, upgradeAllRoutine_;
  std::vector<platform::Connection> connections_;
  std::vector<SlotFill> hookFills_;
};
