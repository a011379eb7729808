/*
 * Writes a shop product's price into its label and greys its button once the product can no longer
 * be bought. SetCost puts the button back to its own look, then either marks the product sold out
 * or picks the text by cost type. Diamond, token and challenge prices are written once, while a
 * store price stays live: SetIAPCost subscribes to IAPModel, whose signals lead back to
 * RefreshIAPCost. The soldOut flag keeps those later signals from overwriting the sold-out text.
 */
#include "shop/ui/ShopCostScript.h"

#include "foundation/ZVConst.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "server/ServerVarsModel.h"
#include "shop/DailyDeliveryModel.h"
#include "shop/IAPModel.h"
#include "shop/ShopBundleModel.h"
#include "shop/ShopProductInfo.h"
#include "ui/PanelKit.h"
#include "ui/RichTextLabel.h"

namespace {
constexpr const char* kProcessing = "ShopCostProcessing";
constexpr const char* kButtonSheet = "UICollection";

// A delivery of a bundle that is being delivered now is bought.
bool IsDeliveringNow(const ShopProductInfo& info) {
  // Other product types, and a missing model or record, count as not delivering, which leaves the
  // decision to the buy count.
  if (info.productType != "daily_delivery_bundle") return false;
  const ShopBundleModel* bundles = ShopBundleModel::instance();
  const DailyDeliveryModel* deliveries = DailyDeliveryModel::instance();
  if (bundles == nullptr || deliveries == nullptr) return false;
  auto bundle = bundles->GetShopBundleInfo(&info, false);
  const DailyDeliveryBundleInfo* delivery =
      bundle ? deliveries->GetBundleInfo(bundle->DailyDeliveryID) : nullptr;
  return delivery != nullptr && delivery->IsDeliveringNow;
}
}  // namespace

void ShopCostScript::Show(const std::string& text) {
  if (RichTextLabel* label = costText.Get()) label->SetText(text);
}

std::string ShopCostScript::Text() const {
  const RichTextLabel* label = costText.Get();
  return label ? label->GetText() : std::string();
}

void ShopCostScript::SetCost(const ShopProductInfo& info) {
  soldOut = false;
  // A product on sale again (a reused row after a reset) has its own button look back.
  RestoreButtonLook();
  // A maxBuyCount of 0 means no limit. With a limit of 3, a buyCount of 2 still shows the price
  // and 3 shows sold out.
  if (IsDeliveringNow(info) || (info.maxBuyCount != 0 && info.buyCount >= info.maxBuyCount)) {
    SetAsSoldOut();
    return;
  }
  if (info.costType == "chest_token")
    SetChestTokenCost(info.costAmount);
  else if (info.costType == "diamonds")
    SetDiamondCost(info.costAmount);
  else if (info.costType == "free")
    SetFreeCost();
  else if (info.costType == "iap")
    SetIAPCost(info.costIAPItem);
  else if (info.costType == "challenge_currency")
    SetChallengeCurrencyCost(info.costAmount);
  else if (info.costType == "challenge_points")
    SetChallengePointsCost(info.costAmount);
}

void ShopCostScript::SetFreeCost() {
  Show(PanelKit::L("FREE"));
}
void ShopCostScript::SetDiamondCost(int amount) {
  Show("<sprite name=diamond_big>" + std::to_string(amount));
}
void ShopCostScript::SetChestTokenCost(int amount) {
  Show("<sprite name=chest_token>" + std::to_string(amount));
}
void ShopCostScript::SetChallengeCurrencyCost(int amount) {
  Show("<sprite name=challenge_currency>" + std::to_string(amount));
}
void ShopCostScript::SetChallengePointsCost(int amount) {
  Show("<sprite name=challenge_points>" + std::to_string(amount));
}

