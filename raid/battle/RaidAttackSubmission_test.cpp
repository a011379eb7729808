/*
 * Drives RaidAttackSubmission on the fixture's engine against a fake sender instead of a server.
 * The sender notes the time of each try and holds its callback in pending until the test passes a
 * reply to Answer, so the test decides when a try succeeds or fails. The tests then read the
 * submission's message and flags, the raid held by ClanRaidModel and the analytics count.
 * SubmitScore has to come before Answer, since only a try that was sent leaves a callback to
 * answer.
 */
#include "raid/battle/RaidAttackSubmission.h"

#include <gtest/gtest.h>

#include <vector>

#include "clan/ClanModel.h"
#include "platform/core/GameObject.h"
#include "raid/ClanRaidModel.h"
#include "raid/RaidTestFixture.h"
#include "server/ServerVarsModel.h"
#include "telemetry/analytics/AnalyticsController.h"
#include "testing/LogCapture.h"

namespace {

using raid_test::Json;

// Builds a refused reply. The extra object lands in ErrorExtra, where the rejection test puts the
// failed checks and the server's raid.
ServerResponse Failed(const std::string& code, Json extra = Json::object()) {
  ServerResponse r;
  r.IsSuccess = false;
  r.ErrorCode = code;
  r.ErrorExtra = std::move(extra);
  return r;
}

class RaidAttackSubmissionTest : public raid_test::RaidFixture {
 protected:
  void SetUp() override {
    RaidFixture::SetUp();
    clans = platform::GameObject::Create("ClanModel")->AddComponent<ClanModel>();
    // Being in a clan is what lets CanSubmitScore accept a record of type Clan; without it no test
    // here would get a send.
    clans->myClan = Clan{};
    model = platform::GameObject::Create("ClanRaidModel")->AddComponent<ClanRaidModel>();
    submission = platform::GameObject::Create("Submission")->AddComponent<RaidAttackSubmission>();
    // The callback is stored and not called, so a try stays open until Answer. The lambda captures
    // the fixture, so a submission that copies this sender reports into the same sentAt and
    // pending.
    submission->send = [this](const RaidAttackSummaryData&, std::function<void(const ServerResponse&)> done) {
      sentAt.push_back(engine_.clock().Now());
      pending = std::move(done);
    };
    record.Type = RaidType::Clan;
  }
  void TearDown() override {
    // The submission goes first and the models after it, in reverse order of creation, all before
    // the base fixture is torn down.
    for (platform::Component* c : {static_cast<platform::Component*>(submission),
                                   static_cast<platform::Component*>(model),
                                   static_cast<platform::Component*>(clans)}) {
      platform::GameObject::DestroyImmediate(c->gameObject());
    }
    RaidFixture::TearDown();
  }
  // The callback is moved out and pending cleared before the call. If the reply makes the
  // submission send again at once, the new callback is stored in pending, and clearing it
  // afterwards would lose it.
  void Answer(const ServerResponse& r) {
    auto done = std::move(pending);
    pending = nullptr;
    done(r);
  }

