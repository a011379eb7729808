// The shop tab's bundle tiles in the loaded play scenes: a tile shows once it has its bundle's
// picture (the shipped drawing, else the downloaded shop picture filling its holder) and stays
// hidden, with the missing picture told, when there is none; a sold-out product's buy button
// takes the UI sheet's grey button drawing; a bundle's information panel lists no reward of none.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/LocalizationModel.h"
#include "equipment/EquipmentModel.h"
#include "foundation/GameFacts.h"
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
#include "prestige/ui/welcome/WelcomeBackHooks.h"
#include "shop/IAPModel.h"
#include "shop/ShopHooks.h"
#include "shop/ShopModel.h"
#include "shop/ShopBundleModel.h"
#include "shop/ShopLayout.h"
#include "shop/ShopProductInfo.h"
#include "shop/ui/OfferPanels.h"
#include "shop/ui/ShopCostScript.h"
#include "shop/ui/ShopProductBundleScript.h"
#include "shop/ui/ShopSectionScript.h"
#include "shop/ui/ShopTabScript.h"
#include "shop/ui/VIPScreens.h"
#include "startup/ShopPicturesTestSupport.h"
#include "platform/ui/RichText.h"
#include "shop/ui/ShopBundleBanner.h"
#include "shop/ui/ShopBundleFeatureRewardScript.h"
#include "shop/ui/ShopBundleInfoRows.h"
#include "shop/ui/ShopBundlePreviewItem.h"
#include "shop/ui/ShopBundlePreviewList.h"
#include "startup/StartupTestSupport.h"
#include "testing/HookSnapshot.h"
#include "ui/MenuBar.h"
#include "ui/RichTextLabel.h"
#include "ui/TooltipButton.h"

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
  testing_support::HookSnapshot<ServerRequestIdentity, ServerLoadState, GameFacts, WelcomeBackHooks, ShopHooks>
      identity_;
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

TEST_F(ShopBundleTilesWiringTest, ATileOnSaleHasTheGreenButtonDrawingAsTallAsItsButton) {
  platform::SpriteCollection::Get("UICollection")->GetSpriteIdByName(ZVConst::BUTTON_GREEN);
  platform::SpriteCollection::Get("ShopCollection")->GetSpriteIdByName("StarterBundle");
  List(Json::array({Bundle("StarterBundle", 0, 1)}));
  ShopProductBundleScript* tile = Tile("StarterBundle");
  ASSERT_NE(tile, nullptr);
  ASSERT_NE(tile->costScript.Get(), nullptr);
  platform::Sprite* button = tile->costScript->buttonSprite.Get();
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(tile->costScript->soldOut);
  EXPECT_EQ(button->spriteName(), ZVConst::BUTTON_GREEN);
  EXPECT_EQ(button->type, platform::SpriteType::Sliced);
  EXPECT_FLOAT_EQ(button->LocalSize().y, button->size.y) << "drawn as tall as the tile's button";
  EXPECT_FLOAT_EQ(button->LocalSize().y, tile->button->hitSize.y);
}

