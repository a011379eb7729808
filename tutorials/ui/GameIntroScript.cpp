/*
 * Builds the opening cinematic in code, plays it on the HUD's camera with the battle hidden, and
 * then starts the battle. Start loops three lightning clips until OnTouch takes a tap; BeginIntro
 * then fills a queue of timed clips, whose onStart callbacks drive the pictures, sounds and
 * shaking. The last clip, the skip button and StartGameNow meet in EndIntro, from which the way
 * leads through SwordMasterEnters, or directly, to StartGame. clipSerial_ disowns the timers of
 * replaced clips, currentAnimationIndex gates the tap, and ended_ and gameStarted_ let the two
 * closing steps run once. What Start hides or narrows, such as the camera's mask, the pet and the
 * monsters, StartGame puts back.
 */
#include "tutorials/ui/GameIntroScript.h"

#include <algorithm>
#include <random>
#include <string>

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
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "platform/tween/Ease.h"
#include "presentation/MainCamera.h"
#include "presentation/MotionComponents.h"
#include "presentation/PresentationRandom.h"
#include "presentation/audio/AudioController.h"
#include "presentation/audio/AudioMixer.h"
#include "telemetry/datawarehouse/DataWarehouseModel.h"
#include "tutorials/TutorialEventModel.h"
#include "tutorials/TutorialScreenHooks.h"
#include "ui/HUD.h"
#include "ui/PanelTemplates.h"
#include "ui/PlayfieldLayout.h"
#include "ui/ZVToolTransform.h"

namespace {

constexpr const char* kLog = "tutorials";
using platform::Color;
using platform::GameObject;

// A clip is no more than a name and a duration here: the name is the key for ClipFrames, and what
// is seen comes from the callbacks queued with it.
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
// WaitForTap indexes this with modulo 3, so the list and that number must change together.
const char* kWaitClips[] = {"One_WaitForTap1", "One_WaitForTap2", "One_WaitForTap3"};
// The sword master's landing, before the game starts (LandStart, LendEnd, IdleRest1).
constexpr float kEntrySeconds = 2.0f;

// The HUD layer the intro keeps visible: its own art and the skip button.
int SkipLayer() {
  // Looks the layer up by name and, if it is missing, claims the highest unnamed one from 31 down
  // to 8. A layer is a bit in the camera's culling mask, which is why the numbers stop at 31.
  int layer = platform::LayerMask::NameToLayer("SkipButton");
  if (layer >= 0) return layer;
  for (int i = 31; i >= 8; --i) {
    if (platform::LayerMask::LayerToName(i).empty()) {
      platform::LayerMask::Define(i, "SkipButton");
      return i;
    }
  }
  // No free layer: Start then leaves the camera's mask and the objects' layers as they are.
  return -1;
}

constexpr char kCollection[] = "GameIntroCollection";
// Drawing order, back to front: the sky and what happens in it, the ground, the light on it and
// the sword master, the rain, the flash, the cover, then the prompts and the skip button.
constexpr int kOrder = PanelTemplates::kPanelSortingOrder + 50;
constexpr int kSkyOrder = kOrder;
constexpr int kBoltOrder = kOrder + 1;
constexpr int kRiftOrder = kOrder + 2;
constexpr int kBeamOrder = kOrder + 3;
constexpr int kGroundOrder = kOrder + 4;
constexpr int kGlowOrder = kOrder + 5;
constexpr int kTrailOrder = kOrder + 6;
// The figure's orders are added to this one: the highest, 19, gives kOrder + 29, still behind the
// rain at + 30. A part with a larger order would be drawn over the rain.
constexpr int kFigureOrder = kOrder + 10;  // plus the figure's own orders (under 20)
constexpr int kRainOrder = kOrder + 30;
constexpr int kFlashOrder = kOrder + 31;
constexpr int kCoverOrder = kOrder + 32;
// The prompt's back takes this order and its text the next one, + 34, so the skip button starts at
// + 35.
constexpr int kPromptOrder = kOrder + 33;
constexpr int kSkipOrder = kOrder + 35;

// Build gives the drops one of three depths by i % 3, so 44 makes 15 far, 15 middle and 14 near
// ones.
constexpr int kDrops = 44;
// Units per second, down and to the left; Update multiplies it by the drop's own speed.
constexpr platform::Vector2 kRainVelocity{-2.2f, -15.0f};
// The arctangent of 2.2 / 15 is about 8.3 degrees; a change of the velocity needs a new angle
// here, or the drops slide sideways to their own line.
constexpr float kRainSlant = 8.3f;  // degrees: the velocity's lean
// The view is filled a little past its edges, so the shake never shows them.
constexpr float kShakeRoom = 1.0f;
// The pictures' sizes in units, and where their lines are (GameIntroSky: the horizon;
// GameIntroGround: the line he stands on), from their top edges.
constexpr platform::Vector2 kSkySize{12.6f, 22.4f};
// Of the picture's 22.4 units, 13 lie above the horizon and 9.4 below it; FitToView scales both
// parts to reach the view's edges.
constexpr float kSkyHorizon = 13.0f;
constexpr platform::Vector2 kGroundSize{12.6f, 11.0f};
constexpr float kGroundLine = 1.5f;
constexpr platform::Vector2 kBoltSize{2.6f, 9.0f};
constexpr float kSkipWidth = 2.3f;

// Makes a sprite from a frame of the shared collection at a fixed size. A tint with alpha 0 keeps
// it unseen until Strike or Reveal fades it.
platform::Sprite* Art(GameObject* parent, const char* name, const char* frame,
                      platform::Vector2 size, Color tint, int order) {
  GameObject* go = GameObject::Create(name, parent);
  auto* sprite = go->AddComponent<platform::Sprite>();
  sprite->SetSprite(platform::SpriteCollection::Get(kCollection), frame);
  sprite->size = size;
  sprite->color = tint;
  sprite->showName = false;
  sprite->sortingOrder = order;
  return sprite;
}

// Unlike Art this sets no size: FitToView sizes the sky and the ground once the camera is known.
platform::Sprite* Picture(GameObject* parent, const char* name, const char* texture, int order) {
  GameObject* go = GameObject::Create(name, parent);
  auto* sprite = go->AddComponent<platform::Sprite>();
  // The name is tried as a texture first and, when that fails, as a sprite.
  if (!sprite->SetTexture(texture)) sprite->SetSprite(texture);
  sprite->showName = false;
  sprite->sortingOrder = order;
  return sprite;
}

RichTextLabel* Prompt(GameObject* parent, const char* name) {
  GameObject* go = PanelTemplates::AddLabel(parent, name, {0, 0, -0.1f}, {8.4f, 1.0f}, 0.56f);
  auto* text = go->GetComponent<RichTextLabel>();
  platform::Label* label = text->label();
  label->bold = true;
  label->color = {1.0f, 0.95f, 0.82f, 1};
  label->sortingOrder = kPromptOrder + 1;
  // It breathes, so the eye finds it on the still screen.
  auto* pulse = go->AddComponent<AutoSineFadeSprite>();
  pulse->fadeSprite = label;
  pulse->minAlpha = 0.65f;
  // One breath takes 1 / 0.4 = 2.5 seconds.
  pulse->cyclesPerSecond = 0.4f;
  return text;
}

// The sword master as the battle draws him (his movie and what he wears), held in the first
// pose of his landing; null without his figure's template.
GameObject* Figure(GameObject* parent) {
  if (!platform::Templates::Has(PlayerLWFSprite::kFigureTemplate)) return nullptr;
  GameObject* go = platform::Templates::Instantiate(PlayerLWFSprite::kFigureTemplate, parent);
  if (go == nullptr) return nullptr;
  // The offset is added rather than assigned, so the figure's parts keep their order among
  // themselves.
  for (platform::Drawable* d : go->GetComponentsInChildren<platform::Drawable>(true)) {
    d->sortingOrder += kFigureOrder;
  }
  return go;
}

}  // namespace

