// Relics flying to the counter: held back from the balance until they land, nothing held back
// for what was never launched, and the HUD's counter sliding in and pulsing with the flight.
#include "artifacts/RelicsQueue.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "artifacts/ui/RelicsDisplays.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "player/model/PlayerModelTestFixture.h"
#include "ui/HudCounterHooks.h"
#include "ui/UILocationInfo.h"

namespace {

// Adding the component wakes the queue, which fills the in-flight hook and sets the static
// amountFlying to zero, so no test inherits relics from the one before. The server balance of 1000
// is set directly.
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
  // 1000 does not divide evenly by 7, so this run also covers the rounding remainder that the
  // queue clears at the end.
  RelicsQueue::FlyInHUD(ZVDouble(1000), {}, 7);
  EXPECT_EQ(queue->FlyingCount(), 7);
  EXPECT_EQ(player->wallet().relics(), ZVDouble::Zero);
  EXPECT_FALSE(player->wallet().CanSpendRelics(ZVDouble(10)));
  // With a flight of 1 second and icons 0.05 apart, the seven land from about 1.0 to 1.3 seconds.
  // At 1.1 some shares are back in the balance and some are not; the further second covers the
  // rest.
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
    // A negative amount must be turned away as well: holding back -5 would raise the balance above
    // the 1000 that the server credited.
    int icons;
  } cases[] = {{"no icons", 500, 0}, {"no amount", 0, 5}, {"negative amount", -5, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RelicsQueue::FlyInHUD(ZVDouble(c.amount), {}, c.icons);
    EXPECT_EQ(RelicsQueue::amountFlying, ZVDouble::Zero);
    EXPECT_DOUBLE_EQ(static_cast<double>(player->wallet().relics()), 1000);
  }
  RelicsQueue::FlyInHUD(ZVDouble(600), {}, 20);
  // No engine step runs between launch and collection, so the icons land inside the call itself
  // and not through Update.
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
  // The 1000 of the fixture and the 500 just added make 1500. The label was attached after the
  // counter was created, so it is the balance event that writes the text.
  EXPECT_EQ(amount->GetText(), "1.50K");
  platform::GameObject::DestroyImmediate(go);
}

TEST_F(RelicsQueueTest, TheHudsCounterSlidesInWhileRelicsFlyAndPulsesAsEachLands) {
  platform::GameObject* go = nullptr;
  RelicsCurrencyDisplay* counter = nullptr;
  {
    platform::DeferAwakeScope defer;  // wired before it wakes, as the HUD's build does
    go = platform::GameObject::Create("RelicsCurrencyDisplay");
    go->AddComponent<UILocationInfo>()->moveInOnStart = false;
    counter = dynamic_cast<RelicsCurrencyDisplay*>(HudCounterHooks::Get().addRelicsDisplay(go));
    ASSERT_NE(counter, nullptr);
    counter->sprite = platform::GameObject::Create("Icon", go)->AddComponent<platform::Sprite>();
    counter->amountText = platform::GameObject::Create("Amount", go)->AddComponent<RichTextLabel>();
  }
  platform::GameObject* icon = counter->sprite->gameObject();
  // Samples after each step of 0.01 seconds, since a short pulse could rise and fade between two
  // coarser looks. The engine moves on with every call, so successive calls cover successive
  // stretches of time.
  auto peakScaleOver = [&](double seconds) {
    float peak = icon->transform()->localScale().x;
    for (double t = 0; t < seconds; t += 0.01) {
      engine_.Step(1, 0.01);
      peak = std::max(peak, icon->transform()->localScale().x);
    }
    return peak;
  };
  EXPECT_FALSE(counter->isCounterShowing);
  RelicsQueue::FlyInHUD(ZVDouble(100), {}, 2);
  EXPECT_TRUE(counter->isCounterShowing);
  // The first icon needs 1 second to land, so 0.9 seconds stay still. The next 0.4 reach to 1.3
  // and take in both landings, at about 1.0 and 1.05.
  EXPECT_FLOAT_EQ(peakScaleOver(0.9), 1.0f) << "no pulse before an icon lands";
  EXPECT_GT(peakScaleOver(0.4), 1.0f);
  engine_.RunFor(RelicsCurrencyDisplay::kHideSeconds);
  EXPECT_FALSE(counter->isCounterShowing) << "out again after the last icon took off";
  platform::GameObject::DestroyImmediate(go);
  // A counter gone hears nothing more.
  RelicsQueue::FlyInHUD(ZVDouble(100), {}, 1);
  // Collecting lands the icon at once and so fires the landing event, after FlyInHUD has fired the
  // launch event. Nothing is asserted: the point is that neither event reaches the destroyed
  // counter.
  RelicsQueue::CollectAllItems();
}

}  // namespace
