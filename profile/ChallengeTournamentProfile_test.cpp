// The profile inside a challenge tournament: the reduced panel's statistics, no report button
// on the own profile, and a profile opened from a code inside a challenge is the reduced one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "clan/ClanMember.h"
#include "platform/core/GameObject.h"
#include "platform/net/Json.h"
#include "platform/ui/Button.h"
#include "profile/ChallengeTournamentClanMemberInfoPanel.h"
#include "profile/ClanMemberInfoPanel.h"
#include "profile/ProfileAccountHooks.h"
#include "profile/ProfileBackgroundController.h"
#include "profile/ProfileBackgroundModel.h"
#include "server/ServerAPI.h"
#include "server/ServerRequest.h"
#include "server/ServerTestSupport.h"
#include "testing/HeadlessEngine.h"
#include "testing/HookSnapshot.h"
#include "testing/ScreenPress.h"
#include "tournaments/ChallengeTournamentModel.h"
#include "ui/PanelModel.h"
#include "ui/PanelsTestSupport.h"

namespace {

using Json = platform::Json;
using platform::GameObject;

// Sets up an account, a server transport that holds its requests, and the panel and background
// objects a profile needs. Each test starts from these and puts the shared state back.
class ChallengeTournamentProfileTest : public testing::Test {
 protected:
  void SetUp() override {
    ProfileAccountHooks& account = ProfileAccountHooks::Get();
    // Makes "ME" the player's own id, so a member with that id opens as the own profile and "P9"
    // as another player's.
    account.supportCode = [] { return std::string("ME"); };
    account.tournamentRankKey = [](const ClanMember&) { return std::string("UNDISPUTED_WINS"); };
    // Returns the record's own count, so a test can tell that the rank row was filled from the
    // member passed in.
    account.tournamentRankString = [](const ClanMember& m) {
      return std::to_string(m.undisputedCount);
    };
    ServerRequest::SetTransport(transport);
    ServerAPI::Init("no_ad_id", "player123", "token");
    made_.push_back(panels_test::MakePanelModel()->gameObject());
    made_.push_back(GameObject::Create("ProfileBackgroundModel")
                        ->AddComponent<ProfileBackgroundModel>()
                        ->gameObject());
    controller = GameObject::Create("ProfileBackgroundController")
                     ->AddComponent<ProfileBackgroundController>();
    made_.push_back(controller->gameObject());
    engine_.Step();
  }
  void TearDown() override {
    // Panels close first, while the models they use on closing still exist. The objects then go in
    // the reverse of the order they were made.
    panels_test::CloseOpenPanels();
    for (auto it = made_.rbegin(); it != made_.rend(); ++it) GameObject::DestroyImmediate(*it);
    // Static, so it would carry over into the next test if left on.
    ChallengeTournamentModel::IsInChallengeMode = false;
    hooks_.Restore();
  }
  // Gives the first open panel of the wanted type, or null if none is open, so it also serves to
  // check that a panel did not open.
  template <typename P>
  P* Open() const {
    for (const auto& entry : PanelModel::allPanels()) {
      if (auto* panel = dynamic_cast<P*>(entry.Get())) return panel;
    }
    return nullptr;
  }

  // Declared first, so it is built before the other members and destroyed after them.
  testing_support::HeadlessEngine engine_;
  server_test::ClientStateGuard client_;
  std::shared_ptr<server_test::HeldTransport> transport =
      std::make_shared<server_test::HeldTransport>();
  ProfileBackgroundController* controller = nullptr;

 private:
  std::vector<GameObject*> made_;
  // Built with the fixture, before SetUp replaces the hooks, so it holds their earlier values for
  // TearDown to restore.
  testing_support::HookSnapshot<ProfileAccountHooks> hooks_;
};

TEST_F(ChallengeTournamentProfileTest, TheStatisticsTakeTheHigherStageAndTheRankRowOfTheRecord) {
  ClanMember other;
  other.playerID = "P9";
  other.currentStage = 900;
  // Has a fraction so that the second half of the test can tell cutting from rounding: 851 would
  // mean it was rounded.
  other.stageCount = 850.7;
  other.artifactCount = 12;
  other.undisputedCount = 3;
  ChallengeTournamentClanMemberInfoPanel* panel = PanelFactory::CreateMemberInfoPanelCT(other, {});
  ASSERT_NE(panel, nullptr);
  const auto rows = panel->StatRows();
  ASSERT_EQ(rows.size(), 8u);
  // 900 against 850.7 cut to 850: the current stage wins.
  EXPECT_EQ(rows[0], (std::pair<std::string, std::string>{"CHALLENGE_TOURNAMENT_MAX_PRESTIGE_STAGE",
                                                          "900"}));
  EXPECT_EQ(rows[1].second, "12");
  EXPECT_EQ(rows[7], (std::pair<std::string, std::string>{"CHALLENGE_TOURNAMENT_UNDISPUTED_WINS",
                                                          "3"}));
  other.currentStage = 10;
  // Calls Init again on the same panel, now with 10 against 850, so the stage count wins and the
  // rows must follow the new record.
  panel->Init(other, {});
  EXPECT_EQ(panel->StatRows()[0].second, "850") << "the stage count, truncated";
}

TEST_F(ChallengeTournamentProfileTest, OnlyAnotherPlayersProfileHasTheReportButton) {
  struct Case {
    const char* id;
    bool report;
  };
  // No tournament model is made in this test, so the support code alone decides.
  for (const Case& c : {Case{"ME", false}, Case{"P9", true}}) {
    SCOPED_TRACE(c.id);
    ClanMember member;
    member.playerID = c.id;
    ChallengeTournamentClanMemberInfoPanel* panel =
        PanelFactory::CreateMemberInfoPanelCT(member, {});
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->reportPlayerButton.Get()->gameObject()->activeSelf(), c.report);
  }
}

