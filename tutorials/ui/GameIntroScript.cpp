#include "tutorials/ui/GameIntroScript.h"

#include <algorithm>
#include <random>

#include "battle/input/TouchController.h"
#include "battle/monsters/MonsterController.h"
#include "battle/monsters/TutorialBossHooks.h"
#include "battle/swordmaster/PlayerController.h"
#include "battle/swordmaster/PlayerLWFSprite.h"
#include "data/LocalizationModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Screen.h"
#include "platform/io/Templates.h"
#include "presentation/MainCamera.h"
#include "presentation/PresentationRandom.h"
#include "presentation/audio/AudioController.h"
#include "presentation/audio/AudioMixer.h"
#include "telemetry/datawarehouse/DataWarehouseModel.h"
#include "tutorials/TutorialEventModel.h"
#include "tutorials/TutorialScreenHooks.h"
#include "ui/HUD.h"
#include "ui/PanelTemplates.h"
#include "ui/ZVToolTransform.h"

namespace {

constexpr const char* kLog = "tutorials";
using platform::Color;
using platform::GameObject;

struct ClipLength {
  const char* name;
  int frames;
};
// The cinematic's clips and their lengths in frames.
constexpr ClipLength kClips[] = {
    {"One_WaitForTap1", 36},       {"One_WaitForTap2", 30},
    {"One_WaitForTap3", 42},       {"Two_BeginIntro", 30},
    {"Three_FadeOutBlackGround", 24}, {"Four_SmallCameraShake", 45},
    {"Five_BigCameraShake", 36},   {"Six_FadeInGroundBlack", 40},
    {"Seven_StopCameraShake", 170},
};
const char* kWaitClips[] = {"One_WaitForTap1", "One_WaitForTap2", "One_WaitForTap3"};
// The sword master's landing, before the game starts (LandStart, LendEnd, IdleRest1).
constexpr float kEntrySeconds = 2.0f;

// The HUD layer the intro keeps visible: its own art and the skip button.
int SkipLayer() {
  int layer = platform::LayerMask::NameToLayer("SkipButton");
  if (layer >= 0) return layer;
  for (int i = 31; i >= 8; --i) {
    if (platform::LayerMask::LayerToName(i).empty()) {
      platform::LayerMask::Define(i, "SkipButton");
      return i;
    }
  }
  return -1;
}

platform::Sprite* Box(GameObject* parent, const char* name, platform::Vector3 at,
                      platform::Vector2 size, Color tint, int order) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(at);
  auto* sprite = go->AddComponent<platform::Sprite>();
  sprite->size = size;
  sprite->color = tint;
  sprite->showName = false;
  sprite->sortingOrder = order;
  return sprite;
}

GameObject* BuildIntro(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("GameIntro", parent);
  auto* intro = root->AddComponent<GameIntroScript>();
  constexpr int kOrder = PanelTemplates::kPanelSortingOrder + 50;
  intro->groundSprite = Box(root, "Ground", {0, 0, 0}, {40, 40}, {0, 0, 0, 1}, kOrder);
  // Rain: thin streaks over the dark.
  GameObject* rain = GameObject::Create("Rain", root);
  for (int i = 0; i < 24; ++i) {
    const float x = -5.5f + 0.48f * i;
    const float y = -8.0f + static_cast<float>((i * 7) % 17);
    Box(rain, "Drop", {x, y, -0.1f}, {0.04f, 0.7f}, {0.6f, 0.7f, 0.9f, 0.5f}, kOrder + 1);
  }
  intro->rainPS = rain;
  intro->lightning = Box(root, "Lightning", {0, 0, -0.2f}, {40, 40}, {1, 1, 1, 0}, kOrder + 2);
  // The sword master, high above until his descent.
  intro->swordMasterFigure =
      Box(root, "SwordMasterDescent", {0, 12, -0.3f}, {1.6f, 2.4f}, {0.85f, 0.75f, 0.55f, 1},
          kOrder + 3);
  intro->fullCover = Box(root, "FullCover", {0, 0, -0.4f}, {40, 40}, {0, 0, 0, 1}, kOrder + 4);
  intro->fullCover.Get()->gameObject()->SetActive(false);
  GameObject* tap = PanelTemplates::AddLabel(root, "TapText", {0, -4, -0.5f}, {8, 0.8f}, 0.5f);
  intro->translatedTapText = tap->GetComponent<RichTextLabel>();
  tap->SetActive(false);
  GameObject* skip =
      PanelTemplates::AddButton(root, "SkipButton", {3.2f, -8.2f, -0.6f}, {2.4f, 0.9f},
                                {0.3f, 0.3f, 0.35f, 0.9f});
  for (auto* sprite : skip->GetComponentsInChildren<platform::Sprite>(true)) {
    sprite->sortingOrder = kOrder + 5;
  }
  intro->skipButton = skip->GetComponent<platform::Button>();
  intro->skipText = skip->GetComponentInChildren<RichTextLabel>();
  skip->SetActive(false);
  return root;
}

