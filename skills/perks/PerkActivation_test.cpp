// Using a perk through the server, with scripted replies: one request per perk at a time, a
// successful reply without a body trusted for nothing, refusals shown with their texts.
#include <gtest/gtest.h>

#include <memory>

#include "player/model/PlayerHooks.h"
#include "server/ServerAPI.h"
#include "server/ServerTestSupport.h"
#include "skills/SkillsTestFixture.h"

namespace {

using skills_test::SkillsFixture;

// Starts each test with 100 diamonds and counts or records what the player would notice, so a test
// can check both the reply's effect and its absence. No transport is set here: a test picks one
// with Use before it activates a perk.
class PerkActivationTest : public SkillsFixture {
 protected:
  void SetUp() override {
    SkillsFixture::SetUp();
    ServerAPI::Init("no_ad_id", "player-123456", "token");
    PlayerHooks::Get().openAlert = [this](const std::string& title, const std::string& text) {
      alerts.push_back(title + "/" + text);
    };
    SkillHooks::Get().requestPlayerResync = [this] { ++resyncs; };
    // The replies below report the same 100 as diamond_received_achievement, so applying them
    // doesn't alter what was received.
    player->wallet().AddDiamonds(100, DiamondTransactionType::Achievement);
  }
  template <typename T>
  T& Use() {
    auto transport = std::make_shared<T>();
    ServerRequest::SetTransport(transport);
    // Keeps every transport for the whole test, so the returned reference stays valid after a
    // later Use has put another in its place.
    transports_.push_back(transport);
    return *transport;
  }
  // For activations answered before the call returns; an empty optional means the callback hasn't
  // run. The callback writes to a local, so don't use this for a request that a held transport
  // will answer later.
  std::optional<bool> Activate(PerkID id) {
    std::optional<bool> result;
    perks->TryActivatePerk(id, [&result](bool ok) { result = ok; });
    return result;
  }

  std::vector<std::string> alerts;
  int resyncs = 0;

 private:
  server_test::ClientStateGuard client_;
  std::vector<std::shared_ptr<ServerTransport>> transports_;
};

TEST_F(PerkActivationTest, ASecondTapWhileTheFirstIsOutSendsNothingAndPaysNothing) {
  server_test::HeldTransport& held = Use<server_test::HeldTransport>();
  // Outlives the call, unlike the local in Activate, because the answer comes only with AnswerAll.
  bool first = false;
  perks->TryActivatePerk(PerkID::PowerOfSwipe, [&](bool ok) { first = ok; });
  EXPECT_TRUE(perks->IsActivationInFlight(PerkID::PowerOfSwipe));
  // The second tap is refused at once: its callback has already run with false, and the held count
  // stays at 1.
  EXPECT_EQ(Activate(PerkID::PowerOfSwipe), std::optional<bool>(false));
  EXPECT_EQ(held.HeldCount(), 1u);
  // Another perk is its own request.
  perks->TryActivatePerk(PerkID::DoubleDamage, {});
  EXPECT_EQ(held.HeldCount(), 2u);
  // Both held requests get this one reply. It lists a single time for power_of_swipe, hence one
  // stack, and the spent total is set to the reported 30 rather than added twice.
  held.AnswerAll({200, "OK", R"({"diamond_received_achievement": 100, "diamond_spent_server": 30,
                                 "perk_time_remaining": {"power_of_swipe": [900]}})"});
  EXPECT_TRUE(first);
  EXPECT_FALSE(perks->IsActivationInFlight(PerkID::PowerOfSwipe));
  EXPECT_EQ(timedPerks->GetPerkInfo(PerkID::PowerOfSwipe).stackCount, 1);
  EXPECT_EQ(player->wallet().diamondSpentServer, 30);
  // Still two after the answers, so the refused tap was not sent late either.
  ASSERT_EQ(held.requests.size(), 2u);
  EXPECT_NE(held.requests[0].body.value_or("").find("power_of_swipe"), std::string::npos);
}

// A perk paid in diamonds reports its cost to the analytics; one paid with a credit does not.
TEST_F(PerkActivationTest, APerkPaidInDiamondsReportsItsCost) {
  std::vector<std::pair<int, std::string>> spent;
  SkillHooks::Get().logPerkDiamondsSpent = [&](int cost, std::string_view perk) {
    spent.emplace_back(cost, std::string(perk));
  };
  const char* reply = R"({"diamond_received_achievement": 100, "diamond_spent_server": 30,
                          "perk_time_remaining": {}})";
  server_test::RecordingTransport& recording = Use<server_test::RecordingTransport>();
  recording.replies.push_back(ServerHttpResponse{200, "OK", reply});
  ASSERT_EQ(Activate(PerkID::DoubleDamage), std::optional<bool>(true));
  // Compared with the model's own price, so the test holds when the price changes.
  EXPECT_EQ(spent, (std::vector<std::pair<int, std::string>>{
                       {perks->GetPerkCost(PerkID::DoubleDamage), "DoubleDamage"}}));
  perks->AddPerkCredit(PerkID::PowerOfSwipe, 1);
  recording.replies.push_back(ServerHttpResponse{200, "OK", reply});
  ASSERT_EQ(Activate(PerkID::PowerOfSwipe), std::optional<bool>(true));
  // The second activation used the credit, and the list still has only the first entry.
  EXPECT_EQ(spent.size(), 1u);
}