TEST_F(ShopBundleTilesWiringTest, ABundlesValueStandsOnTheDrawnSticker) {
  platform::SpriteCollection::Get("ShopCollection")->GetSpriteIdByName("valueSticker");
  platform::SpriteCollection::Get("ShopCollection")->GetSpriteIdByName("StarterBundle");
  List(Json::array({Bundle("StarterBundle", 0, 1)}));
  ShopProductBundleScript* tile = Tile("StarterBundle");
  ASSERT_NE(tile, nullptr);
  tile->TryShowBundleInfo([] {});
  ShopBundleInfoPanel* panel = OpenInfoPanel();
  ASSERT_NE(panel, nullptr);
  platform::GameObject* value = panel->valueTextContainer.Get();
  ASSERT_NE(value, nullptr);
  auto* sticker = value->GetComponent<platform::Sprite>();
  ASSERT_NE(sticker, nullptr);
  EXPECT_EQ(sticker->spriteName(), "valueSticker");
  EXPECT_EQ(sticker->type, platform::SpriteType::Sliced);
  EXPECT_EQ(sticker->color, platform::Color::White());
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

// A tile's banner: the bundle's catch phrase (the default one for none) on a band in its catch
// colour, its icon (the drawing the game ships, else the downloaded picture, else the default
// icon) over a glow in its glow colour; the tile waits for it, and shows with the default icon
// when the icon cannot be had.
TEST_F(ShopBundleTilesWiringTest, ATilesBannerShowsItsPhraseAndIconInTheBundlesColours) {
  startup_test::ShopDevicePictures pictures;
  platform::SpriteCollection* shop = platform::SpriteCollection::Get("ShopCollection");
  // The tests draw no art: a name asked for stands for a drawing the game ships.
  for (const char* name : {"TileShippedArt", "TileShippedArtIcon", "TileBannerArt", "TileNoIconArt"})
    shop->GetSpriteIdByName(name);
  ASSERT_FALSE(shop->HasFrame("TileBannerArtIcon"));
  ASSERT_FALSE(shop->HasFrame("TileNoIconArtIcon"));
  const platform::Color catchColour{0.8f, 0.2f, 0.3f, 1}, glowColour{0.2f, 0.9f, 0.4f, 1};
  AddRecord("StarterBundle", "TileBanner", [&](ShopBundleInfo& r) {
    r.BundleImageOverride = "TileBannerArt";
    r.BannerCatchPhrase.clear();
    r.BannerCatchDescBGColor = catchColour;
    r.BannerIconGlowColor = glowColour;
  });
  AddRecord("StarterBundle", "TileNoIcon", [](ShopBundleInfo& r) { r.BundleImageOverride = "TileNoIconArt"; });
  AddRecord("StarterBundle", "TileShipped", [](ShopBundleInfo& r) { r.BundleImageOverride = "TileShippedArt"; });
  startup_test::ShopDevicePictures::Put("TileBannerArtIcon", 24);
  // Sent without time to draw: a tile whose icon is still to come waits for it.
  ShopLayout::instance()->ShopListCallbackHandler(ServerResponse(Json{
      {"section_special_bundle",
       {{"products", Json::array({Bundle("TileShipped", 0, 1), Bundle("TileBanner", 0, 1),
                                  Bundle("TileNoIcon", 0, 1)})}}}}));
  ASSERT_NE(Tile("TileBanner"), nullptr);
  EXPECT_TRUE(Tile("TileBanner")->didSetBundleArt) << "its picture ships";
  EXPECT_FALSE(Tile("TileBanner")->isBannerReady);
  EXPECT_FALSE(Tile("TileBanner")->IsShown());
  engine.RunFor(1, 0.05);
  // The band's and the glow's colours as the template makes them.
  const ShopBundleBanner* plain = Tile("TileNoIcon")->bannerScript.Get();
  ASSERT_NE(plain, nullptr);
  struct Case {
    const char* bundle;
    std::string phrase;   // the catch phrase's text id
    const char* frame;    // the shipped icon shown, or null
    int downloaded;       // the downloaded icon's width, 0 for none
    bool coloured;        // in the record's colours
  };
  const Case cases[] = {
      {"TileShipped", "SHOP_BUNDLE_CATCH_StarterBundle", "TileShippedArtIcon", 0, false},
      {"TileBanner", "DEFAULT_BUNDLE_CATCH_DESC", nullptr, 24, true},
      {"TileNoIcon", "SHOP_BUNDLE_CATCH_StarterBundle", nullptr, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bundle);
    ShopProductBundleScript* tile = Tile(c.bundle);
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->isBannerReady);
    EXPECT_TRUE(tile->IsShown());
    ShopBundleBanner* banner = tile->bannerScript.Get();
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(tile->BannerContainer.Get(), nullptr);
    EXPECT_EQ(banner->transform()->parent(), tile->BannerContainer->transform());
    EXPECT_EQ(banner->catchPhrase, c.phrase);
    EXPECT_EQ(banner->BannerText->GetText(), LocalizationModel::GetLocalizedString(c.phrase));
    EXPECT_NE(banner->BannerText->GetText(), c.phrase) << "a text the game has";
    const bool own = c.frame != nullptr || c.downloaded > 0;
    EXPECT_EQ(banner->defaultCatchIcon->gameObject()->activeSelf(), !own);
    platform::GameObject* picture = banner->IconPicture();
    ASSERT_EQ(picture != nullptr, own);
    if (own) {
      auto* sprite = picture->GetComponent<platform::Sprite>();
      ASSERT_NE(sprite, nullptr);
      EXPECT_EQ(picture->transform()->parent(), banner->iconHolder->transform());
      EXPECT_EQ(sprite->LocalSize().x, banner->iconHolder->size().x) << "it fills the holder";
      if (c.frame != nullptr) {
        EXPECT_EQ(sprite->spriteName(), c.frame);
      }
      if (c.downloaded > 0) {
        ASSERT_NE(sprite->texture, nullptr);
        EXPECT_EQ(sprite->texture->width, c.downloaded);
        EXPECT_EQ(banner->bannerIcon, sprite->texture);
      }
    }
    // Under the buy button, the VIP points the purchase brings.
    ASSERT_NE(tile->vipRewardDisplay.Get(), nullptr);
    EXPECT_NE(tile->vipRewardDisplay->GetText().find("+" + VIPScreens::RewardText(IAPItem::special1)), std::string::npos)
        << tile->vipRewardDisplay->GetText();
    EXPECT_EQ(banner->backgroundBG->color, c.coloured ? catchColour : plain->backgroundBG->color);
    EXPECT_EQ(banner->glowObject->color, c.coloured ? glowColour : plain->glowObject->color);
  }
  EXPECT_NE(plain->backgroundBG->color, catchColour);
}

