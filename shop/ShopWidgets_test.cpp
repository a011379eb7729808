// The shop's section and product widgets on their own: a section keeps the widgets of the
// products that stay from one refresh to the next and follows the products' order, hides with no
// product shown, an expired section or its countdown; a product's purchased mark and price by
// its counts, its style keys, the social pages it hides; the diamond packs' banners and
// first-purchase bonus.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/InfoDocs.h"
#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "platform/ui/RectTransform.h"
#include "player/model/PlayerModelTestFixture.h"
#include "prestige/ui/welcome/WelcomeBackHooks.h"
#include "server/ServerVarsModel.h"
#include "shop/ShopBundleModel.h"
#include "shop/ShopHooks.h"
#include "shop/ui/PortableShopSectionBundleImageScript.h"
#include "shop/ui/ShopBundlePreviewList.h"
#include "shop/ui/ShopCostScript.h"
#include "shop/ui/ShopDiamondProductScript.h"
#include "shop/ui/ShopDiamondSectionScript.h"
#include "shop/ui/ShopProductBundleScript.h"
#include "shop/ui/ShopProductScript.h"
#include "shop/ui/ShopSectionScript.h"
#include "testing/HookSnapshot.h"
#include "testing/LogCapture.h"
#include "ui/PanelKit.h"
#include "ui/RichTextLabel.h"
#include "ui/SlicedSpriteAdjustor.h"

namespace {

using Json = platform::Json;

// The time in ticks of 100 nanoseconds. The clock is installed as a plain function, which can't
// reach a fixture's members, so its value lives at namespace scope.
std::int64_t g_widgetTicks = 0;
std::int64_t WidgetTestClock() {
  return g_widgetTicks;
}

// Runs the widgets on a clock that stands still at noon UTC until a test calls Advance, so expiry
// checks don't depend on how long the test takes. Objects entered in made_ are destroyed in
// TearDown.
class ShopWidgetsTest : public player_test::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    ZVTime::ResetForTests();
    g_widgetTicks = DateTime(2026, 5, 1, 12, 0, 0, DateTimeKind::Utc).Ticks();
    DateTime::SetUtcClockForTesting(WidgetTestClock);
  }
  void TearDown() override {
    // The widgets go first, while the test clock and the player state they were built on are still
    // in place.
    for (platform::GameObject* go : made_) platform::GameObject::DestroyImmediate(go);
    DateTime::SetUtcClockForTesting(nullptr);
    ZVTime::ResetForTests();
    PlayerFixture::TearDown();
  }
  // Builds a section from its template and hands its object to made_ for clean-up. Checks use
  // EXPECT because ASSERT can't be used in a function that returns a value, so a failure comes
  // back as null and the caller asserts on it.
  template <typename T = ShopSectionScript>
  T* MakeSection(const char* prefab) {
    platform::GameObject* go = platform::Templates::Instantiate(std::string("Prefabs/") + prefab);
    EXPECT_NE(go, nullptr);
    made_.push_back(go);
    // The component is looked up by its base type and then cast, so a template that carries
    // another kind of section gives null rather than a wrong pointer.
    T* section = go ? dynamic_cast<T*>(go->GetComponent<ShopSectionScript>()) : nullptr;
    EXPECT_NE(section, nullptr);
    return section;
  }
  // Fifty diamonds for forty, by default unbought with a limit of one. Item id and price are the
  // same for each deal, so the uuid is what tells two deals of a list apart.
  static Json Deal(const std::string& uuid, int buys = 0, int max = 1) {
    return {{"product_type", "daily_deal"},
            {"uuid", uuid},
            {"item_type", "diamonds"},
            {"item_id", "diamonds"},
            {"item_count", 50},
            {"cost_type", "diamonds"},
            {"cost_amount", 40},
            {"buy_count", buys},
            {"max_buy_count", max}};
  }
  // Sends no end time; the countdown test adds expire_time itself.
  static Json Section(Json products) {
    return {{"title", "SHOP_SECTION_DAILY_DEALS"},
            {"product_prefab", "ShopProductDailyDealPrefab"},
            {"products", std::move(products)}};
  }
  // Keeps the list's order, so one comparison checks both which products have widgets and how they
  // are sorted.
  static std::vector<std::string> Uuids(const ShopSectionScript& section) {
    std::vector<std::string> ids;
    for (ShopProductScript* product : section.ShopProductScriptList()) ids.push_back(product->UUID);
    return ids;
  }
  // A second is 10,000,000 ticks, so Advance(91) adds 910,000,000. This moves the clock alone: a
  // test then calls the refresh or check it wants to see react.
  void Advance(double seconds) {
    g_widgetTicks += static_cast<std::int64_t>(seconds * 10'000'000.0);
  }

  std::vector<platform::GameObject*> made_;
};

