#include "clan/battlefield/ClanMemberFigure.h"

#include <cctype>

#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/net/Json.h"

namespace {

constexpr const char* kBodyCollection = "BattleCollection";
constexpr const char* kLooksCollection = "EquipmentCollection";

// Where each look sits on a figure one unit tall, and its size.
struct Place {
  platform::Vector3 at;
  float size;
};
constexpr std::array<Place, 4> kPlaces = {{{{0, -0.05f, 0.01f}, 0.95f},
                                           {{0, -0.08f, -0.01f}, 0.34f},
                                           {{0, 0.36f, -0.02f}, 0.3f},
                                           {{0.3f, 0.02f, -0.03f}, 0.3f}}};

bool PlainName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  }
  return true;
}

}  // namespace

void ClanMemberFigure::Dress(const platform::Json& equipment) {
  platform::SpriteCollection* set = platform::SpriteCollection::Get(kLooksCollection);
  for (size_t i = 0; i < kCategories.size(); ++i) {
    std::string look = std::string(kCategories[i]) + "Default";
    if (equipment.is_object()) {
      auto it = equipment.find(kCategories[i]);
      if (it != equipment.end() && it->is_string() && PlainName(it->get<std::string>())) {
        look = it->get<std::string>();
      }
    }
    worn_[i] = look;
    platform::Sprite* sprite = looks[i].Get();
    if (!sprite) continue;
    sprite->SetSprite(set, look);
    // The aura is a glow behind him, not a plate.
    if (i == 0) sprite->SetColor({1, 1, 1, 0.45f});
  }
}

std::string ClanMemberFigure::Look(const std::string& category) const {
  for (size_t i = 0; i < kCategories.size(); ++i) {
    if (category == kCategories[i]) return worn_[i];
  }
  return {};
}

ClanMemberFigure* ClanMemberFigure::Build(platform::GameObject* parent, platform::Vector3 at,
                                          float height, int sortingOrder) {
  platform::GameObject* root = platform::GameObject::Create("ClanMemberFigure", parent);
  if (parent) root->SetLayer(parent->layer());
  root->transform()->SetLocalPosition(at);
  auto* figure = root->AddComponent<ClanMemberFigure>();
  auto add = [&](const std::string& name, platform::Vector3 where, platform::Vector2 size, int order) {
    platform::GameObject* go = platform::GameObject::Create(name, root);
    go->SetLayer(root->layer());
    go->transform()->SetLocalPosition({where.x * height, where.y * height, where.z});
    auto* sprite = go->AddComponent<platform::Sprite>();
    sprite->size = {size.x * height, size.y * height};
    sprite->showName = false;
    sprite->sortingOrder = order;
    return sprite;
  };
  platform::Sprite* bodySprite = add("Body", {0, 0, 0}, {0.66f, 1.0f}, sortingOrder + 1);
  bodySprite->SetSprite(platform::SpriteCollection::Get(kBodyCollection), "swordMaster");
  figure->body = bodySprite;
  for (size_t i = 0; i < kCategories.size(); ++i) {
    const Place& place = kPlaces[i];
    figure->looks[i] = add(kCategories[i], place.at, {place.size, place.size},
                           sortingOrder + (i == 0 ? 0 : 2));
  }
  figure->Dress(platform::Json::object());
  return figure;
}
