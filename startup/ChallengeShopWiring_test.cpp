// The challenge run's shop tab through the real play scene: opened from the menu bar, its daily
// deals are the shop's product tiles; a deal's press opens the run's daily-deal panel, whose buy
// sends the purchase, takes the coins the server left and closes; a sold-out deal opens nothing,
// and a deal the coins do not cover brings up the coins' funding panel without a purchase.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/ZVTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "player/model/PlayerModel.h"
#include "shop/ui/ShopCostScript.h"
#include "shop/ui/ShopProductScript.h"
#include "startup/GameController.h"
#include "startup/StartupScenes.h"
#include "startup/StartupTestSupport.h"
#include "platform/ui/UiEventSystem.h"
#include "testing/ScreenPress.h"
#include "tournaments/ChallengeTournamentModel.h"
#include "tournaments/ChallengeTournamentShopModel.h"
#include "tournaments/ui/ChallengeShopScreens.h"
#include "tutorials/ui/GameIntroScript.h"
#include "ui/MenuBar.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"

namespace {

using Json = platform::Json;
constexpr const char* kShopPath = "/challenge_tournament/shop/currency";
constexpr const char* kPurchasePath = "/challenge_tournament/shop/currency/purchase";

// A deal as the server lists it.
Json ServerDeal(const std::string& uuid, const std::string& type, int count, int cost, int bought) {
  return {{"product_type", "challenge_daily_deal"},
          {"uuid", uuid},
          {"item_type", type},
          {"item_id", uuid},
          {"item_count", count},
          {"cost_type", "challenge_currency"},
          {"cost_amount", cost},
          {"buy_count", bought},
          {"reward_string", ""},
          {"max_buy_count", 1}};
}

// The run's shop as the server answers it: three deals (the second sold out), the day's end an
// hour away and the coins the run holds.
Json ServerShop(int coins, int firstBought) {
  const std::string expiry = (ZVTime::currentTimeUTC() + TimeSpan::FromHours(1)).ToString("o");
  return {{"section_daily_deals",
           {{"products", Json::array({ServerDeal("deal_diamonds", "diamonds", 20, 60, firstBought),
                                      ServerDeal("deal_shards", "equipment_shards", 50, 50, 1),
                                      ServerDeal("deal_skill_points", "skill_point", 3, 220, 0)})},
            {"expire_time", expiry}}},
          {"section_chests", {{"products", Json::array()}}},
          {"section_currency", {{"products", Json::array()}}},
          {"section_iap", {{"products", Json::array()}, {"iap_tier", "LowTier"}}},
          {"challenge_tournament_sync_data", {{"current_currency", coins}}}};
}

class ChallengeShopWiringTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    // Touches reach the widgets, as in the game.
    widgets_ = platform::UiEventSystem::Attach(engine.engine());
  }
  void TearDown() override {
    ChallengeTournamentModel::IsInChallengeMode = false;
    StartupTest::TearDown();
  }
  // The run's play scene with its shop tab open and the server's shop in it.
  ChallengeTournamentShopSubPanel* OpenShopTab(int coins) {
    if (!LoadPlayScene(true)) return nullptr;
    // A fresh run opens on the game's intro, which hides the menu bar until the game starts.
    if (auto* intro = platform::GameObject::FindObjectOfType<GameIntroScript>(true)) intro->StartGameNow();
    engine.Step(2);
    MenuBar* bar = MenuBar::instance();
    if (!bar) return nullptr;
    // The run buys its first heroes as it starts, the bar's tabs held meanwhile: a player waits.
    engine.RunUntil([bar] { return bar->tab6TabButton && bar->tab6TabButton->isActiveAndEnabled(); }, 300);
    // The run's shop stands where the main game's perk tab does.
    if (::testing::AssertionResult pressed = PressMenuTab(Tab::TabPerk); !pressed) {
      ADD_FAILURE() << pressed.message();
      return nullptr;
    }
    if (!transport->Answer(kShopPath, 200, ServerShop(coins, 0).dump())) return nullptr;
    engine.Step(2);
    platform::RectTransform* content = bar->contentChallengeShop.Get();
    return content ? content->gameObject()->GetComponent<ChallengeTournamentShopSubPanel>() : nullptr;
  }
  static ShopProductScript* Deal(ChallengeTournamentShopSubPanel* tab, const std::string& uuid) {
    for (ShopProductScript* tile : tab->dailyDealsParent.Get()->GetComponentsInChildren<ShopProductScript>()) {
      if (tile->productInfo.uuid() == uuid) return tile;
    }
    return nullptr;
  }
  static ChallengeTournamentDailyDealProductPanel* DealPanel() {
    return PanelModel::FindOpenPanel<ChallengeTournamentDailyDealProductPanel>();
  }
  // Presses a deal's tile and lets its panel open.
  void Press(ShopProductScript* tile) {
    EXPECT_PRESS(engine, tile->button.Get());
    engine.Step(5, 1.0 / 60);
  }
  // The engine once the panels just opened have grown to their size: a finger waits for them.
  testing_support::HeadlessEngine& Settled() {
    engine.RunFor(0.25);
    return engine;
  }
  platform::Connection widgets_;
  startup_test::LaidOutAsDrawn laidOut_;
};