  ClanModel* clans = nullptr;
  ClanRaidModel* model = nullptr;
  RaidAttackSubmission* submission = nullptr;
  RaidAttackSummaryData record;
  std::vector<double> sentAt;
  std::function<void(const ServerResponse&)> pending;
};

TEST_F(RaidAttackSubmissionTest, AGatewayTimeOutIsSentAgainAfterFourTenAndTwentyEightSecondsThenGivenUp) {
  // The expected waits depend on these two settings, so a changed default stops the test here
  // rather than at a puzzling gap.
  ASSERT_EQ(ServerVarsModel::raidAttackSubmissionRetries, 3);
  ASSERT_EQ(ServerVarsModel::raidAttackSubmissionRetryTimerSeconds, 3);
  submission->SubmitScore(record);
  ASSERT_EQ(sentAt.size(), 1u);
  EXPECT_EQ(submission->Message(), "SCORE_SUBMITTING");
  std::vector<double> gaps;
  for (int retry = 1; retry <= 3; ++retry) {
    // Read before the answer, so that each gap runs from the failure to the next send.
    const double failedAt = engine_.clock().Now();
    Answer(Failed("504"));
    EXPECT_FALSE(submission->ResultShown());
    // The first try counts too: after retry 1 there are two sends, after retry 3 four.
    ASSERT_TRUE(engine_.RunUntil([&] { return sentAt.size() == static_cast<std::size_t>(retry + 1); }, 60 * 60));
    gaps.push_back(sentAt.back() - failedAt);
  }
  ASSERT_EQ(gaps.size(), 3u);
  // With a timer of 3 the waits equal 3^retry + 1: 3 + 1 = 4, 9 + 1 = 10 and 27 + 1 = 28.
  EXPECT_NEAR(gaps[0], 4, 0.05);
  EXPECT_NEAR(gaps[1], 10, 0.05);
  EXPECT_NEAR(gaps[2], 28, 0.05);
  // The fourth failure is shown: nothing more is sent.
  Answer(Failed("504"));
  EXPECT_TRUE(submission->ResultShown());
  EXPECT_EQ(submission->Message(), "SCORE_NOT_SUBMITTED_NOTIF");
  // Runs on so that a late resend would show up; the count stays at 4, one first try and three
  // retries.
  engine_.RunFor(60);
  EXPECT_EQ(sentAt.size(), 4u);
  EXPECT_FALSE(submission->didSubmitAttack);
}

TEST_F(RaidAttackSubmissionTest, ARejectedAttackNamesItsFirstCheckAsksForASyncAndTakesTheServersRaid) {
  submission->SubmitScore(record);
  // The refusal carries a raid of its own, and RaidID() reading 12 below shows that it is applied
  // although the attack was not accepted.
  const Json raid{{"clan_raid", {{"raid_id", 12}, {"state", "closed"}}}};
  Answer(Failed("409", Json{{"attack_log_errors", {{"card_already_used", true}, {"desync_skill_level", true}}},
                            {"raid_info", raid}}));
  EXPECT_TRUE(submission->ResultShown());
  EXPECT_TRUE(submission->needToSync);
  EXPECT_FALSE(submission->didSubmitAttack);
  // Without the language model the texts read as their keys.
  EXPECT_NE(submission->Message().find("<size=80%>RAID_VALIDATE_CARD_ALREADY_USED</size>"), std::string::npos)
      << submission->Message();
  EXPECT_EQ(submission->Message().find("RAID_VALIDATE_DESYNC"), std::string::npos) << "only the first check is named";
  EXPECT_EQ(model->RaidID(), 12);
  EXPECT_EQ(sentAt.size(), 1u);
}

TEST_F(RaidAttackSubmissionTest, AnAcceptedAttackIsMarkedSubmittedAndAPracticeOneIsNeverSent) {
  int submitted = 0;
  auto c = model->OnRaidAttackSubmitted.Connect([&] { ++submitted; });
  submission->SubmitScore(record);
  Answer(ServerResponse(Json{{"clan_raid", {{"raid_id", 5}, {"state", "closed"}}}}));
  EXPECT_TRUE(submission->didSubmitAttack);
  EXPECT_EQ(submission->Message(), "SCORE_UP_TO_DATE");
  EXPECT_EQ(submitted, 1);
  EXPECT_EQ(model->RaidID(), 5);

  RaidAttackSubmission* practice = platform::GameObject::Create("Practice")->AddComponent<RaidAttackSubmission>();
  // Sharing the sender means a practice send would raise sentAt to 2; it stays at the 1 of the
  // accepted attack.
  practice->send = submission->send;
  RaidAttackSummaryData trial;
  trial.Type = RaidType::Practice;
  practice->SubmitScore(trial);
  EXPECT_EQ(sentAt.size(), 1u);
  EXPECT_TRUE(practice->ResultShown());
  EXPECT_FALSE(practice->didSubmitAttack);
  platform::GameObject::DestroyImmediate(practice->gameObject());
}

// Only an attack the server took for the clan raid counts for analytics: a refused one and an
// accepted attack of another mode do not.
TEST_F(RaidAttackSubmissionTest, OnlyAnAcceptedClanAttackCountsAndReachesTheClanRaid) {
  auto* analytics = platform::GameObject::Create("Analytics")->AddComponent<AnalyticsController>();
  int heard = 0;
  auto submitted = model->OnRaidAttackSubmitted.Connect([&] { ++heard; });
  struct Case {
    const char* what;
    RaidType type;
    ServerResponse reply;
    int counted;
  };
  // The last case pairs a Solo record with a reply that holds a clan_raid object: the type of the
  // attack decides what counts, not the keys in the reply.
  const Case cases[] = {
      {"refused", RaidType::Clan, Failed("400"), 0},
      {"accepted", RaidType::Clan, ServerResponse(Json{{"clan_raid", {{"raid_id", 5}}}}), 1},
      {"another mode", RaidType::Solo, ServerResponse(Json{{"solo", {{"ok", true}}}}), 0},
      {"a solo floor's reply", RaidType::Solo,
       ServerResponse(Json{{"world_id", 1}, {"clan_raid", {{"state", "Active"}}}}), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::LogCapture logs;
    // The analytics object and the listener outlive each case, so both counters start again from
    // zero.
    analytics->clanQuestContributionCount = 0;
    heard = 0;
    RaidAttackSubmission* one = platform::GameObject::Create("One")->AddComponent<RaidAttackSubmission>();
    one->send = submission->send;
    RaidAttackSummaryData attack;
    attack.Type = c.type;
    one->SubmitScore(attack);
    // Calling an empty std::function throws, so a missing send has to stop the test before Answer.
    ASSERT_TRUE(pending);
    Answer(c.reply);
    EXPECT_EQ(analytics->clanQuestContributionCount, c.counted);
    EXPECT_EQ(heard, c.counted) << "the clan raid hears its own attacks only";
    EXPECT_FALSE(logs.Contains("invalid Tier or Level"));
    platform::GameObject::DestroyImmediate(one->gameObject());
  }
  platform::GameObject::DestroyImmediate(analytics->gameObject());
}

}  // namespace
