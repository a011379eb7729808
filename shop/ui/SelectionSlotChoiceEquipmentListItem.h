#pragma once
// The choice tile of an equipment-set reward: the set's name in its rarity's colour above the
// set's pieces. Main thread only.
#include "equipment/EquipmentSet.h"
#include "shop/ui/SelectionSlotChoiceListItem.h"

class CraftableEquipmentSetUIScript;
class RichTextLabel;

class SelectionSlotChoiceEquipmentListItem final : public SelectionSlotChoiceListItem {
 public:
  platform::Handle<RichTextLabel> equipmentSetTitle;
  platform::Handle<CraftableEquipmentSetUIScript> equipmentSetUI;
  EquipmentSet equipmentSet = EquipmentSet::None;

  static SelectionSlotChoiceEquipmentListItem* Build(platform::GameObject* parent, platform::Vector3 at);
  using SelectionSlotChoiceListItem::Init;
  // The set named by the reward; a reward that names none is shown as a plain tile shows it.
  void Init() override;
};
