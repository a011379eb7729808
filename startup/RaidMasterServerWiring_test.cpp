// The master-tier folder against the built skyrend-server: the season the server schedules
// reaches the model with its dates and boosted cards, and marks sent by a player the server does not know as a leader are
// refused with 403, leaving the raid's marks as they were.
#include <gtest/gtest.h>

#include <optional>

#include "clan/ClanHooks.h"
#include "clan/ClanModel.h"
#include "platform/core/GameObject.h"
#include "platform/net/HttpClient.h"
#include "raid/ClanRaidModel.h"
#include "raid/modes/master/RaidMasterTierModel.h"
#include "raid/modes/master/ui/ClanGorakTargetingPanel.h"
#include "foundation/ZVTool.h"
#include "server/ServerAPI.h"
#include "server/ServerHttpTransport.h"
#include "server/ServerRequest.h"
#include "server/ServerRequestIdentity.h"
#include "server/ServerResponse.h"
#include "server/ServerSettings.h"
#include "server/api/RaidsAPI.h"
#include "server/api/SessionAPI.h"
#include "startup/StartupTestSupport.h"
#include "testing/HookSnapshot.h"
#include "testing/ServerProcess.h"
#include "ui/AlertPanelScript.h"
#include "ui/PanelModel.h"

namespace {

// Runs a real server process on a temporary database and sends the game's API calls to it over
// local HTTP, where other startup tests use the base fixture's transport. SetUp registers a fresh
// player, signs in with the returned credentials and creates the models the tests read. Replies
// arrive only while Pump polls the HTTP client and steps the engine, so a test starts a request,
// pumps until its effect shows, then asserts. TearDown stops the server and puts back the
// transport and base address, which are shared by the whole process.
class RaidMasterServerWiringTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    // The database lies in this test's own temporary folder, so no player or clan carries over
    // from another test.
    server_ = std::make_unique<testing_support::ServerProcess>(folder_.path() / "server.db");
    ASSERT_NE(server_->port(), 0) << server_->firstLine();
    previousBase_ = ServerSettings::Get().baseAddress;
    ServerSettings::Get().baseAddress = "http://127.0.0.1:" + std::to_string(server_->port());
    ServerAPI::ResetForTests();
    // Requests must go through HttpClient::Main(), because that is the client Pump polls; on
    // another one the replies would not be picked up.
    ServerRequest::SetTransport(std::make_shared<ServerHttpTransport>(platform::HttpClient::Main()));
    ServerAPI::Init("no_ad_id", "", "");
    std::optional<ServerResponse> registered;
    ServerAPI::Register([&](const ServerResponse& r) {
      registered = r;
    });
    Pump([&] { return registered.has_value(); });
    ASSERT_TRUE(registered && registered->IsSuccess);
    const std::string playerId = registered->GetString("player_id", "");
    // The first Init had no player id or token, as neither exists before registration; this second
    // one supplies both for the calls that follow.
    ServerAPI::Init("no_ad_id", playerId, registered->GetString("auth_token", ""));
    // The account model's ids, which these requests carry.
    ServerRequestIdentity::Get().accountAdID = [] { return std::string("no_ad_id"); };
    // The id is captured by value because the hook is called after SetUp's local is gone.
    ServerRequestIdentity::Get().accountPlayerID = [playerId] { return playerId; };
    ClanHooks::Get().playerCode = [] { return std::string("ME"); };
    platform::GameObject::Create("PanelModel")->AddComponent<PanelModel>();
    clans = platform::GameObject::Create("ClanModel")->AddComponent<ClanModel>();
    raid = platform::GameObject::Create("ClanRaidModel")->AddComponent<ClanRaidModel>();
    master = platform::GameObject::Create("RaidMasterTierModel")->AddComponent<RaidMasterTierModel>();
  }
  void TearDown() override {
    engine.Step();
    PanelModel::allPanels().clear();
    if (server_) {
      EXPECT_EQ(server_->Stop(), 0);
    }
    ServerRequest::SetTransport(transport);
    ServerSettings::Get().baseAddress = previousBase_;
    StartupTest::TearDown();
  }
  std::string Logs() const {
    std::string out;
    for (const auto& e : logs.Entries()) out += e.message + "\n";
    return out;
  }
  // Checks the condition before each round, so one that already holds costs nothing. After 2000
  // rounds it gives up without failing, so callers must assert the awaited result themselves.
  void Pump(const std::function<bool()>& done) {
    for (int i = 0; i < 2000 && !done(); ++i) {
      platform::HttpClient::Main().WaitForActivity(5);
      platform::HttpClient::Main().Poll();
      engine.Step();
    }
  }

  testing_support::HookSnapshot<ClanHooks, ServerRequestIdentity> hooks_;
  // Declared before server_, so it is destroyed after it and the folder outlasts the process that
  // keeps its database there.
  testing_support::TempDir folder_;
  std::unique_ptr<testing_support::ServerProcess> server_;
  std::string previousBase_;
  ClanModel* clans = nullptr;
  ClanRaidModel* raid = nullptr;
  RaidMasterTierModel* master = nullptr;
};

