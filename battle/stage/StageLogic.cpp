/*
 * Drives the battle loop: a spawn picks an ordinary monster or a boss, attacks are scaled and
 * dealt to it, a kill pays out and starts the death animation, and the step after that animation
 * advances the stage or spawns again. Stage number, kill count and progress flags live in the
 * controller, while the dying monster and the number of its kill stay in the logic. Event handlers
 * may switch the logic, so code after an event looks the controller up again. The dungeon and raid
 * logics at the end replace parts of this loop.
 */
#include "battle/stage/StageLogic.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <utility>

#include "battle/BackgroundController.h"
#include "battle/BackgroundModel.h"
#include "battle/monsters/MonsterController.h"
#include "battle/monsters/MonsterModel.h"
#include "battle/monsters/MonsterModelHooks.h"
#include "battle/stage/BossButtonScript.h"
#include "battle/stage/BossTimerScript.h"
#include "battle/stage/StageLogicController.h"
#include "battle/stage/StageLogicHooks.h"
#include "battle/swordmaster/PlayerController.h"
#include "battle/swordmaster/PlayerLWFSprite.h"
#include "presentation/LWFSprite.h"
#include "data/ResourceAssetCache.h"
#include "formulas/StageProgressBound.h"
#include "foundation/GameFacts.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVToolCollections.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "server/ServerVarsModel.h"
#include "telemetry/analytics/AnalyticsController.h"
#include "ui/OptionsController.h"
#include "ui/ScreenBlocker.h"
#include "ui/UiAudio.h"

namespace {

constexpr char kLog[] = "StageLogic";

StageLogicHooks& Hooks() {
  return StageLogicHooks::Get();
}

StageLogicController* Controller() {
  return StageLogicController::instance();
}

// A bonus total; `absent` stands in while there is no bonus engine.
ZVDouble BonusTotal(BonusType type, const ZVDouble& absent = ZVDouble::Zero) {
  BonusModel* bonuses = BonusModel::instance();
  return bonuses ? bonuses->GetBonus(type) : absent;
}
float BonusFloat(BonusType type, float absent = 0) {
  BonusModel* bonuses = BonusModel::instance();
  return bonuses ? static_cast<float>(bonuses->GetBonus(type)) : absent;
}
int BonusInt(BonusType type) {
  BonusModel* bonuses = BonusModel::instance();
  return bonuses ? static_cast<int>(bonuses->GetBonus(type)) : 0;
}

// The draw is at least 0 and the callers compare strictly, so a chance of 0 cannot win.
float Uniform01() {
  return std::uniform_real_distribution<float>(0.0f, 1.0f)(ZVTool::SharedRandom());
}

const OptionsController* Options() {
  return OptionsController::instance();
}

void ShowWaveDisplay(bool visible) {
  StageLogicHooks::Get().showWaveDisplay(visible);
}

BossButtonScript* BossButton() {
  return BossButtonScript::instance();
}
BossTimerScript* BossTimer() {
  return BossTimerScript::instance();
}

void StopBossTimer() {
  if (BossTimerScript* timer = BossTimer()) timer->StopTimer();
}
void HideBossButton() {
  if (BossButtonScript* button = BossButton()) button->HideButton();
}
void ShowEngageButton() {
  if (BossButtonScript* button = BossButton()) button->ShowEngageButton();
}

}  // namespace

// --- shared state -----------------------------------------------------------------------------

#define STAGE_SHARED_FIELD(Type, getter, setter, fallback)         \
  Type StageLogic::getter() const {                                \
    StageLogicController* c = Controller();                        \
    return c ? c->getter : fallback;                               \
  }                                                                \
  void StageLogic::setter(Type value) {                            \
    if (StageLogicController* c = Controller()) c->getter = value; \
  }
// Without a controller a getter gives its fallback and a setter does nothing, so a value just set
// need not be read back. The state outlives a switch of logic because no logic holds a copy.
STAGE_SHARED_FIELD(int, currentStage, setCurrentStage, 1)
STAGE_SHARED_FIELD(int, enemyKillCount, setEnemyKillCount, 0)
STAGE_SHARED_FIELD(bool, autoAdvance, setAutoAdvance, true)
STAGE_SHARED_FIELD(bool, isBossBattle, setIsBossBattle, false)
STAGE_SHARED_FIELD(bool, bossDefeated, setBossDefeated, false)
STAGE_SHARED_FIELD(bool, tournamentBlockAdvance, setTournamentBlockAdvance, false)
#undef STAGE_SHARED_FIELD

// --- wave size --------------------------------------------------------------------------------

int StageLogic::GetRawMonsterCountPerStage(int stageNum) {
  // The server bounds a reported stage by the same waves.
  return StageProgressBound::WaveSize(stageNum, ServerVarsModel::monsterCountBase,
                                      ServerVarsModel::monsterCountInc,
                                      ServerVarsModel::monsterCountStageDelta);
}

