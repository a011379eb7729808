#pragma once
// The scripted player's profile: once, the own profile opened from the player tab, every look
// and the name edited and saved, within a window of game time in which the battle waits.
#include <string>
#include <vector>

#include "ui/autoplay/ScriptedStrategy.h"

class EditPlayerPanelScript;

class ProfileAutoplay : public ScriptedStrategy {
 public:
  std::vector<Turn> Turns() override;
  std::vector<Fields> ResultFields() const override;
  bool HoldsBattleTaps() const override;

 private:
  // Once: the own profile from the player tab, every look and the name edited and saved.
  bool ProfileTurn();
  bool ProfileAvatarPick(EditPlayerPanelScript* edit);
  // Within the game time the edit has, done or not.
  bool ProfileEditing() const;
  std::string ProfileFields() const;

  int profileStep_ = 0;
  double profileUntil_ = 0;
  int profilePicks_ = 0;
  int profileAvatarStep_ = 0;
  bool profileTitlePicked_ = false;
  int profileBackgroundsPicked_ = 0;
};
