// The minigames' status by date, the list's parse and currencies, and the races' farm stage,
// prize buckets and the no-prize bucket that never divides.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "data/InfoDocs.h"
#include "events/seasons/MinigameScreenHooks.h"
#include "events/seasons/MinigamesModel.h"
#include "events/seasons/QuestsMinigameModel.h"
#include "foundation/SaveDict.h"
#include "foundation/ZVTime.h"
#include "platform/core/GameObject.h"
#include "server/ServerTestSupport.h"
#include "testing/HeadlessEngine.h"
#include "testing/HookSnapshot.h"

namespace {

using Json = platform::Json;

// Builds a UTC moment in June 2026, at midnight unless an hour is given: DayAt(5, 12) is noon on
// the fifth.
DateTime DayAt(int day, int hour = 0) {
  return DateTime(2026, 6, day, hour, 0, 0, DateTimeKind::Utc);
}

// Walks one minigame through its whole life with the four dates on days 1, 2, 5 and 6. The cases
// set exactly on a date pin the strict comparisons: at DayAt(2) the clock is past the preview but
// not past the start, so the status is still Preview, and at DayAt(5) it is still Active.
TEST(MinigameStatusTest, TheStatusByDate) {
  MinigameInfo info;
  info.previewDate = DayAt(1);
  info.startDate = DayAt(2);
  info.endDate = DayAt(5);
  info.reviewDate = DayAt(6);
  struct Case {
    const char* name;
    DateTime now;
    MinigameStatus status;
  } cases[] = {
      {"before the preview", DayAt(1).AddSeconds(-1), MinigameStatus::None},
      {"exactly at the preview: not yet", DayAt(1), MinigameStatus::None},
      {"announced", DayAt(1, 12), MinigameStatus::Preview},
      {"exactly at the start: still announced", DayAt(2), MinigameStatus::Preview},
      {"running", DayAt(3), MinigameStatus::Active},
      {"exactly at the end: still running", DayAt(5), MinigameStatus::Active},
      {"closed for review", DayAt(5, 12), MinigameStatus::Closed},
      {"after the review: gone", DayAt(6, 1), MinigameStatus::None},
  };
  for (const Case& c : cases) {
    // Names the failing case in the output, since all cases share one expectation.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(info.StatusAt(c.now), c.status);
  }
}

// Covers the list's parse and the currency arithmetic on one model. Only the first of the five
// rows is usable; the others have an empty id, the type None, a type given as the text "1", and a
// string where an object belongs.
TEST(MinigameStatusTest, TheListSkipsBadRowsAndCurrencyStaysWithinItsBalance) {
  testing_support::HeadlessEngine engine;
  server_test::ClientStateGuard guard;
  auto* model = platform::GameObject::Create("MinigamesModel")->AddComponent<MinigamesModel>();
  model->ParseMinigamesDict(Json::parse(R"({"minigames": [
      {"minigame_event_id": "Q1", "minigame_event_type": "Quest", "end_date": "06/05/2026 00:00:00"},
      {"minigame_event_id": "", "minigame_event_type": "SoloPrestigeRace"},
      {"minigame_event_id": "N", "minigame_event_type": "None"},
      {"minigame_event_id": "X", "minigame_event_type": "1"},
      "not an object"]})"));
  EXPECT_EQ(model->ActiveMinigames.size(), 1u);
  int changes = 0;
  // The connection is kept in a local so that the counter goes on listening for the rest of the
  // test.
  auto c = model->MinigameCurrencyChangedEvent.Connect([&](MinigameType) { ++changes; });
  model->AddCurrency(MinigameType::Quest, 30);
  // Asks for 40 with 30 in hand. The spend is refused whole rather than cut down to the balance,
  // so 30 remain.
  model->SpendCurrency(MinigameType::Quest, 40);
  EXPECT_EQ(model->GetCurrency(MinigameType::Quest), 30) << "no spend beyond the balance";
  model->SpendCurrency(MinigameType::Quest, 10);
  model->AddCurrency(MinigameType::SoloPrestigeRace, 5);
  EXPECT_EQ(model->GetCurrency(MinigameType::Quest), 20);
  EXPECT_EQ(model->GetCurrency(MinigameType::SoloPrestigeRace), 0) << "not listed";
  // Four calls were made but just two changed a balance: the gain of 30 and the spend of 10,
  // leaving 20. The refused spend and the gain for an unlisted minigame raise no event.
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(MinigamesModel::GetCurrencyTextSprite(MinigameType::Quest),
            "<sprite name=minigame_currency_Quest>");
  // The model is destroyed by hand while the engine and the guard, both locals of this test, still
  // exist.
  platform::GameObject::DestroyImmediate(model->gameObject());
}

