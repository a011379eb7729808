#include "pets/PetCustomizationPrefab.h"

#include <array>

#include "pets/PetModel.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"

namespace {

constexpr const char* kCollection = "PetCollection";

platform::Color Mix(const platform::Color& a, const platform::Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

platform::Handle<platform::Sprite> Element(platform::GameObject* parent, const char* name,
                                           const char* frame, platform::Vector2 size,
                                           const platform::Color& tint) {
  platform::GameObject* go = platform::GameObject::Create(name, parent);
  auto* sprite = go->AddComponent<platform::Sprite>();
  sprite->SetSprite(platform::SpriteCollection::Get(kCollection), frame);
  sprite->showName = false;
  sprite->size = size;
  sprite->color = tint;
  return platform::Handle<platform::Sprite>(sprite);
}

// Each pet's elements are the shared pictures in its own colours: the name colour lightened for
// the trail and the attack's claws, a little of it in the blasts and the gold glow left gold.
platform::GameObject* MakeCustomization(PetID id) {
  const PetModel* pets = PetModel::instance();
  const PetInfo* info = pets ? pets->FindPetInfo(id) : nullptr;
  const platform::Color white{1, 1, 1, 1};
  const platform::Color colour = info ? info->nameColor : white;
  platform::GameObject* root =
      platform::GameObject::Create("PetCustomization" + std::string(EnumName(id)));
  auto* c = root->AddComponent<PetCustomizationPrefab>();
  if (info == nullptr) return root;  // an unknown pet keeps the battle pet's own look
  const platform::Color light = Mix(colour, white, 0.45f);
  c->petTrail = Element(root, "PetTrail", "petTrail", {2.0f, 1.1f}, light);
  c->petAttackGO = Element(root, "PetAttack", "petAttack", {1.4f, 1.4f}, light);
  c->bossQTEIndicator =
      Element(root, "BossQTEIndicator", "petBossIndicator", {1.9f, 1.9f}, Mix(colour, white, 0.6f));
  c->blastTint = Mix(colour, white, 0.7f);
  c->hasBlastTint = true;
  c->colorGradA = light;
  c->hasColorGradA = true;
  return root;
}

// A template per catalogue pet.
const bool kRegistered = [] {
  for (const auto& entry : zvEnumEntries_PetID) {
    const PetID id = entry.value;
    if (static_cast<int>(id) <= 0) continue;
    platform::Templates::Register(PetCustomizationPrefab::PathFor(id),
                                  [id](platform::GameObject*) { return MakeCustomization(id); });
  }
  return true;
}();

}  // namespace
