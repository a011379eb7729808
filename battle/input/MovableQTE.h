#pragma once
// Tap targets that move inside a box around their anchor: a figure-eight flyer and a
// configurable target that jumps, glides or steers between points, moving after a number of
// taps, at a fixed interval or whenever it arrives.
#include <vector>

#include "battle/input/TouchableButton.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"

class MovableQTE : public TouchableButton {
 public:
  platform::Vector2 anchorPosition;
  float speed = 1;
  // Half the width and height of the box around the anchor.
  platform::Vector2 boundsExtents{3, 5};

  void SetAnchorPosition(float x, float y) { anchorPosition = {x, y}; }
};

class FigureEightQTE : public MovableQTE {
 public:
  double enableTime = 0;

 protected:
  void OnEnable() override;
  void Update() override;
};

enum class MovementStyle { Instant = 0, Lerp = 1, Velocity = 2 };
enum class MoveLocationType { Random = 0, OrderedPoints = 1, UnorderedPoints = 2, Wander = 3 };
enum class MoveCondition { None = 0, Taps = 1, TimeInterval = 2, Constant = 3 };

class CustomMovableQTE : public MovableQTE {
 public:
  static constexpr float SQR_TARGET_REACHED_DISTANCE = 0.05f;

  platform::Event<> OnMultipleTapsReached;
  MovementStyle movementStyle = MovementStyle::Instant;
  MoveLocationType moveLocationType = MoveLocationType::Random;
  MoveCondition moveCondition = MoveCondition::None;
  std::vector<platform::Vector2> targetPoints;
  int tapsToMove = 1;
  float timeintervalInSeconds = 1;
  float smoothTime = 0.05f;
  float rotationRate = 0.35f;
  float maxAngleAwayFromAnchor = 45;
  platform::Vector3 lerpVelocity;
  platform::Vector2 velocity;
  platform::Vector2 targetPoint;
  int pointIndex = -1;
  int tapCounter = 0;

  void SetTargetPoints(const std::vector<platform::Vector2>& points);
  void SetTargetPoint() { targetPoint = NextPoint(); }
  void SetMoveCondition(MoveCondition condition);
  // One frame of movement; Update runs it.
  void Move(float deltaTime);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  platform::Vector2 NextPoint();
  void OnTap();
  void Attach();
  void Detach();
  platform::Routine IntervalRoutine();

  platform::Connection tapConnection_;
  platform::RoutineHandle interval_;
};
