#pragma once
// The first tournament (critical): a player who has prestiged and taps the prestige row while a
// tournament can be joined is led instead to the HUD's tournament button, through the join
// panel's rules, prizes and warning, its information, and its join button to the prestige that
// joins the tournament. Declining that prestige goes back to the join button.
#include <string>

#include "tutorials/TutorialInfo.h"

namespace platform {
class Button;
class GameObject;
}  // namespace platform

class TournamentTutorial : public TutorialInfo {
 public:
  TutorialID tutorialID() const override { return TutorialID::Tournament; }
  void Init() override;
  bool Activate() override;
  bool IsFeaturePresent() const override;

 private:
  void PointAtTournamentButton();
  void PointAtBonuses();
  void PointAtPrizes();
  void PointAtWarning();
  void PointAtInfoButton();
  void OnInfoOpened();
  void PointAtJoinButton();
  void PointAtPrestigeButton();
  // A section of the join panel in front of the dark screen with its words; a tap anywhere
  // goes on.
  void PointAtSection(platform::GameObject* focus, const std::string& key, float offset,
                      void (TournamentTutorial::*next)());
  // A button of the panel in front, under a finger, with its words above it; its press runs
  // `pressed` after the button's own action.
  void PointAtPanelButton(platform::Button* button, const std::string& key,
                          void (TournamentTutorial::*pressed)());
};
