#pragma once
// Copies a during-skill bonus into the bonus it boosts while the matching active skill runs:
// Crit Boost lets BurstSkillAmountDuringCritSkill reach BurstDamageSkillAmount, Tap Boost lets
// HelperBoostSkillAmountDuringTapBoostSkill reach HelperBoostSkillAmount. Keeps no state: the
// boost is in the engine exactly while the skill runs and the last refresh saw it so.
#include "foundation/Singleton.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Event.h"
#include "player/bonus/BonusType.h"

class IntersectionalBonusModel : public Singleton<IntersectionalBonusModel> {
 public:
  // The active skills' id values.
  static constexpr int kTapBoostSkill = 1;
  static constexpr int kCritBoostSkill = 3;

  void BonusUpdatedHandler(BonusType bonusType, const ZVDouble& amount);
  void SkillStatusChangedHandler(int skillId);
  void UpdateIntersectionalSkillBonuses(BonusType bonusType);
  void UpdateIntersectionalSkillBonusesForSkill(int skillId);
  static void RefreshBonusFromOtherBuildsWhileSkillActive(int skillId, BonusType boosterBonus,
                                                          BonusType boosteeBonus);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Connection bonusConnection_;
  platform::Connection skillConnection_;
};
