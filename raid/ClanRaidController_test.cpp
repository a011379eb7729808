/*
 * Drives the controller against a transport that holds requests until a test answers or fails
 * them, so throttling, refusals and reply handling can be checked one step at a time. The fixture
 * builds the clan, the raid model and the controller. A test calls the controller, inspects the
 * held request and answers it, and an engine step then delivers the reply. The checks read what
 * reached the model, or what the controller now allows. Server time is moved by hand, so no test
 * waits out a real cooldown.
 */
#include "raid/ClanRaidController.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "clan/ClanModel.h"
#include "platform/core/GameObject.h"
#include "raid/ClanDungeonScript.h"
#include "raid/ClanRaidModel.h"
#include "raid/RaidTestFixture.h"
#include "server/ServerAPI.h"
#include "server/api/RaidsAPI.h"
#include "server/ServerRequest.h"
#include "server/ServerTestSupport.h"
#include "foundation/ZVTime.h"
#include "testing/LogCapture.h"

namespace {

using raid_test::Json;

class ClanRaidControllerTest : public raid_test::RaidFixture {
 protected:
  // The guard is taken before the transport and the API are set, and TearDown releases it only
  // after the components are gone. The empty Clan matters too: without one the first refusal
  // reason would be the missing clan.
  void SetUp() override {
    RaidFixture::SetUp();
    guard_ = std::make_unique<server_test::ClientStateGuard>();
    ServerRequest::SetTransport(transport);
    ServerAPI::Init("no_ad_id", "player123", "token");
    clans = platform::GameObject::Create("ClanModel")->AddComponent<ClanModel>();
    clans->myClan = Clan{};
    model = platform::GameObject::Create("ClanRaidModel")->AddComponent<ClanRaidModel>();
    controller = platform::GameObject::Create("ClanRaidController")->AddComponent<ClanRaidController>();
  }
  void TearDown() override {
    // A fight left alive by a failed test is ended first, and the step lets that finish while the
    // controller and the model still exist.
    if (ClanDungeonScript* live = ClanDungeonModel::currentDungeon()) live->DestroyDungeon();
    engine_.Step();
    // Reverse order of creation: the controller, then the model it writes to, then the clan.
    for (platform::Component* c : {static_cast<platform::Component*>(controller),
                                   static_cast<platform::Component*>(model),
                                   static_cast<platform::Component*>(clans)}) {
      platform::GameObject::DestroyImmediate(c->gameObject());
    }
    guard_.reset();
    RaidFixture::TearDown();
  }

  // The smallest reply that passes the model's validation: an active raid with tier and level of
  // at least 1, a blueprint for the one enemy in the sequence, and a current lord. The area is
  // left out, so it comes from the level row. With no next attack time there is no cooldown, so
  // `attacks` alone decides: 2 allows an attack, 0 refuses it.
  static std::string ActiveRaid(int attacks) {
    const Json lord = Blueprint(100, 10, 0, "Enemy1");
    return Json{{"clan_raid", {{"tier", 1}, {"level", 1}, {"raid_id", 3}, {"state", "Active"}}},
                {"player_raid", {{"is_participating", true}, {"attacks_remaining", attacks}}},
                {"gorak_lords", {{"blueprints", Json::array({lord})}, {"sequence", Json::array({"Enemy1"})},
                                 {"current", lord}}}}
        .dump();
  }

  // Answering does not run the callbacks by itself here; the step after it does, so assertions
  // belong after this call.
  void Answer(int code, const std::string& body) {
    transport->AnswerAll({code, "OK", body});
    engine_.Step();
  }

  std::shared_ptr<server_test::HeldTransport> transport = std::make_shared<server_test::HeldTransport>();
  ClanModel* clans = nullptr;
  ClanRaidModel* model = nullptr;
  ClanRaidController* controller = nullptr;

