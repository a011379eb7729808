// The points shop model: one fetch at a time; a reply's sections in its order, without its
// balance, rewards or a section that does not read; a failed fetch keeps the sections and forces
// the next one past the cache, as every purchase reply does; a purchase takes the server's
// balance and grants what the reply lists, a refused one changes nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "player/model/PlayerModelTestFixture.h"
#include "server/ServerTestSupport.h"
#include "testing/HeadlessEngine.h"
#include "testing/HookSnapshot.h"
#include "testing/TempDir.h"
#include "tournaments/ChallengeTournamentPointsShopModel.h"
#include "tournaments/TournamentHooks.h"
#include "ui/PanelModel.h"

namespace {

using Json = platform::Json;
using Model = ChallengeTournamentPointsShopModel;

// A section with one product, in the server's layout. The id serves as both uuid and item_id, and
// the product can be bought once.
Json Section(const std::string& itemType, const std::string& id, int cost) {
  return {{"products", Json::array({{{"uuid", id}, {"item_id", id}, {"item_type", itemType},
                                     {"cost_type", "challenge_points"}, {"cost_amount", cost},
                                     {"max_buy_count", 1}}})}};
}

// Drives the shop through a transport that holds requests until AnswerAll, so a test can look at
// the state while a fetch or purchase is under way.
class PointsShopModelTest : public player_test::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    guard_ = std::make_unique<server_test::ClientStateGuard>();
    ServerRequest::SetTransport(transport);
    ServerAPI::Init("no_ad_id", "main1", "token");
    // A static that survives the model; a value left by an earlier test would change whether a
    // fetch uses the cache.
    Model::needForceUpdate = false;
    shop = platform::GameObject::Create("ChallengeTournamentPointsShopModel")->AddComponent<Model>();
    // Runs a frame so that the new component has started. Without it, the check that nothing is
    // fetched unasked would prove little.
    engine.Step();
  }
  void TearDown() override {
    if (shop) platform::GameObject::DestroyImmediate(shop->gameObject());
    Model::needForceUpdate = false;
    hooks_.Restore();
    guard_.reset();
    PlayerFixture::TearDown();
  }
  // Counts exact paths, because the shop's path is also the beginning of the purchase path. The
  // match must end the URL or be followed by '?': ".../shop/points?x=1" counts for kShop,
  // ".../shop/points/purchase" does not.
  int Sent(const std::string& path) const {
    int n = 0;
    for (const auto& r : transport->requests) {
      const size_t at = r.url.find(path);
      n += at != std::string::npos && (at + path.size() == r.url.size() || r.url[at + path.size()] == '?');
    }
    return n;
  }
  std::vector<std::string> SectionIds() const {
    std::vector<std::string> ids;
    for (const auto& [id, section] : shop->ShopSectionInfos) ids.push_back(id);
    return ids;
  }

  static constexpr const char* kShop = "/challenge_tournament/shop/points";
  static constexpr const char* kBuy = "/challenge_tournament/shop/points/purchase";
  testing_support::TempDir dir;
  testing_support::HookSnapshot<TournamentHooks> hooks_;
  testing_support::HeadlessEngine engine;
  std::shared_ptr<server_test::HeldTransport> transport = std::make_shared<server_test::HeldTransport>();
  std::unique_ptr<server_test::ClientStateGuard> guard_;
  Model* shop = nullptr;
};

