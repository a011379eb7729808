/*
 * Moves the HUD's relic-multiplier button on and off the screen as the new-player bonus starts,
 * ends or runs out. The scene factory builds the timed bonus and its two labels under the button,
 * then adds the script and subscribes it to the prestige model. From there an end time leads to
 * ShowBonusButton and an empty value to HideBonusButton, while the countdown's completion event
 * also moves the button away.
 */
#include "prestige/ui/RelicMultStartButton.h"

#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVTime.h"
#include "platform/core/SceneManager.h"
#include "player/bonus/BonusType.h"
#include "prestige/PrestigeModel.h"
#include "server/ServerVarsModel.h"
#include "platform/gfx/Sprite.h"
#include "ui/HUD.h"
#include "ui/HudHooks.h"
#include "ui/ZVToolTransform.h"

void RelicMultStartButton::Awake() {
  if (UITimedBonus* bonus = timedBonus.Get()) {
    timerComplete_ = bonus->TimerCompleteDelegate.Connect([this] { TimerCompletedHandler(); });
  }
}

void RelicMultStartButton::OnDestroy() {
  // Both callbacks capture this, so the connections are let go before the component is.
  timerComplete_ = {};
  newPlayerBonus_ = {};
}

void RelicMultStartButton::FollowNewPlayerBonus() {
  newPlayerBonus_ =
      PrestigeModel::NewPlayerBonusDelegate().Connect([this](const std::optional<DateTime>& end) {
        if (end) {
          ShowBonusButton(*end);
        } else {
          HideBonusButton();
        }
      });
}

void RelicMultStartButton::Move(bool in) {
  shown = in;
  ZVTool::MoveUI(gameObject(), in, true);
}

void RelicMultStartButton::ShowBonusButton(DateTime expiration) {
  PrestigeModel* model = PrestigeModel::instance();
  // A player who has not prestiged yet gets no button, even when the model announces an end time.
  if (model == nullptr || !model->HasPrestigedBefore()) {
    HideBonusButton();
    return;
  }
  if (UITimedBonus* bonus = timedBonus.Get()) {
    bonus->gameObject()->SetActive(true);
    // The tooltip ids come from virtual methods, so a subclass changes the wording without
    // repeating this logic.
    bonus->Init(ZVDouble(ServerVarsModel::newPlayerRelicMultMp),
                static_cast<int>(BonusType::NewPlayerAdditiveAdvancedStartBonusMult), expiration,
                TooltipTitle(), TooltipDesc());
  }
  // An expiration equal to the current time still counts as running; a past one sends the button
  // off even though the bonus has just been filled in.
  Move(ZVTime::currentTimeUTC() <= expiration);
}

void RelicMultStartButton::HideBonusButton() {
  if (UITimedBonus* bonus = timedBonus.Get()) bonus->HideBonus();
  Move(false);
}

void RelicMultStartButton::ScaleButton(float scale) {
  if (UITimedBonus* bonus = timedBonus.Get()) {
    // Scales the bonus child only; the button's own transform is left as it is.
    bonus->transform()->SetLocalScale({scale, scale, scale});
  }
}

void RelicMultStartButton::TimerCompletedHandler() {
  Move(false);
}

namespace {

// The HUD's relic-multiplier button gets its behaviour and its timed bonus: a countdown under
// the icon with the bonus's amount beside it.
void InstallRelicMultStartButton(platform::Scene&) {
  HUD* hud = HUD::instance();
  platform::GameObject* button = hud ? hud->relicMultStartButton.Get() : nullptr;
  if (button == nullptr) return;
  // Holds Awake back until this function ends. RelicMultStartButton::Awake connects to timedBonus,
  // which is assigned after AddComponent; run at once, it would find an empty handle and miss the
  // end of the countdown.
  platform::DeferAwakeScope defer;
  platform::GameObject* bonusGo = platform::GameObject::Create("TimedBonus", button);
  bonusGo->SetLayer(button->layer());
  auto* bonus = bonusGo->AddComponent<UITimedBonus>();
  // Each entry pairs a member of the bonus with its label's name and height, so both labels share
  // one setup and the timer sits 0.62 below the amount.
  for (auto [field, name, y] : {std::tuple{&UITimedBonus::timerText, "TimerText", -0.62f},
                                std::tuple{&UITimedBonus::bonusAmountText, "AmountText", 0.0f}}) {
    platform::GameObject* textGo = platform::GameObject::Create(name, bonusGo);
    textGo->SetLayer(button->layer());
    textGo->transform()->SetLocalPosition({0, y, -0.1f});
    auto* label = textGo->AddComponent<RichTextLabel>();
    label->label()->fontSize = 0.24f;
    label->label()->bold = true;
    label->label()->wordWrap = false;
    // Beside the HUD's own texts, under the lists and panels that cover the HUD.
    if (auto* icon = button->GetComponent<platform::Sprite>()) {
      label->label()->sortingOrder = icon->sortingOrder + 1;
    }
    bonus->*field = label;
  }
  auto* script = button->AddComponent<RelicMultStartButton>();
  script->timedBonus = bonus;
  script->FollowNewPlayerBonus();
}

// The constant exists for its side effect: initialising it installs the hook, so whoever scales
// the button needs only the game object. Objects without the script are ignored.
const bool kScaleFill = [] {
  HudHooks::Get().scaleRelicMultiplierButton = [](platform::GameObject* button, float scale) {
    if (button == nullptr) return;
    if (auto* script = button->GetComponent<RelicMultStartButton>()) script->ScaleButton(scale);
  };
  return true;
}();

}  // namespace

// Gives the HUD's relic-multiplier button its behaviour: after the HUD, and before the prestige
// model starts and shows or hides it. After the prestige row, where it has always come.
SKYREND_SCENE_FACTORY(PlayScene, SceneOrder::After("Hud", "PrestigeListItem"), RelicMultStartButton,
                      InstallRelicMultStartButton);
