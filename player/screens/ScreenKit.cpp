/*
 * Builds the screens' objects from two bases: Child, which makes a positioned object on its
 * parent's layer, and Box, which puts a tinted sprite on an object. Frame goes through Sliced, and
 * Sliced through Box, while HitArea and Text hang a Child and add their component to it. Row
 * stands apart, since it places itself by rectangle anchors. Each builder returns a plain pointer
 * to what it made, so the caller can adjust it further.
 */
#include "player/screens/ScreenKit.h"

#include "platform/gfx/Drawable.h"

#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/RichTextLabel.h"

namespace ScreenKit {

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

namespace {
void InheritLayer(GameObject* child, GameObject* parent) {
  // With no parent the new object keeps the layer it was created with.
  if (parent) child->SetLayer(parent->layer());
}
}  // namespace

GameObject* Child(GameObject* parent, const std::string& name, Vector3 local) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(local);
  InheritLayer(go, parent);
  return go;
}

GameObject* Row(GameObject* parent, const std::string& name, float top, Vector2 size) {
  GameObject* go = GameObject::Create(name, parent);
  InheritLayer(go, parent);
  auto* rect = go->AddComponent<platform::RectTransform>();
  rect->anchorMin = rect->anchorMax = {0.5f, 1};
  rect->pivot = {0.5f, 0.5f};
  rect->sizeDelta = size;
  // The pivot is the row's centre, so half the height is added: top 2 and height 1 give y -2.5,
  // with the upper edge at -2.
  rect->anchoredPosition = {0, -top - size.y / 2};
  return go;
}

platform::Sprite* Frame(GameObject* go, const char* frame, Vector2 size) {
  return Sliced(go, "HUDCollection", frame, size, {0.5f, 0.5f});
}

platform::Sprite* Box(GameObject* go, const char* collection, const char* frame, Vector2 size,
                      platform::Color tint) {
  auto* sprite = go->AddComponent<platform::Sprite>();
  sprite->SetSprite(platform::SpriteCollection::Get(collection), frame);
  sprite->size = size;
  sprite->color = tint;
  sprite->showName = false;
  return sprite;
}

platform::Sprite* Sliced(GameObject* go, const char* collection, const char* frame, Vector2 size,
                         Vector2 anchor) {
  // The extent goes into dimensions, in pixels, so Box gets a zero size.
  platform::Sprite* sprite = Box(go, collection, frame, {0, 0}, platform::Color::White());
  sprite->type = platform::SpriteType::Sliced;
  sprite->dimensions = {size.x * platform::Sprite::kPixelsPerUnit,
                        size.y * platform::Sprite::kPixelsPerUnit};
  sprite->anchor = anchor;
  return sprite;
}

platform::Button* HitArea(GameObject* go, Vector2 size, Vector2 offset) {
  GameObject* area = Child(go, "HitArea", {offset.x, offset.y, 0});
  // A touch ranks widgets by their pictures' order: a clear box in the order of what the area
  // sits on keeps it over the panel it lies on (with none it ranked under the panel's box).
  int order = 0;
  // The nearest drawable counts, from go itself upwards; with none the order stays 0. It is copied
  // once, so the sortingOrder of what lies beneath must be set before the call.
  for (platform::Transform* t = go->transform(); t != nullptr; t = t->parent()) {
    if (auto* drawn = t->gameObject()->GetComponent<platform::Drawable>()) {
      order = drawn->sortingOrder;
      break;
    }
  }
  auto* clear = area->AddComponent<platform::Sprite>();
  clear->size = size;
  clear->color = {0, 0, 0, 0};
  clear->showName = false;
  clear->sortingOrder = order;
  auto* button = area->AddComponent<platform::Button>();
  button->hitSize = size;
  return button;
}

RichTextLabel* Text(GameObject* parent, const std::string& name, Vector3 local, Vector2 size,
                    float fontSize, platform::TextAnchor alignment) {
  GameObject* go = Child(parent, name, local);
  auto* text = go->AddComponent<RichTextLabel>();
  platform::Label* label = text->label();
  label->size = size;
  label->fontSize = fontSize;
  label->alignment = alignment;
  label->enableAutoSizing = true;
  // Long text shrinks to half size at the least: a font of 0.3 goes down to 0.15.
  label->fontSizeMin = fontSize * 0.5f;
  label->fontSizeMax = fontSize;
  return text;
}

}  // namespace ScreenKit
