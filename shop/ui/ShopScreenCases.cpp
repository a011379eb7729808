// The shop's screens for the screen check and the gallery: the shop tab with a list of every
// kind of row, scrolled to each section, and the panels its tiles and offers open.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "equipment/EquipmentMetaData.h"
#include "equipment/EquipmentModel.h"
#include "foundation/EnumNames.h"
#include "foundation/ZVTime.h"
#include "platform/net/Json.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "shop/BundleOfferModel.h"
#include "shop/ShopBundleModel.h"
#include "shop/ShopLayout.h"
#include "shop/ShopModel.h"
#include "shop/ShopProductInfo.h"
#include "shop/VIPModel.h"
#include "shop/ui/BundlePanelScript.h"
#include "shop/ui/BundlePopupPanelScript.h"
#include "shop/ui/OfferPanels.h"
#include "shop/ui/SelectionSlotPanelScript.h"
#include "shop/ui/ShopChestPanels.h"
#include "shop/ui/ShopItemInfoPanelScript.h"
#include "shop/ui/ShopProductDailyDeliveryMultiTabItem.h"
#include "shop/ui/ShopSectionScript.h"
#include "shop/ui/ShopTabScript.h"
#include "shop/ui/VIPScreens.h"
#include "ui/MenuBar.h"
#include "ui/ScreenCases.h"

