// The regular tournament's model: the status over the clock, the report decisions and their
// replies with the retry, the honour lights, the prize rows and the prizes by rank.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "data/InfoDocs.h"
#include "foundation/SaveDict.h"
#include "foundation/ZVTime.h"
#include "platform/core/GameObject.h"
#include "player/model/PlayerModelTestFixture.h"
#include "server/ServerTestSupport.h"
#include "server/ServerVarsModel.h"
#include "testing/HeadlessEngine.h"
#include "testing/HookSnapshot.h"
#include "tournaments/HonourController.h"
#include "tournaments/HonourModel.h"
#include "tournaments/TournamentHooks.h"
#include "tournaments/TournamentModel.h"

namespace {

using Json = platform::Json;

// Every fixed time in these tests falls on one UTC day, so the gap between two hours is exact:
// At(9) to At(10) is 3600 seconds.
DateTime At(int hour, int minute = 0) {
  return DateTime(2026, 5, 1, hour, minute, 0, DateTimeKind::Utc);
}

// Sets the id and the window and leaves the remaining fields at their defaults. The tests add what
// they need, such as the prize type, the progress or the retired flag.
TournamentInfo Tournament(DateTime start, DateTime end) {
  TournamentInfo t;
  t.tournamentID = "T7";
  t.startTime = start;
  t.endTime = end;
  return t;
}

// DeriveStatus gets the time as an argument, so no clock is moved here. The last argument, 60, is
// the number of seconds before the end at which joining closes: with an end at 14:00 a tournament
// not yet joined is open at 12:00 and closed at 13:59:30.
TEST(TournamentStatusTest, TheStatusFollowsTheClock) {
  const TournamentInfo next = Tournament(At(10), At(14));
  TournamentInfo joined = Tournament(At(10), At(14));
  TournamentInfo retired = joined;
  retired.isRetired = true;
  TournamentInfo expired = joined;
  expired.prizeExpiryTimestamp = At(15);
  struct Case {
    const char* name;
    std::optional<TournamentInfo> current, next;
    DateTime now;
    TournamentStatus status;
    std::optional<double> refreshAfter;
  };
  // The last column is the wait until the status can next change. Before the start it runs to the
  // start, 9:00 to 10:00 being 3600. For an open join window it runs to the closing of the window,
  // 7200 - 60, and for a joined tournament to the very end, 7200. In the last row the joined
  // tournament's prizes ran out at 15:00, so at 16:00 the next one counts, with three hours less a
  // minute to go.
  const Case cases[] = {
      {"nothing known", std::nullopt, std::nullopt, At(12), TournamentStatus::None, std::nullopt},
      {"before the start", std::nullopt, next, At(9), TournamentStatus::None, 3600},
      {"join window open", std::nullopt, next, At(12), TournamentStatus::Available, 7200 - 60},
      {"join window closed", std::nullopt, next, At(13, 59).AddSeconds(30), TournamentStatus::None,
       std::nullopt},
      {"joined and running", joined, next, At(12), TournamentStatus::Active, 7200},
      {"retired and running", retired, next, At(12), TournamentStatus::Retired, 7200},
      {"ended, no timer", joined, next, At(14), TournamentStatus::Ended, std::nullopt},
      {"prizes expired count as gone", expired, Tournament(At(15), At(19)), At(16),
       TournamentStatus::Available, 3 * 3600 - 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TournamentModel::Derived d = TournamentModel::DeriveStatus(c.current, c.next, c.now, 60);
    EXPECT_EQ(d.status, c.status);
    // An assertion that stops the test, because the comparison below reads the value out of both
    // optionals.
    ASSERT_EQ(d.refreshAfter.has_value(), c.refreshAfter.has_value());
    if (c.refreshAfter) {
      EXPECT_NEAR(*d.refreshAfter, *c.refreshAfter, 1e-6);
    }
  }
}

// With 4 lights and full strength at level 10, levels 1 to 4 light that many at 0.1. Above that
// the number stays at 4 and the opacity follows (level - 4) / (10 - 4): level 5 gives 1/6, level 7
// gives 3/6, level 10 gives 1, and level 25 stays at 1.
TEST(HonourLightsTest, LevelsLightOneMoreThenRaiseTheOpacity) {
  struct Case {
    int level;
    bool group;
    int shown;
    float alpha;
  };
  for (const Case& c : {Case{0, false, 0, 0}, Case{1, true, 1, 0.1f}, Case{4, true, 4, 0.1f},
                        Case{5, true, 4, 1.0f / 6}, Case{7, true, 4, 0.5f}, Case{10, true, 4, 1},
                        Case{25, true, 4, 1}}) {
    SCOPED_TRACE(c.level);
    const HonourLights lights = HonourLights::At(c.level, 4, 10);
    EXPECT_EQ(lights.groupShown, c.group);
    EXPECT_EQ(lights.shown, c.shown);
    EXPECT_FLOAT_EQ(lights.alpha, c.alpha);
  }
  EXPECT_EQ(HonourLights::At(3, 0).shown, 0) << "no lights: only the group shows";
  EXPECT_TRUE(HonourLights::At(3, 0).groupShown);
}

TEST(PrizeInfoTest, ARowReadsItsPrizesInColumnOrderAndItsRankText) {
  // Row 0 fills every prize column, row 1 leaves all but Pet blank, and row 2 has a type that does
  // not read. A blank cell adds no prize, so the Pet of row 1 becomes its prize number 0, while in
  // row 0 it is number 3.
  const InfoDoc doc = InfoDocs::ParseInfoDoc(
      "TournamentRewardInfo",
      "PrizeType,PrizeID,StartRank,EndRank,Diamonds,Weapon,HelperWeapon,Pet,HolidayCurrency\n"
      "Type1,1,0,0,50,1,2,1,5\n"
      "Type1,1,4,10,,,,2,\n"
      "Bogus,1,1,1,10,,,,\n");
  PrizeInfo first;
  ASSERT_TRUE(PrizeInfo::TryParse(doc, 0, first));
  // The checks below index up to 3, so a short list has to stop the test here.
  ASSERT_EQ(first.prizes.size(), 5u);
  EXPECT_EQ(first.prizes[0].RewardString(), "Diamonds:50");
  EXPECT_EQ(first.prizes[1].TournamentRewardType, RewardID::HelperWeapon);
  EXPECT_EQ(first.prizes[2].TournamentRewardType, RewardID::HelperWeapon) << "both columns pay";
  EXPECT_NE(first.prizes[3].PrizeString.find("EGG"), std::string::npos);
  EXPECT_EQ(first.GetPrizes(PrizeSource::TournamentReward, false).size(), 4u)
      << "no holiday event: no holiday currency";
  EXPECT_EQ(first.GetPrizes(PrizeSource::TournamentReward).size(), 4u);
  EXPECT_EQ(first.GetPrizes(PrizeSource::TournamentReward, true).size(), 5u);
  EXPECT_NE(first.GetRankString(false).find("<size=150%>1</size>"), std::string::npos)
      << "a sole first place shows as 1";

  PrizeInfo range;
  ASSERT_TRUE(PrizeInfo::TryParse(doc, 1, range));
  EXPECT_NE(range.prizes[0].PrizeString.find("NOTIFICATIONS_EGGS"), std::string::npos);
  EXPECT_NE(range.GetRankString(true).find("\n<size=150%>4 - 10</size>"), std::string::npos);
  PrizeInfo bogus;
  EXPECT_FALSE(PrizeInfo::TryParse(doc, 2, bogus)) << "a prize type that does not read";
  // An empty list passes and so does one without repeats. The 1 that occurs twice makes the last
  // list fail.
  EXPECT_TRUE(TournamentModel::HasUndisputed({}));
  EXPECT_TRUE(TournamentModel::HasUndisputed({1, 2, 3}));
  EXPECT_FALSE(TournamentModel::HasUndisputed({1, 2, 1}));
}

// Runs both models against a transport that holds requests until the test answers or fails them,
// so a test can look at the state between a send and its reply. The server variables are static
// and outlive a test, which is why they are copied first and put back in TearDown.
class TournamentModelTest : public player_test::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    // Made before the transport and the login are replaced, and released in TearDown after both
    // models are gone.
    guard_ = std::make_unique<server_test::ClientStateGuard>();
    ServerRequest::SetTransport(transport);
    ServerAPI::Init("no_ad_id", "player123", "token");
    model = platform::GameObject::Create("TournamentModel")->AddComponent<TournamentModel>();
    honour = platform::GameObject::Create("HonourModel")->AddComponent<HonourModel>();
    // The cases below are built on these numbers. A report 301 seconds after the last is past the
    // 300, an attempt after 2 seconds is inside the 4, a lead of 30 reaches the force score, and
    // 10 minutes to the end is within the 15. Changing one of them means checking the tables
    // again.
    ServerVarsModel::tournamentUpdateCooldown = 300;
    ServerVarsModel::tournamentUpdateAttemptCooldown = 4;
    ServerVarsModel::tournamentForceUpdateScore = 30;
    ServerVarsModel::tournamentEndingSoonMinutes = 15;
    ServerVarsModel::tournamentScoreAutoResubmitOnErrorCooldown = 30;
    ServerVarsModel::tournamentServerClientMismatchResync = false;
  }
  // The models go before the state they use is put back. The null checks cover a SetUp that
  // stopped before it made them.
  void TearDown() override {
    if (honour) platform::GameObject::DestroyImmediate(honour->gameObject());
    if (model) platform::GameObject::DestroyImmediate(model->gameObject());
    guard_.reset();
    tournamentVars_.Restore();
    tournamentHooks_.Restore();
    PlayerFixture::TearDown();
  }

