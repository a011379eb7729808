// The goals through the real loading and play scenes: the models stand in the play scene and
// answer the other folders, the sword master's taps count, the player tab's hook opens the
// panel whose row collects a tier once, the calendar's HUD button is attached, and a milestone
// collect goes out and its reply installs the next milestone; the daily page's collectible rows
// count the fairies of today; the long lists scroll, under a finger too.
#include <gtest/gtest.h>

#include "achievements/AchievementModel.h"
#include "achievements/DailyRewardModel.h"
#include "achievements/MilestoneModel.h"
#include "achievements/ui/AchievementScreens.h"
#include "achievements/ui/DailyCollectibleRows.h"
#include "battle/swordmaster/PlayerController.h"
#include "fairies/FairyController.h"
#include "foundation/GameFacts.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiEventSystem.h"
#include "player/screens/PlayerScreensHooks.h"
#include "server/ServerVarsModel.h"
#include "testing/HookSnapshot.h"
#include "startup/StartupTestSupport.h"
#include "ui/HUD.h"
#include "ui/PageSwitcher.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"

namespace {

class AchievementWiringTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_TRUE(LoadRealScenes());
    achievements = AchievementModel::instance();
    ASSERT_NE(achievements, nullptr);
  }
  template <typename P>
  P* Open() {
    for (const auto& handle : PanelModel::allPanels()) {
      if (auto* found = dynamic_cast<P*>(handle.Get())) return found;
    }
    return nullptr;
  }
  AchievementModel* achievements = nullptr;
};

TEST_F(AchievementWiringTest, TheModelsStandInThePlaySceneAndCountTheSwordMastersTaps) {
  ASSERT_NE(DailyRewardModel::instance(), nullptr);
  ASSERT_NE(MilestoneModel::instance(), nullptr);
  EXPECT_GE(GameFacts::Get().achievementProgress("TapCount"), 0) << "the achievements answer";
  const double before = GameFacts::Get().achievementProgress("TapCount");
  PlayerController* player = PlayerController::instance();
  ASSERT_NE(player, nullptr);
  player->PlayerTapDelegate.Invoke({0, 0, 0});
  EXPECT_EQ(GameFacts::Get().achievementProgress("TapCount"), before + 1);
  HUD* hud = HUD::instance();
  ASSERT_NE(hud, nullptr);
  ASSERT_NE(hud->dailyRewardButton.Get(), nullptr);
  EXPECT_NE(hud->dailyRewardButton.Get()->GetComponent<DailyRewardButton>(), nullptr);
}

TEST_F(AchievementWiringTest, ThePlayerTabsHookOpensThePanelWhoseRowCollectsATierOnce) {
  GameFacts::Get().addAchievementProgress("MonsterKill", 10);
  PlayerScreensHooks::Get().openAchievementPanel(-1);
  auto* panel = Open<AchievementPanelScript>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->activePage, 2) << "only tiers wait: the progression page";
  AchievementListItem* row = panel->allAchievementItems[AchievementType::MonsterKill].Get();
  ASSERT_NE(row, nullptr);
  const int before = achievements->TotalDiamondsCollected();
  const int reward = achievements->GetCurrentTierDiamondReward(AchievementType::MonsterKill);
  row->collectButton.Get()->Click();
  row->collectButton.Get()->Click();
  EXPECT_EQ(achievements->TotalDiamondsCollected(), before + reward) << "a tier pays once";
  EXPECT_EQ(achievements->FindAchievement(AchievementType::MonsterKill)->tier, 1);
}

// A tab's tap shows its page alone and takes the active colours, the other two the inactive
// ones (every tab was drawn alike, so nothing said which page showed); leaving the daily page
// marks its new tasks seen.
TEST_F(AchievementWiringTest, ATappedTabShowsItsPageAndAloneTakesTheActiveColours) {
  PlayerScreensHooks::Get().openAchievementPanel(2);
  auto* panel = Open<AchievementPanelScript>();
  ASSERT_NE(panel, nullptr);
  engine.Step();
  const platform::Color active = ZVTool::TryParseHtmlString(ZVConst::COLORHEX_TAB_BG_ACTIVE);
  const platform::Color inactive = ZVTool::TryParseHtmlString(ZVConst::COLORHEX_TAB_BG_INACTIVE);
  for (int tapped : {0, 1, 2, 0}) {
    SCOPED_TRACE(tapped);
    panel->tabs[tapped].Get()->Click();
    engine.Step();
    EXPECT_EQ(panel->activePage, tapped);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(panel->pages[i].Get()->activeSelf(), i == tapped) << "page " << i;
      const platform::Sprite* look = panel->tabs[i].Get()->GetComponent<platform::Sprite>();
      ASSERT_NE(look, nullptr);
      EXPECT_EQ(look->color, i == tapped ? active : inactive) << "tab " << i;
    }
  }
}

