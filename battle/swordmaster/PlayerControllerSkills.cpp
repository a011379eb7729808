// The sword master's answers to the active skills: bonuses, effects, the Shadow Clone loop, the
// Hand of Midas pot and mega coin, and the per-skill amounts the tap attack reads.
#include <algorithm>
#include <string>

#include "battle/monsters/MonsterTypes.h"
#include "battle/specials/QTEInfo.h"
#include "battle/swordmaster/PlayerAnimationStateHandler.h"
#include "battle/swordmaster/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/io/Templates.h"
#include "player/bonus/BonusModel.h"
#include "server/ServerVarsModel.h"
#include "ui/OptionsController.h"

using platform::Vector3;

namespace {

PlayerControllerHooks& Hooks() {
  return PlayerControllerHooks::Get();
}

// Falls back to a factor of one when there is no bonus model, so products and powers built on it
// keep their value. The fallback is static because the function returns a reference.
const ZVDouble& BonusOf(BonusType type) {
  static const ZVDouble kOne(1);
  BonusModel* bonuses = BonusModel::instance();
  return bonuses ? bonuses->GetBonus(type) : kOne;
}

// The id is the key by which Remove takes the bonus back, so the posting side and the removing
// side must build the same string. Without a bonus model the call does nothing.
void Post(BonusType type, const ZVDouble& value, std::string_view id) {
  if (BonusModel* bonuses = BonusModel::instance()) bonuses->ModifyBonus(type, value, id, true);
}

void Remove(std::string_view id) {
  if (BonusModel* bonuses = BonusModel::instance()) bonuses->RemoveBonus(id, true);
}

// Adds no separator, so a prefix has to bring its own, as in "DimensionalShiftPrimary." followed
// by "BossTimer".
std::string TalentBonusId(const char* prefix, TalentID talent) {
  return std::string(prefix) + std::string(EnumName(talent));
}

// A copy of a template at a point, left to itself.
void SpawnAt(const std::string& path, const Vector3& position) {
  // A path without a template is skipped, so a missing effect costs the visual and does not stop
  // the skill.
  if (!platform::Templates::Has(path)) return;
  if (platform::GameObject* copy = platform::Templates::Instantiate(path)) {
    copy->transform()->SetPosition(position);
  }
}

}  // namespace

std::string PlayerController::GetActiveSkillBonusString(ActiveSkillID skill) {
  return "ACTIVE_SKILL_" + std::string(EnumName(skill));
}

TalentID PlayerController::GetTalentID(ActiveSkillID skill) {
  switch (skill) {
    case ActiveSkillID::TapBoost: return TalentID::FireTapSkillBoost;
    case ActiveSkillID::HelperBoost: return TalentID::HelperDmgSkillBoost;
    case ActiveSkillID::CritBoost: return TalentID::CritSkillBoost;
    case ActiveSkillID::ShadowClone: return TalentID::CloneSkillBoost;
    case ActiveSkillID::BurstDamage: return TalentID::BurstSkillBoost;
    case ActiveSkillID::HandOfMidas: return TalentID::MidasSkillBoost;
    default: return TalentID::None;
  }
}

// Posts under the id that the cooldown branch of OnActiveSkillStatusChanged removes.
// BonusUpdatedHandler calls it again while the skill runs, so the posted value follows changes of
// TapBoostSkillAmount.
void PlayerController::ApplyFireSwordBonus() {
  Post(BonusType::TapDamage, BonusOf(BonusType::TapBoostSkillAmount),
       GetActiveSkillBonusString(ActiveSkillID::TapBoost));
}

// --- status changes ----------------------------------------------------------------------------

