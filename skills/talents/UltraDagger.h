#pragma once
// The ultra daggers: each time the dagger quick-time event is ready one more dagger joins the
// fan above the battlefield, extra daggers beyond the allowed count throw themselves, and a
// thrown dagger deals dagger damage on arrival (adding poison with the poisoned blade). While
// Stream of Blades runs, timed targets appear; daggers passing them hit harder, build a combo
// and, at one more pass than the dagger count, release a storm of daggers whose last one deals
// one hit for all. Nothing is saved: a reload starts with no daggers, targets or poison. Main
// thread only.
#include <initializer_list>
#include <string>
#include <vector>

#include "battle/specials/QTEInfo.h"
#include "battle/stage/StageLogic.h"
#include "battle/swordmaster/SwordMasterIds.h"
#include "foundation/HookSlots.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/SaveDict.h"
#include "foundation/Singleton.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"
#include "platform/gfx/Color.h"
#include "player/SkillIds.h"
#include "player/bonus/BonusType.h"
#include "skills/talents/UltraDaggerTargetScript.h"

class TouchableObject;
class UltraDaggerScript;
class UltraDaggerComboRecycleQueue;

class UltraDagger : public Singleton<UltraDagger> {
 public:
  // The attack's extra data (targets passed, hits the attack stands for), as the battle reads it.
  using UltraDaggerSplashData = ::UltraDaggerSplashData;

  static constexpr const char* ULTRA_DAGGER_DAMAGE_FROM_SHADOW_CLONE_MOD_ID =
      "UltraDaggerDamageFromShadowCloneSkillAmountModID";
  static constexpr int MAX_SPAWN_ATTEMPTS = 1000;
  static constexpr float kDaggerDepth = -10.5f;

  UltraDagger();
  ~UltraDagger() override;

  const char* daggerTemplate = "Prefabs/UltraDagger";
  const char* targetTemplate = "Prefabs/UltraDaggerTarget";

  // The fan and the (unused) curve layouts.
  float spawnTime = 0.85f;
  float angleDiff = 30;
  float spawnVertOffset = 0.75f;
  float spawnSpacing = 0.8f, spawnCurveScaleY = 1, spawnOffsetY = 1;

  std::vector<UltraDaggerScript*> currentDaggers;

  float swipeThrowCooldown = 0.5f;
  bool swipeActivateAvailable = true;

  float moveAmount = 0.15f;
  float cyclesPerSecond = 0.5f;
  float daggerBobTime = 0;
  float DaggerBobOffset = 0;

  int PoisonBoostCount = 0;
  std::string poisonDamageBonusId = "UltraDaggerPoisonDamageBonusId";
  float poisonEffectLoopTime = 1;
  platform::Color poisonEffectMonsterStartTint{1, 1, 1, 1};
  platform::Color poisonEffectMonsterEndTint{0.55f, 1, 0.45f, 1};

  // Targets, combos and the storm.
  std::vector<UltraDaggerTargetScript*> CurrentTargets;
  platform::Vector2 targetBoundsCenter{0, 1.6f};
  platform::Vector2 targetBoundsSize{2.6f, 2.4f};  // x: half the width; y: the full height
  float preventSpawnCenterWidth = 1.2f;
  UltraDaggerComboRecycleQueue* comboNumberRecycleQueue = nullptr;
  float daggerStormFixedDelay = 0.5f;
  float daggerStormSpawnInterval = 0.15f;
  bool daggerStormOnlyLastHit = true;
  int daggerStormTargetHitCount = 0;
  bool isPerformingDaggerStorm = false;
  bool delayTargetHitCountResetFlag = false;
  int targetHitCount = 0;
  int comboTargetCount = 0;
  float TargetTime = 0;
  // The radius of the target template, for the spacing of new targets.
  float templateSweetSpotRadius = 0.25f;

  static TalentID GetTalentID() { return TalentID::UltraDagger; }
  // Nothing of the daggers survives a reload.
  SaveDict<ISavableGlobal> GetSaveDict() const { return {}; }
  void LoadFromDict(const SaveDict<ISavableGlobal>&) {}

  int NumberOfReadyDaggers() const;
  bool HasThrowableDaggers() const { return NumberOfReadyDaggers() > 0; }
  bool AnyThrownDaggers() const;
  bool IsLastStormDagger() const;
  bool IsPoisonPulseRunning() const { return poisonPulse_; }

