#pragma once
// The scripted player's achievements, calendar and milestones: collected from their screens
// whenever something waits.
#include <string>
#include <vector>

#include "ui/autoplay/ScriptedStrategy.h"

class AchievementsAutoplay : public ScriptedStrategy {
 public:
  std::vector<Turn> Turns() override;
  std::vector<Fields> ResultFields() const override;

 private:
  // Opens the achievement panel from the player tab's button when a tier, a daily task or the
  // milestone can be collected and collects them one press a turn; presses the calendar's HUD
  // button and its collect button; after a prestige collects a milestone from the HUD widget.
  bool AchievementsTurn();
  std::string AchievementFields() const;

  double nextAchievementCheck_ = 0;
  int achievementPanelTurns_ = 0;
  double achievementsRestUntil_ = 0;  // after the panel's button stayed out of reach
};
