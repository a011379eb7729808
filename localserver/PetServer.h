#pragma once
// The pets as the server keeps them, for the endpoint groups that report them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "localserver/PlayerStore.h"
#include "platform/net/Json.h"

struct ServerContext;

namespace PetServer {

// The draws of one egg opening or quest offer: a sequence that follows from the player's
// experience total and what is drawn, the same for every player in the same state.
class Draw {
 public:
  Draw(int64_t totalXp, std::string_view what) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint64_t byte) { h = (h ^ byte) * 1099511628211ull; };
    for (int i = 0; i < 8; ++i) mix(static_cast<uint64_t>(totalXp) >> (8 * i) & 0xff);
    for (char c : what) mix(static_cast<unsigned char>(c));
    state_ = h;
  }
  // Uniform in [0, count); 0 for a count of 0.
  size_t Below(size_t count) {
    if (count == 0) return 0;
    state_ += 0x9e3779b97f4a7c15ull;
    uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return static_cast<size_t>((z ^ (z >> 31)) % count);
  }

 private:
  uint64_t state_ = 0;
};

// "Pet1" .. "Pet30" and "SeasonalPet1" .. "SeasonalPet15"; anything else is no pet.
bool IsPetId(std::string_view id);

// The record of a player first seen with pets: its egg periods start now and the starting pet
// gets its level (added to `change`); a known player's record as it is.
PlayerStore::PetRecord Start(const PlayerStore::PetRecord& r, double now, double xpPerLevel,
                             PlayerStore::PetChange& change);

// Puts "pet_xp_sync_sum", "pet_last_collect", "seasonal_pet_last_collect" and
// "ad_eggs_collection" into a sync reply (starting the egg periods of a player seen first).
void AddSyncKeys(ServerContext& context, const std::string& playerId, platform::Json& reply);

// The server's pet quest level from its own experience totals.
int QuestLevel(ServerContext& context, const std::string& playerId);

}  // namespace PetServer
