#pragma once
// The holiday events as the server keeps them: its own schedule (an event every three weeks,
// or one started now from the command line), each player's currency, which the server alone
// credits, the season pass a validated purchase grants, and the results and badges it reckons
// once an event's finalisation has passed.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "formulas/ShopFormulas.h"
#include "platform/net/Json.h"

class DocumentStore;
class PlayerStore;
struct ServerContext;

class SqlSession;

namespace HolidayServer {

// The event shown now (its preview window begun, its collection not over), with any
// finalisation that fell due done first.
struct CurrentEventInfo {
  std::string id;
  std::string type;
  int64_t startAt = 0, endAt = 0, collectEndAt = 0;
};
std::optional<CurrentEventInfo> CurrentEvent(ServerContext& context, int64_t now);

// An alchemy event's ingredients are numbered 0 to kAlchemyIngredients - 1.
inline constexpr int kAlchemyIngredients = 14;

// The player's alchemy state in the running alchemy event (ingredients, recipes found,
// achievements) as its sync sends it; null when no alchemy event is shown.
platform::Json AlchemyState(ServerContext& context, const std::string& playerId);

// The ingredients an alchemy event's prestige gives: base ingredient (count - 1) mod 4.
inline int PrestigeIngredient(int64_t prestigeCount) {
  return static_cast<int>(((prestigeCount - 1) % 4 + 4) % 4);
}

// Known event types by name ("Prestige", "Tournament", ...); "None" is none.
bool IsEventType(const std::string& type);

// Starts an event of `type` at `now` (Unix seconds) for seven days and one day of collection;
// it takes the place of the scheduled one while it lasts. Returns its id.
std::string StartEventNow(PlayerStore& players, const std::string& type, int64_t now);

// A prestige numbered `prestigeCount` credits the running event's farming amount, at most the
// type's daily limit a UTC day and once per prestige, in the prestige's own transaction (which
// holds the player's lock): `write` (none outside a running event) writes it and keeps what was
// credited, which AddKeys puts into the prestige's reply once it is written.
struct PrestigeCredit {
  std::function<void(SqlSession&)> write;
  int credited = 0;
  int creditsToday = 0;
  void AddKeys(platform::Json& reply) const;
};
void PlanPrestigeCredit(ServerContext& context, const std::string& playerId,
                        int64_t prestigeCount, PrestigeCredit& credit);

// Credits `amount` of event `eventId`'s currency to the player, inside the caller's transaction,
// which must hold the player's lock (as every holiday change does).
void CreditCurrency(SqlSession& session, const std::string& eventId, const std::string& playerId,
                    int64_t amount);

// The pass a validated purchase of `item` grants in the running event, to write in the
// purchase's own transaction (which holds the player's lock); none for other products, or
// when no event runs.
std::function<void(SqlSession&)> SeasonPassGrant(ServerContext& context,
                                                 const std::string& playerId, IAPItem item);

// The holiday keys of a player sync: the day's prestige credits, when they expire, the badges.
void AddSyncKeys(ServerContext& context, const std::string& playerId, platform::Json& reply);

}  // namespace HolidayServer