const platform::TemplateRegistration kIntroTemplate(GameIntroScript::kTemplatePath, BuildIntro);

void Sound(SoundEnum sound, AudioGroupEnum group, float volume, float pitch = 1) {
  AudioController* audio = AudioController::instance();
  if (!audio) return;
  if (AudioSource* source = audio->PlaySound(sound, group, volume)) source->pitch = pitch;
}

void Shake(float intensity, float decay) {
  if (MainCamera* camera = MainCamera::instance()) camera->ShakeCamera(intensity, decay, false);
}

void StopShake() {
  if (MainCamera* camera = MainCamera::instance(); camera && camera->isShaking()) {
    camera->StopShake();
  }
}

void Loading(const char* step) { DataWarehouseModel::SendFTUELoadingEvent(step); }

void ShowBattle(bool shown) {
  PlayerController* player = PlayerController::instance();
  if (player) {
    player->canAttack = shown;
    if (player->playerSprite) player->playerSprite->gameObject()->SetActive(shown);
  }
  if (MonsterController* monsters = MonsterController::instance()) {
    if (GameObject* container = monsters->monsterContainer.Get()) container->SetActive(shown);
  }
}

}  // namespace

int GameIntroScript::ClipFrames(const std::string& clip) {
  for (const ClipLength& c : kClips) {
    if (clip == c.name) return c.frames;
  }
  return 0;
}

GameIntroScript* GameIntroScript::Create() {
  HUD* hud = HUD::instance();
  GameObject* root = platform::Templates::Instantiate(kTemplatePath, hud ? hud->gameObject() : nullptr);
  if (!root) {
    platform::LogError(kLog, "no game intro template");
    return nullptr;
  }
  return root->GetComponent<GameIntroScript>();
}

void GameIntroScript::Start() {
  // Started at once before its first frame: there is nothing left to show.
  if (gameStarted_) return;
  Loading("cinematic_start");
  platform::Screen::SetSleepTimeout(platform::Screen::kSystemSetting);
  if (AudioController* audio = AudioController::instance()) audio->StopAllMusic(false);
  // The HUD shows the intro alone.
  const int layer = SkipLayer();
  HUD* hud = HUD::instance();
  if (platform::Camera* camera = hud ? hud->HUDCamera.Get() : nullptr; camera && layer >= 0) {
    oldMask = camera->cullingMask;
    camera->cullingMask = 1 << layer;
  }
  if (layer >= 0) ZVTool::SetLayerRecursively(gameObject(), layer);
  if (RichTextLabel* label = skipText.Get()) {
    label->SetText(LocalizationModel::GetLocalizedString("SKIP_INTRO"));
  }
  if (platform::Button* skip = skipButton.Get()) {
    connections_.push_back(skip->onClick.Connect([this] { EndIntro(); }));
  }
  WaitForTap(0);
  if (AudioController* audio = AudioController::instance()) {
    if (AudioSource* rain = audio->PlaySound(SoundEnum::IntroRainLoop,
                                             AudioGroupEnum::DungeonSoundEffects, 1)) {
      rain->loop = true;
      rain->volume = 0.7f;
      rainLoop = rain;
    }
  }
  Shake(0.05f, 0);
  Invoke("AcceptTap", 0.5f, [this] { currentAnimationIndex = 0; });
  if (TouchController* touches = TouchController::instance()) {
    connections_.push_back(touches->touchEvent.Connect(
        [this](int finger, TouchType phase, platform::Vector3) { OnTouch(finger, phase); }));
  }
  ShowBattle(false);
  TutorialBossHooks::Get().hidePet();
  if (RichTextLabel* tap = translatedTapText.Get()) {
    const bool chinese = LocalizationModel::currentLanguage == Language::ChineseSimp;
    if (chinese) tap->SetText(LocalizationModel::GetLocalizedString("GAME_INTRO_TAP_TEXT"));
    tap->gameObject()->SetActive(chinese);
  }
}

