#include "shop/ui/ShopProductBundleScript.h"

#include <algorithm>

#include "data/LocalizationModel.h"
#include "foundation/GameFacts.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/gfx/Texture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Button.h"
#include "prestige/ui/welcome/WelcomeBackHooks.h"
#include "server/ImageDownloader.h"
#include "server/ServerVarsModel.h"
#include "shop/DailyDeliveryModel.h"
#include "shop/ShopHooks.h"
#include "shop/ShopLayout.h"
#include "platform/io/Templates.h"
#include "shop/ui/OfferPanels.h"
#include "shop/ui/ShopBundleBanner.h"
#include "shop/ui/ShopBundleFeatureRewardScript.h"
#include "shop/ui/ShopBundlePreviewList.h"
#include "shop/ui/ShopSectionScript.h"
#include "shop/ui/VIPScreens.h"
#include "ui/PanelKit.h"
#include "ui/RichTextLabel.h"

namespace {
constexpr const char* kLog = "ShopBundle";
constexpr const char* kLoop = "ShopBundleLoop";
constexpr const char* kCollection = "ShopCollection";
using PanelKit::L;

std::string Str(const platform::Json& j, const char* key) {
  return j.is_object() && j.contains(key) && j[key].is_string() ? j[key].get<std::string>()
                                                                : std::string();
}
}  // namespace

void ShopProductBundleScript::Init(const ShopProductInfo& info) {
  unreadableExpiryLogged = false;
  const ShopBundleModel* bundles = ShopBundleModel::instance();
  shopBundleInfo = bundles ? bundles->GetShopBundleInfo(&info, false) : nullptr;
  if (shopBundleInfo == nullptr) {
    platform::LogError(
        kLog, "Hiding Bundle: shopBundleInfo is null for productInfo's bundle id " + info.itemID());
    productInfo = info;
    Hide();
    return;
  }
  // A sold-out bundle leaves the shop when the server says so; without its record and its loop
  // the tile does not come back until a list offers the bundle again.
  if (ServerVarsModel::removeShopBundleAfterPurchased && info.maxBuyCount != 0 &&
      info.buyCount >= info.maxBuyCount) {
    productInfo = info;
    shopBundleInfo = nullptr;
    CancelInvoke(kLoop);
    Hide();
    return;
  }
  std::string bar = L(shopBundleInfo->Title);
  std::string sub = L(shopBundleInfo->Description);
  if (info.itemID() == "StarterBundle") {
    sub = L("STARTER_BUNDLE_DESC");
    bar = L("STARTER_BUNDLE_TITLE");
  } else if (info.itemID() == "RaidStarterBundle") {
    sub = L("RAID_STARTER_BUNDLE_DESC");
    bar = L("RAID_STARTER_BUNDLE_TITLE");
  }
  if (info.rawJSON.contains("title")) bar = L(Str(info.rawJSON, "title"));
  if (info.rawJSON.contains("description")) sub = L(Str(info.rawJSON, "description"));
  checkForExpiry = info.rawJSON.contains("expire_time");
  if (!checkForExpiry || !info.ShowTimer) sub.clear();
  if (info.productType == "daily_delivery_bundle" && info.buyCount > 0) {
    sub = L("YOUR_DELIVERY_IS_UNDER_WAY");
    checkForExpiry = false;
  }
  // A tile that showed a sold-out product takes presses again; the base disables it once more
  // while its product is sold out.
  if (platform::Button* b = button.Get()) b->interactable = true;
  ShopProductScript::Init(info);
  // The base shows the tile again; a tile hidden under an earlier list must be hideable again.
  isShowing = IsShown();
  deliveryCompleted = false;
  // Another bundle on the same tile brings its own picture.
  if (shopBundleInfo->GetBundleImageBaseName() != artName) ResetBundleArt();
  if (!didSetBundleArt || !isBannerReady) Hide();
  TrySetBundleArt(*shopBundleInfo, [this] { TryShowBundle(); });
  TrySetBundleBG();
  CreateBundleBanner();
  CreateFeatureReward();
  if (ShopBundlePreviewList* preview = previewListScript.Get()) preview->Init(*shopBundleInfo);
  // The tile's name: the bar title, with a delivery's days or how far it has come.
  PanelKit::SetText(barTitleText, bar);
  PanelKit::SetText(title, StandInName(info));
  PanelKit::SetText(subtitleText, sub);
  // The value badge, as text whether the list sends it as a number or a text.
  const bool valued = info.rawJSON.contains("product_value");
  if (RichTextLabel* label = valueText.Get()) label->gameObject()->SetActive(valued);
  PanelKit::SetText(valueText, valued ? L("SHOP_VALUE_BUNDLE") : std::string());
  std::string amount;
  if (valued) {
    const platform::Json& value = info.rawJSON["product_value"];
    amount = "x" + (value.is_string() ? value.get<std::string>() : value.dump());
  }
  PanelKit::SetText(valueTextAmount, amount);
  // The subtitle is written in the language's own font.
  if (RichTextLabel* sub = subtitleText.Get(); sub && LocalizationModel::instance)
    sub->SetFontAsset(LocalizationModel::instance->fontDefault);
  const std::string points = VIPScreens::RewardText(info.costIAPItem);
  PanelKit::SetText(vipRewardDisplay, points.empty() ? std::string() : "<sprite name=vip_points> +" + points);
  if (info.productType == "daily_delivery_bundle" && info.buyCount > 0) {
    const DailyDeliveryModel* deliveries = DailyDeliveryModel::instance();
    const DailyDeliveryBundleInfo* delivery =
        deliveries ? deliveries->GetBundleInfo(shopBundleInfo->DailyDeliveryID) : nullptr;
    if (delivery && delivery->CompletedDelivery()) {
      deliveryCompleted = true;
      Hide();
    }
  }
  CancelInvoke(kLoop);
  InvokeRepeating(kLoop, 0, 1, [this] { RunUpdateLoop(); });
  // A bundle that changes at its end asks for the shop list then.
  if (ZVTool::GetValueOrDefault<bool>("refresh_at_expire", info.rawJSON, false) &&
      info.rawJSON.contains("expire_time")) {
    if (ShopLayout* layout = ShopLayout::instance()) {
      layout->UpdateNextSyncTime(
          ShopRecords::ReadDate(info.rawJSON, "expire_time", ZVTime::currentTimeUTC()));
    }
  }
}

