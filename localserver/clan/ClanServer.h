#pragma once
// What other endpoint groups take from the clans: the sync keys, and the crates of the clan
// ship that the perk endpoint shares and spends.
#include <optional>
#include <string>

#include "localserver/core/ErrorReply.h"
#include "platform/net/Json.h"

struct ServerContext;
struct PlayerRecord;

namespace ClanServer {

// "clan_code", "chat_stickers", "loyalty_level", "daily_raid_tickets" and the crate counts.
void AddSyncKeys(ServerContext& context, const PlayerRecord& player, platform::Json& reply);

// Whether the player is in a clan now.
bool IsInClan(ServerContext& context, const std::string& playerId);

// "daily_raid_tickets", the tickets the player gave to the clan, and "loyalty_level", the level
// they reach in "RaidLoyaltyInfo" (at most `baseMaxLoyaltyLevel`).
void AddLoyaltyKeys(ServerContext& context, const std::string& playerId, platform::Json& reply);

// The crate keys alone ("ship_crate_received", "ship_crate_spent", "ship_crate_names").
void AddCrateKeys(ServerContext& context, const std::string& playerId, platform::Json& reply);

// One shared crate for every other member of the player's clan, named after the player; the
// player's count of crates shared grows by one. Nothing outside a clan.
void ShareCrate(ServerContext& context, const PlayerRecord& player);

// Spends one of the player's shared crates; the refusal when none is left.
std::optional<ErrorReply> SpendCrate(ServerContext& context, const PlayerRecord& player);

}  // namespace ClanServer