int StageLogic::GetMonsterCountPerStage() const {
  return GetMonsterCountPerStage(currentStage(), 0, false);
}

// Bonuses shrink the raw wave first, the hook may then change it, and the splash skip comes off
// last. A raw wave of 10 with bonuses of 3 and 2 gives 5; if the hook keeps 5, a splash skip of 7
// gives -2, which is raised to 1. A wave therefore has at least one monster.
int StageLogic::GetMonsterCountPerStage(int stageNum, int splashSkip,
                                        bool isInactiveGameplay) const {
  long long c = GetRawMonsterCountPerStage(stageNum);
  c -= BonusInt(BonusType::MonsterCountPerStage);
  if (!isInactiveGameplay && Hooks().isAnyContractActive()) {
    c -= BonusInt(BonusType::AnyContractMonsterCount);
  }
  // The sums are done in long long and brought back into int range here, so that the cast below
  // cannot change the value.
  c = std::clamp<long long>(c, -1000000000LL, 1000000000LL);
  c = Hooks().specialWaveSize(static_cast<int>(c));
  return static_cast<int>(std::max<long long>(1, c - splashSkip));
}

// --- choosing the next monster ----------------------------------------------------------------

bool StageLogic::CanSpawnBoss() const {
  // autoAdvance is left out on purpose of the callers: a true result with autoAdvance off means
  // that the boss is available but has to be asked for, which is when SpawnMonster shows the
  // engage button.
  return !bossDefeated() && enemyKillCount() >= GetMonsterCountPerStage() &&
         !tournamentBlockAdvance();
}

void StageLogic::PerformMonsterLogicSpawn(bool canBeSpecial) {
  // After a forfeit the wave is still complete but autoAdvance is off, so ordinary monsters keep
  // coming until SpawnBoss is called directly and turns it on again.
  if (CanSpawnBoss() && autoAdvance()) {
    SpawnBoss(canBeSpecial);
  } else {
    SpawnMonster(canBeSpecial);
  }
}

void StageLogic::SpawnMonster(bool canBeSpecial) {
  // Cleared before the spawn, so that a late ForfitBoss finds no boss fight and only stops the
  // timer.
  setIsBossBattle(false);
  MonsterClass monsterClass = MonsterClass::Normal;
  if (canBeSpecial) {
    monsterClass = Hooks().rollSpecialMonster();
    // The mana monster is rolled only when the hook chose nothing special, so it cannot displace
    // another special monster.
    if (monsterClass == MonsterClass::Normal || monsterClass == MonsterClass::None) {
      // The three totals are multiplied: a spawn chance of 0.02 with boosts of 1.5 and 2 gives
      // 0.06. Without a bonus engine the first factor is 0 and no mana monster comes.
      float chance =
          static_cast<float>(BonusTotal(BonusType::ManaMonsterSpawnChance) *
                             BonusTotal(BonusType::SpecialGorakSpawnChance, ZVDouble::One) *
                             BonusTotal(BonusType::AllProbabilityBoost, ZVDouble::One));
      monsterClass = chance > Uniform01() ? MonsterClass::ManaMonster : MonsterClass::Normal;
    }
  }
  if (MonsterController* monsters = MonsterController::instance()) {
    monsters->SpawnMonster(currentStage(), monsterClass);
  }
  // The wave counter and the engage button exclude each other: a defeated boss hides both, a
  // complete wave shows the button, and an unfinished wave shows the counter.
  if (bossDefeated()) {
    ShowWaveDisplay(false);
    HideBossButton();
  } else if (CanSpawnBoss()) {
    ShowWaveDisplay(false);
    ShowEngageButton();
  } else {
    ShowWaveDisplay(true);
    HideBossButton();
  }
}