namespace {

using Json = platform::Json;

// A shop list with every kind of row, as the server sends one.
void ListEveryKindOfRow() {
  // Without a layout nothing is listed and the caller is not told; the cases that need the list
  // find out from what they look up next.
  ShopLayout* layout = ShopLayout::instance();
  if (layout == nullptr) return;
  // One diamond pack. The item name serves as both item_id and cost_iap_id, and the uuid is built
  // from it: diamonds2 becomes iap_diamonds2, the key that buy_counts uses further down.
  auto pack = [](const char* item, int count) {
    return Json{{"product_type", "iap"}, {"uuid", std::string("iap_") + item}, {"item_type", "diamonds"},
                {"item_id", item},       {"item_count", count},                 {"cost_type", "iap"},
                {"cost_iap_id", item}};
  };
  // A daily deal priced in diamonds that can be bought once. Its uuid is given in full, because
  // the section's buy_counts refer to it by that name.
  auto deal = [](const char* uuid, const char* type, const char* id, int count, int cost) {
    return Json{{"product_type", "daily_deal"}, {"uuid", uuid},         {"item_type", type},
                {"item_id", id},                {"item_count", count},  {"cost_type", "diamonds"},
                {"cost_amount", cost},          {"max_buy_count", 1}};
  };
  // A chest row. The currency is a parameter since the crates cost diamonds while the mystery
  // chest costs chest_token.
  auto chest = [](const char* id, const char* type, const char* cost, int amount) {
    return Json{{"product_type", "chest"}, {"uuid", std::string("chest_") + id}, {"item_type", type},
                {"item_id", id},           {"cost_type", cost},                  {"cost_amount", amount}};
  };
  // A bundle carries its purchases in the row itself, through buy_count, while deals and packs
  // have theirs in the section's buy_counts. PerkBundle with 3 of 3 is the bought-out row; the
  // other two have 0 bought.
  auto bundle = [](const char* id, const char* item, int buys, int max) {
    return Json{{"product_type", "special_bundle"}, {"uuid", std::string("bundle_") + id},
                {"item_type", "special_bundle"},    {"item_id", id},
                {"cost_type", "iap"},               {"cost_iap_id", item},
                {"buy_count", buys},                {"max_buy_count", max}};
  };
  // The type serves as product_type, uuid and item_id at once. An empty claimed_tier stands for a
  // row with nothing claimed yet, as in ad_chest_free at tier1.
  auto adChest = [](const char* type, const char* at, const char* done) {
    return Json{{"product_type", type}, {"uuid", type}, {"item_id", type}, {"current_tier", at},
                {"claimed_tier", done}};
  };
  // The running flag sets three fields that have to agree: a running delivery has buy_count 1,
  // delivery_index 3 and is_delivering_now true; one not started has 0, -1 and false.
  auto delivery = [](const char* id, const char* item, const char* deliveryId, bool running) {
    Json days = Json::object();
    // The days are keyed by text from "0" to "6", and each holds the same two rewards.
    for (int d = 0; d < 7; ++d) days[std::to_string(d)] = "Diamonds:100;SkillPoint:1";
    return Json{{"product_type", "daily_delivery_bundle"}, {"uuid", std::string("bundle_") + id},
                {"item_type", "special_bundle"},          {"item_id", id},
                {"cost_type", "iap"},                     {"cost_iap_id", item},
                {"buy_count", running ? 1 : 0},           {"max_buy_count", 0},
                {"daily_delivery_id", deliveryId},        {"daily_rewards", days},
                {"delivery_index", running ? 3 : -1},     {"is_delivering_now", running}};
  };
  // Counted from the current time, so the deals' expire_time and the ad chests' reset_time lie
  // five hours ahead whenever the cases run.
  const std::string later = ZVTime::currentTimeUTC().AddHours(5).ToString("s");
  // The rows go in through the layout's own list handler, as one response with all sections. The
  // counts give both states side by side: deal_1 has used its single purchase while deal_0 and
  // deal_2 are open, and two of the six diamond packs have been bought once.
  layout->ShopListCallbackHandler(ServerResponse(Json{
      {"section_special_bundle",
       {{"products", Json::array({bundle("StarterBundle", "starterlow", 0, 1),
                                  bundle("PerkBundle", "special2", 3, 3),
                                  bundle("ChooseBundle1", "special4", 0, 2)})}}},
      {"section_daily_delivery",
       {{"products", Json::array({delivery("DailyDeliveryPair1", "dailydelivery0", "DeliveryPair1", true),
                                  delivery("DailyDeliveryPair2", "dailydelivery1", "DeliveryPair2", false)})}}},
      {"section_daily_deals",
       {{"products", Json::array({deal("deal_0", "skill_point", "skill_point", 2, 150),
                                  deal("deal_1", "equipment_shards", "shards", 40, 90),
                                  deal("deal_2", "perk", "doom", 3, 60)})},
        {"buy_counts", {{"deal_1", 1}}},
        {"expire_time", later}}},
      {"section_chests",
       {{"products", Json::array({chest("crate1", "chest", "diamonds", 150),
                                  chest("crate2", "chest", "diamonds", 400),
                                  chest("crate3", "chest", "diamonds", 1000),
                                  chest("mystery_chest", "mystery_chest", "chest_token", 5)})}}},
      {"section_iap",
       {{"iap_tier", "LowTier"},
        {"products", Json::array({pack("diamonds1", 180), pack("diamonds2", 500), pack("diamonds3", 1200),
                                  pack("diamonds4", 2500), pack("diamonds5", 6500),
                                  pack("diamonds6", 14000)})},
        {"buy_counts", {{"iap_diamonds2", 1}, {"iap_diamonds6", 1}}}}},
      {"section_ad_chests",
       {{"reset_time", later},
        {"products", Json::array({adChest("ad_chest_free", "tier1", ""), adChest("ad_chest", "tier2", "tier1"),
                                  adChest("ad_chest_pets", "tier1", ""),
                                  adChest("ad_chest_diamonds", "tier2", "tier1")})}}}}));
}

// Scrolls the shop's list so the section's top stands a unit under the list's top.
void ScrollShopTo(const std::string& sectionId) {
  // Each lookup yields null when the one before it failed, so the single test below covers a
  // missing menu, tab or section; the list then stays where it is.
  MenuBar* menu = MenuBar::instance();
  ShopTabScript* tab = ShopTabScript::instance();
  platform::RectTransform* content = menu ? menu->GetTabContent(Tab::TabPerk) : nullptr;
  ShopSectionScript* section = tab ? tab->Section(sectionId) : nullptr;
  auto* rect = section ? section->gameObject()->GetComponent<platform::RectTransform>() : nullptr;
  if (content == nullptr || rect == nullptr) return;
  // Positions are measured next, so pending layout has to be settled first; otherwise the corners
  // could still be those from before the rows were listed.
  platform::UiLayout::RebuildAll();
  // The highest of the world corners, so the result does not depend on the order in which they
  // come.
  auto top = [](const platform::RectTransform& r) {
    float y = -1e9f;
    for (const platform::Vector3& corner : r.GetWorldCorners()) y = std::max(y, corner.y);
    return y;
  };
  // With the content's top at 10 and the section's at 4 the depth is 6, and an unscrolled list
  // moves up by 5, which leaves the section's top at 9, one under the list's top. The shift is
  // added to the current offset, so the list has to start at 0, where ScrollShopBack puts it.
  const float depth = top(*content) - top(*rect);
  content->anchoredPosition = {content->anchoredPosition.x, content->anchoredPosition.y + depth - 1.0f};
  platform::UiLayout::RebuildAll();
}

// The shop tab at a section, once the tab has slid open and laid its sections out.
bool OpenShopAt(const char* sectionId) {
  MenuBar* menu = MenuBar::instance();
  ShopTabScript* tab = ShopTabScript::instance();
  if (menu == nullptr || tab == nullptr) return false;
  // The rows are listed before the switch, so the tab opens on a filled list.
  ListEveryKindOfRow();
  menu->SwitchTab(Tab::TabPerk, false);
  // The scroll runs after this function has returned, so the callback owns a copy of the id
  // instead of the caller's pointer.
  const std::string id = sectionId;
  // The result is true before the scroll has happened. ScrollShopTo fetches the menu and the tab
  // again when it runs and does nothing if one is gone by then.
  tab->Invoke("ScreenCaseScroll", 0.4f, [id] { ScrollShopTo(id); });
  return true;
}

void ScrollShopBack() {
  if (MenuBar* menu = MenuBar::instance()) {
    if (platform::RectTransform* content = menu->GetTabContent(Tab::TabPerk)) {
      // Only the vertical offset goes back to 0; x is kept. The next tab case measures its scroll
      // from here.
      content->anchoredPosition = {content->anchoredPosition.x, 0};
    }
  }
}

// A bundle record made without the shop's list, for panels that take the record directly. It has
// no buy_count and allows one purchase.
ShopProductInfo Bundle(const char* uuid, const char* id, const char* iap) {
  return ShopProductInfo(Json{{"product_type", "special_bundle"}, {"uuid", uuid}, {"item_type", "special_bundle"},
                              {"item_id", id}, {"cost_type", "iap"}, {"cost_iap_id", iap}, {"max_buy_count", 1},
                              {"product_value", 350}});
}

// Only the item and the currency vary; the count of 2, the price of 150 and the uuid are the same
// for each deal case.
ShopProductInfo Deal(const char* type, const char* id, const char* cost) {
  return ShopProductInfo(Json{{"product_type", "daily_deal"}, {"uuid", "deal_0"}, {"item_type", type},
                              {"item_id", id}, {"item_count", 2}, {"cost_type", cost}, {"cost_amount", 150},
                              {"max_buy_count", 1}});
}

bool OpenCrate(const char* id) {
  // The crate's data is looked up in the shop model by id, so the list has to be in place first.
  // An unknown id gives null, and the case reports failure without building a panel.
  ListEveryKindOfRow();
  const ShopModel* shop = ShopModel::instance();
  const ShopChestInfo* crate = shop ? shop->GetShopChestInfo(id) : nullptr;
  return crate != nullptr && PanelFactory::CreateShopChestInfoPanel(*crate, 1) != nullptr;
}

// The index makes both names: 1 gives TriFold1 and trifoldoffer1. With max_buy_count 1, a bought
// of 1 makes the product sold out and 0 leaves it open. The expiry is 30 hours ahead, so more than
// a day is left.
ShopProductInfo TriFold(int i, int bought) {
  return ShopProductInfo(Json{{"item_id", "TriFold" + std::to_string(i)},
                              {"cost_iap_id", "trifoldoffer" + std::to_string(i)},
                              {"product_type", "special_bundle"},
                              {"item_type", "special_bundle"},
                              {"home_screen", true},
                              {"buy_count", bought},
                              {"max_buy_count", 1},
                              {"expire_time", ZVTime::currentTimeUTC().AddHours(30).ToString("s")}});
}

void ResetVip() {
  // The VIP model is shared by the cases, so the points set for the progress panel are taken back
  // to 0.
  if (VIPModel* vip = VIPModel::instance()) vip->SyncToServer({{"vip_points", 0}});
}

}  // namespace

