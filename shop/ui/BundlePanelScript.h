#pragma once
// A fixed panel that sells the seasonal store bundle `special1` with seven lines about it, its
// price and a buy button, and links to the merchandise store page in the browser. It closes once
// that bundle is bought.
#include <string>
#include <vector>

#include "formulas/ShopFormulas.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"

class RichTextLabel;
namespace platform {
class Button;
}  // namespace platform

class BundlePanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Shop/BundlePanel";
  static constexpr IAPItem kItem = IAPItem::special1;
  static constexpr size_t kLines = 7;

  platform::Handle<platform::Button> merchStoreButton, buyButton;
  std::vector<platform::Handle<RichTextLabel>> textArray;
  platform::Handle<RichTextLabel> panelTitle, buyText, priceText;

  void RefreshPanel();
  void UpdateLanguage(Language language) override;
  void OnMerchStoreButtonClick();
  void OnBuyButtonClick();
  void iAPPurchasedHandler(IAPItem item);
  // The last line's date: the server's end date as a short date, its default when it does not
  // read.
  static std::string EndDateText();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

namespace PanelFactory {
BundlePanelScript* CreateBundlePanel();
}  // namespace PanelFactory
