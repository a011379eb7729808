/*
 * Turns clan and chat-message JSON into objects and back, and keeps a clan's member list unique by
 * player code. There are two clan forms: the server's, read by the Clan constructor, and the saved
 * one, written by ToJson and read by FromJson, which hands the shared keys to that same
 * constructor. AddMember, ModifyMember, RemoveMember and SetMembers report to the ClanModel
 * instance if there is one, while loading from JSON fills the list without any report.
 */
#include "clan/Clan.h"

#include <algorithm>
#include <cctype>

#include "clan/ClanModel.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "server/ServerVarsModel.h"

namespace {

constexpr const char* kLog = "clan";

template <typename T>
T Get(const platform::Json& d, const char* key, T fallback) {
  return ZVTool::GetValueOrDefault<T>(key, d, std::move(fallback));
}

// Does nothing while no ClanModel exists. The member count hook runs on every call; the delegate
// fires only when changed is true.
void Notify(Clan& clan, bool changed) {
  if (ClanModel* model = ClanModel::instance()) {
    model->NumberOfClanMembersChanged(clan);
    // Listeners receive the model's own clan, or null when it has none, not the clan passed in,
    // which may be a different object.
    if (changed) model->ClanChangedDelegate.Invoke(model->myClan ? &*model->myClan : nullptr);
  }
}

void InvalidateMembers() {
  if (ClanModel* model = ClanModel::instance()) model->clanMemberCacheInvalid = true;
}

}  // namespace

// Accepts "ClanIcon12" or plain "12" and gives 12 if IsIcon knows it. Anything else gives 0: an
// empty rest, a non-digit, more than three digits or an unknown id.
int ClanIcons::Parse(std::string_view text) {
  std::string_view digits = text;
  if (digits.substr(0, 8) == "ClanIcon") digits.remove_prefix(8);
  // The length limit also keeps std::stoi below from throwing on a number too large for an int.
  if (digits.empty() || digits.size() > 3 ||
      !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); })) {
    return 0;
  }
  const int id = std::stoi(std::string(digits));
  return IsIcon(id) ? id : 0;
}

std::string GetClanRoleSprite(ClanRole role) {
  switch (role) {
    case ClanRole::Elder: return "<sprite name=knight>";
    case ClanRole::CoLeader: return "<sprite name=rank_captain>";
    case ClanRole::CoLeaderAdmin: return "<sprite name=master>";
    case ClanRole::Leader: return "<sprite name=leader>";
    default: return "";
  }
}

ClanRole ParseClanRole(std::string_view text) {
  // The empty check has to come first: all_of is true for an empty range, and std::stoi throws on
  // an empty string.
  if (!text.empty() && std::all_of(text.begin(), text.end(),
                                   [](unsigned char c) { return std::isdigit(c); })) {
    // Three or more digits become -1 without being converted, so "250" ends as Member just as "7"
    // does, while "3" is cast to the role with value 3.
    const int value = text.size() < 3 ? std::stoi(std::string(text)) : -1;
    return value >= 0 && value <= 4 ? static_cast<ClanRole>(value) : ClanRole::Member;
  }
  return ParseEnum<ClanRole>(text, !text.empty(), false, ClanRole::Member);
}

// ---- ClanMessage ----

void ClanMessage::SetInfoFromDict(const platform::Json& d, const std::string& myCode) {
  // The type may arrive as a number or as a name. A missing key, a null or any other JSON type
  // gives None, and so does a number outside -1 to 30.
  const platform::Json* type = d.is_object() && d.contains("message_type") ? &d["message_type"]
                                                                           : nullptr;
  if (!type || type->is_null()) {
    clanMessageType = ClanMessageType::None;
  } else if (type->is_number_integer()) {
    const int value = type->get<int>();
    clanMessageType = value >= -1 && value <= 30 ? static_cast<ClanMessageType>(value)
                                                 : ClanMessageType::None;
  } else if (type->is_string()) {
    // A name of no kind is logged and read as a plain chat line.
    clanMessageType =
        ParseEnum<ClanMessageType>(type->get<std::string>(), true, false, ClanMessageType::Message);
  } else {
    clanMessageType = ClanMessageType::None;
  }
  message = ZVTool::GetStringFromDict("message", &d, true);
  memberPlayerId = ZVTool::GetStringFromDict("player_from", &d, true);
  memberName = ZVTool::GetStringFromDict("name", &d, true);
  timeStamp = ZVTool::GetStringFromDict("timestamp", &d, true);
  // Without the empty check, a message with no sender would count as the player's own whenever
  // myCode is empty, as it is when from_json calls this.
  isMe = !myCode.empty() && memberPlayerId == myCode;
  role = ParseClanRole(Get<std::string>(d, "role", "Member"));
  avatarID = Get<std::string>(d, "current_avatar", "Avatar1");
  avatarIncrementCount = Get<int>(d, "current_avatar_achievement", 0);
  frameId = Get<std::string>(d, "avatar_frame_id", "None");
  id = Get<std::int64_t>(d, "id", 0);
  seasonRank = Get<float>(d, "previous_rank", 1.0f);
  seasonCurrency = Get<int>(d, "previous_currency", 0);
}

