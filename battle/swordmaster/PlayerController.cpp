// The tap attack, its extras, the frenzy combo, the idle cycle and the controller's life cycle.
#include "battle/swordmaster/PlayerController.h"

#include <algorithm>
#include <cmath>

#include "battle/drops/DropsHooks.h"
#include "battle/input/BattleInputHooks.h"
#include "battle/monsters/MonsterModel.h"
#include "battle/swordmaster/PlayerAnimationStateHandler.h"
#include "battle/swordmaster/PlayerLWFSprite.h"
#include "foundation/GameEvents.h"
#include "foundation/GameFacts.h"
#include "foundation/ZVToolCollections.h"
#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "player/bonus/BonusHooks.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "server/ServerVarsModel.h"
#include "ui/OptionsController.h"


using platform::Vector3;

namespace {

// Turns taps, swipes and a fast-tapping combo into the sword master's attacks. An attack draws its
// damage kind, asks the state handler for the matching effects and swing, deals the damage and
// then rolls the extras, such as lightning and the clone's crit. Events come back from the state
// handler: a finished state leads to the choice of the next one and releases queued actions, and a
// cue inside a state lands the Heavenly Strike or starts and stops the clone. Update measures the
// tap rate, and the combo time it keeps decides when the frenzy loop starts, goes on and ends.
// Other systems are reached through hooks, several of which fall back to the models when empty.
PlayerControllerHooks& Hooks() {
  return PlayerControllerHooks::Get();
}

// Without a bonus model the result is the neutral factor 1, kept static so that the returned
// reference stays valid.
const ZVDouble& BonusOf(BonusType type) {
  static const ZVDouble kOne(1);
  BonusModel* bonuses = BonusModel::instance();
  return bonuses ? bonuses->GetBonus(type) : kOne;
}

float Chance(BonusType type) {
  return static_cast<float>(
      static_cast<double>(BonusOf(type) * BonusOf(BonusType::AllProbabilityBoost)));
}

// The power-up idle is left out, so OnStateFinished treats its end like that of an attack and
// resets the idle counts.
bool IsIdleState(std::string_view state) {
  return state == "idle" || state == "idle_stand" || state == "idle_stand_loop" ||
         state == "idle_rest_1" || state == "idle_rest_2";
}

constexpr float kComboSeconds = 0.5f;
constexpr float kIdleStandSeconds = 300.0f;

}  // namespace

// generator_ is seeded at random and serves just sound pitch and the lightning's angle; rolls that
// decide play go through Draw01.
PlayerController::PlayerController() : generator_(std::random_device{}()) {
  queuedStateActions_.reserve(8);
  cloneCacheUpdates_.reserve(16);
  // Filled here rather than in Awake: the bonus models made earlier in the scene listen in theirs.
  battleFills_.push_back(FillSlot(&BonusHooks::connectPlayerTapped, [](std::function<void()> h) {
    // The controller is looked up when a listener connects, so one that asks before it exists gets
    // an empty connection.
    PlayerController* player = instance();
    if (!player) return platform::Connection();
    return player->PlayerTapDelegate.Connect([h = std::move(h)](const Vector3&) { h(); });
  }));
}

PlayerController::~PlayerController() = default;

// --- helpers -----------------------------------------------------------------------------------

std::optional<ActiveSkillRecord> PlayerController::SkillRecord(ActiveSkillID skill) const {
  return Hooks().skillRecord(skill);
}

// A skill with no record counts as inactive.
bool PlayerController::IsSkillActive(ActiveSkillID skill) const {
  std::optional<ActiveSkillRecord> record = SkillRecord(skill);
  return record && record->status == SkillStatus::Active;
}

bool PlayerController::TalentUnlocked(TalentID talent) const {
  return GameFacts::Get().isTalentUnlocked(EnumName(talent));
}