void GameIntroScript::Awake() {
  if (PanelModel* panels = PanelModel::instance()) namingTurn_ = panels->KeepTurn();
}

void GameIntroScript::OnDestroy() {
  connections_.clear();
  CancelInvoke();
}

// ---- the clips ----

void GameIntroScript::PlayClip(Clip clip) {
  queue_.clear();
  queue_.push_front(std::move(clip));
  NextClip();
}

void GameIntroScript::NextClip() {
  if (queue_.empty()) {
    clip_.clear();
    return;
  }
  Clip clip = std::move(queue_.front());
  queue_.pop_front();
  const int serial = ++clipSerial_;
  clip_ = clip.name;
  const int frames = std::max(1, ClipFrames(clip.name) - clip.offset);
  if (clip.onStart) clip.onStart();
  if (serial != clipSerial_) return;  // the start began another clip
  Invoke("ClipEnd", frames / kFrameRate, [this, serial, onEnd = std::move(clip.onEnd)] {
    if (serial != clipSerial_) return;
    if (onEnd) onEnd();
    if (serial == clipSerial_) NextClip();
  });
}

void GameIntroScript::WaitForTap(int which) {
  // Lightning with each clip, and the thunder's crackle at its start; the three clips loop
  // until the first tap.
  Clip clip;
  clip.name = kWaitClips[which % 3];
  clip.onStart = [this] {
    Sound(SoundEnum::ElectricStart, AudioGroupEnum::DungeonSoundEffects, 1,
          PresentationUniform(0.8f, 1.3f));
    if (platform::Sprite* flash = lightning.Get()) {
      ZVTool::Fade(flash->gameObject(), {1, 1, 1, 0.8f}, {1, 1, 1, 0}, 0.4f);
    }
  };
  clip.onEnd = [this, which] {
    if (currentAnimationIndex < 1) WaitForTap(which + 1);
  };
  PlayClip(std::move(clip));
}

void GameIntroScript::OnTouch(int, TouchType phase) {
  if (phase != TouchType::Began || currentAnimationIndex != 0) return;
  Loading("cinematic_tap");
  if (RichTextLabel* tap = translatedTapText.Get()) tap->gameObject()->SetActive(false);
  if (platform::Button* skip = skipButton.Get()) skip->gameObject()->SetActive(true);
  currentAnimationIndex = 1;
  StopShake();
  Sound(SoundEnum::Intro, AudioGroupEnum::DungeonSoundEffects, 1);
  BeginIntro();
}

void GameIntroScript::BeginIntro() {
  PlayClip({"Two_BeginIntro", 0, {}, {}});
  QueueClip({"Three_FadeOutBlackGround", 0,
             [this] {
               if (platform::Sprite* ground = groundSprite.Get()) {
                 StartRoutine(TintGround(ground, {0, 0, 0, 1}, kGrey, 0.5f, false));
               }
             },
             {}});
  QueueClip({"Four_SmallCameraShake", 0, [] { Shake(0.6f, 0.02f); }, {}});
  QueueClip({"Five_BigCameraShake", 0, [] { Shake(0.5f, 0); }, {}});
  QueueClip({"Six_FadeInGroundBlack", 0,
             [this] {
               if (platform::Sprite* ground = groundSprite.Get()) {
                 StartRoutine(TintGround(ground, kGrey, {0, 0, 0, 1}, 1.25f, false));
               }
             },
             {}});
  const bool chinese = LocalizationModel::currentLanguage == Language::ChineseSimp;
  QueueClip({"Seven_StopCameraShake", chinese ? 140 : 0,
             [this] {
               StopShake();
               StopRain();
               if (platform::Button* skip = skipButton.Get()) skip->gameObject()->SetActive(false);
               // The sword master's descent.
               if (platform::Sprite* figure = swordMasterFigure.Get()) {
                 ZVTool::MoveLocal(figure->gameObject(), {0, 12, -0.3f}, {0, -2, -0.3f},
                                   ClipFrames("Seven_StopCameraShake") / kFrameRate * 0.6f);
               }
             },
             [this] { EndIntro(); }});
}

void GameIntroScript::StopRain() {
  AudioSource* rain = rainLoop.Get();
  AudioController* audio = AudioController::instance();
  if (rain && audio) audio->FadeOutSound(rain, 0.1f, true);
  rainLoop = nullptr;
}