void ShopProductBundleScript::Hide() {
  if (!isShowing) return;
  isShowing = false;
  SetHidden(true);
  if (ShopSectionScript* section = shopSection.Get()) section->CheckIfThereAreEnabledProducts();
}

void ShopProductBundleScript::ResetBundleArt() {
  artName.clear();
  didSetBundleArt = false;
  bundleArt = nullptr;
  if (platform::Sprite* picture = bundleArtFromTexture.Get())
    platform::GameObject::Destroy(picture->gameObject());
  bundleArtFromTexture = platform::Handle<platform::Sprite>();
  if (platform::Sprite* art = bundleArtSprite.Get()) art->gameObject()->SetActive(true);
}

void ShopProductBundleScript::TrySetBundleArt(const ShopBundleInfo& record,
                                              std::function<void()> then) {
  const std::string name = record.GetBundleImageBaseName();
  artName = name;
  platform::Sprite* art = bundleArtSprite.Get();
  platform::SpriteCollection* shop = platform::SpriteCollection::Find(kCollection);
  // Only a drawing the sheet has: asking an open sheet for a name would add a stand-in.
  if (art != nullptr && shop != nullptr && !name.empty() && shop->HasFrame(name) &&
      art->SetSprite(shop, name)) {
    didSetBundleArt = true;
    art->gameObject()->SetActive(true);
    if (then) then();
    return;
  }
  ImageDownloader* images = ImageDownloader::instance();
  if (images == nullptr || name.empty()) {
    platform::LogError(kLog, "Hiding Bundle: no picture " +
                                 (name.empty() ? std::string("(unnamed)") : name) + " for " +
                                 record.BundleID);
    return;
  }
  platform::Handle<ShopProductBundleScript> self(this);
  images->GetShopImage(
      name, gameObject(),
      [self, name, then = std::move(then)](ImageDownloader::TexturePtr texture) {
        ShopProductBundleScript* tile = self.Get();
        // A tile that has moved on to another bundle keeps that bundle's picture.
        if (tile == nullptr || tile->artName != name) return;
        if (texture == nullptr) {
          if (!tile->didSetBundleArt) {
            platform::LogError(kLog, "Hiding Bundle: the picture " + name + " could not be had");
          }
          return;
        }
        if (!tile->didSetBundleArt) tile->ShowDownloadedArt(std::move(texture));
        if (tile->bundleArt && then) then();
      },
      true);
}

