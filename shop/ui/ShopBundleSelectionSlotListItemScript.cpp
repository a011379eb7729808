/*
 * Builds a bundle's reward-slot row and switches it between three looks: a plain chosen reward, a
 * chosen equipment set, and the call to choose. Build creates the parts and stores them in
 * handles, Init ties the row to a bundle and slot, and ShowSelection redraws it from a selection
 * index. The choice itself is kept in ShopModel: a tap only opens a choice panel, and the row
 * changes when the model's delegate reports a new selection. Init and the handlers for selection
 * and language all end in ShowSelection, so visibility is decided in one place.
 */
#include "shop/ui/ShopBundleSelectionSlotListItemScript.h"

#include <utility>

#include "data/LocalizationModel.h"
#include "equipment/EquipmentModel.h"
#include "equipment/EquipmentSet.h"
#include "foundation/ZVTool.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "rewards/ui/RewardListItem.h"
#include "shop/ShopBundleModel.h"
#include "shop/ShopModel.h"
#include "shop/ui/SelectionSlotBundleIcon.h"
#include "shop/ui/SelectionSlotCheckmarks.h"
#include "shop/ui/SelectionSlotPanelScript.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"
#include "ui/ZVToolTransform.h"

namespace {

using ShopBundleInfoRows::kWidth;
constexpr float kHeight = ShopBundleSelectionSlotListItemScript::kHeight;
// Positions count from the row's centre: the icon sits 0.35 in from the left edge and the count
// 0.85 to the right of the icon.
constexpr float kIconX = -kWidth / 2 + 0.35f;
constexpr float kIconSize = kHeight - 0.14f;
constexpr float kCountX = kIconX + 0.85f;
constexpr float kTextX = 0.55f;
constexpr float kTextWidth = 3.3f;

// Gives the equipment set a reward's string names. A reward with no string, or one that yields no
// set name, gives None, which callers read as "not an equipment reward".
EquipmentSet SetOf(const RewardClass& reward) {
  const std::string name =
      reward.RewardString ? RewardClass::GetEquipmentSetFromRewardString(*reward.RewardString) : std::string();
  return name.empty() ? EquipmentSet::None : ZVTool::GetEnum<EquipmentSet>(name, false, false, EquipmentSet::None);
}

}  // namespace