// What hangs under View (the sky and its lights, the ground, the rain) moves with the shake; the
// flash, the cover, the prompts and the skip button hang on the root and stay still. Positions
// that depend on the screen are left to FitToView.
GameObject* GameIntroScript::Build(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("GameIntro", parent);
  auto* intro = root->AddComponent<GameIntroScript>();
  GameObject* view = GameObject::Create("View", root);
  intro->view = view;
  // Groups the sky, the bolts, the lights and the descent, so EndIntro hides them with one switch.
  GameObject* cinematic = GameObject::Create("Cinematic", view);
  intro->cinematic = cinematic;
  intro->sky_ = Picture(cinematic, "Sky", "GameIntroSky", kSkyOrder);
  for (size_t i = 0; i < intro->bolts_.size(); ++i) {
    const std::string frame = "introBolt" + std::to_string(i + 1);
    intro->bolts_[i] = Art(cinematic, "Bolt", frame.c_str(), kBoltSize, {1, 1, 1, 0}, kBoltOrder);
  }
  intro->rift_ = Art(cinematic, "Rift", "introRift", {7.0f, 3.4f}, {1, 1, 1, 0}, kRiftOrder);
  intro->beam_ = Art(cinematic, "Beam", "introBeam", {3.0f, 8}, {1, 1, 1, 0}, kBeamOrder);
  intro->landingGlow_ =
      Art(cinematic, "LandingGlow", "introLandingGlow", {4.4f, 1.1f}, {1, 1, 1, 0}, kGlowOrder);
  // The sword master, in his light's trail, above the view until he comes down.
  GameObject* descent = GameObject::Create("SwordMasterDescent", cinematic);
  platform::Sprite* trail = Art(descent, "Trail", "introTrail", {1.0f, 4.6f}, {1, 1, 1, 0.9f},
                                kTrailOrder);
  // Centred 3.2 above his feet and 4.6 tall, the trail runs from 0.9 to 5.5 above them.
  trail->gameObject()->transform()->SetLocalPosition({0, 3.2f, 0});
  Figure(descent);
  // The light gathers under his feet.
  Art(descent, "Light", "introLandingGlow", {1.7f, 0.55f}, {1, 1, 1, 0.9f}, kFigureOrder + 15);
  descent->SetActive(false);
  intro->swordMasterDescent = descent;
  intro->groundSprite = Picture(view, "Ground", "GameIntroGround", kGroundOrder);
  intro->groundSprite.Get()->color = {0, 0, 0, 1};

  GameObject* rain = GameObject::Create("Rain", view);
  for (int i = 0; i < kDrops; ++i) {
    // The far drops are shorter and fainter.
    const float near = static_cast<float>(i % 3) / 2;
    // near is 0, 0.5 or 1, which gives lengths of 0.5, 0.675 and 0.85 and alphas of 0.35, 0.525
    // and 0.7.
    platform::Sprite* drop = Art(rain, "Drop", "introRainDrop", {0.06f, 0.5f + 0.35f * near},
                                 {1, 1, 1, 0.35f + 0.35f * near}, kRainOrder);
    // Slanted along its fall.
    drop->transform()->SetLocalEulerAngles({0, 0, -kRainSlant});
    // Near drops also fall faster: the factors are 0.75, 0.925 and 1.1.
    intro->drops_.push_back(
        {platform::Handle<GameObject>(drop->gameObject()), 0.75f + 0.35f * near});
  }
  intro->rainPS = rain;

  // The flash and the cover are made one unit square; FitToView stretches them over the view.
  intro->lightning = Art(root, "Lightning", "introFlash", {1, 1}, {1, 1, 1, 0}, kFlashOrder);
  intro->fullCover = Art(root, "FullCover", "introFlash", {1, 1}, {0, 0, 0, 1}, kCoverOrder);
  intro->fullCover.Get()->gameObject()->SetActive(false);

  GameObject* tap = GameObject::Create("TapPrompt", root);
  intro->tapPrompts = tap;
  Art(tap, "Back", "introPromptBack", {7.0f, 1.7f}, Color::White(), kPromptOrder);
  // Two labels share one place, and Start shows one of them according to the language.
  intro->tapPrompt = Prompt(tap, "Text");
  intro->translatedTapText = Prompt(tap, "TapText");
  intro->translatedTapText.Get()->gameObject()->SetActive(false);
  tap->SetActive(false);

  // Stays hidden until the first tap, when OnTouch shows it.
  GameObject* skip = Art(root, "SkipButton", "introSkipButton", {kSkipWidth, 0.8f},
                         Color::White(), kSkipOrder)
                         ->gameObject();
  auto* button = skip->AddComponent<platform::Button>();
  button->hitSize = {kSkipWidth, 0.8f};
  // The caption sits left of the middle to leave room for the arrows, whose centre is at 2.3 / 2 -
  // 0.42 = 0.73.
  GameObject* caption = PanelTemplates::AddLabel(skip, "Text", {-0.22f, 0, -0.1f},
                                                 {kSkipWidth - 0.7f, 0.7f}, 0.36f);
  platform::Label* label = caption->GetComponent<RichTextLabel>()->label();
  label->bold = true;
  label->sortingOrder = kSkipOrder + 1;
  platform::Sprite* arrows = Art(skip, "Arrows", "introSkipArrows", {0.38f, 0.3f},
                                 Color::White(), kSkipOrder + 1);
  arrows->gameObject()->transform()->SetLocalPosition({kSkipWidth / 2 - 0.42f, 0, -0.1f});
  intro->skipButton = button;
  intro->skipText = caption->GetComponent<RichTextLabel>();
  skip->SetActive(false);
  return root;
}

