#pragma once
// The shop's season-pass widget: the running holiday event's season pass and super season pass
// on two pages (with tabs between them while the plain pass is not owned) and a countdown to the
// event's end, or, in the purchased section, the pass the player owns. It shows and hides itself
// as the owned pass, the event and its end date change, and its section follows.
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "shop/ui/ShopProductScript.h"

class PageSwitcher;
class ShopProductSeasonPassItem;

class ShopProductSeasonPassScript : public ShopProductScript {
 public:
  static constexpr int kSeasonPassPage = 0;
  static constexpr int kSuperSeasonPassPage = 1;

  platform::Handle<RichTextLabel> barTitleText, subtitleText;
  platform::Handle<PageSwitcher> pageSwitcher;
  platform::Handle<platform::GameObject> tabsContainer;
  platform::Handle<ShopProductSeasonPassItem> seasonPass, superSeasonPass;
  bool isShowing = true;
  bool isPurchasedSection = false;

  void Init(const ShopProductInfo& info) override;
  void InitShopOffer();
  bool ShouldHideSeasonPass() const;
  void Hide();
  void Show();
  void SetTitleAndDescription();
  void UpdateVisibility();
  void RunUpdateLoop();
  void IAPPurchasedHandler(IAPItem item);
  // A tab of the tabs container: its press shows the page.
  void AddTab(platform::Button* tab, int page);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Connection purchased_;
  std::vector<platform::Connection> connections_, tabs_;
};
