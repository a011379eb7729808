#pragma once
// The scripted player's messages: the offer to make an account declined, the rating prompt given
// five stars, and the inbox opened from the player tab's button once it has something to
// collect, collected, its poll answered (once the player may) and closed.
#include <string>
#include <vector>

#include "ui/autoplay/ScriptedStrategy.h"

class MessagesAutoplay : public ScriptedStrategy {
 public:
  std::vector<Turn> Turns() override;
  std::vector<Fields> ResultFields() const override;

 private:
  // Gives the rating prompt five stars; opens the inbox from the player tab once it has
  // something to collect, collects, answers the poll (once the player may) and closes it.
  bool MessagesTurn();
  std::string MessageFields() const;

  int rateStep_ = 0;
  int inboxTurns_ = 0;
  bool inboxDone_ = false;
};