// Uses the keys SetInfoFromDict reads, so from_json can reuse that reader. Both enums are written
// as numbers, and isMe is stored because it cannot be worked out again without the player's code.
void to_json(platform::Json& j, const ClanMessage& m) {
  j = platform::Json{{"message_type", static_cast<int>(m.clanMessageType)},
                     {"message", m.message},
                     {"player_from", m.memberPlayerId},
                     {"name", m.memberName},
                     {"timestamp", m.timeStamp},
                     {"isMe", m.isMe},
                     {"role", static_cast<int>(m.role)},
                     {"current_avatar", m.avatarID},
                     {"current_avatar_achievement", m.avatarIncrementCount},
                     {"avatar_frame_id", m.frameId},
                     {"id", m.id},
                     {"previous_rank", m.seasonRank},
                     {"previous_currency", m.seasonCurrency}};
}

// The reset comes first, so input that is not an object leaves a default message rather than the
// old contents.
void from_json(const platform::Json& j, ClanMessage& m) {
  m = ClanMessage();
  if (!j.is_object()) return;
  m.SetInfoFromDict(j, "");
  // Role and isMe are read again after SetInfoFromDict, because the saved role is a number and the
  // empty code made isMe false. Going through text applies ParseClanRole's 0 to 4 check, so a
  // saved 9 becomes Member.
  m.role = ParseClanRole(std::to_string(Get<int>(j, "role", 0)));
  m.isMe = Get<bool>(j, "isMe", false);
}

// ---- Clan ----

DateTime Clan::DefaultRaidEntryCountResetTime() {
  const DateTime now = ZVTime::currentTimeUTC();
  const DateTime midnight = now.Date();
  // DayOfWeek: Sunday 0; on a Sunday the next one.
  const int today = static_cast<int>(midnight.GetDayOfWeek());
  // The result is 00:00:01 UTC on the coming Sunday: Wednesday (3) adds 4 days, Saturday (6) adds
  // 1, and Sunday adds 7, so the time always lies ahead of now.
  const int days = today == 0 ? 7 : 7 - today;
  return midnight.AddDays(days).AddSeconds(1);
}

Clan::Clan() : raidEntriesResetTime(DefaultRaidEntryCountResetTime()) {
  raidEntriesAvailable = ServerVarsModel::raidMaxInitializationsPerWeek;
  raidEntriesPerWeek = raidEntriesAvailable;
}

