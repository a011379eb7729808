#pragma once
// Makes an icon breathe: its pulses in order, over and over while the component is enabled and
// `repeat` holds.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

struct Pulse {
  float pulseUpTime = 0;    // seconds
  float pulseDownTime = 0;  // seconds
  float pulseUpScale = 1;
  float pulseDownScale = 1;
  float delayTilNextPulse = 0;  // seconds
};

class IconPulsing : public platform::Component {
 public:
  bool repeat = false;
  std::vector<Pulse> pulses;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  platform::Routine Pulsing();

  // This icon's own routine: icons pulse and stop independently of each other.
  platform::RoutineHandle pulsing_;
};