void PlayerController::OnActiveSkillStatusChanged(ActiveSkillID skill, SkillStatus status, bool) {
  // The cached amount is settled before the switch below, because the Hand of Midas branch reads
  // it through TryMegaCoinScript. Every status other than Active zeroes it, not just OnCooldown.
  if (status == SkillStatus::Active) {
    SaveCachedSkillEffect(skill);
  } else {
    ClearCachedSkillAmount(skill);
  }
  ApplyMultiStackBonus(skill, status);
  std::optional<ActiveSkillRecord> record = SkillRecord(skill);
  // A cast is fresh when the record has its zero-cast flag and time left, or while the account is
  // being switched, even without a record. A refreshed duration or a load is Active but not fresh.
  const bool freshCast =
      (record && record->IsZeroCastFlag && record->activeTimer > 0) || Hooks().isAccountSwitching();
  const bool active = status == SkillStatus::Active;
  const bool cooldown = status == SkillStatus::OnCooldown;
  const Vector3 feet = SpritePosition();

  switch (skill) {
    case ActiveSkillID::TapBoost: {
      const bool golem = TalentUnlocked(TalentID::FireTapSkillBoost);
      if (active) {
        if (freshCast) {
          Request("start_power_up");
          if (golem) {
            Request("start_golem");
            SetActive(fireDemonPS, true);
          }
          // The interrupt is limited to "idle", so an attack or another animation in progress is
          // not cut off by the cast.
          if (stateHandler && stateHandler->currentState() == "idle")
            stateHandler->Interrupt(false);
          PlaySkillPS(skill);
        }
        // Stands outside the fresh-cast check because a load or a refreshed duration needs the
        // damage bonus as well, though not the visuals.
        ApplyFireSwordBonus();
      } else if (cooldown) {
        Request("end_power_up");
        if (golem) {
          Request("end_golem");
          SetActive(fireDemonPS, false);
        }
        if (stateHandler && stateHandler->currentState() == "power_up_idle") {
          stateHandler->Interrupt(false);
        }
        Remove(GetActiveSkillBonusString(ActiveSkillID::TapBoost));
      }
      break;
    }
    case ActiveSkillID::CritBoost: {
      const bool upgraded = TalentUnlocked(TalentID::CritSkillBoost);
      if (active) {
        if (freshCast) {
          if (upgraded) {
            Request("start_water_orb");
            SpawnAt(critAuraPSUpgraded, feet);
          }
          SpawnAt(critAuraPS, feet);
          Request("start_fire_orb");
        }
      } else {
        // Reached for every status but Active, so Ready, Blocked and Locked also end the orbs. The
        // tap boost, clone and Midas branches wait for OnCooldown.
        if (upgraded) Request("end_water_orb");
        Request("end_fire_orb");
      }
      break;
    }
    case ActiveSkillID::ShadowClone:
      if (active) {
        if (freshCast) {
          secondsComboTapping = 0;
          Request("start_shadow");
          if (TalentUnlocked(TalentID::BossTimer)) {
            // Posted on a fresh cast with the talent, but removed on cooldown without asking for
            // it, so a talent lost during the run leaves neither bonus behind.
            Post(BonusType::AllActiveSkillAmount, BonusOf(BonusType::ShadowCloneAllSkillBoost),
                 TalentBonusId(cloneAllSkillBonusString, TalentID::BossTimer));
            Post(BonusType::AllActiveSkillDurationRate,
                 BonusOf(BonusType::ShadowCloneAllSkillDurationRate),
                 TalentBonusId(cloneAllSkillDurationString, TalentID::BossTimer));
          }
          PlaySkillPS(skill);
        }
      } else if (cooldown) {
        Request("end_shadow");
        Remove(TalentBonusId(cloneAllSkillBonusString, TalentID::BossTimer));
        Remove(TalentBonusId(cloneAllSkillDurationString, TalentID::BossTimer));
        // PlayShadowClonePS shows these by talent. Here all three are hidden without a check,
        // which is harmless for those that were not shown.
        SetActive(shadowTriangle1, false);
        SetActive(shadowTriangle2, false);
        SetActive(shadowTriangle3, false);
      }
      break;
    case ActiveSkillID::BurstDamage:
      if (active) {
        // There is no fresh-cast check here: the strike is requested on every change to Active,
        // and the talent picks the animation.
        Request(TalentUnlocked(TalentID::BurstSkillBoost) ? "heavenly_strike_up"
                                                          : "heavenly_strike");
        PlaySkillPS(skill);
      }
      break;
    case ActiveSkillID::HandOfMidas:
      if (active) {
        if (freshCast) {
          TryMegaCoinScript();
          Hooks().midasPotEnter();
          PlaySkillPS(skill);
        }
      } else if (cooldown) {
        Hooks().midasPotExit();
      }
      break;
    default: break;
  }
}