TEST_F(ChallengeShopWiringTest, ADealBoughtFromTheShopTabCostsTheServersPriceAndClosesItsPanel) {
  ChallengeTournamentShopSubPanel* tab = OpenShopTab(100);
  ASSERT_NE(tab, nullptr);
  PlayerModel* player = PlayerModel::instance();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->currencies().ChallengeCurrency, 100) << "the server's count";
  EXPECT_EQ(tab->dailyRows, (std::vector<int>{3}));
  ShopProductScript* tile = Deal(tab, "deal_diamonds");
  ASSERT_NE(tile, nullptr);
  EXPECT_NE(tile->costScript->Text().find("60"), std::string::npos) << tile->costScript->Text();

  Press(tile);
  ChallengeTournamentDailyDealProductPanel* panel = DealPanel();
  ASSERT_NE(panel, nullptr) << "the deal's press opens the run's panel";
  EXPECT_EQ(panel->productInfo.uuid(), "deal_diamonds");
  EXPECT_TRUE(panel->itemBuyButton->interactable);
  EXPECT_PRESS(Settled(), panel->itemBuyButton.Get());
  engine.Step();
  ASSERT_EQ(transport->Count(kPurchasePath), 1);
  const int at = transport->Find(kPurchasePath);
  const Json sent = Json::parse(transport->pending[static_cast<size_t>(at)].request.body.value_or(""), nullptr, false);
  EXPECT_EQ(sent.value("section_id", ""), "section_daily_deals");
  EXPECT_EQ(sent.value("product_id", ""), "deal_diamonds");
  EXPECT_EQ(player->currencies().ChallengeCurrency, 100) << "nothing is taken before the answer";

  // The server paid 60 of the 100 coins and counts the deal bought.
  Json reply = ServerShop(40, 1);
  reply["rewards"] = Json::array();
  ASSERT_TRUE(transport->Answer(kPurchasePath, 200, reply.dump()));
  engine.Step(5, 1.0 / 60);
  EXPECT_EQ(player->currencies().ChallengeCurrency, 40);
  EXPECT_EQ(DealPanel(), nullptr) << "a bought deal's panel closes";
  ShopProductScript* bought = Deal(tab, "deal_diamonds");
  ASSERT_NE(bought, nullptr);
  EXPECT_TRUE(bought->IsPurchasedShown()) << "the rebuilt tab shows it bought";
}

TEST_F(ChallengeShopWiringTest, ASoldOutDealOpensNothingAndOneTheCoinsMissBringsUpTheFunding) {
  ChallengeTournamentShopSubPanel* tab = OpenShopTab(100);
  ASSERT_NE(tab, nullptr);
  ShopProductScript* soldOut = Deal(tab, "deal_shards");
  ASSERT_NE(soldOut, nullptr);
  Press(soldOut);
  EXPECT_EQ(DealPanel(), nullptr) << "a deal bought up to its limit opens nothing";

  ShopProductScript* dear = Deal(tab, "deal_skill_points");
  ASSERT_NE(dear, nullptr);
  Press(dear);
  ChallengeTournamentDailyDealProductPanel* panel = DealPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_PRESS(Settled(), panel->itemBuyButton.Get());
  engine.Step(5, 1.0 / 60);
  EXPECT_EQ(transport->Count(kPurchasePath), 0) << "100 coins do not pay 220: nothing is sent";
  EXPECT_EQ(DealPanel(), nullptr);
  auto* funding = PanelModel::FindOpenPanel<ChallengeTournamentFundingPanel>();
  ASSERT_NE(funding, nullptr);
  EXPECT_EQ(funding->fundType, ChallengeTournamentFundingPanel::FundType::ChallengeCurrency);
}

}  // namespace
