// The quests minigame's panel through the real scenes: its bundles tab fetches the minigame's
// own bundle shop the first time it shows and lists its bundles, its tab marker lights for a
// free bundle, and the quests tab's badge lights while a quest waits to be collected.
#include <gtest/gtest.h>

#include "events/seasons/MinigamesModel.h"
#include "events/seasons/QuestsMinigameModel.h"
#include "events/seasons/ui/MinigameScreens.h"
#include "foundation/ZVTime.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/net/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiLayout.h"
#include "platform/gfx/SceneRenderer.h"
#include "shop/ui/PortableShopSectionBundleImageScript.h"
#include "startup/StartupTestSupport.h"
#include "testing/ScreenPress.h"
#include "ui/PanelModel.h"

namespace {

using Json = platform::Json;

std::string When(DateTime t) { return Json(t).get<std::string>(); }

class MinigameScreensWiringTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    widgets = platform::UiEventSystem::Attach(engine.engine());
    platform::UiLayout::Install();  // laid out as drawn
    ASSERT_TRUE(LoadRealScenes());
    // Signed in: until the server takes the new player, the game holds the screen.
    ASSERT_TRUE(SignIn("player-quests-1", "QU"));
    MinigamesModel* minigames = MinigamesModel::instance();
    ASSERT_NE(minigames, nullptr);
    const DateTime now = ZVTime::currentTimeUTC();
    minigames->ParseMinigamesDict({{"minigames",
                                    {{{"minigame_event_id", "M1"}, {"minigame_event_type", "Quest"},
                                      {"preview_date", When(now.AddDays(-2))},
                                      {"start_date", When(now.AddDays(-1))},
                                      {"end_date", When(now.AddDays(1))},
                                      {"review_date", When(now.AddDays(2))}}}}});
    transport->pending.clear();
  }
  void TearDown() override {
    platform::SceneRenderer::SetPrePass(nullptr);
    StartupTest::TearDown();
  }
  platform::Connection widgets;  // presses go through the widgets' input
};

