/*
 * Collects characters in position order: "abc" with {2, 0, 1} gives "cab"; a position outside the
 * id gives an empty key.
 */
#include "localserver/core/SigningKey.h"

std::string SigningKey::FromAdId(std::string_view adId, const std::array<int, 3>& positions) {
  if (adId.size() <= 2) return "";
  std::string key;
  for (int position : positions) {
    if (position < 0 || static_cast<size_t>(position) >= adId.size()) return "";
    key.push_back(adId[static_cast<size_t>(position)]);
  }
  return key;
}
