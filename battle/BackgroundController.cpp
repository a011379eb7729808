#include "battle/BackgroundController.h"

#include <algorithm>
#include <array>
#include <string>

#include "battle/BackgroundDecorations.h"
#include "battle/BackgroundHooks.h"
#include "battle/BackgroundModel.h"
#include "battle/BackgroundScript.h"
#include "foundation/GameEvents.h"
#include "foundation/GameFacts.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "server/ServerVarsModel.h"
#include "ui/OptionsController.h"
#include "ui/PlayfieldLayout.h"

using platform::GameObject;
using platform::Sprite;

namespace {

constexpr char kLog[] = "Background";
// The play screen's own backdrop, hidden while a background stands in its place.
constexpr char kStandInBackdrop[] = "Battlefield";

// clang-format off
#define SKYREND_BACKGROUND_ART(theme) \
  BackgroundArt{BackgroundType::theme, "bg" #theme "Sky", "bg" #theme "Ground", \
                "Prefabs/BackgroundPrefabs/" #theme "BGPrefab"}
constexpr std::array<BackgroundArt, kBackgroundThemeCount> kArt = {
    SKYREND_BACKGROUND_ART(ArcaneFields), SKYREND_BACKGROUND_ART(Cybertown),
    SKYREND_BACKGROUND_ART(EnchantedForest), SKYREND_BACKGROUND_ART(FalloutLand),
    SKYREND_BACKGROUND_ART(FlamingCavern), SKYREND_BACKGROUND_ART(ForgottenRuins),
    SKYREND_BACKGROUND_ART(IceGuardians), SKYREND_BACKGROUND_ART(LostCity),
    SKYREND_BACKGROUND_ART(MechFactory), SKYREND_BACKGROUND_ART(Moonlight),
    SKYREND_BACKGROUND_ART(Savannah), SKYREND_BACKGROUND_ART(BushidoValley),
    SKYREND_BACKGROUND_ART(Meadow), SKYREND_BACKGROUND_ART(Canyon),
    SKYREND_BACKGROUND_ART(ChallengeTournament)};
#undef SKYREND_BACKGROUND_ART
// clang-format on

// The ground's top edge in the art, where the play screen's layout expects it.
constexpr float kGroundTop = PlayfieldLayout::kDefaultGroundTop;
constexpr float kGroundHeight = 8.0f;

Sprite* Picture(GameObject* go, std::string_view name, platform::Vector2 size, int order) {
  Sprite* sprite = go->AddComponent<Sprite>();
  if (!sprite->SetTexture(name)) sprite->SetSprite(name);
  sprite->size = size;
  sprite->showName = false;
  sprite->sortingOrder = order;
  return sprite;
}

constexpr std::array<platform::Vector2, 6> kPlatformPlaces = {platform::Vector2{-3.2f, 0.4f},
                                                              {-3.2f, 2.2f},
                                                              {2.6f, 0.4f},
                                                              {3.4f, 1.6f},
                                                              {2.6f, 2.8f},
                                                              {3.4f, 4.0f}};

// The main camera's view the backgrounds are sized for: (half height, width).
platform::Vector2 MainView() {
  platform::Camera* camera = platform::Camera::main();
  float s = camera && camera->orthographicSize > 0 ? camera->orthographicSize : 9.6f;
  return {s, std::max(10.8f, camera ? 2 * s * camera->aspect() : 10.8f)};
}

// Sizes a background to the main camera's present view, as the screen shows it: the picture
// as wide as the screen, from under the ground's top to above the screen's, the ground down past
// the screen's bottom, the platforms on the ground's top. A tablet's screen is wider than a
// phone's at the same height.
void FitToView(BackgroundScript& script, platform::Vector2 view) {
  const float s = view.x;
  const float width = view.y;
  platform::Transform* root = script.transform();
  root->SetPosition(BackgroundModel::GetBackgroundPos());
  const float rootY = root->position().y;
  // The picture rests at its fixed local height and reaches down under the ground's top.
  const float pictureCentre = rootY + BackgroundScript::kRestLocalY;
  if (GameObject* picture = script.background.Get()) {
    if (auto* sprite = picture->GetComponent<Sprite>()) {
      const float height =
          std::max(2 * (pictureCentre - kGroundTop) + 0.2f, 2 * (s - pictureCentre) + 0.6f);
      sprite->size = {width * 1.05f, height};
    }
  }
  const float groundHeight = std::max(kGroundHeight, kGroundTop + s);
  if (GameObject* ground = script.ground.Get()) {
    ground->transform()->SetLocalPosition({0, kGroundTop - groundHeight / 2 - rootY, 0});
    if (auto* sprite = ground->GetComponent<Sprite>()) sprite->size = {width, groundHeight};
  }
  for (size_t i = 0; i < kPlatformPlaces.size(); ++i) {
    if (GameObject* stand = script.platforms[i].Get()) {
      platform::Vector3 local = stand->transform()->localPosition();
      local.y = kGroundTop - rootY + kPlatformPlaces[i].y;
      stand->transform()->SetLocalPosition(local);
    }
  }
}

// A theme's background: the picture behind, the ground in front, and the hidden platforms.
GameObject* MakeBackground(const BackgroundArt& art, GameObject* parent) {
  GameObject* root = GameObject::Create(
      std::string(art.templatePath.substr(art.templatePath.rfind('/') + 1)), parent);
  auto* script = root->AddComponent<BackgroundScript>();
  script->theme = art.theme;

  GameObject* picture = GameObject::Create("Background", root);
  picture->transform()->SetLocalPosition({0, BackgroundScript::kRestLocalY, 0});
  Picture(picture, art.sky, {}, BackgroundDecorations::kSkyOrder);
  script->background = platform::Handle<GameObject>(picture);
  BackgroundDecorations::Add(picture, art.theme, MainView().y);

  GameObject* ground = GameObject::Create("Ground", root);
  Picture(ground, art.ground, {}, -99);
  script->ground = platform::Handle<GameObject>(ground);

  // Platforms stand on the ground, two at the left and four stepping up at the right.
  for (size_t i = 0; i < kPlatformPlaces.size(); ++i) {
    GameObject* platformObject = GameObject::Create(
        std::string("Platform") + std::string(EnumName(static_cast<PlatformPosition>(i))), root);
    platformObject->transform()->SetLocalPosition({kPlatformPlaces[i].x, 0, -1});
    platformObject->SetActive(false);
    script->platforms[i] = platform::Handle<GameObject>(platformObject);
  }
  FitToView(*script, MainView());
  return root;
}

const bool kTemplatesRegistered = [] {
  for (const BackgroundArt& art : kArt) {
    platform::Templates::Register(std::string(art.templatePath), [&art](GameObject* parent) {
      return MakeBackground(art, parent);
    });
  }
  return true;
}();

GameObject* LoadFromTemplate(BackgroundType theme) {
  const BackgroundArt* art = FindBackgroundArt(theme);
  if (art == nullptr) return nullptr;
  return platform::Templates::Instantiate(art->templatePath);
}

// A perk's environment: a tint over the whole battlefield, in front of the background and
// behind everything standing on it.
platform::Handle<GameObject> MakeEnvironment(GameObject* parent, const char* name,
                                             platform::Color tint) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetPosition({0, 0, 9});
  Sprite* sprite = go->AddComponent<Sprite>();
  sprite->SetSprite(platform::SpriteCollection::Get("UICollection"), "white");
  sprite->size = {30, 40};
  sprite->showName = false;
  sprite->color = tint;
  sprite->sortingOrder = -98;
  go->SetActive(false);
  return platform::Handle<GameObject>(go);
}

void AddBattleBackground(platform::Scene&) {
  GameObject* go = GameObject::Create("BattleBackground");
  go->AddComponent<BackgroundModel>();
  auto* controller = go->AddComponent<BackgroundController>();
  auto* particles =
      GameObject::Create("PlatformRiseParticles", go)->AddComponent<platform::ParticleSystem>();
  particles->playOnAwake = false;
  controller->platformRiseParticles = platform::Handle<platform::ParticleSystem>(particles);
  controller->adrenalineEnvironment =
      MakeEnvironment(go, "AdrenalineEnvironment", {1.0f, 0.3f, 0.2f, 0.18f});
  controller->manaEnvironment = MakeEnvironment(go, "ManaEnvironment", {0.3f, 0.5f, 1.0f, 0.18f});
  controller->doomEnvironment = MakeEnvironment(go, "DoomEnvironment", {0.5f, 1.0f, 0.2f, 0.18f});
}

}  // namespace