TEST_F(ShopWidgetsTest, ARefreshKeepsTheWidgetsOfTheProductsThatStayInTheListsOrder) {
  ShopSectionScript* section = MakeSection("ShopSectionDailyDealsPrefab");
  ASSERT_NE(section, nullptr);
  section->Init(Section(Json::array({Deal("a"), Deal("b"), Deal("c")})));
  ASSERT_EQ(Uuids(*section), (std::vector<std::string>{"a", "b", "c"}));
  // A copy of the pointers, needed because the next Init changes the section's own list.
  const std::vector<ShopProductScript*> first = section->ShopProductScriptList();
  EXPECT_TRUE(section->IsShown());

  // The next sync drops b, moves c first and repeats a: the same widgets, in the new order.
  section->Init(Section(Json::array({Deal("c"), Deal("a"), Deal("a")})));
  const std::vector<ShopProductScript*> second = section->ShopProductScriptList();
  ASSERT_EQ(Uuids(*section), (std::vector<std::string>{"c", "a"})) << "a product is listed once";
  // Equal pointers show that the widget was kept and not rebuilt: c stood at index 2 and now
  // stands at 0, while a moved from 0 to 1.
  EXPECT_EQ(second[0], first[2]);
  EXPECT_EQ(second[1], first[0]);
  EXPECT_EQ(section->ShopProductInfos().size(), 2u);
  // The order must hold among the sibling objects too, not just in the list.
  EXPECT_EQ(second[1]->transform()->GetSiblingIndex() > second[0]->transform()->GetSiblingIndex(),
            true);

  // An empty list hides the section and leaves no widget.
  section->Init(Section(Json::array()));
  EXPECT_FALSE(section->IsShown());
  EXPECT_TRUE(section->ShopProductScriptList().empty());
  engine_.Step();
  section->Init(Section(Json::array({Deal("d")})));
  EXPECT_TRUE(section->IsShown()) << "products show it again";
}

TEST_F(ShopWidgetsTest, TheBuyCountsDecideThePurchasedMarkAndThePrice) {
  struct Case {
    const char* name;
    int buys, max;
    bool mark, soldOut;
  };
  // A limit of 0 means none, so five bought is still on sale. Two of two gives both the mark and
  // the sold-out price. With a limit of -1 and none bought the price reads sold out but the mark
  // stays off, so the two answers can't be merged into one test.
  const Case cases[] = {
      {"no limit, many bought", 5, 0, false, false},
      {"the limit reached", 2, 2, true, true},
      {"under the limit", 1, 3, false, false},
      {"a negative limit", 0, -1, false, true},
  };
  ShopSectionScript* section = MakeSection("ShopSectionDailyDealsPrefab");
  ASSERT_NE(section, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case's name serves as uuid, so a case doesn't meet the row kept from the one before.
    section->Init(Section(Json::array({Deal(c.name, c.buys, c.max)})));
    ASSERT_EQ(section->ShopProductScriptList().size(), 1u);
    ShopProductScript* product = section->ShopProductScriptList()[0];
    EXPECT_EQ(product->IsPurchasedShown(), c.mark);
    ASSERT_NE(product->costScript.Get(), nullptr);
    EXPECT_EQ(product->costScript->soldOut, c.soldOut);
    EXPECT_EQ(product->costScript->Text() == PanelKit::L("PURCHASED"), c.soldOut)
        << product->costScript->Text();
    if (!c.soldOut) {
      // The icon tag stands for the cost type and 40 is the deal's cost_amount.
      EXPECT_EQ(product->costScript->Text(), "<sprite name=diamond_big>40");
    }
    EXPECT_EQ(product->iapCategory, IAPCategory::DailyDeal);
  }
  // The buy counts of the section replace the product's.
  Json dict = Section(Json::array({Deal("x", 0, 1)}));
  // The deal itself says none of one bought; the section's "1", sent as text, makes it sold out.
  // Here an unreadable count is taken as 0 and the section still fills, whereas
  // ShopSectionInfo::TryParse rejects a section for it.
  dict["buy_counts"] = {{"x", "1"}, {"y", "not a number"}};
  EXPECT_EQ(ShopSectionScript::GetRowPrefabNameByProductType("iap"), "ShopDiamondRowPrefab");
  section->Init(dict);
  EXPECT_EQ(section->GetBuyCounts().at("y"), 0);
  ASSERT_EQ(section->ShopProductScriptList().size(), 1u);
  EXPECT_TRUE(section->ShopProductScriptList()[0]->costScript->soldOut);
}

TEST_F(ShopWidgetsTest, SocialPagesThatAreGoneHideAndTheSectionWithThem) {
  ShopSectionScript* section = MakeSection("ShopSectionSocialPrefab");
  ASSERT_NE(section, nullptr);
  // The one id serves as uuid and as item id, so it is also what the button's parameter is
  // compared with below.
  auto social = [](const char* id) {
    return Json{{"product_type", "social"},
                {"uuid", id},
                {"item_type", "social"},
                {"item_id", id},
                {"cost_type", "free"}};
  };
  section->Init({{"title", "SHOP_SECTION_SOCIAL"},
                 {"products", Json::array({social("facebook"), social("twitter")})}});
  EXPECT_FALSE(section->IsShown()) << "no page shows";
  section->Init({{"title", "SHOP_SECTION_SOCIAL"},
                 {"products", Json::array({social("facebook"), social("discord")})}});
  EXPECT_TRUE(section->IsShown());
  const std::vector<ShopProductScript*> products = section->ShopProductScriptList();
  // A hidden page keeps its place in the list: facebook has a widget that isn't shown, and discord
  // at index 1 is enough to show the section.
  ASSERT_EQ(products.size(), 2u);
  EXPECT_FALSE(products[0]->IsShown());
  EXPECT_TRUE(products[1]->IsShown());
  EXPECT_EQ(products[1]->iapCategory, IAPCategory::Social);
  // Reading the parameter as a string throws if the row stored another type, so this checks the
  // kind of value as well as its text.
  EXPECT_EQ(std::get<std::string>(products[1]->methodParam1), "discord");
  EXPECT_EQ(products[1]->costScript->Text(), PanelKit::L("FREE"));
}

