#pragma once
// The scripted player's tutorials: what a tutorial asks for is pressed (the tap-to-continue after
// its delay, the button a finger points at, the beginner objective's collect button), and the
// notices they open are read and closed.
#include <string>
#include <vector>

#include "ui/autoplay/ScriptedStrategy.h"

class PrestigeAutoplay;

class TutorialsAutoplay : public ScriptedStrategy {
 public:
  std::vector<Turn> Turns() override;
  std::vector<Fields> ResultFields() const override;

 private:
  // Presses what a tutorial asks for: the tap-to-continue after its delay, the button a finger
  // points at, and the beginner objective's collect button.
  bool TutorialsTurn();
  std::string TutorialFields() const;
  // The prestige's strategy, which the first-prestige reminder leads on.
  PrestigeAutoplay& Prestige() const;

  long long objectiveCollects_ = 0;
  int tutorialPressTries_ = 0;
};
