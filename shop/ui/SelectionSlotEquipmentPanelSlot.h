#pragma once
// The slot tile of the equipment layout: the chosen set's name in its rarity's colour and its
// first two bonuses over the bundle's icon, or the call to choose a set. Main thread only.
#include <memory>

#include "equipment/EquipmentSet.h"
#include "shop/ui/SelectionSlotPanelSlot.h"

namespace platform {
class RectTransform;
}

class SelectionSlotEquipmentPanelSlot final : public SelectionSlotPanelSlot {
 public:
  platform::Handle<platform::GameObject> youChooseGroup, selectedEquipmentSetGroup;
  platform::Handle<platform::Sprite> defaultIcon;
  platform::Handle<platform::RectTransform> iconHolder;
  platform::Handle<RichTextLabel> youChooseEquipmentSetText, equipmentSetTitleText, equipmentSetBonus1,
      equipmentSetBonus2;
  EquipmentSet setID = EquipmentSet::None;
  // Whether the bundle's icon has been put in the holder, and whether it was asked for (once).
  bool hasBundleIcon = false;
  bool bundleIconRequested = false;

  // The tile under `parent`, at `at`, `width` wide (no narrower than a plain tile).
  static SelectionSlotEquipmentPanelSlot* Build(platform::GameObject* parent, platform::Vector3 at, float width);
  void Init(const std::string& bundle, const std::vector<RewardClass>& rewards, int slot, bool selected,
            std::function<void(int)> clicked) override;
  void UpdateText() override;
  void BundleSelectionSlotChangedHandler(const std::string& bundle, int slot, int selection) override;
  void UpdateEquipmentSlotText();
  // The bundle's icon: the game's own drawing, else the downloaded shop image.
  void TryUpdateBundleIcon();
};
