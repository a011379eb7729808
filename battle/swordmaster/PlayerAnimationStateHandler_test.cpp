// The sword master's state priorities, effects, cues and the idle that follows a state.
#include "battle/swordmaster/PlayerAnimationStateHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "presentation/MainCamera.h"
#include "presentation/audio/AudioController.h"
#include "testing/HeadlessEngine.h"

namespace {

// Drives an animation state handler by name requests and checks the state, flags and events that
// result. The fixture builds the handler on a headless engine and logs announced ends and cues, in
// order, into two vectors. Time then moves in one of two ways: Advance steps just the state's own
// player, while the engine runs whole frames, which the clips, the camera and the mixer need. No
// sprites or effect pools are set, so the states run with nothing to show.
class StateHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    handler = platform::GameObject::Create("Handler")->AddComponent<PlayerAnimationStateHandler>();
    finishedConnection_ = handler->OnStateFinished.Connect(
        [this](std::string_view state) { finished.emplace_back(state); });
    cueConnection_ = handler->OnCallbackTriggered.Connect(
        [this](std::string_view cue) { cues.emplace_back(cue); });
  }
  testing_support::HeadlessEngine engine;
  PlayerAnimationStateHandler* handler = nullptr;
  std::vector<std::string> finished, cues;

 private:
  // Declared last, so these are destroyed first, before the vectors their lambdas write to and
  // before the engine.
  platform::Connection finishedConnection_, cueConnection_;
};

TEST_F(StateHandlerTest, AHigherStateTakesOverALowerOneWaits) {
  handler->DoState("heavenly_strike", true);
  handler->DoState("attacking", true);
  EXPECT_EQ(handler->currentState(), "heavenly_strike");
  EXPECT_EQ(handler->nextState(), "attacking");
  // Unlike the attack, which had to queue, the prestige outranks the strike and replaces it within
  // the call.
  handler->DoState("prestige", true);
  EXPECT_EQ(handler->currentState(), "prestige");
  EXPECT_EQ(handler->Priority("nothing"), -1);
  // An unknown name has priority -1 and must leave the playing state as it is.
  handler->DoState("nothing", true);
  EXPECT_EQ(handler->currentState(), "prestige");
}

TEST_F(StateHandlerTest, TheSameStateRestartsOnlyWhenAsked) {
  handler->DoState("heavenly_strike", true);
  handler->Advance(0.3f);
  handler->DoState("heavenly_strike", false);
  // With no restart the one run has now lasted 0.3 + 0.2 = 0.5 seconds, the same time the
  // restarted run gets below, so each run passes the cue once.
  handler->Advance(0.2f);
  EXPECT_EQ(cues, (std::vector<std::string>{"heavenly_strike_attack"})) << "not restarted";
  handler->DoState("heavenly_strike", true);
  handler->Advance(0.5f);
  EXPECT_EQ(cues.size(), 2u) << "restarted, its cue passes again";
}

TEST_F(StateHandlerTest, AnEndedStateIsAnnouncedAndTheChosenOrIdleFollows) {
  handler->DoState("attacking", true);
  handler->Advance(0.3f);
  EXPECT_EQ(finished, (std::vector<std::string>{"attacking"}));
  EXPECT_EQ(handler->currentState(), "idle");

  // The choice is made inside the end event, which is the moment a listener can still put its own
  // state ahead of the default idle.
  auto choose = handler->OnStateFinished.Connect(
      [this](std::string_view) { handler->SetNextState("idle_rest_1", false, true); });
  handler->DoState("attacking", true);
  handler->Advance(0.3f);
  EXPECT_EQ(handler->currentState(), "idle_rest_1");
}

TEST_F(StateHandlerTest, EffectsRunAtOnceAndLeaveTheStateAlone) {
  handler->DoState("attacking", true);
  // Without effect pools the golem needs no entrance, so the flag is already up when the request
  // returns.
  handler->DoState("start_golem", true);
  EXPECT_TRUE(handler->IfritEnabled);
  handler->DoState("start_shadow", true);
  handler->DoState("end_shadow", true);
  EXPECT_EQ(cues, (std::vector<std::string>{"shadow_clone_begin", "shadow_clone_end"}));
  handler->DoState("end_golem", true);
  EXPECT_FALSE(handler->IfritEnabled);
  EXPECT_EQ(handler->currentState(), "attacking");
}

TEST_F(StateHandlerTest, TheDoomFlagLastsAsLongAsItsState) {
  handler->DoState("doom", true);
  EXPECT_TRUE(handler->DoomEnabled);
  handler->Advance(1.1f);
  EXPECT_FALSE(handler->DoomEnabled);
  handler->DoState("doom", true);
  // This doom is replaced before its end, so the flag has to fall on leaving the state and not
  // just on finishing it.
  handler->DoState("prestige", true);
  EXPECT_FALSE(handler->DoomEnabled) << "a higher state cut it short";
}

