#pragma once
// The rules of one battle mode: the wave size, which monster comes next, whether an attack may
// hit and what it does, what a kill pays and how the battle moves from stage to stage. The
// state every mode shares (stage, kills, boss flags) lives in the stage logic controller, so
// switching modes keeps it. A logic does nothing on its own: attacks, the boss timer and the
// monster controller's death callback drive it. Main thread only.
#include <any>
#include <functional>
#include <memory>

#include "battle/BackgroundTypes.h"
#include "battle/monsters/MonsterTypes.h"
#include "battle/stage/DamageType.h"
#include "battle/stage/StageType.h"
#include "foundation/DateTime.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Event.h"

struct AttackData {
  AttackData() = default;
  AttackData(const ZVDouble& atkDamage, DamageType atkDamageType, bool highPriority,
             std::any miscellaneousData)
      : damage(atkDamage),
        damageType(atkDamageType),
        isHighPriority(highPriority),
        miscData(std::move(miscellaneousData)) {}

  ZVDouble damage;
  DamageType damageType = DamageType::Test;
  bool isHighPriority = false;
  std::any miscData;
};

// What the dagger attacks carry to the kill: only the target count matters here.
struct UltraDaggerSplashData {
  int TargetCount = 0;
  int DaggerCountMult = 0;
};

struct SplashDamageData {
  DamageType damageType = DamageType::Test;
  std::any miscData;
};

class StageLogic {
 public:
  StageLogic() = default;
  virtual ~StageLogic() = default;
  StageLogic(const StageLogic&) = delete;
  StageLogic& operator=(const StageLogic&) = delete;

  StageType stageType = StageType::None;
  bool skipNextJackpot = false;
  BackgroundType currentBackgroundType = BackgroundType::None;
  DateTime stageSkipMonsterLastSpawnTime = DateTime::MinValue;
  double lastHardUnloadTime = 0;
  SplashDamageData currentSplashAttackData;

  // The shared state, kept by the controller.
  int currentStage() const;
  void setCurrentStage(int stage);
  int enemyKillCount() const;
  void setEnemyKillCount(int count);
  bool autoAdvance() const;
  void setAutoAdvance(bool value);
  bool isBossBattle() const;
  void setIsBossBattle(bool value);
  bool bossDefeated() const;
  void setBossDefeated(bool value);
  bool tournamentBlockAdvance() const;
  void setTournamentBlockAdvance(bool value);

  virtual void Activate(bool resetStage);
  virtual void Deactivate();
  virtual void SpawnMonster(bool canBeSpecial);
  virtual void SpawnBoss(bool canBeSpecial);
  virtual void ForfitBoss();
  bool AttackMonster(const ZVDouble& damage, DamageType damageType);
  bool AttackMonster(const AttackData& attackData);
  virtual void OnMonsterDeath();
  virtual void AdvanceStage(int stagesAdvanced, bool resetProgress,
                            std::function<void()> postAdvanceAction);
  int GetNextStage() const;
  void SetStage(int stageNum, bool resetProgress, bool canBeSpecial);
  int GetMonsterCountPerStage() const;
  int GetMonsterCountPerStage(int stageNum, int splashSkip, bool isInactiveGameplay) const;
  static int GetRawMonsterCountPerStage(int stageNum);
  void SetKillCount(int count);

  bool CanSpawnBoss() const;
  void PerformMonsterLogicSpawn(bool canBeSpecial);
  void UpdateStage(bool resetProgress, bool canBeSpecial);
  void TryDropItems(bool doAnimation);
  bool RejectAttack(DamageType damageType) const;
  bool PerformAttackMonster(const AttackData& attackData);
  static bool SkipSpawnDelay(DamageType damageType);
  static bool IsNoMultiplier(DamageType damageType);
  static bool IsFullSkip(DamageType damageType);
  static bool IsSplashGorakAfterBoss(DamageType damageType);
  bool TryChangeBackground(int stage);
  void ChangeTheme(BackgroundType theme, std::function<void()> onComplete);
  void SimulateBackgroundChange();

  // Kill rewards and splash skips.
  ZVDouble CalculateMonsterGoldDrop(const MonsterInfo& monsterInfo, bool& didRollBonus);
  int CalculateCoinDropCount(const MonsterInfo& monsterInfo, bool didRollBonus) const;
  void SkipNextJackpot() { skipNextJackpot = true; }
  int GetGorakSkip(DamageType damageType) const;
  void DoSplashGorakSkip(int stageOffset);
  int GetStageSkip(DamageType damageType, const std::any& miscData = {}) const;
  bool PerformStageSkipProbabilityCheck(DamageType damageType) const;
  int DoSplashStageSkip(int stageOffset);
  void DoSplashOverkill(int splashKillCount, const ZVDouble& splashGold);

  // The largest single payout at a stage (starting gold, stage-skip monsters).
  static ZVDouble GetLargestGoldSourceAmount(int stage);
  // Drops gold as coins through the coins queue, or credits it at once without one.
  static void DropCoins(const ZVDouble& gold, int coinCount, bool fromSplash);

 protected:
  // Runs once the death animation has ended.
  void AfterDeath(const MonsterInfo& monster, int stageSkipCoinCount);
  void StartBossTimer(float duration);
  void UnloadAfterThemeChange();

 private:
  // The kill this logic is finishing; an after-death step of an older kill is ignored. Drawn
  // from one count for all logics, so a step can never match a later logic's kill.
  unsigned deathGeneration_ = 0;
  static unsigned NextDeathGeneration();
  // The kill being finished, kept here (the record is replaced at the next spawn) so the
  // after-death step carries only this logic and the kill's number.
  MonsterInfo dyingMonster_;
  int dyingCoinCount_ = 0;
  void RunAfterDeath(unsigned generation);
  // Expires with the logic: a reload (a prestige runs one) replaces the logics while a death
  // animation or a theme banner still holds a step of this one.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A raid fight is shown: the main battle behind it stops (its wave display, boss button and
// timer) and its animations hold still until the fight ends and the main logic takes over again.
class ClanDungeonStageLogic : public StageLogic {
 public:
  void Activate(bool resetStage) override;
  void Deactivate() override;
  // The monster's and the sword master's animations; the heroes and the pet, drawn by folders
  // above the battle, follow the event.
  static void SetMainGameAnimEnabled(bool enabled);
  static platform::Event<bool>& MainGameAnimEnabledDelegate();
};

// The dungeon: one boss on a short timer, then back to the main battle.
class DungeonStageLogic : public StageLogic {
 public:
  void SpawnMonster(bool canBeSpecial) override;
  void ForfitBoss() override;
  void OnMonsterDeath() override;
};
