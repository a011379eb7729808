// Pictures of the challenge run's shop for a person to look at: with SKYREND_PANEL_PICTURES set to
// a folder (and a display, e.g. under xvfb-run), the real play scene is drawn with the daily-deal
// panel open on a deal of three skill points for 220 coins into
// <folder>/challenge-daily-deal.png, and on one bought up to its limit into
// <folder>/challenge-daily-deal-sold-out.png; the run's play scene with its shop tab open on four
// deals (one sold out) and three coin packs into <folder>/challenge-shop-tab.png. Skipped without
// the variable.
#include <gtest/gtest.h>

#include "foundation/ZVTime.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "shop/ShopProductInfo.h"
#include "startup/GameController.h"
#include "startup/PicturesTestSupport.h"
#include "platform/ui/UiEventSystem.h"
#include "testing/ScreenPress.h"
#include "tournaments/ChallengeTournamentModel.h"
#include "tournaments/ui/ChallengeShopScreens.h"
#include "ui/MenuBar.h"
#include "ui/ScreenBlocker.h"

namespace {

using Json = platform::Json;

class ChallengeShopPicturesTest : public startup_test::PicturesTest {
 protected:
  void TearDown() override {
    ChallengeTournamentModel::IsInChallengeMode = false;
    PicturesTest::TearDown();
  }
  // The engine once the panels just opened have grown to their size: a finger waits for them.
  testing_support::HeadlessEngine& Settled() {
    engine.RunFor(0.25);
    return engine;
  }
};

Json PictureDeal(const std::string& uuid, const std::string& type, int count, int cost, int bought) {
  return {{"product_type", "challenge_daily_deal"}, {"uuid", uuid},       {"item_type", type},
          {"item_id", uuid},                       {"item_count", count}, {"cost_type", "challenge_currency"},
          {"cost_amount", cost},                   {"buy_count", bought}, {"max_buy_count", 1}};
}

Json PicturePack(const std::string& uuid, int coins, int diamonds) {
  return {{"uuid", uuid},          {"item_type", "challenge_currency"}, {"cost_type", "diamonds"},
          {"cost_amount", diamonds}, {"reward_string", "ChallengeCurrency:" + std::to_string(coins)}};
}

TEST_F(ChallengeShopPicturesTest, TheDailyDealPanelOnSaleAndSoldOut) {
  if (!Started()) return;
  ScreenBlocker::Reset();
  // The run's own pictures of the items.
  ChallengeTournamentModel::IsInChallengeMode = true;
  for (const int bought : {0, 1}) {
    const ShopProductInfo deal("section_daily_deals",
                               platform::Json{{"product_type", "challenge_daily_deal"},
                                              {"uuid", "deal_skill_points"},
                                              {"item_type", "skill_point"},
                                              {"item_id", "deal_skill_points"},
                                              {"item_count", 3},
                                              {"cost_type", "challenge_currency"},
                                              {"cost_amount", 220},
                                              {"buy_count", bought},
                                              {"max_buy_count", 1}});
    ChallengeTournamentDailyDealProductPanel* panel = PanelFactory::CreateChallengeTournamentDailyDealProductPanel(deal);
    ASSERT_NE(panel, nullptr);
    engine.Step(60, 1.0 / 60);
    Picture(bought == 0 ? "challenge-daily-deal" : "challenge-daily-deal-sold-out");
    panel->DestroyPanel();
    engine.Step(30, 1.0 / 60);
  }
}

TEST_F(ChallengeShopPicturesTest, TheRunsShopTabWithItsDailyDeals) {
  if (!Started()) return;
  ASSERT_TRUE(LoadPlayScene(true));
  MenuBar* bar = MenuBar::instance();
  ASSERT_TRUE(bar && bar->tab6TabButton);
  EXPECT_PRESS(Settled(), bar->tab6TabButton.Get());
  engine.Step(30, 1.0 / 60);
  const std::string expiry = (ZVTime::currentTimeUTC() + TimeSpan::FromHours(5)).ToString("o");
  const Json shop = {
      {"section_daily_deals",
       {{"products", Json::array({PictureDeal("deal_diamonds", "diamonds", 20, 60, 0),
                                  PictureDeal("deal_shards", "equipment_shards", 50, 50, 1),
                                  PictureDeal("deal_skill_points", "skill_point", 3, 220, 0),
                                  PictureDeal("deal_big_diamonds", "diamonds", 60, 160, 0)})},
        {"expire_time", expiry}}},
      {"section_chests", {{"products", Json::array()}}},
      {"section_currency", {{"products", Json::array({PicturePack("ct_coins_100", 100, 50),
                                                      PicturePack("ct_coins_550", 550, 250),
                                                      PicturePack("ct_coins_1200", 1200, 500)})}}},
      {"challenge_tournament_sync_data", {{"current_currency", 340}}}};
  ASSERT_TRUE(transport->Answer("/challenge_tournament/shop/currency", 200, shop.dump()));
  engine.Step(30, 1.0 / 60);
  Picture("challenge-shop-tab");
}

}  // namespace
