// The build guides as a player opens them: the first guide with a talent of its own learnt and
// not yet collected (its cell marked new), its artifacts not owned (each cell's corner mark).
#include "skilltree/SkillTreeModel.h"
#include "skilltree/ui/BuildGuideScreens.h"
#include "ui/PanelFactory.h"
#include "ui/ScreenCases.h"

namespace {

int tapLevelBefore = 0;

void LearnTapDamage() {
  if (SkillTreeModel* tree = SkillTreeModel::instance()) {
    tapLevelBefore = tree->GetTalentLevel(TalentID::TapDmg);
    tree->MainSkillTreeBuild().SetTalentLevel(TalentID::TapDmg, 1, false);
  }
}

void Forget() {
  if (SkillTreeModel* tree = SkillTreeModel::instance()) {
    tree->MainSkillTreeBuild().SetTalentLevel(TalentID::TapDmg, tapLevelBefore, false);
  }
}

}  // namespace

SKYREND_SCREEN_CASE(skilltree, "build-guides", [] {
  LearnTapDamage();
  return PanelFactory::CreateBuildGuidePanel() != nullptr;
}, 0.7, Forget);
