/*
 * Runs one dagger through flags and timers stepped in Update: growing in, waiting, then a curved
 * flight or a shrinking drop. Accepted taps, flicks and swipes meet in FlickDagger, which acts
 * only in the READY state, fixes the curve and spin, and raises DaggerThrownEvent. StepFlight then
 * moves the knife and raises HitTargetEvent for the targets it crosses, until Update raises
 * DaggerImpactEvent. Awake wires the input and saves the template state. After
 * RestoreTemplateState puts that state back, Update and LateUpdate do nothing until FinishReuse is
 * called in a later frame.
 */
#include "skills/talents/UltraDaggerScript.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "battle/input/TouchController.h"
#include "battle/input/TouchableButton.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/io/Templates.h"
#include "platform/tween/Ease.h"
#include "skills/perks/ActivePerkModel.h"
#include "skills/talents/TalentHooks.h"
#include "skills/talents/UltraDagger.h"
#include "skills/talents/UltraDaggerTargetScript.h"
#include "ui/FlickableButton.h"

using platform::Vector3;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The point of a cubic curve, by repeated interpolation.
Vector3 Bezier(const Vector3& p1, const Vector3& p2, const Vector3& p3, const Vector3& p4,
               float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const Vector3 a = Vector3::Lerp(p1, p2, t), b = Vector3::Lerp(p2, p3, t),
                c = Vector3::Lerp(p3, p4, t);
  const Vector3 d = Vector3::Lerp(a, b, t), e = Vector3::Lerp(b, c, t);
  return Vector3::Lerp(d, e, t);
}

// The turn from one angle to another the shorter way round.
float ShortestDelta(float from, float to) {
  // fmod keeps the sign of the difference, so either correction may be needed: 350 to 10 gives
  // -340, which becomes 20. An exact half turn keeps its sign.
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

bool PowerOfSwipeActive() {
  ActivePerkModel* perks = ActivePerkModel::instance();
  return perks && perks->IsPerkActive(PerkID::PowerOfSwipe);
}

}  // namespace

// Every field a use of a dagger changes: a reused dagger gets them back as the template made them.
// clang-format off
#define ULTRA_DAGGER_USE_FIELDS(X)                                                              \
  X(autoSineMover) X(sineMoveAmount) X(sineCyclesPerSecond) X(currDaggerDisplay) X(State)       \
  X(target) X(SpawnTime) X(ThrowTime) X(DropTime) X(defaultThrowMagnitude) X(startPos)          \
  X(startHandle) X(endHandle) X(endPos) X(PassedSweetSpotCount) X(manager) X(growTime_)         \
  X(growDuration_) X(growing_) X(grown_) X(turnTime_) X(turnDuration_) X(turnFrom_) X(turnTo_)  \
  X(turning_) X(turned_) X(flying_) X(elapsed_) X(progress_) X(spinTarget_) X(spin_)            \
  X(spinning_) X(dropTime_) X(dropping_) X(sineTime_)
// clang-format on

struct UltraDaggerScript::TemplateState {
// The same list expands to these members, to the copies in CaptureTemplateState and to those in
// RestoreTemplateState, so the three stay in step. A changing field left out of the list would
// carry its value into the next use.
#define ULTRA_DAGGER_DECLARE(field) decltype(UltraDaggerScript::field) field;
  ULTRA_DAGGER_USE_FIELDS(ULTRA_DAGGER_DECLARE)
#undef ULTRA_DAGGER_DECLARE
  struct Pose {
    platform::Transform* transform = nullptr;
    Vector3 position, euler, scale;
  };
  // The root, the knife and the two holders as the template placed them.
  std::vector<Pose> poses;
  // Which look objects were switched on.
  std::vector<std::pair<platform::GameObject*, bool>> looks;
};

// Defined here because destroying the unique_ptr needs the whole TemplateState, which the header
// only declares.
UltraDaggerScript::UltraDaggerScript() = default;
UltraDaggerScript::~UltraDaggerScript() = default;

