#pragma once
// Chains tweens in time by setting their delays: Append starts a tween after everything before
// it, Join with the previous one, Insert at a given time. Build a sequence in one go (all its
// tweens created in the same frame); the tweens then run on their own, and Cancel stops the
// rest.
#include <functional>
#include <vector>

#include "platform/tween/TweenService.h"

namespace platform {

class TweenSequence {
 public:
  explicit TweenSequence(TweenService& service = TweenService::Instance()) : service_(&service) {}

  TweenSequence& Append(TweenRef tween);
  TweenSequence& Join(TweenRef tween);
  TweenSequence& Insert(float at, TweenRef tween);
  TweenSequence& AppendInterval(float seconds);
  TweenSequence& AppendCallback(std::function<void()> callback, GameObject* owner = nullptr);

  // Seconds from now until the last member ends.
  float duration() const { return end_; }
  bool IsPlaying() const;
  void Cancel(bool callOnComplete = false);

 private:
  void Place(TweenRef& tween, float at);

  TweenService* service_;
  std::vector<TweenId> members_;
  float cursor_ = 0;
  float lastStart_ = 0;
  float end_ = 0;
};

}  // namespace platform
