#pragma once
// The draws of one thing drawn for one player (an item, an egg, a quest offer): a sequence from
// the server's fixed key, the player's salt and what is drawn. Nobody can foresee it without the
// key, and a seeded server (--seed) repeats it whatever order other requests come in.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "localserver/storage/PlayerRecord.h"
#include "localserver/core/ServerRandom.h"

class PlayerDraws {
 public:
  PlayerDraws(const ServerRandom& random, const PlayerRecord& player, std::string_view what,
              std::initializer_list<int64_t> values = {}) {
    // FNV-1a: our own, so a seed draws the same with every standard library.
    uint64_t h = 0xCBF29CE484222325ull;
    auto mix = [&h](uint64_t word) {
      for (int i = 0; i < 8; ++i) h = (h ^ ((word >> (8 * i)) & 0xff)) * 0x100000001B3ull;
    };
    mix(random.Key());
    mix(Salt(player));
    for (unsigned char c : what) h = (h ^ c) * 0x100000001B3ull;
    for (int64_t v : values) mix(static_cast<uint64_t>(v));
    state_ = h;
  }

  // Uniform enough in [0, count); 0 for a count of 0.
  std::size_t Below(std::size_t count) {
    // splitmix64
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return count == 0 ? 0 : static_cast<std::size_t>(z % count);
  }

 private:
  // Players registered before salts were kept have none: their id stands in.
  static uint64_t Salt(const PlayerRecord& player) {
    if (player.drawSalt != 0) return player.drawSalt;
    uint64_t h = 0xCBF29CE484222325ull;
    for (unsigned char c : player.playerId) h = (h ^ c) * 0x100000001B3ull;
    return h;
  }

  uint64_t state_ = 0;
};