// The tab, at each of its sections.
SKYREND_SCREEN_CASE(shop, "shop-tab-bundles", [] { return OpenShopAt("section_special_bundle"); }, 0.7,
                    ScrollShopBack);
// The opener returns false when its screen could not be opened, and the last argument puts back
// what the opener moved.
SKYREND_SCREEN_CASE(shop, "shop-tab-deliveries", [] { return OpenShopAt("section_daily_delivery"); }, 0.7,
                    ScrollShopBack);
SKYREND_SCREEN_CASE(shop, "shop-tab-deals", [] { return OpenShopAt("section_daily_deals"); }, 0.7,
                    ScrollShopBack);
SKYREND_SCREEN_CASE(shop, "shop-tab-chests", [] { return OpenShopAt("section_chests"); }, 0.7, ScrollShopBack);
SKYREND_SCREEN_CASE(shop, "shop-tab-diamonds", [] { return OpenShopAt("section_iap"); }, 0.7, ScrollShopBack);
SKYREND_SCREEN_CASE(shop, "shop-tab-ad-chests", [] { return OpenShopAt("section_ad_chests"); }, 0.7,
                    ScrollShopBack);

// The crates and the deals.
SKYREND_SCREEN_CASE(shop, "shop-crate-wood", [] { return OpenCrate("crate1"); }, 1.5);
SKYREND_SCREEN_CASE(shop, "shop-crate-gold", [] { return OpenCrate("crate3"); }, 1.5);
SKYREND_SCREEN_CASE(shop, "shop-mystery-chest", [] {
  ListEveryKindOfRow();
  const ShopModel* shop = ShopModel::instance();
  const ShopChestInfo* crate = shop ? shop->GetShopChestInfo("crate3") : nullptr;
  if (crate == nullptr) return false;
  // Works on a copy, so the shop model's crate3 keeps its id and price. The rest of the data stays
  // that of crate3, and the cost of 5 matches the mystery_chest row of the list.
  ShopChestInfo mystery = *crate;
  mystery.chestID = "mystery_chest";
  mystery.cost = 5;
  return PanelFactory::CreateMysteryShopChestInfoPanel(mystery, 1) != nullptr;
});
// The deal panels get a record made on the spot, so they do not need the shop's list.
SKYREND_SCREEN_CASE(shop, "shop-deal-skill-point", [] {
  return PanelFactory::CreateShopItemInfoPanel(Deal("skill_point", "skill_point", "diamonds")) != nullptr;
});
SKYREND_SCREEN_CASE(shop, "shop-deal-perk", [] {
  // The one deal priced in chest_token, so the panel is also seen with a currency other than
  // diamonds.
  return PanelFactory::CreateShopItemInfoPanel(Deal("perk", "doom", "chest_token")) != nullptr;
});
SKYREND_SCREEN_CASE(shop, "shop-deal-pet", [] {
  return PanelFactory::CreateShopItemInfoPanel(Deal("pet", "Pet1", "diamonds")) != nullptr;
});

