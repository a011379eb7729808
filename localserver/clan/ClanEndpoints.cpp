// Clans shared between players: creating, finding and joining one, the roles, the chat board,
// the daily check-in, the leaderboards and the clan ship's shared crates. Every change is one
// transaction over the clan tables; roles, the member cap, the stage rule, the kick cool-down
// and the password are checked by the server, and the create price is paid from its own
// diamond counters.
#include <algorithm>
#include <cstdint>
#include <set>
#include <sstream>

#include "data/InfoDocs.h"
#include "localserver/clan/ClanServer.h"
#include "localserver/storage/ClanTables.h"
#include "localserver/core/DocumentStore.h"
#include "localserver/core/EndpointGroups.h"
#include "localserver/economy/EquipmentServer.h"
#include "localserver/economy/PlayerCurrencies.h"
#include "localserver/storage/PlayerStore.h"
#include "localserver/accounts/ProfileServer.h"
#include "localserver/core/ServerContext.h"
#include "localserver/raid/RaidCardServer.h"
#include "localserver/core/ServerCrypto.h"
#include "localserver/storage/StoreDatabase.h"

namespace {

using Json = platform::Json;

// The roles are ranks, compared and stepped as numbers: a promotion adds 1, a demotion takes 1.
// They also index kRoleNames and are stored in the member rows, so a new rank in the middle would
// shift the meaning of stored ones.
constexpr int kLeader = 4, kCoLeaderAdmin = 3, kCoLeader = 2, kElder = 1, kMember = 0;
constexpr const char* kRoleNames[] = {"Member", "Elder", "CoLeader", "CoLeaderAdmin", "Leader"};
// Kept in lower case, since TagsText lowers what the client sends before it compares; an entry
// with a capital letter here could not be matched.
constexpr const char* kTags[] = {"relaxed",  "chatty",  "competitive",
                                 "friendly", "raiding", "expert"};
// The refusal text in TagsText spells this number out, so the two change together.
constexpr size_t kMaxTags = 4;
// A removed player may not come back to that clan for a day.
constexpr int64_t kKickCooldownSeconds = 86400;
// A day between check-ins; each pays a few diamonds.
constexpr int64_t kCheckInSeconds = 86400;
// CollectCheckIn both books this amount and reports it in the reply's rewards, so the two cannot
// drift apart.
constexpr int kCheckInDiamonds = 10;
// Seven days, 604800 seconds, counted from the last rename. A new clan's nameUpdateAt is its
// founding time, so its first rename need not wait.
constexpr int64_t kRenameSeconds = 7 * 86400;
// Counted by Utf16Units, not in bytes: 127 emoji of two units each make 254 and pass, 128 make 256
// and are refused.
constexpr int64_t kMaxMessageUnits = 255;
// A shared tournament result is a list of rows, not typed text: it may be longer, but only as
// a list of at most kMaxSharedRows objects.
constexpr int64_t kMaxShareUnits = 8192;
constexpr size_t kMaxSharedRows = 20;
// The kinds a client may post; every other line is the server's.
constexpr const char* kClientKinds[] = {
    "Message",        "BuildShare", "RaidAttackSummaryShare", "TournamentResultsShare",
    "ATResultsShare", "ClanSticker"};

// A number outside 0 to 4 reads as "Member" rather than indexing past the names.
const char* RoleName(int64_t role) {
  return role >= 0 && role <= kLeader ? kRoleNames[role] : kRoleNames[0];
}

// UTF-16 units of well-formed UTF-8 without control characters; none when it is not.
std::optional<int64_t> Utf16Units(const std::string& text) {
  int64_t units = 0;
  for (size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the length of the sequence: 0xC3 >> 5 is 6, so two bytes;
    // 0xE2 >> 4 is 14, so three; 0xF0 >> 3 is 30, so four. A stray continuation byte such as 0x80
    // fits none of them and gives 0.
    const size_t length = lead < 0x80         ? 1
                          : (lead >> 5) == 6  ? 2
                          : (lead >> 4) == 14 ? 3
                          : (lead >> 3) == 30 ? 4
                                              : 0;
    // This must come before the loop below: it keeps a sequence cut off at the end of the text
    // from being read past its last byte, and a length of 0 would leave `i` standing still.
    if (length == 0 || i + length > text.size()) return std::nullopt;
    for (size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) >> 6) != 2) return std::nullopt;
    }
    // A line break passes, because messages and descriptions may run over several lines; CheckName
    // refuses it for names on its own. Tabs and the other control characters are refused for all
    // callers.
    if (length == 1 && (lead < 0x20 || lead == 0x7f) && lead != '\n') return std::nullopt;
    // A character of four bytes lies beyond the 16-bit range and takes a surrogate pair in UTF-16.
    // One letter and one emoji are thus five bytes but three units.
    units += length == 4 ? 2 : 1;
    i += length;
  }
  return units;
}

// Blanks inside the text stay. A text of blanks alone comes out empty, which CheckName then
// refuses as too short.
std::string Trimmed(std::string text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.erase(text.begin());
  while (!text.empty() && blank(text.back())) text.pop_back();
  return text;
}

double Var(ServerContext& context, const char* key, double fallback) {
  return PlayerCurrencies::ServerVar(context.documents, key, fallback);
}

// The map is taken by value because operator[] adds a missing counter as 0, which must not reach
// the caller's map. What is held is not stored anywhere as one number: 500 from the server and 20
// from a fairy, less 100 spent, gives 420.
double DiamondsHeld(std::map<std::string, double> k) {
  return k["diamond_received_server"] + k["diamond_received_local"] +
         k["diamond_received_achievement"] + k["diamond_received_fairy"] -
         k["diamond_spent_server"] - k["diamond_spent_local"];
}

// The SplitMix64 step. Each operation in it can be undone, so different inputs give different
// outputs, and close ones such as attempts 0 and 1 end up far apart.
uint64_t Mix(uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

// An exclusive-or and a multiplication for each byte, in the manner of FNV-1a. Unlike std::hash
// the result does not depend on the standard library in use, which a seeded server needs to repeat
// its clan codes. It is no cryptographic hash.
uint64_t Hash(std::string_view text) {
  uint64_t h = 1469598103934665603ULL;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ULL;
  return h;
}

// A clan's public code: drawn from the server's key mixed with the founder and the attempt,
// so a seeded server gives the same codes for the same requests whatever their timing.
std::string ClanCode(ServerContext& context, const std::string& playerCode, int attempt) {
  // 32 characters, leaving out I, O, 0 and 1, which are easily misread. The count matters: `x %
  // 32` takes five bits for a character, so each one is equally likely, and a shorter alphabet
  // would be read past its end. Six characters give 32^6, some 1.07 billion codes.
  static constexpr char kAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  // The attempt is mixed before it goes in, so the next attempt after a code already taken gives
  // an unrelated code and not a neighbouring one.
  uint64_t x = Mix(context.random.Key() ^ Hash(playerCode) ^ Mix(static_cast<uint64_t>(attempt)));
  std::string code;
  for (int i = 0; i < 6; ++i) {
    code += kAlphabet[x % 32];
    x /= 32;
  }
  return code;
}

// Returns the list as the JSON text the clan row stores. A missing or null field is an empty list;
// only a field of another type or too many tags set `error` and return none. Entries that are no
// known tag are dropped without a refusal: ["Raiding", "raiding", "foo", 7] becomes ["raiding"].
std::optional<std::string> TagsText(const Json& body, std::optional<ErrorReply>& error) {
  auto it = body.find("tags");
  Json out = Json::array();
  if (it == body.end() || it->is_null()) return out.dump();
  if (!it->is_array()) {
    error = ErrorReply{400, "tags must be a list of names", {}};
    return std::nullopt;
  }
  std::set<std::string> seen;
  for (const Json& tag : *it) {
    if (!tag.is_string()) continue;
    std::string name = tag.get<std::string>();
    // The character goes through unsigned char because std::tolower is undefined for the negative
    // values a plain char may hold.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const bool known = std::any_of(std::begin(kTags), std::end(kTags),
                                   [&name](const char* t) { return name == t; });
    if (known && seen.insert(name).second) out.push_back(name);
  }
  // Counted after the unknown and repeated names have gone, so a list of six entries may still
  // pass.
  if (out.size() > kMaxTags) {
    error = ErrorReply{400, "a clan carries at most 4 tags", {}};
    return std::nullopt;
  }
  return out.dump();
}