float PlayerController::Draw01() {
  // A filled hook replaces the shared sequence, which lets its owner decide the outcome of every
  // roll made here.
  if (Hooks().uniform01) return Hooks().uniform01();
  // What decides play comes from the shared sequence, so a seeded run repeats.
  return std::uniform_real_distribution<float>(0.0f, 1.0f)(ZVTool::SharedRandom());
}

// The hook comes first, then the monster model; with neither, the damage is dropped.
void PlayerController::Attack(const ZVDouble& damage, DamageType type) {
  if (Hooks().attackMonster) {
    Hooks().attackMonster(damage, type);
  } else if (MonsterModel* monsters = MonsterModel::instance()) {
    monsters->DealDamage(damage, type);
  }
}

// With no queue hook the hit lands at once, within this call.
void PlayerController::QueueAttack(const ZVDouble& damage, DamageType type) {
  if (Hooks().queueMonsterAttack) {
    Hooks().queueMonsterAttack(damage, type, true);
  } else {
    Attack(damage, type);
  }
}

void PlayerController::PlaySound(const char* sound, float volume, float pitch) {
  if (Hooks().playSound) {
    Hooks().playSound(sound, volume, pitch);
  } else {
    // This fallback has no pitch, so the swing's random pitch is heard just through the hook.
    platform::Audio::PlaySound(sound, volume);
  }
}

void PlayerController::Request(std::string_view state, bool interruptSameState) {
  if (stateHandler) stateHandler->DoState(state, interruptSameState);
}

void PlayerController::SetActive(platform::Handle<platform::GameObject>& object, bool active) {
  if (platform::GameObject* go = object.Get()) go->SetActive(active);
}

Vector3 PlayerController::SpritePosition() const {
  if (playerSprite) return playerSprite->transform()->position();
  return transform()->position();
}

// A filled hook gets the amount as it is, even zero, and is then responsible for paying it.
// Without one the gold goes straight into the wallet, and then only when it is above zero.
void PlayerController::PayGold(const ZVDouble& gold, const Vector3& from, int items,
                               SwordMasterCoinSource source, bool fly) {
  using Send = decltype(Hooks().flyCoins)::Function;
  // Both arms are cast to the slot's function type so that the conditional has a single type.
  const Send& send = fly ? static_cast<const Send&>(Hooks().flyCoins)
                         : static_cast<const Send&>(Hooks().dropCoins);
  if (send) {
    send(gold, from, items, source);
  } else if (PlayerModel* player = PlayerModel::instance(); player && gold > ZVDouble::Zero) {
    player->wallet().AddGold(gold);
  }
}

// --- taps and attacks --------------------------------------------------------------------------

void PlayerController::PlayerTapHandler(const Vector3& tapPosition) {
  // A tap the counter refuses goes no further: no listeners, no attack, no particle.
  if (!Hooks().incrementTapCount()) return;
  PlayerTapDelegate.Invoke(tapPosition);
  InitPlayerAttack(tapPosition);
  Hooks().playTapParticle(tapPosition);
}

// A swipe skips the tap counter and the tap particle, but listeners hear it as a tap.
void PlayerController::PlayerSwipeHandler(const Vector3& position) {
  PlayerTapDelegate.Invoke(position);
  InitPlayerAttack(position);
}

void PlayerController::InitPlayerAttack(const Vector3& position) {
  // Listeners have already heard the tap at this point; canAttack holds back just the attack, the
  // gold and the combo count.
  if (!canAttack) return;
  // Stored before the attack because TryHomTapGold pays from this point, also for later frenzy
  // attacks that have no tap of their own.
  currentTapPosition = position;
  DoPlayerAttack();
  TryHomTapGold();
  TryFrenzyAttackLoop();
}

