#pragma once
// A level's raid as "/raid/preview" shows it before the start: the area bonuses, the ticket
// boost, the lords with their blueprints in the order they come, and when the server draws the
// next raid. A reply of the wrong shape gives an empty preview (logged).
#include <map>
#include <vector>

#include "foundation/DateTime.h"
#include "platform/net/Json.h"
#include "raid/ClanRaidModel.h"
#include "raid/RaidBonusInfo.h"
#include "raid/RaidEnemyTypes.h"

struct ClanRaidPreview {
  std::vector<RaidBonusInfo> areaBonuses;
  std::vector<RaidBonusInfo> ticketBoostBonuses;
  RaidMode mode = RaidMode::Stockpile;
  std::map<RaidEnemy, platform::Json> blueprints;
  std::vector<RaidEnemy> sequence;
  DateTime nextRaidSeedTime;

  static ClanRaidPreview FromDict(const platform::Json& reply);
};
