#pragma once
// The pets as the server keeps them, for the endpoint groups that report them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "localserver/storage/PlayerStore.h"
#include "platform/net/Json.h"

struct ServerContext;

namespace PetServer {

// "Pet1" .. "Pet30" and "SeasonalPet1" .. "SeasonalPet15"; anything else is no pet.
bool IsPetId(std::string_view id);

// The record of a player first seen with pets: its egg periods start now and the starting pet
// gets its level (added to `change`); a known player's record as it is.
PlayerStore::PetRecord Start(const PlayerStore::PetRecord& r, double now, double xpPerLevel,
                             PlayerStore::PetChange& change);

// Puts "pet_xp_sync_sum", "pet_last_collect", "seasonal_pet_last_collect" and
// "ad_eggs_collection" into a sync reply (starting the egg periods of a player seen first).
void AddSyncKeys(ServerContext& context, const std::string& playerId, platform::Json& reply);

// Hatches `eggs` regular eggs of the pets `stage` opens for the player as a prize (a
// tournament's), in the transaction the caller holds with the player locked (the one that
// decided the prize): the reward list of the pets and levels it added.
platform::Json HatchPrizeEggs(ServerContext& context, SqlSession& session,
                              const PlayerRecord& player, int64_t stage, int eggs);

// The server's pet quest level from its own experience totals.
int QuestLevel(ServerContext& context, const std::string& playerId);

// The levels of a player's regular pets from the server's own experience totals.
int64_t TotalPetLevels(ServerContext& context, const std::string& playerId);

}  // namespace PetServer
