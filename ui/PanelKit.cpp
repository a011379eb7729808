#include "ui/PanelKit.h"

#include <algorithm>

#include "data/LocalizationModel.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Drawable.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "ui/PanelTemplates.h"
#include "ui/ScrollBarScript.h"
#include "ui/UiAudio.h"

namespace PanelKit {

std::string L(std::string_view id) {
  return LocalizationModel::GetLocalizedString(id);
}

void PlayTap() {
  UiAudio::Get().playSound("TapButton1", "SoundEffects", 1.0f);
}

void SetText(const platform::Handle<RichTextLabel>& label, const std::string& text) {
  if (RichTextLabel* t = label.Get()) t->SetText(text);
}

void Show(const platform::Handle<platform::GameObject>& go, bool shown) {
  if (platform::GameObject* g = go.Get()) g->SetActive(shown);
}

RichTextLabel* AddText(platform::GameObject* parent, const std::string& name, platform::Vector3 at,
                       platform::Vector2 size, float fontSize) {
  return PanelTemplates::AddLabel(parent, name, at, size, fontSize)->GetComponent<RichTextLabel>();
}

RichTextLabel* AddNotificationMark(platform::GameObject* holder, platform::Vector3 at,
                                   float fontSize) {
  RichTextLabel* mark = AddText(holder, "Dot", at, {fontSize * 1.5f, fontSize * 1.5f}, fontSize);
  mark->SetText("!");
  // Just behind the mark, in its order: a bare "!" floated beside what it marks.
  platform::GameObject* back = AddGroup(holder, "Circle", {at.x, at.y, at.z + 0.01f});
  auto* circle = back->AddComponent<platform::Sprite>();
  circle->SetSprite(platform::SpriteCollection::Get("HUDCollection"), "badgeCircle");
  circle->size = {fontSize * 1.6f, fontSize * 1.6f};
  circle->showName = false;
  circle->sortingOrder = mark->label()->sortingOrder;
  return mark;
}

platform::GameObject* AddGroup(platform::GameObject* parent, const std::string& name,
                               platform::Vector3 at) {
  platform::GameObject* go = platform::GameObject::Create(name, parent);
  go->SetLayer(parent->layer());
  go->transform()->SetLocalPosition(at);
  return go;
}

ScrollList AddVerticalScrollList(platform::GameObject* parent, const std::string& name,
                                 platform::Vector3 at, platform::Vector2 size,
                                 platform::ScrollView::MovementType movement) {
  ScrollList list;
  platform::GameObject* scroll = AddGroup(parent, name, at);
  auto* viewport = scroll->AddComponent<platform::RectTransform>();
  viewport->sizeDelta = size;
  // An invisible picture at the sorting order of what the list stands on: a finger between the
  // rows then lands on the list, not on the panel's box behind it, and drags it.
  auto* catcher = scroll->AddComponent<platform::Image>();
  catcher->color = {0, 0, 0, 0};
  catcher->sortingOrder = 0;  // nothing drawn below: the rows' own order wins
  for (platform::Transform* t = parent->transform(); t != nullptr; t = t->parent()) {
    if (auto* below = t->gameObject()->GetComponent<platform::Drawable>()) {
      catcher->sortingOrder = below->sortingOrder;
      break;
    }
  }
  list.view = scroll->AddComponent<platform::ScrollView>();
  list.view->hitSize = size;
  list.view->horizontal = false;
  list.view->movementType = movement;
  list.view->viewport = viewport;
  // Clipped from the frame it is made in: the view puts its own mask on only when it starts,
  // a frame later, and a panel opened this frame would show its whole list once.
  scroll->AddComponent<platform::Mask>();
  list.content = AddGroup(scroll, "Content");
  list.contentRect = list.content->AddComponent<platform::RectTransform>();
  list.contentRect->anchorMin = list.contentRect->anchorMax = {0.5f, 1};
  list.contentRect->pivot = {0.5f, 1};
  list.contentRect->sizeDelta = {size.x, 0};
  list.view->content = list.contentRect;
  // At the list's top from the start: a list built hidden is shown before a layout pass places
  // it, and the view's clamp would otherwise push it from where it was built.
  list.contentRect->Apply();
  return list;
}

namespace {

platform::Sprite* BarPart(platform::GameObject* go, const char* frame, platform::Vector2 size,
                          int sortingOrder) {
  auto* sprite = go->AddComponent<platform::Sprite>();
  sprite->SetSprite(platform::SpriteCollection::Get("UICollection"), frame);
  sprite->type = platform::SpriteType::Sliced;
  sprite->dimensions = {size.x * platform::Sprite::kPixelsPerUnit,
                        size.y * platform::Sprite::kPixelsPerUnit};
  sprite->showName = false;
  sprite->sortingOrder = sortingOrder;
  return sprite;
}

}  // namespace

platform::GameObject* AddScrollBar(platform::GameObject* parent, const std::string& name,
                                   platform::Vector3 at, float height, platform::ScrollView* view,
                                   int sortingOrder) {
  constexpr float kWidth = 0.12f;
  const float thumbHeight = std::min(0.9f, height / 3);
  platform::GameObject* bar = AddGroup(parent, name, at);
  BarPart(bar, "scrollBarTrack", {kWidth, height}, sortingOrder);
  platform::GameObject* handle = AddGroup(bar, "Thumb", {0, 0, -0.01f});
  BarPart(handle, "scrollBarHandle", {kWidth, thumbHeight}, sortingOrder + 1);
  auto* thumb = handle->AddComponent<ScrollBarScript>();
  const float travel = (height - thumbHeight) / 2;
  thumb->BottomAndTopY = {-travel, travel};
  thumb->scrollRect = view;
  handle->transform()->SetLocalPosition({0, travel, -0.01f});
  return bar;
}

}  // namespace PanelKit
