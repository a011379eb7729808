// The bundle screens outside the shop tab show what a bundle holds as its tile does, opened
// through their real openers in the loaded play scenes: the popup a new bundle brings, the
// daily-delivery row of the shop tab, the tri-fold sale and the complete-the-set offer of the
// home button, and the event shops' block on a panel. Each preview cell shows a drawing the
// game's sheets have (not a stand-in of a name no sheet knows), the bundle's own amounts, stands
// inside its row and draws over the screen it stands on.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/LocalizationModel.h"
#include "equipment/EquipmentMetaData.h"
#include "equipment/EquipmentModel.h"
#include "foundation/EnumNames.h"
#include "foundation/ZVDouble.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Drawable.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/net/Json.h"
#include "platform/services/Services.h"
#include "platform/services/TestStoreBilling.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"
#include "server/ServerLoadState.h"
#include "server/ServerRequestIdentity.h"
#include "server/ServerResponse.h"
#include "shop/BundleOfferModel.h"
#include "shop/DailyDeliveryModel.h"
#include "shop/IAPModel.h"
#include "shop/ShopBundleModel.h"
#include "shop/ShopLayout.h"
#include "shop/ui/BundleOfferButton.h"
#include "shop/ui/BundlePopupPanelScript.h"
#include "shop/ui/OfferPanels.h"
#include "shop/ui/PortableShopSectionBundleImageScript.h"
#include "shop/ui/ShopBundleInfoRows.h"
#include "shop/ui/ShopBundlePreviewItem.h"
#include "shop/ui/ShopBundlePreviewList.h"
#include "shop/ui/ShopCostScript.h"
#include "shop/ui/ShopDailyDeliverySectionScript.h"
#include "shop/ui/ShopProductDailyDeliveryMultiTabItem.h"
#include "shop/ui/ShopProductDailyDeliveryMultiTabScript.h"
#include "shop/ui/ShopTabScript.h"
#include "startup/ShopPreviewTestSupport.h"
#include "startup/StartupTestSupport.h"
#include "testing/HookSnapshot.h"
#include "ui/MenuBar.h"
#include "ui/PanelModel.h"
#include "ui/RichTextLabel.h"

namespace {

using Json = platform::Json;
using Kind = ShopBundlePreviewList::Cell::Kind;
using startup_test::DrawnFrames;
using startup_test::ExpectPreview;
using startup_test::OrderUnder;
using startup_test::SpriteName;
using startup_test::Text;

// The tests share the bundle model and the frame names of two sheets, gathered once the scenes are
// loaded. Each test then feeds an offer in by its own route, opens the screen and hands its
// preview list to ExpectPreview along with the bundle record the list should match.
class ShopOfferPreviewsWiringTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    // The test store is installed before the scenes load, and the check further down requires the
    // purchase model to have initialised by the end of the set-up; without it the offers would
    // have no working store behind them.
    platform::Services::Install(
        std::make_unique<platform::TestStoreBilling>("test-store-key", "offer_previews_pending"));
    ASSERT_TRUE(LoadRealScenes());
    // These two hooks are replaced for the length of a test, giving it a registered player with a
    // fixed id. The identity_ member exists before SetUp runs, and TearDown puts the hooks back
    // through it before the base class takes the game down.
    ServerRequestIdentity::Get().accountPlayerID = [] { return std::string("previewsplayer01"); };
    ServerLoadState::Get().isPlayerRegistered = [] { return true; };
    engine.Step(2);
    bundles = ShopBundleModel::instance();
    ASSERT_NE(bundles, nullptr);
    ASSERT_TRUE(IAPModel::instance()->IsInitialized());
    // The cells look their sheets up without making them: made here as the shop tab's first use
    // makes them, whichever test of the program runs first.
    platform::SpriteCollection::Get("ShopCollection");
    platform::SpriteCollection::Get("RaidCardCollection");
    // Kept as sets of names, so a test asks whether a sprite is really drawn with count(name),
    // which gives 1 for a known frame and 0 for a name no sheet has. An empty set would make those
    // checks meaningless, hence the assertions that follow.
    shopFrames = DrawnFrames("ShopCollection");
    cardFrames = DrawnFrames("RaidCardCollection");
    ASSERT_FALSE(shopFrames.empty()) << "the shop's sheet is drawn by the build";
    ASSERT_FALSE(cardFrames.empty());
  }
  void TearDown() override {
    identity_.Restore();
    StartupTest::TearDown();
  }

  ShopBundleModel* bundles = nullptr;
  std::set<std::string> shopFrames, cardFrames;

 private:
  // Holds the hooks of both classes for TearDown to restore, so the replaced identity does not
  // reach the next test in the program.
  testing_support::HookSnapshot<ServerRequestIdentity, ServerLoadState> identity_;
};

