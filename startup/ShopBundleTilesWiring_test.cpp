// The shop tab's bundle tiles in the loaded play scenes: a tile shows once it has its bundle's
// picture (the shipped drawing, else the downloaded shop picture filling its holder) and stays
// hidden, with the missing picture told, when there is none; a sold-out product's buy button
// takes the UI sheet's grey button drawing; a bundle's information panel lists no reward of none.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/ZVConst.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/net/Json.h"
#include "platform/services/Services.h"
#include "platform/services/TestStoreBilling.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "server/ServerLoadState.h"
#include "server/ServerRequestIdentity.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "shop/IAPModel.h"
#include "shop/ShopBundleModel.h"
#include "shop/ShopLayout.h"
#include "shop/ShopProductInfo.h"
#include "shop/ui/OfferPanels.h"
#include "shop/ui/ShopCostScript.h"
#include "shop/ui/ShopProductBundleScript.h"
#include "shop/ui/ShopSectionScript.h"
#include "shop/ui/ShopTabScript.h"
#include "startup/ShopPicturesTestSupport.h"
#include "platform/ui/RichText.h"
#include "shop/ui/ShopBundleInfoRows.h"
#include "startup/StartupTestSupport.h"
#include "testing/HookSnapshot.h"
#include "ui/MenuBar.h"
#include "ui/RichTextLabel.h"

namespace {

using Json = platform::Json;

Json Bundle(const std::string& id, int bought, int most) {
  return {{"product_type", "special_bundle"}, {"uuid", "tile_" + id}, {"item_type", "special_bundle"},
          {"item_id", id}, {"cost_type", "iap"}, {"cost_iap_id", "special1"},
          {"buy_count", bought}, {"max_buy_count", most}};
}

class ShopBundleTilesWiringTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    platform::Services::Install(
        std::make_unique<platform::TestStoreBilling>("test-store-key", "shop_tiles_pending"));
    ASSERT_TRUE(LoadRealScenes());
    ServerRequestIdentity::Get().accountPlayerID = [] { return std::string("tilesplayer01"); };
    ServerLoadState::Get().isPlayerRegistered = [] { return true; };
    engine.Step(2);
    bundles = ShopBundleModel::instance();
    ASSERT_NE(bundles, nullptr);
    ASSERT_TRUE(IAPModel::instance()->IsInitialized());
    MenuBar::instance()->SwitchTab(Tab::TabPerk, false);
    engine.RunFor(1, 0.05);
  }
  void TearDown() override {
    if (bundles != nullptr) {
      for (const std::string& id : added_) bundles->allShopBundleInfo.erase(id);
    }
    identity_.Restore();
    StartupTest::TearDown();
  }
  // A copy of the game's own record under another id, with `change` made to it.
  template <typename Change>
  void AddRecord(const std::string& from, const std::string& id, Change change) {
    auto original = bundles->GetShopBundleInfo(from, true);
    ASSERT_NE(original, nullptr);
    auto copy = std::make_shared<ShopBundleInfo>(*original);
    copy->BundleID = id;
    change(*copy);
    bundles->allShopBundleInfo[id] = copy;
    added_.push_back(id);
  }
  // Sends the shop list with these special bundles and gives the tab time to draw them.
  void List(const Json& products) {
    ShopLayout::instance()->ShopListCallbackHandler(
        ServerResponse(Json{{"section_special_bundle", {{"products", products}}}}));
    engine.RunFor(1, 0.05);  // the downloads answer one a frame
  }
  static ShopProductBundleScript* Tile(const std::string& id) {
    ShopSectionScript* section = ShopTabScript::instance()->Section("section_special_bundle");
    if (section == nullptr) return nullptr;
    for (ShopProductScript* product : section->ShopProductScriptList()) {
      auto* tile = dynamic_cast<ShopProductBundleScript*>(product);
      if (tile != nullptr && tile->productInfo.itemID() == id) return tile;
    }
    return nullptr;
  }
  static ShopBundleInfoPanel* OpenInfoPanel() {
    return platform::GameObject::FindObjectOfType<ShopBundleInfoPanel>(false);
  }

  ShopBundleModel* bundles = nullptr;

 private:
  std::vector<std::string> added_;
  testing_support::HookSnapshot<ServerRequestIdentity, ServerLoadState> identity_;
};

