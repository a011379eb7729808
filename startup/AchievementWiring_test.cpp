// The goals through the real loading and play scenes: the models stand in the play scene and
// answer the other folders, the sword master's taps count, the player tab's hook opens the
// panel whose row collects a tier once, the calendar's HUD button is attached, and a milestone
// collect goes out and its reply installs the next milestone; the daily page's collectible rows
// count the fairies of today; the long lists scroll, under a finger too; the tier and daily rows
// show their status, stars and bars.
#include <gtest/gtest.h>

#include "achievements/AchievementEventHooks.h"
#include "achievements/AchievementInfo.h"
#include "achievements/AchievementModel.h"
#include "achievements/DailyRewardModel.h"
#include "achievements/MilestoneModel.h"
#include "achievements/ui/AchievementScreens.h"
#include "achievements/ui/DailyCollectibleRows.h"
#include "battle/swordmaster/PlayerController.h"
#include "data/LocalizationModel.h"
#include "fairies/FairyController.h"
#include "fairies/FairyDraw.h"
#include "foundation/GameFacts.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/Transform.h"
#include "platform/net/Json.h"
#include "platform/services/FakeRewardedAds.h"
#include "platform/services/Services.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiEventSystem.h"
#include "player/screens/PlayerScreensHooks.h"
#include "skills/ui/PerkListItemScript.h"
#include "server/ServerVarsModel.h"
#include "testing/HookSnapshot.h"
#include "startup/ScreenReview.h"
#include "startup/StartupTestSupport.h"
#include "testing/ScreenPress.h"
#include "ui/HUD.h"
#include "ui/PageSwitcher.h"
#include "ui/RewardedVideoButton.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"