// Posts up to two bonuses for the current cast stack and takes them back on cooldown. It does
// nothing for a skill without a record or a multi-cast row, or for one that is not a skill-button
// skill. A primary type of None also rules out the second bonus.
void PlayerController::ApplyMultiStackBonus(ActiveSkillID skill, SkillStatus status) {
  std::optional<ActiveSkillRecord> record = SkillRecord(skill);
  const ActiveSkillMultiCast* parsed = Hooks().skillMultiCast(skill);
  if (!record || parsed == nullptr || !Hooks().isActiveSkillButtonSkill(skill)) return;
  const BonusType a = parsed->MultiCastBonusTypeA;
  const BonusType b = parsed->MultiCastBonusTypeB;
  if (a == BonusType::None) return;
  // Both ids are built before the status is looked at, so removal on cooldown uses the same
  // strings as the posting.
  const std::string idA = "StackBoostA." + std::string(EnumName(a));
  const std::string idB = "StackBoostB." + std::string(EnumName(b));
  const int k = record->MultiCastStack;
  if (status == SkillStatus::OnCooldown) {
    Remove(idA);
    Remove(idB);
    return;
  }
  // Ready, Blocked and Locked leave bonuses already posted as they are.
  if (status != SkillStatus::Active) return;
  // The stack is one-based and capped at the list's length: with two values, stack 1 reads index
  // 0, and stacks 2 and 3 both read index 1.
  const int i = std::min(k, static_cast<int>(parsed->MultiCastBonusValueA.size())) - 1;
  // A stack of 0 or an empty list gives -1, and nothing is posted.
  if (i < 0) return;
  // The bonus type is found by name: TapBoost looks for TapBoostSkillStacksBonus, and a name that
  // is no bonus type comes back as None.
  const std::string stacksName = std::string(EnumName(skill)) + "SkillStacksBonus";
  const BonusType stacks = ParseEnum<BonusType>(stacksName, true, false, BonusType::None);
  // A skill without its own stacks bonus scales by the shared factor alone.
  const ZVDouble s = stacks == BonusType::None ? ZVDouble::One : BonusOf(stacks);
  // The list value is capped but the powers use the full stack, so the bonus goes on changing past
  // the end of the list. With values {2, 3}, factors 1.1 and 1.2 and stack 3, it is 3 * 1.331 *
  // 1.728, about 6.9.
  Post(a,
       ZVDouble(parsed->MultiCastBonusValueA[i]) *
           ZVDouble::Pow(BonusOf(BonusType::AllMultiCastPrimaryEffect), k) * ZVDouble::Pow(s, k),
       idA);
  // The second list may be shorter than the first: it then gives its last value.
  const auto& valuesB = parsed->MultiCastBonusValueB;
  // The second bonus takes its list value as it is, without the powers of the stack.
  if (b != BonusType::None && !valuesB.empty()) {
    Post(b, ZVDouble(valuesB[std::min<size_t>(i, valuesB.size() - 1)]), idB);
  }
}

// --- cached amounts ----------------------------------------------------------------------------

ZVDouble PlayerController::GetActiveSkillEffect(ActiveSkillID skill) const {
  // The clone's damage per second is divided by its attacks per second to give the damage of one
  // hit: 100 at 4 attacks a second makes 25. CloneAttackRate is at least 1, so the division is
  // sound.
  switch (skill) {
    case ActiveSkillID::ShadowClone: return GetShadowCloneDPS(false) / ZVDouble(CloneAttackRate());
    case ActiveSkillID::HandOfMidas: return GetHomTapGold();
    default: return ZVDouble::Zero;
  }
}

void PlayerController::SaveCachedSkillEffect(ActiveSkillID skill) {
  // These four skills return before anything is stored or scheduled, so their slots are not filled
  // from here.
  switch (skill) {
    case ActiveSkillID::TapBoost:
    case ActiveSkillID::HelperBoost:
    case ActiveSkillID::CritBoost:
    case ActiveSkillID::BurstDamage: return;
    default: break;
  }
  // Slots are shifted by one, so an enum value of -1 would take slot 0. Anything lower wraps to a
  // huge index and fails the range check. ClearCachedSkillAmount must use the same shift.
  const auto index = static_cast<size_t>(static_cast<int>(skill) + 1);
  if (index >= activeSkillAmt_.size()) return;
  ZVDouble value = GetActiveSkillEffect(skill);
  // During a run the clone's hit can only rise: a lower new value loses to the cached one unless
  // resetCloneCache is set.
  if (skill == ActiveSkillID::ShadowClone && !resetCloneCache) {
    value = ZVDouble::Max(value, GetCachedSkillAmount(skill));
  }
  activeSkillAmt_[index] = value;
  // The flag outlives this save by a second, so further saves within that time can lower the
  // clone's hit too.
  Invoke("ResetCloneCacheBool", 1.0f, [this] { ResetCloneCacheBool(); });
}