// Delegating to the default constructor first means that input which is not an object still yields
// a usable clan with the weekly raid entries and reset time filled in.
Clan::Clan(const platform::Json& d) : Clan() {
  if (!d.is_object()) return;
  clanCode = Get<std::string>(d, "clan_code", "");
  name = Get<std::string>(d, "name", "");
  canNameChangeAt = Get<DateTime>(d, "allow_name_update_at", canNameChangeAt);
  description = Get<std::string>(d, "description", "");
  rank = Get<int>(d, "rank", 0);
  countryCode = Get<std::string>(d, "country_code", "");
  isPrivateClan = Get<bool>(d, "private", false);
  SetHighestRaid(Get<std::string>(d, "highest_raid_difficulty", ""));
  // "clan_password" wins over "password". With neither key passCode stays unset, which ToJson
  // keeps by leaving the key out.
  if (d.contains("clan_password")) {
    passCode = Get<std::string>(d, "clan_password", "");
  } else if (d.contains("password")) {
    passCode = Get<std::string>(d, "password", "");
  }
  stageRequirement = Get<int>(d, "min_stage", 0);
  raidLevelRequirement = Get<int>(d, "min_player_raid_level", 0);
  _memberCount = Get<int>(d, "members_count", 0);
  leaderName = Get<std::string>(d, "leader_name", "");
  const int icon = Get<int>(d, "clan_icon", 1);
  clanIconID = ClanIcons::IsIcon(icon) ? icon : 1;
  autoKickDays = Get<float>(d, "auto_kick_days", 0.0f);
  AutoRaidEnabled = Get<bool>(d, "auto_raid_enabled", true);
  // This is the server's key for the list; the saved form uses "members", which FromJson reads.
  if (auto it = d.find("clanMembers"); it != d.end() && it->is_array()) {
    for (const platform::Json& entry : *it) {
      ClanMember member;
      member.SetMemberData(entry);
      // The table is keyed by code: a repeat replaces the earlier entry in its place, an
      // entry without a code is dropped.
      if (member.playerID.empty()) continue;
      if (ClanMember* existing = GetMember(member.playerID)) {
        *existing = member;
      } else {
        members_.push_back(std::move(member));
      }
    }
  }
  raidTickets = Get<int>(d, "clan_raid_tickets", 0);
  raidTicketsPerWeek = Get<int>(d, "weekly_ticket_contributions", 0);
  HolidayCurrency = Get<int>(d, "clan_holiday_contribution", 0);
  raidEntriesCount = Get<int>(d, "raid_count_this_week", 0);
  raidEntriesAvailable =
      Get<int>(d, "raids_left_this_week", ServerVarsModel::raidMaxInitializationsPerWeek);
  // Needs the two fields above already read, since its fallback is their sum: 3 left and 2 used
  // give 5 per week.
  raidEntriesPerWeek =
      Get<int>(d, "raid_max_initiations_per_week", raidEntriesAvailable + raidEntriesCount);
  raidEntriesResetTime =
      Get<DateTime>(d, "raid_count_reset_time", DefaultRaidEntryCountResetTime());
  Tags = ClanTagServerToClient(d.contains("tags") ? &d["tags"] : nullptr);
  const platform::Json rankings = Get<platform::Json>(d, "rankings", platform::Json::object());
  GlobalRanking = Get<int>(rankings, "rank", 0);
  leaderboardHighestTier = Get<int>(rankings, "tier", 0);
  leaderboardHighestLevel = Get<int>(rankings, "level", 0);
}

// Once members are loaded their number counts, capped at clanMaxMembers but never below a cap of
// 1: 52 loaded with a cap of 50 gives 50. With an empty list the stored count from "members_count"
// is returned.
int Clan::MemberCount() const {
  if (!members_.empty()) {
    return std::min(static_cast<int>(members_.size()), std::max(1, ServerVarsModel::clanMaxMembers));
  }
  return _memberCount;
}

// A linear search; an empty code matches nobody. The pointer leads into members_, so adding or
// removing members can invalidate it.
const ClanMember* Clan::GetMember(const std::string& playerCode) const {
  if (playerCode.empty()) return nullptr;
  for (const ClanMember& m : members_) {
    if (m.playerID == playerCode) return &m;
  }
  return nullptr;
}

ClanMember* Clan::GetMember(const std::string& playerCode) {
  // Shares the const search. Casting const away is allowed here because this overload only runs on
  // a non-const Clan.
  return const_cast<ClanMember*>(std::as_const(*this).GetMember(playerCode));
}

// Returns either MemberCount() codes or none at all. Members with a score of -1 or lower are
// passed over and their slots padded: if one of three is left out, the last code found appears
// twice.
std::vector<std::string> Clan::GetAllClanMembers() const {
  std::vector<std::string> result;
  const int slots = MemberCount();
  for (int slot = 0; slot < slots; ++slot) {
    const ClanMember* pick = nullptr;
    // The scan does not stop at a match, so the last eligible entry not yet taken fills the slot:
    // A, B, C come out as C, B, A.
    for (const ClanMember& m : members_) {
      if (m.score > -1 && !m.playerID.empty() &&
          std::find(result.begin(), result.end(), m.playerID) == result.end()) {
        pick = &m;
      }
    }
    // No member left: the previous slot again, so no slot ever names nobody.
    if (!pick) {
      // Reached on the first slot when nobody is eligible, or when only the stored count is known
      // and the list is empty.
      if (result.empty()) break;
      result.push_back(result.back());
    } else {
      result.push_back(pick->playerID);
    }
  }
  return result;
}

