// The sword master's objects in the play scene, and the templates of his auras and effects.
#include <array>
#include <memory>
#include <string>
#include <tuple>

#include "battle/swordmaster/DungeonPlayerAnimationStateHandler.h"
#include "battle/swordmaster/PlayerAnimationStateHandler.h"
#include "battle/swordmaster/PlayerController.h"
#include "battle/swordmaster/PlayerLWFSprite.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteAnimator.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "presentation/LWFPartObject.h"
#include "presentation/DisplayComponents.h"
#include "presentation/LoopingEffects.h"
#include "presentation/MotionComponents.h"
#include "presentation/RecyclableLWFWrapper.h"
#include "presentation/ZVtk2dSpriteAnimator.h"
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
// A few crits can flash at once; the oldest gives way to a new one past that.
constexpr int kCritSwipes = 4;
constexpr const char* kCritSwipeTemplate = DungeonPlayerAnimationStateHandler::kSwipeTemplate;
constexpr const char* kSlashMovie = "SwordMasterSlash";
constexpr char kPartFlags[] = "Movies/SwordMasterMovie/PartFlags";
// The golem, two pairs of orbs, a clone's puff and a golem still leaving can all be out at once.
constexpr int kLayerEffects = 6;
constexpr char kFxFrontTemplate[] = "Prefabs/SwordMaster/FxFrontEffect";
constexpr char kFxBackTemplate[] = "Prefabs/SwordMaster/FxBackEffect";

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

// What he wears, each part on the movie's frame: the suit behind his body, the hat and the
// weapon in front of it.
void AddWornParts(GameObject* body, PlayerLWFSprite* lwf) {
  constexpr std::array<float, 3> kDepths = {-0.01f, -0.01f, 0.01f};
  for (size_t i = 0; i < PlayerLWFSprite::kPartSlots.size(); ++i) {
    const EquipmentCategory slot = PlayerLWFSprite::kPartSlots[i];
    GameObject* go = GameObject::Create(std::string(EnumName(slot)), body);
    auto* picture = go->AddComponent<Sprite>();
    picture->SetCollection(platform::SpriteCollection::Get(PlayerLWFSprite::kPartsCollection));
    picture->showName = false;
    picture->sortingOrder = kBodyOrder;
    picture->SetEnabled(false);
    auto* follow = go->AddComponent<LWFPartObject>();
    follow->movie = platform::Handle<LWFSprite>(lwf);
    follow->partFlagsPath = kPartFlags;
    follow->part = std::string(EnumName(slot));
    follow->depth = kDepths[i];
    follow->sprite = picture;
    lwf->parts[i] = picture;
  }
}

// His figure: the still picture, the movie and what he wears.
PlayerLWFSprite* MakeFigure(GameObject* parent) {
  GameObject* body = GameObject::Create("PlayerSprite", parent);
  body->transform()->SetLocalScale({kScale, kScale, 1});
  Sprite* sprite = AddSprite(body, "swordMaster", kBodyOrder);
  auto* lwf = AddMovie<PlayerLWFSprite>(body, "SwordMasterMovie", kBodyOrder);
  lwf->sprite = sprite;
  AddWornParts(body, lwf);
  return lwf;
}