TEST_F(ShopOfferPreviewsWiringTest, ANewBundlesPopupPreviewsItsContents) {
  // The popup's picture and the tile's ship with the game (the tests draw no art).
  for (const char* frame : {"StarterBundlePopup", "StarterBundle", "StarterBundleIcon"})
    platform::SpriteCollection::Get("ShopCollection")->GetSpriteIdByName(frame);
  // The test calls no opener: a response with a product marked is_new, not yet bought and with one
  // purchase allowed, has to bring the popup up by itself within the second that follows.
  ShopLayout::instance()->ShopListCallbackHandler(
      ServerResponse(Json{{"section_special_bundle",
                           {{"products", Json::array({{{"product_type", "special_bundle"},
                                                       {"uuid", "preview-popup"},
                                                       {"item_type", "special_bundle"},
                                                       {"item_id", "StarterBundle"},
                                                       {"cost_type", "iap"},
                                                       {"cost_iap_id", "starterlow"},
                                                       {"buy_count", 0},
                                                       {"max_buy_count", 1},
                                                       {"is_new", true}}})}}}}));
  engine.RunFor(1, 0.05);
  auto* popup = platform::GameObject::FindObjectOfType<BundlePopupPanelScript>(false);
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(popup->shopBundleInfo, nullptr);
  ExpectPreview(popup->previewListScript.Get(), *popup->shopBundleInfo);
  // Centred under the countdown, over the more-info button.
  const ShopBundlePreviewList* preview = popup->previewListScript.Get();
  // A cell's position is its left edge, so the right end of the row is the last cell's position
  // plus one cell width. If a cell were 80 wide, four cells at -160, -80, 0 and 80 would span -160
  // to 160, whose middle is 0 as required.
  const float first = preview->cells.front()->transform()->localPosition().x;
  const float last =
      preview->cells.back()->transform()->localPosition().x + ShopBundlePreviewItem::kPlace;
  EXPECT_NEAR((first + last) / 2, 0, 1e-3f);
  // The cells reach half a cell above and below the container's y, and y grows upwards. The lower
  // edge must therefore stay above the button's position and the upper edge below the countdown's.
  const float y = preview->itemContainer->transform()->localPosition().y;
  EXPECT_GT(y - ShopBundlePreviewItem::kPlace / 2,
            popup->buyButton->transform()->localPosition().y);
  EXPECT_LT(y + ShopBundlePreviewItem::kPlace / 2,
            popup->timerText->transform()->localPosition().y);
  // No banner picture came: the banner's own icon shows, over its glow.
  ASSERT_EQ(popup->bannerArtTexture, nullptr);
  ASSERT_NE(popup->bannerIcon.Get(), nullptr);
  EXPECT_TRUE(popup->bannerIcon->gameObject()->activeSelf());
  // The name must be among the frames the sheet draws; a sprite that merely has a name would not
  // be enough.
  EXPECT_EQ(shopFrames.count(popup->bannerIcon->spriteName()), 1u)
      << popup->bannerIcon->spriteName();
  ASSERT_NE(popup->bannerGlow.Get(), nullptr);
  // A greater z lies farther from the camera, so the glow must not have a smaller one than the
  // icon; an equal z passes.
  EXPECT_GE(popup->bannerGlow->transform()->position().z,
            popup->bannerIcon->transform()->position().z)
      << "behind it";
}

