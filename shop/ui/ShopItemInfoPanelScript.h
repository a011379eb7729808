#pragma once
// A daily deal's information: the item's picture, kind, title, what it does and how many the
// player gets, and its buy button. The panel closes after any purchase answer and when the day's
// deals expire.
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "shop/ShopProductInfo.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"

class RichTextLabel;
class ShopCostScript;
namespace platform {
class Button;
class ParticleSystem;
class Sprite;
}  // namespace platform

class ShopItemInfoPanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Shop/ShopItemInfoPanel";
  static constexpr const char* kExpiryCheck = "DailyDealExpiryCheck";

  platform::Handle<platform::Sprite> itemIcon;
  platform::Handle<RichTextLabel> itemStatsText, itemCountText, itemSubtitleText;
  platform::Handle<ShopCostScript> costScript;
  platform::Handle<platform::GameObject> iconBorder;
  platform::Handle<platform::Button> itemBuyButton;
  // Played on a successful purchase; it plays out after the panel has closed.
  platform::Handle<platform::ParticleSystem> buyPS;
  ShopProductInfo productInfo;

  void Init(const ShopProductInfo& product);
  void BuyItem();
  void CheckIfDailyDealExpired();
  void UpdateLanguage(Language language) override;
  // Plays the purchase's particles where the panel stands, on an object of their own that goes
  // once they are done, so closing the panel does not cut them off.
  void PlayBuyParticles();
  // What the item does for the player, by its type; empty for types without a description.
  static std::string StatsText(const ShopProductInfo& product);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
  bool buying_ = false;
};

namespace PanelFactory {
ShopItemInfoPanelScript* CreateShopItemInfoPanel(const ShopProductInfo& product);
}  // namespace PanelFactory
