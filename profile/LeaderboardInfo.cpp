/*
 * Turns one row of a leaderboard reply into a player or clan record. The base constructor runs
 * first and reads the shared fields; the derived one then fills Id from its own key. The two
 * ownership checks compare that Id with the account's support code or with the code of the
 * player's clan.
 */
#include "profile/LeaderboardInfo.h"

#include "clan/ClanModel.h"
#include "foundation/ZVTool.h"
#include "profile/ProfileAccountHooks.h"

namespace {

std::string Text(const platform::Json& dict, const char* key) {
  return ZVTool::GetValueOrDefault<std::string>(key, dict, std::string());
}

int Int(const platform::Json& dict, const char* key, int fallback) {
  return ZVTool::GetValueOrDefault<int>(key, dict, fallback);
}

}  // namespace

LeaderboardInfo::LeaderboardInfo(const platform::Json& dict)
    : Name(Text(dict, "name")),
      Stage(Int(dict, "stage", 0)),
      Score(Int(dict, "score", 0)),
      Rank(Int(dict, "rank", 1)),
      CountryCode(Text(dict, "country_code")) {}

PlayerLeaderboardInfo::PlayerLeaderboardInfo(const platform::Json& dict) : LeaderboardInfo(dict) {
  Id = Text(dict, "player_code");
  PlayerTitle = Int(dict, "current_title", 0);
  Avatar = ParseEnum<AvatarID>(Text(dict, "current_avatar"), false, false, AvatarID::None);
  // A parsed value that has no name in the enum is replaced by None too, so an unnamed number does
  // not stay in the record.
  if (EnumName(Avatar).empty()) Avatar = AvatarID::None;
  AvatarIncrementCount = Int(dict, "current_avatar_achievement", 0);
  Frame = ParseEnum<AvatarFrameId>(Text(dict, "avatar_frame_id"), false, false, AvatarFrameId::None);
  if (EnumName(Frame).empty()) Frame = AvatarFrameId::None;
}

bool PlayerLeaderboardInfo::IsPlayerAccount() const {
  // Two empty codes are no match: a row without a code is nobody's own.
  return !Id.empty() && Id == ProfileAccountHooks::Get().supportCode();
}

ClanLeaderboardInfo::ClanLeaderboardInfo(const platform::Json& dict) : LeaderboardInfo(dict) {
  Id = Text(dict, "clan_code");
  const std::string iconText = Text(dict, "icon");
  // A missing or empty icon keeps the default "None" instead of overwriting it with an empty name.
  if (!iconText.empty()) icon = iconText;
}

bool ClanLeaderboardInfo::IsPlayerClan() const {
  ClanModel* clans = ClanModel::instance();
  // Without a model or a clan there is nothing to compare, and the empty test keeps a row without
  // a code from matching a clan whose code is empty.
  return clans && clans->myClan && !Id.empty() && clans->myClan->clanCode == Id;
}