// Every goal has a row and a day has many tasks, more than a page holds: each list opens at its
// first row and scrolls down to its last, which a player could not reach before.
TEST_F(AchievementWiringTest, BothListPagesScrollFromTheirFirstRowToTheirLast) {
  testing_support::ValueSnapshot vars{ServerVarsModel::unlockStageDailyAchievements};
  ServerVarsModel::unlockStageDailyAchievements = 0;
  achievements->UpdateAchievementProgressFromServerResponse(platform::Json::parse(
      R"([{"daily_achievement":"KillGorak","accomplished":0},
          {"daily_achievement":"KillGorakBoss","accomplished":0},
          {"daily_achievement":"KillRadeduvoze","accomplished":0},
          {"daily_achievement":"Tap","accomplished":0},
          {"daily_achievement":"FairyReward","accomplished":0},
          {"daily_achievement":"Pet","accomplished":0},
          {"daily_achievement":"PetLightning","accomplished":0},
          {"daily_achievement":"CriticalStrike","accomplished":0},
          {"daily_achievement":"WatchVideos","accomplished":0}])"));
  PlayerScreensHooks::Get().openAchievementPanel(2);
  auto* panel = Open<AchievementPanelScript>();
  ASSERT_NE(panel, nullptr);
  engine.Step();
  ASSERT_FALSE(panel->allAchievementItems.empty());
  ASSERT_EQ(panel->allDailyAchievementItems.size(), 9u);
  struct Case {
    const char* name;
    int page;
    platform::GameObject* content;
    platform::Component* first;
    platform::Component* last;
  };
  const Case cases[] = {
      {"progression", 2, panel->progressContent.Get(),
       panel->allAchievementItems.begin()->second.Get(),
       panel->allAchievementItems.rbegin()->second.Get()},
      {"daily", 0, panel->dailyContent.Get(),
       panel->allDailyAchievementItems[DailyAchievementType::KillGorak].Get(),
       panel->allDailyAchievementItems[DailyAchievementType::WatchVideos].Get()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.content, nullptr);
    ASSERT_NE(c.first, nullptr);
    ASSERT_NE(c.last, nullptr);
    panel->SelectPage(c.page);
    auto* view = c.content->GetComponentInParent<platform::ScrollView>();
    ASSERT_NE(view, nullptr);
    auto inView = [&](platform::Component* row) {
      const platform::Vector3 at =
          view->transform()->InverseTransformPoint(row->transform()->position());
      return view->ViewBounds().Contains(at.x, at.y);
    };
    EXPECT_TRUE(inView(c.first)) << "the list opens at its top";
    EXPECT_FALSE(inView(c.last)) << "the rows run past the page";
    view->SetVerticalNormalizedPosition(0);
    EXPECT_TRUE(inView(c.last)) << "scrolled to the bottom, the last row shows";
    EXPECT_FALSE(inView(c.first));
  }
}

// A finger on the list, moved up the screen, carries the rows up with it.
TEST_F(AchievementWiringTest, AFingerDraggedUpTheProgressionListScrollsItsRows) {
  ScreenBlocker::Reset();  // the unanswered registration's block
  GameFacts::Get().addAchievementProgress("MonsterKill", 10);
  PlayerScreensHooks::Get().openAchievementPanel(2);
  auto* panel = Open<AchievementPanelScript>();
  ASSERT_NE(panel, nullptr);
  engine.RunFor(1.0, 1.0 / 60);  // the panel's opening
  platform::GameObject* content = panel->progressContent.Get();
  ASSERT_NE(content, nullptr);
  auto* view = content->GetComponentInParent<platform::ScrollView>();
  ASSERT_NE(view, nullptr);
  platform::Camera* camera = nullptr;
  for (platform::Camera* c : platform::Camera::allCameras()) {
    if (c->Sees(view->gameObject()->layer())) camera = c;
  }
  ASSERT_NE(camera, nullptr);
  const platform::Vector3 at = camera->WorldToScreenPoint(view->transform()->position());
  const platform::Vector2 start{at.x, at.y};
  platform::Selectable* hit = platform::UiEventSystem::Raycast(start);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit, view) << "between the rows the finger lands on the list, not the box behind";
  // A row's button still takes its own tap.
  AchievementListItem* first = panel->allAchievementItems[AchievementType::MonsterKill].Get();
  ASSERT_NE(first, nullptr);
  platform::Button* collect = first->collectButton.Get();
  ASSERT_NE(collect, nullptr);
  const platform::Vector3 on = camera->WorldToScreenPoint(collect->transform()->position());
  ASSERT_TRUE(collect->interactable) << "a tier waits to be collected";
  EXPECT_EQ(platform::UiEventSystem::Raycast({on.x, on.y}), collect);
  platform::UiEventSystem::PointerDown(0, start);
  for (int i = 1; i <= 10; ++i) {
    platform::UiEventSystem::PointerMove(0, {start.x, start.y + 20.0f * static_cast<float>(i)});
    engine.Step();
  }
  platform::UiEventSystem::PointerUp(0, {start.x, start.y + 200.0f});
  engine.RunFor(0.5, 1.0 / 60);
  EXPECT_LT(view->verticalNormalizedPosition(), 0.99f) << "the rows moved up";
}

