#pragma once
// The cheap pooled burst that stands in for a coin's own take-off burst in low-power mode.
#include "battle/drops/SceneInstance.h"
#include "foundation/Recyclable.h"
#include "foundation/RecycleQueue.h"
#include "platform/core/Vector3.h"

namespace platform {
class ParticleSystem;
}

class CoinPsLowPowerModeScript : public Recyclable {
 public:
  static constexpr float REMOVE_TIME = 0.6f;
  platform::ParticleSystem* coinPS = nullptr;
  float removeTimer = 0;

  void Play();
  void Step(float deltaTime);

 protected:
  void Update() override;
};

class CoinPsLowPowerModeQueue : public RecycleQueue<CoinPsLowPowerModeScript>,
                                public SceneInstance<CoinPsLowPowerModeQueue> {
 public:
  static constexpr const char* kTemplate = "Prefabs/Battle/CoinPsLowPowerMode";
  void Play(const platform::Vector3& position);

 protected:
  void Awake() override;
};