// Parsed without exceptions: a stored text that is damaged or holds no list reads as an empty
// list, so one bad row cannot fail a whole request. It serves the stored crate names and sticker
// lists as well as the tags.
Json TagsJson(const std::string& text) {
  Json tags = Json::parse(text, nullptr, false);
  return tags.is_array() ? tags : Json::array();
}

// Three outcomes: a missing or null field gives the fallback, a whole number within low and high
// gives itself, and anything else gives none. The caller decides what none means: ReadSettings
// refuses the request, while List falls back to 0. The fallback is not checked against the range.
std::optional<long long> Whole(const Json& body, const char* key, long long fallback, long long low,
                               long long high) {
  if (!body.contains(key) || body[key].is_null()) return fallback;
  std::optional<long long> value = PlayerCurrencies::WholeField(body, key);
  if (!value || *value < low || *value > high) return std::nullopt;
  return value;
}

// A value of another type, such as 1 or "true", counts as not sent and gives the fallback, with no
// refusal.
bool Flag(const Json& body, const char* key, bool fallback) {
  auto it = body.find(key);
  return it != body.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// A wrong icon does not refuse the request: whatever is not a whole number from 1 to 96, and 11 as
// well, becomes icon 1.
int64_t IconOf(const Json& body) {
  auto value = PlayerCurrencies::WholeField(body, "clan_icon");
  if (!value || *value < 1 || *value > 96 || *value == 11) return 1;
  return *value;
}

// The loyalty level `tickets` given reach: the highest row of "RaidLoyaltyInfo" whose
// threshold they meet, at most `baseMaxLoyaltyLevel`; 0 without the document.
int64_t LoyaltyLevelFor(ServerContext& context, int64_t tickets) {
  std::optional<std::string> text = context.documents.Read("RaidLoyaltyInfo");
  if (!text) return 0;
  const std::optional<InfoDoc> doc = InfoDocs::ParseInfoDoc("RaidLoyaltyInfo", *text);
  int64_t level = 0;
  for (int r = 0; r < doc->GetRowCount(); ++r) {
    const int64_t needed = doc->TryGetCellOrDefault<int>(r, "TicketsGivenToClan", 0, false);
    const int64_t rowLevel = doc->TryGetCellOrDefault<int>(r, "LoyaltyLevel", 0, false);
    // Keeping the maximum makes the order of the rows irrelevant. With thresholds 0, 10 and 50 for
    // levels 1, 2 and 3, 30 tickets meet the first two and give level 2.
    if (tickets >= needed) level = std::max(level, rowLevel);
  }
  return std::clamp<int64_t>(level, 0, static_cast<int64_t>(Var(context, "baseMaxLoyaltyLevel", 10)));
}

// A player's public record. The raid level and experience are the server's own; the weekly
// tickets those given in the current raid week.
Json MemberJson(ServerContext& context, ClanTables& t, const ClanPlayerInfo& info, const ClanRow* clan,
                int64_t role, const ClanPlayerRow* state) {
  // `clan` and `state` may be null: their keys are then left out, not sent empty. PlayerInfo
  // passes no clan for a player who is in none.
  Json m = Json::object();
  m["player_code"] = info.playerCode;
  m["name"] = info.displayName;
  m["country_code"] = info.countryCode;
  // One value fills all three keys: the stage the server believes, the same that Join holds
  // against a clan's minimum.
  m["stage"] = info.stage;
  m["max_stage"] = info.stage;
  m["score"] = info.stage;
  m["last_used"] = info.lastSync;
  m["role"] = RoleName(role);
  if (clan) {
    m["clan_code"] = clan->code;
    m["clan_name"] = clan->name;
    m["clan_icon"] = clan->icon;
  }
  if (state) {
    m["crates_shared"] = state->cratesShared;
    m["raid_tickets_collected"] = state->loyaltyTickets;
    m["weekly_ticket_count"] = state->WeeklyTickets(RaidWeekOf(context.NowUnix()));
  }
  // Both raid figures are read through the session of the open clan tables, so they belong to the
  // same read as the rest of the record.
  m["player_raid_level"] = RaidCardServer::PlayerRaidLevel(context.documents, t.Session(), info.playerId);
  m["total_raid_player_xp"] = RaidCardServer::RaidXp(t.Session(), info.playerId);
  return m;
}

Json MembersJson(ServerContext& context, ClanTables& t, const ClanRow& clan) {
  Json list = Json::array();
  for (const ClanMemberRow& row : t.Members(clan.code)) {
    std::optional<ClanPlayerInfo> info = t.Info(row.playerId);
    // A member row with no player record behind it is passed over, so this list can be shorter
    // than the membership.
    if (!info) continue;
    const ClanPlayerRow state = t.Player(row.playerId);
    list.push_back(MemberJson(context, t, *info, &clan, row.role, &state));
  }
  return list;
}

// The tickets the clan's members gave in the current raid week.
int64_t WeeklyContributions(ServerContext& context, ClanTables& t, const std::string& clanCode) {
  // Taken once before the loop, so that a week turning over during the count cannot mix the
  // tickets of two weeks.
  const int64_t week = RaidWeekOf(context.NowUnix());
  int64_t total = 0;
  for (const ClanMemberRow& row : t.Members(clanCode)) total += t.Player(row.playerId).WeeklyTickets(week);
  return total;
}

// Empty when no member holds the leader's role or when the leader has no player record.
std::string LeaderName(ClanTables& t, const ClanRow& clan) {
  for (const ClanMemberRow& row : t.Members(clan.code)) {
    if (row.role != kLeader) continue;
    if (auto info = t.Info(row.playerId)) return info->displayName;
  }
  return "";
}

// The highest raid the clan completed, as tier and level; (0, 0) before its first.
std::pair<int64_t, int64_t> HighestRaid(ClanTables& t, const std::string& clanCode) {
  // The column holds tier and level as text with a dot between them. It is no decimal number:
  // "3.12" is tier 3, level 12, and ranks above "3.2".
  SqlStatement q = t.Session().Use("SELECT highest FROM clan_raids WHERE clan_code = ?1");
  q.Bind(1, clanCode);
  if (!q.Step()) return {0, 0};
  const std::string text = q.ColumnText(0);
  const size_t dot = text.find('.');
  if (dot == std::string::npos) return {0, 0};
  // std::stoll throws on a part with no digits and on a number too large; such a text counts as no
  // raid, so a damaged row does not break the clan's record.
  try {
    return {std::stoll(text.substr(0, dot)), std::stoll(text.substr(dot + 1))};
  } catch (const std::exception&) {
    return {0, 0};
  }
}

// What the clan's raid row keeps of its tickets and this week's starts: the tickets spent and
// the starts in the raid week `week`; none before its first raid.
struct RaidCounts {
  int64_t ticketsSpent = 0;
  int64_t startsThisWeek = 0;
};
RaidCounts ClanRaidCounts(ClanTables& t, const std::string& clanCode, int64_t week) {
  SqlStatement q = t.Session().Use("SELECT tickets_spent, week, week_starts FROM clan_raids WHERE clan_code = ?1");
  q.Bind(1, clanCode);
  RaidCounts counts;
  if (!q.Step()) return counts;
  counts.ticketsSpent = q.ColumnInt(0);
  // The row keeps the starts of one week only, under that week's number as text. If the number is
  // not the week asked for, the count is from another week and the starts read as 0; the tickets
  // spent are a running total and count whatever the week.
  if (q.ColumnText(1) == std::to_string(week)) counts.startsThisWeek = q.ColumnInt(2);
  return counts;
}

// The clan as its information request gives it. The password only reaches the clan's members.
Json ClanJson(ServerContext& context, ClanTables& t, const ClanRow& clan, bool forMember,
              bool withMembers) {
  // The one builder of a clan's record, shared by Create, Info, Join and the board, so a key added
  // here reaches all four. List and Leaderboard build shorter records of their own.
  Json c = Json::object();
  c["clan_code"] = clan.code;
  c["name"] = clan.name;
  c["description"] = clan.description;
  c["clan_icon"] = clan.icon;
  c["country_code"] = clan.countryCode;
  c["private"] = clan.isPrivate;
  c["min_stage"] = clan.minStage;
  c["min_player_raid_level"] = clan.minRaidLevel;
  c["members_count"] = t.MemberCount(clan.code);
  c["leader_name"] = LeaderName(t, clan);
  c["auto_kick_days"] = clan.autoKickDays;
  c["auto_raid_enabled"] = clan.autoRaid;
  c["tags"] = TagsJson(clan.tags);
  c["allow_name_update_at"] = FormatUnixTime(clan.nameUpdateAt);
  // The tickets the members gave less those the clan's raids spent, as the raid reports them.
  const RaidCounts raids = ClanRaidCounts(t, clan.code, RaidWeekOf(context.NowUnix()));
  int64_t given = 0;
  for (const ClanMemberRow& row : t.Members(clan.code)) given += t.Player(row.playerId).loyaltyTickets;
  // With members who gave 120 and 80 and raids that spent 150, the clan is shown 50.
  c["clan_raid_tickets"] = given - raids.ticketsSpent;
  c["weekly_ticket_contributions"] = WeeklyContributions(context, t, clan.code);
  const int64_t raidsPerWeek = static_cast<int64_t>(Var(context, "raidMaxInitializationsPerWeek", 2));
  // Held at 0 because the allowance comes from a document: lowered from 2 to 1 after two starts,
  // it would otherwise leave -1.
  c["raids_left_this_week"] = std::max<int64_t>(0, raidsPerWeek - raids.startsThisWeek);
  c["raid_count_this_week"] = raids.startsThisWeek;
  c["raid_max_initiations_per_week"] = raidsPerWeek;
  const auto [tier, level] = HighestRaid(t, clan.code);
  // The rank here is a fixed 0; Leaderboard works out its ranks by itself from the order of its
  // list.
  c["rankings"] = Json{{"rank", 0}, {"tier", tier}, {"level", level}};
  // `forMember` is the caller's word and is not checked here: pass true only once the player is
  // known to be in this clan. Info compares the clan codes for it, and the board's callers look up
  // the membership first.
  if (forMember && clan.isPrivate) c["clan_password"] = clan.password;
  if (withMembers) c["clanMembers"] = MembersJson(context, t, clan);
  return c;
}

Json CratesJson(const ClanPlayerRow& state) {
  Json names = TagsJson(state.crateNames);
  // Only the names of crates still waiting.
  const int64_t waiting = std::max<int64_t>(0, state.crateReceived - state.crateSpent);
  Json shown = Json::array();
  // ShareCrate adds names at the end, so the waiting crates are the last ones. With 7 received, 4
  // spent and 7 names the list starts at index 4 and shows three. When more crates wait than names
  // are kept, the difference is negative and the maximum starts it at 0.
  const int64_t first = std::max<int64_t>(0, static_cast<int64_t>(names.size()) - waiting);
  for (size_t i = static_cast<size_t>(first); i < names.size(); ++i) shown.push_back(names[i]);
  return shown;
}

// Used by the sync, the board and the crate keys alike, so all three report the crates in the same
// way.
void AddCrates(const ClanPlayerRow& state, Json& reply) {
  reply["ship_crate_received"] = state.crateReceived;
  reply["ship_crate_spent"] = state.crateSpent;
  reply["ship_crate_names"] = CratesJson(state);
}

Json MessageJson(const ClanMessageRow& m) {
  return Json{{"id", m.id},
              {"message_type", m.type},
              {"message", m.message},
              {"player_from", m.playerFrom},
              {"name", m.name},
              {"role", RoleName(m.role)},
              {"timestamp", m.timestamp}};
}

// A line with no player code and no role set. For what one player does to another, or to the clan,
// `message` holds the target or the new name and `name` the player who acted; for a join or a
// leave, `message` holds the player's name and `name` stays empty.
ClanMessageRow ServerLine(ServerContext& context, const char* type, std::string message,
                          std::string name = "") {
  ClanMessageRow m;
  m.type = type;
  m.message = std::move(message);
  m.name = std::move(name);
  m.timestamp = context.NowText();
  return m;
}

EndpointReply NotInClan() {
  return FailedReply({409, "not in a clan", {}});
}

int64_t BoardLimit(ServerContext& context) {
  // Whatever the document says, a board reads between 1 and 500 lines: a setting of 0 gives 1, one
  // of 10000 gives 500.
  return std::clamp<int64_t>(static_cast<int64_t>(Var(context, "clanMaxMessageStorage", 100)), 1,
                             500);
}

// The board after `afterId` with the clan's header, the check-in time and the crates.
Json BoardJson(ServerContext& context, ClanTables& t, const ClanRow& clan,
               const std::string& playerId, int64_t afterId) {
  // Built as for a member, so a private clan's password is in it; call this only for a player
  // found to be in the clan.
  Json reply = ClanJson(context, t, clan, true, false);
  Json messages = Json::array();
  for (const ClanMessageRow& m : t.Messages(clan.code, afterId, BoardLimit(context))) {
    messages.push_back(MessageJson(m));
  }
  reply["messages"] = std::move(messages);
  const ClanPlayerRow state = t.Player(playerId);
  // A check-in already due has a stored time in the past, and the reply then gives the present
  // instead: stored 1000 at time 5000 shows 5000.
  reply["next_collection_time"] = FormatUnixTime(std::max(state.checkInAt, context.NowUnix()));
  AddCrates(state, reply);
  return reply;
}

// A field that is missing, not a whole number or negative gives 0, which is below the first
// message id of a new clan and so asks for the board from its start.
int64_t LastMessageId(const Json& body) {
  auto value = PlayerCurrencies::WholeField(body, "last_message_id");
  return value && *value > 0 ? *value : 0;
}

// ---- create, configure, rename ----

struct NameCheck {
  // One of the two is set, not both: the trimmed name when it passed, otherwise the refusal.
  std::optional<std::string> name;
  std::optional<ErrorReply> error;
};

NameCheck CheckName(const Json& body, const char* key) {
  auto sent = TextField(body, key);
  if (!sent) return {std::nullopt, ErrorReply{400, std::string(key) + " must be a text", {}}};
  std::string name = Trimmed(*sent);
  // The length is measured after trimming, so blanks around a short name cannot lift it to the
  // minimum. The limits count UTF-16 units: eight emoji of two units each already fill a name.
  std::optional<int64_t> units = Utf16Units(name);
  if (!units || name.find('\n') != std::string::npos) {
    return {std::nullopt, ErrorReply{400, "the name holds characters not allowed", {}}};
  }
  if (*units < 4 || *units > 16) {
    return {std::nullopt, ErrorReply{400, "a clan name has 4 to 16 characters", {}}};
  }
  return {name, std::nullopt};
}

std::optional<ErrorReply> ReadSettings(const Json& body, ClanRow& clan,
                                       const PlayerRecord& player) {
  // `clan` is written only after every check has passed, so a refusal leaves the row as it was.
  // The name, the privacy and the password are left to the callers. A field not sent takes its
  // default rather than the clan's present value: a Configure request without "min_stage" sets the
  // minimum to 0.
  auto description = TextField(body, "description");
  if (!description) return ErrorReply{400, "description must be a text", {}};
  std::optional<int64_t> units = Utf16Units(*description);
  if (!units || *units > 140)
    return ErrorReply{400, "a description has at most 140 characters", {}};
  auto minStage = Whole(body, "min_stage", 0, 0, 1000000);
  auto minRaid = Whole(body, "min_player_raid_level", 0, 0, 100000);
  if (!minStage || !minRaid) return ErrorReply{400, "the requirements must be whole numbers", {}};
  double kickDays = 0;
  if (auto it = body.find("auto_kick_days"); it != body.end() && it->is_number()) {
    kickDays = it->get<double>();
  }
  // Written as a negated range so that a NaN, for which both comparisons are false, is refused
  // too.
  if (!(kickDays >= 0 && kickDays <= 365))
    return ErrorReply{400, "auto_kick_days out of range", {}};
  std::optional<ErrorReply> tagError;
  std::optional<std::string> tags = TagsText(body, tagError);
  if (!tags) return tagError;
  clan.description = *description;
  clan.minStage = *minStage;
  clan.minRaidLevel = *minRaid;
  clan.autoKickDays = kickDays;
  clan.autoRaid = Flag(body, "auto_raid_enabled", true);
  clan.icon = IconOf(body);
  // The country comes from the acting player's record; the request only says whether the clan is
  // local. An empty code marks a clan bound to no country, and List's country filter passes over
  // it.
  clan.countryCode = Flag(body, "local", false) ? player.countryCode : "";
  clan.tags = *tags;
  return std::nullopt;
}

EndpointReply Create(ServerContext& context, const EndpointRequest& request) {
  const PlayerRecord& player = *request.player;
  NameCheck name = CheckName(request.body, "name");
  if (name.error) return FailedReply(*name.error);
  ClanRow clan;
  clan.name = *name.name;
  if (auto error = ReadSettings(request.body, clan, player)) return FailedReply(*error);
  clan.isPrivate = Flag(request.body, "private", false);
  if (clan.isPrivate) clan.password = ServerCrypto::RandomHex(3);
  // The diamond counters the client reports are taken in before the transaction, so that the
  // balance checked inside it already includes them.
  PlayerCurrencies::ApplyClientDiamondCounters(context, player, request.body);
  // Not below 0: a negative price in the document would otherwise pay diamonds out to the founder.
  const double cost = std::max(0.0, Var(context, "createClanCost", 400));
  const int64_t now = context.NowUnix();
  std::optional<ErrorReply> refusal;
  context.players.ChangeClansPaidBy(player.playerId, [&](ClanTables& t) {
    // The refusal lives outside the callback, so each run clears it first: one left by an earlier
    // run would make a creation that succeeded answer as refused. All the checks come before the
    // first write, and a refused player therefore pays nothing.
    refusal.reset();
    if (t.MemberOf(player.playerId)) {
      refusal = ErrorReply{403, "already in a clan", {}};
      return;
    }
    if (t.ClanByName(clan.name)) {
      refusal = ErrorReply{406, "the clan name is taken", {}};
      return;
    }
    if (DiamondsHeld(t.Counters(player.playerId)) < cost) {
      refusal = ErrorReply{402, "not enough diamonds", {}};
      return;
    }
    // Counts up until a code is free. The check runs in the same transaction that stores the clan,
    // so a code found free here cannot be taken before it is used.
    for (int attempt = 0;; ++attempt) {
      clan.code = ClanCode(context, player.playerCode, attempt);
      if (!t.Clan(clan.code)) break;
    }
    clan.createdAt = now;
    clan.nameUpdateAt = now;
    clan.nextMessageId = 1;
    // A price is paid by raising the spent counter, not by lowering a received one: DiamondsHeld
    // falls by `cost`. It shares the transaction with the clan and its leader, so neither is kept
    // without the other.
    t.AddCounter(player.playerId, "diamond_spent_server", cost);
    t.PutClan(clan);
    t.PutMember({player.playerId, clan.code, kLeader, now});
    t.AddMessage(clan, ServerLine(context, "Join", player.displayName));
  });
  if (refusal) return FailedReply(*refusal);
  // The reply is one flat object: the diamond counters first, then the keys of the clan as it was
  // stored, laid over them.
  Json reply = PlayerCurrencies::CounterJson(context, player.playerId);
  context.players.ReadClans([&](ClanTables& t) {
    if (auto stored = t.Clan(clan.code)) {
      const Json clanJson = ClanJson(context, t, *stored, true, true);
      for (auto& [key, value] : clanJson.items()) reply[key] = value;
    }
  });
  // The password goes out a second time under the key Configure uses; ClanJson names it
  // "clan_password".
  if (clan.isPrivate) reply["password"] = clan.password;
  return {200, reply};
}

// The actor's membership when its role is at least `least`.
struct Actor {
  ClanMemberRow member;
  ClanRow clan;
};

// None both for a player in no clan and for a member row whose clan is gone. The rows are copies:
// a change to them counts only once it is put back.
std::optional<Actor> ActorOf(ClanTables& t, const std::string& playerId) {
  std::optional<ClanMemberRow> member = t.MemberOf(playerId);
  if (!member) return std::nullopt;
  std::optional<ClanRow> clan = t.Clan(member->clanCode);
  if (!clan) return std::nullopt;
  return Actor{*member, *clan};
}

// The caller's membership with at least the role; otherwise the refusal (in no clan, or what
// the role may not do).
std::optional<Actor> ActorWithRole(ClanTables& t, const std::string& playerId,
                                   std::optional<ErrorReply>& refusal, int role = kMember,
                                   const char* roleMayNot = "") {
  // Returns the actor or sets `refusal`, not both. It does not clear an old refusal, which is why
  // the callers reset it first. With the default role membership alone is enough, and the
  // `roleMayNot` text is then not needed.
  std::optional<Actor> actor = ActorOf(t, playerId);
  if (!actor) {
    refusal = ErrorReply{409, "not in a clan", {}};
  } else if (actor->member.role < role) {
    refusal = ErrorReply{403, roleMayNot, {}};
    actor.reset();
  }
  return actor;
}

EndpointReply Configure(ServerContext& context, const EndpointRequest& request) {
  const PlayerRecord& player = *request.player;
  std::optional<ErrorReply> refusal;
  std::string password;
  context.players.ChangeClans([&](ClanTables& t) {
    refusal.reset();
    // The settings are the leader's and an admin co-leader's, as the game offers them.
    std::optional<Actor> actor = ActorWithRole(t, player.playerId, refusal, kCoLeaderAdmin,
                                               "the role may not change the settings");
    if (!actor) return;
    // Starts from the stored row, so that whatever the settings do not cover, such as the code,
    // the name and the rename time, is written back unchanged.
    ClanRow clan = actor->clan;
    if (auto error = ReadSettings(request.body, clan, player)) {
      refusal = error;
      return;
    }
    clan.isPrivate = Flag(request.body, "private", false);
    // A public clan loses its password. A private one gets a new one when it has none, as when it
    // has just been made private, or when the request asks for it. Otherwise it keeps its
    // password, so editing the description does not lock out those who were given it.
    if (!clan.isPrivate) {
      clan.password.clear();
    } else if (clan.password.empty() || Flag(request.body, "change_password", false)) {
      clan.password = ServerCrypto::RandomHex(3);
    }
    password = clan.password;
    t.PutClan(clan);
  });
  if (refusal) return FailedReply(*refusal);
  Json reply = Json::object();
  reply["password"] = password;
  return {200, reply};
}

EndpointReply UpdateName(ServerContext& context, const EndpointRequest& request) {
  const PlayerRecord& player = *request.player;
  NameCheck name = CheckName(request.body, "clan_name");
  if (name.error) return FailedReply(*name.error);
  PlayerCurrencies::ApplyClientDiamondCounters(context, player, request.body);
  const double cost = std::max(0.0, Var(context, "clanNameChangeCost", 800));
  const int64_t now = context.NowUnix();
  std::optional<ErrorReply> refusal;
  // Declared outside the callback because the reply is built from it after the transaction.
  ClanRow renamed;
  context.players.ChangeClansPaidBy(player.playerId, [&](ClanTables& t) {
    refusal.reset();
    // Only the leader renames the clan.
    std::optional<Actor> actor = ActorWithRole(t, player.playerId, refusal, kLeader,
                                               "the role may not rename the clan");
    if (!actor) return;
    // Tested before the name and the price, so a leader who is too early learns the waiting time
    // whatever else is wrong.
    if (now < actor->clan.nameUpdateAt) {
      refusal = ErrorReply{409, "renamed too recently",
                           Json{{"allow_name_update_at", FormatUnixTime(actor->clan.nameUpdateAt)}}};
      return;
    }
    // A match with the clan's own row is no clash.
    if (auto other = t.ClanByName(*name.name); other && other->code != actor->clan.code) {
      refusal = ErrorReply{406, "the clan name is taken", {}};
      return;
    }
    if (DiamondsHeld(t.Counters(player.playerId)) < cost) {
      refusal = ErrorReply{402, "not enough diamonds", {}};
      return;
    }
    renamed = actor->clan;
    renamed.name = *name.name;
    // The next rename is due seven days from this one, not from the time the last wait ended.
    renamed.nameUpdateAt = now + kRenameSeconds;
    t.AddCounter(player.playerId, "diamond_spent_server", cost);
    t.AddMessage(renamed, ServerLine(context, "UpdateName", renamed.name, player.displayName));
    t.PutClan(renamed);
  });
  // Two refusals here carry status 409: being in no clan, which has no extra data, and renaming
  // too soon, which has the time. Only the second is sent in the body.
  if (refusal) {
    // The wait travels in the body so the client can show it.
    return refusal->status == 409 && !refusal->extra.empty() ? FailedReplyInBody(*refusal)
                                                             : FailedReply(*refusal);
  }
  Json reply = PlayerCurrencies::CounterJson(context, player.playerId);
  reply["name"] = renamed.name;
  reply["allow_name_update_at"] = FormatUnixTime(renamed.nameUpdateAt);
  return {200, reply};
}

// ---- finding and joining ----

EndpointReply List(ServerContext& context, const EndpointRequest& request) {
  std::optional<ErrorReply> tagError;
  std::optional<std::string> wanted = TagsText(request.body, tagError);
  // A search does not fail on a bad filter: tags that TagsText refuses count as none asked, and
  // numbers out of range read as 0.
  if (!wanted) wanted = "[]";
  const Json wantedTags = TagsJson(*wanted);
  const long long minMembers = Whole(request.body, "member_count_min", 0, 0, 1000).value_or(0);
  const std::string country = TextField(request.body, "country_code_only").value_or("");
  // The lowest raid reached, as tier and level; none asked is any.
  const std::pair<long long, long long> minRaid{
      Whole(request.body, "min_raid_tier", 0, 0, 1000000).value_or(0),
      Whole(request.body, "min_raid_level", 0, 0, 1000000).value_or(0)};
  const int64_t cap = static_cast<int64_t>(Var(context, "clanMaxMembers", 50));
  struct Found {
    Json clan;
    int matches;
    int64_t members;
  };
  std::vector<Found> found;
  context.players.ReadClans([&](ClanTables& t) {
    for (const ClanRow& clan : t.AllClans()) {
      const int64_t members = t.MemberCount(clan.code);
      // Full clans are left out, since nobody could join them: with a cap of 50, a clan of 49 is
      // listed and one of 50 is not.
      if (members < minMembers || members >= cap) continue;
      if (!country.empty() && clan.countryCode != country) continue;
      const auto [tier, level] = HighestRaid(t, clan.code);
      // Pairs compare by tier first and by level only within the same tier. Against a minimum of
      // tier 2, level 50, a clan at (3, 1) passes and one at (2, 49) does not.
      if (std::pair<long long, long long>(tier, level) < minRaid) continue;
      const Json tags = TagsJson(clan.tags);
      int matches = 0;
      for (const Json& tag : wantedTags) {
        if (std::find(tags.begin(), tags.end(), tag) != tags.end()) ++matches;
      }
      // One shared tag is enough to be listed; the number shared decides the place in the list.
      if (!wantedTags.empty() && matches == 0) continue;
      Json c = Json::object();
      c["clan_code"] = clan.code;
      c["name"] = clan.name;
      c["members_count"] = members;
      c["clan_icon"] = clan.icon;
      c["weekly_ticket_contributions"] = WeeklyContributions(context, t, clan.code);
      c["tags"] = tags;
      c["tier"] = tier;
      c["level"] = level;
      found.push_back({std::move(c), matches, members});
    }
  });
  // Most shared tags first, then most members. With no tags asked every count is 0 and the size
  // alone decides; clans equal in both keep the order in which they were read.
  std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return a.matches != b.matches ? a.matches > b.matches : a.members > b.members;
  });
  Json clans = Json::array();
  // Cut to 50 only after sorting, so the best matches are kept and not the first ones read.
  for (size_t i = 0; i < found.size() && i < 50; ++i) clans.push_back(found[i].clan);
  return {200, Json{{"clans", clans}}};
}