 private:
  std::unique_ptr<server_test::ClientStateGuard> guard_;
};

TEST_F(ClanRaidControllerTest, RefreshesAreThrottledUnlessForcedOrStaleAndAFightHoldsThemBack) {
  bool canAttack = false;
  auto c = controller->RaidRefreshedDelegate.Connect([&](bool can) { canAttack = can; });
  controller->RefreshRaidInfo();
  ASSERT_EQ(transport->requests.size(), 1u);
  EXPECT_NE(transport->requests[0].url.find("/raid/current"), std::string::npos);
  Answer(200, ActiveRaid(2));
  EXPECT_TRUE(canAttack);
  EXPECT_EQ(model->RaidID(), 3);

  int skipped = 0;
  // Answered requests stay in the list, so a count that is still 1 proves that nothing new was
  // sent.
  controller->RefreshRaidInfo({}, [&] { ++skipped; });
  EXPECT_EQ(skipped, 1);
  EXPECT_EQ(transport->requests.size(), 1u);
  server_test::AdvanceSeconds(ServerVarsModel::raidRefreshCooldown + 1);
  EXPECT_TRUE(controller->RaidInfoIsStale());
  // A failed refresh counts as an attempt: the next waits out the cooldown again.
  controller->RefreshRaidInfo();
  ASSERT_EQ(transport->requests.size(), 2u);
  testing_support::LogCapture logs;
  int stamps = 0;
  // Connected after the request went out, so the single stamp counted comes from the failure and
  // not from sending.
  auto stamped = model->LastRefreshTimeChangedDelegate.Connect([&](const DateTime&) { ++stamps; });
  transport->FailAll();
  engine_.Step();
  EXPECT_TRUE(logs.Contains("Failed to refresh raid info"));
  EXPECT_EQ(stamps, 1) << "the failed attempt's time is announced";
  EXPECT_FALSE(controller->CanRefresh());
  // Forced right after a failure, while CanRefresh is still false, so only the force flag can let
  // this third request through.
  controller->RefreshRaidInfo({}, {}, true);
  EXPECT_EQ(transport->requests.size(), 3u);
  Answer(200, ActiveRaid(2));

  // Entering makes a fight with a copy of the raid; while it lives the throttled refresh waits.
  EXPECT_TRUE(controller->EnterDungeonOrShowError(false));
  EXPECT_NE(ClanDungeonModel::currentDungeon(), nullptr);
  EXPECT_TRUE(controller->blockRaidInfoRefresh);
  // The cooldown is over by now, which leaves the running fight as the only cause of the refusal.
  server_test::AdvanceSeconds(ServerVarsModel::raidRefreshCooldown + 1);
  EXPECT_FALSE(controller->CanRefresh());
  ClanDungeonModel::currentDungeon()->CleanUpAndDestroy(false);
  engine_.Step();
  EXPECT_FALSE(controller->blockRaidInfoRefresh);
  EXPECT_TRUE(controller->CanRefresh());
}

TEST_F(ClanRaidControllerTest, TheFirstReasonTheAttackIsRefusedIsTheOneShown) {
  struct Case {
    const char* name;
    std::function<void()> change;
    const char* reason;
  };
  // No row undoes the one before it, so by the last row all five causes hold at once. Each row
  // still expects its own reason, which fixes the precedence: clan, raid state, participation,
  // attacks left, then cooldown.
  const Case cases[] = {
      {"may attack", [] {}, ""},
      {"on cooldown", [this] { model->NextAttackTime = ZVTime::currentTimeUTC().AddSeconds(30); },
       "ERROR_RAID_ATTACK_COOLDOWN"},
      {"no attacks", [this] { model->SetAttacksRemaining(0); }, "ERROR_RAID_NO_ATTACKS"},
      {"not taking part", [this] { model->IsParticipating = false; }, "ERROR_RAID_NOT_PARTICIPATING"},
      {"not active", [this] { model->SetRaidState(RaidState::Finalization); }, "ERROR_RAID_NOT_ACTIVE"},
      {"no clan", [this] { clans->myClan.reset(); }, "ERROR_NOT_IN_CLAN"},
  };
  const Json reply = Json::parse(ActiveRaid(2));
  // Fed straight to the model, without a request, so the count of 0 at the end shows that a
  // refused entry asks the server nothing.
  model->UpdateRaidInfoFromDict(&reply);
  // Each case adds its own reason to those before it: the earliest in the list wins.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.change();
    EXPECT_EQ(controller->CannotAttackReason(), c.reason);
  }
  EXPECT_FALSE(controller->EnterDungeonOrShowError(false));
  EXPECT_EQ(ClanDungeonModel::currentDungeon(), nullptr);
  EXPECT_EQ(transport->requests.size(), 0u);
}

TEST_F(ClanRaidControllerTest, ARefusedValidationAppliesTheRaidInfoTheServerSent) {
  int replies = 0;
  controller->RaidPreValidate({{RaidCardID::MoonBeam, 2}}, true, [&](const ServerResponse& r) {
    ++replies;
    EXPECT_FALSE(r.IsSuccess);
    EXPECT_TRUE(r.ErrorExtra.contains("validation_errors"));
  });
  ASSERT_EQ(transport->requests.size(), 1u);
  const Json body = Json::parse(transport->requests[0].body.value_or(""), nullptr, false);
  EXPECT_EQ(body["skills_used"]["MoonBeam"], 2);
  EXPECT_EQ(body["is_attack_boosted"], true);
  // The transport status is 200; the error object inside the body is what makes the response
  // unsuccessful. Its raid info has 0 attacks left, which the model must show afterwards.
  const Json error{{"_error", {{"http_code", 409}, {"message", "refused"},
                               {"extra", {{"validation_errors", {{"no_attacks_left", true}}},
                                          {"raid_info", Json::parse(ActiveRaid(0))}}}}}};
  Answer(200, error.dump());
  EXPECT_EQ(replies, 1);
  EXPECT_EQ(model->RaidID(), 3);
  EXPECT_EQ(model->AttacksRemaining(), 0);
  EXPECT_EQ(controller->CannotAttackReason(), "ERROR_RAID_NO_ATTACKS");
  testing_support::LogCapture logs;
  EXPECT_FALSE(controller->EnterDungeonOrShowError(false));
  EXPECT_EQ(ClanDungeonModel::currentDungeon(), nullptr);
  // The model holds raid 3 from the refused reply, so 4 does not match, and the second argument
  // asks for the log line.
  EXPECT_FALSE(controller->CheckRaidIdValid(4, true));
  EXPECT_TRUE(logs.Contains("Invalid RaidID"));
}

}  // namespace
