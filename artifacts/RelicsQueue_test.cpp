// Relics flying to the counter: held back from the balance until they land, and nothing held
// back for what was never launched.
#include "artifacts/RelicsQueue.h"

#include <gtest/gtest.h>

#include "player/model/PlayerModelTestFixture.h"
#include "ui/HudCounterHooks.h"

namespace {

class RelicsQueueTest : public player_test::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    queue = platform::GameObject::Create("RelicsQueue")->AddComponent<RelicsQueue>();
    player->wallet().relicsServer = ZVDouble(1000);
  }
  void TearDown() override {
    platform::GameObject::DestroyImmediate(queue->gameObject());
    PlayerFixture::TearDown();
  }
  RelicsQueue* queue = nullptr;
};

TEST_F(RelicsQueueTest, RelicsInFlightCannotBeSpentUntilTheyLand) {
  RelicsQueue::FlyInHUD(ZVDouble(1000), {}, 7);
  EXPECT_EQ(queue->FlyingCount(), 7);
  EXPECT_EQ(player->wallet().relics(), ZVDouble::Zero);
  EXPECT_FALSE(player->wallet().CanSpendRelics(ZVDouble(10)));
  engine_.RunFor(1.1);  // the first icons have landed, the later ones not yet
  EXPECT_GT(player->wallet().relics(), ZVDouble::Zero);
  EXPECT_LT(player->wallet().relics(), ZVDouble(1000));
  engine_.RunFor(1);
  EXPECT_EQ(queue->FlyingCount(), 0);
  EXPECT_EQ(RelicsQueue::amountFlying, ZVDouble::Zero);
  EXPECT_DOUBLE_EQ(static_cast<double>(player->wallet().relics()), 1000);
}

TEST_F(RelicsQueueTest, CollectingLandsEverythingAndNothingLaunchedHoldsNothingBack) {
  struct Case {
    const char* name;
    double amount;
    int icons;
  } cases[] = {{"no icons", 500, 0}, {"no amount", 0, 5}, {"negative amount", -5, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RelicsQueue::FlyInHUD(ZVDouble(c.amount), {}, c.icons);
    EXPECT_EQ(RelicsQueue::amountFlying, ZVDouble::Zero);
    EXPECT_DOUBLE_EQ(static_cast<double>(player->wallet().relics()), 1000);
  }
  RelicsQueue::FlyInHUD(ZVDouble(600), {}, 20);
  RelicsQueue::CollectAllItems();
  EXPECT_EQ(queue->FlyingCount(), 0);
  EXPECT_EQ(RelicsQueue::amountFlying, ZVDouble::Zero);
  EXPECT_DOUBLE_EQ(static_cast<double>(player->wallet().relics()), 1000);
}

TEST_F(RelicsQueueTest, TheHudsRelicCounterIsTheArtifactScreensAndFollowsTheBalance) {
  platform::GameObject* go = platform::GameObject::Create("RelicsCurrencyDisplay");
  auto* counter = dynamic_cast<RelicsCurrencyDisplay*>(HudCounterHooks::Get().addRelicsDisplay(go));
  ASSERT_NE(counter, nullptr) << "without the fill the HUD would leave the counter out";
  auto* amount = platform::GameObject::Create("Amount", go)->AddComponent<RichTextLabel>();
  counter->amountText = amount;
  player->wallet().AddRelics(ZVDouble(500));
  EXPECT_EQ(amount->GetText(), "1.50K");
  platform::GameObject::DestroyImmediate(go);
}

}  // namespace
