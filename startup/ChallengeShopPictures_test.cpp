// Pictures of the challenge run's daily-deal panel for a person to look at: with
// SKYREND_PANEL_PICTURES set to a folder (and a display, e.g. under xvfb-run), the real play scene
// is drawn with the panel open on a deal of three skill points for 220 coins into
// <folder>/challenge-daily-deal.png, and on one bought up to its limit into
// <folder>/challenge-daily-deal-sold-out.png. Skipped without the variable.
#include <gtest/gtest.h>

#include "shop/ShopProductInfo.h"
#include "startup/PicturesTestSupport.h"
#include "tournaments/ui/ChallengeShopScreens.h"
#include "ui/ScreenBlocker.h"

namespace {

class ChallengeShopPicturesTest : public startup_test::PicturesTest {};

TEST_F(ChallengeShopPicturesTest, TheDailyDealPanelOnSaleAndSoldOut) {
  if (!Started()) return;
  ScreenBlocker::Reset();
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

}  // namespace
