// Pictures of the shop tab for a person to look at: with SKYREND_PANEL_PICTURES set to a folder
// (and a display, e.g. under xvfb-run), the real play scene's shop tab is drawn with a list of
// every kind of row (bundles, the daily delivery pair, daily deals, crates, diamond packs, ad
// chests), scrolled to each of its sections in turn, into <folder>/shop-<section>.png, and the
// panels a crate, the mystery chest and a daily deal open, into <folder>/shop-<panel>.png.
// Without the variable the tests are skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "foundation/ZVTime.h"
#include "platform/net/Json.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"
#include "server/ServerResponse.h"
#include "shop/ShopLayout.h"
#include "shop/ShopModel.h"
#include "shop/ShopProductInfo.h"
#include "shop/ui/ShopChestPanels.h"
#include "shop/ui/ShopItemInfoPanelScript.h"
#include "shop/ui/ShopSectionScript.h"
#include "shop/ui/ShopTabScript.h"
#include "startup/PicturesTestSupport.h"
#include "ui/MenuBar.h"
#include "ui/ScreenBlocker.h"

namespace {

using Json = platform::Json;

// Adds nothing to its base fixture. Both tests run the same way: leave early unless Started(),
// step the engine so the scene settles, bring up what is to be drawn, reset the ScreenBlocker,
// then call Picture with a name that becomes the file's name. They work on the game's own
// singletons (ShopLayout, ShopModel, MenuBar), so the order matters: data first, then the tab or
// panel, then frames, then the picture.
class ShopPicturesTest : public startup_test::PicturesTest {};

TEST_F(ShopPicturesTest, EverySectionOfTheShopTab) {
  if (!Started()) return;
  engine.Step(10, 1.0 / 60);
  // The uuid is "iap_" plus the item, and the buy_counts of section_iap are keyed by it:
  // pack("diamonds2", 500) is counted under "iap_diamonds2". Change the prefix and those counts
  // match no product.
  auto pack = [](const char* item, int count) {
    return Json{{"product_type", "iap"}, {"uuid", std::string("iap_") + item},
                {"item_type", "diamonds"}, {"item_id", item},
                {"item_count", count},     {"cost_type", "iap"},
                {"cost_iap_id", item}};
  };
  // Every deal may be bought once. How often it was bought stands in the section's buy_counts, not
  // here, so deal_1 with a count of 1 is at its limit while the other two are open.
  auto deal = [](const char* uuid, const char* type, const char* id, int count, int cost) {
    return Json{{"product_type", "daily_deal"}, {"uuid", uuid},   {"item_type", type},
                {"item_id", id},                {"item_count", count}, {"cost_type", "diamonds"},
                {"cost_amount", cost},          {"max_buy_count", 1}};
  };
  auto chest = [](const char* id, const char* type, const char* cost, int amount) {
    return Json{{"product_type", "chest"}, {"uuid", std::string("chest_") + id},
                {"item_type", type},       {"item_id", id},
                {"cost_type", cost},       {"cost_amount", amount}};
  };
  // Unlike a deal, a bundle carries its own buy count: PerkBundle at 3 of 3 is at its limit,
  // StarterBundle at 0 of 1 is not.
  auto bundle = [](const char* id, const char* item, int buys, int max) {
    return Json{{"product_type", "special_bundle"}, {"uuid", std::string("bundle_") + id},
                {"item_type", "special_bundle"},    {"item_id", id},
                {"cost_type", "iap"},               {"cost_iap_id", item},
                {"buy_count", buys},                {"max_buy_count", max}};
  };
  // The type doubles as uuid and item id, so a list can hold one chest of each type. An empty
  // claimed tier means none is claimed yet.
  auto adChest = [](const char* type, const char* at, const char* done) {
    return Json{{"product_type", type}, {"uuid", type}, {"item_id", type},
                {"current_tier", at},   {"claimed_tier", done}};
  };
  // The pair of daily deliveries, the first one being delivered.
  auto delivery = [](const char* id, const char* item, const char* deliveryId, bool running) {
    Json days = Json::object();
    // Seven days under the string keys "0" to "6", each with two rewards parted by a semicolon.
    for (int d = 0; d < 7; ++d) days[std::to_string(d)] = "Diamonds:100;SkillPoint:1";
    // A running delivery is bought once and stands at index 3; the other has no purchase and index
    // -1, so the two rows show different states.
    return Json{{"product_type", "daily_delivery_bundle"}, {"uuid", std::string("bundle_") + id},
                {"item_type", "special_bundle"},          {"item_id", id},
                {"cost_type", "iap"},                     {"cost_iap_id", item},
                {"buy_count", running ? 1 : 0},           {"max_buy_count", 0},
                {"daily_delivery_id", deliveryId},        {"daily_rewards", days},
                {"delivery_index", running ? 3 : -1},     {"is_delivering_now", running}};
  };
  // Five hours from now rather than a real midnight, so the deals' expiry and the ad chests' reset
  // lie ahead whenever the test runs.
  const std::string midnight = ZVTime::currentTimeUTC().AddHours(5).ToString("s");
  // The list goes straight into the callback, with no request sent, before the tab is opened. It
  // needs all six sections, since the loop below looks up each by its key and stops the test at a
  // missing one.
  ShopLayout::instance()->ShopListCallbackHandler(ServerResponse(Json{
      {"section_special_bundle",
       {{"products", Json::array({bundle("StarterBundle", "starterlow", 0, 1),
                                  bundle("PerkBundle", "special2", 3, 3),
                                  bundle("ChooseBundle1", "special4", 0, 2)})}}},
      {"section_daily_delivery",
       {{"products",
         Json::array({delivery("DailyDeliveryPair1", "dailydelivery0", "DeliveryPair1", true),
                      delivery("DailyDeliveryPair2", "dailydelivery1", "DeliveryPair2", false)})}}},
      {"section_daily_deals",
       {{"products", Json::array({deal("deal_0", "skill_point", "skill_point", 2, 150),
                                  deal("deal_1", "equipment_shards", "shards", 40, 90),
                                  deal("deal_2", "perk", "doom", 3, 60)})},
        {"buy_counts", {{"deal_1", 1}}},
        {"expire_time", midnight}}},
      {"section_chests",
       {{"products", Json::array({chest("crate1", "chest", "diamonds", 150),
                                  chest("crate2", "chest", "diamonds", 400),
                                  chest("crate3", "chest", "diamonds", 1000),
                                  chest("mystery_chest", "mystery_chest", "chest_token", 5)})}}},
      {"section_iap",
       {{"iap_tier", "LowTier"},
        {"products",
         Json::array({pack("diamonds1", 180), pack("diamonds2", 500), pack("diamonds3", 1200),
                      pack("diamonds4", 2500), pack("diamonds5", 6500), pack("diamonds6", 14000)})},
        {"buy_counts", {{"iap_diamonds2", 1}, {"iap_diamonds6", 1}}}}},
      {"section_ad_chests",
       {{"reset_time", midnight},
        {"products", Json::array({adChest("ad_chest_free", "tier1", ""),
                                  adChest("ad_chest", "tier2", "tier1")})}}}}));
  MenuBar::instance()->SwitchTab(Tab::TabPerk, false);
  engine.Step(60, 1.0 / 60);
  // A waiting screen still up would be drawn over the shop.
  ScreenBlocker::Reset();
  platform::RectTransform* content = MenuBar::instance()->GetTabContent(Tab::TabPerk);
  ASSERT_NE(content, nullptr);
  const platform::Vector2 start = content->anchoredPosition;
  for (const char* id : {"section_special_bundle", "section_daily_delivery", "section_daily_deals",
                         "section_chests", "section_iap", "section_ad_chests"}) {
    SCOPED_TRACE(id);
    ShopSectionScript* section = ShopTabScript::instance()->Section(id);
    ASSERT_NE(section, nullptr);
    auto* rect = section->gameObject()->GetComponent<platform::RectTransform>();
    ASSERT_NE(rect, nullptr);
    // The section's top a unit under the list's top, however deep it stands in the list.
    content->anchoredPosition = start;
    // The corners read next must belong to the start position, not to the previous section's
    // scroll.
    platform::UiLayout::RebuildAll();
    auto top = [](const platform::RectTransform& r) {
      float y = -1e9f;
      for (const platform::Vector3& corner : r.GetWorldCorners()) y = std::max(y, corner.y);
      return y;
    };
    // World heights feed an anchored offset, so both need the same scale. With the content's top
    // at 10 and the section's at -5, depth is 15 and the content moves up 14, which puts the
    // section's top at 9.
    const float depth = top(*content) - top(*rect);
    content->anchoredPosition = {start.x, start.y + depth - 1.0f};
    engine.Step(2, 1.0 / 60);
    Picture(std::string("shop-") + id);
  }
  content->anchoredPosition = start;
}

TEST_F(ShopPicturesTest, TheCratesTheMysteryChestsAndADealsPanels) {
  if (!Started()) return;
  engine.Step(10, 1.0 / 60);
  MenuBar::instance()->SwitchTab(Tab::TabPerk, false);
  // A null panel fails the test but only leaves this lambda, so the remaining panels are still
  // pictured.
  auto shoot = [&](PanelScript* panel, const std::string& name) {
    ASSERT_NE(panel, nullptr);
    // A second and a half for the panel to open; the half second after DestroyPanel lets it go
    // before the next one comes.
    engine.Step(90, 1.0 / 60);
    ScreenBlocker::Reset();
    engine.Step(2, 1.0 / 60);
    Picture("shop-" + name);
    panel->DestroyPanel();
    engine.Step(30, 1.0 / 60);
  };
  const ShopChestInfo* crate = ShopModel::instance()->GetShopChestInfo("crate3");
  ASSERT_NE(crate, nullptr);
  shoot(PanelFactory::CreateShopChestInfoPanel(*crate, 1), "crate-panel");
  // A copy, because the model's record is const. Apart from id and cost it keeps everything of
  // crate3.
  ShopChestInfo mystery = *crate;
  mystery.chestID = "mystery_chest";
  mystery.cost = 5;
  shoot(PanelFactory::CreateMysteryShopChestInfoPanel(mystery, 1), "mystery-panel");
  struct Deal {
    const char* type;
    const char* id;
    const char* cost;
  };
  // The type ends the picture's file name, so two deals of one type would overwrite each other.
  // The perk is priced in chest tokens to show the panel with the other currency.
  for (const Deal& d : {Deal{"skill_point", "skill_point", "diamonds"},
                        Deal{"perk", "doom", "chest_token"}, Deal{"pet", "Pet1", "diamonds"}}) {
    SCOPED_TRACE(d.type);
    const ShopProductInfo deal(Json{{"product_type", "daily_deal"},
                                    {"uuid", "deal_0"},
                                    {"item_type", d.type},
                                    {"item_id", d.id},
                                    {"item_count", 2},
                                    {"cost_type", d.cost},
                                    {"cost_amount", 150},
                                    {"max_buy_count", 1}});
    shoot(PanelFactory::CreateShopItemInfoPanel(deal), std::string("deal-panel-") + d.type);
  }
}

}  // namespace
