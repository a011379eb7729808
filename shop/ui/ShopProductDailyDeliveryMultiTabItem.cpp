/*
 * Shows one daily-delivery bundle as a page and opens its information panel on a press. Init finds
 * the bundle record, colours the page, lets the base tile fill the common parts and then replaces
 * some of them with its own texts. How far the delivery has come is not stored here: Delivery()
 * asks the model at every call, so titles, check marks and the sold-out state follow it. The
 * store's price may arrive after Init, and a signal then restores the sold-out state.
 */
#include "shop/ui/ShopProductDailyDeliveryMultiTabItem.h"

#include "foundation/ZVTool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "server/ImageDownloadScript.h"
#include "server/ServerVarsModel.h"
#include "shop/DailyDeliveryModel.h"
#include "shop/ui/OfferPanels.h"
#include "shop/ui/ShopBundlePreviewList.h"
#include "shop/ui/ShopCostScript.h"
#include "shop/ui/ShopWidgetTemplates.h"
#include "shop/ui/VIPScreens.h"
#include "ui/PanelKit.h"
#include "ui/RichTextLabel.h"

namespace {

constexpr const char* kLog = "ShopDailyDelivery";
constexpr const char* kCheck = "<sprite name=correct_check> ";

using PanelKit::L;

void Tint(platform::Sprite* sprite, const platform::Color& color) {
  if (sprite != nullptr) sprite->color = color;
}

void Tint(RichTextLabel* text, const platform::Color& color) {
  if (text != nullptr) text->label()->color = color;
}

}  // namespace

bool ShopProductDailyDeliveryMultiTabItem::IsColorSet(const platform::Color& c) {
  // Takes the squared length over all four channels, so alpha counts too: opaque black (0, 0, 0,
  // 1) gives 1 and is set, while (0, 0, 0, 0) gives 0 and is not. The bound of 1e-10 equals a
  // length of 0.00001.
  return c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a >= 1e-10f;
}

void ShopProductDailyDeliveryMultiTabItem::Awake() {
  if (ShopCostScript* cost = costScript.Get())
    refreshed_ = cost->IAPCostRefreshed.Connect([this] { OnIAPRefreshed(); });
}

void ShopProductDailyDeliveryMultiTabItem::OnDestroy() {
  refreshed_.Disconnect();
  ShopProductScript::OnDestroy();
}

void ShopProductDailyDeliveryMultiTabItem::Init(const ShopProductInfo& info) {
  const ShopBundleModel* bundles = ShopBundleModel::instance();
  shopBundleInfo = bundles ? bundles->GetShopBundleInfo(info.itemID(), false) : nullptr;
  // True after any Init, even when the bundle lookup has failed. The row takes it as leave to read
  // productInfo, so every way out of this method has to store info.
  hasProductInfo = true;
  if (shopBundleInfo == nullptr) {
    platform::LogError(
        kLog, "Hiding Bundle: shopBundleInfo is null for productInfo's bundle id " + info.itemID());
    // Stored by hand because the base Init, which does it otherwise, is not reached.
    productInfo = info;
    return;
  }
  // Has to come before the sold-out return below, or a bundle bought out would miss its colours. A
  // maxBuyCount of 0 never counts as bought out there; with 1 bought of 1 the page stops after the
  // colours.
  InitColorSettings(*shopBundleInfo);
  // A bundle bought out keeps only its colours when the server takes sold-out bundles away.
  if (ServerVarsModel::removeShopBundleAfterPurchased && info.maxBuyCount != 0 &&
      info.buyCount >= info.maxBuyCount) {
    productInfo = info;
    return;
  }
  ShopWidgets::ShowShopPicture(leftImage.Get(), kLeftImage);
  ShopWidgets::ShowShopPicture(rightImage.Get(), kRightImage);
  if (ShopBundlePreviewList* preview = previewListScript.Get()) preview->Init(*shopBundleInfo);
  // Which page shows is the row's tab choice; the base would show this one.
  const bool shown = gameObject()->activeSelf();
  // The base writes the price and, when the product has a value, its own wording into valueText.
  // The texts below replace that, so they must come after this call.
  ShopProductScript::Init(info);
  gameObject()->SetActive(shown);
  if (info.rawJSON.contains("product_value")) {
    const platform::Json& value = info.rawJSON["product_value"];
    PanelKit::SetText(valueText, L("SHOP_VALUE_BUNDLE"));
    // A value given as text is used as it is and a number is written out, so "5" and 5 both read
    // x5.
    PanelKit::SetText(valueTextAmount,
                      "x" + (value.is_string() ? value.get<std::string>() : value.dump()));
  }
  const std::string points = VIPScreens::RewardText(info.costIAPItem);
  // Without points the label is emptied instead of showing a lone plus sign.
  PanelKit::SetText(vipRewardDisplay,
                    points.empty() ? std::string() : "<sprite name=vip_points> +" + points);
  // The base marks a product as bought by its purchase count; here a running delivery does so as
  // well, whatever the count says.
  if (info.productType == "daily_delivery_bundle" && IsPurchased()) {
    ShopProductScript::SetAsPurchased();
    // Must follow the base Init, whose SetCost would otherwise have the last word on the price.
    if (ShopCostScript* cost = costScript.Get()) cost->SetAsSoldOut();
  }
  UpdateText();
}