void UltraDaggerScript::CaptureTemplateState() {
  template_ = std::make_unique<TemplateState>();
  TemplateState& t = *template_;
#define ULTRA_DAGGER_CAPTURE(field) t.field = field;
  ULTRA_DAGGER_USE_FIELDS(ULTRA_DAGGER_CAPTURE)
#undef ULTRA_DAGGER_CAPTURE
  for (platform::GameObject* go :
       {gameObject(), Knife, daggerVisualRotationHolder, daggerBobbingHolder}) {
    if (go == nullptr) continue;
    platform::Transform* tr = go->transform();
    t.poses.push_back({tr, tr->localPosition(), tr->localEulerAngles(), tr->localScale()});
  }
  for (const DaggerVisualData& look : daggerVisualList) {
    if (look.obj) t.looks.emplace_back(look.obj, look.obj->activeSelf());
  }
}

void UltraDaggerScript::RestoreTemplateState() {
  // Without a saved state, as before Awake, nothing changes and no reuse is marked as pending.
  if (!template_) return;
  const TemplateState& t = *template_;
#define ULTRA_DAGGER_RESTORE(field) field = t.field;
  ULTRA_DAGGER_USE_FIELDS(ULTRA_DAGGER_RESTORE)
#undef ULTRA_DAGGER_RESTORE
  for (const TemplateState::Pose& pose : t.poses) {
    pose.transform->SetLocalPosition(pose.position);
    pose.transform->SetLocalEulerAngles(pose.euler);
    pose.transform->SetLocalScale(pose.scale);
  }
  for (const auto& [look, active] : t.looks) look->SetActive(active);
  if (flickable) {
    flickable->ResetDrag();
    flickable->startPos = {};
  }
  reusePending_ = true;
  reuseFrame_ = platform::Time::frameCount();
}

bool UltraDaggerScript::FinishReuse(int64_t frame) {
  if (!reusePending_) return true;
  // A dagger restored in frame 100 gets false for frame 100, and its start runs at frame 101 or
  // later.
  if (frame <= reuseFrame_) return false;
  // Cleared before Start, because Start goes through LateUpdate, which returns at once while a
  // reuse is pending.
  reusePending_ = false;
  Start();
  return true;
}

Vector3 UltraDaggerScript::Normalised2D(const Vector3& v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y);
  if (length <= 1e-5f) return Vector3::Zero();
  return {v.x / length, v.y / length, 0};
}

void UltraDaggerScript::Awake() {
  if (daggerVisualList.empty()) {
    platform::LogError("UltraDagger", "There are no dagger types to spawn");
  } else {
    // Done before the state is captured, so a restored dagger comes back with the first look
    // chosen and its index set.
    SwitchDaggerStyle(daggerVisualList.front().daggerType);
  }
  if (target) endPos = target->transform()->position();
  connections_.reserve(connections_.size() + 3);  // one block for the three links below
  if (button) connections_.push_back(button->OnClick.Connect([this] { TappedHandler(); }));
  if (flickable) {
    connections_.push_back(
        flickable->OnFlick.Connect([this](const Vector3& v) { FlickHandler(v); }));
  }
  if (TouchController* touch = TouchController::instance()) {
    connections_.push_back(touch->SwipeAttackedDelegate.Connect(
        [this](const Vector3& p) { SwipeAttackedHandler(p); }));
  }
  // Awake runs once the template has built the whole dagger, however its making was scoped.
  CaptureTemplateState();
}

void UltraDaggerScript::Start() {
  // Places the bobbing holder at once instead of leaving it for the first LateUpdate. FinishReuse
  // comes through here as well, so new and reused daggers begin alike.
  LateUpdate();
}

void UltraDaggerScript::OnDestroy() {
  // The input handlers capture this, so their connections must not outlive the component.
  connections_.clear();
  StopMotions();
  dropping_ = false;
  flying_ = false;
}

