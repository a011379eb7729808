/*
 * Turns taps, swipes and timed events into pet attacks, for the visible pet and for a second one
 * that a skill brings in. Awake connects the input, event and model signals; their handlers move
 * currentPetState between idle, the mash charge and the boss event, while dualPetState follows the
 * second pet. Both pets share one event tap count and one set of burst flags, which ChangePetState
 * clears. Damage goes out at once through the player hooks, and the figures in PetObject only play
 * the motion, after which the methods ending in Ended bring the state back to idle. Named timers
 * chain the boss events through a fight.
 */
#include "pets/PetController.h"

#include <algorithm>
#include <random>
#include <string>

#include "battle/drops/CoinsQueue.h"
#include "battle/input/TouchController.h"
#include "battle/monsters/TutorialBossHooks.h"
#include "battle/specials/QTEController.h"
#include "battle/stage/DamageType.h"
#include "battle/stage/StageLogicController.h"
#include "battle/stage/StageLogicHooks.h"
#include "battle/swordmaster/PlayerController.h"
#include "battle/swordmaster/PlayerControllerHooks.h"
#include "foundation/GameEvents.h"
#include "foundation/LoadChain.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVToolCollections.h"
#include "pets/PetHooks.h"
#include "pets/PetModel.h"
#include "pets/PetObject.h"
#include "platform/core/Time.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "server/ServerVarsModel.h"
#include "skills/active/ActiveSkillModel.h"
#include "skills/active/GuidedCooldownModel.h"
#include "ui/UiAudio.h"

// Ordered after PetModel because Awake connects to its two delegates only if the instance already
// exists, and does not try again.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("PetModel"), PetController);

namespace {

// The sounds' names, made once: a battle frame that plays one builds no text.
struct PetSounds {
  const std::string CollectCoin2 = "CollectCoin2";
  const std::string DualPetEnter = "DualPetEnter";
  const std::string ElectricStart = "ElectricStart";
  const std::string PetChirp2 = "PetChirp2";
  const std::string PetFlyUpQTE = "PetFlyUpQTE";
  const std::string PetQTEMashFinisher = "PetQTEMashFinisher";
  const std::string PetTapQTEComplete = "PetTapQTEComplete";
  const std::string group = "SoundEffects";
};

// Built on the first call and kept until the program ends, so references to its strings stay
// valid.
const PetSounds& Sounds() {
  static const PetSounds sounds;
  return sounds;
}

void PlayPetSound(const std::string& name) {
  UiAudio::Get().playSound(name, Sounds().group, 1.0f);
}

}  // namespace

void PetController::Awake() {
  // The four hooks look the controller up when they are called instead of capturing it, so a call
  // made while there is no instance does nothing.
  hookFills_.push_back(FillSlot(&PlayerControllerHooks::incrementPetTapCount, [] {
    if (PetController* c = PetController::instance()) c->IncrementTapCount();
  }));
  hookFills_.push_back(FillSlot(&StageLogicHooks::bossStarted, [] {
    if (PetController* c = PetController::instance()) c->BossStarted();
  }));
  hookFills_.push_back(FillSlot(&TutorialBossHooks::hidePet, [] {
    if (PetController* c = PetController::instance()) c->Hide();
  }));
  hookFills_.push_back(FillSlot(&TutorialBossHooks::restorePet, [] {
    if (PetController* c = PetController::instance()) c->Restore();
  }));
  // Every battlefield tap and swipe attack charges the pet.
  auto listenToTaps = [this] {
    // The spawn moment on the game's clock: a boss fight takes a mash charge only at its start.
    if (!spawnHeard_) {
      platform::Connection spawn = PlayerControllerHooks::Get().connectMonsterSpawn(
          [this](const MonsterInfo*) { monsterSpawnedAt_ = platform::Time::timeAsDouble(); });
      // The flag follows the connection's real result; if connecting failed, the next run of this
      // lambda tries again.
      spawnHeard_ = spawn.IsConnected();
      if (spawnHeard_) connections_.push_back(std::move(spawn));
    }
    if (!swipesHeard_) {
      if (TouchController* touch = TouchController::instance()) {
        connections_.push_back(touch->SwipeAttackedDelegate.Connect(
            [this](platform::Vector3 at) { SwipeAttackedHandler(at); }));
        swipesHeard_ = true;
      }
    }
    if (tapsHeard_) return;
    if (PlayerController* player = PlayerController::instance()) {
      connections_.push_back(player->PlayerTapDelegate.Connect(
          [this](const platform::Vector3&) { PlayerTapHandler(); }));
      tapsHeard_ = true;
    }
  };
  // Run now and again once the game has loaded: a source that did not exist on the first pass is
  // picked up on the second. The three flags keep a source from being connected twice, which would
  // count every tap double.
  listenToTaps();
  // Taps inside a raid fight belong to the raid.
  connections_.push_back(PlayerControllerHooks::Get().connectClanDungeonExistence(
      [this](bool exists) { canAttack = !exists; }));
  connections_.push_back(LoadChain::Join(LoadStep::GameLoaded, [this, listenToTaps] {
    listenToTaps();
    ChangePetState(PetState::Idle);
    dualPetShown = false;
    RefreshShouldNotify();
  }));
  // Gives the tap count its starting value; after this it is recomputed when the
  // PetTapCountToAttack bonus changes.
  RefreshMashTaps();
  if (QTEController* qte = QTEController::instance()) {
    connections_.push_back(qte->OnQTEReady.Connect([this](QTEType type) { OnQTEReady(type); }));
    connections_.push_back(qte->OnQTEExpired.Connect([this](QTEType type) { OnQTEExpired(type); }));
  }
  if (BonusModel* bonuses = BonusModel::instance()) {
    connections_.push_back(bonuses->bonusUpdatedDelegate.Connect([this](BonusType type, ZVDouble) {
      if (type == BonusType::PetTapCountToAttack) RefreshMashTaps();
    }));
  }
  if (ActiveSkillModel* skills = ActiveSkillModel::instance()) {
    connections_.push_back(
        skills->SkillSelectionChangedDelegate.Connect([this] { RefreshShouldNotify(); }));
    connections_.push_back(skills->skillStatusChangedDelegate.Connect(
        [this](ActiveSkillID id, SkillStatus status, bool) {
          DualPetSkillStatusChanged(id, status);
        }));
  }
  connections_.push_back(GameEvents::Prestige().Connect([this] { PrestigeHandler(); }));
  if (PetModel* model = PetModel::instance()) {
    connections_.push_back(
        model->AttackRateChangedDelegate.Connect([this] { RefreshAttackTimer(); }));
    connections_.push_back(
        model->PetDamageChangedDelegate.Connect([this](const ZVDouble&) { RefreshAttackTimer(); }));
  }
}

