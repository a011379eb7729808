/*
 * Changes to the profile are separate requests, one per setting, except where a pair of ids can
 * travel together. The reads of a profile also take a forced flag, placed between the callback and
 * the sender.
 */
#pragma once
// The server API's builders for the player's profile: avatar, frame, title, backgrounds, name,
// configuration, badges, perks and the game's rating.
#include <string>

#include "server/ServerAPI.h"

namespace ServerAPI {

void GetAvatarAchievementsList(Callback callback, Sender sender);
void ChangeAvatar(const std::string& avatarId, Callback callback, Sender sender);
void ChangeAvatarFrame(const std::string& avatarFrameId, Callback callback, Sender sender);
// Sends both ids in one request, where ChangeAvatar and ChangeAvatarFrame each take one. Both are
// strings, avatar first.
void ChangeAvatarAndFrame(const std::string& avatarId, const std::string& avatarFrameId,
                          Callback callback, Sender sender);
void ChangePlayerTitle(int playerTitleID, Callback callback, Sender sender);
// Both ids are required by the signature, so changing one background still means passing a value
// for the other.
void SaveBackgroundsToServer(const std::string& playerBackgroundID,
                             const std::string& raidBackgroundID, Callback callback, Sender sender);
void PlayerProfile(Callback callback, bool forced, Sender sender);
// Takes the code of the player to look up, which PlayerProfile does not.
void PlayerInfo(const std::string& playerCode, Callback callback, bool forced, Sender sender);
void ChangeDisplayName(const std::string& displayName, Callback callback, Sender sender);
void ReportCheater(const std::string& cheaterId, Callback callback, Sender sender);
void SetPlayerConfig(const Dict& config, Callback callback, Sender sender);
void GetPlayerAPILink(Callback callback, Sender sender);
void GetSeasonBadgeList(Callback callback, Sender sender);
void ActivatePerk(const std::string& perkID, Callback callback, Sender sender);
void RateGame(int rating, Callback callback, Sender sender);

}  // namespace ServerAPI
