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

// Each area's background: the area's landscape (the picture its level slots show) over the view.
platform::GameObject* BuildAreaBackground(RaidArea area, platform::GameObject* parent) {
  platform::GameObject* root = platform::GameObject::Create("Raid" + std::string(EnumName(area)) + "BG", parent);
  root->AddComponent<ClanDungeonBackground>();
  platform::GameObject* picture = platform::GameObject::Create("Landscape", root);
  auto* sprite = picture->AddComponent<platform::Sprite>();
  sprite->SetSprite(platform::SpriteCollection::Get("RaidMasterTierCollection"), std::string(EnumName(area)) + "_1");
  sprite->size = kBackgroundSize;
  sprite->showName = false;
  sprite->sortingOrder = kBackgroundOrder;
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
