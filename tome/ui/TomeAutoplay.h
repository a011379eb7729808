#pragma once
// The scripted player's Gorak tome: once unlocked, opened from the heroes tab; the largest amount
// the souls pay summoned in one fast automatic chain, the cards levelled with level-up-all, the
// research applied, and the tome closed.
#include <string>
#include <vector>

#include "ui/autoplay/ScriptedStrategy.h"

class TomeAutoplay : public ScriptedStrategy {
 public:
  std::vector<Turn> Turns() override;
  std::vector<Fields> ResultFields() const override;

 private:
  bool TomeTurn();
  std::string TomeFields() const;

  int tomeWaitTurns_ = 0;
  // After a press on the tome's button that no touch reached: other turns go first for a while.
  double tomeRestUntil_ = 0;
  int tomeTutorialTurns_ = 0;
  bool tomeUpgradeAsked_ = false;
  // The presses on the tome's button that opened it, over the whole run.
  long long tomeOpens_ = 0;
};
