#pragma once
// The device's local notifications: nothing is scheduled while the game runs; going to the
// background works out which kinds apply and how long until each is due and hands them to the
// system, each also becoming a data-warehouse notification record; coming back records a click
// once per opening and cancels what is still scheduled. A new player gets three retention
// reminders instead of the returning-player set. Main thread only.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/HookSlots.h"
#include "foundation/Singleton.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Event.h"
#include "ui/LocalNotificationSwitches.h"

// The facts the set-ups read from the folders that own them: each answers the seconds until
// its notification is due, or none when it does not apply (an absent owner: none).
struct NotificationSources : HookSlots<NotificationSources> {
  using Due = std::function<std::optional<double>()>;
  static std::optional<double> Never() { return std::nullopt; }

  // (cap - mana) / regeneration, when mana regenerates.
  SKYREND_SLOT(startup, secondsToFullMana, Due) = Never;
  SKYREND_SLOT(tournaments, secondsToTournamentStart, Due) = Never;
  // The clan's name and the seconds since the last player sync, for a leader.
  SKYREND_SLOT(clan, leaderInactivity,
               std::function<std::optional<std::pair<std::string, double>>()>) = [] {
    return std::optional<std::pair<std::string, double>>();
  };
  // Days since registration, for a player without VIP points.
  SKYREND_SLOT(shop, daysSinceRegistrationOfCheapPlayer, Due) = Never;
  SKYREND_SLOT(tournaments, secondsToChallengeStart, Due) = Never;
  SKYREND_SLOT(events, secondsToEventStart, Due) = Never;
  SKYREND_SLOT(startup, secondsToFullEggSlots, Due) = Never;
  SKYREND_SLOT(raid, secondsToRaidAttacks, Due) = Never;
  SKYREND_SLOT(shop, secondsToAdChestReset, Due) = Never;
  SKYREND_SLOT(raid, secondsToRaidAttacksIncomplete, Due) = Never;
  SKYREND_SLOT(tournaments, secondsToTournamentJoinEnd, Due) = Never;
  SKYREND_SLOT(tournaments, secondsToChallengeJoinEnd, Due) = Never;
  SKYREND_SLOT(raid, secondsToSoloRaidClose, Due) = Never;
  SKYREND_SLOT(events, secondsToDungeonQuestEnd, Due) = Never;
  SKYREND_SLOT(events, secondsToAlchemyEnd, Due) = Never;
  SKYREND_SLOT(startup, secondsToSilentMarchMax, Due) = Never;
  SKYREND_SLOT(shop, secondsToDailyDealReset, Due) = Never;
  // The gold the away-progress march earns in that many days, and the current stage's
  // background name.
  SKYREND_SLOT(startup, goldEarnedInDays, std::function<ZVDouble(int days)>) = [](int) {
    return ZVDouble::Zero;
  };
  SKYREND_SLOT(startup, stageBackgroundName, std::function<std::string()>) = [] {
    return std::string();
  };
  // Whether the loaded game is a new one, and whether the player has prestiged.
  SKYREND_SLOT(startup, isNewGame, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(startup, hasPrestigedBefore, std::function<bool()>) = [] { return false; };
};

class LocalNotificationController final : public Singleton<LocalNotificationController> {
 public:
  struct LocalNotification {
    std::string title;
    std::string body;
    int sleepTime = 0;
  };

  static constexpr LocalNotificationType retentionTypes[3] = {
      LocalNotificationType::Retention1, LocalNotificationType::Retention2,
      LocalNotificationType::Retention3};
  static constexpr LocalNotificationType retentionTypesHeroGold[3] = {
      LocalNotificationType::Retention1HeroGold, LocalNotificationType::Retention2HeroGold,
      LocalNotificationType::Retention3HeroGold};
  static constexpr LocalNotificationType retentionTypesTakeover[3] = {
      LocalNotificationType::Retention1GorakTakeover,
      LocalNotificationType::Retention2GorakTakeover,
      LocalNotificationType::Retention3GorakTakeover};

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Pause();
  void UnPause();
  static bool IsNotificationEnabled(LocalNotificationType type);
  static bool NotificationsAllowed() { return true; }
  void AddPendingNotification(const std::string& title, const std::string& body, int sleepTime,
                              LocalNotificationType type);
  void ProcessPendingNotifications();
  void ClearSystemNotifications();
  void OnLocalNotificationClicked(int type);
  void AddNewPlayerNotifications();
  void AddReturningPlayerNotifications();

  const std::vector<std::pair<LocalNotificationType, LocalNotification>>& Pending() const {
    return pendingNotifications;
  }
  // Notifications handed to the system in this run, for the scripted player's line.
  int scheduledCount = 0;

 private:
  void SetupRetentionNotification();
  void SetupSimple(LocalNotificationType type, bool serverSwitch, const NotificationSources::Due& due,
                   const char* titleId, const char* bodyId, double minSeconds, bool inclusive);
  void SetupClanLeaderKickNotification();
  void SetupBundleOfferNotification();
  void ScheduleSystemNotification(LocalNotificationType type, const LocalNotification& n);
  bool IsPending(LocalNotificationType type) const;

  std::vector<std::pair<LocalNotificationType, LocalNotification>> pendingNotifications;
  int lastLoggedIntent = -1;
  std::vector<platform::Connection> connections_;
};
