/*
 * Checks the master tier model through a real component: badge bands, reward rows, the season
 * window, cache expiry, the server reply and the save round trip. The fixture gives each test a
 * fresh model and puts back the four band limits, which are statics and would otherwise leak into
 * later tests. Where a method takes a clock value the tests pass fixed UTC dates, so those results
 * don't depend on the day of the run. Table-driven tests name the failing case through
 * SCOPED_TRACE.
 */
#include "raid/modes/master/RaidMasterTierModel.h"

#include <gtest/gtest.h>

#include "data/InfoDocs.h"
#include "foundation/SaveDict.h"
#include "platform/core/GameObject.h"
#include "raid/RaidTestFixture.h"
#include "server/ServerVarsModel.h"

namespace {

using Json = platform::Json;
using Badge = MasterTierBadgeType;

// Whole hours only; cases that need finer steps add seconds to the result. The UTC kind keeps the
// machine's time zone out of the comparisons.
DateTime Utc(int y, int m, int d, int h = 0) {
  return DateTime(y, m, d, h, 0, 0, DateTimeKind::Utc);
}

class MasterTierTest : public raid_test::RaidFixture {
 protected:
  void SetUp() override {
    RaidFixture::SetUp();
    model = platform::GameObject::Create("RaidMasterTierModel")->AddComponent<RaidMasterTierModel>();
    // Saved in the order platinum, gold, silver, bronze; TearDown reads the same indexes, so both
    // lists must change together.
    saved_ = {ServerVarsModel::raidMasterTierPlatinumTopVal, ServerVarsModel::raidMasterTierGoldTopVal,
              ServerVarsModel::raidMasterTierSilverTopVal, ServerVarsModel::raidMasterTierBronzeTopVal};
  }
  void TearDown() override {
    ServerVarsModel::raidMasterTierPlatinumTopVal = saved_[0];
    ServerVarsModel::raidMasterTierGoldTopVal = saved_[1];
    ServerVarsModel::raidMasterTierSilverTopVal = saved_[2];
    ServerVarsModel::raidMasterTierBronzeTopVal = saved_[3];
    // The model goes before the base fixture is torn down, the reverse of the order in SetUp.
    if (model) platform::GameObject::DestroyImmediate(model->gameObject());
    RaidFixture::TearDown();
  }
  // Each value is the last rank of its band, inclusive, and the next band starts one above it: 10,
  // 25, 50, 100 makes gold 11 to 25 and leaves 101 onwards to the participants.
  void Bands(int p, int g, int s, int b) {
    ServerVarsModel::raidMasterTierPlatinumTopVal = p;
    ServerVarsModel::raidMasterTierGoldTopVal = g;
    ServerVarsModel::raidMasterTierSilverTopVal = s;
    ServerVarsModel::raidMasterTierBronzeTopVal = b;
  }
  RaidMasterTierModel* model = nullptr;
  std::array<int, 4> saved_{};
};

TEST_F(MasterTierTest, RanksFallIntoTheirBadgeBands) {
  struct Case { int p, g, s, b, rank; Badge badge; };
  // Both sides of each limit are tried on the first ladder. The second ladder shows that the
  // limits are read at call time: rank 26 is silver under 10/25/50/100 but bronze under
  // 3/10/25/50. Rank 0 already counts as platinum, while -1 has no badge.
  const Case cases[] = {
      {10, 25, 50, 100, -1, Badge::None},        {10, 25, 50, 100, 0, Badge::TopPlat},
      {10, 25, 50, 100, 10, Badge::TopPlat},     {10, 25, 50, 100, 11, Badge::TopGold},
      {10, 25, 50, 100, 25, Badge::TopGold},     {10, 25, 50, 100, 26, Badge::TopSilver},
      {10, 25, 50, 100, 50, Badge::TopSilver},   {10, 25, 50, 100, 51, Badge::TopBronze},
      {10, 25, 50, 100, 100, Badge::TopBronze},  {10, 25, 50, 100, 101, Badge::Participant},
      {3, 10, 25, 50, 3, Badge::TopPlat},        {3, 10, 25, 50, 4, Badge::TopGold},
      {3, 10, 25, 50, 26, Badge::TopBronze},     {3, 10, 25, 50, 51, Badge::Participant},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("bands " + std::to_string(c.p) + "/" + std::to_string(c.b) + " rank " +
                 std::to_string(c.rank));
    Bands(c.p, c.g, c.s, c.b);
    EXPECT_EQ(RaidMasterTierModel::GetBadgeTypeFromRank(c.rank), c.badge);
  }
}

TEST_F(MasterTierTest, EachBadgeReadsTheRowOfOneRankInsideItsBand) {
  // The rows are out of order on purpose, so a lookup must go by range and not by position. The
  // row from -1 to 5 has to be dropped for its negative start; if kept, it would overlap the 1 to
  // 10 row and could hand out the wrong reward.
  model->ParseAllRankRewards(InfoDocs::ParseInfoDoc(
      "RaidMasterTierRewardInfo",
      "StartRank,EndRank,RankReward\n11,25,Diamonds:20\n1,10,Diamonds:30\n-1,5,Diamonds:99\n"
      "51,100,Diamonds:5\n26,50,Diamonds:10\n"));
  struct Case { Badge badge; int start; };
  // The participant's rank (101) lies in no row: the no-reward record.
  const Case cases[] = {{Badge::TopPlat, 1},    {Badge::TopGold, 11},    {Badge::TopSilver, 26},
                        {Badge::TopBronze, 51}, {Badge::Participant, -1}, {Badge::None, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EnumName(c.badge)));
    const RaidMasterTierRewardInfo& info = model->GetRewardInfoForBadge(c.badge);
    EXPECT_EQ(info.StartRank, c.start);
    // A start of -1 is the default of the no-reward record, which also carries no reward, so one
    // column of the table settles both checks.
    EXPECT_EQ(info.RankReward.has_value(), c.start >= 0);
  }
}