void StageLogic::SpawnBoss(bool canBeSpecial) {
  // Holds for direct calls too. With the wave unfinished it returns before any flag, timer or
  // display is touched.
  if (enemyKillCount() < GetMonsterCountPerStage()) return;
  setIsBossBattle(true);
  // Lifts the hold that ForfitBoss sets. If it stayed off, later complete waves would go on
  // spawning ordinary monsters.
  setAutoAdvance(true);
  MonsterClass monsterClass = MonsterClass::Boss;
  if (canBeSpecial) {
    // Every condition is evaluated, as each may draw or read state.
    bool notMagnumOpus = !Hooks().isMagnumOpusRunning();
    PlayerModel* player = PlayerModel::instance();
    int seasonalBest = player ? player->GetSeasonalMaxStageReached() : 0;
    // During a tournament the stage must lie below the progress already reported, unless the
    // server setting lifts that limit. Outside a tournament this condition is met.
    bool tournamentAllows =
        !Hooks().isTournamentActive() ||
        currentStage() < MonsterModelHooks::Get().tournamentProgressReported() ||
        ServerVarsModel::canSpawnStageSkipMonsterPastTournamentMax;
    // An override total of 1 or more replaces both the stage and the tournament condition.
    // Otherwise the stage must lie below the seasonal best: with a best of 50, stage 49 qualifies
    // and stage 50 does not.
    bool stageAllows = BonusTotal(BonusType::PortarAboveMSOverride) >= ZVDouble::One ||
                       (currentStage() < seasonalBest && tournamentAllows);
    DateTime now = ZVTime::currentTime();
    // The time runs from the last stage-skip boss, or from the last activation with a reset, which
    // sets the same field.
    bool cooledDown = (now - stageSkipMonsterLastSpawnTime).TotalSeconds() >=
                      ServerVarsModel::stageSkipMonsterCooldown;
    float chance =
        static_cast<float>(BonusTotal(BonusType::StageSkipMonsterSpawnChance) *
                           BonusTotal(BonusType::SpecialGorakSpawnChance, ZVDouble::One) *
                           BonusTotal(BonusType::AllProbabilityBoost, ZVDouble::One));
    bool rolled = Uniform01() < chance;
    if (notMagnumOpus && stageAllows && cooledDown && rolled) {
      monsterClass = MonsterClass::StageSkipBoss;
      // Stored only when the monster is really chosen, so a failed roll does not start the
      // cooldown again.
      stageSkipMonsterLastSpawnTime = now;
    }
  }
  if (MonsterController* monsters = MonsterController::instance()) {
    monsters->SpawnBoss(currentStage(), monsterClass);
  }
  // The base time goes in bare, since StartTimer adds the duration bonus itself; adding it here
  // would count it twice.
  StartBossTimer(ServerVarsModel::bossPlayTimeBase);
  ShowWaveDisplay(false);
  if (BossButtonScript* button = BossButton()) button->ShowLeaveButton();
  UiAudio::Get().playSound("BossSpawned", "SoundEffects", 1.0f);
  Hooks().bossStarted();
}

void StageLogic::StartBossTimer(float duration) {
  if (BossTimerScript* timer = BossTimer()) {
    // The timer keeps a plain pointer to this logic. Stopping the timer drops the callback, so the
    // timer has to be stopped before the logic goes away; Deactivate does that.
    timer->StartTimer(duration, [this] { ForfitBoss(); });
  }
}

void StageLogic::ForfitBoss() {
  // Leaving twice (the button and the time-out in one frame) gives the boss up once.
  if (!isBossBattle()) {
    StopBossTimer();
    return;
  }
  // The kill count stays full after a forfeit, so without this the next spawn step would bring the
  // boss straight back.
  setAutoAdvance(false);
  StopBossTimer();
  // Fetched while the boss is still the current monster, as the spawn below replaces it. It stays
  // null without a monster model, so listeners have to expect null.
  const MonsterInfo* boss = nullptr;
  if (MonsterModel* monsters = MonsterModel::instance()) boss = monsters->GetCurrentMonster();
  if (StageLogicController* c = Controller()) c->LeaveBossDelegate.Invoke(boss);
  // Calls the spawn directly and without specials, so leaving a boss brings a monster of the
  // Normal class.
  SpawnMonster(false);
}

// --- the attack path --------------------------------------------------------------------------

bool StageLogic::SkipSpawnDelay(DamageType t) {
  // These types may hit during the spawn protection. Critical variants are not implied by their
  // base type: ClanShipCrit is listed, while PetBurstCrit takes the default and waits like other
  // attacks.
  switch (t) {
    case DamageType::HelperQTE:
    case DamageType::PetBurst:
    case DamageType::PetZip:
    case DamageType::DualZip:
    case DamageType::DamageOverTime:
    case DamageType::Doom:
    case DamageType::ActiveSkillHeavenlyStrike:
    case DamageType::ClanShip:
    case DamageType::ClanShipCrit:
    case DamageType::LightningStrike:
    case DamageType::DualBurst:
    case DamageType::ClanShipThunderVolley:
    case DamageType::ClanShipThunderVolleyCrit:
    case DamageType::TwilightFairy: return true;
    default: return false;
  }
}

bool StageLogic::IsNoMultiplier(DamageType t) {
  // For these types PerformAttackMonster deals the damage as given, without the stun, boss, effect
  // or hero factors.
  return t == DamageType::DamageOverTime || t == DamageType::Doom ||
         t == DamageType::LightningStrike;
}

bool StageLogic::IsFullSkip(DamageType t) {
  // A kill by one of these ends the stage even if the wave is unfinished, provided that
  // autoAdvance is on and no tournament block holds. AfterDeath then goes on to the next boss.
  switch (t) {
    case DamageType::PetBurst:
    case DamageType::PetBurstCrit:
    case DamageType::ActiveSkillHeavenlyStrike:
    case DamageType::ActiveSkillHeavenlyStrikeCrit:
    case DamageType::ClanShip:
    case DamageType::ClanShipCrit:
    case DamageType::ClanShipTapped:
    case DamageType::DaggerCyclone:
    case DamageType::DualBurst:
    case DamageType::ClanShipThunderVolley:
    case DamageType::ClanShipThunderVolleyCrit:
    case DamageType::GoldenMissile: return true;
    default: return false;
  }
}

