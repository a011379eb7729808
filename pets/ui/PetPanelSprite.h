#pragma once
// A picture on a pet panel: a group at `at` holding a sprite drawn with the panels, without its
// name label. It starts as the plain white frame tinted by `color`, so a box or a bar shows its
// colour and its fill before (or without) a picture of its own; a frameless sprite would draw
// its stand-in box, whole and in a colour made from its name.
#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"

namespace pet_ui {

inline platform::Sprite* AddSprite(platform::GameObject* parent, const char* name,
                                   platform::Vector3 at, platform::Vector2 size,
                                   platform::Color color = {1, 1, 1, 1}) {
  platform::GameObject* go = PanelKit::AddGroup(parent, name, at);
  auto* sprite = go->AddComponent<platform::Sprite>();
  sprite->SetSprite(platform::SpriteCollection::Get("UICollection"), "white");
  sprite->size = size;
  sprite->color = color;
  sprite->showName = false;
  sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  return sprite;
}

}  // namespace pet_ui