TEST_F(MinigameScreensWiringTest, TheBundlesTabListsTheMinigamesShopAndTheTabsLightUp) {
  QuestsMinigamePanel* panel = PanelFactory::CreateQuestsMinigamePanel();
  ASSERT_NE(panel, nullptr);
  engine.RunFor(1);  // past its opening
  MinigameBundlesSubpanel* page = panel->bundles.Get();
  ASSERT_NE(page, nullptr);
  ASSERT_NE(panel->bundlesTabButton.Get(), nullptr);
  EXPECT_FALSE(page->gameObject()->activeInHierarchy());
  EXPECT_EQ(transport->Count("/shop/bundle_panel/list"), 0) << "nothing is asked before the tab shows";

  EXPECT_PRESS(engine, panel->bundlesTabButton.Get());
  engine.Step();
  EXPECT_TRUE(page->gameObject()->activeInHierarchy());
  EXPECT_FALSE(panel->rowsParent->activeSelf()) << "the quests give way";
  EXPECT_TRUE(page->blockerGroup->activeSelf()) << "refreshing";
  const int at = transport->Find("/shop/bundle_panel/list");
  ASSERT_GE(at, 0);
  const Json sent = Json::parse(transport->pending[static_cast<size_t>(at)].request.body.value_or("{}"));
  EXPECT_EQ(sent["panel_type"], "minigame");
  EXPECT_EQ(sent["event_type"], "Quest");
  const Json bundles = {
      {"type", "minigame:Quest"},
      {"products", Json::array({{{"product_type", "event_bundle"}, {"uuid", "bundle_QuestBundle0"},
                                 {"item_type", "special_bundle"}, {"item_id", "HolidayBundle0"},
                                 {"cost_type", "free"}, {"buy_count", 0}, {"max_buy_count", 1},
                                 {"expire_time", When(ZVTime::currentTimeUTC().AddDays(1))}}})}};
  platform::SpriteCollection::Get("ShopCollection")->GetSpriteIdByName("HolidayBundle0Icon");
  while (transport->Answer("/shop/bundle_panel/list", 200, bundles.dump())) engine.Step();
  engine.Step(2);
  EXPECT_FALSE(page->blockerGroup->activeSelf());
  PortableShopSectionBundleImageScript* block = page->shopSection.Get();
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->shopListItems.size(), 1u);
  EXPECT_TRUE(page->shopContent->activeSelf());
  EXPECT_FALSE(page->emptyShopDisplay->activeSelf());
  auto* marker = panel->bundlesTabButton->GetComponent<MinigameBundleTabNotification>();
  ASSERT_NE(marker, nullptr);
  EXPECT_TRUE(marker->notification->activeSelf()) << "a free bundle waits";
  ASSERT_FALSE(QuestsMinigameModel::instance()->CanCollectAnyQuest());
  EXPECT_TRUE(QuestsMinigameModel::instance()->HasNotification())
      << "the side-bar button's badge lights for the free bundle too";

  // Shown again, the tab keeps what it has.
  panel->ShowTab(false);
  EXPECT_PRESS(engine, panel->bundlesTabButton.Get());
  engine.Step();
  EXPECT_EQ(transport->Count("/shop/bundle_panel/list"), 0);

  // The quests tab's badge follows whether a quest can be collected.
  auto* badge = panel->questsTabButton->GetComponent<MinigameQuestCollectNotification>();
  ASSERT_NE(badge, nullptr);
  EXPECT_FALSE(badge->badge->activeSelf());
  QuestsMinigameModel* quests = QuestsMinigameModel::instance();
  ASSERT_NE(quests, nullptr);
  quests->ParseServerDict({{"quest_progress",
                            {{{"quest_id", "Q04"}, {"reward_index", 0}, {"accomplished", 9},
                              {"completion_requirement", 5}}}}});
  ASSERT_TRUE(quests->CanCollectAnyQuest());
  quests->QuestsUpdatedEvent.Invoke();
  EXPECT_TRUE(badge->badge->activeSelf());
}

TEST_F(MinigameScreensWiringTest, EveryQuestRowKeepsItsButtonClearAndTheListScrollsToTheLast) {
  QuestsMinigameModel* quests = QuestsMinigameModel::instance();
  ASSERT_NE(quests, nullptr);
  // Every quest of the document, as the server lists them, each ready to collect.
  Json list = Json::array();
  for (const auto& [id, info] : quests->QuestInfos) {
    const double needed = info.requirements.empty() ? 1 : info.requirements[0];
    list.push_back({{"quest_id", id}, {"reward_index", 0}, {"accomplished", needed},
                    {"completion_requirement", needed}});
  }
  ASSERT_GE(list.size(), 20u);
  quests->ParseServerDict({{"quest_progress", list}});
  QuestsMinigamePanel* panel = PanelFactory::CreateQuestsMinigamePanel();
  ASSERT_NE(panel, nullptr);
  engine.RunFor(1);  // past its opening
  ASSERT_EQ(panel->rows.size(), list.size());
  // The first row's button takes the press.
  EXPECT_PRESS(engine, panel->rows[0].Get()->collectButton.Get());
  EXPECT_EQ(transport->Count("/minigames_quest/collect"), 1);
  // The rows in sight keep their buttons clear of one another; the last ones wait below.
  for (size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(testing_support::Pressable(panel->rows[i].Get()->collectButton.Get()));
  }
  platform::Button* last = panel->rows.back().Get()->collectButton.Get();
  EXPECT_FALSE(testing_support::Pressable(last)) << "below the list's end, clipped";
  panel->rowsList.Get()->SetVerticalNormalizedPosition(0);
  engine.Step();
  EXPECT_TRUE(testing_support::Pressable(last)) << "scrolled to the end";
}

}  // namespace
