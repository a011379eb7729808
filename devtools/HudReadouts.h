#pragma once
// Frame-rate and server read-outs for the HUD. Outside a developer build they remove their own
// object the moment it first becomes active, so a screen that places them shows nothing.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Label.h"

// The frame rate averaged over each interval of real time.
class HUDFPS : public platform::Component {
 public:
  static constexpr int acceptableBatchCount = 80;
  static constexpr float dungeonOffsetY = -200;
  static constexpr float dungeonOffsetZ = -50;

  float updateInterval = 0.5f;
  float accum = 0;
  int frames = 0;
  float timeleft = 0;
  platform::Handle<platform::Label> FPSText;
  float defaultY = 0;
  float defaultZ = 0;
  float maxMem = 0;

 protected:
  void Start() override;
  void Update() override;
};

// The server the game talks to.
class HUDServer : public platform::Component {
 public:
  platform::Handle<platform::Label> text;

 protected:
  void Start() override;
};
