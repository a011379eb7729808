#pragma once
// The free chest's panel: its rewards with their chances, its chest popping open, and a collect
// button that claims it through the ad chest model without a video. The panel closes when the
// opening starts; after a failed claim it stays open to try again.
#include "fairies/ShopAdChestTierModel.h"
#include "platform/core/Handle.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

class ShopAdChestAnimatedSpriteScript;
class ShopAdChestRewardListSubPanel;

class ShopProductAdChestFreeInfoPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath =
      "Prefabs/ShopAdChestInfo/ShopAdChestFreeInfoPanelPrefab";

  platform::Handle<ShopAdChestRewardListSubPanel> rewardList;
  platform::Handle<ShopAdChestAnimatedSpriteScript> chestSprite;
  platform::Handle<RichTextLabel> collectButtonText;

  void Init();
  void UpdateTexts();
  void UpdateLanguage(Language language) override;
  // The collect button: a claim without a video.
  void YesButtonHandler() override;
};

namespace PanelFactory {
ShopProductAdChestFreeInfoPanel* CreateShopAdChestFreeInfoPanel();
}  // namespace PanelFactory
