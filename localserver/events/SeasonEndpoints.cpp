// The server side of the endgame seasons, the scheduled bonus events and the minigames' list.
// A season score is bounded by the stage the server believes for the run; joining a season,
// an event's prestige count and the season's ranks come from the server's own records; an ended
// season is ranked once and each ranked player's result posted to the inbox with its reward,
// paid when collected. Each request is one transaction.
#include <algorithm>
#include <optional>
#include <vector>

#include "data/InfoDocs.h"
#include "localserver/accounts/ProfileServer.h"
#include "localserver/core/DecimalNumber.h"
#include "localserver/core/DocumentStore.h"
#include "localserver/core/EndpointGroups.h"
#include "localserver/core/RewardText.h"
#include "localserver/economy/PlayerCurrencies.h"
#include "localserver/storage/PlayerStore.h"
#include "localserver/events/SeasonServer.h"
#include "localserver/storage/SeasonTables.h"
#include "platform/core/Log.h"

namespace {

constexpr const char* kLog = "seasons";
using Json = platform::Json;
using SeasonTables::Season;
using PlayerCurrencies::ServerVar;

// Every date in the replies and in the inbox rows goes through here, so they all share one text
// form. The input is whole Unix seconds.
std::string When(int64_t unixSeconds) {
  return FormatInvariantTime(
      std::chrono::system_clock::time_point(std::chrono::seconds(unixSeconds)));
}

// The stage a prestige must reach to join a season. It falls back to 180000 when the server
// variables give no value, and the cast drops a fraction.
int64_t JoinStage(DocumentStore& documents) {
  return static_cast<int64_t>(ServerVar(documents, "endgameSeasonJoinStage", 180000));
}

// The last stage of the game, the upper bound SaveScore puts on a score whatever the run is
// believed at.
int64_t MaxStage(DocumentStore& documents) {
  return static_cast<int64_t>(ServerVar(documents, "maxStage", 1000000));
}

// ---- the rank rewards ----

struct RankReward {
  // Both ends are inclusive: a row with 2 and 10 covers the second to the tenth player.
  int64_t startRank = 0, endRank = 0;
  std::string reward;
};

// Reads the bracket table. Without the document the list is empty, and SettleEnded still ranks the
// season and posts results, only with no rewards in them.
std::vector<RankReward> ReadRankRewards(DocumentStore& documents) {
  std::vector<RankReward> out;
  const std::optional<std::string> text = documents.Read("EndgameSeasonRewardInfo");
  if (!text) return out;
  const InfoDoc doc = InfoDocs::ParseInfoDoc("EndgameSeasonRewardInfo", *text);
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    const auto start = DecimalNumber::Parse(doc.GetCellString(row, "StartRank", false));
    const auto end = DecimalNumber::Parse(doc.GetCellString(row, "EndRank", false));
    // A row that cannot name a range is dropped and the others are kept. Ranks count from 1, so a
    // start of 0 is refused, as is a row running backwards such as 5 to 3.
    if (!start || !end || *start < 1 || *end < *start) continue;
    out.push_back({static_cast<int64_t>(*start), static_cast<int64_t>(*end),
                   doc.GetCellString(row, "RankReward", false)});
  }
  // BracketOf takes the first match, so with this order an overlap goes to the bracket that starts
  // lower.
  std::sort(out.begin(), out.end(),
            [](const RankReward& a, const RankReward& b) { return a.startRank < b.startRank; });
  return out;
}

// The pointer leads into `rewards`, so the list must outlive it and stay unchanged. A rank in a
// gap, or past the last bracket, gives nullptr, which the callers turn into an empty reward and a
// top_end_rank of -1.
const RankReward* BracketOf(const std::vector<RankReward>& rewards, int64_t rank) {
  for (const RankReward& r : rewards) {
    if (r.startRank <= rank && rank <= r.endRank) return &r;
  }
  return nullptr;
}

