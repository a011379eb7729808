/*
 * Clan raids, solo raids and global raids have parallel sets of requests for starting, reading and
 * logging attacks. Solo requests that act on a floor carry a floorId, while the clan ones do not.
 * Several reads take a forced flag between callback and sender.
 */
#pragma once
// The server API's builders for raids, raid cards, solo and global raids and the card shop. Card
// dictionaries are objects from card member name to count; attack and event rows are arrays of
// objects.
#include <string>

#include "server/ServerAPI.h"

// Declared without its header because GlobalRaidLogAttack takes it by const reference; a caller
// that builds a DateTime must include the full type.
class DateTime;

namespace ServerAPI {

void RaidPreview(int tier, int level, Callback callback, Sender sender);
// Same leading pair as RaidPreview, tier then level, followed by the tickets; all three are ints,
// so a wrong order compiles.
void RaidInitiate(int tier, int level, int boostTickets, Callback callback, Sender sender);
void RaidAttackEligibility(Callback callback, Sender sender);
void RaidCurrent(Callback callback, Sender sender);
// Carries the same skills, experience and boost values as RaidLogAttack, but no attack or event
// rows.
void RaidValidate(const Dict& skills_used, double client_raid_player_xp, bool isCardBoosted,
                  Callback callback, Sender sender);
void RaidRetire(Callback callback, Sender sender);
void RaidCardList(Callback callback, Sender sender);
void RaidCardRemoveFromDeck(const std::string& skill_id, Callback callback, Sender sender);
// The three ints after the id are level, quantity and currency, in that order.
void RaidCardUpgrade(const std::string& skill_id, int level, int quantity, int wildcard_currency,
                     Callback callback, Sender sender);
void RaidCardUpgradeAll(Callback callback, Sender sender);
// Takes three Dict arguments in a row: attacks, events, then skills. The compiler cannot tell them
// apart, so keep this order.
void RaidLogAttack(const Dict& attacks, const Dict& event_log, const Dict& skills_used,
                   double client_raid_player_xp, bool isCardBoosted, const std::string& attackShare,
                   Callback callback, Sender sender);
void RaidPreviousLeaderboard(Callback callback, Sender sender);
void RaidDetailedLeaderboard(int raidID, Callback callback, Sender sender);
void RaidTarget(const std::string& id, const std::string& targetStates, Callback callback,
                Sender sender);
void RaidAttackHistory(Callback callback, Sender sender);
void MasterTierCurrent(Callback callback, Sender sender);
void SoloRaidInitiate(int floorId, Callback callback, Sender sender);
void SoloRaidRetry(int floorId, Callback callback, Sender sender);
void SoloRaidCurrent(Callback callback, bool forced, Sender sender);
void SoloRaidValidate(int floorId, const Dict& skills_used, Callback callback, Sender sender);
void SoloRaidLeaderboard(Callback callback, bool forced, Sender sender);
// Mirrors RaidLogAttack with a floorId in front and without the boost flag and the share text.
void SoloRaidLogAttack(int floorId, const Dict& attacks, const Dict& event_log,
                       const Dict& skills_used, double client_raid_player_xp, Callback callback,
                       Sender sender);
void GlobalRaidCurrent(Callback callback, bool forced, Sender sender);
void GlobalRaidLogAttack(double damage, int taps, const DateTime& attacksResetTime,
                         Callback callback, Sender sender);
void GlobalRaidCollectReward(int phaseId, Callback callback, Sender sender);
void GlobalRaidActivityFeed(int lastMessageTimestamp, Callback callback, Sender sender);
void CardShopGetList(Callback callback, Sender sender);
void CardShopPurchaseItem(const std::string& shopID, Callback callback, Sender sender);

}  // namespace ServerAPI
