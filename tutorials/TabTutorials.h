#pragma once
// The first tutorials of a new game, which open the menu bar's tabs: the player tab (level the
// sword master once the gold allows), the hero tab (hire the first hero) and the artifact tab
// (discover the first artifact once relics are held). Until its tutorial
// lets it in a tab stays disabled; before the player tab's, the whole menu bar is hidden.
#include "foundation/ZVDouble.h"
#include "tutorials/TutorialInfo.h"
#include "ui/MenuBar.h"

namespace platform {
class Button;
class GameObject;
}  // namespace platform

class PlayerTabTutorial : public TutorialInfo {
 public:
  TutorialID tutorialID() const override { return TutorialID::PlayerTab; }
  void Init() override;
  bool Activate() override;
  bool ShouldTrigger() override;
  static constexpr const char* kDialogue = "TUTORIAL_DIALOGUE_PLAYERTAB";

 private:
  void OnTabClicked();
  void OnLevelChanged();
};

class HelperTabTutorial : public TutorialInfo {
 public:
  TutorialID tutorialID() const override { return TutorialID::HelperTab; }
  void Init() override;
  bool Activate() override;
  bool ShouldTrigger() override;
  static constexpr const char* kDialogue = "TUTORIAL_DIALOGUE_HELPERTAB";

 private:
  void OnTabClicked();
  void OnHelperUpgraded();
};

class ArtifactTabTutorial : public TutorialInfo {
 public:
  TutorialID tutorialID() const override { return TutorialID::ArtifactTab; }
  void Init() override;
  bool Activate() override;
  bool ShouldTrigger() override;
  static constexpr const char* kDialogue = "TUTORIAL_DIALOGUE_ARTIFACTTAB";

 private:
  void OnRelicsChanged();
  void QueueWhenRewardsShown();
  void OnTabClicked();
  void OnTabSwitchEnded(Tab tab);
};
