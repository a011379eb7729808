#pragma once
// The scripted player's fairies: a fairy that can be tapped is tapped where it flies, before the
// monster; a video fairy's offer is watched when an ad is there to watch, else declined.
#include <string>
#include <vector>

#include "ui/autoplay/ScriptedStrategy.h"

class FairiesAutoplay : public ScriptedStrategy {
 public:
  std::vector<Turn> Turns() override;
  std::vector<Fields> ResultFields() const override;
  bool TapBattle() override;

 private:
  bool FairyOfferTurn();
  std::string FairyFields() const;
};