// A tile's preview row as its template lays it out, and in rows of other widths: an equipment
// set first (taking its places), then the rewards, and a "more" cell for what does not fit; the
// cells stand left to right in the row.
TEST_F(ShopBundleTilesWiringTest, ATilesPreviewRowShowsWhatFitsAndAMoreCell) {
  platform::SpriteCollection* shop = platform::SpriteCollection::Get("ShopCollection");
  shop->GetSpriteIdByName("TileShippedArt");
  shop->GetSpriteIdByName("TileShippedArtIcon");
  const EquipmentModel* equipment = EquipmentModel::instance();
  ASSERT_NE(equipment, nullptr);
  const auto* pieces = equipment->GetEquipmentsFromSet(EquipmentSet::Pirate);
  ASSERT_NE(pieces, nullptr);
  ASSERT_FALSE(pieces->empty());
  using Kind = ShopBundlePreviewList::Cell::Kind;
  struct Case {
    const char* what;
    bool fullSet;
    const char* rewards;
    const char* raidCards;
    int perRow;
    std::vector<Kind> kinds;
  };
  const Case cases[] = {
      {"a set and seven rewards in five places", true,
       "Diamonds:100;SkillPoint:2;EquipmentShards:30;FortuneScroll:1;PetsLvl1:1;PerkDoom:2;GorakSouls:5", "", 5,
       {Kind::EquipmentSet, Kind::Reward, Kind::Reward, Kind::More}},
      {"four rewards in three places, one a seasonal pet out of season", false,
       "Diamonds:100;SeasonalPet:1;SkillPoint:2;EquipmentShards:30", "", 3, {Kind::Reward, Kind::Reward, Kind::More}},
      {"a raid card in one place", false, "", "Fireball:3", 1, {Kind::More}},
      {"two rewards with room to spare", false, "Diamonds:100;SkillPoint:2", "", 5, {Kind::Reward, Kind::Reward}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AddRecord("StarterBundle", "TilePreview", [&](ShopBundleInfo& r) {
      r.BundleImageOverride = "TileShippedArt";
      r.Diamonds = r.CraftingShards = r.PerkSets = r.ClanCrates = r.SkillPoints = r.Relics = 0;
      r.EquipmentIdStrings.clear();
      if (c.fullSet) {
        for (const auto* piece : *pieces) r.EquipmentIdStrings.emplace_back(EnumName(piece->EquipmentId));
      }
      r.RaidCardIdAmountStrings = {std::string(c.raidCards)};
      r.RewardString = c.rewards;
      r.RewardsFromRewardString.reset();
      if (!r.RewardString.empty()) r.RewardsFromRewardString = RewardClass(r.RewardString);
    });
    List(Json::array({Bundle("TilePreview", 0, 1)}));
    ShopProductBundleScript* tile = Tile("TilePreview");
    ASSERT_NE(tile, nullptr);
    ShopBundlePreviewList* preview = tile->previewListScript.Get();
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(preview->itemContainer.Get(), nullptr);
    // The row stands along the tile's foot, under its banner and inside the tile (placed as the
    // layout pass before drawing places it).
    preview->itemContainer->Apply();
    const float tileTop = tile->transform()->position().y;
    const float tileHeight = tile->gameObject()->GetComponent<platform::RectTransform>()->sizeDelta.y;
    const float rowY = preview->itemContainer->transform()->position().y;
    EXPECT_LT(rowY, tile->BannerContainer->transform()->position().y - 0.4f);
    EXPECT_GE(rowY - ShopBundlePreviewItem::kPlace / 2, tileTop - tileHeight);
    const int ownWidth = preview->itemsPerRow;
    EXPECT_GE(ownWidth * ShopBundlePreviewItem::kPlace, preview->itemContainer->size().x - ShopBundlePreviewItem::kPlace)
        << "the template's row fills its place";
    preview->itemsPerRow = c.perRow;
    preview->Init(*tile->shopBundleInfo);
    engine.Step(1);  // the cells' first frame
    std::vector<Kind> kinds;
    for (const auto& cell : preview->items) kinds.push_back(cell.kind);
    EXPECT_EQ(kinds, c.kinds);
    ASSERT_EQ(preview->cells.size(), c.kinds.size()) << "a cell made for each";
    float x = -1e9f;
    for (size_t i = 0; i < preview->cells.size(); ++i) {
      ShopBundlePreviewItem* cell = preview->cells[i].Get();
      ASSERT_NE(cell, nullptr);
      EXPECT_EQ(cell->transform()->parent(), preview->itemContainer->transform());
      EXPECT_GT(cell->transform()->localPosition().x, x) << "left to right";
      x = cell->transform()->localPosition().x;
      const std::string amount = cell->amountText.Get() ? cell->amountText->GetText() : std::string();
      if (c.kinds[i] == Kind::Reward) {
        EXPECT_EQ(amount.rfind("x<cspace=-0.5em> </cspace>", 0), 0u) << amount;
      }
      const std::string setName = equipment->GetEquipmentSetName(EquipmentSet::Pirate, false);
      if (c.kinds[i] == Kind::EquipmentSet) {
        EXPECT_EQ(amount, "x<cspace=-0.5em> </cspace>5");
        EXPECT_EQ(cell->equipSetNameText->GetText(), setName);
        EXPECT_EQ(cell->iconSprite->spriteName(), "ChestEquipLegendary");
      }
      // Every cell but "more" opens its tooltip on a tap, kept inside the row.
      TooltipButton* tip = cell->toolTip.Get();
      ASSERT_EQ(tip != nullptr, c.kinds[i] != Kind::More);
      if (tip == nullptr) continue;
      EXPECT_EQ(tip->suggestedBoundary.Get(), preview->itemContainer.Get());
      EXPECT_FALSE(tip->IsShown());
      tip->button->Click();
      EXPECT_TRUE(tip->IsShown());
      const std::string title = tip->titleText->GetText();
      const std::string desc = tip->descText->GetText();
      EXPECT_FALSE(title.empty());
      EXPECT_EQ(title.rfind("TOOLTIP_", 0), std::string::npos) << "a text the game has: " << title;
      if (c.kinds[i] == Kind::EquipmentSet) {
        EXPECT_NE(desc.find(setName), std::string::npos) << desc;
      }
      tip->ShowTooltip(false);
    }
    // Made again on every list, none left from the last.
    preview->itemsPerRow = ownWidth;
    List(Json::array({Bundle("TilePreview", 0, 1)}));
    EXPECT_EQ(preview->cells.size(), preview->items.size());
    EXPECT_EQ(preview->itemContainer->transform()->childCount(), static_cast<int>(preview->cells.size()));
  }
}

// A selection slot's cell follows the slot's choice: "YOU_CHOOSE" with the checkmarks while none
// is made (also for a stored choice the slot does not have), the chosen reward once one is.
TEST_F(ShopBundleTilesWiringTest, ASelectionSlotCellFollowsTheSlotsChoice) {
  platform::SpriteCollection* shop = platform::SpriteCollection::Get("ShopCollection");
  shop->GetSpriteIdByName("TileShippedArt");
  shop->GetSpriteIdByName("TileShippedArtIcon");
  AddRecord("ChooseBundle1", "TileSlots", [](ShopBundleInfo& r) { r.BundleImageOverride = "TileShippedArt"; });
  ShopModel* model = ShopModel::instance();
  ASSERT_NE(model, nullptr);
  const auto kept = model->bundleIdToSelectionsMap;
  model->bundleIdToSelectionsMap.erase("TileSlots");
  List(Json::array({Bundle("TileSlots", 0, 1)}));
  ShopProductBundleScript* tile = Tile("TileSlots");
  ASSERT_NE(tile, nullptr);
  ShopBundlePreviewItem* slot = nullptr;
  for (const auto& handle : tile->previewListScript->cells) {
    if (handle.Get() && handle->slotIndex == 0) slot = handle.Get();
  }
  ASSERT_NE(slot, nullptr);
  struct Step {
    const char* what;
    int choice;
    bool chosen;
  };
  const Step steps[] = {{"none yet", -1, false}, {"the second reward", 1, true}, {"a choice it does not have", 7, false}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.choice >= 0) model->SetSelectionIndexForBundleId("TileSlots", 0, step.choice);
    EXPECT_EQ(slot->amountText->GetText() == LocalizationModel::GetLocalizedString("YOU_CHOOSE"), !step.chosen)
        << slot->amountText->GetText();
    EXPECT_EQ(slot->checkmarks->activeSelf(), !step.chosen);
    EXPECT_EQ(slot->rewardSelectedBorder->gameObject()->activeSelf(), step.chosen);
    EXPECT_EQ(slot->iconSprite->gameObject()->activeSelf(), step.chosen);
    if (step.chosen) {
      EXPECT_EQ(slot->iconSprite->spriteName(), ShopIconSpriteName(RewardID::SkillPoint));
    }
  }
  // Another bundle's choice leaves the cell as it is.
  model->SetSelectionIndexForBundleId("ChooseBundle1", 0, 0);
  EXPECT_EQ(slot->amountText->GetText(), LocalizationModel::GetLocalizedString("YOU_CHOOSE"));
  model->bundleIdToSelectionsMap = kept;
}

