#pragma once
// The video fairy's offer: names the reward and its amount, and carries the watch-video button
// of the fairy placement and a decline button. It pays nothing itself: the fairy decides and
// pays, the panel reports the player's choice.
#include <string>

#include "fairies/FairyReward.h"
#include "fairies/FairyScreenHooks.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Sprite.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"
#include "ui/RewardedVideoButton.h"
#include "ui/RichTextLabel.h"

class FairyPanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Fairy/FairyPanelPrefab";

  platform::Handle<platform::Sprite> videoRewardIcon;
  platform::Handle<RichTextLabel> videoRewardTitleText;
  platform::Handle<RichTextLabel> videoRewardText;
  platform::Handle<RichTextLabel> currentManaText;
  // The equipment card: the worn item's line and the offered item's name, rarity, level and bonus.
  platform::Handle<RichTextLabel> equipmentCardText;
  platform::Handle<RewardedVideoButton> videoButton;
  std::string videoRewardIconName;
  std::string backgroundName;
  FairyReward fairyReward = FairyReward::None;
  ZVDouble goldReward{};
  int timeouts = 0;
  bool closedWithCloseButton = false;

  void InitFairyPanelScript(FairyOffer offer);
  RewardedVideoButton* GetRewardButton() const { return videoButton.Get(); }
  bool IsCollectible() const { return collectible_; }

  // The reward title, line and icon of an offer (the panel's table).
  struct Texts {
    std::string title, line, icon;
  };
  static Texts TextsOf(FairyReward reward, const ZVDouble& gold);

  void YesButtonHandler() override;
  void NoButtonHandler() override;
  void BackButtonCloseHandler() override;

 protected:
  void OnDestroy() override;

 private:
  void MakeCollectible();
  void CountTimeout();
  void RefreshMana();
  void ShowIcon();
  // Fills the equipment card and the reward line; false (and the panel going) without an item.
  bool InitEquipmentFairyData(const std::optional<EquipmentFairyData>& data);

  FairyOffer offer_;
  bool collectible_ = false;
  bool answered_ = false;
  platform::Connection mana_, timeoutLoad_, timeoutOpen_;
};

namespace PanelFactory {
FairyPanelScript* CreateFairyPanel(FairyOffer offer);
}  // namespace PanelFactory
