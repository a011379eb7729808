#include "clan/ClanMember.h"

namespace {

template <typename T>
void Read(const platform::Json& j, const char* key, T& field) {
  auto it = j.find(key);
  if (it == j.end()) return;
  try {
    field = it->get<T>();
  } catch (const platform::Json::exception&) {
    // A damaged field keeps its default.
  }
}

}  // namespace

#define CLAN_MEMBER_FIELDS(X)                                                              \
  X(playerID) X(playerName) X(playerTitle) X(avatarID) X(avatarIncrementCount) X(frameID)  \
  X(playerProfileBackgroundID) X(raidProfileBackgroundID) X(countryCode) X(highestPetID)   \
  X(equipment) X(gorakPoints) X(stageCount) X(artifactCount) X(totalHelperWeapons)         \
  X(totalScrolls) X(numOfSeasonalArtifacts) X(highestSeasonalStage) X(summonLevel)         \
  X(totalSeasonalPetlevels) X(seasonRankPosInfo) X(badges)                                 \
  X(soloRaidHighestCompletedWorldId) X(raidTotalXP) X(raidTotalCardLevel)                  \
  X(raidUniqueSkillCount) X(raidWildCardCount) X(raidTicketsCollected)                     \
  X(craftingShardsSpent) X(totalPetLevels) X(totalSkillPoints) X(clanCratesShared)         \
  X(challengeTournamentParticipation) X(clanCode) X(clanName) X(clanIconID) X(clanRole)    \
  X(undisputedCount) X(highestTournamentRank) X(totalTournamentsCount)                     \
  X(challengeTournamentUndisputedCount) X(challengeTournamentHighestTournamentRank)        \
  X(raidPlayerLevel) X(raidBaseDamage) X(raidAttackCount)

void to_json(platform::Json& j, const ClanMember& m) {
  j = platform::Json::object();
#define WRITE_FIELD(name) j[#name] = m.name;
  CLAN_MEMBER_FIELDS(WRITE_FIELD)
#undef WRITE_FIELD
}

void from_json(const platform::Json& j, ClanMember& m) {
  m = ClanMember();
  if (!j.is_object()) return;
#define READ_FIELD(name) Read(j, #name, m.name);
  CLAN_MEMBER_FIELDS(READ_FIELD)
#undef READ_FIELD
  if (!m.equipment.is_object()) m.equipment = platform::Json::object();
  if (!m.seasonRankPosInfo.is_object()) m.seasonRankPosInfo = platform::Json::object();
  if (!m.badges.is_array()) m.badges = platform::Json::array();
}
