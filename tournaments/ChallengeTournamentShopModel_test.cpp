// The challenge run's shop model: nothing is fetched outside the run or twice at once; a reply
// without a section leaves that section empty and its coin balance is taken as the server's; a
// purchase takes the server's balance less what its rewards credit, and a chest's rewards wait
// for the chest to open; a refused reroll fetches the shop again for the balance it took.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/core/GameObject.h"
#include "player/model/PlayerModelTestFixture.h"
#include "server/ServerTestSupport.h"
#include "server/ServerVarsModel.h"
#include "testing/HeadlessEngine.h"
#include "testing/HookSnapshot.h"
#include "testing/TempDir.h"
#include "tournaments/ChallengeTournamentModel.h"
#include "tournaments/ChallengeTournamentShopModel.h"
#include "tournaments/TournamentHooks.h"

namespace {

using Json = platform::Json;

// The id serves as both uuid and item id, so a test can buy the product by the one name it passed
// here. The nested braces build an array with a single object, a chest that costs `cost` challenge
// coins.
Json ShopSection(const std::string& id, int cost) {
  return {{"products",
           Json::array({{{"uuid", id}, {"item_id", id}, {"item_type", "chest"}, {"cost_type", "challenge_currency"},
                         {"cost_amount", cost}, {"reward_string", "Diamonds:5"}}})}};
}

// Each test starts inside a run, with the shop's first fetch sent and not yet answered. Requests
// stay in the held transport until AnswerAll, so a test can look at the model before and after a
// reply. The order in SetUp matters: transport, client identity and run flag have to stand before
// the component's first frame, since that frame sends the fetch.
class ChallengeShopModelTest : public player_test::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    guard_ = std::make_unique<server_test::ClientStateGuard>();
    ServerRequest::SetTransport(transport);
    ServerAPI::Init("no_ad_id", "run1", "token");
    ChallengeTournamentModel::IsInChallengeMode = true;
    shop = platform::GameObject::Create("ChallengeTournamentShopModel")->AddComponent<ChallengeTournamentShopModel>();
    engine.Step();
  }
  void TearDown() override {
    if (shop) platform::GameObject::DestroyImmediate(shop->gameObject());
    ChallengeTournamentModel::IsInChallengeMode = false;
    hooks_.Restore();
    guard_.reset();
    PlayerFixture::TearDown();
  }
  // Counts the requests whose URL ends with `path` or goes on with a query after it. "/currency"
  // therefore matches neither "/currency/purchase" nor "/currency/refresh", which lets the tests
  // tell a fetch of the shop from a purchase or a reroll.
  int Sent(const std::string& path) const {
    int n = 0;
    for (const auto& r : transport->requests) {
      const size_t at = r.url.find(path);
      n += at != std::string::npos && (at + path.size() == r.url.size() || r.url[at + path.size()] == '?');
    }
    return n;
  }

  testing_support::TempDir dir;
  testing_support::HookSnapshot<TournamentHooks> hooks_;
  testing_support::HeadlessEngine engine;
  std::shared_ptr<server_test::HeldTransport> transport = std::make_shared<server_test::HeldTransport>();
  std::unique_ptr<server_test::ClientStateGuard> guard_;
  ChallengeTournamentShopModel* shop = nullptr;
};

TEST_F(ChallengeShopModelTest, FetchesOnlyInTheRunOneAtATimeAndTakesTheServersBalance) {
  const std::string path = "/challenge_tournament/shop/currency";
  ASSERT_EQ(Sent(path), 1) << "the first frame fetches";
  int called = 0;
  shop->UpdateShop([&](const ServerResponse&) { ++called; });
  EXPECT_EQ(Sent(path), 1) << "one fetch at a time";
  transport->AnswerAll({200, "OK",
                        Json{{"section_daily_deals", ShopSection("d1", 60)},
                             {"challenge_tournament_sync_data", {{"current_currency", 340}}}}
                            .dump()});
  EXPECT_EQ(called, 0) << "a fetch that was not sent never calls back";
  EXPECT_TRUE(shop->ShopLoaded);
  ASSERT_TRUE(shop->ChestSectionInfo);
  EXPECT_TRUE(shop->ChestSectionInfo->ShopProductInfos.empty()) << "a missing section is an empty one";
  EXPECT_EQ(shop->DailyDealsSectionInfo->ShopProductInfos.size(), 1u);
  EXPECT_EQ(player->currencies().ChallengeCurrency, 340);
  // The first fetch has been answered by now, so it is the run flag and not a pending request that
  // keeps the next one back.
  ChallengeTournamentModel::IsInChallengeMode = false;
  shop->UpdateShop([&](const ServerResponse&) { ++called; });
  EXPECT_EQ(Sent(path), 1);
  EXPECT_EQ(called, 0);
}

