#pragma once
// Small components that keep decorations, buttons, auras and effects moving without other code.
// Each works on its own object, in local space, from its editor settings, every frame.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"

namespace platform {
class Drawable;
class GameObject;
}  // namespace platform

// What the sine components share: a timer that runs cyclesPerSecond x 2 pi per second from
// timerStart, read as its sine (|sin| with onlyUsePositiveSineValues).
class SineMotion : public platform::Component {
 public:
  float cyclesPerSecond = 1;
  float timerStart = 0;
  bool onlyUsePositiveSineValues = false;
  void Reset() { sineTimer_ = timerStart; }

 protected:
  // Advances the timer by this frame and reads it.
  float NextSine();
  float sineTimer_ = 0;
};

// Position = start + moveAmount x sin(timer).
class AutoSineMove : public SineMotion {
 public:
  platform::Vector3 moveAmount{};
  float randomizeTimerAmount = 0;
  float randomizeSpeedAmount = 0;

 protected:
  void Start() override;
  void Update() override;

 private:
  platform::Vector3 startPosition_{};
};

class AutoSineRotate : public SineMotion {
 public:
  platform::Vector3 rotateAmount{};  // degrees per axis

 protected:
  void Start() override;
  void Update() override;

 private:
  platform::Vector3 startRotation_{};
};

class AutoSineScale : public SineMotion {
 public:
  platform::Vector3 scaleAmount{};

 protected:
  void Start() override;
  void Update() override;

 private:
  platform::Vector3 startScale_{};
};

// Alpha = minAlpha + (1 - |sin(timer)|) x (maxAlpha - minAlpha): highest where the sine crosses 0.
class AutoSineFadeSprite : public platform::Component {
 public:
  platform::Drawable* fadeSprite = nullptr;  // the object's own when empty
  float maxAlpha = 1;
  float minAlpha = 0;
  float cyclesPerSecond = 1;
  float timerStart = 0;
  void Reset() { timer_ = 0; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  float timer_ = 0;
};

// Turns per second per axis; angles kept within [0, 360].
class AutoSpinScript : public platform::Component {
 public:
  platform::Vector3 spinSpeed{1, 0, 0};

 protected:
  void Start() override;
  void Update() override;

 private:
  platform::Vector3 curRotation_{};
};

// Degrees per second per axis, about the object's own axes.
class AutoRotate : public platform::Component {
 public:
  platform::Vector3 rotation{};

 protected:
  void Update() override;
};

// Shows flipGO or flopGO in turn after random waits in [minFlipTime, maxFlipTime].
class AutoObjectFlipFlop : public platform::Component {
 public:
  float minFlipTime = 0.1f;
  float maxFlipTime = 0.35f;
  platform::Handle<platform::GameObject> flipGO;
  platform::Handle<platform::GameObject> flopGO;
  bool flipflop = false;

 protected:
  void Start() override;
  void Update() override;

 private:
  void Flip();
  float flipTimer_ = 0;
};

// A point travelling round a regular polygon of numPoints corners, pointDistance from the centre.
class TriangleEnergyScript : public platform::Component {
 public:
  int numPoints = 3;
  float pointDistance = 1;
  float timeBetweenPoints = 1;
  float offsetTravel = 0;

 protected:
  void Start() override;
  void Update() override;

 private:
  platform::Vector3 Point(int index) const;
  float travelTime_ = 0;
  int prevPoint_ = 0;
  int nextPoint_ = 1;
};

// Bobs up and down: local y = trailspeed x sin((t + rnd) x verticleSpeed), t the game's time.
class TrailRise : public platform::Component {
 public:
  float trailspeed = 1;
  float verticleSpeed = 1;

 protected:
  void Start() override;
  void Update() override;

 private:
  float rnd_ = 0;
  float z_ = 0;
};

// Destroys its object after destroyTime seconds (creating spawnObjectOnDestroy there first).
class AutoDestroyObject : public platform::Component {
 public:
  float destroyTime = 1;
  std::function<void()> destroyObjectCall;
  std::function<platform::GameObject*()> spawnObjectOnDestroy;

  void ResetDestroyTimer(float newDestroyTime);
  void ResetDestroyTimer() {
    timer_ = destroyTime;
    running_ = true;
  }
  void StopDestroyTimer() { running_ = false; }

 protected:
  void Start() override { ResetDestroyTimer(); }
  void Update() override;

 private:
  float timer_ = 0;
  bool running_ = false;
  bool destroying_ = false;
};

// Closes half the remaining way to its target each frame and jumps on once within reach.
class TransformFollower : public platform::Component {
 public:
  static constexpr float sqrReachedDistance = 0.05f;
  static constexpr float interpRate = 0.5f;  // per frame, not per second
  std::function<void()> OnReachedTarget;

  void Follow(platform::GameObject* target);
  void TeleportToTarget();

 protected:
  void Update() override;

 private:
  platform::Vector3 Target() const;
  platform::Handle<platform::GameObject> transformToFollow_;
};

// Makes an object tremble now and then: every shakeInterval seconds, with shakeProbability, a
// shake of random duration, amplitude and frequencies around where it started.
class ObjectShake : public platform::Component {
 public:
  float shakeInterval = 5;
  float shakeProbability = 0.5f;
  float minShakeIntensity = 2, maxShakeIntensity = 3;
  float minShakeDuration = 2, maxShakeDuration = 3;
  float minShakeFrequency = 2, maxShakeFrequency = 3;
  // The envelope over the shake's normalised time 0..1.
  std::function<float(float)> shakeIntensityCurve = [](float t) { return 1 - t; };

  void TryShake();
  bool isShaking() const { return shaking_; }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  platform::Vector3 startLocal_{};
  bool shaking_ = false;
  float timer_ = 0, duration_ = 0, intensity_ = 0, freqX_ = 0, freqY_ = 0;
};
