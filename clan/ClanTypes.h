#pragma once
// The clan enumerations shared by the clan screens, the raid screens, tournaments and profiles.
// Member names are the keys of server messages and sprites.
#include <string>
#include <string_view>

#include "foundation/EnumNames.h"

#define SKYREND_CLAN_ROLES(X) X(Member, 0) X(Elder, 1) X(CoLeader, 2) X(CoLeaderAdmin, 3) X(Leader, 4)
ZV_ENUM(ClanRole, SKYREND_CLAN_ROLES)

#define SKYREND_CLAN_TAGS(X)                                                               \
  X(None, 0) X(Relaxed, 1) X(Chatty, 2) X(Competitive, 3) X(Friendly, 4) X(Raiding, 5) \
  X(Expert, 6)
ZV_ENUM(ClanTag, SKYREND_CLAN_TAGS)

// clang-format off
#define SKYREND_CLAN_MESSAGE_TYPES(X) \
  X(None, -1) X(Message, 0) X(Join, 1) X(Leave, 2) X(SystemMessage, 3) X(MakeItRain, 4) \
  X(LevelUp, 5) X(Promote, 6) X(Demote, 7) X(Kick, 8) X(DemoteInactive, 9) \
  X(KickInactive, 10) X(PromoteInactive, 11) X(ManualTeapot, 12) X(BuildShare, 13) \
  X(RaidInitiated, 14) X(RaidActive, 15) X(RaidCompleted, 16) X(RaidFailed, 17) \
  X(RaidClosed, 18) X(RaidAttackSummaryShare, 19) X(RaidRetired, 20) X(LeaderChanged, 21) \
  X(SeasonPassReward, 22) X(TournamentResultsShare, 23) X(RaidUpdateTarget, 24) \
  X(RaidCompletedBonus, 25) X(ATResultsShare, 26) X(ClanSticker, 27) \
  X(RaidRetiredManual, 28) X(EndOfSeasonRaidRetired, 29) X(UpdateName, 30)
// clang-format on
ZV_ENUM(ClanMessageType, SKYREND_CLAN_MESSAGE_TYPES)

namespace ClanIcons {
// `ClanIcon1` to `ClanIcon96` without 11; 0 is none.
inline bool IsIcon(int id) {
  return id >= 1 && id <= 96 && id != 11;
}
inline constexpr int kCount = 95;
// The icon's sprite name, "ClanIcon7"; empty for none or an unknown number.
inline std::string SpriteName(int id) {
  return IsIcon(id) ? "ClanIcon" + std::to_string(id) : std::string();
}
// The number of "ClanIcon<n>" or of a plain number; 0 when it names no icon.
int Parse(std::string_view text);
}  // namespace ClanIcons

// The role's badge, appended to role names; none for `Member` and unknown values.
std::string GetClanRoleSprite(ClanRole role);
// The role read from its member name or number; `Member` otherwise.
ClanRole ParseClanRole(std::string_view text);
