/*
 * Carries one pickup from spawn to payout, with onGround and isFlying as its state. Init places
 * it, Step bounces it and runs its timer, and Collect passes it to Fly, whose tween calls
 * FlightStep until OnFlyCompletedAction recycles it. A resting item leaves its timer to the queue,
 * so every way off the ground goes through StopResting to take the timer back. Fly can settle the
 * item before it returns, so whatever the item carries must be set before Collect.
 */
#include "battle/drops/DroppedItem.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "battle/BackgroundModel.h"
#include "battle/drops/DroppedItemQueue.h"
#include "battle/input/TouchableButton.h"
#include "foundation/ZVToolCollections.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "ui/OptionsController.h"
#include "ui/UiAudio.h"

using platform::Vector3;

namespace {

float Uniform(float lo, float hi) {
  return std::uniform_real_distribution<float>(lo, hi)(ZVTool::SharedRandom());
}

// A vector too short to have a direction gives zero, so a flight whose start equals its
// destination gets control points on its ends instead of a division by zero.
Vector3 Normalized(const Vector3& v) {
  const float length = v.Magnitude();
  return length > 0.00001f ? v / length : Vector3();
}

// Rotation about (0, 0, -1) by degrees: clockwise as seen by the camera.
Vector3 RotateAboutMinusZ(const Vector3& v, float degrees) {
  // The minus sign makes positive degrees clockwise: (0, 1) turned by 90 becomes (1, 0).
  const float r = -degrees * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

float Dot(const Vector3& a, const Vector3& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

bool LowSettingsMode() {
  OptionsController* options = OptionsController::instance();
  return options && options->lowSettingsMode;
}

}  // namespace

// Built once and kept for the program's life, because items hold a plain pointer to it in a.
const EaseCurve& DroppedItem::explodeCurve() {
  static const EaseCurve curve{{0, 0, 0.3691298f},
                               {0.05611026f, 0.05330608f, 2.744278f},
                               {0.0824248f, 0.1152204f, 0.9691715f},
                               {1, 1, 1.158052f}};
  return curve;
}

const EaseCurve& DroppedItem::magicalCurve() {
  static const EaseCurve curve{
      {0, 0, 2.579015f}, {0.7902567f, 0.9339657f, -0.0442813f}, {1, 1, 2.283509f}};
  return curve;
}

void DroppedItem::Awake() {
  Recyclable::Awake();
  thisTransform = transform();
  if (!touchableButton) touchableButton = GetComponent<TouchableButton>();
  if (touchableButton) {
    touchableButton->onTouch = [this](int id, TouchType type, const Vector3& position) {
      TouchHandler(id, type, position);
    };
  }
}

void DroppedItem::OnDestroy() {
  StopResting();
  if (touchableButton) touchableButton->onTouch = nullptr;
  if (flight_) platform::TweenService::Instance().Cancel(flight_);
  flight_ = 0;
}

void DroppedItem::Init(const ZVDouble& /*amount*/, Vector3 spawnPos, Vector3 flyToPos,
                       DroppedItemType type, DroppedItemQueue* queue) {
  // This must come before droppedItemQueue is replaced, since the old queue is the one that holds
  // the resting entry. The timer it hands back is overwritten below.
  StopResting();
  collectDue_ = false;
  droppedItemQueue = queue;
  isFlying = false;
  autoCollectTimer = AUTO_COLLECT_TIME + Uniform(0, 1);
  droppedItemType = type;
  if (type == DroppedItemType::bigCoin || type == DroppedItemType::coin) {
    // Coins never share one depth, so their drawing order is stable.
    const float z = -16 + 0.4f * Uniform(0, 1);
    spawnPos.z = z;
    flyToPos.z = z;
  }
  GroundY = BackgroundModel::GetGroundPos().y + GROUND_OFFSET;
  if (type == DroppedItemType::bigCoin) GroundY += BIG_COIN_OFFSET;
  if (type == DroppedItemType::coin) GroundY += SMALL_COIN_OFFSET;
  // Starting at least 1 above the ground makes the item fall; at or below GroundY, Step would take
  // it as already lying still.
  transform()->SetPosition({spawnPos.x, std::max(spawnPos.y, GroundY + 1), spawnPos.z});
  touchableFlyToPos = flyToPos;
  // A draw inside 2.5 of zero is pushed outward by 2.5: 1 becomes 3.5, -1 becomes -3.5 and 0
  // becomes -2.5.
  float vx = Uniform(MIN_DROP_X, MAX_DROP_X);
  // Never almost straight down.
  if (vx > -2.5f && vx < 2.5f) vx = vx <= 0 ? vx - 2.5f : vx + 2.5f;
  velocity = {vx, Uniform(MIN_DROP_Y, MAX_DROP_Y), 0};
}

void DroppedItem::InitAndDrop(const ZVDouble& amount, const Vector3& spawnPos,
                              const Vector3& flyToPos, DroppedItemType type,
                              DroppedItemQueue* queue) {
  Init(amount, spawnPos, flyToPos, type, queue);
  onGround = true;
  SetUpdateIdle(false);  // it idles while off the ground
  wasDroppedIn = true;
  value = amount;
  droppedItemType = type;
  PlaySpawnSound();
}

void DroppedItem::InitAndFly(const ZVDouble& amount, const Vector3& spawnPos,
                             const Vector3& flyToPos, DroppedItemType type,
                             DroppedItemQueue* queue) {
  Init(amount, spawnPos, flyToPos, type, queue);
  onGround = false;
  wasDroppedIn = false;
  // Init ignores the amount, so it is stored here, ahead of Collect, which in low settings mode
  // settles the item at once.
  value = amount;
  Collect();
}

void DroppedItem::Collect() {
  StopResting();
  // The queue learns from onGround whether the item ever lay on the battlefield, so this call
  // comes before the flag is cleared.
  if (droppedItemQueue) droppedItemQueue->ItemBeginFlying(this, !onGround);
  onGround = false;
  Fly(transform()->localPosition(), touchableFlyToPos, false);
}

void DroppedItem::Fly(const Vector3& from, const Vector3& target, bool forceFly) {
  // In low settings mode, or when the item is already in flight, it skips the path and settles
  // immediately; forceFly overrides both.
  if (!forceFly && (LowSettingsMode() || isFlying)) {
    OnFlyCompletedAction();
    return;
  }
  if (flightEase == FlyingCurve::Explode) a = &explodeCurve();
  if (flightEase == FlyingCurve::Magical) a = &magicalCurve();
  if (flightEase == FlyingCurve::Custom) a = &customCurve;
  PlaySpawnSound();
  transform()->SetPosition(from);
  start = from;
  destination = target;

  // One draw scales both control points, so the two ends bend equally strongly: at 0.5 the default
  // intensities put them 3.5 from the start and 2.5 from the destination.
  const float s = Uniform(0, 1);
  const float angle = Uniform(-launchAngle / 2, launchAngle / 2);
  const Vector3 d = Normalized(RotateAboutMinusZ(destination - start, angle));
  p1 = start + d * (s * p1curveIntensity);
  Vector3 e = d;
  // Half of the flights mirror the launch direction along the path and keep its sideways part. For
  // a path along +x, (0.6, 0.8) becomes (-0.6, 0.8), so the item arrives from the near side;
  // unmirrored, the curve swings past the counter and comes back.
  if (Uniform(0, 1) < 0.5f) {
    const Vector3 n = Normalized(start - destination);
    e = Normalized(d - n * (2 * Dot(d, n)));
  }
  p2 = destination + e * (s * p2curveIntensity);
  const float time = Uniform(minTimeToMove, maxTimeToMove);

  platform::TweenService& tweens = platform::TweenService::Instance();
  tweens.Cancel(gameObject());
  startRotation_ = transform()->localEulerAngles().z;
  // The end angle lies up to eight full turns either way.
  endRotation_ = -Uniform(-1, 1) * 360 * 8;
  flightDuration_ = time;
  platform::TweenRef flight =
      tweens.Value(gameObject(), 0.0f, 1.0f, time, [this](float t) { FlightStep(t); });
  // The id is cleared first, so the Recycle that follows does not try to cancel the tween that is
  // just completing. The last FlightStep puts the item on its end point before it settles.
  flight.SetOnComplete([this] {
    flight_ = 0;
    FlightStep(1);
    OnFlyCompletedAction();
  });
  flight_ = flight.id();
  isFlying = true;
  // Without a tween (a full tween pool) the item settles at once rather than hang in the air.
  if (!flight) {
    flight_ = 0;
    OnFlyCompletedAction();
  }
}

// A cubic Bezier curve from start to destination, walked by the eased time rather than by t
// itself; the spin follows the same ease. At e = 0.5 the four points weigh 1/8, 3/8, 3/8 and 1/8.
void DroppedItem::FlightStep(float t) {
  const float e = a ? a->Evaluate(t) : t;
  const float u = 1 - e;
  const Vector3 point =
      start * (u * u * u) + p1 * (3 * u * u * e) + p2 * (3 * u * e * e) + destination * (e * e * e);
  thisTransform->SetPosition(point);
  Vector3 euler = thisTransform->localEulerAngles();
  euler.z = startRotation_ + (endRotation_ - startRotation_) * e;
  thisTransform->SetLocalEulerAngles(euler);
}

void DroppedItem::OnFlyCompletedAction() {
  PlaySound(arriveSound, sfxVolume);
  Recycle();
  isFlying = false;
  onGround = false;
  autoCollectTimer = AUTO_COLLECT_TIME;
  bounceCount = 0;
}

void DroppedItem::Recycle() {
  if (flight_) {
    // The id is copied and cleared before the cancel, so nothing reached from Cancel can find the
    // flight still registered.
    const platform::TweenId flight = flight_;
    flight_ = 0;
    platform::TweenService::Instance().Cancel(flight);
  }
  flightDuration_ = 0;
  StopResting();
  // The queue's handler reads whether the item still lay on the battlefield.
  Recyclable::Recycle();
  isFlying = false;
  onGround = false;
  bounceCount = 0;
}

void DroppedItem::PlaySpawnSound() {
  PlaySound(spawnSound, sfxVolume);
}

void DroppedItem::PlaySound(const std::string& sound, float volume) {
  if (!sound.empty()) UiAudio::Get().playSound(sound, "SoundEffects", volume);
}

void DroppedItem::TouchHandler(int, TouchType type, const Vector3&) {
  // With the default maximum of 2, a tap counts from the first bounce on, not during the initial
  // fall.
  if (type == TouchType::Ended && onGround && bounceCount >= MAX_BOUNCE_COUNT - 1) Collect();
}

void DroppedItem::StopResting() {
  if (restSlot_ >= 0 && droppedItemQueue) droppedItemQueue->StopResting(this);
}

void DroppedItem::Update() {
  // Off the ground (in flight, or arrived and kept) the step does nothing until InitAndDrop.
  if (!onGround) {
    collectDue_ = false;
    SetUpdateIdle(true);
    return;
  }
  if (collectDue_) {
    // The pool ran this frame's step of the timer, which ran out.
    collectDue_ = false;
    Collect();
    return;
  }
  // Step may collect the item, and an instant settlement even refills the timer, so onGround is
  // checked again before the item is handed over to rest.
  const bool still = Step(platform::Time::deltaTime());
  // Lying still it stays still (nothing else moves a pickup on the ground): from the next frame
  // on only its timer runs, which its pool counts down. Its pool's object holds it, so the two
  // run in the same frames.
  if (still && onGround && autoCollectTimer > 0 && droppedItemQueue &&
      droppedItemQueue->isActiveAndEnabled() &&
      thisTransform->IsChildOf(droppedItemQueue->transform())) {
    droppedItemQueue->Rest(this);
  }
}

bool DroppedItem::Step(float dt) {
  if (!onGround) return false;
  Vector3 position = thisTransform->position();
  const bool still = !(position.y > GroundY);
  if (!still) {
    position += velocity * dt;
    if (position.y < GroundY) {
      if (bounceCount < MAX_BOUNCE_COUNT) {
        if (bounceCount < 2) PlaySound(bounceSound, sfxVolume * (bounceCount < 1 ? 1.0f : 0.3f));
        // A landing slower than 2 uses up the remaining bounces, so the next touch lays the item
        // down.
        if (std::fabs(velocity.y) < 2) bounceCount = MAX_BOUNCE_COUNT;
        // Kept just above the ground, because at GroundY itself the next frame would count as
        // lying still and the bounce would be lost.
        position.y = GroundY + 0.001f;
        bounceCount += 1;
        velocity.x *= 0.6f;
        // Each bounce keeps 30 percent of the fall speed: landing at -40 sends the item up at 12.
        velocity.y *= -0.3f;
      } else {
        position.y = GroundY;
      }
    }
    thisTransform->SetPosition(position);
    velocity.y += GRAVITY * dt;
  }
  // The timer also runs while the item bounces, so collection can come before it lies still.
  if (autoCollectTimer > 0) {
    autoCollectTimer -= dt;
    if (autoCollectTimer <= 0) Collect();
  }
  return still;
}