bool StageLogic::IsSplashGorakAfterBoss(DamageType t) {
  // After a boss killed by one of these, AfterDeath also applies the splash skip on the new stage
  // and runs the spawn step there once more.
  return t == DamageType::Test || t == DamageType::ActiveSkillHeavenlyStrike ||
         t == DamageType::ActiveSkillHeavenlyStrikeCrit;
}

bool StageLogic::RejectAttack(DamageType damageType) const {
  MonsterModel* monsters = MonsterModel::instance();
  const MonsterInfo* monster = monsters ? monsters->GetCurrentMonster() : nullptr;
  // A monster without HP is refused as well, so hits that land during its death animation cannot
  // kill and pay out a second time.
  if (monster == nullptr || monster->currentHP <= ZVDouble::Zero) return true;
  // Stands after the HP test, so the bypass lifts the spawn protection but not the need for a
  // living monster.
  if (SkipSpawnDelay(damageType)) return false;
  // Monotonic seconds: a device clock set back or forward never lengthens or lifts the
  // protection.
  double sinceSpawn = platform::Time::realtimeSinceStartup() - monster->spawnRealtime;
  double protection = monster->monsterClass == MonsterClass::StageSkipBoss
                          ? ServerVarsModel::specialMonsterInvulnerableSecs
                          : ServerVarsModel::spawnInvulnerabilityDuration;
  // With a protection of 0.3 s a hit after 0.2 s is refused and one after 0.3 s goes through.
  return std::abs(sinceSpawn) < protection;
}

bool StageLogic::AttackMonster(const ZVDouble& damage, DamageType damageType) {
  return PerformAttackMonster(AttackData(damage, damageType, false, {}));
}

bool StageLogic::AttackMonster(const AttackData& attackData) {
  return PerformAttackMonster(attackData);
}

// Returns true once damage has been dealt and false when the attack was refused, in which case no
// event is raised. The kill is handled inside this call, so a different monster may be the current
// one when it returns.
bool StageLogic::PerformAttackMonster(const AttackData& attackData) {
  const DamageType type = attackData.damageType;
  if (RejectAttack(type)) return false;
  if (attackData.damage <= ZVDouble::Zero) return false;
  MonsterModel* monsters = MonsterModel::instance();
  MonsterController* controller = MonsterController::instance();
  StageLogicController* c = Controller();
  if (c) c->PreDamageDelegate.Invoke(type);
  ZVDouble damage = attackData.damage;
  // The factors multiply: 100 damage on a stunned boss with a stun bonus of 2 and a boss bonus of
  // 1.5 gives 300 before the two hooks are applied.
  if (!IsNoMultiplier(type)) {
    if (controller && controller->isStunned()) {
      damage = damage * BonusTotal(BonusType::ClanShipStunDamage, ZVDouble::One);
    }
    damage = damage * (monsters->IsBoss() ? BonusTotal(BonusType::BossDamage, ZVDouble::One)
                                          : BonusTotal(BonusType::GorakDamage, ZVDouble::One));
    damage = damage * Hooks().activeEffectsDamageMultiplier(type);
    damage = damage * Hooks().heroWeakenDamageMultiplier(type);
  }
  monsters->DealDamage(damage, type);
  if (controller) controller->TryDamagedAnimation(type);
  // Read again after the hit, so that the kill is judged by the HP that is left.
  const MonsterInfo* monster = monsters->GetCurrentMonster();
  bool killed = monster != nullptr && monster->currentHP <= ZVDouble::Zero;
  if (killed) {
    // Must be stored before OnMonsterDeath: AfterDeath may already run inside that call, and it
    // chooses the way to advance by this type.
    currentSplashAttackData = SplashDamageData{type, attackData.miscData};
    OnMonsterDeath();
  }
  // Reports the flag worked out before the kill was handled, because the current monster may by
  // now be the next one.
  if (StageLogicController* after = Controller()) after->PostDamageEvent.Invoke(type, killed);
  return true;
}

// --- a kill -----------------------------------------------------------------------------------

