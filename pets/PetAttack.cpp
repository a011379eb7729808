// The pet's attack values and the hooks the pet model fills.
#include <algorithm>
#include <cmath>

#include "battle/monsters/MonsterModel.h"
#include "battle/swordmaster/PlayerControllerHooks.h"
#include "foundation/GameFacts.h"
#include "foundation/PlayerProfileSources.h"
#include "pets/PetModel.h"
#include "player/SkillIds.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerHooks.h"
#include "player/model/PlayerModel.h"
#include "player/model/PlayerWallet.h"
#include "player/screens/PlayerScreensHooks.h"
#include "rewards/RewardRevealHooks.h"
#include "server/ServerVarsModel.h"
#include "skills/SkillHooks.h"
#include "skills/active/ActiveSkillModel.h"

namespace {

// Falls back to 1, which leaves a product unchanged while no bonus model exists.
ZVDouble B(BonusType type) {
  BonusModel* bonuses = BonusModel::instance();
  return bonuses ? bonuses->GetBonus(type) : ZVDouble::One;
}

bool SkillActive(ActiveSkillID id) {
  ActiveSkillModel* skills = ActiveSkillModel::instance();
  return skills && skills->IsSkillActive(id);
}

}  // namespace

// Multiplies the player's damage by the average crit and the pet bonuses. Crits are thus already
// averaged in, and callers do not roll for them. Without a player the result is zero.
ZVDouble PetModel::GetPetDamage(bool useCachedDamage) const {
  PlayerModel* player = PlayerModel::instance();
  if (!player) return ZVDouble::Zero;
  ZVDouble damage = player->damage().GetCurrentDamage(useCachedDamage) *
                    player->damage().GetAverageCritDamage(ServerVarsModel::petCritChanceExpo) *
                    B(BonusType::PetIndividualDamage) * B(BonusType::PetDamage) *
                    ZVDouble(ServerVarsModel::petDamageMult);
  if (SkillActive(ActiveSkillID::DualPet)) damage *= B(BonusType::DualPetAmount);
  return damage;
}

// Stores the damage that GetNormalAttack and the hooks read, so it has to run after anything that
// changes an input.
void PetModel::RefreshCurrentDamage() {
  currentDamage = GetPetDamage(true);
  if (IsAutoAttackOn()) {
    // Attacks per second come from dividing by the cooldown: damage 100, a cooldown of 0.5 seconds
    // and an extra speed damage of 2 give 400.
    currentDPS =
        currentDamage / ZVDouble(static_cast<double>(GetPetAttackCooldown())) * petExtraSpeedDamage;
  } else {
    currentDPS = currentDamage;
  }
  // Listeners are told last, when both stored values already match.
  PetDamageChangedDelegate.Invoke(currentDamage);
}

ZVDouble PetModel::GetNormalAttack(bool useAverageDeadlyStrike) const {
  // Works from the stored damage and does not recompute it. The extra factor carries the speed
  // above the cap, as set in SetPetSpeedModifier.
  ZVDouble attack = currentDamage * petExtraSpeedDamage;
  if (useAverageDeadlyStrike && SkillActive(ActiveSkillID::CritBoost)) {
    if (PlayerModel* player = PlayerModel::instance()) {
      attack *= player->damage().GetAverageDeadlyStrike(ServerVarsModel::deadlyStrikeExpoPet) *
                B(BonusType::DeadlyDamagePet);
    }
  }
  return attack;
}

ZVDouble PetModel::GetNormalAttackHit(bool critBoostActive, float draw) const {
  // The average deadly strike is left out here, because this method settles a real one below and
  // would otherwise count it twice.
  ZVDouble damage = GetNormalAttack(false);
  const float chance = static_cast<float>(
      static_cast<double>(B(BonusType::DeadlyChance) * B(BonusType::AllProbabilityBoost)));
  // The comparison is strict: with a chance of 0.3 a draw of 0.2 strikes and a draw of 0.3 does
  // not, and a chance of 0 does not strike even on a draw of 0.
  if (critBoostActive && chance > draw) {
    damage *= B(BonusType::DeadlyDamagePet) *
              ZVDouble::Pow(B(BonusType::CritBoostSkillAmount), ServerVarsModel::deadlyStrikeExpoPet);
  }
  return damage;
}

ZVDouble PetModel::GetQTEBigAttack() const {
  return GetNormalAttack(true) * B(BonusType::PetAttackQTEDamage);
}

ZVDouble PetModel::GetActiveDPS(bool useAverageDeadlyStrike) const {
  // Taps per second divided by taps per attack gives attacks per second: (10 + 2) / 4 = 3. The
  // lower bound of 1 keeps a count of zero from dividing.
  ZVDouble rate = (ZVDouble(ServerVarsModel::tapsPerSecond) + B(BonusType::FrenzyCount)) /
                  ZVDouble(std::max(1, tapCountToAttack));
  if (IsAutoAttackOn() && ServerVarsModel::petAutoAttackDuration > 0) {
    // Automatic attacks come on top of those from taps: one every 0.5 seconds adds 2, taking the 3
    // above to 5.
    rate += ZVDouble(1.0 / ServerVarsModel::petAutoAttackDuration);
  }
  return GetNormalAttack(useAverageDeadlyStrike) * rate;
}