namespace {

// Registered while the program's statics are initialised, so Create can find Build by its path.
const platform::TemplateRegistration kIntroTemplate(GameIntroScript::kTemplatePath,
                                                    GameIntroScript::Build);

void Sound(SoundEnum sound, AudioGroupEnum group, float volume, float pitch = 1) {
  AudioController* audio = AudioController::instance();
  if (!audio) return;
  if (AudioSource* source = audio->PlaySound(sound, group, volume)) source->pitch = pitch;
}

// Shakes the battle's camera; LateUpdate carries the offset over to the intro's view.
void Shake(float intensity, float decay) {
  if (MainCamera* camera = MainCamera::instance()) camera->ShakeCamera(intensity, decay, false);
}

void StopShake() {
  if (MainCamera* camera = MainCamera::instance(); camera && camera->isShaking()) {
    camera->StopShake();
  }
}

// The localised text in the current language's font.
void Localise(RichTextLabel* label, const char* key) {
  // Without the model the text is still set, but the label keeps the font it has.
  if (LocalizationModel::instance) {
    LocalizationModel::instance->SetFontAndText(label, key);
  } else {
    label->SetText(LocalizationModel::GetLocalizedString(key));
  }
}

// A full run reports cinematic_start, cinematic_tap, cinematic_complete and name_panel, in that
// order. A skip reports cinematic_complete as well, because it also goes through EndIntro.
void Loading(const char* step) { DataWarehouseModel::SendFTUELoadingEvent(step); }

// Start hides the battle in one go with this. It comes back in steps instead: the sword master in
// SwordMasterEnters, his attack and the monsters in StartGame.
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

// An unknown name gives 0, which NextClip raises to one frame. ComeDown divides by the last clip's
// length, so that name must stay in the table.
int GameIntroScript::ClipFrames(const std::string& clip) {
  for (const ClipLength& c : kClips) {
    if (clip == c.name) return c.frames;
  }
  return 0;
}

// Without a HUD the intro is made with no parent; without its template the result is null, which
// the caller has to expect.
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
    // Kept before it is overwritten, for StartGame to write back.
    oldMask = camera->cullingMask;
    // The mask becomes a single bit, for layer 10 for example 1024, so the camera draws that layer
    // alone.
    camera->cullingMask = 1 << layer;
  }
  // The intro's own objects have to move to the layer the camera still draws, or they would vanish
  // with the rest of the HUD.
  if (layer >= 0) ZVTool::SetLayerRecursively(gameObject(), layer);
  FitToView();
  if (RichTextLabel* label = skipText.Get()) Localise(label, "SKIP_INTRO");
  if (platform::Button* skip = skipButton.Get()) {
    // The connection is stored because the callback holds this object; OnDestroy drops it with the
    // others.
    connections_.push_back(skip->onClick.Connect([this] { EndIntro(); }));
  }
  WaitForTap(0);
  if (AudioController* audio = AudioController::instance()) {
    if (AudioSource* rain = audio->PlaySound(SoundEnum::IntroRainLoop,
                                             AudioGroupEnum::DungeonSoundEffects, 1)) {
      rain->loop = true;
      rain->volume = 0.7f;
      // Kept so StopRain can fade out this very source later.
      rainLoop = rain;
    }
  }
  Shake(0.05f, 0);
  // 0 is the one value at which OnTouch accepts a tap, so the tap that brought the player here has
  // half a second to pass.
  Invoke("AcceptTap", 0.5f, [this] { currentAnimationIndex = 0; });
  if (TouchController* touches = TouchController::instance()) {
    connections_.push_back(touches->touchEvent.Connect(
        [this](int finger, TouchType phase, platform::Vector3) { OnTouch(finger, phase); }));
  }
  ShowBattle(false);
  TutorialBossHooks::Get().hidePet();
  // The prompt shows in the player's language: the cinematic's own, or in simplified Chinese
  // the translated one in its place.
  const bool chinese = LocalizationModel::currentLanguage == Language::ChineseSimp;
  if (RichTextLabel* tap = translatedTapText.Get()) {
    if (chinese) Localise(tap, "GAME_INTRO_TAP_TEXT");
    tap->gameObject()->SetActive(chinese);
  }
  if (RichTextLabel* prompt = tapPrompt.Get()) {
    if (!chinese) Localise(prompt, "GAME_INTRO_TAP_TEXT");
    prompt->gameObject()->SetActive(!chinese);
  }
  if (platform::GameObject* prompts = tapPrompts.Get()) prompts->SetActive(true);
}

