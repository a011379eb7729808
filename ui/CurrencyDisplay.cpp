/*
 * Runs a counter's life from Awake to OnDestroy: the amount is filled when the game-loaded step is
 * reached, and later changes arrive through event connections the subclasses hold. Show and hide
 * requests go through ShowCounter to Slide, while Update advances the icon pulse and fires the
 * timed hide. A subclass that overrides Awake or OnDestroy calls the base one first, since the
 * base holds the load connection.
 */
#include "ui/CurrencyDisplay.h"

#include "foundation/LoadChain.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/gfx/SpriteCollection.h"
#include "ui/CurrencyHooks.h"
#include "ui/UiAudio.h"
#include "ui/ZVToolTransform.h"

void CurrencyDisplay::Awake() {
  if (ZVConst::IsInChallengeMode() && !ctSpriteName.empty()) {
    if (platform::Sprite* icon = sprite.Get()) {
      ZVTool::ChangeSprite(icon,
                           platform::SpriteCollection::Get(CurrencySprites::kChallengeCollection),
                           ctSpriteName);
    }
  }
  // Runs before a subclass's Awake goes on to connect its change events, so InitAmount must not
  // rely on those connections.
  gameLoaded_ = LoadChain::Join(LoadStep::GameLoaded, [this] { InitAmount(); });
  // A counter made after the game has loaded would otherwise wait for the next load.
  if (LoadChain::Reached(LoadStep::GameLoaded)) InitAmount();
}

void CurrencyDisplay::Update() {
  const double now = platform::Time::timeAsDouble();
  pulse_.Step(now);
  // The small tolerance keeps rounding in the clock from pushing the hide one frame on: with
  // hideAt_ at 15, a frame at 14.9999999999 still counts as due.
  if (hidePending_ && now + 1e-9 >= hideAt_) {
    hidePending_ = false;
    ShowCounter(false, -1);
  }
}

void CurrencyDisplay::OnDestroy() {
  pulse_ = {};
  hidePending_ = false;
  gameLoaded_.Disconnect();
}

void CurrencyDisplay::ShowCounter(bool isShow, float timeToHide) {
  if (!isShow) {
    // A self-hide left pending would later hide a counter shown again in the meantime.
    hidePending_ = false;
    Slide(false);
    isCounterShowing = false;
  } else if (!isCounterShowing) {
    Slide(true);
    isCounterShowing = true;
  }
  // Runs even when the counter is already in, so each timed show restarts the countdown: shown for
  // 5 s at 0 and again at 2, it leaves at 7. Zero or less sets no new deadline.
  if (timeToHide > 0) {
    hidePending_ = true;
    hideAt_ = platform::Time::timeAsDouble() + timeToHide;
  }
}

void CurrencyDisplay::Slide(bool in) {
  ZVTool::MoveUI(gameObject(), in, true);
  // The slide itself happens before the load too; only its sound waits.
  if (LoadChain::Reached(LoadStep::GameLoaded)) {
    UiAudio::Get().playSound("MagicSlice1", "SoundEffects", 1.0f);
  }
}

void CurrencyDisplay::SetAmount(int amount) {
  if (RichTextLabel* text = amountText.Get()) text->SetText(std::to_string(amount));
}

void CurrencyDisplay::SetAmount(const ZVDouble& amount) {
  if (RichTextLabel* text = amountText.Get()) {
    text->SetText(ZVTool::ShowDoubleInShortString(amount, false));
  }
}

void CurrencyDisplay::SetDisplayValue(const ZVDouble& amount) {
  displayValue = amount;
  SetAmount(displayValue);
}

void CurrencyDisplay::AddToDisplayValue(const ZVDouble& amount) {
  displayValue += amount;
  SetAmount(displayValue);
}

void CurrencyDisplay::PulseSprite() {
  // The icon is looked up when the pulse starts: it may have gone meanwhile.
  if (platform::Sprite* icon = sprite.Get()) pulse_.Request(icon->gameObject());
}

void DiamondCurrencyDisplay::Awake() {
  CurrencyDisplay::Awake();
  CurrencyHooks& hooks = CurrencyHooks::Get();
  diamonds_ = hooks.connectDiamondsChanged([this](int amount) {
    // The mode is asked at each change, not once at connection, so the handler for the other
    // currency stays connected but leaves the text alone.
    if (!ZVConst::IsInChallengeMode()) SetAmount(amount);
  });
  challengeCurrency_ = hooks.connectChallengeCurrencyChanged([this](int total, int) {
    if (ZVConst::IsInChallengeMode()) SetAmount(total);
  });
}

void DiamondCurrencyDisplay::OnDestroy() {
  CurrencyDisplay::OnDestroy();
  diamonds_.Disconnect();
  challengeCurrency_.Disconnect();
}

void DiamondCurrencyDisplay::InitAmount() {
  CurrencyHooks& hooks = CurrencyHooks::Get();
  SetAmount(ZVConst::IsInChallengeMode() ? hooks.challengeCurrency() : hooks.diamonds());
}

void SeasonalRelicsCurrencyDisplay::Awake() {
  CurrencyDisplay::Awake();
  seasonalRelics_ = CurrencyHooks::Get().connectSeasonalRelicsChanged(
      [this](const ZVDouble& amount) { SetAmount(amount); });
}

void SeasonalRelicsCurrencyDisplay::OnDestroy() {
  CurrencyDisplay::OnDestroy();
  seasonalRelics_.Disconnect();
}

void SeasonalRelicsCurrencyDisplay::InitAmount() {
  SetAmount(CurrencyHooks::Get().seasonalRelics());
}