// A popup's banner: the bundle's catch phrase, the default one without; the glow behind the icon
// takes the bundle's glow colour and the icon keeps its own.
TEST_F(ShopOfferPreviewsWiringTest, APopupsBannerTakesItsPhraseAndGlow) {
  // An arbitrary colour given to the record, so that finding it on the glow shows that it came
  // from the bundle.
  const platform::Color glow{0.2f, 0.8f, 0.4f, 1};
  struct Case {
    const char* what;
    const char* phrase;
    const char* shown;
  };
  // The second case leaves the phrase empty and expects the default key in its place.
  const Case cases[] = {
      {"its own phrase", "SHOP_BUNDLE_CATCH_TriFold0", "SHOP_BUNDLE_CATCH_TriFold0"},
      {"no phrase", "", "DEFAULT_BUNDLE_CATCH_DESC"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A copy of the model's record, so that the phrase and colour set below stay out of the shared
    // bundle that the model hands to others. The lookup is dereferenced at once, so StarterBundle
    // must be a bundle the model knows.
    auto record =
        std::make_shared<ShopBundleInfo>(*bundles->GetShopBundleInfo("StarterBundle", true));
    record->BannerCatchPhrase = c.phrase;
    record->BannerIconGlowColor = glow;
    BundlePopupPanelScript* popup = PanelFactory::CreateBundlePopupPanel();
    ASSERT_NE(popup, nullptr);
    // Read before Init runs, to show afterwards that the bundle's glow colour was not put on the
    // icon as well.
    const platform::Color own = popup->bannerIcon->color;
    popup->Init(ShopProductInfo(Json{{"product_type", "special_bundle"},
                                     {"uuid", "banner-popup"},
                                     {"item_type", "special_bundle"},
                                     {"item_id", "StarterBundle"},
                                     {"cost_type", "iap"},
                                     {"cost_iap_id", "starterlow"}}),
                record, false);
    // This comparison alone would also hold if a missing key came back as itself on both sides.
    // The next line rules that out by requiring a text that differs from the key.
    EXPECT_EQ(Text(popup->bannerText), LocalizationModel::GetLocalizedString(c.shown));
    EXPECT_NE(Text(popup->bannerText), c.shown) << "a text the game has";
    EXPECT_EQ(popup->bannerGlow->color, glow);
    EXPECT_EQ(popup->bannerIcon->color, own);
    // Removed at once, so that the popup of the next case does not share the scene with this one.
    platform::GameObject::DestroyImmediate(popup->gameObject());
    engine.Step(2);
  }
}

TEST_F(ShopOfferPreviewsWiringTest, EachDeliveryPagePreviewsItsDays) {
  MenuBar::instance()->SwitchTab(Tab::TabPerk, false);
  engine.RunFor(1, 0.05);
  // A day of 0 or more describes a delivery that is running: bought once, with that day as its
  // index. A negative day describes one not bought, with a count of 0 and is_delivering_now false.
  auto delivery = [](const std::string& bundle, const std::string& id, const std::string& iap,
                     int day) {
    Json days = Json::object();
    // Each day has its own amount, so a cell showing the wrong day can be told apart: day 0 is
    // "Diamonds:100;SkillPoint:1" and day 6 is "Diamonds:160;SkillPoint:1".
    for (int d = 0; d < 7; ++d)
      days[std::to_string(d)] = "Diamonds:" + std::to_string(100 + 10 * d) + ";SkillPoint:1";
    return Json{{"product_type", "daily_delivery_bundle"},
                {"uuid", "bundle_" + bundle},
                {"item_type", "special_bundle"},
                {"item_id", bundle},
                {"cost_type", "iap"},
                {"cost_iap_id", iap},
                {"buy_count", day < 0 ? 0 : 1},
                {"max_buy_count", 0},
                {"daily_delivery_id", id},
                {"daily_rewards", days},
                {"delivery_index", day},
                {"is_delivering_now", day >= 0}};
  };
  // Two products go in, the first on day 2 and the second not started. They have to come out as
  // one row with two tabs, which is why a single row is expected below.
  ShopLayout::instance()->ShopListCallbackHandler(ServerResponse(Json{
      {"section_daily_delivery",
       {{"products",
         Json::array({delivery("DailyDeliveryPair1", "DeliveryPair1", "dailydelivery0", 2),
                      delivery("DailyDeliveryPair2", "DeliveryPair2", "dailydelivery1", -1)})}}}}));
  engine.Step(2);
  auto* section = dynamic_cast<ShopDailyDeliverySectionScript*>(
      ShopTabScript::instance()->Section("section_daily_delivery"));
  ASSERT_NE(section, nullptr);
  ASSERT_EQ(section->Rows().size(), 1u);
  ShopProductDailyDeliveryMultiTabScript* row = section->Rows()[0];
  // Both tabs are checked in turn, so the running delivery and the one not started go through the
  // same expectations.
  for (ShopProductDailyDeliveryMultiTabItem* page : {row->tab1.Get(), row->tab2.Get()}) {
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->shopBundleInfo, nullptr);
    SCOPED_TRACE(page->shopBundleInfo->BundleID);
    // The rewards of the days are kept apart from the bundle record, in the delivery model under
    // the record's DailyDeliveryID, so ExpectPreview needs both.
    const DailyDeliveryBundleInfo* days =
        DailyDeliveryModel::instance()->GetBundleInfo(page->shopBundleInfo->DailyDeliveryID);
    ASSERT_NE(days, nullptr);
    // The page shown draws its cells; the other one its own, once it is shown.
    page->gameObject()->SetActive(true);
    ExpectPreview(page->previewListScript.Get(), *page->shopBundleInfo, days);
    const ShopBundlePreviewList* preview = page->previewListScript.Get();
    // Checked before front() and back(), which must not be called on an empty list.
    ASSERT_FALSE(preview->items.empty());
    EXPECT_EQ(preview->items.front().kind, Kind::DailyDeliveryDay);
    EXPECT_EQ(preview->items.back().kind, Kind::More) << "seven days in a row of four";
    // Today framed, the days gone by shaded.
    for (size_t i = 0; i < preview->cells.size(); ++i) {
      // Items and cells run in parallel, so one index serves both. The closing cell that stands
      // for the remaining days has no day of its own and is passed over.
      if (preview->items[i].kind != Kind::DailyDeliveryDay) continue;
      const ShopBundlePreviewItem* cell = preview->cells[i].Get();
      // The day comes from the item's index, not from the position of the cell. With a
      // DeliveryIndex of 2, days 0 and 1 are shaded, day 2 is framed and later days are neither.
      // With -1 no day equals it or comes before it, so nothing is framed or shaded.
      const int day = preview->items[i].index;
      EXPECT_EQ(cell->hightlightBorder->gameObject()->activeSelf(), day == days->DeliveryIndex)
          << day;
      EXPECT_EQ(cell->collectedOverlay->activeSelf(), day < days->DeliveryIndex) << day;
    }
  }
}