TEST_F(ShopBundleTilesWiringTest, ATileShowsOnceItHasItsBundlesPicture) {
  startup_test::ShopDevicePictures pictures;
  // A drawing the game ships; without the art, a stand-in of that name.
  platform::SpriteCollection* shipped = platform::SpriteCollection::Get("ShopCollection");
  shipped->GetSpriteIdByName("StarterBundle");
  ASSERT_TRUE(shipped->HasFrame("StarterBundle"));
  for (const char* name : {"TileDownloadedArt", "TileMissingArt"})
    ASSERT_FALSE(shipped->HasFrame(name)) << name << " would not be downloaded";
  AddRecord("StarterBundle", "TileDownloaded", [](ShopBundleInfo& r) { r.BundleImageOverride = "TileDownloadedArt"; });
  AddRecord("StarterBundle", "TileMissing", [](ShopBundleInfo& r) { r.BundleImageOverride = "TileMissingArt"; });
  startup_test::ShopDevicePictures::Put("TileDownloadedArt", 40);
  logs.Clear();
  List(Json::array({Bundle("StarterBundle", 0, 1), Bundle("TileDownloaded", 0, 1), Bundle("TileMissing", 0, 1)}));
  struct Case {
    const char* bundle;
    const char* drawing;  // the shipped drawing shown, or null
    int width;            // of the downloaded picture, 0 for none
    bool shown;
  };
  const Case cases[] = {{"StarterBundle", "StarterBundle", 0, true},
                        {"TileDownloaded", nullptr, 40, true},
                        {"TileMissing", nullptr, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bundle);
    ShopProductBundleScript* tile = Tile(c.bundle);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->IsShown(), c.shown);
    EXPECT_EQ(tile->isShowing, c.shown);
    EXPECT_EQ(tile->didSetBundleArt, c.shown);
    platform::Sprite* drawing = tile->bundleArtSprite.Get();
    ASSERT_NE(drawing, nullptr);
    if (c.drawing != nullptr) {
      EXPECT_TRUE(drawing->gameObject()->activeSelf());
      EXPECT_EQ(drawing->spriteName(), c.drawing);
      EXPECT_EQ(tile->bundleArt, nullptr);
    }
    if (c.width > 0) {
      ASSERT_NE(tile->bundleArt, nullptr);
      EXPECT_EQ(tile->bundleArt->width, c.width);
      EXPECT_FALSE(drawing->gameObject()->activeSelf());
      platform::RectTransform* holder = tile->bundleArtHolder.Get();
      ASSERT_NE(holder, nullptr);
      ASSERT_EQ(holder->transform()->childCount(), 2) << "the drawing and the downloaded picture";
      auto* picture = holder->transform()->GetChild(1)->gameObject()->GetComponent<platform::Sprite>();
      ASSERT_NE(picture, nullptr);
      EXPECT_EQ(picture->texture, tile->bundleArt);
      EXPECT_EQ(picture->LocalSize().x, holder->size().x) << "it fills the holder";
      EXPECT_EQ(picture->LocalSize().y, holder->size().y);
    }
    EXPECT_EQ(logs.Contains(std::string("the picture ") + c.bundle + "Art could not be had"),
              !c.shown && c.drawing == nullptr);
  }
  // The hidden tile opens nothing, now or once its loop has run again.
  ShopProductBundleScript* missing = Tile("TileMissing");
  missing->TryShowBundleInfo({});
  engine.RunFor(2, 0.1);
  EXPECT_EQ(OpenInfoPanel(), nullptr);
  EXPECT_FALSE(missing->IsShown());
  // A tile with its picture opens its panel, with the downloaded picture.
  bool opened = false;
  Tile("TileDownloaded")->TryShowBundleInfo([&] { opened = true; });
  EXPECT_TRUE(opened);
  ShopBundleInfoPanel* panel = OpenInfoPanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->bundleSprite.Get(), nullptr);
  EXPECT_EQ(panel->bundleSprite->texture, Tile("TileDownloaded")->bundleArt);
}

