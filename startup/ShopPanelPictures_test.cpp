// Pictures of shop panels for a person to look at: with SKYREND_PANEL_PICTURES set to a folder
// (and a display, e.g. under xvfb-run), the real play scene is drawn with the diamond vault at
// its threshold and below it with its padlock's tooltip, the VIP progress panel of a level-two player, a daily delivery's bundle panel
// with its two pictures, a bundle popup in its bundle's colours and a bundle's panel with one
// picture, into <folder>/shoppanel-<panel>.png. Without the variable the tests are skipped.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/ZVTime.h"
#include "platform/net/Json.h"
#include "server/ServerVarsModel.h"
#include "shop/BundleOfferModel.h"
#include "shop/ShopBundleModel.h"
#include "shop/VIPModel.h"
#include "shop/ui/BundlePopupPanelScript.h"
#include "shop/ui/OfferPanels.h"
#include "shop/ui/ShopProductDailyDeliveryMultiTabItem.h"
#include "shop/ui/VIPScreens.h"
#include "startup/PicturesTestSupport.h"
#include "ui/ScreenBlocker.h"

namespace {

using Json = platform::Json;

class ShopPanelPicturesTest : public startup_test::PicturesTest {
 protected:
  void SetUp() override {
    PicturesTest::SetUp();
    if (!Started()) return;
    engine.Step(10, 1.0 / 60);
  }
  // Past the panel's opening; the blockers of requests no server answers here are lifted.
  void Shoot(PanelScript* panel, const std::string& name) {
    ASSERT_NE(panel, nullptr);
    engine.Step(60, 1.0 / 60);
    ScreenBlocker::Reset();
    engine.Step(2, 1.0 / 60);
    PicturesTest::Picture("shoppanel-" + name);
    panel->DestroyPanel();
    engine.Step(30, 1.0 / 60);
  }
};

TEST_F(ShopPanelPicturesTest, TheVaultTheVipLevelsTheDeliveryPanelAndAPopup) {
  if (!Started()) return;
  BundleOfferModel* offers = BundleOfferModel::instance();
  ASSERT_NE(offers, nullptr);
  offers->DiamondVaultCount = ServerVarsModel::DiamondVaultPurchaseThreshold;
  const DiamondVaultOffer vault(
      ShopProductInfo(Json{{"item_id", "DiamondVault"}, {"cost_iap_id", "diamondvault"},
                           {"product_type", "server_bundle"}, {"home_screen", true}}),
      *offers);
  Shoot(PanelFactory::CreateDiamondVaultPanel(vault), "vault");
  // Below its threshold, after a tap on its buy button: the padlock's tooltip.
  offers->DiamondVaultCount = ServerVarsModel::DiamondVaultPurchaseThreshold / 2;
  DiamondVaultPanel* locked = PanelFactory::CreateDiamondVaultPanel(vault);
  ASSERT_NE(locked, nullptr);
  engine.Step(2);
  locked->OnBuyButtonClicked();
  Shoot(locked, "vault-locked");

  VIPModel* vip = VIPModel::instance();
  vip->SyncToServer({{"vip_points", vip->GetVIPPointsForTier(2) + 40}});
  Shoot(PanelFactory::CreateVIPProgressPanel(), "vip-progress");

  Json days = Json::object();
  for (int d = 0; d < 7; ++d) days[std::to_string(d)] = "Diamonds:100;SkillPoint:1";
  const ShopProductInfo delivery(Json{{"product_type", "daily_delivery_bundle"}, {"uuid", "bundle_pair1"},
                                      {"item_type", "special_bundle"}, {"item_id", "DailyDeliveryPair1"},
                                      {"cost_type", "iap"}, {"cost_iap_id", "dailydelivery0"},
                                      {"buy_count", 0}, {"max_buy_count", 0},
                                      {"daily_delivery_id", "DeliveryPair1"}, {"daily_rewards", days},
                                      {"delivery_index", -1}, {"is_delivering_now", false}});
  auto pair = ShopBundleModel::instance()->GetShopBundleInfo("DailyDeliveryPair1", true);
  Shoot(PanelFactory::CreateShopBundleInfoSplitImagePanel(delivery, pair,
                                                          ShopProductDailyDeliveryMultiTabItem::kLeftImage,
                                                          ShopProductDailyDeliveryMultiTabItem::kRightImage),
        "delivery-bundle");

  auto starter = ShopBundleModel::instance()->GetShopBundleInfo("StarterBundleMid", true);
  BundlePopupPanelScript* popup = PanelFactory::CreateBundlePopupPanel();
  ASSERT_NE(popup, nullptr);
  popup->Init(ShopProductInfo(Json{{"product_type", "special_bundle"}, {"uuid", "popup-mid"},
                                   {"item_type", "special_bundle"}, {"item_id", "StarterBundleMid"},
                                   {"cost_type", "iap"}, {"cost_iap_id", "startermid"}, {"max_buy_count", 1},
                                   {"expire_time", ZVTime::currentTimeUTC().AddHours(20).ToString("s")}}),
              starter, false, "StarterBundleMidPopup", nullptr);
  Shoot(popup, "bundle-popup");

  // The bundle's information panel with one picture, in the bundle's colours.
  auto shown = std::make_shared<ShopBundleInfo>(*starter);
  shown->BundleImageOverride = "StarterBundleMidPopup";
  shown->BgColorSecondary = {0.16f, 0.3f, 0.14f, 1};
  Shoot(PanelFactory::CreateShopBundleInfoPanel(
            ShopProductInfo(Json{{"product_type", "special_bundle"}, {"uuid", "info-mid"},
                                 {"item_type", "special_bundle"}, {"item_id", "StarterBundleMid"},
                                 {"cost_type", "iap"}, {"cost_iap_id", "startermid"}, {"max_buy_count", 1}}),
            shown),
        "bundle-info");
}

}  // namespace