namespace {

class AchievementWiringTest : public startup_test::StartupTest {
 protected:
  platform::Connection pressWidgets_;
  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_TRUE(LoadRealScenes());
    // Fingers reach the widgets; the start-up's requests this test leaves unanswered would keep
    // the screen blocked: lifted, as their answers would.
    pressWidgets_ = platform::UiEventSystem::Attach(engine.engine());
    ScreenBlocker::Reset();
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

// The panel opened on any page shows that page alone under its active tab; opened on the first
// page it showed all three at once, one list over the other.
TEST_F(AchievementWiringTest, ThePanelOpenedOnAPageShowsThatPageAlone) {
  const platform::Color active = ZVTool::TryParseHtmlString(ZVConst::COLORHEX_TAB_BG_ACTIVE);
  for (int opened : {0, 1, 2}) {
    SCOPED_TRACE(opened);
    PlayerScreensHooks::Get().openAchievementPanel(opened);
    auto* panel = Open<AchievementPanelScript>();
    ASSERT_NE(panel, nullptr);
    engine.Step();
    EXPECT_EQ(panel->activePage, opened);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(panel->pages[i].Get()->activeSelf(), i == opened) << "page " << i;
    }
    EXPECT_EQ(panel->tabs[opened].Get()->GetComponent<platform::Sprite>()->color, active);
    panel->PerformClose();
    engine.RunFor(1.0, 1.0 / 60);
    ASSERT_EQ(Open<AchievementPanelScript>(), nullptr) << "closed before the next opening";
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
  ASSERT_TRUE(SignIn("player-123456", "CODE1"));
  transport->pending.clear();
  bool done = false;
  milestones->CollectMilestone([&](bool ok) { done = ok; }, -1);
  // The server judges the objectives from the counts the sync reports: one goes first.
  EXPECT_EQ(transport->Count("/milestones/collect"), 0) << "the collect waits for the sync";
  ASSERT_TRUE(transport->Answer("/player/sync", 200, "{}"));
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

// The day's progress from the server carries its counts of diamond and perk fairies: a device
// that lost its own (a save from the server loaded) draws no fat fairy past the day's cap.
TEST_F(AchievementWiringTest, TheDaysProgressGivesTheFairiesTheServersCounts) {
  FairyController* fairies = FairyController::instance();
  ASSERT_NE(fairies, nullptr);
  struct Case {
    const char* why;
    const char* list;
    int perks, diamonds;
    bool fatDrawn;
  };
  const Case cases[] = {
      {"today's perk fairy caught",
       R"([{"daily_achievement":"PerkFairy","accomplished":1},
           {"daily_achievement":"DiamondFairies","accomplished":3}])",
       ServerVarsModel::fairyPerkMaxDailyCount, 3, false},
      {"a new day", R"([{"daily_achievement":"PerkFairy","accomplished":0},
                        {"daily_achievement":"DiamondFairies","accomplished":0}])",
       0, 0, true},
      {"no fairy entries keep the counts", R"([{"daily_achievement":"Tap","accomplished":3}])", 0,
       0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    transport->pending.clear();
    achievements->FetchDailyAchievementProgressFromServer(false, false);
    ASSERT_TRUE(transport->Answer("/rewards/daily_achievement/progress", 200,
                                  std::string(R"({"daily_achievements":)") + c.list + "}"));
    EXPECT_EQ(fairies->counters.Perks(), c.perks);
    EXPECT_EQ(fairies->counters.Diamonds(), c.diamonds);
    EXPECT_EQ(FairyDraw::ChoosePath(0.0, fairies->RollFacts(false)) == FairyPath::Fat,
              c.fatDrawn);
  }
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

// A tier row by its goal's status: the button's look and label, the check mark, the new mark,
// the finished colours, the stars lit up to the tier and the bar's share; a finished ladder
// reads its lifetime count with every star lit.
TEST_F(AchievementWiringTest, ATierRowShowsItsStatusItsStarsAndItsBar) {
  PlayerScreensHooks::Get().openAchievementPanel(2);
  auto* panel = Open<AchievementPanelScript>();
  ASSERT_NE(panel, nullptr);
  AchievementListItem* row = panel->allAchievementItems[AchievementType::MonsterKill].Get();
  ASSERT_NE(row, nullptr);
  AchievementInfo* info = achievements->GetAchievmentInfo(AchievementType::MonsterKill);
  ASSERT_NE(info, nullptr);
  const int tiers = info->TierCount();
  ASSERT_GE(tiers, 3);
  ASSERT_EQ(static_cast<int>(row->stars.size()), tiers) << "a star per tier";
  const double r1 = static_cast<double>(info->requirement[1]);
  const double last = static_cast<double>(info->requirement.back());
  const platform::Color finishedInk =
      ZVTool::TryParseHtmlString(ZVConst::COLORHEX_TAB_TEXT_INACTIVE);
  struct Case {
    const char* name;
    AchievementStatus status;
    int tier;
    double progress;
    bool buttonShown, enabled;
    const char* sprite;
    const char* label;
    bool check, isNew, finished;
    float slider;
  };
  const Case cases[] = {
      {"unavailable", AchievementStatus::Unavailable, 0, 0, true, false,
       "buttonDisabledBig-9slice", "REWARD", false, false, false, 0.0f},
      {"half way to the second tier", AchievementStatus::InProgress, 1, r1 / 2, true, false,
       "buttonDisabledBig-9slice", "REWARD", false, false, false, 0.5f},
      {"past the second tier, to be collected", AchievementStatus::ToBeCollected, 1, r1 * 3, true,
       true, "buttonGreenBig-9slice", "COLLECT", false, true, false, 1.0f},
      {"every tier collected", AchievementStatus::Completed, tiers, last * 2, false, false, nullptr,
       nullptr, true, false, true, 1.0f},
      {"read back to the start from a restored save", AchievementStatus::InProgress, 0, 0, true, false,
       "buttonDisabledBig-9slice", "REWARD", false, false, false, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    info->tier = c.tier;
    info->status = c.status;
    info->progress = c.progress;
    row->UpdateListItem();
    platform::Button* button = row->collectButton.Get();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->gameObject()->activeSelf(), c.buttonShown);
    if (c.buttonShown) {
      EXPECT_EQ(button->interactable, c.enabled);
      EXPECT_EQ(row->rewardButtonBG->spriteName(), c.sprite);
      EXPECT_EQ(row->rewardText->GetText(), LocalizationModel::GetLocalizedString(c.label));
      EXPECT_EQ(row->rewardAmountText->GetText(),
                std::string(ZVConst::TEXT_SPRITE_DIAMOND()) +
                    std::to_string(info->GetCurrentTierDiamondReward()));
    }
    EXPECT_EQ(row->checkmarkGroup->activeSelf(), c.check);
    EXPECT_EQ(row->newIcon->activeSelf(), c.isNew);
    EXPECT_EQ(row->background->color == AchievementRowColors::For(true).background, c.finished);
    EXPECT_EQ(row->descText->label()->color == finishedInk, c.finished);
    int lit = 0;
    for (int i = 0; i < tiers; ++i) {
      const bool on = row->stars[static_cast<size_t>(i)]->IsLit();
      EXPECT_EQ(on, i < c.tier) << "star " << i;
      lit += on ? 1 : 0;
    }
    EXPECT_EQ(lit, std::min(c.tier, tiers));
    EXPECT_NEAR(row->SliderValue(), c.slider, 1e-4);
    const std::string progress = platform::RichText::StripTags(row->progressText->GetText());
    if (c.status == AchievementStatus::Completed) {
      EXPECT_EQ(progress, LocalizationModel::GetLocalizedString("LIFETIME") + ": " +
                              ZVTool::ShowDoubleInShortString(info->progress));
    } else {
      EXPECT_EQ(progress, ZVTool::ShowDoubleInShortString(info->progress) + " / " +
                              ZVTool::ShowDoubleInShortString(info->GetCurrentTierRequirement()))
          << "the raw count, which may run past the tier";
    }
  }
}

// Collecting the ladder's last tier through the row's button turns it into the lifetime row:
// the button goes, the check mark shows and every star is lit.
TEST_F(AchievementWiringTest, CollectingTheLastTierLeavesTheLifetimeRowWithItsCheckMark) {
  AchievementInfo* info = achievements->GetAchievmentInfo(AchievementType::MonsterKill);
  ASSERT_NE(info, nullptr);
  const int tiers = info->TierCount();
  info->tier = tiers - 1;
  info->progress = info->requirement.back();
  info->status = AchievementStatus::ToBeCollected;
  PlayerScreensHooks::Get().openAchievementPanel(2);
  auto* panel = Open<AchievementPanelScript>();
  ASSERT_NE(panel, nullptr);
  AchievementListItem* row = panel->allAchievementItems[AchievementType::MonsterKill].Get();
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(row->newIcon->activeSelf());
  EXPECT_FALSE(row->stars.back()->IsLit());
  row->collectButton.Get()->Click();
  EXPECT_EQ(info->status, AchievementStatus::Completed);
  EXPECT_EQ(row->achievementStatus, AchievementStatus::Completed);
  EXPECT_FALSE(row->collectButton->gameObject()->activeSelf());
  EXPECT_TRUE(row->checkmarkGroup->activeSelf());
  EXPECT_FALSE(row->newIcon->activeSelf());
  for (const auto& star : row->stars) EXPECT_TRUE(star->IsLit());
  EXPECT_TRUE(platform::RichText::StripTags(row->progressText->GetText())
                  .starts_with(LocalizationModel::GetLocalizedString("LIFETIME")));
}

// A day's task row by its status: the button grey until the task is done, green while it waits,
// gone behind the check mark once collected, in the finished colours; the bar follows the count.
TEST_F(AchievementWiringTest, ADailyRowShowsItsStatusAndItsBar) {
  testing_support::ValueSnapshot vars{ServerVarsModel::unlockStageDailyAchievements};
  ServerVarsModel::unlockStageDailyAchievements = 0;
  achievements->UpdateAchievementProgressFromServerResponse(
      platform::Json::parse(R"([{"daily_achievement":"Tap","accomplished":0}])"));
  PlayerScreensHooks::Get().openAchievementPanel(0);
  auto* panel = Open<AchievementPanelScript>();
  ASSERT_NE(panel, nullptr);
  AchievementDailyListItem* row = panel->allDailyAchievementItems[DailyAchievementType::Tap].Get();
  ASSERT_NE(row, nullptr);
  DailyAchievementTracker& tracker = achievements->currentDailyAchievements.at(DailyAchievementType::Tap);
  const int total = tracker.Requirement();
  ASSERT_GE(total, 2);
  struct Case {
    const char* name;
    AchievementStatus status;
    int progress;
    bool buttonShown, enabled;
    const char* sprite;
    const char* label;
    bool check, finished;
    float slider;
  };
  const Case cases[] = {
      {"not started", AchievementStatus::InProgress, 0, true, false, "buttonDisabledBig-9slice",
       "REWARD", false, false, 0.0f},
      {"half done", AchievementStatus::InProgress, total / 2, true, false,
       "buttonDisabledBig-9slice", "REWARD", false, false,
       static_cast<float>(total / 2) / static_cast<float>(total)},
      {"done, to be collected", AchievementStatus::ToBeCollected, total, true, true,
       "buttonGreenBig-9slice", "COLLECT", false, false, 1.0f},
      {"collected", AchievementStatus::Completed, total, false, false, nullptr, nullptr, true,
       true, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tracker.Progress = c.progress;
    tracker.status = c.status;
    row->UpdateListItem();
    platform::Button* button = row->collectButton.Get();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->gameObject()->activeSelf(), c.buttonShown);
    if (c.buttonShown) {
      EXPECT_EQ(button->interactable, c.enabled);
      EXPECT_EQ(row->rewardButtonBG->spriteName(), c.sprite);
      EXPECT_EQ(row->rewardText->GetText(), LocalizationModel::GetLocalizedString(c.label));
      EXPECT_FALSE(row->rewardAmountText->GetText().empty()) << "the reward";
    }
    EXPECT_EQ(row->isReadyToCollect, c.progress == total);
    EXPECT_EQ(row->checkmarkGroup->activeSelf(), c.check);
    EXPECT_EQ(row->background->color == AchievementRowColors::For(true).background, c.finished);
    EXPECT_NEAR(row->SliderValue(), c.slider, 1e-4);
    EXPECT_EQ(platform::RichText::StripTags(row->progressText->GetText()),
              std::to_string(c.progress) + " / " + std::to_string(total));
  }
}

// While the alchemy event runs each daily row's button carries the ingredients its collect also
// pays, the video task's on its video button; one sticker however often the row redraws, and the
// event's news redraws the rows, so the sticker goes once the event ends.
TEST_F(AchievementWiringTest, ADailyRowCarriesTheIngredientStickerWhileTheAlchemyEventRuns) {
  testing_support::HookSnapshot<AchievementEventHooks> hooks;
  testing_support::ValueSnapshot vars{ServerVarsModel::unlockStageDailyAchievements};
  ServerVarsModel::unlockStageDailyAchievements = 0;
  auto running = std::make_shared<bool>(true);
  auto news = std::make_shared<platform::Event<>>();
  AchievementEventHooks::Get().isAlchemyEventRunning = [running] { return *running; };
  AchievementEventHooks::Get().connectEventInfoUpdated = [news](std::function<void()> heard) {
    return news->Connect(std::move(heard));
  };
  AchievementEventHooks::Get().createIngredientSticker = [](platform::GameObject* holder,
                                                            const std::string& amount) {
    return platform::GameObject::Create("Sticker" + amount, holder);
  };
  achievements->UpdateAchievementProgressFromServerResponse(platform::Json::parse(
      R"([{"daily_achievement":"Tap","accomplished":0},
          {"daily_achievement":"WatchVideos","accomplished":0}])"));
  PlayerScreensHooks::Get().openAchievementPanel(0);
  auto* panel = Open<AchievementPanelScript>();
  ASSERT_NE(panel, nullptr);
  AchievementDailyListItem* tap = panel->allDailyAchievementItems[DailyAchievementType::Tap].Get();
  AchievementDailyListItem* video =
      panel->allDailyAchievementItems[DailyAchievementType::WatchVideos].Get();
  ASSERT_NE(tap, nullptr);
  ASSERT_NE(video, nullptr);
  const std::string name = "Sticker" + std::to_string(ServerVarsModel::dailyCollectablesIngredients);
  struct Case {
    const char* name;
    AchievementDailyListItem* row;
    platform::GameObject* holder;
  };
  const Case cases[] = {{"a task", tap, tap->alchemyStickerHolderRewardButton.Get()},
                        {"the video task", video, video->alchemyStickerHolderVideoButton.Get()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.holder, nullptr);
    c.row->UpdateListItem();
    c.row->UpdateListItem();
    engine.Step();
    platform::GameObject* sticker = c.row->alchemyEventCurrencySticker.Get();
    ASSERT_NE(sticker, nullptr);
    EXPECT_EQ(sticker->name(), name) << "the ingredients a collect pays";
    EXPECT_EQ(sticker->transform()->parent(), c.holder->transform());
    EXPECT_EQ(c.holder->transform()->children().size(), 1u) << "one sticker";
  }
  *running = false;
  news->Invoke();
  engine.Step();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.row->alchemyEventCurrencySticker.Get(), nullptr);
    EXPECT_TRUE(c.holder->transform()->children().empty());
  }
  // The rows go before the event the hook connected them to.
  panel->PerformClose();
  engine.RunFor(1.0, 1.0 / 60);
}