// A ranked player's result as an inbox record for that player alone, with the rank reward: the
// device shows it in the season-complete panel, and its collect pays the reward once.
void PostResult(SqlSession& session, const Season& season, const SeasonTables::Score& score,
                int64_t rank, const RankReward* bracket, int64_t now) {
  // A player outside all brackets still gets a result to look at, with nothing to collect in it.
  const std::string reward = bracket ? bracket->reward : std::string();
  const Json record{{"season", season.id},
                    {"rank", rank},
                    {"stage", score.stage},
                    {"top_end_rank", bracket ? bracket->endRank : -1},
                    {"Reward", reward},
                    {"Timestamp", When(now)},
                    {"Title_Loc_Key", "SEASON_COMPLETE"},
                    {"EarnedBy", Json::array({score.playerId})}};
  // The id is made of the season and the player, for instance "season:1:" and the player's id, so
  // a second post for the same pair meets the conflict and leaves the first row as it stands. The
  // diamonds are also lifted out of the reward text into a column of their own.
  session
      .Use("INSERT INTO announcements (announcement_id, category, clan_id, record, "
           "reward_diamonds, posted_at) VALUES (?1, ?2, '', ?3, ?4, ?5) "
           "ON CONFLICT (announcement_id) DO NOTHING")
      .Bind(1, "season:" + std::to_string(season.id) + ":" + score.playerId)
      .Bind(2, std::string("EndGameSeason"))
      .Bind(3, record.dump())
      .Bind(4, static_cast<int64_t>(RewardText::AmountOf(reward, "Diamonds")))
      .Bind(5, When(now))
      .Run();
}

// Ranks every season that ended and was not settled yet and posts each ranked player its
// result, in the caller's transaction.
void SettleEnded(SqlSession& session, DocumentStore& documents, int64_t now) {
  // Asked in the same transaction that marks the seasons settled. The look AddSyncKeys takes
  // beforehand is only a hint, and this answer decides what gets ranked.
  const std::vector<Season> due = SeasonTables::EndedUnsettled(session, now);
  // The usual case, which also spares reading and parsing the reward document.
  if (due.empty()) return;
  const std::vector<RankReward> rewards = ReadRankRewards(documents);
  for (const Season& season : due) {
    // Ranks start again for each season. They are positions in the order Ranked returns, so equal
    // stages still get different ranks, one after the other.
    int64_t rank = 0;
    for (const SeasonTables::Score& score : SeasonTables::Ranked(session, season.id)) {
      ++rank;
      const RankReward* bracket = BracketOf(rewards, rank);
      // The final rank is stored with the score, and PreviousBoard shows that stored rank
      // afterwards. The reward text goes in with it, empty when no bracket matches.
      SeasonTables::Finish(session, season.id, score.playerId, rank,
                           bracket ? bracket->reward : std::string());
      PostResult(session, season, score, rank, bracket, now);
    }
    // Done after the players and also for a season nobody scored in, so that an empty season does
    // not come up as due again.
    SeasonTables::MarkSettled(session, season.id);
    platform::LogInfo(kLog, "season " + std::to_string(season.id) + " ranked " +
                                std::to_string(rank) + " players");
  }
}

// ---- the season keys ----

void AddSeasonKeys(SqlSession& session, DocumentStore& documents, const std::string& playerId,
                   int64_t now, Json& reply) {
  // Fills the season part of both the sync reply and the prestige reply. It only reads, so any
  // settling has to be done before it is called.
  const std::optional<Season> current = SeasonTables::Current(session, now);
  // The search starts from the current season's start when there is one, so the season found is
  // the one that follows it, and from the present moment otherwise.
  const std::optional<Season> next = SeasonTables::NextAfter(session, current ? current->startAt : now);
  // The season the player joined, found from the join stage and not from `current`, so the two ids
  // in the reply can differ. It is passed on as it is, -1 when there is none.
  const int64_t active = SeasonTables::JoinedSeason(session, playerId, JoinStage(documents));
  reply["current_season_display_id"] = current ? current->id : -1;
  reply["player_active_season_display_id"] = active;
  // With no current season the two dates are left out of the reply, while the id is still sent as
  // -1.
  if (current) {
    reply["current_season_start_date"] = When(current->startAt);
    reply["current_season_end_date"] = When(current->endAt);
  }
  if (next) reply["next_season_start_date"] = When(next->startAt);
  // Scores are looked up only for a real season id. A player in no season reports progress 0 in
  // season 0, although the active id above says -1.
  const int64_t score = active > 0 ? SeasonTables::ScoreOf(session, active, playerId) : 0;
  reply["ReportedProgress"] = score;
  reply["ReportedProgressSeason"] = active > 0 ? active : 0;
}

// ---- endpoints ----