DaggerType UltraDaggerScript::DaggerVisualType() const {
  // The index is -1 until a look has been chosen. Such a dagger counts as Normal and so is never
  // taken for a storm dagger.
  if (currDaggerDisplay < 0 || currDaggerDisplay >= static_cast<int>(daggerVisualList.size())) {
    return DaggerType::Normal;
  }
  return daggerVisualList[static_cast<size_t>(currDaggerDisplay)].daggerType;
}

Vector3 UltraDaggerScript::KnifePosition() const {
  return Knife ? Knife->transform()->position() : transform()->position();
}

// Leaves State and the motions alone, so it expects a new or restored dagger. Without an owner,
// swipes are refused and no target is counted in flight.
void UltraDaggerScript::Init(const Vector3& position, UltraDagger* owner) {
  UpdateVisualPosition(position);
  PassedSweetSpotCount = 0;
  manager = owner;
}

void UltraDaggerScript::UpdateVisualPosition(const Vector3& position) {
  if (Knife) Knife->transform()->SetPosition(position);
}

void UltraDaggerScript::SetFanPosition(const Vector3& position) {
  if (!Knife) return;
  // The root's position and the bob are taken off because the parents add them again. With the
  // root at the origin and a bob of 0.1 up, a place of (1, -2, 0) becomes a local (1, -2.1, 0).
  const Vector3 bob =
      daggerBobbingHolder ? daggerBobbingHolder->transform()->localPosition() : Vector3::Zero();
  Knife->transform()->SetLocalPosition(position - transform()->position() - bob);
}

void UltraDaggerScript::SwitchDaggerStyle(DaggerType type) {
  for (size_t i = 0; i < daggerVisualList.size(); ++i) {
    const DaggerVisualData& look = daggerVisualList[i];
    // A type with no look switches all of them off but leaves the index, and so the reported type,
    // as it was.
    if (look.daggerType == type) currDaggerDisplay = static_cast<int>(i);
    if (look.obj) look.obj->SetActive(look.daggerType == type);
  }
}

void UltraDaggerScript::PlaySpawnAnimation(std::function<void()> action, float duration) {
  growDuration_ = duration == -1 ? SpawnTime : duration;
  growTime_ = 0;
  grown_ = std::move(action);
  growing_ = true;
  if (Knife) Knife->transform()->SetLocalScale(Vector3::Zero());
  // A zero duration makes Update take the growth as finished at its next step, so the action runs
  // there and not inside this call.
  if (growDuration_ <= 0) {
    growTime_ = 0;
    growDuration_ = 0;
  }
}

void UltraDaggerScript::RotateVisual(float angle, float duration, std::function<void()> action) {
  // A turn still under way is replaced and its action is dropped without being run.
  turning_ = false;
  turned_ = nullptr;
  if (!daggerVisualRotationHolder) {
    if (action) action();
    return;
  }
  turnFrom_ = daggerVisualRotationHolder->transform()->localEulerAngles().z;
  // The end may lie outside 0 to 360: a turn from 350 to 10 ends at 370, so the plain
  // interpolation in Update does not run back the long way.
  turnTo_ = turnFrom_ + ShortestDelta(turnFrom_, angle);
  turnTime_ = 0;
  turnDuration_ = duration;
  turned_ = std::move(action);
  turning_ = true;
}

void UltraDaggerScript::TappedHandler() {
  // This check stands in the three input handlers and not in FlickDagger, so a storm dagger can
  // still be thrown by calling that directly.
  if (IsStormDagger()) return;
  Vector3 direction{0, 1, 0};
  if (PowerOfSwipeActive()) {
    // With no ready target the direction is left untouched, so the tap still throws straight up.
    GetAutoFlickDir(direction);
    direction = Normalised2D(direction);
  }
  FlickDagger(direction * defaultThrowMagnitude);
}