void PetController::OnDestroy() {
  // The held sound's handle is kept only here, so it is faded before the object goes. The
  // connected lambdas capture this object and must not outlive it.
  StopHeldSound();
  connections_.clear();
  hookFills_.clear();
}

void PetController::OnApplicationPause(bool paused) {
  // The charged damage does not outlive a trip to the background.
  if (paused && IsInvoking("RemoveBossQTEDamage")) RemoveChargedBonus();
}

void PetController::RefreshShouldNotify() {
  ActiveSkillModel* skills = ActiveSkillModel::instance();
  // Kept as a flag, refreshed on load and on a change of skill selection, so an attack need not
  // ask the skill model.
  ShouldNotifyPetAttack = skills && skills->IsSkillEquipped(ActiveSkillID::DualPet);
}

void PetController::RefreshMashTaps() {
  int bonus = 0;
  if (BonusModel* bonuses = BonusModel::instance()) {
    const double amount = static_cast<double>(bonuses->GetBonus(BonusType::PetTapCountToAttack));
    // Clamped before the cast, since converting a double that does not fit into an int is
    // undefined.
    bonus = static_cast<int>(std::clamp(amount, -1e6, 1e6));
  }
  // With 20 taps from the server and a bonus of 5 the charge takes 15. A bonus of 25 would give -5
  // and is raised to 1, which also keeps the divisor in MashQTETapHandler above zero.
  mashQTENumTaps = std::max(1, ServerVarsModel::mashQTENumTaps - bonus);
}

// A battlefield tap can do two things: count toward the next ordinary attack, and fill a running
// mash charge. It passes false on, so it can complete the charge but not release the burst; that
// takes a hit on the pet itself.
void PetController::PlayerTapHandler() {
  if (!canAttack) return;
  if (IsValidPet()) IncrementTapCount();
  if (hidden_ || currentPetState == PetState::Idle) return;
  if (currentPetState == PetState::MashQTE) {
    ++currentQTETapCount;
    if (QTEController* qte = QTEController::instance()) qte->RefreshExpire(QTEType::PetAttack);
    MashQTETapHandler(false);
  }
}

bool PetController::IsPetMoving() const {
  const PetObject* figures = PetObject::instance();
  return figures && figures->Pet().isMoving;
}

// A pet in flight is not valid, so battlefield taps during a move do not count toward its ordinary
// attack either.
bool PetController::IsValidPet() const {
  const PetModel* model = PetModel::instance();
  // Shown: not sent off the field and dressed as some pet.
  const bool shown = !hidden_ && model && model->ActiveVisiblePet != PetID::None;
  return shown && PetObject::instance() != nullptr && !IsPetMoving();
}

void PetController::PetTapped() {
  // Both are tried, as each checks its own condition: one hit may serve the running event and also
  // collect waiting gold.
  PerformPetBossTapped();
  PerformPetGoldTapped();
}

