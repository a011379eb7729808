// The damage and gold of the sword master's skill attacks, and the Doom perk's damage ramp.
#include <algorithm>

#include "battle/monsters/MonsterModel.h"
#include "battle/swordmaster/PlayerAnimationStateHandler.h"
#include "battle/swordmaster/PlayerController.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "server/ServerVarsModel.h"

namespace {

PlayerControllerHooks& Hooks() {
  return PlayerControllerHooks::Get();
}

// Falls back to a neutral factor of 1 when there is no bonus model, so the products below keep
// their other factors. The fallback is static because the function returns a reference that must
// outlive the call.
const ZVDouble& BonusOf(BonusType type) {
  static const ZVDouble kOne(1);
  BonusModel* bonuses = BonusModel::instance();
  return bonuses ? bonuses->GetBonus(type) : kOne;
}

}  // namespace

ZVDouble PlayerController::GetHeavenlyStrikeDamage(bool useSkills) const {
  PlayerModel* player = PlayerModel::instance();
  if (player == nullptr) return ZVDouble::Zero;
  ZVDouble damage =
      BonusOf(BonusType::BurstDamageSkillAmount) *
      ZVDouble::Pow(BonusOf(BonusType::SwordAttackDamage), ServerVarsModel::swordAttackHSExpo) *
      player->damage().GetBaseHeavenlyStrikeDamage();
  if (useSkills) {
    // The average is taken at exponent 1.0 and the whole result is then raised to the Heavenly
    // Strike exponent. The clone formulas instead hand their exponent to GetAverageDeadlyStrike.
    if (IsSkillActive(ActiveSkillID::CritBoost)) {
      damage *= ZVDouble::Pow(player->damage().GetAverageDeadlyStrike(1.0),
                              ServerVarsModel::deadlyStrikeExpoHS);
    }
    // Gloom stacks compound: a bonus of 1.2 with 3 stacks multiplies the damage by 1.728, and 0
    // stacks leave it unchanged.
    if (IsSkillActive(ActiveSkillID::TwilightFairy)) {
      damage *=
          ZVDouble::Pow(BonusOf(BonusType::TwilightFairyGloomBonusDamage), Hooks().gloomStacks());
    }
  }
  return damage;
}

ZVDouble PlayerController::GetHeavenlyStrikeDPS(bool useSkills) const {
  // Without a skill record both values stay at 1, so the damage is divided by 2. With a duration
  // of 10 and a cooldown of 50 it is spread over 60 seconds. The floor of 1 below keeps the
  // divisor from reaching zero.
  float cooldown = 1, duration = 1;
  if (std::optional<ActiveSkillRecord> record = SkillRecord(ActiveSkillID::BurstDamage)) {
    cooldown = record->cooldown;
    duration = Hooks().skillDuration(ActiveSkillID::BurstDamage);
  }
  return GetHeavenlyStrikeDamage(useSkills) / ZVDouble(std::max(duration + cooldown, 1.0f));
}

ZVDouble PlayerController::GetShadowCloneDPS(bool useAverageDeadlyStrike) const {
  PlayerModel* player = PlayerModel::instance();
  if (player == nullptr) return ZVDouble::Zero;
  ZVDouble dps = BonusOf(BonusType::ShadowCloneSkillAmount) *
                 player->damage().GetBaseCloneDamage() *
                 ZVDouble::Pow(BonusOf(BonusType::SwordAttackDamage),
                               ServerVarsModel::swordAttackToClonePower) *
                 ZVDouble(CloneAttackRate());
  if (useAverageDeadlyStrike && IsSkillActive(ActiveSkillID::CritBoost)) {
    dps *= player->damage().GetAverageDeadlyStrike(ServerVarsModel::deadlyStrikeExpoClone);
  }
  return dps;
}

// Starts from the stored clone amount and applies the Deadly Strike average on each read, so the
// factor follows whether that skill is active now. Unlike GetShadowCloneDPS, no attack rate is
// multiplied in here.
ZVDouble PlayerController::GetCachedShadowCloneDamage(bool includeAverageDeadlyStrike) const {
  ZVDouble damage = GetCachedSkillAmount(ActiveSkillID::ShadowClone);
  PlayerModel* player = PlayerModel::instance();
  if (includeAverageDeadlyStrike && player && IsSkillActive(ActiveSkillID::CritBoost)) {
    damage *= player->damage().GetAverageDeadlyStrike(ServerVarsModel::deadlyStrikeExpoClone);
  }
  return damage;
}

