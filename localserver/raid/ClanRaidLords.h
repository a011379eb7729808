#pragma once
// What the clan raid's own endpoints share with the raid modes' ones: the lords a level's next
// raid would bring, the parts every lord is built from, and the raids a clan has had.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formulas/RaidLordFormulas.h"
#include "platform/net/Json.h"

struct ServerContext;
class SqlSession;

namespace ClanRaidLords {

// The level's lords, in the form a raid reply's "gorak_lords" has; none for no such level.
std::optional<platform::Json> Preview(ServerContext& context, SqlSession& session, int tier,
                                      int level);
// The rows of "RaidEnemyPartInfo" the lords are built from (none without the document).
std::vector<RaidLordFormulas::PartRow> PartRows(ServerContext& context);
// The clan's raid now (running or ended; 0 for none), and the last one that ended.
int64_t CurrentRaidId(SqlSession& session, const std::string& clanCode);
int64_t LastEndedRaidId(SqlSession& session, const std::string& clanCode);

}  // namespace ClanRaidLords
