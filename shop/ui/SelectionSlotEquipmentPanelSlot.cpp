/*
 * Shows one slot of a bundle as a wide tile, with an icon on the left and, on the right, either a
 * call to choose or the chosen set's title and bonuses. Init, UpdateText and the change handler
 * all lead to the same path: a selection index becomes a reward, the reward becomes setID, and
 * UpdateEquipmentSlotText draws from setID alone. The bundle's icon is asked for separately and
 * replaces the default one when it is ready.
 */
#include "shop/ui/SelectionSlotEquipmentPanelSlot.h"

#include <algorithm>
#include <utility>

#include "equipment/EquipmentModel.h"
#include "foundation/EnumNames.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Drawable.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/ui/RectTransform.h"
#include "shop/ShopBundleModel.h"
#include "shop/ui/SelectionSlotBundleIcon.h"
#include "shop/ui/SelectionSlotCheckmarks.h"
#include "shop/ui/SelectionSlotChoiceListItem.h"
#include "ui/PanelKit.h"
#include "ui/RichTextLabel.h"
#include "ui/ZVToolTransform.h"

namespace {

constexpr const char* kShopCollection = "ShopCollection";
constexpr const char* kDefaultIcon = "ChestEquipLegendary";
constexpr float kIconSize = 1.4f;

}  // namespace

SelectionSlotEquipmentPanelSlot* SelectionSlotEquipmentPanelSlot::Build(platform::GameObject* parent,
                                                                        platform::Vector3 at, float width) {
  // Holds Awake back until the component has its button, border and other parts.
  platform::DeferAwakeScope defer;
  width = std::max(width, kSize.x);
  platform::GameObject* go = AddTileObject(parent, at, {width, kSize.y});
  auto* tile = go->AddComponent<SelectionSlotEquipmentPanelSlot>();
  tile->TakeTileParts(go);
  // The icon on the left, the texts beside it.
  const float iconX = -width / 2 + 0.2f + kIconSize / 2;
  // The texts are centred between the icon's right edge and the tile's right edge. With a width of
  // 6, iconX is -2.1 and the icon ends at -1.4, so textX is 0.8 and textWidth is 4.3, which leaves
  // 0.05 free at either end.
  const float textX = (iconX + kIconSize / 2 + width / 2) / 2;
  const float textWidth = width / 2 - (iconX + kIconSize / 2) - 0.1f;
  platform::GameObject* holder = PanelKit::AddGroup(go, "IconHolder", {iconX, 0, -0.05f});
  auto* rect = holder->AddComponent<platform::RectTransform>();
  rect->sizeDelta = {kIconSize, kIconSize};
  tile->iconHolder = rect;
  platform::GameObject* icon = PanelKit::AddGroup(holder, "DefaultIcon");
  auto* sprite = icon->AddComponent<platform::Sprite>();
  sprite->SetSprite(platform::SpriteCollection::Find(kShopCollection), kDefaultIcon);
  sprite->size = {kIconSize, kIconSize};
  sprite->showName = false;
  tile->defaultIcon = sprite;
  // Called after the default icon is added, because DrawOnTile reaches only the children present
  // at the time. The two text groups below follow the same order.
  SelectionSlotChoiceListItem::DrawOnTile(go, holder);

  platform::GameObject* choose = PanelKit::AddGroup(go, "YouChooseGroup", {textX, 0, -0.1f});
  tile->youChooseEquipmentSetText = PanelKit::AddText(choose, "YouChooseEquipmentSet", {0, 0, 0}, {textWidth, 1.6f}, 0.3f);
  tile->youChooseGroup = choose;
  SelectionSlotChoiceListItem::DrawOnTile(go, choose);
  // The base's call to choose and its hint sit over the texts' side.
  // The set's call to choose stands in for the plain one, which the tile lets go.
  if (RichTextLabel* plain = tile->youChooseText.Get()) plain->gameObject()->SetActive(false);
  tile->youChooseText = {};
  if (SelectionSlotCheckmarks* hint = tile->checkmarks.Get())
    hint->transform()->SetLocalPosition({textX, 0.7f, -0.1f});

  platform::GameObject* chosen = PanelKit::AddGroup(go, "SelectedEquipmentSetGroup", {textX, 0, -0.1f});
  tile->equipmentSetTitleText = PanelKit::AddText(chosen, "EquipmentSetTitle", {0, 0.55f, 0}, {textWidth, 0.6f}, 0.34f);
  tile->equipmentSetBonus1 = PanelKit::AddText(chosen, "EquipmentSetBonus1", {0, -0.05f, 0}, {textWidth, 0.5f}, 0.24f);
  tile->equipmentSetBonus2 = PanelKit::AddText(chosen, "EquipmentSetBonus2", {0, -0.55f, 0}, {textWidth, 0.5f}, 0.24f);
  tile->selectedEquipmentSetGroup = chosen;
  SelectionSlotChoiceListItem::DrawOnTile(go, chosen);
  // Hidden until UpdateEquipmentSlotText finds a set.
  chosen->SetActive(false);
  return tile;
}