// The offers are added straight to the offer model rather than through a shop response, and the
// panel is then opened by the home button's own handler.
TEST_F(ShopOfferPreviewsWiringTest, TheTriFoldSalesTilesPreviewTheirBundles) {
  BundleOfferModel* offers = BundleOfferModel::instance();
  BundleOfferButton* button = BundleOfferButton::instance();
  ASSERT_NE(offers, nullptr);
  ASSERT_NE(button, nullptr);
  // One expiry for all three bundles, two days ahead in UTC, so that none of them runs out while
  // the test is going on.
  const std::string later = ZVTime::currentTimeUTC().AddDays(2).ToString("s");
  for (int i = 0; i < 3; ++i) {
    // The three differ in their number and in what was bought: TriFold1 has used its one allowed
    // purchase, while TriFold0 and TriFold2 are still for sale.
    offers->ParseAndAddShopBundleOffer({{"item_id", "TriFold" + std::to_string(i)},
                                        {"cost_iap_id", "trifoldoffer" + std::to_string(i)},
                                        {"product_type", "special_bundle"},
                                        {"item_type", "special_bundle"},
                                        {"home_screen", true},
                                        {"show_timer", true},
                                        {"buy_count", i == 1 ? 1 : 0},
                                        {"max_buy_count", 1},
                                        {"expire_time", later}});
  }
  offers->UpdateOfferList();
  // The three bundles have to be gathered into one sale, so the button holds a single offer and
  // the panel it opens has three tiles.
  ASSERT_EQ(button->Offers().size(), 1u);
  button->ResetPositions();
  button->ButtonHandler();
  engine.Step(2);
  auto* panel = platform::GameObject::FindObjectOfType<TriFoldSaleOfferPanel>(false);
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->tiles.size(), 3u);
  for (size_t i = 0; i < panel->tiles.size(); ++i) {
    SCOPED_TRACE("tile " + std::to_string(i));
    const TriFoldSaleOfferPanel::Tile& tile = panel->tiles[i];
    // Asserted before the product is dereferenced, as an empty optional has no value to point at.
    ASSERT_TRUE(tile.product.has_value());
    // The lookup takes a pointer, so the address of the value inside the optional is passed; it
    // stays valid as long as the tile keeps its product.
    auto record = bundles->GetShopBundleInfo(&*tile.product, false);
    ASSERT_NE(record, nullptr);
    ExpectPreview(tile.preview.Get(), *record);
    // Its discount over "OFF", and the price or sold out on its button.
    char percent[32];
    // The %g format drops trailing zeros, so 80 gives "80%" and 12.5 gives "12.5%"; the doubled
    // sign prints one percent sign. Such a text fits well within 32 characters.
    std::snprintf(percent, sizeof percent, "%g%%", record->ProductValue);
    EXPECT_EQ(Text(tile.discountText), percent);
    EXPECT_EQ(Text(tile.offText), LocalizationModel::GetLocalizedString("OFFER_DISCOUNT_OFF"));
    ASSERT_NE(tile.shopCostScript.Get(), nullptr);
    // Sold out and pressable are opposites here: only the middle tile, whose purchase is used up,
    // shows as sold out and refuses a press.
    EXPECT_EQ(tile.shopCostScript->soldOut, i == 1);
    EXPECT_EQ(tile.buyButton->interactable, i != 1);
    // The price before the discount is struck out; without a store price there is none.
    const std::string before = Text(tile.originalPriceText);
    EXPECT_EQ(tile.originalPriceStrike->gameObject()->activeSelf(), !before.empty());
    EXPECT_EQ(before.find('<'), std::string::npos) << "no tag the labels do not draw: " << before;
  }
}