TEST_F(ShopWidgetsTest, StyleKeysOverrideAndBadDimensionsTakeTheirDefaults) {
  struct Case {
    Json x, y;
    float width, height;
  };
  // Unreadable text takes the defaults 332 and 512, and "12.5" counts as unreadable because it
  // isn't whole. A height that isn't sent at all is different: no default is applied, and the
  // sprite keeps the -1 it started with.
  const Case cases[] = {
      {"400", "600", 400, 600}, {"wide", "tall", 332, 512}, {"12.5", Json(), 332, -1}};
  ShopSectionScript* section = MakeSection("ShopSectionDailyDealsPrefab");
  ASSERT_NE(section, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x.dump());
    Json deal = Deal("styled");
    deal["product_title"] = "SHOP_VALUE";
    deal["product_title_color"] = "#ff0000";
    deal["product_value"] = 250;
    deal["product_background_sliced_dimension_x"] = c.x;
    if (!c.y.is_null()) deal["product_background_sliced_dimension_y"] = c.y;
    section->Init(Section(Json::array({deal})));
    ShopProductScript* product = section->ShopProductScriptList().at(0);
    // The row template has no sliced background: a sprite stands in for one.
    if (product->backgroundSlicedSprite.Get() == nullptr) {
      auto* sliced = product->gameObject()->AddComponent<platform::Sprite>();
      sliced->type = platform::SpriteType::Sliced;
      sliced->dimensions = {-1, -1};
      product->backgroundSlicedSprite = sliced;
      // The first Init ran while there was no background, so the same product is applied again for
      // its dimensions to reach the new sprite.
      product->Init(product->productInfo);
    }
    // Pixels of the sliced picture, a hundred to a unit.
    EXPECT_EQ(product->backgroundSlicedSprite->dimensions.x, c.width);
    EXPECT_EQ(product->backgroundSlicedSprite->dimensions.y, c.height);
    EXPECT_FLOAT_EQ(product->backgroundSlicedSprite->LocalSize().x, c.width / 100);
    EXPECT_EQ(product->title->GetText(), PanelKit::L("SHOP_VALUE"));
    // "#ff0000" has full red, which is 1 in the label's colour range.
    EXPECT_EQ(product->title->label()->color.r, 1.0f);
    EXPECT_TRUE(product->valueText->gameObject()->activeSelf());
    EXPECT_EQ(product->valueText->GetText(), ZVTool::Format(PanelKit::L("SHOP_VALUE"), "250"));
    // Removed so that the next case adds a new sprite starting at -1, -1. Were it kept, the third
    // case, which sends no height, would still find the 512 of the second.
    platform::GameObject::DestroyImmediate(product->backgroundSlicedSprite.Get());
  }
}

// A style's text or colour shows the text it is for, which a template may keep hidden until then.
TEST_F(ShopWidgetsTest, AStyledTextIsShown) {
  struct Case {
    const char* what;
    const char* key;
    const char* value;
  };
  const Case cases[] = {
      {"a text", "product_subtitle", "SHOP_VALUE"},
      {"a colour alone", "product_subtitle_color", "#00ff00"},
  };
  ShopSectionScript* section = MakeSection("ShopSectionDailyDealsPrefab");
  ASSERT_NE(section, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Json deal = Deal("styled");
    section->Init(Section(Json::array({deal})));
    ShopProductScript* product = section->ShopProductScriptList().at(0);
    ASSERT_NE(product->subTitle.Get(), nullptr);
    // Hidden by hand to play the part of a template that keeps the text hidden; the second Init
    // has to bring it back.
    product->subTitle->gameObject()->SetActive(false);
    deal[c.key] = c.value;
    // The uuid is unchanged, so the row is kept and `product` still points to it.
    section->Init(Section(Json::array({deal})));
    EXPECT_TRUE(product->subTitle->gameObject()->activeSelf());
  }
}

// A sold-out row greys its buy button; the same row on sale again (the product's limit reset
// with the list) has its own button back with its price, and greys again once sold out.
TEST_F(ShopWidgetsTest, ARowOnSaleAgainHasItsOwnButtonBack) {
  platform::SpriteCollection* ui = platform::SpriteCollection::Get("UICollection");
  ui->GetSpriteIdByName(ZVConst::BUTTON_GRAY_SMALL);
  ui->GetSpriteIdByName("checkMark");
  ShopSectionScript* section = MakeSection("ShopSectionDailyDealsPrefab");
  ASSERT_NE(section, nullptr);
  section->Init(Section(Json::array({Deal("again", 0, 1)})));
  ShopProductScript* product = section->ShopProductScriptList().at(0);
  ASSERT_NE(product->costScript.Get(), nullptr);
  platform::Sprite* button = product->costScript->buttonSprite.Get();
  ASSERT_NE(button, nullptr);
  // The button's own look is recorded before anything is sold, to be compared after each return to
  // sale.
  const std::string frame = button->spriteName();
  const platform::SpriteType type = button->type;
  const platform::Color color = button->color;
  const platform::Vector2 size = button->LocalSize();
  // If the row began grey, getting its frame back would prove nothing.
  ASSERT_NE(frame, ZVConst::BUTTON_GRAY_SMALL);
  // The second round catches a row that stores its look again while grey and would then restore
  // the grey button as its own.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    section->Init(Section(Json::array({Deal("again", 1, 1)})));
    // The row has to be the same one, or `button` would point to a sprite that is no longer in
    // use.
    ASSERT_EQ(section->ShopProductScriptList().at(0), product) << "the same row";
    EXPECT_EQ(button->spriteName(), ZVConst::BUTTON_GRAY_SMALL);
    EXPECT_TRUE(product->IsPurchasedShown());
    EXPECT_EQ(product->purchasedIcon->spriteName(), "checkMark") << "a tick, not a bare box";
    section->Init(Section(Json::array({Deal("again", 0, 1)})));
    ASSERT_EQ(section->ShopProductScriptList().at(0), product);
    EXPECT_FALSE(product->costScript->soldOut);
    EXPECT_EQ(product->costScript->Text(), "<sprite name=diamond_big>40");
    EXPECT_FALSE(product->IsPurchasedShown());
    EXPECT_EQ(button->spriteName(), frame);
    EXPECT_EQ(button->type, type);
    EXPECT_EQ(button->color, color);
    EXPECT_FLOAT_EQ(button->LocalSize().x, size.x);
    EXPECT_FLOAT_EQ(button->LocalSize().y, size.y);
  }
}