// Measures the view, finds the spot where the sword master stands and lays the pictures out around
// it. ComeDown and Strike use the same spot_ and half sizes later, so this must run before the
// first clip.
void GameIntroScript::FitToView() {
  HUD* hud = HUD::instance();
  const platform::Camera* camera = hud ? hud->HUDCamera.Get() : nullptr;
  if (camera && camera->orthographicSize > 0) {
    halfHeight_ = camera->orthographicSize;
    // The half width is at least 5.4: a size of 9.6 at an aspect of 0.5 would give 4.8, and 5.4 is
    // used instead.
    halfWidth_ = std::max(5.4f, camera->orthographicSize * camera->aspect());
  }
  // He lands where the battle stands him: his place on the main camera's view is the same
  // place on the HUD's, which has the same size.
  spot_ = {-2.4f, PlayfieldLayout::Get().groundTop()};
  PlayerController* player = PlayerController::instance();
  if (platform::Camera* main = platform::Camera::main(); player && main) {
    const platform::Vector3 at = player->transform()->position();
    const platform::Vector3 centre = main->transform()->position();
    // The distance from the main camera's centre, which serves as a local position in the intro.
    spot_ = {at.x - centre.x, at.y - centre.y};
  }
  const float wide = halfWidth_ + kShakeRoom, high = halfHeight_ + kShakeRoom;
  auto place = [](platform::Sprite* sprite, platform::Vector2 size, float centreY) {
    if (!sprite) return;
    sprite->size = size;
    sprite->transform()->SetLocalPosition({0, centreY, 0});
  };
  // The sky's horizon and the ground's line on the battlefield's ground line.
  const float skyScale = std::max({1.0f, 2 * wide / kSkySize.x, (high - spot_.y) / kSkyHorizon,
                                   (high + spot_.y) / (kSkySize.y - kSkyHorizon)});
  // The centre is the horizon's height plus the horizon's distance from the picture's middle. With
  // spot_.y -3, wide 6.4 and high 10.6 the scale is 13.6 / 13 = 1.046 and the centre -3 + 1.8 *
  // 1.046 = -1.12, which puts the top edge at 10.6.
  place(sky_.Get(), {kSkySize.x * skyScale, kSkySize.y * skyScale},
        spot_.y + (kSkyHorizon - kSkySize.y / 2) * skyScale);
  // The ground has to fill the width and reach the bottom edge; the part above its line needs no
  // term, as the sky stands behind it.
  const float groundScale =
      std::max({1.0f, 2 * wide / kGroundSize.x, (high + spot_.y) / (kGroundSize.y - kGroundLine)});
  place(groundSprite.Get(), {kGroundSize.x * groundScale, kGroundSize.y * groundScale},
        spot_.y + (kGroundLine - kGroundSize.y / 2) * groundScale);
  for (platform::Sprite* cover : {lightning.Get(), fullCover.Get()}) {
    place(cover, {2 * wide, 2 * high}, 0);
  }
  // The light breaks through high above him and falls onto his place.
  const float riftY = halfHeight_ - 3.2f;
  if (platform::Sprite* rift = rift_.Get()) {
    rift->transform()->SetLocalPosition({spot_.x + 0.6f, riftY, 0});
  }
  if (platform::Sprite* beam = beam_.Get()) {
    // The beam reaches from the rift down to his place, and since sprites are placed by their
    // middle it goes halfway between the two.
    beam->size = {3.0f, riftY - spot_.y};
    beam->transform()->SetLocalPosition({spot_.x, (riftY + spot_.y) / 2, 0});
  }
  if (platform::Sprite* glow = landingGlow_.Get()) {
    glow->transform()->SetLocalPosition({spot_.x, spot_.y, 0});
  }
  if (platform::GameObject* descent = swordMasterDescent.Get()) {
    // The same height as the top of the path in ComeDown, three units above the view and its shake
    // room.
    descent->transform()->SetLocalPosition({spot_.x, high + 3, 0});
  }
  // The prompt on the ground below the horizon, the skip button in the lower right corner.
  if (platform::GameObject* prompts = tapPrompts.Get()) {
    prompts->transform()->SetLocalPosition({0, -halfHeight_ * 0.55f, 0});
  }
  if (platform::Button* skip = skipButton.Get()) {
    // Leaves 0.3 between the button's right edge and the view's: with a half width of 5.4 the
    // centre is at 3.95 and the edge at 5.1.
    skip->transform()->SetLocalPosition(
        {halfWidth_ - kSkipWidth / 2 - 0.3f, -halfHeight_ + 1.0f, 0});
  }
  // The rain starts spread over the whole view.
  for (const Drop& d : drops_) {
    if (GameObject* drop = d.object.Get()) {
      drop->transform()->SetLocalPosition(
          {PresentationUniform(-wide, wide), PresentationUniform(-high, high), 0});
    }
  }
}

