#pragma once
// A reward slot of a bundle, a row of its information panel's list under the rewards: the reward
// chosen for the slot (for an equipment set, the set's name and bonuses over the bundle's icon),
// or the call to choose one with its checkmark hint; a tap opens the choice panel at this slot,
// in its equipment layout for a bundle that offers equipment sets. It follows the choices as they
// are made and the language. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "shop/ui/ShopBundleInfoRows.h"

struct ShopBundleInfo;
class RewardListItem;
class RichTextLabel;
class SelectionSlotCheckmarks;
namespace platform {
class Button;
class RectTransform;
}

class ShopBundleSelectionSlotListItemScript final : public ShopBundleInfoBaseListItemScript {
 public:
  static constexpr float kHeight = ShopBundleInfoRows::kEquipmentRowHeight;

  platform::Handle<platform::Button> selectionSlotButton;
  platform::Handle<RichTextLabel> countText, descriptionText, youChooseText;
  platform::Handle<platform::GameObject> plusIcon;
  platform::Handle<SelectionSlotCheckmarks> checkmarks;
  platform::Handle<RewardListItem> rewardListItem;
  platform::Handle<platform::GameObject> rewardSelectedBorder;
  platform::Handle<platform::RectTransform> itemIconHolder;
  platform::Handle<platform::GameObject> equipmentSetLayoutHolder;
  platform::Handle<RichTextLabel> equipmentSetTitleText, equipmentSetBonusText;
  std::shared_ptr<const ShopBundleInfo> shopBundleInfo;
  int slotIndex = 0;
  // Whether the slot shows a chosen reward.
  bool showsChoice = false;
  // Whether the bundle's icon has been asked for (it is asked once per bundle shown).
  bool bundleIconRequested = false;

  // A slot row of the list's width under `parent`, at its origin.
  static ShopBundleSelectionSlotListItemScript* Build(platform::GameObject* parent);
  float Height() const override { return kHeight; }
  void Init(std::shared_ptr<const ShopBundleInfo> record, int slot);
  // Shows `selection` of the slot, or the call to choose for one outside the slot's rewards.
  void ShowSelection(int selection);
  void SelectionSlotButtonClickedHandler();
  // The bundle's icon: the game's own drawing, else the downloaded shop image.
  void TryUpdateBundleIcon();
  // Whether any reward of any slot of the bundle names an equipment set.
  static bool IsEquipmentSelectionBundle(const ShopBundleInfo& bundle);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};
