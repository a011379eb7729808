// The endgame season and the scheduled bonus events as the client keeps them: the season's
// events on loads, its days, the score throttle on a fake clock and the sync back-off; the
// event's tier caps, its windows, its bonuses under the cap, the fetch back-off and its saves;
// when a prestige after an ended season asks first, and what the question lists.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "data/LocalizationModel.h"
#include "events/seasons/EndgameModel.h"
#include "events/seasons/ScheduledEventModel.h"
#include "events/seasons/ui/EndgameScreens.h"
#include "foundation/SaveDict.h"
#include "foundation/ZVTime.h"
#include "platform/core/GameObject.h"
#include "player/model/PlayerModelTestFixture.h"
#include "prestige/PrestigeModel.h"
#include "server/ServerLoadState.h"
#include "server/ServerTestSupport.h"
#include "server/ServerVarsModel.h"
#include "testing/HookSnapshot.h"

namespace {

using Json = platform::Json;

// Every date shares one month and is UTC, so At(11, 0) lies exactly half an hour after At(10, 23,
// 30).
DateTime At(int day, int hour, int minute = 0) {
  return DateTime(2026, 5, day, hour, minute, 0, DateTimeKind::Utc);
}

// Goes through the same JSON conversion the replies use, so the tests never spell out a date
// format by hand.
std::string Text(DateTime t) {
  return Json(t).get<std::string>();
}

// Puts the season model, the event model and the prestige model they depend on in a scene with a
// held transport and a fake clock. Requests wait until a test answers or fails them, so each test
// decides when a reply arrives. The usual round is to trigger the model, look at Sent(), then
// answer.
class SeasonsTest : public player_test::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    // Created before the transport, the account and the registration hook are set, and dropped in
    // TearDown once the components are gone, so all of those changes fall within the guard's life.
    guard_ = std::make_unique<server_test::ClientStateGuard>();
    ServerRequest::SetTransport(transport);
    ServerAPI::Init("no_ad_id", "player123", "token");
    ServerLoadState::Get().isPlayerRegistered = [] { return true; };
    // The prestige model comes first because the other two work from its stage and prestige count;
    // TearDown destroys the three in reverse.
    prestige = platform::GameObject::Create("PrestigeModel")->AddComponent<PrestigeModel>();
    endgame = platform::GameObject::Create("EndgameModel")->AddComponent<EndgameModel>();
    scheduled =
        platform::GameObject::Create("ScheduledEventModel")->AddComponent<ScheduledEventModel>();
    // The numbers in the tests follow from these: eligibility begins at stage 500, a score attempt
    // waits 4 seconds, a report 3600, a gain of 30 forces one, and the last 10 minutes of a season
    // send every gain.
    ServerVarsModel::endgameSeasonJoinStage = 500;
    ServerVarsModel::minimumEndgamePanelStage = 0;
    ServerVarsModel::endgameUpdateAttemptCooldown = 4;
    ServerVarsModel::endgameUpdateCooldown = 3600;
    ServerVarsModel::endgameUpdateEnding5MinutesInterval = 60;
    ServerVarsModel::endgameUpdateEndingSoonMinutes = 10;
    ServerVarsModel::tournamentForceUpdateScore = 30;
    ServerVarsModel::endgameSyncMinSecondsProtection = 5;
    ServerVarsModel::endgameSyncMinIntervalMinutes = 5;
    ServerVarsModel::scheduledEventGetInfoCacheDurationSeconds = 1800;
  }
  void TearDown() override {
    // The casts give the list a single element type. The null check covers a SetUp that stopped
    // before all three were made. The server variables go back only after the components are gone,
    // so none of them sees the values change underneath it.
    for (platform::Component* c : {static_cast<platform::Component*>(scheduled),
                                   static_cast<platform::Component*>(endgame),
                                   static_cast<platform::Component*>(prestige)}) {
      if (c) platform::GameObject::DestroyImmediate(c->gameObject());
    }
    guard_.reset();
    vars_.Restore();
    PlayerFixture::TearDown();
  }

  // The season keys of a reply: season `current` from `start` to `end`, the player in `active`.
  static Json SeasonKeys(int current, int active, DateTime start, DateTime end) {
    // An `active` of -1 stands for a player who is in no season.
    return {{"current_season_display_id", current},
            {"player_active_season_display_id", active},
            {"current_season_start_date", Text(start)},
            {"current_season_end_date", Text(end)}};
  }
  // The paths of the requests sent so far, and forgets them.
  std::vector<std::string> Sent() {
    std::vector<std::string> paths;
    for (const auto& r : transport->requests) paths.push_back(r.url.substr(r.url.find('/', 8)));
    // Only the record is emptied. The requests themselves stay held, so a test can look at Sent()
    // and still answer them afterwards. A bare Sent() is used to discard what earlier steps sent.
    transport->requests.clear();
    return paths;
  }
  // Matches a part of the path, so a prefix or a query string does not matter.
  static bool Has(const std::vector<std::string>& paths, const std::string& part) {
    for (const auto& p : paths) {
      if (p.find(part) != std::string::npos) return true;
    }
    return false;
  }
  // Answers whatever is held with the same body, so a test should have only the request it means
  // waiting.
  void Answer(Json body) { transport->AnswerAll({200, "OK", body.dump()}); }

  // A running bonus event from an hour ago to a day ahead, with the FREE cap `freeCap`.
  Json EventReply(int freeCap, int uses = 0) {
    // The time is read once so the windows keep exact distances. The three caps differ, so a
    // wrongly chosen tier would show in the count. Of the three bonuses only the first is usable;
    // the other two check that the parser skips an unknown name and None.
    const DateTime now = ZVTime::currentTimeUTC();
    return {{"id", "E1"},
            {"event_type", "BonusRelics"},
            {"preview_start_date", Text(now.AddHours(-2))},
            {"start_date", Text(now.AddHours(-1))},
            {"end_date", Text(now.AddDays(1))},
            {"additional_data", {{"limits", {{"FREE", freeCap}, {"PAID", 5}, {"VIP", 8}}}}},
            {"bonuses", {{"OnlyPrestigeRelic", 1.5}, {"NoSuchBonus", 3}, {"None", 1}}},
            {"player_status", {{"current_event_uses", uses}}}};
  }

  // Shared, since the request layer is handed the same transport in SetUp.
  std::shared_ptr<server_test::HeldTransport> transport =
      std::make_shared<server_test::HeldTransport>();
  std::unique_ptr<server_test::ClientStateGuard> guard_;
  // Plain pointers: the game objects own the components, and TearDown destroys them through those
  // objects.
  PrestigeModel* prestige = nullptr;
  EndgameModel* endgame = nullptr;
  ScheduledEventModel* scheduled = nullptr;

 private:
  // Taken when the fixture is constructed, before SetUp writes its values, so it holds the earlier
  // ones. A server variable newly set in SetUp must be listed here too, or its value leaks into
  // later tests.
  testing_support::ValueSnapshot vars_{
      ServerVarsModel::endgameSeasonJoinStage, ServerVarsModel::minimumEndgamePanelStage,
      ServerVarsModel::endgameUpdateAttemptCooldown, ServerVarsModel::endgameUpdateCooldown,
      ServerVarsModel::endgameUpdateEnding5MinutesInterval,
      ServerVarsModel::endgameUpdateEndingSoonMinutes, ServerVarsModel::tournamentForceUpdateScore,
      ServerVarsModel::endgameSyncMinSecondsProtection,
      ServerVarsModel::endgameSyncMinIntervalMinutes,
      ServerVarsModel::scheduledEventGetInfoCacheDurationSeconds};
};