// The feature badge stands on a tile whose bundle gives a seasonal pet while the player's season
// runs, with the seasonal egg's icon; no badge otherwise, also on a tile reused for another bundle.
TEST_F(ShopBundleTilesWiringTest, AFeatureBadgeMarksASeasonalPetInItsSeason) {
  platform::SpriteCollection* shop = platform::SpriteCollection::Get("ShopCollection");
  shop->GetSpriteIdByName("TileShippedArt");
  shop->GetSpriteIdByName("TileShippedArtIcon");
  shop->GetSpriteIdByName("BundleFeatureIcon5");
  struct Case {
    const char* what;
    const char* rewards;
    bool season;
    bool badge;
  };
  const Case cases[] = {
      {"a seasonal pet in its season", "SeasonalPet:1;Diamonds:50", true, true},
      {"a seasonal pet out of season", "SeasonalPet:1;Diamonds:50", false, false},
      {"no seasonal pet", "Diamonds:50", true, false},
      {"seasonal pets of level five", "SeasonalPetsLvl5:2", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameFacts::Get().isPlayerSeasonActive = [season = c.season] { return season; };
    AddRecord("StarterBundle", "TileFeature", [&](ShopBundleInfo& r) {
      r.BundleImageOverride = "TileShippedArt";
      r.RewardString = c.rewards;
      r.RewardsFromRewardString = RewardClass(r.RewardString);
    });
    List(Json::array({Bundle("TileFeature", 0, 1)}));
    ShopProductBundleScript* tile = Tile("TileFeature");
    ASSERT_NE(tile, nullptr);
    ShopBundleFeatureRewardScript* badge = tile->featureRewardRef.Get();
    EXPECT_EQ(badge != nullptr && badge->gameObject()->activeSelf(), c.badge);
    if (!c.badge) continue;
    EXPECT_EQ(badge->transform()->parent(), tile->featureRewardHolder->transform());
    EXPECT_FLOAT_EQ(badge->startFrame, 5.0f / (ShopBundleFeatureRewardScript::kTilesX * ShopBundleFeatureRewardScript::kTilesY));
    EXPECT_EQ(badge->iconPS->spriteName(), "BundleFeatureIcon5");
  }
}

// A bundle shown only during a holiday event: hidden without one, and for the events a player
// takes part in after a first prestige (prestige, dungeon quest, alchemy), hidden until then.
TEST_F(ShopBundleTilesWiringTest, AHolidayBundleShowsDuringItsEventOnceThePlayerMayTakePart) {
  platform::SpriteCollection* shop = platform::SpriteCollection::Get("ShopCollection");
  shop->GetSpriteIdByName("TileShippedArt");
  shop->GetSpriteIdByName("TileShippedArtIcon");
  AddRecord("StarterBundle", "TileHoliday", [](ShopBundleInfo& r) {
    r.BundleImageOverride = "TileShippedArt";
    r.HideIfHolidayEventIsNotActive = true;
  });
  struct Case {
    const char* event;  // the running event's type, empty for none
    int prestiges;
    bool shown;
  };
  const Case cases[] = {{"", 3, false},           {"Tournament", 0, true}, {"Prestige", 0, false},
                        {"Prestige", 1, true},    {"Alchemy", 0, false},   {"DungeonQuest", 0, false},
                        {"DungeonQuest", 2, true}, {"GlobalRaid", 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "event " << c.event << ", prestiges " << c.prestiges);
    const std::string event = c.event;
    WelcomeBackHooks::Get().isHolidayEventRunning = [event] { return !event.empty(); };
    ShopHooks::Get().runningHolidayEventType = [event] { return event; };
    GameFacts::Get().prestigeCount = [n = c.prestiges] { return n; };
    List(Json::array({Bundle("TileHoliday", 0, 1)}));
    ShopProductBundleScript* tile = Tile("TileHoliday");
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->ShouldHideBundle(), !c.shown);
    EXPECT_EQ(tile->IsShown(), c.shown);
  }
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
    if (RichTextLabel* points = panel->vipRewardDisplay.Get()) {
      EXPECT_EQ(points->GetText().find("+0"), std::string::npos) << points->GetText();
    }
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