// Zeroing matters for the clone: its next save takes the larger of the new and the cached value,
// so an amount left from the last run would otherwise carry over.
void PlayerController::ClearCachedSkillAmount(ActiveSkillID skill) {
  const auto index = static_cast<size_t>(static_cast<int>(skill) + 1);
  if (index < activeSkillAmt_.size() && activeSkillAmt_[index])
    activeSkillAmt_[index] = ZVDouble::Zero;
}

// The check on the running skill keeps a late update from refilling a slot that was zeroed when
// the skill ended.
void PlayerController::TryShadowCloneUpdateCache() {
  if (IsSkillActive(ActiveSkillID::ShadowClone)) SaveCachedSkillEffect(ActiveSkillID::ShadowClone);
}

void PlayerController::TryHandOfMidasUpdateCache() {
  if (IsSkillActive(ActiveSkillID::HandOfMidas)) SaveCachedSkillEffect(ActiveSkillID::HandOfMidas);
}

// Notes a due time instead of recalculating now: a call at 10.0 s is due at 10.2 s. Calls are not
// merged; each adds its own entry.
void PlayerController::ScheduleShadowCloneCacheUpdate() {
  cloneCacheUpdates_.push_back(platform::Time::timeAsDouble() + 0.2);
}

// --- effects -----------------------------------------------------------------------------------

void PlayerController::PlaySkillPS(ActiveSkillID skill) {
  // Nothing is started while the object is inactive in its hierarchy, so the cast then goes
  // without its particle effect.
  if (!gameObject()->activeInHierarchy()) return;
  switch (skill) {
    case ActiveSkillID::TapBoost: StartRoutine("PlayTapBoostPS", PlayTapBoostPS()); break;
    case ActiveSkillID::ShadowClone: StartRoutine("PlayShadowClonePS", PlayShadowClonePS()); break;
    case ActiveSkillID::BurstDamage: StartRoutine("PlayBurstDamagePS", PlayBurstDamagePS()); break;
    case ActiveSkillID::HandOfMidas: StartRoutine("PlayHandOfMidasPS", PlayHandOfMidasPS()); break;
    default: break;
  }
}

platform::Routine PlayerController::PlayTapBoostPS() {
  SetActive(fireswordPSContainer, true);
  // The duration is read once, as the wait begins.
  co_await platform::WaitForSeconds{Hooks().skillDuration(ActiveSkillID::TapBoost)};
  SetActive(fireswordPSContainer, false);
}

platform::Routine PlayerController::PlayShadowClonePS() {
  co_await platform::WaitForSeconds{shadowClonePSDelay};
  if (platform::ParticleSystem* effect = shadowClonePS.Get()) effect->Play();
  // The same delay is used twice: with 0.5 s, the particle effect plays at 0.5 s and the triangles
  // appear at 1 s.
  co_await platform::WaitForSeconds{shadowClonePSDelay};
  OptionsController* options = OptionsController::instance();
  // Low settings drop the talent triangles, but the main effect has already played by then.
  if (options && options->lowSettingsMode) co_return;
  if (TalentUnlocked(TalentID::CloneDmg)) SetActive(shadowTriangle1, true);
  if (TalentUnlocked(TalentID::CloneSkillBoost)) SetActive(shadowTriangle2, true);
  if (TalentUnlocked(TalentID::BossTimer)) SetActive(shadowTriangle3, true);
}

