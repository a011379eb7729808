/*
 * Runs a row that sells two daily-delivery bundles, one page and one tab button for each. Init
 * fills both pages first, then titles and colours the tabs from the bundle records, and last picks
 * the page to open from the pages' delivery state. The row passes on visibility changes of its
 * pages as its own event, so a listener needs to know the row alone. A language change refreshes
 * the bar and the tabs here, while the pages renew themselves through the base tile.
 */
#include "shop/ui/ShopProductDailyDeliveryMultiTabScript.h"

#include "data/LocalizationModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "shop/DailyDeliveryModel.h"
#include "shop/VIPModel.h"
#include "shop/ui/ShopProductDailyDeliveryMultiTabItem.h"
#include "ui/PageSwitcher.h"
#include "ui/PanelKit.h"
#include "ui/PanelTab.h"
#include "ui/RichTextLabel.h"

namespace {

constexpr const char* kLog = "ShopDailyDelivery";
constexpr int kSecondTabVipLevel = 2;

// Null for a missing product, a missing bundle model or an unknown bundle; callers treat the three
// alike.
std::shared_ptr<const ShopBundleInfo> Record(const ShopProductInfo* info) {
  const ShopBundleModel* bundles = ShopBundleModel::instance();
  return info && bundles ? bundles->GetShopBundleInfo(info->itemID(), false) : nullptr;
}

}  // namespace

void ShopProductDailyDeliveryMultiTabScript::Awake() {
  if (LocalizationModel* texts = LocalizationModel::instance) {
    language_ = texts->LanguageChangedDelegate.Connect(
        [this](Language language) { OnLanguageChanged(language); });
  }
  // The shown page changes what the row lists, as a page that hides itself does.
  if (PageSwitcher* switcher = pageSwitcher.Get()) {
    // The first page is sent whichever page came up, so a listener learns that the row changed and
    // not which page shows.
    pages_.push_back(switcher->OnPageSwitched.Connect([this] {
      if (ShopProductDailyDeliveryMultiTabItem* page = tab1.Get())
        ProductVisibilityChangedDelegate.Invoke(*page);
    }));
  }
  // A page that hides itself tells the section through its row.
  for (ShopProductDailyDeliveryMultiTabItem* page : {tab1.Get(), tab2.Get()}) {
    // Either handle may be empty; the other page is still connected.
    if (page == nullptr) continue;
    pages_.push_back(page->ProductVisibilityChangedDelegate.Connect(
        [this](ShopProductScript& changed) { ProductVisibilityChangedDelegate.Invoke(changed); }));
  }
}

void ShopProductDailyDeliveryMultiTabScript::OnDestroy() {
  language_.Disconnect();
  // The handlers in here capture this, so they are dropped together with the row.
  pages_.clear();
  ProductVisibilityChangedDelegate.Clear();
}

platform::Color ShopProductDailyDeliveryMultiTabScript::Darkened(const platform::Color& c) {
  const float keep = 1 - kInactiveDarkening;
  // Colour fades towards 0 while alpha moves towards 1. With 0.2, (1, 0.5, 0, 0.5) becomes (0.8,
  // 0.4, 0, 0.6).
  return {c.r * keep, c.g * keep, c.b * keep, c.a + (1 - c.a) * kInactiveDarkening};
}

bool ShopProductDailyDeliveryMultiTabScript::Init(const ShopProductInfo* productInfo1,
                                                  const ShopProductInfo* productInfo2) {
  // Both are checked before either page is touched, so a failed call leaves the row as it was.
  if (productInfo1 == nullptr || productInfo2 == nullptr) {
    platform::LogError(kLog, "Hiding Bundle: productInfo is null.");
    return false;
  }
  if (ShopProductDailyDeliveryMultiTabItem* page = tab1.Get()) page->Init(*productInfo1);
  if (ShopProductDailyDeliveryMultiTabItem* page = tab2.Get()) page->Init(*productInfo2);
  UpdateText(productInfo1, productInfo2);
  UpdateTabColor(productInfo1, productInfo2);
  // Comes after the pages' Init, because IsPurchased() needs the bundle record which that stores.
  // It runs at every Init, so a tab the player had picked may give way.
  SetTabSelection();
  return true;
}

