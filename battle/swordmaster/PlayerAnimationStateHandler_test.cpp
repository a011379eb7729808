// The sword master's state priorities, effects, cues and the idle that follows a state.
#include "battle/swordmaster/PlayerAnimationStateHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "testing/HeadlessEngine.h"

namespace {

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
  platform::Connection finishedConnection_, cueConnection_;
};

TEST_F(StateHandlerTest, AHigherStateTakesOverALowerOneWaits) {
  handler->DoState("heavenly_strike", true);
  handler->DoState("attacking", true);
  EXPECT_EQ(handler->currentState(), "heavenly_strike");
  EXPECT_EQ(handler->nextState(), "attacking");
  handler->DoState("prestige", true);
  EXPECT_EQ(handler->currentState(), "prestige");
  EXPECT_EQ(handler->Priority("nothing"), -1);
  handler->DoState("nothing", true);
  EXPECT_EQ(handler->currentState(), "prestige");
}

TEST_F(StateHandlerTest, TheSameStateRestartsOnlyWhenAsked) {
  handler->DoState("heavenly_strike", true);
  handler->Advance(0.3f);
  handler->DoState("heavenly_strike", false);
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

  auto choose = handler->OnStateFinished.Connect(
      [this](std::string_view) { handler->SetNextState("idle_rest_1", false, true); });
  handler->DoState("attacking", true);
  handler->Advance(0.3f);
  EXPECT_EQ(handler->currentState(), "idle_rest_1");
}

TEST_F(StateHandlerTest, EffectsRunAtOnceAndLeaveTheStateAlone) {
  handler->DoState("attacking", true);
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

}  // namespace
