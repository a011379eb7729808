#pragma once
// The damage pet in battle: it counts the sword master's taps and attacks every
// `tapCountToAttack` taps through the battle's attack queue, and on a timer while the automatic
// attack is on. It leaves the field while the tutorial boss dies and comes back after.
// Its quick-time events: the mash charge (taps anywhere charge it, a tap on the pet releases a
// burst) and the gold glow (a tap on the pet pays gold). While the dual-pet skill runs, a second
// pet attacks on its own timer and bursts every few attacks.
#include <vector>

#include "battle/specials/QTEInfo.h"
#include "battle/stage/DamageType.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Vector3.h"

#include "foundation/HookSlots.h"
#include "foundation/Singleton.h"
#include "pets/PetID.h"
#include "platform/core/Event.h"
#include "skills/active/ActiveSkillTypes.h"

class PetController final : public Singleton<PetController> {
 public:
  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void Update() override;

  void IncrementTapCount();
  void Attack();
  void RefreshAttackTimer();
  // Dresses the battle pet as `id` and makes it the visible pet.
  void SetPet(PetID id);
  // Dresses the shown battle pet as `id` without changing the model; a hidden pet stays as it
  // is.
  void LoadPetCustomization(PetID id);
  void Hide() { hidden_ = true; }
  void Restore() { hidden_ = false; }
  bool IsHidden() const { return hidden_; }

  // A player tap on the battlefield: it charges the attack, and the mash charge when one runs.
  void PlayerTapHandler();
  // A tap on the pet itself (its button or a swipe through it).
  void PetTapped();
  // A tap on the dual pet: a zip of the boss event while it stands still.
  void DualPetTapped();
  // A swipe attack passing through either pet taps it.
  void SwipeAttackedHandler(const platform::Vector3& position);
  // The visible pet is there, shown and standing still: only then do taps count and hit it.
  bool IsValidPet() const;
  void OnQTEReady(QTEType type);
  void OnQTEExpired(QTEType type);
  void ChangePetState(PetState state);
  void PetReset();
  void PrestigeHandler();
  // The boss zip event: with its talent, the pet comes up in a boss fight and every tap on it
  // zips the boss; after `bossQTEAttackCount` zips the next tap is the finisher.
  void BossStarted();
  void StartBossQTE();
  // On each arrival of a boss jump: the event taps itself shortly after, with its talent and
  // option.
  void RunDelayedAutoTapBossQTECheck();
  void EndBossQTE();
  // The dual-pet skill's status brings the second pet, sends it away or hides it.
  void DualPetSkillStatusChanged(ActiveSkillID id, SkillStatus status);
  void SpawnDualPet(bool restartSkill);
  void RemoveDualPet();
  bool IsDualPetSkillActive() const { return dualPetShown; }
  // Seconds between the dual pet's attacks (0: it does not attack) and attacks to a burst.
  float GetDualPetAttackCooldown() const;
  int GetDualPetCountToBurst() const;

  // The figures' bursts have played: the pet they belong to leaves its event (a routine cut
  // short ends it too).
  void MashBurstEnded();
  void FinisherEnded();
  void DualFinisherEnded();
  void DualBurstEnded();

  // Counted attacks advance the dual pet's cooldown while that skill is equipped.
  void NotifyPetAttack();
  // Server taps minus the bonus, never below 1.
  void RefreshMashTaps();

  static constexpr const char* petBossQTEDamageString = "PetBossQTEBonusDamage";

  int tapCount = 0;
  PetState currentPetState = PetState::Idle;
  int mashQTENumTaps = 30;
  int currentQTETapCount = 0;
  bool mashQTEburstReady = false;
  bool mashQTEbursting = false;
  bool goldQTEOn = false;
  bool bossQTEburstReady = false;
  bool bossQTEbursting = false;
  bool ShouldNotifyPetAttack = false;
  // The sound held through the boss event or from a full charge to its burst (a handle, 0:
  // none).
  int mashFinisherAudioSource = 0;
  // False during a raid fight: the player's taps do not reach the pet then.
  bool canAttack = true;
  platform::Event<float> OnPetAttackDelegate;

  bool dualPetShown = false;
  PetID dualPetID = PetID::None;
  PetState dualPetState = PetState::Idle;
  float dualPetAutoAttackTimer = 1;
  int dualPetAttackCount = 0;
  int dualPetAttacks = 0;
  int dualPetBursts = 0;
  // Attacks made this session (the scripted player's summary).
  int petAttacks = 0;
  int goldCollected = 0;
  platform::Event<> PetAttackedDelegate;

 private:
  void MashQTETapHandler(bool tappedOnPetButton);
  void PerformPetBossTapped();
  void StopHeldSound();
  void PerformPetGoldTapped();
  bool IsPetMoving() const;
  void ApplyChargedBonus();
  void RemoveChargedBonus();
  void RefreshShouldNotify();
  void BossQTETapHandler();
  void InitBossQTE();
  bool IsBossFight() const;
  void AttackMonsterNow(const ZVDouble& damage, DamageType type);
  void DualPetAttack();
  void DualPetBurstAttack();

  bool hidden_ = false;
  bool tapsHeard_ = false;
  bool spawnHeard_ = false;
  bool swipesHeard_ = false;
  double monsterSpawnedAt_ = 0;
  std::vector<platform::Connection> connections_;
  std::vector<SlotFill> hookFills_;
};
