#include "shop/ui/ShopAutoplay.h"

#include "fairies/ShopAdChestTierModel.h"
#include "fairies/ui/ShopAdChestInfoPanelScript.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Camera.h"
#include "platform/ui/Button.h"
#include "player/model/PlayerModel.h"
#include "shop/IAPModel.h"
#include "shop/ShopLayout.h"
#include "shop/ShopModel.h"
#include "shop/VIPModel.h"
#include "shop/ui/BundlePopupPanelScript.h"
#include "shop/ui/ShopChestPanels.h"
#include "shop/ui/ShopItemInfoPanelScript.h"
#include "shop/ui/ShopTabScript.h"
#include "ui/AdsHooks.h"
#include "ui/MenuBar.h"
#include "ui/PanelModel.h"
#include "ui/RewardedVideoButton.h"

SKYREND_SCRIPTED_STRATEGY(ShopAutoplay);

std::vector<ScriptedStrategy::Turn> ShopAutoplay::Turns() {
  return {
      {300, "bundle popup", [this] { return BundlePopupTurn(); }},
      {700, "ad chest", [this] { return AdChestTurn(); }},
      {2800, "shop", [this] { return ShopTurn(); }},
  };
}

std::vector<ScriptedStrategy::Fields> ShopAutoplay::ResultFields() const {
  return {
      {1900, "shop", [this] { return ShopFields(); }},
  };
}

// A bundle's popup is closed with its close button, as a player not buying would.
bool ShopAutoplay::BundlePopupTurn() {
  for (const auto& handle : PanelModel::allPanels()) {
    auto* popup = dynamic_cast<BundlePopupPanelScript*>(handle.Get());
    if (popup == nullptr || popup->markForDestroy) continue;
    if (!popup->isLoadComplete()) return true;
    // A popup its close press did not close stays for the turns behind this one; pressing it on
    // every turn would hold them all back.
    if (popup == pressedPopup_.Get()) return false;
    pressedPopup_ = popup;
    return PressClose(popup);
  }
  return false;
}

// The close button a player would take: the small cross, the big one, or the panel's "no".
bool ShopAutoplay::PressClose(PanelScript* panel) {
  for (platform::Button* close : {panel->smallCloseButton.Get(), panel->bigCloseButton.Get(),
                                  panel->noButton.Get()}) {
    if (close != nullptr && close->isActiveAndEnabled()) return PressButton(HudCamera(), close);
  }
  return false;
}

// With an ad to watch, the video chest is opened now and then, from its tile in the shop tab.
bool ShopAutoplay::AdChestTurn() {
  constexpr double kAdChestInterval = 120;
  ShopAdChestTierModel* chests = ShopAdChestTierModel::instance();
  if (chests == nullptr || chests->IsClaiming()) return false;
  ShopAdChestInfoPanelScript* panel = OpenPanel<ShopAdChestInfoPanelScript>();
  if (panel != nullptr) {
    if (!panel->isLoadComplete()) return true;
    RewardedVideoButton* video = panel->videoButtonScript.Get();
    if (video == nullptr || video->ShowDisabled() || video->IsCollectible()) {
      // Once: a panel that stays open is for the turns behind this one.
      if (panel == pressedAdChest_.Get()) return false;
      pressedAdChest_ = panel;
      return PressClose(panel);
    }
    if (video->isWaitingForVideo()) return true;
    if (!AdsHooks::Get().isAdLoaded()) return false;
    return PressOnScreen(HudCamera(), video->transform()->position());
  }
  const double now = Now();
  if (now < nextAdChest_ || !AdsHooks::Get().isAdLoaded()) return false;
  if (!chests->GetVideoChestInfo(VideoAdChestType::AdChest).IsAvailable()) {
    nextAdChest_ = now + kAdChestInterval;
    return false;
  }
  // Through the shop tab's tile of the chest once the shop lists it.
  ShopLayout* layout = ShopLayout::instance();
  MenuBar* menu = MenuBar::instance();
  if (layout != nullptr && menu != nullptr && !layout->Products("section_ad_chests").empty()) {
    if (!OpenTab(Tab::TabPerk, menu->tab6TabButton.Get())) {
      // A tab that does not open (a tutorial holds the menu bar) is left until the next chest:
      // pressing it on every turn held back the turns that would end the tutorial.
      if (++adChestTabPresses_ <= kMaxWaitTurns) return true;
      adChestTabPresses_ = 0;
      nextAdChest_ = now + kAdChestInterval;
      return false;
    }
    adChestTabPresses_ = 0;
    if (ShopTabScript* tab = ShopTabScript::instance()) {
      for (const ShopRow& row : tab->Rows()) {
        platform::Button* button = row.button.Get();
        if (row.productType != "ad_chest" || button == nullptr) continue;
        // The tab opens at the top of its list: a row scrolled to is pressed on the next turn.
        if (!BringIntoView(TabList(Tab::TabPerk), button->transform())) return true;
        if (PressOnScreen(HudCamera(), button->transform()->position())) {
          nextAdChest_ = now + kAdChestInterval;
          return true;
        }
        break;
      }
    }
  }
  nextAdChest_ = now + kAdChestInterval;
  return false;
}

