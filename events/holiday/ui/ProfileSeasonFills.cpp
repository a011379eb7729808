// The profile panel's season rank and badges (and a clan member row's badge), answered from the
// season ranking and badge models and drawn with the badge widgets.
#include "clan/ClanHooks.h"
#include "events/holiday/SeasonBadgeModel.h"
#include "events/holiday/SeasonRankingModel.h"
#include "events/holiday/ui/SeasonBadgeScreens.h"
#include "foundation/ZVTool.h"
#include "platform/core/GameObject.h"
#include "platform/net/Json.h"
#include "profile/ProfileSeasonHooks.h"

namespace {

// A record names its last season's position either as the position itself ("PositionIndex",
// a ranking row as the server keeps it) or as the percentile and currency it ended with (the
// own record's form); anything else is not ranked.
SeasonRankingInfo::PositionInfo PositionOf(const platform::Json& info) {
  SeasonRankingModel* ranking = SeasonRankingModel::instance();
  // Not ranked: the table's own row of position 0 where it has one.
  SeasonRankingInfo::PositionInfo none;
  none.PositionIndex = 0;
  none.RankLocName = "None";
  if (const SeasonRankingInfo::PositionInfo* unranked = ranking ? ranking->GetPositionInfo(0) : nullptr) {
    none = *unranked;
  }
  if (!ranking || !info.is_object()) return none;
  const SeasonRankingInfo::PositionInfo* row = nullptr;
  if (info.contains("PositionIndex")) {
    row = ranking->GetPositionInfo(ZVTool::GetValueOrDefault<int>("PositionIndex", info, 0));
  } else if (info.contains("previous_rank")) {
    row = ranking->GetPositionInfo(ZVTool::GetValueOrDefault<float>("previous_rank", info, 1.0f),
                                   ZVTool::GetValueOrDefault<int>("previous_currency", info, 0));
  }
  if (!row || row->PositionIndex < 0 || row->PositionIndex > ProfileSeasonHooks::kBadgeRanks) return none;
  return *row;
}

SeasonBadgeRank RankOf(int rank) {
  return rank >= 1 && rank <= ProfileSeasonHooks::kBadgeRanks ? static_cast<SeasonBadgeRank>(rank)
                                                             : SeasonBadgeRank::NonParticipant;
}

const bool kProfileSeasonFilled = [] {
  ProfileSeasonHooks& hooks = ProfileSeasonHooks::Get();
  hooks.lastSeasonRank = [](const platform::Json& info) {
    const SeasonRankingInfo::PositionInfo row = PositionOf(info);
    return ProfileSeasonHooks::Rank{row.PositionIndex, row.RankLocName};
  };
  hooks.badgeCount = [](const platform::Json& badges, int rank) {
    if (!badges.is_array() || RankOf(rank) == SeasonBadgeRank::NonParticipant) return 0;
    int count = 0;
    for (const Badge& badge : SeasonBadgeModel::ParseBadgeList(badges)) {
      if (badge.BadgeId == RankOf(rank)) ++count;
    }
    return count;
  };
  hooks.showBadge = [](platform::GameObject* holder, int rank) {
    if (!holder) return;
    SeasonBadgeDisplayScript* display = holder->GetComponentInChildren<SeasonBadgeDisplayScript>(true);
    if (!display) display = SeasonBadgeDisplayScript::Create(holder);
    if (display) display->Init(RankOf(rank));
  };
  hooks.openBadgeDetails = [](const platform::Json& info, const platform::Json& badges) {
    PanelFactory::CreateBadgeInfoPanel(PositionOf(info), SeasonBadgeModel::ParseBadgeList(badges));
  };
  // A clan member's row shows the badge of the position its record names.
  ClanHooks::Get().seasonRankIndex = [](const platform::Json& info) { return PositionOf(info).PositionIndex; };
  return true;
}();

}  // namespace
