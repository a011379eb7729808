/*
 * Turns a chain of tweens into start delays. cursor_ is where the next Append starts, lastStart_
 * where a Join starts, and end_ the latest finish. The service runs the tweens; the sequence keeps
 * only their ids to query or cancel them.
 */
#include "platform/tween/TweenSequence.h"

#include <algorithm>

namespace platform {

void TweenSequence::Place(TweenRef& tween, float at) {
  if (!tween) return;  // refused by the service: nothing to place
  tween.SetDelay(at + tween.delay());
  members_.push_back(tween.id());
  end_ = std::max(end_, tween.totalDuration());
}

TweenSequence& TweenSequence::Append(TweenRef tween) {
  // Read before Place, which raises the delay that totalDuration includes. With the cursor at 2, a
  // tween of 1 s with its own 0.5 s delay has length 1.5, gets delay 2.5, and moves the cursor to
  // 3.5.
  float length = tween.totalDuration();
  Place(tween, cursor_);
  lastStart_ = cursor_;
  if (tween) cursor_ += length;
  return *this;
}

TweenSequence& TweenSequence::Join(TweenRef tween) {
  float length = tween.totalDuration();
  Place(tween, lastStart_);
  if (tween) cursor_ = std::max(cursor_, lastStart_ + length);
  return *this;
}

// Leaves cursor_ and lastStart_ alone, so a later Append or Join ignores this tween.
TweenSequence& TweenSequence::Insert(float at, TweenRef tween) {
  Place(tween, std::max(0.0f, at));
  return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
  cursor_ += std::max(0.0f, seconds);
  end_ = std::max(end_, cursor_);
  return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> callback, GameObject* owner) {
  TweenRef call = service_->DelayedCall(owner, 0, std::move(callback));
  Place(call, cursor_);
  lastStart_ = cursor_;
  return *this;
}

bool TweenSequence::IsPlaying() const {
  return std::any_of(members_.begin(), members_.end(),
                     [this](TweenId id) { return service_->IsTweening(id); });
}

void TweenSequence::Cancel(bool callOnComplete) {
  for (TweenId id : members_) service_->Cancel(id, callOnComplete);
  members_.clear();
}

}  // namespace platform
