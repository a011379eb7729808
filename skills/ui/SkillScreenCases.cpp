// The skills' screens for the screen check and the gallery: the spells, the passive skills and
// the perks as a player meets them.
#include <vector>

#include "battle/monsters/MonsterController.h"
#include "platform/core/GameObject.h"
#include "skills/active/ActiveSkillModel.h"
#include "skills/talents/UltraDagger.h"
#include "skills/talents/UltraDaggerTargetScript.h"
#include "skills/ui/ActiveSkillPanelScript.h"
#include "skills/ui/PassiveSkillPanelScript.h"
#include "skills/ui/PerkStackingPanelScript.h"
#include "skills/ui/SilentMarchExplanationPanel.h"
#include "skills/ui/SpellSelectPanelScript.h"
#include "ui/ScreenCases.h"

namespace {

// Every field of a case is given: an aggregate left short warns.
constexpr double kSettle = 0.7;

// The equipped spells before the spell choice case gave the new player's, given back after it.
std::vector<ActiveSkillID> spellsBefore;

}  // namespace

SKYREND_SCREEN_CASE(skills, "skills-spell", [] {
  return PanelFactory::CreateActiveSkillPanel(ActiveSkillID::BurstDamage, {}) != nullptr;
}, kSettle, {});
// The spells a new player is given by the server stand in the equipped row: a run without a
// server has none, and the row stood empty with the info of no spell under it.
SKYREND_SCREEN_CASE(skills, "skills-spell-select", [] {
  ActiveSkillModel* skills = ActiveSkillModel::instance();
  if (skills == nullptr) return false;
  spellsBefore = skills->CurrentActiveSkills();
  if (spellsBefore.empty()) {
    skills->SetActiveSkills({ActiveSkillID::BurstDamage, ActiveSkillID::TapBoost,
                             ActiveSkillID::HelperBoost, ActiveSkillID::CritBoost,
                             ActiveSkillID::ShadowClone, ActiveSkillID::HandOfMidas});
  }
  return PanelFactory::CreateActiveSkillSelectPanel() != nullptr;
}, kSettle, [] {
  ActiveSkillModel* skills = ActiveSkillModel::instance();
  if (skills != nullptr && spellsBefore.empty()) skills->SetActiveSkills({});
});
SKYREND_SCREEN_CASE(skills, "skills-passive", [] {
  return PanelFactory::CreatePassiveSkillPanel(PassiveSkillID::LessMonsters) != nullptr;
}, kSettle, {});
SKYREND_SCREEN_CASE(skills, "skills-silent-march", [] {
  return PanelFactory::CreateSilentMarchExplanationPanel() != nullptr;
}, kSettle, {});
SKYREND_SCREEN_CASE(skills, "skills-perk-stacking", [] {
  return PanelFactory::CreatePerkStackingPanel(PerkID::DoubleDamage, [] {}) != nullptr;
}, kSettle, {});
// The battle while Hand of Midas runs: its pot landed on the monster.
SKYREND_SCREEN_CASE(skills, "skills-hand-of-midas-pot", [] {
  MonsterController* monsters = MonsterController::instance();
  if (monsters == nullptr) return false;
  monsters->PlayMidasPotEnter();
  return monsters->currentMidasPot() != nullptr;
}, kSettle, [] {
  MonsterController* monsters = MonsterController::instance();
  if (platform::GameObject* pot = monsters ? monsters->currentMidasPot() : nullptr) pot->SetActive(false);
});
// The battle in a dagger phase: two targets beside the monster, their rings of the phase's
// time two fifths gone.
SKYREND_SCREEN_CASE(skills, "skills-dagger-targets", [] {
  UltraDagger* daggers = UltraDagger::instance();
  if (daggers == nullptr) return false;
  daggers->SpawnMultiTargets(2, TargetType::REGULAR);
  for (UltraDaggerTargetScript* target : daggers->CurrentTargets) target->UpdateTimerFill(6, 10);
  return !daggers->CurrentTargets.empty();
}, kSettle, [] {
  if (UltraDagger* daggers = UltraDagger::instance()) daggers->CleanUpTargets();
});
