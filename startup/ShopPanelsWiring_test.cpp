// Shop panels in the loaded play scenes: the pictures of a bundle panel shown with two of them
// and of the event shops' block, the bundle colours of the complete-the-set panel and the bundle
// popup, the diamond vault's bars, the VIP levels' items on the progress panel, and the kinds a
// deal and a crate are bought as.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "data/LocalizationModel.h"
#include "equipment/EquipmentMetaData.h"
#include "equipment/EquipmentModel.h"
#include "foundation/EnumNames.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/AsciiCase.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Drawable.h"
#include "platform/gfx/NullRenderer.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/gfx/Texture.h"
#include "platform/io/FileSystem.h"
#include "platform/io/Templates.h"
#include "platform/net/Json.h"
#include "platform/services/Services.h"
#include "platform/services/TestStoreBilling.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiEventSystem.h"
#include "player/model/PlayerModel.h"
#include "raid/cards/RaidCardModel.h"
#include "rewards/RewardID.h"
#include "rewards/RewardModel.h"
#include "rewards/ui/RewardListItem.h"
#include "server/ImageDownloadScript.h"
#include "server/ImageDownloader.h"
#include "server/ServerLoadState.h"
#include "server/ServerRequestIdentity.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "shop/BundleOfferModel.h"
#include "shop/DailyDeliveryModel.h"
#include "shop/IAPModel.h"
#include "shop/ShopBundleModel.h"
#include "shop/ShopLayout.h"
#include "shop/ShopModel.h"
#include "shop/VIPModel.h"
#include "shop/ui/BundlePopupPanelScript.h"
#include "shop/ui/OfferPanels.h"
#include "shop/ui/PortableShopSectionBundleImageScript.h"
#include "shop/ui/SelectionSlotPanelScript.h"
#include "shop/ui/ShopBundleInfoRows.h"
#include "shop/ui/ShopBundlePreviewItem.h"
#include "shop/ui/ShopBundlePreviewList.h"
#include "shop/ui/ShopDailyDeliverySectionScript.h"
#include "shop/ui/ShopProductDailyDeliveryMultiTabItem.h"
#include "shop/ui/ShopProductDailyDeliveryMultiTabScript.h"
#include "shop/ui/ShopTabScript.h"
#include "shop/ui/VIPScreens.h"
#include "startup/ShopPicturesTestSupport.h"
#include "startup/StartupTestSupport.h"
#include "telemetry/analytics/AnalyticsController.h"
#include "testing/HookSnapshot.h"
#include "testing/ScreenPress.h"
#include "ui/AlertPanelScript.h"
#include "ui/MenuBar.h"
#include "ui/PanelModel.h"
#include "ui/PanelSlider.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"
#include "ui/ScreenBlocker.h"
#include "ui/TooltipButton.h"

namespace {

using Json = platform::Json;

// Puts the values back however the test ends.
struct Restoring {
  testing_support::ValueSnapshot values;
  ~Restoring() { values.Restore(); }
};

bool ShownSelf(const platform::Handle<platform::GameObject>& object) {
  return object.Get() != nullptr && object->activeSelf();
}

std::string FrameOf(const platform::Handle<platform::GameObject>& object) {
  const platform::Sprite* sprite = object.Get() ? object->GetComponent<platform::Sprite>() : nullptr;
  return sprite ? sprite->spriteName() : std::string();
}

class ShopPanelsWiringTest : public startup_test::StartupTest {
 protected:
  // Touches reach the widgets, as on a device, laid out as drawn.
  platform::Connection widgets_ = platform::UiEventSystem::Attach(engine.engine());
  startup_test::LaidOutAsDrawn laidOut_;
  void SetUp() override {
    StartupTest::SetUp();
    auto service = std::make_unique<platform::TestStoreBilling>("test-store-key", "shop_panels_pending");
    platform::Services::Install(std::move(service));
    ASSERT_TRUE(LoadRealScenes());
    // The blocks of the load's replies, which nobody answers here, would take the finger.
    ScreenBlocker::Reset();
    ServerRequestIdentity::Get().accountPlayerID = [] { return std::string("panelsplayer01"); };
    ServerLoadState::Get().isPlayerRegistered = [] { return true; };
    engine.Step(2);
    bundles = ShopBundleModel::instance();
    ASSERT_NE(bundles, nullptr);
    ASSERT_TRUE(IAPModel::instance()->IsInitialized());
  }
  void TearDown() override {
    // Records a test added go with it.
    if (bundles != nullptr) {
      for (const std::string& id : added_) bundles->allShopBundleInfo.erase(id);
    }
    identity_.Restore();
    StartupTest::TearDown();
  }
  // A bundle record of the game's own under another id, with `change` made to it.
  template <typename Change>
  std::shared_ptr<const ShopBundleInfo> AddRecord(const std::string& from, const std::string& id, Change change) {
    auto original = bundles->GetShopBundleInfo(from, true);
    if (original == nullptr) return nullptr;
    auto copy = std::make_shared<ShopBundleInfo>(*original);
    copy->BundleID = id;
    change(*copy);
    bundles->allShopBundleInfo[id] = copy;
    added_.push_back(id);
    return copy;
  }
  static platform::Sprite* SpriteOf(const platform::Handle<platform::GameObject>& object) {
    return object.Get() ? object->GetComponent<platform::Sprite>() : nullptr;
  }

  // A part the test expects drawn in exactly `color`.
  struct DrawnPart {
    const char* what;
    platform::Sprite* sprite;
    platform::Color color;
  };
  // After a few frames, each part is drawn once as a quad in exactly its colour at its own
  // proportions (not a smaller part of the same colour).
  void ExpectDrawn(std::initializer_list<DrawnPart> parts) {
    engine.Step(30);
    platform::NullRenderer renderer;
    platform::SceneRenderer::Render(renderer);
    for (const DrawnPart& part : parts) {
      SCOPED_TRACE(part.what);
      ASSERT_NE(part.sprite, nullptr);
      const platform::Vector2 size = part.sprite->WorldSize();
      int drawn = 0;
      for (const platform::DrawCommand& command : renderer.Commands()) {
        if (command.kind != platform::DrawCommand::Kind::Quad || command.color != part.color) continue;
        if (command.rect.w * size.y > 0 && std::abs(command.rect.w / command.rect.h - size.x / size.y) < 0.05f) ++drawn;
      }
      EXPECT_EQ(drawn, 1);
    }
  }

  ShopBundleModel* bundles = nullptr;

