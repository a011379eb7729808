#pragma once
// What the tournament endpoints share with the others: the prestige a join runs (its checks and
// what it pays, worked out before anything is written), the honour a prestige during a running
// tournament keeps, and the tournament keys of the player sync.
#include <cstdint>
#include <string>
#include <variant>

#include "localserver/core/EndpointTable.h"
#include "localserver/storage/PlayerStore.h"
#include "platform/net/Json.h"

struct PlayerRecord;
struct ServerContext;

struct PrestigePlan {
  PlayerStore::PrestigeRecord record;  // as it stands after the prestige
  int64_t expectedCount = 0;
  int64_t stage = 0;  // the stage the prestige pays for, bounded by the run's believed stage
  std::string save;
  double relics = 0;
  int64_t skillPoints = 0;
  platform::Json reply = platform::Json::object();  // the prestige keys of the answer
  // The Gorak souls the run earned, decided in the prestige's transaction, and the UTC day
  // they count for.
  PlayerStore::TomeDecision souls;
  std::string today;
  platform::Json firstEquipment = platform::Json::array();  // the first prestige's pieces
};

// A prestige's checks and payments from its request; a refusal is the reply to send. A join
// takes a prestige from any stage.
std::variant<PrestigePlan, EndpointReply> PlanPrestige(ServerContext& context,
                                                      const EndpointRequest& request, bool isJoin);
// The first prestige's equipment (for a plan whose count is none), decided in the prestige's
// own transaction so that it is given with the prestige or not at all; the pieces given are kept
// in the plan and, once the prestige is written, added to its reply's rewards by
// AddFirstPrestigeEquipment.
PlayerStore::EquipmentDecision FirstPrestigeEquipment(ServerContext& context,
                                                      const PlayerRecord& player,
                                                      PrestigePlan& plan);
void AddFirstPrestigeEquipment(PrestigePlan& plan);

namespace TournamentServer {

// The honour of the player's seat in the tournament running now; 0 outside one.
int64_t RunningGlory(ServerContext& context, const std::string& playerId);
// "next_tournament", "tournament_count" and, for a seat whose prizes have not expired, the
// seat's "tournament_*" keys.
void AddSyncKeys(ServerContext& context, const std::string& playerId, platform::Json& reply);

}  // namespace TournamentServer