void UltraDaggerScript::FlickHandler(const Vector3& flick) {
  if (IsStormDagger()) return;
  Vector3 direction{flick.x, flick.y, 0};
  if (PowerOfSwipeActive()) {
    GetAutoFlickDir(direction);
    direction = Normalised2D(direction);
  }
  FlickDagger(direction);
}

void UltraDaggerScript::SwipeAttackedHandler(const Vector3& position) {
  if (IsStormDagger() || State != DaggerState::READY) return;
  if (!manager || !manager->IsSwipeAvailable(this)) return;
  const Vector3 knife = KnifePosition();
  Vector3 d{knife.x - position.x, knife.y - position.y, 0};
  if (d.x * d.x + d.y * d.y >= 1) return;
  // Reached only by a swipe less than 1 unit from the knife, so a swipe that passes farther off
  // does not start the cooldown.
  manager->FlagSwipeCooldown();
  // If no target is ready, d still points from the swipe to the knife, and the dagger leaves away
  // from the swipe.
  GetAutoFlickDir(d);
  d = Normalised2D(d);
  FlickDagger(d * defaultThrowMagnitude);
}

bool UltraDaggerScript::GetAutoFlickDir(Vector3& direction) const {
  if (!manager) return false;
  int ready = 0;
  for (const UltraDaggerTargetScript* t : manager->CurrentTargets) {
    ready += t->State == TargetState::READY ? 1 : 0;
  }
  if (ready == 0) return false;
  // With 3 ready targets a draw of 0.5 gives 1, the second ready one in list order. The min keeps
  // a draw of 1 from running past the last.
  int pick = std::min(ready - 1, static_cast<int>(TalentUniform01() * static_cast<float>(ready)));
  for (const UltraDaggerTargetScript* t : manager->CurrentTargets) {
    if (t->State != TargetState::READY) continue;
    if (pick-- > 0) continue;
    const Vector3 p = t->transform()->position(), knife = KnifePosition();
    direction = {p.x - knife.x, p.y - knife.y, 0};
    break;
  }
  return true;
}

// Pending actions are dropped, not run: a dagger thrown while still growing never calls its spawn
// action. The flight and drop flags are left to the callers.
void UltraDaggerScript::StopMotions() {
  growing_ = false;
  grown_ = nullptr;
  turning_ = false;
  turned_ = nullptr;
  spinning_ = false;
}

void UltraDaggerScript::FlickDagger(const Vector3& direction) {
  if (State != DaggerState::READY) return;
  State = DaggerState::FLYING;
  StopMotions();
  // The throw may have cut the growth short, so the knife is brought to full size here.
  if (Knife) Knife->transform()->SetLocalScale(Vector3::One());
  // Only the direction of the input counts: with a magnitude of 7, a flick of (3, 4) becomes (4.2,
  // 5.6). A zero direction puts both handles on the curve's ends, which makes the flight a
  // straight line.
  const Vector3 v = Normalised2D(direction) * defaultThrowMagnitude;
  autoSineMover = false;
  float a = 0;
  const float length = std::sqrt(v.x * v.x + v.y * v.y);
  if (length >= 1e-15f) a = std::acos(std::clamp(v.y / length, -1.0f, 1.0f)) * 180.0f / kPi;
  const int k = 2 + std::min(2, static_cast<int>(TalentUniform01() * 3.0f));
  // The curve arrives along -v, since endHandle is endPos + v, and the spin ends with the knife's
  // up axis pointing that way after 2 to 4 full turns. For v to the right, a is 90 and two turns
  // give 720 + 180 - 90 = 810, which leaves the knife pointing left.
  spinTarget_ = static_cast<float>(k) * 360.0f + 180.0f - a;
  if (v.x < 0) spinTarget_ = -spinTarget_;
  spin_ = 0;
  spinning_ = true;
  if (daggerVisualRotationHolder) daggerVisualRotationHolder->transform()->SetLocalEulerAngles({});
  startPos = KnifePosition();
  const Vector3 aim =
      target ? target->transform()->position() : (manager ? manager->AimPoint() : Vector3::Zero());
  endPos = {aim.x, aim.y, UltraDagger::kDaggerDepth};
  startHandle = startPos + v;
  endHandle = endPos + v;
  PassedSweetSpotCount = 0;
  progress_ = 0;
  elapsed_ = 0;
  flying_ = true;
  // Raised last, so that listeners see a dagger whose flight is fully set up.
  DaggerThrownEvent.Invoke(this);
}

