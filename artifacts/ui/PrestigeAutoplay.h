#pragma once
// The scripted player's prestige and relics: given a prestige stage, bosses that beat the timer
// are brought back; past that stage, once a boss stops the run again after a retry (or twenty
// minutes later at the latest), the prestige is made from the player tab's prestige row, and the
// relics are spent on artifacts in the artifact tab. It sits with the artifacts, where each
// prestige's turn ends.
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "ui/autoplay/ScriptedStrategy.h"

enum class PrestigeStep { Idle, OpenPanel, Confirm, Waiting, SpendRelics };

class PrestigeAutoplay : public ScriptedStrategy {
 public:
  std::vector<Turn> Turns() override;
  std::vector<Fields> ResultFields() const override;
  void Start() override;
  void NewFrame() override;

  // One screen turn of the prestige; false when it leaves the turn to the levelling.
  bool PrestigeTurn();
  // The player tab's prestige row, scrolled to and pressed.
  bool OpenPrestigePanel();
  // Where the prestige stands: the tutorials' reminder moves it on, the tournament's join waits
  // for it.
  PrestigeStep prestigeStep_ = PrestigeStep::Idle;
  // The prestiges this run made through its prestige turn.
  long long prestiges_ = 0;
  // The first-prestige tutorial's lead: the prestige goes on from `step`, its waits counted
  // afresh (a count left over from a refused try sent the prestige back to rest at once).
  void LeadTo(PrestigeStep step) {
    prestigeStep_ = step;
    waitTurns_ = 0;
  }
  // Whether a prestige waits after a refusal (or a panel that would not open) before the next
  // try, whichever turn would make it.
  bool Resting() const { return Now() < prestigeRetryAt_; }

 private:
  bool SpendRelicsTurn();
  // Brings back a boss that beat the timer, a minute after the last try.
  bool FightBossTurn();
  bool RunStalled() const;
  std::string PrestigeFields() const;

  // Every prestige the run made, the line's count: also the one the first-prestige tutorial
  // leads to and a tournament's join.
  long long prestigesMade_ = 0;
  platform::Connection prestigeMade_;
  int prestigeStage_ = 0;
  int prestigeCountBefore_ = 0;
  int prestigeFromStage_ = 0;
  int waitTurns_ = 0;
  // A prestige whose panel would not open, or that was refused, waits until then to be tried
  // again.
  double prestigeRetryAt_ = -1;
  // The wait after a refusal: a minute, doubled by each refusal in a row up to half an hour.
  static constexpr double kRefusedRetrySeconds = 60;
  static constexpr double kRefusedRetryMostSeconds = 1800;
  double refusedRetrySeconds_ = kRefusedRetrySeconds;
  // A prestige request went out, and the count then.
  bool prestigeSent_ = false;
  int countWhenSent_ = 0;
  double lastBossTry_ = -1e9;
  double thresholdReachedAt_ = -1;
  int bossRetryStage_ = 0;
  int bossRetries_ = 0;
};
