// The tier ladders, the daily set with its expiry and the server's list, on the built-in
// documents.
#include <gtest/gtest.h>

#include <cmath>

#include "achievements/AchievementsTestFixture.h"
#include "player/model/PlayerHooks.h"

namespace {

using achievements_test::AchievementsFixture;
using Json = platform::Json;

// Three tiers that ask for 10, 100 and 1000 and pay 5, 10 and 20, 35 in all. It is returned by
// value, so a test can change its ladder without touching another's.
AchievementInfo Ladder() {
  return AchievementInfo(AchievementType::TapCount, {ZVDouble(10), ZVDouble(100), ZVDouble(1000)},
                         {5, 10, 20});
}

// Exercises AchievementInfo by itself, with no model behind it. The status follows from comparing
// the progress with the requirement of the current tier, and a collect pays one tier and then
// moves up to the next.
TEST(AchievementInfoTest, TierLadders) {
  struct Case {
    const char* name;
    double progress;
    int collects;  // collect calls made
    int tier;
    AchievementStatus status;
    int paid;
  } cases[] = {
      {"exact", 10, 0, 0, AchievementStatus::ToBeCollected, 0},
      {"one last place short", std::nextafter(10.0, 0.0), 0, 0, AchievementStatus::ToBeCollected,
       0},
      {"short", 9, 0, 0, AchievementStatus::InProgress, 0},
      {"a jump past tiers pays one a collect", 500, 1, 1, AchievementStatus::ToBeCollected, 5},
      {"until the tier above the progress", 500, 3, 2, AchievementStatus::InProgress, 15},
      {"after the last", 5000, 4, 3, AchievementStatus::Completed, 35},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AchievementInfo info = Ladder();
    // The case one last place short adds the largest double below 10, which still has to meet the
    // tier of 10, while 9 does not. A tiny arithmetic error must not hold a reward back.
    info.AddProgress(ZVDouble(c.progress));
    int paid = 0;
    // With 500 the first call pays 5 and the second 10. Tier 2 then asks for 1000, so the third
    // call pays nothing and the sum stays 15. With 5000 three calls pay 5 + 10 + 20 = 35 and the
    // fourth adds 0.
    for (int i = 0; i < c.collects; ++i) paid += info.CollectAchievement();
    EXPECT_EQ(info.tier, c.tier);
    EXPECT_EQ(info.status, c.status);
    EXPECT_EQ(paid, c.paid);
    // What the entry reports as collected has to agree with the sum its calls returned.
    EXPECT_EQ(info.GetDiamondsCollected(), c.paid);
  }
  AchievementInfo done = Ladder();
  done.AddProgress(ZVDouble(5000));
  for (int i = 0; i < 3; ++i) done.CollectAchievement();
  // After three collects the tier is 3, one past the last index of both lists. The getters must
  // cope with that: the requirement falls back to the last entry and the reward becomes 0.
  EXPECT_EQ(done.GetCurrentTierRequirement(), ZVDouble(1000)) << "the last requirement shows";
  EXPECT_EQ(done.GetCurrentTierDiamondReward(), 0);
  EXPECT_EQ(done.CollectAchievement(), 0) << "a tier pays once";
  // Being completed stops the payments but not the counting, unlike the unavailable status in the
  // next test.
  done.AddProgress(ZVDouble(1));
  EXPECT_EQ(done.progress, ZVDouble(5001)) << "the lifetime counter keeps counting";
}

TEST(AchievementInfoTest, SetProgressLowersOnlyWhenForcedAndACompletedSaveCannotSkipTiers) {
  AchievementInfo info = Ladder();
  // An unforced set keeps the larger value, so 50 followed by 20 stays at 50. Forcing is the way
  // to bring the progress down.
  info.SetProgress(ZVDouble(50), false);
  info.SetProgress(ZVDouble(20), false);
  EXPECT_EQ(info.progress, ZVDouble(50));
  info.SetProgress(ZVDouble(20), true);
  EXPECT_EQ(info.progress, ZVDouble(20));
  // The requested status is checked against the ladder instead of being stored as given. With
  // nothing collected and a progress of 20, the entry goes back to waiting for its first tier, so
  // that reward is not lost.
  info.SetStatus(AchievementStatus::Completed);
  EXPECT_EQ(info.status, AchievementStatus::ToBeCollected) << "tier 0 of 10 is met by 20";
  // The field is written directly here, so the check in SetStatus plays no part in what follows.
  info.status = AchievementStatus::Unavailable;
  info.AddProgress(ZVDouble(5));
  EXPECT_EQ(info.progress, ZVDouble(20)) << "an unavailable achievement takes no progress";
}

TEST(AchievementInfoTest, CountsStayWholeThroughLongRunsOfOnes) {
  struct Case {
    const char* name;
    AchievementType type;
    double start;
    int ones;
  } cases[] = {
      {"kills from none", AchievementType::MonsterKill, 0, 1200},
      {"taps past a power of ten", AchievementType::TapCount, 99990, 20},
      {"criticals from a large count", AchievementType::CriticalCount, 123456789, 1000},
      {"prestiges", AchievementType::PrestigeCount, 0, 250},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A single requirement of 1e15 lies far above the total of each case, so no tier is met while
    // the ones are added.
    AchievementInfo info(c.type, {ZVDouble(1e15)}, {1});
    info.AddProgress(ZVDouble(c.start));
    // The ones are added singly because rounding errors build up from one addition to the next.
    // Adding 1200 in one step would not show them.
    for (int i = 0; i < c.ones; ++i) info.AddProgress(ZVDouble::One);
    const double expected = c.start + c.ones;
    EXPECT_EQ(info.progress, ZVDouble(expected));
    // Comparing plain doubles is exact, so a count that had drifted to 1199.999999999961 would
    // fail here. The text checked next is the form in which the progress is saved.
    EXPECT_EQ(static_cast<double>(info.progress), expected);
    EXPECT_EQ(info.progress.ToString("15"), ZVDouble(expected).ToString("15"));
  }
}

// The counterpart of the test above: rounding to whole numbers belongs to counts. Gold, damage and
// relics must keep 2.5 + 0.25 as 2.75, and since these values are exact in binary they can be
// compared without a tolerance.
TEST(AchievementInfoTest, AmountsThatAreNotCountsKeepTheirFractions) {
  for (AchievementType type :
       {AchievementType::CollectGold, AchievementType::HelperDPS, AchievementType::CollectRelics}) {
    SCOPED_TRACE(std::string(EnumName(type)));
    AchievementInfo info(type, {ZVDouble(1e15)}, {1});
    info.AddProgress(ZVDouble(2.5));
    info.AddProgress(ZVDouble(0.25));
    EXPECT_EQ(static_cast<double>(info.progress), 2.75);
  }
}

TEST(AchievementInfoTest, ListsReadUnreadableElementsAsZero) {
  // The text mixes a blank after the comma, an exponent and an element that is no number. The bad
  // element keeps its place as zero instead of being dropped, so the elements after it do not
  // shift to another tier, as 7 shows in the reward list below.
  const std::vector<ZVDouble> requirement = ParseRequirementList("1, 1e3,x");
  ASSERT_EQ(requirement.size(), 3u);
  EXPECT_EQ(requirement[1], ZVDouble(1000));
  EXPECT_EQ(requirement[2], ZVDouble());
  EXPECT_EQ(ParseRewardList("5,x,7"), (std::vector<int>{5, 0, 7}));
}

// Adds nothing to the fixture; it gives the model's tests a suite name of their own. The model,
// player, engine and log used below come from the base class.
class AchievementModelTest : public AchievementsFixture {};

// Pins the size of the built-in documents: 23 tiered types, 8 to 15 tiers in each ladder, and 22
// active daily rows. Adding a type or an active row means changing these counts too.
TEST_F(AchievementModelTest, TheBuiltInDocumentsGiveEveryTypeALadderAndTheSetItsActiveRows) {
  EXPECT_EQ(achievements->GetAllTypes().size(), 23u);
  for (AchievementType type : achievements->GetAllTypes()) {
    SCOPED_TRACE(std::string(EnumName(type)));
    const AchievementInfo* info = achievements->FindAchievement(type);
    ASSERT_NE(info, nullptr);
    EXPECT_GE(info->TierCount(), 8);
    EXPECT_LE(info->TierCount(), 15);
  }
  EXPECT_EQ(achievements->allDailyAchievementInfo.size(), 22u);
}

// The entries are found by the type's number: each member finds its own entry, the progress the
// other folders read by name is that entry's, and numbers outside the members find none.
TEST_F(AchievementModelTest, EachTypeFindsItsOwnEntry) {
  GameFacts& facts = GameFacts::Get();
  for (AchievementType type : achievements->GetAllTypes()) {
    SCOPED_TRACE(std::string(EnumName(type)));
    const AchievementInfo* info = achievements->FindAchievement(type);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->type, type);
    // Both lookups must return the same object, so a change made through one is seen through the
    // other.
    EXPECT_EQ(achievements->GetAchievmentInfo(type), info);
    EXPECT_EQ(facts.achievementProgress(std::string(EnumName(type))),
              static_cast<double>(info->progress));
  }
  // The numbers lie on both sides of the table: one below zero, one equal to the count of types
  // and one far beyond. Each must give null instead of reading outside the table.
  for (int outside : {-1, 23, 1000}) {
    SCOPED_TRACE(outside);
    EXPECT_EQ(achievements->FindAchievement(static_cast<AchievementType>(outside)), nullptr);
  }
  // An unknown name answers -1, which a caller can tell apart from a known type with a progress of
  // 0.
  EXPECT_EQ(facts.achievementProgress("NoSuchType"), -1.0);
}

