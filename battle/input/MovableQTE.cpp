/*
 * Moves tap targets once per frame by writing their transform. The figure eight is a pure function
 * of the time since it was enabled, while the configurable target keeps a targetPoint and steps
 * toward it in Move. NextPoint chooses that point, and moveCondition decides whether taps, a timer
 * routine or arrival ask for another. Attach and Detach own the tap connection and the timer, and
 * enabling, disabling and a change of condition go through them.
 */
#include "battle/input/MovableQTE.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "foundation/ZVToolCollections.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

using platform::Vector2;
using platform::Vector3;

namespace {

float Uniform(float lo, float hi) {
  return std::uniform_real_distribution<float>(lo, hi)(ZVTool::SharedRandom());
}

float Length(Vector2 v) {
  return v.Magnitude();
}

Vector2 Normalized(Vector2 v) {
  const float length = Length(v);
  // A vector too short to have a direction becomes zero, which avoids dividing by zero.
  return length > 0.00001f ? v * (1.0f / length) : Vector2();
}

Vector2 Rotate(Vector2 v, float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Turns `current` toward `target`'s direction by at most maxRadians, keeping its length.
Vector2 RotateTowards(Vector2 current, Vector2 target, float maxRadians) {
  const float length = Length(current);
  if (length <= 0.00001f || Length(target) <= 0.00001f) return current;
  const float from = std::atan2(current.y, current.x);
  // The difference of two atan2 angles can span almost a full turn, so it is wrapped into -pi..pi
  // to take the shorter way: from 170 to -170 degrees gives -340, which becomes 20.
  float delta = std::atan2(target.y, target.x) - from;
  while (delta > std::numbers::pi_v<float>) delta -= 2 * std::numbers::pi_v<float>;
  while (delta < -std::numbers::pi_v<float>) delta += 2 * std::numbers::pi_v<float>;
  const float turn = std::clamp(delta, -maxRadians, maxRadians);
  return Vector2{std::cos(from + turn), std::sin(from + turn)} * length;
}

// The critically damped spring step toward target, with no speed limit.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  // Approximates exp(-x). With smoothTime 0.05 and dt 1/60, omega is 40, x is 0.67 and decay about
  // 0.51, so a start from rest 1 unit away closes about 0.15 units in the frame.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  // Never overshoot the target.
  if ((target - current > 0) == (result > target)) {
    result = target;
    velocity = dt > 0 ? (result - target) / dt : 0;
  }
  return result;
}

}  // namespace

void FigureEightQTE::OnEnable() {
  MovableQTE::OnEnable();
  enableTime = platform::Time::realtimeSinceStartup();
}

void FigureEightQTE::Update() {
  // Counting from enabling makes each flight start at the anchor. The subtraction is done in
  // double and only the small result is narrowed to float.
  const float t = static_cast<float>(platform::Time::realtimeSinceStartup() - enableTime);
  const float a = speed * t;
  // y runs at twice the rate of x, which draws the eight: at a = pi / 4, x is 0.71 of its extent
  // and y is at its full extent. One loop takes 2 * pi / speed seconds.
  transform()->SetPosition({anchorPosition.x + std::sin(a) * boundsExtents.x,
                            anchorPosition.y + std::sin(2 * a) * boundsExtents.y, 0});
}

void CustomMovableQTE::OnEnable() {
  MovableQTE::OnEnable();
  // With -1, the first OrderedPoints step lands on index 0.
  pointIndex = -1;
  targetPoint = NextPoint();
  const Vector2 here = transform()->position().xy();
  velocity = Length(targetPoint - here) > 0.00001f ? Normalized(targetPoint - here) : Vector2();
  Attach();
}

void CustomMovableQTE::OnDisable() {
  Detach();
  MovableQTE::OnDisable();
}

// Only Taps and TimeInterval need something attached; Constant is handled on arrival in Move.
void CustomMovableQTE::Attach() {
  if (moveCondition == MoveCondition::Taps) {
    tapConnection_ = OnClick.Connect([this] { OnTap(); });
  } else if (moveCondition == MoveCondition::TimeInterval && gameObject()->activeInHierarchy()) {
    interval_ = StartRoutine(IntervalRoutine());
  }
}

void CustomMovableQTE::Detach() {
  tapConnection_.Disconnect();
  if (interval_) {
    StopRoutine(interval_);
    interval_ = {};
  }
}

void CustomMovableQTE::SetMoveCondition(MoveCondition condition) {
  if (condition == moveCondition) return;
  // The old hook goes before the condition changes, or taps and the timer could both keep moving
  // the target. A disabled object attaches nothing here, because OnEnable does it with the new
  // condition.
  Detach();
  moveCondition = condition;
  if (isActiveAndEnabled()) Attach();
}

