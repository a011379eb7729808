/*
 * Builds the plain sprites, touch areas and scroll windows from which the avatar picker's widgets
 * are put together. New objects are made through Child, which puts them on their parent's layer,
 * and the pieces that draw take the panels' sorting order. Nothing is remembered between calls:
 * the caller keeps what is returned. A scroll window is made first, and SetContentHeight follows
 * once its rows are counted.
 */
#include "profile/AvatarPickerParts.h"

#include <algorithm>

#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "ui/PanelTemplates.h"
#include "ui/UiAudio.h"

namespace AvatarPickerParts {

int SortingOrder() {
  return PanelTemplates::kPanelSortingOrder;
}

platform::Color EmptyBackground() {
  return ZVTool::TryParseHtmlString(ZVConst::COLORHEX_TAB_BG_ACTIVE);
}

platform::GameObject* Child(platform::GameObject* parent, const std::string& name,
                            platform::Vector3 position) {
  platform::GameObject* go = platform::GameObject::Create(name, parent);
  // Cameras are matched to objects by layer, so a part left on another layer could be missed by
  // the camera that shows its parent. Without a parent the layer stays as Create gave it.
  if (parent) go->SetLayer(parent->layer());
  go->transform()->SetLocalPosition(position);
  return go;
}

platform::Sprite* AddBox(platform::GameObject* parent, const std::string& name,
                         platform::Vector3 position, platform::Vector2 size, platform::Color colour) {
  platform::GameObject* go = Child(parent, name, position);
  auto* sprite = go->AddComponent<platform::Sprite>();
  sprite->SetSprite(platform::SpriteCollection::Get("UICollection"), "white");
  sprite->size = size;
  sprite->SetColor(colour);
  sprite->sortingOrder = SortingOrder();
  // A plain box of colour: without a picture it must not draw its name.
  sprite->showName = false;
  return sprite;
}

platform::Sprite* AddBox(platform::GameObject* parent, const std::string& name,
                         platform::Vector3 position, platform::Vector2 size, platform::Color colour,
                         const char* picture) {
  platform::Sprite* sprite = AddBox(parent, name, position, size, colour);
  sprite->SetSprite(platform::SpriteCollection::Get("ProfileCollection"), picture);
  // The size is written again after the picture is set, so the box ends at the requested measure
  // whatever the picture's own one is.
  sprite->size = size;
  sprite->showName = false;
  return sprite;
}

void PlayTap() {
  UiAudio::Get().playSound("TapButton1", "SoundEffects", 1.0f);
}

void AddTouchSquare(platform::GameObject* widget, platform::Vector2 size) {
  auto* touch = widget->AddComponent<platform::Sprite>();
  touch->size = size;
  touch->showName = false;
  touch->sortingOrder = SortingOrder();
  touch->SetColor({0, 0, 0, 0});
}

ScrollArea AddScrollArea(platform::GameObject* parent, const std::string& name, platform::Vector3 at,
                         platform::Vector2 size) {
  ScrollArea area;
  area.viewport = Child(parent, name, at);
  auto* window = area.viewport->AddComponent<platform::RectTransform>();
  window->sizeDelta = size;
  area.viewport->AddComponent<platform::Mask>();
  // An invisible picture on the panels' order: a drag that starts between the icons scrolls
  // the window instead of landing on the panel behind it.
  auto* catcher = area.viewport->AddComponent<platform::Image>();
  catcher->color = {0, 0, 0, 0};
  catcher->sortingOrder = SortingOrder();
  area.view = area.viewport->AddComponent<platform::ScrollView>();
  area.view->horizontal = false;
  area.view->vertical = true;
  area.view->movementType = platform::ScrollView::MovementType::Clamped;
  area.view->viewport = window;
  area.content = Child(area.viewport, "Content", {0, 0, 0});
  auto* rect = area.content->AddComponent<platform::RectTransform>();
  // Anchored across the window's top edge with the pivot at the top middle: a sizeDelta.x of 0
  // means as wide as the window, and added height grows downwards only.
  rect->anchorMin = {0, 1};
  rect->anchorMax = {1, 1};
  rect->pivot = {0.5f, 1};
  rect->sizeDelta = {0, size.y};
  area.view->content = rect;
  return area;
}

void SetContentHeight(platform::GameObject* content, float height) {
  auto* rect = content ? content->GetComponent<platform::RectTransform>() : nullptr;
  // A null content, or one that has no rect, is left alone.
  if (!rect) return;
  platform::RectTransform* window = rect->parentRect();
  // With a window 4.25 tall, three rows of 0.85 ask for 2.55 and get 4.25, so nothing scrolls;
  // eight rows ask for 6.8 and get it. Without a parent rect the asked height is taken as it is.
  const float shown = window ? window->sizeDelta.y : height;
  rect->sizeDelta = {rect->sizeDelta.x, std::max(height, shown)};
  rect->anchoredPosition = {rect->anchoredPosition.x, 0};
  rect->Apply();
}

// Null is accepted, so callers can pass the result of a handle's Get() unchecked.
void SetActive(platform::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace AvatarPickerParts