// A row on sale shows its buy button as the interface's green button drawing, its rim kept at
// the button's size, not a plate of flat colour.
TEST_F(ShopWidgetsTest, AnOpenBuyButtonIsTheGreenButtonDrawingAtItsSize) {
  platform::SpriteCollection::Get("UICollection")->GetSpriteIdByName(ZVConst::BUTTON_GREEN);
  ShopSectionScript* section = MakeSection("ShopSectionDailyDealsPrefab");
  ASSERT_NE(section, nullptr);
  section->Init(Section(Json::array({Deal("open", 0, 1)})));
  ShopProductScript* product = section->ShopProductScriptList().at(0);
  ASSERT_NE(product->costScript.Get(), nullptr);
  platform::Sprite* button = product->costScript->buttonSprite.Get();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->spriteName(), ZVConst::BUTTON_GREEN);
  EXPECT_EQ(button->type, platform::SpriteType::Sliced);
  // White tints nothing, so the picture's own colours show.
  EXPECT_EQ(button->color, platform::Color::White()) << "drawn in its own green";
  EXPECT_FLOAT_EQ(button->LocalSize().x, button->size.x);
  EXPECT_FLOAT_EQ(button->LocalSize().y, button->size.y);
}

TEST_F(ShopWidgetsTest, ANewDealCountdownSaysTheShopSyncsOnceItsTimeIsUpAndAnExpiredSectionHides) {
  ShopSectionScript* section = MakeSection("ShopSectionDailyDealsPrefab");
  ASSERT_NE(section, nullptr);
  Json dict = Section(Json::array({Deal("a")}));
  dict["subtitle"] = "NEW_DEAL_TIMER";
  // Ninety seconds ahead. The "s" format drops fractions of a second, which loses nothing here
  // because the test clock starts on a whole second.
  dict["expire_time"] = ZVTime::currentTimeUTC().AddSeconds(90).ToString("s");
  section->Init(dict);
  ASSERT_TRUE(section->IsShown());
  const std::string counting = section->subtitleText->GetText();
  // rfind from position 0 gives 0 only if the text begins with the white colour tag, so this tests
  // the start and not the time that follows.
  EXPECT_EQ(counting.rfind("<#ffffff>", 0), 0u) << counting;
  EXPECT_NE(counting, PanelKit::L("SHOP_SYNC_ATTEMPTING"));
  // One second past the end. Refreshing the timer is checked for its text alone; hiding is checked
  // after the next Init.
  Advance(91);
  section->RefreshSubtitleTimer();
  EXPECT_EQ(section->subtitleText->GetText(), PanelKit::L("SHOP_SYNC_ATTEMPTING"));
  // The same dictionary again, now past its expiry: the section hides and keeps its rows.
  section->Init(dict);
  EXPECT_FALSE(section->IsShown());
  EXPECT_EQ(section->ShopProductScriptList().size(), 1u);
}

TEST_F(ShopWidgetsTest, DiamondPacksShowTheirBannersAndTheFirstPurchaseBonus) {
  struct Case {
    const char* pack;
    int buys;
    const char* banner;  // empty: none
    bool vipBlock, bonus;
  };
  // diamonds6 appears twice: after one purchase the bonus is gone, while the banner and the VIP
  // block stay. So banner and block depend on the pack and the bonus on its buy count.
  const Case cases[] = {
      {"diamonds4", 0, "MOST_POPULAR", false, true},
      {"diamonds6", 0, "BEST_VALUE", true, true},
      {"diamonds2", 0, "", false, true},
      {"diamonds6", 1, "BEST_VALUE", true, false},
  };
  // A multiplier of 1 means as many diamonds again, which the sticker below shows as 100%.
  ServerVarsModel::firstTimeDiamondsBonusMult = 1.0f;
  auto* section = MakeSection<ShopDiamondSectionScript>("ShopSectionIAPPrefab");
  ASSERT_NE(section, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pack) + " bought " + std::to_string(c.buys));
    const Json pack = {{"product_type", "iap"},   {"uuid", std::string("iap_") + c.pack},
                       {"item_type", "diamonds"}, {"item_id", c.pack},
                       {"cost_type", "iap"},      {"cost_iap_id", c.pack},
                       {"buy_count", c.buys}};
    section->Init({{"title", "SHOP_SECTION_IAP"},
                   {"subtitle", "FIRST_PURCHASE_BONUS"},
                   {"product_prefab", "ShopProductDiamondPrefab"},
                   {"products", Json::array({pack})}});
    auto* product = dynamic_cast<ShopDiamondProductScript*>(section->ShopProductScriptList().at(0));
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(product->specialBannerHolder->activeSelf(), std::string(c.banner) != "");
    // The first character of an empty text is zero, so a pack without a banner skips the text
    // check.
    if (*c.banner) {
      EXPECT_EQ(product->specialBannerText->GetText(), PanelKit::L(c.banner));
    }
    EXPECT_EQ(product->reachNewVipBlock->activeSelf(), c.vipBlock);
    EXPECT_EQ(product->bonusSticker->activeSelf(), c.bonus);
    EXPECT_EQ(product->strikedDiamondsTextHolder->activeSelf(), c.bonus);
    ASSERT_NE(product->iconSprite.Get(), nullptr);
    // The icon sits lower, at 0.29 instead of 0.4, while the bonus parts are shown.
    EXPECT_FLOAT_EQ(product->iconSprite->transform()->localPosition().y, c.bonus ? 0.29f : 0.4f);
    // The section holds a single pack, so its answer and its subtitle must follow that pack's
    // bonus.
    EXPECT_EQ(section->HasAnyFirstPurchaseBonuses(), c.bonus);
    EXPECT_EQ(section->subtitleGO->activeSelf(), c.bonus) << "the section's bonus note";
    EXPECT_EQ(product->iapCategory, IAPCategory::BuyIAP);
  }
  // The language is a static setting, so it is kept here and put back after the two sticker
  // checks.
  const Language language = LocalizationModel::currentLanguage;
  LocalizationModel::currentLanguage = Language::English;
  EXPECT_EQ(ShopDiamondProductScript::GetBonusStickerText(),
            "<size=6>100%</size>\n" + PanelKit::L("MORE") + "!");
  LocalizationModel::currentLanguage = Language::Japanese;
  // Japanese takes a plus sign and no second line; English has the word for more on a line of its
  // own.
  EXPECT_EQ(ShopDiamondProductScript::GetBonusStickerText(), "<size=6>+100%</size>");
  LocalizationModel::currentLanguage = language;
}

}  // namespace