// Takes the battlefield over from the cameras' stand-in backdrop (so after them) and fills the
// ground's top that the HUD lays out against (so before the HUD).
SKYREND_SCENE_FACTORY(PlayScene, SceneOrder::After("PlayCameras").Before("Hud"), BattleBackground,
                      AddBattleBackground);

const BackgroundArt* FindBackgroundArt(BackgroundType theme) {
  int index = static_cast<int>(theme);
  if (index < 0 || index >= kBackgroundThemeCount) return nullptr;
  return &kArt[index];
}

BackgroundController::BackgroundController() : loader(LoadFromTemplate) {
  hookFills_.push_back(FillSlot(&PlayfieldLayout::groundTop, [] {
    BackgroundController* controller = instance();
    return controller && controller->currentBackground() ? controller->GetGroundTopY()
                                                         : PlayfieldLayout::kDefaultGroundTop;
  }));
}

void BackgroundController::Awake() {
  LoadCreateBackgroundByStageLevel(GameFacts::Get().currentStage(), CharacterType::ZezadEvudiz);
  prestige_ = GameEvents::Prestige().Connect([this] { PrestigeHandler(); });
  if (OptionsController* options = OptionsController::instance()) {
    powerMode_ = options->PowerModeChangedDelegate.Connect([this](bool) {
      const BackgroundHooks& hooks = BackgroundHooks::Get();
      for (PerkID perk : {PerkID::DoubleDamage, PerkID::ManaPotion, PerkID::Doom}) {
        TogglePerkEnvironment(perk, hooks.isPerkActive(perk));
      }
    });
  }
}