void PetController::PerformPetBossTapped() {
  // A pet in the middle of a move is not hit.
  if (!IsValidPet()) return;
  if (currentPetState == PetState::BossQTE) {
    // Raised before the handler runs, which expects the current hit to be included in the count.
    ++currentQTETapCount;
    BossQTETapHandler();
  } else if (currentPetState == PetState::MashQTE) {
    // A hit on the pet leaves the mash count alone, as battlefield taps fill it; this path matters
    // once the charge is full.
    if (QTEController* qte = QTEController::instance()) qte->RefreshExpire(QTEType::PetAttack);
    MashQTETapHandler(true);
  }
}

void PetController::DualPetTapped() {
  // The dual pet answers for its own moves, so it can be hit while the visible pet still flies.
  const PetObject* figures = PetObject::instance();
  if (!dualPetShown || !figures || figures->Dual().isMoving || !figures->IsDualStanding()) return;
  if (dualPetState != PetState::BossQTE) return;
  // Both pets feed the same count: two hits on one and one on the other make three.
  ++currentQTETapCount;
  BossQTETapHandler();
}

void PetController::SwipeAttackedHandler(const platform::Vector3& position) {
  const PetObject* figures = PetObject::instance();
  if (!figures) return;
  auto near = [&position](const platform::GameObject* go) {
    if (go == nullptr || !go->activeInHierarchy()) return false;
    const platform::Vector3 p = go->transform()->position();
    const float dx = p.x - position.x, dy = p.y - position.y;
    // Compares squared distance, so a hit lies within about 1.41 units, with depth ignored. An
    // offset of (1, 0.9) gives 1.81 and hits; (1, 1) gives 2 and misses.
    return dx * dx + dy * dy < 2.0f;
  };
  // The two tests are independent, so a swipe near both figures hits both.
  if (near(figures->petGO.Get())) PetTapped();
  if (near(figures->dualPetGO.Get())) DualPetTapped();
}

void PetController::OnQTEReady(QTEType type) {
  QTEModel* qteModel = QTEModel::instance();
  if (!hidden_ && qteModel && !qteModel->IsQTEUnlocked(type)) return;
  // The pet's own events come with their talents.
  const PetHooks& talents = PetHooks::Get();
  if (type == QTEType::PetGold) {
    if (!talents.isPetGoldQTEUnlocked()) return;
    if (goldQTEOn) return;
    // Set before the automatic collection, because PerformPetGoldTapped returns at once while the
    // flag is off.
    goldQTEOn = true;
    if (QTEController::IsAutoCompleteOn(AutoQTEEvent::PetGold)) PerformPetGoldTapped();
    return;
  }
  if (type != QTEType::PetAttack || !talents.isPetQTEUnlocked()) return;
  StageLogicController* stage = StageLogicController::instance();
  const bool bossFight = stage && stage->isBossBattle;
  // With a window of 5 seconds and a monster spawned at 100, an event ready at 103 is fresh and
  // one ready at 106 is not.
  const bool fresh = platform::Time::timeAsDouble() - monsterSpawnedAt_ <
                     ServerVarsModel::petMashQTEStartOfBattleSeconds;
  // An idle pet takes the charge at any time outside a boss fight, and inside one only while the
  // fight is fresh. Otherwise a boss fight or a running boss event puts it off to a later time. A
  // mash charge already running outside a boss fight matches neither branch and goes on
  // undisturbed.
  if (currentPetState == PetState::Idle && (!bossFight || fresh)) {
    ChangePetState(PetState::MashQTE);
    if (PetObject* figures = PetObject::instance()) figures->MashStarted();
  } else if (bossFight || currentPetState == PetState::BossQTE) {
    if (QTEController* qte = QTEController::instance()) {
      qte->RescheduleCooldown(QTEType::PetAttack, ServerVarsModel::petMashQTERescheduleSeconds);
    }
  }
}

void PetController::OnQTEExpired(QTEType type) {
  // A burst has already sent the pet back; only an untouched charge is reset here.
  if (type == QTEType::PetAttack && currentPetState == PetState::MashQTE && !mashQTEbursting) {
    PetReset();
  }
}

