// The rewards of every board, as the player opens them from the board screen: the board being
// played picked and framed with its rewards, the boards won faded, and a pressed row picked.
#include <gtest/gtest.h>

#include "events/holiday/HolidayTestFixture.h"
#include "events/holiday/bomb_board/BombGameEventModel.h"
#include "events/holiday/bomb_board/ui/BombGameLevelRewards.h"
#include "events/holiday/bomb_board/ui/BombGameScreens.h"
#include "rewards/ui/RewardListItem.h"
#include "testing/ScreenPress.h"
#include "ui/PanelModel.h"

namespace {

using holiday_test::HolidayFixture;
using Json = platform::Json;

// Adds the bomb event's model and the panel model to the holiday fixture. Both are made in SetUp
// and destroyed in TearDown, so a test does not find the boards or panels of the one before.
class BombGameLevelRewardsTest : public HolidayFixture {
 protected:
  void SetUp() override {
    HolidayFixture::SetUp();
    bomb = Make<BombGameEventModel>("BombGameEventModel");
    model->ParseEventInfoDict(EventReply(0), true);
    // The list is shared by the whole program, so entries left by earlier tests are dropped before
    // the panel model is made.
    PanelModel::allPanels().clear();
    panels = Make<PanelModel>("PanelModel");
  }
  void TearDown() override {
    // Walks a copy, since destroying a panel may change the list itself.
    for (const auto& entry : std::vector(PanelModel::allPanels())) {
      if (PanelScript* open = entry.Get()) {
        open->markForDestroy = true;
        platform::GameObject::DestroyImmediate(open->gameObject());
      }
    }
    PanelModel::allPanels().clear();
    platform::GameObject::DestroyImmediate(panels->gameObject());
    // The models go in the reverse of the order they were made, and before the base fixture takes
    // down what they were built on.
    platform::GameObject::DestroyImmediate(bomb->gameObject());
    HolidayFixture::TearDown();
  }
  static BombGameLevelRewardPanel* OpenRewards() {
    for (const auto& entry : PanelModel::allPanels()) {
      // The cast of a null entry gives null, so a panel already gone is passed over like one of
      // another type.
      if (auto* found = dynamic_cast<BombGameLevelRewardPanel*>(entry.Get()); found && !found->markForDestroy)
        return found;
    }
    return nullptr;
  }
  // The reward kinds the panel shows, in order.
  static std::vector<RewardID> Shown(const BombGameLevelRewardPanel& panel) {
    std::vector<RewardID> ids;
    for (const auto& item : panel.indvLevelRewards) {
      if (item.Get()) ids.push_back(item.Get()->rewardID);
    }
    return ids;
  }
  BombGameEventModel* bomb = nullptr;
  PanelModel* panels = nullptr;
  // Built over the base class's engine_, which is constructed before this member and outlives it.
  testing_support::TouchScreen screen_{engine_};
};

TEST_F(BombGameLevelRewardsTest, TheBoardScreensButtonOpensEveryBoardOnTheOneBeingPlayed) {
  // Row 4 is pressed below, so the test needs enough boards to have one there and some beyond.
  ASSERT_GE(bomb->LevelCount(), 6) << "the shipped boards";
  bomb->LoadFromServer(Json{{"bomb_game_currency_received", 2}});
  bomb->SyncBoard(Json{{"current", Json::array({0, 0, 0, 0, 0, 0, 0, 0, 0})}});
  // Board 2 has won boards before it and open ones after it, so the fading and the frame are
  // checked on both sides.
  bomb->CurrentBoardNumber = 2;
  BombGameEventPanel* board = PanelFactory::CreateBombGameEventPanel();
  ASSERT_NE(board, nullptr);
  engine_.RunFor(0.5);
  EXPECT_PRESS(engine_, board->allRewardButton.Get());
  BombGameLevelRewardPanel* rewards = OpenRewards();
  ASSERT_NE(rewards, nullptr);
  EXPECT_EQ(rewards->titleString, "BOMB_GAME_LEVEL_REWARD_PRIZES_PANEL");
  ASSERT_EQ(static_cast<int>(rewards->levelRewards.size()), bomb->LevelCount());
  for (size_t b = 0; b < rewards->levelRewards.size(); ++b) {
    SCOPED_TRACE(b);
    BombGameLevelRewardListItem* row = rewards->levelRewards[b].Get();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Level, static_cast<int>(b));
    EXPECT_EQ(row->selectedOutline.Get()->activeSelf(), b == 2) << "the board being played is framed";
    EXPECT_FLOAT_EQ(row->displayImage.Get()->color.a, b < 2 ? 0.3f : 1.0f) << "the boards won are faded";
    EXPECT_EQ(row->displayImage.Get()->spriteName(),
              "BombChest" + std::to_string(bomb->GetLevelInfo(static_cast<int>(b))->chestIconIndex));
  }
  // No row has been pressed yet, so these rewards come from the panel's Init alone.
  EXPECT_EQ(Shown(*rewards), bomb->GetLevelInfo(2)->rewardString.RewardTypes);

  engine_.RunFor(0.5);
  struct Case {
    size_t row;
  };
  // A board still ahead, then one already won: both can be picked, and the frame must leave the
  // row pressed before.
  for (const Case& c : {Case{4}, Case{0}}) {
    SCOPED_TRACE(c.row);
    EXPECT_PRESS(engine_, rewards->levelRewards[c.row].Get()->selectedButton.Get());
    for (const auto& handle : rewards->levelRewards) {
      EXPECT_EQ(handle.Get()->selectedOutline.Get()->activeSelf(), handle.Get()->Level == static_cast<int>(c.row));
    }
    EXPECT_EQ(Shown(*rewards), bomb->GetLevelInfo(static_cast<int>(c.row))->rewardString.RewardTypes);
  }
}

// Past the last board no reward shows and nothing fails.
TEST_F(BombGameLevelRewardsTest, AllBoardsWonShowsTheBoardsWithoutRewards) {
  // One past the last index, the number that stands for all boards won.
  bomb->CurrentBoardNumber = bomb->LevelCount();
  BombGameLevelRewardPanel* rewards = PanelFactory::CreateBombGameLevelRewardPanel();
  ASSERT_NE(rewards, nullptr);
  EXPECT_EQ(static_cast<int>(rewards->levelRewards.size()), bomb->LevelCount());
  EXPECT_TRUE(rewards->indvLevelRewards.empty());
  engine_.RunFor(0.5);
  // The last row lies below the current number as well: with 6 boards, 5 < 6, so its chest is
  // faded.
  EXPECT_FLOAT_EQ(rewards->levelRewards.back().Get()->displayImage.Get()->color.a, 0.3f);
}

}  // namespace