TEST_F(AchievementModelTest, OtherFoldersFeedByNameAndCollectingRaisesTheDiamondCounter) {
  GameFacts& facts = GameFacts::Get();
  facts.addAchievementProgress("MonsterKill", 10);
  // For this name the amount is a level reached, not an increment: 30 and then 7 leaves 30, where
  // adding would give 37.
  facts.addAchievementProgress("ReachStage", 30);
  facts.addAchievementProgress("ReachStage", 7);  // a stage change sets, never lowers
  // This name is no achievement type of its own; it feeds the Glowkin counter, which is checked
  // below.
  facts.addAchievementProgress("ManaMonsterKill", 1);
  facts.addAchievementProgress("NoSuchType", 1);
  EXPECT_EQ(facts.achievementProgress("MonsterKill"), 10);
  EXPECT_EQ(facts.achievementProgress("ReachStage"), 30);
  EXPECT_EQ(facts.achievementProgress("Glowkin"), 1);
  EXPECT_EQ(facts.achievementProgress("NoSuchType"), -1);
  PlayerControllerHooks::Get().addCriticalCount();
  EXPECT_EQ(facts.achievementProgress("CriticalCount"), 1);
  EXPECT_GE(PlayerScreensHooks::Get().collectableProgressionAchievements(), 3);

  int collected = 0;
  for (AchievementType type : achievements->GetAllTypes()) {
    // A collect pays a single tier, so the loop repeats until the next requirement lies above the
    // progress. The status is looked up anew on each pass because collecting changes it.
    while (achievements->FindAchievement(type)->status == AchievementStatus::ToBeCollected) {
      collected += achievements->CollectAchievement(type);
    }
  }
  EXPECT_GT(collected, 0);
  // Refreshing the counter of received diamonds must not count a payment twice: the total still
  // has to equal the sum the collect calls returned.
  achievements->RefreshDiamondsReceivedAchievement();
  EXPECT_EQ(achievements->TotalDiamondsCollected(), collected);
  const Json synced = ServerGameState::Get().syncedAchievements();
  // The server's copy uses flat keys, the type's name followed by the field's. Ten kills met one
  // tier, so the tier stored there is 1.
  EXPECT_EQ(synced["MonsterKilltier"], 1);
  ZVDouble kills;
  // The progress travels as text and has to be parsed back. The assertion stops the test if that
  // fails, so the comparison below never uses a value that was not read.
  ASSERT_TRUE(ZVDouble::TryParse(synced["MonsterKillprogress"].get<std::string>(), kills, true));
  EXPECT_EQ(kills, ZVDouble(10));
}

