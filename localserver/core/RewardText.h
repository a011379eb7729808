#pragma once
// What a reward text pays of one kind: "Diamonds:500;SeasonalRelics:3" pays 500 diamonds and 3
// seasonal relics. The server pays a season's result, and the inbox record that carries it,
// from the same text the device shows.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "localserver/core/DecimalNumber.h"

namespace RewardText {

// The sum of the `kind` pieces of `reward` (kind "Diamonds" reads "Diamonds:N"); pieces that are
// not a positive finite amount count nothing.
inline double AmountOf(std::string_view reward, std::string_view kind) {
  double total = 0;
  size_t start = 0;
  while (start <= reward.size()) {
    const size_t end = std::min(reward.find(';', start), reward.size());
    const std::string_view piece = reward.substr(start, end - start);
    if (piece.size() > kind.size() && piece.substr(0, kind.size()) == kind &&
        piece[kind.size()] == ':') {
      const auto value = DecimalNumber::Parse(piece.substr(kind.size() + 1));
      if (value && *value > 0 && std::isfinite(*value)) total += *value;
    }
    start = end + 1;
  }
  return total;
}

}  // namespace RewardText
