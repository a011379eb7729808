// The minigames' countdown label by status, and the race rewards panel's chest selection as a
// player presses the chests.
#include <gtest/gtest.h>

#include "data/InfoDocs.h"
#include "data/LocalizationModel.h"
#include "events/seasons/MinigamesModel.h"
#include "events/seasons/ui/MinigameScreens.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVToolTime.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/tween/TweenService.h"
#include "server/ServerTestSupport.h"
#include "testing/HeadlessEngine.h"
#include "testing/ScreenPress.h"
#include "ui/PanelModel.h"
#include "ui/RichTextLabel.h"

namespace {

using Json = platform::Json;

// Both tests' dates hang on this one instant, so the expected hours don't depend on when the test
// runs.
const DateTime kNow(2026, 6, 10, 12, 0, 0, DateTimeKind::Utc);

// Dates go into the fixture through the same Json conversion that writes a DateTime, which saves
// the test from spelling out a date format of its own.
std::string Stamp(DateTime t) {
  return Json(t).get<std::string>();
}

// The solo race listed with its four dates as offsets in hours from now.
void ListRace(MinigamesModel& minigames, int preview, int start, int end, int review) {
  // Each call lists the one race, again under the id R1. The case loop calls it three times, so it
  // relies on a later parse taking the place of the earlier one.
  minigames.ParseMinigamesDict({{"minigames",
                                 {{{"minigame_event_id", "R1"}, {"minigame_event_type", "SoloPrestigeRace"},
                                   {"preview_date", Stamp(kNow.AddHours(preview))},
                                   {"start_date", Stamp(kNow.AddHours(start))},
                                   {"end_date", Stamp(kNow.AddHours(end))},
                                   {"review_date", Stamp(kNow.AddHours(review))}}}}});
}

TEST(MinigameTimerTextTest, CountsDownToTheDateOfItsStatusAndStopsForAMinigameNotListed) {
  testing_support::HeadlessEngine engine;
  server_test::ClientStateGuard guard;
  // The clock is set before any record is parsed or any timer ticks, because the status and the
  // time left both follow from it.
  server_test::SetNow(kNow);
  auto* minigames = platform::GameObject::Create("Minigames")->AddComponent<MinigamesModel>();
  // Each case puts kNow between two neighbouring dates, and the date ahead gives the hours. In the
  // closed case the end was 1 hour ago and the results close in 3, so the label must show 3 hours.
  struct Case {
    const char* name;
    int preview, start, end, review;
    const char* id;
    int hoursLeft;
  } cases[] = {
      {"announced: to the start", -1, 26, 50, 75, "MINIGAME_EVENT_PREVIEW", 26},
      {"running: to the end", -30, -2, 5, 29, "MINIGAME_EVENT_ACTIVE", 5},
      {"closed: to the results' close", -30, -20, -1, 3, "MINIGAME_EVENT_CLOSING", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ListRace(*minigames, c.preview, c.start, c.end, c.review);
    // A new timer for each case: the component keeps the record from its first look, so a reused
    // one would go on counting by the previous case's dates.
    auto* timer = platform::GameObject::Create("Timer")->AddComponent<MinigameEventTimerText>();
    timer->timerText = platform::GameObject::Create("Text", timer->gameObject())->AddComponent<RichTextLabel>();
    timer->Init(MinigameType::SoloPrestigeRace);
    engine.Step();
    // The expected text comes from the same localization and time span calls, so the test pins the
    // chosen id and the hours and leaves the wording free.
    EXPECT_EQ(timer->timerText->GetText(),
              LocalizationModel::GetLocalizedStringFormat(
                  c.id, ZVTool::ShowTimeSpan(TimeSpan::FromHours(c.hoursLeft))));
    platform::GameObject::DestroyImmediate(timer->gameObject());
  }

  // An empty list leaves the timer's first look without a record, which must give the ended label
  // rather than an empty one.
  minigames->ParseMinigamesDict({{"minigames", Json::array()}});
  auto* timer = platform::GameObject::Create("Timer")->AddComponent<MinigameEventTimerText>();
  timer->timerText = platform::GameObject::Create("Text", timer->gameObject())->AddComponent<RichTextLabel>();
  timer->Init(MinigameType::SoloPrestigeRace);
  engine.Step();
  EXPECT_EQ(timer->timerText->GetText(), LocalizationModel::GetLocalizedString("MINIGAME_EVENT_ENDED"));
  // Listed later, it is not looked up again: the label stopped with the first look.
  ListRace(*minigames, -30, -2, 5, 29);
  // Two seconds cover more than one tick of the once-a-second countdown. Had the timer looked
  // again, it would now show the running race with 5 hours left.
  engine.RunFor(2);
  EXPECT_EQ(timer->timerText->GetText(), LocalizationModel::GetLocalizedString("MINIGAME_EVENT_ENDED"));
  platform::GameObject::DestroyImmediate(timer->gameObject());
  platform::GameObject::DestroyImmediate(minigames->gameObject());
}

TEST(RaceRewardsPanelTest, APressedChestSpringsUpWithItsArrowAndThePreviousOneSettlesBack) {
  testing_support::HeadlessEngine engine;
  server_test::ClientStateGuard guard;
  testing_support::TouchScreen screen(engine);
  // The list of open panels is static and outlives a test, so it is emptied here and again at the
  // end.
  PanelModel::allPanels().clear();
  auto* panels = platform::GameObject::Create("PanelModel")->AddComponent<PanelModel>();
  auto* solo = platform::GameObject::Create("Solo")->AddComponent<SoloPrestigeRaceMinigameModel>();
  // Three buckets: rank 1, ranks 2 to 5 and ranks 6 to 20. Bucket n belongs to chestButtons[n -
  // 1], so opening the panel with bucket 2 selects chests[1].
  solo->rules.ReadRewards(InfoDocs::ParseInfoDoc(
      "MinigameSoloPrestigeGameRewardInfo",
      "PrizeBucket,StartRank,EndRank,RankReward\n1,1,1,Diamonds:10\n2,2,5,Diamonds:5\n"
      "3,6,20,Diamonds:2\n"));
  PrestigeRaceMinigameRewardsPanel* panel =
      PanelFactory::CreatePrestigeRaceMinigameRewardsPanel(MinigameType::SoloPrestigeRace, 2);
  ASSERT_NE(panel, nullptr);
  ASSERT_GE(panel->chestButtons.size(), 3u);
  auto& chests = panel->chestButtons;
  // The spring scales the chest label's own object, not the button around it, so the scale is read
  // there.
  auto scale = [&](size_t i) { return chests[i].chest->gameObject()->transform()->localScale().x; };
  auto arrow = [&](size_t i) { return chests[i].arrow->activeSelf(); };
  // Longer than kSelectTweenSeconds (0.5), so the spring has ended and the scale can be compared
  // with its exact goal.
  engine.RunFor(0.7);
  EXPECT_TRUE(chests[1].isSelected);
  EXPECT_TRUE(arrow(1));
  // The pointer is the drawn one of the events' sheet, not a letter standing for it.
  const platform::Sprite* pointer = chests[1].arrow->GetComponent<platform::Sprite>();
  ASSERT_NE(pointer, nullptr);
  EXPECT_EQ(pointer->spriteName(), "RaceRewardPointer");
  EXPECT_EQ(chests[1].arrow->GetComponentInChildren<RichTextLabel>(true), nullptr);
  EXPECT_FLOAT_EQ(scale(1), PrestigeRaceMinigameRewardsPanel::kSelectedScale);
  EXPECT_FALSE(arrow(0));
  EXPECT_FLOAT_EQ(scale(0), 1);

  ASSERT_PRESS(engine, chests[2].button.Get());
  EXPECT_EQ(panel->shownBucket, 3);
  engine.Step();
  // An elastic spring: past its goal on the way.
  EXPECT_NE(scale(2), 1);
  engine.RunFor(0.7);
  EXPECT_TRUE(chests[2].isSelected && arrow(2));
  EXPECT_FALSE(chests[1].isSelected || arrow(1));
  EXPECT_FLOAT_EQ(scale(2), PrestigeRaceMinigameRewardsPanel::kSelectedScale);
  EXPECT_FLOAT_EQ(scale(1), 1);

  // The selected chest again: the same rewards, no spring restarted.
  ASSERT_PRESS(engine, chests[2].button.Get());
  // Checked right after the press, without a further 0.7 seconds: a restarted spring would by then
  // have ended at the same 1.2 and gone unnoticed.
  EXPECT_FALSE(platform::TweenService::Instance().IsTweening(chests[2].chest->gameObject()));
  EXPECT_FLOAT_EQ(scale(2), PrestigeRaceMinigameRewardsPanel::kSelectedScale);
  EXPECT_EQ(panel->shownBucket, 3);

  for (const auto& p : PanelModel::allPanels()) {
    if (PanelScript* open = p.Get()) platform::GameObject::DestroyImmediate(open->gameObject());
  }
  PanelModel::allPanels().clear();
  platform::GameObject::DestroyImmediate(solo->gameObject());
  platform::GameObject::DestroyImmediate(panels->gameObject());
}

}  // namespace