ZVDouble PlayerController::GetDaggerDamage(int targetCount, bool isStreamOfBladesDagger) const {
  PlayerModel* player = PlayerModel::instance();
  if (player == nullptr) return ZVDouble::Zero;
  ZVDouble damage = player->damage().GetDaggerBaseDamage();
  // Outside Stream of Blades both parameters are ignored and the base damage is returned.
  if (!IsSkillActive(ActiveSkillID::StreamOfBlades)) return damage;
  damage *= BonusOf(BonusType::StreamOfBladesSkillAmount);
  if (isStreamOfBladesDagger) damage *= BonusOf(BonusType::StreamOfBladesSuperDamage);
  // Damage grows with the target count: 3 targets and a bonus of 1.5 give a factor of 4.5. A count
  // below 1 skips the step, which would otherwise zero or negate the damage.
  if (targetCount >= 1)
    damage *= ZVDouble(targetCount) * BonusOf(BonusType::UltraDaggerTargetDamage);
  return damage;
}

ZVDouble PlayerController::GetGoldGunDamage() const {
  PlayerModel* player = PlayerModel::instance();
  if (player == nullptr) return ZVDouble::Zero;
  ZVDouble damage = player->damage().GetGoldGunBaseDamage();
  MonsterModel* monsters = MonsterModel::instance();
  const bool boss = monsters && monsters->IsBoss();
  // A boss takes the bonus only in Magnum Opus mode, other monsters take it in either case. A
  // missing monster model counts as no boss.
  if (Hooks().isMagnumOpusMode() || !boss) damage *= BonusOf(BonusType::MagnumOpusDamage);
  return damage;
}

ZVDouble PlayerController::GetGoldenMissileDamage() const {
  PlayerModel* player = PlayerModel::instance();
  if (player == nullptr) return ZVDouble::Zero;
  return player->damage().GetGoldGunBaseDamage() * BonusOf(BonusType::GoldenMissileSkillAmount);
}

ZVDouble PlayerController::GetHomTapGold() const {
  BonusModel* bonuses = BonusModel::instance();
  MonsterModel* monsters = MonsterModel::instance();
  ZVDouble gold;
  if (bonuses && monsters && monsters->GetCurrentMonster()) {
    gold = ZVDouble(ServerVarsModel::midasTapMultiplier) *
           BonusOf(BonusType::HandOfMidasSkillAmount) *
           ZVDouble(bonuses->GetAverage10xGold(BonusType::Goldx10Chance)) *
           bonuses->GetAverageJackpotGold() * monsters->GetMonsterBaseGold();
  }
  // The minimum drop is the floor for a computed amount and also covers the case where no monster
  // or model was available.
  return ZVDouble::Max(gold, ServerVarsModel::monsterMinGoldDrop);
}

// --- the Doom ramp -----------------------------------------------------------------------------

void PlayerController::RefreshDoomBonusDamageLoop() {
  const bool active = Hooks().isPerkActive(PerkID::Doom);
  // Cancelling first keeps repeated refreshes from stacking timers, which would speed up the ramp.
  // While the perk stays active the count is kept, so a refresh only restarts the one-second wait.
  CancelInvoke("DoomBonusDamageLoop");
  if (active) {
    InvokeRepeating("DoomBonusDamageLoop", 1.0f, 1.0f, [this] { DoomBonusDamageLoop(); });
  } else {
    doomBonusDamageCount = 0;
    RemoveDoomBonus(true);
  }
}

void PlayerController::DoomBonusDamageLoop() {
  // The timer keeps firing while DoomEnabled is set, but the count and the bonus hold their
  // values.
  if (stateHandler && stateHandler->DoomEnabled) return;
  const ZVDouble& untilMax = BonusOf(BonusType::DoomBonusTimeUntilMaxDamage);
  if (!(ZVDouble(doomBonusDamageCount) < untilMax)) return;
  ++doomBonusDamageCount;
  float seconds = static_cast<float>(untilMax);
  if (!(seconds > 0)) seconds = 1;
  // The clamp matters for fractional limits: with 2.5 seconds the count still steps from 2 to 3,
  // and 3 / 2.5 is cut to 1.
  const double f = std::min(static_cast<double>(doomBonusDamageCount) / seconds, 1.0);
  if (BonusModel* bonuses = BonusModel::instance()) {
    // The ramp is geometric: if the two bonuses multiply to 16 over 4 seconds, the steps give 2,
    // 4, 8 and 16. The string key must match the one in RemoveDoomBonus, or the bonus would
    // outlast the perk.
    bonuses->ModifyBonus(
        BonusType::DoomBonusDamage,
        ZVDouble::Pow(BonusOf(BonusType::DoomBonusDamageMax) * BonusOf(BonusType::PerkDoomAmount),
                      f),
        doomBonusDamageString, false);
  }
}

void PlayerController::RemoveDoomBonus(bool broadcast) {
  if (BonusModel* bonuses = BonusModel::instance()) {
    bonuses->RemoveBonus(doomBonusDamageString, broadcast);
  }
}

// Pausing drops the ramp but leaves the repeating timer in place, so the count climbs again from
// zero on later ticks. Resuming needs no work.
void PlayerController::OnApplicationPause(bool paused) {
  if (!paused) return;
  doomBonusDamageCount = 0;
  RemoveDoomBonus(true);
}
