#pragma once
// The leaderboard records of the whole game: one row dictionary of a server reply, read with
// the defaults of each field, as a player row or a clan row.
#include <string>

#include "platform/net/Json.h"
#include "profile/ProfileIds.h"

struct LeaderboardInfo {
  explicit LeaderboardInfo(const platform::Json& dict);
  virtual ~LeaderboardInfo() = default;

  std::string Name;
  std::string Id;
  int Stage = 0;
  int Score = 0;
  int Rank = 1;
  std::string CountryCode;
};

struct PlayerLeaderboardInfo : LeaderboardInfo {
  explicit PlayerLeaderboardInfo(const platform::Json& dict);

  int PlayerTitle = 0;
  AvatarID Avatar = AvatarID::None;
  int AvatarIncrementCount = 0;
  AvatarFrameId Frame = AvatarFrameId::None;

  // The player's own row: a non-empty code equal to the player's own.
  bool IsPlayerAccount() const;
};

struct ClanLeaderboardInfo : LeaderboardInfo {
  explicit ClanLeaderboardInfo(const platform::Json& dict);

  std::string icon = "None";  // the ClanIconID member name
  bool IsPlayerClan() const;
};
