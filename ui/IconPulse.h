#pragma once
// A counter icon's pulse: it grows for 0.1 s from the frame after the request, then shrinks back
// for 0.1 s. The owner steps it from its Update, so a stream of arriving pickups starts no
// routine and allocates nothing.
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

struct IconPulse {
  platform::Handle<platform::GameObject> icon;
  int phase = 0;  // 0 idle, 1 starts next step, 2 growing, 3 shrinking
  double phaseEnd = 0;

  // A pulse under way starts over.
  void Request(platform::GameObject* target);
  void Step(double now);
};
