// The special monsters' and quick-time events' objects in the play scene, and the short bursts
// shown where a special monster dies.
#include <string>

#include "battle/specials/HaystGorakScript.h"
#include "battle/specials/KratosGorakScript.h"
#include "battle/specials/MegaBombGorakScript.h"
#include "battle/specials/QTEController.h"
#include "battle/specials/RadeduvozeGorakScript.h"
#include "battle/specials/SpecialGorakController.h"
#include "battle/specials/SpecialGorakModel.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/io/Templates.h"

using platform::GameObject;

namespace {

constexpr float kEffectSeconds = 1.2f;

GameObject* MakeDefeatBurst(const char* name, platform::Color colour, GameObject* parent) {
  GameObject* go = GameObject::Create(name, parent);
  auto* burst = go->AddComponent<platform::ParticleSystem>();
  burst->emitter.loop = false;
  burst->emitter.burstCount = 24;
  burst->emitter.maxParticles = 32;
  burst->emitter.speed = 3.0f;
  burst->emitter.size = 0.22f;
  burst->emitter.lifetime = 0.8f;
  burst->emitter.color = colour;
  burst->sortingOrder = 40;
  burst->playOnAwake = true;
  GameObject::Destroy(go, kEffectSeconds);
  return go;
}

struct DefeatEffect {
  const char* path;
  platform::Color colour;
};
const DefeatEffect kDefeatEffects[] = {
    {"Prefabs/SpecialGorakDefeat/Radeduvoze", {1.0f, 0.84f, 0.25f, 1}},
    {"Prefabs/SpecialGorakDefeat/Hayst", {1.0f, 0.95f, 0.35f, 1}},
    {"Prefabs/SpecialGorakDefeat/Kratos", {0.95f, 0.3f, 0.25f, 1}},
    {"Prefabs/SpecialGorakDefeat/MegaBomb", {0.55f, 0.55f, 0.75f, 1}},
};

const bool kTemplatesRegistered = [] {
  for (const DefeatEffect& effect : kDefeatEffects) {
    platform::Templates::Register(effect.path, [&effect](GameObject* parent) {
      return MakeDefeatBurst("SpecialGorakDefeat", effect.colour, parent);
    });
  }
  return true;
}();

template <typename Kind>
platform::Handle<SpecialGorakScript> AddKind(const char* name, int effect, GameObject* parent) {
  Kind* kind = GameObject::Create(name, parent)->AddComponent<Kind>();
  kind->defeatPS = kDefeatEffects[effect].path;
  return platform::Handle<SpecialGorakScript>(kind);
}

void AddSpecialGoraks(platform::Scene&) {
  GameObject* root = GameObject::Create("SpecialGoraks");
  auto* model = root->AddComponent<SpecialGorakModel>();
  root->AddComponent<SpecialGorakController>();
  // The order of the spawn rolls: the rarer, stronger kinds first, the treasure monster last.
  model->specialMonsters = {AddKind<KratosGorakScript>("Kratos", 2, root),
                            AddKind<HaystGorakScript>("Hayst", 1, root),
                            AddKind<MegaBombGorakScript>("MegaBomb", 3, root),
                            AddKind<RadeduvozeGorakScript>("Radeduvoze", 0, root)};
}

void AddQuickTimeEvents(platform::Scene&) {
  GameObject* root = GameObject::Create("QuickTimeEvents");
  root->AddComponent<QTEModel>();
  root->AddComponent<QTEController>();
}

}  // namespace

// Follow the bonus engine and the player model, whose totals and best stage they read, and post
// bonuses from their Awake on; after the coin icon, where they have always come.
SKYREND_SCENE_FACTORY(PlayScene, SceneOrder::After("BonusModel", "PlayerModel", "CoinHUDScript"),
                      SpecialGoraks, AddSpecialGoraks);
// Read their document and follow the load chain; they need only the bonus engine awake. After the
// special monsters, where they have always come.
SKYREND_SCENE_FACTORY(PlayScene, SceneOrder::After("BonusModel", "SpecialGoraks"), QuickTimeEvents,
                      AddQuickTimeEvents);