void CustomMovableQTE::SetTargetPoints(const std::vector<Vector2>& points) {
  targetPoints = points;
  const int last = static_cast<int>(targetPoints.size()) - 1;
  // The inner max keeps the upper bound at 0 for an empty list, since std::clamp needs low <=
  // high. Index 4 with a new list of three points becomes 2.
  pointIndex = std::clamp(pointIndex, 0, std::max(0, last));
  if (!targetPoints.empty()) targetPoint = targetPoints[static_cast<size_t>(pointIndex)];
}

Vector2 CustomMovableQTE::NextPoint() {
  // Speed left from the last glide would carry into the new one, so each new point starts from
  // rest.
  if (movementStyle == MovementStyle::Lerp) lerpVelocity = Vector3();
  const int count = static_cast<int>(targetPoints.size());
  switch (moveLocationType) {
    case MoveLocationType::Random:
      return anchorPosition +
             Vector2{Uniform(-1, 1) * boundsExtents.x, Uniform(-1, 1) * boundsExtents.y};
    case MoveLocationType::OrderedPoints:
      // No path: stay where the target is heading.
      if (count == 0) return targetPoint;
      pointIndex = (pointIndex + 1 + count) % count;
      return targetPoints[static_cast<size_t>(pointIndex)];
    case MoveLocationType::UnorderedPoints: {
      if (count == 0) return {};
      int index = ZVTool::RandomIndex(count);
      // Drawing the current index again moves on to the following one, so with two or more points
      // the choice always differs from the current index.
      if (index == pointIndex) index = (pointIndex + 1) % count;
      pointIndex = index;
      return targetPoints[static_cast<size_t>(pointIndex)];
    }
    case MoveLocationType::Wander: {
      // A direction toward the anchor, turned by a random angle, taken from the anchor.
      const Vector2 here = transform()->position().xy();
      // The result lies one unit from the anchor, on the side away from the current position: from
      // (3, 0) with the anchor at (0, 0) and no turn it is (-1, 0).
      Vector2 toward = anchorPosition - here;
      toward = Length(toward) > 0.00001f ? Normalized(toward)
                                         : Normalized({Uniform(0, 1), Uniform(0, 1)});
      const float degrees = Uniform(-maxAngleAwayFromAnchor, maxAngleAwayFromAnchor);
      return anchorPosition + Rotate(toward, degrees * std::numbers::pi_v<float> / 180.0f);
    }
  }
  return targetPoint;
}

void CustomMovableQTE::OnTap() {
  if (++tapCounter < tapsToMove) return;
  tapCounter = 0;
  // Set before the event is raised, so listeners already see the new point.
  targetPoint = NextPoint();
  OnMultipleTapsReached.Invoke();
}

platform::Routine CustomMovableQTE::IntervalRoutine() {
  while (true) {
    // Waiting first gives the point chosen in OnEnable a full interval. The length is read anew
    // each round, so a change applies from the next wait.
    co_await platform::WaitForSeconds{timeintervalInSeconds};
    targetPoint = NextPoint();
  }
}

void CustomMovableQTE::Update() {
  Move(platform::Time::deltaTime());
}

void CustomMovableQTE::Move(float dt) {
  Vector3 position = transform()->position();
  // Squared distances are compared, so 0.05 means about 0.22 units. position is captured by
  // reference, which lets the second call judge the moved position.
  auto reached = [&] {
    const Vector2 d = targetPoint - position.xy();
    return d.x * d.x + d.y * d.y <= SQR_TARGET_REACHED_DISTANCE;
  };
  if (reached()) return;
  switch (movementStyle) {
    case MovementStyle::Instant:
      position.x = targetPoint.x;
      position.y = targetPoint.y;
      break;
    case MovementStyle::Lerp:
      position.x = SmoothDamp(position.x, targetPoint.x, lerpVelocity.x, smoothTime, dt);
      position.y = SmoothDamp(position.y, targetPoint.y, lerpVelocity.y, smoothTime, dt);
      break;
    case MovementStyle::Velocity: {
      // A heading of zero (enabled on its own target) would never turn; start it toward the
      // target instead.
      if (Length(velocity) <= 0.00001f) velocity = Normalized(targetPoint - position.xy());
      // The turn is at most rotationRate radians per call, 0.35 being about 20 degrees. It keeps
      // the heading's length at 1, so speed is in units per second.
      velocity = RotateTowards(velocity, targetPoint - position.xy(), rotationRate);
      position.x += velocity.x * speed * dt;
      position.y += velocity.y * speed * dt;
      break;
    }
  }
  // The box holds for every movement style: an anchor x of 10 and an extent of 3 keep x within
  // 7..13, even when the target point lies outside.
  position.x = std::clamp(position.x, anchorPosition.x - boundsExtents.x,
                          anchorPosition.x + boundsExtents.x);
  position.y = std::clamp(position.y, anchorPosition.y - boundsExtents.y,
                          anchorPosition.y + boundsExtents.y);
  transform()->SetPosition(position);
  if (reached() && moveCondition == MoveCondition::Constant) targetPoint = NextPoint();
}
