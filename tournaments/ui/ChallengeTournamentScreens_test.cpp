// The challenge screens' states: the join page's join or coming-soon state over the clock, the
// progression list's rows and fill for a stage, the share of the tournament the effects show, and
// the prize rank a sole first place is shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "foundation/ZVTime.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteSheetFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "server/ServerVarsModel.h"
#include "testing/HeadlessEngine.h"
#include "testing/ScreenPress.h"
#include "testing/TempDir.h"
#include "tournaments/ChallengeTournamentModel.h"
#include "tournaments/ui/ChallengeProgressionScreens.h"
#include "tournaments/ui/ChallengeTournamentScreens.h"
#include "ui/PanelModel.h"
#include "ui/PanelsTestSupport.h"

namespace {

using Json = platform::Json;
using State = ChallengeTournamentJoinSubPanel::State;

// Offsets are in hours from the present, negative ones in the past, so Record(-1, 5) is a window
// opened an hour ago with five hours left. The record goes through TryParse instead of being
// filled field by field, so these tests also rely on the key names and date format it reads. A
// failed parse marks the test failed but still returns info, since a fatal assertion can't be used
// in a function that returns a value.
ChallengeTournamentInfo Record(double joinStartHours, double joinEndHours, bool joined = false,
                               double endHours = 0) {
  const DateTime now = ZVTime::currentTimeUTC();
  Json d = {{"tournament_join_start", now.AddHours(joinStartHours).ToString()},
            {"tournament_join_end", now.AddHours(joinEndHours).ToString()},
            {"infodoc_id", "Speedrun"},
            {"starting_stage", 10},
            {"tournament_prize_type", "Type1"}};
  if (joined) {
    // The bucket is what makes a record a joined one; without it endHours has no effect.
    d["tournament_bucket"] = {{"bucket_id", "B1"}, {"bucket_end_date", now.AddHours(endHours).ToString()}};
  }
  ChallengeTournamentInfo info;
  EXPECT_TRUE(ChallengeTournamentInfo::TryParse(d, info));
  return info;
}

TEST(ChallengeJoinPageTest, TheStateFollowsTheClockAndAnEntryThisWindow) {
  // The preview length is static and shared with other tests, so it is put back at the end. The
  // checks in between are EXPECTs, which don't leave the function early.
  const int preview = ServerVarsModel::challengeTournamentPreviewDurationSeconds;
  ServerVarsModel::challengeTournamentPreviewDurationSeconds = 24 * 3600;
  struct Case {
    const char* name;
    std::optional<ChallengeTournamentInfo> current, next;
    bool joinedThisWindow;
    State state;
  };
  // With a preview of one day, a next window 10 hours away is inside it and one 100 hours away is
  // not. The fourth row therefore gets ComingSoon from the entry flag alone, and the fifth from
  // its bucket although its window is still open. Without a next record there is nothing to
  // announce, and the state stays Join.
  const Case cases[] = {
      {"inside the join window", Record(-1, 5), Record(100, 120), false, State::Join},
      {"closed, the next beyond its preview", Record(-10, -5), Record(100, 120), false, State::Join},
      {"closed, the next in its preview", Record(-10, -5), Record(10, 30), false, State::ComingSoon},
      {"entered during this window", Record(-1, 5), Record(100, 120), true, State::ComingSoon},
      {"joined: not joinable, next in its preview", Record(-1, 5, true, 20), Record(10, 30), false,
       State::ComingSoon},
      {"no next record", Record(-10, -5), std::nullopt, false, State::Join},
  };
  // Read a moment after the records were built; their offsets are whole hours, so the small drift
  // can't move a case across a boundary.
  const DateTime now = ZVTime::currentTimeUTC();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ChallengeTournamentJoinSubPanel::StateAt(c.current, c.next, now, c.joinedThisWindow), c.state);
  }
  ServerVarsModel::challengeTournamentPreviewDurationSeconds = preview;
}