// Checks the race rules without a scene or a server: the farm stage, the bucket lookup, the bucket
// share and the daily limit.
TEST(PrestigeRaceRulesTest, FarmStagePrizeBucketsAndTheNoPrizeBucket) {
  struct Farm {
    int start, best;
    float fraction;
    int stage;
  } farms[] = {{1000, 2000, 0.9f, 1900}, {1000, 1000, 0.9f, 1000}, {1, 0, 0.9f, 0}};
  // With a fraction of 0.9 the stage lies nine tenths of the way from the start to the best stage:
  // 1000 + 0.9 * (2000 - 1000) = 1900. A best stage equal to the start gives the start itself, and
  // a best stage of 0 gives 0.
  for (const Farm& f : farms) {
    SCOPED_TRACE(f.start);
    EXPECT_EQ(PrestigeRaceRules::PerformStageScalingFormula(f.start, f.best, f.fraction), f.stage);
  }

  PrestigeRaceRules rules({MinigameType::SoloPrestigeRace, "MinigameSoloPrestigeGameRewardInfo",
                           "minigame_solo_prestige_race_daily_limit_prestige_count", false});
  // Ranks 6 to 99999 carry no reward, which makes their bucket 5 the no-prize bucket. Rank 4 falls
  // within 2 to 5 and so in bucket 2, while rank 100000 lies past the last row and gives -1. The
  // share of bucket 1 is (5 - 1) / 5 = 0.8.
  rules.ReadRewards(InfoDocs::ParseInfoDoc(
      "MinigameSoloPrestigeGameRewardInfo",
      "PrizeBucket,StartRank,EndRank,RankReward\n1,1,1,Diamonds:10\n2,2,5,Diamonds:5\n"
      "5,6,99999,\n"));
  EXPECT_EQ(rules.NoPrizeBucket, 5);
  EXPECT_EQ(rules.GetPrizeBucket(1), 1);
  EXPECT_EQ(rules.GetPrizeBucket(4), 2);
  EXPECT_EQ(rules.GetPrizeBucket(100000), -1);
  EXPECT_FALSE(rules.RewardsDict.at(5).rewardClass.has_value());
  EXPECT_DOUBLE_EQ(rules.BucketShare(1), 0.8);
  // One document has bucket 0 as its only bucket and the other has no rows. Both are read into the
  // rules object that already holds bucket 5, so a value left over from the first document would
  // fail the check.
  for (const char* doc : {"PrizeBucket,StartRank,EndRank,RankReward\n0,1,10,\n",
                          "PrizeBucket,StartRank,EndRank,RankReward\n"}) {
    SCOPED_TRACE(doc);
    rules.ReadRewards(InfoDocs::ParseInfoDoc("MinigameSoloPrestigeGameRewardInfo", doc));
    EXPECT_LE(rules.NoPrizeBucket, 0);
    EXPECT_EQ(rules.BucketShare(1), 0) << "a no-prize bucket of 0 or -1 never divides";
  }

  // The daily count comes from the sync; the limit is reached at the variable.
  rules.SyncDailyCount({{"minigame_solo_prestige_race_daily_limit_prestige_count", 19}});
  // The limit is read from the rules instead of being written here, so the check holds for any
  // configured value. With a limit of 20, a count of 19 is below it and a count of 20 has reached
  // it.
  EXPECT_EQ(rules.HasReachedCurrencyLimit(), rules.GetPrestigeLimit() <= 19);
  rules.SyncDailyCount({{"minigame_solo_prestige_race_daily_limit_prestige_count", 20}});
  EXPECT_EQ(rules.HasReachedCurrencyLimit(), rules.GetPrestigeLimit() <= 20);
}

