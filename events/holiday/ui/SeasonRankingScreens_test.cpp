// The season ranking's screens on the built-in ranking document (positions 0 to 4): the event
// screen's block locked or ranked by the running event's currency and percentile, the help tab's
// position items with the player's framed, the season-complete panel of each badge rank and the
// badge strip of one position.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "events/holiday/HolidayTestFixture.h"
#include "events/holiday/ui/SeasonBadgeScreens.h"
#include "events/holiday/ui/SeasonRankingScreens.h"
#include "events/holiday/ui/SeasonScreens.h"
#include "foundation/ZVToolNumber.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "testing/LogCapture.h"
#include "ui/PanelKit.h"

namespace {

using holiday_test::HolidayFixture;
using PanelKit::L;

// Keeps one holder object per test as the parent of the screens, and helpers that move the
// player's standing.
class SeasonRankingScreensTest : public HolidayFixture {
 protected:
  void TearDown() override {
    // The screens hang under the holder. Destroying it first lets them drop their connections
    // before the base fixture is taken down.
    if (holder_) platform::GameObject::DestroyImmediate(holder_);
    HolidayFixture::TearDown();
  }
  platform::GameObject* Holder() {
    // Created on first use, so a test that never asks for it leaves nothing to destroy.
    if (!holder_) holder_ = platform::GameObject::Create("Holder");
    return holder_;
  }
  // The running event's standing as a reply gives it.
  void Standing(int currency, float percentile) {
    // The currency goes in first: loading the ranking sends the update on which the screens
    // redraw, and they must then find both values in place.
    model->CollectedCurrency = currency;
    ranking->LoadFromDict({{"current_rank", percentile}});
  }
  // A percentile no row takes (a reply cannot carry one: it reads as the default).
  void NoPosition() {
    // NaN compares false with every number, so it meets no row's limit, not even that of the
    // lowest row. Writing the field directly announces nothing, so the update is sent by hand.
    ranking->CurrentPercentileRank = std::numeric_limits<float>::quiet_NaN();
    ranking->InfoUpdatedDelegate.Invoke();
  }
  // Looks at the object's own flag, not at its parents', and takes an empty handle as not shown.
  static bool Shown(const platform::Handle<platform::GameObject>& go) { return go.Get() && go.Get()->activeSelf(); }
  static bool Shown(const platform::Handle<RichTextLabel>& label) {
    return label.Get() && label.Get()->gameObject()->activeSelf();
  }

 private:
  platform::GameObject* holder_ = nullptr;
};

// One standing of the player and the position it must give. A position needs both its currency and
// its percentile: 450 currency at 0.005 gives 3, because position 4 asks for 600. The limits
// themselves qualify, as 100 currency at 0.5 gives 1.
struct StandingCase {
  const char* name;
  int currency;
  float percentile;
  int position;  // the running event's position; -1 for none
};

// Rows: 0 any, 1 top 50% and 100, 2 top 25% and 250, 3 top 10% and 400, 4 top 1% and 600.
const StandingCase kStandings[] = {
    {"a top percentile without currency", 0, 0.005f, 0},
    {"one below the first rank's currency", 99, 0.3f, 0},
    {"exactly the first rank", 100, 0.5f, 1},
    {"currency for more, percentile for silver", 900, 0.25f, 2},
    {"percentile for more, currency for gold", 450, 0.005f, 3},
    {"the top", 600, 0.01f, 4},
};

TEST_F(SeasonRankingScreensTest, TheHeaderIsLockedUntilTheRunningEventRanksThePlayer) {
  SeasonRankingHeader* header = SeasonRankingHeader::Create(Holder(), {0, 0, 0});
  ASSERT_NE(header, nullptr);
  for (const StandingCase& c : kStandings) {
    SCOPED_TRACE(c.name);
    Standing(c.currency, c.percentile);  // the ranking's update redraws the block
    // The model's position is checked before the screen, so a failure shows which of the two is
    // wrong.
    const SeasonRankingInfo::PositionInfo* current = ranking->GetCurrentPositionInfo();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->PositionIndex, c.position);
    const bool ranked = c.position > 0;
    EXPECT_EQ(ranking->IsAboveMinRank(), ranked);
    EXPECT_EQ(Shown(header->unlockedArea), ranked);
    EXPECT_EQ(Shown(header->lockedArea), !ranked);
    // The percent is checked while locked too, since the header writes the texts of the hidden
    // area as well.
    EXPECT_EQ(header->rankingPercentText.Get()->GetText(), SeasonRankingModel::GetPercentString(c.percentile));
  }
  EXPECT_EQ(header->detailsButtonText.Get()->GetText(), L("SEE_DETAILS"));
  EXPECT_EQ(header->rankingPercentTitleText.Get()->GetText(), L("TOP"));
  // Without a qualifying row the block stays locked.
  NoPosition();
  // The last case left the block unlocked, so this also proves that it locks again.
  EXPECT_EQ(ranking->GetCurrentPositionInfo(), nullptr);
  EXPECT_FALSE(Shown(header->unlockedArea));
  EXPECT_TRUE(Shown(header->lockedArea));
}