EndpointReply Info(ServerContext& context, const EndpointRequest& request) {
  const std::string code = TextField(request.body, "clan_code").value_or("");
  std::optional<Json> reply;
  context.players.ReadClans([&](ClanTables& t) {
    std::optional<ClanRow> clan = t.Clan(code);
    if (!clan) return;
    std::optional<ClanMemberRow> me = t.MemberOf(request.player->playerId);
    // Being in some clan is not enough for the password: it must be the clan asked about.
    const bool member = me && me->clanCode == clan->code;
    reply = ClanJson(context, t, *clan, member, true);
  });
  if (!reply) return FailedReply({404, "no such clan", {}});
  return {200, *reply};
}

EndpointReply Join(ServerContext& context, const EndpointRequest& request) {
  const PlayerRecord& player = *request.player;
  const std::string code = TextField(request.body, "clan_code").value_or("");
  const std::string password = TextField(request.body, "password").value_or("");
  const int64_t cap =
      std::max<int64_t>(1, static_cast<int64_t>(Var(context, "clanMaxMembers", 50)));
  const int64_t now = context.NowUnix();
  std::optional<ErrorReply> refusal;
  context.players.ChangeClans([&](ClanTables& t) {
    refusal.reset();
    if (t.MemberOf(player.playerId)) {
      refusal = ErrorReply{403, "already in a clan", {}};
      return;
    }
    std::optional<ClanRow> clan = t.Clan(code);
    if (!clan) {
      refusal = ErrorReply{404, "no such clan", {}};
      return;
    }
    // Counted inside the transaction that adds the member, so two players joining at once cannot
    // both take the last place.
    if (t.MemberCount(clan->code) >= cap) {
      refusal = ErrorReply{423, "the clan is full", {}};
      return;
    }
    // The stage the server believes, never the one the request names.
    std::optional<ClanPlayerInfo> me = t.Info(player.playerId);
    if (!me || me->stage < clan->minStage) {
      refusal = ErrorReply{406, "the stage is below the clan's requirement", {}};
      return;
    }
    // Likewise the raid level, from the raid XP the server keeps.
    if (RaidCardServer::PlayerRaidLevel(context.documents, t.Session(), player.playerId) <
        clan->minRaidLevel) {
      refusal = ErrorReply{406, "the raid level is below the clan's requirement", {}};
      return;
    }
    // The comparison takes the same time wherever the texts first differ, so the answer's timing
    // does not show how much of the password was right.
    if (clan->isPrivate && !ServerCrypto::ConstantTimeEquals(password, clan->password)) {
      refusal = ErrorReply{406, "the password does not match", {}};
      return;
    }
    const ClanPlayerRow state = t.Player(player.playerId);
    // The wait holds for the clan that removed the player and for no other: removed at 1000, the
    // player may come back from 87400 on and may join elsewhere at once.
    if (state.kickedFrom == clan->code && now < state.kickedAt + kKickCooldownSeconds) {
      refusal = ErrorReply{406, "removed from this clan too recently", {}};
      return;
    }
    t.PutMember({player.playerId, clan->code, kMember, now});
    t.AddMessage(*clan, ServerLine(context, "Join", player.displayName));
  });
  if (refusal) return FailedReply(*refusal);
  // Read again after the change, so the record already shows the new member and the join line's
  // effects. Should the clan be gone by then, the reply is an empty object.
  std::optional<Json> reply;
  context.players.ReadClans([&](ClanTables& t) {
    if (auto clan = t.Clan(code)) reply = ClanJson(context, t, *clan, true, true);
  });
  return {200, reply.value_or(Json::object())};
}

