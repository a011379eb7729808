#pragma once
namespace platform {
struct TimeState;
class TweenService {
 public:
  explicit TweenService(const TimeState& time) : time_(time) {}
  void Tick() {}
  void CancelAll(bool) {}
 private:
  const TimeState& time_;
};
}  // namespace platform
