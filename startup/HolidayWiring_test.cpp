// The holiday event through the real loading and play scenes: its models stand in the play
// scene, the registered player fetches the event, currency the prestige credits reaches the
// model through the drops' seam and shows on the HUD's, a path claim's reply marks its tier, and
// an ended event's badge adds its bonus; its buttons sit in the event side bar, where a folded one
// takes no press.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/drops/DropsHooks.h"
#include "events/holiday/HolidayEventModel.h"
#include "events/holiday/SeasonBadgeModel.h"
#include "events/holiday/SeasonRankingModel.h"
#include "events/holiday/bomb_board/ui/BombGameScreens.h"
#include "events/holiday/ui/HolidayScreens.h"
#include "events/seasons/ui/SideBar.h"
#include "foundation/GameFacts.h"
#include "events/holiday/ui/SeasonScreens.h"
#include "platform/net/Json.h"
#include "player/bonus/BonusModel.h"
#include "prestige/PrestigeModel.h"
#include "startup/StartupTestSupport.h"
#include "ui/DeepLinkHooks.h"
#include "ui/HudHooks.h"
#include "ui/ScreenBlocker.h"

namespace {

using Json = platform::Json;

class HolidayWiringTest : public startup_test::StartupTest {};

std::string At(double days) {
  return Json(DateTime(2026, 5, 1, 12, 0, 0, DateTimeKind::Utc).AddDays(days)).get<std::string>();
}

TEST_F(HolidayWiringTest, AFetchedEventTakesCurrencyClaimsATierAndABadgeAddsItsBonus) {
  ASSERT_TRUE(LoadRealScenes());
  HolidayEventModel* model = HolidayEventModel::instance();
  ASSERT_NE(model, nullptr);
  ASSERT_NE(SeasonRankingModel::instance(), nullptr);
  ASSERT_NE(SeasonBadgeModel::instance(), nullptr);
  ASSERT_FALSE(SeasonBadgeModel::instance()->BonusDict.empty()) << "filled when the game loaded";
  // A player who has prestiged: the side bar shows, and the bomb board is theirs to play.
  PrestigeModel* prestige = PrestigeModel::instance();
  prestige->prestigeCount = 1;
  GameFacts::Get().setAchievementProgress("PrestigeCount", 1);
  prestige->prestigeDelegate.Invoke();

  ASSERT_TRUE(transport->Answer(
      "/player/register", 200,
      R"({"player_id":"player-holiday-1","auth_token":"tok","player_code":"HOL"})"));
  engine.Step();
  ASSERT_TRUE(transport->Answer("/player/sync", 200, "{}"));
  engine.Step();
  const Json event = {
      {"holiday_currency", 0},
      {"badge_list", Json::array({{{"badge_id", 4}, {"holiday_event_id", "Autumn"}}})},
      {"event",
       {{"holiday_event_id", "Winter"},
        {"holiday_event_type_id", "Prestige"},
        {"start_date", At(-1)},
        {"end_date", At(5)},
        {"end_collection_date", At(6)},
        {"rewards", Json::array({{{"holiday_reward_index", 0},
                                  {"holiday_currency_required", 10},
                                  {"holiday_reward", "Diamonds:5"}}})}}}};
  const double damageBefore = static_cast<double>(BonusModel::instance()->GetBonus(BonusType::AllDamage));
  if (!transport->Answer("/holiday_event/get", 200, event.dump())) {
    // Not asked for at the start: the deep links' seam asks for it.
    DeepLinkHooks::Get().updateHolidayEventInfo(true, {});
    engine.Step();
    ASSERT_TRUE(transport->Answer("/holiday_event/get", 200, event.dump()));
  }
  engine.Step();
  ASSERT_EQ(model->CurrentEventId, "Winter");
  EXPECT_TRUE(model->IsEventRunning());
  EXPECT_GT(static_cast<double>(BonusModel::instance()->GetBonus(BonusType::AllDamage)), damageBefore);

  DropsHooks::Get().addHolidayCurrency(12);
  EXPECT_EQ(model->CollectedCurrency, 12);
  EXPECT_EQ(HudHooks::Get().holidayCollectedCurrency(), 12);
  ASSERT_TRUE(model->CanCollectReward());

  // The event's buttons sit in the side bar.
  auto* bar = platform::GameObject::FindObjectOfType<PrescheduledSideBarScript>(true);
  auto* button = platform::GameObject::FindObjectOfType<EventButtonScript>(true);
  auto* bomb = platform::GameObject::FindObjectOfType<BombGameEventButtonScript>(true);
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(button, nullptr);
  ASSERT_NE(bomb, nullptr);
  EXPECT_TRUE(bar->rectCanvas.Get()->activeSelf());
  for (PrescheduledSideBarButtonScript* entry : {static_cast<PrescheduledSideBarButtonScript*>(button),
                                                 static_cast<PrescheduledSideBarButtonScript*>(bomb)}) {
    const auto& listed = bar->Buttons();
    EXPECT_NE(std::find(listed.begin(), listed.end(), platform::Handle<PrescheduledSideBarButtonScript>(entry)),
              listed.end());
    EXPECT_TRUE(entry->gameObject()->activeSelf()) << "a running prestige event shows both";
  }
  ASSERT_TRUE(button->HasNotification());
  EXPECT_EQ(bar->GetPriorityButton(), button) << "its marker puts it first";
  // Folded away, the bomb board's button takes no press; the arrow brings it out.
  ASSERT_TRUE(bar->isIn);
  EXPECT_TRUE(bomb->Collapsed);
  EXPECT_FALSE(button->Collapsed);
  const int blocksBefore = ScreenBlocker::counter;
  bomb->button.Get()->onClick.Invoke();
  EXPECT_EQ(ScreenBlocker::counter, blocksBefore) << "a folded button sends nothing";
  bar->sliderButton.Get()->onClick.Invoke();
  EXPECT_FALSE(bar->isIn);
  EXPECT_FALSE(bomb->Collapsed);

  // The holiday button opens the path, whose row claims the reached tier.
  button->button.Get()->onClick.Invoke();
  engine.Step();
  EXPECT_TRUE(DeepLinkHooks::Get().isHolidayEventRewardPanelOpen());
  HolidayEventRewardPanelScript* panel =
      platform::GameObject::FindObjectOfType<HolidayEventRewardPanelScript>(true);
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->rows.size(), 1u);
  ASSERT_NE(panel->rows[0].claimButton.Get(), nullptr);
  EXPECT_TRUE(panel->rows[0].claimButton.Get()->gameObject()->activeSelf());
  panel->rows[0].claimButton.Get()->onClick.Invoke();
  engine.Step();
  ASSERT_TRUE(transport->Answer("/holiday_event/claim_reward", 200,
                                R"({"rewards":[{"item_type":"diamonds","data":{"count":5}}]})"));
  engine.Step();
  EXPECT_TRUE(model->rewardInfos[0].IsCollectedFree);
  EXPECT_FALSE(model->CanCollectReward());
  // The first tier's free claim offers the pass.
  EXPECT_NE(platform::GameObject::FindObjectOfType<SeasonPassPanel>(true), nullptr);
  EXPECT_FALSE(panel->rows[0].claimButton.Get()->gameObject()->activeSelf());
  EXPECT_NE(panel->rows[0].text.Get()->GetText().find("(collected)"), std::string::npos);
  button->UpdateButton();
  EXPECT_FALSE(button->notificationIcon.Get()->activeSelf());
}

}  // namespace
