/*
 * Runs an icon's pulse as a small state machine on the caller's clock: Request only marks the
 * start, and Step starts each tween when its time comes.
 */
#include "ui/IconPulse.h"

#include "ui/ZVToolTransform.h"

void IconPulse::Request(platform::GameObject* target) {
  icon = platform::Handle<platform::GameObject>(target);
  phase = target != nullptr ? 1 : 0;
}

void IconPulse::Step(double now) {
  if (phase == 0) return;
  platform::GameObject* target = icon.Get();
  if (target == nullptr) {
    phase = 0;
    return;
  }
  if (phase == 1) {
    // A pulse that starts over may still have a tween running, which would compete with the new
    // one.
    ZVTool::StopAnimation(target, false);
    ZVTool::ScaleTo(target, {1.2f, 1.2f, 1.2f}, 0.1f, 0, platform::Ease::Linear);
    phase = 2;
    phaseEnd = now + 0.1;
  } else if (now + 1e-9 >= phaseEnd) {
    if (phase == 2) {
      ZVTool::ScaleTo(target, {1, 1, 1}, 0.1f, 0, platform::Ease::Linear);
      phase = 3;
      phaseEnd = now + 0.1;
    } else {
      phase = 0;
    }
  }
}
