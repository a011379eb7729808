// Challenge tournaments on the server: a repeating schedule of join windows, a join that makes
// the run its own player tied to the main one and seats the run in a bucket, score reports from
// the run bounded by the last accepted stage plus the offline cap and by the fastest play since
// it, the bucket's board, and the
// prizes of the rank and the progression reward of the stage reached, paid to the main player
// once after the end, with the lifetime board of the
// challenge points those prizes paid. Every change is one
// transaction over the shared tournament tables; prizes come from the client's own document.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <ctime>
#include <map>
#include <optional>
#include <string>

#include "data/InfoDocs.h"
#include "localserver/core/DocumentStore.h"
#include "localserver/core/EndpointGroups.h"
#include "localserver/core/ErrorReply.h"
#include "localserver/economy/PlayerCurrencies.h"
#include "localserver/events/ChallengeTournament.h"
#include "localserver/storage/PlayerStore.h"
#include "localserver/accounts/ProfileServer.h"
#include "localserver/core/ServerContext.h"
#include "localserver/core/ReportedStages.h"
#include "localserver/economy/ShopServer.h"
#include "localserver/storage/TournamentTables.h"
#include "platform/core/Log.h"

namespace {

using Json = platform::Json;
constexpr const char* kLog = "challenge";

struct Schedule {
  int64_t epoch = 0;
  int64_t period = 0;
  int64_t joinWindow = 0;
  int64_t duration = 0;
  int64_t bucketSize = 0;
  int64_t offlineCap = 0;
};

Schedule ReadSchedule(DocumentStore& documents) {
  // From 2026-01-02 00:00 UTC a challenge every week, joinable for two days and running three.
  const std::map<std::string, double> v = PlayerCurrencies::ServerVars(
      documents, {{"challengeScheduleEpoch", 1767312000},
                  {"challengePeriodSeconds", 604800},
                  {"challengeJoinSeconds", 172800},
                  {"challengeDurationSeconds", 259200},
                  {"challengeBucketSize", 50},
                  {"challengeTournamentOfflineStageCap", 60}});
  Schedule s;
  s.epoch = static_cast<int64_t>(v.at("challengeScheduleEpoch"));
  s.period = std::max<int64_t>(120, static_cast<int64_t>(v.at("challengePeriodSeconds")));
  s.duration =
      std::clamp<int64_t>(static_cast<int64_t>(v.at("challengeDurationSeconds")), 60, s.period);
  s.joinWindow =
      std::clamp<int64_t>(static_cast<int64_t>(v.at("challengeJoinSeconds")), 1, s.duration);
  s.bucketSize = std::max<int64_t>(1, static_cast<int64_t>(v.at("challengeBucketSize")));
  s.offlineCap =
      std::max<int64_t>(1, static_cast<int64_t>(v.at("challengeTournamentOfflineStageCap")));
  return s;
}

struct Challenge {
  std::string id;
  int64_t n = 0;
  int64_t startAt = 0;
  int64_t joinEndAt = 0;
  int64_t endAt = 0;
};

Challenge Nth(const Schedule& s, int64_t n) {
  Challenge c;
  c.n = n;
  c.id = "C" + std::to_string(n);
  c.startAt = s.epoch + n * s.period;
  c.joinEndAt = c.startAt + s.joinWindow;
  c.endAt = c.startAt + s.duration;
  return c;
}

// The challenge that started last (running, or over until the next one starts).
Challenge Current(const Schedule& s, int64_t now) {
  return Nth(s, std::max<int64_t>(0, FloorDiv(now - s.epoch, s.period)));
}

// The type of the n-th challenge: the rows of "ChallengeTournamentStartingInfo" in turn, with
// the bonuses of its run.
struct ChallengeType {
  std::string id;
  std::string bonuses;
};

ChallengeType TypeOf(DocumentStore& documents, int64_t n) {
  std::optional<std::string> text = documents.Read("ChallengeTournamentStartingInfo");
  if (!text) return {};
  const InfoDoc doc = InfoDocs::ParseInfoDoc("ChallengeTournamentStartingInfo", *text);
  const int rows = doc.GetRowCount();
  if (rows == 0) return {};
  const int row = static_cast<int>(n % rows);
  return {doc.GetCellString(row, "TourneyID", false), doc.GetCellString(row, "Bonuses", false)};
}

Json Record(DocumentStore& documents, const Challenge& c, const std::optional<ChallengeEntryRow>& entry) {
  const ChallengeType type = TypeOf(documents, c.n);
  Json r = {{"tournament_join_start", FormatUnixTime(c.startAt)},
            {"tournament_join_end", FormatUnixTime(c.joinEndAt)},
            {"infodoc_id", type.id},
            {"bonus_string", type.bonuses},
            {"starting_stage", 1},
            {"starting_magnitude", 0},
            {"tournament_prize_type", "Type1"},
            {"is_super", false}};
  if (entry) {
    r["tournament_bucket"] = {{"bucket_id", c.id + "-" + std::to_string(entry->bucket)},
                              {"bucket_end_date", FormatUnixTime(c.endAt)}};
  }
  return r;
}

// The main player behind a request: the player itself, or the main player of a run.
std::string MainOf(TournamentTables& tables, const std::string& playerId) {
  std::optional<ChallengeEntryRow> run = tables.ChallengeEntryOfRun(playerId);
  return run ? run->playerId : playerId;
}

EndpointReply Info(ServerContext& context, const EndpointRequest& request) {
  const Schedule s = ReadSchedule(context.documents);
  const int64_t now = context.NowUnix();
  const Challenge current = Current(s, now);
  const Challenge next = Nth(s, current.n + 1);
  Json reply = Json::object();
  context.players.ReadTournaments([&](TournamentTables& tables) {
    reply = Json::object();
    const std::string main = MainOf(tables, request.player->playerId);
    const std::optional<ChallengeEntryRow> entry = tables.ChallengeEntry(current.id, main);
    // A seat whose prize was collected is settled: shown as joined and over, the device would
    // offer its collection again.
    reply["current"] = Record(context.documents, current,
                              entry && !entry->claimed ? entry : std::optional<ChallengeEntryRow>());
    reply["next"] = Record(context.documents, next, std::nullopt);
    reply["entered_current_join_period"] = entry.has_value();
    std::optional<ChallengeEntryRow> unpaid = tables.UnpaidChallengeEntry(main);
    if (unpaid && unpaid->tournamentId != current.id) {
      const int64_t n = std::stoll(unpaid->tournamentId.substr(1));
      reply["uncollected"] = Record(context.documents, Nth(s, n), unpaid);
    } else if (unpaid && now >= current.endAt) {
      reply["uncollected"] = Record(context.documents, current, unpaid);
    }
  });
  return {200, reply};
}

EndpointReply Join(ServerContext& context, const EndpointRequest& request) {
  const Schedule s = ReadSchedule(context.documents);
  const int64_t now = context.NowUnix();
  const Challenge c = Current(s, now);
  if (now < c.startAt || now >= c.joinEndAt) {
    return FailedReply({409, "no challenge tournament is open for joining", {}});
  }
  const std::string mainId = request.player->playerId;
  std::string refusal;
  std::optional<ChallengeEntryRow> seated;
  std::string token;
  std::optional<PlayerRecord> run = context.players.RegisterLinked(
      request.player->adId, context.NowText(), context.random.Word(), &token,
      [&](TournamentTables& tables, const PlayerRecord& runPlayer) {
        refusal.clear();
        seated.reset();
        // A run cannot join on its own; a main player joins a challenge once.
        if (tables.ChallengeEntryOfRun(mainId)) {
          refusal = "a challenge run cannot join a challenge";
          return false;
        }
        if (tables.ChallengeEntry(c.id, mainId)) {
          refusal = "the challenge tournament is joined already";
          return false;
        }
        ChallengeEntryRow e;
        e.tournamentId = c.id;
        e.playerId = mainId;
        e.challengePlayerId = runPlayer.playerId;
        e.bucket = tables.ChallengeBucketWithRoom(c.id, s.bucketSize);
        e.reachedAt = now;
        e.joinedAt = now;
        tables.PutChallengeEntry(e);
        seated = e;
        return true;
      });
  if (!run || !seated) return FailedReply({409, refusal, {}});
  Json reply = {{"player_id", run->playerId},     {"auth_token", token},
                {"player_code", run->playerCode}, {"created_at", run->createdAt},
                {"start_stage", 1},
                {"challenge_tournament_sync_data",
                 {{"bucket_id", c.id + "-" + std::to_string(seated->bucket)},
                  {"starting_equipment", ""}}}};
  platform::LogInfo(kLog, "player " + mainId + " joined " + c.id + " as " + run->playerId);
  return {200, reply};
}

EndpointReply Submit(ServerContext& context, const EndpointRequest& request) {
  const std::optional<long long> asked = PlayerCurrencies::WholeField(request.body, "stage");
  if (!asked || *asked < 1) return FailedReply({406, "stage must be a whole number of at least 1", {}});
  const Schedule s = ReadSchedule(context.documents);
  StageBound stages = ReadStageBound(context.documents);
  const int64_t now = context.NowUnix();
  std::optional<EndpointReply> out;
  // A score past the bound may have been carried by splash skips: the run's held talents and
  // the totals of its passive skills are read then, outside the tables' transaction, and the
  // score taken again with them.
  bool splashRead = false, wantsSplash = false;
  auto take = [&](TournamentTables& tables) {
    out.reset();
    wantsSplash = false;
    std::optional<ChallengeEntryRow> e = tables.ChallengeEntryOfRun(request.player->playerId);
    if (!e) {
      out = FailedReply({406, "the player is no challenge run", {}});
      return;
    }
    const Challenge c = Nth(s, std::stoll(e->tournamentId.substr(1)));
    if (now >= c.endAt) {
      out = FailedReply({409, "the challenge tournament has ended", {}});
      return;
    }
    // Never lowered, and never raised past the offline cap over the last accepted stage nor
    // past what play reaches from it since it was accepted, or from the first stage since the
    // run joined (or the challenge started); a run has no best stage of its own, so no
    // stage-skip boss.
    const double sinceAccepted = static_cast<double>(now - std::max(e->reachedAt, c.startAt));
    const double sinceJoined = static_cast<double>(now - std::max(e->joinedAt, c.startAt));
    const int64_t bound =
        std::min(e->stage + s.offlineCap, stages.RunLimit(e->stage, sinceAccepted, 1, sinceJoined, 0));
    const bool surpassed = *asked > bound;
    if (surpassed && !splashRead && stages.splashSources) {
      wantsSplash = true;
      return;
    }
    const int64_t accepted = std::min<int64_t>(*asked, bound);
    if (accepted > e->stage) {
      e->stage = accepted;
      e->reachedAt = now;
      tables.PutChallengeEntry(*e);
    }
    out = EndpointReply{200, Json{{"stage", e->stage}, {"surpassed_max_advancement", surpassed}}};
  };
  context.players.ChangeTournaments(take);
  if (wantsSplash) {
    context.players.CountHeldSkips(request.player->playerId, stages);
    splashRead = true;
    context.players.ChangeTournaments(take);
  }
  if (!out) return FailedReply({409, "the challenge tournament has ended", {}});
  return *out;
}

EndpointReply Leaderboard(ServerContext& context, const EndpointRequest& request) {
  const Schedule s = ReadSchedule(context.documents);
  std::optional<Json> reply;
  context.players.ReadTournaments([&](TournamentTables& tables) {
    reply.reset();
    const std::string main = MainOf(tables, request.player->playerId);
    std::optional<ChallengeEntryRow> e = tables.UnpaidChallengeEntry(main);
    if (!e) e = tables.ChallengeEntry(Current(s, context.NowUnix()).id, main);
    if (!e) return;
    Json list = Json::array();
    Json self = Json::object();
    int64_t rank = 0;
    for (const ChallengeEntryRow& row : tables.ChallengeBoard(e->tournamentId, e->bucket)) {
      Json entry = {{"player_code", row.playerCode},
                    {"name", row.displayName},
                    {"stage", row.stage},
                    {"rank", ++rank},
                    {"current_avatar", row.looks.avatar},
                    {"avatar_frame_id", row.looks.frame.empty() ? "None" : row.looks.frame},
                    {"current_title", row.looks.title}};
      if (row.playerId == main) self = entry;
      list.push_back(std::move(entry));
    }
    reply = Json{{"leaderboard", list}, {"player_self", self}};
  });
  if (!reply) return FailedReply({404, "the player is in no challenge tournament", {}});
  return {200, *reply};
}

ShopServer::Grant PrizesOf(DocumentStore& documents, int64_t rank) {
  ShopServer::Grant grant;
  std::optional<std::string> text = documents.Read("ChallengeTournamentRewardInfo");
  if (!text) return grant;
  const InfoDoc doc = InfoDocs::ParseInfoDoc("ChallengeTournamentRewardInfo", *text);
  for (int r = 0; r < doc.GetRowCount(); ++r) {
    if (doc.GetCellString(r, "PrizeType", false) != "Type1") continue;
    const int start = doc.TryGetCellOrDefault(r, "StartRank", 0, false);
    const int end = doc.TryGetCellOrDefault(r, "EndRank", 0, false);
    if (rank < start || rank > end) continue;
    grant.Add("Diamonds", doc.TryGetCellOrDefault(r, "Diamonds", 0, false));
    grant.Add("ChallengePoints", doc.TryGetCellOrDefault(r, "ChallengePoints", 0, false));
    if (doc.TryGetCellOrDefault(r, "ChallengeCurrency", 0, false) > 0) {
      platform::LogWarning(kLog, "challenge coins belong to a run; a prize pays none");
    }
    break;
  }
  return grant;
}

// The progression reward of a finished challenge: the row of its type with the highest stage at
// or below the stage the run reached (one reward, not the sum of the rows reached), for the
// prize type this server gives every record. Off for challenges that ended before the feature's
// start date.
void AddProgressionReward(ServerContext& context, const Challenge& c, int64_t stage,
                          ShopServer::Grant& grant) {
  // "yyyy-MM-dd HH:mm:ss" in UTC; a date that does not read leaves the feature on, as on the
  // client (the earliest date).
  const std::optional<std::string> start = PlayerCurrencies::ServerVarText(
      context.documents, "challengeTournamentProgressionRewardsStartDate");
  std::tm when{};
  if (start && std::sscanf(start->c_str(), "%d-%d-%d %d:%d:%d", &when.tm_year, &when.tm_mon,
                           &when.tm_mday, &when.tm_hour, &when.tm_min, &when.tm_sec) == 6) {
    when.tm_year -= 1900;
    when.tm_mon -= 1;
    if (c.endAt < static_cast<int64_t>(timegm(&when))) return;
  }
  std::optional<std::string> text = context.documents.Read("ChallengeTournamentProgressionRewardInfo");
  if (!text) return;
  const InfoDoc doc = InfoDocs::ParseInfoDoc("ChallengeTournamentProgressionRewardInfo", *text);
  const std::string type = TypeOf(context.documents, c.n).id;
  int best = -1;
  int bestStage = -1;
  for (int r = 0; r < doc.GetRowCount(); ++r) {
    if (type.empty() || doc.GetCellString(r, "TourneyID", false) != type) continue;
    const int rowStage = doc.TryGetCellOrDefault(r, "RewardStage", -1, false);
    if (rowStage < 0 || rowStage > stage || rowStage <= bestStage) continue;
    best = r;
    bestStage = rowStage;
  }
  if (best >= 0) grant.AddRewardString(doc.GetCellString(best, "RewardString_Type1", false));
}

EndpointReply Collect(ServerContext& context, const EndpointRequest& request) {
  const Schedule s = ReadSchedule(context.documents);
  const int64_t now = context.NowUnix();
  std::optional<EndpointReply> refused;
  Json rewards = Json::array();
  const std::string main = request.player->playerId;
  context.players.ChangeTournaments([&](TournamentTables& tables) {
    refused.reset();
    rewards = Json::array();
    if (tables.ChallengeEntryOfRun(main)) {
      refused = FailedReply({403, "prizes are collected by the main game", {}});
      return;
    }
    std::optional<ChallengeEntryRow> e = tables.UnpaidChallengeEntry(main);
    if (!e) {
      refused = FailedReply({404, "no challenge prizes to collect", {}});
      return;
    }
    if (now < Nth(s, std::stoll(e->tournamentId.substr(1))).endAt) {
      refused = FailedReply({409, "the challenge tournament is still running", {}});
      return;
    }
    int64_t rank = 0;
    for (const ChallengeEntryRow& row : tables.ChallengeBoard(e->tournamentId, e->bucket)) {
      ++rank;
      if (row.playerId == main) break;
    }
    e->claimed = true;
    tables.PutChallengeEntry(*e);
    ShopServer::Grant grant = PrizesOf(context.documents, rank == 1 ? 0 : rank);
    AddProgressionReward(context, Nth(s, std::stoll(e->tournamentId.substr(1))), e->stage, grant);
    for (const auto& [counter, amount] : grant.counters) tables.AddCounter(main, counter, amount);
    rewards = grant.rewards;
  });
  if (refused) return *refused;
  Json reply = PlayerCurrencies::CounterJson(context, main);
  reply["rewards"] = rewards;
  return {200, reply};
}

// The players with the most challenge points received over their lifetime, and the rows around
// the player when the player is not among the first hundred.
EndpointReply LifetimePoints(ServerContext& context, const EndpointRequest& request) {
  constexpr size_t kTop = 100, kAround = 2;
  std::vector<TournamentTables::PointsRow> board;
  std::string main;
  context.players.ReadTournaments([&](TournamentTables& tables) {
    main = MainOf(tables, request.player->playerId);
    board = tables.ChallengePointsBoard();
  });
  // Each row with the looks others see of its player, which the board shows beside the name.
  auto row = [&context](const TournamentTables::PointsRow& r, size_t rank) {
    Json shown{{"player_code", r.playerCode},
               {"name", r.displayName},
               {"rank", static_cast<long long>(rank)},
               {"score", r.points},
               {"total_challenge_points_received", r.points}};
    ProfileServer::AddPublicLooks(context, r.playerCode, shown);
    return shown;
  };
  Json top = Json::array(), around = Json::array();
  for (size_t i = 0; i < board.size() && i < kTop; ++i) top.push_back(row(board[i], i + 1));
  for (size_t i = 0; i < board.size(); ++i) {
    if (board[i].playerId != main) continue;
    const size_t from = i > kAround ? i - kAround : 0;
    for (size_t j = from; j < board.size() && j <= i + kAround; ++j) around.push_back(row(board[j], j + 1));
  }
  return {200, Json{{"leaderboard", top}, {"players_rank", around}}};
}

}  // namespace