class ChallengeProgressionTest : public ::testing::Test {
 protected:
  // Layout is handed no rows, so the thresholds it lays out are the three stored here under the
  // info's id. The list is cleared first to leave exactly these. A stage's reward is a tenth of
  // it: 10, 50 and 100 points.
  void SetUp() override {
    model = platform::GameObject::Create("ChallengeTournamentModel")->AddComponent<ChallengeTournamentModel>();
    auto& rows = model->progressionReward["Speedrun"];
    rows.clear();
    for (int stage : {100, 500, 1000}) {
      ChallengeTournamentProgressionReward row;
      row.TourneyID = "Speedrun";
      row.Stage = stage;
      row.rewards[PrizeType::Type1] = RewardClass("ChallengePoints:" + std::to_string(stage / 10));
      rows.push_back(row);
    }
  }
  // gtest calls this before the fixture's members are destroyed, so the model goes while the
  // engine still exists.
  void TearDown() override { platform::GameObject::DestroyImmediate(model->gameObject()); }
  // Declared ahead of the engine, the directory is created first and removed last.
  testing_support::TempDir dir;
  testing_support::HeadlessEngine engine;
  ChallengeTournamentModel* model = nullptr;
};

TEST_F(ChallengeProgressionTest, OnlyTheHighestThresholdReachedCountsAndTheFillFollowsTheStage) {
  struct Case {
    int stage;
    std::vector<bool> completed, disabled, next;  // from the highest threshold down
    float fill;
  };
  // Three thresholds share the bar equally. Stage 700 has passed 100 and 500 and is 200 of the 500
  // stages towards 1000, so 2/3 + 0.4/3 = 0.8. Stage 50 counts from the starting stage 10: 40 of
  // 90 stages in the first third, about 0.148. In the vectors, index 0 is threshold 1000 and index
  // 2 is threshold 100.
  const Case cases[] = {
      {700, {false, true, false}, {false, false, true}, {true, false, false}, 2.0f / 3 + (200.0f / 500) / 3},
      {50, {false, false, false}, {false, false, false}, {false, false, true}, ((50.0f - 10) / 90) / 3},
      {1000, {true, false, false}, {false, true, true}, {false, false, false}, 1.0f},
  };
  const ChallengeTournamentInfo info = Record(-1, 5, true, 20);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    int current = -1;
    float fill = 0;
    const auto rows = ChallengeTournamentProgressionPrizesList::Layout(info, c.stage, current, fill);
    // Fatal, because the loop indexes the three-entry vectors of the case by row.
    ASSERT_EQ(rows.size(), 3u);
    for (size_t i = 0; i < rows.size(); ++i) {
      // Levels number the thresholds from the lowest, while rows run from the highest: row 0 is
      // level 3.
      EXPECT_EQ(rows[i].level, 3 - static_cast<int>(i));
      EXPECT_EQ(rows[i].completed, c.completed[i]) << i;
      EXPECT_EQ(rows[i].disabled, c.disabled[i]) << i;
      EXPECT_EQ(rows[i].next, c.next[i]) << i;
    }
    EXPECT_NEAR(fill, c.fill, 1e-5);
  }
  // The reward reached is the highest threshold's, not a sum.
  const std::optional<RewardClass> prize = model->GetProgressionPrize(info, 700);
  // Stops here on an empty optional, before it is dereferenced.
  ASSERT_TRUE(prize);
  // 700 has passed 100 and 500; adding their rewards would give 60 instead of 50.
  EXPECT_EQ(prize->RewardString.value_or(""), "ChallengePoints:50");
  // One stage short of the lowest threshold there is no prize at all, not a prize of zero.
  EXPECT_FALSE(model->GetProgressionPrize(info, 99));
}

// The frames the art build drew into a collection; empty when the art was not built.
std::vector<std::string> DrawnFrames(const char* collection) {
  std::ifstream in(platform::SpriteSheetFolder::DefaultFolder() / (std::string(collection) + ".json"));
  std::vector<std::string> frames;
  for (const Json& frame : Json::parse(in, nullptr, false).value("frames", Json::array())) {
    frames.push_back(frame.value("name", ""));
  }
  return frames;
}