void ShopProductDailyDeliveryMultiTabItem::InitColorSettings(const ShopBundleInfo& record) {
  // An unset colour leaves the template's own colours in place.
  if (IsColorSet(record.BgColor)) {
    Tint(mainBG.Get(), record.BgColor);
    Tint(infoButtonBG.Get(), record.BgColor);
    Tint(leftImageTitle.Get(), record.BgColor);
    Tint(rightImageTitle.Get(), record.BgColor);
  }
  if (IsColorSet(record.BannerCatchDescBGColor))
    Tint(catchBannerBG.Get(), record.BannerCatchDescBGColor);
}

const DailyDeliveryBundleInfo* ShopProductDailyDeliveryMultiTabItem::Delivery() const {
  // Null when the model is absent, when Init found no bundle, or when the model knows no such
  // delivery. Callers have to check.
  const DailyDeliveryModel* deliveries = DailyDeliveryModel::instance();
  if (deliveries == nullptr || shopBundleInfo == nullptr) return nullptr;
  return deliveries->GetBundleInfo(shopBundleInfo->DailyDeliveryID);
}

bool ShopProductDailyDeliveryMultiTabItem::IsPurchased() const {
  const DailyDeliveryBundleInfo* delivery = Delivery();
  // Purchased means being delivered now, not ever bought: once IsDeliveringNow turns false, the
  // page counts as on sale again.
  return delivery != nullptr && delivery->IsDeliveringNow;
}

void ShopProductDailyDeliveryMultiTabItem::UpdateText() {
  UpdateBundleTitles();
  UpdateImageTitlesAndSubTitles();
}

void ShopProductDailyDeliveryMultiTabItem::UpdateBundleTitles() {
  const DailyDeliveryBundleInfo* delivery = Delivery();
  if (shopBundleInfo == nullptr || delivery == nullptr) return;
  // The number of days is the number of reward entries, so 30 entries read as 30 days.
  PanelKit::SetText(mainTitle, ZVTool::Format(L("DAILY_DELIVERY_NUM_DAYS"),
                                              std::to_string(delivery->dailyReward.size())));
  PanelKit::SetText(bottomDescr, L("MORE_THAN_X_REWARDS_" + shopBundleInfo->BundleID));
  PanelKit::SetText(dailyRewardListTitle, L(delivery->IsDeliveringNow
                                                ? "YOUR_DELIVERY_IS_UNDER_WAY"
                                                : "PLUS_SPECIAL_DELIVERY_REWARDS"));
}