// The login calendar names each day's prize as the player reads it (the shipped calendar: day 1
// ten diamonds, day 3 a perk, day 5 a gold rain shown as a perk, day 6 a skill point), marks the
// days collected, shows nothing unfinished, and its collect button asks the server, whose reply
// moves the calendar on a day.
TEST_F(AchievementWiringTest, TheCalendarNamesItsPrizesAndItsCollectButtonCollects) {
  DailyRewardModel* daily = DailyRewardModel::instance();
  ASSERT_NE(daily, nullptr);
  const DateTime now = ZVTime::currentTimeUTC();
  daily->dailyRewardDateLastCollected = now.AddDays(-1);
  daily->SetDailyRewardDayNumberToShow(2);
  DailyRewardPanelScript* panel = PanelFactory::CreateDailyRewardPanel({});
  ASSERT_NE(panel, nullptr);
  engine.Step(30);
  ScreenBlocker::Reset();
  ASSERT_EQ(panel->slots.size(), static_cast<size_t>(DailyRewardModel::NUMBER_OF_DAYS));
  auto L = [](const char* id) { return LocalizationModel::GetLocalizedString(id); };
  struct Case {
    int day;
    std::string reward;
    bool collected;
  };
  const Case cases[] = {{1, "10", true}, {3, L("PERK"), false}, {5, L("PERK"), false}, {6, L("SKILL"), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day);
    DailyRewardSlot* slot = panel->slots[static_cast<size_t>(c.day - 1)].Get();
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->rewardInfo.Get()->GetText(), c.reward);
    EXPECT_EQ(slot->checkMarkSpriteObject.Get()->activeSelf(), c.collected);
  }
  for (const platform::ScreenFinding& f : ScreenReview::CheckNow(540, 960)) {
    if (f.widget.find("DailyRewardPanel") != std::string::npos) ADD_FAILURE() << f.Describe();
  }
  EXPECT_PRESS(engine, panel->collectButton.Get());
  ASSERT_EQ(transport->Count("/rewards/collect"), 1);
  ASSERT_TRUE(transport->Answer("/rewards/collect", 200,
                                platform::Json{{"did_collect", true},
                                               {"rewards", platform::Json::array()},
                                               {"last_collected", now.ToString("s")},
                                               {"num_days", 3}}
                                    .dump()));
  engine.Step(2);
  EXPECT_EQ(daily->DailyRewardDayNumberToShow(), 3);
  EXPECT_TRUE(panel->slots[1].Get()->checkMarkSpriteObject.Get()->activeSelf()) << "day 2 collected";
  EXPECT_EQ(daily->GetCollected(), DailyRewardState::COLLECTED_TODAY);
}