// ---- the season ----

TEST_F(SeasonsTest, LoadsRaiseJoinAndLeaveAsTheSeasonsChange) {
  // `fromActive` is the player's season before the tested load and `toActive` the one after; the
  // counts are what that one load should raise.
  struct Case {
    const char* name;
    int fromActive, toCurrent, toActive;
    bool events;
    int joins, leaves, changes;
  } cases[] = {
      {"3 to 4 joins and leaves", 3, 4, 4, true, 1, 1, 1},
      {"3 to none with a current season: both", 3, 4, -1, true, 1, 1, 1},
      {"none to 4 joins", -1, 4, 4, true, 1, 0, 1},
      {"unchanged: nothing but the change of the current", 4, 4, 4, true, 0, 0, 0},
      {"without events: only the change", 3, 4, 4, false, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DateTime now = ZVTime::currentTimeUTC();
    // Sets the starting point without events and before anyone listens. It already carries the
    // current season of the second load, so the counts come from the player's season alone.
    endgame->LoadData(SeasonKeys(c.toCurrent, c.fromActive, now, now.AddDays(7)), false);
    int joins = 0, leaves = 0, changes = 0;
    // The connections are declared after the counters they write to, so they are destroyed first
    // at the end of each round.
    auto j = endgame->EndgameSeasonJoinDelegate.Connect([&] { ++joins; });
    auto l = endgame->EndgameSeasonLeaveDelegate.Connect([&] { ++leaves; });
    auto ch = endgame->EndgameSeasonChangedDelegate.Connect([&] { ++changes; });
    // Leaving for no season raises join as well as leave, which is what lets a listener for both
    // connect to the join event alone.
    endgame->LoadData(SeasonKeys(c.toCurrent, c.toActive, now, now.AddDays(7)), c.events);
    EXPECT_EQ(joins, c.joins);
    EXPECT_EQ(leaves, c.leaves);
    EXPECT_EQ(changes, c.changes);
  }
  // A missing key resets the season ids and dates; the reported progress keeps its value.
  endgame->ReportedProgress = 77;
  endgame->LoadData(Json::object(), false);
  EXPECT_EQ(endgame->CurrentSeasonID, -1);
  EXPECT_FALSE(EndgameModel::IsSet(endgame->EndDate));
  EXPECT_EQ(endgame->ReportedProgress, 77);
}

TEST_F(SeasonsTest, DaysAndTheStageCapFollowThePlayersSeason) {
  // The season starts at 20:00 and it is now 23:30, so this is day 1. Half an hour later, only
  // four hours after the start, it is day 2: calendar days in UTC are counted, not spans of 24
  // hours.
  server_test::SetNow(At(10, 23, 30));
  endgame->LoadData(SeasonKeys(2, 2, At(10, 20), At(20, 0)), false);
  EXPECT_TRUE(endgame->IsPlayerSeasonActive());
  EXPECT_EQ(endgame->DaysInSeason(), 1) << "the start day is day 1";
  server_test::SetNow(At(11, 0));
  EXPECT_EQ(endgame->DaysInSeason(), 2) << "midnight UTC starts day 2";
  endgame->LoadData(SeasonKeys(2, -1, At(10, 20), At(20, 0)), false);
  EXPECT_EQ(endgame->DaysInSeason(), 0) << "outside the player's season";
  EXPECT_FALSE(endgame->IsPlayerEligible()) << "below the join stage";
  // Exactly the join stage set in SetUp, so the bound is inclusive. The player is still outside a
  // season here, as being eligible comes before joining.
  prestige->maxPrestigeStageCount = 500;
  EXPECT_TRUE(endgame->IsPlayerEligible());
  // The current season is 2 and the player's is 1; having some season is not enough to be in the
  // endgame.
  endgame->LoadData(SeasonKeys(2, 1, At(10, 20), At(20, 0)), false);
  EXPECT_FALSE(endgame->IsInEndgame()) << "joined an earlier season";
}

TEST_F(SeasonsTest, TheScoreThrottleOnAFakeClock) {
  // The last accepted score is 100, so stage 110 is a gain of 10, under the force score of 30, and
  // 130 just reaches it. With 9 minutes left even a gain of 1 goes out. With 50 minutes left
  // reports need 300 seconds between them, so 301 sends and 200 does not.
  struct Case {
    const char* name;
    double sinceReport;  // seconds since the last accepted report and attempt
    int stage;
    bool force;
    int endsInMinutes;
    bool sent;
  } cases[] = {
      {"within the attempt cooldown", 2, 150, false, 6000, false},
      {"forced within the attempt cooldown", 2, 150, true, 6000, true},
      {"a small gain held by the cooldown", 10, 110, false, 6000, false},
      {"a gain of the force score", 10, 130, false, 6000, true},
      {"ending soon sends every gain", 10, 101, false, 9, true},
      {"in the last hour, 5 minutes apart", 301, 101, false, 50, true},
      {"in the last hour, sooner", 200, 101, false, 50, false},
      {"after the report cooldown", 3601, 101, false, 6000, true},
      {"no gain: nothing", 3601, 100, true, 6000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DateTime now = ZVTime::currentTimeUTC();
    endgame->LoadData(SeasonKeys(3, 3, now.AddDays(-1), now.AddMinutes(c.endsInMinutes)), false);
    // The accepted score is tied to season 3, the season just loaded, so it counts as the baseline
    // for the gain.
    endgame->ReportedProgressSeason = 3;
    endgame->ReportedProgress = 100;
    // Report times are kept on the device clock, while the season's dates above use the game's UTC
    // time.
    endgame->lastReportedTime = ZVTime::DeviceUtcNow().AddSeconds(-c.sinceReport);
    // Both waits start at the same instant: 2 seconds lies within the 4 second attempt wait, 10 is
    // past it but within the report wait of 3600, and 3601 is past both.
    endgame->lastReportAttemptTime = endgame->lastReportedTime;
    Sent();
    int answered = 0;
    // Both callbacks count into one number, since a decision not to send may report through
    // either. A sent score leaves it at 0 because its reply is still held.
    endgame->UpdateProgress(c.stage, c.force, false, [&] { ++answered; }, [&] { ++answered; });
    EXPECT_EQ(Has(Sent(), "/season/save_score"), c.sent);
    EXPECT_EQ(answered, c.sent ? 0 : 1) << "a decision without a send answers at once";
    // Ends a request that was sent so the next row does not start with one under way. It has to
    // happen inside the loop, while the counter captured by the callbacks still exists.
    transport->FailAll();
  }
}

TEST_F(SeasonsTest, ARefusedScoreRetriesAndA409ResyncsTheSeason) {
  const DateTime now = ZVTime::currentTimeUTC();
  endgame->LoadData(SeasonKeys(3, 3, now.AddDays(-1), now.AddDays(1)), false);
  // Forced, so neither cooldown can hold back this first report.
  endgame->UpdateProgress(200, true, false, {}, {});
  ASSERT_TRUE(Has(Sent(), "/season/save_score"));
  transport->AnswerAll({409, "Conflict", R"({"_error":{"http_code":409,"message":"ended"}})"});
  EXPECT_FALSE(endgame->IsSubmittedStageUpToDate);
  EXPECT_EQ(endgame->ReportedProgress, 0) << "a refusal keeps the score";
  EXPECT_TRUE(Has(Sent(), "/player/sync")) << "a 409 syncs the season";
  // The sync is answered before time moves on, so the retry meets a season that is still running.
  transport->AnswerAll({200, "OK", SeasonKeys(3, 3, now.AddDays(-1), now.AddDays(1)).dump()});
  // The clock and the engine advance separately: the first changes what time the models read, the
  // second runs the work that is waiting for its turn.
  server_test::AdvanceSeconds(31);
  engine_.RunFor(31);
  EXPECT_TRUE(Has(Sent(), "/season/save_score")) << "the retry follows by itself";
  Answer({{"stage", 1}});
  EXPECT_TRUE(endgame->IsSubmittedStageUpToDate);
  EXPECT_EQ(endgame->ReportedProgress, 1) << "the retry reports where the run stands now";
}

TEST_F(SeasonsTest, StaleSeasonDataBacksOffInsteadOfSyncingEveryFiveSeconds) {
  const DateTime now = ZVTime::currentTimeUTC();
  // The season has ended and the server keeps sending the ended one.
  const Json ended = SeasonKeys(3, 3, now.AddDays(-8), now.AddDays(-1));
  endgame->LoadData(ended, false);
  std::vector<double> gaps;
  double last = 0, t = 0;
  // Each turn is one second. Syncs after waits of 5, 10 and 20 seconds come to 35, far below 400;
  // the limit only keeps a model that stops syncing from looping forever.
  for (int i = 0; i < 400 && gaps.size() < 5; ++i) {
    endgame->CheckForUpdates();
    if (Has(Sent(), "/player/sync")) {
      // The first entry is measured from the start of the loop and not from an earlier sync, so
      // the checks begin at index 1.
      gaps.push_back(t - last);
      last = t;
      // The stale reply arrives within the same second, so each gap is purely the model's own
      // wait.
      transport->AnswerAll({200, "OK", ended.dump()});
    }
    server_test::AdvanceSeconds(1);
    t += 1;
  }
  // Stops here if there are too few gaps, as the lines below read up to index 3.
  ASSERT_GE(gaps.size(), 4u);
  EXPECT_EQ(gaps[1], 5);
  EXPECT_EQ(gaps[2], 10) << "each stale reply doubles the wait";
  EXPECT_EQ(gaps[3], 20);
  // Fresh data brings the wait back down.
  endgame->LoadData(SeasonKeys(4, 3, now, now.AddDays(7)), false);
  // The player's season is still the earlier 3; a current season with its end ahead is enough to
  // count as fresh.
  EXPECT_EQ(endgame->StaleSyncWaitSeconds(), 0);
}

// The player's season against the running one (4), a milestone reward and equipment waiting.
TEST(EndgamePrestigeChecklistTest, AnEndedSeasonWithRewardsWaitingAsksFirst) {
  // A question needs an ended season and something worth collecting. The season only has to differ
  // from the running 4 and not be -1, so 5 asks as well as 3. One equipment is below the limit,
  // two reach it, and a milestone is enough alone.
  struct Case {
    const char* name;
    int activeSeason;
    bool milestone;
    int equipment;
    bool asks;
  } cases[] = {
      {"no season, everything waiting", -1, true, 2, false},
      {"the running season, everything waiting", 4, true, 2, false},
      {"an ended season, nothing waiting", 3, false, 0, false},
      {"an ended season, one equipment", 3, false, 1, false},
      {"an ended season, two equipment", 3, false, 2, true},
      {"an ended season, the milestone", 3, true, 0, true},
      {"an ended season, the milestone and one equipment", 3, true, 1, true},
      {"a season after the running one, two equipment", 5, false, 2, true},
  };
  // Built from the same localized strings the panel uses, so the test does not depend on the
  // language.
  const std::string milestoneLine = "\n - " + LocalizationModel::GetLocalizedString(
                                                  "ENDGAME_PRESTIGE_HAS_MILESTONE_COLLECT");
  const std::string equipmentLine = "\n - " + LocalizationModel::GetLocalizedString(
                                                  "ENDGAME_PRESTIGE_HAS_EQUIPMENT_COLLECT");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EndgameModel::PrestigeNeedsConfirmation(c.activeSeason, 4, c.milestone, c.equipment),
              c.asks);
    // The question lists each kind that waits; a single equipment drop is not worth a line.
    const std::string text = EndgamePrestigeConfirmationPanel::Description(c.milestone, c.equipment);
    // The text knows nothing of seasons, so it is checked in the rows that do not ask too.
    EXPECT_EQ(text.find(milestoneLine) != std::string::npos, c.milestone) << text;
    EXPECT_EQ(text.find(equipmentLine) != std::string::npos, c.equipment > 1) << text;
  }
}

