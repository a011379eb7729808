#pragma once
// The choose-your-reward panel of a bundle with selection slots: a tile per slot over the grid of
// choice tiles of the edited slot (one grid per slot, the others hidden); a tap on a slot tile
// edits that slot, a choice is stored at its tap, confirm moves on to the next open slot and
// closes once every slot has one; confirm with nothing chosen opens its tooltip. The equipment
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
class SelectionSlotPanelSlot;
class TooltipButton;
namespace platform {
class Button;
class RectTransform;
class Sprite;
}

class SelectionSlotPanelScript final : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/SelectionSlotPanel";
  static constexpr const char* kEquipmentTemplatePath = "Prefabs/SelectionSlotEquipmentPanel";
  static constexpr float NUM_SLOTS_PER_ROW = 5.0f;
  static constexpr float SLOT_GRID_HEIGHT_PER_ROW = 2.2f;
  platform::Handle<RichTextLabel> chooseYourRewardText, confirmButtonText;
  platform::Handle<platform::Button> confirmButton;
  platform::Handle<TooltipButton> buttonToolTip;
  platform::Handle<platform::Sprite> bgSprite, buttonSectionBgSprite, buttonSprite;
  platform::Handle<platform::GameObject> ContentContainer;
  // The slot tiles' area; its height is the rows of tiles it holds, in its own units.
  platform::Handle<platform::RectTransform> selectionSlotsParent;
  // Made by the layout: a slot tile of its kind in the slot area, at a place in it, as wide as
  // the row leaves room for.
  SelectionSlotPanelSlot* (*slotTileTemplate)(platform::GameObject* area, platform::Vector3 at, float width) = nullptr;
  // Made by the layout: a choice tile of its kind under a grid, at a place in it.
  SelectionSlotChoiceListItem* (*choiceTileTemplate)(platform::GameObject* grid, platform::Vector3 at) = nullptr;
  // Choice tiles per row of a grid.
  int choicesPerRow = 3;
  std::shared_ptr<const ShopBundleInfo> shopBundleInfo;
  std::vector<std::vector<RewardClass>> selectionSlotContents;
  int slotIndex = 0;
  std::vector<platform::Handle<SelectionSlotPanelSlot>> selectionSlotPanelSlots;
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
  void BuildSlotTiles();
  void BuildChoiceGrids();
  std::vector<platform::Connection> connections_;
};

namespace PanelFactory {
// The plain layout, and the layout of equipment-set choices; a slot below 0 is the first open one.
SelectionSlotPanelScript* CreateSelectionSlotPanel(std::shared_ptr<const ShopBundleInfo> record, int slotIndex);
SelectionSlotPanelScript* CreateSelectionSlotEquipmentPanel(std::shared_ptr<const ShopBundleInfo> record,
                                                            int slotIndex);
}  // namespace PanelFactory