void SelectionSlotEquipmentPanelSlot::Init(const std::string& bundle, const std::vector<RewardClass>& rewards,
                                           int slot, bool selected, std::function<void(int)> clicked) {
  // The base goes first: the lines below read bundleId and slotIndex, which this class does not
  // set itself.
  SelectionSlotPanelSlot::Init(bundle, rewards, slot, selected, std::move(clicked));
  BundleSelectionSlotChangedHandler(bundleId, slotIndex, StoredChoice());
  TryUpdateBundleIcon();
}

void SelectionSlotEquipmentPanelSlot::UpdateText() {
  SelectionSlotPanelSlot::UpdateText();
  // Works the set out again from the stored choice, so setID and the texts are refreshed together.
  BundleSelectionSlotChangedHandler(bundleId, slotIndex, StoredChoice());
}

// Only the selection matters here; the bundle and slot arguments are ignored, and the index is
// looked up in this tile's own slotRewards.
void SelectionSlotEquipmentPanelSlot::BundleSelectionSlotChangedHandler(const std::string&, int, int selection) {
  // A negative result means no choice. The indexing below relies on ValidChoice to let through
  // only positions inside slotRewards.
  const int choice = ValidChoice(selection);
  // Reset first, so that no choice, a reward without a string and a string without a set name all
  // end as None rather than keeping the previous set.
  setID = EquipmentSet::None;
  if (choice >= 0) {
    const RewardClass& reward = slotRewards[static_cast<size_t>(choice)];
    const std::string name =
        reward.RewardString ? RewardClass::GetEquipmentSetFromRewardString(*reward.RewardString) : std::string();
    if (!name.empty()) setID = ZVTool::GetEnum<EquipmentSet>(name, false, false, EquipmentSet::None);
  }
  UpdateEquipmentSlotText();
}

// Switches the call to choose and the chosen set's group as opposites, so exactly one is meant to
// be visible. The hint follows the call to choose, and the border follows the set.
void SelectionSlotEquipmentPanelSlot::UpdateEquipmentSlotText() {
  const bool hasSet = setID != EquipmentSet::None;
  PanelKit::Show(youChooseGroup, !hasSet);
  if (SelectionSlotCheckmarks* hint = checkmarks.Get()) hint->gameObject()->SetActive(!hasSet);
  PanelKit::Show(selectedEquipmentSetGroup, hasSet);
  PanelKit::Show(rewardSelectedBorder, hasSet);
  if (platform::RectTransform* holder = iconHolder.Get()) holder->gameObject()->SetActive(true);
  if (!hasSet) {
    PanelKit::SetText(youChooseEquipmentSetText,
                      std::string(ZVConst::COLORHEX_MANA) + PanelKit::L("YOU_CHOOSE_EQUIPMENT_SET") + "</color>");
    return;
  }
  const EquipmentModel* equipment = EquipmentModel::instance();
  // The info can be null, with or without a model; both bonus lines are then empty, while the
  // title falls back on the enum's name only when the model is absent.
  const EquipmentSetInfo* info = equipment ? equipment->GetEquipmentSetInfo(setID) : nullptr;
  PanelKit::SetText(equipmentSetTitleText, equipment ? equipment->GetEquipmentSetName(setID, true)
                                                     : std::string(EnumName(setID)));
  const std::string first = info ? info->DisplayBonusString(0) : std::string();
  const std::string second = info ? info->DisplayBonusString(1) : std::string();
  PanelKit::SetText(equipmentSetBonus1, first);
  PanelKit::SetText(equipmentSetBonus2, second);
  // Set on every pass, so the line returns when a set with a second bonus follows one without.
  if (RichTextLabel* line = equipmentSetBonus2.Get()) line->gameObject()->SetActive(!second.empty());
}

void SelectionSlotEquipmentPanelSlot::TryUpdateBundleIcon() {
  if (bundleIconRequested) return;
  const ShopBundleModel* bundles = ShopBundleModel::instance();
  const auto record = bundles ? bundles->GetShopBundleInfo(bundleId, true) : nullptr;
  // Leaves the request flag unset when no record is found, so a later Init can try again. Once a
  // record is found, the tile asks no second time.
  if (!record) return;
  bundleIconRequested = true;
  // The callback may run after the tile is destroyed, so it holds a handle and checks it instead
  // of capturing this.
  platform::Handle<SelectionSlotEquipmentPanelSlot> self(this);
  SelectionSlotBundleIcon::Show(*record, iconHolder.Get(), [self] {
    SelectionSlotEquipmentPanelSlot* tile = self.Get();
    if (tile == nullptr) return;
    tile->hasBundleIcon = true;
    // The default icon stays up until this point, so the holder is not empty while the bundle's
    // icon is awaited.
    if (platform::Sprite* fallback = tile->defaultIcon.Get()) fallback->gameObject()->SetActive(false);
  });
}
