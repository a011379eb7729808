// The prestige races' leaderboards. The race currency is the server's own count: each prestige it
// recorded inside the race's window from at least the race's farm stage pays the currency, up
// to the daily limit of paying prestiges per UTC day; a clan's score is the sum of what its
// members earned while in it. Nothing a client sends is counted.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "localserver/core/DocumentStore.h"
#include "localserver/core/EndpointGroups.h"
#include "localserver/economy/PlayerCurrencies.h"
#include "localserver/storage/PlayerStore.h"
#include "localserver/events/SeasonServer.h"
#include "localserver/storage/SeasonTables.h"
#include "localserver/storage/StoreDatabase.h"

namespace {

using Json = platform::Json;
using PlayerCurrencies::ServerVar;

// The defaults match the fallbacks RulesOf passes to ServerVar; a change to one belongs in the
// other too.
struct Rules {
  double fraction = 0.9;
  int64_t limit = 20;
  int64_t amount = 1;
};

// Solo and clan races have the same three settings under different prefixes. The limit and the
// amount are cut to whole numbers, so a setting of 2.7 counts as 2.
Rules RulesOf(DocumentStore& documents, bool clan) {
  Rules r;
  const char* prefix = clan ? "clanPrestigeMinigame" : "prestigeRaceMinigame";
  r.fraction = ServerVar(documents, std::string(prefix) + "FarmingStagePercentage", 0.9);
  r.limit = static_cast<int64_t>(ServerVar(documents, std::string(prefix) + "PrestigeRewardLimit", 20));
  r.amount =
      static_cast<int64_t>(ServerVar(documents, std::string(prefix) + "FarmingRewardAmount", 1));
  return r;
}

// The stage from which a prestige pays, as the client reckons it: the run's start plus the
// fraction of the way to the best stage prestiged at before.
int64_t FarmStage(int64_t start, int64_t best, double fraction) {
  // With start 1, best 101 and fraction 0.9 this is 100 * 0.9 + 1 = 91. With best 0 and start 1 it
  // is about 0.1, floored to 0, so a first prestige pays from any stage. The sum is done in float
  // on purpose: in double the floor could land one stage away from the client's.
  const float value = static_cast<float>(best - start) * static_cast<float>(fraction) +
                      static_cast<float>(start);
  // A value that is not finite cannot be turned into an integer, so the threshold becomes the
  // lowest int and the stage check lets the prestige through.
  if (!std::isfinite(value)) return std::numeric_limits<int>::min();
  return static_cast<int64_t>(std::floor(value));
}

// One logged prestige. The clan is the one stored with the prestige, which need not be the
// player's clan now, and the time is in Unix seconds.
struct Line {
  std::string playerId, clanCode;
  int64_t stage = 0, start = 1, best = 0;
  double at = 0;
};

// The window includes its start and leaves out its end. The time order within a player matters to
// Count, which gives the day's paying places to the earliest prestiges.
std::vector<Line> Lines(SqlSession& session, int64_t from, int64_t to) {
  SqlStatement query = session.Use(
      "SELECT player_id, clan_code, stage, run_start_stage, previous_max_stage, prestiged_at "
      "FROM player_prestige_log WHERE prestiged_at >= ?1 AND prestiged_at < ?2 "
      "ORDER BY player_id, prestiged_at");
  query.BindDouble(1, static_cast<double>(from)).BindDouble(2, static_cast<double>(to));
  std::vector<Line> out;
  while (query.Step()) {
    out.push_back({query.ColumnText(0), query.ColumnText(1), query.ColumnInt(2),
                   query.ColumnInt(3), query.ColumnInt(4), query.ColumnDouble(5)});
  }
  return out;
}

// The two clan maps stay empty for a solo race. The count for today is of paying prestiges, not of
// currency, and a player with none today has no entry.
struct Earned {
  std::map<std::string, int64_t> byPlayer;
  std::map<std::string, int64_t> byClan;
  std::map<std::pair<std::string, std::string>, int64_t> byClanMember;
  std::map<std::string, int64_t> paidToday;
};

// Works the scores out afresh from the log, so no stored total can drift from it. The limit is per
// player and not per clan: with a limit of 20, a player who makes 20 paying prestiges in one clan
// and joins another the same day earns nothing for the second until the next UTC day.
Earned Count(const std::vector<Line>& lines, const Rules& rules, bool clan, int64_t today) {
  Earned e;
  std::map<std::pair<std::string, int64_t>, int64_t> perDay;
  for (const Line& line : lines) {
    // Skipped before the limit is touched, so prestiges made outside a clan, like those below the
    // farm stage, do not use up a paying place.
    if (clan && line.clanCode.empty()) continue;
    if (line.stage < FarmStage(line.start, line.best, rules.fraction)) continue;
    const int64_t day = static_cast<int64_t>(std::floor(line.at / 86400));
    // A reference into the map, created as 0 on the day's first paying prestige, so the increment
    // below is what the next line of that player and day sees.
    int64_t& paid = perDay[{line.playerId, day}];
    if (paid >= rules.limit) continue;
    ++paid;
    e.byPlayer[line.playerId] += rules.amount;
    if (clan) {
      e.byClan[line.clanCode] += rules.amount;
      e.byClanMember[{line.clanCode, line.playerId}] += rules.amount;
    }
    // Overwritten by each paying prestige of the day, so the last one leaves the day's total.
    if (day == today) e.paidToday[line.playerId] = paid;
  }
  return e;
}

std::optional<SeasonTables::Minigame> Race(SqlSession& session, const char* type, int64_t now) {
  for (const SeasonTables::Minigame& m : SeasonTables::ListedMinigames(session, now)) {
    if (m.type == type) return m;
  }
  return std::nullopt;
}

EndpointReply NoRace() {
  return FailedReply({404, "NoCurrentEventForTypeException", {}});
}

// Rows ranked by score, best first; an equal score ranks by id.
std::vector<std::pair<std::string, int64_t>> Ranked(const std::map<std::string, int64_t>& scores) {
  // The map hands its rows over in id order and the stable sort keeps that order among equals: a
  // 5, b 9, c 5 becomes b, a, c. A plain sort would not promise this.
  std::vector<std::pair<std::string, int64_t>> out(scores.begin(), scores.end());
  std::stable_sort(out.begin(), out.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  return out;
}

struct Named {
  std::string code, name;
};

// An unknown player gives an empty code and name, and the row keeps its place on the board.
Named PlayerNamed(SqlSession& session, const std::string& playerId) {
  SqlStatement q = session.Use("SELECT player_code, display_name FROM players WHERE player_id = ?1");
  q.Bind(1, playerId);
  return q.Step() ? Named{q.ColumnText(0), q.ColumnText(1)} : Named{};
}

std::string ClanName(SqlSession& session, const std::string& clanCode) {
  SqlStatement q = session.Use("SELECT name FROM clans WHERE clan_code = ?1");
  q.Bind(1, clanCode);
  return q.Step() ? q.ColumnText(0) : std::string();
}

// Empty when the player is in no clan.
std::string ClanOf(SqlSession& session, const std::string& playerId) {
  SqlStatement q = session.Use("SELECT clan_code FROM clan_members WHERE player_id = ?1");
  q.Bind(1, playerId);
  return q.Step() ? q.ColumnText(0) : std::string();
}

// Answers with `reply` on the race of that name running now and what its prestiges have earned;
// NoRace when none runs. The race and its count are read in one read of the seasons' tables.
EndpointReply OnRunningRace(
    ServerContext& context, const char* name, bool clan,
    const std::function<EndpointReply(SqlSession&, const Earned&)>& reply) {
  const int64_t now = context.NowUnix();
  const Rules rules = RulesOf(context.documents, clan);
  EndpointReply out = NoRace();
  context.players.ReadSeasons([&](SqlSession& session) {
    std::optional<SeasonTables::Minigame> race = Race(session, name, now);
    if (!race) {
      out = NoRace();
      return;
    }
    // The reply is built inside the read because it looks up names through the same session.
    // Dividing by 86400 gives the same day number that Count gets from a prestige's time.
    out = reply(session, Count(Lines(session, race->startAt, race->endAt), rules, clan, now / 86400));
  });
  return out;
}

EndpointReply SoloBoard(ServerContext& context, const EndpointRequest& request) {
  const std::string& playerId = request.player->playerId;
  return OnRunningRace(context, "SoloPrestigeRace", false,
                       [&](SqlSession& session, const Earned& earned) {
    EndpointReply out{200, Json::object()};
    Json board = Json::array();
    int64_t rank = 0;
    // The loop goes on past the 50 rows shown so that a caller further down still finds their own
    // row and rank. A caller who has earned nothing gets no player_rank at all. Equal scores take
    // successive ranks, not a shared one.
    for (const auto& [id, score] : Ranked(earned.byPlayer)) {
      ++rank;
      const Named n = PlayerNamed(session, id);
      Json row = {{"player_code", n.code}, {"name", n.name}, {"score", score}, {"rank", rank}};
      if (rank <= 50) board.push_back(row);
      if (id == playerId) out.body["player_rank"] = row;
    }
    out.body["leaderboard"] = board;
    return out;
  });
}

EndpointReply ClanBoard(ServerContext& context, const EndpointRequest& request) {
  return OnRunningRace(context, "ClanPrestigeRace", true,
                       [&](SqlSession& session, const Earned& earned) {
    // The caller's clan as it is now. Without one this is empty and matches no row, since Count
    // leaves out prestiges without a clan, so the reply has no clan_rank.
    const std::string mine = ClanOf(session, request.player->playerId);
    EndpointReply out{200, Json::object()};
    Json board = Json::array();
    int64_t rank = 0;
    for (const auto& [code, score] : Ranked(earned.byClan)) {
      ++rank;
      Json row = {{"clan_code", code}, {"name", ClanName(session, code)}, {"score", score},
                  {"rank", rank}};
      if (rank <= 50) board.push_back(row);
      if (code == mine) out.body["clan_rank"] = row;
    }
    out.body["leaderboard"] = board;
    return out;
  });
}

EndpointReply ClanContributions(ServerContext& context, const EndpointRequest& request) {
  return OnRunningRace(context, "ClanPrestigeRace", true,
                       [&](SqlSession& session, const Earned& earned) {
    const std::string mine = ClanOf(session, request.player->playerId);
    // Starts from the clan's present members at 0, so those who earned nothing are listed too.
    // Someone who has left is not listed, though what they earned stays in the clan's score, so
    // these rows can add up to less than the board shows.
    std::map<std::string, int64_t> members;
    SqlStatement q = session.Use("SELECT player_id FROM clan_members WHERE clan_code = ?1");
    q.Bind(1, mine);
    while (q.Step()) members[q.ColumnText(0)] = 0;
    for (auto& [id, score] : members) {
      // Looked up by clan and player together, so what a member earned for another clan during the
      // race is not shown here.
      auto it = earned.byClanMember.find({mine, id});
      if (it != earned.byClanMember.end()) score = it->second;
    }
    Json board = Json::array();
    // Every member is sent, with no cut at 50 and no rank field; the order alone shows the
    // standing.
    for (const auto& [id, score] : Ranked(members)) {
      const Named n = PlayerNamed(session, id);
      board.push_back({{"player_code", n.code}, {"name", n.name}, {"score", score}});
    }
    return EndpointReply{200, {{"leaderboard", board}}};
  });
}

void AddRaceEndpoints(EndpointTable& table, ServerContext& context) {
  SignedInPosts add(table, context);
  add("/minigames_solo_prestige_race/leaderboard", SoloBoard);
  add("/minigames_clan_prestige_race/leaderboard", ClanBoard);
  add("/minigames_clan_prestige_race/leaderboard/clan", ClanContributions);
}

}  // namespace

SKYREND_ENDPOINT_GROUP(PrestigeRace, AddRaceEndpoints);

namespace SeasonServer {

void AddRaceSyncKeys(ServerContext& context, const std::string& playerId, platform::Json& reply) {
  const int64_t now = context.NowUnix();
  // Both keys are set before the races are looked up, so the reply carries them with 0 when a race
  // is not on.
  reply["minigame_solo_prestige_race_daily_limit_prestige_count"] = 0;
  reply["minigame_clan_prestige_race_daily_limit_prestige_count"] = 0;
  context.players.ReadSeasons([&](SqlSession& session) {
    for (const bool clan : {false, true}) {
      const char* type = clan ? "ClanPrestigeRace" : "SoloPrestigeRace";
      std::optional<SeasonTables::Minigame> race = Race(session, type, now);
      if (!race) continue;
      const Earned earned = Count(Lines(session, race->startAt, race->endAt),
                                  RulesOf(context.documents, clan), clan, now / 86400);
      // The number stops at the limit: 25 prestiges from the farm stage today with a limit of 20
      // give 20.
      auto it = earned.paidToday.find(playerId);
      reply[clan ? "minigame_clan_prestige_race_daily_limit_prestige_count"
                 : "minigame_solo_prestige_race_daily_limit_prestige_count"] =
          it == earned.paidToday.end() ? 0 : it->second;
    }
  });
}

}  // namespace SeasonServer
