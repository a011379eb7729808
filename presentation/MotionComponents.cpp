/*
 * Moves, turns, scales, fades, toggles or destroys objects a little each frame. Most components
 * remember a starting value in Start and have Update compute the new state from it and a timer
 * advanced by the frame time, so offsets do not pile up. Others work from the current state, such
 * as the follower, which closes in on its target by a fixed share per frame. Random phases, waits
 * and strengths all come from the shared presentation generator.
 */
#include "presentation/MotionComponents.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Drawable.h"
#include "presentation/PresentationRandom.h"

namespace {

constexpr float kTwoPi = 6.2831853f;

// The range includes low but not high, and low must not exceed high.
float Uniform(float low, float high) {
  std::uniform_real_distribution<float> d(low, high);
  return d(PresentationRandom());
}

float Sine(float timer, bool positiveOnly) {
  float s = std::sin(timer);
  return positiveOnly ? std::abs(s) : s;
}

// Corrects by one turn at most, so an angle may change by no more than 360 degrees between calls:
// 350 + 30 = 380 becomes 20, and 10 - 30 = -20 becomes 340.
float Wrap360(float angle) {
  if (angle > 360) angle -= 360;
  if (angle < 0) angle += 360;
  return angle;
}

platform::Vector3 Scaled(const platform::Vector3& v, float s) {
  return {v.x * s, v.y * s, v.z * s};
}

}  // namespace

float SineMotion::NextSine() {
  sineTimer_ += cyclesPerSecond * kTwoPi * platform::Time::deltaTime();
  return Sine(sineTimer_, onlyUsePositiveSineValues);
}

void AutoSineMove::Start() {
  sineTimer_ = timerStart;
  // The base is read once; Update adds the offset to it, so moves made by other code after this
  // are overwritten.
  startPosition_ = transform()->localPosition();
  if (randomizeTimerAmount > 0) sineTimer_ += Uniform(0, 1) * randomizeTimerAmount;
  // The random part is centred on zero: an amount of 0.4 shifts the speed by up to 0.2 either way.
  if (randomizeSpeedAmount > 0) cyclesPerSecond += (Uniform(0, 1) - 0.5f) * randomizeSpeedAmount;
}

void AutoSineMove::Update() {
  transform()->SetLocalPosition(startPosition_ + Scaled(moveAmount, NextSine()));
}

void AutoSineRotate::Start() {
  sineTimer_ = timerStart;
  const platform::Vector3& e = transform()->localEulerAngles();
  // Adding a turn first brings small negative angles into range, since fmod keeps the sign of its
  // input: -90 becomes 270.
  startRotation_ = {std::fmod(e.x + 360, 360.0f), std::fmod(e.y + 360, 360.0f),
                    std::fmod(e.z + 360, 360.0f)};
}

void AutoSineRotate::Update() {
  transform()->SetLocalEulerAngles(startRotation_ + Scaled(rotateAmount, NextSine()));
}

void AutoSineScale::Start() {
  sineTimer_ = timerStart;
  startScale_ = transform()->localScale();
}

void AutoSineScale::Update() {
  transform()->SetLocalScale(startScale_ + Scaled(scaleAmount, NextSine()));
}

void AutoSineFadeSprite::Awake() {
  if (fadeSprite == nullptr) fadeSprite = GetComponent<platform::Drawable>();
}

void AutoSineFadeSprite::Start() {
  timer_ = timerStart;
}

void AutoSineFadeSprite::Update() {
  timer_ += cyclesPerSecond * kTwoPi * platform::Time::deltaTime();
  if (fadeSprite == nullptr) return;
  // Starts from the current colour, so only alpha is replaced and tints set elsewhere survive.
  platform::Color c = fadeSprite->color;
  c.a = minAlpha + (1 - std::abs(std::sin(timer_))) * (maxAlpha - minAlpha);
  fadeSprite->SetColor(c);
}

