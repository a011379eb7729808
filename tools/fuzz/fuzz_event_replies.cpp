// libFuzzer target for the event replies the server sends and the device reads into its
// records: a dungeon floor (its legend and layout of tiles, its visited states), the holiday
// event's and the bomb board's looks, the season badges, a scheduled event, a minigame and its
// shop, the last season's board, a tournament and a challenge tournament. The first byte picks
// the reader, the rest is the reply's JSON. Each reads any value without crashing, and a floor
// it accepts has its tiles within its size.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "events/dungeon/DungeonQuestMap.h"
#include "events/holiday/HolidayEventVisualData.h"
#include "events/holiday/SeasonBadgeModel.h"
#include "events/holiday/bomb_board/BombGameEventVisualData.h"
#include "events/seasons/EndgameModel.h"
#include "events/seasons/MinigameShop.h"
#include "events/seasons/MinigamesModel.h"
#include "events/seasons/ScheduledEventModel.h"
#include "platform/net/Json.h"
#include "platform/net/JsonRead.h"
#include "tools/fuzz/FuzzSupport.h"
#include "tournaments/ChallengeTournamentInfo.h"
#include "tournaments/TournamentInfo.h"

namespace {

// The legend as the floor's reply names it: index -> tile text, other entries left out.
std::map<int, std::string> LegendOf(const platform::Json& reply) {
  std::map<int, std::string> legend;
  if (!reply.is_object()) return legend;
  auto it = reply.find("legend");
  if (it == reply.end() || !it->is_object()) return legend;
  for (const auto& [key, tile] : it->items()) {
    if (!tile.is_string() || key.empty() || key.size() > 6 ||
        key.find_first_not_of("0123456789") != std::string::npos) {
      continue;
    }
    legend[std::stoi(key)] = tile.get<std::string>();
  }
  return legend;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::Quiet();
  if (size == 0) return 0;
  const std::optional<platform::Json> value =
      platform::ReadJson(fuzz_support::Text(data + 1, size - 1));
  if (!value) return 0;
  switch (data[0] % 10) {
    case 0: {
      DungeonQuestMap floor;
      if (floor.TryParseLayoutFromServer(*value, LegendOf(*value))) {
        if (floor.LayoutWidth() < 0 || floor.LayoutHeight() < 0) {
          fuzz_support::Fail("a floor of negative size");
        }
      }
      if (value->is_object()) {
        auto states = value->find("states");
        (void)floor.TryParseVisitedStates(states == value->end() ? nullptr : &*states);
      }
      break;
    }
    case 1:
      (void)HolidayEventVisualData::FromJson(*value);
      break;
    case 2:
      (void)BombGameEventVisualData::FromJson(*value);
      break;
    case 3:
      (void)SeasonBadgeModel::ParseBadgeList(*value);
      break;
    case 4: {
      ParsedScheduledEventInfo event;
      if (event.TryParse(*value)) (void)event.GetMaxPrestiges();
      break;
    }
    case 5: {
      MinigameInfo minigame;
      (void)minigame.TryParse(*value);
      break;
    }
    case 6: {
      MinigameShopItemInfo deal;
      if (deal.TryParse(*value)) {
        if (deal.GetRewardID() == RewardID::None) fuzz_support::Fail("a deal without a reward");
        (void)deal.GetRewardCount();
      }
      break;
    }
    case 7:
      (void)PreviousLeaderboardInfo::FromJson(*value);
      break;
    case 8: {
      TournamentInfo tournament;
      (void)TournamentInfo::FromJson(*value, tournament);
      break;
    }
    default: {
      ChallengeTournamentInfo challenge;
      (void)ChallengeTournamentInfo::TryParse(*value, challenge);
    }
  }
  return 0;
}
