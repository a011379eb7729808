#pragma once
// What the Gorak tome's endpoints share with the rest of the server: the documents as the server
// reads them, the souls a prestige grants and the keys a player sync carries.
#include <map>
#include <string>
#include <vector>

#include "formulas/TomeRules.h"
#include "localserver/storage/PlayerStore.h"
#include "platform/net/Json.h"

class DocumentStore;
struct ServerContext;

namespace TomeServer {

// One active card row of "GorakCardInfo".
struct Card {
  std::string id;
  int rarity = 0;  // 0 to 4
  int maxLevel = 0;
  std::string subType;
  std::string bonusType;
  double effectPerLevel = 0;
  double growthExpo = 0;
};
// Active cards by id, in id order.
std::map<std::string, Card> ReadCards(DocumentStore& documents);
TomeRules::CostTable ReadCosts(DocumentStore& documents);

// The souls a prestige from `stage` (the run started at `startStage`) grants: the least of what
// the device sent and what the server reckons from its own stages, tome bonuses and caps.
int PrestigeSouls(ServerContext& context, const PlayerStore::TomeRecord& tome, long long sent,
                  long long stage, long long startStage, const std::string& today);

// The counters a new player starts with: the souls of its first summon.
std::map<std::string, double> StartingCounters(DocumentStore& documents);

// The UTC "yyyy-MM-dd" of now.
std::string Today(const ServerContext& context);

// The summons, summon level, banner, souls and research keys of a player sync.
void AddSyncKeys(ServerContext& context, const std::string& playerId, platform::Json& reply);

// The souls counters of a reply, with the count of today.
void AddSoulKeys(const std::map<std::string, double>& counters, const PlayerStore::TomeRecord& tome,
                 const std::string& today, platform::Json& reply);

}  // namespace TomeServer
