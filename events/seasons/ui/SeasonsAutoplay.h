#pragma once
// The scripted player's event side bar: opened by its arrow once, a running bonus event's panel
// opened from its button and closed again, and the quests minigame and the races visited.
#include <set>
#include <string>
#include <vector>

#include "foundation/DateTime.h"
#include "platform/core/Event.h"
#include "ui/autoplay/ScriptedStrategy.h"

class QuestsMinigamePanel;

class SeasonsAutoplay : public ScriptedStrategy {
 public:
  std::vector<Turn> Turns() override;
  std::vector<Fields> ResultFields() const override;
  void NewFrame() override;

 private:
  // The event side bar: opened by its arrow once, a running bonus event's panel opened from its
  // button and closed again.
  bool SeasonsTurn();
  bool MinigamesTurn();
  bool QuestsPanelTurn(QuestsMinigamePanel* panel);
  std::string SeasonFields() const;
  // The races' currency on the boards pulled so far, highest first.
  static int RaceScoreShown();

  bool sideBarOpened_ = false;
  bool bonusPanelSeen_ = false;
  int seasonScoresSubmitted_ = 0;
  platform::Connection seasonScoreReported_;
  // The quests minigame and the races: one request at a time, a visit every few game minutes.
  platform::Connection questsUpdated_;
  bool questCollectPending_ = false;
  std::set<std::string> questsTried_;
  bool shopVisited_ = false;
  bool shopBuyPending_ = false;
  int minigameWaitTurns_ = 0;
  DateTime questsVisitedAt_ = DateTime::MinValue;
  DateTime racesVisitedAt_ = DateTime::MinValue;
  // The race score is the server's over the whole race; a prestige's new scene has pulled no
  // board yet, so the line keeps the highest score a board showed during the run.
  int raceScoreSeen_ = 0;
};