// Works in three stages on the count its callers keep. Below the needed taps it only shows the
// charge; the first call at or past them arms the burst and returns; a later hit on the pet
// releases it. Arming and releasing therefore take separate calls.
void PetController::MashQTETapHandler(bool tappedOnPetButton) {
  const int n = mashQTENumTaps;
  PetObject* figures = PetObject::instance();
  if (currentQTETapCount < n) {
    // A tap during a move has already been counted by the caller; only its sound and charge
    // display are left out.
    if (IsPetMoving()) return;
    // Held as a double so the divisions below keep their fractions: 3 taps of 9 show as a third,
    // where whole numbers would give 0.
    const double count = currentQTETapCount;
    // Marks the start of each third of the charge: with 9 taps needed, the sound plays on taps 1,
    // 4 and 7.
    if (count == 1 || count == n / 3.0 + 1 || count == 2.0 * n / 3.0 + 1) {
      PlayPetSound(Sounds().ElectricStart);
    }
    if (figures) figures->PetQTECharge(count / n);
    return;
  }
  if (!mashQTEburstReady) {
    mashQTEburstReady = true;
    if (figures) {
      figures->MashChargeComplete();
      // A touch over the whole, so the last orb fills even after rounding.
      figures->PetQTECharge(1.01);
    }
    // Held, so the burst cuts it short.
    StopHeldSound();
    const PlayerControllerHooks& hooks = PlayerControllerHooks::Get();
    // The hook is optional. With it the returned handle lets StopHeldSound cut the sound; without
    // it the sound is a plain one that nothing here can stop.
    if (hooks.playHeldSound) {
      mashFinisherAudioSource = hooks.playHeldSound(Sounds().PetTapQTEComplete.c_str(), 1.0f);
    } else {
      PlayPetSound(Sounds().PetTapQTEComplete);
    }
    PlayPetSound(Sounds().PetFlyUpQTE);
    return;
  }
  if (!tappedOnPetButton || mashQTEbursting || IsPetMoving()) return;
  PetModel* model = PetModel::instance();
  if (!model) return;
  // Applied before the model is asked for the damage, so the raised PetDamage bonus is already in
  // force for this burst.
  ApplyChargedBonus();
  PlayerControllerHooks::Get().queueMonsterAttack(model->GetQTEBigAttack(), DamageType::PetBurst,
                                                  true);
  ++petAttacks;
  NotifyPetAttack();
  StopHeldSound();
  PlayPetSound(Sounds().PetQTEMashFinisher);
  // Must be set before MashBurstEnded can run, as that method ignores a charge that is not
  // bursting. It also keeps further hits from releasing a second burst and an expiry from
  // resetting the pet.
  mashQTEbursting = true;
  // The charge lasts until the figure's burst has brought it home.
  if (figures) figures->MashBurst();
  // With no figure, or one that did not take up the burst, no motion is left to wait for, so the
  // charge is closed here; otherwise the pet would stay in MashQTE.
  if (!figures || figures->Pet().routine != PetObject::Routine::MashBurst) MashBurstEnded();
  if (QTEController* qte = QTEController::instance()) qte->HandleQTEFinished(QTEType::PetAttack);
}

void PetController::PerformPetGoldTapped() {
  if (!goldQTEOn) return;
  PetModel* model = PetModel::instance();
  PlayerModel* player = PlayerModel::instance();
  StageLogicController* stageLogic = StageLogicController::instance();
  // Without the model the gold keeps waiting, since the flag is cleared only further down.
  if (!model) return;
  PlayPetSound(Sounds().CollectCoin2);
  PlayPetSound(Sounds().PetChirp2);
  const int stage = stageLogic ? stageLogic->currentStage : 1;
  const ZVDouble amount = model->GetPetHomGold(stage, true, false);
  CoinsQueue* coins = CoinsQueue::instance();
  // Coins carry whole gold: an amount below one coin is credited at once, not lost.
  if (coins && amount >= ZVDouble::One) {
    coins->FlyInGame(amount, platform::Vector3{0, 0, 0}, CoinDropSource::PetHOM, 10);
  } else if (player) {
    player->wallet().AddGold(amount);
  }
  ++goldCollected;
  goldQTEOn = false;
  if (QTEController* qte = QTEController::instance()) qte->HandleQTEFinished(QTEType::PetGold);
}

// Shared by the mash burst and the boss finisher. Raises the PetDamage bonus under one fixed key,
// the same key RemoveChargedBonus uses to take it off.
void PetController::ApplyChargedBonus() {
  BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return;
  const float duration = static_cast<float>(bonuses->GetBonus(BonusType::PetBossQTEDuration));
  // A duration of zero or less means there is no charged bonus, so no timer is started and the
  // figures stay uncharged.
  if (duration <= 0) return;
  bonuses->ModifyBonus(BonusType::PetDamage, bonuses->GetBonus(BonusType::PetBossQTEDamage),
                       petBossQTEDamageString, true);
  if (PetObject* figures = PetObject::instance()) figures->SetChargedState(true);
  // A second burst starts the full time again: with a duration of 10 seconds, bursts at 0 and 6
  // keep the bonus until 16, where the old timer would have ended it at 10.
  CancelInvoke("RemoveBossQTEDamage");
  Invoke("RemoveBossQTEDamage", duration, [this] { RemoveChargedBonus(); });
}

void PetController::RemoveChargedBonus() {
  // Needed when the bonus is removed early, as on a pause: the old timer must not fire later, and
  // IsInvoking must report the bonus as gone.
  CancelInvoke("RemoveBossQTEDamage");
  if (PetObject* figures = PetObject::instance()) figures->SetChargedState(false);
  if (BonusModel* bonuses = BonusModel::instance()) {
    bonuses->RemoveBonus(petBossQTEDamageString, true);
  }
}