// The race's model pulls its board and opens the preview while the race is announced, else its
// panel; a refused pull opens neither, a race not running reloads the list, and the caller is
// called back in every case.
TEST(PrestigeRaceRulesTest, APulledBoardOpensThePreviewOrThePanelAndARefusalNeither) {
  testing_support::HeadlessEngine engine;
  server_test::ClientStateGuard guard;
  // Taken before the hooks are replaced below. The replacements capture a local string by
  // reference, so they must not stay installed after this test returns.
  testing_support::HookSnapshot<MinigameScreenHooks> saved;
  // The test itself decides when a request is answered, so it can count the requests before any
  // reply is handled.
  auto transport = std::make_shared<server_test::HeldTransport>();
  ServerRequest::SetTransport(transport);
  ServerAPI::Init("no_ad_id", "player123", "token");
  auto* list = platform::GameObject::Create("MinigamesModel")->AddComponent<MinigamesModel>();
  auto* race = platform::GameObject::Create("Solo")->AddComponent<SoloPrestigeRaceMinigameModel>();
  std::string opened;
  MinigameScreenHooks::Get().createPrestigeRacePreviewPanel = [&](MinigameType t) {
    opened = "preview " + std::string(EnumName(t));
  };
  MinigameScreenHooks::Get().createPrestigeRacePanel = [&](MinigameType t) {
    opened = "panel " + std::string(EnumName(t));
  };
  struct Case {
    const char* what;
    const char* startDate;  // the clock stands at 05/01/2026 12:00
    Json reply;
    const char* opened;
    bool reloadsTheList;
  };
  // A board without rows is still a success, enough to open a screen.
  const Json board = {{"leaderboard", Json::array()}};
  const Case cases[] = {
      {"announced", "05/02/2026 00:00:00", board, "preview SoloPrestigeRace", false},
      {"running", "04/30/2026 13:00:00", board, "panel SoloPrestigeRace", false},
      {"refused", "04/30/2026 13:00:00", {{"_error", {{"http_code", 500}, {"message", "Boom"}}}}, "", false},
      {"not running on the server", "04/30/2026 13:00:00",
       {{"_error", {{"http_code", 404}, {"message", "NoCurrentEventForTypeException"}}}}, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The list is parsed anew for each case, since the start date alone decides between preview
    // and panel. At noon on May 1, a start on May 2 leaves the race announced, and a start on
    // April 30 at 13:00 has it running.
    list->ParseMinigamesDict({{"minigames", Json::array({{{"minigame_event_id", "R1"},
                                                           {"minigame_event_type", "SoloPrestigeRace"},
                                                           {"preview_date", "04/30/2026 12:00:00"},
                                                           {"start_date", c.startDate},
                                                           {"end_date", "05/05/2026 00:00:00"},
                                                           {"review_date", "05/06/2026 00:00:00"}}})}});
    opened.clear();
    int calledBack = 0;
    // Drops the previous case's requests, so that the count of one below refers to this pull
    // alone.
    transport->requests.clear();
    race->rules.PullLeaderboardAndOpenPanel([&] { ++calledBack; });
    ASSERT_EQ(transport->requests.size(), 1u);
    // Refusals also arrive with the transport status 200; what marks them is the "_error" object
    // in the body.
    transport->AnswerAll({200, "OK", c.reply.dump()});
    EXPECT_EQ(opened, c.opened);
    EXPECT_EQ(calledBack, 1);
    // A reload is sent while the refusal is handled, so its request shows up in the transport only
    // after the answer.
    const bool reloaded = std::any_of(transport->requests.begin(), transport->requests.end(), [](const auto& r) {
      return r.url.find("/minigames/get_minigames") != std::string::npos;
    });
    EXPECT_EQ(reloaded, c.reloadsTheList);
    // Ends whatever request the reply set off, such as the list reload, while both models still
    // exist.
    transport->FailAll();
  }
  platform::GameObject::DestroyImmediate(race->gameObject());
  platform::GameObject::DestroyImmediate(list->gameObject());
}

// Follows two quests through parse, progress, a second parse, a save and the end of the minigame.
// Q03 is counted by the device and Q02 by the server.
TEST(QuestsMinigameTest, CountsOnlyWhileRunningAndTheServerStateReplacesTheDevices) {
  testing_support::HeadlessEngine engine;
  server_test::ClientStateGuard guard;
  auto* minigames = platform::GameObject::Create("MinigamesModel")->AddComponent<MinigamesModel>();
  auto* quests = platform::GameObject::Create("QuestsMinigameModel")->AddComponent<QuestsMinigameModel>();
  // Asserted, not expected, because the lookups with at() below would throw without this quest.
  ASSERT_TRUE(quests->QuestInfos.count("Q03")) << "the built-in quests";
  ASSERT_EQ(quests->QuestInfos.at("Q03").questType, QuestType::TapXTimes);
  const Json serverState = {{"quest_shop_currency_received", 40}, {"quest_shop_currency_spent", 10},
                            {"quest_progress",
                             {{{"quest_id", "Q03"}, {"reward_index", 1},
                               {"accomplished", 500}, {"completion_requirement", 8000}},
                              {{"quest_id", "Q02"}, {"reward_index", 0},
                               {"accomplished", 0}, {"completion_requirement", 1}},
                              {{"quest_id", "Nope"}}}}};
  const DateTime now = ZVTime::currentTimeUTC();
  auto when = [](DateTime t) { return Json(t).get<std::string>(); };
  // The dates surround the current time, which makes the minigame active. The list has to come
  // before the quest state, because the balance and the progress count only for a listed, running
  // minigame.
  minigames->ParseMinigamesDict({{"minigames",
                                  {{{"minigame_event_id", "M1"}, {"minigame_event_type", "Quest"},
                                    {"preview_date", when(now.AddDays(-2))},
                                    {"start_date", when(now.AddDays(-1))},
                                    {"end_date", when(now.AddDays(1))},
                                    {"review_date", when(now.AddDays(2))}}}}});
  quests->ParseServerDict(serverState);
  EXPECT_EQ(quests->ActiveQuestsByID.size(), 2u) << "an unknown quest is skipped";
  EXPECT_EQ(minigames->GetCurrency(MinigameType::Quest), 30) << "the server's balance";
  // 500 from the server plus 7600 taps make 8100, past the requirement of 8000. The surplus is
  // kept, not cut off.
  quests->AddProgress(QuestType::TapXTimes, 7600);
  EXPECT_TRUE(quests->ActiveQuestsByID.at("Q03").CanCollect());
  EXPECT_EQ(quests->ActiveQuestsByID.at("Q03").GetCurrentReward(), 20);
  EXPECT_TRUE(quests->CanCollectAnyQuest());
  EXPECT_EQ(quests->GetClientProgressDict()["Q03"], 8100);
  // A device-tracked count stays above the server's; a server-tracked one takes the server's.
  quests->AddProgress(QuestType::PrestigeXTimes, 3);
  quests->ParseServerDict(serverState);
  EXPECT_EQ(quests->ActiveQuestsByID.at("Q03").progress, 8100);
  EXPECT_EQ(quests->ActiveQuestsByID.at("Q02").progress, 0);

  // Loading empties the active quests first, so the index of 1 found afterwards must have come
  // through the save.
  SaveDict<ISavableGlobal> save;
  quests->SaveToSaveDict(save);
  quests->LoadFromSaveDict(save);
  EXPECT_EQ(quests->ActiveQuestsByID.at("Q03").currentIndex, 1);

  // Once the minigame has ended nothing counts.
  server_test::AdvanceSeconds(2 * 86400);
  // Two days on, the end date one day ahead has passed. The taps are ignored, and Q03 can no
  // longer be collected although 8100 is above its requirement.
  quests->AddProgress(QuestType::TapXTimes, 100);
  EXPECT_EQ(quests->ActiveQuestsByID.at("Q03").progress, 8100);
  EXPECT_FALSE(quests->CanCollectAnyQuest());
  // The quest model goes first, so it drops its connections while the minigames model still
  // exists.
  platform::GameObject::DestroyImmediate(quests->gameObject());
  platform::GameObject::DestroyImmediate(minigames->gameObject());
}

}  // namespace
