#pragma once
// Each clan raid attack as the server took it, kept for the clan's attack history and the
// detailed damage log of a raid. Written and read inside the clans' transactions.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/net/Json.h"

class SqlSession;

struct RaidAttackLogRow {
  int64_t attackNumber = 0;
  std::string playerId;
  std::string share;
  // Lord number (its place in the raid, from 1, as text) -> {"EnemyID", part -> damage}.
  platform::Json damage = platform::Json::object();
  int64_t madeAt = 0;
};

namespace RaidAttackLogs {

void Record(SqlSession& s, int64_t raidId, const RaidAttackLogRow& row);
// In the order the attacks were taken.
std::vector<RaidAttackLogRow> OfRaid(SqlSession& s, int64_t raidId);

}  // namespace RaidAttackLogs
