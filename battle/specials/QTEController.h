#pragma once
// The shared scheduler of the quick-time events: for every unlocked type a cooldown runs out,
// the type is announced ready, an expiry timer runs, and when the event expires or its listener
// reports it completed the next cooldown starts. Timers run in scaled game time.
#include <array>
#include <vector>

#include "battle/specials/QTEInfo.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/core/TimerScheduler.h"

// The events a listener may complete by itself, each behind a player option and a bonus.
#define AUTO_QTE_EVENT_MEMBERS(X)                                                               \
  X(ClanShip, 0) X(HelperOrbs, 1) X(PetGold, 2) X(PetBossEvent, 3) X(ForbiddenContract, 4) \
      X(RoyalContract, 5) X(TwilightFairy, 6)
ZV_ENUM(AutoQTEEvent, AUTO_QTE_EVENT_MEMBERS)

class QTEController : public Singleton<QTEController> {
 public:
  static constexpr float MIN_COOLDOWN_SECONDS = 1.0f;

  platform::Event<QTEType> OnQTEReady;
  // An open event has ended, by expiry or by completion.
  platform::Event<QTEType> OnQTEExpired;

  // At most one running timer of each kind per type, each in a slot of its own that is reused,
  // so a refreshed expiry (every tap of a pet's charge) allocates nothing.
  struct TimerSlot {
    platform::TimerHandle handle;
    bool running = false;
  };
  static constexpr int kTypeSlots = static_cast<int>(zvEnumEntries_QTEType.size());
  std::array<TimerSlot, kTypeSlots> allCooldowns{};
  std::array<TimerSlot, kTypeSlots> allExpires{};

  // An override time of 0 or less uses the computed cooldown or the definition's expiry.
  void ScheduleCooldown(QTEType type, float overrideTime);
  void CancelCooldown(QTEType type);
  void ScheduleExpire(QTEType type, float overrideTime);
  void CancelExpire(QTEType type);
  // The listener reports the player completed the event: handled as its expiry.
  void HandleQTEFinished(QTEType type);
  void RefreshExpire(QTEType type);
  void RescheduleCooldown(QTEType type, float overrideTime);

  // 0 for a type without a definition. The cooldown draws its spread anew at every call.
  float GetCooldownDuration(QTEType type) const;
  float GetExpirationDuration(QTEType type) const;
  float GetActiveDuration(QTEType type) const;

  // Whether the listener of the event completes it by itself: the player's option for it is on
  // and its unlocking bonus differs from that bonus type's identity.
  static bool IsAutoCompleteOn(AutoQTEEvent event);

  bool IsCoolingDown(QTEType type) const { return Running(allCooldowns, type); }
  bool IsOpen(QTEType type) const { return Running(allExpires, type); }

  void GameLoadedHandler();
  void SkillTreeSkillChangedHandler(std::string_view talent);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // The slot of a type, or none for a value outside the list.
  static TimerSlot* Slot(std::array<TimerSlot, kTypeSlots>& slots, QTEType type);
  static bool Running(const std::array<TimerSlot, kTypeSlots>& slots, QTEType type);
  static void Stop(std::array<TimerSlot, kTypeSlots>& slots, QTEType type);
  void CooldownEnded(QTEType type);
  void ExpireEnded(QTEType type);
  platform::TimerHandle StartTimer(float seconds, void (QTEController::*ended)(QTEType),
                                   QTEType type);

  std::vector<platform::Connection> connections_;
  bool started_ = false;
};