void ShopProductDailyDeliveryMultiTabScript::UpdateText(const ShopProductInfo* productInfo1,
                                                        const ShopProductInfo* productInfo2) {
  PanelKit::SetText(barTitleText, PanelKit::L("DAILY_DELIVERY_BUNDLE"));
  const std::pair<PanelTab*, const ShopProductInfo*> tabs[] = {{pageTab1.Get(), productInfo1},
                                                               {pageTab2.Get(), productInfo2}};
  for (const auto& [tab, info] : tabs) {
    if (tab == nullptr) continue;
    // Without a record the tab keeps the text key it has and is merely translated again below.
    // This lets OnLanguageChanged pass null for a page not filled yet.
    if (auto record = Record(info))
      tab->SetStringID("DAILY_DELIVERY_TAB_SELECTION_TITLE_" + record->BundleID, false);
    tab->RefreshLocalization();
  }
}

void ShopProductDailyDeliveryMultiTabScript::UpdateTabColor(const ShopProductInfo* productInfo1,
                                                            const ShopProductInfo* productInfo2) {
  PanelKit::SetText(barTitleText, PanelKit::L("DAILY_DELIVERY_BUNDLE"));
  const std::pair<PanelTab*, const ShopProductInfo*> tabs[] = {{pageTab1.Get(), productInfo1},
                                                               {pageTab2.Get(), productInfo2}};
  for (const auto& [tab, info] : tabs) {
    auto record = Record(info);
    // A bundle without a colour of its own leaves its tab in the template's colours.
    if (tab == nullptr || record == nullptr ||
        !ShopProductDailyDeliveryMultiTabItem::IsColorSet(record->BgColor))
      continue;
    tab->UpdateInspectorButtonColors(record->BgColor, Darkened(record->BgColor), true);
  }
}

void ShopProductDailyDeliveryMultiTabScript::SetTabSelection() {
  PageSwitcher* switcher = pageSwitcher.Get();
  if (switcher == nullptr) return;
  const ShopProductDailyDeliveryMultiTabItem* first = tab1.Get();
  const ShopProductDailyDeliveryMultiTabItem* second = tab2.Get();
  const bool firstDelivering = first && first->IsPurchased();
  const bool secondDelivering = second && second->IsPurchased();
  int page = 0;
  // Differs only when exactly one bundle is being delivered, and that one wins. Both or neither
  // leave it to the VIP level: level 3 opens page 1, level 1 or no VIP model opens page 0.
  if (firstDelivering != secondDelivering) {
    page = firstDelivering ? 0 : 1;
  } else {
    const VIPModel* vip = VIPModel::instance();
    page = vip && vip->VIPLevel >= kSecondTabVipLevel ? 1 : 0;
  }
  switcher->ActiveIndex(page);
}

bool ShopProductDailyDeliveryMultiTabScript::IsVisible() const {
  const ShopProductDailyDeliveryMultiTabItem* first = tab1.Get();
  const ShopProductDailyDeliveryMultiTabItem* second = tab2.Get();
  // Both pages must exist and be delivering before the row counts as not visible; an empty handle
  // keeps it visible.
  return !(first && first->IsPurchased() && second && second->IsPurchased());
}

void ShopProductDailyDeliveryMultiTabScript::OnLanguageChanged(Language) {
  const ShopProductDailyDeliveryMultiTabItem* first = tab1.Get();
  const ShopProductDailyDeliveryMultiTabItem* second = tab2.Get();
  // The pointers lead into the pages' own records and are used during this call alone.
  UpdateText(first && first->hasProductInfo ? &first->productInfo : nullptr,
             second && second->hasProductInfo ? &second->productInfo : nullptr);
}
