#pragma once
// One product of a shop section: its record, its texts and pictures by product type with the
// layout's and the server's style keys over them, its price label and what its button does.
// Products that own their own press (bundles, chests, ad chests) derive from it.
#include <string>
#include <variant>

#include "formulas/ShopFormulas.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/net/Json.h"
#include "shop/ShopProductInfo.h"

class RichTextLabel;
class ShopCostScript;
class ShopSectionScript;
namespace platform {
class Button;
class GameObject;
class Sprite;
}  // namespace platform

// What a product's button does.
enum class IAPCategory {
  None = 0,
  SpecialBundle = 1,
  DailyDeal = 2,
  BuyIAP = 3,
  Social = 4,
  ChallengeDailyDeal = 5
};

class ShopProductScript : public platform::Component {
 public:
  // The argument of the button's action: a record, a store product or a text.
  using MethodParam = std::variant<std::monostate, ShopProductInfo, IAPItem, std::string>;

  platform::Handle<platform::Sprite> iconSprite, backgroundSprite, iconBorder,
      backgroundSlicedSprite;
  platform::Handle<ShopCostScript> costScript;
  platform::Handle<RichTextLabel> title, subTitle, valueText, iconTextTop, countText,
      iconTextBottom;
  platform::Handle<platform::Sprite> purchasedIcon;
  platform::Handle<platform::Button> button;
  platform::Handle<platform::GameObject> notificationIcon;
  std::string UUID = "default";
  IAPCategory iapCategory = IAPCategory::None;
  MethodParam methodParam1;
  int maxPurchaseCount = 1;
  int purchaseCount = 0;
  ShopProductInfo productInfo;
  platform::Handle<ShopSectionScript> shopSection;
  platform::Event<ShopProductScript&> ProductVisibilityChangedDelegate;

  virtual void Init(const ShopProductInfo& info);
  virtual void ApplyCustomStyles(const platform::Json& styleDict);
  virtual void SetAsPurchased();
  virtual void ButtonPressedHandler();
  virtual void MakeFullWidth();
  void SetSocialMediaProduct(const std::string& titleText, const std::string& descKey, int diamonds,
                             const std::string& iconName, bool collected, bool setTitleFont);
  void SetShopSection(ShopSectionScript* section);
  // Shown and not hidden by its own rules.
  bool IsShown() const;
  bool IsPurchasedShown() const;

  // The shop's dispatch of a product button's action.
  static void Dispatch(IAPCategory category, const MethodParam& param);
  // The name of a product whose own tile is not its picture: crates by kind, bundles by title, a
  // delivery with its days or how far it has come.
  static std::string StandInName(const ShopProductInfo& info);

 protected:
  void Start() override;
  void OnDestroy() override;
  void BindButton();
  void SetHidden(bool hidden);

 private:
  platform::Connection click_, language_, bonus_;
};
