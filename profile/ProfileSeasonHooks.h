#pragma once
// What the profile panel shows of the holiday seasons: the last season's rank with its badge
// and the badges a player holds. The seasons sit above the profiles and fill these slots; empty,
// a profile shows no rank and counts no badge.
#include <functional>
#include <string>

#include "foundation/HookSlots.h"
#include "platform/net/JsonFwd.h"

namespace platform {
class GameObject;
}

struct ProfileSeasonHooks : HookSlots<ProfileSeasonHooks> {
  // A rank position of the last season: 0 is not ranked, 1 to 4 the badge ranks.
  struct Rank {
    int positionIndex = 0;
    std::string rankLocName = "None";
  };
  // The badge ranks the panel counts, lowest first (Bronze to Platinum).
  static constexpr int kBadgeRanks = 4;

  // The rank a record's "seasonRankPosInfo" names.
  SKYREND_SLOT(events, lastSeasonRank, std::function<Rank(const platform::Json& seasonRankPosInfo)>) =
      [](const platform::Json&) { return Rank{}; };
  // How many of a record's badges are of the rank (1 to kBadgeRanks).
  SKYREND_SLOT(events, badgeCount, std::function<int(const platform::Json& badges, int rank)>) =
      [](const platform::Json&, int) { return 0; };
  // Puts the badge picture of a rank under `holder` and shows that rank; a second call on the
  // same holder changes the rank it shows.
  SKYREND_SLOT(events, showBadge, std::function<void(platform::GameObject* holder, int rank)>) =
      [](platform::GameObject*, int) {};
  // The list of a player's season badges under the last season's rank.
  SKYREND_SLOT(events, openBadgeDetails,
               std::function<void(const platform::Json& seasonRankPosInfo, const platform::Json& badges)>) =
      [](const platform::Json&, const platform::Json&) {};
};
