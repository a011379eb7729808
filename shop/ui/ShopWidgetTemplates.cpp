#include "shop/ui/ShopWidgetTemplates.h"

#include "fairies/ui/AdChestAnimations.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "shop/ui/ShopBundlePreviewList.h"
#include "shop/ui/ShopCostScript.h"
#include "shop/ui/ShopDiamondProductScript.h"
#include "shop/ui/ShopDiamondSectionScript.h"
#include "shop/ui/ShopProductAdChestScript.h"
#include "shop/ui/ShopProductAdChestSectionScript.h"
#include "shop/ui/ShopProductBundleScript.h"
#include "shop/ui/ShopProductChestScript.h"
#include "shop/ui/ShopSectionScript.h"
#include "ui/RichTextLabel.h"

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
  tint->color =
      enabled ? platform::Color{0.95f, 0.66f, 0.15f, 1} : platform::Color{0.45f, 0.45f, 0.45f, 1};
  tint->showName = false;
  auto* button = rect->gameObject()->AddComponent<platform::Button>();
  button->hitSize = size;
  RichTextLabel* text = rect->gameObject()->AddComponent<RichTextLabel>();
  text->label()->size = {size.x - 0.1f, size.y - 0.1f};
  text->SetText(caption);
  return button;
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

// The parts every product row has: a background, its name, a count and a buy button with its price.
template <typename Product>
Product* BuildRow(GameObject* parent, float height) {
  platform::RectTransform* root = Rect("ShopRow", parent, {kWidth, height}, {0, 0});
  GameObject* go = root->gameObject();
  auto* product = go->AddComponent<Product>();
  auto* background = go->AddComponent<platform::Sprite>();
  background->size = {kWidth, height};
  background->color = {0.16f, 0.18f, 0.26f, 1};
  background->showName = false;
  product->backgroundSprite = background;
  auto* icon = platform::GameObject::Create("Icon", go)->AddComponent<platform::Sprite>();
  icon->size = {0.5f, 0.5f};
  icon->showName = false;
  icon->transform()->SetLocalPosition({-kWidth / 2 + 0.4f, -height / 2, -0.05f});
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
  auto* purchased = platform::GameObject::Create("Purchased", go)->AddComponent<platform::Sprite>();
  purchased->size = {0.5f, 0.5f};
  purchased->color = {0.3f, 0.8f, 0.3f, 1};
  purchased->showName = false;
  purchased->gameObject()->SetActive(false);
  product->purchasedIcon = purchased;
  GameObject* mark = platform::GameObject::Create("Notification", go);
  mark->SetActive(false);
  product->notificationIcon = mark;
  return product;
}

template <typename Product>
GameObject* BuildProduct(GameObject* parent) {
  platform::DeferAwakeScope defer;
  return BuildRow<Product>(parent, ShopSectionScript::kRowHeight)->gameObject();
}

GameObject* BuildDiamondProduct(GameObject* parent) {
  platform::DeferAwakeScope defer;
  auto* pack = BuildRow<ShopDiamondProductScript>(parent, ShopSectionScript::kRowHeight);
  GameObject* go = pack->gameObject();
  RichTextLabel* banner = Label("Banner", go, {2.4f, 0.35f}, {-kWidth / 2 + 1.3f, 0}, "");
  pack->specialBannerHolder = banner->gameObject();
  pack->specialBannerText = banner;
  RichTextLabel* sticker = Label("BonusSticker", go, {1.4f, 0.6f}, {1.2f, 0}, "");
  pack->bonusSticker = sticker->gameObject();
  pack->bonusStickerText = sticker;
  RichTextLabel* struck = Label("StruckAmount", go, {2.0f, 0.35f}, {1.2f, -0.6f}, "");
  pack->strikedDiamondsTextHolder = struck->gameObject();
  pack->strikedDiamondsText = struck;
  pack->vipRewardDisplay = Label("VipPoints", go, {2.0f, 0.35f}, {-1.6f, -0.75f}, "");
  RichTextLabel* reach = Label("VipReach", go, {2.0f, 0.35f}, {1.2f, -0.75f}, "");
  pack->reachNewVipBlock = reach->gameObject();
  pack->reachText = reach;
  GameObject* frame = platform::GameObject::Create("SpecialFrame", go);
  pack->specialFrame = frame;
  GameObject* light = platform::GameObject::Create("Flash", frame);
  pack->flashGo = light;
  return go;
}