EndpointReply SaveScore(ServerContext& context, const EndpointRequest& request) {
  // Checks the stage, then does the season check, the bounding and the write in one transaction,
  // so the season and the believed stage cannot change between the check and the write.
  const std::string& playerId = request.player->playerId;
  const std::optional<long long> asked = PlayerCurrencies::WholeField(request.body, "stage");
  // Refused before a transaction is opened: a missing stage, text such as "abc", and 0 or less all
  // end here.
  if (!asked || *asked < 1) return FailedReply({406, "stage must be a whole number of at least 1", {}});
  const int64_t now = context.NowUnix();
  const int64_t joinStage = JoinStage(context.documents);
  const int64_t maxStage = MaxStage(context.documents);
  std::optional<EndpointReply> out;
  context.players.ChangeSeasons(playerId, [&](SqlSession& session) {
    // Starts from no answer, so a repeated run of this body cannot leave an earlier run's reply
    // behind.
    out.reset();
    const std::optional<Season> current = SeasonTables::Current(session, now);
    // The last second, endAt itself, still counts as running. The joined season must be this very
    // one: having joined an earlier season does not let a player score in the current one.
    if (!current || now > current->endAt ||
        SeasonTables::JoinedSeason(session, playerId, joinStage) != current->id) {
      out = FailedReply({409, "no season is running for the player", {}});
      return;
    }
    // Never beyond the stage the server believes for this run, nor the game's last stage.
    const int64_t believed = SeasonTables::BelievedRunStage(session, playerId);
    // The smallest of the three wins: a claim of 5000 in a run believed at 800, with the last
    // stage at 1000000, is taken as 800.
    const int64_t accepted = std::min<int64_t>({*asked, believed, maxStage});
    // Returns the score as it now stands, which a lower stage does not reduce: after 800, a report
    // of 300 answers 800.
    const int64_t stage = SeasonTables::RaiseScore(session, current->id, playerId, accepted,
                                                   static_cast<double>(now));
    // A claim that was cut is logged and still answered with 200, so the player keeps the part
    // that counts.
    if (*asked > accepted) {
      platform::LogWarning(kLog, "player " + playerId + " reported season stage " +
                                     std::to_string(*asked) + "; the run is believed at " +
                                     std::to_string(believed));
    }
    out = EndpointReply{200, {{"stage", stage}, {"season_id", current->id}}};
  });
  // Both ways through the body set `out`, so it is empty here only when the body did not run. That
  // gets the same refusal as having no season.
  return out ? *out : FailedReply({409, "no season is running for the player", {}});
}

// The stage goes out under two keys, "stage" and "score". AddLooks later finds the player by the
// "player_code" put in here.
Json BoardRow(const SeasonTables::Score& row, int64_t rank) {
  return {{"player_code", row.playerCode}, {"name", row.displayName},
          {"country_code", row.countryCode}, {"stage", row.stage},
          {"score", row.stage},              {"rank", rank}};
}

// Each row of a board with the looks others see of its player, which the row shows beside the
// name; read after the board's transaction, each in a read of its own.
void AddLooks(ServerContext& context, Json& rows) {
  // Takes either one row or an array of rows. Anything else, such as null, is left untouched.
  if (rows.is_object()) {
    ProfileServer::AddPublicLooks(context, rows.value("player_code", ""), rows);
    return;
  }
  if (!rows.is_array()) return;
  for (Json& row : rows) ProfileServer::AddPublicLooks(context, row.value("player_code", ""), row);
}

EndpointReply CurrentBoard(ServerContext& context, const EndpointRequest& request) {
  const std::string& playerId = request.player->playerId;
  const int64_t now = context.NowUnix();
  Json reply = Json::object();
  // A writing transaction although the request only reads, because settling may have to write. The
  // empty id stands where SaveScore passes a player, since no single player is being changed.
  context.players.ChangeSeasons("", [&](SqlSession& session) {
    reply = Json::object();
    SettleEnded(session, context.documents, now);
    const std::optional<Season> current = SeasonTables::Current(session, now);
    reply["season_id"] = current ? current->id : -1;
    Json top = Json::array(), near = Json::array();
    if (current) {
      const std::vector<SeasonTables::Score> ranked = SeasonTables::Ranked(session, current->id);
      std::optional<size_t> own;
      for (size_t i = 0; i < ranked.size(); ++i) {
        if (i < 50) top.push_back(BoardRow(ranked[i], static_cast<int64_t>(i) + 1));
        // The search covers the whole list and not just the first 50, because a player far down
        // still needs the rows around its own.
        if (ranked[i].playerId == playerId) own = i;
      }
      if (own) {
        // The index is unsigned, so taking 2 from 0 or 1 would wrap round to a huge number. At
        // index 5 the rows are 3 to 7, shown as ranks 4 to 8; at index 0 they are 0 to 2.
        const size_t from = *own >= 2 ? *own - 2 : 0;
        for (size_t i = from; i < ranked.size() && i <= *own + 2; ++i) {
          near.push_back(BoardRow(ranked[i], static_cast<int64_t>(i) + 1));
        }
      }
    }
    reply["leaderboard"] = top;
    // Stays an empty array for a player with no score in the season.
    reply["players_rank"] = near;
  });
  AddLooks(context, reply["leaderboard"]);
  AddLooks(context, reply["players_rank"]);
  return {200, reply};
}