void GameIntroScript::Update() {
  // The rain falls and comes round again from the top until it stops; then the last drops
  // fall out of the view.
  const float dt = platform::Time::deltaTime();
  const float wide = halfWidth_ + kShakeRoom, high = halfHeight_ + kShakeRoom;
  for (const Drop& d : drops_) {
    GameObject* drop = d.object.Get();
    // Drops that were switched off after the rain stopped are passed over here.
    if (drop == nullptr || !drop->activeInHierarchy()) continue;
    platform::Transform* t = drop->transform();
    platform::Vector3 at = t->localPosition();
    at.x += kRainVelocity.x * d.speed * dt;
    at.y += kRainVelocity.y * d.speed * dt;
    if (at.y < -high) {
      if (!raining_) {
        drop->SetActive(false);
        continue;
      }
      // Adding the full height keeps the overshoot: with high 10.6, a drop at -10.8 comes back at
      // 10.4. The x range reaches 2 further to the right because the drops drift left, by about
      // 3.1 over such a fall.
      at = {PresentationUniform(-wide, wide + 2), at.y + 2 * high, 0};
    }
    t->SetLocalPosition(at);
  }
}

void GameIntroScript::LateUpdate() {
  // The battle camera's shake moves what the intro shows, as it would the battlefield.
  if (platform::GameObject* shaken = view.Get()) {
    MainCamera* camera = MainCamera::instance();
    const platform::Vector3 offset = camera ? camera->currentShakeVector() : platform::Vector3{};
    // The offset is negated because a camera moving right makes the scene seem to move left. It is
    // set afresh from zero, not added up, so the view returns to its place when the shake ends.
    shaken->transform()->SetLocalPosition({-offset.x, -offset.y, 0});
  }
}