namespace {

// A bundle's preview row: what fits takes its places in order, and a "more" cell stands for the
// rest where the row runs out.
TEST(ShopBundlePreviewListTest, TheRowTakesWhatFitsAndAMoreCellForTheRest) {
  using Cell = ShopBundlePreviewList::Cell;
  using K = Cell::Kind;
  struct Case {
    const char* what;
    // Filled in this order: whether there is an equipment set, then the numbers of daily delivery
    // days, raid cards and selection slots, then one flag per reward, false for one that is out of
    // season.
    ShopBundlePreviewList::Contents contents;
    // The places in the row, and how many of them an equipment set takes up.
    int perRow, setWidth;
    // A cell's number counts within its own kind from 0; the "more" cell carries 0.
    std::vector<Cell> cells;
  };
  const std::vector<bool> seven(7, true);
  // In the first case the set takes two of five places, two rewards follow and "more" takes the
  // last: 2 + 2 + 1. Three rewards in three places show two and "more", though the third would
  // have fitted, while two in three show both and leave a place open. A skipped reward keeps its
  // number, so the third case lists 0 and then 2. Seven days in five places leave four days and
  // "more", and the reward gets no cell.
  const Case cases[] = {
      {"a set of two places and seven rewards in five",
       {true, 0, 0, 0, seven},
       5,
       2,
       {{K::EquipmentSet, 0}, {K::Reward, 0}, {K::Reward, 1}, {K::More, 0}}},
      {"four rewards in three",
       {false, 0, 0, 0, {true, true, true, true}},
       3,
       2,
       {{K::Reward, 0}, {K::Reward, 1}, {K::More, 0}}},
      {"an endgame reward out of season still counts",
       {false, 0, 0, 0, {true, false, true, true}},
       3,
       2,
       {{K::Reward, 0}, {K::Reward, 2}, {K::More, 0}}},
      {"one raid card in one place", {false, 0, 1, 0, {}}, 1, 2, {{K::More, 0}}},
      {"three rewards in three: the count of all, not of those left, decides",
       {false, 0, 0, 0, {true, true, true}},
       3,
       2,
       {{K::Reward, 0}, {K::Reward, 1}, {K::More, 0}}},
      {"two rewards in three",
       {false, 0, 0, 0, {true, true}},
       3,
       2,
       {{K::Reward, 0}, {K::Reward, 1}}},
      {"seven days in five",
       {false, 7, 0, 0, {true}},
       5,
       2,
       {{K::DailyDeliveryDay, 0},
        {K::DailyDeliveryDay, 1},
        {K::DailyDeliveryDay, 2},
        {K::DailyDeliveryDay, 3},
        {K::More, 0}}},
      {"two slots, then rewards",
       {false, 0, 0, 2, {true, true, true, true}},
       5,
       2,
       {{K::SelectionSlot, 0},
        {K::SelectionSlot, 1},
        {K::Reward, 0},
        {K::Reward, 1},
        {K::More, 0}}},
      {"slots past the row",
       {false, 0, 0, 3, {true}},
       3,
       2,
       {{K::SelectionSlot, 0}, {K::SelectionSlot, 1}, {K::More, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // PlanCells is static and works on counts alone, so no widget or template is needed. Comparing
    // whole lists checks the order and the place of "more" together.
    EXPECT_EQ(ShopBundlePreviewList::PlanCells(c.contents, c.perRow, c.setWidth), c.cells);
  }
}

}  // namespace

namespace {

// The event shops' block: purchasable bundles first, sold-out ones after with a full bar, an
// expired one left out, and one that runs out while shown hidden at the host's next check.
TEST_F(ShopWidgetsTest, ThePortableShopListsTheEventBundlesInOrderAndHidesTheExpired) {
  auto* bundles = platform::GameObject::Create("Bundles")->AddComponent<ShopBundleModel>();
  made_.push_back(bundles->gameObject());
  // Emptied first, so the three rows loaded below are the ones that decide which bundles exist and
  // in what order.
  bundles->allShopBundleInfo.clear();
  bundles->allParsedShopBundleInfo.clear();
  bundles->LoadDocument(
      InfoDocs::ParseInfoDoc("ShopBundleInfo",
                             "BundleID,ProductCode,Diamonds\n"
                             "EvA,special1,100\nEvB,special2,200\nEvC,special3,300\n"));
  platform::SpriteCollection::Get("ShopCollection")->GetSpriteIdByName("EvA");
  // The end is given in seconds from the test clock's present, and a negative number makes a
  // product that has already expired.
  auto product = [&](const char* id, int buys, int max, const char* cost, double expiresIn) {
    return ShopProductInfo(
        Json{{"product_type", "special_bundle"},
             {"uuid", id},
             {"item_type", "special_bundle"},
             {"item_id", id},
             {"cost_type", cost},
             {"cost_iap_id", "special1"},
             {"buy_count", buys},
             {"max_buy_count", max},
             {"expire_time", ZVTime::currentTimeUTC().AddSeconds(expiresIn).ToString("s")}});
  };
  platform::GameObject* host = platform::GameObject::Create("Host");
  made_.push_back(host);
  PortableShopSectionBundleImageScript* block = PortableShopSectionBundleImageScript::Build(host);
  // Given out of order on purpose: sold out, open, open, expired. The document lists EvA, EvB,
  // EvC; EvA is sold out and drops to the end, which gives EvB, EvC, EvA.
  block->Init({product("EvA", 2, 2, "iap", 3600), product("EvC", 0, 3, "iap", 3600),
               product("EvB", 0, 1, "free", 30), product("EvGone", 0, 1, "iap", -5)});
  ASSERT_TRUE(block->isShowing) << "its art ships with the game";
  ASSERT_EQ(block->shopListItems.size(), 3u) << "the expired product gets no row";
  std::vector<std::string> order;
  for (const auto& row : block->shopListItems) order.push_back(row->productInfo.itemID());
  EXPECT_EQ(order, (std::vector<std::string>{"EvB", "EvC", "EvA"}))
      << "purchasable first, then the document's order";
  // The last row is EvA with two of two bought, so its bar is full and the sold-out mark takes the
  // place of the buy button.
  PortableShopProductListItemScript* soldOut = block->shopListItems[2].Get();
  EXPECT_TRUE(soldOut->soldOutHolder->activeSelf());
  EXPECT_FALSE(soldOut->buyButtonHolder->activeSelf());
  EXPECT_FLOAT_EQ(soldOut->ProgressFill(), 1.0f);
  EXPECT_EQ(soldOut->progressBarText->GetText(), "2/2");
  EXPECT_EQ(block->shopListItems[0]->costScript->Text(), PanelKit::L("FREE"));

  // No time has passed yet, so this check must hide nothing; it shows that the next one hides the
  // row because of the clock.
  block->RunBundleExpirationCheck();
  EXPECT_TRUE(block->shopListItems[0]->gameObject()->activeSelf());
  // EvB had 30 seconds and the others 3600, so after 31 it alone has run out and the block still
  // counts as showing.
  Advance(31);
  block->RunBundleExpirationCheck();
  EXPECT_FALSE(block->shopListItems[0]->gameObject()->activeSelf()) << "the free bundle ran out";
  EXPECT_TRUE(block->HasAnyBundlesShowing());
  // Makes 3631 seconds in all, past the end of the remaining two.
  Advance(3600);
  block->RunBundleExpirationCheck();
  EXPECT_FALSE(block->HasAnyBundlesShowing()) << "the host shows its empty display";
}

// A row's bar: the fill rectangle scaled across by the share bought and its sliced bar fitted to
// it, drawn from the bar's left end over exactly that share, nothing for none bought; a buy
// while the row is shown grows it.
TEST_F(ShopWidgetsTest, ThePortableShopRowsBarFillsTheShareBoughtFromItsLeftEnd) {
  auto* bundles = platform::GameObject::Create("Bundles")->AddComponent<ShopBundleModel>();
  made_.push_back(bundles->gameObject());
  bundles->allShopBundleInfo.clear();
  bundles->allParsedShopBundleInfo.clear();
  bundles->LoadDocument(
      InfoDocs::ParseInfoDoc("ShopBundleInfo", "BundleID,ProductCode,Diamonds\nEvA,special1,100\n"));
  platform::GameObject* host = platform::GameObject::Create("Host");
  made_.push_back(host);
  PortableShopProductListItemScript* row = PortableShopProductListItemScript::Build(host);
  ASSERT_NE(row->progressBarFillObj.Get(), nullptr);
  ASSERT_NE(row->progressBarFillAdjustor.Get(), nullptr);
  platform::Sprite* bar = row->progressBarFillObj->GetComponent<platform::Sprite>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->type, platform::SpriteType::Sliced);
  EXPECT_EQ(row->progressBarFillAdjustor->attachedSprite.Get(), bar);
  // Measured before the first Init. The shares below are taken of this width.
  const float full = row->progressBarFillObj->width();
  // With a width of zero the size comparisons below would hold whatever the row did.
  ASSERT_GT(full, 0);
  struct Case {
    int buys, max;
    float share;
  };
  // The last pair has no limit: the share is expected to be 0, so a limit of 0 must not end up as
  // a divisor.
  const Case cases[] = {{0, 3, 0}, {1, 3, 1.0f / 3}, {2, 3, 2.0f / 3}, {3, 3, 1}, {0, 0, 0}};
  float left = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.buys) + "/" + std::to_string(c.max));
    ShopProductInfo product(Json{{"product_type", "special_bundle"},
                                 {"uuid", "EvA"},
                                 {"item_type", "special_bundle"},
                                 {"item_id", "EvA"},
                                 {"cost_type", "iap"},
                                 {"cost_iap_id", "special1"},
                                 {"buy_count", c.buys},
                                 {"max_buy_count", c.max},
                                 {"expire_time", ZVTime::currentTimeUTC().AddHours(1).ToString("s")}});
    row->Init(&product);
    EXPECT_FLOAT_EQ(row->progressBarFillObj->transform()->localScale().x, c.share);
    EXPECT_NEAR(bar->WorldSize().x, full * c.share, 1e-4f);
    EXPECT_NEAR(bar->WorldSize().y, row->progressBarFillObj->height(), 1e-4f) << "its height kept";
    // With nothing bought the bar has no width, so its left end isn't compared.
    if (c.share > 0) {
      // The centre less half the width is the left end. The case of one in three is the first with
      // a visible bar and sets the mark; two and three of three must then start from the same
      // place.
      const float at = bar->WorldCentre().x - bar->WorldSize().x / 2;
      if (c.buys == 1) left = at;
      EXPECT_NEAR(at, left, 1e-4f) << "grown from the same left end";
      // The sliced bar keeps the full width in pixels while the parent's scale narrows it, so at a
      // third the dimensions are still those of a full bar.
      EXPECT_NEAR(bar->dimensions.x, full * platform::Sprite::kPixelsPerUnit, 1e-2f)
          << "the sliced bar is the rectangle's, the scale narrows it";
    }
  }
  // Bought once more while shown.
  row->productInfo.buyCount = 1;
  row->productInfo.maxBuyCount = 4;
  row->RefreshInfoUI();
  EXPECT_NEAR(bar->WorldSize().x, full / 4, 1e-4f);
}

