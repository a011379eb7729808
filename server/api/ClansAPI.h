/*
 * Each function returns void and takes its request's values with a Callback and a Sender, so the
 * caller gets no result at the call itself. The signatures share no state and set no order of
 * calls. Names and OptText, like Callback and Sender, come from ServerAPI.h.
 */
#pragma once
// The server API's builders for clans, their board, forum and dungeon.
#include <optional>
#include <string>

#include "server/ServerAPI.h"

namespace ServerAPI {

void ClanForum(Callback callback, Sender sender);
void ClanMakeItRain(Callback callback, Sender sender);
// None of the arguments has a default, so a caller without tags passes std::nullopt, which stays
// distinct from an engaged but empty Names.
void ClanCreate(const std::string& name, const std::string& description, int stageReq,
                int raidLevelReq, bool local, bool privateClan, int clanIconID, float autoKickDays,
                bool autoRaidEnabled, const std::optional<Names>& clanTags, Callback callback,
                Sender sender);
// Takes no clan name, unlike ClanCreate; a new name goes through ClanNameChange. The bool
// refreshPassword sits between privateClan and clanIconID, so an argument list copied from
// ClanCreate does not line up.
void ClanConfigure(const std::string& description, int stageReq, int raidLevelReq, bool local,
                   bool privateClan, bool refreshPassword, int clanIconID, float autoKickDays,
                   bool autoRaidEnabled, const std::optional<Names>& clanTags, Callback callback,
                   Sender sender);
void ClanNameChange(const std::string& newName, Callback callback, Sender sender);
// The callback and sender come before the filters here, and the three int filters stand side by
// side, so the compiler cannot notice swapped values.
void ClanList(Callback callback, Sender sender, const std::optional<Names>& clanTags,
              int minMembers, int tier, int level, const OptText& countryCode);
void ClanInfo(const std::string& clanCode, Callback callback, Sender sender);
void MyClanInfoCached(const std::string& myClanCode, Callback callback, bool forced, Sender sender);
void ClanJoin(const std::string& clanCode, const OptText& password, bool fromBrowsing,
              Callback callback, Sender sender);
void ClanLeave(Callback callback, Sender sender);
void ClanKickMember(const std::string& supportCode, Callback callback, Sender sender);
void ClanPromoteMember(const std::string& supportCode, Callback callback, Sender sender);
void ClanDemoteMember(const std::string& supportCode, Callback callback, Sender sender);
void ClanMemberInfo(const std::string& supportCode, Callback callback, Sender sender);
void ClanMembers(Callback callback, bool forced, Sender sender);
void ClanEquipmentList(Callback callback, Sender sender);
void ClanMembersByCode(const std::string& clanCode, Callback callback, Sender sender);
// The id is a long long, as in ClanPostMessage, so values above 2147483647 pass through unchanged.
void ClanBoard(long long lastMessageId, Callback callback, Sender sender);
void ClanCheckInCollect(Callback callback, Sender sender);
void ClanLeaderboard(Callback callback, bool forced, Sender sender);
void ClanMasterTierLeaderboard(Callback callback, bool forced, Sender sender);
void ClanLastSeasonLeaderboard(Callback callback, bool forced, Sender sender);
void ClanPostMessage(const std::string& message, long long lastMessageId,
                     const std::string& messageType, Callback callback, Sender sender);
void ClanPostRumourMessage(Callback callback, Sender sender);
void DungeonContributions(Callback callback, Sender sender);
// An int and a bool convert to each other silently, so swapping the first two arguments would
// still compile.
void DungeonContribute(int contribution, bool useDiamonds, Callback callback, Sender sender);

}  // namespace ServerAPI