TEST_F(AchievementWiringTest, AMilestoneCollectGoesOutAndItsReplyInstallsTheNext) {
  MilestoneModel* milestones = MilestoneModel::instance();
  milestones->ParseMilestonesData(
      {{"main_game_milestones",
        {{"current_milestone",
          {{"milestone_index", 1},
           {"objectives", {{"TapXTimes", {{"accomplished", 1}, {"completion_requirement", 1}}}}},
           {"reward_string", "Diamonds:5"}}}}}});
  ASSERT_TRUE(milestones->IsMilestoneCollectable());
  transport->pending.clear();
  bool done = false;
  milestones->CollectMilestone([&](bool ok) { done = ok; }, -1);
  ASSERT_TRUE(transport->Answer(
      "/milestones/collect", 200,
      R"({"rewards":[],"main_game_milestones":{"current_milestone":{"milestone_index":2,
          "objectives":{"TapXTimes":{"accomplished":0,"completion_requirement":50}}},
          "milestone_indexes":[{"index":1,"infodocs":"MilestoneInfo"}],
          "last_collected_milestone_advanced_start":5}})"));
  EXPECT_TRUE(done);
  ASSERT_NE(milestones->CurrentMilestone(), nullptr);
  EXPECT_EQ(milestones->CurrentMilestone()->Index(), 2);
  EXPECT_EQ(milestones->AdvancedStart, 5);
  EXPECT_EQ(milestones->collectedCount, 1);
}

TEST_F(AchievementWiringTest, TheDailyCollectibleRowsCountTodaysFairiesUpToTheirCap) {
  testing_support::ValueSnapshot vars{ServerVarsModel::unlockStageDailyAchievements,
                                      ServerVarsModel::fairyDiamondMaxDailyCount,
                                      ServerVarsModel::fairyPerkMaxDailyCount};
  ServerVarsModel::unlockStageDailyAchievements = 0;
  ServerVarsModel::fairyDiamondMaxDailyCount = 5;
  ServerVarsModel::fairyPerkMaxDailyCount = 0;
  achievements->UpdateAchievementProgressFromServerResponse(platform::Json::parse(
      R"([{"daily_achievement":"DiamondFairies","accomplished":0},
          {"daily_achievement":"PerkFairy","accomplished":0},
          {"daily_achievement":"DailyEquipment","accomplished":0},
          {"daily_achievement":"Tap","accomplished":3}])"));
  PlayerScreensHooks::Get().openAchievementPanel(0);
  auto* panel = Open<AchievementPanelScript>();
  ASSERT_NE(panel, nullptr);
  engine.Step();
  EXPECT_EQ(panel->allDailyAchievementItems.count(DailyAchievementType::DiamondFairies), 0u)
      << "the collectible kinds have their own rows, not task rows";
  ASSERT_EQ(panel->allDailyAchievementItems.count(DailyAchievementType::Tap), 1u);
  // A row made once the panel is open is drawn by the panel's camera, its texts and button too.
  AchievementDailyListItem* tap = panel->allDailyAchievementItems[DailyAchievementType::Tap].Get();
  ASSERT_NE(tap, nullptr);
  EXPECT_EQ(tap->descText->gameObject()->layer(), panel->gameObject()->layer());
  EXPECT_EQ(tap->collectButton->gameObject()->layer(), panel->gameObject()->layer());
  auto* diamonds =
      platform::GameObject::FindObjectOfType<DailyCollectibleDiamondFairyListItem>(true);
  auto* perks = platform::GameObject::FindObjectOfType<DailyCollectibleFatFairyListItem>(true);
  ASSERT_NE(diamonds, nullptr);
  ASSERT_NE(perks, nullptr);
  EXPECT_TRUE(diamonds->gameObject()->activeInHierarchy());
  EXPECT_FALSE(diamonds->isComplete);
  FairyController* fairies = FairyController::instance();
  ASSERT_NE(fairies, nullptr);
  fairies->counters.SetDiamonds(7, fairies->Caps(), true);
  EXPECT_EQ(platform::RichText::StripTags(diamonds->progressText->GetText()), "5 / 5")
      << "seven caught, five counted";
  EXPECT_TRUE(diamonds->isComplete);
  EXPECT_FLOAT_EQ(diamonds->progress, 1.0f);
  // A total of nothing: no progress, yet complete.
  EXPECT_EQ(platform::RichText::StripTags(perks->progressText->GetText()), "0 / 0");
  EXPECT_FLOAT_EQ(perks->progress, 0.0f);
  EXPECT_TRUE(perks->isComplete);
  // Without the alchemy event a finished row only looks finished: no collect area.
  EXPECT_FALSE(diamonds->collectRewardContainer->activeSelf());
  EXPECT_EQ(diamonds->background->color.r, diamonds->completedBackgroundColor.r);
}

}  // namespace
