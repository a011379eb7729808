/*
 * Plays the introduction as stages on one clock. Create makes the overlay from its template and
 * hands it the completion callback, Awake holds the battle still, and Update fires a stage when
 * the clock crosses its mark. ButtonTapped puts the battle back and runs the callback; OnDestroy
 * puts it back if the overlay goes first. The battle reaches Create through the hook slot that
 * PetIntroPanelScript fills.
 */
#include "pets/ui/PetIntroPanelScript.h"

#include <algorithm>
#include <string>
#include <utility>

#include "battle/input/TouchController.h"
#include "battle/monsters/MonsterModel.h"
#include "battle/monsters/TutorialBossHooks.h"
#include "battle/stage/BossTimerScript.h"
#include "battle/stage/StageLogic.h"
#include "battle/stage/StageLogicController.h"
#include "data/LocalizationModel.h"
#include "foundation/EnumNames.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/Templates.h"
#include "platform/ui/Label.h"
#include "pets/PetModel.h"
#include "player/screens/ScreenKit.h"
#include "server/ServerVarsModel.h"
#include "ui/HUD.h"
#include "ui/RichTextLabel.h"

SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("PanelModel"), PetIntroPanelScript);

namespace {

using platform::GameObject;

// Over everything the battle camera draws.
constexpr int kOrder = 900;

platform::Camera* HudCamera() {
  HUD* hud = HUD::instance();
  return hud ? hud->HUDCamera.Get() : nullptr;
}

// Makes a text two steps above the black layer and so one above the pet's picture, which sits at
// kOrder + 1.
RichTextLabel* Text(GameObject* parent, const char* name, platform::Vector3 at, float width,
                    float size) {
  GameObject* go = ScreenKit::Child(parent, name, at);
  auto* text = go->AddComponent<RichTextLabel>();
  platform::Label* label = text->label();
  label->size = {width, 1.8f};
  label->fontSize = size;
  label->sortingOrder = kOrder + 2;
  return text;
}

// Drawn by the battle camera, since the HUD's draws nothing meanwhile: the black layer, the pet,
// its help text and the tap prompt.
GameObject* MakeIntro(GameObject* parent) {
  GameObject* root = GameObject::Create("PetIntroPanel", parent);
  GameObject* black = ScreenKit::Child(root, "BlackBackground", {0, 0, 0.5f});
  auto* sprite = ScreenKit::Box(black, "UICollection", "white", {60, 60}, {0, 0, 0, 0});
  sprite->sortingOrder = kOrder;
  GameObject* pet = ScreenKit::Child(root, "Pet", {0, 1.2f, 0});
  auto* picture = ScreenKit::Box(pet, "PetCollection", "None", {4.5f, 4.5f},
                                 platform::Color::White());
  picture->sortingOrder = kOrder + 1;
  // The pet, the help text and the prompt start hidden; Update and ShowTapPrompt show them when
  // their times come.
  pet->SetActive(false);
  auto* overlay = root->AddComponent<PetIntroOverlay>();
  overlay->blackBackground = sprite;
  overlay->petPicture = picture;
  overlay->helpText = Text(root, "HelpText", {0, -2.2f, 0}, 7.5f, 0.42f);
  overlay->tapText = Text(root, "TapText", {0, -4.2f, 0}, 7.5f, 0.36f);
  overlay->helpText.Get()->gameObject()->SetActive(false);
  overlay->tapText.Get()->gameObject()->SetActive(false);
  return root;
}

const platform::TemplateRegistration introTemplate(PetIntroOverlay::kTemplate, MakeIntro);

}  // namespace

PetIntroOverlay* PetIntroOverlay::Create(std::function<void()> onComplete) {
  GameObject* go = platform::Templates::Instantiate(kTemplate);
  PetIntroOverlay* overlay = go ? go->GetComponent<PetIntroOverlay>() : nullptr;
  if (overlay == nullptr) {
    // Without an overlay the callback still runs, at once, so whoever waits for the introduction
    // can go on.
    if (onComplete) onComplete();
    return nullptr;
  }
  overlay->SetPanelCompleteDelegate(std::move(onComplete));
  if (const platform::Camera* camera = platform::Camera::main()) {
    const platform::Vector3 at = camera->transform()->position();
    go->transform()->SetPosition({at.x, at.y, at.z + 5});
  }
  return overlay;
}

void PetIntroOverlay::Awake() {
  if (TouchController* touches = TouchController::instance()) {
    // Touches of whatever type and place end up in ButtonTapped, which ignores them until the
    // prompt shows.
    touched_ = touches->touchEvent.Connect(
        [this](int, TouchType, platform::Vector3) { ButtonTapped(); });
  }
  // The HUD draws nothing while the pet is introduced.
  if (platform::Camera* hud = HudCamera()) {
    // The mask is saved before it is zeroed, and maskSaved_ records that there is one to give
    // back.
    oldMask_ = hud->cullingMask;
    maskSaved_ = true;
    hud->cullingMask = 0;
  }
  if (MonsterModel* monsters = MonsterModel::instance()) monsters->canBeDamaged = false;
  if (BossTimerScript* timer = BossTimerScript::instance()) timer->StopTimer();
}