  // An active tournament that began an hour ago and ends in `endsInMinutes`.
  void Activate(int progressReported, int endsInMinutes = 600) {
    // The window is laid around the game's clock, while the two report stamps below use the
    // device's clock.
    const DateTime now = ZVTime::currentTimeUTC();
    TournamentInfo t = Tournament(now.AddHours(-1), now.AddMinutes(endsInMinutes));
    t.progress = progressReported;
    t.progressReported = progressReported;
    model->currentTournament = t;
    model->tournamentStatus = TournamentStatus::Active;
    // Both stamps start at the present, so a fresh tournament is inside both cooldowns. A test
    // that wants an unforced report must move the stamps back or advance the clock first.
    model->lastReportedTime = ZVTime::DeviceUtcNow();
    model->lastReportAttemptTime = ZVTime::DeviceUtcNow();
  }
  // The stage the last score request sent; none when nothing went.
  std::optional<int> Sent() {
    // Searches from the newest request back and passes over those to other addresses, so other
    // traffic does not hide the last report. A report without a stage reads as -1, which keeps it
    // apart from no report at all.
    for (auto it = transport->requests.rbegin(); it != transport->requests.rend(); ++it) {
      if (it->url.find("/tournament/save_score") == std::string::npos) continue;
      return Json::parse(it->body.value_or("{}"), nullptr, false).value("stage", -1);
    }
    return std::nullopt;
  }
  // Gives the same successful reply to every request held at that moment.
  void Answer(Json body) { transport->AnswerAll({200, "OK", body.dump()}); }