void StageLogic::OnMonsterDeath() {
  // Rewards are paid at once, while the stage change and the next spawn wait for the end of the
  // death animation in RunAfterDeath.
  MonsterModel* monsters = MonsterModel::instance();
  const MonsterInfo* current = monsters ? monsters->GetCurrentMonster() : nullptr;
  if (current == nullptr) {
    platform::LogError(kLog, "current monsterInfo is null -- Restarting stage logic");
    Activate(true);
    return;
  }
  // The record is replaced at the next spawn; the after-death step works on this copy.
  dyingMonster_ = *current;
  const MonsterInfo& monster = dyingMonster_;
  // Read before the death animation, which may finish (and a next kill begin) at once.
  const MonsterClass monsterClass = monster.monsterClass;
  UiAudio::Get().playSound("MonsterDeath", "SoundEffects", 1.0f);
  // A group counts as all its monsters: 8 kills plus a group of 4 makes 12. With autoAdvance off
  // and a wave of 10 the count is held at 10, so it cannot grow while the player stays on the
  // stage.
  int kills = enemyKillCount() + monster.monsterCount;
  if (!autoAdvance()) kills = std::min(GetMonsterCountPerStage(), kills);
  setEnemyKillCount(kills);
  Hooks().specialDefeatAction(monster.monsterClass);

  bool didRollBonus = false;
  // The gold comes first because the same bonus flag is handed on to the coin count.
  ZVDouble gold = CalculateMonsterGoldDrop(monster, didRollBonus);
  int coinCount = CalculateCoinDropCount(monster, didRollBonus);
  // A stage-skip monster is paid in AfterDeath instead, so paying it here would pay it twice.
  if (monster.monsterType != MonsterType::StageSkipMonster) DropCoins(gold, coinCount, false);

  const OptionsController* options = Options();
  if (monster.monsterCount >= 2 && !(options && options->multiSpawnAmountTextOff)) {
    // Shows the extra monsters only: a group of 4 shows 3.
    Hooks().showFamilyCountText(monster.monsterCount - 1);
  }
  if (monster.monsterType == MonsterType::ManaMonster) {
    // Each monster beyond the first adds the group bonus: with a bonus of 0.5, a group of 3 gives
    // 0.5 * 2 + 1 = 2, twice the mana. A single monster keeps the factor 1.
    float f = 1;
    if (monster.monsterCount >= 2) {
      f = BonusFloat(BonusType::MultiMonstersMana) * static_cast<float>(monster.monsterCount - 1) +
          1;
    }
    float mana = f * (BonusFloat(BonusType::ManaMonsterAmount) *
                      BonusFloat(BonusType::ManaMonsterAmountMult, 1));
    // When the hook is set it receives the amount and nothing is added here; the direct way is the
    // fallback. Doing both would grant the mana twice.
    if (Hooks().spawnManaStrips) {
      Hooks().spawnManaStrips(mana);
    } else if (PlayerModel* player = PlayerModel::instance()) {
      player->mana().AddMana(mana);
    }
  }
  // Goes out at the moment of the kill; MonsterDeathDelegate follows after the animation.
  if (StageLogicController* c = Controller()) c->MonsterDeathMomentDelegate.Invoke(monster);

  // The number and the coin count are set before the animation starts, as its callback may run
  // inside PlayDeathAnimation and reads both.
  const unsigned generation = deathGeneration_ = NextDeathGeneration();
  dyingCoinCount_ = coinCount;
  // Small enough for the function's own storage: a kill allocates nothing for its callback.
  auto afterDeath = [this, generation] { RunAfterDeath(generation); };
  if (MonsterController* controller = MonsterController::instance()) {
    controller->PlayDeathAnimation(afterDeath);
  } else {
    afterDeath();
  }

  GameFacts::Get().addAchievementProgress(
      MonsterModel::IsBoss(monsterClass) ? "BossKill" : "MonsterKill", 1);
  if (monsterClass == MonsterClass::ManaMonster) {
    GameFacts::Get().addAchievementProgress("ManaMonsterKill", 1);
  } else if (monsterClass == MonsterClass::Radeduvoze) {
    GameFacts::Get().addAchievementProgress("Radeduvoze", 1);
  }
}

unsigned StageLogic::NextDeathGeneration() {
  // One counter serves all logics, so a late callback cannot match a new logic that happens to sit
  // at the address of an old one.
  static unsigned next = 0;
  if (++next == 0) ++next;  // 0 is a logic that has had no kill
  return next;
}

void StageLogic::RunAfterDeath(unsigned generation) {
  // The controller may have replaced or dropped this logic while the animation ran: only a
  // logic it still owns is looked at, and its kill's number must be this one.
  StageLogicController* c = Controller();
  // The order of the tests matters: ownership is settled before deathGeneration_ is read, since
  // reading a member of a destroyed logic is undefined behaviour.
  if (c == nullptr || !c->OwnsLogic(this) || generation != deathGeneration_) return;
  // Moved out, since the step may start the next kill; moved back (keeping its storage) when
  // none has begun.
  MonsterInfo monster = std::move(dyingMonster_);
  const int coinCount = dyingCoinCount_;
  const std::weak_ptr<bool> alive = alive_;  // the step may end this logic
  AfterDeath(monster, coinCount);
  // The weak pointer is tested first for the same reason. A changed number means that a newer kill
  // has filled dyingMonster_, which must not be overwritten.
  if (!alive.expired() && generation == deathGeneration_) dyingMonster_ = std::move(monster);
}