// The longest-standing of the highest role left leads the clan; an empty clan goes.
void PassOnOrClose(ServerContext& context, ClanTables& t, ClanRow& clan) {
  // Call this after the member's row is removed, as Leave does: it judges the clan by who is left,
  // and a leader still listed would count as staying.
  std::vector<ClanMemberRow> members = t.Members(clan.code);
  if (members.empty()) {
    t.RemoveClan(clan.code);
    return;
  }
  if (std::any_of(members.begin(), members.end(),
                  [](const ClanMemberRow& m) { return m.role == kLeader; })) {
    return;
  }
  ClanMemberRow heir = members.front();
  for (const ClanMemberRow& m : members) {
    // Strictly greater, so among members of the same role the first one listed wins; who that is
    // rests on the order Members returns. With an Elder, a CoLeader and another CoLeader in that
    // order, the first CoLeader leads.
    if (m.role > heir.role) heir = m;
  }
  heir.role = kLeader;
  t.PutMember(heir);
  std::optional<ClanPlayerInfo> info = t.Info(heir.playerId);
  t.AddMessage(clan, ServerLine(context, "LeaderChanged", info ? info->displayName : ""));
}

EndpointReply Leave(ServerContext& context, const EndpointRequest& request) {
  const PlayerRecord& player = *request.player;
  bool left = false;
  context.players.ChangeClans([&](ClanTables& t) {
    left = false;
    std::optional<Actor> actor = ActorOf(t, player.playerId);
    if (!actor) return;
    t.RemoveMember(player.playerId);
    // The line is written before the clan is passed on: the board then shows the departure ahead
    // of the new leader, and the clan may be removed by the next call.
    t.AddMessage(actor->clan, ServerLine(context, "Leave", player.displayName));
    PassOnOrClose(context, t, actor->clan);
    left = true;
  });
  if (!left) return NotInClan();
  return {200, Json::object()};
}