void UltraDaggerScript::StepFlight() {
  const Vector3 previous = KnifePosition();
  // Drawn at the progress of the frame before, so the first step shows startPos. With a ThrowTime
  // of 1 and frames of 0.25 the knife is drawn at 0, 0.25, 0.5 and 0.75, and the fifth frame makes
  // the impact.
  UpdateVisualPosition(Bezier(startPos, startHandle, endHandle, endPos, progress_));
  elapsed_ += platform::Time::deltaTime();
  progress_ = ThrowTime > 0 ? elapsed_ / ThrowTime : 1.0f;
  StepSpin();
  if (!manager) return;
  const Vector3 step = KnifePosition() - previous;
  // Passing a target never removes one, so the list holds still while it is walked.
  for (size_t i = 0; i < manager->CurrentTargets.size(); ++i) {
    UltraDaggerTargetScript* t = manager->CurrentTargets[i];
    // Passed is not set here: a HitTargetEvent listener has to do it, as the target's Hit does, or
    // a later step that crosses the circle's edge counts the target again.
    if (t->Passed || !CanHitTargetType(*t)) continue;
    if (!CalculatePassedSweetSpot(previous, step, *t)) continue;
    ++PassedSweetSpotCount;
    HitTargetEvent.Invoke(this, t);
  }
}

void UltraDaggerScript::StepSpin() {
  if (!spinning_) return;
  const float p = progress_;
  // A quarter circle that starts fast and slows down: halfway through the flight about 0.87 of the
  // spin is done. From progress 1 on, the exact target is used, so an overshooting frame does not
  // change the final angle.
  spin_ = p < 1 ? spinTarget_ * std::sqrt(std::max(0.0f, 1 - (p - 1) * (p - 1))) : spinTarget_;
  if (p >= 1) spinning_ = false;
  if (Knife) Knife->transform()->SetLocalEulerAngles({0, 0, spin_});
}

bool UltraDaggerScript::CalculatePassedSweetSpot(const Vector3& s, const Vector3& d,
                                                 const UltraDaggerTargetScript& target) {
  const Vector3 c = target.transform()->position();
  const double r = target.Radius();
  const double dx = d.x, dy = d.y;
  // Solves |s + t * d - c| = r for t, and a root from 0 to 1 means this step crossed the edge.
  // From (0, 0) by (0, 2) past a circle of radius 0.5 at (0, 1.5), the roots are 0.5 and 1. A step
  // wholly inside the circle crosses nothing and gives false.
  const double A = dx * dx + dy * dy;
  // A knife that hardly moved crosses nothing, and the divisions by A below need it well above
  // zero.
  if (A <= 1e-7) return false;
  const double fx = s.x - c.x, fy = s.y - c.y;
  const double B = 2 * (dx * fx + dy * fy);
  const double K = fx * fx + fy * fy - r * r;
  const double disc = B * B - 4 * A * K;
  auto within = [](double t) { return t >= 0 && t <= 1; };
  if (disc < 0) return false;
  if (disc == 0) return within(-B / (2 * A));
  const double root = std::sqrt(disc);
  return within((-B + root) / (2 * A)) || within((-B - root) / (2 * A));
}

bool UltraDaggerScript::CanHitTargetType(const UltraDaggerTargetScript& t) const {
  return t.Type() == (IsStormDagger() ? TargetType::STREAM : TargetType::REGULAR);
}

