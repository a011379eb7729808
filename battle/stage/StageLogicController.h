#pragma once
// The battle's one owner of state: the stage, the wave's kill count and the boss flags that
// every stage logic shares; the logic of each mode and the one that is current; the battle's
// events; the queue of delayed attacks that wait until the monster can be hit; and the save of
// it all. Play-scene singleton, main thread only.
#include <any>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "battle/BackgroundTypes.h"
#include "battle/monsters/MonsterTypes.h"
#include "battle/stage/DamageType.h"
#include "battle/stage/StageLogic.h"
#include "battle/stage/StageType.h"
#include "foundation/HookSlots.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/IServerSave.h"
#include "foundation/Singleton.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Event.h"
#include "player/bonus/BonusType.h"

class StageLogicController : public Singleton<StageLogicController>,
                             public ISavableGlobal,
                             public IServerSave {
 public:
  StageLogicController();
  ~StageLogicController() override;

  int currentStage = 1;
  bool autoAdvance = true;
  bool isBossBattle = false;
  int enemyKillCount = 0;
  bool bossDefeated = false;
  bool tournamentBlockAdvance = false;
  bool attackQueued = false;

  platform::Event<int> SplashStageAdvanceDelegate;
  platform::Event<StageType> StageChangedPreSpawnDelegate;
  platform::Event<StageType> StageChangedDelegate;
  platform::Event<StageType> StageLogicSetDelegate;
  platform::Event<int> MaxStageChangedDelegate;
  platform::Event<int, int> MaxStageChangedWithPrevAndNewMaxStagesDelegate;
  platform::Event<BackgroundType> ThemeChangedDelegate;
  platform::Event<BackgroundType> ThemeChangedSignalDelegate;
  platform::Event<const MonsterInfo&> MonsterSpawnDelegate;
  // Null from the dungeon logic, which has no monster record to report.
  platform::Event<const MonsterInfo*> MonsterDeathDelegate;
  platform::Event<const MonsterInfo&> MonsterDeathMomentDelegate;
  platform::Event<const MonsterInfo*> LeaveBossDelegate;
  platform::Event<int> EnemyCountChangedDelegate;
  platform::Event<const ZVDouble&, DamageType> DamageDealtToMonsterDelegate;
  platform::Event<DamageType, bool> PostDamageEvent;
  platform::Event<DamageType> PostSplashDamageEvent;
  platform::Event<DamageType> PreDamageDelegate;
  platform::Event<const MonsterInfo&> CurrentMonsterHPModifiedDelegate;

  StageLogic* currentStageLogic() const { return currentStageLogic_; }
  StageLogic* mainStageLogic() const { return mainStageLogic_; }
  StageType currentStageType() const {
    return currentStageLogic_ ? currentStageLogic_->stageType : StageType::None;
  }
  StageLogic* GetStageLogic(StageType type) const;
  // The logic is one of this controller's, registered or retired by a reload.
  bool OwnsLogic(const StageLogic* logic) const;
  StageLogic* SetStageLogic(StageType type);
  void InitLogics();

  int GetMaxStage() const;
  int GetMonsterCountPerStage(int stageNum, int splashSkip, bool isInactiveGameplay) const;
  int GetMonsterCountPerStage() const { return GetMonsterCountPerStage(currentStage, 0, false); }
  void SetCurrentStage(int stageNum);
  void SetKillCount(int killCount);
  void RefreshCurrentMonsterTotalHP();
  void UpdateEnemyCount();
  void AddStartingStageGold();
  // Collects every pickup still on the battlefield (quit and prestige).
  virtual void CollectAll(bool prestige = false);

  void QueueMonsterAttack(const ZVDouble& damage, DamageType damageType, bool isHighPriority,
                          std::any miscData = {});
  void TryQueueMonsterAttack(const ZVDouble& damage, DamageType damageType,
                             BonusType acceptableSlashType);
  // Attacks waiting for their turn (not counting the one being tried).
  int QueuedAttackCount() const { return static_cast<int>(attackQueue_.size()); }

  // Load-chain and feature handlers.
  void SaveFileLoadedHandler();
  void PrestigeHandler();
  void TournamentStatusUpdateHandler(bool active);
  void TournamentProgressUpdateHandler(int progressReported);
  void ChallengeScoreSubmittedHandler(int acceptedStage);
  void ClanDungeonChangedHandler(bool isInit);
  void SuitEquippedHandler();
  void BonusUpdatedHandler(BonusType type);

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;
  void SyncToServer(const platform::Json&) override {}
  void SaveToServer(platform::Json&) override {}
  void LoadFromServer(const platform::Json& dict) override;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct RunningAttack {
    AttackData data;
    int attempts = 0;
  };
  void StartNextAttack();
  void TryRunningAttack();
  void FinishRunningAttack();

  std::map<StageType, std::unique_ptr<StageLogic>> allStageLogics_;
  StageLogic* mainStageLogic_ = nullptr;
  StageLogic* currentStageLogic_ = nullptr;
  // Logics replaced by a reload stay alive while they may still be current.
  std::vector<std::unique_ptr<StageLogic>> retiredLogics_;

  // Waiting routines, one per attack, oldest first. A vector (the queue is short): taking the
  // front allocates nothing, where a deque would take and give back a block every few attacks.
  std::vector<AttackData> attackQueue_;
  std::vector<AttackData> attackQueueInfo_;   // waiting attacks not yet started
  std::optional<RunningAttack> runningAttack_;

  std::vector<platform::Connection> connections_;
  // Fills the slots the sword master and the player's screens read (the wiring file).
  void FillBattleSlots();
  std::vector<SlotFill> hookFills_;
};