TEST_F(ShopBundleTilesWiringTest, ASoldOutButtonIsTheGreyButtonDrawing) {
  // The drawing the game ships (the art's own test finds it drawn); without the art, a stand-in.
  platform::SpriteCollection* ui = platform::SpriteCollection::Get("UICollection");
  ui->GetSpriteIdByName(ZVConst::BUTTON_GRAY_SMALL);
  platform::SpriteCollection::Get("ShopCollection")->GetSpriteIdByName("StarterBundle");
  List(Json::array({Bundle("StarterBundle", 1, 1)}));
  ShopProductBundleScript* tile = Tile("StarterBundle");
  ASSERT_NE(tile, nullptr);
  ShopCostScript* cost = tile->costScript.Get();
  ASSERT_NE(cost, nullptr);
  platform::Sprite* button = cost->buttonSprite.Get();
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(cost->soldOut);
  EXPECT_EQ(button->collection(), ui);
  EXPECT_EQ(button->spriteName(), ZVConst::BUTTON_GRAY_SMALL);
  EXPECT_EQ(button->color, platform::Color::White()) << "drawn in its own grey";
  EXPECT_EQ(button->type, platform::SpriteType::Sliced);
  EXPECT_FLOAT_EQ(button->LocalSize().x, button->size.x) << "the button keeps its size";
  EXPECT_FLOAT_EQ(button->LocalSize().y, button->size.y);
  // Told twice, it stays the same button.
  cost->SetAsSoldOut();
  EXPECT_EQ(button->spriteName(), ZVConst::BUTTON_GRAY_SMALL);
  EXPECT_FLOAT_EQ(button->LocalSize().x, button->size.x);
}

// The shop tab keeps a product's tile from list to list: a product sold out, on sale again and
// sold out again shows the grey button, then its own button again (and takes presses), then the
// grey one.
TEST_F(ShopBundleTilesWiringTest, AReusedTileFollowsItsProductFromSoldOutToOnSale) {
  platform::SpriteCollection* ui = platform::SpriteCollection::Get("UICollection");
  ui->GetSpriteIdByName(ZVConst::BUTTON_GRAY_SMALL);
  platform::SpriteCollection::Get("ShopCollection")->GetSpriteIdByName("StarterBundle");
  List(Json::array({Bundle("StarterBundle", 0, 1)}));
  ShopProductBundleScript* first = Tile("StarterBundle");
  ASSERT_NE(first, nullptr);
  platform::Sprite* button = first->costScript->buttonSprite.Get();
  ASSERT_NE(button, nullptr);
  // The button as the template makes it.
  const platform::SpriteCollection* ownSheet = button->collection();
  const std::string ownFrame = button->spriteName();
  const platform::Color ownColor = button->color;
  const platform::SpriteType ownType = button->type;
  const std::string price = first->costScript->Text();
  ASSERT_NE(ownFrame, ZVConst::BUTTON_GRAY_SMALL);
  struct Step {
    int bought;
    bool soldOut;
  };
  const Step steps[] = {{1, true}, {0, false}, {1, true}, {0, false}};
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << "bought " << step.bought);
    List(Json::array({Bundle("StarterBundle", step.bought, 1)}));
    ShopProductBundleScript* tile = Tile("StarterBundle");
    ASSERT_EQ(tile, first) << "the tab keeps the product's tile";
    ShopCostScript* cost = tile->costScript.Get();
    EXPECT_EQ(cost->soldOut, step.soldOut);
    EXPECT_EQ(button->spriteName(), step.soldOut ? std::string(ZVConst::BUTTON_GRAY_SMALL) : ownFrame);
    EXPECT_EQ(button->collection(), step.soldOut ? ui : ownSheet);
    EXPECT_EQ(button->type, step.soldOut ? platform::SpriteType::Sliced : ownType);
    EXPECT_EQ(button->color, step.soldOut ? platform::Color::White() : ownColor);
    EXPECT_FLOAT_EQ(button->LocalSize().x, button->size.x) << "the button keeps its size";
    EXPECT_EQ(tile->button->interactable, !step.soldOut);
    EXPECT_EQ(cost->Text() == price, !step.soldOut) << cost->Text();
    EXPECT_TRUE(tile->IsShown());
  }
}

