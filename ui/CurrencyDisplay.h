#pragma once
// The currency counters at the screen's edge. A pickup queue slides one in while its collected
// items fly towards it (they aim at the counter's in place), pulses the icon as each item lands,
// and the counter slides out by itself a few seconds after the last one. Subclasses say where
// the amount comes from and which changes they follow.
#include <string>
#include <string_view>

#include "foundation/ZVDouble.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Sprite.h"
#include "ui/IconPulse.h"
#include "ui/RichTextLabel.h"

// Frame names of the counters' icons and badges. The challenge icons come from the challenge
// tournament's collection, the others from the HUD's.
namespace CurrencySprites {
inline constexpr std::string_view kHudCollection = "HUDCollection";
inline constexpr std::string_view kChallengeCollection = "ChallengeTournamentCollection";
inline constexpr std::string_view kDiamond = "diamond";
inline constexpr std::string_view kDiamondChallenge = "diamond_ct";
inline constexpr std::string_view kRelic = "relic";
inline constexpr std::string_view kSeasonalRelic = "seasonalRelic";
inline constexpr std::string_view kBadgeCircle = "badgeCircle";
}  // namespace CurrencySprites

// Needs a UILocationInfo on the same object for its slide.
class CurrencyDisplay : public platform::Component {
 public:
  platform::Handle<platform::Sprite> sprite;
  platform::Handle<RichTextLabel> amountText;
  // The icon's frame in the challenge collection; empty when the icon stays the same there.
  std::string ctSpriteName;
  bool isCounterShowing = false;
  // The amount counted up so far.
  ZVDouble displayValue;

  // Slides in or out; with timeToHide > 0 it slides out by itself that many seconds later.
  void ShowCounter(bool isShow, float timeToHide);
  // Plain digits.
  void SetAmount(int amount);
  // Short-number text.
  void SetAmount(const ZVDouble& amount);
  // A double would quietly pick the int form and overflow; say which form is meant.
  void SetAmount(double amount) = delete;
  void SetDisplayValue(const ZVDouble& amount);
  void AddToDisplayValue(const ZVDouble& amount);
  void PulseSprite();

  // Sets the amount once the game has loaded.
  virtual void InitAmount() = 0;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Slide(bool in);

  // Both run from Update: diamonds and relics arrive in streams, and a routine each would
  // allocate per pickup.
  IconPulse pulse_;
  bool hidePending_ = false;
  double hideAt_ = 0;
  platform::Connection gameLoaded_;
};

// The player's diamonds, or the challenge currency while a challenge tournament runs.
class DiamondCurrencyDisplay : public CurrencyDisplay {
 public:
  DiamondCurrencyDisplay() { ctSpriteName = std::string(CurrencySprites::kDiamondChallenge); }
  void InitAmount() override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Connection diamonds_, challengeCurrency_;
};

// The diamond vault's pickups set the amount themselves before their items fly.
class DiamondVaultCurrencyDisplay : public CurrencyDisplay {
 public:
  void InitAmount() override {}
};

class SeasonalRelicsCurrencyDisplay : public CurrencyDisplay {
 public:
  void InitAmount() override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Connection seasonalRelics_;
};