// The prizes panel over the shipped progression document, the player joined and at stage 578.
class ChallengePrizesPanelTest : public ::testing::Test {
 protected:
  // Stage 578 lies between the thresholds 500 and 650, so one row is completed, one is next, and
  // there are rows on both sides of them.
  void SetUp() override {
    panels = panels_test::MakePanelModel();
    model = platform::GameObject::Create("ChallengeTournamentModel")->AddComponent<ChallengeTournamentModel>();
    model->ParseLeaderboard(Json{{"leaderboard", Json::array()},
                                 {"player_self", {{"player_code", "ME"}, {"name", "Me"}, {"stage", 578}, {"rank", 3}}}});
  }
  // Panels close first, while the models they were opened over still exist.
  void TearDown() override {
    panels_test::CloseOpenPanels();
    platform::GameObject::DestroyImmediate(model->gameObject());
    platform::GameObject::DestroyImmediate(panels->gameObject());
  }
  testing_support::TempDir dir;
  testing_support::HeadlessEngine engine;
  PanelModel* panels = nullptr;
  ChallengeTournamentModel* model = nullptr;
};

TEST_F(ChallengePrizesPanelTest, TheProgressionTabListsEachThresholdWithItsRewardIconsAndMarksTheReached) {
  testing_support::TouchScreen screen(engine);
  // Opened on the Regular tab, so the progression list has to be reached by a real press on its
  // tab.
  auto* panel = PanelFactory::CreateChallengeTournamentPrizesPanel(
      Record(-1, 5, true, 20), ChallengeTournamentPrizesPanel::PrizeTab::Regular);
  ASSERT_NE(panel, nullptr);
  engine.RunFor(0.5);  // past the opening, as a player waits
  ASSERT_PRESS(engine, panel->progressionTab.Get());
  ChallengeTournamentProgressionPrizesList* list = panel->progressionPrizesList.Get();
  // The list is part of the template from the start; being active in the hierarchy is what shows
  // that the press switched the page.
  ASSERT_TRUE(list && list->gameObject()->activeInHierarchy());
  // The shipped Speedrun thresholds, highest first: 1250 … 50, the Type1 rewards 200 … 20.
  const std::vector<int> stages = {1250, 1000, 800, 650, 500, 400, 300, 200, 100, 50};
  const std::vector<int> points = {200, 180, 160, 140, 120, 100, 80, 60, 40, 20};
  // Fatal, since the loop reads items by the index of the expected stages.
  ASSERT_EQ(list->items.size(), stages.size());
  const std::vector<std::string> drawn = DrawnFrames("RewardRevealCollection");
  ASSERT_FALSE(drawn.empty()) << "the art build draws the reward icons";
  for (size_t i = 0; i < stages.size(); ++i) {
    SCOPED_TRACE(stages[i]);
    const ProgressionRewardListItem* row = list->items[i].Get();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Level, static_cast<int>(10 - i));
    EXPECT_EQ(row->RewardData->Stage, stages[i]);
    // At stage 578 the row for 500 is completed, those from 400 down are disabled with the dimmed
    // chest, 650 is next, and 800 and above carry no mark.
    EXPECT_EQ(row->completedGroup->activeSelf(), stages[i] == 500);
    EXPECT_EQ(row->isDisabled, stages[i] < 500);
    EXPECT_EQ(row->chestIcon->spriteName(), stages[i] < 500 ? "ct_progressive_chest_disabled" : "ct_progressive_chest");
    EXPECT_EQ(row->nextOneGroup->activeSelf(), stages[i] == 650);
    // Guards the access to the first reward below.
    ASSERT_EQ(row->rewardItems.size(), 1u);
    const RewardListItem* tile = row->rewardItems[0].Get();
    EXPECT_EQ(tile->rewardID, RewardID::ChallengePoints);
    EXPECT_EQ(tile->rewardCountText->GetText(), "x" + std::to_string(points[i]));
    // The icon the row asks for is one the art draws, or it shows an empty glow.
    const std::string& icon = tile->rewardIcon->spriteName();
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), icon), drawn.end()) << icon;
  }
  // No line reads as the document's reward text.
  for (const RichTextLabel* text : panel->gameObject()->GetComponentsInChildren<RichTextLabel>()) {
    EXPECT_EQ(text->GetText().find("ChallengePoints:"), std::string::npos) << text->GetText();
  }
}