  testing_support::HeadlessEngine engine;
  std::shared_ptr<server_test::HeldTransport> transport =
      std::make_shared<server_test::HeldTransport>();
  std::unique_ptr<server_test::ClientStateGuard> guard_;
  TournamentModel* model = nullptr;
  HonourModel* honour = nullptr;
  // The initialisers run when the fixture is constructed, which is before SetUp, so they catch the
  // values from before the test's own were written.
  struct Vars {
    double updateCooldown = ServerVarsModel::tournamentUpdateCooldown;
    double attemptCooldown = ServerVarsModel::tournamentUpdateAttemptCooldown;
    int forceScore = ServerVarsModel::tournamentForceUpdateScore;
    int endingSoon = ServerVarsModel::tournamentEndingSoonMinutes;
    int retry = ServerVarsModel::tournamentScoreAutoResubmitOnErrorCooldown;
    bool mismatchResync = ServerVarsModel::tournamentServerClientMismatchResync;
    void Restore() const {
      ServerVarsModel::tournamentUpdateCooldown = updateCooldown;
      ServerVarsModel::tournamentUpdateAttemptCooldown = attemptCooldown;
      ServerVarsModel::tournamentForceUpdateScore = forceScore;
      ServerVarsModel::tournamentEndingSoonMinutes = endingSoon;
      ServerVarsModel::tournamentScoreAutoResubmitOnErrorCooldown = retry;
      ServerVarsModel::tournamentServerClientMismatchResync = mismatchResync;
    }
  } tournamentVars_;
  testing_support::HookSnapshot<TournamentHooks> tournamentHooks_;
};