EndpointReply PreviousBoard(ServerContext& context, const EndpointRequest& request) {
  const std::string& playerId = request.player->playerId;
  const int64_t now = context.NowUnix();
  Json reply = Json::object();
  context.players.ChangeSeasons("", [&](SqlSession& session) {
    reply = Json::object();
    // Settling comes before the board is read, so a season that ended a moment ago already has its
    // final ranks.
    SettleEnded(session, context.documents, now);
    const std::optional<Season> previous = SeasonTables::LastEnded(session, now);
    reply["season_id"] = previous ? previous->id : -1;
    Json top = Json::array();
    if (previous) {
      int64_t rank = 0;
      for (const SeasonTables::Score& row : SeasonTables::Ranked(session, previous->id)) {
        ++rank;
        // The stored rank is preferred, so the board agrees with the posted results. The counted
        // position fills in when no final rank is stored.
        const int64_t shown = row.finalRank > 0 ? row.finalRank : rank;
        // Only the top list is cut at 50. The player's own row is kept wherever it stands, which
        // is why the loop goes on to the end.
        if (rank <= 50) top.push_back(BoardRow(row, shown));
        if (row.playerId == playerId) reply["player_info"] = BoardRow(row, shown);
      }
    }
    reply["leaderboard"] = top;
  });
  AddLooks(context, reply["leaderboard"]);
  // The key exists only when the player has a score. Using the index operator without this check
  // would add a null "player_info" to the reply.
  if (reply.contains("player_info")) AddLooks(context, reply["player_info"]);
  return {200, reply};
}

// With no event the reply is an empty object, so a client tells the two cases apart by the "id"
// key.
Json EventReply(SqlSession& session, const std::string& playerId, int64_t now) {
  const std::optional<SeasonTables::ScheduledEvent> event = SeasonTables::CurrentEvent(session, now);
  if (!event) return Json::object();
  // Parsed without exceptions: malformed text gives a discarded value, which is not an object and
  // so becomes an empty set of bonuses instead of failing the request.
  Json bonuses = Json::parse(event->bonuses, nullptr, false);
  if (!bonuses.is_object()) bonuses = Json::object();
  return {{"id", event->id},
          {"event_type", event->type},
          {"preview_start_date", When(event->previewAt)},
          {"start_date", When(event->startAt)},
          {"end_date", When(event->endAt)},
          {"additional_data",
           {{"limits", {{"FREE", event->limitFree}, {"PAID", event->limitPaid}, {"VIP", event->limitVip}}}}},
          {"bonuses", bonuses},
          {"player_status",
           {{"current_event_uses",
             SeasonTables::PrestigesBetween(session, playerId, event->startAt, event->endAt)}}}};
}

EndpointReply GetScheduledEvent(ServerContext& context, const EndpointRequest& request) {
  Json reply = Json::object();
  context.players.ReadSeasons([&](SqlSession& session) {
    // Only the signed-in player's id is taken from the request. A use count sent in the body is
    // never looked at.
    reply = EventReply(session, request.player->playerId, context.NowUnix());
  });
  return {200, reply};
}

// A minigame stays listed past its end, until its review date, so the list can hold ones that no
// longer run.
Json MinigameList(SqlSession& session, int64_t now) {
  Json list = Json::array();
  for (const SeasonTables::Minigame& m : SeasonTables::ListedMinigames(session, now)) {
    list.push_back({{"minigame_event_id", m.id},
                    {"minigame_event_type", m.type},
                    {"preview_date", When(m.previewAt)},
                    {"start_date", When(m.startAt)},
                    {"end_date", When(m.endAt)},
                    {"review_date", When(m.reviewAt)}});
  }
  return list;
}

// The list depends only on the clock and is the same for every player, so the request goes unused.
EndpointReply GetMinigames(ServerContext& context, const EndpointRequest&) {
  Json reply = Json::object();
  context.players.ReadSeasons(
      [&](SqlSession& session) { reply = {{"minigames", MinigameList(session, context.NowUnix())}}; });
  return {200, reply};
}