platform::Routine PlayerController::PlayBurstDamagePS() {
  co_await platform::WaitForSeconds{burstSkillPSDelay1};
  // The single-cast effects and the stacked one are all hidden first, so what the previous strike
  // left on does not mix with this one.
  SetActive(burstSkillPS1, false);
  SetActive(burstSkillPS2, false);
  Hooks().hideBurstStackedPS();
  std::optional<ActiveSkillRecord> record = SkillRecord(ActiveSkillID::BurstDamage);
  // A multi-cast shows the stacked effect of its level instead of the single-cast ones.
  if (record && record->MultiCastStack != 0) {
    Hooks().activeBurstStackedPS(record->MultiCastStack);
    co_return;
  }
  SetActive(burstSkillPS1, true);
  if (TalentUnlocked(TalentID::BurstSkillBoost)) SetActive(burstSkillPS2, true);
}

platform::Routine PlayerController::PlayHandOfMidasPS() {
  if (platform::ParticleSystem* effect = handOfMidasPS.Get()) effect->Play();
  co_await platform::WaitForSeconds{Hooks().skillDuration(ActiveSkillID::HandOfMidas)};
  // The reference is fetched again after the wait, since the effect may be gone by then.
  if (platform::ParticleSystem* effect = handOfMidasPS.Get()) effect->Stop();
}

// The timer is set, not extended: a call with 5 s while 3 s are left makes it 5, not 8.
void PlayerController::ActivateFireOrb(float seconds) {
  fireOrbTimer = seconds;
  Request("start_fire_orb");
}

void PlayerController::ActivateWaterOrb(float seconds) {
  waterOrbTimer = seconds;
  Request("start_water_orb");
}

// --- shadow clone ------------------------------------------------------------------------------

void PlayerController::BeginShadowCloneAttackLoop() {
  // Ending the old loop first keeps two clones from attacking side by side.
  EndShadowCloneAttackLoop();
  if (!gameObject()->activeInHierarchy()) return;
  platform::RoutineHandle handle = StartRoutine(ShadowCloneAttackLoop());
  // If the loop is over by the time StartRoutine returns, as it can be when the skill is not
  // active, an empty handle is kept instead of a finished one.
  currentShadowClone = IsRoutineRunning(handle) ? handle : platform::RoutineHandle{};
}

void PlayerController::EndShadowCloneAttackLoop() {
  if (currentShadowClone) StopRoutine(currentShadowClone);
  currentShadowClone = {};
}

platform::Routine PlayerController::ShadowCloneAttackLoop() {
  // The rate and the taps per attack are read once per loop, which is why BonusUpdatedHandler
  // restarts the loop when CompanionAttackRate changes.
  const float rate = CloneAttackRate();
  const float tapsPerAttack =
      static_cast<float>(static_cast<double>(BonusOf(BonusType::ShadowCloneSkillSpecialRate))) /
      rate;
  // Holds the taps owed, fractions included. At 2.5 taps per attack the first attack uses 2 and
  // the carry becomes 2.5 + 2.5 - 2 = 3; the next uses 3 and it is back at 2.5.
  float carry = tapsPerAttack;
  const float wait = 1.0f / rate;
  while (IsSkillActive(ActiveSkillID::ShadowClone)) {
    // Read anew for every attack, so a cache update takes effect on the next hit without
    // restarting the loop.
    ZVDouble damage = GetCachedSkillAmount(ActiveSkillID::ShadowClone);
    const bool deadlyStrike = IsSkillActive(ActiveSkillID::CritBoost);
    bool deadly = false;
    if (deadlyStrike) {
      damage *= BonusOf(BonusType::CritBoostSkillShadowCloneDamage);
      // Drawn once per attack, however many taps it stands for, and only while CritBoost is
      // active.
      deadly = Draw01() <
               static_cast<float>(static_cast<double>(BonusOf(BonusType::DeadlyChance) *
                                                      BonusOf(BonusType::AllProbabilityBoost)));
    }
    const int taps = static_cast<int>(carry);
    const bool special = RollShadowCloneCrit(damage, taps);
    // A deadly draw or a special hit during CritBoost earns the multiplier, and it is applied once
    // even when both happen.
    if (deadly || (special && deadlyStrike)) damage *= shadowCloneDSMultiplier();
    // The factor is raised to the gloom stacks: 1.5 with 2 stacks gives 2.25, and no stacks leave
    // the damage as it is.
    if (IsSkillActive(ActiveSkillID::TwilightFairy)) {
      damage *=
          ZVDouble::Pow(BonusOf(BonusType::TwilightFairyGloomBonusDamage), Hooks().gloomStacks());
    }
    const DamageType kind =
        special ? DamageType::ActiveSkillShadowCloneCrit : DamageType::ActiveSkillShadowClone;
    // Hits go through the monster attack queue when that hook is set, and straight to Attack
    // otherwise.
    if (Hooks().tryQueueMonsterAttack) {
      Hooks().tryQueueMonsterAttack(damage, kind, BonusType::ShadowCloneSkillAmount);
    } else {
      Attack(damage, kind);
    }
    // One roll per tap, so the number of special effects follows the special rate and not the
    // attack rate.
    for (int i = 0; i < taps; ++i) DoSpecialEffectsRoll();
    carry = carry + tapsPerAttack - static_cast<float>(taps);
    co_await platform::WaitForSeconds{wait};
  }
  // The loop ran out by itself, so the handle is emptied here; EndShadowCloneAttackLoop does it
  // when the loop is stopped from outside.
  currentShadowClone = {};
}