bool PetModel::IsAutoAttackOn() const {
  BonusModel* bonuses = BonusModel::instance();
  // Asks the bonus model directly and not through B, whose fallback of 1 would pass this test and
  // switch auto attack on when there is no model.
  return bonuses && bonuses->GetBonus(BonusType::PetAutoAttackEnabledOverride) >= ZVDouble::One;
}

float PetModel::GetPetAttackCooldown() const {
  const ZVDouble m = petSpeedModifier * B(BonusType::CompanionAttackRate);
  // A modifier of practically zero would make the cooldown endless, so the plain duration is used.
  // Otherwise a duration of 0.5 and a modifier of 2 give 0.25.
  if (ZVDouble::ApproxEquals(m, ZVDouble::Zero, 2.220446049250313e-16)) {
    return ServerVarsModel::petAutoAttackDuration;
  }
  return static_cast<float>(ZVDouble(ServerVarsModel::petAutoAttackDuration) / m);
}

void PetModel::SetPetSpeedModifier(const ZVDouble& newSpeed) {
  const ZVDouble cap(ServerVarsModel::maxPetSpeedBoost);
  // Speed above the cap is turned into damage, so none of it is lost: with a cap of 4, a new speed
  // of 6 sets the modifier to 4 and the extra damage to 1.5, and 4 times 1.5 is 6 again.
  if (newSpeed > cap) {
    petSpeedModifier = cap;
    petExtraSpeedDamage = newSpeed / cap;
  } else {
    petSpeedModifier = newSpeed;
    petExtraSpeedDamage = ZVDouble::One;
  }
  // Runs after both fields are set, because the damage per second uses the two together.
  RefreshCurrentDamage();
  AttackRateChangedDelegate.Invoke();
}

void PetModel::SetTapCountToAttack() {
  // With 20 taps, a bonus of 5 and a rate of 2 this is 7.5, and the cast drops the fraction to
  // leave 7. A rate below 1 is raised to 1, so it cannot make the pet need more taps, and the
  // result stays at 1 or above.
  const ZVDouble taps =
      (ZVDouble(ServerVarsModel::petTapAmount) - B(BonusType::PetTapCountToAttack)) /
      ZVDouble::Max(B(BonusType::CompanionAttackRate), ZVDouble::One);
  tapCountToAttack = std::max(1, static_cast<int>(taps));
}

void PetModel::RefreshBonusFromOtherBuild(bool broadcastChange) {
  BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return;
  // The exponent scales the product of the two bonuses: a product of 100 with an exponent of 0.5
  // gives a share of 10. The result goes into PetDamage under its own modifier id; the stored
  // damage is not refreshed here.
  const ZVDouble share = ZVDouble::Pow(
      B(BonusType::BurstDamageSkillAmount) * B(BonusType::PetDamageFromBurstSkillAmount),
      ServerVarsModel::petDamageFromBurstSkillAmountReduction);
  bonuses->ModifyBonus(BonusType::PetDamage, share, PET_DAMAGE_FROM_BURST_SKILL_MOD_ID,
                       broadcastChange);
}

// The checks are separate, not a chain, because one bonus can matter to several values:
// ActivePetLevel refreshes both the damage and the pet bonuses.
void PetModel::BonusUpdatedHandler(BonusType type, const ZVDouble&) {
  using T = BonusType;
  auto in = [type](std::initializer_list<T> types) {
    return std::find(types.begin(), types.end(), type) != types.end();
  };
  if (in({T::AllActiveSkillAmount, T::LegacyPetDamageEffect, T::ActivePetLevel, T::CompanionDamage,
          T::CritChance, T::CritDamage, T::ExoticPetDamageEffect, T::KnightBonusBoost,
          T::PetBonusBoost, T::PetDamage, T::PetIndividualDamage})) {
    RefreshCurrentDamage();
  }
  if (in({T::LegacyPetDamageEffect, T::LegacyPetGoldEffect, T::ActivePetLevel,
          T::EquipmentPetEffect, T::ExoticPetDamageEffect, T::ExoticPetGoldEffect})) {
    RefreshPetBonuses();
  }
  if (in({T::CompanionAttackRate, T::PetTapCountToAttack})) SetTapCountToAttack();
  if (in({T::BurstDamageSkillAmount, T::PetDamageFromBurstSkillAmount})) {
    // The change to PetDamage is made without a broadcast, so this handler cannot count on being
    // called for it and refreshes the damage itself. The order matters, since the refresh reads
    // the new share.
    RefreshBonusFromOtherBuild(false);
    RefreshCurrentDamage();
  }
}

