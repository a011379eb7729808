// The challenge tournament model: a submission that meets the lock waits for the one in flight
// and is sent after it (never reported as sent before), the info reply keeps a record it does
// not carry, a tournament's overrides touch only the run's own tuning and are undone, and the
// switch into a run keeps the old run's files until the server has answered the join and then
// restarts without another save.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/SaveModel.h"
#include "foundation/ZVTime.h"
#include "platform/io/FileSystem.h"
#include "platform/core/GameObject.h"
#include "player/model/PlayerModelTestFixture.h"
#include "server/ServerTestSupport.h"
#include "server/ServerVarsModel.h"
#include "testing/HeadlessEngine.h"
#include "testing/HookSnapshot.h"
#include "testing/LogCapture.h"
#include "testing/TempDir.h"
#include "tournaments/TournamentHooks.h"
#include "tournaments/ChallengeTournamentModel.h"

namespace {

using Json = platform::Json;

// The tests run the model against a transport that holds each request until the test calls
// AnswerAll, so the state between sending and answering can be checked. Much of the model's state
// is static and outlives its game object; TearDown therefore clears it by hand, or one test's run
// would leak into the next.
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
    // The lock is switched on explicitly, with a known duration, so the submission test does not
    // depend on the defaults. vars_ holds the values from before these writes.
    ServerVarsModel::challengeTournamentSubmissionLockEnabled = true;
    ServerVarsModel::challengeTournamentSubmissionLockDuration = 10;
    ServerVarsModel::challengeTournamentServerClientMismatchResync = false;
  }
  void TearDown() override {
    // Undone before vars_.Restore(), so whatever the undo writes back cannot land on top of the
    // restored values.
    ChallengeTournamentModel::UndoServerVarOverrides();
    if (model) platform::GameObject::DestroyImmediate(model->gameObject());
    ChallengeTournamentModel::IsInChallengeMode = false;
    ChallengeTournamentModel::PrevWasInChallengeMode = false;
    ChallengeTournamentModel::IsDoingAccountSwitch = false;
    ChallengeTournamentModel::IsChallengeJoin = false;
    ChallengeTournamentModel::registerResponse.reset();
    ChallengeTournamentModel::TournamentTypeId.clear();
    ChallengeTournamentModel::AutoEquipList.clear();
    hooks_.Restore();
    vars_.Restore();
    guard_.reset();
    PlayerFixture::TearDown();
  }
  // Puts the player in a running tournament through the same parser the server's reply goes
  // through. The times are relative to the clock, so the join window (two hours either side of
  // now) is open and the bucket has 20 hours left whenever the test runs. The bucket_id is what
  // ChallengeTournamentId() later returns, "B1".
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
  // Counts every submission sent so far, answered or not, because answered requests stay in the
  // transport's list. Each match adds 1 as a bool, so two submissions and one join give 2.
  int SubmitCount() const {
    int n = 0;
    for (const auto& r : transport->requests) {
      n += r.url.find("/challenge_tournament/leaderboard/submit") != std::string::npos;
    }
    return n;
  }

  testing_support::TempDir dir;
  testing_support::HookSnapshot<TournamentHooks> hooks_;
  testing_support::HeadlessEngine engine;
  // Shared with ServerRequest, which sends through it while the test reads its requests and
  // answers them.
  std::shared_ptr<server_test::HeldTransport> transport =
      std::make_shared<server_test::HeldTransport>();
  std::unique_ptr<server_test::ClientStateGuard> guard_;
  ChallengeTournamentModel* model = nullptr;
  // The member initializers read the statics while the fixture is being constructed, which is
  // before SetUp changes them. A test that changes another server var has to restore that one
  // itself.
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
  // Stage 120 goes out at once and stays unanswered, which is what keeps the lock closed for the
  // next call.
  model->TrySubmitScore(120, true, false, [&] { ++firstDone; }, {});
  ASSERT_EQ(SubmitCount(), 1);
  model->TrySubmitScore(150, true, false, [&] { ++secondDone; }, [&] { ++secondFailed; });
  EXPECT_EQ(SubmitCount(), 1) << "the lock holds the second one back";
  EXPECT_EQ(secondDone + secondFailed, 0) << "not reported as sent before it was";
  // Answering the first submission opens the lock and sends the waiting one within the same call.
  // That new request is not answered yet, so LastSubmittedStage is 120 here and becomes 150 only
  // after the second AnswerAll.
  transport->AnswerAll({200, "OK", Json{{"stage", 120}}.dump()});
  EXPECT_EQ(firstDone, 1);
  EXPECT_EQ(model->LastSubmittedStage, 120);
  ASSERT_EQ(SubmitCount(), 2) << "the waiting one goes once the lock is gone";
  // A request without a body reads as an empty record and gives stage 0, so the check fails
  // cleanly instead of throwing on the missing text.
  EXPECT_EQ(Json::parse(transport->requests.back().body.value_or("{}")).value("stage", 0), 150);
  transport->AnswerAll({200, "OK", Json{{"stage", 150}}.dump()});
  EXPECT_EQ(secondDone, 1);
  EXPECT_EQ(model->LastSubmittedStage, 150);

  // Outside the challenge run nothing is sent and nothing answers.
  ChallengeTournamentModel::IsInChallengeMode = false;
  int any = 0;
  // This overload takes no stage. Both callbacks raise the same counter, so a report of either
  // success or failure would show.
  model->TrySubmitScore(false, true, [&] { ++any; }, [&] { ++any; });
  EXPECT_EQ(any, 0);
  EXPECT_EQ(SubmitCount(), 2);
}