// ---- members ----

EndpointReply Members(ServerContext& context, const EndpointRequest& request, bool byCode) {
  std::optional<Json> members;
  context.players.ReadClans([&](ClanTables& t) {
    std::optional<ClanRow> clan;
    if (byCode) {
      clan = t.Clan(TextField(request.body, "clan_code").value_or(""));
    } else if (auto me = t.MemberOf(request.player->playerId)) {
      clan = t.Clan(me->clanCode);
    }
    // `members` stays unset when no clan was found, which tells that case from a clan whose list
    // is empty; the two ways of asking then answer with different refusals.
    if (clan) members = MembersJson(context, t, *clan);
  });
  if (!members) return byCode ? FailedReply({404, "no such clan", {}}) : NotInClan();
  return {200, Json{{"members", *members}}};
}

EndpointReply Equipment(ServerContext& context, const EndpointRequest& request) {
  // The members are gathered in one read of the clan tables, and their equipment is fetched only
  // after that read has ended.
  std::vector<std::pair<std::string, std::string>> players;  // id, code
  context.players.ReadClans([&](ClanTables& t) {
    std::optional<ClanMemberRow> me = t.MemberOf(request.player->playerId);
    if (!me) return;
    for (const ClanMemberRow& row : t.Members(me->clanCode)) {
      if (auto info = t.Info(row.playerId)) players.emplace_back(row.playerId, info->playerCode);
    }
  });
  if (players.empty()) return NotInClan();
  Json list = Json::array();
  // The first ten members listed are enough for the reply, and the bound keeps a large clan from
  // costing one equipment read for each member.
  for (size_t i = 0; i < players.size() && i < 10; ++i) {
    const Json shown = EquipmentServer::ShownLooks(context.players.Equipment(players[i].first));
    list.push_back(Json{{"player_code", players[i].second}, {"equipment", shown}});
  }
  return {200, Json{{"players", list}}};
}

