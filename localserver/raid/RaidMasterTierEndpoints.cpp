// The master tier's seasons and the clan raid's target marks. Seasons run on the server's own
// schedule: fixed lengths from a first start, each with a few boosted cards. When a season has
// ended, the first request after it ranks the clans by the best master-tier level each completed
// in it and posts each clan its result with the rank reward; the clan's members collect it
// through the inbox, which pays each of them once. Marks are set by the clan's leader or
// co-leader admins only, on a lord of the running raid's sequence, in the clans' transaction.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "data/InfoDocs.h"
#include "localserver/storage/ClanTables.h"
#include "localserver/core/DocumentStore.h"
#include "localserver/core/EndpointGroups.h"
#include "localserver/economy/PlayerCurrencies.h"
#include "localserver/storage/PlayerStore.h"
#include "localserver/raid/MasterTierSchedule.h"
#include "localserver/storage/RaidMasterTierStore.h"
#include "localserver/core/ServerContext.h"
#include "localserver/storage/StoreDatabase.h"

namespace {

using Json = platform::Json;

// The co-leader admin and the leader change the marks.
constexpr int64_t kCoLeaderAdmin = 3;

std::shared_ptr<const InfoDoc> Document(ServerContext& context, const char* name) {
  return context.documents.Table(name);
}

std::string TimeText(int64_t unixSeconds) {
  return FormatInvariantTime(std::chrono::system_clock::time_point(std::chrono::seconds(unixSeconds)));
}

using MasterTierSchedule::Schedule;
using MasterTierSchedule::Season;
using MasterTierSchedule::MasterTier;

Json BoostedCards(ServerContext& context, int64_t season) {
  Json out = Json::array();
  for (const auto& [card, boost] : MasterTierSchedule::BoostedCards(context, season))
    out.push_back(Json{{"skill_name", card}, {"boost", boost}});
  return out;
}

Json SeasonDict(const Season& s) {
  if (s.number < 1) {
    return Json{{"master_tier_id", -1}, {"season", 1}, {"start_date", TimeText(0)},
                {"end_date", TimeText(0)}};
  }
  return Json{{"master_tier_id", s.number}, {"season", s.number}, {"start_date", TimeText(s.start)},
              {"end_date", TimeText(s.end)}};
}

// The diamonds of a reward text ("Diamonds:N", with other entries ignored).
int64_t Diamonds(std::string_view reward) {
  const std::string_view key = "Diamonds:";
  const std::size_t at = reward.find(key);
  if (at == std::string_view::npos) return 0;
  int64_t n = 0;
  for (std::size_t i = at + key.size(); i < reward.size() && reward[i] >= '0' && reward[i] <= '9'; ++i)
    n = std::min<int64_t>(n * 10 + (reward[i] - '0'), int64_t{1} << 40);
  return n;
}

std::string RankReward(ServerContext& context, int64_t rank) {
  std::shared_ptr<const InfoDoc> doc = Document(context, "RaidMasterTierRewardInfo");
  if (!doc) return "";
  for (int r = 0; r < doc->GetRowCount(); ++r) {
    const int start = doc->TryGetCellOrDefault<int>(r, "StartRank", -1, false);
    const int end = doc->TryGetCellOrDefault<int>(r, "EndRank", -1, false);
    if (start >= 0 && end >= 0 && start <= rank && rank <= end)
      return doc->GetCellString(r, "RankReward", false);
  }
  return "";
}

// The level of the clan's stored raid, when it is a master-tier raid started inside the season
// and beaten. A raid only started counts nothing: the level below it may never have been beaten
// (each beaten level is noted in the season when its last lord falls).
void NoteClanRaid(SqlSession& s, const Season& season, int64_t tier, const std::string& clan,
                  int64_t now) {
  SqlStatement q = s.Use("SELECT tier, level, state, created_at FROM clan_raids WHERE clan_code = ?1");
  q.Bind(1, clan);
  if (!q.Step()) return;
  const int64_t raidTier = q.ColumnInt(0), level = q.ColumnInt(1), created = q.ColumnInt(3);
  if (raidTier != tier || created < season.start || created >= season.end) return;
  if (q.ColumnText(2) == "completed" && level >= 1) {
    RaidMasterTierStore::NoteProgress(s, season.number, clan, level, now);
  }
}

// Ranks an ended season once and posts each ranked clan its result.
void Reckon(ServerContext& context, ClanTables& t, const Season& season, int64_t tier,
            int64_t now) {
  SqlSession& s = t.Session();
  if (season.number < 1 || now < season.end) return;
  SqlStatement done = s.Use("SELECT 1 FROM raid_master_seasons WHERE season = ?1");
  if (done.Bind(1, season.number).Step()) return;
  SqlStatement raids = s.Use("SELECT clan_code FROM clan_raids WHERE tier = ?1");
  raids.Bind(1, tier);
  std::vector<std::string> clans;
  while (raids.Step()) clans.push_back(raids.ColumnText(0));
  for (const std::string& clan : clans) NoteClanRaid(s, season, tier, clan, now);
  if (!RaidMasterTierStore::MarkReckoned(s, season.number, now)) return;
  for (const RaidMasterTierStore::ClanResult& result : RaidMasterTierStore::Standings(s, season.number)) {
    RaidMasterTierStore::PutResult(s, season.number, result);
    const std::string reward = RankReward(context, result.rank);
    // The reward is the members' who were in the clan when the season ended.
    Json earners = Json::array();
    for (const ClanMemberRow& member : t.Members(result.clanCode)) {
      if (member.joinedAt <= season.end) earners.push_back(member.playerId);
    }
    const Json record{{"master_tier_id", season.number}, {"season", season.number},
                      {"rank", result.rank}, {"level", result.level}, {"Reward", reward},
                      {"AnnouncementTitleKey", "SEASON_COMPLETE"}, {"EarnedBy", earners}};
    s.Use("INSERT INTO announcements (announcement_id, category, clan_id, record, "
          "reward_diamonds, posted_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6) "
          "ON CONFLICT (announcement_id) DO NOTHING")
        .Bind(1, "mastertier:" + std::to_string(season.number) + ":" + result.clanCode)
        .Bind(2, std::string("MasterTierSeason"))
        .Bind(3, result.clanCode)
        .Bind(4, record.dump())
        .Bind(5, Diamonds(reward))
        .Bind(6, TimeText(now))
        .Run();
  }
}

EndpointReply MasterTier(ServerContext& context, const EndpointRequest& request) {
  const int64_t now = context.NowUnix();
  const Schedule schedule = Schedule::Of(context);
  const Season current = schedule.At(now);
  const int64_t tier = MasterTier(context);
  context.players.ChangeClans([&](ClanTables& t) {
    if (tier < 0) return;
    if (std::optional<ClanMemberRow> member = t.MemberOf(request.player->playerId))
      NoteClanRaid(t.Session(), current, tier, member->clanCode, now);
    Reckon(context, t, schedule.Numbered(current.number - 1), tier, now);
  });
  Json reply = SeasonDict(current);
  reply["next_season"] = SeasonDict(schedule.Next(now));
  reply["skill_boost_cards"] = current.number >= 1 ? BoostedCards(context, current.number) : Json::array();
  return {200, reply};
}

bool IsTargetString(const std::string& text) {
  return text.size() == 8 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '3'; });
}