// The turn among the panels is taken as soon as the intro wakes and used in StartGame, so the name
// panel keeps its place ahead of panels that ask later.
void GameIntroScript::Awake() {
  if (PanelModel* panels = PanelModel::instance()) namingTurn_ = panels->KeepTurn();
}

// The stored callbacks and timers hold a raw pointer to this object and must not outlive it.
void GameIntroScript::OnDestroy() {
  connections_.clear();
  CancelInvoke();
}

// ---- the clips ----

void GameIntroScript::PlayClip(Clip clip) {
  // Drops what was queued and starts the clip at once. The timer of the clip in play needs no
  // cancelling, since NextClip raises the serial.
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
  // The clip leaves the queue before its callbacks run, because they may call PlayClip and rewrite
  // the queue.
  queue_.pop_front();
  const int serial = ++clipSerial_;
  clip_ = clip.name;
  // The offset shortens the clip from its beginning: 170 frames with an offset of 140 leave 30. At
  // least one frame remains, so a clip ends through its timer and not at once.
  const int frames = std::max(1, ClipFrames(clip.name) - clip.offset);
  if (clip.onStart) clip.onStart();
  if (serial != clipSerial_) return;  // the start began another clip
  Invoke("ClipEnd", frames / kFrameRate, [this, serial, onEnd = std::move(clip.onEnd)] {
    // Another clip has begun, or the intro has ended, since this timer was set: its end no longer
    // counts.
    if (serial != clipSerial_) return;
    if (onEnd) onEnd();
    // onEnd may itself have started a clip, as WaitForTap does, or ended the intro. The queue
    // moves on when it did neither.
    if (serial == clipSerial_) NextClip();
  });
}

// Shows a bolt at x and a flash over the view. A size of 0 leaves out the bolt and a flash of 0
// the flash; the bolt's number wraps round the pictures there are.
void GameIntroScript::Strike(int bolt, float x, float flash, float size) {
  platform::Sprite* sprite = bolts_[static_cast<size_t>(bolt) % bolts_.size()].Get();
  if (sprite && size > 0) {
    // From the clouds above the view down to the horizon.
    const float height = halfHeight_ + kShakeRoom + 1 - spot_.y;
    // The width follows the height to keep the picture's proportions: at a height of 14.6 and size
    // 1 it is 2.6 * 14.6 / 9 = 4.2.
    sprite->size = {kBoltSize.x * size * height / kBoltSize.y, height};
    sprite->flipX = PresentationUniform(0, 1) < 0.5f;
    // The bolt's foot goes 0.2 below the horizon, where the ground is drawn over it, so no gap
    // shows.
    sprite->transform()->SetLocalPosition({x, spot_.y + height / 2 - 0.2f, 0});
    ZVTool::Fade(sprite->gameObject(), {1, 1, 1, 1}, {1, 1, 1, 0}, 0.45f);
  }
  if (platform::Sprite* sheet = lightning.Get(); sheet && flash > 0) {
    ZVTool::Fade(sheet->gameObject(), {0.85f, 0.9f, 1, flash}, {0.85f, 0.9f, 1, 0}, 0.4f);
  }
}

// Fades from the present colour to the given alpha, so successive calls build on one another: the
// rift goes to 0.5, then 0.8, then 1.
void GameIntroScript::Reveal(platform::Sprite* sprite, float alpha, float seconds) {
  if (sprite == nullptr) return;
  ZVTool::FadeTo(sprite->gameObject(), {1, 1, 1, alpha}, seconds);
}

void GameIntroScript::WaitForTap(int which) {
  // Lightning with each clip, and the thunder's crackle at its start; the three clips loop
  // until the first tap. The second is a flicker in the clouds far off.
  Clip clip;
  // The number keeps growing from clip to clip, and modulo 3 turns it into a picture and a side: 3
  // is the first clip again.
  clip.name = kWaitClips[which % 3];
  clip.onStart = [this, which] {
    Sound(SoundEnum::ElectricStart, AudioGroupEnum::DungeonSoundEffects, 1,
          PresentationUniform(0.8f, 1.3f));
    switch (which % 3) {
      // Bolts strike left of the middle here and right of it in the third clip, at least one unit
      // from the middle and from the view's edge.
      case 0: Strike(0, PresentationUniform(-halfWidth_ + 1, -1), 0.3f); break;
      case 1: Strike(1, 0, 0.12f, 0); break;
      default: Strike(2, PresentationUniform(1, halfWidth_ - 1), 0.22f, 0.85f); break;
    }
  };
  clip.onEnd = [this, which] {
    // An index below 1 means that no tap has been taken yet.
    if (currentAnimationIndex < 1) WaitForTap(which + 1);
  };
  PlayClip(std::move(clip));
}