void ShopProductBundleScript::ShowDownloadedArt(std::shared_ptr<const platform::Texture> texture) {
  bundleArt = std::move(texture);
  didSetBundleArt = true;
  if (platform::Sprite* art = bundleArtSprite.Get()) art->gameObject()->SetActive(false);
  platform::RectTransform* holder = bundleArtHolder.Get();
  platform::GameObject* parent = holder ? holder->gameObject() : gameObject();
  platform::GameObject* go = platform::GameObject::Create("BundleArtFromTexture", parent);
  go->SetLayer(parent->layer());
  go->transform()->SetLocalPosition({0, 0, -0.1f});
  auto* picture = go->AddComponent<platform::Sprite>();
  picture->texture = bundleArt;
  picture->showName = false;
  if (holder != nullptr) picture->size = holder->size();
  bundleArtFromTexture = picture;
}

void ShopProductBundleScript::TrySetBundleBG() {
  if (shopBundleInfo == nullptr) return;
  if (!ParsedShopBundleInfo::IsUnset(shopBundleInfo->BgColor)) {
    for (const auto* sprite : {&bundleBGSprite, &infoButtonSprite}) {
      if (platform::Sprite* s = sprite->Get()) s->color = shopBundleInfo->BgColor;
    }
  }
  if (!ParsedShopBundleInfo::IsUnset(shopBundleInfo->BgColorSecondary)) {
    if (platform::Sprite* s = buttonSectionBgSprite.Get()) s->color = shopBundleInfo->BgColorSecondary;
  }
  TryShowBundle();
}

void ShopProductBundleScript::CreateBundleBanner() {
  if (shopBundleInfo == nullptr) return;
  if (bannerScript.Get() == nullptr) {
    platform::GameObject* container = BannerContainer.Get();
    platform::GameObject* go = container && platform::Templates::Has(bannerTemplate)
                                   ? platform::Templates::Instantiate(bannerTemplate, container)
                                   : nullptr;
    ShopBundleBanner* banner = go ? go->GetComponent<ShopBundleBanner>() : nullptr;
    if (banner == nullptr) {
      if (go != nullptr) platform::GameObject::Destroy(go);
      if (container != nullptr) container->SetActive(false);
      // A tile that can have no banner waits for its picture alone, or it would never show.
      if (!isBannerReady) platform::LogError(kLog, "no banner for the bundle " + shopBundleInfo->BundleID);
      isBannerReady = true;
      TryShowBundle();
      return;
    }
    container->SetActive(true);
    bannerScript = banner;
    bannerBundleId_.clear();
  }
  // A tile reused for another bundle shows that bundle's banner; one still waiting for its icon
  // looks again (the drawing may have come).
  if (bannerBundleId_ == shopBundleInfo->BundleID && isBannerReady) return;
  bannerBundleId_ = shopBundleInfo->BundleID;
  isBannerReady = false;
  ShopBundleBanner* banner = bannerScript.Get();
  platform::Handle<ShopProductBundleScript> self(this);
  const std::string bundle = bannerBundleId_;
  banner->Init(shopBundleInfo->BannerCatchPhrase, shopBundleInfo->GetBundleImageBaseName() + "Icon",
               nullptr, [self, bundle] {
                 ShopProductBundleScript* tile = self.Get();
                 if (tile == nullptr || tile->bannerBundleId_ != bundle) return;
                 tile->isBannerReady = true;
                 tile->TryShowBundle();
               });
  banner->SetBGColor(shopBundleInfo->BannerCatchDescBGColor);
  banner->SetGlowIconColor(shopBundleInfo->BannerIconGlowColor);
  if (!isBannerReady) Hide();
}

void ShopProductBundleScript::CreateFeatureReward() {
  platform::RectTransform* holder = featureRewardHolder.Get();
  if (holder == nullptr || !platform::Templates::Has(featureRewardTemplate) || shopBundleInfo == nullptr)
    return;
  const auto& reward = shopBundleInfo->RewardsFromRewardString;
  const bool seasonalPet =
      reward && std::any_of(reward->RewardTypes.begin(), reward->RewardTypes.end(), [](RewardID id) {
        return id == RewardID::SeasonalPet || id == RewardID::SeasonalPetsLvl1 ||
               id == RewardID::SeasonalPetsLvl5;
      });
  const bool shown = seasonalPet && GameFacts::Get().isPlayerSeasonActive();
  // A tile reused for a bundle without the feature shows no badge.
  if (ShopBundleFeatureRewardScript* badge = featureRewardRef.Get()) badge->gameObject()->SetActive(shown);
  if (!shown) return;
  if (featureRewardRef.Get() == nullptr) {
    platform::GameObject* go = platform::Templates::Instantiate(featureRewardTemplate, holder->gameObject());
    featureRewardRef = go ? go->GetComponent<ShopBundleFeatureRewardScript>() : nullptr;
    if (featureRewardRef.Get() == nullptr) return;
  }
  featureRewardRef->SetRewardImage(RewardID::SeasonalPet);
}