ZVDouble PetModel::GetPetHomGold(int stage, bool useVariance, bool forceHandOfMidasBonus) const {
  MonsterModel* monsters = MonsterModel::instance();
  if (!monsters) return ZVDouble::Zero;
  ZVDouble gold = monsters->GetAverageBossGoldDrop(stage, useVariance) *
                  ZVDouble::Pow(PlayerWallet::GetStageScaleGoldAmount(stage),
                                ServerVarsModel::petGoldStageScaleExpo) *
                  B(BonusType::PetGoldQTEAmount) * ZVDouble(ServerVarsModel::petHomGoldMult);
  // The flag lets a caller ask for the gold with Hand of Midas while the skill is not running, as
  // the petMidasGold hook does.
  if (forceHandOfMidasBonus || SkillActive(ActiveSkillID::HandOfMidas)) {
    gold *= ZVDouble::Pow(B(BonusType::HandOfMidasSkillAmount), ServerVarsModel::petMidasBonusExpo);
  }
  return gold;
}

// Slots that read a value look up the model at each call and give a neutral result such as 0 or
// None when there is none. Slots that connect a listener use this model's own events.
void PetModel::FillHooks() {
  auto model = [] { return PetModel::instance(); };
  hookFills_.push_back(FillSlot(&SkillHooks::unlockedPetCount, [model] {
    PetModel* m = model();
    return m ? static_cast<int>(m->GetUnlockedPetIds().size()) : 0;
  }));
  hookFills_.push_back(FillSlot(&SkillHooks::totalPetLevels, [model] {
    PetModel* m = model();
    return m ? m->totalPetLevels : 0;
  }));
  // The listener takes no arguments, so a small wrapper drops the new total before calling it; the
  // other connect slots do the same where their event carries values.
  hookFills_.push_back(
      FillSlot(&SkillHooks::connectTotalPetLevelsChanged, [this](std::function<void()> handler) {
        return TotalPetLevelsChangedDelegate.Connect(
            [handler = std::move(handler)](int) { handler(); });
      }));
  hookFills_.push_back(FillSlot(&SkillHooks::connectPetsSynced, [this](std::function<void()> h) {
    return PetsSyncedDelegate.Connect(std::move(h));
  }));
  hookFills_.push_back(FillSlot(&PlayerScreensHooks::totalPetLevels, [model] {
    PetModel* m = model();
    return m ? m->totalPetLevels : 0;
  }));
  // This is the rate over time including average deadly strikes, while petDamage below gives the
  // stored damage of a single attack.
  hookFills_.push_back(FillSlot(&PlayerScreensHooks::petDPS, [model] {
    PetModel* m = model();
    return m ? m->GetActiveDPS(true) : ZVDouble();
  }));
  hookFills_.push_back(FillSlot(&PlayerScreensHooks::petDamage, [model] {
    PetModel* m = model();
    return m ? m->currentDamage : ZVDouble();
  }));
  hookFills_.push_back(FillSlot(&PlayerScreensHooks::startedGivingPets, [model] {
    PetModel* m = model();
    return m && m->StartedGivingPets();
  }));
  hookFills_.push_back(
      FillSlot(&PlayerScreensHooks::connectPetDamageChanged, [this](std::function<void()> handler) {
        return PetDamageChangedDelegate.Connect(
            [handler = std::move(handler)](const ZVDouble&) { handler(); });
      }));
  hookFills_.push_back(FillSlot(&PlayerHooks::petMidasGold, [model](int stage) {
    PetModel* m = model();
    return m ? m->GetPetHomGold(stage, false, true) : ZVDouble();
  }));
  hookFills_.push_back(
      FillSlot(&PlayerControllerHooks::connectPetChanged, [this](std::function<void()> handler) {
        return CurrentPetChangedDelegate.Connect(
            [handler = std::move(handler)](PetID, PetID) { handler(); });
      }));
  hookFills_.push_back(FillSlot(&PlayerProfileSources::highestPetID, [model] {
    PetModel* m = model();
    return std::string(EnumName(m ? m->GetHighestLevelPetID() : PetID::None));
  }));
  hookFills_.push_back(FillSlot(&PlayerProfileSources::totalSeasonalPetlevels, [model] {
    PetModel* m = model();
    return m ? m->totalEndgamePetLevels() : 0;
  }));
  // An id that does not parse becomes None and, like a missing model or an unknown pet, yields no
  // value, so the caller must handle an empty result.
  hookFills_.push_back(
      FillSlot(&RewardRevealHooks::petInfo,
               [model](const std::string& petId) -> std::optional<RewardRevealHooks::Pet> {
                 PetModel* m = model();
                 const PetID id = ParseEnum<PetID>(petId, false, false, PetID::None);
                 const PetInfo* info = m && id != PetID::None ? m->FindPetInfo(id) : nullptr;
                 if (!info) return std::nullopt;
                 RewardRevealHooks::Pet pet;
                 pet.nameColor = info->nameColor;
                 pet.bonusType = std::string(EnumName(info->bonusType));
                 pet.endgame = info->type == PetType::Endgame;
                 // The bonus text stays unset without a bonus model. A pet at level 0 is described
                 // by its level 1 bonus, so the text shows what owning it would give.
                 if (BonusModel* bonuses = BonusModel::instance()) {
                   pet.bonusText = bonuses->GetBonusDisplayStringPrefix(
                       info->GetActiveBonus(ZVDouble(std::max(1, info->Level()))), info->bonusType,
                       "", true);
                 }
                 return pet;
               }));
}