  void OnQTEReady(QTEType type);
  void SpawnMultiDaggerFanLayout(int count);
  void SpawnMultiDaggerCurveLayout(int count);
  UltraDaggerScript* SpawnDagger(const platform::Vector3& position);
  void RearrangeFanLayout();
  void PerformAutoThrow();
  void RemoveDagger(UltraDaggerScript* dagger);
  void DropDaggers();
  void CheckAndFinishQTE();
  void UpdateDaggerVisuals(UltraDaggerScript* dagger);
  void FlagSwipeCooldown();
  bool IsSwipeAvailable(const UltraDaggerScript* dagger) const;
  void ApplyDamage(int passes, bool storm);
  void UpdatePoison();
  void RemovePoison();
  void RefreshBonusFromOtherBuilds(bool broadcast);

  void OnDaggerThrown(UltraDaggerScript* dagger);
  void OnDaggerImpact(UltraDaggerScript* dagger, int passes);
  void OnDaggerDropped(UltraDaggerScript* dagger);
  void OnHitTarget(UltraDaggerScript* dagger, UltraDaggerTargetScript* target);
  void OnDaggerStormImpact(UltraDaggerScript* dagger, int passes);

  void PrestigeHandler();
  void SkillTreeSkillResetHandler();
  void SkillTreeSkillChangedHandler(TalentID talent);
  void MonsterSpawnHandler();
  void BonusUpdatedHandler(BonusType type);
  void SkillStatusActivatedHandler(ActiveSkillID skill, SkillStatus status, bool flag);

  void SpawnMultiTargets(int count, TargetType type);
  UltraDaggerTargetScript* SpawnTarget(const platform::Vector3& position, TargetType type);
  void ResetTimer();
  void StopTimer();
  bool IsTimerRunning() const { return timerRunning_; }
  void PerformDaggerStorm();
  UltraDaggerScript* SpawnDaggerStorm(const platform::Vector3& position,
                                      const platform::Vector3& direction, float spawnTime);
  void DropTargets(TargetType type);
  void OnTargetDropped(UltraDaggerTargetScript* target);
  void CleanUpTargets();
  void RemoveTarget(UltraDaggerTargetScript* target);

  void InitMultiTargets();
  void StartDaggers();
  void ResetDaggers();
  // One side of the target area: x, y of its lower left corner, then width and height.
  struct Bounds {
    float x, y, width, height;
  };
  Bounds GetTargetSpawnBounds(bool left) const;

  // The aim point of the throws, where the monster stands.
  platform::Vector3 AimPoint() const;

  // Daggers and targets made so far, in use or put away.
  size_t pooledDaggerCount() const { return daggerPool_.size(); }
  size_t pooledTargetCount() const { return targetPool_.size(); }

 protected:
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  UltraDaggerScript* MakeDagger(const platform::Vector3& position, bool storm);
  void RunTimer();
  void RunPoisonPulse();
  static bool IsStreamOfBladesActive();
  static int DaggerCount();

  // Daggers and targets are made from their templates once and put away when done, to be used
  // again: a dagger's or target's use then costs no allocation. Each keeps its subscriptions
  // for its whole life; `linked` says whether its events reach the manager (from its making
  // until its removal), `parked` that it is put away and free for the next use.
  struct PooledDagger {
    platform::Handle<UltraDaggerScript> dagger;
    std::vector<platform::Connection> links;
    bool storm = false;  // which impact handler the current use reports to
    bool linked = false;
    bool parked = false;
  };
  struct PooledTarget {
    platform::Handle<UltraDaggerTargetScript> target;
    platform::Connection drop;
    bool linked = false;
    bool parked = false;
  };
  UltraDaggerScript* ReuseDagger(bool storm);
  UltraDaggerTargetScript* ReuseTarget();
  void Park(platform::GameObject* go, std::initializer_list<const TouchableObject*> touchables);
  void WaitForFrameStart();
  void FinishReuses();

  std::vector<platform::Connection> connections_;
  std::vector<SlotFill> fills_;
  std::vector<PooledDagger> daggerPool_;
  std::vector<PooledTarget> targetPool_;
  // Reused objects start at the beginning of the next frame, as new ones would.
  platform::Connection frameStart_;
  bool reusesPending_ = false;
  bool timerRunning_ = false;
  float timerTotal_ = 0;
  bool poisonPulse_ = false;
  float poisonTime_ = 0;
  float swipeCooldownLeft_ = 0;
  bool swipeCooldownRunning_ = false;
};