TEST_F(ChallengeTournamentModelTest, AReplyWithoutARecordKeepsTheOneHeld) {
  Join();
  // An empty "current" record names no tournament, so it must not replace the one from Join().
  model->ParseInfo(Json{{"current", Json::object()}});
  ASSERT_TRUE(model->CurrentInfo);
  EXPECT_EQ(model->CurrentInfo->ChallengeTournamentId(), "B1");
  // This reply has only "next". It fills NextInfo, and neither the current record nor
  // TournamentTypeId moves to "Frugal".
  model->ParseInfo(Json{{"next", {{"infodoc_id", "Frugal"}}}});
  EXPECT_EQ(model->CurrentInfo->ChallengeTournamentId(), "B1");
  ASSERT_TRUE(model->NextInfo);
  EXPECT_EQ(model->NextInfo->TourneyId, "Frugal");
  EXPECT_EQ(ChallengeTournamentModel::TournamentTypeId, "Speedrun");
}

// Checks the filter by name first, then one override through its whole life: parsed from a record,
// in force, and undone.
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
  // Saved by hand because vars_ covers neither of these two; the switch is put back at the end of
  // the test, and the cap by the undo itself.
  const bool enabled = ServerVarsModel::challengeTournamentServerVarOverrideEnabled;
  const int cap = ServerVarsModel::challengeTournamentOfflineStageCap;
  ServerVarsModel::challengeTournamentServerVarOverrideEnabled = true;
  // Adding 7 makes the value differ from the current one whatever that is: a cap of 100 would
  // become 107 and return to 100 after the undo.
  model->ParseInfo(Json{{"current", {{"infodoc_id", "Speedrun"}, {"offline_stage_cap", cap + 7}}}});
  EXPECT_EQ(ServerVarsModel::challengeTournamentOfflineStageCap, cap + 7);
  ChallengeTournamentModel::UndoServerVarOverrides();
  EXPECT_EQ(ServerVarsModel::challengeTournamentOfflineStageCap, cap);
  ServerVarsModel::challengeTournamentServerVarOverrideEnabled = enabled;
  platform::GameObject::DestroyImmediate(vars->gameObject());
}