void AddSwordMaster(platform::Scene&) {
  // Built inactive, so that the controller wakes with its scene objects in place.
  GameObject* root = GameObject::Create("PlayerController");
  root->SetActive(false);
  root->transform()->SetPosition({kStandX, PlayfieldLayout::Get().groundTop(), 0});

  PlayerLWFSprite* lwf = MakeFigure(root);
  GameObject* body = lwf->gameObject();
  Sprite* sprite = lwf->sprite;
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
  auto* swipes = GameObject::Create("CritSwipes", body)->AddComponent<LWFQueue>();
  swipes->objectCount = kCritSwipes;
  swipes->objectContainer = body;
  swipes->spawnTemplate = kCritSwipeTemplate;
  handler->swipesQueue = swipes;
  // The pools of effects on each layer stand where the layers stand, on him.
  auto layerPool = [&](const char* name, const char* effectTemplate) {
    auto* pool = GameObject::Create(name, body)->AddComponent<LWFQueue>();
    pool->objectCount = kLayerEffects;
    pool->objectContainer = body;
    pool->spawnTemplate = effectTemplate;
    return pool;
  };
  handler->fxFrontQueue = layerPool("FxFrontEffects", kFxFrontTemplate);
  handler->fxBackQueue = layerPool("FxBackEffects", kFxBackTemplate);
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
  // The offensive's invitation stands on the ground where the clanmate will land, between the
  // sword master and the monster: higher up, the HUD's stat buttons lay over it on a phone and
  // took the finger that answered it.
  GameObject* marker = GameObject::Create("ClanPlayerAvailable");
  marker->transform()->SetPosition({-1.3f, PlayfieldLayout::Get().groundTop() + 0.75f, 0});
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

// Every aura look: one of the drawn aura styles, looping through its frames on a frame animator,
// tinted with the look's own colour. The fire knight's also carries two particle wings.
constexpr int kAuraStyles = 4;
constexpr int kAuraFrames = 4;
constexpr float kAuraFps = 8;
constexpr int kMusicBars = 5;
constexpr std::array<platform::Color, 11> kAuraColours = {{{0.84f, 0.27f, 0.24f, 1},
                                                           {0.93f, 0.57f, 0.17f, 1},
                                                           {0.43f, 0.73f, 0.28f, 1},
                                                           {0.20f, 0.66f, 0.55f, 1},
                                                           {0.24f, 0.59f, 0.86f, 1},
                                                           {0.34f, 0.38f, 0.83f, 1},
                                                           {0.59f, 0.34f, 0.81f, 1},
                                                           {0.83f, 0.33f, 0.67f, 1},
                                                           {0.59f, 0.43f, 0.27f, 1},
                                                           {0.47f, 0.51f, 0.57f, 1},
                                                           {0.16f, 0.44f, 0.38f, 1}}};
#define SKYREND_LOOK_NAME(name, value) {#name, value},
struct LookName {
  const char* name;
  int value;
};
constexpr LookName kLooks[] = {EQUIPMENT_ID_MEMBERS(SKYREND_LOOK_NAME)};
#undef SKYREND_LOOK_NAME

std::shared_ptr<const platform::SpriteAnimationLibrary> AuraLoops() {
  static const auto library = [] {
    auto made = std::make_shared<platform::SpriteAnimationLibrary>();
    for (int style = 0; style < kAuraStyles; ++style) {
      platform::SpriteAnimationClip clip;
      clip.name = "AuraLoop" + std::to_string(style);
      clip.fps = kAuraFps;
      clip.wrapMode = platform::SpriteAnimationClip::WrapMode::Loop;
      for (int frame = 0; frame < kAuraFrames; ++frame) {
        clip.frames.push_back(
            {"auraStyle" + std::to_string(style) + "_" + std::to_string(frame), false, {}});
      }
      made->clips.push_back(std::move(clip));
    }
    return std::shared_ptr<const platform::SpriteAnimationLibrary>(std::move(made));
  }();
  return library;
}

// The music bar's levels as one clip, a frame per level; the bar holds it frozen on its level.
std::shared_ptr<const platform::SpriteAnimationLibrary> MusicLevels() {
  static const auto library = [] {
    auto made = std::make_shared<platform::SpriteAnimationLibrary>();
    platform::SpriteAnimationClip clip;
    clip.name = std::string(Aura_MusicLevelsScript::kState);
    for (int level = 0; level <= 10; ++level) {
      clip.frames.push_back({"auraMusicBar_" + std::to_string(level), false, {}});
    }
    made->clips.push_back(std::move(clip));
    return std::shared_ptr<const platform::SpriteAnimationLibrary>(std::move(made));
  }();
  return library;
}

GameObject* MakeLookAura(const LookName& look, GameObject* parent) {
  const int style = look.value % kAuraStyles;
  GameObject* go = GameObject::Create(look.name, parent);
  auto* sprite = go->AddComponent<Sprite>();
  sprite->SetCollection(platform::SpriteCollection::Get(PlayerLWFSprite::kPartsCollection));
  sprite->SetSprite("auraStyle" + std::to_string(style) + "_0");
  sprite->showName = false;
  sprite->sortingOrder = kAuraOrder;
  sprite->SetColor(kAuraColours[static_cast<size_t>(look.value / kAuraStyles) %
                                kAuraColours.size()]);
  go->transform()->SetLocalScale({kScale, kScale, 1});
  auto* frames = go->AddComponent<platform::SpriteAnimator>();
  auto* animator = go->AddComponent<ZVtk2dSpriteAnimator>();
  animator->animator = frames;
  animator->SetLibrary(AuraLoops());
  animator->Play("AuraLoop" + std::to_string(style));
  if (std::string_view(look.name) == "Aura_Rockstar") {
    // Music bars round his feet, jumping to a beat.
    go->AddComponent<Aura_MusicControllerScript>();
    for (int i = 0; i < kMusicBars; ++i) {
      GameObject* child = GameObject::Create("MusicBar" + std::to_string(i), go);
      child->transform()->SetLocalPosition({(static_cast<float>(i) - 2) * 0.35f, 0.05f, 0});
      auto* bar = child->AddComponent<Sprite>();
      bar->SetCollection(platform::SpriteCollection::Get(PlayerLWFSprite::kPartsCollection));
      bar->SetSprite("auraMusicBar_0");
      bar->showName = false;
      bar->sortingOrder = kAuraOrder;
      bar->SetColor(sprite->GetColor());
      auto* levels = child->AddComponent<platform::SpriteAnimator>();
      levels->library = MusicLevels();
      child->AddComponent<Aura_MusicLevelsScript>()->MusicBars = levels;
    }
  }
  if (std::string_view(look.name) == "Aura_Orbs") {
    // Two orbs swinging round him, one each way.
    for (bool invert : {false, true}) {
      GameObject* child = GameObject::Create(invert ? "OrbLeft" : "OrbRight", go);
      child->transform()->SetLocalPosition({0, 1.2f, 0});
      child->AddComponent<platform::ParticleSystem>()->playOnAwake = true;
      auto* spiral = child->AddComponent<AuraSpiralScript>();
      spiral->spiralWidth = 0.9f;
      spiral->spiralSpeed = 2;
      spiral->particleScale = 0.12f;
      spiral->invertX = invert;
    }
  }
  if (std::string_view(look.name) == "Aura_StageLights") {
    // Two spotlights leaning in over him, each cycling through the stage's colours.
    for (bool left : {true, false}) {
      GameObject* child = GameObject::Create(left ? "BeamLeft" : "BeamRight", go);
      child->transform()->SetLocalPosition({left ? -0.55f : 0.55f, 1.6f, 0.01f});
      child->transform()->SetLocalEulerAngles({0, 0, left ? -14.0f : 14.0f});
      auto* beam = child->AddComponent<Sprite>();
      beam->SetSprite(platform::SpriteCollection::Get("UICollection"), "white");
      beam->size = {0.45f, 3.2f};
      beam->showName = false;
      beam->sortingOrder = kAuraOrder;
      auto* colours = child->AddComponent<StageLightsBeamScript>();
      colours->Beam = beam;
      colours->beamColors = {{1, 0.3f, 0.45f, 0.35f}, {0.35f, 0.6f, 1, 0.35f},
                             {1, 0.85f, 0.3f, 0.35f}, {0.5f, 1, 0.5f, 0.35f}};
    }
  }
  if (std::string_view(look.name) == "Aura_Dizzy") {
    // Sparks chasing round a triangle over his head, the triangle turning.
    GameObject* ring = GameObject::Create("DizzyRing", go);
    ring->transform()->SetLocalPosition({0, 2.3f, 0});
    ring->AddComponent<AutoSpinScript>()->spinSpeed = {0, 0, 0.5f};
    for (int i = 0; i < 3; ++i) {
      GameObject* spark = GameObject::Create("Spark" + std::to_string(i), ring);
      spark->AddComponent<platform::ParticleSystem>()->playOnAwake = true;
      auto* path = spark->AddComponent<TriangleEnergyScript>();
      path->pointDistance = 0.45f;
      path->timeBetweenPoints = 0.35f;
      path->offsetTravel = 0.35f * static_cast<float>(i) / 3;
    }
  }
  if (std::string_view(look.name) == "Aura_Embers") {
    // Embers bobbing up and down round his feet, each at its own pace.
    for (int i = 0; i < 4; ++i) {
      GameObject* ember = GameObject::Create("Ember" + std::to_string(i), go);
      ember->transform()->SetLocalPosition({(static_cast<float>(i) - 1.5f) * 0.45f, 0.6f, 0});
      GameObject* bob = GameObject::Create("Bob", ember);
      bob->AddComponent<platform::ParticleSystem>()->playOnAwake = true;
      auto* rise = bob->AddComponent<TrailRise>();
      rise->trailspeed = 0.25f;
      rise->verticleSpeed = 2.0f + 0.4f * static_cast<float>(i);
    }
  }
  if (std::string_view(look.name) == "Aura_Twilight") {
    // A burst as it comes, a glow while it lasts, and a fade as it leaves; the skill-reactive
    // part of the aura switches between them.
    for (const char* part : {"FadeIn", "OnGoing", "FadeOut"}) {
      GameObject* child = GameObject::Create(part, go);
      child->transform()->SetLocalPosition({0, 1.0f, 0});
      child->AddComponent<platform::ParticleSystem>()->playOnAwake = true;
      if (part[4] == 'O') child->SetActive(false);  // the fade out waits its turn
    }
  }
  if (std::string_view(look.name) == "Aura_FireKnight") {
    for (const char* wing : {"WingLeft", "WingRight"}) {
      GameObject* child = GameObject::Create(wing, go);
      child->transform()->SetLocalPosition({wing[4] == 'L' ? -0.5f : 0.5f, 1.4f, 0});
      child->AddComponent<platform::ParticleSystem>()->playOnAwake = true;
    }
  }
  return go;
}

const bool kTemplatesRegistered = [] {
  // His figure alone, for screens that show him in his looks.
  platform::Templates::Register(PlayerLWFSprite::kFigureTemplate, [](GameObject* parent) {
    // Woken once its parts are in place.
    platform::DeferAwakeScope defer;
    return MakeFigure(parent)->gameObject();
  });
  // A slash, on the slashes' own movie (a slash look repaints its whole sheet), in front of
  // him; pooled by the state handler.
  platform::Templates::Register(kCritSwipeTemplate, [](GameObject* parent) {
    GameObject* go = GameObject::Create("CritSwipe", parent);
    auto* layer = AddMovie<LWFSprite>(go, kSlashMovie, kFxFrontOrder);
    layer->playOnStart = false;
    go->AddComponent<RecyclableLWFWrapper>()->sprite = layer;
    return go;
  });
  // An effect of either layer (the golem, an orb, a clone's puff), pooled by the state handler.
  for (auto [path, name, sorting] : {std::tuple{kFxFrontTemplate, "SwordMasterFxFront", kFxFrontOrder},
                                     std::tuple{kFxBackTemplate, "SwordMasterFxBack", kFxBackOrder}}) {
    const char* movie = name;
    const int order = sorting;
    platform::Templates::Register(path, [movie, order](GameObject* parent) {
      GameObject* go = GameObject::Create(movie, parent);
      auto* layer = AddMovie<LWFSprite>(go, movie, order);
      layer->playOnStart = false;
      go->AddComponent<RecyclableLWFWrapper>()->sprite = layer;
      return go;
    });
  }
  for (const LookName& look : kLooks) {
    if (!std::string_view(look.name).starts_with("Aura_")) continue;
    platform::Templates::Register(std::string("Prefabs/AuraPrefabs/") + look.name,
                                  [&look](GameObject* parent) { return MakeLookAura(look, parent); });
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
