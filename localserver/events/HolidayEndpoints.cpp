// The holiday events' server side: the event and the player's standing ("/holiday_event/get"),
// the path, pass and bonus-bank claims checked against the server's own currency, pass and
// claims and paid from its own documents, and the badges won ("/season_badge/list"). Each check
// and the change it allows is one transaction; nothing a client sends is taken as a count.
#include <algorithm>
#include <chrono>
#include <ctime>
#include <sstream>
#include <vector>

#include "data/InfoDocs.h"
#include "formulas/HolidayRankFormula.h"
#include "localserver/core/DocumentStore.h"
#include "localserver/core/EndpointGroups.h"
#include "localserver/events/HolidayServer.h"
#include "localserver/economy/PlayerCurrencies.h"
#include "localserver/storage/PlayerStore.h"
#include "localserver/storage/PlayerStoreCounters.h"
#include "localserver/core/ServerContext.h"
#include "localserver/economy/ShopServer.h"
#include "platform/core/Log.h"

namespace {

constexpr const char* kLog = "holiday";
using Json = platform::Json;

// Unix times here are whole UTC days plus seconds, so dividing by this constant and multiplying
// back gives the last UTC midnight.
constexpr int64_t kDay = 86400;
// The schedule: an event every three weeks from Monday 2026-01-05, running two weeks and
// collecting two days more; every fourth is a global raid.
constexpr int64_t kScheduleStart = 1767571200;
// One period is 14 days running, 2 collecting and 5 idle. Event i starts at kScheduleStart + i *
// kPeriod, so changing this value moves the start computed for every later index, while rows
// already inserted keep their old times.
constexpr int64_t kPeriod = 21 * kDay;
constexpr int64_t kRunning = 14 * kDay;
constexpr int64_t kCollecting = 2 * kDay;
// Indexed by the event number modulo four: Holiday0 is a Prestige event, Holiday3 a GlobalRaid,
// and Holiday4 a Prestige event again. Reordering the list changes the type of events not yet
// inserted.
constexpr const char* kScheduledTypes[] = {"Prestige", "Tournament", "Abyss", "GlobalRaid"};
// A superset of the scheduled types. DungeonQuest and Alchemy are not in the rotation, so the
// schedule here never creates them.
constexpr const char* kTypes[] = {"Prestige", "Tournament", "Abyss", "GlobalRaid", "DungeonQuest",
                                  "Alchemy"};
// The position is significant: it is the index into Tier::rewards and also the lowest passType
// that owns the track. The names are stored as the claim's kind, so renaming one would make
// earlier claims look uncollected.
constexpr const char* kTracks[] = {"Free", "SeasonPass", "SuperSeasonPass"};
constexpr const char* kPassNames[] = {"Free", "SeasonPass", "SuperSeasonPass"};

// Times are Unix seconds. The event runs while startAt <= now < endAt and then collects up to and
// including collectEndAt. The finalized flag is a copy from when the row was read, so Finalize
// reads it again under its lock.
struct Event {
  std::string id;
  std::string type;
  int64_t startAt = 0, endAt = 0, collectEndAt = 0;
  bool finalized = false;
};

// One row of the reward document. The required amount is a threshold the player's currency has to
// reach; claiming does not spend it.
struct Tier {
  int index = 0;
  int required = 0;
  std::string rewards[3];  // free, pass, super
};

struct Content {
  std::vector<Tier> path, bonus, clan;
};

// A player's standing in one event. The defaults stand for a player with no row yet. creditsToday
// means something only while creditDay is the current UTC day, and creditedPrestige is the
// prestige count last paid for, which stops a repeat from paying again.
struct PlayerRow {
  int currency = 0;
  int passType = 0;
  std::string creditDay;
  int creditsToday = 0;
  int64_t creditedPrestige = 0;
};

std::shared_ptr<const InfoDoc> Document(DocumentStore& documents, const char* name) {
  return documents.Table(name);
}

// Splits the reward document into three lists by its Track column; rows with another track or
// without a valid index are dropped. Without the document all lists are empty, so the event is
// still shown but its claims find no tier.
Content ReadContent(DocumentStore& documents) {
  Content content;
  std::shared_ptr<const InfoDoc> doc = Document(documents, "HolidayEventRewardInfo");
  if (!doc) {
    platform::LogError(kLog, "no HolidayEventRewardInfo: the events have no rewards");
    return content;
  }
  for (int r = 0; r < doc->GetRowCount(); ++r) {
    Tier tier;
    tier.index = doc->TryGetCellOrDefault(r, "Index", -1, false);
    tier.required = doc->TryGetCellOrDefault(r, "CurrencyRequired", 0, false);
    tier.rewards[0] = doc->GetCellString(r, "Reward", false);
    tier.rewards[1] = doc->GetCellString(r, "SeasonPassReward", false);
    tier.rewards[2] = doc->GetCellString(r, "SuperSeasonPassReward", false);
    if (tier.index < 0) continue;
    const std::string track = doc->GetCellString(r, "Track", false);
    std::vector<Tier>* list = track == "Path"        ? &content.path
                              : track == "BonusBank" ? &content.bonus
                              : track == "Clan"      ? &content.clan
                                                     : nullptr;
    if (list) list->push_back(tier);
  }
  // The bonus bank depends on this order, since it takes the last tier reached in the list. The
  // sort is stable, so rows of equal index keep the document's order.
  for (std::vector<Tier>* list : {&content.path, &content.bonus, &content.clan}) {
    std::stable_sort(list->begin(), list->end(),
                     [](const Tier& a, const Tier& b) { return a.index < b.index; });
  }
  return content;
}

// A type's value of one constant of "HolidayEventTypeInfo".
int TypeValue(DocumentStore& documents, const std::string& type, const char* constant) {
  // The document has one column for each event type and one row for each constant. A missing
  // document, row or cell gives 0, as does a negative value, and PlanPrestigeCredit then credits
  // nothing.
  std::shared_ptr<const InfoDoc> doc = Document(documents, "HolidayEventTypeInfo");
  if (!doc) return 0;
  for (int r = 0; r < doc->GetRowCount(); ++r) {
    if (doc->GetCellString(r, "EventConstant", false) == constant) {
      return std::max(0, doc->TryGetCellOrDefault(r, type, 0, false));
    }
  }
  return 0;
}

// Rows with no BadgeBonusType are left out, so an index returned by HighestRow counts the kept
// rows and not the document's. Finalize must therefore look the position up in this same vector.
std::vector<HolidayRankFormula::Row> RankRows(DocumentStore& documents) {
  std::vector<HolidayRankFormula::Row> rows;
  std::shared_ptr<const InfoDoc> doc = Document(documents, "SeasonRankingsInfo");
  if (!doc) return rows;
  for (int r = 0; r < doc->GetRowCount(); ++r) {
    if (doc->GetCellString(r, "BadgeBonusType", false).empty()) continue;
    rows.push_back({doc->TryGetCellOrDefault(r, "PositionID", -1, false),
                    doc->TryGetCellOrDefault(r, "FinalPercentile", 1.0f, false),
                    doc->TryGetCellOrDefault(r, "MinHolidayCurrency", 0, false)});
  }
  return rows;
}

// The day is taken in UTC, which matches the midnight AddSyncKeys sends as the expiry of the daily
// limits. Local time here would reset the count at another moment than the one announced.
std::string DayOf(int64_t unix) {
  const std::time_t t = static_cast<std::time_t>(unix);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
  return text;
}

std::string TimeText(int64_t unix) {
  return FormatInvariantTime(std::chrono::system_clock::time_point(std::chrono::seconds(unix)));
}

// The wait between an event's end and its ranking, in seconds: 900, or fifteen minutes, unless the
// server variable says otherwise.
int FinalizationSeconds(DocumentStore& documents) {
  return static_cast<int>(
      PlayerCurrencies::ServerVar(documents, "holidayEventFinalizationSeconds", 900));
}

// Advances the statement by one row, so a caller can loop until it gets nullopt. Columns are read
// by position: a query passed here must select them in the order of kEventColumns.
std::optional<Event> ReadEvent(SqlStatement& row) {
  if (!row.Step()) return std::nullopt;
  return Event{row.ColumnText(0), row.ColumnText(1), row.ColumnInt(2), row.ColumnInt(3),
               row.ColumnInt(4), row.ColumnInt(5) != 0};
}

constexpr const char* kEventColumns =
    "SELECT event_id, event_type, start_at, end_at, collect_end_at, finalized FROM holiday_events ";

// An existing id is left untouched, so servers inserting the same scheduled event at once agree on
// one row, and a rerun cannot clear its finalized flag.
void InsertEvent(SqlSession& session, const Event& e) {
  session
      .Use("INSERT INTO holiday_events (event_id, event_type, start_at, end_at, collect_end_at) "
           "VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (event_id) DO NOTHING")
      .Bind(1, e.id)
      .Bind(2, e.type)
      .Bind(3, e.startAt)
      .Bind(4, e.endAt)
      .Bind(5, e.collectEndAt)
      .Run();
}

// The scheduled events around `now` exist in the table, so every server sees the same ones.
// Once they do, a request only reads them: no request of every player writes their rows.
bool Scheduled(SqlSession& session, int64_t now) {
  // The number of whole periods since the schedule began, held at 0 for earlier times. Thirty days
  // in, 30 / 21 gives 1, so Holiday1 and Holiday2 must exist. EnsureScheduled has to use the same
  // formula and ids, or this check would never be satisfied.
  const int64_t k = std::max<int64_t>(0, (now - kScheduleStart) / kPeriod);
  SqlStatement kept =
      session.Use("SELECT COUNT(*) FROM holiday_events WHERE event_id IN (?1, ?2)");
  kept.Bind(1, "Holiday" + std::to_string(k)).Bind(2, "Holiday" + std::to_string(k + 1));
  return kept.Step() && kept.ColumnInt(0) == 2;
}

// Writes the period's own event and the following one. The second is needed early, because its
// preview begins before its period does and because the current event's reply names the next
// start.
void EnsureScheduled(SqlSession& session, int64_t now) {
  if (Scheduled(session, now)) return;
  const int64_t k = std::max<int64_t>(0, (now - kScheduleStart) / kPeriod);
  for (int64_t i = k; i <= k + 1; ++i) {
    const int64_t start = kScheduleStart + i * kPeriod;
    InsertEvent(session, {"Holiday" + std::to_string(i),
                          kScheduledTypes[i % std::size(kScheduledTypes)], start,
                          start + kRunning, start + kRunning + kCollecting, false});
  }
}

// The event shown now: the latest one whose preview window has begun and whose collection has
// not ended.
std::optional<Event> CurrentEvent(SqlSession& session, int64_t now, int64_t preview) {
  // Where windows overlap, the latest start wins, so an event started by hand hides a scheduled
  // one that began before it until its collection ends. With the default preview of three days,
  // the schedule alone leaves two days of each period without an event, and callers must handle
  // nullopt.
  SqlStatement row = session.Use(
      "SELECT event_id, event_type, start_at, end_at, collect_end_at, finalized FROM "
      "holiday_events WHERE start_at - ?2 <= ?1 AND ?1 <= collect_end_at "
      "ORDER BY start_at DESC, event_id DESC LIMIT 1");
  row.Bind(1, now).Bind(2, preview);
  return ReadEvent(row);
}

// Looks past the end of the event and not past its start, so an event that begins while this one
// runs is not named as the next. Get sends null when the result is 0.
int64_t NextStart(SqlSession& session, const Event& e) {
  SqlStatement row =
      session.Use("SELECT MIN(start_at) FROM holiday_events WHERE start_at > ?1");
  row.Bind(1, e.endAt);
  return row.Step() ? row.ColumnInt(0) : 0;
}

// A player without a row reads as all zeros and no row is created. Finalize ranks only players who
// have one.
PlayerRow ReadPlayer(SqlSession& session, const std::string& eventId, const std::string& playerId) {
  PlayerRow p;
  SqlStatement row = session.Use(
      "SELECT currency, pass_type, credit_day, credits_today, credited_prestige FROM "
      "holiday_players WHERE event_id = ?1 AND player_id = ?2");
  row.Bind(1, eventId).Bind(2, playerId);
  if (row.Step()) {
    p = {static_cast<int>(row.ColumnInt(0)), static_cast<int>(row.ColumnInt(1)), row.ColumnText(2),
         static_cast<int>(row.ColumnInt(3)), row.ColumnInt(4)};
  }
  return p;
}

// Replaces the whole row, not single fields. The row must have been read in the same transaction,
// or a pass or currency written in between would be overwritten with the old value.
void WritePlayer(SqlSession& session, const std::string& eventId, const std::string& playerId,
                 const PlayerRow& p) {
  session
      .Use("INSERT INTO holiday_players (event_id, player_id, currency, pass_type, credit_day, "
           "credits_today, credited_prestige) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7) "
           "ON CONFLICT (event_id, player_id) DO UPDATE SET currency = excluded.currency, "
           "pass_type = excluded.pass_type, credit_day = excluded.credit_day, "
           "credits_today = excluded.credits_today, credited_prestige = excluded.credited_prestige")
      .Bind(1, eventId)
      .Bind(2, playerId)
      .Bind(3, static_cast<int64_t>(p.currency))
      .Bind(4, static_cast<int64_t>(p.passType))
      .Bind(5, p.creditDay)
      .Bind(6, static_cast<int64_t>(p.creditsToday))
      .Bind(7, p.creditedPrestige)
      .Run();
}

// "track tier kind" of every claim of the player in the event.
std::vector<std::string> Claims(SqlSession& session, const std::string& eventId,
                                const std::string& playerId) {
  // Each entry has the form "Path 3 SeasonPass" or "BonusBank 2 Free". Claimed builds the same
  // text, so both must change together.
  std::vector<std::string> claims;
  SqlStatement row = session.Use(
      "SELECT track, tier, kind FROM holiday_claims WHERE event_id = ?1 AND player_id = ?2");
  row.Bind(1, eventId).Bind(2, playerId);
  while (row.Step()) {
    claims.push_back(row.ColumnText(0) + " " + std::to_string(row.ColumnInt(1)) + " " +
                     row.ColumnText(2));
  }
  return claims;
}

// Searches a list read earlier, so claims recorded since that read are not seen. Callers read the
// list after taking the player's lock, and in the same transaction as the claim.
bool Claimed(const std::vector<std::string>& claims, const char* track, int tier,
             const char* kind) {
  const std::string key = std::string(track) + " " + std::to_string(tier) + " " + kind;
  return std::find(claims.begin(), claims.end(), key) != claims.end();
}

// This insert has no conflict clause, unlike the others here, so callers check Claimed before they
// call it.
void RecordClaim(SqlSession& session, const std::string& eventId, const std::string& playerId,
                 const char* track, int tier, const char* kind) {
  session
      .Use("INSERT INTO holiday_claims (event_id, player_id, track, tier, kind) "
           "VALUES (?1, ?2, ?3, ?4, ?5)")
      .Bind(1, eventId)
      .Bind(2, playerId)
      .Bind(3, track)
      .Bind(4, static_cast<int64_t>(tier))
      .Bind(5, kind)
      .Run();
}

// Ranks every player of an ended event once its finalisation has passed, and gives the badges.
void Finalize(ServerContext& context, const Event& e, int64_t now) {
  // A cheap test on the copy already read, which spares a transaction while the wait is still
  // running. It does not decide alone: another request may finalise the event before the lock is
  // taken.
  if (e.finalized || now < e.endAt + FinalizationSeconds(context.documents)) return;
  const std::vector<HolidayRankFormula::Row> rows = RankRows(context.documents);
  context.players.ChangeHoliday([&](SqlSession& session) {
    // Requests on several servers can find the same event due. The lock lets one through at a
    // time, and reading the flag again under it makes the later ones leave without ranking twice.
    session.LockKey("holiday event " + e.id);
    SqlStatement state = session.Use("SELECT finalized FROM holiday_events WHERE event_id = ?1");
    state.Bind(1, e.id);
    if (!state.Step() || state.ColumnInt(0) != 0) return;
    std::vector<std::pair<std::string, int>> players;
    SqlStatement all = session.Use(
        "SELECT player_id, currency FROM holiday_players WHERE event_id = ?1 "
        "ORDER BY currency DESC, player_id ASC");
    all.Bind(1, e.id);
    while (all.Step()) players.emplace_back(all.ColumnText(0), static_cast<int>(all.ColumnInt(1)));
    const int count = static_cast<int>(players.size());
    // With currencies 50, 50 and 30 the places shown are 1, 1 and 3: rank counts players, while
    // shown moves only when the currency changes. previous starts at -1 so that a first player
    // with 0 currency still gets place 1.
    int rank = 0, shown = 0, previous = -1;
    for (const auto& [playerId, currency] : players) {
      ++rank;
      // Equal currency shares the better place.
      if (currency != previous) shown = rank;
      previous = currency;
      const float percentile = HolidayRankFormula::Percentile(shown, count);
      const int row = HolidayRankFormula::HighestRow(rows, percentile, currency);
      // Position 0 means that no ranking row was met. Such a player still gets a result, which Get
      // reads for the previous event, but no badge.
      const int position = row >= 0 ? rows[static_cast<size_t>(row)].position : 0;
      session
          .Use("INSERT INTO holiday_results (event_id, player_id, percentile, currency, position) "
               "VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (event_id, player_id) DO NOTHING")
          .Bind(1, e.id)
          .Bind(2, playerId)
          .BindDouble(3, percentile)
          .Bind(4, static_cast<int64_t>(currency))
          .Bind(5, static_cast<int64_t>(position))
          .Run();
      if (position > 0) {
        session
            .Use("INSERT INTO season_badges (player_id, event_id, badge_id, acquired_at) "
                 "VALUES (?1, ?2, ?3, ?4) ON CONFLICT (player_id, event_id) DO NOTHING")
            .Bind(1, playerId)
            .Bind(2, e.id)
            .Bind(3, static_cast<int64_t>(position))
            .Bind(4, TimeText(now))
            .Run();
      }
    }
    // Set in the same transaction as the results and badges, so an event is marked finalised only
    // together with them. If the transaction fails, the event stays due and a later request ranks
    // it again.
    session.Use("UPDATE holiday_events SET finalized = 1 WHERE event_id = ?1").Bind(1, e.id).Run();
    platform::LogInfo(kLog, "event " + e.id + " finalised: " + std::to_string(count) + " ranked");
  });
}

// How long before its start an event is already shown, in seconds; the default is three days. A
// previewed event is current but neither claimable nor earning, so those paths check the start
// themselves.
int64_t PreviewSeconds(DocumentStore& documents) {
  return static_cast<int64_t>(
      PlayerCurrencies::ServerVar(documents, "holidayEventShowBeforeStartSeconds", 259200));
}

// The current event after its schedule and any finalisation due, read in its own transaction.
std::optional<Event> Current(ServerContext& context, int64_t now) {
  std::optional<Event> current;
  std::vector<Event> ended;
  const int64_t preview = PreviewSeconds(context.documents);
  // Collects the events that have ended but are not finalised, including those still in their
  // wait, which Finalize then skips.
  auto due = [&](SqlSession& session) {
    // This can run twice in one call, first in the read and then in the write, so the list starts
    // empty each time to keep an event from being listed twice.
    ended.clear();
    SqlStatement row = session.Use(std::string(std::string(kEventColumns) +
                                               "WHERE finalized = 0 AND end_at <= ?1")
                                       .c_str());
    row.Bind(1, now);
    while (std::optional<Event> e = ReadEvent(row)) ended.push_back(*e);
  };
  // Once the schedule is written and no event waits to be finalised, the event is only read:
  // every player's sync took a transaction (on SQLite the one writer's turn) for it.
  bool settled = false;
  context.players.ReadHoliday([&](SqlSession& session) {
    // Leaving before settled is set sends the call on to the writing path below. The same happens
    // while an ended event waits to be finalised, even if its wait is not over.
    if (!Scheduled(session, now)) return;
    due(session);
    if (!ended.empty()) return;
    current = CurrentEvent(session, now, preview);
    settled = true;
  });
  if (settled) return current;
  // The schedule is written before the current event is read, so the very first request on an
  // empty table already finds its event.
  context.players.ChangeHoliday([&](SqlSession& session) {
    EnsureScheduled(session, now);
    current = CurrentEvent(session, now, preview);
    due(session);
  });
  // Runs after the transaction above has closed, because Finalize opens its own for each event.
  // The event returned was read before this, so its finalized flag may be out of date.
  for (const Event& e : ended) Finalize(context, e, now);
  return current;
}

Json BadgeList(SqlSession& session, const std::string& playerId) {
  Json list = Json::array();
  SqlStatement row = session.Use(
      "SELECT badge_id, event_id, acquired_at FROM season_badges WHERE player_id = ?1 "
      "ORDER BY acquired_at, event_id");
  row.Bind(1, playerId);
  while (row.Step()) {
    list.push_back({{"badge_id", row.ColumnInt(0)},
                    {"holiday_event_id", row.ColumnText(1)},
                    {"date_acquired", row.ColumnText(2)}});
  }
  return list;
}

// An empty string means the player is in no clan; Get then leaves the clan keys out of the reply.
std::string ClanOf(SqlSession& session, const std::string& playerId) {
  SqlStatement row = session.Use("SELECT clan_code FROM clan_members WHERE player_id = ?1");
  row.Bind(1, playerId);
  return row.Step() ? row.ColumnText(0) : std::string();
}

// Lists every tier, reached or not, with its reward strings as the document has them. The
// collected flags come from the claims passed in, so they belong to the same read as the rest of
// the reply.
Json TierList(const std::vector<Tier>& tiers, const std::string& eventId, const char* track,
              const std::vector<std::string>& claims) {
  Json list = Json::array();
  for (const Tier& t : tiers) {
    list.push_back({{"holiday_reward_index", t.index},
                    {"holiday_event_id", eventId},
                    {"holiday_currency_required", t.required},
                    {"holiday_reward", t.rewards[0]},
                    {"season_pass_reward", t.rewards[1]},
                    {"super_season_pass_reward", t.rewards[2]},
                    {"collected", Claimed(claims, track, t.index, "Free")},
                    {"season_pass_collected", Claimed(claims, track, t.index, "SeasonPass")},
                    {"super_season_pass_collected",
                     Claimed(claims, track, t.index, "SuperSeasonPass")}});
  }
  return list;
}

EndpointReply Get(ServerContext& context, const EndpointRequest& request) {
  const std::string& playerId = request.player->playerId;
  const int64_t now = context.NowUnix();
  // Has to come before the read below: it may write the schedule and rank an ended event, and the
  // results and badges read there depend on that.
  const std::optional<Event> event = Current(context, now);
  const Content content = ReadContent(context.documents);
  Json reply = Json::object();
  context.players.ReadHoliday([&](SqlSession& session) {
    // Clears what an earlier run of this callback may have filled in, so that no key of it stays
    // in the reply.
    reply = Json::object();
    PlayerRow me;
    std::vector<std::string> claims;
    if (event) {
      me = ReadPlayer(session, event->id, playerId);
      claims = Claims(session, event->id, playerId);
      const int64_t next = NextStart(session, *event);
      reply["event"] = {{"holiday_event_id", event->id},
                        {"holiday_event_type_id", event->type},
                        {"start_date", TimeText(event->startAt)},
                        {"end_date", TimeText(event->endAt)},
                        {"end_collection_date", TimeText(event->collectEndAt)},
                        {"next_start_date", next > 0 ? Json(TimeText(next)) : Json()},
                        {"rewards", TierList(content.path, event->id, "Path", claims)},
                        {"bonus_bank_rewards", TierList(content.bonus, event->id, "BonusBank", claims)},
                        {"clan_rewards", TierList(content.clan, event->id, "Clan", claims)}};
      // The live place among the event's players: the share at or above the player's currency.
      SqlStatement place = session.Use(
          "SELECT COUNT(*), SUM(CASE WHEN currency > ?2 THEN 1 ELSE 0 END) FROM holiday_players "
          "WHERE event_id = ?1");
      place.Bind(1, event->id).Bind(2, static_cast<int64_t>(me.currency));
      // The place is one more than the number of players with strictly more currency, which gives
      // ties the better place as Finalize does. With 50, 50 and 30, the player on 30 has two above
      // and gets place 3 of 3. A player with no currency gets 1 without a calculation.
      if (place.Step() && place.ColumnInt(0) > 0 && me.currency > 0) {
        reply["current_rank"] = HolidayRankFormula::Percentile(
            static_cast<int>(place.ColumnInt(1)) + 1, static_cast<int>(place.ColumnInt(0)));
      } else {
        reply["current_rank"] = 1;
      }
      const std::string clan = ClanOf(session, playerId);
      if (!clan.empty()) {
        Json board = Json::array();
        int total = 0;
        // The outer join keeps members who have no row in this event. They appear with 0, so the
        // board lists the whole clan and not only those who have earned something.
        SqlStatement members = session.Use(
            "SELECT p.player_code, p.display_name, COALESCE(h.currency, 0) FROM clan_members m "
            "JOIN players p ON p.player_id = m.player_id LEFT JOIN holiday_players h ON "
            "h.player_id = m.player_id AND h.event_id = ?2 WHERE m.clan_code = ?1 "
            "ORDER BY COALESCE(h.currency, 0) DESC, p.player_code");
        members.Bind(1, clan).Bind(2, event->id);
        while (members.Step()) {
          const int amount = static_cast<int>(members.ColumnInt(2));
          total += amount;
          board.push_back({{"player_code", members.ColumnText(0)},
                           {"name", members.ColumnText(1)},
                           {"current_contribution_amount", amount}});
        }
        reply["clan_holiday_event_contribution_leaderboard"] = board;
        reply["clan_holiday_contribution"] = total;
      }
      // A pass is stored in the player's row for this one event, so it lasts as long as the event
      // can be collected from.
      reply["vip_end_date"] = TimeText(event->collectEndAt);
    }
    reply["holiday_currency"] = me.currency;
    reply["season_pass_vip"] = me.passType > 0;
    // The clamp keeps the stored number inside the array of names.
    reply["season_pass_vip_type"] = kPassNames[std::clamp(me.passType, 0, 2)];
    // The last finished event the player took part in, with the result it was given.
    SqlStatement previous = session.Use(
        "SELECT r.event_id, r.percentile, r.currency FROM holiday_results r JOIN holiday_events e "
        "ON e.event_id = r.event_id WHERE r.player_id = ?1 ORDER BY e.end_at DESC LIMIT 1");
    previous.Bind(1, playerId);
    // Results exist only once Finalize has run. During the collection phase this can be the
    // current event itself, since its end is then the latest among the finished ones.
    if (previous.Step()) {
      reply["previous_event"] = {{"holiday_event_id", previous.ColumnText(0)},
                                 {"rank", previous.ColumnDouble(1)},
                                 {"holiday_currency", previous.ColumnInt(2)}};
      reply["previous_rank"] = previous.ColumnDouble(1);
      reply["previous_currency"] = previous.ColumnInt(2);
    }
    reply["badge_list"] = BadgeList(session, playerId);
  });
  return {200, reply};
}

// Covers the running and the collecting phase, both ends included. A previewed event is current
// but is refused here.
bool Claimable(const Event& e, int64_t now) {
  return e.startAt <= now && now <= e.collectEndAt;
}

// The tracks a claim names: "reward_types" as a list of distinct names, every track when absent.
std::optional<std::vector<int>> RequestedTracks(const Json& body) {
  // Holds indexes into kTracks in the order the client named them: ["SeasonPass", "Free"] gives 1,
  // 0. A wrong type, an unknown name, a repeat or an empty list gives nullopt, which ClaimReward
  // answers with 422.
  std::vector<int> tracks;
  auto it = body.find("reward_types");
  if (it == body.end()) return std::vector<int>{0, 1, 2};
  if (!it->is_array()) return std::nullopt;
  for (const Json& name : *it) {
    // Checked before the conversion below, which throws on a value that is not a string.
    if (!name.is_string()) return std::nullopt;
    const auto* found = std::find(std::begin(kTracks), std::end(kTracks), name.get<std::string>());
    if (found == std::end(kTracks)) return std::nullopt;
    const int track = static_cast<int>(found - std::begin(kTracks));
    // A track named twice is no claim the game makes; it would record one claim twice.
    if (std::find(tracks.begin(), tracks.end(), track) != tracks.end()) return std::nullopt;
    tracks.push_back(track);
  }
  if (tracks.empty()) return std::nullopt;
  return tracks;
}

// Grants, in the open transaction, every owned and unclaimed track of `tier` among `tracks`.
// Returns the number of tracks granted.
int ClaimTier(SqlSession& session, const Event& e, const std::string& playerId, const Tier& tier,
              const std::vector<int>& tracks, const PlayerRow& me,
              const std::vector<std::string>& claims, ShopServer::Grant& grant) {
  int granted = 0;
  for (int track : tracks) {
    // Passes include the tracks below them: passType 1 covers Free and SeasonPass, and passType 0
    // only Free. Tracks not owned are skipped without an error, so one request may name more than
    // the player has.
    if (track > me.passType) continue;
    // A track with an empty reward is not recorded as claimed. The claims list is not extended
    // during the loop, so the caller must not name a track twice.
    if (tier.rewards[track].empty() || Claimed(claims, "Path", tier.index, kTracks[track])) continue;
    grant.AddRewardString(tier.rewards[track]);
    RecordClaim(session, e.id, playerId, "Path", tier.index, kTracks[track]);
    ++granted;
  }
  return granted;
}

// Works in the caller's transaction, so the payment and the recorded claim are kept or lost
// together.
void PayGrant(SqlSession& session, const std::string& playerId, const ShopServer::Grant& grant) {
  for (const auto& [counter, amount] : grant.counters) {
    PlayerStoreCounters::Add(session, playerId, counter, amount);
  }
}

EndpointReply ClaimReward(ServerContext& context, const EndpointRequest& request) {
  const std::string& playerId = request.player->playerId;
  const int64_t now = context.NowUnix();
  const std::optional<long long> index =
      PlayerCurrencies::WholeField(request.body, "holiday_event_reward_index");
  const std::optional<std::vector<int>> tracks = RequestedTracks(request.body);
  // Checked before any event or document is read, so a malformed request is answered without
  // touching the store.
  if (!index || !tracks) {
    return FailedReply({422, "holiday_event_reward_index and reward_types are required", {}});
  }
  const std::optional<Event> event = Current(context, now);
  if (!event || !Claimable(*event, now)) return FailedReply({404, "no holiday event to claim from", {}});
  const Content content = ReadContent(context.documents);
  auto tier = std::find_if(content.path.begin(), content.path.end(),
                           [&](const Tier& t) { return t.index == *index; });
  if (tier == content.path.end()) return FailedReply({404, "no such reward", {}});
  std::optional<ErrorReply> refused;
  ShopServer::Grant grant;
  context.players.ChangeHoliday([&](SqlSession& session) {
    // The outputs live outside the callback and are reset first, so that a second run of it would
    // not keep a refusal or add the same reward to the grant again.
    refused.reset();
    grant = ShopServer::Grant();
    // Taken before the currency and claims are read. Otherwise two claims sent at once could both
    // see the reward as uncollected and both be paid.
    PlayerStoreCounters::LockPlayer(session, playerId);
    const PlayerRow me = ReadPlayer(session, event->id, playerId);
    const std::vector<std::string> claims = Claims(session, event->id, playerId);
    // A refusal returns normally from the callback instead of undoing the transaction, so each of
    // these checks has to come before any write.
    if (me.currency < tier->required) {
      refused = ErrorReply{403, "not enough holiday currency", {}};
      return;
    }
    // A claim of pass tracks alone, none of which the player's pass covers.
    if (std::none_of(tracks->begin(), tracks->end(), [&](int t) { return t <= me.passType; })) {
      refused = ErrorReply{406, "no season pass for this reward", {}};
      return;
    }
    // A result of 0 means that ClaimTier has recorded nothing. Besides collected tracks, this also
    // covers owned tracks whose reward is empty.
    if (ClaimTier(session, *event, playerId, *tier, *tracks, me, claims, grant) == 0) {
      refused = ErrorReply{400, "already collected", {}};
      return;
    }
    PayGrant(session, playerId, grant);
  });
  if (refused) return FailedReply(*refused);
  Json reply = PlayerCurrencies::CounterJson(context, playerId);
  reply["rewards"] = grant.rewards;
  return {200, reply};
}

EndpointReply BulkClaim(ServerContext& context, const EndpointRequest& request) {
  const std::string& playerId = request.player->playerId;
  const int64_t now = context.NowUnix();
  const std::optional<Event> event = Current(context, now);
  if (!event || !Claimable(*event, now)) return FailedReply({404, "no holiday event to claim from", {}});
  const Content content = ReadContent(context.documents);
  Json rewards = Json::array();
  bool any = false;
  context.players.ChangeHoliday([&](SqlSession& session) {
    rewards = Json::array();
    any = false;
    PlayerStoreCounters::LockPlayer(session, playerId);
    const PlayerRow me = ReadPlayer(session, event->id, playerId);
    const std::vector<std::string> claims = Claims(session, event->id, playerId);
    // Declared inside the callback so that it starts empty on each run. It adds up the counters of
    // all tiers: two tiers giving 5 of the same counter lead to one addition of 10.
    ShopServer::Grant total;
    for (const Tier& tier : content.path) {
      // Skips instead of stopping, because the list is ordered by index and not by the currency
      // required.
      if (tier.required > me.currency) continue;
      ShopServer::Grant grant;
      // All tracks are offered and ClaimTier filters them. A player who collected the free rewards
      // and then buys a pass can therefore collect again and receives only the pass rewards of the
      // same tiers.
      if (ClaimTier(session, *event, playerId, tier, {0, 1, 2}, me, claims, grant) == 0) continue;
      any = true;
      for (const auto& [counter, amount] : grant.counters) total.counters[counter] += amount;
      rewards.push_back({{"reward_index", tier.index}, {"reward_list", grant.rewards}});
    }
    PayGrant(session, playerId, total);
  });
  if (!any) return FailedReply({400, "nothing to collect", {}});
  Json reply = PlayerCurrencies::CounterJson(context, playerId);
  reply["rewards"] = rewards;
  return {200, reply};
}

EndpointReply ClaimBonusBank(ServerContext& context, const EndpointRequest& request) {
  const std::string& playerId = request.player->playerId;
  const int64_t now = context.NowUnix();
  const std::optional<long long> index =
      PlayerCurrencies::WholeField(request.body, "holiday_event_reward_index");
  if (!index) return FailedReply({422, "holiday_event_reward_index is required", {}});
  const std::optional<Event> event = Current(context, now);
  // Starts exactly at endAt, the moment at which prestiges stop earning currency, and includes
  // collectEndAt. A missing event gets the same 409, unlike the 404 of the path claims.
  if (!event || now < event->endAt || now > event->collectEndAt) {
    return FailedReply({409, "the bonus bank pays in the collect phase only", {}});
  }
  const Content content = ReadContent(context.documents);
  std::optional<ErrorReply> refused;
  ShopServer::Grant grant;
  context.players.ChangeHoliday([&](SqlSession& session) {
    refused.reset();
    grant = ShopServer::Grant();
    PlayerStoreCounters::LockPlayer(session, playerId);
    const PlayerRow me = ReadPlayer(session, event->id, playerId);
    const std::vector<std::string> claims = Claims(session, event->id, playerId);
    // Ends on the last tier whose requirement is met. With requirements of 100, 200 and 400 and a
    // currency of 250 it is the second. The pointer refers into content, which is not changed and
    // outlives the callback.
    const Tier* reached = nullptr;
    for (const Tier& t : content.bonus) {
      if (t.required <= me.currency) reached = &t;
    }
    // The client has to name the tier the server worked out itself; a lower tier is refused just
    // like one not reached.
    if (!reached || reached->index != *index) {
      refused = ErrorReply{403, "that bonus tier is not the highest reached", {}};
      return;
    }
    // The bank pays once per event, for the highest tier reached.
    for (const Tier& t : content.bonus) {
      // Looks at every tier and not only the one reached, so a player whose currency rises after a
      // claim cannot collect a higher tier as well.
      if (Claimed(claims, "BonusBank", t.index, "Free")) {
        refused = ErrorReply{400, "already collected", {}};
        return;
      }
    }
    // The bank pays the free column whatever pass the player holds, and the claim is recorded
    // under that kind, which is the one the check above looks for.
    grant.AddRewardString(reached->rewards[0]);
    RecordClaim(session, event->id, playerId, "BonusBank", reached->index, "Free");
    PayGrant(session, playerId, grant);
  });
  if (refused) return FailedReply(*refused);
  Json reply = PlayerCurrencies::CounterJson(context, playerId);
  reply["rewards"] = grant.rewards;
  return {200, reply};
}

EndpointReply BadgeListReply(ServerContext& context, const EndpointRequest& request) {
  // Called for its effect, with the result unused: an event whose wait is over is finalised here,
  // so a badge just won is already in the list read below.
  Current(context, context.NowUnix());
  Json reply = Json::object();
  context.players.ReadHoliday(
      [&](SqlSession& session) { reply["badge_list"] = BadgeList(session, request.player->playerId); });
  return {200, reply};
}

}  // namespace

