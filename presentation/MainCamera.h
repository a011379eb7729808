#pragma once
// The battle camera's shake: a decaying random offset added on top of wherever the camera is,
// taken back each frame, so the camera rests exactly where it was (or where others moved it)
// when the shake ends. After a shake only forced requests are taken for a quarter second.
#include <functional>

#include "foundation/Singleton.h"
#include "platform/core/Vector3.h"

namespace platform {
class Camera;
}

class MainCamera : public Singleton<MainCamera> {
 public:
  static constexpr float kRearmSeconds = 0.25f;

  platform::Camera* camera = nullptr;
  // The player's option that turns shaking off; filled by the play scene's wiring.
  std::function<bool()> isShakeOff = [] { return false; };

  // The decay is per frame, not per second: (0.4, 0.02) lasts 20 frames at any frame rate.
  void ShakeCamera(float intensity, float decay, bool forceShake);
  void StopShake();
  void CanShake() { canShake_ = true; }
  bool isShaking() const { return isShaking_; }
  bool canShake() const { return canShake_; }
  float shakeIntensity() const { return shakeIntensity_; }
  const platform::Vector3& currentShakeVector() const { return currentShakeVector_; }
  // Shakes started since the scene began, for the scripted player's line.
  int shakesStarted() const { return shakesStarted_; }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  platform::Vector3 RestPosition() const;

  bool isShaking_ = false;
  platform::Vector3 rest_{};
  platform::Vector3 applied_{};
  float shakeDecay_ = 0;
  float shakeIntensity_ = 0;
  platform::Vector3 currentShakeVector_{};
  bool canShake_ = true;
  int shakesStarted_ = 0;
};
