/*
 * Builds a slider out of a track, a fill bar and a round handle, and keeps the bar in step with
 * the value. The platform slider owns the value and moves the handle through its anchors; SyncFill
 * copies the value to the bar at creation, at Start and in each LateUpdate. Because the bar polls
 * instead of listening for changes, a value set without notification reaches it too.
 */
#include "ui/PanelSlider.h"

#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/ui/RectTransform.h"
#include "ui/PanelTemplates.h"

namespace {

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

constexpr const char* kUiCollection = "UICollection";

GameObject* Child(GameObject* parent, const std::string& name, Vector3 position) {
  GameObject* child = GameObject::Create(name, parent);
  if (parent) child->SetLayer(parent->layer());
  child->transform()->SetLocalPosition(position);
  return child;
}

// The parts share one sorting order, so the small z steps given in Create are what set them apart
// in depth.
platform::Sprite* Art(GameObject* object, const char* frame, Vector2 size, platform::Color tint) {
  auto* sprite = object->AddComponent<platform::Sprite>();
  sprite->SetSprite(platform::SpriteCollection::Get(kUiCollection), frame);
  sprite->size = size;
  sprite->color = tint;
  sprite->showName = false;
  sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  return sprite;
}

}  // namespace

PanelSlider* PanelSlider::Create(GameObject* parent, const std::string& name, Vector3 position,
                                 Vector2 size, platform::Color fillTint) {
  GameObject* go = Child(parent, name, position);
  auto* track = go->AddComponent<platform::RectTransform>();
  track->sizeDelta = size;
  track->anchoredPosition = {position.x, position.y};
  platform::Sprite* back = Art(go, "toggleTrack", size, {1, 1, 1, 1});
  back->type = platform::SpriteType::Sliced;
  // A sliced sprite takes its dimensions in pixels, hence the conversion from units.
  back->dimensions = {size.x * platform::Sprite::kPixelsPerUnit,
                      size.y * platform::Sprite::kPixelsPerUnit};
  auto* slider = go->AddComponent<platform::Slider>();
  slider->minValue = 0;
  slider->maxValue = 1;
  // A finger a little above or below the track still takes it.
  slider->hitSize = {size.x, size.y * 2};
  // The bar inside the track's rim, filled from the left.
  const Vector2 inner{size.x - size.y * 0.4f, size.y * 0.6f};
  // For a 4 x 0.5 track the bar is 4 - 0.2 = 3.8 wide and 0.3 high, which leaves a rim of 0.1 on
  // each side.
  GameObject* bar = Child(go, "Fill", {0, 0, -0.01f});
  platform::Sprite* fill = Art(bar, "white", inner, fillTint);
  fill->type = platform::SpriteType::Filled;
  fill->fillMethod = platform::FillMethod::Horizontal;
  fill->fillOrigin = platform::FillOrigin::Left;
  // The handle rides on the track's rectangle: the slider moves its anchors to the value.
  GameObject* knob = Child(go, "Handle", {0, 0, -0.02f});
  auto* handleRect = knob->AddComponent<platform::RectTransform>();
  // Both anchors start at the left end, halfway up. The handle is 1.6 track heights across, so 0.8
  // on a track 0.5 high.
  handleRect->anchorMin = {0, 0.5f};
  handleRect->anchorMax = {0, 0.5f};
  handleRect->sizeDelta = {size.y * 1.6f, 0};
  Art(knob, "circle", {size.y * 1.6f, size.y * 1.6f}, {1, 1, 1, 1});
  slider->handleRect = handleRect;
  auto* script = go->AddComponent<PanelSlider>();
  // Both handles must be set before SyncFill, which does nothing while either is empty.
  script->slider = slider;
  script->fill = fill;
  script->SyncFill();
  return script;
}

// Uses the normalised value, so the bar's share would stay right if minValue or maxValue were
// changed.
void PanelSlider::SyncFill() {
  const platform::Slider* s = slider.Get();
  if (platform::Sprite* bar = fill.Get(); s && bar) bar->fillAmount = s->normalizedValue();
}