void PlayerController::DoPlayerAttack() {
  PlayerModel* player = PlayerModel::instance();
  if (player == nullptr) return;
  const bool fireSword = IsSkillActive(ActiveSkillID::TapBoost);
  // The number of draws is part of a seeded run: two while CritBoost is active, one otherwise. The
  // first draw has its own statement because the order in which arguments are evaluated is not
  // fixed.
  const float r1 = IsSkillActive(ActiveSkillID::CritBoost) ? Draw01() : 1.0f;
  auto kind = static_cast<DamageType>(player->damage().GetTapDamageType(r1, Draw01()));

  if (kind == DamageType::TapCrit) PlaySound("MonsterDeath", 1.0f);
  // Taken from generator_ so that a sound does not use up a number of the shared sequence.
  const float pitch = std::uniform_real_distribution<float>(0.8f, 1.5f)(generator_);
  PlaySound(fireSword ? "FireSwordSwipe" : "BladeSlice5", 1.0f, pitch);

  ZVDouble damage;
  // Every kind other than a plain tap takes its amount from GetCriticalDamage and counts as a
  // critical.
  if (kind == DamageType::Tap) {
    damage = player->damage().currentZezadEvudizDamage;
  } else {
    damage = player->damage().GetCriticalDamage(static_cast<int>(kind));
    Hooks().addCriticalCount();
    Request(kind == DamageType::TapSpecialCrit ? "special_critical_attack" : "critical_attack");
  }
  if (kind == DamageType::TapCrit) Request("critical_attack");
  // Changes the label under which the hit is dealt, not its amount, which was fixed above from the
  // tap's own kind. Must therefore stay below the damage choice: GetCriticalDamage expects the tap
  // kind.
  if (fireSword && stateHandler && stateHandler->IfritEnabled) {
    Request("golem_player_attack");
    kind = kind == DamageType::TapSpecialCrit ? DamageType::ActiveSkillFireGolemCrit
                                              : DamageType::ActiveSkillFireGolem;
  }
  Request("attacking");
  Attack(damage, kind);
  player->damage().UpdateTapDamageSum(damage);
  DoSpecialEffectsRoll();
  if (IsSkillActive(ActiveSkillID::ShadowClone)) {
    ZVDouble clone = GetCachedSkillAmount(ActiveSkillID::ShadowClone);
    // The clone adds a hit here only when its crit roll succeeds. The roll multiplies the amount
    // in place and the second factor goes on top: 100 with a crit factor of 3 and a multiplier of
    // 2 queues 600.
    if (RollShadowCloneCrit(clone, 1)) {
      if (canApplyDSForShadowClone()) clone *= shadowCloneDSMultiplier();
      QueueAttack(clone, DamageType::ActiveSkillShadowCloneCrit);
    }
  }
  // Comes last, when this attack's requests and damage are done; the state handler moves on to its
  // next clip index with this event.
  PlayerAttackDelegate.Invoke();
}

void PlayerController::DoSpecialEffectsRoll() {
  // Frenzy attacks enter through DoPlayerAttack without passing InitPlayerAttack's test, so the
  // flag is read here too.
  if (!canAttack) return;
  if (PlayerModel* player = PlayerModel::instance()) player->mana().TryManaSteal();
  TryLightningAttack();
}