TEST_F(AchievementModelTest, ASavedDriftedCountReadsRoundedAndAmountsReadAsSaved) {
  // Starting from a complete save and replacing three values keeps the remaining keys as the model
  // writes them.
  Json save = achievements->SaveJson();
  save["MonsterKillprogress"] = "1.199999999999961e+003";
  save["TapCountprogress"] = "8.979999999999999e+002";
  save["CollectGoldprogress"] = "1.234567890123450e+003";
  achievements->LoadJson(save);
  EXPECT_EQ(GameFacts::Get().achievementProgress("MonsterKill"), 1200);
  EXPECT_EQ(GameFacts::Get().achievementProgress("TapCount"), 898);
  EXPECT_DOUBLE_EQ(GameFacts::Get().achievementProgress("CollectGold"), 1234.56789012345);
  const Json again = achievements->SaveJson();
  // Loading repairs the count and the next save writes the repaired value, 1200, so the drift does
  // not come back. The gold amount returns as the very same text.
  EXPECT_EQ(again["MonsterKillprogress"], ZVDouble(1200).ToString("15"));
  EXPECT_EQ(again["CollectGoldprogress"], save["CollectGoldprogress"]);
}

// The cases imply a clock standing on 1 May 2026: midnight at the start of that day has passed,
// and midnight on 2 May is still ahead. A set is restored only while its expiry lies ahead.
TEST_F(AchievementModelTest, TheDailySetsExpiry) {
  struct Case {
    const char* name;
    Json expiry;  // null: never saved
    bool restored;
  } cases[] = {
      {"never saved", Json(), false},
      {"in the past", DateTime(2026, 5, 1, 0, 0, 0, DateTimeKind::Utc), false},
      {"at midnight ahead", DateTime(2026, 5, 2, 0, 0, 0, DateTimeKind::Utc), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaveDict<ISavableGlobal> save;
    // For the null case the key is left out altogether, so the loader meets a missing entry and
    // not a stored null.
    if (!c.expiry.is_null()) save["dailyAchievementExpireTime"] = c.expiry;
    save["Tapactive"] = true;
    save["Tapprogress"] = 400;  // beyond the requirement: clamped
    save["Tapstatus"] = "InProgress";
    save["Prestigesactive"] = true;
    save["Prestigesstatus"] = "Completed";
    // One model loads all three saves in turn. The first two leave resetOnStart true, so the third
    // also proves that a good save turns it back to false.
    achievements->LoadFromSaveDict(save);
    EXPECT_EQ(achievements->resetOnStart, !c.restored);
    if (c.restored) {
      const DailyAchievementTracker* tap = achievements->Tracker(DailyAchievementType::Tap);
      ASSERT_NE(tap, nullptr);
      EXPECT_EQ(tap->Progress, tap->Requirement());
      EXPECT_EQ(achievements->Tracker(DailyAchievementType::Prestiges)->status,
                AchievementStatus::Completed);
    } else {
      // Loading drops an expired or undated set but does not pick a new one. It leaves a reset
      // pending and notes the next midnight as the expiry that reset will use.
      EXPECT_TRUE(achievements->currentDailyAchievements.empty());
      EXPECT_EQ(achievements->startExpireTime, DateTime(2026, 5, 2, 0, 0, 0, DateTimeKind::Utc));
    }
  }
  // The pending reset makes a fresh set that expires at the next midnight and is new.
  achievements->ResetDailyAchievements(achievements->startExpireTime, true);
  EXPECT_TRUE(achievements->HasNewDailyAchievements);
  EXPECT_FALSE(achievements->currentDailyAchievements.empty());
  EXPECT_EQ(achievements->Tracker(DailyAchievementType::Pet), nullptr) << "inactive row";
}

TEST_F(AchievementModelTest, ProgressChangesOnlyAnOpenTrackerAndClampsIt) {
  achievements->ResetDailyAchievements(Now().AddHours(12), false);
  // The requirement is read from the tracker, so the test still holds when the document's number
  // changes.
  const int need = achievements->Tracker(DailyAchievementType::Tap)->Requirement();
  // Progress is clamped at both ends: -5 on a fresh tracker stays at 0, and need + 10 stops at
  // need, which also makes the tracker ready to collect.
  achievements->AddToDailyAchievement(DailyAchievementType::Tap, -5);
  EXPECT_EQ(achievements->Tracker(DailyAchievementType::Tap)->Progress, 0);
  achievements->AddToDailyAchievement(DailyAchievementType::Tap, need + 10);
  EXPECT_EQ(achievements->Tracker(DailyAchievementType::Tap)->Progress, need);
  EXPECT_EQ(achievements->Tracker(DailyAchievementType::Tap)->status,
            AchievementStatus::ToBeCollected);
  // Even an explicit set to 0 is ignored once the reward is waiting, so a late update cannot take
  // it away.
  achievements->SetDailyAchievement(DailyAchievementType::Tap, 0);
  EXPECT_EQ(achievements->Tracker(DailyAchievementType::Tap)->Progress, need)
      << "a tracker to collect takes no more changes";
}

TEST_F(AchievementModelTest, KillsRaiseTheLadderButTheDailyKillTaskFollowsOnlyTheServer) {
  achievements->ResetDailyAchievements(Now().AddHours(12), false);
  const DailyAchievementTracker* daily = achievements->Tracker(DailyAchievementType::KillGorak);
  ASSERT_NE(daily, nullptr);
  const int need = daily->Requirement();
  // Five more kills than the daily task needs, so a daily count fed from the device would show up
  // as a finished task.
  GameFacts::Get().addAchievementProgress("MonsterKill", need + 5);
  EXPECT_EQ(GameFacts::Get().achievementProgress("MonsterKill"), need + 5);
  daily = achievements->Tracker(DailyAchievementType::KillGorak);
  EXPECT_EQ(daily->Progress, 0) << "the server has not seen these kills yet";
  EXPECT_EQ(daily->status, AchievementStatus::InProgress);
  achievements->UpdateAchievementProgressFromServerResponse(
      {{{"daily_achievement", "KillGorak"}, {"accomplished", need}}});
  // The tracker is looked up again after a merge because a merge can remove entries from the map,
  // and a pointer to a removed entry would dangle.
  daily = achievements->Tracker(DailyAchievementType::KillGorak);
  EXPECT_EQ(daily->Progress, need);
  EXPECT_EQ(daily->status, AchievementStatus::ToBeCollected);
}

TEST_F(AchievementModelTest, MergesOfTheServersList) {
  achievements->ResetDailyAchievements(Now().AddHours(12), false);
  const size_t before = achievements->currentDailyAchievements.size();
  // Collects one flag per merge, telling whether the merge changed which tasks are in the set.
  std::vector<bool> changes;
  auto connection = achievements->RefreshedDailyAchievementsDelegate.Connect(
      [&](bool changed) { changes.push_back(changed); });
  Json same = Json::array();
  for (const auto& [type, tracker] : achievements->currentDailyAchievements) {
    // A count of 0 matches the fresh trackers, so merging this list changes nothing and must
    // report false.
    same.push_back({{"daily_achievement", std::string(EnumName(type))}, {"accomplished", 0}});
  }
  achievements->UpdateAchievementProgressFromServerResponse(same);
  Json fewer = same;
  // A task missing from the server's list leaves the device's set as well, so the size drops by
  // one.
  fewer.erase(fewer.begin());
  achievements->UpdateAchievementProgressFromServerResponse(fewer);
  EXPECT_EQ(achievements->currentDailyAchievements.size(), before - 1);
  Json more = same;
  // The unknown name is skipped. This merge still reports a change, because the full list brings
  // back the task removed just before, and the size returns to what it was.
  more.push_back({{"daily_achievement", "Bogus"}});
  achievements->UpdateAchievementProgressFromServerResponse(more);
  EXPECT_EQ(changes, (std::vector<bool>{false, true, true}));
  EXPECT_EQ(achievements->currentDailyAchievements.size(), before);

  // The device's own counts stay; "collected" still completes them at full progress.
  achievements->AddToDailyAchievement(DailyAchievementType::ClickFairies, 1);
  // Rows of one list are judged separately: the server's 0 does not lower the fairies' 1, while
  // its 5000 for taps makes that task collectable.
  achievements->UpdateAchievementProgressFromServerResponse(
      {{{"daily_achievement", "ClickFairies"}, {"accomplished", 0}},
       {{"daily_achievement", "Tap"}, {"accomplished", 5000}}});
  EXPECT_EQ(achievements->Tracker(DailyAchievementType::ClickFairies)->Progress, 1);
  EXPECT_EQ(achievements->Tracker(DailyAchievementType::Tap)->status,
            AchievementStatus::ToBeCollected);
  // The row carries no count. The collected mark alone has to fill the progress up to the
  // requirement.
  achievements->UpdateAchievementProgressFromServerResponse(
      {{{"daily_achievement", "ClickFairies"}, {"collected", true}}});
  const DailyAchievementTracker* fairies = achievements->Tracker(DailyAchievementType::ClickFairies);
  EXPECT_EQ(fairies->status, AchievementStatus::Completed);
  EXPECT_EQ(fairies->Progress, fairies->Requirement());
}

TEST_F(AchievementModelTest, ACollectOutsideTheSetNeverReachesTheServer) {
  achievements->currentDailyAchievements.clear();
  // Starts as true so that the false expected below can only come from the callback, which must
  // have run by the time the call returns.
  bool answered = true;
  achievements->CollectDailyAchievement(DailyAchievementType::Tap,
                                        [&](bool ok) { answered = ok; });
  EXPECT_FALSE(answered);
}

// A collected tier is paid once a sync claims it: the model asks for one a few seconds after the
// last of the tiers collected in a row, rather than leaving them to the half-hourly sync.
TEST_F(AchievementModelTest, CollectedTiersAskForOneSyncShortlyAfterTheLast) {
  int syncs = 0;
  PrestigeHooks::Get().syncPlayer = [&] { ++syncs; };
  GameFacts::Get().addAchievementProgress("MonsterKill", 600);  // three tiers of the ladder
  const float delay = AchievementModel::kSyncDelaySeconds;
  for (int tier = 0; tier < 3; ++tier) {
    SCOPED_TRACE(tier);
    ASSERT_GT(achievements->CollectAchievement(AchievementType::MonsterKill), 0);
    // With a delay of 3 seconds each round runs for 2. The collects fall at 0, 2 and 4 seconds,
    // and each restarts the wait, so the sync moves from 3 to 5 and then to 7. After the loop the
    // time is 6 and nothing has been sent.
    engine_.RunFor(delay - 1, 0.1);
    EXPECT_EQ(syncs, 0) << "a tier collected right after waits with it";
  }
  // Runs from 6 to 7.5 seconds, past the one sync due at 7.
  engine_.RunFor(1.5, 0.1);
  EXPECT_EQ(syncs, 1);
  // The three tiers met by 600 kills are used up. A collect that pays nothing must not start the
  // timer, or a needless sync would follow.
  EXPECT_EQ(achievements->CollectAchievement(AchievementType::MonsterKill), 0);
  engine_.RunFor(delay + 1, 0.1);
  EXPECT_EQ(syncs, 1) << "nothing collected, nothing to sync";

  // The tier still pays on the device during a challenge run, but it must not ask for a sync.
  GameFacts::Get().isInChallengeMode = [] { return true; };
  GameFacts::Get().addAchievementProgress("TapCount", 50);
  ASSERT_GT(achievements->CollectAchievement(AchievementType::TapCount), 0);
  engine_.RunFor(delay + 1, 0.1);
  EXPECT_EQ(syncs, 1) << "a challenge run's tier is not the main account's";
}

// The sync's reply names the tiers the server accepted and what they pay: the wallet's diamonds
// of achievements become that sum, lower or higher, and only from a main-account reply that
// carries the tiers with a count.
TEST_F(AchievementModelTest, ASyncReplyWithTheServersTiersSetsTheAchievementDiamonds) {
  // The same tiers serve replies that pay 10 and 25, so the new amount is taken from the reply's
  // count and not worked out from the tiers.
  const Json tiers = {{"HelperDPS", 1}};
  struct Case {
    const char* name;
    int device;  // the wallet's before the reply
    Json reply;
    bool challenge, switching;
    int after;
  } cases[] = {
      {"the server paid less than the device counted", 430,
       {{"achievement_tiers", tiers}, {"diamond_received_achievement", 10}}, false, false, 10},
      {"the server paid tiers the device has not counted", 10,
       {{"achievement_tiers", tiers}, {"diamond_received_achievement", 25}}, false, false, 25},
      {"a reply without the tiers", 430, {{"diamond_received_achievement", 10}}, false, false, 430},
      {"no count", 430, {{"achievement_tiers", tiers}}, false, false, 430},
      {"a count as text", 430,
       {{"achievement_tiers", tiers}, {"diamond_received_achievement", "10"}}, false, false, 430},
      {"a negative count", 430,
       {{"achievement_tiers", tiers}, {"diamond_received_achievement", -5}}, false, false, 430},
      {"a fraction", 430,
       {{"achievement_tiers", tiers}, {"diamond_received_achievement", 10.5}}, false, false, 430},
      {"in a challenge", 430,
       {{"achievement_tiers", tiers}, {"diamond_received_achievement", 10}}, true, false, 430},
      {"while the account switches", 430,
       {{"achievement_tiers", tiers}, {"diamond_received_achievement", 10}}, false, true, 430},
  };
  PlayerWallet& wallet = player->wallet();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The flag is copied into the lambda. The hooks outlive the loop and the table of cases, so a
    // captured reference would dangle.
    GameFacts::Get().isInChallengeMode = [on = c.challenge] { return on; };
    PlayerHooks::Get().isAccountSwitching = [on = c.switching] { return on; };
    // Sets the starting amount for each case, since an earlier reply may have changed it. This
    // happens before the listener connects, so only the change made by the reply is heard.
    wallet.SetDiamondReceivedAchievement(c.device);
    // The -1 stands for no event. A rejected reply must leave it untouched, while an accepted one
    // must announce the wallet's full balance and not just the achievement part.
    int shown = -1;
    platform::Connection heard =
        wallet.DiamondChangedDelegate.Connect([&](int balance) { shown = balance; });
    achievements->SyncToServer(c.reply);
    EXPECT_EQ(wallet.diamondReceivedAchievement, c.after);
    EXPECT_EQ(shown, c.after == c.device ? -1 : wallet.Diamonds()) << "the balance is redrawn";
  }
  // A count of the wrong kind is logged as well as ignored. The quotes in the message show that
  // the value arrived as text.
  EXPECT_TRUE(log_.Contains("diamond_received_achievement is not a count: \"10\""));
}

}  // namespace
