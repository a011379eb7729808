// The skill point pickup: one at a time, its clips, taps only while idle, and the count.
#include "skilltree/SkillPointDroppedItem.h"

#include <gtest/gtest.h>

#include "battle/stage/StageLogicHooks.h"
#include "server/ServerVarsModel.h"
#include "skilltree/SkillTreeTestFixture.h"

namespace {

using skilltree_test::SkillTreeFixture;
using A = SkillPointAnimations;

// Pins the server variables so that the first point comes at stage 10 and another every 10 stages,
// with the prestige limit far out of reach. These variables, GROUND_Y and serverLock are static
// and would leak into later tests, so SetUp remembers the old values and TearDown puts them back.
class SkillPointDropTest : public SkillTreeFixture {
 protected:
  void SetUp() override {
    SkillTreeFixture::SetUp();
    groundY_ = SkillPointDroppedItem::GROUND_Y;
    stageMin_ = ServerVarsModel::skillPointsStageMin;
    stageDelta_ = ServerVarsModel::skillPointsStageDelta;
    ServerVarsModel::skillPointsStageMin = 10;
    ServerVarsModel::skillPointsStageDelta = 10;
    prestigeMax_ = ServerVarsModel::skillPointsPrestigeMax;
    ServerVarsModel::skillPointsPrestigeMax = 100000;
    // Reads the member on each call, so a test moves the player by assigning `stage`, even after
    // the pickup exists.
    GameFacts::Get().currentStage = [this] { return stage; };
  }
  void TearDown() override {
    // The pickup is reached through a static handle and outlives the test body, so it is destroyed
    // here; otherwise the next test would begin with one already lying there.
    if (SkillPointDroppedItem* item = SkillPointDroppedItem::instance()) {
      platform::GameObject::DestroyImmediate(item->gameObject());
    }
    SkillPointDroppedItem::serverLock = false;
    SkillPointDroppedItem::GROUND_Y = groundY_;
    ServerVarsModel::skillPointsStageMin = stageMin_;
    ServerVarsModel::skillPointsStageDelta = stageDelta_;
    ServerVarsModel::skillPointsPrestigeMax = prestigeMax_;
    SkillTreeFixture::TearDown();
  }
  int stage = 35;

 private:
  int stageMin_ = 0;
  int stageDelta_ = 0;
  int prestigeMax_ = 0;
  float groundY_ = 0;
};

TEST_F(SkillPointDropTest, ThePickupLiesOnlyWhilePointsWaitAndOnlyOnce) {
  // Stage 5 is below the first point at stage 10, so nothing waits and no pickup may appear.
  stage = 5;
  StageLogicHooks::Get().tryDropSkillPoint(true);
  EXPECT_EQ(SkillPointDroppedItem::instance(), nullptr);
  stage = 35;
  StageLogicHooks::Get().tryDropSkillPoint(true);
  SkillPointDroppedItem* item = SkillPointDroppedItem::instance();
  ASSERT_NE(item, nullptr);
  StageLogicHooks::Get().tryDropSkillPoint(true);
  EXPECT_EQ(SkillPointDroppedItem::instance(), item);
}

TEST_F(SkillPointDropTest, ItRisesPeaksFallsAndIdlesAndOnlyTheIdlePickupShowsItsCount) {
  SkillPointDroppedItem::DropItem(true);
  SkillPointDroppedItem* item = SkillPointDroppedItem::instance();
  ASSERT_NE(item, nullptr);
  std::vector<A> seen = {item->lwfSprite.Current()};
  // Forty steps of 0.05 make two seconds, enough to reach the idle clip. Only changes of clip are
  // recorded, so `seen` holds the order and not the durations.
  for (int i = 0; i < 40; ++i) {
    item->lwfSprite.Advance(0.05f);
    if (seen.back() != item->lwfSprite.Current()) seen.push_back(item->lwfSprite.Current());
    if (item->lwfSprite.Current() != A::Idle) {
      EXPECT_EQ(item->CountText(), "");
    }
  }
  EXPECT_EQ(seen, (std::vector<A>{A::Rise, A::Apex, A::Fall, A::Idle}));
  // Stages 10, 20 and 30 passed: three points.
  EXPECT_EQ(item->CountText(), "x3");
  // At stage 15 only stage 10 has been passed, and a single point shows no number at all instead
  // of "x1".
  stage = 15;
  item->UpdateText();
  EXPECT_EQ(item->CountText(), "");
}

TEST_F(SkillPointDropTest, AStageChangeDuringTheRiseSkipsTheApex) {
  SkillPointDroppedItem::DropItem(true);
  SkillPointDroppedItem* item = SkillPointDroppedItem::instance();
  // Called while the rise still plays: the rise is not cut short, but the fall follows it
  // directly.
  item->StageChangedHandler();
  std::vector<A> seen = {item->lwfSprite.Current()};
  for (int i = 0; i < 40; ++i) {
    item->lwfSprite.Advance(0.05f);
    if (seen.back() != item->lwfSprite.Current()) seen.push_back(item->lwfSprite.Current());
  }
  EXPECT_EQ(seen, (std::vector<A>{A::Rise, A::Fall, A::Idle}));
}

TEST_F(SkillPointDropTest, TapsCountOnlyWhileIdleAndNoneIsInFlight) {
  SkillPointDroppedItem::DropItem(true);
  SkillPointDroppedItem* item = SkillPointDroppedItem::instance();
  item->OnClickHandler();  // rising
  EXPECT_FALSE(SkillPointDroppedItem::serverLock);
  SkillPointDroppedItem::serverLock = true;
  // Forces the idle clip so that the lock is the only thing left that can refuse the tap.
  item->lwfSprite.Loop(A::Idle);
  item->OnClickHandler();  // a collection in flight
  EXPECT_TRUE(SkillPointDroppedItem::serverLock);
  EXPECT_EQ(SkillPointDroppedItem::instance(), item);
}

}  // namespace
