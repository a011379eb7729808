/*
 * Draws one reward as a tappable tile and keeps a border in step with the shop's stored choice for
 * its slot. A static Build assembles the box, border and reward item, Awake connects the button
 * and the shop's change event, and Init then fills in the data. A tap only reports the tile's
 * index through the handler; the border changes through ToggleSelectedBorder, called from Init,
 * from the shop event or from outside.
 */
#include "shop/ui/SelectionSlotChoiceListItem.h"

#include <algorithm>
#include <utility>

#include "platform/core/SceneManager.h"
#include "platform/gfx/Drawable.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/ui/Button.h"
#include "rewards/ui/RewardListItem.h"
#include "shop/ShopModel.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"
#include "ui/ZVToolTransform.h"

namespace {
constexpr platform::Vector2 kTileSize{1.5f, 1.6f};
constexpr float kBorder = 0.14f;
}  // namespace

platform::GameObject* SelectionSlotChoiceListItem::AddTileObject(platform::GameObject* parent,
                                                                 platform::Vector3 at,
                                                                 platform::Vector2 size) {
  platform::GameObject* go = PanelTemplates::AddButton(parent, "SelectionSlotChoice", at, size, {0.24f, 0.3f, 0.45f, 1});
  // The caption is the reward's, drawn by the reward item.
  if (platform::Transform* caption = go->transform()->Find("Text")) caption->gameObject()->SetActive(false);
  platform::GameObject* border = PanelKit::AddGroup(go, "SelectedBorder", {0, 0, 0.05f});
  auto* frame = border->AddComponent<platform::Sprite>();
  frame->SetSprite(platform::SpriteCollection::Get("UICollection"), "white");
  // The frame is kBorder larger than the box in both directions, so half of that shows on each
  // side: a 1.5 by 1.6 tile gets a 1.64 by 1.74 frame and a rim of 0.07.
  frame->size = {size.x + kBorder, size.y + kBorder};
  frame->color = {1.0f, 0.82f, 0.2f, 1};
  frame->showName = false;
  if (const auto* box = go->GetComponent<platform::Sprite>()) frame->sortingOrder = box->sortingOrder;
  border->SetActive(false);
  return go;
}

void SelectionSlotChoiceListItem::DrawOnTile(platform::GameObject* tile, platform::GameObject* part) {
  if (tile == nullptr || part == nullptr) return;
  ZVTool::SetLayerRecursively(part, tile->layer());
  const auto* box = tile->GetComponent<platform::Sprite>();
  const int order = box ? box->sortingOrder : 0;
  // Covers the drawables that exist now, inactive ones included, so a part must be complete before
  // it is passed in. Orders are only ever raised: on a tile of order 2, drawables of order 0 and 3
  // end as 2 and 3.
  for (platform::Drawable* drawn : part->GetComponentsInChildren<platform::Drawable>(true)) {
    drawn->sortingOrder = std::max(drawn->sortingOrder, order);
  }
}

void SelectionSlotChoiceListItem::TakeTileParts(platform::GameObject* tile) {
  // Awake reads this handle once to connect the tap, so it must be set while Awake is still
  // deferred.
  selectButton = tile->GetComponent<platform::Button>();
  if (platform::Transform* border = tile->transform()->Find("SelectedBorder")) selectedBorder = border->gameObject();
}

SelectionSlotChoiceListItem* SelectionSlotChoiceListItem::Build(platform::GameObject* parent, platform::Vector3 at) {
  platform::DeferAwakeScope defer;
  platform::GameObject* go = AddTileObject(parent, at, kTileSize);
  auto* tile = go->AddComponent<SelectionSlotChoiceListItem>();
  tile->TakeTileParts(go);
  tile->rewardListItem = RewardListItem::Create(go, {0, 0.1f, -0.1f});
  DrawOnTile(go, tile->rewardListItem->gameObject());
  return tile;
}

void SelectionSlotChoiceListItem::Awake() {
  if (platform::Button* button = selectButton.Get()) {
    connections_.push_back(button->onClick.Connect([this] { SelectButtonHandler(); }));
  }
  if (ShopModel* shop = ShopModel::instance()) {
    connections_.push_back(shop->BundleSelectionSlotChangedDelegate.Connect(
        [this](const std::string& bundle, int slot, int selection) {
          // The event carries changes of other bundles and slots too. Within the tile's own slot,
          // the tile whose index was chosen lights up and its siblings go dark.
          if (bundle == bundleId && slot == slotIndex) ToggleSelectedBorder(selection == index);
        }));
  }
}

void SelectionSlotChoiceListItem::OnDestroy() { connections_.clear(); }

void SelectionSlotChoiceListItem::Init(const std::string& bundle, int slot, const RewardClass& choice, int selection,
                                       std::function<void(int)> clicked) {
  bundleId = bundle;
  slotIndex = slot;
  reward = choice;
  index = selection;
  clickedHandler = std::move(clicked);
  // The virtual Init takes no arguments and reads the reward field, so the fields are stored
  // first.
  Init();
  const ShopModel* shop = ShopModel::instance();
  const int stored = shop ? shop->GetSelectionIndexForBundleIdSlot(bundleId, slotIndex) : -1;
  // The test for a negative value keeps "no choice" (-1) from matching an index of -1.
  ToggleSelectedBorder(stored >= 0 && stored == index);
}

void SelectionSlotChoiceListItem::Init() {
  if (RewardListItem* item = rewardListItem.Get()) item->Init(reward);
}

void SelectionSlotChoiceListItem::ToggleSelectedBorder(bool shown) { PanelKit::Show(selectedBorder, shown); }

bool SelectionSlotChoiceListItem::IsSelectedBorderShown() const {
  const platform::GameObject* border = selectedBorder.Get();
  return border != nullptr && border->activeSelf();
}

void SelectionSlotChoiceListItem::SelectButtonHandler() {
  PanelKit::PlayTap();
  if (clickedHandler) clickedHandler(index);
}
