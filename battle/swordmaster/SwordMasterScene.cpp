// The sword master's objects in the play scene, and the templates of his auras and effects.
#include <array>
#include <string>

#include "battle/swordmaster/PlayerAnimationStateHandler.h"
#include "battle/swordmaster/PlayerController.h"
#include "battle/swordmaster/PlayerLWFSprite.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "ui/PlayfieldLayout.h"

using platform::GameObject;
using platform::Sprite;

namespace {

constexpr char kCollection[] = "BattleCollection";
// He stands left of the monster, his feet on the ground.
constexpr float kStandX = -2.4f;
constexpr float kScale = 1.1f;
constexpr int kBodyOrder = 5;
constexpr int kAuraOrder = 4;
constexpr int kFxFrontOrder = 6;
constexpr int kFxBackOrder = 3;
// The movies' descriptions and flags, built-in beside the frame sheets the art draws.
constexpr char kMovies[] = "Assets/Resources/Movies/";

template <typename T>
T* AddMovie(GameObject* go, std::string_view movie, int order) {
  auto* lwf = go->AddComponent<T>();
  std::string folder = kMovies + std::string(movie) + "/";
  lwf->animationBytesAsset = LWFAsset(folder + "Movie.txt");
  lwf->animationFlagsAsset = LWFAsset(folder + "AnimationFlags.txt");
  lwf->trackFlagsAsset = LWFAsset(folder + "TrackFlags.txt");
  lwf->animation()->sortingOrder = order;
  return lwf;
}

Sprite* AddSprite(GameObject* go, std::string_view frame, int order) {
  auto* sprite = go->AddComponent<Sprite>();
  sprite->SetSprite(platform::SpriteCollection::Get(kCollection), frame);
  sprite->showName = false;
  sprite->sortingOrder = order;
  return sprite;
}

platform::Handle<GameObject> Effect(const char* name, GameObject* parent) {
  GameObject* go = GameObject::Create(name, parent);
  go->AddComponent<platform::ParticleSystem>();
  go->SetActive(false);
  return platform::Handle<GameObject>(go);
}

platform::Handle<platform::ParticleSystem> Particles(const char* name, GameObject* parent) {
  auto* particles = GameObject::Create(name, parent)->AddComponent<platform::ParticleSystem>();
  particles->playOnAwake = false;
  return platform::Handle<platform::ParticleSystem>(particles);
}

void AddSwordMaster(platform::Scene&) {
  // Built inactive, so that the controller wakes with its scene objects in place.
  GameObject* root = GameObject::Create("PlayerController");
  root->SetActive(false);
  root->transform()->SetPosition({kStandX, PlayfieldLayout::Get().groundTop(), 0});

  GameObject* body = GameObject::Create("PlayerSprite", root);
  body->transform()->SetLocalScale({kScale, kScale, 1});
  Sprite* sprite = AddSprite(body, "swordMaster", kBodyOrder);
  auto* lwf = AddMovie<PlayerLWFSprite>(body, "SwordMasterMovie", kBodyOrder);
  lwf->sprite = sprite;
  // The effect layers stand on him, in front and behind, and wait for a state's clips.
  auto fxLayer = [&](const char* name, std::string_view movie, int order) {
    GameObject* go = GameObject::Create(name, body);
    auto* layer = AddMovie<LWFSprite>(go, movie, order);
    layer->playOnStart = false;
    return layer;
  };

  auto* handler = root->AddComponent<PlayerAnimationStateHandler>();
  handler->sprite = sprite;
  handler->playerSprite = lwf;
  handler->fxFrontSprite = fxLayer("FxFront", "SwordMasterFxFront", kFxFrontOrder);
  handler->fxBackSprite = fxLayer("FxBack", "SwordMasterFxBack", kFxBackOrder);
  handler->swipeSprite = fxLayer("CritSwipe", "SwordMasterFxFront", kFxFrontOrder);
  auto* controller = root->AddComponent<PlayerController>();
  controller->playerSprite = lwf;
  controller->stateHandler = handler;
  controller->skrPlayerTransform = root->transform();
  controller->frenzyPS = Effect("FrenzyPS", root);
  controller->lightningCritPS = Effect("LightningCritPS", nullptr);
  controller->fireswordPSContainer = Effect("FireSwordPS", root);
  controller->fireDemonPS = Effect("FireDemonPS", root);
  controller->shadowTriangle1 = Effect("ShadowTriangle1", root);
  controller->shadowTriangle2 = Effect("ShadowTriangle2", root);
  controller->shadowTriangle3 = Effect("ShadowTriangle3", root);
  controller->burstSkillPS1 = Effect("BurstSkillPS1", root);
  controller->burstSkillPS2 = Effect("BurstSkillPS2", root);
  controller->shadowClonePS = Particles("ShadowClonePS", root);
  controller->handOfMidasPS = Particles("HandOfMidasPS", root);
  GameObject* marker = GameObject::Create("ClanPlayerAvailable");
  marker->transform()->SetPosition({-3.2f, PlayfieldLayout::Get().groundTop() + 4.0f, 0});
  marker->SetActive(false);
  controller->clanPlayerAvailableMarker = platform::Handle<GameObject>(marker);
  controller->clanPlayerObject = Effect("ClanPlayer", nullptr);
  root->SetActive(true);
}

// An aura: its picture at the sword master's feet, behind him.
GameObject* MakeAura(std::string_view frame, GameObject* parent, std::string name) {
  GameObject* go = GameObject::Create(std::move(name), parent);
  AddSprite(go, frame, kAuraOrder);
  go->transform()->SetLocalScale({kScale, kScale, 1});
  return go;
}

struct AuraArt {
  const char* look;  // an equipment look's member name
  const char* frame;
};
constexpr std::array<AuraArt, 3> kAuras = {
    {{"Aura_Fire", "auraFlame"}, {"Aura_Frost", "auraFrost"}, {"Aura_BlackEnergy", "auraShadow"}}};

const bool kTemplatesRegistered = [] {
  for (const AuraArt& art : kAuras) {
    platform::Templates::Register(
        std::string("Prefabs/AuraPrefabs/") + art.look,
        [art](GameObject* parent) { return MakeAura(art.frame, parent, art.look); });
  }
  // The Deadly Strike burst fades on its own.
  for (const char* path :
       {"Prefabs/SkillEffects/CritAura", "Prefabs/SkillEffects/CritAuraUpgraded"}) {
    platform::Templates::Register(path, [](GameObject* parent) {
      GameObject* go = MakeAura("critAura", parent, "CritAura");
      GameObject::Destroy(go, 1.0f);
      return go;
    });
  }
  for (const char* path :
       {"Prefabs/SkillTree/ForbiddenContract/ForbiddenContractPS",
        "Prefabs/SkillTree/ForbiddenContract/ForbiddenContractPSTerrifyingPactVariant",
        "Prefabs/SkillTree/RoyalContract/RoyalContractPS",
        "Prefabs/SkillTree/RoyalContract/RoyalContractPSTerrifyingPactVariant"}) {
    std::string name = std::string(path).substr(std::string_view(path).rfind('/') + 1);
    platform::Templates::Register(path, [name](GameObject* parent) {
      GameObject* go = GameObject::Create(name, parent);
      go->AddComponent<platform::ParticleSystem>()->playOnAwake = true;
      return go;
    });
  }
  return true;
}();

}  // namespace

// The sword master stands on the background's ground, reads the player model and the bonus engine
// in his Awake and Start, and his events are heard by later battle parts. The spell buttons come
// before him (declared there).
SKYREND_SCENE_FACTORY(PlayScene, SceneOrder::After("BattleBackground", "BonusModel", "PlayerModel"),
                      PlayerController, AddSwordMaster);
