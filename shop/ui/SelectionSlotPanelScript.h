#pragma once
// The choose-your-reward panel of a bundle with selection slots: one slot edited at a time, a
// grid of choice tiles per slot (only the edited slot's shown); a choice is stored at its tap,
// confirm moves on to the next open slot and closes once every slot has one. The equipment
// layout shows equipment-set tiles. Main thread only.
#include <memory>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "shop/ShopBundleModel.h"
#include "ui/PanelScript.h"

class RichTextLabel;
class SelectionSlotChoiceListItem;
namespace platform {
class Button;
class Sprite;
}

class SelectionSlotPanelScript final : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/SelectionSlotPanel";
  static constexpr const char* kEquipmentTemplatePath = "Prefabs/SelectionSlotEquipmentPanel";
  platform::Handle<RichTextLabel> slotsText, chooseYourRewardText, confirmButtonText;
  platform::Handle<platform::Button> confirmButton;
  platform::Handle<platform::Sprite> bgSprite, buttonSectionBgSprite, buttonSprite;
  platform::Handle<platform::GameObject> ContentContainer;
  // Made by the layout: a choice tile of its kind under a grid, at a place in it.
  SelectionSlotChoiceListItem* (*choiceTileTemplate)(platform::GameObject* grid, platform::Vector3 at) = nullptr;
  // Choice tiles per row of a grid.
  int choicesPerRow = 3;
  std::shared_ptr<const ShopBundleInfo> shopBundleInfo;
  std::vector<std::vector<RewardClass>> selectionSlotContents;
  int slotIndex = 0;
  std::vector<platform::Handle<platform::GameObject>> gridParents;
  std::vector<std::vector<platform::Handle<SelectionSlotChoiceListItem>>> selectionSlotChoiceListItems;
  // The panel's copy of the stored choices, taken at its opening and changed by its own taps.
  std::vector<int> currentSelectedChoiceIndexes;
  int currentSelectedSlotChoiceIndex = -1;

  void Init(std::shared_ptr<const ShopBundleInfo> bundle, int initialSlot);
  void SelectionSlotPanelSlotClickedHandler(int slot);
  void SelectionSlotChoiceListItemClickedHandler(int choice);
  void ConfirmButtonHandler();
  void SetupButton();
  void SetBgColors();
  void UpdateText();
  void UpdateLanguage(Language language) override;
  void Start() override;
  void OnDestroy() override;

 private:
  int StoredChoice(int slot) const;
  int CopiedChoice(int slot) const;
  int StoredChoiceCount() const;
  // The slots in a line, the edited one marked: what each holds, or the call to choose.
  void UpdateSlotsText();
  void BuildChoiceGrids();
  std::vector<platform::Connection> connections_;
};

namespace PanelFactory {
// The plain layout, and the layout of equipment-set choices; a slot below 0 is the first open one.
SelectionSlotPanelScript* CreateSelectionSlotPanel(std::shared_ptr<const ShopBundleInfo> record, int slotIndex);
SelectionSlotPanelScript* CreateSelectionSlotEquipmentPanel(std::shared_ptr<const ShopBundleInfo> record,
                                                            int slotIndex);
}  // namespace PanelFactory
