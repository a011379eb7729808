#pragma once
// The first skill point's walk-through (critical): from the player tab to the skill tree's
// button, then in the tree to a talent's upgrade and the apply button. It ends at the first
// talent change the player then looks at, or whenever the tree goes.
#include "tutorials/TutorialInfo.h"

class SkillPointTutorial : public TutorialInfo {
 public:
  TutorialID tutorialID() const override { return TutorialID::SkillPoint; }
  void Init() override;
  bool Activate() override;
  static constexpr const char* kDialogue = "TUTORIAL_DIALOGUE_SKILLPOINT";

 private:
  void OnPlayerTab();
  void OnSkillTreeOpened();
};
