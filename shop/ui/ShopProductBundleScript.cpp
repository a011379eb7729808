#include "shop/ui/ShopProductBundleScript.h"

#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "prestige/ui/welcome/WelcomeBackHooks.h"
#include "server/ServerVarsModel.h"
#include "shop/DailyDeliveryModel.h"
#include "shop/ShopHooks.h"
#include "shop/ShopLayout.h"
#include "shop/ui/OfferPanels.h"
#include "shop/ui/ShopBundlePreviewList.h"
#include "shop/ui/ShopSectionScript.h"
#include "ui/PanelKit.h"
#include "ui/RichTextLabel.h"

namespace {
constexpr const char* kLog = "ShopBundle";
constexpr const char* kLoop = "ShopBundleLoop";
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
  ShopProductScript::Init(info);
  // The base shows the tile again; a tile hidden under an earlier list must be hideable again.
  isShowing = IsShown();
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
  if (info.productType == "daily_delivery_bundle" && info.buyCount > 0) {
    const DailyDeliveryModel* deliveries = DailyDeliveryModel::instance();
    const DailyDeliveryBundleInfo* delivery =
        deliveries ? deliveries->GetBundleInfo(shopBundleInfo->DailyDeliveryID) : nullptr;
    if (delivery && delivery->CompletedDelivery()) Hide();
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

void ShopProductBundleScript::TryShowBundle() {
  if (isShowing) return;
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
  if (shopBundleInfo->HideIfHolidayEventIsNotActive &&
      !WelcomeBackHooks::Get().isHolidayEventRunning())
    return true;
  return shopBundleInfo->HideIfGorakSoulsIsLocked && !ShopHooks::Get().isGorakSoulsEnabled();
}

bool ShopProductBundleScript::ShowBundleInfoPanel() {
  if (shopBundleInfo == nullptr) {
    platform::LogError(kLog, "Shop Bundle Info was null when creating Shop Bundle Info Panel.");
    return false;
  }
  return PanelFactory::CreateShopBundleInfoPanel(productInfo, shopBundleInfo) != nullptr;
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
  if (ShowBundleInfoPanel() && shown) shown();
}

void ShopProductBundleScript::OnDestroy() {
  ShopProductScript::OnDestroy();
  ExpirationEventDelegate.Clear();
}
