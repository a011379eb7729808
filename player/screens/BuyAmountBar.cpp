/*
 * Runs a buy-amount toggle and the sliding bar of choices it opens. A tap on a choice goes through
 * PressAmount to pressNumUpgradesButton, which lights the choice, rewrites the caption, stores the
 * amount in the options and slides the bar away. Showing, hiding and the automatic close are
 * tagged routines that share isMultiplierShowing and isMultiplierMoving; the presses read these
 * flags to decide whether they count. BuildBuyAmountBar makes the objects and has to set the
 * button handles before Awake, which connects them.
 */
#include "player/screens/BuyAmountBar.h"

#include <algorithm>

#include "data/LocalizationModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/gfx/Sprite.h"
#include "player/screens/ScreenKit.h"
#include "ui/RichTextLabel.h"
#include "ui/UiAudio.h"

using platform::Color;
using platform::GameObject;
using platform::Vector3;

namespace {

constexpr Color kUnselected{27 / 255.0f, 42 / 255.0f, 46 / 255.0f, 1};
constexpr Color kSelected{93 / 255.0f, 114 / 255.0f, 118 / 255.0f, 1};

std::string Loc(const char* id) {
  return LocalizationModel::GetLocalizedString(id);
}

void Write(const platform::Handle<RichTextLabel>& label, const std::string& text) {
  if (RichTextLabel* l = label.Get()) l->SetText(text);
}

void Tint(const platform::Handle<platform::Sprite>& sprite, const Color& color) {
  if (platform::Sprite* s = sprite.Get()) s->color = color;
}

void TapSound() {
  UiAudio::Get().playSound("TapButton1", "SoundEffects", 1.0f);
}

}  // namespace

void BuyAmountBar::Awake() {
  // Puts the bar at its hidden position with both flags cleared, so the first toggle press opens
  // it.
  InstantHideMultiplierBar();
  auto hook = [this](const platform::Handle<platform::Button>& button, void (BuyAmountBar::*f)()) {
    // Buttons that were not set are skipped. The callbacks capture `this`, so their connections
    // are kept in connections_ and dropped in OnDestroy.
    if (button) connections_.push_back(button->onClick.Connect([this, f] { (this->*f)(); }));
  };
  hook(x1Button, &BuyAmountBar::pressX1Button);
  hook(x10Button, &BuyAmountBar::pressX10Button);
  hook(x100Button, &BuyAmountBar::pressX100Button);
  hook(maxButton, &BuyAmountBar::pressMaxButton);
  hook(multiplierButton, &BuyAmountBar::pressMultiplierButton);
}

void BuyAmountBar::OnDisable() {
  // The bar is a child of the header, not of the toggle that holds this component, so it has to be
  // put away here when the toggle is disabled. The next enable then starts with a closed bar.
  InstantHideMultiplierBar();
}

void BuyAmountBar::OnDestroy() {
  connections_.clear();
}

// UpgradeAmount's values are used as the amounts themselves, here and in the cast back in
// pressNumUpgradesButton. Without options the amount counts as 1.
int BuyAmountBar::StoredAmount() const {
  OptionsController* options = OptionsController::instance();
  return options ? static_cast<int>(options->GetNumUpgrades(upgradeType)) : 1;
}

void BuyAmountBar::LanguageChanged() {
  if (LocalizationModel* localization = LocalizationModel::instance) {
    for (auto* label :
         {&maxButtonText, &x1ButtonText, &x10ButtonText, &x100ButtonText, &mulitplierText}) {
      if (RichTextLabel* l = label->Get()) localization->SetFont(l);
    }
  }
  Write(x1ButtonText, "x1");
  Write(x10ButtonText, "x10");
  Write(x100ButtonText, "x100");
  Write(maxButtonText, Loc("MAX"));
  // Without options the caption keeps its text rather than showing the fallback of x1.
  if (OptionsController::instance()) ToggleText(StoredAmount());
}

void BuyAmountBar::ToggleText(int amount) {
  switch (amount) {
    case 1: Write(mulitplierText, Loc("BUY") + " x1"); break;
    case 10: Write(mulitplierText, Loc("BUY") + " x10"); break;
    case 100: Write(mulitplierText, Loc("BUY") + " x100"); break;
    case kUpgradeMax: Write(mulitplierText, Loc("BUY") + " " + Loc("MAX")); break;
    default: break;  // an amount of another screen (1000, the tutorial's) leaves the text
  }
}

