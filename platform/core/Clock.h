#pragma once
// The time source of the frame loop: monotonic seconds. Tests inject a manual clock.
namespace platform {

class IClock {
 public:
  virtual ~IClock() = default;
  virtual double Now() const = 0;
};

// Monotonic wall clock, zero at construction.
class SystemClock : public IClock {
 public:
  SystemClock();
  double Now() const override;

 private:
  double origin_;
};

}  // namespace platform
