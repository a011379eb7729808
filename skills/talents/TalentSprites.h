#pragma once
// The talents' battlefield pieces draw from one collection; this makes one of its looks as a
// child object. Scene-building code only.
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Vector3.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"

namespace talent_sprites {

inline constexpr char kCollection[] = "TalentsCollection";

inline platform::Sprite* Look(platform::GameObject* parent, const char* name,
                              std::string_view frame, int order, platform::Vector2 size) {
  platform::GameObject* go = platform::GameObject::Create(name, parent);
  platform::Sprite* sprite = go->AddComponent<platform::Sprite>();
  sprite->SetSprite(platform::SpriteCollection::Get(kCollection), frame);
  sprite->showName = false;
  sprite->size = size;
  sprite->sortingOrder = order;
  return sprite;
}

}  // namespace talent_sprites
