// The section of daily deliveries sold as pairs: one two-tab row per bundle group of two, the
// section and its purchased copy shown by how far the rows' deliveries have come, the tab a row
// opens on, the pages' colours, pictures' diamonds and marks, and a bought-out bundle that the
// server takes away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/InfoDocs.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/Templates.h"
#include "player/model/PlayerModelTestFixture.h"
#include "server/ServerVarsModel.h"
#include "shop/DailyDeliveryModel.h"
#include "shop/ShopBundleModel.h"
#include "shop/VIPModel.h"
#include "shop/ui/ShopCostScript.h"
#include "shop/ui/ShopDailyDeliverySectionScript.h"
#include "shop/ui/ShopProductDailyDeliveryMultiTabItem.h"
#include "shop/ui/ShopProductDailyDeliveryMultiTabScript.h"
#include "testing/LogCapture.h"
#include "ui/PageSwitcher.h"
#include "ui/PanelTab.h"
#include "ui/RichTextLabel.h"

namespace {

using Json = platform::Json;

// The fixture puts the bundle, delivery and VIP models on top of the player fixture, so a section
// made in a test finds its data through them. The tests lean on the small table loaded in SetUp:
// PairA and PairB share a group of two, the Tri bundles make a group of three, and Single has a
// delivery but no group.
class ShopDailyDeliverySectionTest : public player_test::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    bundles = platform::GameObject::Create("Bundles")->AddComponent<ShopBundleModel>();
    // Both lists are emptied first, so the bundles the tests look up come from the table below.
    // "Unknown" in the first test counts on having no record here.
    bundles->allShopBundleInfo.clear();
    bundles->allParsedShopBundleInfo.clear();
    // PairB's BgColor is left blank on purpose: the colour test needs one bundle with a colour and
    // one without. PairA's #336699 reads as 0.2, 0.4, 0.6.
    bundles->LoadDocument(InfoDocs::ParseInfoDoc(
        "ShopBundleInfo",
        "BundleID,ProductCode,BundleGroup,TabOrder,DailyDeliveryID,BgColor\n"
        "PairA,dailydelivery0,Pair,0,DA,#336699\nPairB,dailydelivery1,Pair,1,DB,\n"
        "Tri1,special1,Tri,0,,\nTri2,special2,Tri,1,,\nTri3,special3,Tri,2,,\n"
        "Single,dailydelivery2,,-1,DS,\n"));
    deliveries = platform::GameObject::Create("Deliveries")->AddComponent<DailyDeliveryModel>();
    vip = platform::GameObject::Create("Vip")->AddComponent<VIPModel>();
    // The server variable is static and outlives the fixture, so its value is kept here and put
    // back in TearDown. Otherwise the bought-out test would change the tests that run after it.
    removeWas = ServerVarsModel::removeShopBundleAfterPurchased;
  }
  void TearDown() override {
    ServerVarsModel::removeShopBundleAfterPurchased = removeWas;
    // The widgets go before the models they were drawn from, and the models go in the reverse of
    // the order SetUp made them.
    for (platform::GameObject* go : made_) platform::GameObject::DestroyImmediate(go);
    for (platform::Component* c : std::vector<platform::Component*>{vip, deliveries, bundles})
      platform::GameObject::DestroyImmediate(c->gameObject());
    PlayerFixture::TearDown();
  }
  // Makes a section from its prefab and hands it to made_, so TearDown destroys it even when the
  // test stops early. A function that returns a value cannot use the ASSERT macros, so a failure
  // is recorded with EXPECT and comes back as null; callers assert on the result before using it.
  ShopDailyDeliverySectionScript* MakeSection(const char* prefab = "ShopSectionDailyDeliveryPrefab") {
    platform::GameObject* go = platform::Templates::Instantiate(std::string("Prefabs/") + prefab);
    EXPECT_NE(go, nullptr);
    if (go == nullptr) return nullptr;
    made_.push_back(go);
    auto* section = dynamic_cast<ShopDailyDeliverySectionScript*>(go->GetComponent<ShopSectionScript>());
    EXPECT_NE(section, nullptr);
    return section;
  }
  // One product entry as the server lists it. The item_id must match a BundleID of the table for
  // the row to find its group. By default none of one purchase is used up; Product("PairA", 1, 1)
  // is a bundle already bought out.
  static Json Product(const std::string& id, int buys = 0, int max = 1) {
    return {{"product_type", "daily_delivery_bundle"},
            {"uuid", "bundle_" + id},
            {"item_type", "special_bundle"},
            {"item_id", id},
            {"cost_type", "iap"},
            {"cost_iap_id", "dailydelivery0"},
            {"buy_count", buys},
            {"max_buy_count", max}};
  }
  // The section document given to Init. The row template can be replaced, which the last test uses
  // to pass one that the section does not accept.
  static Json Section(Json products,
                      const char* rowTemplate = ShopDailyDeliverySectionScript::kRowTemplate) {
    return {{"title", "SHOP_SECTION_DAILY_DELIVERY"},
            {"product_prefab", rowTemplate},
            {"products", std::move(products)}};
  }
  // A seven-day schedule of the delivery `id`, its day 1 paying `dayOne`.
  void Schedule(const std::string& id, bool delivering, int index = -1,
                const std::string& dayOne = "Diamonds:100") {
    // Days are keyed "0" to "6", so day 1 is the second day. Day 0 pays 40 diamonds whatever the
    // arguments, which is why the picture test expects 40 on the left in all its cases.
    Json days = Json::object();
    for (int d = 0; d < 7; ++d) days[std::to_string(d)] = d == 1 ? dayOne : "Diamonds:40;SkillPoint:1";
    DailyDeliveryBundleInfo info = DailyDeliveryBundleInfo::ParseScheduleDict(days);
    info.IsDeliveringNow = delivering;
    info.DeliveryIndex = index;
    // Assigning by key replaces an earlier schedule, so a loop over cases can call this again for
    // the same delivery. The tests do so before Init, which draws the section from the state it
    // finds.
    deliveries->dailyDeliveryBundles[id] = info;
  }

  ShopBundleModel* bundles = nullptr;
  DailyDeliveryModel* deliveries = nullptr;
  VIPModel* vip = nullptr;
  bool removeWas = false;
  std::vector<platform::GameObject*> made_;
};

