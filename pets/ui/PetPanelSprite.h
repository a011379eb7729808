#pragma once
// A picture on a pet panel: a group at `at` holding a sprite drawn with the panels, without its
// name label.
#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"

namespace pet_ui {

inline platform::Sprite* AddSprite(platform::GameObject* parent, const char* name,
                                   platform::Vector3 at, platform::Vector2 size,
                                   platform::Color color = {1, 1, 1, 1}) {
  platform::GameObject* go = PanelKit::AddGroup(parent, name, at);
  auto* sprite = go->AddComponent<platform::Sprite>();
  sprite->size = size;
  sprite->color = color;
  sprite->showName = false;
  sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  return sprite;
}

}  // namespace pet_ui