TEST_F(SeasonRankingScreensTest, TheHelpTabListsPositionsOneToFourAndFramesThePlayers) {
  SeasonRankingHelpSubpanel* tab = SeasonRankingHelpSubpanel::Build(Holder());
  ASSERT_NE(tab, nullptr);
  // Four items stand against five rows, because position 0 has none. These are assertions, as the
  // loops below index by these sizes.
  ASSERT_EQ(tab->rankingHelpItems.size(), 4u);
  ASSERT_EQ(ranking->AllPositionInfos().size(), 5u);
  for (const StandingCase& c : kStandings) {
    SCOPED_TRACE(c.name);
    Standing(c.currency, c.percentile);
    // Position 0 swaps the percent for the message to collect more.
    EXPECT_EQ(Shown(tab->unrankedMessageContainer), c.position == 0);
    EXPECT_EQ(Shown(tab->percentRankContainer), c.position != 0);
    EXPECT_EQ(tab->percentText.Get()->GetText(), SeasonRankingModel::GetPercentString(c.percentile));
    // The plate of the position, where the art is loaded.
    if (c.position > 0 && platform::SpriteCollection::Get("HolidayEventCollection")) {
      // The names start at position 1, so position 3 is compared with element 2.
      EXPECT_EQ(tab->percentBackground.Get()->spriteName(),
                tab->percentBackgroundSpriteNames[static_cast<size_t>(c.position - 1)]);
    }
    for (size_t k = 0; k < tab->rankingHelpItems.size(); ++k) {
      SCOPED_TRACE(k);
      SeasonRankingPositionItem* item = tab->rankingHelpItems[k].Get();
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->positionInfo.PositionIndex, static_cast<int>(k) + 1) << "the lowest row has no item";
      // For the two cases at position 0 this expects no frame at all; otherwise the frame has to
      // move from item to item as the standing changes.
      EXPECT_EQ(Shown(item->borderContainer), item->positionInfo.PositionIndex == c.position);
      EXPECT_EQ(item->badgeScript.Get()->Rank(), static_cast<SeasonBadgeRank>(k + 1));
      EXPECT_EQ(item->rankTitleText.Get()->GetText(), L("SEASON_RANK_NAME_" + item->positionInfo.RankLocName));
    }
  }
  // No position: logged, and the tab keeps what it showed.
  const std::string before = tab->percentText.Get()->GetText();
  // The capture starts after the table's cases, so the message found must come from the update
  // without a position.
  testing_support::LogCapture logs;
  NoPosition();
  EXPECT_TRUE(logs.Contains("Null PositionInfo for season ranking!"));
  EXPECT_EQ(tab->percentText.Get()->GetText(), before);
}

