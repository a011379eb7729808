#include "shop/ui/ShopWidgetTemplates.h"

#include <memory>

#include "fairies/ui/AdChestAnimations.h"
#include "foundation/ZVConst.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Drawable.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/gfx/Texture.h"
#include "platform/io/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "shop/ui/ShopBundleBanner.h"
#include "shop/ui/ShopBundleFeatureRewardScript.h"
#include "shop/ui/ShopBundlePreviewItem.h"
#include "shop/ui/ShopBundlePreviewList.h"
#include "shop/ui/ShopCostScript.h"
#include "shop/ui/ShopDiamondProductScript.h"
#include "shop/ui/ShopDailyDeliverySectionScript.h"
#include "shop/ui/ShopDiamondSectionScript.h"
#include "shop/ui/ShopIAPNoteScript.h"
#include "shop/ui/ShopProductAdChestScript.h"
#include "shop/ui/ShopProductAdChestSectionScript.h"
#include "shop/ui/ShopProductBundleScript.h"
#include "shop/ui/ShopProductChestScript.h"
#include "shop/ui/ShopProductDailyDeliveryMultiTabItem.h"
#include "shop/ui/ShopProductDailyDeliveryMultiTabScript.h"
#include "shop/ui/ShopProductSeasonPassItem.h"
#include "shop/ui/ShopProductSeasonPassScript.h"
#include "shop/ui/ShopSectionScript.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "server/ImageDownloadScript.h"
#include "ui/PageSwitcher.h"
#include "ui/PanelTab.h"
#include "ui/PanelKit.h"
#include "ui/RichTextLabel.h"
#include "ui/ZVToolTransform.h"

namespace ShopWidgets {

platform::RectTransform* Rect(const char* name, platform::GameObject* parent,
                              platform::Vector2 size, platform::Vector2 position) {
  auto* rect = platform::GameObject::Create(name, parent)->AddComponent<platform::RectTransform>();
  rect->sizeDelta = size;
  rect->anchorMin = rect->anchorMax = {0.5f, 1};
  rect->pivot = {0.5f, 1};
  rect->anchoredPosition = position;
  if (parent != nullptr) rect->gameObject()->SetLayer(parent->layer());
  return rect;
}

RichTextLabel* Label(const char* name, platform::GameObject* parent, platform::Vector2 size,
                     platform::Vector2 position, const std::string& text) {
  platform::RectTransform* rect = Rect(name, parent, size, position);
  RichTextLabel* label = rect->gameObject()->AddComponent<RichTextLabel>();
  label->label()->size = {size.x - 0.1f, size.y - 0.1f};
  label->SetText(text);
  return label;
}

platform::Button* MakeButton(const char* name, platform::GameObject* parent, platform::Vector2 size,
                             platform::Vector2 position, const std::string& caption, bool enabled) {
  platform::RectTransform* rect = Rect(name, parent, size, position);
  auto* tint = rect->gameObject()->AddComponent<platform::Sprite>();
  tint->size = size;
  // Drawn from the rectangle's top, as its caption and its hit area are.
  tint->anchor = {0.5f, 1};
  tint->color =
      enabled ? platform::Color{0.95f, 0.66f, 0.15f, 1} : platform::Color{0.45f, 0.45f, 0.45f, 1};
  tint->showName = false;
  // The interface's green button, its rim kept at any size; without the drawn art, the plate.
  platform::SpriteCollection* ui = platform::SpriteCollection::Find("UICollection");
  if (enabled && ui != nullptr && ui->HasFrame(ZVConst::BUTTON_GREEN) && tint->SetSprite(ui, ZVConst::BUTTON_GREEN)) {
    tint->type = platform::SpriteType::Sliced;
    tint->dimensions = {size.x * platform::Sprite::kPixelsPerUnit, size.y * platform::Sprite::kPixelsPerUnit};
    tint->color = platform::Color::White();
  }
  auto* button = rect->gameObject()->AddComponent<platform::Button>();
  button->hitSize = size;
  RichTextLabel* text = rect->gameObject()->AddComponent<RichTextLabel>();
  text->label()->size = {size.x - 0.1f, size.y - 0.1f};
  text->SetText(caption);
  return button;
}

ImageDownloadScript* DownloadedPicture(const char* name, const std::string& image,
                                       platform::GameObject* parent, platform::Vector3 at,
                                       platform::Vector2 size) {
  platform::GameObject* go = platform::GameObject::Create(name, parent);
  if (parent != nullptr) go->SetLayer(parent->layer());
  go->transform()->SetLocalPosition(at);
  auto* download = go->AddComponent<ImageDownloadScript>();
  auto picture = [&](const char* part) {
    platform::GameObject* child = platform::GameObject::Create(part, go);
    child->SetLayer(go->layer());
    auto* sprite = child->AddComponent<platform::Sprite>();
    sprite->size = size;
    sprite->showName = false;
    return sprite;
  };
  platform::Sprite* holder = picture("Downloaded");
  holder->gameObject()->SetActive(false);
  download->imageHolder = holder->gameObject();
  platform::Sprite* fallback = picture("BuiltIn");
  if (!image.empty()) fallback->SetSprite(platform::SpriteCollection::Find("ShopCollection"), image);
  download->fallbackImage = fallback->gameObject();
  platform::GameObject* spinner = platform::GameObject::Create("Loading", go);
  spinner->SetActive(false);
  download->loadingSpinner = spinner;
  return download;
}

void PlainPlate(platform::Sprite* sprite) {
  if (sprite == nullptr) return;
  // One white texel, stretched over the plate and tinted: the same with or without the drawn art.
  static const std::shared_ptr<const platform::Texture> white = [] {
    auto texel = std::make_shared<platform::Texture>();
    texel->width = texel->height = 1;
    texel->rgba = {255, 255, 255, 255};
    return texel;
  }();
  sprite->texture = white;
  sprite->showName = false;
}

void ValueSticker(platform::Sprite* sprite, platform::Vector2 size) {
  if (sprite == nullptr) return;
  sprite->size = size;
  sprite->showName = false;
  platform::SpriteCollection* shop = platform::SpriteCollection::Find("ShopCollection");
  if (shop != nullptr && shop->HasFrame("valueSticker") && sprite->SetSprite(shop, "valueSticker")) {
    sprite->type = platform::SpriteType::Sliced;
    sprite->dimensions = {size.x * platform::Sprite::kPixelsPerUnit, size.y * platform::Sprite::kPixelsPerUnit};
    sprite->color = platform::Color::White();
    return;
  }
  sprite->color = {0.86f, 0.2f, 0.3f, 1};
  PlainPlate(sprite);
}

void ShowShopPicture(ImageDownloadScript* picture, const std::string& name) {
  if (picture == nullptr) return;
  platform::SpriteCollection* shop = platform::SpriteCollection::Find("ShopCollection");
  if (shop != nullptr && !shop->isOpen() && shop->HasFrame(name)) {
    platform::GameObject* fallback = picture->fallbackImage.Get();
    if (auto* sprite = fallback ? fallback->GetComponent<platform::Sprite>() : nullptr)
      sprite->SetSprite(shop, name);
    if (fallback != nullptr) fallback->SetActive(true);
    if (platform::GameObject* holder = picture->imageHolder.Get()) holder->SetActive(false);
    if (platform::GameObject* spinner = picture->loadingSpinner.Get()) spinner->SetActive(false);
    return;
  }
  if (picture->ImageName() == name && picture->downloadedImage) return;
  picture->StartDownload(name, {});
}

}  // namespace ShopWidgets