void AddSeasonEndpoints(EndpointTable& table, ServerContext& context) {
  SignedInPosts add(table, context);
  add("/season/save_score", SaveScore);
  add("/season/leaderboard/current", CurrentBoard);
  add("/season/leaderboard/previous", PreviousBoard);
  add("/scheduled_event/get", GetScheduledEvent);
  add("/minigames/get_minigames", GetMinigames);
}

}  // namespace

SKYREND_ENDPOINT_GROUP(Season, AddSeasonEndpoints);

namespace SeasonServer {

// The match is exact and case counts. A type added here also needs a line in BonusesOf, or it gets
// the gold bonus given there last.
bool IsScheduledEventType(const std::string& name) {
  for (const char* type : {"BonusRelics", "BonusAdditiveRelicMultiplier", "BonusPetCollection",
                           "ScavengerHunt", "EventSetDrop", "BonusCraftingEvent",
                           "BonusSuperTournament"}) {
    if (name == type) return true;
  }
  return false;
}

bool IsMinigameType(const std::string& name) {
  return name == "Quest" || name == "ClanPrestigeRace" || name == "SoloPrestigeRace";
}

namespace {

// The bonuses each kind of event brings, at the amounts the bonus engine adds.
std::string BonusesOf(const std::string& type) {
  // The first two keys are read back by name in PrestigeBoostsOf, so they must be spelled the same
  // there. The other bonuses are only passed on in the event's reply.
  if (type == "BonusRelics") return R"({"OnlyPrestigeRelic":1.5})";
  if (type == "BonusAdditiveRelicMultiplier") return R"({"AdditiveRelicMultiplierBoost":2})";
  if (type == "BonusPetCollection") return R"({"PetDamage":1})";
  if (type == "BonusCraftingEvent") return R"({"CraftingPowerMult":0.5})";
  if (type == "BonusSuperTournament") return R"({"AllDamage":0.25})";
  // Reached by the types not named above, ScavengerHunt and EventSetDrop. Start refuses unknown
  // names before it asks for bonuses.
  return R"({"GoldAll":1})";
}

}  // namespace

bool Start(PlayerStore& players, DocumentStore& documents, const ScheduleStarts& starts,
           int64_t now, std::string* why) {
  // Both names are checked before anything is written, so a wrong minigame name also keeps a
  // requested season or event off the calendar. `why` may be null.
  if (!starts.scheduledEvent.empty() && !IsScheduledEventType(starts.scheduledEvent)) {
    if (why) *why = "no scheduled event type '" + starts.scheduledEvent + "'";
    return false;
  }
  if (!starts.minigame.empty() && !IsMinigameType(starts.minigame)) {
    if (why) *why = "no minigame type '" + starts.minigame + "'";
    return false;
  }
  const int64_t day = 86400;
  // Cut to whole days: a setting of 7 makes a season of 604800 seconds.
  const int64_t seasonDays =
      static_cast<int64_t>(PlayerCurrencies::ServerVar(documents, "endgameSeasonLengthDays", 14));
  players.ChangeSeasons("", [&](SqlSession& session) {
    if (starts.season) SeasonTables::AddSeason(session, now, now + seasonDays * day);
    if (!starts.scheduledEvent.empty()) {
      SeasonTables::ScheduledEvent event;
      // The start second is part of the id, as in "BonusRelics-1777597200", so the same type can
      // be started again later under a new id.
      event.id = starts.scheduledEvent + "-" + std::to_string(now);
      event.type = starts.scheduledEvent;
      // Preview and start are the same moment, so a started event runs at once with no time of
      // announcement.
      event.previewAt = now;
      event.startAt = now;
      event.endAt = now + 3 * day;
      // Of the three limits only the free one is applied by PrestigeBoostsOf. The other two are
      // sent to the client.
      event.limitFree = 3;
      event.limitPaid = 5;
      event.limitVip = 8;
      event.bonuses = BonusesOf(starts.scheduledEvent);
      SeasonTables::AddEvent(session, event);
    }
    if (!starts.minigame.empty()) {
      SeasonTables::Minigame m;
      m.id = starts.minigame + "-" + std::to_string(now);
      m.type = starts.minigame;
      m.previewAt = now;
      m.startAt = now;
      m.endAt = now + 3 * day;
      // One day after the end, which keeps the finished minigame on the list for that day.
      m.reviewAt = now + 4 * day;
      SeasonTables::AddMinigame(session, m);
    }
  });
  return true;
}

void AddSyncKeys(ServerContext& context, const std::string& playerId, platform::Json& reply) {
  const int64_t now = context.NowUnix();
  // Most syncs find nothing to settle and only read.
  bool due = false;
  context.players.ReadSeasons(
      [&](SqlSession& session) { due = !SeasonTables::EndedUnsettled(session, now).empty(); });
  // Two syncs may both see a season due. That does no harm, since SettleEnded asks again inside
  // its own writing transaction.
  if (due) {
    context.players.ChangeSeasons(
        "", [&](SqlSession& session) { SettleEnded(session, context.documents, now); });
  }
  // A fresh read after the settling, so the keys show the state it left.
  context.players.ReadSeasons([&](SqlSession& session) {
    AddSeasonKeys(session, context.documents, playerId, now, reply);
    const std::optional<SeasonTables::ScheduledEvent> event =
        SeasonTables::CurrentEvent(session, now);
    // These keys are present even without an event, as an empty id and 0 uses, unlike the event
    // request, which answers an empty object.
    reply["event_id"] = event ? event->id : std::string();
    reply["current_event_uses"] =
        event ? SeasonTables::PrestigesBetween(session, playerId, event->startAt, event->endAt) : 0;
    reply["minigames"] = MinigameList(session, now);
  });
  AddRaceSyncKeys(context, playerId, reply);
}

void AddPrestigeKeys(ServerContext& context, const std::string& playerId, platform::Json& reply) {
  context.players.ReadSeasons([&](SqlSession& session) {
    AddSeasonKeys(session, context.documents, playerId, context.NowUnix(), reply);
  });
}

PrestigeBoosts PrestigeBoostsOf(ServerContext& context, const std::string& playerId,
                                int64_t prestigeCount) {
  const int64_t now = context.NowUnix();
  const int64_t joinStage = JoinStage(context.documents);
  PrestigeBoosts boosts;
  context.players.ReadSeasons([&](SqlSession& session) {
    // Back to the neutral values, every factor 1 and no season, so each run of the body starts
    // clean.
    boosts = PrestigeBoosts();
    const std::optional<Season> season = SeasonTables::Current(session, now);
    // Joining comes from prestiges already recorded, and the one being made is not among them. The
    // prestige that joins a season therefore still gets -1 here and earns nothing seasonal.
    if (season && season->startAt <= now && now <= season->endAt &&
        SeasonTables::JoinedSeason(session, playerId, joinStage) == season->id) {
      constexpr int64_t kDay = 86400;
      boosts.seasonId = season->id;
      // Days are counted between UTC midnights, not in spans of 24 hours from the start. A season
      // begun at 01:00 is in day 1 until midnight and in day 2 from 00:00 on, 23 hours after it
      // began.
      boosts.daysInSeason = (now - (season->startAt - season->startAt % kDay)) / kDay + 1;
    }
    const std::optional<SeasonTables::ScheduledEvent> event =
        SeasonTables::CurrentEvent(session, now);
    // Leaves the event's factors at 1 and keeps the season fields set above. Unlike a season, an
    // event is over at its end second.
    if (!event || prestigeCount < 1 || now < event->startAt || now >= event->endAt) return;
    // A negative limit means no limit. With a limit of 3, the bonus is paid while 0, 1 or 2
    // prestiges are recorded in the window and stops at 3.
    if (event->limitFree >= 0 &&
        SeasonTables::PrestigesBetween(session, playerId, event->startAt, event->endAt) >=
            event->limitFree) {
      return;
    }
    const Json bonuses = Json::parse(event->bonuses, nullptr, false);
    if (!bonuses.is_object()) return;
    // A factor changes only for a positive number. A missing key, text, zero or a negative value
    // leaves it at 1, so a bad entry cannot wipe out a payout.
    auto factor = [&](const char* name, double& into) {
      auto it = bonuses.find(name);
      if (it != bonuses.end() && it->is_number() && it->get<double>() > 0) into = it->get<double>();
    };
    factor("OnlyPrestigeRelic", boosts.onlyPrestigeRelic);
    factor("AdditiveRelicMultiplierBoost", boosts.additiveBoost);
    // BonusesOf never writes this key, so it takes effect only for an event stored with bonuses of
    // its own.
    factor("SeasonalRelicsFromPrestige", boosts.seasonalRelicsFromPrestige);
  });
  return boosts;
}

}  // namespace SeasonServer
