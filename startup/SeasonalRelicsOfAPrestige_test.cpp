// The seasonal relics a prestige shows it pays, in the loaded play scenes with the shipped
// documents: the steps the prestige earns count once something else raises the seasonal relics
// (a held talent, a held monument, a running event, steps already held), as the game server
// pays them.
#include <gtest/gtest.h>

#include <string>

#include "artifacts/SeasonalArtifactModel.h"
#include "battle/stage/StageLogicController.h"
#include "events/seasons/ScheduledEventModel.h"
#include "foundation/DateTime.h"
#include "foundation/GameFacts.h"
#include "platform/net/Json.h"
#include "prestige/PrestigeHooks.h"
#include "prestige/PrestigeModel.h"
#include "skilltree/SkillTreeModel.h"
#include "startup/StartupTestSupport.h"
#include "testing/HookSnapshot.h"

namespace {

class SeasonalRelicsOfAPrestigeTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_TRUE(LoadRealScenes());
  }
  void TearDown() override {
    if (ScheduledEventModel* events = ScheduledEventModel::instance()) {
      events->ClearBonuses();
      events->ParseEventInfo(platform::Json::object());
    }
    hooks_.Restore();
    StartupTest::TearDown();
  }
  testing_support::HookSnapshot<PrestigeHooks> hooks_;
};

// A monument as the server lists it.
platform::Json Monument(const char* id, double level) {
  return platform::Json{{"artifact_id", id},        {"level", level},
                        {"relics_spent", 0},        {"enchantment_level", 0},
                        {"disenchantment_date", nullptr}, {"is_favourite", false}};
}

TEST_F(SeasonalRelicsOfAPrestigeTest, TheStepsAPrestigeEarnsCountOnceABonusCounts) {
  PrestigeModel* prestige = PrestigeModel::instance();
  StageLogicController* stages = StageLogicController::instance();
  ASSERT_NE(prestige, nullptr);
  ASSERT_NE(stages, nullptr);
  // The player's season runs on its third day; the run reached the stage whose base is ten.
  GameFacts::Get().isPlayerSeasonActive = [] { return true; };
  PrestigeHooks::Get().daysInSeason = [] { return 3; };
  // A player who prestiged before, as the achievements count it: the events are open to them.
  GameFacts::Get().achievementProgress = [](const std::string&) { return 4.0; };
  prestige->maxPrestigeStageCount = 180000;
  stages->SetCurrentStage(180000);
  ASSERT_EQ(prestige->GetBaseSeasonalRelics(), ZVDouble(10));

  struct Case {
    const char* name;
    int heldSteps;
    TalentID talent;       // held at level 1
    const char* monument;  // held at level 100
    double eventFactor;    // a running event's factor, 0 for none
    double shown;
  } cases[] = {
      {"the first steps alone", 0, TalentID::None, nullptr, 0, 10},
      {"steps held", 5, TalentID::None, nullptr, 0, 11},  // 10 * 1.0053^10 = 10.5
      // 10 * (1 + 0.05 * 100^0.5) * 1.0053^5 = 15.4
      {"a monument of the bonus, first steps", 0, TalentID::None, "SeasonalArtifact6", 0, 16},
      {"a monument of another bonus", 0, TalentID::None, "SeasonalArtifact1", 0, 10},
      {"an event doubling them, first steps", 0, TalentID::None, nullptr, 2, 21},  // 20.5
      // Last: the talent stays held.
      {"Love Potion, first steps", 0, TalentID::LovePotion, nullptr, 0, 12},  // 11.3
  };
  SkillTreeModel* tree = SkillTreeModel::instance();
  SeasonalArtifactModel* monuments = SeasonalArtifactModel::instance();
  ScheduledEventModel* events = ScheduledEventModel::instance();
  ASSERT_NE(tree, nullptr);
  ASSERT_NE(monuments, nullptr);
  ASSERT_NE(events, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prestige->SeasonalRelicMultiplier = c.heldSteps;
    ASSERT_TRUE(prestige->CanReceiveSeasonalRelicMultiplier());
    if (c.talent != TalentID::None) tree->MainSkillTreeBuild().SetTalentLevel(c.talent, 1, true);
    platform::Json list = platform::Json::array();
    if (c.monument) list.push_back(Monument(c.monument, 100));
    monuments->LoadFromServer({{"seasonal_artifact_list", list}});
    if (c.eventFactor > 0) {
      const DateTime now = DateTime::UtcNow();
      events->ParseEventInfo(
          {{"id", "seasonal-relics"},
           {"event_type", "BonusRelics"},
           {"preview_start_date", now.AddHours(-2).ToString("o")},
           {"start_date", now.AddHours(-1).ToString("o")},
           {"end_date", now.AddHours(5).ToString("o")},
           {"bonuses", {{"SeasonalRelicsFromPrestige", c.eventFactor}}}});
      events->RefreshBonuses();
      ASSERT_TRUE(events->IsBonusActive(BonusType::SeasonalRelicsFromPrestige));
    }

    EXPECT_EQ(static_cast<double>(
                  prestige->GetTotalPrestigeRewardValue(PrestigeRewardType::SeasonalRelics)),
              c.shown);

    if (c.eventFactor > 0) {
      events->ClearBonuses();
      events->ParseEventInfo(platform::Json::object());
    }
  }
}

}  // namespace
