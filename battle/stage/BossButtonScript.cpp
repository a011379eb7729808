/*
 * Runs the boss button as a small state machine: the Show and Hide methods set the state, and
 * Click acts on it, forfeiting the boss in Leave and spawning one in Engage. Asking for the state
 * already in force returns early, so a repeated call does not restart the slide. A spawn that
 * cannot happen yet is retried on a timer, which a successful try or hiding the button cancels.
 * Sliding is a scale tween, and because a show can arrive while the button slides out, the tween's
 * end checks the state again before switching the object off.
 */
#include "battle/stage/BossButtonScript.h"

#include "battle/monsters/MonsterModel.h"
#include "battle/monsters/TutorialBossHooks.h"
#include "battle/stage/StageLogicController.h"
#include "data/LocalizationModel.h"
#include "foundation/InstanceController.h"
#include "foundation/ZVToolScreen.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "ui/UiAudio.h"

namespace {

// The repeat is started, tested and cancelled by this name, so all uses must share it.
constexpr char kRepeatSpawn[] = "SpawnBossFromButton";
constexpr float kSlideSeconds = 0.25f;

}  // namespace

// Answers from construction, as the monsters found the button before it woke.
BossButtonScript::BossButtonScript()
    : hideFill_(FillSlot(&TutorialBossHooks::hideBossButton, [] {
        // Looks the button up at each call and does nothing when there is none.
        if (BossButtonScript* button = instance()) button->HideButton();
      })) {}

// Everything is set up before the object is switched off at the end, as SlideIn later needs
// fullScale_ and the clicks need their connection.
void BossButtonScript::Awake() {
  InstanceController::RegisterInstance(this);
  if (platform::Button* b = button.Get()) {
    clickConnection_ = b->onClick.Connect([this] { Click(); });
  }
  if (LocalizationModel* localization = LocalizationModel::instance) {
    languageConnection_ =
        localization->LanguageChangedDelegate.Connect([this](Language) { UpdateText(); });
  }
  // A little smaller on tablet screens.
  fullScale_ = ZVTool::ConvertBaseOnAspect(1, 0.8f);
  transform()->SetLocalScale({fullScale_, fullScale_, 1});
  // Starts hidden; the stage logic shows it.
  gameObject()->SetActive(false);
}

// The click and language handlers hold a raw this, so they are cut here along with the hook.
void BossButtonScript::OnDestroy() {
  hideFill_.Reset();
  clickConnection_.Disconnect();
  languageConnection_.Disconnect();
}

void BossButtonScript::Click() {
  switch (buttonState_) {
    case ButtonState::Leave:
      UiAudio::Get().playSound("TapButton1", "SoundEffects", 1.0f);
      if (StageLogicController* stages = StageLogicController::instance()) {
        if (StageLogic* logic = stages->currentStageLogic()) logic->ForfitBoss();
      }
      break;
    case ButtonState::Engage:
      // Drops a repeat left from an earlier click, then tries at once. If the state is still
      // Engage afterwards, tries follow every 0.05 seconds, about twenty a second.
      CancelInvoke(kRepeatSpawn);
      SpawnBossFromButton();
      if (buttonState_ == ButtonState::Engage && !IsInvoking(kRepeatSpawn)) {
        InvokeRepeating(kRepeatSpawn, 0.05f, 0.05f, [this] { SpawnBossFromButton(); });
      }
      break;
    case ButtonState::None:
      break;
  }
}

// Waits while a current monster has no HP left; a living monster does not hold the boss back, and
// neither does a missing monster model.
void BossButtonScript::SpawnBossFromButton() {
  MonsterModel* monsters = MonsterModel::instance();
  StageLogicController* stages = StageLogicController::instance();
  StageLogic* logic = stages ? stages->currentStageLogic() : nullptr;
  // The last monster still dying, or no battle yet: try again on the next repetition.
  if (logic == nullptr || (monsters && monsters->GetCurrentMonster() &&
                           monsters->GetMonsterCurrentHP() <= ZVDouble::Zero)) {
    return;
  }
  // Cancelled before the spawn, so the tries waiting from one click end with this one.
  CancelInvoke(kRepeatSpawn);
  UiAudio::Get().playSound("BossSpawned", "SoundEffects", 1.0f);
  logic->SpawnBoss(false);
}

void BossButtonScript::ShowEngageButton() {
  if (buttonState_ == ButtonState::Engage) return;
  buttonState_ = ButtonState::Engage;
  // Hiding ends with the button not interactable, so showing has to turn it on again; for the
  // leave form UpdateText does that.
  if (platform::Button* b = button.Get()) b->interactable = true;
  UpdateText();
  SlideIn();
  if (platform::Sprite* sprite = bossButtonSprite.Get()) sprite->SetSprite("bossButtonBG");
}

void BossButtonScript::ShowLeaveButton() {
  if (buttonState_ == ButtonState::Leave) return;
  if (platform::Sprite* sprite = bossButtonSprite.Get()) sprite->SetSprite("bossButtonBGBlack");
  // Set before UpdateText, which picks the caption from the state.
  buttonState_ = ButtonState::Leave;
  UpdateText();
  SlideIn();
}

void BossButtonScript::HideButton() {
  if (buttonState_ == ButtonState::None) return;
  // From here on a click lands in the None case and does nothing, although the button stays
  // interactable until the slide ends.
  buttonState_ = ButtonState::None;
  // Without this a pending repeat could still spawn a boss after the button was hidden.
  CancelInvoke(kRepeatSpawn);
  platform::GameObject* go = gameObject();
  platform::TweenService::Instance()
      .Scale(go, {0, 0, 1}, kSlideSeconds)
      .SetEase(platform::Ease::InBack)
      .SetOnComplete([this] {
        // A show that came while sliding out keeps the button.
        if (buttonState_ != ButtonState::None) return;
        if (platform::Button* b = button.Get()) b->interactable = false;
        gameObject()->SetActive(false);
      });
}

// Activates the object first, since hiding switched it off. The scale restarts at zero, so going
// from Engage to Leave pops the button in again instead of just swapping its face.
void BossButtonScript::SlideIn() {
  platform::GameObject* go = gameObject();
  go->SetActive(true);
  go->transform()->SetLocalScale({0, 0, 1});
  platform::TweenService::Instance()
      .Scale(go, {fullScale_, fullScale_, 1}, kSlideSeconds)
      .SetEase(platform::Ease::OutBack)
      .ReplaceRunning(false);
}

// Also runs on a language change, in whatever state the button is; outside Leave the caption is
// the fight one. English has a hand-set two-line caption with one smaller word, while other
// languages take theirs from the localization keys.
void BossButtonScript::UpdateText() {
  const bool leave = buttonState_ == ButtonState::Leave;
  if (leave) {
    if (platform::Button* b = button.Get()) b->interactable = true;
  }
  platform::Label* label = buttonText.Get();
  if (label == nullptr) return;
  if (LocalizationModel::currentLanguage == Language::English) {
    label->SetText(leave ? "<size=0.4>LEAVE</size>\nBATTLE" : " FIGHT\n<size=0.4>BOSS</size>");
  } else {
    label->SetText(LocalizationModel::GetLocalizedString(leave ? "LEAVE_BATTLE" : "FIGHT_BOSS"));
  }
}