void StageLogic::AfterDeath(const MonsterInfo& monster, int stageSkipCoinCount) {
  StageLogicController* c = Controller();
  if (c) c->MonsterDeathDelegate.Invoke(&monster);
  // Copied because a kill that begins during the steps below replaces currentSplashAttackData.
  const DamageType t = currentSplashAttackData.damageType;
  if (MonsterModel::IsBoss(monster.monsterClass)) {
    // Stays set until UpdateStage clears it, and keeps CanSpawnBoss false for that time.
    setBossDefeated(true);
    StopBossTimer();
    HideBossButton();
    if (BackgroundModel* backgrounds = BackgroundModel::instance()) {
      // True for the plain Boss class only, so a StageSkipBoss is reported as false.
      backgrounds->MonsterDeathHandler(monster.monsterClass == MonsterClass::Boss);
    }
    int offset = 0;
    if (monster.monsterType == MonsterType::StageSkipMonster) {
      if (MonsterModel* monsters = MonsterModel::instance()) {
        offset = monsters->GetStageSkipMonsterStagesSkipped();
      }
    }
    // A negative value from the hook counts as 0 and cannot take back stages won by the stage-skip
    // monster.
    offset += std::max(0, Hooks().cloakingStagesSkipped());
    Hooks().updateSpecialEffectEnds();
    if (tournamentBlockAdvance()) {
      DoSplashGorakSkip(0);
    } else {
      int skipped = DoSplashStageSkip(offset);
      // Skips add up and replace the ordinary step: 3 from the stage-skip monster, 2 from cloaking
      // and 1 from splash move 6 stages. With no skips at all the stage still moves by 1.
      AdvanceStage(std::max(offset + skipped, 1), true, [this, t] {
        if (IsSplashGorakAfterBoss(t)) {
          DoSplashGorakSkip(0);
          PerformMonsterLogicSpawn(true);
        }
      });
    }
  } else if (IsFullSkip(t) && autoAdvance() && !tournamentBlockAdvance()) {
    int skipped = DoSplashStageSkip(0);
    AdvanceStage(std::max(skipped, 1), true, [this] {
      StageLogicController* controller = Controller();
      // SetStage has just reset the count. Filling the new wave at once lets the spawn step below
      // choose the boss: on a stage with 10 monsters the count becomes 10.
      setEnemyKillCount(controller ? controller->GetMonsterCountPerStage(currentStage(), 0, false)
                                   : GetMonsterCountPerStage());
      PerformMonsterLogicSpawn(true);
    });
  } else {
    DoSplashGorakSkip(0);
    PerformMonsterLogicSpawn(true);
  }
  if (monster.monsterType == MonsterType::StageSkipMonster) {
    // Runs after the advance, so when the kill moved the stage the amount follows the new stage,
    // not the one where the monster died.
    DropCoins(GetLargestGoldSourceAmount(currentStage()), stageSkipCoinCount, false);
  }
  if (StageLogicController* after = Controller()) {
    after->PostSplashDamageEvent.Invoke(currentSplashAttackData.damageType);
    // Sent last, so listeners get the count as the splash, the stage change and the spawn have
    // left it.
    after->EnemyCountChangedDelegate.Invoke(after->enemyKillCount);
  }
}

// --- moving between stages --------------------------------------------------------------------

void StageLogic::AdvanceStage(int stagesAdvanced, bool resetProgress,
                              std::function<void()> postAdvanceAction) {
  // SetStage also spawns, so the follow-up action below finds the new stage set up with its first
  // monster.
  SetStage(currentStage() + stagesAdvanced, resetProgress, true);
  // An ordinary move of one stage raises no splash event.
  if (stagesAdvanced > 1) {
    if (StageLogicController* c = Controller())
      c->SplashStageAdvanceDelegate.Invoke(stagesAdvanced);
  }
  if (postAdvanceAction) postAdvanceAction();
}

int StageLogic::GetNextStage() const {
  StageLogicController* c = Controller();
  int next = currentStage() + 1;
  return c ? std::min(next, c->GetMaxStage()) : next;
}

void StageLogic::SetStage(int stageNum, bool resetProgress, bool canBeSpecial) {
  PlayerModel* player = PlayerModel::instance();
  // Read before the new stage is stored, so that the comparison and the event below use the best
  // from before this move.
  const int previousBest = player ? player->GetSeasonalMaxStageReached() : 0;
  StageLogicController* c = Controller();
  int maxStage = c ? c->GetMaxStage() : ServerVarsModel::maxStage;
  // With a maximum of 100, stage 120 becomes 100 and stage 0 becomes 1. The inner max keeps the
  // bounds in order, as std::clamp requires, if the maximum is below 1.
  int stage = std::clamp(stageNum, 1, std::max(1, maxStage));
  setCurrentStage(stage);
  // Reaching the old best again raises nothing: from a best of 50, stage 51 sends 50 and 51, while
  // stage 50 stays silent.
  if (stage > previousBest && c) {
    c->MaxStageChangedDelegate.Invoke(stage);
    c->MaxStageChangedWithPrevAndNewMaxStagesDelegate.Invoke(previousBest, stage);
  }
  TryChangeBackground(stage);
  SimulateBackgroundChange();
  UpdateStage(resetProgress, canBeSpecial);
}

