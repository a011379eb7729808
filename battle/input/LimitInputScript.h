#pragma once
// The one global tap limiter shared by taps, swipe attacks, hold attacks and the raid battle: an
// input is accepted only when none was accepted since the last cooldown tick and fewer than the
// cap were accepted in the current one-second window. The window runs continuously; it is not
// started by the first tap. State is static and outlives scene objects. Main thread only.
#include <vector>

#include "foundation/HookSlots.h"
#include "foundation/Singleton.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Event.h"
#include "player/bonus/BonusType.h"

class LimitInputScript {
 public:
  static inline int CurrentTapsPerSecond = 0;
  static inline float MaxInputsPerSecTimer = 0;
  static inline float CoolDownTimer = 0;
  static inline bool InCoolDown = false;
  static inline bool DisableCooldown = false;
  // The cap; the server variable tapsPerSecond until told otherwise.
  static float maxInputsPerSecond;
  // The running average of frame times the cooldown is measured with.
  static inline float smoothedFrameTime = 1.0f / 60.0f;

  static void SetMaxInputsPerSec(int value) { maxInputsPerSecond = static_cast<float>(value); }
  static bool InputAllowed();
  // Every tap, swipe attack and hold attack passes here first; false drops the input.
  static bool IncrementTapCount();
  static float GetCooldownDuration();
  static void Reset();
  // One frame of the window and cooldown timers.
  static void Tick(float deltaTime);
  // tapsPerSecond plus the bonus total truncated towards zero, saturating at the int range.
  static int CapWithBonus(const ZVDouble& bonusTotal);
  // Back to the state of a fresh process (tests).
  static void ResetAllForTests();
};

// Drives the limiter every frame and keeps the cap: tapsPerSecond when the server variables
// (re)load, tapsPerSecond plus BonusTapsPerSecond when that bonus changes.
class LimitInputScriptUpdate : public Singleton<LimitInputScriptUpdate> {
 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnBonusUpdated(BonusType type, const ZVDouble& total);
  std::vector<platform::Connection> connections_;
  SlotFill tapLimitFill_;
};
