#pragma once
// A block of event bundles that any panel can hold: one row per product of an event shop with
// its price or free claim, how many of its limit are bought, a sold-out state and a dot for a
// free product waiting. Paid bundles open the bundle information panel, where the store
// purchase happens; a free one is claimed from the server. The host asks the block now and then
// to hide the rows whose time is up.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "shop/ShopBundleModel.h"
#include "shop/ShopProductInfo.h"
#include "ui/RichTextLabel.h"

class PortableShopProductListItemScript : public platform::Component {
 public:
  platform::Handle<platform::Button> button;
  platform::Handle<RichTextLabel> titleText;
  platform::Handle<RichTextLabel> costText;
  platform::Handle<RichTextLabel> progressBarText;
  platform::Handle<platform::GameObject> progressBarFillObj;
  platform::Handle<platform::GameObject> soldOutHolder;
  platform::Handle<platform::GameObject> buyButtonHolder;
  platform::Handle<platform::GameObject> notificationPingHolder;
  std::shared_ptr<ShopProductInfo> productInfo;
  std::shared_ptr<const ShopBundleInfo> shopBundleInfo;

  // Hides the row of a product without its bundle record.
  void Init(std::shared_ptr<ShopProductInfo> product);
  void RefreshInfoUI();
  void SetAsPurchased();
  void RefreshBuyProgress();
  void RefreshNotificationPing();
  // Hides the row once its product's time is up; true when that hid a shown row.
  bool RunExpirationCheck();
  void ButtonPressedHandler();
  static PortableShopProductListItemScript* Create(platform::GameObject* parent, platform::Vector3 at);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void ClaimFree();
  platform::Connection click_;
};

class PortableShopSectionBundleImageScript : public platform::Component {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Shop/PortableShopSectionBundleImage";

  platform::Handle<RichTextLabel> titleText;
  platform::Handle<RichTextLabel> subtitleText;
  platform::Handle<platform::GameObject> listItemsParent;
  platform::Handle<platform::Sprite> bundleBGSprite;
  std::vector<std::shared_ptr<ShopProductInfo>> productInfos;
  std::vector<platform::Handle<PortableShopProductListItemScript>> shopListItems;

  void Init(std::vector<std::shared_ptr<ShopProductInfo>> products);
  void RefreshRows();
  void RefreshText();
  void RunBundleExpirationCheck();
  bool HasAnyBundlesShowing() const;
  // Purchasable before sold out, then products with a bundle record, then by document order.
  static std::vector<size_t> GetSortedOrder(const std::vector<std::shared_ptr<ShopProductInfo>>& products);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void RebuildLayout();
  platform::Connection language_;
};