TEST_F(ChallengeShopModelTest, APurchaseTakesTheServersBalanceAndAChestGrantsWhenItOpens) {
  transport->AnswerAll({200, "OK", Json{{"section_chests", ShopSection("c1", 120)}}.dump()});
  // The first reply named no balance, so the coins are set by hand: 500, of which the chest is to
  // take 120.
  player->currencies().SetChallengeCurrency(500);
  std::function<void()> opened;
  int updates = 0;
  // Connected after the first fetch was answered, so that its update is not counted.
  platform::Connection watch = shop->ShopUpdatedDelegate.Connect([&] { ++updates; });
  // Stores the grant instead of playing an animation, so the test itself decides when the chest is
  // open.
  shop->Purchase("section_chests", "c1", 120, [&](std::function<void()> grant) { opened = std::move(grant); });
  ASSERT_EQ(Sent("/challenge_tournament/shop/currency/purchase"), 1);
  // 500 - 120 + 30 = 410: the server has already counted the reward. The model has to store 410 -
  // 30 = 380, or the 30 coins would count twice once the rewards are credited.
  const Json reply = {
      {"section_chests", ShopSection("c1", 120)},
      {"rewards", Json::array({{{"item_type", "challenge_currency"}, {"data", {{"count", 30}}}}})},
      {"challenge_tournament_sync_data", {{"current_currency", 410}}}};
  transport->AnswerAll({200, "OK", reply.dump()});
  // The balance before the rewards credit their 30: what the server counts, less those.
  EXPECT_EQ(player->currencies().ChallengeCurrency, 380);
  ASSERT_TRUE(opened) << "the chest opens first";
  EXPECT_EQ(updates, 0) << "nothing is granted before the chest has opened";
  opened();
  EXPECT_EQ(updates, 1);
}

TEST_F(ChallengeShopModelTest, ARefusedRerollFetchesTheShopForTheBalanceItTook) {
  transport->AnswerAll({200, "OK", Json{{"challenge_tournament_sync_data", {{"current_currency", 100}}}}.dump()});
  // The cost is a static that outlives the test, hence the saved value. At a cost of 25 the
  // balance goes from 100 to 75 with the reroll and back to 100 with the second fetch.
  const int before = ServerVarsModel::challengeTournamentShopRefreshCost;
  const int cost = ServerVarsModel::challengeTournamentShopRefreshCost = 25;
  shop->RerollDailyDeals();
  EXPECT_EQ(player->currencies().ChallengeCurrency, 100 - cost) << "paid at once";
  ASSERT_EQ(Sent("/challenge_tournament/shop/currency/refresh"), 1);
  transport->AnswerAll({500, "Internal Server Error", R"({"_error":{"http_code":500,"message":"x"}})"});
  // The two are the first frame's fetch and the one after the refusal; the refresh request does
  // not match this path.
  ASSERT_EQ(Sent("/challenge_tournament/shop/currency"), 2) << "the shop is fetched again";
  transport->AnswerAll({200, "OK", Json{{"challenge_tournament_sync_data", {{"current_currency", 100}}}}.dump()});
  EXPECT_EQ(player->currencies().ChallengeCurrency, 100) << "the server kept its coins";

  // Too few coins: nothing is sent and the coin packs are offered.
  player->currencies().SetChallengeCurrency(cost - 1);
  // The balance is now 24 against a cost of 25, the largest one that is still too small.
  int offered = 0;
  platform::Connection watch = shop->NotEnoughCurrencyDelegate.Connect([&] { ++offered; });
  shop->RerollDailyDeals();
  EXPECT_EQ(offered, 1);
  EXPECT_EQ(Sent("/challenge_tournament/shop/currency/refresh"), 1);
  EXPECT_EQ(player->currencies().ChallengeCurrency, cost - 1);
  ServerVarsModel::challengeTournamentShopRefreshCost = before;
}

}  // namespace
