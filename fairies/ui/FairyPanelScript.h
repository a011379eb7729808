#pragma once
// The video fairy's offer: names the reward and its amount, and carries the watch-video button
// of the fairy placement and a decline button. It pays nothing itself: the fairy decides and
// pays, the panel reports the player's choice.
#include <optional>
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

// The equipment offer's card: the item worn in the slot, when there is one, over the offered
// item's picture, name and rarity, level and bonus. It follows the language while it shows.
class FairyPanelEquipmentReward : public platform::Component {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Fairy/FairyPanelEquipmentReward";

  platform::Handle<platform::Sprite> mainIcon;
  platform::Handle<platform::GameObject> currentEquipmentContainer;
  platform::Handle<RichTextLabel> currentEquipmentDetails, rewardedEquipmentName,
      rewardedEquipmentRarity, rewardedEquipmentLevel, rewardedEquipmentBonus;

  void Init(const EquipmentFairyData& data);
  void Refresh();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::optional<EquipmentFairyData> info_;
  platform::Connection language_;
};

class FairyPanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Fairy/FairyPanelPrefab";

  platform::Handle<platform::Sprite> videoRewardIcon;
  platform::Handle<RichTextLabel> videoRewardTitleText;
  platform::Handle<RichTextLabel> videoRewardText;
  platform::Handle<RichTextLabel> currentManaText;
  // Where the equipment card goes, and the card once made.
  platform::Handle<platform::GameObject> customUIContainer;
  platform::Handle<FairyPanelEquipmentReward> equipmentCard;
  // The holiday currency a diamond offer also pays, while the event runs.
  platform::Handle<platform::GameObject> holidayEventCurrencyStickerHolder;
  platform::Handle<platform::GameObject> holidayEventCurrencySticker;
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
  // A copy of the template under the custom content's parent.
  platform::GameObject* AddCustomUI(const char* templatePath);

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