// Clears all four tints first, so at most one choice is lit. An amount with no button, such as
// 1000, lights none and leaves the caption as it was.
void BuyAmountBar::SelectChoice(int amount) {
  for (auto* sprite : {&x1ButtonSprite, &x10ButtonSprite, &x100ButtonSprite, &maxButtonSprite}) {
    Tint(*sprite, kUnselected);
  }
  switch (amount) {
    case 1: Tint(x1ButtonSprite, kSelected); break;
    case 10: Tint(x10ButtonSprite, kSelected); break;
    case 100: Tint(x100ButtonSprite, kSelected); break;
    case kUpgradeMax: Tint(maxButtonSprite, kSelected); break;
    default: break;
  }
  ToggleText(amount);
}

// Makes no sound and does not need an open bar, so code can call it directly; the taps add both
// conditions in PressAmount.
void BuyAmountBar::pressNumUpgradesButton(int amount) {
  SelectChoice(amount);
  if (OptionsController* options = OptionsController::instance()) {
    options->SetNumUpgrades(upgradeType, static_cast<UpgradeAmount>(amount), false);
  }
  if (isMultiplierShowing) RunHideMultiplierBar();
}

void BuyAmountBar::SetMultiplierBar() {
  if (OptionsController::instance() == nullptr) return;
  SelectChoice(StoredAmount());
}

void BuyAmountBar::PressAmount(int amount) {
  // The flag changes at the end of a slide, so choices are ignored while the bar is still sliding
  // in.
  if (!isMultiplierShowing) return;
  TapSound();
  pressNumUpgradesButton(amount);
}

void BuyAmountBar::pressX1Button() {
  PressAmount(1);
}
void BuyAmountBar::pressX10Button() {
  PressAmount(10);
}
void BuyAmountBar::pressX100Button() {
  PressAmount(100);
}
void BuyAmountBar::pressMaxButton() {
  PressAmount(kUpgradeMax);
}

void BuyAmountBar::pressMultiplierButton() {
  if (isMultiplierMoving) {
    if (tapSoundWhileMoving) TapSound();
    return;
  }
  TapSound();
  if (isMultiplierShowing) {
    RunHideMultiplierBar();
  } else {
    RunShowMultiplierBar();
  }
}

void BuyAmountBar::RunShowMultiplierBar() {
  StartRoutine(kShowTag, ShowMultiplierBar());
}

void BuyAmountBar::RunHideMultiplierBar() {
  StartRoutine(kHideTag, HideMultiplierBar());
}

// Stopping a slide midway skips the end of Slide, where the flags are settled, so they are reset
// by hand here. A leftover isMultiplierMoving would make pressMultiplierButton ignore every later
// press.
void BuyAmountBar::InstantHideMultiplierBar() {
  StopOwnRoutinesWithTag(kShowTag);
  StopOwnRoutinesWithTag(kHideTag);
  StopOwnRoutinesWithTag(kCooldownTag);
  if (GameObject* bar = multiplierBar.Get()) {
    bar->transform()->SetLocalPosition(multiplierBarHidePosition);
  }
  isMultiplierShowing = false;
  isMultiplierMoving = false;
}

platform::Routine BuyAmountBar::ShowMultiplierBar() {
  // The countdown starts together with the slide, so with the default 5 s and a slide of 0.2 s the
  // bar stands open for about 4.8 s.
  StartRoutine(kCooldownTag, MultiplierBarCooldown());
  if (isMultiplierShowing) {
    co_await platform::NextFrame{};
    co_return;
  }
  co_await Slide(multiplierBarHidePosition, multiplierBarShowPosition, true);
}

platform::Routine BuyAmountBar::HideMultiplierBar() {
  // Ends the countdown first, so that one left from this opening cannot close the bar after it is
  // opened again.
  StopOwnRoutinesWithTag(kCooldownTag);
  if (!isMultiplierShowing) {
    co_await platform::NextFrame{};
    co_return;
  }
  co_await Slide(multiplierBarShowPosition, multiplierBarHidePosition, false);
}

// Moves the bar linearly by frame time: at 0.2 s and frames of 0.05 s, f goes up by about a
// quarter each frame. The flags are settled only after the bar is set exactly on `to`.
platform::Routine BuyAmountBar::Slide(Vector3 from, Vector3 to, bool endShowing) {
  isMultiplierMoving = true;
  float f = 0;
  while (f < 1) {
    // The floor of 1e-4 avoids a division by zero; a slide time of 0 then finishes in a single
    // step, as f is clamped to 1.
    f = std::clamp(f + platform::Time::deltaTime() / std::max(timeToMoveMultiplierBar, 1e-4f), 0.0f,
                   1.0f);
    if (GameObject* bar = multiplierBar.Get()) {
      bar->transform()->SetLocalPosition(from + (to - from) * f);
    }
    co_await platform::NextFrame{};
  }
  co_await platform::NextFrame{};
  if (GameObject* bar = multiplierBar.Get()) bar->transform()->SetLocalPosition(to);
  isMultiplierShowing = endShowing;
  isMultiplierMoving = false;
  co_await platform::NextFrame{};
}

