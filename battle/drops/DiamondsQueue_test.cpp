/*
 * Checks the two currency pools whose icons fly on the HUD, diamonds and seasonal relics, by
 * reading the player's balances around a spawn. The fixture builds one queue of each kind per
 * test, and Run advances the game so that flights finish. Diamonds must stay uncredited until
 * arrival. Relics work the other way round: the wallet holds them first, and its shown balance
 * leaves out what is still in the air.
 */
#include "battle/drops/DiamondsQueue.h"

#include <gtest/gtest.h>

#include "battle/drops/DropsTestFixture.h"
#include "battle/drops/SeasonalRelicsQueue.h"

namespace {

class CurrencyPickupsTest : public drops_test::DropsFixture {
 protected:
  void SetUp() override {
    DropsFixture::SetUp();
    diamonds = MakeQueue<DiamondsQueue>("DiamondsQueue", 30);
    relics = MakeQueue<SeasonalRelicsQueue>("SeasonalRelicsQueue", 30);
  }
  DiamondsQueue* diamonds = nullptr;
  SeasonalRelicsQueue* relics = nullptr;
};

TEST_F(CurrencyPickupsTest, DiamondsFlyAsWholeIconsAndCreditOnArrival) {
  struct Case {
    const char* name;
    double amount;
    int requested;
    int expectedIcons;
    double expectedEach;
    bool challenge;
  };
  const Case cases[] = {
      {"up to 5: one icon per diamond", 3, 10, 3, 1, false},
      {"halves round to even", 2.5, 10, 2, 1, false},
      {"more than 5 over the icons asked", 12, 4, 4, 3, false},
      {"a challenge tournament pays its own currency", 12, 4, 4, 3, true},
  };
  // The cases share one player and one pool, so each reads its own starting balances and must
  // leave no icon flying for the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player_test::g_challenge = c.challenge;
    const int diamondsBefore = player->wallet().Diamonds();
    const int challengeBefore = player->currencies().ChallengeCurrency;
    diamonds->FlyInHUD(c.amount, {0, 0, 0}, DiamondTransactionType::Local, c.requested);
    EXPECT_EQ(diamonds->LiveCount(), c.expectedIcons);
    EXPECT_EQ(diamonds->NumObjectsFlying, c.expectedIcons);
    // The list can hold handles that are empty or items already returned, so it is filtered the
    // same way as in LiveCount.
    for (const auto& handle : diamonds->usedObjects) {
      if (DroppedItem* item = handle.Get(); item && item->recycleState == RecycleState::Spawned) {
        EXPECT_DOUBLE_EQ(static_cast<double>(item->value), c.expectedEach);
        EXPECT_EQ(item->gameObject()->layer(), 8) << "icons fly on the HUD's layer";
      }
    }
    EXPECT_EQ(player->wallet().Diamonds(), diamondsBefore) << "nothing before the icons land";
    // The longest default flight takes 2, so 2.2 lets the slowest icon land.
    Run(2.2);
    // The credit is what the icons carry, not the amount asked for: 2.5 flies as two icons of 1
    // and pays 2.
    const int credited = static_cast<int>(c.expectedIcons * c.expectedEach);
    EXPECT_EQ(player->wallet().Diamonds() - diamondsBefore, c.challenge ? 0 : credited);
    EXPECT_EQ(player->currencies().ChallengeCurrency - challengeBefore, c.challenge ? credited : 0);
    EXPECT_EQ(diamonds->NumObjectsFlying, 0);
  }
}

TEST_F(CurrencyPickupsTest, ThePlayerModelsAnimatedDiamondsTakeTheQueue) {
  const int before = player->wallet().Diamonds();
  player->wallet().AddDiamondsWithAnimation(10, DiamondTransactionType::Local);
  EXPECT_GT(diamonds->LiveCount(), 0);
  // No time passes here, so the credit has to come from the forced collection and not from a
  // landing.
  DiamondsQueue::CollectAllItems();
  EXPECT_EQ(player->wallet().Diamonds() - before, 10);
  EXPECT_EQ(diamonds->NumObjectsFlying, 0);
}

TEST_F(CurrencyPickupsTest, SeasonalRelicsStayHiddenUntilTheirIconsLand) {
  player->wallet().AddSeasonalRelics(ZVDouble(90));
  const double shownBefore = static_cast<double>(player->wallet().seasonalRelics());
  relics->FlyInHUD(ZVDouble(90), {0, 0, 0}, 3);
  // With 90 in flight the shown balance must drop by exactly those 90, then return to its old
  // value on landing.
  EXPECT_NEAR(static_cast<double>(player->wallet().seasonalRelics()), shownBefore - 90, 1e-9);
  Run(2.2);
  EXPECT_NEAR(static_cast<double>(player->wallet().seasonalRelics()), shownBefore, 1e-9);
  EXPECT_EQ(static_cast<double>(SeasonalRelicsQueue::amountFlying), 0);
  SeasonalRelicsQueue::CollectAllItems();
  EXPECT_GE(static_cast<double>(player->wallet().seasonalRelics()), 0) << "never below zero";
}

}  // namespace
