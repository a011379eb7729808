#pragma once
// The price label of a shop product: diamonds, chest tokens, the challenge currencies, free, or
// the store's price of a pack, which follows the store's initialisation and its validations. A
// short validation never shows "PROCESSING": the label waits a server-set delay first.
#include <string>

#include "formulas/ShopFormulas.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

class RichTextLabel;
struct ShopProductInfo;
namespace platform {
class Sprite;
}  // namespace platform

class ShopCostScript : public platform::Component {
 public:
  platform::Handle<RichTextLabel> costText;
  platform::Handle<platform::Sprite> buttonSprite;
  // Replaces "PURCHASED" on a sold-out product when set.
  std::string overridePurchasedOutLoc;
  bool registeredToIAPModel = false;
  IAPItem iapItem = IAPItem::None;
  platform::Event<> IAPCostRefreshed;
  bool soldOut = false;

  void SetCost(const ShopProductInfo& productInfo);
  void SetFreeCost();
  void SetDiamondCost(int amount);
  void SetChestTokenCost(int amount);
  void SetChallengeCurrencyCost(int amount);
  void SetChallengePointsCost(int amount);
  void SetIAPCost(IAPItem item);
  void RefreshIAPCost();
  void SetAsSoldOut();
  std::string Text() const;

 protected:
  void OnDestroy() override;

 private:
  void Show(const std::string& text);
  void ValidationStateChangedHandler(bool isValidating);
  platform::Connection initialized_, validation_;
};