// A bundle meant for the souls hides while they are locked, one meant for a holiday event while
// none runs; a bundle without either flag always shows.
TEST_F(ShopWidgetsTest, ABundleHidesWhileWhatItIsMeantForIsLocked) {
  // Keeps both sets of hooks as they are now, since the cases replace a function in each; Restore
  // at the end puts them back.
  testing_support::HookSnapshot<ShopHooks, WelcomeBackHooks> hooks;
  auto* bundles = platform::GameObject::Create("Bundles")->AddComponent<ShopBundleModel>();
  made_.push_back(bundles->gameObject());
  bundles->allShopBundleInfo.clear();
  bundles->allParsedShopBundleInfo.clear();
  bundles->LoadDocument(InfoDocs::ParseInfoDoc(
      "ShopBundleInfo",
      "BundleID,ProductCode,Diamonds,HideIfGorakSoulsIsLocked,HideIfHolidayEventIsNotActive\n"
      "Plain,special1,100,FALSE,FALSE\nSouls,special2,100,TRUE,FALSE\n"
      "Event,special3,100,FALSE,TRUE\n"));
  platform::GameObject* go = platform::Templates::Instantiate("Prefabs/ShopProductBundlePrefab");
  ASSERT_NE(go, nullptr);
  made_.push_back(go);
  auto* tile = dynamic_cast<ShopProductBundleScript*>(go->GetComponent<ShopProductScript>());
  ASSERT_NE(tile, nullptr);
  struct Case {
    const char* bundle;
    bool soulsUnlocked, eventRunning, hidden;
  };
  // The two conditions are crossed: Souls stays hidden though an event runs, and Event stays
  // hidden though the souls are unlocked. A bundle must therefore follow its own flag and not
  // either of them.
  const Case cases[] = {
      {"Plain", false, false, false}, {"Souls", false, true, true}, {"Souls", true, false, false},
      {"Event", true, false, true},   {"Event", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.bundle) + (c.soulsUnlocked ? " souls" : "") +
                 (c.eventRunning ? " event" : ""));
    // The flag is copied into the function, so the hook doesn't depend on the case it came from.
    // Both hooks are set before Init, which may already ask them.
    ShopHooks::Get().isGorakSoulsEnabled = [on = c.soulsUnlocked] { return on; };
    WelcomeBackHooks::Get().isHolidayEventRunning = [on = c.eventRunning] { return on; };
    tile->Init(ShopProductInfo(
        Json{{"product_type", "special_bundle"}, {"uuid", c.bundle}, {"item_type", "special_bundle"},
             {"item_id", c.bundle}, {"cost_type", "iap"}, {"cost_iap_id", "special1"},
             {"max_buy_count", 1},
             {"expire_time", ZVTime::currentTimeUTC().AddDays(1).ToString("s")}}));
    ASSERT_NE(tile->shopBundleInfo, nullptr);
    EXPECT_EQ(tile->ShouldHideBundle(), c.hidden);
  }
  hooks.Restore();
}