void GameIntroScript::OnTouch(int, TouchType phase) {
  // Takes the beginning of one touch. The index is set to 1 below, so later touches fall through
  // here while the cinematic runs.
  if (phase != TouchType::Began || currentAnimationIndex != 0) return;
  Loading("cinematic_tap");
  if (platform::GameObject* prompts = tapPrompts.Get()) prompts->SetActive(false);
  // Shown after the tap is taken, so the tap that starts the cinematic cannot also skip it.
  if (platform::Button* skip = skipButton.Get()) skip->gameObject()->SetActive(true);
  currentAnimationIndex = 1;
  StopShake();
  Sound(SoundEnum::Intro, AudioGroupEnum::DungeonSoundEffects, 1);
  BeginIntro();
}

void GameIntroScript::BeginIntro() {
  // The storm breaks over the field, the clouds open on a light that grows as the ground
  // shakes, the light falls to the ground and he comes down in it.
  PlayClip({"Two_BeginIntro", 0, [this] { Strike(1, spot_.x + 2.2f, 0.5f, 1.15f); }, {}});
  // Played, not queued, so it cuts off the waiting clip wherever that stands. The six clips add up
  // to 345 frames, or 205 with the last one shortened.
  QueueClip({"Three_FadeOutBlackGround", 0,
             [this] {
               if (platform::Sprite* ground = groundSprite.Get()) {
                 StartRoutine(TintGround(ground, {0, 0, 0, 1}, kGrey, 0.5f, false));
               }
               Reveal(rift_.Get(), 0.5f, 0.8f);
             },
             {}});
  QueueClip({"Four_SmallCameraShake", 0,
             [this] {
               Shake(0.6f, 0.02f);
               Strike(2, halfWidth_ - 1.5f, 0.25f);
               Reveal(rift_.Get(), 0.8f, 1.4f);
             },
             {}});
  QueueClip({"Five_BigCameraShake", 0,
             [this] {
               // With no decay given, this shake is left to run through the next clip until the
               // last one stops it.
               Shake(0.5f, 0);
               Strike(0, -halfWidth_ + 1.2f, 0.3f, 0.9f);
               Reveal(rift_.Get(), 1, 1.1f);
               // Brought up part of the way as a sign of the landing place; ComeDown takes it to
               // full.
               Reveal(landingGlow_.Get(), 0.45f, 1.2f);
             },
             {}});
  QueueClip({"Six_FadeInGroundBlack", 0,
             [this] {
               if (platform::Sprite* ground = groundSprite.Get()) {
                 StartRoutine(TintGround(ground, kGrey, {0, 0, 0, 1}, 1.25f, false));
               }
               Reveal(beam_.Get(), 0.9f, 1.3f);
             },
             {}});
  const bool chinese = LocalizationModel::currentLanguage == Language::ChineseSimp;
  // In simplified Chinese the last clip keeps 30 of its 170 frames. ComeDown gets the same offset,
  // so the descent fits the time that is left.
  const int offset = chinese ? 140 : 0;
  QueueClip({"Seven_StopCameraShake", offset,
             [this, offset] {
               StopShake();
               StopRain();
               if (platform::Button* skip = skipButton.Get()) skip->gameObject()->SetActive(false);
               ComeDown(offset);
             },
             [this] { EndIntro(); }});
}

// Moves the figure to his place in what remains of the last clip, starting where he would be had
// the skipped frames been played.
void GameIntroScript::ComeDown(int offset) {
  GameObject* descent = swordMasterDescent.Get();
  if (descent == nullptr) return;
  // He slows as he nears the ground and hangs in the air above his place when the clip ends:
  // the battle's landing takes him from there.
  const int frames = ClipFrames("Seven_StopCameraShake");
  // An offset of 140 gives 140 / 170 = 0.82, which the easing turns into 0.994: he appears almost
  // at the ground. An offset of 0 starts him at the top.
  const float done =
      std::clamp(static_cast<float>(offset) / static_cast<float>(frames), 0.0f, 1.0f);
  const platform::Vector3 top{spot_.x, halfHeight_ + kShakeRoom + 3, 0};
  const platform::Vector3 bottom{spot_.x, spot_.y, 0};
  const float eased = platform::EaseValue(platform::Ease::OutCubic, done);
  const platform::Vector3 from{top.x, top.y + (bottom.y - top.y) * eased, 0};
  descent->SetActive(true);
  // Without the figure's template there is no sprite to dress, and the light comes down alone.
  if (auto* figure = descent->GetComponentInChildren<PlayerLWFSprite>()) {
    if (PlayerController* player = PlayerController::instance(); player && player->playerSprite) {
      // Copies what the battle's sword master wears, so he looks the same when the battle's sprite
      // takes over.
      for (EquipmentCategory slot : PlayerLWFSprite::kPartSlots) {
        figure->SetEquipment(slot, player->playerSprite->GetEquipment(slot));
      }
    }
    figure->PlayAnimation(PlayerAnimations::LandStart, LWFAnimationClipType::Stop);
  }
  const float seconds = static_cast<float>(frames - offset) / kFrameRate;
  // Nine tenths of the time left, so he arrives shortly before the clip ends; the lower bound
  // keeps the move from being shorter than 0.1 seconds.
  ZVTool::MoveLocal(descent, from, bottom, std::max(0.1f, seconds * 0.9f), 0,
                    platform::Ease::OutCubic);
  Reveal(landingGlow_.Get(), 1, std::max(0.1f, seconds * 0.8f));
}

