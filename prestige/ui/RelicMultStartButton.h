#pragma once
// The HUD button of the new-player relic-multiplier bonus: its amount and countdown on a timed
// bonus, on the screen while the bonus runs and off it otherwise. Its twin shows the additive
// advanced start bonus the same way under its own tooltip; nothing drives the twin yet.
#include "foundation/DateTime.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "ui/UITimedBonus.h"

class RelicMultStartButton : public platform::Component {
 public:
  platform::Handle<UITimedBonus> timedBonus;
  // Whether the button was last sent onto the screen, for the tests.
  bool shown = false;

  void ShowBonusButton(DateTime expiration);
  void HideBonusButton();
  void ScaleButton(float scale);
  void TimerCompletedHandler();
  // Shows and hides the button with the prestige model's new-player bonus (the HUD's button).
  void FollowNewPlayerBonus();

 protected:
  void Awake() override;
  void OnDestroy() override;
  virtual const char* TooltipTitle() const { return "RELIC_MULT_BONUS_TOOLTIP_TITLE"; }
  virtual const char* TooltipDesc() const { return "RELIC_MULT_BONUS_TOOLTIP_DESC"; }

 private:
  void Move(bool in);
  platform::Connection timerComplete_, newPlayerBonus_;
};

class AdditiveAdvancedStartButton : public RelicMultStartButton {
 protected:
  const char* TooltipTitle() const override { return "ADDITIVE_ADVANCED_START_TOOLTIP_TITLE"; }
  const char* TooltipDesc() const override { return "ADDITIVE_ADVANCED_START_TOOLTIP_DESC"; }
};
