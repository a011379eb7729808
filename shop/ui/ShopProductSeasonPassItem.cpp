/*
 * Keeps one season-pass page in step with the running event. Init, a prestige and an event-info
 * update lead to InitShopOffer, which shows the page, rewrites its texts, resets its buttons,
 * marks it as bought in the purchased section and sets the price. The product is not stored:
 * productIAPItem works it out from the current event at each use, so texts, price and press agree
 * on it.
 */
#include "shop/ui/ShopProductSeasonPassItem.h"

#include "foundation/GameEvents.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "shop/ShopHooks.h"
#include "shop/ui/ShopCostScript.h"
#include "shop/ui/VIPScreens.h"
#include "ui/PanelKit.h"
#include "ui/RichTextLabel.h"

namespace {

using PanelKit::L;

struct PageTexts {
  const char* title;
  const char* premiumTitle;
  const char* premiumDesc;
};

PageTexts TextsFor(IAPItem item) {
  switch (item) {
    case IAPItem::seasonpassupgrade:
      return {"SEASON_PASS_PRODUCT_TITLE_UPGREADE", "UPGRADE_SEASON_PREMIUM_REWARD_BEAR_SHOP_TITLE",
              "UPGRADE_SEASON_PREMIUM_REWARD_BEAR_SHOP_DESC"};
    case IAPItem::seasonpasssuper:
      return {"SEASON_PASS_PRODUCT_TITLE_SUPER", "SUPER_SEASON_PREMIUM_REWARD_BEAR_SHOP_TITLE",
              "SUPER_SEASON_PREMIUM_REWARD_BEAR_SHOP_DESC"};
    default:
      return {"SEASON_PASS_PRODUCT_TITLE", "SEASON_PREMIUM_REWARD_BEAR_SHOP_TITLE",
              "SEASON_PREMIUM_REWARD_BEAR_SHOP_DESC"};
  }
}

void SetInteractable(const platform::Handle<platform::Button>& handle, bool on) {
  if (platform::Button* b = handle.Get()) b->interactable = on;
}

}  // namespace

// On the super page, an owned pass with passType 1 gives seasonpassupgrade; no pass, or an owned
// pass of another type, gives seasonpasssuper.
IAPItem ShopProductSeasonPassItem::productIAPItem() const {
  if (!isSuperSeason) return IAPItem::seasonpass;
  const SeasonPassEvent event = ShopHooks::Get().seasonPassEvent();
  return event.ownsPass && event.passType == 1 ? IAPItem::seasonpassupgrade
                                               : IAPItem::seasonpasssuper;
}

void ShopProductSeasonPassItem::Awake() {
  // The buy button and the tile's own button do the same; one press, one panel.
  if (platform::Button* b = buyButton.Get(); b && b != button.Get()) {
    // The press handler holds a handle and looks it up at press time, so a press that comes after
    // the page is gone does nothing.
    platform::Handle<ShopProductSeasonPassItem> self(this);
    buy_ = b->onClick.Connect([self] {
      if (ShopProductSeasonPassItem* item = self.Get()) item->ButtonPressedHandler();
    });
  }
}

void ShopProductSeasonPassItem::Start() {
  ShopProductScript::Start();
  if (RichTextLabel* vip = vipRewardDisplay.Get()) {
    vip->gameObject()->SetActive(!isPurchasedSection);
    if (!isPurchasedSection) {
      const std::string points = VIPScreens::RewardText(productIAPItem());
      // Empty points clear the label, so the sprite and plus sign never stand there without a
      // number.
      vip->SetText(points.empty() ? std::string() : "<sprite name=vip_points> +" + points);
    }
  }
}

void ShopProductSeasonPassItem::OnDestroy() {
  buy_.Disconnect();
  // These handlers capture this itself, not a handle, so they are dropped before the base's
  // teardown.
  connections_.clear();
  ShopProductScript::OnDestroy();
}

void ShopProductSeasonPassItem::Init(const ShopProductInfo& info) {
  ShopProductScript::Init(info);
  isPurchasedSection = info.productType == "season_pass_purchased";
  // The widget calls Init again at each refresh of a shown offer; without this test every call
  // would connect another pair of handlers.
  if (connections_.empty()) {
    connections_.push_back(GameEvents::Prestige().Connect([this] { InitShopOffer(); }));
    connections_.push_back(ShopHooks::Get().connectEventInfoUpdated([this] { InitShopOffer(); }));
  }
  InitShopOffer();
}

void ShopProductSeasonPassItem::InitShopOffer() {
  Show();
  LanguageChangedHandler();
  PanelKit::Show(purchasedContainer, false);
  // The buttons go on before SetAsPurchased, which turns them off again; in the other order a
  // bought pass would stay pressable.
  SetInteractable(button, true);
  SetInteractable(buyButton, true);
  if (isPurchasedSection) SetAsPurchased();
  if (ShopCostScript* cost = costScript.Get()) cost->SetIAPCost(productIAPItem());
}

void ShopProductSeasonPassItem::LanguageChangedHandler() {
  const IAPItem item = productIAPItem();
  const PageTexts texts = TextsFor(item);
  PanelKit::SetText(purchasedText, L("PURCHASED"));
  PanelKit::SetText(seasonPassDescription, L("SEASON_PASS_DESCRIPTION_BEAR_SHOP"));
  PanelKit::SetText(value, ShopHooks::Get().seasonPassValue(item));
  PanelKit::SetText(vipRewardsTitleText, L("SEASON_VIP_REWARD_BEAR_SHOP_TITLE"));
  PanelKit::SetText(vipRewardsDescText, L("SEASON_VIP_REWARD_BEAR_SHOP_DESC"));
  PanelKit::SetText(offerTitle, L(texts.title));
  PanelKit::SetText(premiumRewardsTitleText, L(texts.premiumTitle));
  PanelKit::SetText(premiumRewardsDescText, L(texts.premiumDesc));
}

void ShopProductSeasonPassItem::SetAsPurchased() {
  ShopProductScript::SetAsPurchased();
  PanelKit::Show(purchasedContainer, true);
  if (RichTextLabel* vip = vipRewardDisplay.Get()) vip->gameObject()->SetActive(false);
  SetInteractable(button, false);
  SetInteractable(buyButton, false);
}

void ShopProductSeasonPassItem::ButtonPressedHandler() {
  // Keeps a direct call on a bought page from opening the panel, whatever the state of the
  // buttons.
  if (isPurchasedSection) return;
  PanelKit::PlayTap();
  ShopHooks::Get().openSeasonPassPanel(productIAPItem());
}

void ShopProductSeasonPassItem::Hide() {
  if (!isShowing) return;
  isShowing = false;
  SetHidden(true);
  ProductVisibilityChangedDelegate.Invoke(*this);
}

void ShopProductSeasonPassItem::Show() {
  // The flag starts out true, so it alone does not prove the page is visible; IsShown is asked as
  // well. The delegate fires only when something changes.
  if (isShowing && IsShown()) return;
  isShowing = true;
  SetHidden(false);
  ProductVisibilityChangedDelegate.Invoke(*this);
}