// Any player's public record by code, with the clan when in one.
EndpointReply PlayerInfo(ServerContext& context, const EndpointRequest& request) {
  const std::string code = TextField(request.body, "player_code").value_or("");
  std::optional<Json> reply;
  context.players.ReadClans([&](ClanTables& t) {
    std::optional<ClanPlayerInfo> info = t.InfoByCode(code);
    if (!info) return;
    std::optional<ClanMemberRow> member = t.MemberOf(info->playerId);
    std::optional<ClanRow> clan = member ? t.Clan(member->clanCode) : std::nullopt;
    const ClanPlayerRow state = t.Player(info->playerId);
    // A player in no clan gets a record without clan keys and with the plain member's role.
    reply = MemberJson(context, t, *info, clan ? &*clan : nullptr, member ? member->role : kMember, &state);
  });
  if (!reply) return FailedReply({404, "no such player", {}});
  ProfileServer::AddPublicLooks(context, code, *reply);
  return {200, *reply};
}

enum class RoleChange { Promote, Demote, Kick };

EndpointReply ChangeRole(ServerContext& context, const EndpointRequest& request, RoleChange how) {
  const PlayerRecord& player = *request.player;
  const std::string code = TextField(request.body, "player_code").value_or("");
  const int64_t now = context.NowUnix();
  std::optional<ErrorReply> refusal;
  context.players.ChangeClans([&](ClanTables& t) {
    refusal.reset();
    std::optional<Actor> actor = ActorWithRole(t, player.playerId, refusal);
    if (!actor) return;
    std::optional<ClanPlayerInfo> target = t.InfoByCode(code);
    std::optional<ClanMemberRow> member = target ? t.MemberOf(target->playerId) : std::nullopt;
    // A player in another clan or in none gets the same answer as an unknown code. The actor is
    // shut out as a target too, so a leader cannot demote or remove themselves and gives up the
    // role by handing it on or by leaving.
    if (!member || member->clanCode != actor->clan.code || member->playerId == player.playerId) {
      refusal = ErrorReply{404, "no such member in the clan", {}};
      return;
    }
    const int64_t mine = actor->member.role, theirs = member->role;
    ClanRow clan = actor->clan;
    switch (how) {
      case RoleChange::Promote: {
        // Up to one below the actor; only the leader hands on the lead, and becomes the
        // master below it.
        const bool handOver = mine == kLeader && theirs == kCoLeaderAdmin;
        // The new role must stay below the actor's. A CoLeader (2) can raise a Member to Elder but
        // not an Elder to CoLeader; a CoLeaderAdmin (3) can do both. Only the leader (4) can raise
        // a CoLeader to 3, and one already at 3 takes over the lead.
        if (mine < kCoLeader || (!handOver && theirs + 1 >= mine)) {
          refusal = ErrorReply{403, "the role may not promote this member", {}};
          return;
        }
        member->role = theirs + 1;
        t.PutMember(*member);
        if (handOver) {
          // The old leader steps down in the same transaction that raises the new one, so no
          // reader finds the clan with two leaders or with none.
          ClanMemberRow me = actor->member;
          me.role = kCoLeaderAdmin;
          t.PutMember(me);
          t.AddMessage(
              clan, ServerLine(context, "LeaderChanged", target->displayName, player.displayName));
        } else {
          t.AddMessage(clan,
                       ServerLine(context, "Promote", target->displayName, player.displayName));
        }
        break;
      }
      case RoleChange::Demote:
        // The target must stand strictly below the actor, so equals cannot demote each other, and
        // a plain member has no lower role to go to.
        if (mine < kCoLeader || theirs >= mine || theirs <= kMember) {
          refusal = ErrorReply{403, "the role may not demote this member", {}};
          return;
        }
        member->role = theirs - 1;
        t.PutMember(*member);
        t.AddMessage(clan, ServerLine(context, "Demote", target->displayName, player.displayName));
        break;
      case RoleChange::Kick: {
        // An Elder may remove plain members, though it can neither promote nor demote. Nobody can
        // remove an equal or a higher role.
        if (mine < kElder || theirs >= mine) {
          refusal = ErrorReply{403, "the role may not remove this member", {}};
          return;
        }
        t.RemoveMember(member->playerId);
        // The removal is noted in the player's own row, which outlives the membership; Join reads
        // it there to hold the player off for a day.
        ClanPlayerRow state = t.Player(member->playerId);
        state.kickedFrom = clan.code;
        state.kickedAt = now;
        t.PutPlayer(state);
        t.AddMessage(clan, ServerLine(context, "Kick", target->displayName, player.displayName));
        break;
      }
    }
    t.PutClan(clan);
  });
  if (refusal) return FailedReply(*refusal);
  return {200, Json::object()};
}