TEST_F(PerkActivationTest, ASuccessWithoutABodyPaysNothingAppliesNothingAndAsksForAResync) {
  perks->AddPerkCredit(PerkID::DoubleDamage, 1);
  server_test::RecordingTransport& recording = Use<server_test::RecordingTransport>();
  // Status 200 with an empty object: the call worked, but nothing says what the server did.
  recording.replies.push_back(ServerHttpResponse{200, "OK", "{}"});
  EXPECT_EQ(Activate(PerkID::DoubleDamage), std::optional<bool>(false));
  // The credit must survive, since nothing confirmed that it was used.
  EXPECT_EQ(perks->GetPerkCredits(PerkID::DoubleDamage), 1);
  EXPECT_FALSE(timedPerks->IsPerkActive(PerkID::DoubleDamage));
  EXPECT_EQ(resyncs, 1);
  // The mark has to go after a failure too, or this perk could not be tried again.
  EXPECT_FALSE(perks->IsActivationInFlight(PerkID::DoubleDamage));
}

TEST_F(PerkActivationTest, RefusalsShowTheirTextAndChangeNothing) {
  // 404 and 409 have texts of their own, while 500 falls back to the general connection message.
  struct Case {
    int status;
    const char* expected;
  } cases[] = {{404, "OOPS/ERROR_PERK_404"}, {409, "OOPS/ERROR_PERK_409"},
               {500, "OOPS/INTERNET_REQUIRED"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    // The whole list is compared below, so an alert left from the case before would fail this one.
    alerts.clear();
    server_test::RecordingTransport& recording = Use<server_test::RecordingTransport>();
    recording.replies.push_back(ServerHttpResponse{
        c.status, "Error", R"({"_error": {"code": )" + std::to_string(c.status) +
                               R"(, "message": "no"}})"});
    EXPECT_EQ(Activate(PerkID::DoubleDamage), std::optional<bool>(false));
    EXPECT_EQ(alerts, std::vector<std::string>{c.expected});
    EXPECT_FALSE(timedPerks->IsPerkActive(PerkID::DoubleDamage));
    EXPECT_EQ(player->wallet().Diamonds(), 100);
  }
}

TEST_F(PerkActivationTest, WithoutCreditsOrDiamondsNothingIsSent) {
  server_test::RecordingTransport& recording = Use<server_test::RecordingTransport>();
  bool funding = false;
  PlayerHooks::Get().openDiamondFundingPanel = [&] { funding = true; };
  // Spends the entire starting balance; with no credit added either, there is nothing to pay with.
  player->wallet().SpendDiamonds(100, DiamondTransactionType::Local);
  // Answered with false straight away and without a request; the player is sent to the funding
  // panel instead.
  EXPECT_EQ(Activate(PerkID::Doom), std::optional<bool>(false));
  EXPECT_TRUE(funding);
  EXPECT_TRUE(recording.requests.empty());
}

}  // namespace