void PetController::StopHeldSound() {
  // Zero means no sound is held. The handle is zeroed after the fade, so a repeated call does
  // nothing.
  if (mashFinisherAudioSource == 0) return;
  PlayerControllerHooks::Get().fadeOutSound(mashFinisherAudioSource, 0);
  mashFinisherAudioSource = 0;
}

// Every change of state, even to the same one, clears the tap count and the four burst flags, so
// an event starts from nothing. It moves no figure and leaves dualPetState alone; callers see to
// both.
void PetController::ChangePetState(PetState state) {
  currentPetState = state;
  // The charge's sound loops through the whole boss event.
  const PlayerControllerHooks& hooks = PlayerControllerHooks::Get();
  if (state == PetState::BossQTE && mashFinisherAudioSource == 0 && hooks.playLoopSound) {
    mashFinisherAudioSource = hooks.playLoopSound("PetTapQTEComplete", 1.0f);
  }
  currentQTETapCount = 0;
  mashQTEburstReady = false;
  mashQTEbursting = false;
  bossQTEburstReady = false;
  bossQTEbursting = false;
}

bool PetController::IsBossFight() const {
  const StageLogicController* stage = StageLogicController::instance();
  return stage && stage->isBossBattle;
}

// Strikes directly where that hook is filled and otherwise joins the queue that ordinary attacks
// use.
void PetController::AttackMonsterNow(const ZVDouble& damage, DamageType type) {
  const PlayerControllerHooks& hooks = PlayerControllerHooks::Get();
  if (hooks.attackMonster) {
    hooks.attackMonster(damage, type);
  } else {
    hooks.queueMonsterAttack(damage, type, true);
  }
}

void PetController::BossStarted() {
  // A boss fight restarts the count, so the first attack on the boss comes after a full charge.
  tapCount = 0;
  if (!PetHooks::Get().isBossDmgQTEUnlocked() || !IsBossFight()) return;
  QTEController* qte = QTEController::instance();
  // Replaces a start still pending, so that only one StartBossQTE timer runs at a time.
  CancelInvoke("StartBossQTE");
  Invoke("StartBossQTE", qte ? qte->GetActiveDuration(QTEType::PetBoss) : 0.0f,
         [this] { StartBossQTE(); });
}

// Plans the next boss event after the cooldown. StartBossQTE checks for the boss itself, so a
// timer that outlasts the fight starts nothing.
void PetController::InitBossQTE() {
  QTEController* qte = QTEController::instance();
  CancelInvoke("StartBossQTE");
  Invoke("StartBossQTE", qte ? qte->GetCooldownDuration(QTEType::PetBoss) : 0.0f,
         [this] { StartBossQTE(); });
}

void PetController::StartBossQTE() {
  CancelInvoke("StartBossQTE");
  if (!IsBossFight()) return;
  QTEController* qte = QTEController::instance();
  // Both pets must be idle, because the event takes them together and resets the count they share.
  if (currentPetState != PetState::Idle || (dualPetShown && dualPetState != PetState::Idle)) {
    // A busy pet tries again while the fight lasts.
    Invoke("StartBossQTE", qte ? qte->GetExpirationDuration(QTEType::PetBoss) : 1.0f,
           [this] { StartBossQTE(); });
    return;
  }
  if (PetObject* figures = PetObject::instance()) figures->BossQTEStarted(dualPetShown);
  ChangePetState(PetState::BossQTE);
  if (dualPetShown) dualPetState = PetState::BossQTE;
  CancelInvoke("EndBossQTE");
  // Ends an event that nobody touches; the first hit cancels this timer.
  Invoke("EndBossQTE", qte ? qte->GetActiveDuration(QTEType::PetBoss) : 1.0f,
         [this] { EndBossQTE(); });
}