// Each case states what goes out and what the local progress is before any reply. The progress
// moves to the new stage in the one case where news is held back by the report cooldown. A refused
// report leaves it at 100, and so does one that was sent, since its reply is still to come.
TEST_F(TournamentModelTest, TheReportDecisions) {
  struct Case {
    const char* name;
    double secondsSinceReport;  // since the last accepted report and the last attempt
    int stage;
    int honourLevel;
    bool force;
    int endsInMinutes;
    std::optional<int> sent;
    int progressAfter;
  };
  // The reported score is 100 throughout. Stage 130 leads it by 30 and goes out after 10 seconds,
  // stage 120 leads by 20 and waits. Force passes the attempt cooldown but does not send a stage
  // below the score, as the 90 shows, whereas a risen honour level does send it.
  const Case cases[] = {
      {"within the attempt cooldown: refused", 2, 120, 0, false, 600, std::nullopt, 100},
      {"forced within the attempt cooldown", 2, 120, 0, true, 600, 120, 100},
      {"news held back by the report cooldown", 10, 120, 0, false, 600, std::nullopt, 120},
      {"the lead reaches the force score", 10, 130, 0, false, 600, 130, 100},
      {"ending soon sends", 10, 101, 0, false, 10, 101, 100},
      {"after the report cooldown", 301, 101, 0, false, 600, 101, 100},
      {"nothing new: nothing sent", 301, 90, 0, true, 600, std::nullopt, 100},
      {"honour rose: the stage as it is", 10, 90, 1, false, 600, 90, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    transport->requests.clear();
    Activate(100, c.endsInMinutes);
    honour->HonourAmount = c.honourLevel;
    // One number ages both stamps: 2 seconds is inside both cooldowns, 10 is past the attempt
    // cooldown of 4 but inside the 300, and 301 is past both.
    model->lastReportedTime = ZVTime::DeviceUtcNow().AddSeconds(-c.secondsSinceReport);
    model->lastReportAttemptTime = model->lastReportedTime;
    int succeeded = 0, failed = 0;
    model->UpdateProgress(c.stage, c.force, false, [&] { ++succeeded; }, [&] { ++failed; });
    EXPECT_EQ(Sent(), c.sent);
    EXPECT_EQ(model->currentTournament->progress, c.progressAfter);
    if (!c.sent) {
      EXPECT_EQ(succeeded + failed, 1) << "a decision without a send answers at once";
    } else {
      EXPECT_EQ(succeeded + failed, 0) << "no callback before the reply";
    }
    // Clears the held request while the two counters still exist. The callbacks refer to them, so
    // a reply in a later pass would write to variables that are gone.
    transport->FailAll();
  }
}

// Three replies in a row on one tournament, each starting from the state the last one left: a
// lower stage, a failure with its retry, and a stage that comes with honour.
TEST_F(TournamentModelTest, RepliesAcceptRetryAndNeverLowerTheScore) {
  Activate(100);
  int accepted = 0;
  auto connection = model->onProgressReported.Connect([&](int) { ++accepted; });
  // Forced, because Activate has just stamped an attempt and a plain report would be refused.
  model->UpdateProgress(140, true, false, {}, {});
  // The server took less than before and its resync is off: the score is not lowered.
  Answer({{"stage", 90}, {"tournament_glory", 0}});
  EXPECT_EQ(model->currentTournament->progressReported, 100);
  EXPECT_EQ(accepted, 1);
  EXPECT_TRUE(model->IsSubmittedStageUpToDate());

  // A stage held back by the cooldown, then a failed report: it waits and sends by itself.
  server_test::AdvanceSeconds(10);
  // Ten seconds is past the attempt cooldown but not the report cooldown, and a lead of 20 is
  // under the force score. So 120 is noted as progress and nothing is sent.
  model->UpdateProgress(120, false, false, {}, {});
  EXPECT_EQ(model->currentTournament->progress, 120);
  // This report fails, and its 150 never becomes the progress. That stays at 120, which is why the
  // retry sends 120.
  model->UpdateProgress(150, true, false, {}, {});
  transport->FailAll();
  EXPECT_FALSE(model->IsSubmittedStageUpToDate());
  EXPECT_EQ(model->currentTournament->progressReported, 100) << "a failure keeps the score";
  // Emptied so that Sent can find nothing but the retry.
  transport->requests.clear();
  // The retry's 30 seconds run on the engine's time and not on this clock: after the jump of 301
  // seconds and 29 engine seconds nothing has gone out, and two more bring the send.
  server_test::AdvanceSeconds(301);
  engine.RunFor(29);
  EXPECT_EQ(Sent(), std::nullopt) << "not before its cooldown";
  engine.RunFor(2);
  EXPECT_EQ(Sent(), 120) << "the retry reports the stage reached";
  Answer({{"stage", 120}});
  EXPECT_TRUE(model->IsSubmittedStageUpToDate());
  EXPECT_EQ(model->currentTournament->progressReported, 120);

  // Honour granted by the server sets the score to its stage, even a lower one.
  server_test::AdvanceSeconds(10);
  model->UpdateProgress(160, true, false, {}, {});
  Answer({{"stage", 60}, {"tournament_glory", 1}});
  EXPECT_EQ(model->currentTournament->honourReported, 1);
  EXPECT_EQ(model->currentTournament->progressReported, 60);
}

TEST_F(TournamentModelTest, PrizesByRankFromTheTable) {
  const InfoDoc doc = InfoDocs::GetInfoDoc("TournamentRewardInfo");
  ASSERT_GT(doc.GetRowCount(), 0) << "the built-in table";
  // No current tournament is set in this test, so the prize type has to come from the next one.
  model->nextTournament = Tournament(At(10), At(14));
  model->nextTournament->prizeType = PrizeType::Type2;
  struct Case {
    int rank;
    std::optional<int> startRank;
  };
  // A rank finds the row whose range holds it: 7 lies in the row that starts at 4 and 100 in the
  // one that starts at 51. Rank 101 is past the last row and has no prize, while rank 0 has a row
  // of its own.
  for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{7, 4}, Case{100, 51}, Case{101, std::nullopt}}) {
    SCOPED_TRACE(c.rank);
    std::optional<PrizeInfo> prize = model->GetTournamentPrize(c.rank, 2);
    ASSERT_EQ(prize.has_value(), c.startRank.has_value());
    if (!prize) continue;
    EXPECT_EQ(prize->startRank, *c.startRank);
    EXPECT_EQ(prize->prizeType, PrizeType::Type2);
    EXPECT_EQ(prize->prizeID, 2);
  }
  const std::vector<PrizeInfo>& cached = model->ParsePrizeInfoDoc(PrizeType::Type2, 2, false);
  EXPECT_EQ(&cached, &model->ParsePrizeInfoDoc(PrizeType::Type2, 2, false)) << "one list, shared";
  // The loop has already proved that ranks 0 and 7 have a prize, so both optionals can be read
  // here.
  EXPECT_GT(model->GetTournamentPrize(0, 2)->prizes.at(0).Amount,
            model->GetTournamentPrize(7, 2)->prizes.at(0).Amount);
}

