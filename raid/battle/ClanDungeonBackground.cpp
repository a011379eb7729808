#include "raid/battle/ClanDungeonBackground.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

void ClanDungeonBackground::Init() {
  for (const ObjectConfig& config : objectConfigs) {
    if (platform::GameObject* go = config.go.Get()) go->transform()->SetPosition(config.pos);
  }
}
