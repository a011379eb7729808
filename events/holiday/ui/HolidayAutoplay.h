#pragma once
// The scripted player's holiday event: its introductions and countdown read and closed, the
// path's reached tiers claimed after a prestige, the alchemy event's mixes and the bomb board's
// tiles.
#include <string>
#include <vector>

#include "events/seasons/ui/SideBarAutoplay.h"

class HolidayAutoplay : public SideBarAutoplay {
 public:
  std::vector<Turn> Turns() override;
  std::vector<Fields> ResultFields() const override;

 private:
  // After a prestige, while the event runs and a path reward waits: taps the event button,
  // claims each reached tier from its row, closes the path.
  bool HolidayTurn();
  // The holiday event's introductions and countdown are read and closed before anything else.
  bool HolidayNoticesTurn();
  std::string HolidayFields() const;
  bool AlchemyTurn();
  bool BombBoardTurn();

  int holidayWaitTurns_ = 0;
  // The run's game seconds at the first path claim and the first mix pressed; -1 for none.
  double holidayFirstClaimAt_ = -1;
  double alchemyFirstCraftAt_ = -1;
  // The alchemy event: the panel opened once per batch of new ingredients, a mix sent and
  // whose reveal began (a success), and the turns a reply is waited for.
  bool alchemyOpened_ = false;
  bool alchemyCraftSent_ = false;
  int alchemyWaitTurns_ = 0;
  int alchemyCrafts_ = 0;
  int alchemyIngredientsSeen_ = 0;
  int bombWaitTurns_ = 0;
  // Keys bought once with diamonds while no board is won yet: asked, then confirmed.
  bool bombKeysAsked_ = false;
  bool bombKeysBought_ = false;
};