TEST_F(MasterTierTest, TheBuiltInRewardsCoverEveryBadge) {
  // No document is handed in here, so the rewards are those the model comes up with by itself.
  // None is left out because it maps to the no-reward record.
  for (Badge b : {Badge::TopPlat, Badge::TopGold, Badge::TopSilver, Badge::TopBronze,
                  Badge::Participant}) {
    SCOPED_TRACE(std::string(EnumName(b)));
    EXPECT_TRUE(model->GetRewardInfoForBadge(b).RankReward.has_value());
  }
}

TEST_F(MasterTierTest, ASeasonRunsFromItsStartToItsEnd) {
  struct Case { const char* name; int id; DateTime start, end, now; bool running, ended; };
  const DateTime min = DateTime::MinValue;
  // The start is inside the season and the end is outside it: at the exact end the season is no
  // longer running and has ended. A cleared season counts as neither, although its end, MinValue,
  // lies before any real clock time.
  const Case cases[] = {
      {"inside", 3, Utc(2026, 1, 1), Utc(2026, 2, 1), Utc(2026, 1, 15), true, false},
      {"at the start", 3, Utc(2026, 1, 1), Utc(2026, 2, 1), Utc(2026, 1, 1), true, false},
      {"at the end", 3, Utc(2026, 1, 1), Utc(2026, 2, 1), Utc(2026, 2, 1), false, true},
      {"before", 3, Utc(2026, 1, 1), Utc(2026, 2, 1), Utc(2025, 12, 31), false, false},
      {"no start", 0, min, Utc(2026, 2, 1), Utc(2026, 1, 15), false, false},
      {"negative id", -1, Utc(2026, 1, 1), Utc(2026, 2, 1), Utc(2026, 1, 15), false, false},
      {"cleared", -1, min, min, Utc(2026, 1, 15), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RaidMasterTierSeason season;
    season.UpdateInfo(c.id, 1, c.start, c.end);
    EXPECT_EQ(season.IsSeasonActiveAndRunning(c.now), c.running);
    EXPECT_EQ(season.HasEnded(c.now), c.ended);
  }
}

TEST_F(MasterTierTest, TheCacheExpiresOnANewDayOfAnyYear) {
  // This static isn't among those the fixture restores, so the test puts it back itself on its
  // last line. The EXPECT checks don't stop the test, so a failing case still reaches that line.
  const int duration = ServerVarsModel::masterTierInfoCacheDurationSeconds;
  // Against 1800 seconds, a fetch 60 seconds old is still fresh, and the hour from 10:00 to 11:00,
  // 3600 seconds, is too old.
  ServerVarsModel::masterTierInfoCacheDurationSeconds = 1800;
  struct Case { const char* name; DateTime last, now; bool expired; };
  const Case cases[] = {
      {"same day, soon after", Utc(2026, 3, 5, 10), Utc(2026, 3, 5, 10).AddSeconds(60), false},
      {"same day, past the duration", Utc(2026, 3, 5, 10), Utc(2026, 3, 5, 11), true},
      {"next day", Utc(2026, 3, 5, 23), Utc(2026, 3, 6, 0).AddSeconds(10), true},
      // The same day of the year a year later is a later day, not the same one.
      {"same day a year later", Utc(2025, 3, 5, 10), Utc(2026, 3, 5, 10).AddSeconds(60), true},
      // A fetch stamped by a clock a year ahead, now set right: only the year tells them apart.
      {"same day a year earlier", Utc(2027, 3, 5, 10), Utc(2026, 3, 5, 10).AddSeconds(60), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    model->lastUpdateTime = c.last;
    EXPECT_EQ(model->IsCacheExpired(c.now), c.expired);
  }
  ServerVarsModel::masterTierInfoCacheDurationSeconds = duration;
}

TEST_F(MasterTierTest, ARepliesTierChangeShowsTheBoostPanelAgain) {
  std::vector<bool> raised;
  auto conn = model->SeasonInfoUpdatedDelegate.Connect([&](bool changed) { raised.push_back(changed); });
  // Only two of the five boost entries are kept. The unknown name, None and the plain string are
  // skipped, while RazorWind, which has no boost value, is stored with 0; hence the map size of 2
  // below.
  const Json reply = {{"master_tier_id", 4}, {"season", 2}, {"start_date", "2026-01-01T00:00:00Z"},
                      {"end_date", "2026-02-01T00:00:00Z"},
                      {"next_season", {{"master_tier_id", 5}, {"season", 3}}},
                      {"skill_boost_cards", Json::array({Json{{"skill_name", "MoonBeam"}, {"boost", 2}},
                                                         Json{{"skill_name", "NoSuchCard"}, {"boost", 9}},
                                                         Json{{"skill_name", "None"}, {"boost", 9}},
                                                         Json("not a dictionary"),
                                                         Json{{"skill_name", "RazorWind"}}})}};
  // The mark is false on a new model, so it must be set first for the later check to prove that
  // the tier change cleared it.
  model->hasSeenCardBoostInfoPanel = true;
  model->ParseMasterTierServer(&reply);
  EXPECT_EQ(model->CurrentSeason.CurrentMasterTierId, 4);
  EXPECT_EQ(model->NextSeason.CurrentSeasonNumber, 3);
  EXPECT_FALSE(model->hasSeenCardBoostInfoPanel);
  EXPECT_EQ(model->GetRaidCardTotalBoostAmount(RaidCardID::MoonBeam), 2);
  EXPECT_EQ(model->GetRaidCardTotalBoostAmount(RaidCardID::RazorWind), 0);
  EXPECT_EQ(model->allRaidCardBoost.size(), 2u);

  model->hasSeenCardBoostInfoPanel = true;
  // The same tier with nothing else in the reply: the seen mark survives, but the missing next
  // season and boost list are emptied, not carried over from the first reply.
  const Json same = {{"master_tier_id", 4}};
  model->ParseMasterTierServer(&same);
  EXPECT_TRUE(model->hasSeenCardBoostInfoPanel);
  EXPECT_TRUE(model->allRaidCardBoost.empty());
  EXPECT_EQ(model->NextSeason.CurrentMasterTierId, -1);
  // The event is raised for both replies; its flag tells whether the tier changed, true for -1 to
  // 4 and false for 4 to 4.
  EXPECT_EQ(raised, (std::vector<bool>{true, false}));
}

TEST_F(MasterTierTest, TheSaveKeepsSeasonsBoostsAndMarks) {
  model->CurrentSeason.UpdateInfo(7, 4, Utc(2026, 1, 1), Utc(2026, 2, 1));
  model->allRaidCardBoost[RaidCardID::MoonBeam] = 3;
  model->lastSeenMasterTierId = 6;
  model->hasSeenCardBoostInfoPanel = true;
  SaveDict<ISavableGlobal> w;
  model->SaveToSaveDict(w);

  // Loading into a second model means that a value missing from the save would show up as its
  // default, such as -1 or false, instead of being masked by what the first model still holds.
  RaidMasterTierModel* other = platform::GameObject::Create("Other")->AddComponent<RaidMasterTierModel>();
  SaveDict<ISavableGlobal> r(w.AsJson());
  other->LoadFromSaveDict(r);
  EXPECT_EQ(other->CurrentSeason.CurrentMasterTierId, 7);
  EXPECT_EQ(other->CurrentSeason.CurrentEndDate, Utc(2026, 2, 1));
  EXPECT_EQ(other->GetRaidCardTotalBoostAmount(RaidCardID::MoonBeam), 3);
  EXPECT_EQ(other->lastSeenMasterTierId, 6);
  EXPECT_TRUE(other->hasSeenCardBoostInfoPanel);

  // A damaged save takes the defaults and keeps working.
  SaveDict<ISavableGlobal> bad(Json{{"master_tier", {{"current_season", "x"}, {"all_boosted_raid_cards", 5}}}});
  // The target still holds tier 7 from the load above, so -1 afterwards shows that a damaged
  // season resets the old one.
  other->LoadFromSaveDict(bad);
  EXPECT_EQ(other->CurrentSeason.CurrentMasterTierId, -1);
  // TearDown destroys only the fixture's own model, so this one has to be removed here.
  platform::GameObject::DestroyImmediate(other->gameObject());
}

}  // namespace