 private:
  std::vector<std::string> added_;
  testing_support::HookSnapshot<ServerRequestIdentity, ServerLoadState> identity_;
};

Json Delivery(const std::string& bundle, const std::string& delivery) {
  Json days = Json::object();
  for (int d = 0; d < 7; ++d) days[std::to_string(d)] = "Diamonds:100;SkillPoint:1";
  return {{"product_type", "daily_delivery_bundle"},
          {"uuid", "bundle_" + bundle},
          {"item_type", "special_bundle"},
          {"item_id", bundle},
          {"cost_type", "iap"},
          {"cost_iap_id", bundle == "DailyDeliveryPair1" ? "dailydelivery0" : "dailydelivery1"},
          {"buy_count", 0},
          {"max_buy_count", 0},
          {"daily_delivery_id", delivery},
          {"daily_rewards", days},
          {"delivery_index", -1},
          {"is_delivering_now", false}};
}

// A delivery page opens its bundle's panel with the page's two pictures side by side over the
// contents, drawn by the game itself when it ships them; a bundle panel opened with one picture
// keeps the pair hidden. Pictures the game does not ship are downloaded: one that comes is
// shown, one that does not (or is no picture) leaves the bundle's icon in its place, the
// spinner gone.
TEST_F(ShopPanelsWiringTest, ABundlePanelWithTwoPicturesShowsThemSideBySide) {
  startup_test::ShopDevicePictures pictures;
  platform::SpriteCollection* shop = platform::SpriteCollection::Get("ShopCollection");
  auto record = bundles->GetShopBundleInfo("DailyDeliveryPair1", true);
  ASSERT_NE(record, nullptr);
  const std::string icon = record->GetBundleImageBaseName() + "Icon";
  shop->GetSpriteIdByName(icon);  // a drawing the game ships; without the art, a stand-in
  ASSERT_TRUE(shop->HasFrame(icon));
  ShopLayout* layout = ShopLayout::instance();
  ShopTabScript* tab = ShopTabScript::instance();
  MenuBar::instance()->SwitchTab(Tab::TabPerk, false);
  engine.RunFor(1, 0.05);
  layout->ShopListCallbackHandler(ServerResponse(Json{
      {"section_daily_delivery",
       {{"products", Json::array({Delivery("DailyDeliveryPair1", "DeliveryPair1"),
                                  Delivery("DailyDeliveryPair2", "DeliveryPair2")})}}}}));
  engine.Step(2);
  auto* section = dynamic_cast<ShopDailyDeliverySectionScript*>(tab->Section("section_daily_delivery"));
  ASSERT_NE(section, nullptr);
  ASSERT_EQ(section->Rows().size(), 1u);
  ShopProductDailyDeliveryMultiTabItem* page = section->Rows()[0]->tab1.Get();
  ASSERT_NE(page, nullptr);
  page->button->Click();
  engine.Step(2);
  ShopBundleInfoPanel* panel = platform::GameObject::FindObjectOfType<ShopBundleInfoPanel>(false);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->product.itemID(), "DailyDeliveryPair1");
  EXPECT_TRUE(ShownSelf(panel->splitImageHolder));
  const std::pair<ImageDownloadScript*, const char*> shipped[] = {
      {panel->leftImageDownload.Get(), ShopProductDailyDeliveryMultiTabItem::kLeftImage},
      {panel->rightImageDownload.Get(), ShopProductDailyDeliveryMultiTabItem::kRightImage}};
  engine.Step(2);
  for (const auto& [picture, name] : shipped) {
    SCOPED_TRACE(name);
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(ShownSelf(picture->fallbackImage));
    EXPECT_FALSE(ShownSelf(picture->loadingSpinner));
    if (!shop->isOpen()) {
      EXPECT_EQ(FrameOf(picture->fallbackImage), name) << "the game's own drawing, at once";
      EXPECT_TRUE(picture->ImageName().empty()) << "nothing downloaded";
    } else {
      // Without the art nothing ships: it is asked for and, not coming, leaves the icon.
      EXPECT_EQ(picture->ImageName(), name);
      EXPECT_EQ(FrameOf(picture->fallbackImage), icon);
    }
  }
  const float splitTop = panel->descriptionText->transform()->localPosition().y;
  panel->DestroyPanel();
  engine.Step(2);

  ShopBundleInfoPanel* single = PanelFactory::CreateShopBundleInfoPanel(ShopProductInfo(Delivery("DailyDeliveryPair1", "DeliveryPair1")), record);
  ASSERT_NE(single, nullptr);
  EXPECT_FALSE(ShownSelf(single->splitImageHolder)) << "one picture: no pair";
  EXPECT_FLOAT_EQ(single->descriptionText->transform()->localPosition().y, splitTop)
      << "the contents stand under either";
  single->DestroyPanel();
  engine.Step(2);

  startup_test::ShopDevicePictures::Put("PairPictureThatComes", "IMG30");
  startup_test::ShopDevicePictures::Put("PairPictureThatIsNone", "not a picture");
  struct Case {
    const char* left;
    const char* right;
    int width;  // of the left one when it comes
  };
  const Case cases[] = {{"PairPictureThatComes", "PairPictureNobodyHas", 30},
                        {"PairPictureNobodyHasEither", "PairPictureThatIsNone", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.left) + " / " + c.right);
    ShopBundleInfoPanel* split = PanelFactory::CreateShopBundleInfoSplitImagePanel(
        ShopProductInfo(Delivery("DailyDeliveryPair1", "DeliveryPair1")), record, c.left, c.right);
    ASSERT_NE(split, nullptr);
    engine.Step(4);  // the downloads answer one a frame
    ImageDownloadScript* left = split->leftImageDownload.Get();
    ImageDownloadScript* right = split->rightImageDownload.Get();
    EXPECT_EQ(left->ImageName(), c.left);
    EXPECT_EQ(right->ImageName(), c.right);
    if (c.width > 0) {
      ASSERT_NE(left->downloadedImage, nullptr);
      EXPECT_EQ(left->downloadedImage->width, c.width);
      EXPECT_TRUE(ShownSelf(left->imageHolder));
      EXPECT_FALSE(ShownSelf(left->fallbackImage));
    } else {
      EXPECT_TRUE(ShownSelf(left->fallbackImage));
      EXPECT_EQ(FrameOf(left->fallbackImage), icon) << "the bundle's icon stands in";
    }
    EXPECT_EQ(right->downloadedImage, nullptr);
    EXPECT_TRUE(ShownSelf(right->fallbackImage));
    EXPECT_EQ(FrameOf(right->fallbackImage), icon);
    for (ImageDownloadScript* picture : {left, right}) EXPECT_FALSE(ShownSelf(picture->loadingSpinner));
    split->DestroyPanel();
    engine.Step(2);
  }
}

// The event shops' block shows its bundle's picture: a drawing the game ships at once; another
// downloaded, shown in place of the drawing when it comes; when it cannot be had (missing, or
// no picture) the block still shows, with the bundle's icon, and says so in the log. The block
// shows in every case, its rows with it.
TEST_F(ShopPanelsWiringTest, TheEventShopBlockShowsItsPictureOrItsDefault) {
  startup_test::ShopDevicePictures pictures;
  startup_test::ShopDevicePictures::Put("HolidayBundle0", "IMG40");
  startup_test::ShopDevicePictures::Put("HolidayBundle2", "no picture at all");
  // Drawings the game ships; without the art, stand-ins of those names.
  platform::SpriteCollection* shop = platform::SpriteCollection::Get("ShopCollection");
  for (const char* drawing : {"DailyDeliveryStarterBundle2", "HolidayBundle1Icon", "HolidayBundle2Icon"})
    shop->GetSpriteIdByName(drawing);
  ASSERT_FALSE(shop->HasFrame("HolidayBundle0")) << "would not be downloaded";
  ASSERT_NE(AddRecord("HolidayBundle1", "PortableShipped",
                      [](ShopBundleInfo& r) { r.BundleImageOverride = "DailyDeliveryStarterBundle2"; }),
            nullptr);
  struct Case {
    const char* bundle;
    int width;           // of the downloaded picture, 0 for none
    const char* drawing;  // shown when there is no downloaded one
    bool told;
  };
  const Case cases[] = {{"PortableShipped", 0, "DailyDeliveryStarterBundle2", false},
                        {"HolidayBundle0", 40, nullptr, false},
                        {"HolidayBundle1", 0, "HolidayBundle1Icon", true},
                        {"HolidayBundle2", 0, "HolidayBundle2Icon", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bundle);
    logs.Clear();
    platform::GameObject* host = platform::GameObject::Create("PortableHost");
    PortableShopSectionBundleImageScript* block = PortableShopSectionBundleImageScript::Build(host);
    block->Init({ShopProductInfo(Json{{"product_type", "special_bundle"},
                                      {"uuid", std::string("ev_") + c.bundle},
                                      {"item_type", "special_bundle"},
                                      {"item_id", c.bundle},
                                      {"cost_type", "iap"},
                                      {"cost_iap_id", "eventbundle0"},
                                      {"buy_count", 0},
                                      {"max_buy_count", 3},
                                      {"expire_time", ZVTime::currentTimeUTC().AddDays(1).ToString("s")}})});
    engine.Step(4);
    EXPECT_TRUE(block->isShowing);
    EXPECT_TRUE(block->gameObject()->activeSelf());
    EXPECT_TRUE(block->HasAnyBundlesShowing());
    if (c.width > 0) {
      ASSERT_NE(block->bundleArt, nullptr);
      EXPECT_EQ(block->bundleArt->width, c.width);
      EXPECT_EQ(block->bundleSpriteFromTexture->texture, block->bundleArt);
      EXPECT_TRUE(block->bundleSpriteFromTexture->gameObject()->activeSelf());
      EXPECT_FALSE(block->bundleArtSprite->gameObject()->activeSelf());
    } else {
      EXPECT_EQ(block->bundleArt, nullptr);
      EXPECT_FALSE(block->bundleSpriteFromTexture->gameObject()->activeSelf());
      EXPECT_TRUE(block->bundleArtSprite->gameObject()->activeSelf());
      EXPECT_EQ(block->bundleArtSprite->spriteName(), c.drawing);
    }
    EXPECT_EQ(logs.Contains(std::string("the bundle picture ") + c.bundle), c.told);
    platform::GameObject::DestroyImmediate(host);
  }
}