namespace {

using platform::GameObject;
using namespace ShopWidgets;

template <typename Section>
GameObject* BuildSection(GameObject* parent) {
  platform::DeferAwakeScope defer;
  platform::RectTransform* root = Rect("ShopSection", parent, {kWidth, 1}, {0, 0});
  auto* section = root->gameObject()->AddComponent<Section>();
  RichTextLabel* title =
      Label("Title", root->gameObject(), {kWidth, ShopSectionScript::kTitleHeight}, {0, 0}, "");
  section->titleGO = title->gameObject();
  section->titleText = title;
  RichTextLabel* subtitle = Label("Subtitle", root->gameObject(),
                                  {kWidth, ShopSectionScript::kSubtitleHeight}, {0, 0}, "");
  section->subtitleGO = subtitle->gameObject();
  section->subtitleText = subtitle;
  section->listItemsParent = root->gameObject();
  return root->gameObject();
}

// A part of a row on the row's layer, so the camera that draws the row draws it too.
GameObject* Part(const char* name, GameObject* parent) {
  GameObject* go = platform::GameObject::Create(name, parent);
  go->SetLayer(parent->layer());
  return go;
}

// The object at a row's middle, under which its pictures are placed.
GameObject* Middle(GameObject* row, float height) {
  GameObject* middle = Part("Middle", row);
  middle->transform()->SetLocalPosition({0, -height / 2, 0});
  return middle;
}

// The parts every product row has: a background, its name, a count and a buy button with its price.
template <typename Product>
Product* BuildRow(GameObject* parent, float height) {
  platform::RectTransform* root = Rect("ShopRow", parent, {kWidth, height}, {0, 0});
  GameObject* go = root->gameObject();
  auto* product = go->AddComponent<Product>();
  auto* background = go->AddComponent<platform::Sprite>();
  background->SetSprite(platform::SpriteCollection::Get("UICollection"), "white");
  background->size = {kWidth, height};
  background->color = {0.16f, 0.18f, 0.26f, 1};
  background->showName = false;
  // The row's texts hang from its top; the background covers the same rectangle, so the next
  // row does not draw over the lower ones.
  background->anchor = {0.5f, 1};
  product->backgroundSprite = background;
  // The pictures are placed about the row's middle.
  GameObject* middle = Middle(go, height);
  auto* icon = Part("Icon", middle)->AddComponent<platform::Sprite>();
  icon->size = {0.5f, 0.5f};
  icon->showName = false;
  icon->transform()->SetLocalPosition({-kWidth / 2 + 0.4f, 0, -0.05f});
  product->iconSprite = icon;
  product->title = Label("Name", go, {kWidth - 3.4f, height * 0.6f}, {-1.6f, 0}, "");
  product->countText =
      Label("Count", go, {kWidth - 3.4f, height * 0.4f}, {-1.6f, -height * 0.6f}, "");
  product->subTitle =
      Label("Subtitle", go, {kWidth - 3.4f, height * 0.4f}, {-1.6f, -height * 0.6f}, "");
  product->valueText = Label("Value", go, {1.6f, 0.4f}, {-kWidth / 2 + 0.9f, 0}, "");
  product->valueText->gameObject()->SetActive(false);
  product->iconTextBottom =
      Label("IconTextBottom", go, {2.4f, 0.35f}, {-kWidth / 2 + 1.3f, -height + 0.35f}, "");
  product->iconTextTop = Label("IconTextTop", go, {2.4f, 0.35f}, {-kWidth / 2 + 1.3f, 0}, "");
  platform::Button* buy =
      MakeButton("BuyButton", go, {3.0f, height - 0.2f}, {kWidth / 2 - 1.6f, -0.1f}, "", true);
  product->button = buy;
  RichTextLabel* price = Label("Cost", buy->gameObject(), {2.9f, height - 0.3f}, {0, 0}, "");
  auto* cost = price->gameObject()->AddComponent<ShopCostScript>();
  cost->costText = price;
  cost->buttonSprite = buy->gameObject()->GetComponent<platform::Sprite>();
  product->costScript = cost;
  // A bought product's tick beside its button.
  auto* purchased = Part("Purchased", middle)->AddComponent<platform::Sprite>();
  purchased->transform()->SetLocalPosition({kWidth / 2 - 3.5f, 0, -0.05f});
  purchased->SetSprite(platform::SpriteCollection::Get("UICollection"), "checkMark");
  purchased->size = {0.5f, 0.5f};
  purchased->showName = false;
  purchased->gameObject()->SetActive(false);
  product->purchasedIcon = purchased;
  GameObject* mark = Part("Notification", go);
  mark->SetActive(false);
  product->notificationIcon = mark;
  return product;
}

template <typename Product>
GameObject* BuildProduct(GameObject* parent) {
  platform::DeferAwakeScope defer;
  return BuildRow<Product>(parent, ShopSectionScript::kRowHeight)->gameObject();
}

// A plate of the diamond row drawn in exactly its colour, centred at `at` under `parent`.
platform::Sprite* Plate(const char* name, GameObject* parent, platform::Vector3 at,
                        platform::Vector2 size, platform::Color color) {
  GameObject* go = Part(name, parent);
  go->transform()->SetLocalPosition(at);
  auto* plate = go->AddComponent<platform::Sprite>();
  plate->size = size;
  plate->color = color;
  PlainPlate(plate);
  return plate;
}

// A label that shrinks its text to stay inside its box.
RichTextLabel* FittedLabel(const char* name, GameObject* parent, platform::Vector2 size,
                           platform::Vector2 position, float fontSize) {
  RichTextLabel* label = Label(name, parent, size, position, "");
  label->label()->fontSize = fontSize;
  label->label()->enableAutoSizing = true;
  label->label()->fontSizeMax = fontSize;
  label->label()->fontSizeMin = fontSize / 3;
  return label;
}

// A diamond pack's row, each part in a place of its own inside the row: the pack's picture at
// its left under the banner of the most popular or best value pack; the name, the struck-through
// base amount and the VIP lines one under another beside it; the bonus sticker; the buy button.
GameObject* BuildDiamondProduct(GameObject* parent) {
  platform::DeferAwakeScope defer;
  constexpr float kHeight = ShopDiamondProductScript::kRowHeight;
  auto* pack = BuildRow<ShopDiamondProductScript>(parent, kHeight);
  GameObject* go = pack->gameObject();
  constexpr float kPictureX = -kWidth / 2 + 0.85f;
  constexpr float kTextX = -1.6f, kTextWidth = 3.8f;
  // The picture's vertical place (0.29 or 0.4 over this holder) keeps it under the banner.
  GameObject* holder = Part("IconHolder", go);
  holder->transform()->SetLocalPosition({kPictureX, -kHeight + 0.075f, 0});
  if (platform::Sprite* icon = pack->iconSprite.Get()) {
    icon->transform()->SetParent(holder->transform(), false);
    icon->transform()->SetLocalPosition({0, 0.4f, -0.05f});
    icon->size = {0.56f, 0.56f};
  }
  // The banner: a plate of three bands, their colours the pack's, under its words.
  platform::RectTransform* banner = Rect("Banner", go, {1.6f, 0.3f}, {kPictureX, -0.03f});
  pack->specialBannerHolder = banner->gameObject();
  GameObject* bands = Part("Bands", banner->gameObject());
  bands->transform()->SetLocalPosition({0, -0.15f, -0.02f});
  pack->specialBannerTopSprite = Plate("Top", bands, {0, 0.1f, 0}, {1.6f, 0.1f}, {1, 1, 1, 1});
  pack->specialBannerMiddleSprite = Plate("Middle", bands, {0, 0, 0}, {1.6f, 0.1f}, {1, 1, 1, 1});
  pack->specialBannerBottomSprite =
      Plate("Bottom", bands, {0, -0.1f, 0}, {1.6f, 0.1f}, {1, 1, 1, 1});
  RichTextLabel* words = FittedLabel("Text", banner->gameObject(), {1.6f, 0.3f}, {0, 0}, 0.2f);
  words->transform()->SetLocalPosition({0, 0, -0.04f});
  pack->specialBannerText = words;
  banner->gameObject()->SetActive(false);
  // The name on the row's upper half, the struck amount and the VIP lines under it.
  if (RichTextLabel* name = pack->title.Get()) {
    auto* rect = name->gameObject()->GetComponent<platform::RectTransform>();
    rect->sizeDelta = {kTextWidth, 0.5f};
    rect->anchoredPosition = {kTextX, -0.04f};
    name->label()->size = {kTextWidth - 0.1f, 0.4f};
    name->label()->fontSize = 0.36f;
  }
  RichTextLabel* struck =
      FittedLabel("StruckAmount", go, {kTextWidth, 0.3f}, {kTextX, -0.54f}, 0.24f);
  struck->label()->wordWrap = false;
  struck->label()->color = {0.8f, 0.8f, 0.85f, 1};
  pack->strikedDiamondsTextHolder = struck->gameObject();
  pack->strikedDiamondsText = struck;
  // The line through the amount, as long as the amount is wide (set when the amount is).
  pack->strikeLine = Plate("Strike", struck->gameObject(), {0, -0.15f, -0.02f}, {1, 0.025f},
                           {0.95f, 0.3f, 0.3f, 1});
  struck->gameObject()->SetActive(false);
  pack->vipRewardDisplay =
      FittedLabel("VipPoints", go, {1.8f, 0.28f}, {kTextX - 0.95f, -0.86f}, 0.2f);
  RichTextLabel* reach =
      FittedLabel("VipReach", go, {1.9f, 0.28f}, {kTextX + 0.95f, -0.86f}, 0.18f);
  reach->label()->color = {1, 0.85f, 0.3f, 1};
  pack->reachNewVipBlock = reach->gameObject();
  pack->reachText = reach;
  reach->gameObject()->SetActive(false);
  // The sticker between the texts and the button. Its text gives its sizes in units some
  // fourteen times the row's, so it is drawn at that fraction: 1.4 by 0.9 on the row.
  constexpr float kStickerScale = 0.07f;
  constexpr float kStickerX = 1.2f;
  RichTextLabel* sticker = Label("BonusSticker", go, {1.4f / kStickerScale, 0.9f / kStickerScale},
                                 {kStickerX, -0.15f}, "");
  sticker->label()->fontSize = 4;
  sticker->label()->enableAutoSizing = true;
  sticker->label()->fontSizeMax = 4;
  sticker->label()->fontSizeMin = 1.5f;
  sticker->transform()->SetLocalScale({kStickerScale, kStickerScale, 1});
  // In front of the row's plate, its own plate between them.
  sticker->transform()->SetLocalPosition({kStickerX, -0.15f, -0.03f});
  // The scale leaves depth as it is: the plate stands just behind the words.
  Plate("Plate", sticker->gameObject(), {0, -0.45f / kStickerScale, 0.02f},
        {1.4f / kStickerScale, 0.9f / kStickerScale}, {0.82f, 0.16f, 0.3f, 1});
  pack->bonusSticker = sticker->gameObject();
  pack->bonusStickerText = sticker;
  sticker->gameObject()->SetActive(false);
  // The frame of the two marked packs, along the row's edges, and the light that sweeps it.
  GameObject* frame = Part("SpecialFrame", Middle(go, kHeight));
  constexpr float kEdge = 0.04f;
  constexpr platform::Color kGold{1, 0.78f, 0.25f, 1};
  Plate("Top", frame, {0, kHeight / 2 - kEdge / 2, -0.01f}, {kWidth, kEdge}, kGold);
  Plate("Bottom", frame, {0, -kHeight / 2 + kEdge / 2, -0.01f}, {kWidth, kEdge}, kGold);
  Plate("Left", frame, {-kWidth / 2 + kEdge / 2, 0, -0.01f}, {kEdge, kHeight}, kGold);
  Plate("Right", frame, {kWidth / 2 - kEdge / 2, 0, -0.01f}, {kEdge, kHeight}, kGold);
  frame->SetActive(false);
  pack->specialFrame = frame;
  pack->flashGo = Part("Flash", frame);
  return go;
}

GameObject* BuildChestProduct(GameObject* parent) {
  platform::DeferAwakeScope defer;
  auto* chest = BuildRow<ShopProductChestScript>(parent, ShopSectionScript::kRowHeight);
  GameObject* go = chest->gameObject();
  // The chest stands at the row's left, in the picture's place (the row's own icon is not used).
  GameObject* body = Part("Chest", Middle(go, ShopSectionScript::kRowHeight));
  body->transform()->SetLocalPosition({-kWidth / 2 + 0.85f, 0, -0.05f});
  chest->chestTransform = body;
  if (platform::Sprite* icon = chest->iconSprite.Get()) icon->gameObject()->SetActive(false);
  // The tier stands under the chest's name, clear of the chest.
  if (RichTextLabel* tier = chest->iconTextBottom.Get()) {
    auto* rect = tier->gameObject()->GetComponent<platform::RectTransform>();
    rect->sizeDelta = {3.0f, 0.35f};
    rect->anchoredPosition = {-1.6f, -0.7f};
    tier->label()->size = {2.9f, 0.3f};
  }
  // The lid and body are the shop's drawings, picked by the crate's kind; a chest of no crate's
  // kind (the mystery chest) shows the mystery chest's drawing and no lid.
  platform::SpriteCollection* art = platform::SpriteCollection::Find("ShopCollection");
  auto* top = Part("Top", body)->AddComponent<platform::Sprite>();
  top->size = {0.7f, 0.35f};
  top->SetCollection(art);
  top->transform()->SetLocalPosition({0, 0.2f, -0.01f});
  top->gameObject()->SetActive(false);
  chest->chestTopSprite = top;
  auto* bottom = Part("Bottom", body)->AddComponent<platform::Sprite>();
  bottom->size = {0.8f, 0.8f};
  bottom->SetSprite(art, "mystery_chest");
  chest->chestBotSprite = bottom;
  GameObject* special = Part("Special", go);
  special->SetActive(false);
  chest->specialObject = special;
  chest->specialTitle = Label("SpecialTitle", special, {2.4f, 0.3f}, {1.2f, 0}, "");
  chest->specialText = Label("SpecialText", special, {2.4f, 0.3f}, {1.2f, -0.3f}, "");
  GameObject* holiday =
      Rect("HolidayCurrencySticker", go, {0.5f, 0.5f}, {-kWidth / 2 + 0.9f, 0})->gameObject();
  holiday->SetActive(false);
  chest->holidayEventCurrencyStickerHolder = holiday;
  RichTextLabel* relics = Label("SeasonalRelicSticker", go, {0.6f, 0.4f}, {-kWidth / 2 + 1.5f, 0},
                                "<sprite name=seasonal_relic>");
  relics->gameObject()->SetActive(false);
  chest->seasonalRelicCurrencyStickerHolder = relics->gameObject();
  RichTextLabel* pets =
      Label("SeasonalPetSticker", go, {0.6f, 0.4f}, {-kWidth / 2 + 2.1f, 0}, "<sprite name=egg>");
  pets->gameObject()->SetActive(false);
  chest->seasonalPetStickerHolder = pets->gameObject();
  return go;
}

GameObject* BuildBundleProduct(GameObject* parent) {
  platform::DeferAwakeScope defer;
  // Taller than a row: the banner, the name, the subtitle and the preview row stand one under
  // another right of the picture.
  constexpr float kHeight = 1.95f;
  auto* bundle = BuildRow<ShopProductBundleScript>(parent, kHeight);
  GameObject* go = bundle->gameObject();
  // The plate takes the bundle's colour as it is, so it has no stand-in shade.
  bundle->bundleBGSprite = bundle->backgroundSprite;
  PlainPlate(bundle->backgroundSprite.Get());
  bundle->barTitleText = Label("BarTitle", go, {kWidth - 3.4f, 0.35f}, {-1.6f, 0.3f}, "");
  bundle->barTitleText->gameObject()->SetActive(false);
  bundle->subtitleText = bundle->subTitle;
  // The bundle's picture stands at the row's left, in its middle: a shipped drawing, or a
  // downloaded picture filling the holder.
  constexpr platform::Vector2 kArtSize{1.6f, 1.2f};
  constexpr float kArtX = -kWidth / 2 + 0.95f;
  GameObject* middle = go->transform()->Find("Middle")->gameObject();
  platform::RectTransform* holder = Rect("BundleArtHolder", middle, kArtSize, {0, 0});
  holder->pivot = {0.5f, 0.5f};
  holder->transform()->SetLocalPosition({kArtX, 0, -0.05f});
  bundle->bundleArtHolder = holder;
  auto* art = platform::GameObject::Create("BundleArt", holder->gameObject())
                  ->AddComponent<platform::Sprite>();
  art->size = kArtSize;
  art->showName = false;
  art->SetCollection(platform::SpriteCollection::Find("ShopCollection"));
  bundle->bundleArtSprite = art;
  // A seasonal pet's badge stands on the picture's upper right corner.
  platform::RectTransform* feature = Rect("FeatureRewardHolder", middle, {0.5f, 0.5f}, {0, 0});
  feature->pivot = {0.5f, 0.5f};
  feature->transform()->SetLocalPosition({kArtX + kArtSize.x / 2 - 0.2f, kArtSize.y / 2 - 0.2f, -0.12f});
  bundle->featureRewardHolder = feature;
  bundle->featureRewardTemplate = ShopBundleFeatureRewardScript::kTemplate;
  // A plate in the bundle's second colour behind the buy button.
  auto* buttonPlate =
      platform::GameObject::Create("ButtonSectionBg", go)->AddComponent<platform::Sprite>();
  buttonPlate->transform()->SetLocalPosition({kWidth / 2 - 1.6f, -kHeight / 2, -0.002f});
  buttonPlate->size = {3.2f, kHeight};
  buttonPlate->color = {0.12f, 0.13f, 0.2f, 1};
  PlainPlate(buttonPlate);
  bundle->buttonSectionBgSprite = buttonPlate;
  // The buy button over the VIP points the purchase brings.
  constexpr float kButtonHeight = kHeight - 0.65f;
  if (platform::Button* buy = bundle->button.Get()) {
    platform::Vector3 at = buy->transform()->localPosition();
    at.z = -0.005f;
    buy->transform()->SetLocalPosition(at);
    if (auto* box = buy->gameObject()->GetComponent<platform::RectTransform>()) box->sizeDelta.y = kButtonHeight;
    buy->hitSize.y = kButtonHeight;
    if (auto* face = buy->gameObject()->GetComponent<platform::Sprite>()) {
      face->size.y = kButtonHeight;
      face->dimensions.y = kButtonHeight * platform::Sprite::kPixelsPerUnit;
    }
    if (RichTextLabel* price = bundle->costScript.Get() ? bundle->costScript->costText.Get() : nullptr) {
      if (auto* box = price->gameObject()->GetComponent<platform::RectTransform>()) box->sizeDelta.y = kButtonHeight - 0.1f;
      price->label()->size.y = kButtonHeight - 0.2f;
    }
  }
  bundle->vipRewardDisplay =
      Label("VipPoints", go, {3.0f, 0.4f}, {kWidth / 2 - 1.6f, -kButtonHeight - 0.15f}, "");
  // In front of the button's plate.
  bundle->vipRewardDisplay->transform()->SetLocalPosition({0, 0, -0.01f});
  // A bundle shows its picture, not the row's icon.
  if (platform::Sprite* icon = bundle->iconSprite.Get()) icon->gameObject()->SetActive(false);
  // Right of the picture, left of the button: the banner, the name, the subtitle, the preview.
  constexpr float kLeft = kArtX + kArtSize.x / 2 + 0.15f;
  constexpr float kRight = kWidth / 2 - 3.3f;
  constexpr float kColumn = kRight - kLeft;
  constexpr float kMid = (kLeft + kRight) / 2;
  GameObject* banner = platform::GameObject::Create("BannerContainer", go);
  banner->SetLayer(go->layer());
  banner->transform()->SetLocalPosition({kLeft, -0.08f, -0.02f});
  bundle->BannerContainer = banner;
  bundle->bannerTemplate = ShopBundleBanner::kTemplate;
  const std::pair<RichTextLabel*, platform::Vector2> texts[] = {
      {bundle->title.Get(), {-0.55f, 0.4f}}, {bundle->subTitle.Get(), {-0.97f, 0.3f}}};
  for (const auto& [text, place] : texts) {
    auto* box = text ? text->gameObject()->GetComponent<platform::RectTransform>() : nullptr;
    if (box == nullptr) continue;
    box->sizeDelta = {kColumn, place.y};
    box->anchoredPosition = {kMid, place.x};
    text->label()->size = {kColumn - 0.1f, place.y - 0.05f};
  }
  if (RichTextLabel* sub = bundle->subTitle.Get()) sub->label()->fontSize = 0.2f;
  // The row along the tile's foot; its cells stand from its left edge.
  platform::RectTransform* cells = Rect("PreviewItems", go, {kColumn, ShopBundlePreviewItem::kPlace},
                                        {kMid, -kHeight + 0.1f + ShopBundlePreviewItem::kPlace / 2});
  cells->pivot = {0.5f, 0.5f};
  auto* preview = go->AddComponent<ShopBundlePreviewList>();
  preview->itemContainer = cells;
  preview->itemsPerRow = static_cast<int>(kColumn / ShopBundlePreviewItem::kPlace);
  preview->equipmentItemWidth = 2;
  bundle->previewListScript = preview;
  bundle->valueTextAmount =
      Label("ValueAmount", go, {1.6f, 0.35f}, {-kWidth / 2 + 0.9f, -0.4f}, "");
  ZVTool::SetLayerRecursively(go, go->layer());
  return go;
}

GameObject* BuildAdChestProduct(GameObject* parent) {
  platform::DeferAwakeScope defer;
  constexpr float kHeight = 1.6f;
  auto* tile = BuildRow<ShopProductAdChestScript>(parent, kHeight);
  GameObject* go = tile->gameObject();
  GameObject* middle = Middle(go, kHeight);
  // The drawing's parts reach from 0.3 behind their root to 0.4 in front of it: the picture
  // stands far enough in front of the tile to keep them all over its plate.
  GameObject* picture = platform::GameObject::Create("ChestPicture", middle);
  picture->transform()->SetLocalPosition({-kWidth / 2 + 0.9f, 0.45f, -0.45f});
  picture->transform()->SetLocalScale({0.38f, 0.38f, 1});
  tile->chestSprite = ShopAdChestAnimatedSpriteScript::Build(picture);
  // The drawing's parts take the tile's layer, so the tab's camera draws them, and the tile's
  // order (the reward reveal's own is above every panel's): in front of the tile by depth alone,
  // so a panel opened over the shop covers them.
  ZVTool::SetLayerRecursively(picture, go->layer());
  const int order = tile->backgroundSprite.Get() ? tile->backgroundSprite->sortingOrder : 0;
  for (platform::Drawable* part : picture->GetComponentsInChildren<platform::Drawable>(true))
    part->sortingOrder = order;
  // Under the chest's name.
  tile->tierText = Label("Tier", go, {kWidth - 3.4f, 0.4f}, {-1.6f, -0.7f}, "");
  // The collect label is the button's caption; the price label stays hidden.
  platform::Button* buy = tile->button.Get();
  RichTextLabel* caption = Label("Collect", buy->gameObject(), {2.9f, 0.9f}, {0, 0}, "");
  tile->watchText = caption;
  GameObject* mask = platform::GameObject::Create("CollectedMask", middle);
  auto* shade = mask->AddComponent<platform::Sprite>();
  shade->size = {kWidth, kHeight};
  shade->color = {0, 0, 0, 0.45f};
  shade->showName = false;
  mask->SetActive(false);
  tile->collectedMask = mask;
  tile->holidayCurrencyStickerHolder =
      Rect("CurrencyStickerHolder", go, {0.5f, 0.5f}, {-kWidth / 2 + 1.6f, -0.35f})->gameObject();
  return go;
}

// One page of the season-pass widget: a row whose buy button opens the pass panel, with the
// pass's texts, value, VIP points and the purchased mark.
ShopProductSeasonPassItem* BuildSeasonPassPage(GameObject* parent, const char* name, bool super,
                                               float top) {
  auto* item = BuildRow<ShopProductSeasonPassItem>(parent, ShopSectionScript::kRowHeight);
  GameObject* go = item->gameObject();
  go->SetName(name);
  if (auto* rect = go->GetComponent<platform::RectTransform>()) rect->anchoredPosition = {0, top};
  item->isSuperSeason = super;
  if (platform::Sprite* icon = item->iconSprite.Get()) {
    icon->SetSprite(platform::SpriteCollection::Find("ShopCollection"),
                    super ? "SuperSeasonPassIcon" : "SeasonPassIcon");
  }
  // The row's button is the page's buy button; the page has no other.
  item->buyButton = item->button;
  item->button = platform::Handle<platform::Button>();
  item->offerTitle = item->title;
  item->seasonPassDescription = item->subTitle;
  item->value = Label("PassValue", go, {1.6f, 0.35f}, {-kWidth / 2 + 0.9f, -0.7f}, "");
  item->vipRewardDisplay = Label("VipPoints", go, {2.0f, 0.35f}, {-1.6f, -0.75f}, "");
  item->premiumRewardsTitleText = Label("PremiumTitle", go, {3.0f, 0.3f}, {1.0f, 0}, "");
  item->premiumRewardsDescText = Label("PremiumDesc", go, {3.0f, 0.3f}, {1.0f, -0.3f}, "");
  item->vipRewardsTitleText = Label("VipTitle", go, {3.0f, 0.3f}, {1.0f, -0.6f}, "");
  item->vipRewardsDescText = Label("VipDesc", go, {3.0f, 0.3f}, {1.0f, -0.9f}, "");
  for (const auto* text : {&item->premiumRewardsTitleText, &item->premiumRewardsDescText,
                           &item->vipRewardsTitleText, &item->vipRewardsDescText}) {
    (*text)->gameObject()->SetActive(false);
  }
  RichTextLabel* bought =
      Label("PurchasedContainer", go, {3.0f, 0.4f}, {kWidth / 2 - 1.6f, -0.3f}, "");
  bought->gameObject()->SetActive(false);
  item->purchasedContainer = bought->gameObject();
  item->purchasedText = bought;
  return item;
}

GameObject* BuildSeasonPassProduct(GameObject* parent) {
  platform::DeferAwakeScope defer;
  constexpr float kBar = 0.45f;
  constexpr float kTabs = 0.45f;
  const float height = kBar * 2 + kTabs + ShopSectionScript::kRowHeight;
  platform::RectTransform* root = Rect("SeasonPassProduct", parent, {kWidth, height}, {0, 0});
  GameObject* go = root->gameObject();
  auto* widget = go->AddComponent<ShopProductSeasonPassScript>();
  auto* background = go->AddComponent<platform::Sprite>();
  background->size = {kWidth, height};
  background->color = {0.24f, 0.16f, 0.30f, 1};
  background->showName = false;
  background->anchor = {0.5f, 1};
  widget->backgroundSprite = background;
  widget->barTitleText = Label("BarTitle", go, {kWidth, kBar}, {0, 0}, "");
  widget->subtitleText = Label("Subtitle", go, {kWidth, kBar}, {0, -kBar}, "");
  GameObject* tabs = Rect("Tabs", go, {kWidth, kTabs}, {0, -2 * kBar})->gameObject();
  widget->tabsContainer = tabs;
  auto* pages = go->AddComponent<PageSwitcher>();
  widget->pageSwitcher = pages;
  const float top = -2 * kBar - kTabs;
  widget->seasonPass = BuildSeasonPassPage(go, "SeasonPass", false, top);
  widget->superSeasonPass = BuildSeasonPassPage(go, "SuperSeasonPass", true, top);
  pages->pages = {widget->seasonPass->gameObject(), widget->superSeasonPass->gameObject()};
  widget->AddTab(MakeButton("SeasonPassTab", tabs, {kWidth / 2 - 0.2f, kTabs - 0.05f},
                            {-kWidth / 4, 0}, PanelKit::L("SEASON_PASS"), true),
                 ShopProductSeasonPassScript::kSeasonPassPage);
  widget->AddTab(MakeButton("SuperSeasonPassTab", tabs, {kWidth / 2 - 0.2f, kTabs - 0.05f},
                            {kWidth / 4, 0}, PanelKit::L("SUPER_SEASON_PASS"), true),
                 ShopProductSeasonPassScript::kSuperSeasonPassPage);
  return go;
}

// The diamond packs' section carries the VIP note on its title line, right of the title.
GameObject* BuildDiamondSection(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* go = BuildSection<ShopDiamondSectionScript>(parent);
  auto* section = go->GetComponent<ShopDiamondSectionScript>();
  GameObject* holder = section->titleGO.Get();
  RichTextLabel* text = Label("VipNote", holder, {3.6f, ShopSectionScript::kTitleHeight - 0.1f},
                              {kWidth / 2 - 1.9f, -0.05f}, "");
  text->label()->fontSize = 0.18f;
  auto* note = text->gameObject()->AddComponent<ShopIAPNoteScript>();
  note->text = text;
  return go;
}

GameObject* BuildPurchasedDailyDeliverySection(GameObject* parent) {
  GameObject* go = BuildSection<ShopDailyDeliverySectionScript>(parent);
  if (auto* section = go->GetComponent<ShopDailyDeliverySectionScript>())
    section->purchasedVariant = true;
  return go;
}

platform::Sprite* Picture(const char* name, GameObject* parent, platform::Vector2 size,
                          platform::Vector3 at, platform::Color color) {
  GameObject* go = platform::GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(at);
  // A plain plate in its colour until a caller gives it a picture.
  auto* sprite = go->AddComponent<platform::Sprite>();
  sprite->SetSprite(platform::SpriteCollection::Get("UICollection"), "white");
  sprite->size = size;
  sprite->color = color;
  sprite->showName = false;
  return sprite;
}

// One bundle page of the two-tab delivery row: its two pictures with the first two days'
// diamonds on the left, what it holds in the middle, the price and VIP points on the right.
ShopProductDailyDeliveryMultiTabItem* BuildDeliveryPage(GameObject* parent, const char* name,
                                                        float top, float height) {
  platform::RectTransform* rect = Rect(name, parent, {kWidth, height}, {0, top});
  GameObject* go = rect->gameObject();
  auto* page = go->AddComponent<ShopProductDailyDeliveryMultiTabItem>();
  // Behind everything on the page, the titles' plates in between.
  platform::Sprite* background =
      Picture("Background", go, {kWidth, height}, {0, 0, 0.02f}, {0.16f, 0.22f, 0.20f, 1});
  background->anchor = {0.5f, 1};
  page->backgroundSprite = background;
  page->mainBG = background;
  const float left = -kWidth / 2;
  auto text = [&](const char* label, platform::Vector2 size, platform::Vector2 at, float font) {
    RichTextLabel* made = Label(label, go, size, at, "");
    made->label()->fontSize = font;
    return made;
  };
  page->catchBannerBG = Picture("CatchBanner", go, {4.4f, 0.42f}, {left + 2.3f, -0.24f, 0.01f},
                                {0.10f, 0.10f, 0.14f, 0.6f});
  page->mainTitle = text("MainTitle", {4.4f, 0.42f}, {left + 2.3f, -0.03f}, 0.24f);
  page->title = page->mainTitle;
  page->leftImage = DownloadedPicture("LeftImage", ShopProductDailyDeliveryMultiTabItem::kLeftImage,
                                      go, {left + 1.2f, -0.95f, -0.05f}, {0.9f, 0.9f});
  page->rightImage =
      DownloadedPicture("RightImage", ShopProductDailyDeliveryMultiTabItem::kRightImage, go,
                        {left + 3.4f, -0.95f, -0.05f}, {0.9f, 0.9f});
  // The pictures' titles take the bundle's colour, on a light plate.
  for (float x : {left + 1.2f, left + 3.4f}) {
    Picture("TitlePlate", go, {2.0f, 0.34f}, {x, -1.62f, 0.01f}, {0.92f, 0.92f, 0.88f, 1});
  }
  page->leftImageTitle = text("LeftImageTitle", {2.0f, 0.34f}, {left + 1.2f, -1.45f}, 0.2f);
  page->leftImageSubTitle = text("LeftImageSubTitle", {2.0f, 0.3f}, {left + 1.2f, -1.82f}, 0.17f);
  page->rightImageTitle = text("RightImageTitle", {2.0f, 0.34f}, {left + 3.4f, -1.45f}, 0.2f);
  page->rightImageSubTitle =
      text("RightImageSubTitle", {2.0f, 0.3f}, {left + 3.4f, -1.82f}, 0.17f);
  page->dailyRewardListTitle = text("DailyRewardListTitle", {2.6f, 0.34f}, {0.75f, -0.1f}, 0.18f);
  // The days and rewards, a row of cells under the list's title.
  page->previewListScript = ShopBundlePreviewList::BuildRow(
      go, {0.75f, -0.47f - ShopBundlePreviewItem::kPlace / 2, -0.01f}, 2.6f);
  page->bottomDescr = text("BottomDescription", {2.6f, 0.34f}, {0.75f, -1.1f}, 0.16f);
  page->valueText = text("Value", {1.3f, 0.32f}, {0.1f, -1.55f}, 0.17f);
  page->valueTextAmount = text("ValueAmount", {1.3f, 0.32f}, {1.4f, -1.55f}, 0.2f);
  platform::Button* buy =
      MakeButton("BuyButton", go, {2.6f, 0.8f}, {kWidth / 2 - 1.45f, -0.2f}, "", true);
  page->button = buy;
  RichTextLabel* price = Label("Cost", buy->gameObject(), {2.5f, 0.7f}, {0, 0}, "");
  auto* cost = price->gameObject()->AddComponent<ShopCostScript>();
  cost->costText = price;
  cost->buttonSprite = buy->gameObject()->GetComponent<platform::Sprite>();
  page->costScript = cost;
  page->infoButtonBG = buy->gameObject()->GetComponent<platform::Sprite>();
  page->vipRewardDisplay = text("VipPoints", {2.6f, 0.34f}, {kWidth / 2 - 1.45f, -1.1f}, 0.18f);
  // A delivery under way is marked with the UI sheet's check (a plain square stood there).
  platform::Sprite* bought =
      Picture("Purchased", go, {0.4f, 0.4f}, {kWidth / 2 - 0.35f, -1.7f, -0.05f}, {1, 1, 1, 1});
  bought->SetSprite(platform::SpriteCollection::Get("UICollection"), "checkMark");
  bought->gameObject()->SetActive(false);
  page->purchasedIcon = bought;
  return page;
}

GameObject* BuildDailyDeliveryMultiTabProduct(GameObject* parent) {
  platform::DeferAwakeScope defer;
  constexpr float kBar = 0.45f;
  constexpr float kTabs = 0.45f;
  const float page = ShopDailyDeliverySectionScript::kRowHeight - kBar - kTabs;
  platform::RectTransform* root = Rect("DailyDeliveryRow", parent,
                                       {kWidth, ShopDailyDeliverySectionScript::kRowHeight}, {0, 0});
  GameObject* go = root->gameObject();
  auto* row = go->AddComponent<ShopProductDailyDeliveryMultiTabScript>();
  // The bar and the tabs' background; each page draws its own.
  platform::Sprite* background =
      Picture("BarBackground", go, {kWidth, kBar + kTabs}, {0, 0, 0.02f}, {0.12f, 0.16f, 0.15f, 1});
  background->anchor = {0.5f, 1};
  row->barTitleText = Label("BarTitle", go, {kWidth, kBar}, {0, 0}, "");
  row->barTitleText->label()->fontSize = 0.26f;
  auto* pages = go->AddComponent<PageSwitcher>();
  row->pageSwitcher = pages;
  row->tab1 = BuildDeliveryPage(go, "Tab1", -kBar - kTabs, page);
  row->tab2 = BuildDeliveryPage(go, "Tab2", -kBar - kTabs, page);
  pages->pages = {row->tab1->gameObject(), row->tab2->gameObject()};
  GameObject* tabs = Rect("Tabs", go, {kWidth, kTabs}, {0, -kBar})->gameObject();
  int index = 0;
  for (auto* handle : {&row->pageTab1, &row->pageTab2}) {
    const float x = index == 0 ? -kWidth / 4 : kWidth / 4;
    platform::Button* button = MakeButton(index == 0 ? "Tab1Button" : "Tab2Button", tabs,
                                          {kWidth / 2 - 0.2f, kTabs - 0.05f}, {x, 0}, "", true);
    if (auto* caption = button->gameObject()->GetComponent<RichTextLabel>())
      caption->label()->fontSize = 0.22f;
    auto* tab = button->gameObject()->AddComponent<PanelTab>();
    tab->pageSwitcher = pages;
    tab->panelIndex = index++;
    tab->useInspectorColors = true;
    tab->activeColor = ZVTool::TryParseHtmlString(ZVConst::COLORHEX_TAB_BG_ACTIVE);
    tab->inactiveColor = ZVTool::TryParseHtmlString(ZVConst::COLORHEX_TAB_BG_INACTIVE);
    tab->activeTextColor = ZVTool::TryParseHtmlString(ZVConst::COLORHEX_TAB_TEXT_ACTIVE);
    tab->inactiveTextColor = ZVTool::TryParseHtmlString(ZVConst::COLORHEX_TAB_TEXT_INACTIVE);
    tab->button = button;
    tab->displaySprite = button->gameObject()->GetComponent<platform::Sprite>();
    *handle = tab;
  }
  // Every part is drawn by the tab's camera.
  ZVTool::SetLayerRecursively(go, go->layer());
  return go;
}

const platform::TemplateRegistration kSections[] = {
    {"Prefabs/ShopSectionPrefab", BuildSection<ShopSectionScript>},
    {"Prefabs/ShopSectionDailyDealsPrefab", BuildSection<ShopSectionScript>},
    {"Prefabs/ShopSectionBundlePrefab", BuildSection<ShopSectionScript>},
    {"Prefabs/ShopSectionChestPrefab", BuildSection<ShopSectionScript>},
    {"Prefabs/ShopSectionDailyDeliveryPrefab", BuildSection<ShopDailyDeliverySectionScript>},
    {"Prefabs/ShopSectionDailyDeliveryPurchasedPrefab", BuildPurchasedDailyDeliverySection},
    {"Prefabs/ShopSectionSocialPrefab", BuildSection<ShopSectionScript>},
    {"Prefabs/ShopSectionIAPPrefab", BuildDiamondSection},
    {"Prefabs/ShopSectionAdChestPrefab", BuildSection<ShopProductAdChestSectionScript>},
    {"Prefabs/ShopSectionSeasonPassPrefab", BuildSection<ShopSectionScript>},
};

const platform::TemplateRegistration kProducts[] = {
    {"Prefabs/ShopProductPrefab", BuildProduct<ShopProductScript>},
    {"Prefabs/ShopProductDailyDealPrefab", BuildProduct<ShopProductScript>},
    {"Prefabs/ShopProductSocialPrefab", BuildProduct<ShopProductScript>},
    {"Prefabs/ShopProductDiamondPrefab", BuildDiamondProduct},
    {"Prefabs/ShopProductChestPrefab", BuildChestProduct},
    {"Prefabs/ShopProductBundlePrefab", BuildBundleProduct},
    {"Prefabs/ShopProductDailyDeliveryPrefab", BuildDailyDeliveryMultiTabProduct},
    {"Prefabs/ShopProductAdChestPrefab", BuildAdChestProduct},
    {"Prefabs/ShopProductSeasonPassPrefab", BuildSeasonPassProduct},
};

}  // namespace
