// Bonuses that grow with a figure this model owns, posted back into the bonus engine.
#include <algorithm>

#include "foundation/EnumNames.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerHooks.h"
#include "player/model/PlayerModel.h"
#include "server/ServerVarsModel.h"

namespace {

// The skill tree branches in refresh order, with their per-point bonuses.
constexpr BonusType kBranchBonuses[] = {
    BonusType::SkillTreeAlchemistAllDamage, BonusType::SkillTreeRogueAllDamage,
    BonusType::SkillTreeKnightAllDamage,    BonusType::SkillTreePetAllDamage,
    BonusType::SkillTreeSorcererAllDamage,  BonusType::SkillTreeWarlordAllDamage};

}  // namespace

// Gives each branch its own modifier id, so the six AllDamage modifiers stand side by side and a
// refresh replaces just its own.
std::string PlayerModel::BranchBonusId(BonusType bonus) {
  return "PlayerModel." + std::string(EnumName(bonus));
}

void PlayerModel::RefreshSkillPointBonuses() {
  BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return;
  // Every point ever received counts, not the balance: spending points must not cut damage.
  ZVDouble value = ZVDouble::One + ZVDouble(currencies_.skillPointsReceivedServer) *
                                       bonuses->GetBonus(BonusType::DamagePerSkillPoint);
  bonuses->ModifyBonus(BonusType::AllDamage, value, damagePerSkillPointBonusId, true);
}

void PlayerModel::RefreshSkillTreePointBonuses() {
  // The index in kBranchBonuses is also the branch number handed to the branchPoints hook, so
  // reordering the table would pair bonuses with the wrong branches.
  for (int branch = 0; branch < static_cast<int>(std::size(kBranchBonuses)); ++branch) {
    UpdateSkillTreePointsInBranchDamageBonus(branch, kBranchBonuses[branch]);
  }
}

void PlayerModel::UpdateSkillTreePointsInBranchDamageBonus(int branch, BonusType bonus) {
  BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return;
  // A negative count would turn the power below into a divisor and cut damage, so it counts as 0.
  const int points = std::max(0, PlayerHooks::Get().branchPoints(branch));
  // Points compound: a bonus of 2 with 3 points gives 2^3 = 8. With 0 points the result is 1,
  // which leaves damage unchanged.
  ZVDouble value = ZVDouble::Pow(bonuses->GetBonus(bonus), static_cast<double>(points));
  bonuses->ModifyBonus(BonusType::AllDamage, value, BranchBonusId(bonus), true);
}

void PlayerModel::RefreshGoldPerPlayerLevelBonus() {
  BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return;
  const ZVDouble v = bonuses->GetBonus(BonusType::GoldPerZezadEvudizLevel);
  if (!(v > ZVDouble::Zero)) {
    // A rate that went away takes its gold with it; the old modifier would keep paying.
    bonuses->RemoveBonus(goldPerPlayerLevelBonusId, true);
    return;
  }
  // Grows linearly with the level: a rate of 0.1 at level 20 posts 1 + 0.1 x 20 = 3.
  bonuses->ModifyBonus(BonusType::GoldAll, ZVDouble::One + v * ZVDouble(levels_.level),
                       goldPerPlayerLevelBonusId, true);
}

void PlayerModel::RefreshDamageBonusPerManaCap() {
  BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return;
  const ZVDouble v = bonuses->GetBonus(BonusType::DamagePerManaCap);
  const float currentManaCap = mana_.currentManaCap;
  // With no cap yet, or with the rate at its identity, there is nothing to pay, so the else branch
  // takes the modifier away.
  if (currentManaCap > 0 && v != bonuses->GetBonusIdentity(BonusType::DamagePerManaCap)) {
    // The inner max keeps the upper bound from falling under the lower one, which std::clamp does
    // not allow.
    const float cap =
        std::clamp(currentManaCap, 0.0f, std::max(0.0f, ServerVarsModel::maximumManaCapBonusAmount));
    // A rate per point of cap: 1 + rate x cap, so a small cap never cuts the damage.
    bonuses->ModifyBonus(BonusType::AllDamage, ZVDouble::One + v * ZVDouble(cap),
                         damagePerManaCapBonusString, true);
  } else {
    bonuses->RemoveBonus(damagePerManaCapBonusString, true);
  }
}

void PlayerModel::RefreshDamageBonusPerCTParticipation() {
  BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return;
  if (bonuses->HasBonus(BonusType::DamagePerATParticipation)) {
    // Four participations at a rate of 0.25 post 1 + 4 x 0.25 = 2.
    ZVDouble value = ZVDouble::One + ZVDouble(PlayerHooks::Get().ctParticipationCount()) *
                                         bonuses->GetBonus(BonusType::DamagePerATParticipation);
    bonuses->ModifyBonus(BonusType::AllDamage, value, damagePerManaCTParticipationString, true);
  } else {
    bonuses->RemoveBonus(damagePerManaCTParticipationString, true);
  }
}

// Ignores the new value, since each refresh reads its rate from the engine again. The refreshes
// post AllDamage and GoldAll, which have no case here, so their own posts end in the default
// branch and do not loop back.
void PlayerModel::BonusChangedHandler(BonusType type, const ZVDouble&) {
  switch (type) {
    case BonusType::DamagePerATParticipation: RefreshDamageBonusPerCTParticipation(); break;
    case BonusType::DamagePerManaCap: RefreshDamageBonusPerManaCap(); break;
    case BonusType::DamagePerSkillPoint: RefreshSkillPointBonuses(); break;
    case BonusType::GoldPerZezadEvudizLevel: RefreshGoldPerPlayerLevelBonus(); break;
    case BonusType::SkillTreeAlchemistAllDamage:
    case BonusType::SkillTreeRogueAllDamage:
    case BonusType::SkillTreeKnightAllDamage:
    case BonusType::SkillTreePetAllDamage:
    case BonusType::SkillTreeSorcererAllDamage:
    // A change to one branch's bonus recomputes all six branches.
    case BonusType::SkillTreeWarlordAllDamage: RefreshSkillTreePointBonuses(); break;
    default: break;
  }
}
