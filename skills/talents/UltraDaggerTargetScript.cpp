/*
 * Shows one target from its pop-in to its end as hit or dropped, using three timers that Update
 * advances and that are idle while negative. Init, Hit and Drop set State and start the matching
 * timer. A finished hit or drop moves State to CLEANUP and then runs its completion, which for a
 * drop raises DropEvent. A target used again goes through RestoreTemplateState, and Update stays
 * off until FinishReuse is called in a later frame.
 */
#include "skills/talents/UltraDaggerTargetScript.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/gfx/Sprite.h"
#include "platform/tween/Ease.h"
#include "ui/CircleMask.h"

// Every field a use of a target changes: a reused target gets them back as the template made them.
// clang-format off
#define ULTRA_DAGGER_TARGET_USE_FIELDS(X)                                                        \
  X(curTargetType) X(sweetSpotSpawnTime) X(sweetSpotDropTime) X(sweetSpotRadius) X(Passed)      \
  X(State) X(fill_) X(showTime_) X(hitTime_) X(dropTime_) X(hitDone_) X(dropDone_)
// clang-format on

struct UltraDaggerTargetScript::TemplateState {
// Members, capture and restore all expand from the one list, so a field added there is saved and
// put back with no further code.
#define ULTRA_DAGGER_TARGET_DECLARE(field) decltype(UltraDaggerTargetScript::field) field;
  ULTRA_DAGGER_TARGET_USE_FIELDS(ULTRA_DAGGER_TARGET_DECLARE)
#undef ULTRA_DAGGER_TARGET_DECLARE
  struct Pose {
    platform::Transform* transform = nullptr;
    platform::Vector3 position, euler, scale;
  };
  std::vector<Pose> poses;  // the root and the holder
  std::vector<std::pair<platform::GameObject*, bool>> looks;
  std::vector<std::pair<platform::Sprite*, float>> alphas;  // every sprite under the holder
  float ringFill = 1;
};

UltraDaggerTargetScript::UltraDaggerTargetScript() = default;
UltraDaggerTargetScript::~UltraDaggerTargetScript() = default;

void UltraDaggerTargetScript::CaptureTemplateState() {
  template_ = std::make_unique<TemplateState>();
  TemplateState& t = *template_;
#define ULTRA_DAGGER_TARGET_CAPTURE(field) t.field = field;
  ULTRA_DAGGER_TARGET_USE_FIELDS(ULTRA_DAGGER_TARGET_CAPTURE)
#undef ULTRA_DAGGER_TARGET_CAPTURE
  for (platform::GameObject* go : {gameObject(), sweetSpotTargetHolder}) {
    if (go == nullptr) continue;
    platform::Transform* tr = go->transform();
    t.poses.push_back({tr, tr->localPosition(), tr->localEulerAngles(), tr->localScale()});
  }
  for (const TargetVisualData& look : targetVisualList) {
    if (look.displayObj) t.looks.emplace_back(look.displayObj, look.displayObj->activeSelf());
  }
  if (sweetSpotTargetHolder) {
    for (platform::Sprite* sprite :
         sweetSpotTargetHolder->GetComponentsInChildren<platform::Sprite>(true)) {
      t.alphas.emplace_back(sprite, sprite->color.a);
    }
  }
  if (circleMask) t.ringFill = circleMask->Percent();
}

void UltraDaggerTargetScript::RestoreTemplateState() {
  // Needs an earlier CaptureTemplateState; without one the target is left as it is and no reuse is
  // pending.
  if (!template_) return;
  const TemplateState& t = *template_;
#define ULTRA_DAGGER_TARGET_RESTORE(field) field = t.field;
  ULTRA_DAGGER_TARGET_USE_FIELDS(ULTRA_DAGGER_TARGET_RESTORE)
#undef ULTRA_DAGGER_TARGET_RESTORE
  for (const TemplateState::Pose& pose : t.poses) {
    pose.transform->SetLocalPosition(pose.position);
    pose.transform->SetLocalEulerAngles(pose.euler);
    pose.transform->SetLocalScale(pose.scale);
  }
  for (const auto& [look, active] : t.looks) look->SetActive(active);
  // Each sprite has its own saved alpha because SetHolderAlpha writes a single value over all of
  // them.
  for (const auto& [sprite, alpha] : t.alphas) sprite->color.a = alpha;
  if (circleMask) circleMask->SetPercent(t.ringFill);
  reusePending_ = true;
  reuseFrame_ = platform::Time::frameCount();
}

bool UltraDaggerTargetScript::FinishReuse(int64_t frame) {
  if (!reusePending_) return true;
  // A target restored in frame 40 still waits when asked with frame 40 and is released from frame
  // 41 on.
  if (frame <= reuseFrame_) return false;
  reusePending_ = false;
  return true;
}