// A tile checks once a second whether it may show again. A bundle without an end is a standing
// offer: hidden while the souls are locked it stays hidden and quiet, also under the next list
// (which draws every tile again); a faulty end is told once per list, not every second; a bundle
// with an end shows again once the souls unlock; a sold-out one leaves when the server says so.
TEST_F(ShopWidgetsTest, AHiddenBundleTileWaitsQuietlyAndShowsAgainWhenItMay) {
  testing_support::HookSnapshot<ShopHooks> hooks;
  // Kept because the cases overwrite this static server variable; it is put back after the loop.
  const bool removeSoldOut = ServerVarsModel::removeShopBundleAfterPurchased;
  auto* bundles = platform::GameObject::Create("Bundles")->AddComponent<ShopBundleModel>();
  made_.push_back(bundles->gameObject());
  bundles->allShopBundleInfo.clear();
  bundles->allParsedShopBundleInfo.clear();
  bundles->LoadDocument(InfoDocs::ParseInfoDoc(
      "ShopBundleInfo",
      "BundleID,ProductCode,Diamonds,HideIfGorakSoulsIsLocked\n"
      "Souls,special5,300,TRUE\nPlain,special1,100,FALSE\n"));
  // The bundles' pictures, as drawings the game ships: a tile without one never shows.
  for (const char* picture : {"Souls", "Plain"})
    platform::SpriteCollection::Get("ShopCollection")->GetSpriteIdByName(picture);
  // Has to outlive the cases, which hold pointers into its text.
  const std::string tomorrow = ZVTime::currentTimeUTC().AddDays(1).ToString("s");
  struct Case {
    const char* what;
    const char* bundle;
    const char* expire;  // none: the product has no end
    int buys, max;
    bool removeSoldOut;
    // The first is the state after a minute of checks with the souls locked, the second after one
    // check with them unlocked.
    bool hiddenWhileLocked, shownOnceUnlocked;
    int errorsPerList;
  };
  // The three Souls offers differ in their end alone: none, tomorrow, or text that is no date.
  // Just the one with a readable end comes back after the unlock. Plain doesn't care about the
  // souls; it is bought out at one of one, so removeSoldOut decides, and the unlock changes
  // nothing for it.
  const Case cases[] = {
      {"a standing offer", "Souls", nullptr, 0, 3, false, true, false, 0},
      {"an offer with an end", "Souls", tomorrow.c_str(), 0, 3, false, true, true, 0},
      {"an end that is no date", "Souls", "soon", 0, 3, false, true, false, 1},
      {"sold out, kept", "Plain", tomorrow.c_str(), 1, 1, false, false, true, 0},
      {"sold out, removed", "Plain", tomorrow.c_str(), 1, 1, true, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ServerVarsModel::removeShopBundleAfterPurchased = c.removeSoldOut;
    // A new tile per case, so that no hidden state or reported end carries over from the case
    // before.
    platform::GameObject* go = platform::Templates::Instantiate("Prefabs/ShopProductBundlePrefab");
    ASSERT_NE(go, nullptr);
    made_.push_back(go);
    auto* tile = dynamic_cast<ShopProductBundleScript*>(go->GetComponent<ShopProductScript>());
    ASSERT_NE(tile, nullptr);
    Json product{{"product_type", "special_bundle"}, {"uuid", c.bundle},
                 {"item_type", "special_bundle"},   {"item_id", c.bundle},
                 {"cost_type", "iap"},              {"cost_iap_id", "special5"},
                 {"buy_count", c.buys},             {"max_buy_count", c.max}};
    if (c.expire) product["expire_time"] = c.expire;
    bool unlocked = false;
    // Captured by reference, unlike in the test above: setting `unlocked` later changes the hook's
    // answer without a new Init.
    ShopHooks::Get().isGorakSoulsEnabled = [&unlocked] { return unlocked; };
    testing_support::LogCapture logs;
    auto errors = [&] {
      int n = 0;
      for (const auto& e : logs.Entries()) {
        // Each matching entry adds 1. Other messages, and lower levels, are left out of the count.
        n += e.level == platform::LogLevel::Error &&
             e.message.find("expiration time") != std::string::npos;
      }
      return n;
    };
    // Two lists while the souls are locked, each followed by a minute of checks.
    for (int list = 1; list <= 2; ++list) {
      tile->Init(ShopProductInfo(product));
      // The loop is called directly, once for each second of a minute; the test clock itself
      // doesn't move, so tomorrow's end stays ahead.
      for (int second = 0; second < 60; ++second) tile->RunUpdateLoop();
      EXPECT_EQ(!tile->IsShown(), c.hiddenWhileLocked) << "list " << list;
      // The capture runs over both lists, so the expected number grows with them: the unreadable
      // end gives 1 after the first list and 2 after the second, where an error per check would
      // give 60 and 120.
      EXPECT_EQ(errors(), c.errorsPerList * list) << "list " << list;
    }
    unlocked = true;
    // A single check without a new list has to be enough to show the tile again.
    tile->RunUpdateLoop();
    EXPECT_EQ(tile->IsShown(), c.shownOnceUnlocked);
  }
  ServerVarsModel::removeShopBundleAfterPurchased = removeSoldOut;
  hooks.Restore();
}

// A bundle tile's value badge shows the list's value however it is sent, and goes with it.
TEST_F(ShopWidgetsTest, ABundleTilesValueBadgeFollowsTheList) {
  auto* bundles = platform::GameObject::Create("Bundles")->AddComponent<ShopBundleModel>();
  made_.push_back(bundles->gameObject());
  bundles->allShopBundleInfo.clear();
  bundles->allParsedShopBundleInfo.clear();
  bundles->LoadDocument(InfoDocs::ParseInfoDoc("ShopBundleInfo", "BundleID,ProductCode,Diamonds\nPlain,special1,100\n"));
  platform::GameObject* go = platform::Templates::Instantiate("Prefabs/ShopProductBundlePrefab");
  ASSERT_NE(go, nullptr);
  made_.push_back(go);
  auto* tile = dynamic_cast<ShopProductBundleScript*>(go->GetComponent<ShopProductScript>());
  ASSERT_NE(tile, nullptr);
  struct Case {
    const char* what;
    Json value;  // null: none sent
    const char* amount;
  };
  // A number and a text both gain the "x" in front, and the text keeps its decimals. The case
  // without a value comes last, so the tile has to lose a badge it was just showing.
  const Case cases[] = {
      {"a number", 300, "x300"}, {"a text", "2.5", "x2.5"}, {"none", nullptr, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Json product{{"product_type", "special_bundle"}, {"uuid", "Plain"}, {"item_type", "special_bundle"},
                 {"item_id", "Plain"}, {"cost_type", "iap"}, {"cost_iap_id", "special1"}};
    // For the last case the key is left out altogether rather than sent as null.
    if (!c.value.is_null()) product["product_value"] = c.value;
    tile->Init(ShopProductInfo(product));
    EXPECT_EQ(tile->valueTextAmount->GetText(), c.amount);
    EXPECT_EQ(tile->valueText->gameObject()->activeSelf(), !c.value.is_null());
  }
}

}  // namespace