// The perks' models come after the battlefield in the scene, so their event is heard from the
// first frame on.
void BackgroundController::Start() {
  perkStatus_ = BackgroundHooks::Get().connectPerkStatusChanged(
      [this](PerkID perk, bool enabled) { TogglePerkEnvironment(perk, enabled); });
}

void BackgroundController::Update() {
  // A resized window, or a tablet's screen after a phone's: the background follows the view.
  if (BackgroundScript* script = current_.Get()) {
    const platform::Vector2 view = MainView();
    if (view.x != fittedView_.x || view.y != fittedView_.y) {
      FitToView(*script, view);
      fittedView_ = view;
    }
  }
  // The theme follows the stage; a theme already shown (or one that failed) is not rebuilt.
  BackgroundModel* model = BackgroundModel::instance();
  if (model == nullptr) return;
  BackgroundType wanted = model->GetCurrentBackgroundType();
  if (wanted != currentTheme_ && wanted != BackgroundType::None && wanted != failedTheme_) {
    LoadAndCreateBackground(wanted);
  }
}

void BackgroundController::OnDestroy() {
  hookFills_.clear();
  prestige_.Disconnect();
  powerMode_.Disconnect();
  perkStatus_.Disconnect();
}

BackgroundScript* BackgroundController::LoadAndCreateBackground(BackgroundType bgTheme) {
  // The new background is built before the old one goes, so a theme that fails to load leaves
  // the battlefield as it was rather than empty.
  GameObject* made = loader ? loader(bgTheme) : nullptr;
  if (made == nullptr) {
    platform::LogError(kLog, std::string(EnumName(bgTheme)) +
                                 " background could not be loaded; "
                                 "keeping the current one");
    failedTheme_ = bgTheme;
    return nullptr;
  }
  auto* script = made->GetComponent<BackgroundScript>();
  if (script == nullptr) {
    platform::LogError(
        kLog, std::string(EnumName(bgTheme)) + " prefab does not have a background script!");
    GameObject::Destroy(made);
    failedTheme_ = bgTheme;
    return nullptr;
  }
  failedTheme_ = BackgroundType::None;
  DestroyCurrentBackground();
  made->transform()->SetPosition(BackgroundModel::GetBackgroundPos());
  current_ = platform::Handle<BackgroundScript>(script);
  fittedView_ = MainView();
  currentTheme_ = bgTheme;
  // Told only once it shows, so nothing dresses in a theme the battlefield failed to show.
  BackgroundHooks::Get().themeShown(bgTheme);
  ShowStandInBackdrop(false);
  if (BackgroundHooks::Get().currentMonsterIsStageSkipBoss() && !script->IsBackgroundWobbling()) {
    script->StartWobbleBackground();
  }
  // Platforms that rose before stand on the new ground too.
  if (BackgroundModel* model = BackgroundModel::instance()) {
    for (const auto& [position, risen] : model->platformUnlockedDict) {
      if (risen) script->SetPlatformAvailable(position, nullptr, true);
    }
  }
  return script;
}

