/*
 * Runs a whole flight against a real counter, built through the same hook the HUD uses, and a real
 * queue. A server reply credits the souls, the reward hook launches them, and engine time is
 * advanced until the icons land. The counter's value and text are compared with the souls held
 * before and after the flight.
 */
#include "tome/GorakSoulsQueue.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "rewards/RewardHooks.h"
#include "tome/TomeTestFixture.h"
#include "ui/HudCounterHooks.h"
#include "ui/UILocationInfo.h"

namespace {

using platform::Json;

class GorakSoulsQueueTest : public tome_test::TomeFixture {
 protected:
  void SetUp() override {
    TomeFixture::SetUp();
    {
      platform::DeferAwakeScope defer;  // wired before it wakes, as the HUD's build does
      counterGO = platform::GameObject::Create("GorakSoulsCurrencyDisplay");
      counterGO->AddComponent<UILocationInfo>()->moveInOnStart = false;
      // The hook returns the base display type; the cast gives null for a different one, which the
      // test's first assertion then reports.
      counter = dynamic_cast<GorakSoulsCurrencyDisplay*>(HudCounterHooks::Get().addGorakSoulsDisplay(counterGO));
      if (counter) {
        counter->sprite = platform::GameObject::Create("Icon", counterGO)->AddComponent<platform::Sprite>();
        counter->amountText = platform::GameObject::Create("Amount", counterGO)->AddComponent<RichTextLabel>();
      }
    }
    // Made outside the deferred scope, after the counter has been wired and woken.
    queue = Make<GorakSoulsQueue>("GorakSoulsQueue");
  }
  void TearDown() override {
    // The queue goes first because it keeps a plain pointer to the counter.
    platform::GameObject::DestroyImmediate(queue->gameObject());
    platform::GameObject::DestroyImmediate(counterGO);
    TomeFixture::TearDown();
  }
  // Runs until every icon landed, at most `seconds`.
  void RunUntilLanded(double seconds) {
    // Advances in steps of 0.05 seconds and stops early once nothing flies. Running out of time is
    // not an error here; the caller's check of FlyingCount catches it.
    for (double t = 0; t < seconds && queue->FlyingCount() > 0; t += 0.05) engine_.RunFor(0.05);
  }
  platform::GameObject* counterGO = nullptr;
  GorakSoulsCurrencyDisplay* counter = nullptr;
  GorakSoulsQueue* queue = nullptr;
};

TEST_F(GorakSoulsQueueTest, AGainFliesAsAtMostTenIconsIntoTheHudCounterWhichCountsUpToTheHeldSouls) {
  ASSERT_NE(counter, nullptr) << "without the fill the HUD would leave the souls counter out";
  struct Case {
    int gain;
    int icons;
  } cases[] = {{25, 10}, {3, 3}};
  // Carried from case to case: 100 becomes 125 after the first gain and 128 after the second, so
  // the second flight starts from a counter of 125.
  int held = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gain);
    held += c.gain;
    // The server credited the souls before they fly.
    souls->LoadFromServer(Json{{"gorak_souls_collected", held}, {"gorak_souls_spent", 0}});
    RewardHooks::Get().flyGorakSouls(c.gain);
    EXPECT_EQ(queue->FlyingCount(), c.icons);
    EXPECT_TRUE(counter->isCounterShowing) << "the counter slides in while souls fly";
    // The souls are credited but still in the air, so the counter steps back by the gain: 125 - 25
    // = 100.
    EXPECT_DOUBLE_EQ(static_cast<double>(counter->displayValue), held - c.gain);
    EXPECT_EQ(counter->amountText.Get()->GetText(), std::to_string(held - c.gain));
    RunUntilLanded(4);
    EXPECT_EQ(queue->FlyingCount(), 0);
    // An exact match is expected even with shares of 2.5, as the last landing sets the counter
    // from the held souls.
    EXPECT_DOUBLE_EQ(static_cast<double>(counter->displayValue), held);
    EXPECT_EQ(counter->amountText.Get()->GetText(), std::to_string(held));
    EXPECT_DOUBLE_EQ(static_cast<double>(GorakSoulsQueue::amountFlying), 0);
  }
  // Nothing flies for no gain.
  RewardHooks::Get().flyGorakSouls(0);
  // The hook's own check for at least 1 soul stops a gain of 0 before the queue is asked to
  // launch.
  EXPECT_EQ(queue->FlyingCount(), 0);
}

}  // namespace
