/*
 * Builds the widgets of a settings panel as objects whose components are already linked to each
 * other. BuildFrame makes the box through PanelTemplates and puts a masked, scrolling column
 * inside it; the two row builders hang framed rows under that column, and Relayout stacks them
 * again after rows are shown or hidden. A choice row does not make its choices itself: it stores a
 * function that calls BuildChoiceItem with the container as parent. Positions are local to the
 * parent and measured from its centre, so a row runs from -2.45 to 2.45 across.
 */
#include "ui/SettingsTemplates.h"

#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/input/Collider2D.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"
#include "ui/OptionSelector.h"
#include "ui/PanelScript.h"
#include "ui/PanelTemplates.h"

namespace SettingsTemplates {

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

namespace {

GameObject* Child(GameObject* parent, const std::string& name, Vector3 position) {
  GameObject* child = GameObject::Create(name, parent);
  child->transform()->SetLocalPosition(position);
  return child;
}

platform::Sprite* Art(GameObject* object, const char* collection, const std::string& frame,
                      Vector2 size) {
  auto* sprite = object->AddComponent<platform::Sprite>();
  sprite->SetSprite(platform::SpriteCollection::Get(collection), frame);
  sprite->size = size;
  sprite->showName = false;
  // The scroll list's catcher uses this same order, so the two have to change together.
  sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  return sprite;
}

RichTextLabel* Text(GameObject* parent, const std::string& name, Vector3 position, Vector2 size,
                    float fontSize, platform::TextAnchor alignment) {
  GameObject* object = PanelTemplates::AddLabel(parent, name, position, size, fontSize);
  auto* text = object->GetComponent<RichTextLabel>();
  text->label()->alignment = alignment;
  return text;
}

// A row of the column: a framed strip of the row's size, which the column stacks.
GameObject* Row(GameObject* content, const std::string& name) {
  GameObject* row = GameObject::Create(name, content);
  auto* rect = row->AddComponent<platform::RectTransform>();
  // The column stacks by this rectangle, so the size is needed here as well as on the frame
  // picture, which only draws it.
  rect->sizeDelta = {kRowWidth, kRowHeight};
  GameObject* frame = Child(row, "RowFrame", {0, 0, 0.05f});
  Art(frame, kUiCollection, "rowFrame", {kRowWidth, kRowHeight});
  return row;
}

}  // namespace

Frame BuildFrame(GameObject* root, PanelScript* panel, float listTop, float listBottom) {
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.size = {kPanelWidth, kPanelHeight};
  // Settings panels close with their small button, the backdrop and the back key only.
  parts.yesButton = false;
  parts.description = false;
  PanelTemplates::BuildFrame(root, panel, parts);
  Frame frame;
  // PanelTemplates::BuildFrame has filled the panel's handles by now; the box, the title and the
  // close button are read back from them.
  frame.box = panel->panelGO.Get();
  // The title stays clear of the close button in the corner.
  if (RichTextLabel* title = panel->title.Get()) {
    platform::Label* label = title->label();
    // This leaves 3.7 of the box's 5.3 width. A long title shrinks from 0.36 down to 0.2.
    label->size = {kPanelWidth - 1.6f, 0.6f};
    label->enableAutoSizing = true;
    label->fontSizeMin = 0.2f;
    label->fontSizeMax = 0.36f;
  }
  // These parts are not wanted here, so their handles are emptied and whoever reads them finds
  // null.
  panel->description = {};
  panel->yesButton = {};
  panel->yesButtonText = {};
  if (platform::Button* close = panel->smallCloseButton.Get()) {
    auto* sprite = close->GetComponent<platform::Sprite>();
    sprite->SetSprite(platform::SpriteCollection::Get(kUiCollection), "closeX");
    sprite->color = platform::Color::White();
    // The picture replaces the button's text, which would otherwise show along with it.
    if (auto* x = close->GetComponentInChildren<RichTextLabel>()) x->gameObject()->SetActive(false);
  }

  // With the default edges the list is 3.45 + 4.2 = 7.65 high and centred at -0.375. listTop has
  // to lie above listBottom, or the height is not positive.
  float height = listTop - listBottom;
  GameObject* scroll = Child(frame.box, "ScrollList", {0, (listTop + listBottom) / 2, -0.1f});
  auto* viewport = scroll->AddComponent<platform::RectTransform>();
  viewport->sizeDelta = {kRowWidth + 0.1f, height};
  scroll->AddComponent<platform::Mask>();
  // An invisible picture gives the list the panel's sorting order: a drag that starts on a
  // row's label then scrolls the list instead of landing on the panel's box behind it.
  auto* catcher = scroll->AddComponent<platform::Image>();
  catcher->color = {0, 0, 0, 0};
  catcher->sortingOrder = PanelTemplates::kPanelSortingOrder;
  auto* view = scroll->AddComponent<platform::ScrollView>();
  view->horizontal = false;
  view->vertical = true;
  view->movementType = platform::ScrollView::MovementType::Clamped;
  view->viewport = viewport;
  frame.scroll = view;

  GameObject* content = GameObject::Create("Content", scroll);
  auto* contentRect = content->AddComponent<platform::RectTransform>();
  // Stretched along the viewport's top edge with its pivot there, the column keeps the viewport's
  // width and grows downwards as the fitter sets its height from the rows; the height given here
  // is only a starting value.
  contentRect->anchorMin = {0, 1};
  contentRect->anchorMax = {1, 1};
  contentRect->pivot = {0.5f, 1};
  contentRect->sizeDelta = {0, height};
  auto* column = content->AddComponent<platform::VerticalLayoutGroup>();
  column->childAlignment = platform::TextAnchor::UpperCenter;
  column->spacing = kRowSpacing;
  column->padding.top = kRowSpacing;
  auto* fitter = content->AddComponent<platform::ContentSizeFitter>();
  fitter->verticalFit = platform::FitMode::PreferredSize;
  view->content = contentRect;
  frame.content = content;
  return frame;
}

GameObject* BuildChoiceItem(GameObject* parent) {
  // Awake waits until this scope ends, so the item wakes with its background, button and label
  // already set.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("OptionSelectorItem", parent);
  if (root == nullptr) return nullptr;
  constexpr Vector2 kSize{0.9f, 0.5f};
  auto* item = root->AddComponent<OptionSelectorItem>();
  item->background = Art(root, kOptionsCollection, OptionSelectorItem::kUnselectedSprite, kSize);
  item->background->type = platform::SpriteType::Simple;
  auto* button = root->AddComponent<platform::Button>();
  button->hitSize = kSize;
  item->button = button;
  item->buttonLabel =
      Text(root, "Label", {0, 0, -0.05f}, kSize, 0.22f, platform::TextAnchor::MiddleCenter);
  return root;
}

OptionSelectorButton* AddSelectorRow(GameObject* content, const std::string& name,
                                     const std::string& iconSprite) {
  GameObject* row = Row(content, name);
  auto* selector = row->AddComponent<OptionSelectorButton>();
  // Across the row the icon takes -2.34 to -1.86, the label -1.70 to 0.42 and the choices 0.53 to
  // 2.37, so widening one part means moving its neighbours.
  GameObject* icon = Child(row, "Icon", {-kRowWidth / 2 + 0.35f, 0, -0.05f});
  platform::Sprite* art = Art(icon, kOptionsCollection, iconSprite, {0.48f, 0.48f});
  if (art->spriteName() != iconSprite) {
    // A name the art has no frame for shows no icon rather than a stand-in box; the icon takes
    // the collection anyway, so a later ChangeIcon can still show one.
    art->SetCollection(platform::SpriteCollection::Get(kOptionsCollection));
    art->SetEnabled(false);
  }
  selector->icon = art;
  // The label keeps clear of the choices: long texts shrink rather than run under them.
  selector->optionText = Text(row, "OptionText", {-0.64f, 0, -0.05f}, {2.12f, kRowHeight - 0.08f},
                              0.21f, platform::TextAnchor::MiddleLeft);
  selector->optionText->label()->enableAutoSizing = true;
  selector->optionText->label()->fontSizeMin = 0.1f;
  selector->optionText->label()->fontSizeMax = 0.21f;
  // Two choices side by side at the right end.
  GameObject* container = Child(row, "Options", {kRowWidth / 2 - 1.0f, 0, -0.05f});
  selector->optionsContainer = container;
  selector->optionSelectorItemPrefab = [](GameObject* parent) {
    GameObject* item = BuildChoiceItem(parent);
    if (item == nullptr || parent == nullptr) return item;
    // The new item is already a child, so the count less one is its own index: the first lands at
    // -0.47 and the second at 0.47. A third would land at 1.41, past the row's right end, and a
    // child left from an earlier filling would push the new ones right.
    int index = static_cast<int>(parent->transform()->childCount()) - 1;
    item->transform()->SetLocalPosition({-0.47f + 0.94f * static_cast<float>(index), 0, 0});
    return item;
  };
  return selector;
}

OptionSliderButton* AddSliderRow(GameObject* content, const std::string& name,
                                 GameObject** muteIcon) {
  GameObject* row = Row(content, name);
  auto* sliderRow = row->AddComponent<OptionSliderButton>();
  sliderRow->optionText = Text(row, "OptionText", {-1.35f, 0, -0.05f}, {1.9f, kRowHeight - 0.08f},
                               0.22f, platform::TextAnchor::MiddleLeft);
  GameObject* mute = Child(row, "MuteIcon", {-0.2f, 0, -0.05f});
  Art(mute, kOptionsCollection, "optionsMute", {0.4f, 0.4f});
  // The row component gets no link to the icon, so showing and hiding it is up to the caller that
  // receives it here.
  if (muteIcon != nullptr) *muteIcon = mute;

  constexpr Vector2 kTrack{2.3f, 0.22f};
  GameObject* sliderObject = GameObject::Create("Slider", row);
  auto* track = sliderObject->AddComponent<platform::RectTransform>();
  track->sizeDelta = kTrack;
  track->anchoredPosition = {kRowWidth / 2 - 1.35f, 0};
  // Both positions put the track's centre at 1.1 across; this one also sets its depth.
  sliderObject->transform()->SetLocalPosition({kRowWidth / 2 - 1.35f, 0, -0.05f});
  Art(sliderObject, kUiCollection, "toggleTrack", kTrack);
  auto* slider = sliderObject->AddComponent<platform::Slider>();
  slider->minValue = 0;
  slider->maxValue = 1;
  // The hit area is taller than the 0.22 track, so a touch slightly above or below it still
  // counts.
  slider->hitSize = {kTrack.x, 0.5f};

  GameObject* handle = GameObject::Create("Handle", sliderObject);
  auto* handleRect = handle->AddComponent<platform::RectTransform>();
  // Equal anchors tie the handle to a point, so it keeps its own size instead of stretching with
  // the track.
  handleRect->anchorMin = {0, 0.5f};
  handleRect->anchorMax = {0, 0.5f};
  handleRect->sizeDelta = {0.3f, 0.44f};
  handle->transform()->SetLocalPosition({0, 0, -0.04f});
  Art(handle, kUiCollection, "white", {0.3f, 0.44f});
  slider->handleRect = handleRect;
  sliderRow->slider = slider;
  return sliderRow;
}

// Needed after rows are switched on or off. A null root is ignored.
void Relayout(GameObject* root) {
  if (root != nullptr) platform::UiLayout::Rebuild(root);
}

}  // namespace SettingsTemplates
