#pragma once
// A record of challenge-tournament data for trying the tournament screens by hand: the
// uncollected, current and next tournament as the server would send them, each of which can be
// left out. It changes nothing in the game by itself.
#include "platform/net/Json.h"

struct ChallengeTournamentTestData {
  bool LiveUpdate = false;
  bool UseNullUncollectedInfo = false;
  bool UseNullTestInfo = false;
  bool UseNullNextInfo = false;
  platform::Json UncollectedInfo = platform::Json::object();
  platform::Json TestInfo = platform::Json::object();
  platform::Json NextInfo = platform::Json::object();

  void UpdateModel() {}
  void ParseBonusesFromClipboard() {}
};
