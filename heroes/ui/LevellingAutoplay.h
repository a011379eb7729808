#pragma once
// The scripted player's levelling, the turn every screen turn ends with: the sword master and the
// heroes take turns, each opening its tab and buying there when the gold allows (the hero with
// the fewest levels first).
#include <string>
#include <vector>

#include "ui/autoplay/ScriptedStrategy.h"

class HelperPanelListItem;

class LevellingAutoplay : public ScriptedStrategy {
 public:
  std::vector<Turn> Turns() override;

  // The sword master's and the heroes' turns alternate; the spells unlock on the sword master's.
  bool heroTurn_ = false;

 private:
  void LevelUpWhenAffordable();
  HelperPanelListItem* CheapestHeroRow() const;
};