namespace HolidayServer {

// The event returned may still be in its preview or already collecting, so a caller that needs it
// to be running must compare the times itself.
std::optional<CurrentEventInfo> CurrentEvent(ServerContext& context, int64_t now) {
  const std::optional<Event> e = Current(context, now);
  if (!e) return std::nullopt;
  return CurrentEventInfo{e->id, e->type, e->startAt, e->endAt, e->collectEndAt};
}

bool IsEventType(const std::string& type) {
  return std::find(std::begin(kTypes), std::end(kTypes), type) != std::end(kTypes);
}

// Runs for seven days and collects for one more. The id joins type and start time, as in
// HolidayDungeonQuest1767657600, so a second start of that type in the same second adds nothing.
// The type is stored as given; IsEventType is the check for it.
std::string StartEventNow(PlayerStore& players, const std::string& type, int64_t now) {
  const Event e{"Holiday" + type + std::to_string(now), type, now, now + 7 * kDay,
                now + 8 * kDay, false};
  players.ChangeHoliday([&](SqlSession& session) { InsertEvent(session, e); });
  return e.id;
}

// Prepares the credit without writing it. The event and documents are read now, since Current
// opens transactions of its own, and the change is left in credit.write for the caller to run in
// its transaction. With no running event, write is not set and AddKeys adds nothing.
void PlanPrestigeCredit(ServerContext& context, const std::string& playerId,
                        int64_t prestigeCount, PrestigeCredit& credit) {
  const int64_t now = context.NowUnix();
  const std::optional<Event> event = Current(context, now);
  if (!event || now < event->startAt || now >= event->endAt) return;
  const int limit = TypeValue(context.documents, event->type, "holiday_event_prestige_reward_limit");
  const int amount =
      TypeValue(context.documents, event->type, "holiday_currency_farming_reward_amount");
  const double keys = PlayerCurrencies::ServerVar(context.documents,
                                                  "bombGameEventCurrencyFarmingRewardAmount", 10);
  // The credit is captured by reference and so must stay alive and in place until write has run.
  // The rest is copied, so the event and amounts stay those read at planning time.
  credit.write = [&credit, e = *event, playerId, prestigeCount, now, limit, amount,
                  keys](SqlSession& session) {
    credit.credited = 0;
    PlayerRow me = ReadPlayer(session, e.id, playerId);
    const std::string today = DayOf(now);
    // The daily count is reset by the first prestige of a new UTC day and not by a timer, so an
    // old count can stay in the row until then.
    if (me.creditDay != today) {
      me.creditDay = today;
      me.creditsToday = 0;
    }
    // Set before the early return, so the reply carries the day's count even when nothing is
    // credited. With 12 as the last prestige paid, another request for 12 pays nothing, while 15
    // pays a single amount, not three.
    credit.creditsToday = me.creditsToday;
    // Once per prestige, however often its reply is asked for.
    if (prestigeCount <= me.creditedPrestige || me.creditsToday >= limit || amount <= 0) return;
    if (e.type == "Alchemy") {
      // An alchemy event pays its first ingredients instead of a currency.
      session
          .Use("INSERT INTO alchemy_ingredients (event_id, player_id, ingredient, count) "
               "VALUES (?1, ?2, ?3, ?4) ON CONFLICT (event_id, player_id, ingredient) DO UPDATE "
               "SET count = alchemy_ingredients.count + excluded.count")
          .Bind(1, e.id)
          .Bind(2, playerId)
          .Bind(3, static_cast<int64_t>(HolidayServer::PrestigeIngredient(prestigeCount)))
          .Bind(4, static_cast<int64_t>(amount))
          .Run();
    } else {
      // The sum is taken in 64 bits and capped at 2000000000, which still fits the int it is
      // stored in.
      me.currency = static_cast<int>(std::min<int64_t>(int64_t{me.currency} + amount, 2000000000));
    }
    // A prestige event's bomb board is played with keys the same prestiges earn.
    if (e.type == "Prestige" && keys > 0) {
      // Reached only by a prestige that passed the checks above, so the keys share the daily limit
      // and the once-per-prestige rule and need no count of their own.
      PlayerStoreCounters::Add(session, playerId, "bomb_game_currency_received", keys);
    }
    me.creditsToday += 1;
    me.creditedPrestige = prestigeCount;
    credit.creditsToday = me.creditsToday;
    // An alchemy prestige uses up one of the day's credits like any other, but reports 0 because
    // it paid ingredients and no currency.
    credit.credited = e.type == "Alchemy" ? 0 : amount;
    WritePlayer(session, e.id, playerId, me);
  };
}

// To be called after write has run, which is what fills in both numbers.
void PrestigeCredit::AddKeys(Json& reply) const {
  if (!write) return;
  reply["holiday_currency_received"] = credited;
  reply["holiday_currency_received_prestige_count"] = creditsToday;
}

// Adds to the currency outside the daily prestige limit and leaves the credit fields as they were.
// It checks neither the event's phase nor a repeat, so the caller has to make sure that a reward
// is credited once. An amount of zero or less does nothing.
void CreditCurrency(SqlSession& session, const std::string& eventId, const std::string& playerId,
                    int64_t amount) {
  if (amount <= 0) return;
  PlayerRow me = ReadPlayer(session, eventId, playerId);
  me.currency = static_cast<int>(std::min<int64_t>(int64_t{me.currency} + amount, 2000000000));
  WritePlayer(session, eventId, playerId, me);
}

// Returns the change for the caller to run in its own transaction, or nullptr when the item is no
// season pass or no event is current. Callers must test the result before calling it.
std::function<void(SqlSession&)> SeasonPassGrant(ServerContext& context,
                                                 const std::string& playerId, IAPItem item) {
  int pass = 0;
  if (item == IAPItem::seasonpass) pass = 1;
  if (item == IAPItem::seasonpasssuper || item == IAPItem::seasonpassupgrade) pass = 2;
  if (pass == 0) return nullptr;
  // An event in its preview counts too, so a pass can be bought before the start. The id is fixed
  // here, and the pass goes to this event even if another is current when the change runs.
  const std::optional<Event> event = Current(context, context.NowUnix());
  if (!event) {
    platform::LogWarning(kLog, "a season pass bought with no holiday event for " + playerId);
    return nullptr;
  }
  return [eventId = event->id, playerId, pass](SqlSession& session) {
    PlayerRow me = ReadPlayer(session, eventId, playerId);
    // Taking the higher value means that a plain pass bought after the super one does not lower
    // it, and that applying the same purchase twice changes nothing.
    me.passType = std::max(me.passType, pass);
    WritePlayer(session, eventId, playerId, me);
  };
}

void AddSyncKeys(ServerContext& context, const std::string& playerId, Json& reply) {
  const int64_t now = context.NowUnix();
  const std::optional<Event> event = Current(context, now);
  context.players.ReadHoliday([&](SqlSession& session) {
    int count = 0;
    if (event) {
      const PlayerRow me = ReadPlayer(session, event->id, playerId);
      // A count from an earlier day is sent as 0 without rewriting the row; the next credited
      // prestige resets it there.
      if (me.creditDay == DayOf(now)) count = me.creditsToday;
    }
    reply["holiday_currency_received_prestige_count"] = count;
    // The next UTC midnight. One hour after 1767571200 the division gives back 1767571200, and
    // adding a day makes 1767657600. At midnight exactly it is the following midnight, never the
    // present moment.
    reply["holiday_currency_limits_expires_at"] = TimeText(now / kDay * kDay + kDay);
    reply["badge_list"] = BadgeList(session, playerId);
    // The bomb board's keys and board, which only the server changes.
    const std::map<std::string, double> counters = PlayerStoreCounters::All(session, playerId);
    // A counter the player has never had reads as 0, and fractions are cut off.
    auto counter = [&counters](const char* key) {
      auto it = counters.find(key);
      return it == counters.end() ? 0LL : static_cast<long long>(it->second);
    };
    reply["bomb_game_currency_received"] = counter("bomb_game_currency_received");
    reply["bomb_game_currency_spent"] = counter("bomb_game_currency_spent");
    // The same count as for the currency, because the keys are paid within the same credited
    // prestiges. The expiry sent below is the same for that reason.
    reply["bomb_game_currency_received_prestige_count"] = count;
    reply["bomb_game_currency_prestige_limit_expires_at"] = TimeText(now / kDay * kDay + kDay);
    // Stays 0 when there is no event or the player has no board in it yet.
    int64_t board = 0;
    if (event) {
      SqlStatement row = session.Use(
          "SELECT board_number FROM bomb_boards WHERE event_id = ?1 AND player_id = ?2");
      row.Bind(1, event->id).Bind(2, playerId);
      if (row.Step()) board = row.ColumnInt(0);
    }
    reply["bomb_game_board_number"] = board;
  });
}

}  // namespace HolidayServer

// Declared here because the registration below names the function before its definition.
void AddHolidayEndpoints(EndpointTable& table, ServerContext& context);
SKYREND_ENDPOINT_GROUP(Holiday, AddHolidayEndpoints);

// The handlers use request.player without testing it, so each route has to keep
// AuthPolicy::Required. They hold the context by reference, which must therefore outlive the
// table.
void AddHolidayEndpoints(EndpointTable& table, ServerContext& context) {
  table.Add("POST", "/holiday_event/get", AuthPolicy::Required,
            [&context](const EndpointRequest& r) { return Get(context, r); });
  table.Add("POST", "/holiday_event/claim_reward", AuthPolicy::Required,
            [&context](const EndpointRequest& r) { return ClaimReward(context, r); });
  table.Add("POST", "/holiday_event/bulk_claim_reward", AuthPolicy::Required,
            [&context](const EndpointRequest& r) { return BulkClaim(context, r); });
  table.Add("POST", "/holiday_event/claim_bonus_bank_reward", AuthPolicy::Required,
            [&context](const EndpointRequest& r) { return ClaimBonusBank(context, r); });
  table.Add("POST", "/season_badge/list", AuthPolicy::Required,
            [&context](const EndpointRequest& r) { return BadgeListReply(context, r); });
}
