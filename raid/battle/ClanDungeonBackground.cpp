#include "raid/battle/ClanDungeonBackground.h"

#include <string>

#include "foundation/EnumNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "raid/RaidAreaModel.h"
#include "raid/RaidEnemyTypes.h"

void ClanDungeonBackground::Init() {
  for (const ObjectConfig& config : objectConfigs) {
    if (platform::GameObject* go = config.go.Get()) go->transform()->SetPosition(config.pos);
  }
}

namespace {

// Drawn under the lord and everything the cards add.
constexpr int kBackgroundOrder = -100;
// The fight's view on the tallest phone the layout takes, before the fight's 1.06 scale.
constexpr platform::Vector2 kBackgroundSize{11.0f, 20.0f};
constexpr char kCollection[] = "RaidAreaCollection";
// The torches at the screen's sides, in front of the picture, at the height of the lord's chest.
constexpr platform::Vector2 kTorchSize{0.9f, 2.25f};
constexpr platform::Vector3 kTorchPlaces[] = {{-4.65f, 1.4f, -0.5f}, {4.65f, 1.4f, -0.5f}};

platform::Sprite* AddPicture(platform::GameObject* go, const std::string& name,
                             platform::Vector2 size) {
  auto* sprite = go->AddComponent<platform::Sprite>();
  if (!sprite->SetTexture(name))
    sprite->SetSprite(platform::SpriteCollection::Get(kCollection), name);
  sprite->size = size;
  sprite->showName = false;
  sprite->sortingOrder = kBackgroundOrder;
  return sprite;
}

// Each area's background: its own picture over the view and its two torches. The fight grows the
// picture to cover the screen's edges; the torches are pinned where the template puts them in
// the world, so they stay at the sides.
platform::GameObject* BuildAreaBackground(RaidArea area, platform::GameObject* parent) {
  const std::string name = "Raid" + std::string(EnumName(area));
  platform::GameObject* root = platform::GameObject::Create(name + "BG", parent);
  auto* background = root->AddComponent<ClanDungeonBackground>();
  AddPicture(platform::GameObject::Create("Landscape", root), name + "BG", kBackgroundSize);
  const platform::Vector3 origin = parent ? parent->transform()->position() : platform::Vector3{};
  int side = 0;
  for (const platform::Vector3& place : kTorchPlaces) {
    platform::GameObject* torch =
        platform::GameObject::Create(side++ == 0 ? "LeftTorch" : "RightTorch", root);
    torch->transform()->SetLocalPosition(place);
    AddPicture(torch, name + "Torch", kTorchSize);
    background->objectConfigs.push_back(
        {platform::Handle<platform::GameObject>(torch), origin + place});
  }
  return root;
}

const bool kRegistered = [] {
  for (RaidArea area : {RaidArea::Area1, RaidArea::Area2, RaidArea::Area3, RaidArea::Area4, RaidArea::AreaSpecial1,
                        RaidArea::AreaGlobalBoss, RaidArea::AreaPractice}) {
    platform::Templates::Register(RaidAreaModel::GetRaidAreaBackgroundPath(area),
                                  [area](platform::GameObject* parent) { return BuildAreaBackground(area, parent); });
  }
  return true;
}();

}  // namespace
