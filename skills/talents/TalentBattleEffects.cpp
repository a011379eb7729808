// What the skills change in the battle's attack path: the Doom perk's, the contracts' and the
// poisoned blade's damage multipliers, and whether a contract runs (fewer monsters per stage).
// The values hold for the whole process and read the talents as they are at each attack.
#include "battle/stage/StageLogicHooks.h"
#include "player/bonus/BonusModel.h"
#include "skills/perks/ActivePerkModel.h"
#include "skills/talents/SkillTreeSkills.h"
#include "skills/talents/TalentHooks.h"

namespace {

ZVDouble TalentDamageMultiplier(DamageType) {
  ZVDouble m = ZVDouble::One;
  if (BonusModel::instance() == nullptr) return m;
  if (ActivePerkModel* perks = ActivePerkModel::instance(); perks && perks->IsPerkActive(PerkID::Doom)) {
    m *= TalentBonus(BonusType::DoomBonusDamage);
  }
  const ZVDouble forbidden = TalentBonus(BonusType::ForbiddenContractBonusDamage);
  if (forbidden > ZVDouble::One) m *= forbidden;
  if (SkillTreeSkills::IsRoyalContractActive()) {
    m *= TalentBonus(BonusType::RoyalContractBonusDamage);
  }
  if (IsTalentUnlockedInTree(TalentID::PoisonedBlade)) {
    m *= ZVDouble::One + TalentBonus(BonusType::PoisonBonusDamage);
  }
  return m;
}

const bool kFilled = [] {
  StageLogicHooks& hooks = StageLogicHooks::Get();
  hooks.activeEffectsDamageMultiplier = TalentDamageMultiplier;
  hooks.isAnyContractActive = [] { return SkillTreeSkills::IsAnyContractActive(); };
  return true;
}();

}  // namespace