TEST_F(ChallengeTournamentProfileTest, TheOwnBoardEntryHasNoReportAndOnlyTheOwnProfileItsBoostBar) {
  // Not put in made_, so the test destroys it itself at the end.
  auto* challenge = GameObject::Create("ChallengeTournamentModel")->AddComponent<ChallengeTournamentModel>();
  ClanMember self;
  // Differs from the support code "ME" on purpose, so the board entry and the own profile are two
  // separate cases.
  self.playerID = "RUN7";
  challenge->LeaderboardPlayerSelf = self;
  int pulls = 0;
  ProfileAccountHooks::Get().pullOwnProfileServerValues = [&] { ++pulls; };
  struct Case {
    const char* id;
    bool report, bar;
  };
  // "RUN7" is the player's board entry but not their support code, so it has neither button nor
  // bar. "P9" has only the button and "ME" only the bar.
  for (const Case& c : {Case{"RUN7", false, false}, Case{"P9", true, false}, Case{"ME", false, true}}) {
    SCOPED_TRACE(c.id);
    ClanMember member;
    member.playerID = c.id;
    ChallengeTournamentClanMemberInfoPanel* panel = PanelFactory::CreateMemberInfoPanelCT(member, {});
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->reportPlayerButton.Get()->gameObject()->activeSelf(), c.report);
    EXPECT_EQ(panel->bottomBar.Get()->activeSelf(), c.bar);
    EXPECT_EQ(panel->damageBoost.Get()->activeSelf(), c.bar);
  }
  // Counted over all three openings, so a pull for "RUN7" or "P9" would raise it above one.
  EXPECT_EQ(pulls, 1) << "only the own profile asks for its server values";
  GameObject::DestroyImmediate(challenge->gameObject());
}

TEST_F(ChallengeTournamentProfileTest, InsideAChallengeAProfileFromACodeIsTheReducedOne) {
  ChallengeTournamentModel::IsInChallengeMode = true;
  controller->OpenPlayerInfo("P9");
  // Opening by code must first ask the server; without a held request there would be nothing to
  // answer below.
  ASSERT_FALSE(transport->requests.empty());
  transport->AnswerAll({200, "OK", Json{{"player_code", "P9"}, {"name", "Bo"}}.dump()});
  engine_.Step(2);
  ChallengeTournamentClanMemberInfoPanel* panel = Open<ChallengeTournamentClanMemberInfoPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->playerData.playerID, "P9");
  // The full profile must be absent as well, not merely covered by the reduced one.
  EXPECT_EQ(Open<ClanMemberInfoPanel>(), nullptr);
}

TEST_F(ChallengeTournamentProfileTest, AReportIsMadeOnceAndAReportTheServerHadCountsAsMade) {
  testing_support::TouchScreen screen(engine_);
  std::vector<std::string> reported;
  // Takes the place of the account's list, so the test sees which codes are recorded.
  ProfileAccountHooks::Get().addReportedPlayer = [&](const std::string& code) {
    reported.push_back(code);
  };
  struct Case {
    const char* what;
    ServerHttpResponse reply;
    bool counts;
  };
  // A 409 means the server already had the report, so it counts like a new one. A 500 must leave
  // the player free to try again.
  const Case cases[] = {
      {"a failure", {500, "Error", ""}, false},
      {"a report made before", {409, "Conflict", ""}, true},
      {"a new report", {200, "OK", "{}"}, true},
  };
  // Each case opens a new panel, because a counted report leaves its panel's reported_ set.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reported.clear();
    ClanMember member;
    member.playerID = "P9";
    ChallengeTournamentClanMemberInfoPanel* panel =
        PanelFactory::CreateMemberInfoPanelCT(member, {});
    engine_.RunFor(0.5);  // past the opening, as a player waits
    EXPECT_PRESS(engine_, panel->reportPlayerButton.Get());
    // The press must bring up a second panel; if the front one were still the profile, the report
    // would have gone out unasked.
    PanelScript* confirm = PanelModel::instance()->GetFrontPanel();
    ASSERT_NE(confirm, panel) << "the report asks first";
    engine_.RunFor(0.5);
    EXPECT_PRESS(engine_, confirm->yesButton.Get());
    // The transport holds the request until here, so the reply comes after the confirmation, as
    // from a real server.
    transport->AnswerAll(c.reply);
    engine_.Step();
    EXPECT_EQ(reported, c.counts ? std::vector<std::string>{"P9"} : std::vector<std::string>{});
    // The button's state has to agree with the recorded list: still usable after the failure,
    // blocked in the two cases that count.
    EXPECT_EQ(panel->reportPlayerButton.Get()->interactable, !c.counts);
    // Removed before the next case, so that its press and its front panel check meet its own
    // panels and not this one.
    panel->markForDestroy = true;
    GameObject::DestroyImmediate(panel->gameObject());
  }
}

}  // namespace
