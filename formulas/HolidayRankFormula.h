#pragma once
// The rank position a holiday event result reaches, which the client shows and the server
// awards badges by: among the rows whose currency minimum the result meets and whose
// percentile it reaches (smaller is better), the greatest position; -1 for none.
#include <cmath>
#include <span>

namespace HolidayRankFormula {

struct Row {
  int position = -1;
  float percentile = 1;
  int minCurrency = 0;
};

// Index into `rows` of the position reached, or -1. Equal positions keep the earlier row.
inline int HighestRow(std::span<const Row> rows, float percentile, int currency) {
  int best = -1;
  if (std::isnan(percentile)) return best;
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    const Row& row = rows[static_cast<size_t>(i)];
    if (row.minCurrency > currency || row.percentile < percentile) continue;
    if (best < 0 || row.position > rows[static_cast<size_t>(best)].position) best = i;
  }
  return best;
}

// The percentile of the player ranked `rank` (1 the best) of `count`: the share of players at
// or above that place.
inline float Percentile(int rank, int count) {
  return count > 0 ? static_cast<float>(rank) / static_cast<float>(count) : 1.0f;
}

}  // namespace HolidayRankFormula