// Callers raise the tap count first. Hits up to the attack count each deal a small attack, and the
// last of them arms the finisher, which the next hit releases. With an attack count of 3, hits 1
// and 2 zip, hit 3 zips and arms, and hit 4 deals the big attack.
void PetController::BossQTETapHandler() {
  if (!IsBossFight()) {
    CancelInvoke("StartBossQTE");
    // A hit after the boss has gone closes an event left open, but a finisher already under way is
    // left to come home by itself.
    if (currentPetState == PetState::BossQTE && !bossQTEbursting) {
      PetReset();
      if (dualPetShown) dualPetState = PetState::Idle;
    }
    return;
  }
  CancelInvoke("EndBossQTE");
  PetModel* model = PetModel::instance();
  if (!model) return;
  const DamageType zip = dualPetShown ? DamageType::DualZip : DamageType::PetZip;
  const int attackCount = std::max(1, ServerVarsModel::bossQTEAttackCount);
  // Past the zips, while the pet flies or once armed: only an armed finisher goes on.
  if (currentQTETapCount > attackCount || IsPetMoving() || bossQTEburstReady) {
    if (bossQTEbursting || !bossQTEburstReady) return;
    ApplyChargedBonus();
    AttackMonsterNow(model->GetBossQTEAttackBigAttack(), zip);
    StopHeldSound();
    PlayPetSound(Sounds().PetQTEMashFinisher);
    ++petAttacks;
    NotifyPetAttack();
    // Raised before FinisherEnded can run, which acts only on a bursting pet. It also turns away
    // further hits while the finisher plays.
    bossQTEbursting = true;
    currentQTETapCount = 0;
    // Each pet stays in the event until its finisher has brought it home.
    PetObject* figures = PetObject::instance();
    if (figures) figures->BossQTEFinisher(dualPetShown);
    // A figure that is missing or did not start its finisher has no motion to wait for, so its
    // state is closed here. With no second pet in the event, DualFinisherEnded finds nothing to
    // change.
    if (!figures || figures->Pet().routine != PetObject::Routine::Finisher) FinisherEnded();
    if (!figures || figures->Dual().routine != PetObject::Routine::Finisher) DualFinisherEnded();
    // The cooldown runs from the finisher hit, not from the landing; if a pet is still busy when
    // it ends, StartBossQTE tries again later.
    InitBossQTE();
    return;
  }
  AttackMonsterNow(model->GetBossQTEAttackSmallAttack(), zip);
  PlayPetSound(Sounds().ElectricStart);
  // Set before the figures are told, so they know that this zip is the last one before the
  // finisher.
  if (currentQTETapCount >= attackCount) bossQTEburstReady = true;
  if (PetObject* figures = PetObject::instance())
    figures->BossQTEZip(dualPetShown, bossQTEburstReady);
  QTEController* qte = QTEController::instance();
  // Starts the timeout afresh after a zip, the arming one included; when it runs out, EndBossQTE
  // sends the pet home without a finisher.
  Invoke("EndBossQTE", qte ? qte->GetExpirationDuration(QTEType::PetBoss) : 1.0f,
         [this] { EndBossQTE(); });
}

void PetController::RunDelayedAutoTapBossQTECheck() {
  // A repeated request restarts the short delay, so automatic taps do not pile up. The setting is
  // read when the timer fires, not when it is set.
  CancelInvoke("PerformDelayedAutoTapBossQTECheck");
  Invoke("PerformDelayedAutoTapBossQTECheck", 0.15f, [this] {
    if (QTEController::IsAutoCompleteOn(AutoQTEEvent::PetBossEvent)) PerformPetBossTapped();
  });
}

void PetController::EndBossQTE() {
  CancelInvoke("EndBossQTE");
  // A finisher in progress is not cut short; it returns to idle through FinisherEnded.
  if (currentPetState == PetState::BossQTE && !bossQTEbursting) {
    PetReset();
    if (dualPetShown) dualPetState = PetState::Idle;
  }
  // The chain goes on for as long as the fight does.
  if (IsBossFight() && PetHooks::Get().isBossDmgQTEUnlocked()) InitBossQTE();
}

// Silences the held sound even for a hidden pet. Only the visible pet's state is set to idle here,
// so callers that end a boss event reset dualPetState themselves.
void PetController::PetReset() {
  StopHeldSound();
  // A hidden pet keeps its state until it is back.
  if (hidden_) return;
  if (PetObject* figures = PetObject::instance()) figures->ReturnHome(dualPetShown);
  ChangePetState(PetState::Idle);
}

void PetController::PrestigeHandler() {
  if (dualPetShown) dualPetState = PetState::Idle;
  // A hidden pet keeps its tap count as well as its state.
  if (hidden_) return;
  PetReset();
  tapCount = 0;
}

// Moves the DualPet skill's cooldown on by one step for each attack reported. Ordinary attacks,
// mash bursts and boss finishers report; the small boss zips do not.
void PetController::NotifyPetAttack() {
  if (!ShouldNotifyPetAttack) return;
  if (GuidedCooldownModel* guided = GuidedCooldownModel::instance()) {
    if (ActiveSkillGuidedCooldown* c = guided->GetGuidedCooldown(ActiveSkillID::DualPet)) {
      c->IncreaseCooldownProgress(1);
    }
  }
  OnPetAttackDelegate.Invoke(1.0f);
}

// Also reached directly through a hook, so it makes its own checks instead of relying on those in
// PlayerTapHandler.
void PetController::IncrementTapCount() {
  PetModel* model = PetModel::instance();
  if (!model || hidden_ || model->ActiveVisiblePet == PetID::None) return;
  // With 20 taps needed, taps 1 to 19 only count and the 20th attacks and starts again from 0. A
  // needed count of zero or less acts as 1, an attack on every tap. It is read anew each time, so
  // a lowered value works from the next tap.
  if (++tapCount >= std::max(1, model->tapCountToAttack)) {
    tapCount = 0;
    Attack();
  }
}

