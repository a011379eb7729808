// Pictures of shop panels for a person to look at: with SKYREND_PANEL_PICTURES set to a folder
// (and a display, e.g. under xvfb-run), the real play scene is drawn with the diamond vault at
// its threshold and below it with its padlock's tooltip, the VIP progress panel of a level-two
// player, a daily delivery's bundle panel with its two pictures, a bundle popup in its bundle's
// colours, a bundle's panel with one picture and one with its rows, the event shops' block, the
// complete-the-set offer, the choose-your-reward panel and the tri-fold sale, into
// <folder>/shoppanel-<panel>.png. Without the variable the tests are skipped.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "equipment/EquipmentMetaData.h"
#include "equipment/EquipmentModel.h"
#include "foundation/EnumNames.h"
#include "foundation/ZVTime.h"
#include "platform/net/Json.h"
#include "raid/cards/RaidCardModel.h"
#include "server/ServerVarsModel.h"
#include "shop/BundleOfferModel.h"
#include "shop/ShopBundleModel.h"
#include "shop/VIPModel.h"
#include "shop/ui/BundlePopupPanelScript.h"
#include "shop/ui/OfferPanels.h"
#include "shop/ui/PortableShopSectionBundleImageScript.h"
#include "shop/ui/SelectionSlotPanelScript.h"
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

  // A bundle's panel with its rows: a whole set and a loose piece, a raid card and the rewards.
  const EquipmentModel* equipment = EquipmentModel::instance();
  auto rows = std::make_shared<ShopBundleInfo>(*starter);
  rows->BundleImageOverride = "StarterBundleMidPopup";
  rows->EquipmentIdStrings.clear();
  for (EquipmentSet set : equipment->SetOrder()) {
    const auto* pieces = equipment->GetEquipmentsFromSet(set);
    if (pieces == nullptr || pieces->empty()) continue;
    if (rows->EquipmentIdStrings.empty()) {
      for (const EquipmentMetaData* piece : *pieces) rows->EquipmentIdStrings.emplace_back(EnumName(piece->EquipmentId));
    } else {
      rows->EquipmentIdStrings.emplace_back(EnumName(pieces->front()->EquipmentId));
      break;
    }
  }
  if (const RaidCardModel* cards = RaidCardModel::instance(); cards && !cards->allRaidCardInfo.empty())
    rows->RaidCardIdAmountStrings = {std::string(EnumName(cards->allRaidCardInfo.begin()->first)) + ":5"};
  Shoot(PanelFactory::CreateShopBundleInfoPanel(
            ShopProductInfo(Json{{"product_type", "special_bundle"}, {"uuid", "info-rows"},
                                 {"item_type", "special_bundle"}, {"item_id", "StarterBundleMid"},
                                 {"cost_type", "iap"}, {"cost_iap_id", "startermid"}, {"max_buy_count", 1},
                                 {"product_value", 350}}),
            rows),
        "bundle-info-rows");

  // The event shops' block on a panel, in its bundle's colours.
  ShopBundleInfoPanel* host = PanelFactory::CreateShopBundleInfoPanel(
      ShopProductInfo(Json{{"product_type", "special_bundle"}, {"uuid", "host"}, {"item_type", "special_bundle"},
                           {"item_id", "StarterBundle"}, {"cost_type", "iap"}, {"cost_iap_id", "starterlow"}}),
      ShopBundleModel::instance()->GetShopBundleInfo("StarterBundle", true));
  ASSERT_NE(host, nullptr);
  PortableShopSectionBundleImageScript* block = PortableShopSectionBundleImageScript::Build(host->panelGO.Get());
  block->transform()->SetLocalPosition({0, 3.0f, -0.5f});
  std::vector<ShopProductInfo> products;
  for (int i = 0; i < 3; ++i) {
    products.emplace_back(Json{{"product_type", "event_bundle"}, {"uuid", "ev" + std::to_string(i)},
                               {"item_type", "special_bundle"}, {"item_id", "HolidayBundle" + std::to_string(i)},
                               {"cost_type", "iap"}, {"cost_iap_id", "eventbundle" + std::to_string(i)},
                               {"buy_count", i}, {"max_buy_count", 2},
                               {"expire_time", ZVTime::currentTimeUTC().AddDays(2).ToString("s")}});
  }
  block->Init(products);
  Shoot(host, "event-block");

  // The complete-the-set offer and the choose-your-reward panel in their bundles' colours.
  BundleOfferInfo offer;
  offer.ItemId = "cts_picture";
  offer.DiamondCost = 250;
  for (const std::string& name : rows->EquipmentIdStrings) {
    const EquipmentID id = ParseEnum<EquipmentID>(name, false, false, EquipmentID::None);
    if (id != EquipmentID::None && offer.Equipments.size() < 3) offer.Equipments.push_back(id);
  }
  offer.ExpireTime = ZVTime::currentTimeUTC().AddHours(5);
  BundleOfferInfoPanel* set = PanelFactory::CreateBundleOfferInfoPanel(offer, [] {});
  engine.Step(30, 1.0 / 60);
  Shoot(set, "set-offer");
  Shoot(PanelFactory::CreateSelectionSlotPanel(ShopBundleModel::instance()->GetShopBundleInfo("ChooseBundle2", true), 0),
        "choice");

  // The tri-fold sale, its middle bundle bought out.
  auto fold = [](int i, int bought) {
    return ShopProductInfo(
        Json{{"item_id", "TriFold" + std::to_string(i)},
             {"cost_iap_id", "trifoldoffer" + std::to_string(i)},
             {"product_type", "special_bundle"},
             {"item_type", "special_bundle"},
             {"home_screen", true},
             {"buy_count", bought},
             {"max_buy_count", 1},
             {"expire_time", ZVTime::currentTimeUTC().AddHours(30).ToString("s")}});
  };
  TriFoldOffer sale(fold(0, 0));
  sale.SetProductOffer(fold(1, 1));
  sale.SetProductOffer(fold(2, 0));
  Shoot(PanelFactory::CreateTriFoldSalePanel(sale), "trifold");
}

}  // namespace
