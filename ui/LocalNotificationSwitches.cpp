/*
 * Answers whether a kind of local notification may go out by reading one flag of the running
 * OptionsController. Kinds that share a player setting are grouped onto one flag, and a kind that
 * no case returns for takes the general flag at the end.
 */
#include "ui/LocalNotificationSwitches.h"

#include "ui/OptionsController.h"

bool LocalNotificationSwitches::IsNotificationEnabled(LocalNotificationType type) {
  const OptionsController* o = OptionsController::instance();
  if (o == nullptr) return false;
  using T = LocalNotificationType;
  // There is no default case, so a compiler that warns about unhandled enum values can point out a
  // new kind that was given no case here.
  switch (type) {
    case T::Retention1:
    case T::Retention2:
    case T::Retention3:
    case T::ManaRegenerated:
    case T::ChurnedPlayer:
    case T::DungeonQuestEnding:
    case T::AlchemyEventEnding:
      return o->specialNotifications;
    case T::TournamentStart:
      return o->tournamentStartNotifications;
    case T::LeaderWarning1:
    case T::LeaderWarning2:
      return o->clanInactivityWarningNotifications;
    case T::ATStart:
      return o->atStartNotifications;
    case T::SilentMarchMax:
      return o->silentMarchNotifications;
    case T::EventStart:
      return o->eventStartNotifications;
    case T::EggCollection:
      return o->eggCollectionNotifications;
    case T::RaidAttacks:
      return o->raidAttacksNotifications;
    case T::AdChest:
      return o->adChestRefreshedNotifications;
    case T::RaidAttacksIncomplete:
      return o->raidAttacksIncompleteNotifications;
    case T::TournamentNotJoined:
      return o->tournamentNotJoinedNotifications;
    case T::ATNotJoined:
      return o->atNotJoinedNotifications;
    case T::SoloRaidNotJoined:
      return o->soloRaidNotJoinedNotifications;
    case T::Retention1HeroGold:
    case T::Retention2HeroGold:
    case T::Retention3HeroGold:
      return o->heroGoldFarmedNotifications;
    case T::Retention1GorakTakeover:
    case T::Retention2GorakTakeover:
    case T::Retention3GorakTakeover:
      return o->gorakTakeoverInfoNotifications;
    case T::BearShopReset:
      return o->bearShopResetNotifications;
    case T::None:
      break;
  }
  // Also answers for a number outside the enum. A kind with its own flag has returned above and is
  // not checked against this one.
  return o->optionNotification;
}