void PetIntroOverlay::Update() {
  // Comparing the clock before and after the step makes a stage fire once, even when a long frame
  // jumps over its mark. With the present constants the pet comes at 0.5 seconds, the words at
  // 1.5, the prompt at 2.5 and the end without a tap at 32.5.
  const float before = timer_;
  timer_ += platform::Time::deltaTime();
  if (platform::Sprite* black = blackBackground.Get()) {
    // The alpha grows with the clock and then stays full: 0.1 of 0.25 seconds gives 0.4, and the
    // clamp holds it at 1 from 0.25 on.
    black->color = {0, 0, 0, std::clamp(timer_ / kFadeSeconds, 0.0f, 1.0f)};
  }
  // The pet comes once the screen is dark, its words a moment later, then the prompt.
  const float petAt = kFadeSeconds * 2;
  if (before < petAt && timer_ >= petAt) {
    if (platform::Sprite* pet = petPicture.Get()) {
      const PetModel* pets = PetModel::instance();
      PetID id = pets ? pets->ActiveVisiblePet : PetID::None;
      // With no model or no visible pet the first pet is shown, so the sprite lookup has a pet's
      // name to work with.
      if (id == PetID::None) id = PetID::Pet1;
      pet->SetSprite(platform::SpriteCollection::Get("PetCollection"), std::string(EnumName(id)));
      pet->gameObject()->SetActive(true);
    }
  }
  const float wordsAt = petAt + kIntroSeconds / 2;
  if (before < wordsAt && timer_ >= wordsAt) {
    if (RichTextLabel* help = helpText.Get()) {
      help->SetText(LocalizationModel::GetLocalizedString("PET_INTRO_TITLE") + "\n" +
                    LocalizationModel::GetLocalizedString("PET_INTRO_DESC"));
      help->gameObject()->SetActive(true);
    }
  }
  const float promptAt = petAt + kIntroSeconds;
  if (before < promptAt && timer_ >= promptAt) ShowTapPrompt();
  if (canTriggerEvent && timer_ >= promptAt + kAutoEndSeconds) ButtonTapped();
}

void PetIntroOverlay::ShowTapPrompt() {
  if (RichTextLabel* tap = tapText.Get()) {
    tap->SetText(LocalizationModel::GetLocalizedString("TAP_TO_CONTINUE"));
    tap->gameObject()->SetActive(true);
  }
  canTriggerEvent = true;
}

void PetIntroOverlay::ButtonTapped() {
  if (!canTriggerEvent) return;
  // Cleared before the rest, so a second tap, or a call that comes back in from the callback, does
  // nothing.
  canTriggerEvent = false;
  if (platform::Camera* hud = HudCamera(); hud && maskSaved_) hud->cullingMask = oldMask_;
  // Tells OnDestroy, which follows, that nothing is left to put back.
  maskSaved_ = false;
  if (MonsterModel* monsters = MonsterModel::instance()) monsters->canBeDamaged = true;
  // The exchange empties the member before the call, so the callback cannot run twice. It runs
  // before the boss timer is started below.
  if (completeDelegate) std::exchange(completeDelegate, nullptr)();
  if (BossTimerScript* timer = BossTimerScript::instance()) {
    timer->StartTimer(ServerVarsModel::bossPlayTimeBase, [] {
      // The controller and its stage are looked up when this function runs, not captured now,
      // since either may be gone or replaced by then.
      StageLogicController* stages = StageLogicController::instance();
      if (StageLogic* logic = stages ? stages->currentStageLogic() : nullptr) logic->ForfitBoss();
    });
  }
  touched_.Disconnect();
  GameObject::Destroy(gameObject());
}

void PetIntroOverlay::OnDestroy() {
  touched_.Disconnect();
  // Gone without its tap (the scene went): the HUD and the monsters are not left hidden.
  if (maskSaved_) {
    if (platform::Camera* hud = HudCamera()) hud->cullingMask = oldMask_;
    if (MonsterModel* monsters = MonsterModel::instance()) monsters->canBeDamaged = true;
  }
}

void PetIntroPanelScript::Awake() {
  hookFills_.push_back(FillSlot(&TutorialBossHooks::createPetIntroPanel,
                                [](TutorialBossHooks::Action onComplete) {
                                  PetIntroOverlay::Create(std::move(onComplete));
                                }));
}

void PetIntroPanelScript::OnDestroy() {
  hookFills_.clear();
}
