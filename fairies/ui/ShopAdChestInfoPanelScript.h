#pragma once
// The ad chest panel: the current tier's possible rewards with their chances, the chest's
// watch-video button (or, for a player whose VIP level or season pass skips the video, a
// collect-all button) and the countdown to the next chest. The watched video or the collect-all
// press claims the chest through the ad chest model; the panel closes when the chest opens or any
// chest is collected.
#include <string>
#include <vector>

#include "fairies/ShopAdChestTierModel.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"
#include "ui/RewardedVideoButton.h"
#include "ui/RichTextLabel.h"

class ShopChestInfoTierContainer;
namespace platform {
class Button;
class Sprite;
}  // namespace platform

class ShopAdChestInfoPanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/ShopAdChestInfo/ShopAdChestInfoPanelPrefab";

  platform::Handle<RichTextLabel> rewardListText;
  platform::Handle<RichTextLabel> timerText;
  platform::Handle<RewardedVideoButton> videoButtonScript;
  platform::Handle<platform::Button> claimAllButton;
  platform::Handle<RichTextLabel> claimAllButtonText;
  platform::Handle<platform::GameObject> claimAllButtonDisabledMask;
  platform::Handle<platform::Sprite> claimButtonBackground;
  // One box per tier, in tier order, under this holder.
  platform::Handle<platform::GameObject> tierHolder;
  std::vector<platform::Handle<ShopChestInfoTierContainer>> allTierContainers;
  int claimedTier = -1;
  // The tier whose rewards the list shows: the current one, or the box a collect-all player taps.
  int shownTier = -1;
  AdChestInfo chestInfo;

  void Init(const AdChestInfo& chest);
  void UpdateButtons();
  void SetClaimAllButtonState(bool active);
  void SetVideoButtonState(bool active);
  void UpdateLanguage(Language language) override;
  // The tier boxes for the chest's tiers, the current one selected.
  void UpdateTierContainers();
  void UpdateResetTimer();
  // The rows of the tier: the first row of each category, least likely first.
  static std::string RewardListText(const AdChestInfo& chest, int tier);

 protected:
  void OnDestroy() override;

 private:
  void VideoButtonCollectibleHandler();
  void ClaimAllButtonHandler();
  void OnChestContainerButtonClicked(int tier);
  void ClaimChest(const DateTime& timestamp, int tier);

  platform::Connection availability_, reset_, collected_, clicked_, claimAll_;
  std::vector<platform::Connection> tierClicks_;
};

namespace PanelFactory {
ShopAdChestInfoPanelScript* CreateShopAdChestInfoPanel(VideoAdChestType type);
}  // namespace PanelFactory
