#pragma once
// A record of challenge-tournament data for trying the tournament screens by hand: the
// uncollected, current and next tournament as the server would send them, each of which can be
// left out. UpdateModel hands them to the running challenge model as an info reply would.
#include "platform/net/Json.h"
#include "tournaments/ChallengeTournamentModel.h"

struct ChallengeTournamentTestData {
  bool LiveUpdate = false;
  bool UseNullUncollectedInfo = false;
  bool UseNullTestInfo = false;
  bool UseNullNextInfo = false;
  platform::Json UncollectedInfo = platform::Json::object();
  platform::Json TestInfo = platform::Json::object();
  platform::Json NextInfo = platform::Json::object();

  void UpdateModel() {
    ChallengeTournamentModel* model = ChallengeTournamentModel::instance();
    if (!model) return;
    model->ParseInfo(platform::Json{{"uncollected", UncollectedInfo},
                                    {"current", TestInfo},
                                    {"next", NextInfo}});
    // A record left out is none, not the one the model held.
    if (UseNullUncollectedInfo) model->UncollectedInfo.reset();
    if (UseNullTestInfo) model->CurrentInfo.reset();
    if (UseNullNextInfo) model->NextInfo.reset();
  }
  void ParseBonusesFromClipboard() {}
};
