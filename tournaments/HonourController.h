#pragma once
// The battlefield's honour lights: while a tournament runs, each honour level lights one more
// glow around the battle, and the levels beyond the lights make them all brighter.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/gfx/ParticleSystem.h"

class HonourController : public platform::Component {
 public:
  static constexpr int kLightCount = 4;

  platform::Handle<platform::GameObject> allLights;
  std::vector<platform::Handle<platform::ParticleSystem>> lights;
  int maxExpectedHonourAmount = 10;

  static HonourController* instance();
  void UpdateHonourVisual();
  void UpdateVisualIntensity(int intensity);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline platform::Handle<HonourController> instance_;
  platform::Connection changed_;
};
