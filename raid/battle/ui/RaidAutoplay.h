#pragma once
// The scripted player's raids: the deck builder's cards, upgrades and research, one practice
// fight, the solo raid tower's floors, the clan raid as the clan's leader and the global raid's
// attacks; an ended fight's summary goes before every other turn.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "raid/RaidEnemyTypes.h"
#include "ui/autoplay/ScriptedStrategy.h"

class ClanDungeonScript;
class PlayerModel;
class RaidCardModel;
class RaidCardResearchModel;
class SoloRaidFloorListItem;

class RaidAutoplay : public ScriptedStrategy {
 public:
  std::vector<Turn> Turns() override;
  std::vector<Fields> ResultFields() const override;
  // A fight turns the cameras to its own place: the battle's monster is not on the screen.
  bool HoldsBattleTaps() const override;
  // Follows the running fight's taps that landed.
  void NewFrame() override;

 private:
  // Counts over the run's scenes.
  RunCount globalAttacks_, floorsCleared_;
  std::string RaidCardFields() const;
  bool RaidCardsTurn();
  // One practice raid from the deck builder: its practice button, the set-up's start, taps on
  // the lord until the fight ends, then the summary's continue.
  bool PracticeRaidTurn();
  // An ended raid fight's mode before every other turn, until its summary closes the fight.
  bool EndedFightTurn();
  // A clan or global fight of `type` played out: its summary continued, else its lord tapped;
  // false for another mode's fight or summary, empty when neither is on.
  std::optional<bool> PlayRaidFight(RaidType type);
  std::string PracticeRaidFields() const;
  // The solo raid tower from its HUD button: enters the next open floor, attacks it through the
  // deck selector with each of its decks, taps the Gorak lord, and goes on to the next floor.
  bool SoloRaidTurn();
  std::string SoloRaidFields() const;
  bool RaidCardsStep(RaidCardModel& cards, RaidCardResearchModel& research, PlayerModel& player);
  // As the clan's leader: the raid tab, the first open level started from its map, then the
  // fight button and the fight until no attacks remain.
  bool ClanRaidTurn();
  std::string ClanRaidFields() const;
  // While a global raid runs: its HUD button, the panel's fight button while an attack is
  // allowed, taps on the boss until the attack ends, and the summary continued.
  bool GlobalRaidTurn();
  std::string GlobalRaidFields() const;
  bool OpenDeckBuilder();
  bool PressPortal(SoloRaidFloorListItem* floor);
  // A tap on the fight's lord where a standing part is drawn.
  void TapLord(ClanDungeonScript& fight);
  // The taps that landed on the lords of the mode's fights, the running one's so far included.
  int LandedTaps(RaidType type) const;

  bool raidResearchAsked_ = false;
  int raidWaitTurns_ = 0;
  bool raidUpgradeAllAsked_ = false;
  int raidTurnsLeft_ = 80;
  // The copies received when last looked at (-1: not yet).
  int raidCopiesSeen_ = -1;
  // Presses on a full deck's slot prompt the run allows, and again after each attacks reset.
  static constexpr int kRaidSwapTurns = 8;
  int raidSwapTurnsLeft_ = kRaidSwapTurns;
  // The clan raid's attacks reset last seen, in ticks (-1: none yet).
  long long raidResetSeen_ = -1;
  bool practicePlayed_ = false;
  int practiceTurnsLeft_ = 400;
  int soloWaitTurns_ = 0;
  int soloStarts_ = 0;
  // Turns between asks of the tower while nothing of it is open.
  int soloIdleTurns_ = 0;
  double globalRaidRestUntil_ = 0;
  double clanRaidRestUntil_ = 0;
  int clanRaidsStarted_ = 0;
  int clanRaidAttacks_ = 0;
  int clanRaidWaitTurns_ = 0;
  int lastStartedRaidId_ = 0;
  bool clanRaidStartPressed_ = false;
  bool clanRaidFighting_ = false;
  platform::Connection clanRaidSubmitted_;
  // The ended fights' landed taps by mode, and the fight followed now.
  std::map<RaidType, int> landedTaps_;
  platform::Handle<ClanDungeonScript> fight_;
  RaidType fightType_ = RaidType::None;
  int fightTaps_ = 0;
};
