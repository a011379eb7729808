#pragma once
// The ad chest panel: one page per tier with the tier's possible rewards and their chances, a
// box per tier that shows its chest and state, the chest's watch-video button (or, for a player
// whose VIP level or season pass skips the video, a collect-all button) and the countdown to the
// next chest. The watched video or the collect-all press claims the chest through the ad chest
// model; the panel closes when the chest opens or any chest is collected.
#include <string>
#include <vector>

#include "fairies/AdChestHooks.h"
#include "fairies/ShopAdChestTierModel.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Color.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"
#include "ui/RewardedVideoButton.h"
#include "ui/RichTextLabel.h"

class PageSwitcher;
class ShopAdChestRewardListSubPanel;
class ShopChestInfoTierContainer;
namespace platform {
class Button;
class Sprite;
}  // namespace platform

class ShopAdChestInfoPanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/ShopAdChestInfo/ShopAdChestInfoPanelPrefab";
  // The tiers the built template holds a box and a page for: the built-in chests' tiers.
  static constexpr int kTemplateTiers = 3;

  std::vector<platform::Handle<ShopChestInfoTierContainer>> allTierContainers;
  platform::Handle<RichTextLabel> timerText;
  platform::Handle<platform::GameObject> holidayCurrencyStickerHolder;
  platform::Handle<RewardedVideoButton> videoButtonScript;
  platform::Handle<platform::Button> claimAllButton;
  platform::Handle<RichTextLabel> claimAllButtonText;
  platform::Handle<platform::GameObject> claimAllButtonDisabledMask;
  platform::Handle<platform::Sprite> claimButtonBackground;
  // One page per tier; page index = tier - MinTier.
  platform::Handle<PageSwitcher> pageSwitcher;
  std::vector<platform::Handle<ShopAdChestRewardListSubPanel>> rewardListSubPanels;
  platform::Handle<platform::Sprite> whiteShineSprite;
  platform::Color whiteShineColor{1, 1, 1, 0.55f};
  AdChestSticker holidayEventCurrencySticker;
  int claimedTier = -1;
  AdChestInfo chestInfo;

  void Init(const AdChestInfo& chest);
  // False (and logged) when the template's boxes and pages do not fit the chest's tiers.
  bool SetChesTierContainers();
  void UpdateButtons();
  void SetClaimAllButtonState(bool active);
  void SetVideoButtonState(bool active);
  void UpdateLanguage(Language language) override;
  void UpdateAvailability();
  void UpdateResetTimer();
  void UpdateCurrencyStickHolder();
  void UpdateAllTabButtons();
  void PlayShineAnimation();
  // The tier whose page shows.
  int ShownTier() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void VideoButtonCollectibleHandler();
  void ClaimAllButtonHandler();
  void OnChestContainerButtonClicked(int tier);
  void OnPageSwitchedHandler();
  void ClaimChest(const DateTime& timestamp, int tier);

  bool hasChest_ = false;
  platform::Connection availability_, reset_, collected_, clicked_, claimAll_, pageSwitched_,
      eventInfo_, vipPoints_;
  std::vector<platform::Connection> tierClicks_;
};

namespace PanelFactory {
ShopAdChestInfoPanelScript* CreateShopAdChestInfoPanel(VideoAdChestType type);
}  // namespace PanelFactory