void ShopProductBundleScript::TryShowBundle() {
  // Nor a tile its bundle's rules hide: the loop would hide it again within the second.
  if (isShowing || !didSetBundleArt || !isBannerReady || deliveryCompleted || ShouldHideBundle()) return;
  isShowing = true;
  SetHidden(false);
  if (ShopSectionScript* section = shopSection.Get()) section->CheckIfThereAreEnabledProducts();
}

void ShopProductBundleScript::RunUpdateLoop() {
  if (checkForExpiry && productInfo.ShowTimer) {
    const TimeSpan left =
        ShopRecords::ReadDate(productInfo.rawJSON, "expire_time", ZVTime::currentTimeUTC()) -
        ZVTime::currentTimeUTC();
    PanelKit::SetText(subtitleText,
                      ZVTool::Format(L("ONE_TIME_OFFER_ENDS_IN"), ZVTool::ShowTimeSpan(left)));
    if (left.TotalSeconds() <= 0) {
      checkForExpiry = false;
      ExpirationEventDelegate.Invoke();
      Hide();
    }
  }
  // A tile that would be hidden again at once is not shown for that instant.
  if (!isShowing && !IsBundleExpired() && shopBundleInfo && !ShouldHideBundle()) TryShowBundle();
  if (isShowing && ShouldHideBundle()) Hide();
}

bool ShopProductBundleScript::IsBundleExpired() const {
  // A bundle without an end is a standing offer, not faulty data: a tile of it that was hidden
  // stays hidden until the next shop list, without a word every second.
  if (!productInfo.rawJSON.contains("expire_time")) return true;
  const DateTime now = ZVTime::currentTimeUTC();
  const DateTime end =
      ShopRecords::ReadDate(productInfo.rawJSON, "expire_time", DateTime::MinValue);
  if (end == DateTime::MinValue) {
    // Asked once a second: the faulty date is told once per shop list.
    if (!unreadableExpiryLogged) {
      platform::LogError(kLog, "Bundle has an unreadable expiration time: " + productInfo.itemID());
      unreadableExpiryLogged = true;
    }
    return true;
  }
  return (end - now).TotalSeconds() <= 0;
}

bool ShopProductBundleScript::ShouldHideBundle() const {
  if (shopBundleInfo == nullptr) return true;
  if (shopBundleInfo->HideIfHolidayEventIsNotActive) {
    if (!WelcomeBackHooks::Get().isHolidayEventRunning()) return true;
    // Events a player takes part in only after a first prestige offer their bundles from then.
    const std::string type = ShopHooks::Get().runningHolidayEventType();
    if ((type == "Prestige" || type == "DungeonQuest" || type == "Alchemy") &&
        GameFacts::Get().prestigeCount() <= 0)
      return true;
  }
  return shopBundleInfo->HideIfGorakSoulsIsLocked && !ShopHooks::Get().isGorakSoulsEnabled();
}

bool ShopProductBundleScript::ShowBundleInfoPanel() {
  if (!didSetBundleArt) return false;
  if (shopBundleInfo == nullptr) {
    platform::LogError(kLog, "Shop Bundle Info was null when creating Shop Bundle Info Panel.");
    return false;
  }
  return PanelFactory::CreateShopBundleInfoPanel(productInfo, shopBundleInfo, bundleArt) != nullptr;
}

void ShopProductBundleScript::SetAsPurchased() {
  ShopProductScript::SetAsPurchased();
  if (shopBundleInfo && !shopBundleInfo->DailyDeliveryID.empty()) return;
  if (platform::Button* b = button.Get()) b->interactable = false;
}

void ShopProductBundleScript::ButtonPressedHandler() {
  PanelKit::PlayTap();
  TryShowBundleInfo({});
}

void ShopProductBundleScript::TryShowBundleInfo(const std::function<void()>& shown) {
  if (!didSetBundleArt && shopBundleInfo != nullptr) {
    TrySetBundleArt(*shopBundleInfo, [this, shown] {
      if (ShowBundleInfoPanel() && shown) shown();
    });
    return;
  }
  if (ShowBundleInfoPanel() && shown) shown();
}

void ShopProductBundleScript::OnDestroy() {
  ShopProductScript::OnDestroy();
  ExpirationEventDelegate.Clear();
}
