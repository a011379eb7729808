/*
 * Requests that read an event take little more than a callback and sender, while those that act on
 * one also name a reward, tile, ingredient or index. Optional arguments have no defaults and must
 * be passed explicitly.
 */
#pragma once
// The server API's builders for scheduled and holiday events, the dungeon quest, alchemy and the
// bomb game.
#include <optional>
#include <string>
#include <vector>

#include "server/ServerAPI.h"

namespace ServerAPI {

void GetScheduledEvent(Callback callback, Sender sender);
void GetHolidayEvent(Callback callback, Sender sender);
// `rewardCollectionType`: "Free", "SeasonPass", "SuperSeasonPass" or "All".
void CollectHolidayEventReward(int rewardIndex, const std::string& rewardCollectionType,
                               Callback callback, Sender sender);
void CollectHolidayEventBonusReward(int rewardIndex, Callback callback, Sender sender);
void CollectAllHolidayEventReward(Callback callback, Sender sender);
// std::nullopt and an engaged empty vector are different values, so a caller must choose which of
// them it means.
void GetDungeonQuest(const std::optional<std::vector<int>>& floors, Callback callback,
                     Sender sender);
// Each inner vector is one entry of ints: {{1, 2}, {3, 4}} passes two entries of two numbers.
void DungeonQuestDiscover(int floor, const std::optional<std::vector<std::vector<int>>>& tiles,
                          Callback callback, Sender sender);
void GetAlchemyEvent(Callback callback, Sender sender);
// Three ints in a row: the compiler accepts them in any order.
void AlchemyEventCraft(int ingredient1, int ingredient2, int numCraft, Callback callback,
                       Sender sender);
void AlchemyEventCollectAchievement(const std::string& achievementType, Callback callback,
                                    Sender sender);
void BombGameEventGet(Callback callback, bool forced, Sender sender);
void BombGameEventOpen(int index, Callback callback, Sender sender);
void BombGameEventPurchaseCurrency(Callback callback, Sender sender);
void BombGameEventLeaderboard(Callback callback, Sender sender);

}  // namespace ServerAPI
