#pragma once
// The event bundle shops' block, placed in any panel: the bundle's art, titles and one row per
// product with its price or free claim, how many of it were bought, a sold-out state, a dot for a
// free product waiting and an expiry check the host runs. A free product is claimed from the
// server; any other opens the bundle's information panel, where it is bought.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Texture.h"
#include "shop/ShopBundleModel.h"
#include "shop/ShopProductInfo.h"

class RichTextLabel;
class ShopBundlePreviewList;
class SlicedSpriteAdjustor;
class ShopCostScript;
namespace platform {
class Button;
class RectTransform;
class Sprite;
}  // namespace platform

class PortableShopProductListItemScript : public platform::Component {
 public:
  platform::Handle<ShopCostScript> costScript;
  platform::Handle<platform::Button> button, infoButton;
  platform::Handle<ShopBundlePreviewList> previewListScript;
  // The VIP points the purchase brings (none for a free product).
  platform::Handle<RichTextLabel> vipRewardDisplay;
  // The bar's fill: a rectangle scaled across by the share bought, its sliced sprite fitted to it.
  platform::Handle<platform::RectTransform> progressBarFillObj;
  platform::Handle<SlicedSpriteAdjustor> progressBarFillAdjustor;
  platform::Handle<RichTextLabel> progressBarText;
  platform::Handle<platform::GameObject> soldOutHolder, buyButtonHolder, notificationPingHolder;
  ShopProductInfo productInfo;
  std::shared_ptr<const ShopBundleInfo> shopBundleInfo;
  int claimsSent = 0;

  void Init(const ShopProductInfo* product);
  void RefreshInfoUI();
  void SetAsPurchased();
  void RefreshBuyProgress();
  void RefreshNotificationPing();
  // True when it hid the row, which had been shown.
  bool RunExpirationCheck();
  void ButtonPressedHandler();
  void InfoButtonPressedHandler();
  float ProgressFill() const;

  // A row under `parent`.
  static PortableShopProductListItemScript* Build(platform::GameObject* parent);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OpenInfoPanel();
  std::vector<platform::Connection> connections_;
  bool claiming_ = false;
};

class PortableShopSectionBundleImageScript : public platform::Component {
 public:
  static constexpr const char* kCollection = "ShopCollection";

  platform::Handle<RichTextLabel> titleText, subtitleText;
  // The bundle's picture: a drawing the game ships in `bundleArtSprite`, else the downloaded
  // one in `bundleSpriteFromTexture`; a download that fails leaves the default drawing (the
  // bundle's icon when it ships one).
  platform::Handle<platform::Sprite> bundleArtSprite, bundleSpriteFromTexture, bundleBGSprite,
      buttonSectionBgSprite;
  platform::Handle<platform::GameObject> listItemsParent;
  std::shared_ptr<const platform::Texture> bundleArt;
  bool didSetBundleArt = false;
  bool isShowing = false;
  std::vector<ShopProductInfo> productInfos;
  std::vector<platform::Handle<PortableShopProductListItemScript>> shopListItems;

  void Init(const std::vector<ShopProductInfo>& products);
  void RunBundleExpirationCheck();
  bool HasAnyBundlesShowing() const;
  void RefreshRows();
  void RefreshText();
  void TrySetBundleArt(const ShopBundleInfo& record);
  // The download's answer for the picture `name`: a texture becomes the picture, none the
  // default drawing, told.
  void UpdateBundleArtFromDownloaded(const std::string& name,
                                     std::shared_ptr<const platform::Texture> texture);
  void TrySetBundleBG(const ShopBundleInfo& record);
  void TryShowShopSection();
  // The products' order: purchasable first, then without a record, then by the record's order.
  std::vector<size_t> GetSortedOrder() const;

  // A block under `parent`, hidden until its art is set.
  static PortableShopSectionBundleImageScript* Build(platform::GameObject* parent);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void LayOut();
  platform::Connection language_;
};