void ShopProductDailyDeliveryMultiTabItem::UpdateImageTitlesAndSubTitles() {
  const DailyDeliveryBundleInfo* delivery = Delivery();
  if (shopBundleInfo == nullptr || delivery == nullptr) return;
  // Days count from 0. The left picture takes day 0, paid at once, and the right one takes day 1,
  // whose amount stands for the days that follow.
  auto diamonds = [&](int day) {
    return ZVTool::Format("{0} {1}", std::to_string(GetDiamondRewardOnGivenDay(*delivery, day)),
                          L("DIAMONDS"));
  };
  PanelKit::SetText(leftImageTitle, diamonds(0));
  PanelKit::SetText(rightImageTitle, diamonds(1));
  // The two check marks differ: the left one appears as soon as the delivery runs, the right one
  // when CompletedDelivery() says so.
  PanelKit::SetText(leftImageSubTitle,
                    (delivery->IsDeliveringNow ? kCheck : "") + L("IMMEDIATELY"));
  PanelKit::SetText(rightImageSubTitle,
                    (delivery->CompletedDelivery() ? kCheck : "") + L("EVERYDAY"));
}

int ShopProductDailyDeliveryMultiTabItem::GetDiamondRewardOnGivenDay(
    const DailyDeliveryBundleInfo& record, int dayIndex) {
  auto it = record.dailyReward.find(dayIndex);
  // The day must lie below the number of entries and also have one. With entries for days 0, 1 and
  // 5, day 2 has none and day 5 is not below 3, so both give 0.
  if (dayIndex < 0 || dayIndex >= static_cast<int>(record.dailyReward.size()) ||
      it == record.dailyReward.end())
    return 0;
  const RewardClass& reward = it->second;
  int sum = 0;
  // Types and values are parallel lists; the loop ends with the shorter one.
  for (size_t i = 0; i < reward.RewardTypes.size() && i < reward.RewardValues.size(); ++i) {
    // Other rewards are passed over and a value that is no number adds 0: two diamond entries of
    // 100 and 50 with something else between them give 150.
    if (reward.RewardTypes[i] == RewardID::Diamonds)
      sum += RewardClass::ParseInt(reward.RewardValues[i]).value_or(0);
  }
  return sum;
}

void ShopProductDailyDeliveryMultiTabItem::OnIAPRefreshed() {
  // The store's price arrives later than the page; a running delivery stays sold out.
  if (!IsPurchased()) return;
  // Does nothing when the cost already stands as sold out.
  if (ShopCostScript* cost = costScript.Get(); cost && !cost->soldOut) cost->SetAsSoldOut();
}

// The base handler would only log a bundle press, so this page opens its own panel.
void ShopProductDailyDeliveryMultiTabItem::ButtonPressedHandler() {
  PanelKit::PlayTap();
  ShowBundleInfoPanel();
}

bool ShopProductDailyDeliveryMultiTabItem::ShowBundleInfoPanel() {
  if (!hasProductInfo) {
    platform::LogError(kLog, "Shop Product Info was null when creating Shop Bundle Info Panel.");
    return false;
  }
  // Possible even after an Init, since hasProductInfo is set before the bundle is known to exist.
  if (shopBundleInfo == nullptr) {
    platform::LogError(kLog, "Shop Bundle Info was null when creating Shop Bundle Info Panel.");
    return false;
  }
  return PanelFactory::CreateShopBundleInfoSplitImagePanel(productInfo, shopBundleInfo, kLeftImage,
                                                           kRightImage) != nullptr;
}

void ShopProductDailyDeliveryMultiTabItem::TryShowBundleInfo(const std::function<void()>& shown) {
  // The callback runs only once a panel really exists, and an empty one is skipped because calling
  // it would throw.
  if (ShowBundleInfoPanel() && shown) shown();
}