void AutoSpinScript::Start() {
  // From here the component keeps its own copy of the angles, so a rotation set by other code is
  // overwritten on the next frame.
  curRotation_ = transform()->localEulerAngles();
}

void AutoSpinScript::Update() {
  float dt = platform::Time::deltaTime();
  curRotation_ = {Wrap360(curRotation_.x + dt * spinSpeed.x * 360),
                  Wrap360(curRotation_.y + dt * spinSpeed.y * 360),
                  Wrap360(curRotation_.z + dt * spinSpeed.z * 360)};
  transform()->SetLocalEulerAngles(curRotation_);
}

void AutoRotate::Update() {
  // Reads the current angles back each frame, so turns made by other code are kept and added to.
  transform()->SetLocalEulerAngles(transform()->localEulerAngles() +
                                   Scaled(rotation, platform::Time::deltaTime()));
}

void AutoObjectFlipFlop::Start() {
  flipTimer_ = Uniform(minFlipTime, maxFlipTime);
  // Flips at once so that exactly one of the two objects is shown from the start. With flipflop
  // false this shows flopGO and hides flipGO.
  Flip();
}

void AutoObjectFlipFlop::Update() {
  flipTimer_ -= platform::Time::deltaTime();
  if (flipTimer_ >= 0) return;
  flipTimer_ = Uniform(minFlipTime, maxFlipTime);
  Flip();
}

void AutoObjectFlipFlop::Flip() {
  if (platform::GameObject* flip = flipGO.Get()) flip->SetActive(flipflop);
  if (platform::GameObject* flop = flopGO.Get()) flop->SetActive(!flipflop);
  // The flag holds what flipGO will get at the next flip, not what it has now.
  flipflop = !flipflop;
}

platform::Vector3 TriangleEnergyScript::Point(int index) const {
  // Whole degrees between corners.
  float degrees = static_cast<float>(360 / numPoints) * static_cast<float>(index);
  float r = degrees * kTwoPi / 360.0f;
  return {std::cos(r), std::sin(r), 0};
}

void TriangleEnergyScript::Start() {
  travelTime_ = offsetTravel;
  transform()->SetLocalPosition(Scaled(Point(0), pointDistance));
}

void TriangleEnergyScript::Update() {
  // Clamped every frame because the settings are public and may change while running; the
  // divisions below need a nonzero count and time.
  numPoints = std::clamp(numPoints, 2, 100);
  pointDistance = std::clamp(pointDistance, 0.05f, 100.0f);
  timeBetweenPoints = std::clamp(timeBetweenPoints, 0.01f, 3.0f);
  // Brings both corners back into range when numPoints has been lowered since the last frame.
  prevPoint_ %= numPoints;
  nextPoint_ %= numPoints;
  travelTime_ += platform::Time::deltaTime();
  if (travelTime_ > timeBetweenPoints) {
    // The time beyond the corner is dropped, so each edge starts exactly at its corner.
    travelTime_ = 0;
    prevPoint_ = nextPoint_;
    nextPoint_ = (nextPoint_ + 1) % numPoints;
  }
  float f = std::clamp(travelTime_ / timeBetweenPoints, 0.0f, 1.0f);
  platform::Vector3 a = Point(prevPoint_);
  platform::Vector3 b = Point(nextPoint_);
  // Interpolates between the corners in a straight line, so the point follows the polygon's edges
  // and not the circle around it.
  transform()->SetLocalPosition(Scaled(a + Scaled(b - a, f), pointDistance));
}

void TrailRise::Start() {
  platform::Vector3 p = transform()->localPosition();
  z_ = p.z;
  transform()->SetLocalPosition({p.x, 0, p.z});
  // A random phase keeps several such objects from bobbing in step.
  rnd_ = Uniform(0, 1000);
}

void TrailRise::Update() {
  platform::Vector3 p = transform()->localPosition();
  float t = platform::Time::time();
  transform()->SetLocalPosition({p.x, trailspeed * std::sin((t + rnd_) * verticleSpeed), z_});
}

