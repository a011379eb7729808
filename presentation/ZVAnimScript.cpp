/*
 * Plays a list of tween operations one after another in a single routine. OnEnable starts
 * Sequence, which finds each operation's target, hands the motion to TweenService through
 * Translate, Scale, Color or Rotate, and then waits that operation's animationTime. OnDisable and
 * OnDestroy cancel tweens and stop the routine by its tag. The pose recorded in Start serves both
 * the reset at the end of a pass and the random shake.
 */
#include "presentation/ZVAnimScript.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenService.h"
#include "presentation/PresentationRandom.h"

using platform::GameObject;
using platform::TweenService;

void ZVAnimScript::Start() {
  if (!resetAfterAnimation) return;
  initialPosition = transform()->position();
  initialRotation = transform()->localEulerAngles();
  initialScale = transform()->localScale();
  recorded_ = true;
}

std::string ZVAnimScript::Tag() const {
  return "ZVAnimScript" + std::to_string(gameObject()->id().value);
}

void ZVAnimScript::OnEnable() {
  TweenService::Instance().Cancel(gameObject());
  StopOwnRoutinesWithTag(Tag());
  StartRoutine(Tag(), Sequence());
}

void ZVAnimScript::OnDisable() {
  StopTweens();
  StopOwnRoutinesWithTag(Tag());
}

void ZVAnimScript::OnDestroy() {
  StopTweens();
  StopOwnRoutinesWithTag(Tag());
}

// The handle itself is compared with an empty one, not the result of Get: an unset target means
// the script's own object, while a destroyed one gives null, so the operation is skipped and the
// script's own object does not move in its place.
GameObject* ZVAnimScript::Resolve(const platform::Handle<GameObject>& target) const {
  if (target == platform::Handle<GameObject>{}) return gameObject();
  return target.Get();  // a target since destroyed is nothing to move
}

GameObject* ZVAnimScript::TargetOf(const ZVAnimationOperation& op) const {
  switch (op.animationType) {
    case ZVAnimationType::Translation: return Resolve(op.translationOp.targetGO);
    case ZVAnimationType::ColorChange: return Resolve(op.colorOp.targetGO);
    case ZVAnimationType::Scaling: return Resolve(op.scaleOp.targetGO);
    case ZVAnimationType::Rotating: return Resolve(op.rotateOp.targetGO);
  }
  return nullptr;
}

// Unset targets are passed over here, so tweens on the script's own object are not cancelled
// through them; OnEnable cancels those before it starts a new sequence.
void ZVAnimScript::StopTweens() {
  TweenService& tweens = TweenService::Instance();
  for (const ZVAnimationOperation& op : animationOperations) {
    for (const auto* target : {&op.translationOp.targetGO, &op.scaleOp.targetGO,
                               &op.colorOp.targetGO, &op.rotateOp.targetGO}) {
      if (GameObject* go = target->Get()) tweens.Cancel(go);
    }
  }
}

void ZVAnimScript::Translate(const ZVTranslation& op) {
  GameObject* target = Resolve(op.targetGO);
  if (target == nullptr) return;
  // A shake jumps at once and ignores translateTime. It is centred on initialPosition, so with a
  // distance of 0.5 around x = 3 the target lands between 2.5 and 3.5.
  if (op.randomShake) {
    platform::Vector3 offset{PresentationUniform(-op.translateDist_X, op.translateDist_X),
                             PresentationUniform(-op.translateDist_Y, op.translateDist_Y), 0};
    target->transform()->SetPosition(initialPosition + offset);
    return;
  }
  // Measured from the script's object, whichever object moves.
  platform::Vector3 to =
      transform()->position() + platform::Vector3{op.translateDist_X, op.translateDist_Y, 0};
  TweenService::Instance().Move(target, to, op.translateTime);
}

void ZVAnimScript::Scale(const ZVScale& op) {
  if (GameObject* target = Resolve(op.targetGO)) {
    TweenService::Instance().Scale(target, {op.scaleTo, op.scaleTo, op.scaleTo}, op.scaleTime);
  }
}

void ZVAnimScript::Color(const ZVColor& colorSwitch) {
  // The colour tween reaches whatever shows on the target (sprites, labels, movies).
  if (GameObject* target = Resolve(colorSwitch.targetGO)) {
    TweenService::Instance().ColorTo(target, colorSwitch.colorTo, colorSwitch.colorTime);
  }
}

void ZVAnimScript::Rotate(const ZVRotate& op) {
  if (GameObject* target = Resolve(op.targetGO)) {
    TweenService::Instance().RotateLocal(
        target, {op.rotateAngle_x, op.rotateAngle_y, op.rotateAngle_z}, op.rotateTime);
  }
}

platform::Routine ZVAnimScript::Sequence() {
  do {
    for (size_t i = 0; i < animationOperations.size(); ++i) {
      const ZVAnimationOperation op = animationOperations[i];
      // Tweens on the script's own object are left to overlap: a one-second move followed after
      // 0.2 seconds by a scaling goes on while the object grows. Another target drops its earlier
      // tween first.
      if (GameObject* target = TargetOf(op); target != nullptr && target != gameObject()) {
        TweenService::Instance().Cancel(target);
      }
      switch (op.animationType) {
        case ZVAnimationType::Translation: Translate(op.translationOp); break;
        case ZVAnimationType::ColorChange: Color(op.colorOp); break;
        case ZVAnimationType::Scaling: Scale(op.scaleOp); break;
        case ZVAnimationType::Rotating: Rotate(op.rotateOp); break;
      }
      co_await platform::WaitForSeconds{op.animationTime};
    }
    // Without a recording the three values are still zero, and resetting would shrink the object
    // to nothing. That is the case when the flag is switched on after Start has run.
    if (resetAfterAnimation && recorded_) {
      transform()->SetPosition(initialPosition);
      transform()->SetLocalEulerAngles(initialRotation);
      transform()->SetLocalScale(initialScale);
    }
    // An empty list would spin within one frame; it waits a frame between passes instead.
    if (animationOperations.empty()) co_await platform::WaitForSeconds{0};
  } while (repeatingAnimation);
}
