// Perks and spells against the built skyrend-server: a perk is paid from what the server has
// granted and recorded, never from the device's word; the equipped spells round-trip.
#include <gtest/gtest.h>

#include <optional>

#include "platform/net/HttpClient.h"
#include "player/model/PlayerHooks.h"
#include "server/ServerAPI.h"
#include "server/ServerGameState.h"
#include "server/LocalServerTestSupport.h"
#include "server/ServerSettings.h"
#include "server/ServerTestSupport.h"
#include "server/api/SessionAPI.h"
#include "server/api/SkillsAPI.h"
#include "skills/SkillsTestFixture.h"
#include "testing/HookSnapshot.h"
#include "testing/TempDir.h"

namespace {

class SkillsServerEndToEndTest : public skills_test::SkillsFixture {
 protected:
  void SetUp() override {
    SkillsFixture::SetUp();
    // The served achievements' two tiers pay the 100 achievement diamonds below.
    server_ = std::make_unique<server_test::LocalServer>(
        serverFolder_.path() / "server.db",
        testing_support::BuiltInDocumentsWith(
            serverFolder_.path() / "documents",
            {{"AchievementInfo.csv", "Type,Requirement,Reward\nTapCount,\"1,10\",\"40,60\"\n"}}));
    ASSERT_NE(server_->port(), 0) << server_->firstLine();
    ServerAPI::Init("no_ad_id", "", "");
    ServerResponse registered = Call([](auto cb) { ServerAPI::Register(cb); });
    ASSERT_TRUE(registered.IsSuccess) << registered.ToString();
    const std::string playerId = registered.GetString("player_id", "");
    ServerAPI::Init("no_ad_id", playerId, registered.GetString("auth_token", ""));
    // The account model's identifiers, which the perk request carries.
    ServerRequestIdentity::Get().accountAdID = [] { return std::string("no_ad_id"); };
    ServerRequestIdentity::Get().accountPlayerID = [playerId] { return playerId; };
    PlayerHooks::Get().openAlert = [this](const std::string&, const std::string& text) {
      alerts.push_back(text);
    };
  }
  void TearDown() override {
    server_.reset();
    SkillsFixture::TearDown();
  }

  ServerResponse Call(const std::function<void(ServerAPI::Callback)>& builder) {
    return server_test::Call(engine_, builder);
  }
  void Pump(const std::function<bool()>& done) { server_test::Pump(engine_, done); }
  bool Activate(PerkID id) {
    std::optional<bool> result;
    perks->TryActivatePerk(id, [&](bool ok) { result = ok; });
    Pump([&] { return result.has_value(); });
    return result.value_or(false);
  }
  void Sync() {
    ServerResponse synced = Call([](auto cb) { ServerAPI::Sync(cb); });
    ASSERT_TRUE(synced.IsSuccess) << synced.ToString();
    player->SyncToServer(synced.data);
    skills->SyncToServer(synced.data);
    perks->SyncToServer(synced.data);
  }

  std::vector<std::string> alerts;
  testing_support::TempDir serverFolder_;
  server_test::ClientStateGuard client_;
  std::unique_ptr<server_test::LocalServer> server_;
};

TEST_F(SkillsServerEndToEndTest, PerksArePaidFromRecordedDiamondsAndADoubleTapPaysOnce) {
  player->wallet().AddDiamonds(50, DiamondTransactionType::Local);
  player->wallet().AddDiamonds(100, DiamondTransactionType::Achievement);
  // The server pays achievement diamonds for the tiers it accepts: the two collected above.
  testing_support::HookSnapshot<ServerGameState> restore;
  ServerGameState::Get().syncedAchievements = [] {
    return platform::Json{{"TapCounttier", 2}, {"TapCountprogress", "10"}};
  };
  Sync();
  ASSERT_EQ(perks->GetPerkCost(PerkID::PowerOfSwipe), 30);
  ASSERT_EQ(perks->GetPerkCost(PerkID::Doom), 60);

  EXPECT_TRUE(Activate(PerkID::PowerOfSwipe));
  EXPECT_EQ(player->wallet().Diamonds(), 120);
  EXPECT_TRUE(timedPerks->IsPerkActive(PerkID::PowerOfSwipe));

  // Two taps at once: one request, one payment, one more stack.
  std::optional<bool> first, second;
  perks->TryActivatePerk(PerkID::PowerOfSwipe, [&](bool ok) { first = ok; });
  perks->TryActivatePerk(PerkID::PowerOfSwipe, [&](bool ok) { second = ok; });
  EXPECT_EQ(second, std::optional<bool>(false));
  Pump([&] { return first.has_value(); });
  EXPECT_EQ(first, std::optional<bool>(true));
  EXPECT_EQ(player->wallet().Diamonds(), 90);
  EXPECT_EQ(timedPerks->GetPerkInfo(PerkID::PowerOfSwipe).stackCount, 2);

  EXPECT_TRUE(Activate(PerkID::Doom));
  EXPECT_EQ(player->wallet().Diamonds(), 30);
  // The device now claims a fortune; the server prices from what it granted.
  player->wallet().diamondReceivedLocal = 100000;
  EXPECT_FALSE(Activate(PerkID::Doom));
  EXPECT_EQ(alerts, std::vector<std::string>{"ERROR_PERK_409"});
  EXPECT_EQ(timedPerks->GetPerkInfo(PerkID::Doom).stackCount, 1);

  // Another device sees the same balance and the running stacks.
  DestroyModels();
  MakeModels();
  LoadAll(SaveDict<ISavableGlobal>());
  player->wallet().diamondReceivedLocal = 0;
  Sync();
  EXPECT_EQ(player->wallet().Diamonds(), 30);
  EXPECT_EQ(timedPerks->GetPerkInfo(PerkID::PowerOfSwipe).stackCount, 2);
  EXPECT_TRUE(timedPerks->IsPerkActive(PerkID::Doom));
}

TEST_F(SkillsServerEndToEndTest, SpellSwapIsKeptByTheServerAndUnknownSpellsAreRefused) {
  Sync();
  // A new player starts with the server's first six spells.
  EXPECT_EQ(skills->CurrentActiveSkills().size(), 6u);
  std::optional<bool> swapped;
  skills->SwitchActiveSkills({ActiveSkillID::CritBoost, ActiveSkillID::TapBoost},
                             [&](bool ok) { swapped = ok; });
  Pump([&] { return swapped.has_value(); });
  ASSERT_EQ(swapped, std::optional<bool>(true));
  const std::vector<ActiveSkillID> expected = {ActiveSkillID::CritBoost, ActiveSkillID::TapBoost};
  EXPECT_EQ(skills->CurrentActiveSkills(), expected);

  ServerResponse refused = Call([](auto cb) {
    ServerAPI::SwitchActiveSkills(platform::Json::parse(R"({"Bogus": 0})"), 1, cb, {});
  });
  EXPECT_FALSE(refused.IsSuccess);
  EXPECT_EQ(refused.ErrorCode, "404");

  skills->SetActiveSkills({});
  Sync();
  EXPECT_EQ(skills->CurrentActiveSkills(), expected);
}

}  // namespace
