#pragma once
// Owner of every active skill at run time: the records, their states (locked, ready, active,
// on cooldown, blocked), casting for the buttons, fairies and videos, one 0.2-second tick for
// every timer, time away, the pause during rewarded videos, the equipped spells and their
// server exchange, and the numbers (mana, stacks, amounts, levels, gold costs).
// It never spends mana: the caller of a cast pays first. Main thread only.
#include <map>
#include <string>
#include <vector>

#include "data/ZVBitmapFont.h"
#include "foundation/DateTime.h"
#include "foundation/HookSlots.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/IServerSave.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/gfx/Color.h"
#include "skills/active/ActiveSkillTypes.h"

class InfoDoc;

class ActiveSkillModel : public Singleton<ActiveSkillModel>,
                         public ISavableGlobal,
                         public IServerSave {
 public:
  static constexpr const char* goldPerSkillString = "GoldPerRunningSkillBonus";
  static constexpr const char* damagePerSkillString = "DamagePerRunningSkillBonus";
  static const std::vector<ActiveSkillID> ButtonActiveSkillIDs;
  // Process-wide: the first load of each mode after the program starts ends running skills.
  static inline bool needResetTimers = true;
  static inline bool needResetTimersChallenge = true;

  ActiveSkillModel();
  ~ActiveSkillModel() override;

  // Documents (read when the model is created).
  void ParseActiveSkillInfoDoc();
  void ParseActiveSkillInfoDoc(const InfoDoc& doc);
  void ParseActiveSkillMultiCastInfoDoc();
  void ParseActiveSkillMultiCastInfoDoc(const InfoDoc& doc);
  void ParseAllSkillInfos();

  // Queries.
  ActiveSkillInfo& GetSkillInfo(ActiveSkillID id);
  const SkillParsedInfo* GetSkillParsedInfo(ActiveSkillID id) const;
  ActiveSkillInfo* GetActivatedSkillInfo(ActiveSkillID id);
  SkillStatus GetSkillStatus(ActiveSkillID id) const;
  int GetSkillType(ActiveSkillID id) const;
  int GetSkillLevel(ActiveSkillID id) const;
  bool IsSkillActive(ActiveSkillID id) const;
  bool IsSkillBlocked(ActiveSkillID id) const;
  bool IsSkillReachedStageUnlock(ActiveSkillID id) const;
  bool IsSkillHasRequiredTalent(ActiveSkillID id) const;
  bool IsSkillCastable(ActiveSkillID id) const;
  bool IsSkillUnlocked(ActiveSkillID id) const;
  bool CanSkillRandomFairyDrop(ActiveSkillID id) const;
  static bool IsActiveSkillButtonSkill(ActiveSkillID id);
  float GetSkillCooldown(const ActiveSkillInfo& r) const;
  float GetCloneAttackRate() const;
  static SkillStatus GetInitialStatus(ActiveSkillID id);
  // The cooldown rate, held below 1 so a cooldown always ends in a finite, positive time.
  static float GetCooldownRate();

  // Commands.
  bool ActivateSkill(ActiveSkillID skillID, bool isFairy, bool overrideActive, int stackLevel);
  void ActivateAllSkills(bool isFromVideo);
  void MaxActivateAllSkills();
  void IncreaseActiveSkillTime(ActiveSkillID id, float seconds);
  void StopActivatedSkill(ActiveSkillInfo& r);
  void ForceCooldown(ActiveSkillID id, bool overrideReady);
  void ForceAllToCooldown();
  void ResetSkillCooldown(ActiveSkillID id);
  void ResetAllActiveSkillCooldowns();
  void OnGuidedCooldownFinished(ActiveSkillID id);
  void OnPetSkillCooldownFinished() { OnGuidedCooldownFinished(ActiveSkillID::DualPet); }
  void BlockSkill(ActiveSkillID id);
  void UpdateBlockedStatus(ActiveSkillID id);
  void ModifyFairySkillBonus(ActiveSkillInfo& r);
  void ModifyFairySkillBonus(ActiveSkillID id) { ModifyFairySkillBonus(GetSkillInfo(id)); }
  void RunSkillTimer();
  void RunSkillTimer(float timeElapsed, bool isInactiveTime);
  void UpdateRunningActiveSpellsBonuses();
  void NumSkillsActiveChangedHandler() { UpdateRunningActiveSpellsBonuses(); }
  void ResetFairyAdDelay();
  void RefreshNumSkillsUnlocked();

  // Load-chain and outside events.
  void SaveFileLoadedHandler();
  void GameLoadedHandler();
  void GameResumeHandler(float seconds) { RunSkillTimer(seconds, true); }
  void PrestigeHandler();
  void SkillTreeResetHandler();
  void SkillTreeSkillChangedHandler(const std::string& talent);
  void BonusUpdatedHandler(BonusType type);
  void ShowRewardedVideoHandler();
  void VideoClosedHandler() { needResetFairyAdDelay = true; }

  // Equipped spells.
  const std::vector<ActiveSkillID>& CurrentActiveSkills() const { return currentActiveSkills; }
  static platform::Json GetSkillListAsDict(const std::vector<ActiveSkillID>& skills);
  static std::vector<ActiveSkillID> ParseSelectedSkillDict(const platform::Json& dict);
  void SetActiveSkills(std::vector<ActiveSkillID> skills);
  bool IsSkillEquipped(ActiveSkillID id) const;
  bool IsSkillSelectable(ActiveSkillID id) const;
  bool IsAllActiveSkillsUnlocked() const;
  SpellSelectState GetSpellSelectState() const;
  void SetNewUnlockedSpells(std::vector<ActiveSkillID> spells);
  void ClearNewUnlockedSpells();
  void ParseSpellSelectionResponse(const platform::Json& dict);
  // Sends a new selection to the server; on success the server's list replaces ours.
  void SwitchActiveSkills(const std::vector<ActiveSkillID>& skills,
                          std::function<void(bool)> done = {});

  // Mana, stacks and amounts.
  static BonusType GetManaCostBonusType(ActiveSkillID id);
  static BonusType GetManaReductionBonusType(ActiveSkillID id);
  static BonusType GetSkillStackBonusType(ActiveSkillID id);
  int GetManaCost(ActiveSkillID id, int level);
  int GetManaCost(ActiveSkillID id);
  int GetSkillStackMax(ActiveSkillID id) const;
  int GetNextStackCast(ActiveSkillID id);
  int GetMultiStackManaCost(ActiveSkillID id, int stackLevel);
  float GetSkillManaCapAmount() const;
  void ResetMultiCastBonuses();
  double GetSkillAmount(ActiveSkillID id, int level, bool useSecondary) const;
  double GetSkillAmount(ActiveSkillID id, bool useSecondary) const;
  double GetSkillSecondaryAmount(ActiveSkillID id, int level) const {
    return GetSkillAmount(id, level, true);
  }
  ZVDouble GetSkillBonus(ActiveSkillID id) const;
  BonusType GetBonusType(ActiveSkillID id, bool useTypeA) const;
  ZVDouble GetUpgradedSkillAmount(const ActiveSkillInfo& r, int upgradeLevel,
                                  bool useSecondary) const;
  ZVDouble GetUpgradedSkillAmount(const ActiveSkillInfo& r, bool useSecondary) const {
    return GetUpgradedSkillAmount(r, r.level + 1, useSecondary);
  }
  static std::string GetBonusStringIdentifier(ActiveSkillID id, bool useSecondary);
  void PostSkillBonuses(const ActiveSkillInfo& r);

  // Levels and gold.
  int GetActiveSkillMaxLevel(ActiveSkillID id) const;
  bool IsActiveSkillAtMaxLevel(ActiveSkillID id) const;
  bool IsSkillAvailableForUpgrade(ActiveSkillID id) const;
  void CalculateSkillCost(ActiveSkillID id);
  void CalculateSkillCost(ActiveSkillID id, int level, bool limitNextAffordableToOneLevel);
  void UpgradeSkill(ActiveSkillID id, int upgradeLevels);
  void UpgradeSkill(ActiveSkillID id) { UpgradeSkill(id, 1); }
  void TryUpgradeAllActiveSkills();
  int NumNewActiveSkills();

  // Fixed tables.
  static std::string GetSquareSprite(ActiveSkillID id);
  // The skill's colour (its button, stacks and countdown) and its countdown's bitmap font.
  static platform::Color GetSkillColor(ActiveSkillID id);
  static ZVBitmapFont GetSkillFont(ActiveSkillID id);
  static std::string GetBoostTalentForSkill(ActiveSkillID id);
  static std::string GetBlockedTooltipLocalizationKey(ActiveSkillID id);
  static bool IsDurationBonusExempt(ActiveSkillID id) {
    return id == ActiveSkillID::BurstDamage || id == ActiveSkillID::GoldenMissile;
  }
  static bool IsVideoAdActivationExempt(ActiveSkillID id) {
    return id == ActiveSkillID::GoldenMissile;
  }
  static std::string GetSkillName(ActiveSkillID id);
  std::string GetSkillDetails(ActiveSkillID id);

  // Persistence.
  void InitAllSkills();
  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;
  void SyncToServer(const platform::Json& dict) override { LoadFromServer(dict); }
  void SaveToServer(platform::Json& dict) override;
  void LoadFromServer(const platform::Json& dict) override;

  // State.
  std::map<ActiveSkillID, SkillParsedInfo> allSkillParsedInfos;
  std::map<ActiveSkillID, ActiveSkillInfo> allSkillInfos;
  std::vector<ActiveSkillID> activatedSkills;
  std::vector<ActiveSkillID> currentActiveSkills;
  std::vector<ActiveSkillID> NewUnlockedSpells;
  int numSkillsUnlocked = 0;
  int numSkillsActive = 0;
  bool AreAllSkillsLoaded = false;
  float updateInterval = 0.2f;
  float cooldownCutoffTime = 0.1f;
  float lastUpdateTime = 0;
  DateTime fairyAdDelay = DateTime::MinValue;
  bool needResetFairyAdDelay = false;
  float MultiStackSyncAlpha = 0;

  // Events.
  platform::Event<ActiveSkillID, SkillStatus, bool> skillStatusChangedDelegate;
  platform::Event<ActiveSkillID, int> skillLevelChangedDelegate;
  platform::Event<ActiveSkillID> forceCooldownResetDelegate;
  platform::Event<ActiveSkillID, float> SkillTimerIncreasedDelegate;
  platform::Event<> SkillSelectionChangedDelegate;
  platform::Event<> InactiveTimeUpdatedDelegate;
  platform::Event<> ResumeTimersAfterFairyDelegate;
  platform::Event<> PostGameLoadedDelegate;
  platform::Event<> NumNewActiveSkillsChangedDelegate;
  platform::Event<> UnlockedSpellsChangedEvent;
  platform::Event<> CanChangeActiveSkillsChangedDelegate;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void FillHookSlots();
  void FillScreenSlots();
  void FillHeroSlots();
  void FillSwordMasterSlots();
  void MoveToActivatedEnd(ActiveSkillID id);
  void RemoveFromActivated(ActiveSkillID id);
  void OnSkillCooldown(ActiveSkillInfo& r, float dt);
  void DefaultSkillCooldownUpdate(ActiveSkillInfo& r, float dt);
  void OnActiveSkillCooldownComplete(ActiveSkillInfo& r);
  void FireStatus(const ActiveSkillInfo& r, bool overrideActive);
  void ReadEquippedFrom(const platform::Json& dict, const char* key);

  // The price of each level of a skill, kept with the inputs it was worked out from: a change of
  // gold changes how far a multi-buy reaches, not what a level costs, and the buttons ask again
  // at every change of gold.
  struct LevelPrices {
    double costMult = 0;
    float growth = 0;
    ZVDouble reduction;
    std::vector<double> exponents;
    std::vector<ZVDouble> prices;  // one per level up to the cap's last; later levels use the last
  };
  const std::vector<ZVDouble>& PricesFor(ActiveSkillID id, const std::vector<double>& exponents,
                                         int last);

  int CapBonusLevels() const;

  ActiveSkillInfo unknownRecord_;
  std::map<ActiveSkillID, LevelPrices> levelPrices_;
  mutable bool capLevelsKept_ = false;
  mutable ZVDouble keptCapBonus_;
  mutable int keptCapLevels_ = 0;
  float alphaClock_ = 0;
  std::vector<platform::Connection> connections_;
  std::vector<platform::Connection> videoConnections_;
  std::vector<SlotFill> hookFills_;
};
