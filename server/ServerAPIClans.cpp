// Builders: clans.
#include <algorithm>
#include <cctype>

#include "server/ServerApiCall.h"
#include "server/ServerVarsModel.h"
#include "server/api/ClansAPI.h"

using Call = ServerApiCall;
using namespace ServerApiValues;

namespace {

// None becomes JSON null, while a list that is present but empty stays an empty list, so the two
// remain distinct in the request. ClanList does not use this helper and sends an empty array for
// none.
platform::Json Tags(const std::optional<std::vector<std::string>>& tags) {
  return tags ? NameList(*tags) : platform::Json(nullptr);
}

// True for none, for an empty string (all_of holds on an empty range) and for whitespace only. The
// lambda takes unsigned char because isspace is undefined for negative char values, which bytes of
// non-ASCII text can be.
bool IsBlank(const std::optional<std::string>& text) {
  return !text || std::all_of(text->begin(), text->end(),
                              [](unsigned char c) { return std::isspace(c) != 0; });
}

// The browsing and joining requests send the stage as text, so stage 1500 goes as "1500" and not
// as a number.
std::string StageText() {
  return std::to_string(BattleStage());
}

}  // namespace

// A paid call: besides SpendsDiamonds it adds the diamond counters and the current stage.
// `min_stage` is the requirement for members and is separate from the creator's own stage, which
// CurrentStage supplies.
void ServerAPI::ClanCreate(const std::string& name, const std::string& description, int stageReq,
                           int raidLevelReq, bool local, bool privateClan, int clanIconID,
                           float autoKickDays, bool autoRaidEnabled,
                           const std::optional<Names>& clanTags, Callback cb, Sender sender) {
  Call("/clan/create")
      .AccountIds()
      .SpendsDiamonds()
      .DiamondCounters()
      .CurrentStage()
      .Add("name", name)
      .Add("description", description)
      .Add("min_stage", stageReq)
      .Add("min_player_raid_level", raidLevelReq)
      .Add("local", local)
      .Add("private", privateClan)
      .Add("clan_icon", clanIconID)
      .Add("auto_kick_days", Number(autoKickDays))
      .Add("auto_raid_enabled", autoRaidEnabled)
      .Add("tags", Tags(clanTags))
      .Send(cb, sender);
}
// Sends the whole set of settings each time, so a caller changing one has to pass the present
// values of the others. The name is not among them; it goes through ClanNameChange, which spends
// diamonds.
void ServerAPI::ClanConfigure(const std::string& description, int stageReq, int raidLevelReq,
                              bool local, bool privateClan, bool refreshPassword, int clanIconID,
                              float autoKickDays, bool autoRaidEnabled,
                              const std::optional<Names>& clanTags, Callback cb, Sender sender) {
  Call("/clan/configure")
      .AccountIds()
      .Add("description", description)
      .Add("min_stage", stageReq)
      .Add("min_player_raid_level", raidLevelReq)
      .Add("local", local)
      .Add("private", privateClan)
      .Add("change_password", refreshPassword)
      .Add("clan_icon", clanIconID)
      .Add("auto_kick_days", Number(autoKickDays))
      .Add("auto_raid_enabled", autoRaidEnabled)
      .Add("tags", Tags(clanTags))
      .Send(cb, sender);
}
void ServerAPI::ClanNameChange(const std::string& newName, Callback cb, Sender sender) {
  Call("/clan/update_name")
      .AccountIds()
      .SpendsDiamonds()
      .Add("clan_name", newName)
      .Send(cb, sender);
}
// `tags` and `member_count_min` are always sent, even as an empty array and 0, while the remaining
// filters appear only when set.
void ServerAPI::ClanList(Callback cb, Sender sender, const std::optional<Names>& clanTags,
                         int minMembers, int tier, int level, const OptText& countryCode) {
  Call call("/clan/list");
  call.AccountIds()
      .Add("stage", StageText())
      .Add("tags", clanTags ? NameList(*clanTags) : platform::Json::array())
      .Add("member_count_min", minMembers);
  // Zero means no filter, so the key is omitted. Tier 3 with level 0 sends `min_raid_tier` 3 and
  // no `min_raid_level`.
  if (tier != 0) call.Add("min_raid_tier", tier);
  if (level != 0) call.Add("min_raid_level", level);
  // The blank check also guards the dereference, since it is true for none. The text itself is
  // sent untrimmed.
  if (!IsBlank(countryCode)) call.Add("country_code_only", *countryCode);
  call.Send(cb, sender);
}
void ServerAPI::ClanInfo(const std::string& clanCode, Callback cb, Sender sender) {
  // Waits for the player id and token before building the request. The tag is the same for every
  // clan code, so asking for clan A and then clan B while still waiting replaces the first wait,
  // and A's callback never runs. The lambda copies its values because the references passed in may
  // be gone by the time it runs.
  WaitForCredentials(
      [clanCode, cb, sender] {
        Call("/clan/info").AccountIds().Add("clan_code", clanCode).Send(cb, sender);
      },
      "ClanInfo");
}
// Uses the endpoint of ClanInfo but does not wait for credentials, so they should be known before
// it is called. It also goes through the cache, which ClanInfo does not.
void ServerAPI::MyClanInfoCached(const std::string& myClanCode, Callback cb, bool forced,
                                 Sender sender) {
  Call("/clan/info")
      .Cache(ServerVarsModel::clanInfoMyClanCacheExpiryTimeInSeconds, forced)
      .AccountIds()
      .Add("clan_code", myClanCode)
      .Send(cb, sender);
}
void ServerAPI::ClanJoin(const std::string& clanCode, const OptText& password, bool fromBrowsing,
                         Callback cb, Sender sender) {
  Call call("/clan/join");
  call.AccountIds()
      .Add("clan_code", clanCode)
      .Add("stage", StageText())
      .Add("via_search", fromBrowsing);
  // An empty password counts as none, so the key is absent in both cases.
  if (password && !password->empty()) call.Add("password", *password);
  call.Send(cb, sender);
}
void ServerAPI::ClanLeave(Callback cb, Sender sender) {
  Call("/clan/leave").AccountIds().Send(cb, sender);
}
// The support code travels under the key `player_code`, here and in the promote, demote and info
// builders.
void ServerAPI::ClanKickMember(const std::string& supportCode, Callback cb, Sender sender) {
  Call("/clan/member/kick").AccountIds().Add("player_code", supportCode).Send(cb, sender);
}
void ServerAPI::ClanPromoteMember(const std::string& supportCode, Callback cb, Sender sender) {
  Call("/clan/member/promote").AccountIds().Add("player_code", supportCode).Send(cb, sender);
}
void ServerAPI::ClanDemoteMember(const std::string& supportCode, Callback cb, Sender sender) {
  Call("/clan/member/demote").AccountIds().Add("player_code", supportCode).Send(cb, sender);
}
void ServerAPI::ClanMemberInfo(const std::string& supportCode, Callback cb, Sender sender) {
  Call("/clan/member/info").AccountIds().Add("player_code", supportCode).Send(cb, sender);
}
void ServerAPI::ClanMembers(Callback cb, bool forced, Sender sender) {
  Call("/clan/member/list")
      .Cache(ServerVarsModel::clanMemberListCacheExpiryTimeInSeconds, forced)
      .AccountIds()
      .Send(cb, sender);
}
void ServerAPI::ClanEquipmentList(Callback cb, Sender sender) {
  Call("/clan/member/equipment").AccountIds().Send(cb, sender);
}
void ServerAPI::ClanMembersByCode(const std::string& clanCode, Callback cb, Sender sender) {
  Call("/clan/member/list_by_code").AccountIds().Add("clan_code", clanCode).Send(cb, sender);
}
void ServerAPI::ClanBoard(long long lastMessageId, Callback cb, Sender sender) {
  Call call("/clan/forum/board");
  call.AccountIds();
  // Only a positive id is sent; 0 or a negative one leaves the key out. With 41 the request
  // carries `last_message_id` 41, with 0 just the account ids.
  if (lastMessageId > 0) call.Add("last_message_id", lastMessageId);
  call.Send(cb, sender);
}
void ServerAPI::ClanCheckInCollect(Callback cb, Sender sender) {
  Call("/clan/collect_check_in").AccountIds().Send(cb, sender);
}
// The three leaderboards have separate endpoints and separate expiry variables, so each one's
// cache time can be tuned without touching the others.
void ServerAPI::ClanLeaderboard(Callback cb, bool forced, Sender sender) {
  Call("/clan/leaderboard")
      .Cache(ServerVarsModel::clanLeaderboardCacheExpiryTimeInSeconds, forced)
      .AccountIds()
      .Send(cb, sender);
}
void ServerAPI::ClanMasterTierLeaderboard(Callback cb, bool forced, Sender sender) {
  Call("/clan/leaderboard/master_tier")
      .Cache(ServerVarsModel::clanMasterTierCacheExpiryTimeInSeconds, forced)
      .AccountIds()
      .Send(cb, sender);
}
void ServerAPI::ClanLastSeasonLeaderboard(Callback cb, bool forced, Sender sender) {
  Call("/clan/leaderboard/last_master_tier")
      .Cache(ServerVarsModel::clanLastSeasonCacheExpiryTimeInSeconds, forced)
      .AccountIds()
      .Send(cb, sender);
}
void ServerAPI::ClanPostMessage(const std::string& message, long long lastMessageId,
                                const std::string& messageType, Callback cb, Sender sender) {
  Call call("/clan/forum/post_message");
  call.AccountIds().Add("message", message).Add("message_type", messageType);
  // Follows the same rule as ClanBoard: without a positive id the message is posted with no
  // `last_message_id`.
  if (lastMessageId > 0) call.Add("last_message_id", lastMessageId);
  call.Send(cb, sender);
}
void ServerAPI::ClanPostRumourMessage(Callback cb, Sender sender) {
  Call("/clan/forum/post_rumour").AccountIds().Send(cb, sender);
}
void ServerAPI::DungeonContributions(Callback cb, Sender sender) {
  Call("/dungeon/contributions").AccountIds().Send(cb, sender);
}
void ServerAPI::DungeonContribute(int contribution, bool useDiamonds, Callback cb, Sender sender) {
  Call call("/dungeon/contribute");
  call.AccountIds().Add("contribution", contribution).Add("use_diamonds", useDiamonds);
  // The diamond data joins the request only when diamonds pay for the contribution, while the
  // `use_diamonds` flag is sent either way. A contribution of 2 without diamonds therefore carries
  // the flag as false and no counters.
  if (useDiamonds) call.SpendsDiamonds().DiamondCounters();
  call.Send(cb, sender);
}
