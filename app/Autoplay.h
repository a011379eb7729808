#pragma once
// The scripted player of headless runs: once the game has loaded it taps the monster ten times
// a second and presses the sword master's level-up button whenever the gold allows, only
// through the input a person would give (touches at the objects' places on the screen). Given a
// prestige stage, it brings back bosses that beat the timer, prestiges from the player tab's
// prestige row once it is past that stage and a boss stops it again after a retry (or twenty
// minutes later at the latest), and spends the relics on artifacts in the artifact tab. It
// collects the skill point pickup, buys talents of a fixed plan and collects the build guides'
// rewards. It taps the equipment chest when one waits, wears the items the equipment tab marks
// higher and sells all from there when the backpack's room runs low. It collects achievement
// tiers, daily tasks, the login calendar and milestones from their screens. At the end it
// describes the run in one line of JSON.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "foundation/DateTime.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"
#include "ui/MenuBar.h"
#include "ui/autoplay/ScriptedStrategy.h"

class PrestigeAutoplay;
namespace platform {
class Button;
class Camera;
class Engine;
}  // namespace platform

class PlayerModel;
class PanelScript;
class ChallengeTournamentModel;

class Autoplay : public ScriptedPlayer {
 public:
  Autoplay(platform::Engine& engine, double seconds, std::uint32_t seed);

  // Before each engine step: the touches of this frame.
  void BeforeFrame();
  // True once the scripted time has run out, or when the loading stopped at an alert that waits
  // for a person (no server to load from): the script plays only a loaded game.
  bool Done() const;
  // Whether the run ended without the game ever loading.
  bool NeverLoaded() const { return !started_; }
  // Whether this frame must be drawn even when the run draws nothing: the screens are laid out
  // as they are drawn, and the next frame presses a button on them.
  bool TakeDrawRequest() {
    if (!wantsDraw_) return false;
    wantsDraw_ = false;
    screenReady_ = true;
    return true;
  }
  std::string ResultLine() const;
  // 0: never prestige.
  void SetPrestigeStage(int stage) { prestigeStage_ = stage; }

 private:
  bool PressOnScreen(const platform::Camera* camera, const platform::Vector3& world) override;
  bool PressButton(const platform::Camera* camera, const platform::Button* button) override;
  bool TouchDown() const override { return touchDown_; }
  double Now() const override;
  double StartTime() const override { return startTime_; }
  std::uint32_t Seed() const override { return seed_; }
  int PrestigeStage() const override { return prestigeStage_; }
  void CountTap() override { ++taps_; }
  void CountSkillCast() override { ++skillsCast_; }

 private:
  void Start();
  // The prestige's strategy, whose steps the tutorials and the tournament follow.
  PrestigeAutoplay& Prestige() const;
  bool Touch(float x, float y);
  void TapMonster();

  std::string PresentationFields() const;

  // ---- messages ----
  // Gives the rating prompt five stars; opens the inbox from the player tab once it has
  // something to collect, collects, answers the poll (once the player may) and closes it.
  bool MessagesTurn();
  std::string MessageFields() const;


  // ---- tutorials ----
  // Presses what a tutorial asks for: the tap-to-continue after its delay, the button a finger
  // points at, and the beginner objective's collect button.
  bool TutorialsTurn();
  std::string TutorialFields() const;

  std::set<std::string> refusedPresses_;

  // Every turn and result group, in their places.
  std::vector<ScriptedStrategy::Turn> turns_;
  std::vector<ScriptedStrategy::Fields> fields_;
  platform::Engine& engine_;
  double seconds_;
  std::uint32_t seed_;
  bool started_ = false;
  double startTime_ = 0;
  double nextTap_ = 0;
  double nextLevelCheck_ = 0;
  bool wantsDraw_ = false;
  bool screenReady_ = false;
  bool touchDown_ = false;
  platform::Vector2 touchAt_;
  long long taps_ = 0;
  long long kills_ = 0;
  long long bossesDefeated_ = 0;
  long long skillsCast_ = 0;
  platform::Connection deaths_;


  int prestigeStage_ = 0;
  int rateStep_ = 0;
  int inboxTurns_ = 0;
  bool inboxDone_ = false;

  long long objectiveCollects_ = 0;
  int tutorialPressTries_ = 0;
};