TEST_F(RaidMasterServerWiringTest, TheServersSeasonReachesTheModel) {
  std::optional<ServerResponse> reply;
  // This direct call fetches the raw reply as a reference; the model then makes its own request,
  // and its parsed start date is compared with this one.
  ServerAPI::MasterTierCurrent([&](const ServerResponse& r) { reply = r; }, {});
  Pump([&] { return reply.has_value(); });
  ASSERT_TRUE(reply);
  ASSERT_TRUE(reply->IsSuccess) << reply->ToString();
  master->UpdateSeasonInfo();
  // Relies on UpdateSeasonInfo raising isUpdating before it returns; otherwise the wait would end
  // at once.
  Pump([&] { return !master->isUpdating; });
  EXPECT_GE(master->CurrentSeason.CurrentMasterTierId, 1) << Logs();
  // The test's game clock is not the server's: the season runs between the server's own dates.
  const RaidMasterTierSeason& season = master->CurrentSeason;
  EXPECT_EQ(season.CurrentStartDate, ZVTool::GetDateTimeFromDict("start_date", reply->data));
  EXPECT_GT(season.CurrentEndDate, season.CurrentStartDate);
  EXPECT_TRUE(season.IsSeasonActiveAndRunning(season.CurrentStartDate.AddSeconds(60)));
  // Seasons adjoin without a gap: the next one starts at the very moment the current one ends.
  EXPECT_EQ(master->NextSeason.CurrentStartDate, season.CurrentEndDate);
  EXPECT_EQ(master->NextSeason.CurrentSeasonNumber, season.CurrentSeasonNumber + 1);
  EXPECT_EQ(master->allRaidCardBoost.size(), 3u);
}

TEST_F(RaidMasterServerWiringTest, AMarkOfAPlayerTheServerKnowsNoLeaderOfIsRefused) {
  // The device believes itself the leader; the server knows the player in no clan.
  ClanMember me;
  // Matches the player code the hook returns in SetUp, so the local clan's leader is this player.
  me.playerID = "ME";
  me.clanRole = "Leader";
  Clan clan;
  clan.SetMembers({me});
  clans->myClan = clan;
  raid->ClanRaidData->MonsterTargetInfo[RaidEnemy::Enemy1] =
      std::make_shared<RaidData::TargetMap>(*ClanRaidModel::ParseTargetInfo("00000000"));
  platform::Json blueprint = ClanRaidModel::GetGorakLordBlueprint(RaidEnemy::Enemy1, false, 100, 1);
  GorakLordInfo lord(blueprint, 1.0);
  ClanGorakTargetingPanelScript* panel = PanelFactory::CreateGorakTargetingPanel(lord);
  ASSERT_NE(panel, nullptr);
  engine.Step();
  panel->TargetButton(RaidEnemyTargetPart::Head)->Cycle();
  // Counted after the targeting panel is open and before saving, so that growth can only come from
  // a panel opened later, here the alert.
  const size_t before = PanelModel::allPanels().size();
  panel->SaveMarks();
  Pump([&] { return PanelModel::allPanels().size() > before; });
  EXPECT_EQ(ClanRaidModel::TargetDict2String(*raid->ClanRaidData->MonsterTargetInfo[RaidEnemy::Enemy1]), "00000000");
  EXPECT_NE(platform::GameObject::FindObjectOfType<AlertPanelScript>(), nullptr) << "the refusal is shown";
  // One Cycle turned the head's mark to Avoid. The refusal leaves that edit on the button, while
  // the model's stored marks above stay at zeros.
  EXPECT_EQ(panel->TargetButton(RaidEnemyTargetPart::Head)->CurrentTargetType, RaidEnemyTargetType::Avoid);
  // Pins the reason for the refusal, since an alert alone could also come from some other failed
  // request.
  EXPECT_TRUE(logs.Contains("Clan Member Role not valid for changes")) << Logs();
}

}  // namespace
