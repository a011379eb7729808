#include "clan/battlefield/ClanMemberFigure.h"

#include <cctype>

#include "battle/swordmaster/PlayerLWFSprite.h"
#include "foundation/EnumNames.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Drawable.h"
#include "platform/io/Templates.h"
#include "ui/ZVToolTransform.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/net/Json.h"

namespace {

constexpr const char* kBodyCollection = "BattleCollection";
constexpr const char* kLooksCollection = "EquipmentCollection";
// His movie's figure stands this tall, feet at its origin, before it is scaled.
constexpr float kMovieFigureHeight = 3.0f;

// Where each look sits on a figure one unit tall, and its size. The aura stands behind the suit
// his movie wears at +0.01, so that a figure drawn on one order (on a panel) keeps it behind him.
struct Place {
  platform::Vector3 at;
  float size;
};
constexpr std::array<Place, 4> kPlaces = {{{{0, -0.05f, 0.02f}, 0.95f},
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

// His movie's figure (still picture, movie and worn parts of its own) standing `height` tall with
// its middle at the root, every part drawn at `order`; null without the figure's template.
PlayerLWFSprite* AddMovieFigure(platform::GameObject* root, float height, int order) {
  if (!platform::Templates::Has(PlayerLWFSprite::kFigureTemplate)) return nullptr;
  platform::GameObject* go = platform::Templates::Instantiate(PlayerLWFSprite::kFigureTemplate, root);
  auto* lwf = go ? go->GetComponent<PlayerLWFSprite>() : nullptr;
  if (lwf == nullptr) {
    if (go) platform::GameObject::Destroy(go);
    return nullptr;
  }
  const float scale = height / kMovieFigureHeight;
  go->transform()->SetLocalPosition({0, -height / 2, 0});
  go->transform()->SetLocalScale({scale, scale, 1});
  ZVTool::SetLayerRecursively(go, root->layer());
  for (platform::Drawable* d : go->GetComponentsInChildren<platform::Drawable>(true)) d->sortingOrder = order;
  return lwf;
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
    if (PlayerLWFSprite* figure = movie.Get(); figure && i > 0) {
      const auto category = ParseEnum<EquipmentCategory>(kCategories[i], false, false, EquipmentCategory::None);
      // A look of another category is no look of this one.
      const EquipmentID id = look.starts_with(kCategories[i])
                                 ? ParseEnum<EquipmentID>(look, false, false, EquipmentID::None)
                                 : EquipmentID::None;
      if (id == EquipmentID::None || id == EquipmentID::Bad) {
        figure->SetDefaultEquipment(category);
      } else {
        figure->SetEquipment(category, id);
      }
    }
    platform::Sprite* sprite = looks[i].Get();
    if (!sprite) continue;
    sprite->SetSprite(set, look);
    // The aura is a glow behind him, not a plate; one who wears none has none.
    if (i == 0) {
      sprite->SetColor({1, 1, 1, 0.45f});
      sprite->SetEnabled(look != "AuraDefault");
    }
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
  if (PlayerLWFSprite* lwf = AddMovieFigure(root, height, sortingOrder + 1)) {
    figure->movie = lwf;
    figure->body = lwf->sprite;
  } else {
    platform::Sprite* bodySprite = add("Body", {0, 0, 0}, {0.66f, 1.0f}, sortingOrder + 1);
    bodySprite->SetSprite(platform::SpriteCollection::Get(kBodyCollection), "swordMaster");
    figure->body = bodySprite;
  }
  // With the movie only the aura is an icon (a glow behind him); the rest are his parts.
  const size_t icons = figure->movie.Get() ? 1 : kCategories.size();
  for (size_t i = 0; i < icons; ++i) {
    const Place& place = kPlaces[i];
    figure->looks[i] = add(kCategories[i], place.at, {place.size, place.size},
                           sortingOrder + (i == 0 ? 0 : 2));
  }
  figure->Dress(platform::Json::object());
  return figure;
}