// The challenge panel's button captions stay on their faces, clear of the rounded ends, however
// long their texts.
TEST_F(ChallengePrizesPanelTest, TheChallengePanelsCaptionsKeepToTheirButtonsFaces) {
  ChallengeTournamentPanel* panel = PanelFactory::CreateChallengeTournamentPanel();
  ASSERT_NE(panel, nullptr);
  engine.RunFor(0.5);
  int checked = 0;
  for (platform::Button* button : panel->gameObject()->GetComponentsInChildren<platform::Button>()) {
    const platform::Sprite* face = button->gameObject()->GetComponent<platform::Sprite>();
    RichTextLabel* caption = button->gameObject()->GetComponentInChildren<RichTextLabel>();
    // Buttons without a face or a visible caption have nothing to measure.
    if (!face || !caption || caption->GetText().empty() || !caption->gameObject()->activeInHierarchy()) continue;
    SCOPED_TRACE(button->gameObject()->name() + ": " + caption->GetText());
    // The bounds come from the laid-out mesh, so it is rebuilt before they are read.
    caption->label()->ForceMeshUpdate();
    // Half the face's height is kept free across the width, a quarter at either end for a centred
    // caption: a face of 2.0 by 0.4 allows 1.8.
    EXPECT_LE(caption->label()->textBounds().x, face->size.x - face->size.y * 0.5f);
    ++checked;
  }
  // Keeps the test from passing because the loop skipped nearly everything; at least four captions
  // must have been measured.
  EXPECT_GT(checked, 3);
}

TEST(ChallengeScreensTest, TheEffectsShowTheShareGoneAndASoleFirstPlaceIsShownTheCrown) {
  const DateTime now = ZVTime::currentTimeUTC();
  // Started 10 hours ago and ending in 10, so 10 of 20 hours are gone and the share is a half. It
  // must be joined, as the end date lives in the bucket changed below.
  ChallengeTournamentInfo info = Record(-10, -5, true, 10);
  // A tolerance is needed because Record reads the clock again, slightly after now.
  EXPECT_NEAR(ChallengeTournamentEnvPSScript::Progress(info, now), 0.5f, 1e-4);
  // Ten hours before the start and, in the next check, ten hours after the end: the share is held
  // at exactly 0 and 1.
  EXPECT_EQ(ChallengeTournamentEnvPSScript::Progress(info, now.AddHours(-20)), 0.0f);
  EXPECT_EQ(ChallengeTournamentEnvPSScript::Progress(info, now.AddHours(20)), 1.0f);
  // A span of zero length would otherwise divide by zero.
  info.CurrentBucketData->TournamentEndDate = info.StartDate;
  EXPECT_EQ(ChallengeTournamentEnvPSScript::Progress(info, now), 0.0f) << "an end not after the start";
  struct Case {
    int rank;
    bool undisputed;
    int prizeRank;
  };
  // Prize rank 0 is for rank 1 held alone. A shared first place keeps 1, and the flag changes
  // nothing for rank 4.
  for (const Case& c : {Case{1, true, 0}, Case{1, false, 1}, Case{4, true, 4}}) {
    EXPECT_EQ(ChallengeTournamentLeaderboardSubPanel::PrizeRank(c.rank, c.undisputed), c.prizeRank);
  }
}

}  // namespace
