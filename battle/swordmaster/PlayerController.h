#pragma once
// The sword master on the battlefield. An accepted tap or swipe hit becomes one attack on the
// current monster with its crit kind, sound and animation, followed by mana steal, the lightning
// strike, the Hand of Midas tap gold and the frenzy combo. It reacts to the active skills that
// act through him (Fire Sword, Deadly Strike, Shadow Clone, Heavenly Strike, Hand of Midas),
// answers the damage of the skill attacks, runs the Doom ramp, wears the equipped looks, shows
// the contract effects and runs the clan ship's coordinated offensive. Main thread only.
#include <array>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "battle/specials/QTEInfo.h"
#include "battle/stage/DamageType.h"
#include "battle/swordmaster/PlayerControllerHooks.h"
#include "battle/swordmaster/SwordMasterIds.h"
#include "foundation/HookSlots.h"
#include "foundation/Singleton.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"
#include "platform/gfx/Color.h"
#include "player/bonus/BonusType.h"

class PlayerAnimationStateHandler;
class PlayerLWFSprite;
namespace platform {
class GameObject;
class ParticleSystem;
class Sprite;
class Transform;
}  // namespace platform

class PlayerController : public Singleton<PlayerController> {
 public:
  static constexpr int QTE_MIN_MEMBER_REQUIREMENT = 2;
  static constexpr const char* clanPlayerBonusString = "ClanMateActiveHelperDamage";
  static constexpr const char* frenzyBonusString = "TapDmgFrenzy";
  static constexpr const char* cloneAllSkillBonusString = "DimensionalShiftPrimary.";
  static constexpr const char* cloneAllSkillDurationString = "DimensionalShiftSecondary.";
  static constexpr const char* doomBonusDamageString = "DoomAllDamage";

  PlayerController();
  ~PlayerController() override;

  // Events.
  platform::Event<platform::Vector3> PlayerTapDelegate;
  platform::Event<> PlayerAttackDelegate;

  // Scene objects (set where the scene is built).
  PlayerLWFSprite* playerSprite = nullptr;
  PlayerAnimationStateHandler* stateHandler = nullptr;
  platform::Transform* skrPlayerTransform = nullptr;
  platform::Handle<platform::GameObject> frenzyPS, lightningCritPS, fireswordPSContainer,
      fireDemonPS, shadowTriangle1, shadowTriangle2, shadowTriangle3, burstSkillPS1, burstSkillPS2,
      clanPlayerAvailableMarker, clanPlayerObject;
  platform::Handle<platform::ParticleSystem> shadowClonePS, handOfMidasPS;
  // The templates copied at the sword master's feet when Deadly Strike starts.
  std::string critAuraPS = "Prefabs/SkillEffects/CritAura";
  std::string critAuraPSUpgraded = "Prefabs/SkillEffects/CritAuraUpgraded";

  // State (public as the other features read and write it).
  float idleTimeElapsed = 0;
  int idleCount = 0;
  int comboTapsPerSecondRequired = 3;
  float playerTapsPerSecond = 0;
  float tapTimer = 1;
  int tapAccum = 0;
  float secondsComboTapping = 0;
  platform::Vector3 currentTapPosition{0, 1.5f, 0};
  bool canAttack = true;
  float shadowClonePSDelay = 0.15f;
  bool resetCloneCache = false;
  float burstSkillPSDelay1 = 0.15f;
  int currentLightningStrikeCount = 0;
  int doomBonusDamageCount = 0;
  platform::Vector3 playerSpriteStartScale{1, 1, 1};
  bool skipNextJackpot = false;
  float fireOrbTimer = 0, waterOrbTimer = 0;
  platform::RoutineHandle currentFrenzyAttack, currentShadowClone;
  bool equipmentInited = false;
  bool shipQTEReadyToAttack = false;
  bool clanPlayerButtonEnabled = false;  // the clanmate-available marker's button
  int coordinatedOffensiveAudio = 0;     // 0: none
  platform::Handle<platform::GameObject> currentAura;
  platform::Handle<platform::GameObject> forbiddenContractPS, royalContractPS;

  // Taps and attacks.
  void PlayerTapHandler(const platform::Vector3& tapPosition);
  void PlayerSwipeHandler(const platform::Vector3& position);
  void InitPlayerAttack(const platform::Vector3& position);
  void DoPlayerAttack();
  void DoSpecialEffectsRoll();
  void TryLightningAttack();
  void TryHomTapGold();
  void TryFrenzyAttackLoop();
  bool RollShadowCloneCrit(ZVDouble& damage, int attempts);
  void SetCanAttack(bool value) { canAttack = value; }
  void QueueAnimationFinishedAction(std::function<void()> action);
  void Prestige(std::function<void()> onComplete);
  bool IsAutoFrenzyActivateEnabled() const;
  ZVDouble GetCachedSkillAmount(ActiveSkillID skill) const;
  bool canApplyDSForShadowClone() const { return IsSkillActive(ActiveSkillID::CritBoost); }
  ZVDouble shadowCloneDSMultiplier() const;
  void OnStateFinished(std::string_view state);
  void OnStateCallback(std::string_view cue);
  // The per-frame tap-rate and orb step; public so tests can drive it.
  void StepTapRate(float deltaTime);
  void RefreshFrenzyBonus();

