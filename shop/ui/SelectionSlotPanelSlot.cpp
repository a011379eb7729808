/*
 * Builds one slot tile out of plain sprites and labels and switches it between two faces: the
 * chosen reward with its amount, or the call to choose with its checkmarks. The parts are made
 * first and looked up by name, then Awake connects the button, the shop's choice changes and the
 * language, and Init supplies the bundle, slot and rewards. Init, a language change and a matching
 * shop change all end in BundleSelectionSlotChangedHandler, which sets the face from a choice
 * index. The choice itself is not kept here but read from ShopModel. A tap only reports the slot
 * index to the callback given to Init.
 */
#include "shop/ui/SelectionSlotPanelSlot.h"

#include <algorithm>
#include <utility>

#include "data/LocalizationModel.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Drawable.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/ui/Button.h"
#include "rewards/ui/RewardListItem.h"
#include "shop/ShopModel.h"
#include "shop/ui/SelectionSlotCheckmarks.h"
#include "shop/ui/SelectionSlotChoiceListItem.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"
#include "ui/ZVToolTransform.h"

namespace {

// A flat rectangle: the "white" sprite stretched to `size` and tinted. The borders and the icon's
// backing are all made of it.
platform::Sprite* Plate(platform::GameObject* parent, const char* name, platform::Vector3 at, platform::Vector2 size,
                        platform::Color color, int order) {
  platform::GameObject* go = PanelKit::AddGroup(parent, name, at);
  auto* sprite = go->AddComponent<platform::Sprite>();
  sprite->SetSprite(platform::SpriteCollection::Get("UICollection"), "white");
  sprite->size = size;
  sprite->color = color;
  sprite->showName = false;
  sprite->sortingOrder = order;
  return sprite;
}

}  // namespace

// Only the first reward value counts: "120" gives "x120", while no values, an unset one or an
// empty one give an empty text rather than a bare "x".
std::string SelectionSlotPanelSlot::AmountText(const RewardClass& reward) {
  const std::string value = reward.RewardValues.empty() ? std::string() : reward.RewardValues[0].value_or("");
  return value.empty() ? std::string() : "x" + value;
}

// The child names given here are the ones TakeTileParts looks up, so a rename has to be made in
// both places.
platform::GameObject* SelectionSlotPanelSlot::AddTileObject(platform::GameObject* parent, platform::Vector3 at,
                                                            platform::Vector2 size) {
  platform::GameObject* go = PanelTemplates::AddButton(parent, "SelectionSlotTile", at, size, {0.2f, 0.25f, 0.38f, 1});
  if (platform::Transform* caption = go->transform()->Find("Text")) caption->gameObject()->SetActive(false);
  const auto* box = go->GetComponent<platform::Sprite>();
  // Both borders share the box's sorting order, which leaves their z offsets to place them behind
  // it.
  const int order = box ? box->sortingOrder : 0;
  // Behind the box: the edited slot's frame outside the chosen reward's rim.
  Plate(go, "SelectedBorder", {0, 0, 0.06f}, {size.x + 0.36f, size.y + 0.36f}, {1.0f, 0.82f, 0.2f, 1}, order)
      ->gameObject()
      ->SetActive(false);
  // For a tile 2.3 wide the rim is 2.46 and the frame 2.66, so the rim shows 0.08 on each side of
  // the box and the frame another 0.1 beyond it. Both can be seen at once on an edited slot that
  // has its choice.
  Plate(go, "RewardSelectedBorder", {0, 0, 0.03f}, {size.x + 0.16f, size.y + 0.16f}, {0.3f, 0.85f, 0.6f, 1}, order)
      ->gameObject()
      ->SetActive(false);
  SelectionSlotCheckmarks* hint = SelectionSlotCheckmarks::Build(go, {0, 0.3f, -0.1f}, 3, 1.5f);
  for (const auto& mark : hint->checkmarks) {
    if (auto* sprite = mark.Get() ? mark->GetComponent<platform::Sprite>() : nullptr) sprite->size = {0.5f, 0.5f};
  }
  SelectionSlotChoiceListItem::DrawOnTile(go, hint->gameObject());
  RichTextLabel* choose = PanelKit::AddText(go, "YouChoose", {0, -0.55f, -0.1f}, {size.x - 0.1f, 0.6f}, 0.34f);
  SelectionSlotChoiceListItem::DrawOnTile(go, choose->gameObject());
  return go;
}

