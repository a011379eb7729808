#pragma once
// A player's public profile record, as clans, leaderboards and profile screens show it; the
// record is saved whole in its JSON form. Cosmetics, pets, clan icons and roles are kept by
// their ids as text. Texts other players typed are kept as sent.
#include <functional>
#include <string>

#include "platform/net/Json.h"

// Which of the player's profile backgrounds a background id belongs to.
enum class ProfileBackgroundType { Player = 1, Raid = 2 };

struct ClanMember {
  std::string playerID;
  std::string playerName;
  int playerTitle = 0;
  std::string avatarID;
  int avatarIncrementCount = 0;
  std::string frameID;
  std::string playerProfileBackgroundID;
  std::string raidProfileBackgroundID;
  std::string countryCode;
  std::string highestPetID;
  // The looks of the equipped items, by slot.
  platform::Json equipment = platform::Json::object();
  double gorakPoints = 0;
  double stageCount = 0;
  int artifactCount = 0;
  int totalHelperWeapons = 0;
  int totalScrolls = 0;
  int numOfSeasonalArtifacts = 0;
  int highestSeasonalStage = 0;
  int summonLevel = 0;
  int totalSeasonalPetlevels = 0;
  // The previous season's ranking position, as the season ranking reports it.
  platform::Json seasonRankPosInfo = platform::Json::object();
  // The season badges, newest first by their "AcquiredDate".
  platform::Json badges = platform::Json::array();
  int soloRaidHighestCompletedWorldId = 0;
  double raidTotalXP = 0;
  int raidTotalCardLevel = 0;
  int raidUniqueSkillCount = 0;
  int raidWildCardCount = 0;
  int raidTicketsCollected = 0;
  int craftingShardsSpent = 0;
  int totalPetLevels = 0;
  int totalSkillPoints = 0;
  int clanCratesShared = 0;
  int challengeTournamentParticipation = 0;
  std::string clanCode;
  std::string clanName;
  std::string clanIconID;
  std::string clanRole;
  // Tournament results, read by the rank texts of profile screens.
  int undisputedCount = 0;
  int highestTournamentRank = 0;
  int totalTournamentsCount = 0;
  int challengeTournamentUndisputedCount = 0;
  int challengeTournamentHighestTournamentRank = 0;
  // Raid results, read by the support export. The level is the player's own raid level for
  // the own record; the base damage is that of the level.
  int raidPlayerLevel = 0;
  double raidBaseDamage = 0;
  int raidAttackCount = 0;
  // Clan lists and leaderboards.
  int rank = 0;
  int currentStage = 0;
  int honourAmount = 0;
  double score = 0;
  std::string lastUsed;
  int weeklyTicketCount = 0;
  // The challenge points received over the player's lifetime.
  int CTLifetimeCurrency = 0;
  // Set once the whole profile was fetched; never saved.
  bool isPlayerDataCached = false;

  // Fills every keyed field of a member dictionary (server keys) in place; missing or
  // mistyped keys leave the defaults of a new record.
  void SetMemberData(const platform::Json& data);
  // Opens this player's profile. Another player's record not fetched yet is fetched first
  // (holding input), and `fetched` gets the whole record before the profile opens; a failed
  // fetch says so and leaves the record as it was.
  void ShowPlayerInfoPanel(bool showKickPromoteDemoteButtons, bool disableProfileClanButton,
                           std::function<void(const ClanMember& fetched)> fetched = {}) const;
  bool IsMasterOrLeader() const { return clanRole == "CoLeaderAdmin" || clanRole == "Leader"; }
};

// Unknown or mistyped fields keep their defaults.
void to_json(platform::Json& j, const ClanMember& m);
void from_json(const platform::Json& j, ClanMember& m);
