/*
 * Flies the golden missile from cast to hit. Start listens for the skill's status and calls Launch
 * when a cast begins; Launch fixes the flight time and the five control points, Update moves the
 * missile along that curve frame by frame, and Arrive queues the attack. The path is drawn anew at
 * each launch and does not change in flight.
 */
#include "skills/talents/GoldenMissileController.h"

#include <algorithm>
#include <random>

#include "battle/swordmaster/PlayerController.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVToolCollections.h"
#include "platform/core/Time.h"
#include "skills/active/ActiveSkillModel.h"
#include "skills/talents/TalentHooks.h"

// A talent effect (see GoldGunModel.cpp): reads the skill model, the sword master, the stage logic
// and the quick-time events and subscribes to them when it starts; the talents keep their order.
SKYREND_SCENE_COMPONENT(PlayScene,
                        SceneOrder::After("ActiveSkillModel", "PlayerController",
                                          "StageLogicController", "QuickTimeEvents",
                                          "GoldGunController"),
                        GoldenMissileController);

namespace {

platform::Vector3 Lerp(const platform::Vector3& a, const platform::Vector3& b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// A point of the curve through five control points (repeated interpolation).
platform::Vector3 Bezier5(const platform::Vector3 (&p)[5], float t) {
  platform::Vector3 q[5] = {p[0], p[1], p[2], p[3], p[4]};
  for (int n = 4; n > 0; --n) {
    // Works in place: each q[i + 1] is read before this pass overwrites it. At t = 0 the result is
    // the first point, at t = 1 the last.
    for (int i = 0; i < n; ++i) q[i] = Lerp(q[i], q[i + 1], t);
  }
  return q[0];
}

// A missile's path decides when it hits: from the shared sequence, so a seeded run repeats.
float Uniform(float max) {
  // A range of zero or less takes no number from the shared sequence, so it does not shift later
  // draws.
  return max > 0 ? std::uniform_real_distribution<float>(0, max)(ZVTool::SharedRandom()) : 0.0f;
}

platform::Vector3 Add(const platform::Vector3& a, const platform::Vector3& b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}

}  // namespace

void GoldenMissileController::Start() {
  if (ActiveSkillModel* skills = ActiveSkillModel::instance()) {
    status_ = skills->GetSkillStatus(ActiveSkillID::GoldenMissile);
    connections_.push_back(skills->skillStatusChangedDelegate.Connect(
        [this](ActiveSkillID id, SkillStatus status, bool) {
          if (id != ActiveSkillID::GoldenMissile) return;
          // Only the change into Active counts. Start has stored the current status, so a cast
          // already running then does not launch a missile when it is announced again.
          const bool cast = status == SkillStatus::Active && status_ != SkillStatus::Active;
          status_ = status;
          if (cast) Launch();
        }));
  }
}

void GoldenMissileController::OnDestroy() { connections_.clear(); }

float GoldenMissileController::FlapAngle(float v) {
  // 0 gives -90, 0.5 gives -22.5, and 1 or more gives 45.
  return v < 0 ? -90.0f : std::min(v, 1.0f) * 135.0f - 90.0f;
}

void GoldenMissileController::Launch() {
  flightTime_ = animationLength;
  if (matchAnimLengthToSkill) {
    if (ActiveSkillModel* skills = ActiveSkillModel::instance()) {
      flightTime_ = skills->GetSkillInfo(ActiveSkillID::GoldenMissile).GetDuration(false, false);
    }
  }
  // Update divides by the flight time, so it must end up above zero.
  if (flightTime_ <= 0) flightTime_ = animationLength > 0 ? animationLength : 1.0f;
  points_[0] = startPos;
  // The second and third points build on the one before, the fourth on the end. The defaults give
  // (-2.5, 2), (-1, 4) and (0, 3.5).
  points_[1] = Add(startPos, missileBezierP1);
  points_[2] = Add(points_[1], missileBezierP2);
  points_[3] = Add(Add(endPos, missileBezierP3),
                   {Uniform(randomPathOffsetMaxX), Uniform(randomPathOffsetMaxY), 0});
  points_[4] = endPos;
  position_ = startPos;
  elapsed_ = 0;
  progress_ = 0;
  flying_ = true;
}

void GoldenMissileController::Update() {
  if (!flying_) return;
  // Tested before moving, so the hit comes one update after progress passes 1. With a 1 s flight
  // and 0.4 s frames, progress runs 0.4, 0.8, 1.2 and the fourth update arrives.
  if (progress_ > 1) return Arrive();
  position_ = Bezier5(points_, progress_);
  elapsed_ += platform::Time::deltaTime();
  progress_ = elapsed_ / flightTime_;
}

void GoldenMissileController::Arrive() {
  flying_ = false;
  position_ = startPos;
  PlayerController* sword = PlayerController::instance();
  // Damage is read on arrival, not at the cast; without a sword master an attack of 0 is still
  // queued.
  const ZVDouble damage = sword ? sword->GetGoldenMissileDamage() : ZVDouble(0);
  TalentQueueAttack(damage, DamageType::GoldenMissile, true);
}