// A part that isn't found leaves its handle empty, and the methods that use the handles check for
// that.
void SelectionSlotPanelSlot::TakeTileParts(platform::GameObject* tile) {
  selectionSlotButton = tile->GetComponent<platform::Button>();
  auto child = [tile](const char* name) -> platform::GameObject* {
    platform::Transform* t = tile->transform()->Find(name);
    return t ? t->gameObject() : nullptr;
  };
  selectedBorder = child("SelectedBorder");
  rewardSelectedBorder = child("RewardSelectedBorder");
  if (platform::GameObject* hint = child("Checkmarks")) checkmarks = hint->GetComponent<SelectionSlotCheckmarks>();
  if (platform::GameObject* choose = child("YouChoose")) youChooseText = choose->GetComponent<RichTextLabel>();
}

SelectionSlotPanelSlot* SelectionSlotPanelSlot::Build(platform::GameObject* parent, platform::Vector3 at) {
  // Awake connects the tap through selectionSlotButton, which is filled only after AddComponent.
  // Without the deferral an Awake run inside AddComponent would find the handle empty and the tile
  // would ignore taps.
  platform::DeferAwakeScope defer;
  platform::GameObject* go = AddTileObject(parent, at, kSize);
  auto* tile = go->AddComponent<SelectionSlotPanelSlot>();
  tile->TakeTileParts(go);
  platform::Sprite* icon = Plate(go, "IconSprite", {0, 0.3f, -0.02f}, {1.5f, 1.1f}, {0.32f, 0.4f, 0.58f, 1}, 0);
  SelectionSlotChoiceListItem::DrawOnTile(go, icon->gameObject());
  tile->iconSprite = icon;
  RewardListItem* reward = RewardListItem::Create(go, {0, 0.3f, -0.1f});
  reward->transform()->SetLocalScale({1.1f, 1.1f, 1});
  // The item's own name and count are hidden because the tile shows the amount in its own label,
  // rewardAmountText.
  reward->SetRewardNameTextVisible(false);
  reward->SetRewardCountVisible(false);
  SelectionSlotChoiceListItem::DrawOnTile(go, reward->gameObject());
  tile->rewardListItem = reward;
  tile->rewardAmountText = PanelKit::AddText(go, "RewardAmount", {0, -0.62f, -0.1f}, {kSize.x - 0.1f, 0.6f}, 0.3f);
  SelectionSlotChoiceListItem::DrawOnTile(go, tile->rewardAmountText->gameObject());
  return tile;
}

// The lambdas capture this, so their connections are kept in connections_ and dropped in
// OnDestroy.
void SelectionSlotPanelSlot::Awake() {
  if (platform::Button* button = selectionSlotButton.Get()) {
    connections_.push_back(button->onClick.Connect([this] { SelectionSlotButtonHandler(); }));
  }
  if (ShopModel* shop = ShopModel::instance()) {
    connections_.push_back(shop->BundleSelectionSlotChangedDelegate.Connect(
        [this](const std::string& bundle, int slot, int selection) {
          // The delegate reports changes of other bundles and slots too, and the handler ignores
          // its first two arguments, so the filter has to be here.
          if (bundle == bundleId && slot == slotIndex) BundleSelectionSlotChangedHandler(bundle, slot, selection);
        }));
  }
  if (LocalizationModel::instance != nullptr) {
    connections_.push_back(LocalizationModel::instance->LanguageChangedDelegate.Connect([this](Language) {
      // Before Init there are no rewards to show, and Init sets the text itself.
      if (!slotRewards.empty()) UpdateText();
    }));
  }
}

