#pragma once
// The golden missile: when its skill is cast, the missile flies along a randomised curve from
// the launcher to the monster and hits it on arrival. A new cast restarts a flight in the air
// (that flight deals nothing). Main thread only.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Vector3.h"
#include "player/SkillIds.h"

class GoldenMissileController : public platform::Component {
 public:
  bool matchAnimLengthToSkill = false;
  float animationLength = 1.0f;
  platform::Vector3 startPos{-2.5f, -1.0f, 0};
  platform::Vector3 endPos{0, 1.5f, 0};
  platform::Vector3 missileBezierP1{0, 3, 0}, missileBezierP2{1.5f, 2, 0}, missileBezierP3{0, 2, 0};
  float randomPathOffsetMaxX = 0, randomPathOffsetMaxY = 0;

  bool IsFlying() const { return flying_; }
  float Progress() const { return progress_; }
  const platform::Vector3& MissilePosition() const { return position_; }
  // The flap's turn in degrees for a progress (-90 closed, 45 fully open).
  static float FlapAngle(float curveValue);

  void Launch();

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Arrive();

  std::vector<platform::Connection> connections_;
  platform::Vector3 points_[5];
  platform::Vector3 position_;
  float flightTime_ = 1, elapsed_ = 0, progress_ = 0;
  bool flying_ = false;
  SkillStatus status_ = SkillStatus::None;
};
