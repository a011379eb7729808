#include "skills/talents/UltraDaggerTargetScript.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/gfx/Sprite.h"
#include "platform/tween/Ease.h"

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
  SetHolderScale(0);
  SetHolderAlpha(1);
}

void UltraDaggerTargetScript::Hit(std::function<void()> completion) {
  Passed = true;
  State = TargetState::HIT;
  PlayHitTarget(std::move(completion));
}

void UltraDaggerTargetScript::PlayHitTarget(std::function<void()> completion) {
  showTime_ = -1;
  hitTime_ = 0;
  hitDone_ = std::move(completion);
  SetHolderScale(5);
}

void UltraDaggerTargetScript::Drop() {
  State = TargetState::DROPPED;
  PlayDropTarget([this] { DropEvent.Invoke(this); });
}

void UltraDaggerTargetScript::PlayDropTarget(std::function<void()> completion) {
  showTime_ = -1;
  dropTime_ = 0;
  dropDone_ = std::move(completion);
  SetHolderScale(1);
}

void UltraDaggerTargetScript::UpdateTimerFill(float time, float duration) {
  fill_ = duration > 0 ? std::clamp(time / duration, 0.0f, 1.0f) : 0.0f;
  if (circleMask) circleMask->fillAmount = fill_;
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
    const float t = sweetSpotSpawnTime > 0 ? std::min(1.0f, hitTime_ / sweetSpotSpawnTime) : 1.0f;
    SetHolderScale(5 - 4 * platform::EaseValue(platform::Ease::OutExpo, t));
    SetHolderAlpha(1 - t);
    if (t >= 1) {
      hitTime_ = -1;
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