void ShopCostScript::SetIAPCost(IAPItem item) {
  IAPModel* iap = IAPModel::instance();
  // A reused label comes here repeatedly, so the flag keeps it to one pair of connections. Without
  // a model the flag stays false and the next call tries again.
  if (!registeredToIAPModel && iap != nullptr) {
    registeredToIAPModel = true;
    initialized_ = iap->IAPInitializedDelegate.Connect([this] { RefreshIAPCost(); });
    validation_ = iap->ValidationStateChangedDelegate.Connect(
        [this](bool validating) { ValidationStateChangedHandler(validating); });
  }
  // Stored before the refresh, because RefreshIAPCost reads the item from this field, now and at
  // each later signal.
  iapItem = item;
  RefreshIAPCost();
}

void ShopCostScript::RefreshIAPCost() {
  // Returns ahead of IAPCostRefreshed too, so listeners hear nothing for a sold-out product.
  if (soldOut) return;
  const IAPModel* iap = IAPModel::instance();
  // A running validation takes precedence over a known price; the generic purchase text stands in
  // until the store is initialised.
  if (iap != nullptr && iap->isValidating)
    Show(PanelKit::L("PROCESSING"));
  else if (iap != nullptr && iap->IsInitialized())
    Show(iap->GetFormattedPrice(iapItem));
  else
    Show(PanelKit::L("PURCHASE"));
  IAPCostRefreshed.Invoke();
}

void ShopCostScript::ValidationStateChangedHandler(bool isValidating) {
  if (IsBeingDestroyed()) return;
  // At most one delayed refresh is pending. It reads isValidating afresh when it fires.
  CancelInvoke(kProcessing);
  if (isValidating) {
    Invoke(kProcessing, static_cast<float>(ServerVarsModel::iapCostProcessingDelay),
           [this] { RefreshIAPCost(); });
  } else {
    RefreshIAPCost();
  }
}

void ShopCostScript::SetAsSoldOut() {
  soldOut = true;
  Show(PanelKit::L(overridePurchasedOutLoc.empty() ? "PURCHASED" : overridePurchasedOutLoc));
  platform::Sprite* sprite = buttonSprite.Get();
  if (sprite == nullptr) return;
  // The grey look is a button drawing of the UI sheet; the button's own (the default, open
  // one) would only add a stand-in of that name.
  if (!ownLook_) {
    // Captured only when nothing is saved yet: a second call while grey would otherwise store the
    // grey look as the button's own.
    ownLook_ = ButtonLook{sprite->collection(), sprite->spriteId(), sprite->type, sprite->dimensions,
                          sprite->color};
  }
  platform::SpriteCollection* ui = platform::SpriteCollection::Find(kButtonSheet);
  // Measured before the sprite changes, so the sliced grey frame is stretched to the size the
  // button had.
  const platform::Vector2 box = sprite->LocalSize();
  if (ui != nullptr && ui->HasFrame(ZVConst::BUTTON_GRAY_SMALL) &&
      sprite->SetSprite(ui, ZVConst::BUTTON_GRAY_SMALL)) {
    sprite->color = platform::Color::White();
    sprite->type = platform::SpriteType::Sliced;
    sprite->dimensions = {box.x * platform::Sprite::kPixelsPerUnit,
                          box.y * platform::Sprite::kPixelsPerUnit};
  } else {
    // Without the grey frame the current drawing stays and is only tinted.
    sprite->color = platform::Color{0.45f, 0.45f, 0.45f, 1};
  }
}

void ShopCostScript::RestoreButtonLook() {
  platform::Sprite* sprite = buttonSprite.Get();
  if (!ownLook_ || sprite == nullptr) return;
  sprite->SetCollection(ownLook_->collection);
  // A saved index of -1, a null collection or an index past its end clears the sprite.
  if (ownLook_->spriteId >= 0 && ownLook_->collection != nullptr &&
      ownLook_->spriteId < ownLook_->collection->Count())
    sprite->SetSprite(ownLook_->spriteId);
  else
    sprite->ClearSprite();
  sprite->type = ownLook_->type;
  sprite->dimensions = ownLook_->dimensions;
  sprite->color = ownLook_->color;
  // Emptied so that the next sale-out captures the look again.
  ownLook_.reset();
}

void ShopCostScript::OnDestroy() {
  // The delayed refresh and both connections capture this component, so they must end with it.
  CancelInvoke();
  initialized_.Disconnect();
  validation_.Disconnect();
}