// The offer arrives through the delegate on ShopLayout as a list of equipment names. The test
// follows those names to the rows of the panel and compares picture, title and drawing order with
// what the equipment model says.
TEST_F(ShopOfferPreviewsWiringTest, TheCompleteTheSetOfferListsEachPieceWithItsDrawing) {
  const EquipmentModel* equipment = EquipmentModel::instance();
  ASSERT_NE(equipment, nullptr);
  const auto* pieces = equipment->GetEquipmentsFromSet(EquipmentSet::Pirate);
  ASSERT_NE(pieces, nullptr);
  // The three rows below are built from the first three pieces, so a smaller set would be read
  // past its end.
  ASSERT_GE(pieces->size(), 3u);
  Json ids = Json::array();
  // The ids are sent as the names of the enum values, and the same names are expected again as
  // sprite names on the rows.
  for (size_t i = 0; i < 3; ++i) ids.push_back(std::string(EnumName((*pieces)[i]->EquipmentId)));
  // A fourth id that no piece has: the panel must leave it out and still list the other three, so
  // three rows are expected from four ids.
  ids.push_back("NoSuchPiece");
  ShopLayout::instance()->CompleteTheSetOfferDelegate.Invoke(
      Json{{"products",
            Json::array({{{"item_id", "cts_previews"},
                          {"cost_amount", 90},
                          {"equipments", ids},
                          {"expire_time", ZVTime::currentTimeUTC().AddHours(3).ToString("s")}}})}});
  BundleOfferButton* button = BundleOfferButton::instance();
  // The offer has to reach the home button during this second; only then is there something for
  // its handler to open.
  engine.RunFor(1, 0.1);
  ASSERT_EQ(button->Offers().size(), 1u);
  button->ButtonHandler();
  engine.Step(6);  // shown once its pictures have answered
  auto* panel = platform::GameObject::FindObjectOfType<BundleOfferInfoPanel>(false);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->panelGO->activeSelf());
  // Only this test looks at equipment pictures, so their frame names are gathered here and not in
  // the set-up.
  const std::set<std::string> drawn = DrawnFrames("EquipmentCollection");
  ASSERT_EQ(panel->equipmentRows.size(), 3u) << "a row per piece the game knows";
  for (size_t i = 0; i < panel->equipmentRows.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    const ShopBundleEquipmentInfoListItemScript* row = panel->equipmentRows[i].Get();
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->gameObject()->activeInHierarchy());
    // Compared twice: with the piece's own name, which also shows that the rows keep the order of
    // the ids, and with the frames of the sheet, because a sprite can carry the right name without
    // having a drawing.
    const std::string icon = SpriteName(row->iconSprite);
    EXPECT_EQ(icon, EnumName((*pieces)[i]->EquipmentId));
    EXPECT_EQ(drawn.count(icon), 1u) << icon << " is not drawn on the equipment's sheet";
    EXPECT_EQ(Text(row->equipmentText),
              equipment->GetEquipmentTitleString((*pieces)[i]->EquipmentId, true));
    // The icon may share the order found under its row but must not fall below it, or the panel
    // would cover it.
    EXPECT_GE(row->iconSprite->sortingOrder, OrderUnder(row->gameObject()))
        << "drawn over the panel";
  }
  EXPECT_TRUE(panel->equipmentSetNameContainer->activeSelf());
  // The name comes from the set that the pieces belong to; the offer itself carries only their ids
  // and no name for the set.
  EXPECT_EQ(Text(panel->equipmentSetNameText),
            equipment->GetEquipmentSetName(EquipmentSet::Pirate, false));
  EXPECT_EQ(Text(panel->bundleContainsText),
            LocalizationModel::GetLocalizedString("SHOP_BUNDLE_CONTAINS"));
  // No icon came for its banner: the banner's own shows, a drawing of the shop's sheet.
  ASSERT_NE(panel->bannerDefaultIcon.Get(), nullptr);
  // The same fallback as in the new bundle's popup: with no picture for the banner, its built-in
  // icon has to be switched on and name a real frame.
  EXPECT_TRUE(panel->bannerDefaultIcon->gameObject()->activeSelf());
  EXPECT_EQ(shopFrames.count(panel->bannerDefaultIcon->spriteName()), 1u);
}

