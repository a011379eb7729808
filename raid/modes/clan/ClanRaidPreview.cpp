/*
 * Builds the preview from a parsed reply, testing its sections one by one, so that missing lords
 * do not stop the bonuses or the next raid's time from being read. The lords pass through
 * ClanRaidModel's parser into a temporary RaidData, and only its blueprints and sequence are kept.
 */
#include "raid/modes/clan/ClanRaidPreview.h"

#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"

ClanRaidPreview ClanRaidPreview::FromDict(const platform::Json& reply) {
  ClanRaidPreview preview;
  if (!reply.is_object()) {
    platform::LogError("raid", "The raid preview reply is not a dictionary");
    return preview;
  }
  // Needs a name because `clan` may refer to it until the function ends.
  const platform::Json empty = platform::Json::object();
  const platform::Json& clan =
      reply.contains("clan_raid") && reply["clan_raid"].is_object() ? reply["clan_raid"] : empty;
  preview.areaBonuses =
      RaidBonusInfo::ListFromJson(clan.contains("bonuses") ? &clan["bonuses"] : nullptr);
  if (clan.contains("boost_bonus") && clan["boost_bonus"].is_object() &&
      !clan["boost_bonus"].empty())
    preview.ticketBoostBonuses.push_back(RaidBonusInfo::FromDict(clan["boost_bonus"]));
  // A missing ticket count reads as 0 and so means Stockpile.
  preview.mode = ZVTool::GetValueOrDefault<int>("boost_tickets", clan, 0) > 0
                     ? RaidMode::TeamAssault
                     : RaidMode::Stockpile;
  if (reply.contains("gorak_lords") && reply["gorak_lords"].is_object()) {
    RaidData data(RaidType::Clan, GlobalRaidPhase::None);
    ClanRaidModel::ParseGorakLordsIntoRaidData(reply["gorak_lords"], data);
    preview.blueprints = data.Blueprints;
    preview.sequence = *data.Sequence;
  }
  preview.nextRaidSeedTime =
      ZVTool::GetValueOrDefault<DateTime>("raid_info_expire_at", reply, DateTime());
  return preview;
}