void GameIntroScript::EndIntro() {
  if (ended_) return;
  ended_ = true;
  ++clipSerial_;  // no clip ends after this
  queue_.clear();
  clip_.clear();
  CancelInvoke("ClipEnd");
  StopShake();
  StopRain();
  for (platform::GameObject* go :
       {skipButton.Get() ? skipButton.Get()->gameObject() : nullptr, rainPS.Get(),
        groundSprite.Get() ? groundSprite.Get()->gameObject() : nullptr,
        swordMasterFigure.Get() ? swordMasterFigure.Get()->gameObject() : nullptr,
        lightning.Get() ? lightning.Get()->gameObject() : nullptr}) {
    if (go) go->SetActive(false);
  }
  Loading("cinematic_complete");
  if (platform::Sprite* cover = fullCover.Get()) {
    cover->gameObject()->SetActive(true);
    StartRoutine(TintGround(cover, {0, 0, 0, 1}, {0, 0, 0, 0}, 2.0f, true));
  } else {
    SwordMasterEnters();
  }
}

platform::Routine GameIntroScript::TintGround(platform::Sprite* sprite, Color from, Color to,
                                              float seconds, bool thenEnter) {
  platform::Handle<platform::Sprite> handle(sprite);
  sprite->color = from;
  float elapsed = 0;
  while (elapsed < seconds && handle.Get() && groundSprite.Get()) {
    const float t = std::clamp(elapsed / seconds, 0.0f, 1.0f);
    handle.Get()->color = {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                           from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
    co_await platform::WaitForSeconds{0};
    elapsed += platform::Time::deltaTime();
  }
  if (platform::Sprite* s = handle.Get()) s->color = to;
  if (thenEnter) SwordMasterEnters();
}

void GameIntroScript::StartGameNow() {
  EndIntro();
  CancelInvoke();
  StopAllRoutines();
  if (PlayerController* player = PlayerController::instance(); player && player->playerSprite) {
    player->playerSprite->gameObject()->SetActive(true);
  }
  StartGame();
}

void GameIntroScript::SwordMasterEnters() {
  PlayerController* player = PlayerController::instance();
  if (player && player->playerSprite) {
    player->playerSprite->gameObject()->SetActive(true);
    PlayerLWFSprite* sprite = player->playerSprite;
    sprite->PlayAnimation(PlayerAnimations::LandStart, LWFAnimationClipType::PlayOnce);
    sprite->QueueAnimation(PlayerAnimations::LendEnd, LWFAnimationClipType::PlayOnce);
    sprite->QueueAnimation(PlayerAnimations::IdleRest1, LWFAnimationClipType::PlayOnce);
    sprite->QueueAnimation(PlayerAnimations::Idle, LWFAnimationClipType::Loop);
  }
  // The landing's length decides when the game starts, so it starts whether or not the
  // movie's clips are there to report their ends.
  Invoke("StartGame", kEntrySeconds, [this] { StartGame(); });
}

void GameIntroScript::StartGame() {
  if (gameStarted_) return;
  gameStarted_ = true;
  if (PlayerController* player = PlayerController::instance()) player->canAttack = true;
  Sound(SoundEnum::CymbalRoll, AudioGroupEnum::SoundEffects, 1);
  Sound(SoundEnum::CymbalRoll, AudioGroupEnum::DungeonSoundEffects, 1);
  if (MonsterController* monsters = MonsterController::instance()) {
    if (GameObject* container = monsters->monsterContainer.Get()) container->SetActive(true);
    monsters->SpawnMonster(1, MonsterClass::Normal);
  }
  // The pet comes back with the game, as the intro hid it.
  TutorialBossHooks::Get().restorePet();
  HUD* hud = HUD::instance();
  if (platform::Camera* camera = hud ? hud->HUDCamera.Get() : nullptr) {
    camera->cullingMask = oldMask;
  }
  if (AudioController* audio = AudioController::instance()) audio->MainGameSoundOn();
  // The name comes once the sword master stands, before anything else the game opens; its
  // panel outlives the intro.
  Loading("name_panel");
  namingTurn_.Open([] {
    TutorialScreenHooks::Get().createPlayerPanel([] {
      TutorialEventModel* events = TutorialEventModel::instance();
      DataWarehouseModel* warehouse = DataWarehouseModel::instance();
      if (events && warehouse) {
        if (const TutorialEventInfo* current = events->GetCurrentEventInfo()) {
          warehouse->LogUniqueTutorialEvent(current->displayString, events->CurrentEventIndex);
        }
      }
    });
  });
  connections_.clear();
  platform::GameObject::Destroy(gameObject());
}