TEST_F(ShopOfferPreviewsWiringTest, TheEventShopsRowsPreviewTheirBundles) {
  // This panel only gives the block something to stand on; nothing of its own content is checked.
  // The block is built on its panelGO and gets its products afterwards through Init.
  ShopBundleInfoPanel* host = PanelFactory::CreateShopBundleInfoPanel(
      ShopProductInfo(Json{{"product_type", "special_bundle"},
                           {"uuid", "preview-host"},
                           {"item_type", "special_bundle"},
                           {"item_id", "StarterBundle"},
                           {"cost_type", "iap"},
                           {"cost_iap_id", "starterlow"}}),
      bundles->GetShopBundleInfo("StarterBundle", true));
  ASSERT_NE(host, nullptr);
  PortableShopSectionBundleImageScript* block =
      PortableShopSectionBundleImageScript::Build(host->panelGO.Get());
  std::vector<ShopProductInfo> products;
  for (int i = 0; i < 3; ++i) {
    // The last one free: claimed, not bought.
    products.emplace_back(Json{{"product_type", "event_bundle"},
                               {"uuid", "preview-ev" + std::to_string(i)},
                               {"item_type", "special_bundle"},
                               {"item_id", "HolidayBundle" + std::to_string(i)},
                               {"cost_type", i == 2 ? "free" : "iap"},
                               {"cost_iap_id", "eventbundle" + std::to_string(i)},
                               {"buy_count", 0},
                               {"max_buy_count", 2},
                               {"expire_time", ZVTime::currentTimeUTC().AddDays(2).ToString("s")}});
  }
  block->Init(products);
  engine.Step(2);
  // The rows are laid out before any position is read; the comparisons below would otherwise use
  // places that the layout still has to change.
  platform::UiLayout::RebuildAll();
  ASSERT_EQ(block->shopListItems.size(), 3u);
  for (const auto& handle : block->shopListItems) {
    PortableShopProductListItemScript* row = handle.Get();
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->shopBundleInfo, nullptr);
    SCOPED_TRACE(row->shopBundleInfo->BundleID);
    ExpectPreview(row->previewListScript.Get(), *row->shopBundleInfo);
    // Between the info button and the buy button.
    const ShopBundlePreviewList* preview = row->previewListScript.Get();
    // World positions are used here because cells and buttons may sit under different parents,
    // where local ones could not be compared. As in the popup, a cell's position is its left edge,
    // so one cell width is added to reach the right end.
    const float left = preview->cells.front()->transform()->position().x;
    const float right =
        preview->cells.back()->transform()->position().x + ShopBundlePreviewItem::kPlace;
    EXPECT_GT(left, row->infoButton->transform()->position().x);
    // The button's position is its middle, so half its width is taken off to find its left edge: a
    // button at 300 that is 120 wide begins at 240, and the last cell must end before that.
    EXPECT_LT(right, row->button->transform()->position().x - row->button->hitSize.x / 2);
    // The VIP points its purchase brings; a free one brings none.
    const int points = IAPModel::instance()->VIPPointsReward(row->productInfo.costIAPItem);
    // Asked for the free row too, through the cost_iap_id it carries. As the points are above zero
    // there as well, an empty label shows that the row held them back because it is free, not that
    // there were none to show.
    ASSERT_GT(points, 0);
    const std::string vip = Text(row->vipRewardDisplay);
    if (row->productInfo.costType == "free") {
      EXPECT_EQ(vip, "");
    } else {
      // Only the signed number is looked for, such as "+50" for 50 points, so the label may have
      // other words or marks around it.
      EXPECT_NE(vip.find("+" + std::to_string(points)), std::string::npos) << vip;
    }
  }
}

}  // namespace
