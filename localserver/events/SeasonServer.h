#pragma once
// What the seasons, scheduled bonus events and minigames share with the rest of the server: the
// calendar the flags start, and the keys a player sync and a prestige reply carry. Membership of
// a season, an event's prestige count and a race's currency are all counted from the server's
// own prestige log, never from what a client says.
#include <cstdint>
#include <string>

#include "platform/net/Json.h"

class DocumentStore;
class PlayerStore;
struct ServerContext;

// What the command line asked to start at once.
struct ScheduleStarts {
  bool season = false;
  std::string scheduledEvent;  // a ScheduledEventType member name; empty for none
  std::string minigame;        // a MinigameType member name; empty for none
};

namespace SeasonServer {

// Puts what `starts` names on the calendar from `now` (Unix seconds) on; false, with nothing
// written, when a name is not a type.
bool Start(PlayerStore& players, DocumentStore& documents, const ScheduleStarts& starts,
           int64_t now, std::string* why);
bool IsScheduledEventType(const std::string& name);
bool IsMinigameType(const std::string& name);

// The nine season keys, the scheduled event's id and prestige count, the minigames and the
// races' counts of today.
void AddSyncKeys(ServerContext& context, const std::string& playerId, platform::Json& reply);
// The races' counts of paying prestiges today (RaceEndpoints.cpp).
void AddRaceSyncKeys(ServerContext& context, const std::string& playerId, platform::Json& reply);
// The season keys of a prestige's reply: the prestige just written may have joined a season.
void AddPrestigeKeys(ServerContext& context, const std::string& playerId, platform::Json& reply);

// What the calendar gives a prestige the player makes now, before it is written.
struct PrestigeBoosts {
  double onlyPrestigeRelic = 1;  // the running bonus-relics event's factor of the relics
  double additiveBoost = 1;      // the running additive event's factor of the additive steps
  double seasonalRelicsFromPrestige = 1;  // the running event's factor of the seasonal relics
  int64_t seasonId = -1;         // the season the player is in, while it runs; -1 for none
  int64_t daysInSeason = 0;      // its days so far, its first day counting one
};
// An event's bonuses count for a player who prestiged before, while the event runs and its
// prestiges are fewer than its free limit (the server knows of no paying player).
PrestigeBoosts PrestigeBoostsOf(ServerContext& context, const std::string& playerId,
                                int64_t prestigeCount);

}  // namespace SeasonServer