TEST_F(StateHandlerTest, AnInterruptEndsTheStateAndAnnouncesItUnlessSkipped) {
  handler->DoState("power_up_idle", true);
  handler->Interrupt(false);
  EXPECT_EQ(finished, (std::vector<std::string>{"power_up_idle"}));
  EXPECT_EQ(handler->currentState(), "idle");
  handler->DoState("power_up_idle", true);
  handler->Interrupt(true);
  EXPECT_EQ(finished.size(), 1u);
  EXPECT_EQ(handler->currentState(), "idle");
}

TEST_F(StateHandlerTest, SevenTapsCycleTheSixAttacksFromTheSecond) {
  engine.Step();
  std::vector<PlayerAnimations> played;
  // The request marks the clip as pending and the step plays it, after the attack event has moved
  // the index. Tap 1 therefore uses index 1, Attack02; tap 6 wraps to 6 % 6 = 0, Attack01; tap 7
  // is back at Attack02.
  for (int tap = 0; tap < 7; ++tap) {
    handler->DoState("attacking", true);
    handler->PlayerAttackHandler();  // the controller's attack event follows the request
    engine.Step();
    played.push_back(handler->lastClip());
  }
  using A = PlayerAnimations;
  EXPECT_EQ(played, (std::vector<A>{A::Attack02, A::Attack03, A::Attack04, A::Attack05,
                                    A::Attack06, A::Attack01, A::Attack02}));
}

TEST_F(StateHandlerTest, CritsShakeWithinTheirRangeAndTheStateIsUntouched) {
  auto* camera = platform::GameObject::Create("Main Camera")->AddComponent<MainCamera>();
  engine.Step();
  handler->DoState("heavenly_strike", true);
  struct Case {
    const char* effect;
    float low, high;
  };
  // The bounds are a base of 0.1 or 0.2, give or take 5 percent.
  for (Case c : {Case{"critical_attack", 0.095f, 0.105f},
                 Case{"special_critical_attack", 0.19f, 0.21f}}) {
    SCOPED_TRACE(c.effect);
    camera->StopShake();
    engine.RunFor(0.3);  // past the re-arm
    handler->DoState(c.effect, true);
    EXPECT_TRUE(camera->isShaking());
    EXPECT_GE(camera->shakeIntensity(), c.low);
    EXPECT_LE(camera->shakeIntensity(), c.high);
    // The strike began before both cases, so it must outlast their two 0.3-second waits.
    EXPECT_EQ(handler->currentState(), "heavenly_strike");
  }
}

TEST_F(StateHandlerTest, EffectsThatFindNothingToEndDoNothing) {
  auto* clone = platform::GameObject::Create("Clone");
  // An assigned but inactive clone counts as not out. With no clone object assigned, as in the
  // earlier effects test, the end is still reported.
  clone->SetActive(false);
  handler->shadowCloneObject = clone;
  handler->DoState("end_shadow", true);  // no clone out: not even the report
  handler->DoState("golem_player_attack", true);  // the golem has not come yet
  EXPECT_TRUE(cues.empty());
  handler->DoState("start_golem", true);
  handler->DoState("golem_player_attack", true);
  handler->DoState("golem_player_attack", true);
  EXPECT_EQ(cues, (std::vector<std::string>{"golem_attack", "golem_attack"}));
  EXPECT_EQ(handler->ifritAttackCount, 0) << "right, then left";
}

TEST_F(StateHandlerTest, LeavingThePrestigeByAnyPathBringsTheMixerBack) {
  auto* audio = platform::GameObject::Create("Audio")->AddComponent<AudioController>();
  audio->SetEffectsVolume(1);
  audio->SetMusicVolume(1);
  engine.Step();
  struct Case {
    const char* how;
    std::function<void()> leave;
  };
  // Interrupt(true) announces no end, so the mixer's return cannot depend on OnStateFinished.
  for (const Case& c : {Case{"ends", [&] { handler->Advance(1.6f); }},
                        Case{"interrupted", [&] { handler->Interrupt(true); }},
                        Case{"replaced", [&] { handler->DoState("test_everything", true); }}}) {
    SCOPED_TRACE(c.how);
    handler->DoState("prestige", true);
    EXPECT_FLOAT_EQ(audio->mixer.GetFloat("SoundEffectsVolume"), -80);
    // Gives the mixer time to climb from -80 back to -5, its level at full volume, before the next
    // case starts a prestige.
    c.leave();
    engine.RunFor(1.6);
    EXPECT_FLOAT_EQ(audio->mixer.GetFloat("SoundEffectsVolume"), -5);
    EXPECT_FLOAT_EQ(audio->mixer.GetFloat("MusicVolume"), -5);
  }
}

}  // namespace
