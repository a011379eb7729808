#pragma once
// The price label of a shop product: diamonds, chest tokens, the challenge currencies, free, or
// the store's price of a pack, which follows the store's initialisation and its validations. A
// short validation never shows "PROCESSING": the label waits a server-set delay first.
#include <optional>
#include <string>

#include "formulas/ShopFormulas.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/SpriteGeometry.h"

class RichTextLabel;
struct ShopProductInfo;
namespace platform {
class Sprite;
class SpriteCollection;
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
  void RestoreButtonLook();
  platform::Connection initialized_, validation_;
  // The button's own look while the grey one shows, so a product on sale again gets it back.
  struct ButtonLook {
    platform::SpriteCollection* collection = nullptr;
    int spriteId = -1;
    platform::SpriteType type = platform::SpriteType::Simple;
    platform::Vector2 dimensions;
    platform::Color color;
  };
  std::optional<ButtonLook> ownLook_;
};