void SelectionSlotPanelSlot::OnDestroy() { connections_.clear(); }

void SelectionSlotPanelSlot::Init(const std::string& bundle, const std::vector<RewardClass>& rewards, int slot,
                                  bool selected, std::function<void(int)> clicked) {
  bundleId = bundle;
  slotRewards = rewards;
  slotIndex = slot;
  clickedHandler = std::move(clicked);
  PanelKit::SetText(youChooseText, PanelKit::L("YOU_CHOOSE"));
  SetSelected(selected);
  // The fields above must be set first, as StoredChoice reads all three. The qualified name
  // bypasses virtual dispatch: an override in a derived class is not run from here, so such a
  // class has to refresh its own parts after calling Init.
  SelectionSlotPanelSlot::BundleSelectionSlotChangedHandler(bundleId, slotIndex, StoredChoice());
}

void SelectionSlotPanelSlot::UpdateText() {
  PanelKit::SetText(youChooseText, PanelKit::L("YOU_CHOOSE"));
  SelectionSlotPanelSlot::BundleSelectionSlotChangedHandler(bundleId, slotIndex, StoredChoice());
}

// With three rewards 0 to 2 pass, while -1 and 3 both give -1. An index that passes can be used on
// slotRewards without another check.
int SelectionSlotPanelSlot::ValidChoice(int selection) const {
  return selection >= 0 && static_cast<size_t>(selection) < slotRewards.size() ? selection : -1;
}

// Without a ShopModel the slot counts as open, and so does a stored index beyond this slot's
// rewards.
int SelectionSlotPanelSlot::StoredChoice() const {
  const ShopModel* shop = ShopModel::instance();
  return ValidChoice(shop ? shop->GetSelectionIndexForBundleIdSlot(bundleId, slotIndex) : -1);
}

// The index is checked again because the shop's delegate passes it on as it came. The two faces
// are switched by opposite conditions, so one of them is always the one shown, and slotRewards is
// read only when a choice is valid.
void SelectionSlotPanelSlot::BundleSelectionSlotChangedHandler(const std::string&, int, int selection) {
  const int choice = ValidChoice(selection);
  const bool chosen = choice >= 0;
  if (platform::Sprite* icon = iconSprite.Get()) icon->gameObject()->SetActive(chosen);
  if (RewardListItem* item = rewardListItem.Get()) {
    item->gameObject()->SetActive(chosen);
    if (chosen) item->Init(slotRewards[static_cast<size_t>(choice)]);
  }
  PanelKit::Show(rewardSelectedBorder, chosen);
  if (RichTextLabel* amount = rewardAmountText.Get()) {
    amount->gameObject()->SetActive(chosen);
    if (chosen) amount->SetText(AmountText(slotRewards[static_cast<size_t>(choice)]));
  }
  if (SelectionSlotCheckmarks* hint = checkmarks.Get()) hint->gameObject()->SetActive(!chosen);
  if (RichTextLabel* choose = youChooseText.Get()) choose->gameObject()->SetActive(!chosen);
}

// The frame's active state is the only record of the selection, and IsSelected reads it back. A
// tile without a frame therefore never counts as selected.
void SelectionSlotPanelSlot::SetSelected(bool selected) { PanelKit::Show(selectedBorder, selected); }

bool SelectionSlotPanelSlot::IsSelected() const {
  const platform::GameObject* border = selectedBorder.Get();
  return border != nullptr && border->activeSelf();
}

bool SelectionSlotPanelSlot::ShowsChoice() const {
  const platform::GameObject* rim = rewardSelectedBorder.Get();
  return rim != nullptr && rim->activeSelf();
}

// The tile doesn't frame itself on a tap; whoever handles the callback moves the frame with
// SetSelected.
void SelectionSlotPanelSlot::SelectionSlotButtonHandler() {
  PanelKit::PlayTap();
  if (clickedHandler) clickedHandler(slotIndex);
}