GameObject* BuildChestProduct(GameObject* parent) {
  platform::DeferAwakeScope defer;
  auto* chest = BuildRow<ShopProductChestScript>(parent, ShopSectionScript::kRowHeight);
  GameObject* go = chest->gameObject();
  GameObject* body = platform::GameObject::Create("Chest", go);
  chest->chestTransform = body;
  auto* top = platform::GameObject::Create("Top", body)->AddComponent<platform::Sprite>();
  top->size = {0.7f, 0.35f};
  chest->chestTopSprite = top;
  auto* bottom = platform::GameObject::Create("Bottom", body)->AddComponent<platform::Sprite>();
  bottom->size = {0.7f, 0.45f};
  chest->chestBotSprite = bottom;
  GameObject* special = platform::GameObject::Create("Special", go);
  special->SetActive(false);
  chest->specialObject = special;
  chest->specialTitle = Label("SpecialTitle", special, {2.4f, 0.3f}, {1.2f, 0}, "");
  chest->specialText = Label("SpecialText", special, {2.4f, 0.3f}, {1.2f, -0.3f}, "");
  return go;
}

GameObject* BuildBundleProduct(GameObject* parent) {
  platform::DeferAwakeScope defer;
  auto* bundle = BuildRow<ShopProductBundleScript>(parent, ShopSectionScript::kRowHeight);
  GameObject* go = bundle->gameObject();
  bundle->barTitleText = Label("BarTitle", go, {kWidth - 3.4f, 0.35f}, {-1.6f, 0.3f}, "");
  bundle->barTitleText->gameObject()->SetActive(false);
  bundle->subtitleText = bundle->subTitle;
  bundle->valueTextAmount =
      Label("ValueAmount", go, {1.6f, 0.35f}, {-kWidth / 2 + 0.9f, -0.4f}, "");
  return go;
}

GameObject* BuildAdChestProduct(GameObject* parent) {
  platform::DeferAwakeScope defer;
  auto* tile = BuildRow<ShopProductAdChestScript>(parent, 1.6f);
  GameObject* go = tile->gameObject();
  GameObject* picture = platform::GameObject::Create("ChestPicture", go);
  picture->transform()->SetLocalPosition({-kWidth / 2 + 1.0f, -0.8f, -0.1f});
  picture->transform()->SetLocalScale({0.25f, 0.25f, 1});
  tile->chestSprite = ShopAdChestAnimatedSpriteScript::Build(picture);
  tile->tierText = Label("Tier", go, {kWidth - 3.4f, 0.4f}, {-1.6f, -0.7f}, "");
  // The collect label is the button's caption; the price label stays hidden.
  platform::Button* buy = tile->button.Get();
  RichTextLabel* caption = Label("Collect", buy->gameObject(), {2.9f, 0.9f}, {0, 0}, "");
  tile->watchText = caption;
  GameObject* mask = platform::GameObject::Create("CollectedMask", go);
  auto* shade = mask->AddComponent<platform::Sprite>();
  shade->size = {kWidth, 1.6f};
  shade->color = {0, 0, 0, 0.45f};
  shade->showName = false;
  mask->SetActive(false);
  tile->collectedMask = mask;
  return go;
}

const platform::TemplateRegistration kSections[] = {
    {"Prefabs/ShopSectionPrefab", BuildSection<ShopSectionScript>},
    {"Prefabs/ShopSectionDailyDealsPrefab", BuildSection<ShopSectionScript>},
    {"Prefabs/ShopSectionBundlePrefab", BuildSection<ShopSectionScript>},
    {"Prefabs/ShopSectionChestPrefab", BuildSection<ShopSectionScript>},
    {"Prefabs/ShopSectionDailyDeliveryPrefab", BuildSection<ShopSectionScript>},
    {"Prefabs/ShopSectionSocialPrefab", BuildSection<ShopSectionScript>},
    {"Prefabs/ShopSectionIAPPrefab", BuildSection<ShopDiamondSectionScript>},
    {"Prefabs/ShopSectionAdChestPrefab", BuildSection<ShopProductAdChestSectionScript>},
};

const platform::TemplateRegistration kProducts[] = {
    {"Prefabs/ShopProductPrefab", BuildProduct<ShopProductScript>},
    {"Prefabs/ShopProductDailyDealPrefab", BuildProduct<ShopProductScript>},
    {"Prefabs/ShopProductSocialPrefab", BuildProduct<ShopProductScript>},
    {"Prefabs/ShopProductDiamondPrefab", BuildDiamondProduct},
    {"Prefabs/ShopProductChestPrefab", BuildChestProduct},
    {"Prefabs/ShopProductBundlePrefab", BuildBundleProduct},
    {"Prefabs/ShopProductDailyDeliveryPrefab", BuildBundleProduct},
    {"Prefabs/ShopProductAdChestPrefab", BuildAdChestProduct},
};

}  // namespace