TEST_F(PointsShopModelTest, FetchesOnRequestOneAtATimeAndKeepsTheRepliesOrder) {
  EXPECT_EQ(Sent(kShop), 0) << "nothing is fetched before the page asks";
  int updates = 0;
  platform::Connection watch = shop->ShopUpdatedDelegate.Connect([&] { ++updates; });
  shop->UpdateShop();
  // Turned away by IsRefreshing, since the first fetch is still held.
  shop->UpdateShop();
  EXPECT_EQ(Sent(kShop), 1);
  EXPECT_TRUE(shop->IsRefreshing);
  // Titles stand before avatars, against the alphabet, so the order check below would catch a
  // sorted container. In section_broken a buy count is a word, which makes the section unreadable.
  const Json reply = {{"section_titles", Section("title", "10", 90)},
                      {"section_avatars", Section("avatar", "AvatarAbyss1", 60)},
                      {"section_broken", {{"buy_counts", {{"x", "many"}}}}},
                      {"challenge_tournament_main_account_data", {{"current_challenge_points", 75}}}};
  transport->AnswerAll({200, "OK", reply.dump()});
  EXPECT_FALSE(shop->IsRefreshing);
  EXPECT_TRUE(shop->ShopLoaded);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(SectionIds(), (std::vector<std::string>{"section_titles", "section_avatars"}))
      << "in the reply's order, without the balance or a section that does not read";
  EXPECT_EQ(player->currencies().ChallengePoints, 75) << "the server's count";
  ASSERT_NE(shop->FindSection("section_titles"), nullptr);
  EXPECT_EQ(shop->FindSection("section_titles")->ShopProductInfos.begin()->second.costAmount, 90);

  // Unforced, a fresh reply comes from the cache; forced, the fetch is sent.
  shop->UpdateShop();
  EXPECT_EQ(Sent(kShop), 1);
  // The cached reply runs through the same update, so the listeners hear of it although nothing
  // was sent.
  EXPECT_EQ(updates, 2);
  Model::needForceUpdate = true;
  shop->UpdateShop();
  ASSERT_EQ(Sent(kShop), 2);
  // A failed fetch keeps the sections, tells the page and keeps forcing.
  transport->AnswerAll({500, "Internal Server Error", R"({"_error":{"http_code":500,"message":"x"}})"});
  // The third call comes from the failure branch, which tells the page without touching the
  // sections.
  EXPECT_EQ(updates, 3);
  EXPECT_EQ(SectionIds().size(), 2u);
  EXPECT_TRUE(Model::needForceUpdate);
  shop->UpdateShop();
  EXPECT_EQ(Sent(kShop), 3) << "after a failure the next fetch passes the cache";
}

// Follows the points through a purchase: 100 before, 40 once the server's 45 is taken less the 5
// in the rewards, and 45 after the grant. Subtracting the price and taking the balance as well
// would end elsewhere.
TEST_F(PointsShopModelTest, APurchaseTakesTheServersBalanceAndGrantsTheReplysRewards) {
  player->currencies().SetChallengePoints(100);
  int called = 0;
  shop->Purchase("section_avatars", "AvatarAbyss1", 60, [&](const ServerResponse& r) { called += r.IsSuccess; });
  ASSERT_EQ(Sent(kBuy), 1);
  EXPECT_EQ(player->currencies().ChallengePoints, 100) << "nothing is taken before the reply";
  Json bought = Section("avatar", "AvatarAbyss1", 60);
  // The reply's section carries the new count, so the check on buyCount shows that the shop was
  // rebuilt from the purchase reply without another fetch.
  bought["products"][0]["buy_count"] = 1;
  const Json reply = {
      {"section_avatars", bought},
      {"rewards", Json::array({{{"item_type", "challenge_points"}, {"data", {{"count", 5}}}}})},
      {"challenge_tournament_main_account_data", {{"current_challenge_points", 45}}}};
  transport->AnswerAll({200, "OK", reply.dump()});
  EXPECT_EQ(called, 1);
  EXPECT_EQ(player->currencies().ChallengePoints, 45) << "the server's 45: 40 left and the 5 granted";
  EXPECT_EQ(shop->FindSection("section_avatars")->ShopProductInfos.begin()->second.buyCount, 1);
  EXPECT_TRUE(Model::needForceUpdate);
}

// The three statuses take the three failure branches: 404 and 409 raise different alerts, and only
// 406 asks for a player sync. In each case the 30 points stay, although the price was 90.
TEST_F(PointsShopModelTest, RefusedPurchasesChangeNoBalance) {
  const struct {
    const char* name;
    int status;
    int resyncs;
  } cases[] = {{"no longer on offer", 404, 0}, {"short of points", 406, 1}, {"owned", 409, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int resyncs = 0;
    // Installed anew in each pass, because it refers to that pass's own counter; TearDown restores
    // the real hook.
    TournamentHooks::Get().syncPlayerExplicit = [&] { ++resyncs; };
    // Lowered before each purchase, so the check at the end proves that this refusal raised it,
    // not the one before.
    Model::needForceUpdate = false;
    player->currencies().SetChallengePoints(30);
    int failed = 0;
    shop->Purchase("section_titles", "10", 90, [&](const ServerResponse& r) { failed += !r.IsSuccess; });
    const std::string body =
        R"({"_error":{"http_code":)" + std::to_string(c.status) + R"(,"message":"refused"}})";
    transport->AnswerAll({c.status, "Refused", body});
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(resyncs, c.resyncs);
    EXPECT_EQ(player->currencies().ChallengePoints, 30);
    EXPECT_TRUE(Model::needForceUpdate);
  }
}

}  // namespace
