/*
 * Mirrors a booster's total onto its boostee while a given skill is active, and takes it away when
 * the skill is not. Bonus announcements and skill status changes both end in
 * RefreshBonusFromOtherBuildsWhileSkillActive, which works out the state afresh from the hooks and
 * the BonusModel. Repeating a refresh is therefore harmless: it replaces or removes one
 * contribution, found by the booster's name plus "ModID".
 */
#include "player/bonus/IntersectionalBonusModel.h"

#include <string>

#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "player/bonus/BonusHooks.h"
#include "player/bonus/BonusModel.h"

// Derives bonuses from the engine's other totals: right after the engine.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("BonusModel"), IntersectionalBonusModel);

namespace {

void RefreshCritBoostPair() {
  IntersectionalBonusModel::RefreshBonusFromOtherBuildsWhileSkillActive(
      IntersectionalBonusModel::kCritBoostSkill, BonusType::BurstSkillAmountDuringCritSkill,
      BonusType::BurstDamageSkillAmount);
}

void RefreshTapBoostPair() {
  IntersectionalBonusModel::RefreshBonusFromOtherBuildsWhileSkillActive(
      IntersectionalBonusModel::kTapBoostSkill,
      BonusType::HelperBoostSkillAmountDuringTapBoostSkill, BonusType::HelperBoostSkillAmount);
}

}  // namespace

void IntersectionalBonusModel::Awake() {
  if (BonusModel* bonuses = BonusModel::instance()) {
    bonusConnection_ = bonuses->bonusUpdatedDelegate.Connect(
        [this](BonusType type, ZVDouble amount) { BonusUpdatedHandler(type, amount); });
  }
  skillConnection_ = BonusHooks::Get().connectSkillStatusChanged(
      [this](int skillId) { SkillStatusChangedHandler(skillId); });
}

void IntersectionalBonusModel::OnDestroy() {
  // Both handlers capture this, so neither connection may outlive the component.
  bonusConnection_.Disconnect();
  skillConnection_.Disconnect();
}

void IntersectionalBonusModel::BonusUpdatedHandler(BonusType bonusType, const ZVDouble&) {
  UpdateIntersectionalSkillBonuses(bonusType);
}

void IntersectionalBonusModel::SkillStatusChangedHandler(int skillId) {
  UpdateIntersectionalSkillBonusesForSkill(skillId);
}

// The pairs have different triggers: the crit pair listens to its booster and its boostee, the tap
// pair to its booster and TapBoostSkillAmount. Posting the crit boost is itself announced, so this
// handler can be entered again from within a refresh.
void IntersectionalBonusModel::UpdateIntersectionalSkillBonuses(BonusType bonusType) {
  switch (bonusType) {
    case BonusType::BurstDamageSkillAmount:
    case BonusType::BurstSkillAmountDuringCritSkill: RefreshCritBoostPair(); break;
    case BonusType::HelperBoostSkillAmountDuringTapBoostSkill:
    case BonusType::TapBoostSkillAmount: RefreshTapBoostPair(); break;
    default: break;
  }
}

void IntersectionalBonusModel::UpdateIntersectionalSkillBonusesForSkill(int skillId) {
  // The id says which skill changed, not whether it started or stopped; the refresh asks the hook
  // for that.
  if (skillId == kCritBoostSkill) RefreshCritBoostPair();
  if (skillId == kTapBoostSkill) RefreshTapBoostPair();
}

void IntersectionalBonusModel::RefreshBonusFromOtherBuildsWhileSkillActive(int skillId,
                                                                           BonusType boosterBonus,
                                                                           BonusType boosteeBonus) {
  BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return;
  std::string identifier = std::string(EnumName(boosterBonus)) + "ModID";
  if (!BonusHooks::Get().isSkillActive(skillId)) {
    // Removal goes by identifier alone, so the boostee's other contributions stay. With a base of
    // 2 and a boost of 1.5, the total falls from 3 back to 2.
    bonuses->RemoveBonus(identifier, true);
    return;
  }
  // A copy: posting onto the boostee announces, and a listener may change the booster.
  ZVDouble boost = bonuses->GetBonus(boosterBonus);
  bonuses->ModifyBonus(boosteeBonus, boost, identifier, true);
}
