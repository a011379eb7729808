// The fairy odds panel reads its rows from the shipped bonus table, biggest multiplier first;
// the video confirmation plays its placement's video on a press and goes once the reward is
// earned.
#include "fairies/ui/FairyInfoPanels.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/InfoDoc.h"
#include "data/InfoDocs.h"
#include "fairies/FairyTables.h"
#include "server/ServerVarsModel.h"
#include "testing/ScreenPress.h"
#include "ui/AdsHooks.h"
#include "ui/UiTestFixture.h"

namespace {

using Type = FairyGamifyRewardInfoPanel::GamifyRewardType;
using Chance = FairyGamifyRewardInfoPanel::Chance;

// The expected shares come from the packaged table, so a change to that data has to be matched
// here.
TEST(FairyGamifyChancesTest, TheShippedTableGivesEachMultiplierItsShareBiggestFirst) {
  FairyTables tables;
  tables.ReadRewardTable(InfoDocs::ParseInfoDoc(
      "FairyRewardTableInfo", InfoDocs::LoadPackagedText("FairyRewardTableInfo")));
  struct Case {
    const char* what;
    const std::vector<int>& outcomes;
    std::vector<Chance> chances;
  };
  // Each case's shares add up to 1. A share of 0.05 is what one outcome in twenty gives, and 0.65
  // is thirteen in twenty.
  const Case cases[] = {
      {"gold", tables.GoldBonus(), {{10, 0.05f}, {5, 0.05f}, {3, 0.10f}, {2, 0.15f}, {1, 0.65f}}},
      {"diamonds", tables.DiamondBonus(), {{5, 0.05f}, {3, 0.05f}, {2, 0.15f}, {1, 0.75f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<Chance> got = FairyGamifyRewardInfoPanel::ChancesOf(c.outcomes);
    // A fatal check, because the loop below indexes both lists by the same `i`.
    ASSERT_EQ(got.size(), c.chances.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].first, c.chances[i].first) << i;
      EXPECT_NEAR(got[i].second, c.chances[i].second, 1e-6) << i;
    }
  }
  // An empty outcome list has to come back as no rows.
  EXPECT_TRUE(FairyGamifyRewardInfoPanel::ChancesOf({}).empty());
}

TEST(FairyGamifyChancesTest, ARowNamesItsCurrencyMultiplierAndChance) {
  // The count is static and outlives the test, so it is put back at the end. The checks in between
  // are non-fatal, so a failing row still reaches that line.
  const int savedCount = ServerVarsModel::fairyVideoDiamondCount;
  ServerVarsModel::fairyVideoDiamondCount = 10;
  struct Case {
    Type type;
    Chance chance;
    const char* starts;
    const char* amount;
  };
  // With the count at 10 a diamond multiplier of 2 shows as x20, while a coin multiplier of 3
  // stays x3. The chance 2/3 checks rounding: 66.66 becomes 66.7.
  const Case cases[] = {
      {Type::COINS, {3, 0.1f}, "<sprite name=coin", "x3: <color=#9C9CA5>10.0% "},
      {Type::DIAMONDS, {2, 0.15f}, "<sprite name=diamond", "x20: <color=#9C9CA5>15.0% "},
      {Type::COINS, {1, 2.0f / 3.0f}, "<sprite name=coin", "x1: <color=#9C9CA5>66.7% "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    const std::string text = FairyGamifyRewardInfoPanel::RowText(c.type, c.chance);
    // `rfind` from position 0 can match only at the start, so this is a prefix check. The 8
    // further down is the length of the closing color tag.
    EXPECT_EQ(text.rfind(c.starts, 0), 0u) << text;
    EXPECT_NE(text.find(c.amount), std::string::npos) << text;
    EXPECT_EQ(text.substr(text.size() - 8), "</color>") << text;
  }
  ServerVarsModel::fairyVideoDiamondCount = savedCount;
}

class VideoConfirmationPanelTest : public UiTestFixture {
 protected:
  void SetUp() override {
    UiTestFixture::SetUp();
    AdsHooks::Get().isAdLoaded = [] { return true; };
    // The fake video keeps its callback instead of running it, which lets the test look at the
    // panel between the press and the reward.
    AdsHooks::Get().showVideo = [this](AdsPlacement placement, std::function<void(bool)> done) {
      shown.push_back(placement);
      pending = std::move(done);
    };
    MakeModel();
  }
  void TearDown() override {
    // The fakes capture `this`, so the hooks are restored before the fixture goes.
    ads_.Restore();
    UiTestFixture::TearDown();
  }

  // Built with the fixture, before SetUp installs the fakes, so the snapshot holds the earlier
  // hooks.
  testing_support::HookSnapshot<AdsHooks> ads_;
  testing_support::TouchScreen screen_{engine};
  std::vector<AdsPlacement> shown;
  std::function<void(bool)> pending;
};

TEST_F(VideoConfirmationPanelTest, APressPlaysTheVideoAndTheEarnedRewardClosesThePanel) {
  int earned = 0;
  VideoConfirmationPanelScript* panel = PanelFactory::CreateVideoConfirmationPanel(
      "FAIRY", "FAIRY_VIDEO_DESCRIPTION", AdsPlacement::Fairy, [&] { ++earned; });
  ASSERT_NE(panel, nullptr);
  // The panel may be gone by the last check, so it is followed through a handle rather than the
  // raw pointer.
  platform::Handle<VideoConfirmationPanelScript> kept(panel);
  engine.RunFor(0.5);
  ASSERT_PRESS(engine, panel->yesButton.Get());
  ASSERT_EQ(shown, std::vector<AdsPlacement>{AdsPlacement::Fairy});
  EXPECT_NE(kept.Get(), nullptr) << "the press alone keeps the panel";
  ASSERT_TRUE(pending);
  // `pending` is emptied before the callback runs, so the callback is used once. True reports the
  // reward as earned.
  std::exchange(pending, nullptr)(true);
  EXPECT_EQ(earned, 1);
  engine.Step();
  // Either a destroyed panel or one marked for destruction counts as closed.
  EXPECT_TRUE(kept.Get() == nullptr || kept->markForDestroy);
}

}  // namespace