// The offers.
SKYREND_SCREEN_CASE(shop, "shop-diamond-vault", [] {
  BundleOfferModel* offers = BundleOfferModel::instance();
  if (offers == nullptr) return false;
  // The count is set to the purchase threshold before the offer is built from the model, so the
  // offer is made with the vault at the amount needed to buy it.
  offers->DiamondVaultCount = ServerVarsModel::DiamondVaultPurchaseThreshold;
  const DiamondVaultOffer vault(
      ShopProductInfo(Json{{"item_id", "DiamondVault"}, {"cost_iap_id", "diamondvault"},
                           {"product_type", "server_bundle"}, {"home_screen", true}}),
      *offers);
  return PanelFactory::CreateDiamondVaultPanel(vault) != nullptr;
});
// The diamond packs of the shop's list, as the server sent it.
SKYREND_SCREEN_CASE(shop, "shop-diamond-funding", [] {
  // The panel takes no packs as arguments, so the list has to be filled before it is created.
  ListEveryKindOfRow();
  return PanelFactory::CreateDiamondFundingPanel() != nullptr;
});
SKYREND_SCREEN_CASE(shop, "shop-vip-progress", [] {
  VIPModel* vip = VIPModel::instance();
  if (vip == nullptr) return false;
  // The points are derived from the tier table, so they stay 40 past tier 2 when the table
  // changes: a tier at 300 would give 340.
  vip->SyncToServer({{"vip_points", vip->GetVIPPointsForTier(2) + 40}});
  return PanelFactory::CreateVIPProgressPanel() != nullptr;
}, 0.7, ResetVip);
SKYREND_SCREEN_CASE(shop, "shop-vip-info", [] { return PanelFactory::CreateVIPInfoPanel() != nullptr; });
// The holiday bundle while it sells: the server's variable names its last day, three weeks on.
std::string savedBundleEnd;
SKYREND_SCREEN_CASE(shop, "shop-bundles", [] {
  // The opener and the clean-up are separate functions, so the old date is kept in a variable
  // outside both and written back at the end.
  savedBundleEnd = ServerVarsModel::holidayBundleEndDate;
  ServerVarsModel::holidayBundleEndDate = ZVTime::currentTimeUTC().AddDays(21).ToString("yyyy-MM-dd");
  return PanelFactory::CreateBundlePanel() != nullptr;
}, 0.7, [] { ServerVarsModel::holidayBundleEndDate = savedBundleEnd; });
SKYREND_SCREEN_CASE(shop, "shop-delivery-bundle", [] {
  // The same shape as a delivery row of the shop's list in the state before purchase: nothing
  // bought, delivery_index -1 and not delivering.
  Json days = Json::object();
  for (int d = 0; d < 7; ++d) days[std::to_string(d)] = "Diamonds:100;SkillPoint:1";
  const ShopProductInfo delivery(Json{{"product_type", "daily_delivery_bundle"}, {"uuid", "bundle_pair1"},
                                      {"item_type", "special_bundle"}, {"item_id", "DailyDeliveryPair1"},
                                      {"cost_type", "iap"}, {"cost_iap_id", "dailydelivery0"},
                                      {"buy_count", 0}, {"max_buy_count", 0},
                                      {"daily_delivery_id", "DeliveryPair1"}, {"daily_rewards", days},
                                      {"delivery_index", -1}, {"is_delivering_now", false}});
  ShopBundleModel* bundles = ShopBundleModel::instance();
  auto pair = bundles ? bundles->GetShopBundleInfo("DailyDeliveryPair1", true) : nullptr;
  // The null test comes first, so no panel is made without the bundle's data. The two pictures are
  // the constants of the delivery tile, which keeps panel and tile on the same images.
  return pair && PanelFactory::CreateShopBundleInfoSplitImagePanel(
                     delivery, pair, ShopProductDailyDeliveryMultiTabItem::kLeftImage,
                     ShopProductDailyDeliveryMultiTabItem::kRightImage) != nullptr;
});
SKYREND_SCREEN_CASE(shop, "shop-bundle-popup", [] {
  ShopBundleModel* bundles = ShopBundleModel::instance();
  auto starter = bundles ? bundles->GetShopBundleInfo("StarterBundleMid", true) : nullptr;
  // Without the bundle no popup is created, so the one null test below covers both failures. The
  // popup is created first and given its content by Init.
  BundlePopupPanelScript* popup = starter ? PanelFactory::CreateBundlePopupPanel() : nullptr;
  if (popup == nullptr) return false;
  popup->Init(ShopProductInfo(Json{{"product_type", "special_bundle"}, {"uuid", "popup-mid"},
                                   {"item_type", "special_bundle"}, {"item_id", "StarterBundleMid"},
                                   {"cost_type", "iap"}, {"cost_iap_id", "startermid"}, {"max_buy_count", 1},
                                   {"expire_time", ZVTime::currentTimeUTC().AddHours(20).ToString("s")}}),
              starter, false, "StarterBundleMidPopup", nullptr);
  return true;
});
SKYREND_SCREEN_CASE(shop, "shop-bundle-info", [] {
  ShopBundleModel* bundles = ShopBundleModel::instance();
  auto starter = bundles ? bundles->GetShopBundleInfo("StarterBundleMid", true) : nullptr;
  if (starter == nullptr) return false;
  // The picture is overridden on a copy, because the looked-up bundle info is shared and other
  // cases ask for the same StarterBundleMid.
  auto shown = std::make_shared<ShopBundleInfo>(*starter);
  shown->BundleImageOverride = "StarterBundleMidPopup";
  return PanelFactory::CreateShopBundleInfoPanel(Bundle("info-mid", "StarterBundleMid", "startermid"), shown) !=
         nullptr;
});
SKYREND_SCREEN_CASE(shop, "shop-bundle-info-rows", [] {
  ShopBundleModel* bundles = ShopBundleModel::instance();
  const EquipmentModel* equipment = EquipmentModel::instance();
  auto starter = bundles ? bundles->GetShopBundleInfo("StarterBundleMid", true) : nullptr;
  if (starter == nullptr || equipment == nullptr) return false;
  // A whole set and a loose piece of another.
  auto rows = std::make_shared<ShopBundleInfo>(*starter);
  // The copy's own pieces are cleared first: the loop uses the empty list to tell that no whole
  // set has been added yet.
  rows->EquipmentIdStrings.clear();
  for (EquipmentSet set : equipment->SetOrder()) {
    const auto* pieces = equipment->GetEquipmentsFromSet(set);
    // Sets without pieces are passed over, which also keeps front() below valid. With sets of 0, 4
    // and 6 pieces the rows get all 4 of the second and 1 of the third, 5 in total.
    if (pieces == nullptr || pieces->empty()) continue;
    if (rows->EquipmentIdStrings.empty()) {
      for (const EquipmentMetaData* piece : *pieces) rows->EquipmentIdStrings.emplace_back(EnumName(piece->EquipmentId));
    } else {
      rows->EquipmentIdStrings.emplace_back(EnumName(pieces->front()->EquipmentId));
      break;
    }
  }
  return PanelFactory::CreateShopBundleInfoPanel(Bundle("info-rows", "StarterBundleMid", "startermid"), rows) !=
         nullptr;
});
SKYREND_SCREEN_CASE(shop, "shop-set-offer", [] {
  const EquipmentModel* equipment = EquipmentModel::instance();
  if (equipment == nullptr) return false;
  BundleOfferInfo offer;
  offer.ItemId = "cts_picture";
  offer.DiamondCost = 250;
  for (EquipmentSet set : equipment->SetOrder()) {
    const auto* pieces = equipment->GetEquipmentsFromSet(set);
    if (pieces == nullptr) continue;
    for (const EquipmentMetaData* piece : *pieces) {
      // Takes at most three pieces, and from one set only: a set of 5 gives 3, a set of 2 gives 2
      // and is not filled up from the next. The outer loop ends at the first set that gave a
      // piece.
      if (offer.Equipments.size() < 3) offer.Equipments.push_back(piece->EquipmentId);
    }
    if (!offer.Equipments.empty()) break;
  }
  offer.ExpireTime = ZVTime::currentTimeUTC().AddHours(5);
  // The panel is given a callback that does nothing, since the case only needs it on screen.
  return PanelFactory::CreateBundleOfferInfoPanel(offer, [] {}) != nullptr;
}, 1.2);
SKYREND_SCREEN_CASE(shop, "shop-choose-reward", [] {
  ShopBundleModel* bundles = ShopBundleModel::instance();
  auto choice = bundles ? bundles->GetShopBundleInfo("ChooseBundle2", true) : nullptr;
  return choice && PanelFactory::CreateSelectionSlotPanel(choice, 0) != nullptr;
});
SKYREND_SCREEN_CASE(shop, "shop-trifold", [] {
  // Product 0 starts the sale and products 1 and 2 are added to it. Product 1 is already bought,
  // so the panel has a sold-out offer along with two open ones.
  TriFoldOffer sale(TriFold(0, 0));
  sale.SetProductOffer(TriFold(1, 1));
  sale.SetProductOffer(TriFold(2, 0));
  return PanelFactory::CreateTriFoldSalePanel(sale) != nullptr;
});