void UltraDaggerScript::Drop() {
  // Works from any state: dropping a dagger in flight ends the flight without a DaggerImpactEvent,
  // and a dropped one can no longer be thrown.
  State = DaggerState::DROPPED;
  StopMotions();
  flying_ = false;
  dropTime_ = 0;
  dropping_ = true;
}

void UltraDaggerScript::Update() {
  if (reusePending_) return;  // a new dagger has no frame before its start either
  const float dt = platform::Time::deltaTime();
  if (growing_) {
    growTime_ += dt;
    const float t = growDuration_ > 0 ? std::min(1.0f, growTime_ / growDuration_) : 1.0f;
    const float s = platform::EaseValue(platform::Ease::OutElastic, t);
    if (Knife) Knife->transform()->SetLocalScale({s, s, s});
    if (t >= 1) {
      growing_ = false;
      // The flag and the action are cleared before the call, so the action may start another
      // growth without having it wiped out. The turn below keeps the same order.
      std::function<void()> done = std::move(grown_);
      grown_ = nullptr;
      if (done) done();
    }
  }
  if (turning_ && daggerVisualRotationHolder) {
    turnTime_ += dt;
    const float t = turnDuration_ > 0 ? std::min(1.0f, turnTime_ / turnDuration_) : 1.0f;
    const float e = platform::EaseValue(platform::Ease::OutBounce, t);
    daggerVisualRotationHolder->transform()->SetLocalEulerAngles(
        {0, 0, turnFrom_ + (turnTo_ - turnFrom_) * e});
    if (t >= 1) {
      turning_ = false;
      std::function<void()> done = std::move(turned_);
      turned_ = nullptr;
      if (done) done();
    }
  }
  if (flying_) {
    if (progress_ < 1) {
      StepFlight();
    } else {
      // State stays FLYING after the impact, so the dagger takes no further throw until it is
      // restored.
      flying_ = false;
      const DaggerVisualData* look =
          currDaggerDisplay >= 0 && currDaggerDisplay < static_cast<int>(daggerVisualList.size())
              ? &daggerVisualList[static_cast<size_t>(currDaggerDisplay)]
              : nullptr;
      if (look && !look->destroyPS.empty()) {
        if (platform::GameObject* effect = platform::Templates::Instantiate(look->destroyPS)) {
          effect->transform()->SetPosition(endPos);
        }
      }
      DaggerImpactEvent.Invoke(this, PassedSweetSpotCount);
      // Listeners may have dropped or restored the dagger, so nothing more is done with it in this
      // frame.
      return;
    }
  }
  if (dropping_) {
    dropTime_ += dt;
    const float t = DropTime > 0 ? std::min(1.0f, dropTime_ / DropTime) : 1.0f;
    const float s = 1 - platform::EaseValue(platform::Ease::InElastic, t);
    if (Knife) Knife->transform()->SetLocalScale({s, s, s});
    if (t >= 1) {
      dropping_ = false;
      DaggerDroppedEvent.Invoke(this);
    }
  }
}

void UltraDaggerScript::LateUpdate() {
  if (reusePending_) return;
  // Once thrown, the knife is placed in world space each step, so the holder can keep its last
  // offset.
  if (State != DaggerState::READY || !daggerBobbingHolder) return;
  platform::Transform* holder = daggerBobbingHolder->transform();
  Vector3 p = holder->localPosition();
  p.y = manager ? manager->DaggerBobOffset : 0;
  if (autoSineMover) {
    sineTime_ += platform::Time::deltaTime();
    // At 0.7 cycles a second the sway first peaks after about 0.36 seconds, at the full
    // sineMoveAmount.x.
    const float w = std::sin(2 * kPi * sineCyclesPerSecond * sineTime_);
    p.x = sineMoveAmount.x * w;
  }
  holder->SetLocalPosition(p);
}
