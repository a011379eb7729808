#pragma once
// The scripted player of headless runs: once the game has loaded it taps the monster ten times
// a second and, each time the game has drawn the screens, gives the turn to the subsystems'
// strategies (ui/autoplay/ScriptedStrategy.h) in their order until one presses something; the
// last of them levels the sword master and the heroes whenever the gold allows. It plays only
// through the input a person would give (touches at the objects' places on the screen). At the
// end it describes the run in one line of JSON: its own figures, then each strategy's.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"
#include "ui/autoplay/ScriptedStrategy.h"

namespace platform {
class Button;
class Camera;
class Engine;
}  // namespace platform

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

  void Start();
  bool Touch(float x, float y);
  void TapMonster();

  // What a refused press met instead of its button: a panel over it, or a reward screen waiting
  // for its tap. The next screen turn clears it, as a person closes what stands in the way.
  bool ClearObstacleTurn();

  std::set<std::string> refusedPresses_;
  // What the press being made is for, as its refusal names it: a turn, a battle tap.
  std::string pressing_;
  platform::Handle<platform::GameObject> obstacle_;
  // While the strategies take their turn (not the monster's taps between them).
  bool inTurn_ = false;
  // Every strategy's turns and result groups, in their places.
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
};