void UltraDaggerTargetScript::Init(TargetType type) {
  curTargetType = type;
  Passed = false;
  State = TargetState::READY;
  UpdateVisualStyle(type);
  PlayShowTarget();
}

void UltraDaggerTargetScript::UpdateVisualStyle(TargetType type) {
  for (const TargetVisualData& look : targetVisualList) {
    if (look.displayObj) look.displayObj->SetActive(look.type == type);
  }
}

void UltraDaggerTargetScript::PlayShowTarget() {
  showTime_ = 0;
  // Hidden at once, so the target is not seen at full size before the first Update begins the
  // pop-in.
  SetHolderScale(0);
  SetHolderAlpha(1);
}

void UltraDaggerTargetScript::Hit(std::function<void()> completion) {
  // Passed makes a dagger in flight skip this target from now on, and leaving READY takes it out
  // of the automatic aim.
  Passed = true;
  State = TargetState::HIT;
  PlayHitTarget(std::move(completion));
}

void UltraDaggerTargetScript::PlayHitTarget(std::function<void()> completion) {
  // Ends a pop-in still under way, which would otherwise go on writing the same scale.
  showTime_ = -1;
  hitTime_ = 0;
  hitDone_ = std::move(completion);
  SetHolderScale(5);
}

void UltraDaggerTargetScript::Drop() {
  State = TargetState::DROPPED;
  // DropEvent comes when the shrink is over, not during this call. Passed is left alone, so a
  // dagger can still hit a target that is dropping.
  PlayDropTarget([this] { DropEvent.Invoke(this); });
}

void UltraDaggerTargetScript::PlayDropTarget(std::function<void()> completion) {
  showTime_ = -1;
  dropTime_ = 0;
  dropDone_ = std::move(completion);
  SetHolderScale(1);
}

void UltraDaggerTargetScript::UpdateTimerFill(float time, float duration) {
  // 1.5 of 2 seconds fills 0.75 of the ring, and a duration of zero or less shows it empty.
  fill_ = duration > 0 ? std::clamp(time / duration, 0.0f, 1.0f) : 0.0f;
  if (circleMask) circleMask->SetPercent(fill_);
}

void UltraDaggerTargetScript::SetHolderScale(float s) {
  if (sweetSpotTargetHolder) sweetSpotTargetHolder->transform()->SetLocalScale({s, s, s});
}

void UltraDaggerTargetScript::SetHolderAlpha(float a) {
  if (!sweetSpotTargetHolder) return;
  sweetSpotTargetHolder->GetComponentsInChildren(holderSprites_);
  for (platform::Sprite* sprite : holderSprites_) sprite->color.a = a;
}

void UltraDaggerTargetScript::Update() {
  if (reusePending_) return;  // a new target has no frame before its start either
  const float dt = platform::Time::deltaTime();
  if (showTime_ >= 0) {
    showTime_ += dt;
    const float t = sweetSpotSpawnTime > 0 ? std::min(1.0f, showTime_ / sweetSpotSpawnTime) : 1.0f;
    SetHolderScale(platform::EaseValue(platform::Ease::InOutBounce, t));
    if (t >= 1) showTime_ = -1;
  }
  // A target both hit and dropped runs both; whichever ends first cleans it up.
  if (hitTime_ >= 0) {
    hitTime_ += dt;
    // The hit runs for sweetSpotSpawnTime, the same length as the pop-in, so changing that field
    // alters both.
    const float t = sweetSpotSpawnTime > 0 ? std::min(1.0f, hitTime_ / sweetSpotSpawnTime) : 1.0f;
    // Shrinks from 5 to 1, mostly early on: at half time the scale is already about 1.13 while the
    // alpha is still 0.5.
    SetHolderScale(5 - 4 * platform::EaseValue(platform::Ease::OutExpo, t));
    SetHolderAlpha(1 - t);
    if (t >= 1) {
      hitTime_ = -1;
      // Set before the completion runs, so the completion already finds the target in CLEANUP.
      State = TargetState::CLEANUP;
      std::function<void()> done = std::move(hitDone_);
      hitDone_ = nullptr;
      if (done) done();
      return;  // the completion may have removed this target
    }
  }
  if (dropTime_ >= 0) {
    dropTime_ += dt;
    const float t = sweetSpotDropTime > 0 ? std::min(1.0f, dropTime_ / sweetSpotDropTime) : 1.0f;
    // When a hit runs too, this later write decides the scale and the hit adds only its fade.
    SetHolderScale(1 - t);
    if (t >= 1) {
      dropTime_ = -1;
      State = TargetState::CLEANUP;
      std::function<void()> done = std::move(dropDone_);
      dropDone_ = nullptr;
      if (done) done();
    }
  }
}