ShopBundleSelectionSlotListItemScript* ShopBundleSelectionSlotListItemScript::Build(
    platform::GameObject* parent) {
  // Awake connects the click through selectionSlotButton, which is filled only after AddComponent.
  // If Awake ran inside AddComponent the handle would still be empty and taps would do nothing.
  platform::DeferAwakeScope defer;
  // Its parts stand in front of the row's plate by depth; the list puts them on its panel's order.
  platform::GameObject* go = PanelTemplates::AddButton(
      parent, "SelectionSlot", {0, 0, 0}, {kWidth, kHeight - 0.04f}, {0.35f, 0.55f, 0.9f, 1});
  auto* row = go->AddComponent<ShopBundleSelectionSlotListItemScript>();
  row->selectionSlotButton = go->GetComponent<platform::Button>();
  // The button's own caption becomes the description. Without a "Text" child descriptionText stays
  // empty, and ShowSelection skips it.
  if (platform::Transform* caption = go->transform()->Find("Text")) {
    platform::GameObject* text = caption->gameObject();
    text->transform()->SetLocalPosition({kTextX, 0, -0.05f});
    if (auto* label = text->GetComponent<RichTextLabel>()) {
      label->label()->size = {kTextWidth, kHeight - 0.1f};
      label->label()->fontSize = 0.14f;
      row->descriptionText = platform::Handle<RichTextLabel>(label);
    }
  }
  // Behind the plate, the rim of a chosen reward.
  platform::GameObject* rim = PanelKit::AddGroup(go, "RewardSelectedBorder", {0, 0, 0.03f});
  auto* rimSprite = rim->AddComponent<platform::Sprite>();
  rimSprite->size = {kWidth + 0.06f, kHeight};
  rimSprite->color = {0.3f, 0.85f, 0.6f, 1};
  rimSprite->showName = false;
  // Hidden until ShowSelection finds a chosen reward.
  rim->SetActive(false);
  row->rewardSelectedBorder = rim;

  // Depth stacks what shares the icon's place: this plate at -0.02, the holder of the bundle's
  // icon at -0.04 and the reward's own icon at -0.06, smaller z being nearer the front.
  platform::GameObject* plate = PanelKit::AddGroup(go, "IconSprite", {kIconX, 0, -0.02f});
  auto* icon = plate->AddComponent<platform::Sprite>();
  icon->size = {kIconSize, kIconSize};
  icon->color = {0.25f, 0.35f, 0.6f, 1};
  icon->showName = false;
  row->iconSprite = icon;
  RewardListItem* reward = RewardListItem::Create(go, {kIconX, 0, -0.06f});
  reward->transform()->SetLocalScale({0.36f, 0.36f, 1});
  // The row writes the name and amount itself, in descriptionText and countText, so the reward
  // item shows neither.
  reward->SetRewardNameTextVisible(false);
  reward->SetRewardCountVisible(false);
  row->rewardListItem = reward;
  row->countText =
      PanelKit::AddText(go, "Count", {kCountX, 0, -0.05f}, {1.0f, kHeight - 0.1f}, 0.16f);

  platform::GameObject* holder = PanelKit::AddGroup(go, "ItemIconHolder", {kIconX, 0, -0.04f});
  auto* holderRect = holder->AddComponent<platform::RectTransform>();
  holderRect->sizeDelta = {kIconSize, kIconSize};
  row->itemIconHolder = holderRect;

  // The checkmarks share the reward item's place and depth. They do not collide because
  // ShowSelection shows the item only with a choice and the checkmarks only without one.
  row->checkmarks = SelectionSlotCheckmarks::Build(go, {kIconX, 0, -0.06f}, 3, kIconSize);
  row->plusIcon =
      PanelKit::AddText(go, "PlusIcon", {kCountX - 0.3f, 0, -0.05f}, {0.3f, 0.4f}, 0.26f)
          ->gameObject();
  // Moving 0.3 left while widening by 0.6 keeps the right edge in line with the description's:
  // 0.55 + 1.65 and 0.25 + 1.95 both come to 2.2.
  row->youChooseText = PanelKit::AddText(go, "YouChoose", {kTextX - 0.3f, 0, -0.05f},
                                         {kTextWidth + 0.6f, 0.4f}, 0.17f);

  platform::GameObject* set =
      PanelKit::AddGroup(go, "EquipmentSetLayout", {kTextX - 0.3f, 0, -0.05f});
  row->equipmentSetTitleText =
      PanelKit::AddText(set, "EquipmentSetTitle", {0, 0.14f, 0}, {kTextWidth + 0.6f, 0.26f}, 0.15f);
  row->equipmentSetBonusText =
      PanelKit::AddText(set, "EquipmentSetBonus", {0, -0.12f, 0}, {kTextWidth + 0.6f, 0.3f}, 0.1f);
  set->SetActive(false);
  row->equipmentSetLayoutHolder = set;
  // Everything on the row's layer, so the camera that draws the list draws it all.
  ZVTool::SetLayerRecursively(go, go->layer());
  return row;
}

