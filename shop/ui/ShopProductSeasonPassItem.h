#pragma once
// One page of the shop's season-pass widget: the season pass or the super season pass (the
// upgrade to it while the plain pass is owned) with its store price, texts, value and VIP
// points, or the pass marked as bought in the purchased section. Its press opens the season-pass
// panel on the product.
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "shop/ui/ShopProductScript.h"

class ShopProductSeasonPassItem : public ShopProductScript {
 public:
  bool isSuperSeason = false;
  platform::Handle<platform::GameObject> purchasedContainer;
  platform::Handle<RichTextLabel> purchasedText, seasonPassDescription;
  platform::Handle<platform::Button> buyButton;
  platform::Handle<RichTextLabel> vipRewardDisplay;
  platform::Handle<RichTextLabel> value, offerTitle, premiumRewardsTitleText,
      premiumRewardsDescText, vipRewardsTitleText, vipRewardsDescText;
  bool isShowing = true;
  bool isPurchasedSection = false;

  // The product this page sells: the plain pass, or for the super page the upgrade while the
  // plain pass is owned and the super pass otherwise.
  IAPItem productIAPItem() const;
  void Init(const ShopProductInfo& info) override;
  void InitShopOffer();
  void LanguageChangedHandler();
  void SetAsPurchased() override;
  void ButtonPressedHandler() override;
  void Hide();
  void Show();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  platform::Connection buy_;
  std::vector<platform::Connection> connections_;
};
