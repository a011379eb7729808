/*
 * Draws one chest tier as a box and keeps its look and its button in step with the tier's state.
 * Build makes the parts, Init binds the box to a tier and a chest type, and SetSelectedButton
 * reads the chest from the tier model again and derives the state through StateOf. The overlay
 * colour, the highlight, the button and the chest animation all follow from currentState, so it
 * has to be settled before they are refreshed. A press only reports the tier through
 * OnButtonClickedDelegate; the selection changes when SetSelectedButton is called.
 */
#include "fairies/ui/ShopChestInfoTierContainer.h"

#include "fairies/ShopAdChestTierModel.h"
#include "fairies/ui/AdChestAnimations.h"
#include "foundation/ZVTool.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/ui/Button.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"

ShopChestInfoTierContainer::ChestState ShopChestInfoTierContainer::StateOf(const AdChestInfo& chest,
                                                                           int tier, bool selected,
                                                                           bool collectAll) {
  // Claimed comes first, so a selected tier that was already claimed still reads Collected. Take a
  // chest that is not depleted, with LastClaimedTier 2 and CurrentTier 3. Without collect-all,
  // tier 2 is Collected, tier 3 is AvailableSelected whatever the selection, and tier 4 is
  // Upcoming. With collect-all, tier 4 is available too, and only the selection decides which of
  // the two available states it gets.
  if (chest.IsDepleted() || tier <= chest.LastClaimedTier) return ChestState::Collected;
  if (tier <= chest.CurrentTier) {
    return selected || !collectAll ? ChestState::AvailableSelected
                                   : ChestState::AvailableUnselected;
  }
  if (!collectAll) return ChestState::Upcoming;
  return selected ? ChestState::AvailableSelected : ChestState::AvailableUnselected;
}

void ShopChestInfoTierContainer::Awake() {
  if (platform::Button* b = button.Get()) {
    // The tier is read at the press, so connecting before Init has set it does no harm. The lambda
    // holds a bare this, which is why OnDestroy drops the connection.
    click_ = b->onClick.Connect([this] { OnButtonClickedDelegate.Invoke(ChestTier); });
  }
}

void ShopChestInfoTierContainer::OnDestroy() {
  click_.Disconnect();
}

void ShopChestInfoTierContainer::Init(int tier, VideoAdChestType type, bool isSelected,
                                      bool collectAllEnabled) {
  ChestTier = tier;
  chestType = type;
  hasCollectAllFeature = collectAllEnabled;
  if (platform::Sprite* mark = backgroundWatterMark.Get()) {
    mark->SetSprite("BackgroundComplement_" + std::string(EnumName(type)));
  }
  if (ShopAdChestAnimatedSpriteScript* chest = chestSprite.Get()) chest->Init(tier, type, false);
  // Needs the tier, type and feature flag stored above, and settles currentState, which
  // PlayChestAnimation reads next.
  SetSelectedButton(isSelected);
  PlayChestAnimation();
  PanelKit::SetText(chestTitle,
                    ZVTool::Format(PanelKit::L("CHEST_HOLDER_TITLE"), std::to_string(tier)));
}

// Changes the state, overlay and highlight but leaves the chest animation alone; only Init starts
// that.
void ShopChestInfoTierContainer::SetSelectedButton(bool isSelected) {
  const ShopAdChestTierModel* model = ShopAdChestTierModel::instance();
  const AdChestInfo chest = model ? model->GetVideoChestInfo(chestType) : AdChestInfo{};
  SetButtonState(StateOf(chest, ChestTier, isSelected, hasCollectAllFeature));
  if (platform::Sprite* highlight = selectedHighlight.Get())
    highlight->gameObject()->SetActive(IsHighlightShown());
}

bool ShopChestInfoTierContainer::IsButtonEnabled() const {
  return IsAvailable() && hasCollectAllFeature;
}

bool ShopChestInfoTierContainer::IsHighlightShown() const {
  return currentState == ChestState::AvailableSelected && hasCollectAllFeature;
}

platform::Color ShopChestInfoTierContainer::OverlayColor() const {
  switch (currentState) {
    case ChestState::AvailableSelected: return {0, 0, 0, 0};
    case ChestState::AvailableUnselected: return availableAndUnselectedColor;
    case ChestState::Upcoming: return upcomingColor;
    case ChestState::Collected: return collectedColor;
  }
  // Reached only if currentState holds a value outside the enum; the overlay is then fully
  // transparent.
  return {0, 0, 0, 0};
}