BackgroundScript* BackgroundController::LoadCreateBackgroundByStageLevel(
    int stageLevel, CharacterType characterType) {
  BackgroundModel* model = BackgroundModel::instance();
  if (model == nullptr) return nullptr;
  BackgroundType theme = model->GetBackgroundThemeByLevel(stageLevel, characterType, false);
  if (theme == BackgroundType::None) return nullptr;
  return LoadAndCreateBackground(theme);
}

void BackgroundController::DestroyCurrentBackground() {
  if (BackgroundScript* old = current_.Get()) {
    // Hidden at once: destruction waits for the frame's end, and both must not show together.
    old->gameObject()->SetActive(false);
    GameObject::Destroy(old->gameObject());
  }
  current_ = {};
  currentTheme_ = BackgroundType::None;
  ShowStandInBackdrop(true);
}

void BackgroundController::StartWobbleBackground() {
  if (BackgroundScript* script = current_.Get()) script->StartWobbleBackground();
}

void BackgroundController::StopWobbleBackground() {
  if (BackgroundScript* script = current_.Get()) script->StopWobbleBackground();
}

void BackgroundController::SetPlatformAvailable(PlatformPosition platformPosition) {
  BackgroundModel* model = BackgroundModel::instance();
  PlatformPosition p = platformPosition;
  while (p != PlatformPosition::None) {
    bool untracked = false;
    bool& risen = model ? model->platformUnlockedDict[p] : untracked;
    if (!risen) {
      if (BackgroundScript* script = current_.Get()) {
        script->SetPlatformAvailable(p, platformRiseParticles.Get(), false);
      }
      risen = true;
    }
    switch (p) {
      case PlatformPosition::TopLeft: p = PlatformPosition::BottomLeft; break;
      case PlatformPosition::MiddleBottomRight: p = PlatformPosition::BottomRight; break;
      case PlatformPosition::MiddleTopRight:
        SetPlatformAvailable(PlatformPosition::BottomRight);
        p = PlatformPosition::MiddleBottomRight;
        break;
      case PlatformPosition::TopRight:
        SetPlatformAvailable(PlatformPosition::BottomRight);
        SetPlatformAvailable(PlatformPosition::MiddleBottomRight);
        p = PlatformPosition::MiddleTopRight;
        break;
      default: p = PlatformPosition::None; break;
    }
  }
}

void BackgroundController::PrestigeHandler() {
  if (BackgroundModel* model = BackgroundModel::instance()) {
    for (auto& [position, risen] : model->platformUnlockedDict) risen = false;
  }
}

void BackgroundController::TogglePerkEnvironment(PerkID perkID, bool enabled) {
  const platform::Handle<GameObject>* environment = nullptr;
  bool allowed = false;
  switch (perkID) {
    case PerkID::ManaPotion:
      environment = &manaEnvironment;
      allowed = ServerVarsModel::useManaPerkEnvironment;
      break;
    case PerkID::Doom:
      environment = &doomEnvironment;
      allowed = ServerVarsModel::useDoomPerkEnvironment;
      break;
    case PerkID::DoubleDamage:
      environment = &adrenalineEnvironment;
      allowed = ServerVarsModel::useDamagePerkEnvironment;
      break;
    default: return;
  }
  GameObject* go = environment->Get();
  if (go == nullptr) return;
  const OptionsController* options = OptionsController::instance();
  const bool lowSettings = options != nullptr && options->lowSettingsMode;
  go->SetActive(enabled && allowed && !lowSettings);
}

float BackgroundController::GetGroundTopY() const {
  BackgroundScript* script = current_.Get();
  Sprite* sprite = script ? script->GroundSprite() : nullptr;
  if (sprite == nullptr) return 0;
  return sprite->WorldSize().y / 2 + sprite->transform()->position().y;
}

void BackgroundController::ShowStandInBackdrop(bool show) {
  // Kept once found: a hidden object is no longer found by name.
  if (!standInBackdrop_)
    standInBackdrop_ = platform::Handle<GameObject>(GameObject::Find(kStandInBackdrop));
  if (GameObject* standIn = standInBackdrop_.Get()) standIn->SetActive(show);
}
