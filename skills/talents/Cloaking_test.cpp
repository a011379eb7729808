// Where cloaking ends, its roll and how far a successful roll skips.
#include <gtest/gtest.h>

#include "battle/stage/StageLogicHooks.h"
#include "foundation/GameEvents.h"
#include "foundation/GameFacts.h"
#include "platform/core/GameObject.h"
#include "platform/io/Templates.h"
#include "skills/talents/CloakDevice.h"
#include "skills/talents/Cloaking.h"
#include "skills/talents/TalentsTestFixture.h"

namespace {

using talents_test::TalentsFixture;

// Gives every test a fresh Cloaking on top of the talent fixture, whose helpers set the bonuses,
// unlocks and random draws.
class CloakingTest : public TalentsFixture {
 protected:
  void SetUp() override {
    TalentsFixture::SetUp();
    cloaking = platform::GameObject::Create("Cloaking")->AddComponent<Cloaking>();
  }
  void TearDown() override {
    // Goes before the base fixture, the reverse of SetUp, so that Cloaking drops its connections
    // and slot fill while that fixture still stands.
    platform::GameObject::DestroyImmediate(cloaking->gameObject());
    TalentsFixture::TearDown();
  }
  // Supplies both ends of the range GetCloakingEndStage works on: the starting stage through the
  // skill hook and the season's best through the "ReachStage" fact. Other facts read -1.
  void Season(int startingStage, int maxStage) {
    SkillHooks::Get().prestigeStartingStage = [startingStage] { return startingStage; };
    GameFacts::Get().achievementProgress = [maxStage](const std::string& name) {
      return name == "ReachStage" ? double(maxStage) : -1.0;
    };
  }
  Cloaking* cloaking = nullptr;
};

TEST_F(CloakingTest, TheEndStageLiesPartOfTheWayToTheSeasonsBestAndBelowIt) {
  struct Case {
    const char* name;
    int start, max;
    float duration;
    int expected;
  } cases[] = {
      {"half way", 1, 1000, 0.5f, 500},
      {"from a later start", 200, 1000, 0.25f, 400},
      {"all the way stops one short", 1, 1000, 1.0f, 999},
      {"beyond the way", 1, 1000, 7.0f, 999},
      {"nothing", 50, 1000, 0.0f, 50},
      {"a huge part does not wrap", 1, 1000, 1e30f, 999},
      {"never below the first stage", 1, 1, 0.5f, 0},
  };
  // Half way is 1 + 499.5 cut to 499, so 500. The huge part is first bounded to 1e9, which fits an
  // int, and then lands on 999. In the last case the lower bound gives 1 and the upper one, 1 - 1,
  // brings it to 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Season(c.start, c.max);
    EXPECT_EQ(cloaking->GetCloakingEndStage(c.duration), c.expected);
  }
}

TEST_F(CloakingTest, TheRollSucceedsBelowTheChanceAndAnnouncesItself) {
  int triggered = 0;
  platform::Connection c = cloaking->CloakingTriggeredDelegate.Connect([&] { ++triggered; });
  struct Case {
    double chance;
    float draw;
    bool success;
  } cases[] = {{0, 0.0f, false}, {0.3, 0.29f, true}, {0.3, 0.3f, false}, {1.5, 0.999f, true}};
  int expectedTriggers = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.chance);
    Set(BonusType::CloakedSkipChance, k.chance);
    // The roll compares this draw with the chance. 0.3f widens to slightly more than the double
    // 0.3, and the comparison is strict besides.
    draws = {k.draw};
    EXPECT_EQ(cloaking->RollCloaking(), k.success);
    // The count must stand still on a failed roll.
    expectedTriggers += k.success ? 1 : 0;
    EXPECT_EQ(triggered, expectedTriggers);
  }
}

TEST_F(CloakingTest, ASuccessfulBossKillSkipsNoFurtherThanTheSeasonsBest) {
  Season(1, 1000);
  Set(BonusType::CloakedStageDuration, 1.0);
  Set(BonusType::CloakedSkipChance, 1.0);
  Set(BonusType::CloakedSkipAmount, 5);
  auto skipped = [] { return StageLogicHooks::Get().cloakingStagesSkipped(); };
  EXPECT_EQ(skipped(), 0);  // the talent is not unlocked
  EXPECT_FALSE(cloaking->IsCloaking());
  Unlock(TalentID::Cloaking);
  EXPECT_TRUE(cloaking->IsCloaking());  // stage 1 without a battle
  EXPECT_EQ(skipped(), 5);
  // Far beyond int: the amount is bounded first, then cut to the 1000 - 1 stages that are left.
  Set(BonusType::CloakedSkipAmount, 1e12);
  EXPECT_EQ(cloaking->GetCloakingStagesSkipped(), 999);  // the stage is 1 without a battle
}

TEST_F(CloakingTest, AChangeOfACloakingBonusIsAnnounced) {
  int changes = 0;
  platform::Connection c = cloaking->CloakingBonusesChangedDelegate.Connect([&] { ++changes; });
  Set(BonusType::CloakedSkipChance, 0.2);
  // Not one of the three cloaking bonuses, so it must not be passed on.
  Set(BonusType::AllDamage, 2);
  EXPECT_EQ(changes, 1);
}

TEST_F(CloakingTest, TheDeviceShowsWhileCloakingHoldsAndJoltsOnEverySuccess) {
  Season(1, 1000);
  Set(BonusType::CloakedStageDuration, 0.5);
  Unlock(TalentID::Cloaking);
  CloakDevice* device =
      platform::Templates::Instantiate("Prefabs/CloakDevice")->GetComponent<CloakDevice>();
  engine_.Step();  // it starts and looks
  EXPECT_TRUE(device->IsShowing);
  EXPECT_TRUE(device->deviceParent->activeSelf());
  EXPECT_EQ(device->spriteList.size(), 7u);
  Set(BonusType::CloakedSkipChance, 2);
  draws = {0.5f};
  ASSERT_TRUE(cloaking->RollCloaking());
  EXPECT_EQ(device->TriggerCount(), 1);
  // Past the end stage: the next stage change hides it.
  talents.clear();
  // The device ignores the number and asks Cloaking again, which now finds the talent locked.
  GameEvents::StageChanged().Invoke(501);
  EXPECT_FALSE(device->IsShowing);
  // Outlasts the 0.4 s fade, after which the parent is switched off.
  Run(1.0);
  EXPECT_FALSE(device->deviceParent->activeSelf());
  // A bonus change looks again.
  Unlock(TalentID::Cloaking);
  // Reaches the device through CloakingBonusesChangedDelegate, with no stage change.
  Set(BonusType::CloakedStageDuration, 0.6);
  EXPECT_TRUE(device->IsShowing);
  platform::GameObject::DestroyImmediate(device->gameObject());
}

}  // namespace
