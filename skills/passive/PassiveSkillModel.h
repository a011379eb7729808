/*
 * Declares the skill records, the model that owns them and the controller that raises their
 * levels. A document row becomes a ParsedPassiveSkillInfo, is copied into a PassiveSkillInfo that
 * adds the level, and gets a PassiveSkillBonus naming what to post for it. Two events join the
 * classes to the rest: the controller's reports a raised level, the model's a level lowered by
 * validation. InitModel has to run before any lookup or server load can find a skill.
 */
#pragma once
// Passive skills: free, permanent bonuses, each levelled by an account total reaching the next
// threshold of its document row. Levels are checked downwards whenever a total may have fallen,
// so a skill never keeps a level its total no longer pays for. Main thread only.
#include <map>
#include <string>
#include <vector>

#include "foundation/EnumNames.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/ISaveExport.h"
#include "foundation/IServerSave.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "player/bonus/BonusType.h"

class InfoDoc;

// The list feeds both the enum and the table of names that the code walks. A skill needs an entry
// here and a document row; without the row it gets no record.
#define PASSIVE_SKILL_ID_MEMBERS(X)                                                          \
  X(None, 0) X(RaidCardPower, 1) X(PetSplashSkip, 2) X(ClanShipSplashSkip, 3)                \
      X(SorcererSplashSkip, 4) X(LessMonsters, 5) X(SilentMarch, 6) X(DaggerSplashSkip, 7)   \
          X(AlchemistSplashSkip, 8)
ZV_ENUM(PassiveSkillID, PASSIVE_SKILL_ID_MEMBERS)

#define PASSIVE_SKILL_UPGRADE_TYPE_MEMBERS(X)                                                \
  X(None, 0) X(TotalCardLevels, 1) X(TotalCardFragmentsSpent, 2) X(TotalSkillPoints, 3)      \
      X(TotalPetLevels, 4) X(TotalHelperMasteries, 5) X(TotalGorakPoints, 6)                 \
          X(MaxStageReached, 7) X(TotalCraftingShardsSpent, 8) X(TotalPassiveLevels, 9)
ZV_ENUM(PassiveSkillUpgradeType, PASSIVE_SKILL_UPGRADE_TYPE_MEMBERS)

struct ParsedPassiveSkillInfo {
  PassiveSkillID passiveSkillID = PassiveSkillID::None;
  PassiveSkillUpgradeType passiveSkillUpgradeType = PassiveSkillUpgradeType::None;
  BonusType bonusType = BonusType::None;
  int maxLevel = 0;
  // Entry n is the threshold for going from level n to n + 1, before any cost reduction.
  std::vector<int> upgradeCosts;
  // Entry n is the value at level n, so covering levels 0 to 2 takes three values but only two
  // costs.
  std::vector<double> bonusLevelValues;
  int textSpriteIndex = 0;
  std::string ToString() const;
};

struct PassiveSkillInfo : ParsedPassiveSkillInfo {
  // The level without a challenge's starting level; this is what validation lowers and the local
  // save stores.
  int baseLevel = 0;
  int BaseLevel() const { return baseLevel; }
  int CurrentLevel() const;
  // Writes the level as given, without a range check, bonus or event; a caller has to run
  // ApplyBonus for the change to take effect.
  void SetCurrentLevel(int level) { baseLevel = level; }
  std::string ToString() const;
};

struct PassiveSkillBonus {
  BonusType bonusType = BonusType::None;
  std::string bonusID;
};

class PassiveSkillModel : public Singleton<PassiveSkillModel>,
                          public ISavableGlobal,
                          public IServerSave,
                          public ISaveExport {
 public:
  // The placeholder takes the enumerator's name, as in "passiveSkillModel_SilentMarch".
  static constexpr const char* SERVER_SAVE_PASSIVE_SKILL_KEY = "passiveSkillModel_{0}";

  PassiveSkillModel();
  ~PassiveSkillModel() override;

  // Kept apart from the levelled records so that InitModel can rebuild those from unchanged rows.
  std::map<PassiveSkillID, ParsedPassiveSkillInfo> allParsedPassiveSkillInfos;
  std::map<PassiveSkillID, PassiveSkillInfo> allPassiveSkillInfos;
  std::map<PassiveSkillID, PassiveSkillBonus> passiveSkillToBonusIdDict;
  bool hasShownSilentMarchExplanation = false;
  // Fires only when ValidateLevel has lowered a level, not when a check passes.
  platform::Event<PassiveSkillID> PassiveSkillLevelValidatedDelegate;

  void InitModel();
  void InitModel(const InfoDoc& doc);
  PassiveSkillInfo* GetPassiveSkillInfo(PassiveSkillID id);
  std::vector<PassiveSkillID> GetAllPassiveSkillIDs() const;
  int GetPassiveSkillLevel(PassiveSkillID id);
  bool IsSkillMaxLevel(PassiveSkillID id);
  int GetPassiveSkillCurrency(PassiveSkillID id);
  int GetPassiveSkillCurrency(const PassiveSkillInfo* info) const;
  int GetPassiveSkillUpgradeCost(const PassiveSkillInfo* info, int level) const;
  int GetPassiveSkillNextUpgradeCost(PassiveSkillID id);
  int GetPassiveSkillNextUpgradeCost(const PassiveSkillInfo* info) const;
  int GetPassiveSkillPreviousUpgradeCost(const PassiveSkillInfo* info) const;
  bool CanUpgrade(PassiveSkillID id);
  bool CanUpgrade(const PassiveSkillInfo* info) const;
  int GetNextNumOfUpgrades(PassiveSkillID id);
  int GetNextNumOfUpgrades(const PassiveSkillInfo* info) const;
  float GetProgress(PassiveSkillID id);
  double GetPassiveSkillBonusValue(const PassiveSkillInfo* info, int level) const;
  double GetCurrentPassiveSkillBonusValue(PassiveSkillID id);
  double GetNextPassiveSkillBonusValue(PassiveSkillID id);
  BonusType GetPassiveSkillBonusType(PassiveSkillID id);
  PassiveSkillUpgradeType GetPassiveSkillUpgradeType(PassiveSkillID id);
  static std::string GetLocalizedPassiveSkillName(PassiveSkillID id);
  int GetTotalPassiveLevels() const;
  void ApplyAllBonuses();
  void ApplyBonus(PassiveSkillID id);
  void ValidateLevel(PassiveSkillID id);
  void GameLoadedHandler();
  void StageChangedHandler();

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;
  // Does nothing here; levels travel through SaveToServer and LoadFromServer.
  void SyncToServer(const platform::Json&) override {}
  void SaveToServer(platform::Json& dict) override;
  void LoadFromServer(const platform::Json& dict) override;
  void ExportToDict(platform::Json& dict) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

// Holds no levels itself: it changes the model's records directly and relies on the event to get
// the bonus posted.
class PassiveSkillController : public Singleton<PassiveSkillController> {
 public:
  // Fires once for each successful call, even when PerformMultiUpgrade raised several levels, so
  // listeners should read the new level from the model.
  platform::Event<PassiveSkillID> PassiveSkillUpgradedDelegate;

  bool Upgrade(PassiveSkillID id);
  bool PerformMultiUpgrade(PassiveSkillID id);
  // Returns false without logging when there is nothing to do, which suits calling it for every
  // enumerator.
  bool CheckAndAutoUpgrade(PassiveSkillID id);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};
