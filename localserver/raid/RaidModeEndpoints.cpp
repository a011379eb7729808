// The clan raid screens' own requests: the preview of a level before a start (for those who may
// start one), the attack history of the clan's raid and its detailed damage log per member, lord
// and part. Each reads the clans' tables in one transaction and answers for the player's own
// clan only.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "localserver/raid/ClanRaidLords.h"
#include "localserver/storage/ClanTables.h"
#include "localserver/core/EndpointGroups.h"
#include "localserver/storage/PlayerStore.h"
#include "localserver/storage/RaidAttackLogs.h"
#include "localserver/core/ServerContext.h"
#include "localserver/storage/StoreDatabase.h"

namespace {

using Json = platform::Json;

// Roles compare as ranks, with the numbers that index the table in RoleName: 3 and 4 pass a check
// against this value, 2 (a co-leader without the admin right) does not.
constexpr int kCoLeaderAdmin = 3;
// The previewed order holds until another raid is started; the client shows when to look again.
constexpr int64_t kPreviewSeconds = 3600;

// A role outside 0 to 4 reads as "Member", so a stray stored number never indexes past the five
// names.
const char* RoleName(int64_t role) {
  static constexpr const char* kNames[] = {"Member", "Elder", "CoLeader", "CoLeaderAdmin",
                                           "Leader"};
  return role >= 0 && role <= 4 ? kNames[role] : "Member";
}

std::string TimeText(int64_t unixSeconds) {
  return FormatInvariantTime(
      std::chrono::system_clock::time_point(std::chrono::seconds(unixSeconds)));
}

// A field that is missing or not an integer, such as the text "1", reads as 0, so callers have to
// treat 0 as not given.
int IntField(const Json& body, const char* key) {
  return body.contains(key) && body[key].is_number_integer() ? body[key].get<int>() : 0;
}

EndpointReply Preview(ServerContext& context, const EndpointRequest& request) {
  const int tier = IntField(request.body, "raid_tier");
  const int level = IntField(request.body, "raid_level");
  const int64_t now = context.NowUnix();
  std::optional<ErrorReply> refusal;
  Json reply;
  context.players.ReadClans([&](ClanTables& t) {
    // The outcome lives outside the callback, so it is cleared first: should the callback run
    // again, a refusal from the earlier run does not survive into the reply.
    refusal.reset();
    std::optional<ClanMemberRow> member = t.MemberOf(request.player->playerId);
    // The role is checked before the level, so a plain member gets 403 even for a level that does
    // not exist.
    if (!member || member->role < kCoLeaderAdmin) {
      refusal =
          ErrorReply{403, "only an admin co-leader or the leader previews a raid to start", {}};
      return;
    }
    std::optional<Json> lords = ClanRaidLords::Preview(context, t.Session(), tier, level);
    if (!lords) {
      refusal = ErrorReply{400, "no such raid level", {}};
      return;
    }
    Json clan{{"tier", tier},
              {"level", level},
              {"area_id", lords->value("area_id", "None")},
              {"bonuses", lords->value("bonuses", Json::array())},
              {"boost_bonus", Json::object()},
              {"boost_tickets", 0}};
    // Both were copied into the clan_raid object above and are dropped here, so that gorak_lords
    // does not carry them a second time.
    lords->erase("area_id");
    lords->erase("bonuses");
    // The expiry is the next full hour, always 1 to 3600 seconds ahead: at 7199 it is 7200, and at
    // 7200 exactly it is 10800.
    reply = Json{{"clan_raid", clan},
                 {"gorak_lords", *lords},
                 {"raid_info_expire_at", TimeText((now / kPreviewSeconds + 1) * kPreviewSeconds)}};
  });
  if (refusal) return FailedReply(*refusal);
  return {200, reply};
}

EndpointReply AttackShareLog(ServerContext& context, const EndpointRequest& request) {
  std::optional<ErrorReply> refusal;
  Json messages = Json::array();
  context.players.ReadClans([&](ClanTables& t) {
    refusal.reset();
    messages = Json::array();
    std::optional<ClanMemberRow> member = t.MemberOf(request.player->playerId);
    if (!member) {
      refusal = ErrorReply{403, "only a clan's members read its attack history", {}};
      return;
    }
    const int64_t raidId = ClanRaidLords::CurrentRaidId(t.Session(), member->clanCode);
    // A clan without a raid is no error: the member gets 200 with an empty list.
    if (raidId <= 0) return;
    for (const RaidAttackLogRow& row : RaidAttackLogs::OfRaid(t.Session(), raidId)) {
      if (row.share.empty()) continue;
      // Name, code and role are looked up when the history is read, not taken from the log row. A
      // player without a record gets empty texts, and one in no clan shows as "Member".
      const std::optional<ClanPlayerInfo> info = t.Info(row.playerId);
      const std::optional<ClanMemberRow> from = t.MemberOf(row.playerId);
      messages.push_back(Json{{"id", row.attackNumber},
                              {"message_type", "RaidAttackSummaryShare"},
                              {"message", row.share},
                              {"player_from", info ? info->playerCode : ""},
                              {"name", info ? info->displayName : ""},
                              {"role", RoleName(from ? from->role : 0)},
                              {"timestamp", TimeText(row.madeAt)}});
    }
  });
  if (refusal) return FailedReply(*refusal);
  return {200, Json{{"messages", messages}}};
}

EndpointReply DetailedLeaderboard(ServerContext& context, const EndpointRequest& request) {
  const int64_t raidId = IntField(request.body, "raid_id");
  std::optional<ErrorReply> refusal;
  Json board = Json::array();
  context.players.ReadClans([&](ClanTables& t) {
    refusal.reset();
    board = Json::array();
    std::optional<ClanMemberRow> member = t.MemberOf(request.player->playerId);
    // A clan's own raids only: the one it has now and the last one that ended.
    if (!member || raidId <= 0 ||
        (raidId != ClanRaidLords::CurrentRaidId(t.Session(), member->clanCode) &&
         raidId != ClanRaidLords::LastEndedRaidId(t.Session(), member->clanCode))) {
      // One answer covers a player in no clan, a missing raid id and a raid of another clan. The
      // test for an id above 0 comes first because the current raid's id can itself be 0 or less
      // when there is none, which a request without an id would otherwise match.
      refusal = ErrorReply{403, "only a clan's members read the log of its raids", {}};
      return;
    }
    // One player's sums over the raid; damage holds an object per lord key, with the lord's
    // EnemyID beside its part sums.
    struct Entry {
      int64_t attacks = 0;
      double total = 0;
      Json damage = Json::object();
    };
    // The map sorts by player id, so this list keeps the order of first appearance in the log.
    std::vector<std::string> order;
    std::map<std::string, Entry> entries;
    for (const RaidAttackLogRow& row : RaidAttackLogs::OfRaid(t.Session(), raidId)) {
      // This has to come before the indexing below, which creates the entry and would make every
      // player look already listed.
      if (!entries.contains(row.playerId)) order.push_back(row.playerId);
      Entry& e = entries[row.playerId];
      ++e.attacks;
      for (auto lord = row.damage.begin(); lord != row.damage.end(); ++lord) {
        if (!lord->is_object()) continue;
        Json& into = e.damage[lord.key()];
        // A lord new to this player starts as null here and becomes an object with its EnemyID
        // before any part is added.
        if (!into.is_object()) into = Json{{"EnemyID", lord->value("EnemyID", "")}};
        for (auto part = lord->begin(); part != lord->end(); ++part) {
          if (part.key() == "EnemyID" || !part->is_number()) continue;
          // Parts add up across attacks: BodyHead 30 and later 5 on the same lord give 35, and
          // total grows by the same amounts across all lords.
          into[part.key()] = into.value(part.key(), 0.0) + part->get<double>();
          e.total += part->get<double>();
        }
      }
    }
    // Highest total first; the stable sort leaves players with equal totals in the order they
    // first appeared.
    std::stable_sort(order.begin(), order.end(), [&](const std::string& a, const std::string& b) {
      return entries[a].total > entries[b].total;
    });
    for (const std::string& player : order) {
      const std::optional<ClanPlayerInfo> info = t.Info(player);
      board.push_back(Json{{"name", info ? info->displayName : ""},
                           {"player_code", info ? info->playerCode : ""},
                           {"num_attacks", entries[player].attacks},
                           {"detailed_gorak_damage", entries[player].damage}});
    }
  });
  if (refusal) return FailedReply(*refusal);
  return {200, Json{{"raid_id", raidId}, {"leaderboard", board}}};
}

}  // namespace

// Declared ahead of its definition so that the registration below can name it.
void AddRaidModeEndpoints(EndpointTable& table, ServerContext& context);
SKYREND_ENDPOINT_GROUP(RaidModes, AddRaidModeEndpoints);

void AddRaidModeEndpoints(EndpointTable& table, ServerContext& context) {
  auto add = [&](const char* path,
                 EndpointReply (*handler)(ServerContext&, const EndpointRequest&)) {
    // The handlers use request.player without testing it, so they rely on the required
    // authentication. The context is captured by reference and must outlive the table's handlers.
    table.Add("POST", path, AuthPolicy::Required,
              [&context, handler](const EndpointRequest& r) { return handler(context, r); });
  };
  add("/raid/preview", Preview);
  add("/raid/attack_share_log", AttackShareLog);
  add("/raid/detailed_raid_leaderboard", DetailedLeaderboard);
}