// The complete-the-set panel and the bundle popup take their bundle's colours: the background
// colour on the panel and its close button, the secondary one on the plate under the buttons; a
// bundle without a record, or with unset colours, leaves the panel's own.
TEST_F(ShopPanelsWiringTest, TheSetAndPopupPanelsTakeTheirBundlesColours) {
  const platform::Color background{0.8f, 0.1f, 0.2f, 1}, secondary{0.1f, 0.7f, 0.3f, 1};
  EquipmentID piece = EquipmentID::None;
  EquipmentSet set = EquipmentSet::None;
  for (const auto& [id, info] : EquipmentModel::instance()->GetAllEquipmentInfo()) {
    if (info.SetID != EquipmentSet::None) {
      piece = id;
      set = info.SetID;
      break;
    }
  }
  ASSERT_NE(set, EquipmentSet::None) << "a piece of a set";
  struct Case {
    const char* what;
    bool record;
    bool coloured;
  };
  const Case cases[] = {{"a record with colours", true, true},
                        {"a record with unset colours", true, false},
                        {"no record", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string setBundle = std::string(EnumName(set)) + "Bundle";
    bundles->allShopBundleInfo.erase(setBundle);
    std::shared_ptr<const ShopBundleInfo> record;
    if (c.record) {
      record = AddRecord("StarterBundle", setBundle, [&](ShopBundleInfo& r) {
        r.BgColor = c.coloured ? background : platform::Color{0, 0, 0, 0};
        r.BgColorSecondary = c.coloured ? secondary : platform::Color{0, 0, 0, 0};
      });
      ASSERT_NE(record, nullptr);
    }
    BundleOfferInfo offer;
    offer.ItemId = "cts_colours";
    offer.DiamondCost = 50;
    offer.Equipments = {piece};
    offer.ExpireTime = ZVTime::currentTimeUTC().AddHours(2);
    BundleOfferInfoPanel* setPanel = PanelFactory::CreateBundleOfferInfoPanel(offer, [] {});
    ASSERT_NE(setPanel, nullptr);
    // The popup of the same record, or of a bundle whose colours are unset.
    auto popupRecord = record ? record : AddRecord("StarterBundle", "PopupWithoutColours", [](ShopBundleInfo& r) {
      r.BgColor = r.BgColorSecondary = platform::Color{0, 0, 0, 0};
    });
    ASSERT_NE(popupRecord, nullptr);
    BundlePopupPanelScript* popup = PanelFactory::CreateBundlePopupPanel();
    ASSERT_NE(popup, nullptr);
    popup->Init(ShopProductInfo(Json{{"product_type", "special_bundle"}, {"uuid", "popup-1"},
                                     {"item_type", "special_bundle"}, {"item_id", popupRecord->BundleID},
                                     {"cost_type", "iap"}, {"cost_iap_id", "starterlow"}, {"max_buy_count", 1},
                                     {"expire_time", ZVTime::currentTimeUTC().AddHours(2).ToString("s")}}),
                popupRecord, false);
    struct Tinted {
      const char* what;
      const char* templatePath;
      platform::Sprite *bg, *close, *plate;
    };
    const Tinted panels[] = {
        {"the set panel", BundleOfferInfoPanel::kTemplatePath, setPanel->bgSprite.Get(),
         setPanel->closeButtonBgSprite.Get(), setPanel->buttonSectionBgSprite.Get()},
        {"the popup", BundlePopupPanelScript::kTemplatePath, popup->bgSprite.Get(), popup->closeButtonBgSprite.Get(),
         popup->buttonSectionBgSprite.Get()}};
    for (const Tinted& t : panels) {
      SCOPED_TRACE(t.what);
      ASSERT_NE(t.bg, nullptr);
      ASSERT_NE(t.close, nullptr);
      ASSERT_NE(t.plate, nullptr);
      // The panel's own colours, as its template draws them.
      platform::GameObject* own = platform::Templates::Instantiate(t.templatePath);
      ASSERT_NE(own, nullptr);
      auto* ownPanel = own->GetComponent<PanelScript>();
      const platform::Color ownBg = ownPanel->panelGO->GetComponent<platform::Sprite>()->color;
      const platform::Color ownClose = ownPanel->smallCloseButton->gameObject()->GetComponent<platform::Sprite>()->color;
      const platform::Color ownPlate =
          ownPanel->panelGO->transform()->Find("ButtonSectionBg")->gameObject()->GetComponent<platform::Sprite>()->color;
      platform::GameObject::DestroyImmediate(own);
      EXPECT_EQ(t.bg->color, c.coloured ? background : ownBg);
      EXPECT_EQ(t.close->color, c.coloured ? background : ownClose);
      EXPECT_EQ(t.plate->color, c.coloured ? secondary : ownPlate);
    }
    platform::GameObject::DestroyImmediate(popup->gameObject());
    platform::GameObject::DestroyImmediate(setPanel->gameObject());
    engine.Step(2);
  }
}

// The bundle colours of the popup and of the bundle's information panel reach the screen as they
// are: drawn, each panel's box, its close button, the plate under its button and the popup's
// catch phrase band are filled in exactly the bundle's colours (a plate drawn without a picture took a shade of its name, which
// the tint only darkened).
TEST_F(ShopPanelsWiringTest, ThePopupAndTheBundlePanelAreDrawnInTheirBundlesColours) {
  const platform::Color background{0.31f, 0.54f, 0.24f, 1}, secondary{0.1f, 0.2f, 0.6f, 1},
      catchColour{0.7f, 0.4f, 0.1f, 1};
  auto record = AddRecord("StarterBundleMid", "PopupDrawnColours", [&](ShopBundleInfo& r) {
    r.BgColor = background;
    r.BgColorSecondary = secondary;
    r.BannerCatchDescBGColor = catchColour;
  });
  ASSERT_NE(record, nullptr);
  const ShopProductInfo product(Json{{"product_type", "special_bundle"}, {"uuid", "popup-drawn"},
                                     {"item_type", "special_bundle"}, {"item_id", record->BundleID},
                                     {"cost_type", "iap"}, {"cost_iap_id", "startermid"}, {"max_buy_count", 1},
                                     {"expire_time", ZVTime::currentTimeUTC().AddHours(2).ToString("s")}});
  {
    SCOPED_TRACE("the popup");
    BundlePopupPanelScript* popup = PanelFactory::CreateBundlePopupPanel();
    ASSERT_NE(popup, nullptr);
    popup->Init(product, record, false);
    ExpectDrawn({{"the box", popup->bgSprite.Get(), background},
                 {"the close button", popup->closeButtonBgSprite.Get(), background},
                 {"the button plate", popup->buttonSectionBgSprite.Get(), secondary},
                 {"the catch phrase's band", popup->bannerBg.Get(), catchColour}});
    // A bundle without raid cards previews none (its empty cell counted as one).
    ASSERT_NE(popup->previewListScript.Get(), nullptr);
    std::string amounts;
    for (const ShopBundlePreviewList::Cell& cell : popup->previewListScript->items) {
      EXPECT_NE(cell.kind, ShopBundlePreviewList::Cell::Kind::RaidCard);
    }
    for (const auto& cell : popup->previewListScript->cells) {
      if (cell.Get() && cell->amountText.Get()) amounts += cell->amountText->GetText() + " ";
    }
    EXPECT_NE(amounts.find("800"), std::string::npos) << amounts;
    platform::GameObject::DestroyImmediate(popup->gameObject());
  }
  {
    SCOPED_TRACE("the bundle's information panel");
    ShopBundleInfoPanel* panel = PanelFactory::CreateShopBundleInfoPanel(product, record);
    ASSERT_NE(panel, nullptr);
    ExpectDrawn({{"the box", panel->bgSprite.Get(), background},
                 {"the close button", panel->closeButtonBgSprite.Get(), background},
                 {"the button plate", panel->buttonSectionBgSprite.Get(), secondary}});
    platform::GameObject::DestroyImmediate(panel->gameObject());
  }
  engine.Step(2);
}

// The event shops' block, the complete-the-set panel and the choose-your-reward panel are drawn in
// exactly their bundle's colours: the block's plate and the plate behind its rows, the set
// panel's box, close button, button plate and banner, the choice panel's box and button plate
// (each plate without a picture took a shade of its name that the tint only darkened).
TEST_F(ShopPanelsWiringTest, TheEventBlockAndTheSetAndChoicePanelsAreDrawnInTheirBundlesColours) {
  startup_test::ShopDevicePictures pictures;
  const platform::Color background{0.62f, 0.21f, 0.33f, 1}, secondary{0.18f, 0.44f, 0.52f, 1},
      catchColour{0.55f, 0.5f, 0.12f, 1}, glowColour{0.9f, 0.8f, 0.35f, 1};
  {
    SCOPED_TRACE("the event shops' block");
    auto record = AddRecord("HolidayBundle0", "PortableColours", [&](ShopBundleInfo& r) {
      r.BgColor = background;
      r.BgColorSecondary = secondary;
      r.BundleImageOverride = "HolidayBundle0Icon";
    });
    ASSERT_NE(record, nullptr);
    platform::SpriteCollection::Get("ShopCollection")->GetSpriteIdByName("HolidayBundle0Icon");
    // Where the game places it: on a panel.
    ShopBundleInfoPanel* host = PanelFactory::CreateShopBundleInfoPanel(
        ShopProductInfo(Json{{"product_type", "special_bundle"}, {"uuid", "host"}, {"item_type", "special_bundle"},
                             {"item_id", "StarterBundle"}, {"cost_type", "iap"}, {"cost_iap_id", "starterlow"},
                             {"max_buy_count", 1}}),
        bundles->GetShopBundleInfo("StarterBundle", true));
    ASSERT_NE(host, nullptr);
    PortableShopSectionBundleImageScript* block = PortableShopSectionBundleImageScript::Build(host->panelGO.Get());
    std::vector<ShopProductInfo> products;
    for (int i = 0; i < 2; ++i) {
      products.emplace_back(Json{{"product_type", "special_bundle"}, {"uuid", "ev_colours" + std::to_string(i)},
                                 {"item_type", "special_bundle"}, {"item_id", record->BundleID},
                                 {"cost_type", "iap"}, {"cost_iap_id", "eventbundle0"}, {"buy_count", 0},
                                 {"max_buy_count", 3},
                                 {"expire_time", ZVTime::currentTimeUTC().AddDays(1).ToString("s")}});
    }
    block->Init(products);
    ASSERT_TRUE(block->isShowing);
    ASSERT_EQ(block->shopListItems.size(), 2u);
    ExpectDrawn({{"the block's plate", block->bundleBGSprite.Get(), background},
                 {"the rows' plate", block->buttonSectionBgSprite.Get(), secondary}});
    // The rows' plate covers the two rows.
    EXPECT_FLOAT_EQ(block->buttonSectionBgSprite->size.y, 2 * 1.2f);
    // Made after the panel was placed, every part is drawn by the panel's camera over its box.
    const platform::Drawable* box = host->panelGO->GetComponent<platform::Drawable>();
    for (const platform::Drawable* drawn : block->gameObject()->GetComponentsInChildren<platform::Drawable>(true)) {
      SCOPED_TRACE(drawn->gameObject()->name());
      EXPECT_EQ(drawn->gameObject()->layer(), host->panelGO->layer());
      EXPECT_GE(drawn->sortingOrder, box->sortingOrder);
    }
    platform::GameObject::DestroyImmediate(host->gameObject());
  }
  EquipmentID piece = EquipmentID::None;
  EquipmentSet set = EquipmentSet::None;
  for (const auto& [id, info] : EquipmentModel::instance()->GetAllEquipmentInfo()) {
    if (info.SetID != EquipmentSet::None) {
      piece = id;
      set = info.SetID;
      break;
    }
  }
  ASSERT_NE(set, EquipmentSet::None) << "a piece of a set";
  {
    SCOPED_TRACE("the complete-the-set panel");
    const std::string setBundle = std::string(EnumName(set)) + "Bundle";
    bundles->allShopBundleInfo.erase(setBundle);
    ASSERT_NE(AddRecord("StarterBundle", setBundle, [&](ShopBundleInfo& r) {
                r.BgColor = background;
                r.BgColorSecondary = secondary;
              }),
              nullptr);
    ASSERT_NE(AddRecord("StarterBundle", "cts_drawnBundle", [&](ShopBundleInfo& r) {
                r.BannerCatchDescBGColor = catchColour;
                r.BannerIconGlowColor = glowColour;
              }),
              nullptr);
    BundleOfferInfo offer;
    offer.ItemId = "cts_drawn";
    offer.DiamondCost = 50;
    offer.Equipments = {piece};
    offer.ExpireTime = ZVTime::currentTimeUTC().AddHours(2);
    BundleOfferInfoPanel* panel = PanelFactory::CreateBundleOfferInfoPanel(offer, [] {});
    ASSERT_NE(panel, nullptr);
    engine.RunFor(1, 0.05);
    ASSERT_TRUE(panel->panelGO->activeSelf()) << "its pictures have answered";
    ExpectDrawn({{"the box", panel->bgSprite.Get(), background},
                 {"the close button", panel->closeButtonBgSprite.Get(), background},
                 {"the button plate", panel->buttonSectionBgSprite.Get(), secondary},
                 {"the banner's plate", panel->bannerPlate.Get(), catchColour},
                 {"the glow behind the banner's icon", panel->bannerIconGlow.Get(), glowColour}});
    platform::GameObject::DestroyImmediate(panel->gameObject());
  }
  {
    SCOPED_TRACE("the choose-your-reward panel");
    auto record = AddRecord("ChooseBundle2", "ChoiceDrawnColours", [&](ShopBundleInfo& r) {
      r.BgColor = background;
      r.BgColorSecondary = secondary;
    });
    ASSERT_NE(record, nullptr);
    SelectionSlotPanelScript* panel = PanelFactory::CreateSelectionSlotPanel(record, 0);
    ASSERT_NE(panel, nullptr);
    ExpectDrawn({{"the box", panel->bgSprite.Get(), background},
                 {"the button plate", panel->buttonSectionBgSprite.Get(), secondary}});
    platform::GameObject::DestroyImmediate(panel->gameObject());
  }
  engine.Step(2);
}

// A bundle's information panel lists its contents as rows: a group per whole equipment set
// among its pieces (titled with the set's name) and the other pieces in one more group ("MORE"
// beside set groups, "EQUIPMENT_INITIAL_TITLE" alone); a row per raid card and per reward; a
// titled group per delivery day. The rows stand one under the other in the panel's list, which
// is as tall as they are, and draw with the panel.
TEST_F(ShopPanelsWiringTest, TheBundlePanelListsItsPiecesCardsRewardsAndDeliveryDays) {
  const EquipmentModel* equipment = EquipmentModel::instance();
  std::vector<EquipmentSet> sets;
  for (EquipmentSet set : equipment->SetOrder()) {
    const auto* pieces = equipment->GetEquipmentsFromSet(set);
    if (pieces != nullptr && pieces->size() >= 2) sets.push_back(set);
    if (sets.size() == 3) break;
  }
  ASSERT_EQ(sets.size(), 3u) << "three sets of pieces";
  auto piecesOf = [&](EquipmentSet set) {
    std::vector<std::string> names;
    for (const EquipmentMetaData* piece : *equipment->GetEquipmentsFromSet(set)) names.emplace_back(EnumName(piece->EquipmentId));
    return names;
  };
  const std::vector<std::string> first = piecesOf(sets[0]), second = piecesOf(sets[1]), third = piecesOf(sets[2]);
  struct Group {
    std::string title;
    size_t rows;
  };
  struct Case {
    const char* what;
    std::vector<std::string> pieces;
    std::vector<Group> groups;
    bool firstRewardInView;
  };
  std::vector<std::string> twoSetsAndTwo = first;
  twoSetsAndTwo.push_back(third[0]);
  twoSetsAndTwo.insert(twoSetsAndTwo.end(), second.begin(), second.end());
  twoSetsAndTwo.push_back(third[1]);
  const Case cases[] = {
      {"two whole sets and two pieces", twoSetsAndTwo,
       {{equipment->GetEquipmentSetName(sets[0], false), first.size()},
        {equipment->GetEquipmentSetName(sets[1], false), second.size()},
        {LocalizationModel::GetLocalizedString("MORE"), 2}},
       false},
      {"pieces of no whole set",
       {third[0], first[0]},
       {{LocalizationModel::GetLocalizedString("EQUIPMENT_INITIAL_TITLE"), 2}},
       true},
      {"no pieces", {}, {}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto record = AddRecord("StarterBundleMid", std::string("Rows") + std::to_string(&c - cases), [&](ShopBundleInfo& r) {
      r.EquipmentIdStrings = c.pieces;
    });
    ASSERT_NE(record, nullptr);
    ShopBundleInfoPanel* panel = PanelFactory::CreateShopBundleInfoPanel(
        ShopProductInfo(Json{{"product_type", "special_bundle"}, {"uuid", "rows"}, {"item_type", "special_bundle"},
                             {"item_id", record->BundleID}, {"cost_type", "iap"}, {"cost_iap_id", "startermid"},
                             {"max_buy_count", 1}, {"product_value", 350}}),
        record);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->equipmentList->activeSelf(), !c.pieces.empty());
    ASSERT_EQ(panel->equipmentGroups.size(), c.groups.size());
    float bottom = 0;
    for (size_t g = 0; g < c.groups.size(); ++g) {
      SCOPED_TRACE(g);
      ShopBundleTitleListHolderScript* group = panel->equipmentGroups[g].Get();
      ASSERT_NE(group, nullptr);
      EXPECT_EQ(group->titleText->GetText(), c.groups[g].title);
      EXPECT_EQ(group->rows, static_cast<int>(c.groups[g].rows));
      // One under the other.
      EXPECT_FLOAT_EQ(group->transform()->localPosition().y, -bottom);
      bottom += group->Height();
    }
    // The rewards, one row each, named and counted.
    const std::vector<ShopBundleRewardItem> rewards = record->GetRewardItems();
    ASSERT_EQ(panel->itemRows.size(), rewards.size());
    for (size_t i = 0; i < rewards.size(); ++i) {
      const auto* row = dynamic_cast<const ShopBundleInfoListItemScript*>(panel->itemRows[i].Get());
      ASSERT_NE(row, nullptr);
      EXPECT_EQ(row->descriptionText->GetText(), LocalizationModel::GetLocalizedString(rewards[i].GetShopRewardString()));
      EXPECT_EQ(row->countText->GetText(),
                ShopBundleInfoRows::kAmountPrefix + ZVTool::ShowDoubleInShortStringRoundSignificand(rewards[i].Amount));
      EXPECT_EQ(row->iconSprite->spriteName(), rewards[i].GetIconSpriteName());
      for (const platform::Drawable* drawn : row->gameObject()->GetComponentsInChildren<platform::Drawable>(true))
        EXPECT_EQ(drawn->sortingOrder, PanelTemplates::kPanelSortingOrder) << "drawn with the panel";
    }
    // A tap on the first reward's row opens its tooltip, named by the reward's kind, while the
    // row is in view; under three groups of pieces it is scrolled out of view and opens nothing.
    ASSERT_FALSE(panel->itemRows.empty());
    TooltipButton* tip = panel->itemRows.front()->toolTip.Get();
    ASSERT_NE(tip, nullptr);
    engine.Step(2);
    if (c.firstRewardInView) {
      EXPECT_PRESS(engine, tip->button.Get());
    } else {
      EXPECT_FALSE(testing_support::Pressable(tip->button.Get())) << "no finger reaches it";
      tip->button->onClick.Invoke();  // the tooltip's own check of its row's place
    }
    engine.Step(2);
    EXPECT_EQ(tip->IsShown(), c.firstRewardInView);
    if (c.firstRewardInView) {
      EXPECT_EQ(tip->titleText->GetText(), LocalizationModel::GetLocalizedString(
                                                "TOOLTIP_TITLE_" + std::string(EnumName(rewards.front().RewardType))));
    }
    EXPECT_FALSE(panel->deliveryList->activeSelf()) << "no delivery";
    EXPECT_GT(panel->ContentHeight(), bottom + ShopBundleInfoRows::kRowHeight * static_cast<float>(rewards.size()) - 0.01f);
    EXPECT_FLOAT_EQ(panel->ContentContainer->GetComponent<platform::RectTransform>()->sizeDelta.y, panel->ContentHeight());
    EXPECT_TRUE(panel->valueTextContainer->activeSelf());
    EXPECT_EQ(panel->valueTextAmount->GetText(), "x350");
    // The list opens at its first row, and stays there.
    engine.Step(5);
    auto* view = panel->ContentContainer->GetComponentInParent<platform::ScrollView>();
    ASSERT_NE(view, nullptr);
    EXPECT_NEAR(view->verticalNormalizedPosition(), 1.0f, 1e-3f);
    platform::GameObject::DestroyImmediate(panel->gameObject());
    engine.Step(2);
  }
}

// A raid card row names the card and, for a whole amount of an unlocked card that its copies and
// the bundle's would take up levels, the level now and the level reached; a bundle naming a card
// there is none of opens no panel but the alert "ERROR" / "BUNDLE_INFO_MISSING".
TEST_F(ShopPanelsWiringTest, ARaidCardRowShowsTheLevelsTheBundlesCopiesReach) {
  RaidCardModel* cards = RaidCardModel::instance();
  ASSERT_NE(cards, nullptr);
  RaidCardInfo* card = nullptr;
  for (auto& [id, info] : cards->allRaidCardInfo) {
    if (info.MaxLevel >= 4) {
      card = &info;
      break;
    }
  }
  ASSERT_NE(card, nullptr) << "a card of four levels or more";
  Restoring restore{testing_support::ValueSnapshot{card->currentLevel, card->cardsReceivedServer, card->cardsSpentServer}};
  const std::string name(EnumName(card->ID));
  // Level 1, with copies enough for level 3 once five more come.
  const int forTwoLevels = card->GetCardCosts(2) + card->GetCardCosts(3);
  struct Case {
    const char* what;
    int level;
    int collected;
    const char* amount;
    const char* label;  // empty: hidden
  };
  const std::string twoUp = ZVTool::Format(LocalizationModel::GetLocalizedString("LEVEL_SHORT"), "1") + "<sprite name=arrow>" +
                            ZVConst::COLORHEX_WHITE +
                            ZVTool::Format(LocalizationModel::GetLocalizedString("LEVEL_SHORT"), "3") + "</color>";
  const Case cases[] = {{"two levels up", 1, forTwoLevels - 5, "5", twoUp.c_str()},
                        {"not enough for a level", 1, 0, "1", ""},
                        {"a card not unlocked", 0, 0, "5", ""},
                        {"an amount that is no whole number", 1, forTwoLevels, "a few", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (card->GetCardCosts(2) <= 1 && std::string(c.what) == "not enough for a level") continue;
    card->currentLevel = c.level;
    card->cardsReceivedServer = c.collected;
    card->cardsSpentServer = 0;
    auto record = AddRecord("StarterBundle", "CardRow", [&](ShopBundleInfo& r) {
      r.RaidCardIdAmountStrings = {name + ":" + c.amount};
    });
    ShopBundleInfoPanel* panel = PanelFactory::CreateShopBundleInfoPanel(
        ShopProductInfo(Json{{"product_type", "special_bundle"}, {"uuid", "card"}, {"item_type", "special_bundle"},
                             {"item_id", "CardRow"}, {"cost_type", "iap"}, {"cost_iap_id", "starterlow"}, {"max_buy_count", 1}}),
        record);
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(panel->itemRows.empty());
    const auto* row = dynamic_cast<const ShopBundleCardInfoListItemScript*>(panel->itemRows.front().Get());
    ASSERT_NE(row, nullptr) << "the cards come first";
    EXPECT_EQ(row->descriptionText->GetText(), LocalizationModel::GetLocalizedString("RAIDSKILL_" + platform::ToUpperAscii(name)));
    EXPECT_EQ(row->countText->GetText(), ShopBundleInfoRows::kAmountPrefix + std::string(c.amount));
    EXPECT_EQ(row->raidCardLevelUpLabel->gameObject()->activeSelf(), *c.label != '\0');
    if (*c.label != '\0') {
      EXPECT_EQ(row->raidCardLevelUpLabel->GetText(), c.label);
    }
    platform::GameObject::DestroyImmediate(panel->gameObject());
    engine.Step(2);
  }
  auto unknown = AddRecord("StarterBundle", "NoSuchCardBundle", [](ShopBundleInfo& r) {
    r.RaidCardIdAmountStrings = {"NoSuchRaidCard:3"};
  });
  logs.Clear();
  EXPECT_EQ(PanelFactory::CreateShopBundleInfoPanel(
                ShopProductInfo(Json{{"product_type", "special_bundle"}, {"uuid", "nocard"}, {"item_type", "special_bundle"},
                                     {"item_id", "NoSuchCardBundle"}, {"cost_type", "iap"}, {"cost_iap_id", "starterlow"}}),
                unknown),
            nullptr);
  engine.Step(2);
  EXPECT_EQ(PanelModel::FindOpenPanel<ShopBundleInfoPanel>(), nullptr);
  AlertPanelScript* alert = PanelModel::FindOpenPanel<AlertPanelScript>();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->titleString, "ERROR");
  EXPECT_EQ(alert->descString, "BUNDLE_INFO_MISSING");
  EXPECT_TRUE(logs.Contains("NoSuchRaidCard"));
  alert->DestroyPanel(true);
  engine.Step(2);
}

// A daily delivery's days, in order: day 0 reads "NOW_EXCLAMATION_POINT", the day being delivered
// has its title in the bundle's colour and its rows highlighted, the days before it are shaded as
// collected. A day's raid card is a card row, an equipment rarity a reward row of that rarity's
// kind, a named piece an equipment row, anything else a reward row.
TEST_F(ShopPanelsWiringTest, TheBundlePanelListsTheDeliveryDays) {
  const platform::Color colour{0.2f, 0.55f, 0.35f, 1};
  auto record = AddRecord("DailyDeliverySingle", "DeliveryRows", [&](ShopBundleInfo& r) {
    r.DailyDeliveryID = "DeliveryRowsSchedule";
    r.BgColor = colour;
  });
  ASSERT_NE(record, nullptr);
  const RaidCardModel* cards = RaidCardModel::instance();
  ASSERT_FALSE(cards->allRaidCardInfo.empty());
  const std::string card(EnumName(cards->allRaidCardInfo.begin()->first));
  const EquipmentID piece = EquipmentModel::instance()->GetAllEquipmentInfo().begin()->first;
  DailyDeliveryModel* deliveries = DailyDeliveryModel::instance();
  ASSERT_NE(deliveries, nullptr);
  DailyDeliveryBundleInfo schedule;
  schedule.dailyReward[0] = RewardClass("Diamonds:100");
  schedule.dailyReward[1] = RewardClass("RaidCard:" + card + ":2;Equipment:Rare");
  schedule.dailyReward[2] = RewardClass("Equipment:" + std::string(EnumName(piece)) + ";SkillPoint:3");
  schedule.DeliveryIndex = 1;
  deliveries->dailyDeliveryBundles["DeliveryRowsSchedule"] = schedule;
  ShopBundleInfoPanel* panel = PanelFactory::CreateShopBundleInfoPanel(
      ShopProductInfo(Json{{"product_type", "daily_delivery_bundle"}, {"uuid", "rows-delivery"},
                           {"item_type", "special_bundle"}, {"item_id", "DeliveryRows"}, {"cost_type", "iap"},
                           {"cost_iap_id", "dailydelivery2"}, {"max_buy_count", 0}}),
      record);
  deliveries->dailyDeliveryBundles.erase("DeliveryRowsSchedule");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->deliveryList->activeSelf());
  ASSERT_EQ(panel->deliveryDays.size(), 3u);
  struct Day {
    std::string title;
    std::vector<std::string> rows;  // the kinds of row
  };
  const Day days[] = {{LocalizationModel::GetLocalizedString("NOW_EXCLAMATION_POINT"), {"reward"}},
                      {ZVTool::Format(LocalizationModel::GetLocalizedString("DAILY_REWARD_DAY"), "1"), {"card", "reward"}},
                      {ZVTool::Format(LocalizationModel::GetLocalizedString("DAILY_REWARD_DAY"), "2"), {"equipment", "reward"}}};
  for (size_t d = 0; d < 3; ++d) {
    SCOPED_TRACE(d);
    ShopBundleDeliveryScheduleListItemScript* day = panel->deliveryDays[d].Get();
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->titleText->GetText(), days[d].title);
    EXPECT_EQ(day->titleBG->color == colour, d == 1) << "today's title in the bundle's colour";
    std::vector<ShopBundleInfoBaseListItemScript*> rows;
    for (platform::Transform* child : day->deliveryContent->transform()->children())
      if (auto* row = child->gameObject()->GetComponent<ShopBundleInfoBaseListItemScript>()) rows.push_back(row);
    ASSERT_EQ(rows.size(), days[d].rows.size());
    for (size_t r = 0; r < rows.size(); ++r) {
      SCOPED_TRACE(r);
      const std::string& kind = days[d].rows[r];
      EXPECT_EQ(dynamic_cast<ShopBundleCardInfoListItemScript*>(rows[r]) != nullptr, kind == "card");
      EXPECT_EQ(dynamic_cast<ShopBundleEquipmentInfoListItemScript*>(rows[r]) != nullptr, kind == "equipment");
      EXPECT_EQ(rows[r]->collectedFadeOverlay->activeSelf(), d == 0);
      EXPECT_EQ(rows[r]->highlightFadeOverlay->gameObject()->activeSelf(), d == 1);
      if (d == 1) {
        const platform::Color shown = rows[r]->highlightFadeOverlay->color;
        EXPECT_EQ((platform::Color{shown.r, shown.g, shown.b, 1}), colour) << "its own alpha kept";
      }
    }
    if (d == 1) {
      const auto* rare = dynamic_cast<const ShopBundleInfoListItemScript*>(rows[1]);
      ASSERT_NE(rare, nullptr);
      EXPECT_EQ(rare->descriptionText->GetText(),
                LocalizationModel::GetLocalizedString(ShopBundleRewardItem{RewardID::EquipmentRare, 1, std::nullopt}.GetShopRewardString()));
    }
    if (d == 2) {
      const auto* equipmentRow = dynamic_cast<const ShopBundleEquipmentInfoListItemScript*>(rows[0]);
      ASSERT_NE(equipmentRow, nullptr);
      EXPECT_EQ(equipmentRow->equipmentText->GetText(), EquipmentModel::instance()->GetEquipmentTitleString(piece, true));
    }
  }
  platform::GameObject::DestroyImmediate(panel->gameObject());
  engine.Step(2);
}