TEST_F(SeasonRankingScreensTest, TheSeasonCompletePanelShowsOnlyTheReachedRanksBonus) {
  // Starts at 1, as position 0 is refused and has its own check at the end.
  for (int index = 1; index <= 4; ++index) {
    SCOPED_TRACE(index);
    const SeasonRankingInfo::PositionInfo* row = ranking->GetPositionInfo(index);
    ASSERT_NE(row, nullptr);
    // Every rank gets a fresh panel from the template, so no text shown for an earlier rank can
    // remain; it is destroyed at the end of the pass.
    platform::GameObject* go = platform::Templates::Instantiate(SeasonCompletePanel::kTemplatePath, Holder());
    ASSERT_NE(go, nullptr);
    auto* panel = go->GetComponent<SeasonCompletePanel>();
    ASSERT_NE(panel, nullptr);
    panel->Init(*row);
    EXPECT_FALSE(panel->markForDestroy);
    // Each list has one text per rank, which makes the indexing below valid.
    ASSERT_EQ(panel->topBadgeBonusTexts.size(), 4u);
    ASSERT_EQ(panel->bottomBadgeBonusTexts.size(), 4u);
    for (int k = 0; k < 4; ++k) {
      SCOPED_TRACE(k);
      // Rank 3 shows element 2 in both lists and hides the other three.
      EXPECT_EQ(Shown(panel->topBadgeBonusTexts[static_cast<size_t>(k)]), k == index - 1);
      EXPECT_EQ(Shown(panel->bottomBadgeBonusTexts[static_cast<size_t>(k)]), k == index - 1);
    }
    const RichTextLabel* bottom = panel->bottomBadgeBonusTexts[static_cast<size_t>(index - 1)].Get();
    // The bonus wording differs by rank and is not compared here; it is enough that the visible
    // text is filled.
    EXPECT_FALSE(bottom->GetText().empty());
    EXPECT_EQ(panel->topBadgeBonusTexts[static_cast<size_t>(index - 1)].Get()->GetText(), L("BADGE_BONUS"));
    EXPECT_EQ(panel->badgeView.Get()->Rank(), static_cast<SeasonBadgeRank>(index));
    EXPECT_EQ(panel->badgeNameText.Get()->GetText(), L("SEASON_RANK_NAME_" + row->RankLocName));
    EXPECT_EQ(panel->yesButtonText.Get()->GetText(), L("NICE"));
    platform::GameObject::DestroyImmediate(go);
  }
  // A non-participant's result is refused: logged, and the panel closes itself.
  testing_support::LogCapture logs;
  platform::GameObject* go = platform::Templates::Instantiate(SeasonCompletePanel::kTemplatePath, Holder());
  auto* panel = go->GetComponent<SeasonCompletePanel>();
  // Row 0 exists in the ranking, so the refusal is due to its position and not to a missing row.
  panel->Init(*ranking->GetPositionInfo(0));
  EXPECT_TRUE(logs.Contains("Season Complete panel should not be shown for non-participants."));
  EXPECT_TRUE(panel->markForDestroy);
  // A refused panel must not have switched on a bonus before closing. The object stays under the
  // holder, which TearDown destroys.
  for (const auto& text : panel->bottomBadgeBonusTexts) EXPECT_FALSE(Shown(text));
}

TEST_F(SeasonRankingScreensTest, TheBadgeStripShowsOnePositionsGroup) {
  SeasonRankingBadgeView* view = SeasonRankingBadgeView::Create(Holder(), {0, 0, 0});
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->badgeGroups.size(), 4u);
  // The same strip goes through all positions, so each Init must also hide the group shown before.
  for (int index = 1; index <= 4; ++index) {
    SCOPED_TRACE(index);
    view->Init(*ranking->GetPositionInfo(index));
    for (size_t k = 0; k < 4; ++k) {
      SCOPED_TRACE(k);
      const bool shown = static_cast<int>(k) + 1 == index;
      EXPECT_EQ(Shown(view->badgeGroups[k]), shown);
      // Bronze carries no top label.
      EXPECT_EQ(view->badgeTopText[k].Get()->gameObject()->activeSelf(), shown && k > 0);
      // The percent label follows the same rule as the top label: visible for its own position,
      // but never for Bronze.
      EXPECT_EQ(view->badgePercentText[k].Get()->gameObject()->activeSelf(), shown && k > 0);
    }
    // Bronze is left out because its percent label is hidden and never given a text. The others
    // show the limit of their row, whatever the player's standing.
    if (index > 1) {
      EXPECT_EQ(view->badgePercentText[static_cast<size_t>(index - 1)].Get()->GetText(),
                ZVTool::GetPercentString(ranking->GetPositionInfo(index)->Percentile));
    }
  }
  // Outside the groups: logged, and the strip keeps the platinum group.
  SeasonRankingInfo::PositionInfo beyond = *ranking->GetPositionInfo(4);
  // The values just below and just above the valid 1 to 4. Only the index of the copied Platinum
  // row changes, so nothing else can cause the refusal.
  for (int index : {0, 5}) {
    SCOPED_TRACE(index);
    testing_support::LogCapture logs;
    beyond.PositionIndex = index;
    view->Init(beyond);
    EXPECT_TRUE(logs.Contains("Cannot initialize season badge view with index"));
    // Element 3 is the group left by the last accepted position, 4.
    EXPECT_TRUE(Shown(view->badgeGroups[3]));
  }
}

}  // namespace
