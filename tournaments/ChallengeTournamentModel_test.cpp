// The challenge tournament model: a submission that meets the lock waits for the one in flight
// and is sent after it (never reported as sent before), the info reply keeps a record it does
// not carry, and a tournament's overrides touch only the run's own tuning and are undone.
#include <gtest/gtest.h>

#include <memory>

#include "foundation/ZVTime.h"
#include "platform/core/GameObject.h"
#include "player/model/PlayerModelTestFixture.h"
#include "server/ServerTestSupport.h"
#include "server/ServerVarsModel.h"
#include "testing/HeadlessEngine.h"
#include "tournaments/ChallengeTournamentModel.h"

namespace {

using Json = platform::Json;

class ChallengeTournamentModelTest : public player_test::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    guard_ = std::make_unique<server_test::ClientStateGuard>();
    ServerRequest::SetTransport(transport);
    ServerAPI::Init("no_ad_id", "player123", "token");
    model = platform::GameObject::Create("ChallengeTournamentModel")
                ->AddComponent<ChallengeTournamentModel>();
    ChallengeTournamentModel::IsInChallengeMode = true;
    ServerVarsModel::challengeTournamentSubmissionLockEnabled = true;
    ServerVarsModel::challengeTournamentSubmissionLockDuration = 10;
    ServerVarsModel::challengeTournamentServerClientMismatchResync = false;
  }
  void TearDown() override {
    ChallengeTournamentModel::UndoServerVarOverrides();
    if (model) platform::GameObject::DestroyImmediate(model->gameObject());
    ChallengeTournamentModel::IsInChallengeMode = false;
    ChallengeTournamentModel::TournamentTypeId.clear();
    vars_.Restore();
    guard_.reset();
    PlayerFixture::TearDown();
  }
  void Join() {
    const DateTime now = ZVTime::currentTimeUTC();
    model->ParseInfo(Json{{"current",
                           {{"infodoc_id", "Speedrun"},
                            {"tournament_join_start", now.AddHours(-2).ToString()},
                            {"tournament_join_end", now.AddHours(2).ToString()},
                            {"tournament_bucket",
                             {{"bucket_id", "B1"},
                              {"bucket_end_date", now.AddHours(20).ToString()}}}}}});
  }
  int SubmitCount() const {
    int n = 0;
    for (const auto& r : transport->requests) {
      n += r.url.find("/challenge_tournament/leaderboard/submit") != std::string::npos;
    }
    return n;
  }

  testing_support::HeadlessEngine engine;
  std::shared_ptr<server_test::HeldTransport> transport =
      std::make_shared<server_test::HeldTransport>();
  std::unique_ptr<server_test::ClientStateGuard> guard_;
  ChallengeTournamentModel* model = nullptr;
  struct Vars {
    bool lock = ServerVarsModel::challengeTournamentSubmissionLockEnabled;
    int lockDuration = ServerVarsModel::challengeTournamentSubmissionLockDuration;
    bool mismatch = ServerVarsModel::challengeTournamentServerClientMismatchResync;
    void Restore() const {
      ServerVarsModel::challengeTournamentSubmissionLockEnabled = lock;
      ServerVarsModel::challengeTournamentSubmissionLockDuration = lockDuration;
      ServerVarsModel::challengeTournamentServerClientMismatchResync = mismatch;
    }
  } vars_;
};

TEST_F(ChallengeTournamentModelTest, ALockedSubmissionWaitsAndIsSentAfterTheOneInFlight) {
  Join();
  ASSERT_TRUE(model->IsTournamentOngoing());
  int firstDone = 0, secondDone = 0, secondFailed = 0;
  model->TrySubmitScore(120, true, false, [&] { ++firstDone; }, {});
  ASSERT_EQ(SubmitCount(), 1);
  model->TrySubmitScore(150, true, false, [&] { ++secondDone; }, [&] { ++secondFailed; });
  EXPECT_EQ(SubmitCount(), 1) << "the lock holds the second one back";
  EXPECT_EQ(secondDone + secondFailed, 0) << "not reported as sent before it was";
  transport->AnswerAll({200, "OK", Json{{"stage", 120}}.dump()});
  EXPECT_EQ(firstDone, 1);
  EXPECT_EQ(model->LastSubmittedStage, 120);
  ASSERT_EQ(SubmitCount(), 2) << "the waiting one goes once the lock is gone";
  EXPECT_EQ(Json::parse(transport->requests.back().body.value_or("{}")).value("stage", 0), 150);
  transport->AnswerAll({200, "OK", Json{{"stage", 150}}.dump()});
  EXPECT_EQ(secondDone, 1);
  EXPECT_EQ(model->LastSubmittedStage, 150);

  // Outside the challenge run nothing is sent and nothing answers.
  ChallengeTournamentModel::IsInChallengeMode = false;
  int any = 0;
  model->TrySubmitScore(false, true, [&] { ++any; }, [&] { ++any; });
  EXPECT_EQ(any, 0);
  EXPECT_EQ(SubmitCount(), 2);
}

TEST_F(ChallengeTournamentModelTest, AReplyWithoutARecordKeepsTheOneHeld) {
  Join();
  model->ParseInfo(Json{{"current", Json::object()}});
  ASSERT_TRUE(model->CurrentInfo);
  EXPECT_EQ(model->CurrentInfo->ChallengeTournamentId(), "B1");
  model->ParseInfo(Json{{"next", {{"infodoc_id", "Frugal"}}}});
  EXPECT_EQ(model->CurrentInfo->ChallengeTournamentId(), "B1");
  ASSERT_TRUE(model->NextInfo);
  EXPECT_EQ(model->NextInfo->TourneyId, "Frugal");
  EXPECT_EQ(ChallengeTournamentModel::TournamentTypeId, "Speedrun");
}

TEST_F(ChallengeTournamentModelTest, OverridesTouchOnlyTheRunsTuningAndAreUndone) {
  struct Case {
    const char* name;
    bool allowed;
  };
  const Case cases[] = {{"challengeTournamentOfflineStageCap", true},
                        {"challengeTournamentForceUpdateScore", true},
                        {"tournamentUnlockStage", false},
                        {"fairyVideoDiamondCount", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ChallengeTournamentModel::MayOverride(c.name), c.allowed);
  }
  // The record's own tuning counts among the overrides: leaving the run undoes it.
  ServerVarsModel* vars = platform::GameObject::Create("ServerVarsModel")->AddComponent<ServerVarsModel>();
  const bool enabled = ServerVarsModel::challengeTournamentServerVarOverrideEnabled;
  const int cap = ServerVarsModel::challengeTournamentOfflineStageCap;
  ServerVarsModel::challengeTournamentServerVarOverrideEnabled = true;
  model->ParseInfo(Json{{"current", {{"infodoc_id", "Speedrun"}, {"offline_stage_cap", cap + 7}}}});
  EXPECT_EQ(ServerVarsModel::challengeTournamentOfflineStageCap, cap + 7);
  ChallengeTournamentModel::UndoServerVarOverrides();
  EXPECT_EQ(ServerVarsModel::challengeTournamentOfflineStageCap, cap);
  ServerVarsModel::challengeTournamentServerVarOverrideEnabled = enabled;
  platform::GameObject::DestroyImmediate(vars->gameObject());
}

}  // namespace
