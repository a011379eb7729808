/*
 * Makes a choice tile that holds two displays, a set view and an ordinary reward item, and shows
 * one of them for the reward it is given. The base's Init with arguments stores the reward and
 * then calls the override here, which looks for a set name in the reward string and hands over to
 * the base when it gets no set.
 */
#include "shop/ui/SelectionSlotChoiceEquipmentListItem.h"

#include "equipment/EquipmentModel.h"
#include "equipment/ui/CraftableEquipmentSet.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "rewards/ui/RewardListItem.h"
#include "ui/PanelKit.h"
#include "ui/RichTextLabel.h"

namespace {
constexpr platform::Vector2 kTileSize{2.4f, 1.6f};
// The set's five pieces across the tile.
constexpr float kSetScale = 0.45f;
}  // namespace

SelectionSlotChoiceEquipmentListItem* SelectionSlotChoiceEquipmentListItem::Build(platform::GameObject* parent,
                                                                                  platform::Vector3 at) {
  // The base's Awake connects selectButton, so the parts have to be in place before it runs.
  platform::DeferAwakeScope defer;
  platform::GameObject* go = AddTileObject(parent, at, kTileSize);
  auto* tile = go->AddComponent<SelectionSlotChoiceEquipmentListItem>();
  tile->TakeTileParts(go);
  tile->equipmentSetTitle = PanelKit::AddText(go, "EquipmentSetTitle", {0, 0.55f, -0.1f}, {2.3f, 0.4f}, 0.17f);
  CraftableEquipmentSetUIScript* set = CraftableEquipmentSetUIScript::Build(go, {0, -0.2f, -0.1f});
  set->transform()->SetLocalScale({kSetScale, kSetScale, 1});
  tile->equipmentSetUI = set;
  DrawOnTile(go, set->gameObject());
  tile->rewardListItem = RewardListItem::Create(go, {0, 0.1f, -0.1f});
  DrawOnTile(go, tile->rewardListItem->gameObject());
  return tile;
}

void SelectionSlotChoiceEquipmentListItem::Init() {
  const std::string name = reward.RewardString ? RewardClass::GetEquipmentSetFromRewardString(*reward.RewardString)
                                               : std::string();
  // An empty name skips the lookup, and None is also passed to it as the fallback value.
  equipmentSet = name.empty() ? EquipmentSet::None : ZVTool::GetEnum<EquipmentSet>(name, true, false, EquipmentSet::None);
  const bool hasSet = equipmentSet != EquipmentSet::None;
  // Both displays are switched on every call, so a tile given another reward never keeps the
  // earlier one's view.
  if (RichTextLabel* title = equipmentSetTitle.Get()) title->gameObject()->SetActive(hasSet);
  if (CraftableEquipmentSetUIScript* set = equipmentSetUI.Get()) set->gameObject()->SetActive(hasSet);
  if (RewardListItem* item = rewardListItem.Get()) item->gameObject()->SetActive(!hasSet);
  if (!hasSet) {
    SelectionSlotChoiceListItem::Init();
    return;
  }
  const EquipmentModel* equipment = EquipmentModel::instance();
  // Without an equipment model the title is the raw name from the reward string.
  PanelKit::SetText(equipmentSetTitle, equipment ? equipment->GetEquipmentSetName(equipmentSet, true) : name);
  if (CraftableEquipmentSetUIScript* set = equipmentSetUI.Get()) set->Initialize(equipmentSet);
}
