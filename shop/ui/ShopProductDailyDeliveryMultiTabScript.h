#pragma once
// A row of two daily-delivery bundles sold as a pair: a title bar, two tab buttons and a page
// per bundle. The tab shown first is the bundle being delivered when only one is, else the
// larger bundle for a player of VIP level 2 and up; the tabs take the bundles' colours.
#include <vector>

#include "data/Language.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Color.h"

class PageSwitcher;
class PanelTab;
class RichTextLabel;
class ShopProductDailyDeliveryMultiTabItem;
class ShopProductScript;
struct ShopProductInfo;

class ShopProductDailyDeliveryMultiTabScript : public platform::Component {
 public:
  static constexpr float kInactiveDarkening = 0.2f;

  platform::Handle<RichTextLabel> barTitleText, subtitleText;
  platform::Handle<PageSwitcher> pageSwitcher;
  platform::Handle<ShopProductDailyDeliveryMultiTabItem> tab1, tab2;
  platform::Handle<PanelTab> pageTab1, pageTab2;
  platform::Event<ShopProductScript&> ProductVisibilityChangedDelegate;

  // False, with the error logged, when either record is missing.
  bool Init(const ShopProductInfo* productInfo1, const ShopProductInfo* productInfo2);
  void UpdateText(const ShopProductInfo* productInfo1, const ShopProductInfo* productInfo2);
  void UpdateTabColor(const ShopProductInfo* productInfo1, const ShopProductInfo* productInfo2);
  void SetTabSelection();
  // Not both bundles being delivered.
  bool IsVisible() const;
  void OnLanguageChanged(Language language);
  // A colour 20 % of the way towards opaque black.
  static platform::Color Darkened(const platform::Color& color);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Connection language_;
  std::vector<platform::Connection> pages_;
};