bool Clan::CanNameChange() const {
  return ZVTime::currentTimeUTC() >= canNameChangeAt;
}

// Counts entries of the argument, so a tag listed twice there counts twice if the clan has it.
int Clan::GetClanTagMatchCount(const std::vector<ClanTag>& tags) const {
  int count = 0;
  for (ClanTag tag : tags) {
    if (std::find(Tags.begin(), Tags.end(), tag) != Tags.end()) ++count;
  }
  return count;
}

void Clan::AddMember(const ClanMember& member) {
  // An empty or already listed code leaves the clan untouched and reports nothing.
  if (member.playerID.empty() || GetMember(member.playerID)) return;
  members_.push_back(member);
  Notify(*this, false);
}

void Clan::ModifyMember(const ClanMember& member) {
  // An unknown code is not added, yet the cache is still marked invalid and the count hook still
  // runs.
  if (ClanMember* existing = GetMember(member.playerID)) *existing = member;
  InvalidateMembers();
  Notify(*this, false);
}

void Clan::RemoveMember(const std::string& playerCode) {
  members_.erase(std::remove_if(members_.begin(), members_.end(),
                                [&](const ClanMember& m) { return m.playerID == playerCode; }),
                 members_.end());
  InvalidateMembers();
  Notify(*this, true);
}

// Replaces the whole list and reports once at the end. For a repeated code the first entry stays,
// unlike in the JSON constructor, where the last one replaces it.
void Clan::SetMembers(std::vector<ClanMember> members) {
  members_.clear();
  for (ClanMember& m : members) {
    if (!m.playerID.empty() && !GetMember(m.playerID)) members_.push_back(std::move(m));
  }
  Notify(*this, true);
}

// Sets one category's look, creating the category if needed. An unknown player, or equipment that
// is not a JSON object, is ignored, and the model is not told of the change.
void Clan::ModifyEquipment(const std::string& playerCode, const std::string& category,
                           const std::string& look) {
  ClanMember* member = GetMember(playerCode);
  if (!member || !member->equipment.is_object()) return;
  member->equipment[category] = look;
}

// Reads "tier.level": "4.12" gives tier 4, level 12. An empty string resets both to 0, while
// unreadable text is logged and leaves the old values.
void Clan::SetHighestRaid(const std::string& combined) {
  if (combined.empty()) {
    highestRaidTier = highestRaidLevel = 0;
    return;
  }
  const size_t dot = combined.find('.');
  auto number = [](std::string_view s) -> std::optional<int> {
    // Six digits at most keeps std::stoi within int range. A second dot also fails here, since the
    // level part would then contain a non-digit.
    if (s.empty() || s.size() > 6 ||
        !std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); })) {
      return std::nullopt;
    }
    return std::stoi(std::string(s));
  };
  std::optional<int> tier, level;
  if (dot != std::string::npos) {
    tier = number(std::string_view(combined).substr(0, dot));
    level = number(std::string_view(combined).substr(dot + 1));
  }
  // Both halves are checked before either field is written, so tier and level never come from
  // different strings.
  if (!tier || !level) {
    platform::LogWarning(kLog, "Could not read the raid tier and level \"" + combined + "\"");
    return;
  }
  highestRaidTier = *tier;
  highestRaidLevel = *level;
}

// Keeps the server's order and skips items that are not strings, names that parse to None, and
// repeats. Null or a non-array gives an empty list.
std::vector<ClanTag> Clan::ClanTagServerToClient(const platform::Json* list) {
  std::vector<ClanTag> tags;
  if (!list || !list->is_array()) return tags;
  for (const platform::Json& item : *list) {
    if (!item.is_string()) continue;
    const ClanTag tag = ParseEnum<ClanTag>(item.get<std::string>(), true, true, ClanTag::None);
    if (tag != ClanTag::None && std::find(tags.begin(), tags.end(), tag) == tags.end()) {
      tags.push_back(tag);
    }
  }
  return tags;
}

std::vector<std::string> Clan::ClanTagClientToServer(const std::vector<ClanTag>& tags) {
  std::vector<std::string> names;
  for (ClanTag tag : tags) {
    std::string name(EnumName(tag));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    names.push_back(name);
  }
  return names;
}

