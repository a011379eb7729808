/*
 * Shakes the camera by adding a fresh random offset to its resting place each frame and shrinking
 * the strength until it runs out. A request records the rest, each update first works out the rest
 * again and then offsets from it, and stopping puts the camera back and schedules the gate to
 * reopen.
 */
#include "presentation/MainCamera.h"

#include <random>

#include "presentation/PresentationRandom.h"
#include "platform/core/Transform.h"

void MainCamera::ShakeCamera(float intensity, float decay, bool forceShake) {
  if (isShakeOff && isShakeOff()) return;
  if (!canShake_ && !forceShake) return;
  if (!isShaking_ && !forceShake) currentShakeVector_ = {};
  // A forced request during a shake skips this, since the camera is displaced and its present
  // position is not the rest.
  if (!isShaking_) {
    rest_ = transform()->position() - currentShakeVector_;
    applied_ = transform()->position();
  }
  shakeDecay_ = decay;
  shakeIntensity_ = intensity;
  isShaking_ = true;
  canShake_ = false;
  // A forced shake can begin while the re-arm of an earlier stop is still pending; left alone,
  // that would open the gate in mid-shake.
  CancelInvoke("CanShake");
  ++shakesStarted_;
}

void MainCamera::StopShake() {
  if (!isShaking_) return;
  isShaking_ = false;
  platform::Transform* t = transform();
  // Must come before the offset is cleared, because RestPosition may need to subtract it.
  t->SetPosition(RestPosition());
  shakeDecay_ = 1;
  shakeIntensity_ = 0;
  currentShakeVector_ = {};
  Invoke("CanShake", kRearmSeconds, [this] { CanShake(); });
}

void MainCamera::Update() {
  if (!isShaking_) return;
  if (shakeIntensity_ <= 0) {
    StopShake();
    return;
  }
  platform::Transform* t = transform();
  platform::Vector3 rest = RestPosition();
  // A point inside the unit sphere, by rejection.
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  float x = 0, y = 0, z = 0;
  do {
    x = unit(PresentationRandom());
    y = unit(PresentationRandom());
    z = unit(PresentationRandom());
  } while (x * x + y * y + z * z > 1.0f);
  // The z offset stays 0, so a shake never changes the camera's depth.
  currentShakeVector_ = {x * shakeIntensity_, y * shakeIntensity_, 0};
  rest_ = rest;
  applied_ = rest + currentShakeVector_;
  t->SetPosition(applied_);
  shakeIntensity_ -= shakeDecay_;
}

platform::Vector3 MainCamera::RestPosition() const {
  platform::Vector3 now = transform()->position();
  // Unmoved since the last offset: the exact rest, free of rounding; moved by someone else:
  // their move is kept.
  if (now.x == applied_.x && now.y == applied_.y && now.z == applied_.z) return rest_;
  return now - currentShakeVector_;
}

void MainCamera::OnDestroy() { StopShake(); }
