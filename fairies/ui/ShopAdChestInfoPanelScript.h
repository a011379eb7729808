#pragma once
// The ad chest panel: the current tier's possible rewards with their chances, the chest's
// watch-video button and the countdown to the next chest. The watched video claims the chest
// through the ad chest model; the panel closes when the chest opens or any chest is collected.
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

class ShopAdChestInfoPanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/ShopAdChestInfo/ShopAdChestInfoPanelPrefab";

  platform::Handle<RichTextLabel> rewardListText;
  platform::Handle<RichTextLabel> timerText;
  platform::Handle<RewardedVideoButton> videoButtonScript;
  // One box per tier, in tier order, under this holder.
  platform::Handle<platform::GameObject> tierHolder;
  std::vector<platform::Handle<ShopChestInfoTierContainer>> allTierContainers;
  int claimedTier = -1;
  AdChestInfo chestInfo;

  void Init(const AdChestInfo& chest);
  void UpdateButtons();
  // The tier boxes for the chest's tiers, the current one selected.
  void UpdateTierContainers();
  void UpdateResetTimer();
  // The rows of the tier: the first row of each category, least likely first.
  static std::string RewardListText(const AdChestInfo& chest, int tier);

 protected:
  void OnDestroy() override;

 private:
  void VideoButtonCollectibleHandler();
  void ClaimChest(const DateTime& timestamp, int tier);

  platform::Connection availability_, reset_, collected_, clicked_;
};

namespace PanelFactory {
ShopAdChestInfoPanelScript* CreateShopAdChestInfoPanel(VideoAdChestType type);
}  // namespace PanelFactory