// ---- the board ----

EndpointReply Board(ServerContext& context, const EndpointRequest& request) {
  std::optional<Json> reply;
  context.players.ReadClans([&](ClanTables& t) {
    std::optional<Actor> actor = ActorOf(t, request.player->playerId);
    if (!actor) return;
    reply =
        BoardJson(context, t, actor->clan, request.player->playerId, LastMessageId(request.body));
  });
  if (!reply) return NotInClan();
  return {200, *reply};
}

// The stickers every player owns, from the same "StickerInfo" document the client reads.
std::set<long long> DefaultStickers(DocumentStore& documents) {
  std::set<long long> ids;
  std::optional<std::string> text = documents.Read("StickerInfo");
  if (!text) return ids;
  std::istringstream lines(*text);
  std::string line;
  if (!std::getline(lines, line)) return ids;
  // A plain split at commas, with no support for quoted cells. A trailing carriage return is
  // dropped, since it would otherwise become part of the last column's name or value.
  auto cells = [](const std::string& row) {
    std::vector<std::string> out;
    std::stringstream stream(row);
    std::string cell;
    while (std::getline(stream, cell, ',')) {
      if (!cell.empty() && cell.back() == '\r') cell.pop_back();
      out.push_back(cell);
    }
    return out;
  };
  const std::vector<std::string> header = cells(line);
  auto column = [&header](const char* name) {
    auto it = std::find(header.begin(), header.end(), name);
    return it == header.end() ? -1 : static_cast<int>(it - header.begin());
  };
  const int id = column("StickerID"), isDefault = column("IsDefault");
  // The columns are found by their header names, so their order may change. Without both of them
  // no sticker counts as a default one, and Post then demands that each be owned.
  if (id < 0 || isDefault < 0) return ids;
  while (std::getline(lines, line)) {
    const std::vector<std::string> row = cells(line);
    if (static_cast<int>(row.size()) <= std::max(id, isDefault)) continue;
    std::string flag = row[isDefault];
    std::transform(flag.begin(), flag.end(), flag.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (flag != "true" && flag != "1") continue;
    try {
      size_t used = 0;
      const long long value = std::stoll(row[id], &used);
      // std::stoll stops at the first character that is no digit, so "12a" would pass as 12; only
      // a cell used up whole counts. A cell it cannot read at all throws, and just that row is
      // skipped.
      if (used == row[id].size()) ids.insert(value);
    } catch (const std::exception&) {
    }
  }
  return ids;
}

std::optional<long long> StickerId(const std::string& text) {
  // At most nine digits, and digits alone: the largest value, 999999999, fits with room to spare,
  // so the conversion below cannot throw.
  if (text.empty() || text.size() > 9 ||
      !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); })) {
    return std::nullopt;
  }
  return std::stoll(text);
}

EndpointReply Post(ServerContext& context, const EndpointRequest& request) {
  const PlayerRecord& player = *request.player;
  auto message = TextField(request.body, "message");
  auto type = TextField(request.body, "message_type", "Message");
  if (!message || !type) return FailedReply({400, "message and message_type must be texts", {}});
  const bool clientKind = std::any_of(std::begin(kClientKinds), std::end(kClientKinds),
                                      [&type](const char* k) { return *type == k; });
  // The types the server writes itself, such as "Join" or "Kick", are not in the list, so a player
  // cannot post a line that looks like the server's.
  if (!clientKind) return FailedReply({406, "not a kind a player may post", {}});
  std::optional<int64_t> units = Utf16Units(*message);
  const bool share = *type == "TournamentResultsShare" || *type == "ATResultsShare";
  if (share) {
    if (!units || *units == 0 || *units > kMaxShareUnits) {
      return FailedReply({400, "a shared result has 1 to 8192 characters", {}});
    }
    // The length alone does not make a shared result valid: it must parse as a list of 1 to 20
    // objects. A text that is no JSON gives a discarded value, which fails the array test without
    // an exception.
    const Json rows = Json::parse(*message, nullptr, false);
    if (!rows.is_array() || rows.empty() || rows.size() > kMaxSharedRows ||
        !std::all_of(rows.begin(), rows.end(), [](const Json& row) { return row.is_object(); })) {
      return FailedReply({406, "a shared result is a list of 1 to 20 rows", {}});
    }
  } else if (!units || *units == 0 || *units > kMaxMessageUnits) {
    return FailedReply({400, "a message has 1 to 255 characters", {}});
  }
  std::set<long long> defaults;
  std::optional<long long> sticker;
  if (*type == "ClanSticker") {
    sticker = StickerId(*message);
    if (!sticker) return FailedReply({406, "a sticker message names a sticker id", {}});
    // The document is read and parsed before the transaction begins, so the clan tables are not
    // held up by it.
    defaults = DefaultStickers(context.documents);
  }
  std::optional<ErrorReply> refusal;
  context.players.ChangeClans([&](ClanTables& t) {
    refusal.reset();
    std::optional<Actor> actor = ActorWithRole(t, player.playerId, refusal);
    if (!actor) return;
    if (sticker && !defaults.count(*sticker)) {
      const Json owned = TagsJson(t.Player(player.playerId).stickers);
      // Compared as JSON numbers: an owned entry stored as the number 5 matches sticker 5, the
      // text "5" does not.
      if (std::find(owned.begin(), owned.end(), Json(*sticker)) == owned.end()) {
        refusal = ErrorReply{406, "the sticker is not owned", {}};
        return;
      }
    }
    ClanMessageRow line;
    line.type = *type;
    line.message = *message;
    // Code, name and role come from the server's own rows and not from the request, so a line
    // carries its real sender. The role is the one held at posting time and stays on the line
    // after a later promotion.
    line.playerFrom = player.playerCode;
    line.name = player.displayName;
    line.role = actor->member.role;
    line.timestamp = context.NowText();
    ClanRow clan = actor->clan;
    t.AddMessage(clan, line);
  });
  if (refusal) return FailedReply(*refusal);
  // The answer is the board after the last message the client has seen, so the new line comes back
  // together with those that others wrote in the meantime.
  std::optional<Json> reply;
  context.players.ReadClans([&](ClanTables& t) {
    if (std::optional<Actor> actor = ActorOf(t, player.playerId)) {
      reply = BoardJson(context, t, actor->clan, player.playerId, LastMessageId(request.body));
    }
  });
  return {200, reply.value_or(Json::object())};
}

EndpointReply CollectCheckIn(ServerContext& context, const EndpointRequest& request) {
  const PlayerRecord& player = *request.player;
  const int64_t now = context.NowUnix();
  std::optional<ErrorReply> refusal;
  int64_t next = 0;
  context.players.ChangeClans([&](ClanTables& t) {
    refusal.reset();
    if (!t.MemberOf(player.playerId)) {
      refusal = ErrorReply{409, "not in a clan", {}};
      return;
    }
    ClanPlayerRow state = t.Player(player.playerId);
    if (now < state.checkInAt) {
      refusal = ErrorReply{406, "the check-in is not due yet",
                           Json{{"next_collection_time", FormatUnixTime(state.checkInAt)}}};
      return;
    }
    // The next check-in counts from this one and not from the time it fell due, so missed days are
    // not made up: due at 1000 and collected at 5000, the next is at 91400. The wait and the
    // diamonds are written in one transaction, so a second request sent at once finds the wait and
    // is refused.
    state.checkInAt = now + kCheckInSeconds;
    next = state.checkInAt;
    t.PutPlayer(state);
    t.AddCounter(player.playerId, "diamond_received_server", kCheckInDiamonds);
  });
  if (refusal) return FailedReply(*refusal);
  Json reply = PlayerCurrencies::CounterJson(context, player.playerId);
  reply["next_collection_time"] = FormatUnixTime(next);
  reply["rewards"] =
      Json::array({Json{{"item_type", "diamonds"}, {"data", Json{{"count", kCheckInDiamonds}}}}});
  return {200, reply};
}