EndpointReply Target(ServerContext& context, const EndpointRequest& request) {
  const Json& body = request.body;
  const std::string enemy =
      body.contains("enemy_id") && body["enemy_id"].is_string() ? body["enemy_id"].get<std::string>() : "";
  const std::string marks = body.contains("target_states") && body["target_states"].is_string()
                                ? body["target_states"].get<std::string>() : "";
  std::optional<ErrorReply> refusal;
  Json reply;
  context.players.ChangeClans([&](ClanTables& t) {
    refusal.reset();
    std::optional<ClanMemberRow> member = t.MemberOf(request.player->playerId);
    if (!member || member->role < kCoLeaderAdmin) {
      refusal = ErrorReply{403, "only the leader or a co-leader admin marks targets", {}};
      return;
    }
    if (!IsTargetString(marks)) {
      refusal = ErrorReply{400, "target_states must be eight digits of 0 to 3", {}};
      return;
    }
    SqlSession& s = t.Session();
    SqlStatement q = s.Use("SELECT state, lords FROM clan_raids WHERE clan_code = ?1");
    q.Bind(1, member->clanCode);
    if (!q.Step() || q.ColumnText(0) != "active") {
      refusal = ErrorReply{400, "no raid is running", {}};
      return;
    }
    Json lords = Json::parse(q.ColumnText(1), nullptr, false);
    const Json sequence = lords.is_object() ? lords.value("sequence", Json::array()) : Json::array();
    if (std::find(sequence.begin(), sequence.end(), Json(enemy)) == sequence.end()) {
      refusal = ErrorReply{400, "the enemy is not part of the raid's sequence", {}};
      return;
    }
    if (!lords["target_states"].is_object()) lords["target_states"] = Json::object();
    lords["target_states"][enemy] = marks;
    s.Use("UPDATE clan_raids SET lords = ?1 WHERE clan_code = ?2")
        .Bind(1, lords.dump())
        .Bind(2, member->clanCode)
        .Run();
    reply = Json{{"target_states", lords["target_states"]}};
  });
  if (refusal) return FailedReply(*refusal);
  return {200, reply};
}

}  // namespace

void AddRaidMasterTierEndpoints(EndpointTable& table, ServerContext& context);
SKYREND_ENDPOINT_GROUP(RaidMasterTier, AddRaidMasterTierEndpoints);

void AddRaidMasterTierEndpoints(EndpointTable& table, ServerContext& context) {
  table.Add("POST", "/raid/master_tier", AuthPolicy::Required,
            [&context](const EndpointRequest& r) { return MasterTier(context, r); });
  table.Add("POST", "/raid/target", AuthPolicy::Required,
            [&context](const EndpointRequest& r) { return Target(context, r); });
}
