// An ad chest tier's reward rows: the amounts a category ranges over, its chance in the colour
// that tells a certain category from a possible one, and which categories are on offer now.
#include "fairies/ui/ShopAdChestRewardList.h"

#include <gtest/gtest.h>

#include "fairies/AdChestHooks.h"
#include "foundation/GameFacts.h"
#include "testing/HookSnapshot.h"

namespace {

// CountText collapses a range whose ends are equal, so 10 to 10 reads "x10", while 5 to 50 shows
// both ends. The zero case still yields text, "x0", not an empty string.
TEST(ShopAdChestRewardListTest, ARowShowsItsAmountsAndItsChance) {
  struct Case {
    double least, most;
    const char* count;
  };
  const Case counts[] = {{10, 10, "x10"}, {5, 50, "x5 - 50"}, {1, 2, "x1 - 2"}, {0, 0, "x0"}};
  for (const Case& c : counts) {
    SCOPED_TRACE(c.count);
    EXPECT_EQ(ShopAdChestInfoListItemScript::CountText(ZVDouble(c.least), ZVDouble(c.most)),
              c.count);
  }
  struct Chance {
    float chance;
    const char* text;
  };
  // The chance is a fraction shown as a whole percentage: 0.05f becomes "5%". The 1.0f case takes
  // a different colour tag from the two below it, and the comparison covers the markup as well as
  // the number.
  const Chance chances[] = {{1.0f, "<color=#7FC018>100%</color>"},
                            {0.75f, "<#FFFFFFB3>75%</color>"},
                            {0.05f, "<#FFFFFFB3>5%</color>"}};
  for (const Chance& c : chances) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ShopAdChestInfoListItemScript::ChanceText(c.chance), c.text);
  }
}

TEST(ShopAdChestRewardListTest, OnlyTheCategoriesOnOfferNowMakeRows) {
  // Takes the snapshot of both hook sets before the loop replaces them, and puts them back on
  // destruction, so other tests don't meet these lambdas.
  struct Kept {
    testing_support::HookSnapshot<AdChestHooks, GameFacts> hooks;
    ~Kept() { hooks.Restore(); }
  } kept;
  struct Case {
    const char* what;
    bool season, endgame, alchemy, eventRunning, usesCurrency;
    bool seasonalPet, ingredient, eventCurrency;
  };
  // The first five flags are the game's state, the last three the expected answers. Seasonal pets
  // need both the season and the endgame, which the second and third rows tell apart.
  const Case cases[] = {
      {"nothing runs", false, false, false, false, false, false, false, false},
      {"a season the player is in", true, true, false, false, false, true, false, false},
      {"a season, the player outside the endgame", true, false, false, false, false, false, false,
       false},
      {"an alchemy event", false, false, true, true, true, false, true, true},
      {"an event without a currency", false, false, false, true, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The lambdas capture the loop's case by reference, so they are set anew on each pass and must
    // not be called after it ends.
    GameFacts::Get().isPlayerSeasonActive = [&] { return c.season; };
    GameFacts::Get().isInEndgame = [&] { return c.endgame; };
    AdChestHooks::Get().isAlchemyEventRunning = [&] { return c.alchemy; };
    AdChestHooks::Get().holidayCurrencyLook = [&] {
      HolidayCurrencyLook look;
      look.running = c.eventRunning;
      look.usesCurrency = c.usesCurrency;
      return look;
    };
    for (RewardID pet :
         {RewardID::SeasonalPet, RewardID::SeasonalPetsLvl1, RewardID::SeasonalPetsLvl5}) {
      EXPECT_EQ(ShopAdChestRewardListSubPanel::CanShowReward(pet), c.seasonalPet);
    }
    EXPECT_EQ(ShopAdChestRewardListSubPanel::CanShowReward(RewardID::Alchemy), c.ingredient);
    EXPECT_EQ(ShopAdChestRewardListSubPanel::CanShowReward(RewardID::HolidayCurrency),
              c.eventCurrency);
    // Diamonds stay on offer in each of the five states, so no season or event gates them.
    EXPECT_TRUE(ShopAdChestRewardListSubPanel::CanShowReward(RewardID::Diamonds));
  }
}

}  // namespace
