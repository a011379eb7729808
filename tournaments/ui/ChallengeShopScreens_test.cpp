// The challenge run's shop tab and its product panel: each block lays its products out in rows
// of three (none for an empty section, a cleared block for a missing one), the coin packs are
// numbered from 0, the reconnect overlay covers the tab until the shop has loaded, and a deal is
// bought by its uuid only when the coins cover it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "player/model/PlayerModelTestFixture.h"
#include "server/ServerTestSupport.h"
#include "testing/HeadlessEngine.h"
#include "testing/HookSnapshot.h"
#include "testing/TempDir.h"
#include "tournaments/ChallengeTournamentModel.h"
#include "tournaments/ChallengeTournamentShopModel.h"
#include "tournaments/TournamentHooks.h"
#include "tournaments/ui/ChallengeShopScreens.h"

namespace {

using Json = platform::Json;

Json Products(const std::string& prefix, int count, const char* costType) {
  Json list = Json::array();
  for (int i = 0; i < count; ++i) {
    const std::string id = prefix + std::to_string(i);
    list.push_back({{"uuid", id},
                    {"item_id", id},
                    {"item_type", "diamonds"},
                    {"cost_type", costType},
                    {"cost_amount", 50},
                    {"reward_string", "ChallengeCurrency:" + std::to_string(100 * (i + 1))}});
  }
  return {{"products", list}};
}

class ChallengeShopScreensTest : public player_test::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    guard_ = std::make_unique<server_test::ClientStateGuard>();
    ServerRequest::SetTransport(transport);
    ServerAPI::Init("no_ad_id", "run1", "token");
    ChallengeTournamentModel::IsInChallengeMode = true;
    shop = platform::GameObject::Create("ChallengeTournamentShopModel")->AddComponent<ChallengeTournamentShopModel>();
    platform::GameObject* root = platform::GameObject::Create("ShopTab");
    root->AddComponent<platform::RectTransform>();
    tab = root->AddComponent<ChallengeTournamentShopSubPanel>();
    auto part = [root](const char* name) {
      platform::GameObject* go = platform::GameObject::Create(name, root);
      go->AddComponent<platform::RectTransform>();
      return go;
    };
    tab->dailyDealsParent = part("Daily");
    tab->chestsParent = part("Chests");
    tab->currencyParent = part("Currency");
    tab->noInternetPanelGO = part("Overlay");
    engine.Step();
  }
  void TearDown() override {
    platform::GameObject::DestroyImmediate(tab->gameObject());
    platform::GameObject::DestroyImmediate(shop->gameObject());
    ChallengeTournamentModel::IsInChallengeMode = false;
    hooks_.Restore();
    guard_.reset();
    PlayerFixture::TearDown();
  }
  int Purchases() const {
    int n = 0;
    for (const auto& r : transport->requests) n += r.url.find("/shop/currency/purchase") != std::string::npos;
    return n;
  }

  testing_support::TempDir dir;
  testing_support::HookSnapshot<TournamentHooks> hooks_;
  testing_support::HeadlessEngine engine;
  std::shared_ptr<server_test::HeldTransport> transport = std::make_shared<server_test::HeldTransport>();
  std::unique_ptr<server_test::ClientStateGuard> guard_;
  ChallengeTournamentShopModel* shop = nullptr;
  ChallengeTournamentShopSubPanel* tab = nullptr;
};

TEST_F(ChallengeShopScreensTest, BlocksLayOutRowsOfThreeAndTheOverlayWaitsForTheShop) {
  EXPECT_TRUE(tab->noInternetPanelGO.Get()->activeSelf()) << "no shop yet";
  struct Case {
    int daily, currency;
    bool chestsSent;
    std::vector<int> dailyRows, currencyRows;
  };
  const Case cases[] = {
      {7, 3, true, {3, 3, 1}, {3}},
      {0, 4, false, {}, {3, 1}},
      {3, 0, true, {3}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.daily);
    Json body = {{"section_daily_deals", Products("d", c.daily, "challenge_currency")},
                 {"section_currency", Products("p", c.currency, "diamonds")}};
    if (c.chestsSent) body["section_chests"] = Json::object();
    shop->UpdateShop(body);
    EXPECT_EQ(tab->dailyRows, c.dailyRows);
    EXPECT_EQ(tab->currencyRows, c.currencyRows);
    EXPECT_TRUE(tab->chestRows.empty());
    EXPECT_FALSE(tab->noInternetPanelGO.Get()->activeSelf());
  }
  // The coin packs are numbered from 0 in their section's order.
  engine.Step();  // the rows of earlier replies go at the end of the frame
  EXPECT_TRUE(tab->currencyParent.Get()->GetComponentsInChildren<ChallengeTournamentShopTile>(true).empty())
      << "the last reply had no packs";
  shop->UpdateShop(Json{{"section_currency", Products("p", 3, "diamonds")}});
  std::vector<int> indexes;
  for (auto* tile : tab->currencyParent.Get()->GetComponentsInChildren<ChallengeTournamentShopTile>(true)) {
    indexes.push_back(tile->index);
    EXPECT_EQ(tile->info.GetFirstRewardCount(), 100 * (tile->index + 1));
  }
  EXPECT_EQ(indexes, (std::vector<int>{0, 1, 2}));
}

TEST_F(ChallengeShopScreensTest, ADealIsBoughtByItsUuidOnlyWhenTheCoinsCoverIt) {
  platform::GameObject* go = platform::GameObject::Create("Panel");
  auto* panel = go->AddComponent<ChallengeTournamentProductPanel>();
  engine.Step();
  const ShopProductInfo deal("section_daily_deals", Products("d", 1, "challenge_currency")["products"][0]);
  panel->Init(ChallengeTournamentShopTile::Kind::DailyDeal, deal, 0);
  const int before = Purchases();
  player->currencies().SetChallengeCurrency(49);
  panel->BuyButtonHandler();
  EXPECT_EQ(Purchases(), before) << "49 coins do not pay 50";
  player->currencies().SetChallengeCurrency(50);
  panel->BuyButtonHandler();
  ASSERT_EQ(Purchases(), before + 1);
  const Json sent = Json::parse(transport->requests.back().body.value_or("{}"));
  EXPECT_EQ(sent.value("product_id", ""), "d0");
  EXPECT_EQ(sent.value("section_id", ""), "section_daily_deals");
  platform::GameObject::DestroyImmediate(go);
}

}  // namespace
