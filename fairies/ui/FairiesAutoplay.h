#pragma once
// The scripted player's fairies: a fairy that can be tapped is tapped where it flies, before the
// monster; a video fairy's offer is watched when an ad is there to watch, else declined once the
// ad the offer asked for has had time to load.
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "ui/autoplay/ScriptedStrategy.h"

class FairyPanelScript;

class FairiesAutoplay : public ScriptedStrategy {
 public:
  std::vector<Turn> Turns() override;
  std::vector<Fields> ResultFields() const override;
  bool TapBattle() override;

 private:
  bool FairyOfferTurn();
  std::string FairyFields() const;

  // The offer on the screen and when it was first seen.
  platform::Handle<FairyPanelScript> offer_;
  double offerSeen_ = 0;
};