bool ShopAutoplay::ShopTurn() {
  IAPModel* iap = IAPModel::instance();
  ShopModel* shop = ShopModel::instance();
  ShopLayout* layout = ShopLayout::instance();
  ShopTabScript* tab = ShopTabScript::instance();
  MenuBar* menu = MenuBar::instance();
  PlayerModel* player = PlayerModel::instance();
  // Only a store that sells: the desktop's never initialises.
  if (!iap || !shop || !layout || !tab || !menu || !player || !iap->IsInitialized()) return false;
  if (validatedAtStart_ < 0) validatedAtStart_ = iap->iapPurchaseCount;
  if (shopStep_ >= 3 || !layout->ShopSynced) return false;
  constexpr int kMaxTries = 20;
  // A crate or a deal opens its panel: its button buys, once; a panel the purchase left open is
  // closed.
  PanelScript* buyPanel = nullptr;
  platform::Button* buyButton = nullptr;
  for (const auto& handle : PanelModel::allPanels()) {
    PanelScript* panel = handle.Get();
    if (panel == nullptr || panel->markForDestroy) continue;
    if (auto* chest = dynamic_cast<ShopChestInfoPanelScript*>(panel)) {
      buyPanel = chest;
      buyButton = chest->buyButton.Get();
    } else if (auto* deal = dynamic_cast<ShopItemInfoPanelScript*>(panel)) {
      buyPanel = deal;
      buyButton = deal->itemBuyButton.Get();
    }
  }
  if (buyPanel != nullptr) {
    if (!buyPanel->isLoadComplete()) return true;
    if (!shopPanelPressed_) {
      shopPanelPressed_ = true;
      PressPanelButton(buyButton);
      return true;
    }
    if (shop->IsBuying()) return true;
    // Closed once the purchase is answered; a panel its close press left open is the next
    // turns' to clear.
    if (buyPanel == closedBuyPanel_.Get()) return false;
    closedBuyPanel_ = buyPanel;
    return PressClose(buyPanel);
  }
  if (!shop->IsBuying()) shopPanelPressed_ = false;
  if (shopWaiting_) {
    // A step ends with its answer: the validated purchase, or the item bought or refused.
    const bool answered = shopStep_ == 0 ? iap->iapPurchaseCount > validatedAtStart_
                                          : shop->purchasesAnswered > shopWaitStart_;
    // A press that never reached the button, or a purchase the store gave up: press again.
    const bool idle = shopStep_ == 0 ? !iap->isValidating && !iap->HasSavedIAPReceipt()
                                     : !shop->IsBuying();
    if (!answered && idle && ++shopTries_ > kMaxTries * 10) {
      shopWaiting_ = false;
      shopTries_ = 0;
    }
    if (!answered) return false;
    shopWaiting_ = false;
    shopTries_ = 0;
    ++shopStep_;
    return false;
  }
  // Each step at its own time of the game clock, long after any answer of the local server, so
  // that the turns it takes fall alike in every run.
  constexpr double kStepSeconds = 40;
  if (Now() < StartTime() + kStepSeconds * (shopStep_ + 1)) return false;
  if (++shopTries_ > kMaxTries) {
    ++shopStep_;  // the step's row never showed: the next one
    shopTries_ = 0;
    return false;
  }
  if (!OpenTab(Tab::TabPerk, menu->tab6TabButton.Get())) return true;
  for (const ShopRow& row : tab->Rows()) {
    platform::Button* button = row.button.Get();
    if (button == nullptr || row.soldOut) continue;
    const bool wanted =
        (shopStep_ == 0 && row.productType == "iap" && row.itemId == "diamonds1") ||
        (shopStep_ == 1 && row.productType == "chest" && row.itemId.rfind("crate1", 0) == 0 &&
         player->wallet().Diamonds() >= row.costAmount) ||
        (shopStep_ == 2 && row.productType == "daily_deal" && row.costType == "diamonds" &&
         player->wallet().Diamonds() >= row.costAmount);
    if (!wanted) continue;
    if (BringIntoView(TabList(Tab::TabPerk), button->transform()) &&
        PressOnScreen(HudCamera(), button->transform()->position())) {
      shopWaiting_ = true;
      shopWaitStart_ = shop->purchasesAnswered;
    }
    return true;
  }
  return false;
}

void ShopAutoplay::NewFrame() {
  const ShopModel* shop = ShopModel::instance();
  bought_.Follow(shop ? shop->itemsBought : 0);
}

std::string ShopAutoplay::ShopFields() const {
  const IAPModel* iap = IAPModel::instance();
  const ShopModel* shop = ShopModel::instance();
  const VIPModel* vip = VIPModel::instance();
  const int validated = iap && validatedAtStart_ >= 0 ? iap->iapPurchaseCount - validatedAtStart_ : 0;
  return "\"shopPurchases\":" + std::to_string(bought_.With(shop ? shop->itemsBought : 0)) +
         ",\"storePurchasesValidated\":" + std::to_string(validated) +
         ",\"vipLevel\":" + std::to_string(vip ? vip->VIPLevel : 0) + ",";
}
