// The kept counts: caps and their events, the bonus-table positions, the tracked offers, and the
// local and server copies with their missing and malformed keys.
#include "fairies/FairyCounters.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Json = platform::Json;

// Diamonds 5, perks 1, equipment 3: all different, so a setter that took the wrong cap would show.
const FairyCaps kCaps{5, 1, 3};

TEST(FairyCountersTest, SettersCapAndRaiseTheirEventsEveryTime) {
  FairyCounters counters;
  int diamondEvents = 0, perkEvents = 0;
  platform::Connection d = counters.DiamondCountChanged.Connect([&] { ++diamondEvents; });
  platform::Connection p = counters.PerkCountChanged.Connect([&] { ++perkEvents; });
  struct Case {
    const char* name;
    int n;
    bool noLimit;
    int diamonds;
  };
  // The cases run in order on one object; the third repeats the second so that the stored value
  // does not change while the event must still come.
  const Case cases[] = {{"below the cap", 2, false, 2},
                        {"above the cap", 9, false, 5},
                        {"the same again still raises", 9, false, 5},
                        {"no-limit group", 9, true, 9}};
  int expectedEvents = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    counters.SetDiamonds(c.n, kCaps, c.noLimit);
    EXPECT_EQ(counters.Diamonds(), c.diamonds);
    // Counting up once per case demands exactly one event for each call.
    EXPECT_EQ(diamondEvents, ++expectedEvents);
  }
  counters.SetPerks(4, kCaps);
  counters.SetEquipment(7, kCaps);
  EXPECT_EQ(counters.Perks(), 1);
  EXPECT_EQ(counters.Equipment(), 3);
  EXPECT_EQ(perkEvents, 1);
  counters.ResetDaily(kCaps, false);
  EXPECT_EQ(counters.Diamonds() + counters.Perks() + counters.Equipment(), 0);
  // One event came from SetPerks and the second from the reset.
  EXPECT_EQ(perkEvents, 2);
}

TEST(FairyCountersTest, TableIndicesWrapAndAnEmptyTableKeepsThem) {
  struct Case {
    int index;
    int length;
    int expected;
  };
  // In turn: an index past the end (3 of 2 leaves 1), a negative one (-1 of 3 becomes 2), an empty
  // table that keeps 7, and zero.
  const Case cases[] = {{3, 2, 1}, {-1, 3, 2}, {7, 0, 7}, {0, 5, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.index) + " of " + std::to_string(c.length));
    FairyCounters counters;
    counters.SetDiamondIndex(c.index, c.length);
    counters.SetGoldIndex(c.index, c.length);
    EXPECT_EQ(counters.DiamondIndex(), c.expected);
    EXPECT_EQ(counters.GoldIndex(), c.expected);
  }
}

TEST(FairyCountersTest, AnOfferClosedWithTheButtonIsShownButNotAccepted) {
  FairyCounters counters;
  // The values are reward, panel shown, reward received, close button used, ad value and video
  // shown. This offer was received but closed with the button, so it adds to shown, revenue and
  // watched, not to accepted.
  counters.UpdateTrackedInfo({FairyReward::VideoAdsCoins, true, 1, true, 0.5, true});
  // This one counts as accepted, and its negative ad value must leave the revenue at 0.5.
  counters.UpdateTrackedInfo({FairyReward::VideoAdsCoins, true, 1, false, -2.0, false});
  counters.UpdateTrackedInfo({FairyReward::VideoAdsDiamonds, false, 0, false, std::nullopt, false});
  EXPECT_EQ(counters.ShownRewards().at(FairyReward::VideoAdsCoins), 2);
  EXPECT_EQ(counters.AcceptedRewards().at(FairyReward::VideoAdsCoins), 1);
  // `at` throws for a missing key, so this also proves that an offer never shown still makes its
  // entry.
  EXPECT_EQ(counters.ShownRewards().at(FairyReward::VideoAdsDiamonds), 0);
  EXPECT_FLOAT_EQ(counters.TotalAdsRevenue(), 0.5f);
  EXPECT_EQ(counters.TotalAdsWatched(), 1);
}

TEST(FairyCountersTest, TheSaveRoundTripsAndMissingOrBadKeysKeepTheDefaults) {
  const DateTime now = DateTime::UtcNow();
  FairyCounters saved;
  saved.optionFairyVideoOn = false;
  saved.firstSessionLastCollectedTime = now.AddMinutes(-3);
  saved.SetDiamonds(2, kCaps, false);
  // A table length of 0 stores the 4 unreduced, which gives the round trip a value other than the
  // default.
  saved.SetDiamondIndex(4, 0);
  saved.UpdateTrackedInfo({FairyReward::VideoAdsAllGold, true, 1, false, 1.25, true});
  FairyCounters loaded;
  loaded.Load(saved.Save(), now, 20);
  EXPECT_FALSE(loaded.optionFairyVideoOn);
  // Comparing ticks shows that the saved text keeps the time's full precision.
  EXPECT_EQ(loaded.firstSessionLastCollectedTime.Ticks(),
            saved.firstSessionLastCollectedTime.Ticks());
  EXPECT_EQ(loaded.Diamonds(), 2);
  EXPECT_EQ(loaded.DiamondIndex(), 4);
  EXPECT_EQ(loaded.AcceptedRewards().at(FairyReward::VideoAdsAllGold), 1);
  EXPECT_FLOAT_EQ(loaded.TotalAdsRevenue(), 1.25f);

  // A new player: the session window is over at once, the option on.
  FairyCounters fresh;
  // An unknown reward name, a count that is text and one good entry, beside a perk count that is
  // text. Just the good entry may survive, and the load must go on past the bad ones.
  fresh.Load(Json{{"shown_rewards",
                   {{"NoSuchReward", 3}, {"VideoAdsCoins", "x"}, {"VideoAdsDiamonds", 2}}},
                  {"NumDailyPerkFairiesCollected", "many"}},
             now, 20);
  EXPECT_TRUE(fresh.optionFairyVideoOn);
  EXPECT_EQ(fresh.firstSessionLastCollectedTime.Ticks(), now.AddMinutes(-20).Ticks());
  // A size of 1 shows that the unknown name was dropped and not filed under None.
  EXPECT_EQ(fresh.ShownRewards().size(), 1u);
  EXPECT_EQ(fresh.ShownRewards().at(FairyReward::VideoAdsDiamonds), 2);
  EXPECT_EQ(fresh.Perks(), 0);
}

TEST(FairyCountersTest, TheServerCopySetsTheEquipmentLeftAndTheDiamondStep) {
  FairyCounters counters;
  counters.SyncFromServer(
      Json{{"fairy_equipment_left_to_farm", 1}, {"diamond_fairy_reward_index", 5}}, kCaps, 4);
  // The cap of 3 less 1 left is 2, and index 5 in a table of 4 wraps to 1.
  EXPECT_EQ(counters.Equipment(), 2);
  EXPECT_EQ(counters.DiamondIndex(), 1);
  // An empty object is not ignored: both values are set again from their fallbacks.
  counters.SyncFromServer(Json::object(), kCaps, 4);
  EXPECT_EQ(counters.Equipment(), 3) << "nothing left to farm reported: the cap";
  EXPECT_EQ(counters.DiamondIndex(), 0);
}

}  // namespace