double ChallengeRunBonus(ServerContext& context, const std::string& playerId,
                         const std::string& bonusType) {
  std::optional<ChallengeEntryRow> run;
  context.players.ReadTournaments(
      [&](TournamentTables& tables) { run = tables.ChallengeEntryOfRun(playerId); });
  if (!run || run->tournamentId.size() < 2) return 0;
  int64_t n = 0;
  try {
    n = std::stoll(run->tournamentId.substr(1));
  } catch (const std::exception&) {
    return 0;
  }
  // Each entry is posted on its own, so the amounts of one added type add up.
  double total = 0;
  const std::string bonuses = TypeOf(context.documents, n).bonuses;
  size_t start = 0;
  while (start <= bonuses.size()) {
    size_t end = bonuses.find(',', start);
    if (end == std::string::npos) end = bonuses.size();
    const std::string entry = bonuses.substr(start, end - start);
    const size_t colon = entry.find(':');
    if (colon != std::string::npos && entry.substr(0, colon) == bonusType) {
      char* after = nullptr;
      const std::string amount = entry.substr(colon + 1);
      const double value = std::strtod(amount.c_str(), &after);
      if (after != amount.c_str() && std::isfinite(value)) {
        total += value;
      } else {
        platform::LogError(kLog, "the challenge bonus " + entry + " has no amount");
      }
    }
    start = end + 1;
  }
  return total;
}

void AddChallengeEndpoints(EndpointTable& table, ServerContext& context);
SKYREND_ENDPOINT_GROUP(Challenges, AddChallengeEndpoints);

void AddChallengeEndpoints(EndpointTable& table, ServerContext& context) {
  const struct {
    const char* path;
    EndpointReply (*handler)(ServerContext&, const EndpointRequest&);
  } kRoutes[] = {{"/challenge_tournament", Info},
                 {"/challenge_tournament/join", Join},
                 {"/challenge_tournament/leaderboard/submit", Submit},
                 {"/challenge_tournament/leaderboard", Leaderboard},
                 {"/challenge_tournament/reward/collect", Collect},
                 {"/challenge_tournament/lifetime_points_leaderboard", LifetimePoints}};
  for (const auto& route : kRoutes) {
    auto handler = route.handler;
    table.Add("POST", route.path, AuthPolicy::Required,
              [&context, handler](const EndpointRequest& r) { return handler(context, r); });
  }
}
