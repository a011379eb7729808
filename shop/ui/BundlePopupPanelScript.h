#pragma once
// The popup that advertises one special bundle when it becomes available: its picture, title and
// long description (or the missed bundle's), its value, a countdown and a more-info button that
// opens the bundle's information panel, where it is bought. It closes when its offer runs out
// and once its last unit is bought.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Texture.h"
#include "shop/ShopBundleModel.h"
#include "shop/ShopProductInfo.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"

class RichTextLabel;
class ShopBundlePreviewList;
namespace platform {
class Button;
class Sprite;
}  // namespace platform

class BundlePopupPanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Shop/BundlePopupPanel";
  static constexpr const char* kTimer = "BundlePopupTimer";

  platform::Handle<RichTextLabel> mainText, buttonText, valueText, valueTextAmount, timerText;
  platform::Handle<platform::Sprite> bundleArtSprite, bgSprite, closeButtonBgSprite,
      buttonSectionBgSprite;
  platform::Handle<platform::GameObject> valueTextContainer;
  // The banner: the bundle's catch phrase on its band and its banner icon.
  platform::Handle<platform::GameObject> BannerContainer;
  platform::Handle<RichTextLabel> bannerText;
  // The banner's icon (its picture, else its default icon) over its glow.
  platform::Handle<platform::Sprite> bannerIcon, bannerBg, bannerGlow;
  platform::Handle<platform::Button> buyButton;
  platform::Handle<ShopBundlePreviewList> previewListScript;
  ShopProductInfo shopProductInfo;
  std::shared_ptr<const ShopBundleInfo> shopBundleInfo;
  bool isMissedBundle = false;
  std::shared_ptr<const platform::Texture> bundleArtTexture, bannerArtTexture;
  std::string bundleSpriteName;

  void Init(const ShopProductInfo& product, std::shared_ptr<const ShopBundleInfo> record,
            bool missed);
  void Init(const ShopProductInfo& product, std::shared_ptr<const ShopBundleInfo> record,
            bool missed, std::shared_ptr<const platform::Texture> art,
            std::shared_ptr<const platform::Texture> banner);
  void Init(const ShopProductInfo& product, std::shared_ptr<const ShopBundleInfo> record,
            bool missed, const std::string& spriteName,
            std::shared_ptr<const platform::Texture> banner);
  // Once: the banner with the bundle's catch phrase and the banner icon, when one came.
  void CreateBundleBanner();
  // The catch phrase in the language, the default one for a bundle without its own.
  void UpdateBannerText();
  void UpdateMainText();
  void SetValueText();
  void UpdateTimerText();
  void BuyButtonhandler();
  // Opens the bundle's information panel over the popup, with the downloaded picture `art`, or
  // the shipped drawing without one.
  bool ShowInfoPanel(std::shared_ptr<const platform::Texture> art = nullptr);
  void IAPPurchasedHandler(IAPItem item);
  void UpdateLanguage(Language language) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void SetBgColors();
  std::vector<platform::Connection> connections_;
  // The input block held while the bundle's picture downloads; -1 for none.
  int infoBlock_ = -1;
  bool bannerCreated_ = false;
};

namespace PanelFactory {
// Only opens the popup: the caller initialises it once its pictures are at hand.
BundlePopupPanelScript* CreateBundlePopupPanel();
}  // namespace PanelFactory