void ShopChestInfoTierContainer::SetButtonState(ChestState state) {
  // Stored first because IsButtonEnabled and OverlayColor both read it.
  currentState = state;
  if (platform::Button* b = button.Get()) b->interactable = IsButtonEnabled();
  if (platform::Sprite* overlay = overlayMask.Get()) overlay->color = OverlayColor();
}

void ShopChestInfoTierContainer::PlayChestAnimation() {
  ShopAdChestAnimatedSpriteScript* chest = chestSprite.Get();
  if (chest == nullptr) return;
  if (currentState == ChestState::Upcoming || currentState == ChestState::Collected) {
    // The argument is true for Collected and false for Upcoming, so one call serves both states.
    chest->SwitchChestState(currentState == ChestState::Collected);
  } else {
    chest->PlayOpenAnimation();
  }
}

ShopChestInfoTierContainer* ShopChestInfoTierContainer::Build(platform::GameObject* parent) {
  // Awake looks for the button, which is assigned only near the end, so it must not run until the
  // parts are in place or the click would never be connected.
  platform::DeferAwakeScope defer;
  platform::GameObject* root = platform::GameObject::Create("ShopChestInfoTierContainer", parent);
  auto* box = root->AddComponent<ShopChestInfoTierContainer>();
  auto* mark = platform::GameObject::Create("Watermark", root)->AddComponent<platform::Sprite>();
  mark->size = {1.4f, 1.6f};
  mark->showName = false;
  // Every part on the panels' order, stacked by depth alone so that a panel opened over this one
  // covers them: the watermark, the highlight, the chest (its parts span +0.3 to -0.4 around
  // its root), the state's colour and the title.
  mark->sortingOrder = PanelTemplates::kPanelSortingOrder;
  mark->SetCollection(
      platform::SpriteCollection::Get(ShopAdChestAnimatedSpriteScript::kCollection));
  box->backgroundWatterMark = mark;
  // The chest puts itself back at its holder's middle as it plays.
  platform::GameObject* holder = platform::GameObject::Create("ChestHolder", root);
  // With parts from +0.3 to -0.4 around it, the chest spans -0.05 to -0.75: in front of the
  // highlight at -0.01, behind the overlay at -0.8 and the title at -0.85. Moving any of these
  // depths means checking the others.
  holder->transform()->SetLocalPosition({0, 0, -0.35f});
  box->chestSprite = ShopAdChestAnimatedSpriteScript::Build(holder);
  PanelTemplates::DrawWithPanel(holder);
  // Under the chest's art, which stands below the box.
  box->chestTitle = PanelKit::AddText(root, "Title", {0, -1.2f, -0.85f}, {1.4f, 0.3f}, 0.22f);
  if (platform::Label* label = box->chestTitle->label()) {
    label->sortingOrder = PanelTemplates::kPanelSortingOrder;
  }
  auto* overlay = platform::GameObject::Create("Overlay", root)->AddComponent<platform::Sprite>();
  overlay->SetSprite(platform::SpriteCollection::Get("UICollection"), "white");
  overlay->transform()->SetLocalPosition({0, 0, -0.8f});
  overlay->size = {1.4f, 1.6f};
  overlay->showName = false;
  overlay->sortingOrder = PanelTemplates::kPanelSortingOrder;
  box->overlayMask = overlay;
  auto* highlight =
      platform::GameObject::Create("Highlight", root)->AddComponent<platform::Sprite>();
  highlight->SetSprite(platform::SpriteCollection::Get("UICollection"), "white");
  // Larger than the box by 0.1 each way, so a rim of 0.05 shows on every side.
  highlight->size = {1.5f, 1.7f};
  highlight->showName = false;
  highlight->color = {1, 0.85f, 0.2f, 0.6f};
  highlight->transform()->SetLocalPosition({0, 0, -0.01f});
  highlight->sortingOrder = PanelTemplates::kPanelSortingOrder;
  box->selectedHighlight = highlight;
  auto* b = root->AddComponent<platform::Button>();
  b->hitSize = {1.4f, 1.6f};
  box->button = b;
  return box;
}