void PlayerController::TryLightningAttack() {
  if (!TalentUnlocked(TalentID::CritSkillBoost)) return;
  // The comparison is strict, so a chance of 0 does not strike even on a draw of 0.
  if (!(Draw01() < Chance(BonusType::LightningStrikeChance))) return;
  MonsterModel* monsters = MonsterModel::instance();
  ZVDouble health = monsters ? monsters->GetMonsterCurrentHP() : ZVDouble::Zero;
  // A share of the monster's current health, scaled by the efficiency to the power of the strikes
  // so far. With a share of 0.5, 1000 health, efficiency 0.8 and a count of 2 the damage is 0.5 *
  // 1000 * 0.64 = 320. Without a monster model the health, and so the damage, is zero.
  ZVDouble damage = BonusOf(BonusType::LightningStrikeDamage) * health *
                    ZVDouble::Pow(BonusOf(BonusType::LightningStrikeEfficiency),
                                  static_cast<double>(currentLightningStrikeCount));
  Attack(damage, DamageType::LightningStrike);
  PlaySound("LightningAttack", 0.35f);
  // Raised after the damage is worked out, so a strike at count 0 has an efficiency factor of 1.
  ++currentLightningStrikeCount;

  const float a = std::uniform_real_distribution<float>(-30.0f, 30.0f)(generator_);
  if (platform::GameObject* effect = lightningCritPS.Get()) {
    constexpr float kDegrees = 3.14159265f / 180.0f;
    effect->transform()->SetEulerAngles({-180.0f, 0.0f, a / 5.0f});
    // A point on a circle of radius 9 around (0, 1.5), at up to 15 degrees either side of straight
    // up. For a = 30 that is about x 2.33, y 10.19, with a tilt of 6 degrees.
    effect->transform()->SetPosition(
        {9.0f * std::sin(a / 2.0f * kDegrees), 9.0f * std::cos(a / 2.0f * kDegrees) + 1.5f, 1.0f});
    // Switched off and on again so that an effect still active from an earlier strike starts anew.
    effect->SetActive(false);
    effect->SetActive(true);
  }
  Hooks().shakeCamera(0.6f, 0.05f, true);
}

void PlayerController::TryHomTapGold() {
  if (!IsSkillActive(ActiveSkillID::HandOfMidas)) return;
  OptionsController* options = OptionsController::instance();
  // One-coin mode sends the gold through flyCoins instead of dropCoins; without options the coins
  // drop.
  const bool oneCoin = options && options->oneCoinModeEnabled;
  PayGold(GetCachedSkillAmount(ActiveSkillID::HandOfMidas), currentTapPosition, 1,
          SwordMasterCoinSource::TapHOM, oneCoin);
}

// Stops at the first success, so the damage is multiplied at most once and no further numbers are
// drawn: with three attempts and a hit on the second, two draws are used. On failure the damage is
// unchanged, and zero or negative attempts fail without a draw.
bool PlayerController::RollShadowCloneCrit(ZVDouble& damage, int attempts) {
  const float chance = Chance(BonusType::ShadowCloneSkillSpecialChance);
  for (int i = 0; i < std::max(attempts, 0); ++i) {
    if (Draw01() < chance) {
      damage *= BonusOf(BonusType::ShadowCloneSkillSpecialDamage);
      return true;
    }
  }
  return false;
}

// For example, a clone bonus of 2, a skill amount of 9 and an exponent of 0.5 give 2 * 3 = 6.
ZVDouble PlayerController::shadowCloneDSMultiplier() const {
  return BonusOf(BonusType::DeadlyDamageClone) *
         ZVDouble::Pow(BonusOf(BonusType::CritBoostSkillAmount),
                       ServerVarsModel::deadlyStrikeExpoClone);
}

ZVDouble PlayerController::GetCachedSkillAmount(ActiveSkillID skill) const {
  // The shift by one gives the id -1 slot 0. A lower id wraps to a huge unsigned index, which the
  // bounds test below turns into zero.
  const auto index = static_cast<size_t>(static_cast<int>(skill) + 1);
  if (index >= activeSkillAmt_.size() || !activeSkillAmt_[index]) return ZVDouble::Zero;
  return *activeSkillAmt_[index];
}

bool PlayerController::IsAutoFrenzyActivateEnabled() const {
  OptionsController* options = OptionsController::instance();
  BonusModel* bonuses = BonusModel::instance();
  if (options == nullptr || bonuses == nullptr || !options->autoActivateFrenzy) return false;
  // The option alone is not enough: the bonus must differ from its identity, the value that stands
  // for having no such bonus.
  return bonuses->GetBonus(BonusType::AutoActivateFrenzy) !=
         bonuses->GetBonusIdentity(BonusType::AutoActivateFrenzy);
}