// Runs in the last clip and again from EndIntro. The second call finds no loop, as the handle was
// cleared, and changes nothing.
void GameIntroScript::StopRain() {
  raining_ = false;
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
  // The root stays active, because the cover's routine and the timer for StartGame still run on
  // it.
  for (platform::GameObject* go :
       {skipButton.Get() ? skipButton.Get()->gameObject() : nullptr, rainPS.Get(), cinematic.Get(),
        groundSprite.Get() ? groundSprite.Get()->gameObject() : nullptr,
        lightning.Get() ? lightning.Get()->gameObject() : nullptr}) {
    if (go) go->SetActive(false);
  }
  if (platform::GameObject* prompts = tapPrompts.Get()) prompts->SetActive(false);
  Loading("cinematic_complete");
  if (platform::Sprite* cover = fullCover.Get()) {
    cover->gameObject()->SetActive(true);
    // The black cover clears over two seconds, and the routine then calls SwordMasterEnters;
    // without a cover that call comes at once.
    StartRoutine(TintGround(cover, {0, 0, 0, 1}, {0, 0, 0, 0}, 2.0f, true));
  } else {
    SwordMasterEnters();
  }
}

platform::Routine GameIntroScript::TintGround(platform::Sprite* sprite, Color from, Color to,
                                              float seconds, bool thenEnter) {
  // The routine pauses between frames, and the sprite may be destroyed meanwhile, so it is looked
  // up again through a handle after each pause.
  platform::Handle<platform::Sprite> handle(sprite);
  sprite->color = from;
  float elapsed = 0;
  while (elapsed < seconds && handle.Get() && groundSprite.Get()) {
    const float t = std::clamp(elapsed / seconds, 0.0f, 1.0f);
    handle.Get()->color = {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                           from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
    // Waits for the next frame, whose time is then added. For the cover, one second of two gives t
    // = 0.5 and an alpha of 0.5.
    co_await platform::WaitForSeconds{0};
    elapsed += platform::Time::deltaTime();
  }
  // The loop leaves before t reaches 1, so the final colour is set exactly here.
  if (platform::Sprite* s = handle.Get()) s->color = to;
  if (thenEnter) SwordMasterEnters();
}

// Ends the intro without the landing. EndIntro may start the cover's routine or the landing's
// timer, so both kinds are cancelled after it, not before. The sprite is shown here because
// SwordMasterEnters is passed over.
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
    // Start hid this sprite; it now takes the place of the cinematic's figure, which EndIntro
    // switched off.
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
  // Both the landing's timer and StartGameNow lead here, and a second run would spawn another
  // monster and open the name panel again.
  if (gameStarted_) return;
  gameStarted_ = true;
  if (PlayerController* player = PlayerController::instance()) player->canAttack = true;
  Sound(SoundEnum::CymbalRoll, AudioGroupEnum::SoundEffects, 1);
  Sound(SoundEnum::CymbalRoll, AudioGroupEnum::DungeonSoundEffects, 1);
  if (MonsterController* monsters = MonsterController::instance()) {
    // The container is shown before the monster is spawned into the battle.
    if (GameObject* container = monsters->monsterContainer.Get()) container->SetActive(true);
    monsters->SpawnMonster(1, MonsterClass::Normal);
  }
  // The pet comes back with the game, as the intro hid it.
  TutorialBossHooks::Get().restorePet();
  HUD* hud = HUD::instance();
  if (platform::Camera* camera = hud ? hud->HUDCamera.Get() : nullptr) {
    // Has to come before the name panel: with the intro's mask the camera would draw a single
    // layer.
    camera->cullingMask = oldMask;
  }
  if (AudioController* audio = AudioController::instance()) audio->MainGameSoundOn();
  // The name comes once the sword master stands, before anything else the game opens; its
  // panel outlives the intro.
  Loading("name_panel");
  // These callbacks capture nothing, since this object is destroyed below while the panel lives
  // on; they look the models up when they run.
  namingTurn_.Open([] {
    TutorialScreenHooks::Get().createPlayerPanel([] {
      TutorialEventModel* events = TutorialEventModel::instance();
      DataWarehouseModel* warehouse = DataWarehouseModel::instance();
      if (events && warehouse) {
        // Without a current tutorial event nothing is logged.
        if (const TutorialEventInfo* current = events->GetCurrentEventInfo()) {
          warehouse->LogUniqueTutorialEvent(current->displayString, events->CurrentEventIndex);
        }
      }
    });
  });
  // Cut before the object is destroyed, so no touch or press reaches it from here on.
  connections_.clear();
  platform::GameObject::Destroy(gameObject());
}