// The handlers below capture `this`, so their connections are kept in connections_ and dropped in
// OnDestroy.
void ShopBundleSelectionSlotListItemScript::Awake() {
  ShopBundleInfoBaseListItemScript::Awake();
  if (platform::Button* button = selectionSlotButton.Get()) {
    connections_.push_back(button->onClick.Connect([this] { SelectionSlotButtonClickedHandler(); }));
  }
  if (ShopModel* shop = ShopModel::instance()) {
    connections_.push_back(shop->BundleSelectionSlotChangedDelegate.Connect(
        [this](const std::string& bundleId, int slot, int selection) {
          // The delegate reports changes for other bundles and slots too, so a change to slot 1
          // must leave the row of slot 0 alone. The null test comes first because nothing is bound
          // before Init.
          if (shopBundleInfo && bundleId == shopBundleInfo->BundleID && slot == slotIndex) ShowSelection(selection);
        }));
  }
  if (LocalizationModel::instance != nullptr) {
    // The reward texts are made when a selection is drawn, so a new language needs a full redraw.
    // The row does not store the selection index and asks the model for it again.
    connections_.push_back(LocalizationModel::instance->LanguageChangedDelegate.Connect([this](Language) {
      PanelKit::SetText(youChooseText, PanelKit::L("YOU_CHOOSE"));
      const ShopModel* shop = ShopModel::instance();
      if (shop && shopBundleInfo)
        ShowSelection(shop->GetSelectionIndexForBundleIdSlot(shopBundleInfo->BundleID, slotIndex));
    }));
  }
}

void ShopBundleSelectionSlotListItemScript::OnDestroy() { connections_.clear(); }

void ShopBundleSelectionSlotListItemScript::Init(std::shared_ptr<const ShopBundleInfo> record, int slot) {
  // Must run before the move, which replaces the old record and empties `record`. Records are
  // compared by pointer: the same one keeps the icon already asked for, another lets ShowSelection
  // ask again.
  if (shopBundleInfo != record) bundleIconRequested = false;
  shopBundleInfo = std::move(record);
  slotIndex = slot;
  PanelKit::SetText(youChooseText, PanelKit::L("YOU_CHOOSE"));
  if (platform::GameObject* plus = plusIcon.Get()) {
    if (auto* label = plus->GetComponent<RichTextLabel>()) label->SetText("+");
  }
  const ShopModel* shop = ShopModel::instance();
  // Without a shop or a bundle, -1 lies outside any list of rewards and so brings up the call to
  // choose.
  ShowSelection(shop && shopBundleInfo ? shop->GetSelectionIndexForBundleIdSlot(shopBundleInfo->BundleID, slot)
                                       : -1);
}

