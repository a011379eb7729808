/*
 * Scales an icon up and down through its list of pulses in a routine that lives from enable to
 * disable. Each step starts a tween and then waits for the tween's length.
 */
#include "ui/IconPulsing.h"

#include "platform/core/GameObject.h"
#include "ui/ZVToolTransform.h"

void IconPulsing::OnEnable() {
  if (pulsing_) StopRoutine(pulsing_);
  pulsing_ = StartRoutine(Pulsing());
}

void IconPulsing::OnDisable() {
  if (pulsing_) StopRoutine(pulsing_);
  pulsing_ = {};
}

platform::Routine IconPulsing::Pulsing() {
  while (repeat) {
    // By index: the list may change while a pulse waits.
    for (size_t i = 0; i < pulses.size(); ++i) {
      // A copy, because a reference into the list could dangle if the list changes during the
      // waits below.
      const Pulse pulse = pulses[i];
      const float up = pulse.pulseUpScale;
      const float down = pulse.pulseDownScale;
      ZVTool::ScaleTo(gameObject(), {up, up, up}, pulse.pulseUpTime);
      co_await platform::WaitForSeconds{pulse.pulseUpTime};
      ZVTool::ScaleTo(gameObject(), {down, down, down}, pulse.pulseDownTime);
      co_await platform::WaitForSeconds{pulse.pulseDownTime};
      co_await platform::WaitForSeconds{pulse.delayTilNextPulse};
    }
    // With an empty list this is the only wait, and without it the loop would spin forever inside
    // one frame.
    co_await platform::NextFrame{};
  }
  pulsing_ = {};
}