// --- tap rate and frenzy -----------------------------------------------------------------------

void PlayerController::StepTapRate(float deltaTime) {
  tapTimer -= deltaTime;
  if (tapTimer <= 0) {
    // Taps in a 0.1-second window times 10 give a rate, averaged with the previous one to smooth
    // it. From rest, one tap per window reads 5, then 7.5; an empty window after that halves it to
    // 3.75.
    playerTapsPerSecond = (playerTapsPerSecond + static_cast<float>(tapAccum) * 10.0f) * 0.5f;
    tapAccum = 0;
    tapTimer = 0.1f - tapTimer;
    // Combo time grows by a window's 0.1 seconds while the rate stays above the requirement, so
    // about five good windows in a row reach kComboSeconds. A single slow window sets it back to
    // zero.
    if (playerTapsPerSecond > static_cast<float>(comboTapsPerSecondRequired)) {
      secondsComboTapping += 0.1f;
    } else {
      secondsComboTapping = 0;
    }
  }
  if (fireOrbTimer > 0) {
    // The end is requested once, on the frame the timer runs out; at zero the outer test keeps
    // this block from running again.
    fireOrbTimer -= deltaTime;
    if (fireOrbTimer <= 0) {
      fireOrbTimer = 0;
      Request("end_fire_orb");
    }
  }
  if (waterOrbTimer > 0) {
    waterOrbTimer -= deltaTime;
    if (waterOrbTimer <= 0) {
      waterOrbTimer = 0;
      Request("end_water_orb");
    }
  }
}

void PlayerController::TryFrenzyAttackLoop() {
  if (!TalentUnlocked(TalentID::Frenzy)) return;
  const bool autoFrenzy = IsAutoFrenzyActivateEnabled();
  if (autoFrenzy) {
    // Automatic frenzy skips the build-up: one tap fills the window's count and puts the combo
    // time at its threshold. When the tapping stops, StepTapRate lets the combo lapse as it does
    // for a manual one.
    tapAccum = comboTapsPerSecondRequired;
    secondsComboTapping = kComboSeconds;
  } else {
    ++tapAccum;
    // A manual tap is counted first, then goes no further until the combo is long enough or while
    // the frenzy state already plays.
    if ((stateHandler && stateHandler->currentState() == "frenzy_attack") ||
        secondsComboTapping < kComboSeconds) {
      return;
    }
  }
  // An automatic combo gets here on each tap, so it must not restart the state that is playing.
  Request("frenzy_attack", !autoFrenzy);
  // A loop that has ended never blocks the next one, whatever became of its handle.
  if (IsRoutineRunning(currentFrenzyAttack)) return;
  SetActive(frenzyPS, true);
  // Just the manual combo takes its bonus here, and before the loop starts, so that the first
  // frenzy attack has it. The automatic one holds it permanently through RefreshFrenzyBonus.
  if (!autoFrenzy) {
    if (BonusModel* bonuses = BonusModel::instance()) {
      bonuses->ModifyBonus(BonusType::TapDamage, bonuses->GetBonus(BonusType::ActiveTapDamage),
                           frenzyBonusString, true);
    }
    if (PlayerModel* player = PlayerModel::instance()) player->damage().RefreshCurrentDamage(true);
  }
  platform::RoutineHandle handle = StartRoutine(
      FrenzyLoop(static_cast<float>(static_cast<double>(BonusOf(BonusType::FrenzyCount)))));
  // A loop that is already over when StartRoutine returns leaves no handle behind.
  currentFrenzyAttack = IsRoutineRunning(handle) ? handle : platform::RoutineHandle{};
}

