#pragma once
// The currency counters the server keeps for each player and the rules by which it changes them.
// The server is the authority: grants come from its own actions (skill points for stages reached,
// purchases, rewards); from the client it takes only the counters the device decides, and only
// within what it can check.
#include <map>
#include <optional>
#include <string>

#include "platform/net/Json.h"

class DocumentStore;
struct ServerContext;
struct PlayerRecord;

namespace PlayerCurrencies {

// The keys of the counters, as the client reads them from the sync reply.
extern const char* const kCounterKeys[];

// The client's own diamond counters from a request body, applied where they pass the checks:
// the local allowance for received local diamonds and spends only as far as the player's received
// diamonds cover them. The counters the server grants itself are never taken from a body.
void ApplyClientDiamondCounters(ServerContext& context, const PlayerRecord& player,
                                const platform::Json& body);

// Every counter with its current value, and the relic totals derived from them.
platform::Json CounterJson(ServerContext& context, const std::string& playerId);

// Skill points for the stage thresholds passed since the last collection, up to `stage` but no
// further than the stage the server believes the run reached. Returns the counters after it.
platform::Json CollectSkillPoints(ServerContext& context, const std::string& playerId,
                                  long long stage);

// The diamonds every tier of every achievement of "AchievementInfo" pays together.
double AchievementDiamondTotal(DocumentStore& documents);

// A whole number from a body field, numeric or text, within ±2e9; none when absent or not a
// whole number.
std::optional<long long> WholeField(const platform::Json& body, const char* key);

// A server variable from the documents' "ServerVarsInfo", or the fallback.
double ServerVar(DocumentStore& documents, const std::string& key, double fallback);
// Several at one reading of the document: each key of `fallbacks` with its value.
std::map<std::string, double> ServerVars(DocumentStore& documents,
                                        const std::map<std::string, double>& fallbacks);
// A text server variable as written in the document (the first row of its key), or none.
std::optional<std::string> ServerVarText(DocumentStore& documents, const std::string& key);

}  // namespace PlayerCurrencies
