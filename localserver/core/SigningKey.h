#pragma once
// The request signature key: three characters of the lower-cased advertising id, picked at fixed
// positions. Must match what the game client picks, so the positions are a setting.
#include <array>
#include <string>
#include <string_view>

struct SigningKey {
  // Positions counted from the start; an id of three characters uses all of them.
  static constexpr std::array<int, 3> kDefaultPositions = {2, 0, 1};

  // The key bytes for an advertising id; ids of two characters or fewer give an empty key.
  static std::string FromAdId(std::string_view adId,
                              const std::array<int, 3>& positions = kDefaultPositions);
};