void ShopBundleSelectionSlotListItemScript::ShowSelection(int selection) {
  // Null when there is no bundle or the slot index is out of range; the row then shows the call to
  // choose.
  const auto* rewards = shopBundleInfo && slotIndex >= 0 &&
                                static_cast<size_t>(slotIndex) < shopBundleInfo->SelectionSlotContents.size()
                            ? &shopBundleInfo->SelectionSlotContents[static_cast<size_t>(slotIndex)]
                            : nullptr;
  // The sign is tested before the cast, since -1 as size_t would be a huge index. With two rewards
  // in the slot, 0 and 1 show a reward while 2 and -1 show the call to choose.
  showsChoice = rewards != nullptr && selection >= 0 && static_cast<size_t>(selection) < rewards->size();
  // The whole bundle decides the layout, not the chosen reward. A choice that names no set in an
  // equipment bundle still gets this layout, with the reward's own text as title and no bonus
  // lines.
  const bool equipmentBundle = showsChoice && IsEquipmentSelectionBundle(*shopBundleInfo);
  const RewardClass* chosen = showsChoice ? &(*rewards)[static_cast<size_t>(selection)] : nullptr;
  const EquipmentSet set = equipmentBundle ? SetOf(*chosen) : EquipmentSet::None;
  PanelKit::Show(equipmentSetLayoutHolder, equipmentBundle);
  if (equipmentBundle) {
    const EquipmentModel* equipment = EquipmentModel::instance();
    const EquipmentSetInfo* info = equipment && set != EquipmentSet::None ? equipment->GetEquipmentSetInfo(set) : nullptr;
    PanelKit::SetText(equipmentSetTitleText, equipment && set != EquipmentSet::None
                                                 ? equipment->GetEquipmentSetName(set, true)
                                                 : chosen->CreateRewardText(nullptr, false));
    std::string bonus = info ? info->DisplayBonusString(0) : std::string();
    // A non-empty first bonus implies `info` is not null, which this second call relies on. With
    // an empty first bonus the second is not looked up.
    if (!bonus.empty()) bonus += "\n" + info->DisplayBonusString(1);
    PanelKit::SetText(equipmentSetBonusText, bonus);
    TryUpdateBundleIcon();
  } else if (chosen != nullptr) {
    if (RewardListItem* item = rewardListItem.Get()) item->Init(*chosen);
    // The amount is the first reward value; an empty list or an unset value clears the count. A
    // value of "5" reads "x5".
    const std::string amount = chosen->RewardValues.empty() ? std::string() : chosen->RewardValues[0].value_or("");
    PanelKit::SetText(countText, amount.empty() ? std::string() : "x" + amount);
    PanelKit::SetText(descriptionText, chosen->CreateRewardText(nullptr, false));
  }
  // Every part is switched on every call, because the same row moves between looks as choices
  // change. Hidden parts may keep their old text, which is rewritten before they show again.
  const bool plain = showsChoice && !equipmentBundle;
  if (platform::Sprite* icon = iconSprite.Get()) icon->gameObject()->SetActive(plain);
  if (RewardListItem* item = rewardListItem.Get()) item->gameObject()->SetActive(plain);
  if (RichTextLabel* count = countText.Get()) count->gameObject()->SetActive(plain);
  if (RichTextLabel* description = descriptionText.Get()) description->gameObject()->SetActive(plain);
  if (platform::RectTransform* holder = itemIconHolder.Get()) holder->gameObject()->SetActive(equipmentBundle);
  PanelKit::Show(rewardSelectedBorder, showsChoice);
  if (SelectionSlotCheckmarks* hint = checkmarks.Get()) hint->gameObject()->SetActive(!showsChoice);
  if (RichTextLabel* choose = youChooseText.Get()) choose->gameObject()->SetActive(!showsChoice);
  PanelKit::Show(plusIcon, !showsChoice);
}

void ShopBundleSelectionSlotListItemScript::TryUpdateBundleIcon() {
  if (bundleIconRequested || !shopBundleInfo) return;
  // Set before the request, so redraws for later choices or languages do not start another one.
  // Only Init with a different record resets it.
  bundleIconRequested = true;
  // The callback may run after the row is gone, so it holds a handle rather than `this` and does
  // nothing if the handle has emptied.
  platform::Handle<ShopBundleSelectionSlotListItemScript> self(this);
  SelectionSlotBundleIcon::Show(*shopBundleInfo, itemIconHolder.Get(), [self] {
    if (ShopBundleSelectionSlotListItemScript* row = self.Get()) {
      if (platform::Sprite* icon = row->iconSprite.Get()) icon->gameObject()->SetActive(false);
    }
  });
}

// Changes no selection itself: the panel gets the bundle and slot, and the row redraws when the
// model reports the choice.
void ShopBundleSelectionSlotListItemScript::SelectionSlotButtonClickedHandler() {
  PanelKit::PlayTap();
  if (!shopBundleInfo) return;
  if (IsEquipmentSelectionBundle(*shopBundleInfo)) {
    PanelFactory::CreateSelectionSlotEquipmentPanel(shopBundleInfo, slotIndex);
  } else {
    PanelFactory::CreateSelectionSlotPanel(shopBundleInfo, slotIndex);
  }
}

// The first reward that names a set settles it, so a bundle whose last slot alone offers one still
// counts. A bundle without slots gives false. ShowSelection and the tap handler both ask here, so
// the row and the panel it opens agree on the layout.
bool ShopBundleSelectionSlotListItemScript::IsEquipmentSelectionBundle(const ShopBundleInfo& bundle) {
  for (const auto& slot : bundle.SelectionSlotContents) {
    for (const RewardClass& reward : slot) {
      if (SetOf(reward) != EquipmentSet::None) return true;
    }
  }
  return false;
}