// Groups are formed from the bundle records, not from neighbours in the product list. A group
// counts when exactly two of its bundles are listed: one of a pair, or all of three, gives no row.
TEST_F(ShopDailyDeliverySectionTest, EachGroupOfTwoBecomesOneRowInTheBundlesTabOrder) {
  struct Case {
    const char* name;
    Json products;
    size_t rows;
  };
  // The second and fourth cases check that the list's order does not matter. PairB comes first in
  // one and strangers stand between the two in the other, yet TabOrder 0 and 1 put PairA on the
  // first tab both times.
  const Case cases[] = {
      {"one bundle of a pair", Json::array({Product("PairA")}), 0},
      {"a pair, the second tab first in the list", Json::array({Product("PairB"), Product("PairA")}), 1},
      {"a group of three", Json::array({Product("Tri1"), Product("Tri2"), Product("Tri3")}), 0},
      {"a pair beside a bundle sold alone and one without a record",
       Json::array({Product("Single"), Product("PairA"), Product("Unknown"), Product("PairB")}), 1},
      {"no products", Json::array(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShopDailyDeliverySectionScript* section = MakeSection();
    ASSERT_NE(section, nullptr);
    section->Init(Section(c.products));
    ASSERT_EQ(section->Rows().size(), c.rows);
    EXPECT_EQ(section->IsShown(), c.rows > 0) << "a section without a row hides";
    // Without a row there is nothing at index 0 to look at, so the remaining checks are skipped.
    if (c.rows == 0) continue;
    const ShopProductDailyDeliveryMultiTabScript* row = section->Rows()[0];
    EXPECT_EQ(row->tab1->productInfo.itemID(), "PairA");
    EXPECT_EQ(row->tab2->productInfo.itemID(), "PairB");
    // The shop lists the shown page only.
    std::vector<ShopProductScript*> shown;
    for (ShopProductScript* page : section->ShopProductScriptList())
      if (page->IsShown()) shown.push_back(page);
    EXPECT_EQ(shown.size(), 1u);
  }
}

// Three lists are given to one section in turn, to check that a new list updates a row in place
// and that a row whose pair has gone is removed along with its product objects.
TEST_F(ShopDailyDeliverySectionTest, ARowStaysFromOneSyncToTheNextAndGoesWithItsPair) {
  ShopDailyDeliverySectionScript* section = MakeSection();
  ASSERT_NE(section, nullptr);
  section->Init(Section(Json::array({Product("PairA"), Product("PairB")})));
  ASSERT_EQ(section->Rows().size(), 1u);
  ShopProductDailyDeliveryMultiTabScript* row = section->Rows()[0];
  // The same pair comes back in the other order with PairB's limit raised from 1 to 2. The row
  // must be the same object, with PairB still on the second tab and the new limit in its record.
  section->Init(Section(Json::array({Product("PairB", 0, 2), Product("PairA")})));
  ASSERT_EQ(section->Rows().size(), 1u);
  EXPECT_EQ(section->Rows()[0], row) << "the same widget for the same pair";
  EXPECT_EQ(row->tab2->productInfo.maxBuyCount, 2) << "the record follows the new list";
  section->Init(
      Section(Json::array({Product("PairA"), Product("Tri1"), Product("Tri2"), Product("Tri3")})));
  // One engine step passes before the checks, so the row has to be gone by the next step rather
  // than at the moment Init returns.
  engine_.Step();
  EXPECT_TRUE(section->Rows().empty()) << "the pair left the list, and a group of three shows none";
  EXPECT_TRUE(section->shopProductObj.empty());
  EXPECT_FALSE(section->IsShown());
}

TEST_F(ShopDailyDeliverySectionTest, TheRowOpensOnTheDeliveringTabElseByVipLevel) {
  struct Case {
    const char* name;
    bool first, second;
    int vipLevel;
    int page;
    bool shown, purchasedShown;
  };
  // When exactly one delivery is under way its tab wins and the VIP level is ignored, as in the
  // first case with level 6. With both or neither under way the level decides: 0 and 1 open the
  // first tab, 2 and 3 the second.
  const Case cases[] = {
      {"only the first delivering, even at VIP 6", true, false, 6, 0, true, false},
      {"only the second delivering", false, true, 0, 1, true, false},
      {"neither, VIP 2", false, false, 2, 1, true, false},
      {"neither, VIP 1", false, false, 1, 0, true, false},
      {"both, VIP 0", true, true, 0, 0, false, true},
      {"both, VIP 3", true, true, 3, 1, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Schedule("DA", c.first);
    Schedule("DB", c.second);
    vip->VIPLevel = c.vipLevel;
    ShopDailyDeliverySectionScript* section = MakeSection();
    // Both variants get the same products, and in each case exactly one of them shows: the
    // purchased copy once both deliveries are under way, the ordinary section until then.
    ShopDailyDeliverySectionScript* purchased =
        MakeSection("ShopSectionDailyDeliveryPurchasedPrefab");
    ASSERT_TRUE(section && purchased);
    // The test never sets this flag, so it must come from the prefab.
    EXPECT_TRUE(purchased->purchasedVariant);
    for (ShopDailyDeliverySectionScript* s : {section, purchased})
      s->Init(Section(Json::array({Product("PairA"), Product("PairB")})));
    ASSERT_EQ(section->Rows().size(), 1u);
    // The row is built even when both deliveries are under way; it is then merely not visible, so
    // its page and tabs can still be checked.
    const ShopProductDailyDeliveryMultiTabScript* row = section->Rows()[0];
    EXPECT_EQ(row->pageSwitcher->ActiveIndex(), c.page);
    EXPECT_EQ(row->tab1->gameObject()->activeSelf(), c.page == 0);
    EXPECT_EQ(row->tab2->gameObject()->activeSelf(), c.page == 1);
    EXPECT_EQ(row->IsVisible(), !(c.first && c.second));
    EXPECT_EQ(section->IsShown(), c.shown);
    EXPECT_EQ(purchased->IsShown(), c.purchasedShown);
    // A page being delivered shows it is bought, whatever its buy count says.
    EXPECT_EQ(row->tab1->costScript->soldOut, c.first);
    EXPECT_EQ(row->tab2->costScript->soldOut, c.second);
  }
}

TEST_F(ShopDailyDeliverySectionTest, ThePicturesShowTheFirstTwoDaysDiamondsAndTheDeliverysMarks) {
  struct Case {
    const char* name;
    std::string dayOne;
    bool delivering;
    int index;
    std::string right;
    bool leftMark, rightMark;
  };
  // Diamond pieces of a day are summed and other rewards left out: 50 + 25 gives 75, and a day of
  // skill points alone gives 0. A delivery at index 3 has passed the first picture's mark but not
  // the second's, while index 7 sets both.
  const Case cases[] = {
      {"two diamond pieces add up", "Diamonds:50;Diamonds:25;SkillPoint:3", false, -1, "75", false, false},
      {"under way", "Diamonds:10", true, 3, "10", true, false},
      {"every day handed out", "SkillPoint:2", true, 7, "0", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Schedule("DA", c.delivering, c.index, c.dayOne);
    Schedule("DB", false);
    ShopDailyDeliverySectionScript* section = MakeSection();
    ASSERT_NE(section, nullptr);
    section->Init(Section(Json::array({Product("PairA"), Product("PairB")})));
    ASSERT_EQ(section->Rows().size(), 1u);
    const ShopProductDailyDeliveryMultiTabItem* page = section->Rows()[0]->tab1.Get();
    // rfind with position 0 tests for a prefix. The space after the number matters: without it
    // "40" would also accept a title starting with "400".
    EXPECT_EQ(page->leftImageTitle->GetText().rfind("40 ", 0), 0u) << page->leftImageTitle->GetText();
    EXPECT_EQ(page->rightImageTitle->GetText().rfind(c.right + " ", 0), 0u)
        << page->rightImageTitle->GetText();
    const std::string mark = "<sprite name=correct_check>";
    EXPECT_EQ(page->leftImageSubTitle->GetText().find(mark) != std::string::npos, c.leftMark);
    EXPECT_EQ(page->rightImageSubTitle->GetText().find(mark) != std::string::npos, c.rightMark);
  }
  // The schedule left by the last case has days 0 to 6, so 7 and -1 lie just outside it on either
  // side. Both must give 0 diamonds instead of failing.
  const DailyDeliveryBundleInfo& schedule = deliveries->dailyDeliveryBundles["DA"];
  EXPECT_EQ(ShopProductDailyDeliveryMultiTabItem::GetDiamondRewardOnGivenDay(schedule, 7), 0)
      << "past the last day";
  EXPECT_EQ(ShopProductDailyDeliveryMultiTabItem::GetDiamondRewardOnGivenDay(schedule, -1), 0);
}

TEST_F(ShopDailyDeliverySectionTest, TheBundlesColourTintsItsPageAndTabAndAnUnsetOneKeepsTheLayouts) {
  Schedule("DA", false);
  Schedule("DB", false);
  ShopDailyDeliverySectionScript* section = MakeSection();
  ASSERT_NE(section, nullptr);
  section->Init(Section(Json::array({Product("PairA"), Product("PairB")})));
  ASSERT_EQ(section->Rows().size(), 1u);
  const ShopProductDailyDeliveryMultiTabScript* row = section->Rows()[0];
  const platform::Color set = bundles->GetShopBundleInfo("PairA", false)->BgColor;
  EXPECT_EQ(row->tab1->mainBG->color, set);
  EXPECT_EQ(row->tab1->leftImageTitle->label()->color, set);
  EXPECT_EQ(row->pageTab1->activeColor, set);
  const platform::Color dark = ShopProductDailyDeliveryMultiTabScript::Darkened(set);
  EXPECT_EQ(row->pageTab1->inactiveColor, dark);
  // Each colour channel falls to four fifths, so PairA's red goes from 0.2 to 0.16.
  EXPECT_NEAR(dark.r, set.r * 0.8f, 1e-6);
  // Alpha moves the other way, a fifth of the distance towards opaque: 0.5 becomes 0.5 + 0.2 * 0.5
  // = 0.6. Scaling all four channels alike would give 0.4 and fail here.
  EXPECT_NEAR(ShopProductDailyDeliveryMultiTabScript::Darkened({1, 1, 1, 0.5f}).a, 0.6f, 1e-6);
  // The second bundle's colour is (0, 0, 0, 0): its page and tab keep what the layout gave them.
  platform::GameObject* fresh = platform::Templates::Instantiate(
      std::string("Prefabs/") + ShopDailyDeliverySectionScript::kRowTemplate);
  // This row is never given a product, so it still has the layout's own colours to compare the
  // second tab with.
  ASSERT_NE(fresh, nullptr);
  made_.push_back(fresh);
  const auto* layoutRow = fresh->GetComponent<ShopProductDailyDeliveryMultiTabScript>();
  EXPECT_EQ(row->tab2->mainBG->color, layoutRow->tab2->mainBG->color);
  EXPECT_EQ(row->pageTab2->activeColor, layoutRow->pageTab2->activeColor);
  EXPECT_FALSE(ShopProductDailyDeliveryMultiTabItem::IsColorSet({0, 0, 0, 0}));
  // Unset means that all four channels are zero. Black with even a trace of alpha counts as a
  // colour that was chosen.
  EXPECT_TRUE(ShopProductDailyDeliveryMultiTabItem::IsColorSet({0, 0, 0, 0.01f}));
}

// The same bought-out bundle is drawn under both settings of the server variable. Its colour is
// applied either way, but once bundles are taken away the page has no title and does not show sold
// out.
TEST_F(ShopDailyDeliverySectionTest, ABoughtOutBundleKeepsOnlyItsColoursWhenTheServerTakesItAway) {
  Schedule("DA", false);
  Schedule("DB", false);
  for (bool remove : {false, true}) {
    SCOPED_TRACE(remove ? "taken away" : "kept");
    // Set before Init, because the page decides what to draw while the section is being
    // initialised.
    ServerVarsModel::removeShopBundleAfterPurchased = remove;
    ShopDailyDeliverySectionScript* section = MakeSection();
    ASSERT_NE(section, nullptr);
    // Neither delivery is under way, so the sold-out mark can come only from PairA's count of 1
    // out of 1, not from the delivery as in the tab test.
    section->Init(Section(Json::array({Product("PairA", 1, 1), Product("PairB")})));
    ASSERT_EQ(section->Rows().size(), 1u);
    const ShopProductDailyDeliveryMultiTabItem* page = section->Rows()[0]->tab1.Get();
    EXPECT_EQ(page->mainBG->color, bundles->GetShopBundleInfo("PairA", false)->BgColor);
    EXPECT_EQ(page->mainTitle->GetText().empty(), remove);
    EXPECT_EQ(page->costScript->soldOut, !remove) << "kept, it shows sold out";
  }
}

TEST_F(ShopDailyDeliverySectionTest, AnotherRowTemplateIsRefusedAndBuildsNothing) {
  // The capture exists before the section does, so the message written during Init is caught.
  testing_support::LogCapture logs;
  ShopDailyDeliverySectionScript* section = MakeSection();
  ASSERT_NE(section, nullptr);
  // The name belongs to a real product template of the shop, so the refusal is about the kind of
  // script the row needs and not about a missing prefab.
  section->Init(Section(Json::array({Product("PairA"), Product("PairB")}), "ShopProductBundlePrefab"));
  EXPECT_TRUE(section->Rows().empty());
  EXPECT_TRUE(logs.Contains("ShopDailyDeliverySectionScript expects "
                            "ShopProductDailyDeliveryMultiTabScript as product. Double check the "
                            "ShopInfo.json"));
  EXPECT_FALSE(section->IsShown());
}

}  // namespace