// A press on another day selects it to show its prize; collect then only brings the selection
// back to today, and the next collect asks the server. Past the first week the calendar says
// the prizes go on from day 8; a missed day starts it over without that line.
TEST_F(AchievementWiringTest, ThePressedDayIsSelectedAndCollectTakesOnlyToday) {
  DailyRewardModel* daily = DailyRewardModel::instance();
  ASSERT_NE(daily, nullptr);
  const DateTime now = ZVTime::currentTimeUTC();
  daily->dailyRewardDateLastCollected = now.AddDays(-1);
  daily->SetDailyRewardDayNumberToShow(2);
  DailyRewardPanelScript* panel = PanelFactory::CreateDailyRewardPanel({});
  ASSERT_NE(panel, nullptr);
  engine.Step(30);
  ScreenBlocker::Reset();
  auto frameOn = [&](int day) {
    const platform::GameObject* border = panel->slotBorder.Get();
    return border && border->activeInHierarchy() &&
           border->transform()->parent() == panel->SlotOfDay(day)->transform();
  };
  EXPECT_EQ(panel->selectedDay, 2);
  EXPECT_TRUE(frameOn(2));
  EXPECT_PRESS(engine, panel->SlotOfDay(9)->rewardSlotPanelButton.Get());
  EXPECT_EQ(panel->selectedDay, 9);
  EXPECT_TRUE(frameOn(9));
  EXPECT_FALSE(panel->week1Overlay.Get()->activeSelf());
  EXPECT_PRESS(engine, panel->collectButton.Get());
  EXPECT_EQ(transport->Count("/rewards/collect"), 0) << "another day collects nothing";
  EXPECT_EQ(panel->selectedDay, 2);
  EXPECT_TRUE(frameOn(2));
  EXPECT_PRESS(engine, panel->collectButton.Get());
  EXPECT_EQ(transport->Count("/rewards/collect"), 1);
  panel->DestroyPanel();
  engine.Step(2);

  struct Case {
    const char* name;
    int lastCollectedDaysAgo;
    int day;
    bool overlay;
    int selected;
  };
  const Case cases[] = {{"day 13 of a streak", 1, 13, true, 13},
                        {"a day missed after day 13", 3, 13, false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    daily->dailyRewardDateLastCollected = now.AddDays(-c.lastCollectedDaysAgo);
    daily->SetDailyRewardDayNumberToShow(c.day);
    DailyRewardPanelScript* calendar = PanelFactory::CreateDailyRewardPanel({});
    ASSERT_NE(calendar, nullptr);
    engine.Step(2);
    EXPECT_EQ(calendar->week1Overlay.Get()->activeSelf(), c.overlay);
    EXPECT_EQ(calendar->selectedDay, c.selected);
    if (c.overlay) {
      const std::string line = calendar->week1OverlayText.Get()->GetText();
      EXPECT_NE(line.find('8'), std::string::npos) << line;
    }
    calendar->DestroyPanel();
    engine.Step(2);
  }
}

// The help button beside the title explains the three pages and the raid tickets.
TEST_F(AchievementWiringTest, TheHelpButtonExplainsThePages) {
  AchievementPanelScript* panel = PanelFactory::CreateAchievementPanel(0);
  ASSERT_NE(panel, nullptr);
  engine.Step(30);
  ScreenBlocker::Reset();
  EXPECT_PRESS(engine, panel->tutorialBubbleButton.Get());
  engine.Step(2);
  auto* help = PanelModel::FindOpenPanel<AchievementHelpPanelScript>();
  ASSERT_NE(help, nullptr);
  for (const auto* text : {help->progressionText.Get(), help->dailyText.Get(),
                           help->milestoneText.Get(), help->ticketText.Get()}) {
    ASSERT_NE(text, nullptr);
    const std::string shown = platform::RichText::StripTags(text->GetText());
    EXPECT_EQ(shown.find("ACHIEVEMENT_HELP"), std::string::npos) << shown;
    EXPECT_NE(shown.find('\n'), std::string::npos) << "a title over its text: " << shown;
  }
  for (const platform::ScreenFinding& f : ScreenReview::CheckNow(540, 960)) {
    if (f.widget.find("AchievementHelpPanel") != std::string::npos) ADD_FAILURE() << f.Describe();
  }
  help->DestroyPanel();
  panel->DestroyPanel();
  engine.Step(2);
}

// The daily page's banner shows a clan member the raid tickets the day earns the clan; a player
// without a clan is offered one, once clans are open, and its button opens the clan screens.
TEST_F(AchievementWiringTest, TheMoraleBannerShowsTheTicketsOrOffersAClan) {
  testing_support::HookSnapshot<PlayerScreensHooks, PerkScreenHooks> hooks;
  testing_support::ValueSnapshot vars{ServerVarsModel::unlockStageDailyAchievements};
  ServerVarsModel::unlockStageDailyAchievements = 0;
  int clanScreens = 0;
  PerkScreenHooks::Get().openClanMainPanel = [&clanScreens] { ++clanScreens; };
  struct Case {
    const char* name;
    bool inClan, clansOpen;
    bool banner, tickets, join;
  };
  const Case cases[] = {{"in a clan", true, true, true, true, false},
                        {"no clan, clans open", false, true, true, false, true},
                        {"no clan, clans not open yet", false, false, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerScreensHooks::Get().hasClan = [in = c.inClan] { return in; };
    PerkScreenHooks::Get().clansUnlocked = [open = c.clansOpen] { return open; };
    AchievementPanelScript* panel = PanelFactory::CreateAchievementPanel(0);
    ASSERT_NE(panel, nullptr);
    engine.Step(30);
    ScreenBlocker::Reset();
    EXPECT_EQ(panel->moraleRewardGroup.Get()->activeInHierarchy(), c.banner);
    EXPECT_EQ(panel->moraleBonusContainer.Get()->activeInHierarchy(), c.tickets);
    EXPECT_EQ(panel->joinAClanContainer.Get()->activeInHierarchy(), c.join);
    if (c.tickets) {
      const std::string line = panel->moraleBonusText.Get()->GetText();
      EXPECT_NE(line.find(std::to_string(AchievementPanelScript::MoraleTickets())),
                std::string::npos)
          << line;
    }
    if (c.join) {
      clanScreens = 0;
      EXPECT_PRESS(engine, panel->joinAClanButton.Get());
      EXPECT_EQ(clanScreens, 1);
    }
    for (const platform::ScreenFinding& f : ScreenReview::CheckNow(540, 960)) {
      if (f.widget.find("AchievementPanel") != std::string::npos) ADD_FAILURE() << f.Describe();
    }
    panel->DestroyPanel();
    engine.Step(2);
  }
}

// The video task's row plays a video from its own button in place of the collect button; the
// watched video counts, the button turns green and its next press collects, after which only the
// check mark shows.
class AchievementVideoRowTest : public startup_test::StartupTest {
 protected:
  platform::Connection pressWidgets_;
  void SetUp() override {
    StartupTest::SetUp();
    auto service = std::make_unique<platform::FakeRewardedAds>();
    platform::Services::Install(std::move(service));
    ASSERT_TRUE(LoadRealScenes());
    // Fingers reach the widgets; the start-up's requests this test leaves unanswered would keep
    // the screen blocked: lifted, as their answers would.
    pressWidgets_ = platform::UiEventSystem::Attach(engine.engine());
    ScreenBlocker::Reset();
  }
};

TEST_F(AchievementVideoRowTest, AWatchedVideoCountsAndTheNextPressCollects) {
  AchievementModel* achievements = AchievementModel::instance();
  ASSERT_NE(achievements, nullptr);
  testing_support::ValueSnapshot vars{ServerVarsModel::unlockStageDailyAchievements};
  ServerVarsModel::unlockStageDailyAchievements = 0;
  achievements->UpdateAchievementProgressFromServerResponse(platform::Json::parse(
      R"([{"daily_achievement":"Tap","accomplished":0},
          {"daily_achievement":"WatchVideos","accomplished":0}])"));
  engine.Step(3);  // the stand-in ad loads
  AchievementPanelScript* panel = PanelFactory::CreateAchievementPanel(0);
  ASSERT_NE(panel, nullptr);
  AchievementDailyListItem* row =
      panel->allDailyAchievementItems[DailyAchievementType::WatchVideos].Get();
  ASSERT_NE(row, nullptr);
  const DailyAchievementTracker* tracker = achievements->Tracker(DailyAchievementType::WatchVideos);
  ASSERT_NE(tracker, nullptr);
  ASSERT_EQ(tracker->Requirement(), 1);
  platform::Button* ui = row->rewardedVideoButtonUiItem.Get();
  RewardedVideoButton* video = row->rewardedVideoButton.Get();
  ASSERT_NE(ui, nullptr);
  ASSERT_NE(video, nullptr);
  EXPECT_TRUE(ui->gameObject()->activeSelf());
  EXPECT_FALSE(row->collectButton->gameObject()->activeSelf()) << "the video button stands in";
  EXPECT_EQ(row->rewardedVideoButtonBG->spriteName(), "buttonBlueBig-9slice");
  EXPECT_FALSE(video->IsCollectible());
  AchievementDailyListItem* tap = panel->allDailyAchievementItems[DailyAchievementType::Tap].Get();
  ASSERT_NE(tap, nullptr);
  EXPECT_EQ(tap->rewardedVideoButtonUiItem.Get(), nullptr) << "only the video task has one";
  ui->Click();
  ASSERT_TRUE(transport->Answer(
      "/server_time", 200,
      R"({"server_time": ")" + ZVTime::DeviceUtcNow().ToString("s") + R"("})"));
  engine.Step(5);
  EXPECT_EQ(tracker->Progress, 1) << "the watched video counts once";
  EXPECT_TRUE(row->isReadyToCollect);
  EXPECT_TRUE(video->IsCollectible());
  EXPECT_EQ(row->rewardedVideoButtonBG->spriteName(), "buttonGreenBig-9slice");
  EXPECT_EQ(platform::RichText::StripTags(row->progressText->GetText()), "1 / 1");
  EXPECT_EQ(transport->Count("/rewards/daily_achievement"), 0);
  ui->Click();
  ui->Click();
  EXPECT_EQ(transport->Count("/rewards/daily_achievement"), 1) << "one request for both presses";
  ASSERT_TRUE(transport->Answer("/rewards/daily_achievement", 200,
                                R"({"progress":{"completed":true,"rewards":[]}})"));
  engine.Step(2);
  EXPECT_TRUE(row->isAchievementCollected);
  EXPECT_FALSE(ui->gameObject()->activeSelf());
  EXPECT_TRUE(row->checkmarkGroup->activeSelf());
}

}  // namespace
