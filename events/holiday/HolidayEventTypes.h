#pragma once
// The holiday event's enumerations. Their member names are what the server, the save file and
// the documents exchange, so each has one member list for its values and its names.
#include "foundation/EnumNames.h"

#define SKYREND_HOLIDAY_EVENT_TYPES(X) \
  X(None, 0) X(Prestige, 1) X(Tournament, 2) X(Abyss, 3) X(GlobalRaid, 4) X(DungeonQuest, 5) \
  X(Alchemy, 6)
ZV_ENUM(HolidayEventType, SKYREND_HOLIDAY_EVENT_TYPES)

#define SKYREND_SEASON_PASS_TYPES(X) X(Free, 0) X(SeasonPass, 1) X(SuperSeasonPass, 2)
ZV_ENUM(SeasonPassType, SKYREND_SEASON_PASS_TYPES)

// The tracks one claim covers; sent to the server by name.
#define SKYREND_EVENT_REWARD_COLLECTION_TYPES(X) \
  X(Free, 0) X(SeasonPass, 1) X(SuperSeasonPass, 2) X(All, 3)
ZV_ENUM(EventRewardCollectionType, SKYREND_EVENT_REWARD_COLLECTION_TYPES)

#define SKYREND_HOLIDAY_CURRENCY_SOURCES(X)                                                 \
  X(None, 0) X(HolidayEventTournamentReward, 1) X(HolidayEventChestReward, 2)               \
  X(HolidayEventRaidAttackReward, 3) X(HolidayEventDiamondFairyReward, 4)                   \
  X(HolidayEventDailyReward, 5) X(HolidayEventAchievementReward, 6)                         \
  X(HolidayEventPrestigeReward, 7) X(HolidayEventChallengeTournamentReward, 8)              \
  X(HolidayEventGlobalRaidRewards, 9)
ZV_ENUM(HolidayEventCurrencySourceType, SKYREND_HOLIDAY_CURRENCY_SOURCES)
