// The boss timer's countdown, bar and time-out, and the boss button's states.
#include "battle/stage/BossTimerScript.h"

#include <gtest/gtest.h>

#include "battle/stage/StageTestFixture.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Label.h"

namespace {

using platform::GameObject;

// Gives the fixture's timer a real bar and label, so that the tests can read back what it draws.
class BossTimerTest : public stage_test::StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    GameObject* bar = GameObject::Create("Bar", timer->gameObject());
    timer->barFill = platform::Handle<platform::Sprite>(bar->AddComponent<platform::Sprite>());
    GameObject* text = GameObject::Create("Text", timer->gameObject());
    timer->timerText = platform::Handle<platform::Label>(text->AddComponent<platform::Label>());
  }
  float BarShare() const { return timer->barFill->dimensions.x / timer->TOTAL_BAR_WIDTH; }
};

TEST_F(BossTimerTest, ABonusLengthensTheFightAndTheBarShrinksWithTheTime) {
  Post(BonusType::BossTimerDuration, 5);
  int timedOut = 0;
  timer->StartTimer(30, [&] { ++timedOut; });
  // The bonus of 5 is added to the 30 passed in, and the bar is full at 35, not at 30.
  EXPECT_FLOAT_EQ(timer->timer(), 35);
  EXPECT_FLOAT_EQ(BarShare(), 1);
  EXPECT_EQ(timer->timerText->text(), "30.0");
  engine_.RunFor(17.5, 0.25);
  EXPECT_NEAR(BarShare(), 0.5, 1e-3);
  EXPECT_EQ(timer->timerText->text(), "17.5");
  // The timer stands at 17.5 here, so 18 s of quarter-second frames reach zero and leave a further
  // tick to run the time-out.
  engine_.RunFor(18, 0.25);
  EXPECT_EQ(timedOut, 1);
  EXPECT_FALSE(timer->IsRunning());
}

TEST_F(BossTimerTest, TheTimeStandsStillWhileTheMonsterIsStunned) {
  timer->StartTimer(30, {});
  engine_.RunFor(1, 0.25);
  const float left = timer->timer();
  Post(BonusType::ClanShipStunDuration, 2);
  monsterController->StunMonster();
  engine_.RunFor(1.5, 0.25);
  EXPECT_FLOAT_EQ(timer->timer(), left);
  // The stun lasts 2 s and 1.5 s of it are over, so this run outlasts it and the countdown moves
  // again.
  engine_.RunFor(1.5, 0.25);
  EXPECT_LT(timer->timer(), left);
}

TEST_F(BossTimerTest, ShadowCloneSlowsTheCountdownOnlyForAPositiveRate) {
  struct Case {
    double rate;
    float expectedLeft;
  };
  // Over 2 s a rate of 0.5 takes off 1 s and leaves 29. Rates of 0 and -1 are ignored, so the full
  // 2 s go and 28 are left.
  for (Case c : {Case{0.5, 29}, Case{0, 28}, Case{-1, 28}}) {
    SCOPED_TRACE("rate " + std::to_string(c.rate));
    bonuses->ResetBonus(BonusType::BossTimer, false);
    if (c.rate != 0) Post(BonusType::BossTimer, c.rate);
    timer->StartTimer(30, {});
    timer->isShadowCloneActive = true;
    engine_.RunFor(2, 0.25);
    EXPECT_NEAR(timer->timer(), c.expectedLeft, 1e-3);
    timer->StopTimer();
    timer->isShadowCloneActive = false;
  }
}

TEST_F(BossTimerTest, TwoStartsRunBothTimeOutsOnce) {
  int first = 0;
  int second = 0;
  timer->StartTimer(1, [&] { ++first; });
  // Replaces the running time but keeps the first callback, so one time-out runs both.
  timer->StartTimer(1, [&] { ++second; });
  engine_.RunFor(2, 0.25);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  // An empty callback is not stored. The first count staying at 1 shows that callbacks which have
  // run are not kept for a later fight.
  timer->StartTimer(1, {});
  engine_.RunFor(2, 0.25);
  EXPECT_EQ(first, 1);
}

TEST_F(BossTimerTest, TheButtonChangesStateOnceAndHidesOnlyWhenShown) {
  bossButton->HideButton();
  EXPECT_EQ(bossButton->buttonState(), BossButtonScript::ButtonState::None);
  bossButton->ShowEngageButton();
  // The repeated call must leave the state as it was.
  bossButton->ShowEngageButton();
  EXPECT_TRUE(bossButton->IsInEngageMode());
  bossButton->ShowLeaveButton();
  EXPECT_EQ(bossButton->buttonState(), BossButtonScript::ButtonState::Leave);
  bossButton->HideButton();
  // Frames run before the check, as the test does not ask for the object to be inactive right
  // after the call.
  engine_.RunFor(0.5);
  EXPECT_FALSE(bossButton->gameObject()->activeSelf());
}

}  // namespace