platform::Routine BuyAmountBar::MultiplierBarCooldown() {
  float left = multiplierBarCooldown;
  while (left > 0) {
    co_await platform::NextFrame{};
    left -= platform::Time::deltaTime();
  }
  // Has to stay the last step, because the hide routine stops every routine with the cooldown tag,
  // this one included. A cooldown of 0 or less gets here without waiting.
  RunHideMultiplierBar();
}

// ---- the bar's objects ------------------------------------------------------------------------

namespace {

// Fills the caller's sprite and text handles through the references and returns the button. The
// choice starts unselected; SelectChoice lights the stored one later.
platform::Button* BarButton(GameObject* bar, const char* name, float x,
                            platform::Handle<platform::Sprite>& sprite,
                            platform::Handle<RichTextLabel>& text) {
  using namespace ScreenKit;
  GameObject* go = Child(bar, name, {x, 0, -0.05f});
  sprite = Sliced(go, "UICollection", "buttonGrey", {1.25f, 0.7f}, {0.5f, 0.5f});
  sprite->color = kUnselected;
  text = Text(go, "Text", {0, 0, -0.05f}, {1.15f, 0.6f}, 0.26f, platform::TextAnchor::MiddleCenter);
  auto* button = go->AddComponent<platform::Button>();
  button->hitSize = {1.25f, 0.7f};
  return button;
}

}  // namespace

// Writes no captions and selects nothing: the owner calls LanguageChanged for the texts and
// SetMultiplierBar for the stored choice.
BuyAmountBar* BuildBuyAmountBar(GameObject* header, UpgradeType type, Vector3 toggleAt) {
  using namespace ScreenKit;
  // Opened before any component is added, so that the bar wakes with its type, buttons and
  // positions already set.
  platform::DeferAwakeScope defer;
  GameObject* toggle = Child(header, "MultiplierButton", toggleAt);
  Sliced(toggle, "UICollection", "buttonBlue", {2.0f, 0.75f}, {0.5f, 0.5f});
  auto* amountBar = toggle->AddComponent<BuyAmountBar>();
  amountBar->upgradeType = type;
  amountBar->mulitplierText =
      Text(toggle, "Text", {0, 0, -0.05f}, {1.9f, 0.6f}, 0.26f, platform::TextAnchor::MiddleCenter);
  auto* toggleButton = toggle->AddComponent<platform::Button>();
  toggleButton->hitSize = {2.0f, 0.75f};
  amountBar->multiplierButton = toggleButton;

  // The bar hangs from the header, not the toggle, so that it covers the header while shown.
  const float z = toggleAt.z - 0.1f;
  GameObject* bar = Child(header, "MultiplierBar", {0, 0, z});
  Sliced(bar, "HUDCollection", "blackBar", {5.6f, 0.9f}, {0.5f, 0.5f});
  // The buttons are 1.25 wide and about 1.37 apart, which leaves gaps of roughly 0.12. The outer
  // ones reach 2.685 from the middle, inside the bar's half width of 2.8.
  amountBar->x1Button =
      BarButton(bar, "X1Button", -2.06f, amountBar->x1ButtonSprite, amountBar->x1ButtonText);
  amountBar->x10Button =
      BarButton(bar, "X10Button", -0.69f, amountBar->x10ButtonSprite, amountBar->x10ButtonText);
  amountBar->x100Button =
      BarButton(bar, "X100Button", 0.69f, amountBar->x100ButtonSprite, amountBar->x100ButtonText);
  amountBar->maxButton =
      BarButton(bar, "MaxButton", 2.06f, amountBar->maxButtonSprite, amountBar->maxButtonText);
  amountBar->multiplierBar = bar;
  // Measured from the centres, the bar's right edge is at toggleAt.x - 1.1 and the toggle's left
  // edge at toggleAt.x - 1.0, so the open bar stops 0.1 short of the toggle.
  amountBar->multiplierBarShowPosition = {toggleAt.x - 3.9f, 0, z};
  // The hidden x is fixed and does not follow toggleAt, so a toggle placed much further right
  // would need another value.
  amountBar->multiplierBarHidePosition = {10.5f, 0, z};
  return amountBar;
}