// The floor of 1 keeps the divisions by this rate finite and the wait between attacks at one
// second or less. Rates of 2 and 1.5 give 3 attacks a second; a product of 0.5 counts as 1.
float PlayerController::CloneAttackRate() const {
  return std::max(
      1.0f, static_cast<float>(static_cast<double>(BonusOf(BonusType::ShadowCloneSkillAttackRate) *
                                                   BonusOf(BonusType::CompanionAttackRate))));
}

// --- Hand of Midas -----------------------------------------------------------------------------

void PlayerController::MonsterDeathMomentHandler(const MonsterInfo* monster) {
  if (!IsSkillActive(ActiveSkillID::HandOfMidas) || !Hooks().hasMidasPot()) return;
  BonusModel* bonuses = BonusModel::instance();
  if (bonuses == nullptr) return;
  // Without a monster the pot still pays: the factor stays at one, with 4 items.
  ZVDouble m = ZVDouble::One;
  int items = 4;
  if (monster) {
    // The boss case is tested first, so a boss keeps its own factor and 20 items even while the
    // Radeduvoze effect is active.
    if (monster->monsterClass == MonsterClass::Boss) {
      m = ZVDouble(bonuses->GetAverage10xGold(BonusType::BossGoldx10Chance));
      items = 20;
    } else if (Hooks().isRadeduvozeEffectActive()) {
      m = ZVDouble(bonuses->GetAverage10xGold(BonusType::ChestGoldx10Chance));
      items = 10;
    }
    m *= monster->goldDrop;
  }
  // A drop of 100 with a skill amount of 2 makes 200 before the tenfold and jackpot averages are
  // multiplied in.
  ZVDouble gold = m * BonusOf(BonusType::HandOfMidasSkillAmount) *
                  ZVDouble(bonuses->GetAverage10xGold(BonusType::Goldx10Chance));
  // The flag is used up by this payout, so the next one includes the jackpot average again.
  if (skipNextJackpot) {
    skipNextJackpot = false;
  } else {
    gold *= bonuses->GetAverageJackpotGold();
  }
  // Gold is paid from the pot's position before the pot is told to shatter.
  PayGold(gold, Hooks().midasPotPosition(), items, SwordMasterCoinSource::GoldPotHOM, true);
  Hooks().midasPotShatter();
}

void PlayerController::TryMegaCoinScript() {
  if (!TalentUnlocked(TalentID::MidasSkillBoost) || !SkillRecord(ActiveSkillID::HandOfMidas))
    return;
  // Integer division adds a coin every three levels: levels 0 to 2 give 2 coins, 3 to 5 give 3,
  // and 6 gives 4.
  const int coins = Hooks().talentLevel(TalentID::MidasSkillBoost) / 3 + 2;
  // The amount already contains the coin count, so spawnMegaCoin receives the total and not the
  // worth of one coin. It rests on the cached Midas amount, and a zero there means no coin.
  const ZVDouble amount = GetCachedSkillAmount(ActiveSkillID::HandOfMidas) *
                          ZVDouble(Hooks().skillDuration(ActiveSkillID::HandOfMidas)) *
                          ZVDouble(ServerVarsModel::megaCoinMult) * ZVDouble(coins);
  if (amount > ZVDouble::Zero) Hooks().spawnMegaCoin(amount, coins);
}

