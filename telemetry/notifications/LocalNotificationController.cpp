/*
 * Collects reminders in a pending list and turns them into system notifications when the game is
 * paused. A new game fills the list once, when loading ends; in a returning player's game each
 * Pause cancels what the system still holds and rebuilds the list from NotificationSources and the
 * server variables, except in challenge mode. ProcessPendingNotifications then schedules the
 * entries whose switch is on and empties the list. UnPause cancels what was scheduled, and a click
 * is reported to the warehouse record of its type. Pause and UnPause do nothing until the game has
 * loaded.
 */
#include "telemetry/notifications/LocalNotificationController.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <random>

#include "data/LocalizationModel.h"
#include "foundation/GameFacts.h"
#include "foundation/LoadChain.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolCollections.h"
#include "platform/core/Log.h"
#include "platform/services/Services.h"
#include "server/ServerLoadState.h"
#include "server/ServerRequestIdentity.h"
#include "server/ServerVarsModel.h"
#include "telemetry/datawarehouse/DataWarehouseModel.h"

// Ordered after DataWarehouseModel because notifications, clicks and cancellations are all
// reported to it; each use still checks instance() for null.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("DataWarehouseModel"),
                        LocalNotificationController);

namespace {

constexpr const char* kLog = "LocalNotificationController";
constexpr const char* kChannel = "General";

// Notification texts are kept per platform: the id with "_ANDROID", or "_IOS" on iOS.
std::string PlatformText(const std::string& id) {
  const bool ios = ServerRequestIdentity::Get().deviceTypeName() == "ios";
  return LocalizationModel::GetLocalizedString(id + (ios ? "_IOS" : "_ANDROID"));
}

std::string Upper(std::string_view text) {
  std::string out(text);
  // toupper is undefined for negative values other than EOF, so each char goes through unsigned
  // char first.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

NotificationSources& Sources() { return NotificationSources::Get(); }

std::string Trimmed(std::string text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  // Empty or all-blank text ends here, so the search from the back always finds a character and
  // the length cannot underflow. For " Cave " first is 1 and last is 4, which gives the four
  // characters "Cave".
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace

void LocalNotificationController::Awake() {
  connections_.push_back(LoadChain::Join(LoadStep::GameLoaded, [this] {
    // The new-player entries only wait in the pending list here; the system gets them at the next
    // Pause, and their delay counts from then.
    if (Sources().isNewGame()) AddNewPlayerNotifications();
  }));
}

void LocalNotificationController::Start() { platform::Services::Notifications().RequestPermission(); }

// The joined callback captures this, so its connection must not outlive the component.
void LocalNotificationController::OnDestroy() { connections_.clear(); }

bool LocalNotificationController::IsNotificationEnabled(LocalNotificationType type) {
  return LocalNotificationSwitches::IsNotificationEnabled(type);
}

// The list is a vector of pairs, kept in the order of adding, so a linear search stands in for a
// key lookup.
bool LocalNotificationController::IsPending(LocalNotificationType type) const {
  return std::any_of(pendingNotifications.begin(), pendingNotifications.end(),
                     [type](const auto& entry) { return entry.first == type; });
}

// Keeps at most one pending entry per type. For a type already listed the first entry stays, the
// new one is dropped and an error is logged. sleepTime is in seconds.
void LocalNotificationController::AddPendingNotification(const std::string& title,
                                                         const std::string& body, int sleepTime,
                                                         LocalNotificationType type) {
  if (IsPending(type)) {
    platform::LogError(kLog,
                       "pendingNotifications already contains key: " + std::string(EnumName(type)));
    return;
  }
  pendingNotifications.emplace_back(type, LocalNotification{title, body, sleepTime});
}

void LocalNotificationController::AddNewPlayerNotifications() {
  if (GameFacts::Get().isInChallengeMode()) return;
  // The switch of Retention1 decides for the whole group here; the switches of the individual
  // types are applied later, in ProcessPendingNotifications.
  if (!IsNotificationEnabled(LocalNotificationType::Retention1)) return;
  if (!ServerVarsModel::retentionNotificationEnabled) return;
  const std::string title = PlatformText("NOTIFICATION_NEW_RETENTION_TITLE");
  const auto& hours = ServerVarsModel::newPlayerRetentionHours;
  // The server list may hold fewer than three values, and then fewer reminders are added; values
  // past the third are ignored because retentionTypes has three entries.
  for (std::size_t i = 0; i < 3 && i < hours.size(); ++i) {
    const LocalNotificationType type = retentionTypes[i];
    // The text id is built from the enum name, so renaming an enumerator also changes which
    // localized text is looked up. The hours become seconds: 24 gives 86400.
    AddPendingNotification(title, PlatformText("NOTIFICATION_NEW_" + Upper(EnumName(type)) + "_BODY"),
                           hours[i] * 3600, type);
  }
}

void LocalNotificationController::Pause() {
  if (!ServerLoadState::Get().isGameLoaded()) return;
  // A returning player's delays go stale while the game runs, so they are worked out again at
  // every pause. In a new game the list filled at load time is used as it is.
  if (!Sources().isNewGame()) AddReturningPlayerNotifications();
  ProcessPendingNotifications();
}

void LocalNotificationController::UnPause() {
  if (!ServerLoadState::Get().isGameLoaded()) return;
  // The callback may run after this component is gone, so it holds a handle and checks it instead
  // of capturing this.
  platform::Handle<LocalNotificationController> self(this);
  if (DataWarehouseModel* warehouse = DataWarehouseModel::instance()) {
    // Clearing also drops the warehouse's notification events, so it is handed over as a callback
    // to the delayed flush and not done at once. With no warehouse there are no events to flush
    // and the system's list is cleared directly.
    warehouse->DelayFlushLocalNotificationEvents(1.0f, [self] {
      if (LocalNotificationController* controller = self.Get()) controller->ClearSystemNotifications();
    });
  } else {
    ClearSystemNotifications();
  }
}

// The number is the id that ScheduleSystemNotification gave the notification, which is the enum
// value of its type. Anything outside 1 to 27 is ignored before the cast, so a new type with a
// higher value needs this bound raised.
void LocalNotificationController::OnLocalNotificationClicked(int type) {
  if (type < 1 || type > 27) return;
  // Only a repeat of the latest type is skipped: clicks 5, 5, 7, 5 are recorded as 5, 7, 5. The
  // start value -1 is outside the accepted range, so the first valid click always passes.
  if (type == lastLoggedIntent) return;
  lastLoggedIntent = type;
  if (DataWarehouseModel* warehouse = DataWarehouseModel::instance()) {
    warehouse->GetLocalNotificationDataWarehouseEvent(static_cast<LocalNotificationType>(type))
        ->UpdateClickedInfo();
  }
}

// Entries whose type is switched off are dropped, not kept for later, since the whole list is
// cleared after the loop. The clearing also lets the next pause add the same types again without
// the duplicate error.
void LocalNotificationController::ProcessPendingNotifications() {
  for (const auto& [type, notification] : pendingNotifications) {
    if (IsNotificationEnabled(type)) ScheduleSystemNotification(type, notification);
  }
  pendingNotifications.clear();
}

void LocalNotificationController::ScheduleSystemNotification(LocalNotificationType type,
                                                             const LocalNotification& n) {
  if (type == LocalNotificationType::None || !IsNotificationEnabled(type)) return;
  platform::LocalNotification system;
  // The type doubles as the system id, which is how a click is traced back to its kind.
  system.id = static_cast<int>(type);
  system.title = n.title;
  system.text = n.body;
  system.fireAfterSeconds = n.sleepTime;
  system.channel = kChannel;
  system.smallIcon = "notification_small";
  system.largeIcon = "notification_large";
  platform::Services::Notifications().Schedule(system);
  ++scheduledCount;
  if (DataWarehouseModel* warehouse = DataWarehouseModel::instance()) {
    // The record holds the expected time of firing in UTC, the current time plus the same delay
    // that the system was given.
    warehouse->AddNotificationEvent(type, ZVTime::currentTimeUTC().AddSeconds(n.sleepTime));
  }
}

void LocalNotificationController::ClearSystemNotifications() {
  // The system's notifications and the warehouse events are cleared together, so that no event
  // stays behind for a notification that will not fire. The pending list is left alone.
  platform::Services::Notifications().CancelAll();
  if (DataWarehouseModel* warehouse = DataWarehouseModel::instance()) {
    warehouse->ClearNotificationEvents();
  }
}

// Shared path for kinds with one due time, one title and one body. Both switches are tested before
// due() is called, so a kind that is off costs no lookup, and an empty result means the kind does
// not apply now.
void LocalNotificationController::SetupSimple(LocalNotificationType type, bool serverSwitch,
                                              const NotificationSources::Due& due,
                                              const char* titleId, const char* bodyId,
                                              double minSeconds, bool inclusive) {
  if (!IsNotificationEnabled(type) || !serverSwitch) return;
  const std::optional<double> seconds = due();
  if (!seconds) return;
  // The fraction is cut off before the comparison. With a minimum of 60, 59.9 becomes 59 and is
  // refused either way; 60.5 becomes 60 and passes only when inclusive is true.
  const int delay = static_cast<int>(*seconds);
  if (inclusive ? delay < minSeconds : delay <= minSeconds) return;
  std::string body = PlatformText(bodyId);
  // The two ending notifications name the days left, as the server variable says.
  if (type == LocalNotificationType::DungeonQuestEnding) {
    body = ZVTool::Format(body, ServerVarsModel::daysRemainingBeforeDungeonQuestEndingNotification);
  } else if (type == LocalNotificationType::AlchemyEventEnding) {
    body = ZVTool::Format(body, ServerVarsModel::daysRemainingBeforeAlchemyEndingNotification);
  }
  AddPendingNotification(PlatformText(titleId), body, delay, type);
}

// Adds one reminder per configured day count, choosing between two variants by the gold the player
// would have earned by then. The choice is made for each day separately, so one pass can mix both
// variants.
void LocalNotificationController::SetupRetentionNotification() {
  const auto& days = ServerVarsModel::retentionDays;
  for (std::size_t i = 0; i < 3 && i < days.size(); ++i) {
    const ZVDouble gold = Sources().goldEarnedInDays(days[i]);
    // No gold earned picks the takeover variant. The default of goldEarnedInDays is zero, so this
    // is also the result when no owner has filled that slot.
    const bool takeover = gold <= ZVDouble::Zero;
    const LocalNotificationType type =
        takeover ? retentionTypesTakeover[i] : retentionTypesHeroGold[i];
    const bool serverSwitch = takeover ? ServerVarsModel::gorakTakeoverNotificationEnabled
                                       : ServerVarsModel::heroGoldNotificationEnabled;
    // Checking IsPending here skips a listed type quietly, where AddPendingNotification would log
    // an error.
    if (IsPending(type) || !serverSwitch || !IsNotificationEnabled(type)) continue;
    // Both variants build their text id from the plain retention type, not from the chosen one;
    // only the ending tells them apart.
    const std::string base = "NOTIFICATION_" + Upper(EnumName(retentionTypes[i]));
    std::string body = PlatformText(base + (takeover ? "_NO_HELPER_BODY" : "_BODY"));
    if (!takeover) body = ZVTool::Format(body, gold.ToString());
    // The gold has to be filled in before the stage name, and only the hero-gold text takes it;
    // the takeover text gets the stage name alone. Days become seconds in the next step: 3 gives
    // 259200.
    body = ZVTool::Format(body, Trimmed(Sources().stageBackgroundName()));
    AddPendingNotification(PlatformText("NOTIFICATION_RETENTION_TITLE"), body, days[i] * 86400,
                           type);
  }
}

void LocalNotificationController::SetupClanLeaderKickNotification() {
  using T = LocalNotificationType;
  // Only the switch of the first warning is tested here. The second warning's own switch takes
  // effect when the pending list is processed.
  if (!IsNotificationEnabled(T::LeaderWarning1) || !ServerVarsModel::clanLeaderKickNotificationEnabled) {
    return;
  }
  const auto leader = Sources().leaderInactivity();
  if (!leader) return;
  // The seconds left until each warning, counted from the leader's last sync. With a warning after
  // 3 days and 1 day already passed, 259200 - 86400 leaves 172800 seconds. A warning whose time
  // has passed comes out negative and is not added, while the other may still be.
  const double first = ServerVarsModel::raidLeaderDemotionWarningDays1 * 86400.0 - leader->second;
  const double second = ServerVarsModel::raidLeaderDemotionWarningDays2 * 86400.0 - leader->second;
  if (first > 0) {
    AddPendingNotification(PlatformText("NOTIFICATION_LEADER_WARNING1_TITLE"),
                           ZVTool::Format(PlatformText("NOTIFICATION_LEADER_WARNING1_BODY"), leader->first),
                           static_cast<int>(first), T::LeaderWarning1);
  }
  if (second >= 1) {
    AddPendingNotification(PlatformText("NOTIFICATION_LEADER_WARNING2_TITLE"),
                           ZVTool::Format(PlatformText("NOTIFICATION_LEADER_WARNING2_BODY"), leader->first),
                           static_cast<int>(second), T::LeaderWarning2);
  }
}

void LocalNotificationController::SetupBundleOfferNotification() {
  using T = LocalNotificationType;
  if (!IsNotificationEnabled(T::ChurnedPlayer) || !ServerVarsModel::churnedPlayerNotificationEnabled) {
    return;
  }
  const std::optional<double> registered = Sources().daysSinceRegistrationOfCheapPlayer();
  if (!registered) return;
  // Works in fractional days and converts at the end: a limit of 7 with 2.5 days since
  // registration leaves 4.5 days, or 388800 seconds. Once the limit is reached nothing is added.
  const double days = ServerVarsModel::daysTillPlayerChurned - *registered;
  if (days <= 0) return;
  AddPendingNotification(PlatformText("NOTIFICATION_CONVERSIONBUNDLE_TITLE"),
                         PlatformText("NOTIFICATION_CONVERSIONBUNDLE_BODY"),
                         static_cast<int>(days * 86400), T::ChurnedPlayer);
}

// Rebuilds the whole set for a returning player. It expects an empty pending list, which
// ProcessPendingNotifications leaves behind, and Pause runs that straight afterwards. In challenge
// mode it returns before clearing, so what is already scheduled stays.
void LocalNotificationController::AddReturningPlayerNotifications() {
  using T = LocalNotificationType;
  using V = ServerVarsModel;
  if (GameFacts::Get().isInChallengeMode()) return;
  // Cancels the earlier set first, so that a kind which no longer applies does not fire with its
  // old time.
  ClearSystemNotifications();
  NotificationSources& s = Sources();
  SetupRetentionNotification();
  SetupSimple(T::ManaRegenerated, V::manaNotificationEnabled, s.secondsToFullMana,
              "NOTIFICATION_MANA_REGEN_TITLE", "NOTIFICATION_MANA_REGEN_BODY",
              V::minSecondsForFullManaNotification, true);
  // The start notification comes a little after the start, spread over the players.
  SetupSimple(T::TournamentStart, V::tournamentStartNotificationEnabled,
              [&s]() -> std::optional<double> {
                const auto start = s.secondsToTournamentStart();
                // The minimum is compared with the real start, before the random part is added.
                // That is why SetupSimple gets 0 as its own minimum below.
                if (!start || *start < V::minSecondsForTournamentStartNotification) {
                  return std::nullopt;
                }
                // The distribution requires its upper bound to be no lower than 0, hence the max.
                // With a start in 3600 seconds and a largest delay of 600, the result lies between
                // 3600 and 4200.
                std::uniform_int_distribution<int> spread(
                    0, std::max(0, V::maxTournamentNotificationDelaySeconds));
                return *start + spread(ZVTool::SharedRandom());
              },
              "NOTIFICATION_TOURNAMENT_START_TITLE", "NOTIFICATION_TOURNAMENT_START_BODY", 0, true);
  SetupClanLeaderKickNotification();
  SetupBundleOfferNotification();
  SetupSimple(T::ATStart, V::atStartNotificationEnabled, s.secondsToChallengeStart,
              "NOTIFICATION_AT_TOURNAMENT_START_TITLE", "NOTIFICATION_AT_TOURNAMENT_START_BODY",
              V::minSecondsForATStartNotification, false);
  SetupSimple(T::EventStart, V::eventStartNotificationEnabled,
              [&s]() -> std::optional<double> {
                // A player who has never prestiged gets no event reminder, whatever the event's
                // start time.
                if (!s.hasPrestigedBefore()) return std::nullopt;
                return s.secondsToEventStart();
              },
              "NOTIFICATION_EVENT_START_TITLE", "NOTIFICATION_EVENT_START_BODY",
              V::minSecondsForEventStartNotification, false);
  SetupSimple(T::EggCollection, V::eggCollectionNotificationEnabled, s.secondsToFullEggSlots,
              "NOTIFICATION_EGG_COLLECTION_TITLE", "NOTIFICATION_EGG_COLLECTION_BODY",
              V::minSecondsForEggCollectionNotification, false);
  SetupSimple(T::RaidAttacks, V::raidAttacksNotificationEnabled, s.secondsToRaidAttacks,
              "NOTIFICATION_RAID_ATTACKS_TITLE", "NOTIFICATION_RAID_ATTACKS_BODY",
              V::minSecondsForRaidAttackNotification, false);
  SetupSimple(T::AdChest, V::adChestNotificationEnabled, s.secondsToAdChestReset,
              "NOTIFICATION_AD_CHEST_TITLE", "NOTIFICATION_AD_CHEST_BODY",
              V::minSecondsForAdChestNotification, false);
  SetupSimple(T::RaidAttacksIncomplete, V::raidAttacksIncompleteNotificationEnabled,
              s.secondsToRaidAttacksIncomplete, "NOTIFICATION_RAID_ATTACKS_INCOMPLETE_TITLE",
              "NOTIFICATION_RAID_ATTACKS_INCOMPLETE_BODY",
              V::minSecondsForRaidAttacksIncompleteNotification, false);
  SetupSimple(T::TournamentNotJoined, V::tournamentNotJoinedNotificationEnabled,
              s.secondsToTournamentJoinEnd, "NOTIFICATION_TOURNAMENT_NOT_JOINED_TITLE",
              "NOTIFICATION_TOURNAMENT_NOT_JOINED_BODY",
              V::minSecondsForTournamentNotJoinedNotification, false);
  SetupSimple(T::ATNotJoined, V::atNotJoinedNotificationEnabled, s.secondsToChallengeJoinEnd,
              "NOTIFICATION_AT_NOT_JOINED_TITLE", "NOTIFICATION_AT_NOT_JOINED_BODY",
              V::minSecondsForATNotJoinedNotification, false);
  SetupSimple(T::SoloRaidNotJoined, V::soloRaidNotificationEnabled, s.secondsToSoloRaidClose,
              "NOTIFICATION_SOLO_RAID_NOT_JOINED_TITLE", "NOTIFICATION_SOLO_RAID_NOT_JOINED_BODY",
              V::minSecondsForSoloRaidNotJoinedNotification, false);
  SetupSimple(T::DungeonQuestEnding, V::dungeonQuestNotificationEnabled,
              s.secondsToDungeonQuestEnd, "NOTIFICATION_DUNGEON_QUEST_ENDING_TITLE",
              "NOTIFICATION_DUNGEON_QUEST_ENDING_BODY", V::minSecondsForDungeonQuestEndingNotification,
              false);
  SetupSimple(T::AlchemyEventEnding, V::alchemyNotificationEnabled, s.secondsToAlchemyEnd,
              "NOTIFICATION_ALCHEMY_EVENT_ENDING_TITLE", "NOTIFICATION_ALCHEMY_EVENT_ENDING_BODY",
              V::minSecondsForAlchemyEndingNotification, false);
  SetupSimple(T::SilentMarchMax, V::silentMarchNotificationEnabled, s.secondsToSilentMarchMax,
              "NOTIFICATION_SILENT_MARCH_MAX_TITLE", "NOTIFICATION_SILENT_MARCH_MAX_BODY",
              V::minSecondsForSilentMarchNotification, true);
  SetupSimple(T::BearShopReset, V::bearShopNotificationEnabled, s.secondsToDailyDealReset,
              "NOTIFICATION_BEAR_SHOP_RESET_TITLE", "NOTIFICATION_BEAR_SHOP_RESET_BODY",
              V::minSecondsForBearShopNotification, false);
}
