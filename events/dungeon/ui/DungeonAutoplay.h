#pragma once
// The scripted player's dungeon quest: while a dungeon event runs, the dungeon opened, reached
// tiles explored while torches last, doors opened with the keys held, opened rewards collected,
// reached ladders taken down and floors left unfinished visited again.
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "ui/autoplay/ScriptedStrategy.h"

class DungeonAutoplay : public ScriptedStrategy {
 public:
  std::vector<Turn> Turns() override;
  std::vector<Fields> ResultFields() const override;
  // The dungeon's panel stands over the monster: a tap meant for the monster would open a tile.
  bool HoldsBattleTaps() const override;

 private:
  // While a dungeon event runs: opens the dungeon, explores reached tiles while torches last,
  // opens doors it holds keys for, collects opened rewards, goes down reached ladders and back
  // to floors left unfinished.
  bool DungeonTurn();
  std::string DungeonFields() const;

  bool dqOpened_ = false;
  bool dqWaiting_ = false;
  int dqWaitTurns_ = 0;
  // A panel with nothing left to play is closed, and the dungeon waits until then.
  double dqRestUntil_ = 0;
  // Tiles and doors by floor, row and column: a tile the server's reply puts back (a failed or
  // late request under load) and that is explored again counts once.
  std::set<std::tuple<int, int, int>> dqTilesExplored_;
  std::set<std::tuple<int, int, int>> dqDoorsOpened_;
  int dqDeepestFloor_ = 0;
  int dqRewardsCollected_ = 0;
  int dqPendingRewards_ = 0;  // opened rewards a collect request is out for
  // Tiles pressed to explore or to open: a press lands in the next frame, so what it did is
  // seen, and counted, on a later turn.
  std::set<std::tuple<int, int, int>> dqPressedTiles_;
};