platform::Routine PlayerController::FrenzyLoop(float rate) {
  // Clears the handle in either mode, but takes the bonus away only when automatic frenzy is off
  // at that moment, whatever it was when the loop began.
  auto end = [this] {
    currentFrenzyAttack = {};
    if (IsAutoFrenzyActivateEnabled()) return;
    if (BonusModel* bonuses = BonusModel::instance()) bonuses->RemoveBonus(frenzyBonusString, true);
    if (PlayerModel* player = PlayerModel::instance()) player->damage().RefreshCurrentDamage(true);
  };
  // No attacks at this rate: end as a finished combo does, so the next combo can start.
  if (!(rate > 0)) {
    end();
    co_return;
  }
  // The rate is in attacks per second: 4 gives a wait of 0.25 seconds. The test above keeps zero
  // out of this division.
  const float wait = 1.0f / rate;
  while (true) {
    // Checked before each attack, so a combo that lapsed during the wait ends the loop without one
    // more hit.
    if (secondsComboTapping < kComboSeconds) {
      end();
      co_return;
    }
    DoPlayerAttack();
    Hooks().incrementPetTapCount();
    TryHomTapGold();
    co_await platform::WaitForSeconds{wait};
  }
}

// Brings the bonus in line with the automatic option, at Start and whenever the option changes.
// The damage is refreshed in either case, since it depends on the bonus.
void PlayerController::RefreshFrenzyBonus() {
  BonusModel* bonuses = BonusModel::instance();
  if (bonuses == nullptr) return;
  if (IsAutoFrenzyActivateEnabled()) {
    bonuses->ModifyBonus(BonusType::TapDamage, bonuses->GetBonus(BonusType::ActiveTapDamage),
                         frenzyBonusString, true);
  } else if (!IsRoutineRunning(currentFrenzyAttack)) {
    // A running manual combo keeps its bonus until it ends.
    bonuses->RemoveBonus(frenzyBonusString, true);
  }
  if (PlayerModel* player = PlayerModel::instance()) player->damage().RefreshCurrentDamage(true);
}

// --- animation ---------------------------------------------------------------------------------

void PlayerController::QueueAnimationFinishedAction(std::function<void()> action) {
  // Empty actions are dropped; the others wait for a state to finish.
  if (action) queuedStateActions_.push_back(std::move(action));
}

void PlayerController::Prestige(std::function<void()> onComplete) {
  // Stored before the request so that it is in place when the prestige cue passes. A second call
  // before that cue replaces the first callback.
  onPrestigeComplete_ = std::move(onComplete);
  Request("prestige");
}

void PlayerController::OnStateFinished(std::string_view state) {
  // The combo is still on, so the state is asked for again. Returning here leaves the idle counts
  // alone and keeps queued actions waiting until the frenzy is over.
  if (state == "frenzy_attack" && secondsComboTapping >= kComboSeconds) {
    Request("frenzy_attack", false);
    return;
  }
  if (IsIdleState(state)) {
    ++idleCount;
  } else {
    idleTimeElapsed = 0;
    idleCount = 0;
  }
  std::string_view next = "idle";
  // The order of these cases matters. The power-up goes before any idle, and a count of 0 must be
  // caught before the remainders, as 0 % 50 is also 0. Counts 20 and 40 give idle_rest_1 and 50
  // gives idle_rest_2; 100 divides by both, and the test for 50 wins.
  if (IsSkillActive(ActiveSkillID::TapBoost)) {
    next = "power_up_idle";
  } else if (state == "idle" && idleTimeElapsed > kIdleStandSeconds) {
    next = "idle_stand";
  } else if ((state == "idle_stand" || state == "idle_stand_loop") &&
             idleTimeElapsed > kIdleStandSeconds) {
    next = "idle_stand_loop";
  } else if (idleCount == 0) {
    next = "idle";
  } else if (idleCount % 50 == 0) {
    next = "idle_rest_2";
  } else if (idleCount % 20 == 0) {
    next = "idle_rest_1";
  }
  // Chosen before the queued actions run, so a state requested by an action is not overwritten by
  // this choice.
  if (stateHandler) stateHandler->SetNextState(next, false, true);
  RunQueuedActions();
}

