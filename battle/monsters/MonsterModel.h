#pragma once
// The monster on the battlefield and every formula that prices one: health by stage and class,
// the gold it drops, the expected gold of splash kills, the stages a stage-skip boss skips and
// the gold multipliers rolled at a kill. It also keeps the scaling rows of the A/B document
// "GorakScalingInfo", which post two bonuses and may override the health variance and the
// bosses' theme multipliers over ranges of stages. Main thread only; random draws come from the
// shared generator in the order the formulas name them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/monsters/GorakScalingInfo.h"
#include "battle/monsters/MonsterTypes.h"
#include "battle/stage/DamageType.h"
#include "battle/stage/StageType.h"
#include "foundation/DateTime.h"
#include "foundation/HookSlots.h"
#include "foundation/Singleton.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Event.h"
#include "player/bonus/BonusType.h"

class MonsterModel : public Singleton<MonsterModel> {
 public:
  static constexpr std::string_view gorakScalingIdA = "GorakScalingInfoA";
  static constexpr std::string_view gorakScalingIdB = "GorakScalingInfoB";

  MonsterModel();
  ~MonsterModel() override;

  // When false, DealDamage does nothing (a raid fight or a screen covers the battle).
  bool canBeDamaged = true;
  std::optional<MonsterInfo> currentMonster;
  std::vector<GorakScalingInfo> gorakScalingInfos;
  int currentScalingIndex = 0;  // -1: no row

  // The record and its fields; neutral values without a monster.
  const MonsterInfo* GetCurrentMonster() const {
    return currentMonster ? &*currentMonster : nullptr;
  }
  ZVDouble GetMonsterCurrentHP() const;
  ZVDouble GetMonsterTotalHP() const;
  MonsterClass GetCurrentMonsterClass() const;
  const std::vector<LWFSprite*>* GetMonsterLWFSprite() const;
  // These three need a monster; without one they log and give 0.
  int GetMonsterID() const;
  ZVDouble GetMonsterCurrentGold() const;
  ZVDouble GetMonsterBaseGold() const;
  DateTime GetCurrentMonsterSpawnTime() const;
  std::string GetMonsterCurrentName() const;
  bool IsBoss() const;
  static bool IsBoss(MonsterClass monsterClass) { return IsBossClass(monsterClass); }
  ZVDouble GetDoomDamage() const;

  // The growth curve shared by health and gold.
  static ZVDouble GetMonsterBase(int stageNum, int levelOff, const ZVDouble& mult,
                                 const ZVDouble& base1, const ZVDouble& base2, double expo1,
                                 double expo2);
  ZVDouble GetMonsterBaseHP(int stageNum) const;
  ZVDouble GetMonsterBaseGold(int stageNum) const;
  double GetMonsterHPMultiplier(int stageNum, MonsterClass monsterClass, bool useVariance) const;
  // The bosses' theme multipliers in force: the active row's, else the server variable's; never
  // empty (an empty server list falls back to the built-in one, logged).
  const std::vector<float>& GetThemeMultiplierSequence() const;
  ZVDouble GetMonsterHP(int stageNum, MonsterClass monsterClass, bool useVariance) const;
  ZVDouble GetMonsterGold(int stageNum, MonsterClass monsterClass, bool useVariance) const;
  ZVDouble GetMonsterGoldDrop(int stageNum, MonsterClass monsterClass, int monsterCount,
                              bool useVariance) const;
  ZVDouble GetRadeduvozeGold(int stage, bool useVariance) const;
  ZVDouble GetRadeduvozeGold(bool useVariance) const;
  ZVDouble GetAverageMonsterGoldDrop(int stageNum, bool useVariance,
                                     bool useMultiMonsterGold) const;
  ZVDouble GetAverageBossGoldDrop(int stageNum, bool useVariance) const;
  ZVDouble GetNonBossSplashGoldDrop(int splashKillCount, int stageNum, bool useVariance) const;
  ZVDouble GetBossSplashGoldDrop(int splashKillCount, int stageNum, bool useVariance) const;
  int GetStageSkipMonsterStagesSkipped() const;

  // Kill-time gold: the power of ten the kill's gold is multiplied by (0, 1, 2, 3 or 6).
  int Try10xGold() const;
  // One draw in [0, 1) below the bonus total.
  bool RollGoldBonus(BonusType bonusType) const;
  void Show10XGoldText(int goldx10Expo) const;
  void ShowJackpotGoldText(const ZVDouble& multiplier) const;
  void ShowSpecialGoldText(const std::string& displayString) const;
  void ShowSpecialGoldText(const ZVDouble& multiplier) const;

  // Makes the new current monster; only the monster controller calls it. The record is
  // rewritten in place, so a spawn keeps the storage of the last one's list.
  const MonsterInfo& NewMonster(MonsterType monsterType, int ID, int monsterCount,
                                int monsterCountVisual,
                                const std::vector<LWFSprite*>& lwfSpriteList,
                                MonsterClass monsterClass);
  // Applies a hit; null without a monster. Death is the caller's to decide from currentHP.
  const MonsterInfo* DealDamage(const ZVDouble& damage, DamageType damageType);
  static bool CanShowDamageText(DamageType damageType);

  // Scaling rows.
  void ParseGorakScalingInfo();
  void UpdateCurrentScalingInfo(bool removeBonuses);
  const GorakScalingInfo* GetCurrentScalingInfo() const;
  // The row covering the stage, or -1; it does not change the active row.
  int GetScalingIndex(int stage) const;
  void RemoveCurrentScalingBonuses();
  // Follows the stage while the rows can apply (two or more).
  bool IsFollowingStageChanges() const { return stageChangedConnection_.IsConnected(); }
  void StageChangedPreSpawnHandler(StageType stageType);

 protected:
  void OnDestroy() override;

 private:
  float VarianceInForce() const;
  bool RowOverridesApply() const;

  platform::Connection raidConnection_;
  platform::Connection saveLoadedConnection_;
  platform::Connection registeredConnection_;
  std::vector<SlotFill> goldSourceFills_;
  platform::Connection stageChangedConnection_;
};