namespace {

// Each hit draws its own chance of a deadly strike, from the shared sequence so a seeded run
// repeats.
ZVDouble NormalAttackHit(const PetModel& model) {
  ActiveSkillModel* skills = ActiveSkillModel::instance();
  const bool critBoost = skills && skills->IsSkillActive(ActiveSkillID::CritBoost);
  // Drawn whether or not the boost is active, so the shared sequence moves on equally in both
  // cases.
  const float draw = std::uniform_real_distribution<float>(0.0f, 1.0f)(ZVTool::SharedRandom());
  return model.GetNormalAttackHit(critBoost, draw);
}

}  // namespace

// Serves both the full tap count and the AutoAttack timer. The timer may keep running while the
// pet is hidden, and the check here makes those ticks do nothing.
void PetController::Attack() {
  PetModel* model = PetModel::instance();
  if (!model || hidden_) return;
  PlayerControllerHooks::Get().queueMonsterAttack(NormalAttackHit(*model), DamageType::Pet, true);
  ++petAttacks;
  PetAttackedDelegate.Invoke();
  NotifyPetAttack();
}

// Restarts the wait on each change of rate or damage: with a cooldown of 2 seconds and 1.5 already
// gone, the next attack comes 2 seconds from now, not half a second.
void PetController::RefreshAttackTimer() {
  PetModel* model = PetModel::instance();
  const bool on = model && model->IsAutoAttackOn();
  if (!on) {
    CancelInvoke("AutoAttack");
    return;
  }
  if (IsInvoking("AutoAttack")) CancelInvoke("AutoAttack");
  // The floor caps automatic attacks at 20 a second and keeps a zero interval from the repeating
  // timer.
  const float cooldown = std::max(0.05f, model->GetPetAttackCooldown());
  InvokeRepeating("AutoAttack", cooldown, cooldown, [this] { Attack(); });
}

void PetController::SetPet(PetID id) {
  // The visible pet is set first, because SpawnDualPet leaves it out when it draws a random
  // partner. Passing false keeps the running attack timer and burst count.
  if (PetModel* model = PetModel::instance()) model->SetCurrentPet(id);
  // The dual pet is chosen anew beside the new visible pet.
  if (IsDualPetSkillActive()) SpawnDualPet(false);
}

void PetController::LoadPetCustomization(PetID id) {
  if (hidden_) return;
  if (PetObject* figures = PetObject::instance()) figures->LoadPetCustomization(id);
}

void PetController::Update() {
  if (!dualPetShown || hidden_) return;
  const float cooldown = GetDualPetAttackCooldown();
  if (cooldown <= 0) return;
  // With a cooldown of 0.5, a timer of 0.01 and a frame of 0.03, the timer falls to -0.02 and is
  // set to 0.48. After a 2 second frame it would be -1.49 and is raised to 0, so the next frame
  // attacks and the rest of the backlog is dropped.
  dualPetAutoAttackTimer -= platform::Time::deltaTime();
  if (dualPetAutoAttackTimer > 0) return;
  // One attack per frame at most; the remainder carries over.
  dualPetAutoAttackTimer = std::max(dualPetAutoAttackTimer + cooldown, 0.0f);
  const int toBurst = GetDualPetCountToBurst();
  // Without a burst count the attacks only grow and no burst comes.
  dualPetAttackCount = toBurst > 0 ? (dualPetAttackCount + 1) % toBurst : dualPetAttackCount + 1;
  QTEModel* qteModel = QTEModel::instance();
  // A missing event model counts as unlocked, leaving the decision to the talent alone.
  const bool burstUnlocked = (!qteModel || qteModel->IsQTEUnlocked(QTEType::PetAttack)) &&
                             PetHooks::Get().isPetQTEUnlocked();
  // The wrap to 0 marks the burst: with a burst count of 4, turns 1 to 3 are ordinary and the
  // fourth bursts. If bursts are locked, the fourth is an ordinary attack too. While an earlier
  // burst still plays, ordinary attacks are skipped.
  if (toBurst > 0 && dualPetAttackCount == 0 && burstUnlocked) {
    DualPetBurstAttack();
  } else if (dualPetState != PetState::DualBurst) {
    DualPetAttack();
  }
}

// Returns seconds between attacks, or 0 for none, which Update tests. A base of 0.25 attacks a
// second at a rate of 2 gives 0.5 a second, so 2 seconds apart.
float PetController::GetDualPetAttackCooldown() const {
  BonusModel* bonuses = BonusModel::instance();
  // The bonus engine seeds both values with their server variables.
  const double perSecond =
      bonuses ? static_cast<double>(bonuses->GetBonus(BonusType::DualPetAttackPerSecond))
              : ServerVarsModel::dualPetBaseAttackPerSecond;
  const double rate =
      bonuses ? static_cast<double>(bonuses->GetBonus(BonusType::CompanionAttackRate)) : 1.0;
  // The test that follows is a negated comparison, so a product that is not a number also yields
  // 0.
  const double attacksPerSecond = perSecond * rate;
  // A rate of nothing (or next to it, after the bonus sums) means no attacks, not a division.
  if (!(attacksPerSecond > 1e-6)) return 0;
  return static_cast<float>(1.0 / attacksPerSecond);
}