// An action is taken out of the list before it is called, so it may queue others or cause a nested
// run without being called twice. The search then starts afresh, which means actions queued
// meanwhile run in this same pass; one that keeps queuing itself would not let the loop end.
void PlayerController::RunQueuedActions() {
  while (true) {
    auto it = std::find_if(queuedStateActions_.begin(), queuedStateActions_.end(),
                           [](const std::function<void()>& action) { return bool(action); });
    if (it == queuedStateActions_.end()) return;
    std::function<void()> action = std::move(*it);
    queuedStateActions_.erase(queuedStateActions_.begin(), it + 1);
    action();
  }
}

void PlayerController::OnStateCallback(std::string_view cue) {
  if (cue == "prestige") {
    // Emptied before the call, so it runs once and may itself start another prestige with a new
    // callback.
    if (auto callback = std::exchange(onPrestigeComplete_, nullptr)) callback();
  } else if (cue == "shadow_clone_begin") {
    BeginShadowCloneAttackLoop();
  } else if (cue == "shadow_clone_end") {
    EndShadowCloneAttackLoop();
  } else if (cue == "heavenly_strike_attack" || cue == "heavenly_strike_enhanced") {
    // The damage is worked out when the blow lands, not when the skill was used. The two cues
    // differ here just in the strength of the camera shake.
    QueueAttack(GetHeavenlyStrikeDamage(true), DamageType::ActiveSkillHeavenlyStrike);
    if (cue == "heavenly_strike_attack") {
      Hooks().shakeCamera(0.3f, 0.015f, false);
    } else {
      Hooks().shakeCamera(0.65f, 0.02f, false);
    }
  }
}

// --- life cycle --------------------------------------------------------------------------------

void PlayerController::Awake() {
  if (playerSprite) playerSpriteStartScale = playerSprite->transform()->localScale();
  // Battlefield taps and swipes become his attacks; drops without a point start at his sprite.
  battleFills_.push_back(FillSlot(&BattleInputHooks::playerTapHandler, [](const Vector3& at) {
    if (PlayerController* player = instance()) player->PlayerTapHandler(at);
  }));
  battleFills_.push_back(FillSlot(&BattleInputHooks::playerSwipeHandler, [](const Vector3& at) {
    if (PlayerController* player = instance()) player->PlayerSwipeHandler(at);
  }));
  battleFills_.push_back(FillSlot(&DropsHooks::playerSpritePosition, [] {
    PlayerController* player = instance();
    // With no controller, drops start from this fixed place.
    return player ? player->SpritePosition() : Vector3{-2.5f, -1.0f, -10.0f};
  }));
  // The handler must be assigned before Awake; otherwise its ends and cues are not heard, and no
  // next state is chosen here.
  if (stateHandler) {
    connections_.push_back(stateHandler->OnStateFinished.Connect(
        [this](std::string_view state) { OnStateFinished(state); }));
    connections_.push_back(stateHandler->OnCallbackTriggered.Connect(
        [this](std::string_view cue) { OnStateCallback(cue); }));
  }
  connections_.push_back(
      Hooks().connectSkillStatusChanged([this](ActiveSkillID skill, SkillStatus status, bool flag) {
        OnActiveSkillStatusChanged(skill, status, flag);
      }));
}

void PlayerController::Start() {
  ConnectEvents();
  UpdatedBackpackHandler(EquipmentAction::Init, nullptr);
  clanPlayerButtonEnabled = false;
  idleTimeElapsed = 0;
  SetActive(frenzyPS, false);
  // With automatic frenzy the loop does not add the bonus itself, so it has to be set from the
  // start.
  if (IsAutoFrenzyActivateEnabled()) RefreshFrenzyBonus();
}