// ---- leaderboards ----

// Clans by members, then by age, while no raid ranks them; the player's clan with its
// neighbours.
EndpointReply Leaderboard(ServerContext& context, const EndpointRequest& request) {
  struct Entry {
    ClanRow clan;
    int64_t members;
  };
  std::vector<Entry> entries;
  std::string mine;
  context.players.ReadClans([&](ClanTables& t) {
    for (ClanRow& clan : t.AllClans()) {
      const int64_t members = t.MemberCount(clan.code);
      // The row is moved into the list, so its code must be used for the member count before this.
      entries.push_back({std::move(clan), members});
    }
    if (auto me = t.MemberOf(request.player->playerId)) mine = me->clanCode;
  });
  // Only the member count is compared. A stable sort leaves clans of equal size in the order
  // AllClans gave them, so the ranking by age rests on that order.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.members > b.members; });
  auto entryJson = [&entries](size_t i) {
    const ClanRow& c = entries[i].clan;
    // The rank is the place in the sorted list counted from 1, so clans of equal size still get
    // different ranks.
    return Json{{"clan_code", c.code}, {"rank", static_cast<int64_t>(i + 1)},
                {"name", c.name},      {"tier", 0},
                {"level", 0},          {"icon", c.icon}};
  };
  Json reply = Json::object();
  Json list = Json::array();
  for (size_t i = 0; i < entries.size() && i < 100; ++i) list.push_back(entryJson(i));
  reply["leaderboard"] = std::move(list);
  // Searches the whole list and not only the 100 shown, so a clan at rank 250 still sees itself
  // and its neighbours. The first clan has none above, the last none below, and those keys are
  // then missing. For a player in no clan `mine` is empty and matches nothing, so all three are.
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].clan.code != mine) continue;
    reply["clan_info"] = entryJson(i);
    if (i > 0) reply["clan_above_info"] = entryJson(i - 1);
    if (i + 1 < entries.size()) reply["clan_below_info"] = entryJson(i + 1);
  }
  return {200, reply};
}

// The master tier ranks raids, which this server does not run yet: empty boards.
EndpointReply MasterTier(ServerContext&, const EndpointRequest&) {
  return {200, Json{{"leaderboard", Json::array()}}};
}

EndpointReply LastMasterTier(ServerContext&, const EndpointRequest&) {
  return {200, Json{{"season", -1}, {"leaderboard", Json::array()}}};
}

}  // namespace

namespace ClanServer {

void AddCrateKeys(ServerContext& context, const std::string& playerId, Json& reply) {
  context.players.ReadClans([&](ClanTables& t) { AddCrates(t.Player(playerId), reply); });
}

void AddSyncKeys(ServerContext& context, const PlayerRecord& player, Json& reply) {
  context.players.ReadClans([&](ClanTables& t) {
    std::optional<ClanMemberRow> member = t.MemberOf(player.playerId);
    // The key is sent with an empty text for a player in no clan, so a client that was in one
    // learns that it has left.
    reply["clan_code"] = member ? member->clanCode : std::string();
    const ClanPlayerRow state = t.Player(player.playerId);
    reply["chat_stickers"] = TagsJson(state.stickers);
    // The same total sets the loyalty level in the next line. It belongs to the player's own row,
    // so it does not depend on being in a clan.
    reply["daily_raid_tickets"] = state.loyaltyTickets;
    reply["loyalty_level"] = LoyaltyLevelFor(context, state.loyaltyTickets);
    AddCrates(state, reply);
  });
}

bool IsInClan(ServerContext& context, const std::string& playerId) {
  bool in = false;
  context.players.ReadClans([&](ClanTables& t) { in = t.MemberOf(playerId).has_value(); });
  return in;
}

// Sends the same two keys as the sync, with the level worked out from the same total, so a change
// to one belongs in both.
void AddLoyaltyKeys(ServerContext& context, const std::string& playerId, Json& reply) {
  int64_t tickets = 0;
  context.players.ReadClans([&](ClanTables& t) { tickets = t.Player(playerId).loyaltyTickets; });
  reply["daily_raid_tickets"] = tickets;
  reply["loyalty_level"] = LoyaltyLevelFor(context, tickets);
}

void ShareCrate(ServerContext& context, const PlayerRecord& player) {
  context.players.ChangeClans([&](ClanTables& t) {
    std::optional<ClanMemberRow> me = t.MemberOf(player.playerId);
    if (!me) return;
    for (const ClanMemberRow& row : t.Members(me->clanCode)) {
      // The sharer gets no crate, only a higher count of crates shared; each other member gets one
      // under the sharer's name. A player in no clan changes nothing.
      if (row.playerId == player.playerId) continue;
      ClanPlayerRow state = t.Player(row.playerId);
      Json names = TagsJson(state.crateNames);
      names.push_back(player.displayName);
      // Only the newest names are ever shown.
      while (names.size() > 100) names.erase(names.begin());
      state.crateNames = names.dump();
      ++state.crateReceived;
      t.PutPlayer(state);
    }
    ClanPlayerRow mine = t.Player(player.playerId);
    ++mine.cratesShared;
    t.PutPlayer(mine);
  });
}

std::optional<ErrorReply> SpendCrate(ServerContext& context, const PlayerRecord& player) {
  std::optional<ErrorReply> refusal;
  context.players.ChangeClans([&](ClanTables& t) {
    refusal.reset();
    ClanPlayerRow state = t.Player(player.playerId);
    // Keeps crateSpent from passing crateReceived. Membership is not asked for: crates received
    // before leaving a clan can still be opened. None is returned when a crate was spent.
    if (state.crateSpent >= state.crateReceived) {
      refusal = ErrorReply{409, "no shared crate is waiting", {}};
      return;
    }
    ++state.crateSpent;
    t.PutPlayer(state);
  });
  return refusal;
}

}  // namespace ClanServer

// Declared ahead of its definition because the group macro on the next line already names it.
void AddClanEndpoints(EndpointTable& table, ServerContext& context);
SKYREND_ENDPOINT_GROUP(Clans, AddClanEndpoints);

void AddClanEndpoints(EndpointTable& table, ServerContext& context) {
  SignedInPosts add(table, context);
  add("/clan/create", Create);
  add("/clan/configure", Configure);
  add("/clan/update_name", UpdateName);
  add("/clan/list", List);
  add("/clan/info", Info);
  add("/clan/join", Join);
  add("/clan/leave", Leave);
  add("/clan/collect_check_in", CollectCheckIn);
  // The lambdas settle the extra argument that tells the variants apart, as the table's handlers
  // take only the context and the request.
  add("/clan/member/list",
      [](ServerContext& c, const EndpointRequest& r) { return Members(c, r, false); });
  add("/clan/member/list_by_code",
      [](ServerContext& c, const EndpointRequest& r) { return Members(c, r, true); });
  add("/clan/member/equipment", Equipment);
  add("/clan/member/info", PlayerInfo);
  // The same handler under a second path, so both give the same record; it works for players
  // outside the caller's clan as well.
  add("/player/info", PlayerInfo);
  add("/clan/member/promote", [](ServerContext& c, const EndpointRequest& r) {
    return ChangeRole(c, r, RoleChange::Promote);
  });
  add("/clan/member/demote", [](ServerContext& c, const EndpointRequest& r) {
    return ChangeRole(c, r, RoleChange::Demote);
  });
  add("/clan/member/kick", [](ServerContext& c, const EndpointRequest& r) {
    return ChangeRole(c, r, RoleChange::Kick);
  });
  add("/clan/forum/board", Board);
  add("/clan/forum/post_message", Post);
  add("/clan/leaderboard", Leaderboard);
  add("/clan/leaderboard/master_tier", MasterTier);
  add("/clan/leaderboard/last_master_tier", LastMasterTier);
}
