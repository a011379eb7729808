#pragma once
// A bundle of the shop (a special bundle, a daily delivery or a server bundle) as a tile: its
// title, subtitle or countdown, its value and what it holds. A press opens its information panel,
// where it is bought.
#include <functional>
#include <memory>

#include "shop/ShopBundleModel.h"
#include "shop/ui/ShopProductScript.h"

class ShopBundlePreviewList;

class ShopProductBundleScript : public ShopProductScript {
 public:
  platform::Handle<RichTextLabel> barTitleText, subtitleText, valueTextAmount;
  platform::Handle<ShopBundlePreviewList> previewListScript;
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

 protected:
  void OnDestroy() override;

 private:
  mutable bool unreadableExpiryLogged = false;
};
