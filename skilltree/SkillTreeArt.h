#pragma once
// The skill tree's own art: talent icons, branch tabs and banners, item borders and links, the
// skill point pickup and the build guide pages, drawn into one collection at build time.
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Vector3.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"

namespace SkillTreeArt {

inline constexpr char kCollection[] = "SkillTreeCollection";

// One of its looks as a child object. Scene-building code only.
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

}  // namespace SkillTreeArt
