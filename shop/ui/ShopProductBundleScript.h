#pragma once
// A bundle of the shop (a special bundle, a daily delivery or a server bundle) as a tile: its
// title, subtitle or countdown, its value and what it holds. A press opens its information panel,
// where it is bought.
#include <functional>
#include <memory>

#include "shop/ShopBundleModel.h"
#include "shop/ui/ShopProductScript.h"

class ShopBundleBanner;
class ShopBundleFeatureRewardScript;
class ShopBundlePreviewList;
namespace platform {
class GameObject;
class RectTransform;
class Sprite;
struct Texture;
}  // namespace platform

class ShopProductBundleScript : public ShopProductScript {
 public:
  platform::Handle<RichTextLabel> barTitleText, subtitleText, valueTextAmount;
  platform::Handle<ShopBundlePreviewList> previewListScript;
  // The VIP points the purchase brings; empty for none.
  platform::Handle<RichTextLabel> vipRewardDisplay;
  // Tinted with the bundle's colours: the tile's plate and its info button, and the plate under
  // its button.
  platform::Handle<platform::Sprite> infoButtonSprite, bundleBGSprite, buttonSectionBgSprite;
  // The banner with the catch phrase and the bundle's icon, made from its template under its
  // container; the tile shows only once the banner's icon is settled.
  platform::Handle<platform::GameObject> BannerContainer;
  std::string bannerTemplate;
  platform::Handle<ShopBundleBanner> bannerScript;
  bool isBannerReady = false;
  // The badge of a seasonal pet the bundle sells, while the player's season runs.
  platform::Handle<platform::RectTransform> featureRewardHolder;
  std::string featureRewardTemplate;
  platform::Handle<ShopBundleFeatureRewardScript> featureRewardRef;
  // The bundle's picture: a drawing the game ships, else the downloaded shop image, which
  // fills `bundleArtHolder`. The tile shows only once it has one.
  platform::Handle<platform::Sprite> bundleArtSprite;
  platform::Handle<platform::RectTransform> bundleArtHolder;
  std::shared_ptr<const platform::Texture> bundleArt;
  bool didSetBundleArt = false;
  bool isShowing = true;
  bool checkForExpiry = true;
  std::shared_ptr<const ShopBundleInfo> shopBundleInfo;
  platform::Event<> ExpirationEventDelegate;

  void Init(const ShopProductInfo& info) override;
  void SetAsPurchased() override;
  void ButtonPressedHandler() override;
  void Hide();
  void TryShowBundle();
  void RunUpdateLoop();
  bool IsBundleExpired() const;
  bool ShouldHideBundle() const;
  // Opens the bundle's information panel and runs `shown` once it opened.
  void TryShowBundleInfo(const std::function<void()>& shown);
  bool ShowBundleInfoPanel();
  // Sets the bundle's picture and runs `then` once it is there; a picture that cannot be had
  // is logged and leaves the tile hidden.
  void TrySetBundleArt(const ShopBundleInfo& record, std::function<void()> then);
  void TrySetBundleBG();
  void CreateBundleBanner();
  void CreateFeatureReward();

 protected:
  void OnDestroy() override;

 private:
  mutable bool unreadableExpiryLogged = false;
  // A delivery that has delivered every day stays hidden whatever its picture does.
  bool deliveryCompleted = false;
  std::string artName;
  std::string bannerBundleId_;  // the bundle the banner shows
  platform::Handle<platform::Sprite> bundleArtFromTexture;
  void ResetBundleArt();
  void ShowDownloadedArt(std::shared_ptr<const platform::Texture> texture);
};