  // Skill effects.
  void OnActiveSkillStatusChanged(ActiveSkillID skill, SkillStatus status, bool unused = false);
  static std::string GetActiveSkillBonusString(ActiveSkillID skill);
  static TalentID GetTalentID(ActiveSkillID skill);
  void ApplyFireSwordBonus();
  void ApplyMultiStackBonus(ActiveSkillID skill, SkillStatus status);
  void SaveCachedSkillEffect(ActiveSkillID skill);
  void ClearCachedSkillAmount(ActiveSkillID skill);
  ZVDouble GetActiveSkillEffect(ActiveSkillID skill) const;
  void TryShadowCloneUpdateCache();
  void TryHandOfMidasUpdateCache();
  void ResetCloneCacheBool() { resetCloneCache = false; }
  void PlaySkillPS(ActiveSkillID skill);
  void BeginShadowCloneAttackLoop();
  void EndShadowCloneAttackLoop();
  void TryMegaCoinScript();
  void ActivateFireOrb(float seconds);
  void ActivateWaterOrb(float seconds);
  void BonusUpdatedHandler(BonusType type, const ZVDouble& value);
  void StageChangedHandler();
  void MonsterSpawnHandler(const MonsterInfo* monster);
  void MonsterDeathMomentHandler(const MonsterInfo* monster);
  void TapDamageChangedHandler();
  void HelperDPSChangedHandler();
  void EquipmentBonusRefreshedHandler();
  void PetChangedHandler();
  void SkillTreeChangedHandler(TalentID talent);
  void ScheduleShadowCloneCacheUpdate();
  // The clone's attacks per second: at least one.
  float CloneAttackRate() const;
  int PendingShadowCloneCacheUpdates() const { return static_cast<int>(cloneCacheUpdates_.size()); }

  // Skill damage formulas and the Doom ramp.
  ZVDouble GetHeavenlyStrikeDamage(bool useSkills) const;
  ZVDouble GetHeavenlyStrikeDPS(bool useSkills) const;
  ZVDouble GetShadowCloneDPS(bool useAverageDeadlyStrike) const;
  ZVDouble GetCachedShadowCloneDamage(bool includeAverageDeadlyStrike) const;
  ZVDouble GetDaggerDamage(int targetCount, bool isStreamOfBladesDagger) const;
  ZVDouble GetGoldGunDamage() const;
  ZVDouble GetGoldenMissileDamage() const;
  ZVDouble GetHomTapGold() const;
  void RefreshDoomBonusDamageLoop();
  void DoomBonusDamageLoop();
  void OnApplicationPause(bool paused) override;

  // Looks, contracts and the coordinated offensive.
  void UpdatedBackpackHandler(EquipmentAction action, const EquippedItem* item);
  void UpdateLookHandler(EquipmentCategory category, EquipmentID look);
  void SetEquipment(const EquippedItem* item);
  void SetEquipment(EquipmentCategory category, EquipmentID look);
  void SetDefault(EquipmentCategory category);
  void SetAura(EquipmentID look);
  // The aura template of a look: empty for the default (no aura) and for a value no look has.
  static std::string AuraResourcePath(EquipmentID look);
  void StartForbiddenContractActiveAnimation();
  void EndForbiddenContractActiveAnimation();
  void StartRoyalContractParticle();
  void EndRoyalContractParticle();
  void ConfigureForbiddenContractPS(bool active);
  void ConfigureRoyalContractPS(bool active);
  void ConfigureContractPS(platform::Handle<platform::GameObject>& slot,
                           std::string_view resourcePath, bool active);
  void SetPlayerSpriteMaterialColor(const platform::Color& color);
  void OnQTEReady(QTEType type);
  void OnQTEExpired(QTEType type);
  void OnQTEClicked();
  void SwipeAttackedHandler(const platform::Vector3& position);
  void HandleShipAttack();
  void ShowClanPlayer(float attacksPerSecond);
  bool isQTEValid() const;
  bool CanDoCoordinatedOffensive() const;
  bool IsAutoCoordActivateEnabled() const;
  platform::Vector3 CoordinatedOffensiveButtonPosition() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool IsSkillActive(ActiveSkillID skill) const;
  std::optional<ActiveSkillRecord> SkillRecord(ActiveSkillID skill) const;
  bool TalentUnlocked(TalentID talent) const;
  float Draw01();
  void Attack(const ZVDouble& damage, DamageType type);
  void QueueAttack(const ZVDouble& damage, DamageType type);
  void PlaySound(const char* sound, float volume, float pitch = 1.0f);
  void Request(std::string_view state, bool interruptSameState = true);
  void SetActive(platform::Handle<platform::GameObject>& object, bool active);
  void RunQueuedActions();
  void PayGold(const ZVDouble& gold, const platform::Vector3& from, int items,
               SwordMasterCoinSource source, bool fly);
  void RemoveDoomBonus(bool broadcast);
  platform::Vector3 SpritePosition() const;
  platform::Routine FrenzyLoop(float rate);
  platform::Routine ShadowCloneAttackLoop();
  platform::Routine PlayTapBoostPS();
  platform::Routine PlayShadowClonePS();
  platform::Routine PlayBurstDamagePS();
  platform::Routine PlayHandOfMidasPS();
  void ConnectEvents();

  std::array<std::optional<ZVDouble>, 32> activeSkillAmt_{};  // by skill id + 1
  std::vector<std::function<void()>> queuedStateActions_;
  std::function<void()> onPrestigeComplete_;
  std::vector<double> cloneCacheUpdates_;  // times the pending cache updates are due
  std::mt19937 generator_;
  std::vector<platform::Connection> connections_;
  std::vector<SlotFill> battleFills_;
};
