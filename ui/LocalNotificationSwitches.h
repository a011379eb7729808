#pragma once
// The kinds of local notification and the options switch that allows each. The scheduler asks
// before it schedules a kind; the options menu compares them before and after the notifications
// panel to report the kinds that changed. The numbers are the kinds' ids in notification data
// and analytics records.
#include "foundation/EnumNames.h"

#define LOCAL_NOTIFICATION_TYPE_MEMBERS(X)                                              \
  X(None, 0)                                                                            \
  X(Retention1, 1) X(Retention2, 2) X(Retention3, 3) X(ManaRegenerated, 4)              \
  X(TournamentStart, 5) X(LeaderWarning1, 6) X(LeaderWarning2, 7) X(ChurnedPlayer, 8)   \
  X(ATStart, 9) X(SilentMarchMax, 10) X(EventStart, 11) X(EggCollection, 12)            \
  X(RaidAttacks, 13) X(AdChest, 14) X(RaidAttacksIncomplete, 15)                        \
  X(TournamentNotJoined, 16) X(ATNotJoined, 17) X(SoloRaidNotJoined, 18)                \
  X(Retention1HeroGold, 19) X(Retention2HeroGold, 20) X(Retention3HeroGold, 21)         \
  X(Retention1GorakTakeover, 22) X(Retention2GorakTakeover, 23)                         \
  X(Retention3GorakTakeover, 24) X(DungeonQuestEnding, 25) X(AlchemyEventEnding, 26)    \
  X(BearShopReset, 27)
ZV_ENUM(LocalNotificationType, LOCAL_NOTIFICATION_TYPE_MEMBERS)

namespace LocalNotificationSwitches {
// The options switch of the kind: its own, or the master switch for a kind without one. False
// when no options store runs.
bool IsNotificationEnabled(LocalNotificationType type);
}  // namespace LocalNotificationSwitches