// --- other events ------------------------------------------------------------------------------

void PlayerController::MonsterSpawnHandler(const MonsterInfo*) {
  currentLightningStrikeCount = 0;
  doomBonusDamageCount = 0;
  RemoveDoomBonus(false);
  // MonsterDeathMomentHandler shatters the pot, so each new monster brings it back while the skill
  // runs.
  if (IsSkillActive(ActiveSkillID::HandOfMidas)) Hooks().midasPotEnter();
}

void PlayerController::BonusUpdatedHandler(BonusType type, const ZVDouble&) {
  // Runs for every bonus type, before the switch: the clone's amount is refreshed after a delay,
  // the Midas amount at once.
  ScheduleShadowCloneCacheUpdate();
  TryHandOfMidasUpdateCache();
  switch (type) {
    case BonusType::AllActiveSkillAmount:
    case BonusType::KnightBonusBoost:
    case BonusType::PetBonusBoost:
    case BonusType::TapBoostSkillAmount:
      // ApplyFireSwordBonus posts TapDamage, a type with no case in this switch, so its own update
      // would not lead back here.
      if (IsSkillActive(ActiveSkillID::TapBoost)) ApplyFireSwordBonus();
      break;
    case BonusType::AutoActivateFrenzy: RefreshFrenzyBonus(); break;
    case BonusType::ActiveTapDamage:
      if (IsAutoFrenzyActivateEnabled()) RefreshFrenzyBonus();
      break;
    case BonusType::CompanionAttackRate:
      if (IsSkillActive(ActiveSkillID::ShadowClone)) BeginShadowCloneAttackLoop();
      break;
    case BonusType::PerkDoomAmount:
      doomBonusDamageCount = 0;
      RemoveDoomBonus(true);
      RefreshDoomBonusDamageLoop();
      break;
    case BonusType::DamageOverTimePercent: RefreshDoomBonusDamageLoop(); break;
    case BonusType::AllMultiCastPrimaryEffect:
      // The posted stack bonuses contain the old factor raised to their stack, so those of every
      // active skill with a stack are computed again.
      for (ActiveSkillID skill : Hooks().currentActiveSkills()) {
        std::optional<ActiveSkillRecord> record = SkillRecord(skill);
        if (record && record->status == SkillStatus::Active && record->MultiCastStack >= 1) {
          ApplyMultiStackBonus(skill, SkillStatus::Active);
        }
      }
      break;
    // The update scheduled above is still to come, so the flag is up in time to let the clone's
    // hit fall.
    case BonusType::DamagePerRunningActiveSkill: resetCloneCache = true; break;
    default: break;
  }
}

void PlayerController::StageChangedHandler() {
  TryHandOfMidasUpdateCache();
}

void PlayerController::TapDamageChangedHandler() {
  ScheduleShadowCloneCacheUpdate();
}

void PlayerController::HelperDPSChangedHandler() {
  ScheduleShadowCloneCacheUpdate();
  // A ship attack that is waiting is carried out when the helpers' damage changes.
  if (shipQTEReadyToAttack) HandleShipAttack();
}

void PlayerController::EquipmentBonusRefreshedHandler() {
  // Sets the flag and saves nothing: the lower amount comes in with the next cache update.
  resetCloneCache = true;
}

void PlayerController::PetChangedHandler() {
  resetCloneCache = true;
  // None matches no case in the switch, so this call does just the two cache refreshes at its top.
  // The flag is set first, so the clone's hit may fall with the new pet.
  BonusUpdatedHandler(BonusType::None, ZVDouble::Zero);
}

void PlayerController::SkillTreeChangedHandler(TalentID talent) {
  // A talent that is no longer unlocked can lower the clone's hit, so the rise-only rule is
  // lifted. Gaining one leaves the rule in force.
  if (!TalentUnlocked(talent)) resetCloneCache = true;
  if (talent == TalentID::TerrifyingPact) {
    ConfigureForbiddenContractPS(Hooks().isForbiddenContractActive());
    ConfigureRoyalContractPS(Hooks().isRoyalContractActive());
  }
}