// ---- the scheduled bonus event ----

TEST(ScheduledEventTierTest, TheCapOfEachTier) {
  // `cheap` marks a player without VIP points and is what separates FREE from PAID at level 0. The
  // VIP cap is tied to level 5 itself, so both 4 and 6 get the PAID one.
  struct Case {
    const char* name;
    bool cheap;
    int vipLevel;
    int cap;
  } cases[] = {
      {"no VIP points: FREE", true, 0, 3},
      {"paying below VIP 5: PAID", false, 4, 5},
      {"VIP 5: VIP", false, 5, 8},
      {"above VIP 5: PAID", false, 6, 5},
      {"VIP points, level 0: PAID", false, 0, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The caps 3, 5 and 8 are FREE, PAID and VIP in that order, all different so that the result
    // names the tier.
    EXPECT_EQ(ParsedScheduledEventInfo::CapFor(c.cheap, c.vipLevel, 3, 5, 8), c.cap);
  }
}

TEST_F(SeasonsTest, BonusesApplyUnderTheFreeCapAndGoAtIt) {
  prestige->prestigeCount = 1;
  // With no event known yet, the first timer check asks the server for one.
  scheduled->CheckEventTimer();
  ASSERT_TRUE(Has(Sent(), "/scheduled_event/get"));
  Answer(EventReply(3));
  ASSERT_TRUE(scheduled->IsEventActiveAndRunning());
  ASSERT_EQ(scheduled->Bonuses().size(), 1u) << "unknown names and None are skipped";
  // The value the bonus has when nothing adds to it. Comparing with it shows whether the event
  // contributes, without fixing how amounts combine.
  const ZVDouble off = bonuses->GetBonusIdentity(BonusType::OnlyPrestigeRelic);
  // Each round checks the state and then prestiges once. Rounds 0, 1 and 2 see the bonus; the
  // third prestige brings the count to the cap of 3, so rounds 3 and 4 see it gone and add nothing
  // to the count.
  for (int uses = 0; uses < 5; ++uses) {
    SCOPED_TRACE(uses);
    scheduled->CheckEventTimer();
    const bool under = uses < 3;
    EXPECT_EQ(scheduled->CurrentEventUses, std::min(uses, 3));
    EXPECT_EQ(scheduled->IsBonusActive(BonusType::OnlyPrestigeRelic), under);
    EXPECT_EQ(bonuses->GetBonus(BonusType::OnlyPrestigeRelic) != off, under);
    // Raises only the prestige event, without a real prestige, since that event is what the count
    // follows.
    prestige->prestigeDelegate.Invoke();
  }
  EXPECT_EQ(scheduled->CurrentEventUses, 3) << "the count stays at the cap";
}

TEST_F(SeasonsTest, TheWindowsAreHalfOpenAndAFailedFetchBacksOff) {
  prestige->prestigeCount = 1;
  // The reply's preview began two hours ago, so moving the start an hour ahead puts the present
  // inside the preview.
  const DateTime start = ZVTime::currentTimeUTC().AddHours(1);
  Json reply = EventReply(-1);
  reply["start_date"] = Text(start);
  reply["end_date"] = Text(start.AddHours(2));
  scheduled->CheckEventTimer();
  Answer(reply);
  EXPECT_TRUE(scheduled->IsInPreview());
  EXPECT_TRUE(scheduled->HasNotification) << "a preview notifies";
  EXPECT_EQ(scheduled->GetBonusDisplayString(BonusType::OnlyPrestigeRelic), "")
      << "announced only";
  // The list of all bonuses includes the announced one, while the single text above stays empty
  // until the event runs.
  EXPECT_EQ(scheduled->GetAllBonusDisplayString().size(), 1u);
  server_test::SetNow(start);
  // The start belongs to the window and the end does not, so an event that begins when another
  // ends never overlaps it.
  EXPECT_TRUE(scheduled->IsEventActiveAndRunning()) << "running exactly at the start";
  EXPECT_FALSE(scheduled->IsInPreview());
  EXPECT_EQ(scheduled->GetTimeUntilEventStart().Ticks(), 0);
  server_test::SetNow(start.AddHours(2));
  EXPECT_FALSE(scheduled->IsEventActiveAndRunning()) << "over exactly at the end";
  EXPECT_EQ(scheduled->GetTimeUntilEventEnd().Ticks(), 0);

  // The end triggers a fetch; a failed one waits 1, 2, 4 s before the next.
  Sent();
  // Fetches fall at second 0, then 1, 2 and 4 seconds after the previous failure: 0, 1, 3, 7. The
  // next one would come after the 12 seconds watched here.
  std::vector<int> sentAt;
  for (int second = 0; second < 12; ++second) {
    scheduled->CheckEventTimer();
    if (Has(Sent(), "/scheduled_event/get")) {
      sentAt.push_back(second);
      // Failing at once makes the wait count from the second of the request.
      transport->FailAll();
    }
    server_test::AdvanceSeconds(1);
  }
  EXPECT_EQ(sentAt, (std::vector<int>{0, 1, 3, 7}));
}

TEST_F(SeasonsTest, TheSaveKeepsTheEventAndTheServerCopyForcesAFetch) {
  prestige->prestigeCount = 1;
  scheduled->CheckEventTimer();
  Answer(EventReply(3, 2));
  SaveDict<ISavableGlobal> save;
  scheduled->SaveToSaveDict(save);
  // Another name for the same component, not a second one. The id is cleared before loading, so a
  // load that did nothing would be caught by the first check.
  ScheduledEventModel* copy = scheduled;
  copy->CurrentEventId.clear();
  copy->LoadFromSaveDict(save);
  EXPECT_EQ(copy->CurrentEventId, "E1");
  EXPECT_EQ(copy->CurrentEventUses, 2);
  EXPECT_EQ(copy->GetCurrentEventInfo().MaxPrestigesFree, 3);
  // 1.5 has an exact float value, so comparing for equality is sound here.
  EXPECT_EQ(copy->GetBonusInfo(BonusType::OnlyPrestigeRelic).Amount, 1.5f);

  // Inside the cache time nothing is fetched, unless the server names another event.
  Sent();
  // The clock has not moved since the reply, so the 1800 seconds of cache time still hold.
  scheduled->CheckEventTimer();
  EXPECT_FALSE(Has(Sent(), "/scheduled_event/get"));
  // The server's copy names E2 while E1 is stored, and that difference overrides the cache time.
  scheduled->LoadFromServer({{"event_id", "E2"}, {"current_event_uses", 1}});
  scheduled->CheckEventTimer();
  EXPECT_TRUE(Has(Sent(), "/scheduled_event/get"));
  transport->FailAll();

  // A bad saved entry reads as no event, with nothing lost elsewhere.
  SaveDict<ISavableGlobal> bad;
  // Not valid JSON, so the load has to cope with a failed parse and end with no event, not with
  // the one held before.
  bad["current_scheduled_event"] = "garbage";
  scheduled->LoadFromSaveDict(bad);
  EXPECT_FALSE(scheduled->GetCurrentEventInfo().HasValidInfo());
}

}  // namespace
