#include "tome/GorakSoulsQueue.h"

#include <gtest/gtest.h>

#include "rewards/RewardHooks.h"
#include "tome/TomeTestFixture.h"

namespace {

using platform::Json;

class GorakSoulsQueueTest : public tome_test::TomeFixture {
 protected:
  void SetUp() override {
    TomeFixture::SetUp();
    queue = Make<GorakSoulsQueue>("GorakSoulsQueue");
  }
  void TearDown() override {
    platform::GameObject::DestroyImmediate(queue->gameObject());
    TomeFixture::TearDown();
  }
  GorakSoulsQueue* queue = nullptr;
};

TEST_F(GorakSoulsQueueTest, AGainFliesAsAtMostTenIconsAndTheCounterReachesTheHeldSouls) {
  struct Case {
    int gain;
    int icons;
  } cases[] = {{25, 10}, {3, 3}};
  int held = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gain);
    held += c.gain;
    // The server credited the souls before they fly.
    souls->LoadFromServer(Json{{"gorak_souls_collected", held}, {"gorak_souls_spent", 0}});
    RewardHooks::Get().flyGorakSouls(c.gain);
    EXPECT_EQ(queue->FlyingCount(), c.icons);
    EXPECT_DOUBLE_EQ(static_cast<double>(queue->DisplayedSouls()), held - c.gain);
    engine_.RunFor(GorakSoulsQueue::kFlightSeconds + 0.02);
    EXPECT_GT(static_cast<double>(queue->DisplayedSouls()), held - c.gain) << "the first icons landed";
    engine_.RunFor(1);
    EXPECT_EQ(queue->FlyingCount(), 0);
    EXPECT_DOUBLE_EQ(static_cast<double>(queue->DisplayedSouls()), held);
    EXPECT_DOUBLE_EQ(static_cast<double>(GorakSoulsQueue::amountFlying), 0);
  }
  // Nothing flies for no gain.
  RewardHooks::Get().flyGorakSouls(0);
  EXPECT_EQ(queue->FlyingCount(), 0);
}

}  // namespace