// The bundle's information panel shows one picture over its contents: the drawing the game ships
// under the bundle's image name, or the picture the popup downloaded when the game ships none
// (the popup's more-info button downloads it first, holding input meanwhile); a download that
// fails opens nothing and lets input go.
TEST_F(ShopPanelsWiringTest, TheBundlePanelShowsTheShippedOrTheDownloadedPicture) {
  startup_test::ShopDevicePictures pictures;
  // A drawing the game ships; without the art, a stand-in of that name.
  platform::SpriteCollection::Get("ShopCollection")->GetSpriteIdByName("PanelShippedArt");
  auto starter = AddRecord("StarterBundleMid", "PanelShippedArt", [](ShopBundleInfo&) {});
  ASSERT_NE(starter, nullptr);
  auto product = [](const std::string& id) {
    return ShopProductInfo(Json{{"product_type", "special_bundle"}, {"uuid", "art-" + id},
                                {"item_type", "special_bundle"}, {"item_id", id}, {"cost_type", "iap"},
                                {"cost_iap_id", "startermid"}, {"max_buy_count", 1},
                                {"expire_time", ZVTime::currentTimeUTC().AddHours(2).ToString("s")}});
  };
  ShopBundleInfoPanel* shipped = PanelFactory::CreateShopBundleInfoPanel(product("PanelShippedArt"), starter);
  ASSERT_NE(shipped, nullptr);
  ASSERT_NE(shipped->bundleSprite.Get(), nullptr);
  EXPECT_TRUE(shipped->bundleSprite->gameObject()->activeSelf());
  EXPECT_EQ(shipped->bundleSprite->spriteName(), "PanelShippedArt");
  EXPECT_FALSE(shipped->splitImageHolder->activeSelf());
  platform::GameObject::DestroyImmediate(shipped->gameObject());
  engine.Step(2);

  ScreenBlocker* blocker = ScreenBlocker::instance();
  ASSERT_NE(blocker, nullptr);
  struct Case {
    const char* what;
    const char* bytes;
    int width;  // of the panel's picture; 0 for no panel
  };
  const Case cases[] = {{"a picture comes", "IMG30", 30}, {"no picture comes", "not a picture", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string id = std::string("PopupArt") + (c.width ? "Comes" : "Fails");
    ASSERT_NE(AddRecord("StarterBundleMid", id, [](ShopBundleInfo&) {}), nullptr);
    startup_test::ShopDevicePictures::Put(id, c.bytes);
    BundlePopupPanelScript* popup = PanelFactory::CreateBundlePopupPanel();
    ASSERT_NE(popup, nullptr);
    popup->Init(product(id), bundles->GetShopBundleInfo(id, true), false);
    engine.Step(2);
    // Blocks of requests no server answers here go, so the popup's own is the one seen.
    ScreenBlocker::Reset();
    engine.Step(2);
    EXPECT_PRESS(engine, popup->buyButton.Get());
    engine.RunFor(1, 0.05);
    ShopBundleInfoPanel* panel = platform::GameObject::FindObjectOfType<ShopBundleInfoPanel>(false);
    EXPECT_FALSE(blocker->IsClearLayerOn() || blocker->IsDimLayerOn()) << "input let go";
    if (c.width == 0) {
      EXPECT_EQ(panel, nullptr);
    } else {
      ASSERT_NE(panel, nullptr);
      ASSERT_NE(panel->bundleSprite.Get(), nullptr);
      ASSERT_NE(panel->bundleSprite->texture, nullptr);
      EXPECT_EQ(panel->bundleSprite->texture->width, c.width);
      EXPECT_TRUE(panel->bundleSprite->gameObject()->activeSelf());
      EXPECT_NE(platform::GameObject::FindObjectOfType<BundlePopupPanelScript>(false), nullptr)
          << "the popup stays behind the panel";
      platform::GameObject::DestroyImmediate(panel->gameObject());
    }
    platform::GameObject::DestroyImmediate(popup->gameObject());
    engine.Step(2);
  }
}

// Every kind of reward a bundle, a chest or a mail can pay is named: a reward row shows the
// kind's name (not its text id), and its tooltip has a title and a description.
TEST_F(ShopPanelsWiringTest, EveryRewardKindHasItsNameAndTooltipTexts) {
  platform::GameObject* list = platform::GameObject::Create("RewardKinds");
  RewardListItem* row = RewardListItem::Create(list, {0, 0, 0});
  ASSERT_NE(row, nullptr);
  for (int n = 1; n < kRewardIDCount; ++n) {
    const auto kind = static_cast<RewardID>(n);
    const std::string name(EnumName(kind));
    SCOPED_TRACE(name);
    row->Init(kind, "1", "");
    const std::string id = RewardModel::GetRewardStringID(kind);
    EXPECT_TRUE(LocalizationModel::HasLocalizationStringID(id)) << id;
    EXPECT_NE(row->rewardNameText->GetText(), id);
    EXPECT_FALSE(row->rewardNameText->GetText().empty());
    for (const std::string& tip : {"TOOLTIP_TITLE_" + name, "TOOLTIP_DESC_" + name}) {
      EXPECT_TRUE(LocalizationModel::HasLocalizationStringID(tip)) << tip;
    }
  }
  platform::GameObject::DestroyImmediate(list);
}

// The vault's bars show shares of the maximum as fractions: the count's bar and the threshold's
// marker, their amounts under the marker and the bar's end; the marker stands at the threshold's
// share, and the padlock over it. Neither bar takes a drag. Below the threshold the buy button is
// shaded and a tap opens the padlock's tooltip with the threshold; from it on a tap starts the
// store purchase.
TEST_F(ShopPanelsWiringTest, TheVaultsBarsShowItsCountAndThresholdAsShares) {
  const Restoring vars{testing_support::ValueSnapshot{ServerVarsModel::DiamondVaultPurchaseThreshold,
                                                     ServerVarsModel::DiamondVaultMaxCount}};
  ServerVarsModel::DiamondVaultPurchaseThreshold = 250;
  ServerVarsModel::DiamondVaultMaxCount = 1000;
  BundleOfferModel* model = BundleOfferModel::instance();
  ASSERT_NE(model, nullptr);
  const DiamondVaultOffer offer(ShopProductInfo(Json{{"item_id", "DiamondVault"}, {"cost_iap_id", "diamondvault"},
                                                    {"product_type", "server_bundle"}, {"home_screen", true}}),
                                *model);
  struct Case {
    int count;
    float share;
    bool locked;
  };
  const Case cases[] = {{0, 0.0f, true}, {249, 0.249f, true}, {250, 0.25f, false},
                        {1000, 1.0f, false}, {1500, 1.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    model->DiamondVaultCount = c.count;
    DiamondVaultPanel* panel = PanelFactory::CreateDiamondVaultPanel(offer);
    ASSERT_NE(panel, nullptr);
    engine.Step(2);
    PanelSlider* count = panel->diamondSlider.Get();
    PanelSlider* marker = panel->unlockMarkerSlider.Get();
    ASSERT_NE(count, nullptr);
    ASSERT_NE(marker, nullptr);
    EXPECT_FLOAT_EQ(count->slider->value(), c.share);
    EXPECT_FLOAT_EQ(count->fill->fillAmount, c.share);
    EXPECT_FLOAT_EQ(marker->slider->value(), 0.25f);
    EXPECT_FALSE(count->slider->interactable);
    EXPECT_FALSE(marker->slider->interactable);
    EXPECT_EQ(panel->markerMidText->GetText(), std::string(ZVConst::TEXT_SPRITE_DIAMOND()) + "250");
    EXPECT_EQ(panel->markerEndText->GetText(), std::string(ZVConst::TEXT_SPRITE_DIAMOND()) + "1000");
    EXPECT_NEAR(panel->markerMidText->transform()->localPosition().x,
                count->transform()->localPosition().x - 4.4f / 2 + 4.4f * 0.25f, 1e-4);
    EXPECT_EQ(panel->disableFade->activeSelf(), c.locked);
    // The padlock over the marker: shut below the threshold, open from it on.
    ASSERT_NE(panel->lockedImage.Get(), nullptr);
    ASSERT_NE(panel->unlockedImage.Get(), nullptr);
    EXPECT_EQ(panel->lockedImage->gameObject()->activeInHierarchy(), c.locked);
    EXPECT_EQ(panel->unlockedImage->gameObject()->activeInHierarchy(), !c.locked);
    EXPECT_EQ(panel->lockedImage->spriteName(), "vaultLocked");
    EXPECT_EQ(panel->unlockedImage->spriteName(), "vaultUnlocked");
    EXPECT_NEAR(panel->lockToolTip->transform()->localPosition().x,
                panel->markerMidText->transform()->localPosition().x, 1e-4);
    TooltipButton* tip = panel->lockToolTip.Get();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->titleText->GetText(), LocalizationModel::GetLocalizedString("DIAMOND_VAULT_TOOL_TIP_TITLE"));
    EXPECT_EQ(tip->descText->GetText(),
              LocalizationModel::GetLocalizedStringFormat("DIAMOND_VAULT_TOOL_TIP_DESCR", "250"));
    EXPECT_FALSE(tip->IsShown());
    const int asked = transport->Count("/purchase/prevalidate");
    engine.RunFor(0.5);  // past its opening
    EXPECT_PRESS(engine, panel->buyButton.Get());
    EXPECT_EQ(tip->IsShown(), c.locked) << "below the threshold the buy button opens the lock's tooltip";
    EXPECT_EQ(transport->Count("/purchase/prevalidate"), asked + (c.locked ? 0 : 1));
    if (!c.locked) {
      ASSERT_TRUE(transport->Answer("/purchase/prevalidate", 200, R"({"valid":false})"));
      engine.Step(2);
    }
    if (platform::GameObject::FindObjectOfType<DiamondVaultPanel>(false) == panel) {
      platform::GameObject::DestroyImmediate(panel->gameObject());
    }
    engine.Step(2);
  }
}

// The progress panel's help and close buttons each take a finger; the help one opens the
// benefits' panel (it stood over the close cross).
TEST_F(ShopPanelsWiringTest, TheVipProgressHelpAndCloseButtonsTakeAFinger) {
  VIPProgressPanel* panel = PanelFactory::CreateVIPProgressPanel();
  ASSERT_NE(panel, nullptr);
  engine.RunFor(0.5);  // past its opening
  EXPECT_TRUE(testing_support::Pressable(panel->smallCloseButton.Get()));
  EXPECT_PRESS(engine, panel->infoButton.Get());
  engine.Step(2);
  bool infoOpen = false;
  for (const auto& handle : PanelModel::allPanels()) {
    if (dynamic_cast<VIPInfoPanel*>(handle.Get()) != nullptr) infoOpen = true;
  }
  EXPECT_TRUE(infoOpen);
}

// Each level of the progress panel has its item at its mark: the level, the points it takes,
// its benefits (one, two or three texts), and the look of a level reached (check, badge on,
// plain icons, active colours) or ahead (greyed icons, disabled colours). The items follow the
// points while the panel is open.
TEST_F(ShopPanelsWiringTest, TheVipLevelsAreItemsThatFollowThePoints) {
  VIPModel* vip = VIPModel::instance();
  vip->SyncToServer({{"vip_points", vip->GetVIPPointsForTier(2)}});
  ASSERT_EQ(vip->VIPLevel, 2);
  VIPProgressPanel* panel = PanelFactory::CreateVIPProgressPanel();
  ASSERT_NE(panel, nullptr);
  engine.Step(1);  // opened and listening
  ASSERT_EQ(panel->vipItemsList.size(), 6u);
  auto check = [&](int reachedLevel) {
    for (size_t i = 0; i < panel->vipItemsList.size(); ++i) {
      const int tier = static_cast<int>(i) + 1;
      SCOPED_TRACE("level " + std::to_string(tier) + " of " + std::to_string(reachedLevel));
      VIPTierItem* item = panel->vipItemsList[i].Get();
      ASSERT_NE(item, nullptr);
      const bool reached = tier <= reachedLevel;
      EXPECT_EQ(item->tierLevel, tier);
      EXPECT_NEAR(item->transform()->localPosition().y, panel->vipLvlMarkers[i + 1], 1e-4) << "at its mark";
      EXPECT_EQ(item->tierLevelText->GetText(),
                ZVTool::Format(LocalizationModel::GetLocalizedString("LEVEL_SHORT"), std::to_string(tier)));
      EXPECT_EQ(item->pointsToTier->GetText(), std::to_string(vip->GetVIPPointsForTier(tier)));
      EXPECT_EQ(item->completedCheck->activeSelf(), reached);
      EXPECT_EQ(item->badgeIcon->spriteName(), reached ? "IconVIPBadgeOn" : "IconVIPBadgeOff");
      EXPECT_EQ(item->markBackground->color,
                reached ? ZVConst::COLOR_VIP_ACTIVE_MARK_BACKGROUND : ZVConst::COLOR_VIP_DISABLE_MARK_BACKGROUND);
      EXPECT_EQ(item->tierBorder->color,
                reached ? ZVConst::COLOR_VIP_ACTIVE_BADGE_BORDER : ZVConst::COLOR_VIP_DISABLE_BADGE_BORDER);
      EXPECT_EQ(item->firstBenefitText->label()->color,
                reached ? ZVConst::COLOR_VIP_BENEFIT_TEXT_ACTIVE : ZVConst::COLOR_VIP_BENEFIT_TEXT_DISABLE);
      EXPECT_EQ(item->tierLevelText->label()->color,
                reached ? ZVConst::COLOR_VIP_BADGE_TEXT_ACTIVE : ZVConst::COLOR_VIP_BADGE_TEXT_DISABLED);
      // The benefits the level brings, as the information panel lists them.
      const std::vector<VIPScreens::TierBenefit> benefits = VIPScreens::TierBenefits(tier);
      ASSERT_FALSE(benefits.empty());
      EXPECT_EQ(item->firstBenefitText->GetText(), LocalizationModel::GetLocalizedString(benefits[0].localizationID));
      EXPECT_EQ(item->firstBenefitIcon->spriteName(), benefits[0].iconID + (reached ? "" : "_GreyScale"));
      EXPECT_EQ(item->secondBenefitTextHolder->activeSelf(), benefits.size() > 1);
      EXPECT_EQ(item->thirdBenefitTextHolder->activeSelf(), benefits.size() > 2);
      if (benefits.size() > 1) {
        EXPECT_EQ(item->secondBenefitIcon->spriteName(), benefits[1].iconID + (reached ? "" : "_GreyScale"));
      } else {
        EXPECT_TRUE(item->secondBenefitIcon->spriteName().empty()) << "no second icon to grey";
      }
    }
  };
  check(2);
  vip->SyncToServer({{"vip_points", vip->GetVIPPointsForTier(5)}});
  engine.Step(1);
  check(5);
  panel->DestroyPanel();
  engine.Step(2);
}

// A deal and a crate are bought as their kinds: the server is asked for the item, and the
// rewards its answer pays are told as coming from the daily deals or the chests.
TEST_F(ShopPanelsWiringTest, ADealAndACrateAreBoughtAsTheirKinds) {
  PlayerModel::instance()->wallet().AddDiamonds(500, DiamondTransactionType::Local);
  std::vector<std::string> sources;
  platform::Connection seen(AnalyticsController::ResourceSourceEvent().Connect(
      [&](const std::string& resource, const ZVDouble&, const std::string& type, const std::string&) {
        sources.push_back(resource + " " + type);
      }));
  struct Case {
    ResourceItemType kind;
    const char* told;
  };
  const Case cases[] = {{ResourceItemType::DailyDeals, "Diamonds DailyDeals"},
                        {ResourceItemType::Chests, "Diamonds Chests"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.told);
    sources.clear();
    bool bought = false;
    ShopModel::instance()->BuyItem("kind-item", "diamonds", 10, c.kind, nullptr,
                                   [&](bool ok, bool) { bought = ok; });
    ASSERT_TRUE(transport->Answer(
        "/shop/purchase", 200,
        Json{{"did_purchase", true},
             {"rewards", Json::array({{{"item_type", "diamonds"}, {"data", {{"count", 5}}}}})}}
            .dump()));
    engine.RunFor(3, 0.1);
    EXPECT_TRUE(bought);
    EXPECT_EQ(sources, std::vector<std::string>{c.told});
  }
}

}  // namespace