void StageLogic::UpdateStage(bool resetProgress, bool canBeSpecial) {
  if (resetProgress) setEnemyKillCount(0);
  // Both fields must be settled before the spawn step, because CanSpawnBoss reads them. A flag
  // left over from the last stage would keep the new stage's boss from coming.
  setBossDefeated(false);
  TryDropItems(true);
  StageLogicController* c = Controller();
  // Taken once and used for both events, so they name the same stage type even if a listener
  // switches the logic in between.
  StageType type = c ? c->currentStageType() : StageType::None;
  if (c) c->StageChangedPreSpawnDelegate.Invoke(type);
  PerformMonsterLogicSpawn(canBeSpecial);
  GameFacts::Get().addAchievementProgress("ReachStage", currentStage());
  AnalyticsController::LogUniquePrestigeLevelRequirement(Hooks().canPrestige);
  if (StageLogicController* after = Controller()) after->StageChangedDelegate.Invoke(type);
}

void StageLogic::TryDropItems(bool doAnimation) {
  Hooks().tryDropItems(doAnimation);
  Hooks().tryDropSkillPoint(doAnimation);
}

// Returns true only when a theme change animation was started; creating the first background gives
// false.
bool StageLogic::TryChangeBackground(int stage) {
  BackgroundModel* model = BackgroundModel::instance();
  if (model == nullptr) return false;
  BackgroundType theme = model->GetBackgroundThemeByLevel(stage, CharacterType::ZezadEvudiz, false);
  bool changing = false;
  // None means that this logic has shown no background yet, so one is created at once, without the
  // banner.
  if (currentBackgroundType == BackgroundType::None) {
    if (BackgroundController* backgrounds = BackgroundController::instance()) {
      backgrounds->LoadAndCreateBackground(theme);
    }
  } else if (theme != currentBackgroundType) {
    // Stage and theme are captured by value because the banner ends later, when the battle may
    // have moved on.
    ChangeTheme(theme, [this, alive = std::weak_ptr<bool>(alive_), stage, theme] {
      // A reload replaced this logic during the banner; the new one built its own background.
      if (alive.expired()) return;
      if (BackgroundController* backgrounds = BackgroundController::instance()) {
        backgrounds->LoadCreateBackgroundByStageLevel(stage, CharacterType::ZezadEvudiz);
      }
      UnloadAfterThemeChange();
      if (StageLogicController* c = Controller()) c->ThemeChangedSignalDelegate.Invoke(theme);
    });
    changing = true;
  }
  // Set now and not at the end of the banner, so that another stage of the same theme reached
  // meanwhile does not start a second animation.
  currentBackgroundType = theme;
  return changing;
}

void StageLogic::UnloadAfterThemeChange() {
  // The old theme's assets go: all of them now and then, else only those nobody holds.
  const double now = platform::Time::realtimeSinceStartup();
  const double interval = ServerVarsModel::stageTransitionHardUnloadInterval;
  // A negative interval turns the timed purge off, though the strict setting still forces one at
  // each change. With an interval of 600 and a last purge at 1000 s, the next is due after 1600 s.
  bool hard = ServerVarsModel::enableStageTransitionStrictUnload ||
              (interval >= 0 && now - lastHardUnloadTime > interval);
  ResourceAssetCache& cache = ResourceAssetCache::instance();
  if (hard) {
    lastHardUnloadTime = now;
    cache.PurgeAssetReferences();
  } else {
    cache.UnloadAllUnowned();
  }
}

void StageLogic::ChangeTheme(BackgroundType theme, std::function<void()> onComplete) {
  // Listeners hear of the theme before onComplete swaps the background. The callback holds no
  // pointer to the logic here; the guard for that is inside the action passed in.
  ScreenBlocker::PlayThemeChangeAnimation(EnumName(theme),
                                          [theme, onComplete = std::move(onComplete)] {
                                            if (StageLogicController* c = Controller())
                                              c->ThemeChangedDelegate.Invoke(theme);
                                            if (onComplete) onComplete();
                                          });
}

void StageLogic::SimulateBackgroundChange() {
  const OptionsController* options = Options();
  BackgroundModel* model = BackgroundModel::instance();
  if (options == nullptr || model == nullptr) return;
  // Acts only with the transition option off, outside challenge mode and with the model's lock
  // set. The signal carries None, since no theme has been loaded.
  if (options->stageTransition == StageTransition::Off &&
      !MonsterModelHooks::Get().isChallengeMode() && model->LockedSimWaitingForBossDefeat) {
    if (StageLogicController* c = Controller()) {
      c->ThemeChangedSignalDelegate.Invoke(BackgroundType::None);
    }
    model->ResetSimulateStageTransition();
  }
}