// Positive when l ranks higher, negative when r does, 0 when equal; level matters only between
// equal tiers. A negative leaderboard tier or level is replaced by the highest raid's, each on its
// own: tier -1 with a highest raid tier of 4 compares as 4.
int Clan::Compare(const Clan& l, const Clan& r) {
  auto tier = [](const Clan& c) {
    return c.leaderboardHighestTier < 0 ? c.highestRaidTier : c.leaderboardHighestTier;
  };
  auto level = [](const Clan& c) {
    return c.leaderboardHighestLevel < 0 ? c.highestRaidLevel : c.leaderboardHighestLevel;
  };
  if (tier(l) != tier(r)) return tier(l) - tier(r);
  return level(l) - level(r);
}

// Writes the saved form. Keys shared with the server must keep their names, because FromJson
// passes them to the constructor; the dates as ticks, "members" and "looks" are what FromJson
// reads itself.
platform::Json Clan::ToJson() const {
  platform::Json j = platform::Json::object();
  j["clan_code"] = clanCode;
  j["clan_icon"] = clanIconID;
  j["name"] = name;
  j["allow_name_update_at"] = canNameChangeAt.Ticks();
  j["description"] = description;
  j["rank"] = rank;
  // The stored count is saved, not MemberCount(), which may come from the list.
  j["members_count"] = _memberCount;
  j["leader_name"] = leaderName;
  j["country_code"] = countryCode;
  j["private"] = isPrivateClan;
  if (passCode) j["clan_password"] = *passCode;
  j["min_stage"] = stageRequirement;
  j["min_player_raid_level"] = raidLevelRequirement;
  j["auto_kick_days"] = autoKickDays;
  j["auto_raid_enabled"] = AutoRaidEnabled;
  j["clan_raid_tickets"] = raidTickets;
  j["weekly_ticket_contributions"] = raidTicketsPerWeek;
  j["raids_left_this_week"] = raidEntriesAvailable;
  j["raid_max_initiations_per_week"] = raidEntriesPerWeek;
  j["raid_count_this_week"] = raidEntriesCount;
  j["raid_count_reset_time"] = raidEntriesResetTime.Ticks();
  j["tags"] = ClanTagClientToServer(Tags);
  j["highest_raid_difficulty"] = std::to_string(highestRaidTier) + "." + std::to_string(highestRaidLevel);
  j["clan_holiday_contribution"] = HolidayCurrency;
  j["rankings"] = platform::Json{{"rank", GlobalRanking},
                                 {"tier", leaderboardHighestTier},
                                 {"level", leaderboardHighestLevel}};
  platform::Json members = platform::Json::array();
  for (const ClanMember& m : members_) members.push_back(m);
  j["members"] = std::move(members);
  j["looks"] = looks_;
  return j;
}

Clan Clan::FromJson(const platform::Json& j) {
  if (!j.is_object()) return Clan(j);
  // The saved form keeps its two dates as ticks, which the server form's reader would refuse
  // (and log) before they are read below.
  platform::Json serverForm = j;
  for (const char* key : {"allow_name_update_at", "raid_count_reset_time"}) {
    if (auto t = serverForm.find(key); t != serverForm.end() && t->is_number_integer()) serverForm.erase(t);
  }
  Clan clan(serverForm);
  // The constructor left its default here, since the key was erased; the saved ticks now replace
  // it.
  if (auto t = j.find("allow_name_update_at"); t != j.end() && t->is_number_integer()) {
    clan.canNameChangeAt = DateTime(t->get<std::int64_t>());
  }
  if (auto t = j.find("raid_count_reset_time"); t != j.end() && t->is_number_integer()) {
    clan.raidEntriesResetTime = DateTime(t->get<std::int64_t>());
  }
  if (auto m = j.find("members"); m != j.end() && m->is_array()) {
    for (const platform::Json& entry : *m) {
      ClanMember member = entry.get<ClanMember>();
      // Entries without a code are dropped, and for a repeated code the first one stays.
      if (!member.playerID.empty() && !clan.GetMember(member.playerID)) {
        clan.members_.push_back(std::move(member));
      }
    }
  }
  if (auto l = j.find("looks"); l != j.end() && l->is_array()) {
    for (const platform::Json& id : *l) {
      if (id.is_string()) clan.looks_.push_back(id.get<std::string>());
    }
  }
  return clan;
}