// Runs the same join twice, first refused and then accepted, so that the two outcomes start from
// the same old run and differ only in the server's answer.
TEST_F(ChallengeTournamentModelTest, AJoinKeepsTheOldRunUntilTheServerAnswersAndRestartsUnsaved) {
  struct Restart {
    bool forceSave, shouldSave;
  };
  std::vector<Restart> restarts;
  // The hook records the two flags instead of restarting anything. It refers to a local of this
  // test, so it must not stay installed afterwards; TearDown restores the hooks.
  TournamentHooks::Get().restartGame = [&](bool f, bool s) { restarts.push_back({f, s}); };
  const std::string oldRun = SaveModel::GetSaveFileName(SavableType::ISavableGlobal, true);
  // Offers an open tournament without a bucket, so it can be joined but has not been. The held
  // record is dropped first because a reply merely updates or keeps what is there.
  auto joinable = [this] {
    const DateTime now = ZVTime::currentTimeUTC();
    model->CurrentInfo.reset();
    model->ParseInfo(Json{{"current",
                           {{"infodoc_id", "Speedrun"},
                            {"tournament_join_start", now.AddHours(-2).ToString()},
                            {"tournament_join_end", now.AddHours(2).ToString()}}}});
  };
  ChallengeTournamentModel::IsInChallengeMode = false;
  // An id unlike the reply's "NEW", so the check after the accepted join proves that it was
  // replaced.
  model->SavedChallengeTournamentId = "OLD";
  joinable();
  ASSERT_TRUE(model->IsJoinable());

  // Refused: the old run's files stay, the game stays in the main game.
  ASSERT_TRUE(platform::FileSystem::WriteAllText(oldRun, "an older run"));
  // At this point only the join request goes out. The files and the mode are left alone until it
  // is answered, which is why the refusal below has nothing to roll back.
  model->SwitchSaveFiles(true);
  ASSERT_EQ(transport->requests.size(), 1u);
  EXPECT_NE(transport->requests[0].url.find("/challenge_tournament/join"), std::string::npos);
  transport->AnswerAll({409, "Conflict", Json{{"error", "closed"}}.dump()});
  EXPECT_TRUE(platform::FileSystem::FileExists(oldRun)) << "nothing was replaced";
  EXPECT_FALSE(ChallengeTournamentModel::IsInChallengeMode);
  EXPECT_TRUE(restarts.empty());
  EXPECT_FALSE(ChallengeTournamentModel::HasRegisterResponse());

  // Accepted: the old files go, the reply waits for the account and the game restarts into the
  // run without a save under the new mode's names.
  transport->requests.clear();
  // The refusal left the tournament joinable, so the second attempt needs no new info reply.
  model->SwitchSaveFiles(true);
  const Json reply = {{"start_stage", 250},
                      {"challenge_tournament_sync_data", {{"bucket_id", "NEW"}}}};
  transport->AnswerAll({200, "OK", reply.dump()});
  EXPECT_FALSE(platform::FileSystem::FileExists(oldRun));
  EXPECT_EQ(model->SavedChallengeTournamentId, "NEW");
  EXPECT_TRUE(ChallengeTournamentModel::IsInChallengeMode);
  EXPECT_FALSE(ChallengeTournamentModel::PrevWasInChallengeMode);
  EXPECT_TRUE(ChallengeTournamentModel::IsDoingAccountSwitch);
  ASSERT_EQ(restarts.size(), 1u);
  // The state in memory is still the main game's, so a save at this moment would write it into the
  // run's files.
  EXPECT_FALSE(restarts[0].shouldSave);
  EXPECT_TRUE(model->hasEnteredCTBefore);

  // The account takes the reply once.
  std::optional<Json> taken = ChallengeTournamentModel::ConsumeRegisterResponse();
  ASSERT_TRUE(taken);
  // The stage comes from the reply's start_stage and is set when the reply is consumed.
  EXPECT_EQ(ChallengeTournamentModel::StartingStage, 250);
  EXPECT_TRUE(ChallengeTournamentModel::IsChallengeJoin);
  EXPECT_FALSE(ChallengeTournamentModel::ConsumeRegisterResponse());
}

// The join reply's starting equipment becomes the run's list of items to put on: each piece's
// text after its first ':', pieces apart at ';' or ','; a name no item has is left out.
TEST_F(ChallengeTournamentModelTest, TheJoinRepliesStartingEquipmentListsTheItemsToPutOn) {
  // In the second case the text splits at ';' into two pieces, and "Weapon:Weapon_Bat" gives
  // Weapon_Bat. In the third, Suit_ArmorGreen has no ':' and is taken whole, while NoSuchItem is
  // dropped without losing Aura_Bats after it. The last case shows that names are matched with
  // their exact case.
  const struct {
    const char* raw;
    std::vector<EquipmentID> list;
  } cases[] = {
      {"", {}},
      {"Weapon:Weapon_Bat;Hat:Hat_Cap", {EquipmentID::Weapon_Bat, EquipmentID::Hat_Cap}},
      {"Suit_ArmorGreen,NoSuchItem,Aura:Aura_Bats",
       {EquipmentID::Suit_ArmorGreen, EquipmentID::Aura_Bats}},
      {"weapon_bat", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.raw + "\"");
    testing_support::LogCapture log;
    // Set directly, so the parsing is tested without a join. Each pass also shows that the list is
    // replaced and not added to: the third case expects its own two items, with nothing of the
    // second's left.
    ChallengeTournamentModel::registerResponse =
        Json{{"start_stage", 1},
             {"challenge_tournament_sync_data", {{"starting_equipment", c.raw}}}};
    ASSERT_TRUE(ChallengeTournamentModel::ConsumeRegisterResponse());
    EXPECT_EQ(ChallengeTournamentModel::AutoEquipList, c.list);
  }
}

}  // namespace