// --- activation and controls ------------------------------------------------------------------

void StageLogic::Activate(bool resetStage) {
  // Cleared before SetStage, whose spawn step would otherwise be refused a boss by an old block.
  setTournamentBlockAdvance(false);
  if (resetStage) {
    TryDropItems(false);
    // Starts the stage-skip cooldown afresh, so a reset does not bring such a boss before the full
    // wait is over.
    stageSkipMonsterLastSpawnTime = ZVTime::currentTime();
  }
  // Keeps the kill count and allows no specials. If the wave was already complete and autoAdvance
  // is on, the boss comes right away.
  SetStage(currentStage(), false, false);
  // Only the main battle hands itself over to a running tournament mode.
  StageLogicController* c = Controller();
  // The check for the current logic is needed because a listener called within SetStage may
  // already have switched to another one.
  if (c == nullptr || c->currentStageLogic() != this || stageType != StageType::Main) return;
  // Challenge mode is asked first, so it wins when both conditions hold.
  if (MonsterModelHooks::Get().isChallengeMode()) {
    c->SetStageLogic(StageType::ChallengeTournament);
  } else if (Hooks().isTournamentActive()) {
    c->SetStageLogic(StageType::Tournament);
  }
}

void StageLogic::Deactivate() {
  ShowWaveDisplay(false);
  HideBossButton();
  // Also drops the time-out callback, which would otherwise call ForfitBoss on a logic that is no
  // longer active.
  StopBossTimer();
  if (BackgroundController* backgrounds = BackgroundController::instance()) {
    backgrounds->StopWobbleBackground();
  }
  // A death animation still running belongs to this logic's battle, not the next one's.
  deathGeneration_ = NextDeathGeneration();
}

void StageLogic::SetKillCount(int count) {
  // Only the count and the display change; the living monster stays. With a wave of 10, a count of
  // 10 shows the engage button and 9 the counter, and the boss waits for a spawn step or a press.
  setEnemyKillCount(count);
  if (CanSpawnBoss()) {
    ShowWaveDisplay(false);
    ShowEngageButton();
  } else {
    ShowWaveDisplay(true);
    HideBossButton();
  }
}

// --- the dungeon ------------------------------------------------------------------------------

void DungeonStageLogic::SpawnMonster(bool) {
  // No wave, special roll or boss button takes part here: the dungeon has a single boss and a
  // clock.
  if (MonsterController* monsters = MonsterController::instance()) monsters->SpawnDungeonBoss(1);
  // A fixed base of 30 s in place of the server's boss time; the timer still adds its duration
  // bonus.
  StartBossTimer(30);
}

void DungeonStageLogic::ForfitBoss() {
  // The timer's time-out also ends up here. It is stopped before the switch, so that a timer
  // started by the main battle is not the one stopped.
  StopBossTimer();
  if (StageLogicController* c = Controller()) c->SetStageLogic(StageType::Main);
}

void DungeonStageLogic::OnMonsterDeath() {
  // Replaces the whole kill step of the base: no gold, no death animation and no next spawn, just
  // the way back to the main battle.
  StopBossTimer();
  if (StageLogicController* c = Controller()) {
    // Passes null where AfterDeath passes a record, so listeners must check the pointer.
    c->MonsterDeathDelegate.Invoke(nullptr);
    c->SetStageLogic(StageType::Main);
  }
}

// --- the raid fight's logic -------------------------------------------------------------------

void ClanDungeonStageLogic::Activate(bool) { SetMainGameAnimEnabled(false); }

void ClanDungeonStageLogic::Deactivate() {
  // The base cleans up its displays, timer and pending death step before the main battle's sprites
  // are enabled again.
  StageLogic::Deactivate();
  SetMainGameAnimEnabled(true);
}

platform::Event<bool>& ClanDungeonStageLogic::MainGameAnimEnabledDelegate() {
  // Built at the first call and shared by all instances, so listeners stay connected when a raid
  // logic is replaced.
  static platform::Event<bool> event;
  return event;
}

void ClanDungeonStageLogic::SetMainGameAnimEnabled(bool enabled) {
  if (MonsterController* monsters = MonsterController::instance()) {
    if (platform::GameObject* container = monsters->monsterContainer.Get()) {
      for (LWFSprite* sprite : container->GetComponentsInChildren<LWFSprite>(true)) {
        sprite->SetEnabled(enabled);
      }
    }
  }
  if (PlayerController* player = PlayerController::instance()) {
    if (player->playerSprite) player->playerSprite->SetEnabled(enabled);
  }
  // Sent even if the monsters or the player are absent, so other listeners can follow the switch
  // without them.
  MainGameAnimEnabledDelegate().Invoke(enabled);
}
