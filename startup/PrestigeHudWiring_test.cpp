// The prestige's pieces on the loaded play scene's HUD, with nothing filled by the test: the relic
// counter slides in while the relics of a prestige fly and pulses as they land, and the
// relic-multiplier button follows the new-player bonus.
#include <gtest/gtest.h>

#include "foundation/GameFacts.h"

#include "artifacts/RelicsQueue.h"
#include "artifacts/ui/RelicsDisplays.h"
#include "foundation/ZVTime.h"
#include "platform/core/GameObject.h"
#include "prestige/PrestigeHooks.h"
#include "prestige/PrestigeModel.h"
#include "prestige/ui/RelicMultStartButton.h"
#include "startup/StartupTestSupport.h"
#include "ui/HUD.h"

namespace {

class PrestigeHudWiringTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_TRUE(LoadRealScenes());
  }

  template <typename T>
  static T* FindInScene() {
    for (platform::GameObject* root : platform::GameObject::LoadedRoots()) {
      if (T* found = root->GetComponentInChildren<T>(true)) return found;
    }
    return nullptr;
  }
};

TEST_F(PrestigeHudWiringTest, TheRelicsOfAPrestigeSlideTheHudsCounterInUntilTheyHaveLanded) {
  auto* counter = FindInScene<RelicsCurrencyDisplay>();
  ASSERT_NE(counter, nullptr);
  ASSERT_FALSE(counter->isCounterShowing);
  PrestigeHooks::Get().flyRelics(ZVDouble(50), {}, 5);
  EXPECT_TRUE(counter->isCounterShowing);
  EXPECT_GT(RelicsQueue::amountFlying, ZVDouble::Zero);
  engine.RunFor(2);
  EXPECT_EQ(RelicsQueue::amountFlying, ZVDouble::Zero);
  engine.RunFor(RelicsCurrencyDisplay::kHideSeconds);
  EXPECT_FALSE(counter->isCounterShowing);
}

TEST_F(PrestigeHudWiringTest, TheHudsRelicMultiplierButtonFollowsTheNewPlayerBonus) {
  PrestigeModel* prestige = PrestigeModel::instance();
  HUD* hud = HUD::instance();
  ASSERT_NE(prestige, nullptr);
  ASSERT_NE(hud, nullptr);
  ASSERT_NE(hud->relicMultStartButton.Get(), nullptr);
  auto* button = hud->relicMultStartButton->GetComponent<RelicMultStartButton>();
  ASSERT_NE(button, nullptr);
  // The count lives in the prestige achievement once the achievements stand in the scene.
  prestige->prestigeCount = 1;
  GameFacts::Get().setAchievementProgress("PrestigeCount", 1);
  prestige->NewPlayerRelicMultBonusStartDate = ZVTime::currentTimeUTC();
  prestige->StartNewPlayerBonusTimer();
  EXPECT_TRUE(button->shown);
  prestige->NewPlayerRelicMultBonusStartDate = DateTime::MinValue;
  prestige->StartNewPlayerBonusTimer();
  EXPECT_FALSE(button->shown);
}

}  // namespace