TEST_F(TournamentModelTest, TheSaveKeepsBothRecordsAndABadOneReadsAsNone) {
  Activate(42);
  model->nextTournament = Tournament(At(20), At(22));
  SaveDict<ISavableGlobal> saved;
  model->SaveToSaveDict(saved);
  // Cleared so that whatever is found below can only have come from the load.
  model->currentTournament.reset();
  model->nextTournament.reset();
  model->LoadFromSaveDict(saved);
  ASSERT_TRUE(model->currentTournament);
  EXPECT_EQ(model->currentTournament->progressReported, 42);
  ASSERT_TRUE(model->nextTournament);
  EXPECT_EQ(model->nextTournament->endTime.Ticks(), At(22).Ticks());

  SaveDict<ISavableGlobal> broken;
  // One record is the wrong kind of value and the other is absent. Both must read as none and
  // replace the records loaded a moment ago, instead of leaving the old ones in place.
  broken["currentTournament"] = "not a record";
  model->LoadFromSaveDict(broken);
  EXPECT_FALSE(model->currentTournament);
  EXPECT_FALSE(model->nextTournament);
}

}  // namespace

namespace {

// The battlefield's lights follow the honour level while the tournament runs, and go dark with it.
TEST_F(TournamentModelTest, TheBattlefieldsHonourLightsFollowTheActiveHonourLevel) {
  Activate(100);
  HonourController* controller =
      platform::GameObject::Create("HonourController")->AddComponent<HonourController>();
  // Stops the test on a wrong count, since the loop below indexes the list by kLightCount.
  ASSERT_EQ(controller->lights.size(), static_cast<size_t>(HonourController::kLightCount));
  EXPECT_FALSE(controller->allLights.Get()->activeSelf()) << "no honour, no lights";
  struct Case {
    int honour, lit;
    float alpha;
  };
  // The level falls from 4 to 2 on purpose, so lights have to go out as well as on. Level 7 gives
  // (7 - 4) / 6 = 0.5, and 12 is held at full opacity.
  for (const Case& c : {Case{4, 4, 0.1f}, Case{2, 2, 0.1f}, Case{7, 4, 0.5f}, Case{12, 4, 1.0f}}) {
    SCOPED_TRACE(c.honour);
    honour->SetHonour(c.honour);
    EXPECT_TRUE(controller->allLights.Get()->activeSelf());
    for (int i = 0; i < HonourController::kLightCount; ++i) {
      platform::ParticleSystem* light = controller->lights[static_cast<size_t>(i)].Get();
      EXPECT_EQ(light->gameObject()->activeSelf(), i < c.lit) << i;
      if (i < c.lit) {
        EXPECT_FLOAT_EQ(light->emitter.color.a, c.alpha);
      }
    }
  }
  // The status is written straight into the field, so the test asks for the refresh itself.
  model->tournamentStatus = TournamentStatus::Ended;
  controller->UpdateHonourVisual();
  EXPECT_FALSE(controller->allLights.Get()->activeSelf()) << "an ended tournament's honour no longer counts";
  // The fixture does not know this object, so TearDown would leave it behind.
  platform::GameObject::DestroyImmediate(controller->gameObject());
}

}  // namespace