void PlayerController::ConnectEvents() {
  PlayerControllerHooks& hooks = Hooks();
  // Keeps each connection until OnDestroy; the callbacks capture this and must not outlive the
  // controller.
  auto keep = [this](platform::Connection connection) {
    connections_.push_back(std::move(connection));
  };
  keep(hooks.connectQTEReady([this](QTEType type) { OnQTEReady(type); }));
  keep(hooks.connectQTEExpired([this](QTEType type) { OnQTEExpired(type); }));
  keep(hooks.connectUpdatedLook(
      [this](EquipmentCategory category, EquipmentID look) { UpdateLookHandler(category, look); }));
  keep(GameEvents::StageChanged().Connect([this](int) { StageChangedHandler(); }));
  keep(hooks.connectMonsterSpawn(
      [this](const MonsterInfo* monster) { MonsterSpawnHandler(monster); }));
  keep(hooks.connectMonsterDeathMoment(
      [this](const MonsterInfo* monster) { MonsterDeathMomentHandler(monster); }));
  keep(GameEvents::HelperDPSChanged().Connect([this] { HelperDPSChangedHandler(); }));
  // The models must exist by Start: one that is missing here is skipped and not connected later.
  if (BonusModel* bonuses = BonusModel::instance()) {
    keep(bonuses->bonusUpdatedDelegate.Connect(
        [this](BonusType type, const ZVDouble& value) { BonusUpdatedHandler(type, value); }));
  }
  if (PlayerModel* player = PlayerModel::instance()) {
    keep(player->damage().TapDamageChangedDelegate.Connect(
        [this](const ZVDouble&) { TapDamageChangedHandler(); }));
    keep(player->damage().BoostedTapDamageChangedDelegate.Connect(
        [this](const ZVDouble&) { TapDamageChangedHandler(); }));
  }
  keep(hooks.connectEquipmentBonusRefreshed([this] { EquipmentBonusRefreshedHandler(); }));
  keep(hooks.connectPetChanged([this] { PetChangedHandler(); }));
  keep(hooks.connectSwipeAttacked([this](Vector3 position) { SwipeAttackedHandler(position); }));
  // Attacks are held back as long as a clan dungeon exists.
  keep(hooks.connectClanDungeonExistence([this](bool exists) { canAttack = !exists; }));
  keep(hooks.connectSkillTreeChanged([this](TalentID talent) { SkillTreeChangedHandler(talent); }));
  if (OptionsController* options = OptionsController::instance()) {
    keep(
        options->AutoActivateFrenzyOptionChangedDelegate.Connect([this] { RefreshFrenzyBonus(); }));
  }
  keep(hooks.connectUpdatedBackpack([this](EquipmentAction action, const EquippedItem* item) {
    UpdatedBackpackHandler(action, item);
  }));
}

void PlayerController::Update() {
  const float dt = platform::Time::deltaTime();
  // Grows in every state; the end of a state that is not an idle sets it back to zero.
  idleTimeElapsed += dt;
  StepTapRate(dt);
  if (!cloneCacheUpdates_.empty()) {
    const double now = platform::Time::timeAsDouble();
    // Moves the due times to the end and removes them before any update runs, so an update may add
    // new times. At time 7 the list 5, 7, 9 keeps 9 and runs two updates.
    auto due = std::partition(cloneCacheUpdates_.begin(), cloneCacheUpdates_.end(),
                              [now](double at) { return at > now; });
    const auto count = std::distance(due, cloneCacheUpdates_.end());
    cloneCacheUpdates_.erase(due, cloneCacheUpdates_.end());
    for (long i = 0; i < count; ++i) TryShadowCloneUpdateCache();
  }
}

void PlayerController::OnDestroy() {
  connections_.clear();
  battleFills_.clear();
  // The aura is an object of its own and is destroyed here explicitly; the handle is empty if it
  // is already gone.
  if (platform::GameObject* aura = currentAura.Get()) platform::GameObject::Destroy(aura);
}
