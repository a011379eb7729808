// The endgame panel's milestones tab through the real scenes, for a season player whose
// milestone the game does not hold yet: it asks the server, offers its retry while the answer is
// out, and shows the milestone the answer brings.
#include <gtest/gtest.h>

#include <string>

#include "achievements/MilestoneModel.h"
#include "achievements/ui/AchievementScreens.h"
#include "events/seasons/EndgameModel.h"
#include "events/seasons/ui/EndgamePanel.h"
#include "foundation/ZVTime.h"
#include "platform/net/Json.h"
#include "server/ServerVarsModel.h"
#include "startup/StartupTestSupport.h"
#include "ui/RichTextLabel.h"

namespace {

using Json = platform::Json;

// Goes through Json's own date conversion, so the string has the form the Json layer writes for a
// date. A negative count gives a past date: -3 is three days ago.
std::string DaysFromNow(double days) { return Json(ZVTime::currentTimeUTC().AddDays(days)).get<std::string>(); }

// Tests activeInHierarchy, so a view that is on itself but sits under a switched-off parent counts
// as not shown. An empty handle counts as not shown too.
bool ViewShown(const platform::Handle<platform::GameObject>& view) {
  return view.Get() != nullptr && view->activeInHierarchy();
}

// A missing label reads as "(none)", so a failed comparison prints that instead of dereferencing
// null.
std::string TextOf(const platform::Handle<RichTextLabel>& label) {
  return label.Get() ? label->GetText() : std::string("(none)");
}

class EndgameMilestonesWiringTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_TRUE(LoadRealScenes());
    ASSERT_TRUE(SignIn("player-ms-1", "MS1"));
    EndgameModel* endgame = EndgameModel::instance();
    ASSERT_NE(endgame, nullptr);
    // A season three days old that the player joined.
    endgame->LoadData({{"current_season_display_id", 1},
                       {"player_active_season_display_id", 1},
                       {"current_season_start_date", DaysFromNow(-3)},
                       {"current_season_end_date", DaysFromNow(11)},
                       {"next_season_start_date", DaysFromNow(14)},
                       {"last_season_onboard", 1}},
                      false);
    // The dates put now on day 3 of a 14-day season, and the player's season id equals the current
    // one (both 1).
    ASSERT_TRUE(endgame->IsPlayerSeasonActive());
    ASSERT_NE(MilestoneModel::instance(), nullptr);
    // The tests start with no milestone held; otherwise the page would have one to show and no
    // reason to offer its retry.
    ASSERT_EQ(MilestoneModel::instance()->EndgameCurrentMilestone(), nullptr);
  }
  // Returns null when the panel, its tab or the page is missing, so callers assert on the result
  // before using it.
  MilestonePage* OpenTab() {
    EndgamePanel* panel = PanelFactory::CreateEndgamePanel(EndgamePanel::EndgameTabIndex::Milestones);
    if (panel == nullptr) return nullptr;
    engine.Step();
    EndgameMilestonesTab* tab = panel->milestonesTabContent.Get();
    return tab ? tab->milestonePage.Get() : nullptr;
  }
};

TEST_F(EndgameMilestonesWiringTest, WhileTheAnswerIsOutThePageOffersItsRetryWithTheCooldownOnTheButton) {
  // Counted before the tab opens, because the load has already asked; only the difference belongs
  // to the tab.
  const int asked = transport->Count("/milestones/current");
  MilestonePage* page = OpenTab();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(transport->Count("/milestones/current"), asked + 1) << "the tab asks for the season's milestone";
  EXPECT_TRUE(ViewShown(page->retryGroup));
  EXPECT_FALSE(ViewShown(page->milestoneGroup)) << "no collect button stands under the retry";
  EXPECT_FALSE(ViewShown(page->completionGroup));
  // The cast drops any fraction, as the label is compared with whole seconds.
  const int seconds = static_cast<int>(ServerVarsModel::milestoneRetryCooldownSecs);
  EXPECT_EQ(TextOf(page->retryText), std::to_string(seconds)) << "the button counts down, never blank";

  // An unfinished objective, 2600 of 4000; being the only one, it accounts for the single row
  // expected at the end.
  const Json milestone = {{"milestone_index", 2},
                          {"reward_string", "Diamonds:50"},
                          {"advanced_start", 40},
                          {"objectives", {{"ReachStageX", {{"accomplished", 2600}, {"completion_requirement", 4000}}}}}};
  const std::string reply =
      Json{{"main_game_milestones", Json::object()},
           {"seasonal_milestones", {{"current_milestone", milestone}, {"milestone_indexes", Json::array({0, 1})}}}}
          .dump();
  // The load asked too: every request held gets the answer, the tab's among them.
  int answered = 0;
  while (transport->Answer("/milestones/current", 200, reply)) ++answered;
  // The loop stops once no held request is left, so the total must be the load's requests plus the
  // tab's one.
  ASSERT_EQ(answered, asked + 1);
  engine.Step();
  EXPECT_TRUE(ViewShown(page->milestoneGroup)) << "the answer's milestone takes the retry's place";
  EXPECT_FALSE(ViewShown(page->retryGroup));
  EXPECT_EQ(page->ObjectiveRows(), 1);
}

TEST_F(EndgameMilestonesWiringTest, AMilestonePageShowsNoViewBeforeItsFirstInit) {
  // Built on a bare host object, with no panel around it, so the views are seen before the
  // explicit Init below.
  MilestonePage* page = MilestonePage::Build(platform::GameObject::Create("Host"));
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(ViewShown(page->retryGroup)) << "its button has no caption before Init";
  EXPECT_FALSE(ViewShown(page->milestoneGroup));
  EXPECT_FALSE(ViewShown(page->completionGroup));
  // With null passed, the page falls to its retry view, and the button has its caption by the time
  // Init returns, with no frame stepped.
  page->Init(nullptr);
  EXPECT_TRUE(ViewShown(page->retryGroup));
  EXPECT_FALSE(TextOf(page->retryText).empty());
}

}  // namespace