int PetController::GetDualPetCountToBurst() const {
  BonusModel* bonuses = BonusModel::instance();
  const double count =
      bonuses ? static_cast<double>(bonuses->GetBonus(BonusType::DualPetAttackCountToBurst))
              : ServerVarsModel::dualPetBaseAttackCountToBurst;
  // The cast drops the fraction: 7.9 becomes 7, and anything below 1 becomes 0, which turns bursts
  // off. The clamp keeps the value within an int.
  return static_cast<int>(std::clamp(count, 0.0, 1e6));
}

void PetController::DualPetAttack() {
  PetModel* model = PetModel::instance();
  if (!model) return;
  // The dual pet's attacks do not count toward its own skill's cooldown.
  PlayerControllerHooks::Get().queueMonsterAttack(NormalAttackHit(*model), DamageType::Pet, true);
  ++dualPetAttacks;
}

void PetController::DualPetBurstAttack() {
  PetModel* model = PetModel::instance();
  if (!model) return;
  // A pet in the boss event keeps that state, or it would drop out of the event and no longer
  // accept hits.
  if (dualPetState != PetState::BossQTE) dualPetState = PetState::DualBurst;
  PlayerControllerHooks::Get().queueMonsterAttack(model->GetQTEBigAttack(), DamageType::DualBurst,
                                                  true);
  ++dualPetBursts;
  // In the boss event the burst is only its damage; else the dual pet bursts until its figure
  // has played it.
  if (dualPetState != PetState::DualBurst) return;
  PetObject* figures = PetObject::instance();
  if (figures) figures->DualBurstAttack();
  // Closes the burst at once when no figure plays it; otherwise the state would stay in DualBurst
  // and block the ordinary attacks.
  if (!figures || figures->Dual().routine != PetObject::Routine::DualBurst) DualBurstEnded();
}

// Both conditions matter: a call that comes late, after a reset or in a new charge, finds no burst
// and changes nothing.
void PetController::MashBurstEnded() {
  if (currentPetState == PetState::MashQTE && mashQTEbursting) ChangePetState(PetState::Idle);
}

void PetController::FinisherEnded() {
  if (currentPetState == PetState::BossQTE && bossQTEbursting) ChangePetState(PetState::Idle);
}

void PetController::DualFinisherEnded() {
  // Tests no burst flag, because FinisherEnded may have run first and cleared the shared one
  // through ChangePetState.
  if (dualPetState == PetState::BossQTE) dualPetState = PetState::Idle;
}

void PetController::DualBurstEnded() {
  if (dualPetState == PetState::DualBurst) dualPetState = PetState::Idle;
}

void PetController::DualPetSkillStatusChanged(ActiveSkillID id, SkillStatus status) {
  if (id != ActiveSkillID::DualPet) return;
  if (status == SkillStatus::OnCooldown) {
    RemoveDualPet();
  } else if (status == SkillStatus::Active) {
    SpawnDualPet(true);
  } else {
    // Any other status drops the second pet at once, without waiting for a burst, and cancels a
    // removal that was still waiting for one.
    CancelInvoke("RemoveDualPet");
    dualPetShown = false;
  }
}

void PetController::SpawnDualPet(bool restartSkill) {
  PetModel* model = PetModel::instance();
  if (!model) return;
  // The chosen secondary pet comes first; failing that, a random one other than the visible pet is
  // drawn.
  PetID id = model->ActiveSecondaryPet();
  if (id == PetID::None) id = model->GetRandomPetID({model->ActiveVisiblePet}, true);
  // With no other pet the skill runs without a dual pet.
  if (id == PetID::None) return;
  dualPetID = id;
  PlayPetSound(Sounds().DualPetEnter);
  dualPetShown = true;
  dualPetState = PetState::Idle;
  // A fresh skill run makes its first attack after one second, whatever the cooldown, and counts
  // toward a full burst from zero.
  if (restartSkill) {
    dualPetAutoAttackTimer = 1;
    dualPetAttackCount = 0;
  }
}

void PetController::RemoveDualPet() {
  if (!dualPetShown) return;
  // A running burst ends first.
  if (dualPetState == PetState::DualBurst) {
    CancelInvoke("RemoveDualPet");
    // Repeats at this interval until DualBurstEnded has taken the pet out of the burst.
    Invoke("RemoveDualPet", 0.3f, [this] { RemoveDualPet(); });
    return;
  }
  // Must come before dualPetShown is cleared, since PetReset passes that flag on so that the
  // second figure is sent home too.
  PetReset();
  dualPetState = PetState::Idle;
  dualPetShown = false;
}
