/*
 * Decides whether the season-pass row shows, which page it opens on and how long it stays. Init, a
 * prestige, an event-info update and a season-pass purchase lead to InitShopOffer, which hides the
 * row or shows it, restarts the countdown, picks the page and passes productInfo on to both pages.
 * The repeating countdown hides the offer once the event stops running or reaches its end date.
 */
#include "shop/ui/ShopProductSeasonPassScript.h"

#include "data/LocalizationModel.h"
#include "foundation/GameEvents.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolTime.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "server/ServerVarsModel.h"
#include "shop/IAPModel.h"
#include "shop/ShopHooks.h"
#include "shop/VIPModel.h"
#include "shop/ui/ShopProductSeasonPassItem.h"
#include "ui/PageSwitcher.h"
#include "ui/PanelKit.h"
#include "ui/RichTextLabel.h"

namespace {

using PanelKit::L;
constexpr const char* kUpdateLoop = "SeasonPassUpdateLoop";
// The passType of the plain pass; an owned pass of another type is treated as the super pass.
constexpr int kSeasonPass = 1;

void SetFont(RichTextLabel* label) {
  if (label != nullptr && LocalizationModel::instance)
    label->SetFontAsset(LocalizationModel::instance->fontDefault);
}

}  // namespace

void ShopProductSeasonPassScript::Awake() {
  if (IAPModel* iap = IAPModel::instance()) {
    purchased_ =
        iap->iAPPurchasedDelegate.Connect([this](IAPItem item) { IAPPurchasedHandler(item); });
  }
}

void ShopProductSeasonPassScript::AddTab(platform::Button* tab, int page) {
  if (tab == nullptr) return;
  // The tab keeps its own copy of the handle, so pageSwitcher has to be set before AddTab is
  // called; a later change of the field does not reach tabs already added.
  platform::Handle<PageSwitcher> pages = pageSwitcher;
  tabs_.push_back(tab->onClick.Connect([pages, page] {
    if (PageSwitcher* switcher = pages.Get()) switcher->ActiveIndex(page);
  }));
}

void ShopProductSeasonPassScript::OnDestroy() {
  purchased_.Disconnect();
  connections_.clear();
  tabs_.clear();
  ShopProductScript::OnDestroy();
}

void ShopProductSeasonPassScript::Init(const ShopProductInfo& info) {
  // The pages show the passes; the row's own parts stay as they are.
  productInfo = info;
  UUID = info.uuid();
  isPurchasedSection = info.productType == "season_pass_purchased";
  if (connections_.empty()) {
    connections_.push_back(GameEvents::Prestige().Connect([this] { InitShopOffer(); }));
    connections_.push_back(ShopHooks::Get().connectEventInfoUpdated([this] { InitShopOffer(); }));
  }
  InitShopOffer();
}

void ShopProductSeasonPassScript::InitShopOffer() {
  const SeasonPassEvent event = ShopHooks::Get().seasonPassEvent();
  if (!event.hasVisualData || ShouldHideSeasonPass()) {
    Hide();
    return;
  }
  Show();
  SetTitleAndDescription();
  if (RichTextLabel* sub = subtitleText.Get()) sub->gameObject()->SetActive(!isPurchasedSection);
  // InitShopOffer runs many times in the row's life, so the old loop is cancelled before a new one
  // starts. The purchased section has no countdown and starts none.
  CancelInvoke(kUpdateLoop);
  if (!isPurchasedSection) InvokeRepeating(kUpdateLoop, 0, 1, [this] { RunUpdateLoop(); });
  SetFont(subtitleText.Get());
  for (const auto* page : {&seasonPass, &superSeasonPass}) {
    if (ShopProductSeasonPassItem* item = page->Get()) item->gameObject()->SetActive(true);
  }
  UpdateVisibility();
  for (const auto* page : {&seasonPass, &superSeasonPass}) {
    if (ShopProductSeasonPassItem* item = page->Get()) item->Init(productInfo);
  }
}

// With no pass the offer shows and the purchased section hides; with the plain pass both show, the
// offer then selling the upgrade; with another pass only the purchased section shows.
bool ShopProductSeasonPassScript::ShouldHideSeasonPass() const {
  const SeasonPassEvent event = ShopHooks::Get().seasonPassEvent();
  // The offer shows until the super pass is owned; the purchased section once any pass is.
  if (event.ownsPass && event.passType != kSeasonPass) return !isPurchasedSection;
  return !event.ownsPass && isPurchasedSection;
}

void ShopProductSeasonPassScript::Hide() {
  if (!isShowing) return;
  isShowing = false;
  CancelInvoke(kUpdateLoop);
  SetHidden(true);
  ProductVisibilityChangedDelegate.Invoke(*this);
}

void ShopProductSeasonPassScript::Show() {
  if (isShowing && IsShown()) return;
  isShowing = true;
  SetHidden(false);
  ProductVisibilityChangedDelegate.Invoke(*this);
}

void ShopProductSeasonPassScript::SetTitleAndDescription() {
  RichTextLabel* bar = barTitleText.Get();
  if (bar == nullptr) return;
  SetFont(bar);
  bar->SetText(L("SEASON_PASS_TITLE") + " - " + L(ShopHooks::Get().seasonPassEvent().titleKey));
}

void ShopProductSeasonPassScript::UpdateVisibility() {
  if (ShouldHideSeasonPass()) {
    Hide();
    return;
  }
  Show();
  const SeasonPassEvent event = ShopHooks::Get().seasonPassEvent();
  const bool ownsPlain = event.ownsPass && event.passType == kSeasonPass;
  // With the plain pass owned only the super page is left to sell, so there is nothing to switch
  // between.
  PanelKit::Show(tabsContainer, !isPurchasedSection && !ownsPlain);
  const VIPModel* vip = VIPModel::instance();
  const int points = vip ? vip->VIPPoints : 0;
  int page = kSeasonPassPage;
  if (isPurchasedSection) {
    page = ownsPlain ? kSeasonPassPage : kSuperSeasonPassPage;
  } else if (ownsPlain || points >= ServerVarsModel::displaySuperVIPPointsNeeded) {
    page = kSuperSeasonPassPage;
  }
  if (PageSwitcher* pages = pageSwitcher.Get()) pages->ActiveIndex(page);
}

void ShopProductSeasonPassScript::RunUpdateLoop() {
  const SeasonPassEvent event = ShopHooks::Get().seasonPassEvent();
  const DateTime now = ZVTime::currentTimeUTC();
  // InitShopOffer does not look at the end date, so an offer whose time is up is hidden here. At
  // exactly endDate it already counts as over.
  if (event.running && now < event.endDate) {
    PanelKit::SetText(subtitleText, ZVTool::Format(L("ONE_TIME_OFFER_ENDS_IN"),
                                                   ZVTool::ShowTimeSpan(event.endDate - now)));
    return;
  }
  Hide();
  // Hide returns early on a row that is already hidden, before its own cancel, so the loop is
  // stopped here too.
  CancelInvoke(kUpdateLoop);
}

void ShopProductSeasonPassScript::IAPPurchasedHandler(IAPItem item) {
  if (!ShopFormulas::IsSeasonPass(item)) return;
  // InitShopOffer reads the owned pass back through seasonPassEvent, so the purchase has to be
  // recorded first.
  ShopHooks::Get().setSeasonPassOwned(item);
  InitShopOffer();
}