// The information panel lists what the bundle gives: a reward of none, a relic pack worth no
// relics (a new player, no least pack size) and a purchase without VIP points have no line.
TEST_F(ShopBundleTilesWiringTest, ABundlesPanelListsNoRewardOfNone) {
  struct Restoring {
    testing_support::ValueSnapshot values;
    ~Restoring() { values.Restore(); }
  } vars{testing_support::ValueSnapshot{ServerVarsModel::minShopRelicCount}};
  struct Case {
    const char* what;
    int relics;
    double leastPack;
    const char* rewardString;
    std::vector<std::string> lines;  // the reward lines, in order
  };
  const Case cases[] = {
      {"relic packs worth none", 1, 0, "", {}},
      {"relic packs of the least size", 2, 20, "", {"x40"}},
      {"entries of none", 0, 20, "Diamonds:0;SkillPoint:3;Relics:0;FortuneScroll:-2", {"x3"}},
      {"a relic entry worth none", 0, 0, "Relics:1", {}},
  };
  const ShopProductInfo product(Bundle("TileRewards", 0, 1));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ServerVarsModel::minShopRelicCount = c.leastPack;
    const std::string id = std::string("TileRewards");
    AddRecord("StarterBundle", id, [&](ShopBundleInfo& r) {
      r.Diamonds = 0;
      r.CraftingShards = 0;
      r.PerkSets = 0;
      r.ClanCrates = 0;
      r.SkillPoints = 0;
      r.Relics = c.relics;
      r.RewardString = c.rewardString;
      r.RewardsFromRewardString.reset();
      if (!r.RewardString.empty()) r.RewardsFromRewardString = RewardClass(r.RewardString);
    });
    ASSERT_NE(PanelFactory::CreateShopBundleInfoPanel(product, bundles->GetShopBundleInfo(id, true)), nullptr);
    ShopBundleInfoPanel* panel = OpenInfoPanel();
    ASSERT_NE(panel, nullptr);
    // Each reward row's count, as read ("x40").
    std::vector<std::string> lines;
    for (const auto& handle : panel->itemRows) {
      const auto* row = dynamic_cast<const ShopBundleInfoListItemScript*>(handle.Get());
      if (row == nullptr || row->countText.Get() == nullptr) continue;
      std::string count = platform::RichText::StripTags(row->countText->GetText());
      std::erase(count, ' ');
      lines.push_back(count);
    }
    EXPECT_EQ(lines, c.lines);
    if (RichTextLabel* points = panel->vipRewardDisplay.Get())
      EXPECT_EQ(points->GetText().find("+0"), std::string::npos) << points->GetText();
    platform::GameObject::DestroyImmediate(panel->gameObject());
  }
  // A purchase the store does not know gives no points, and says nothing of them.
  IAPModel* iap = IAPModel::instance();
  auto known = iap->allIAPProducts.find(IAPItem::special1);
  ASSERT_NE(known, iap->allIAPProducts.end());
  const auto kept = *known;
  iap->allIAPProducts.erase(known);
  ASSERT_NE(PanelFactory::CreateShopBundleInfoPanel(product, bundles->GetShopBundleInfo("TileRewards", true)),
            nullptr);
  ShopBundleInfoPanel* panel = OpenInfoPanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->vipRewardDisplay.Get(), nullptr);
  EXPECT_EQ(panel->vipRewardDisplay->GetText().find("vip_points"), std::string::npos);
  iap->allIAPProducts.insert(kept);
  platform::GameObject::DestroyImmediate(panel->gameObject());
}

}  // namespace