void AutoDestroyObject::ResetDestroyTimer(float newDestroyTime) {
  destroyTime = newDestroyTime;
  ResetDestroyTimer();
}

void AutoDestroyObject::Update() {
  if (!running_ || destroying_) return;
  if (timer_ > 0) {
    timer_ -= platform::Time::deltaTime();
    return;
  }
  // Set before the callbacks, so that they and any later Update before the object is gone cannot
  // trigger the destruction twice.
  destroying_ = true;
  if (spawnObjectOnDestroy) {
    if (platform::GameObject* spawned = spawnObjectOnDestroy()) {
      spawned->transform()->SetPosition(transform()->position());
    }
  }
  if (destroyObjectCall) destroyObjectCall();
  platform::GameObject::Destroy(gameObject());
}

platform::Vector3 TransformFollower::Target() const {
  platform::GameObject* target = transformToFollow_.Get();
  // With no target, or one that is gone, the follower's own position is returned, so the distance
  // is zero and it stays put.
  return target ? target->transform()->position() : transform()->position();
}

void TransformFollower::Follow(platform::GameObject* target) {
  transformToFollow_ = target;
  if (target == nullptr) return;
  platform::Vector3 p = transform()->position();
  float z = target->transform()->position().z;
  // Only a larger z is taken over at once; a smaller one is approached gradually in Update.
  if (z > p.z) transform()->SetPosition({p.x, p.y, z});
}

void TransformFollower::TeleportToTarget() {
  transform()->SetPosition(Target());
}

void TransformFollower::Update() {
  platform::Vector3 target = Target();
  platform::Vector3 p = transform()->position();
  platform::Vector3 d = target - p;
  float sqr = d.x * d.x + d.y * d.y + d.z * d.z;
  // Already there: returning here keeps the arrival event from firing on every frame spent at the
  // target.
  if (sqr < 1e-10f) return;
  // The limit is a squared distance, so 0.05 means about 0.22 units.
  if (sqr > sqrReachedDistance) {
    transform()->SetPosition(p + Scaled(d, interpRate));
    return;
  }
  transform()->SetPosition(target);
  if (OnReachedTarget) OnReachedTarget();
}

void ObjectShake::Start() {
  startLocal_ = transform()->localPosition();
  TryShake();
  InvokeRepeating("TryShake", shakeInterval, shakeInterval, [this] { TryShake(); });
}

void ObjectShake::TryShake() {
  if (Uniform(0, 1) > shakeProbability) return;
  // A new attempt during a shake starts it again from the remembered place.
  transform()->SetLocalPosition(startLocal_);
  shaking_ = true;
  timer_ = 0;
  duration_ = minShakeDuration + Uniform(0, 1) * (maxShakeDuration - minShakeDuration);
  intensity_ = minShakeIntensity + Uniform(0, 1) * (maxShakeIntensity - minShakeIntensity);
  freqX_ = minShakeFrequency + Uniform(0, 1) * (maxShakeFrequency - minShakeFrequency);
  freqY_ = minShakeFrequency + Uniform(0, 1) * (maxShakeFrequency - minShakeFrequency);
}

void ObjectShake::Update() {
  if (!shaking_) return;
  // A duration of 0 ends here too, before the division by it below.
  if (timer_ >= duration_) {
    shaking_ = false;
    transform()->SetLocalPosition(startLocal_);
    return;
  }
  float envelope = shakeIntensityCurve ? shakeIntensityCurve(timer_ / duration_) : 1.0f;
  timer_ += platform::Time::deltaTime();
  transform()->SetLocalPosition({startLocal_.x + std::sin(freqX_ * timer_) * intensity_ * envelope,
                                 startLocal_.y + std::sin(freqY_ * timer_) * intensity_ * envelope,
                                 startLocal_.z});
}

void ObjectShake::OnDestroy() {
  // The repeating call captures this object, so it must not outlive it.
  CancelInvoke();
  shaking_ = false;
}
