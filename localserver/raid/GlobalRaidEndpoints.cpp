// The global raid of a holiday event of type "GlobalRaid": one shared enemy in three phases
// (army, elite, boss) whose health every player's attack cuts. The server keeps the health, the
// phase, each player's attacks and damage and the rewards collected; an attack counts only as
// much damage as its taps allow and never more than is left, and a phase beaten moves on once.
// Each check and the change it allows is one transaction on the event's boss.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>

#include "data/InfoDocs.h"
#include "formulas/GlobalRaidFormulas.h"
#include "localserver/storage/ClanTables.h"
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

constexpr const char* kLog = "global raid";
using Json = platform::Json;

// Phases are numbered from 0, so this bounds the health table, the phase read from storage, the
// rewards list and the phase_id that Collect accepts.
constexpr int kPhases = 3;
// Health of one Gorak lord of each phase; a phase's health is this times its lords to defeat.
constexpr int64_t kGorakHealth[kPhases] = {20000000, 100000000, 50000000000};
// Spent attacks are counted per player and event, and ReadPlayer sets the count back to 0 once the
// stored reset time has come.
constexpr int kAttacksPerDay = 5;
// Counted from the moment an attack is accepted. One accepted at second 1000 makes the next
// possible from second 1060 on, that second included.
constexpr int64_t kCooldownSeconds = 60;
// An attack lasts 30 s; nobody taps more than 20 times a second.
constexpr double kAttackSeconds = 30;
// Over the 30 seconds above this comes to 30 * 20 = 600 taps for a whole attack. Attack hands both
// numbers to MaxTaps to bound what a client reports.
constexpr double kMostTapsPerSecond = 20;
// Both the reach back of a first feed request and the most lines one reply holds.
constexpr int kFeedBatch = 20;
// The rows of events without their own.
constexpr const char* kDefaultRows = "GlobalRaid";

// One phase's settings from the level document. The defaults stand when the document or the
// phase's row is missing: one lord and a bonus of 1.
struct PhaseRow {
  int goraks = 1;
  double targetBonus = 1;
};

// The shared boss as stored for an event. Code here fills it by position as {phase, currentHp,
// totalHp}, so the order of the fields matters.
struct Raid {
  int phase = 0;  // 0-based
  int64_t currentHp = 0, totalHp = 0;
};

// One player's part in one event. ReadPlayer fills it by position, so a field moved or added here
// has to be matched there.
struct Player {
  int attacksUsed = 0;
  // The times are Unix seconds. damage is the player's total over the event, not that of the last
  // attack, and feedAfter is the earliest time of the next feed request.
  int64_t resetAt = 0, nextAttackAt = 0, damage = 0, feedAfter = 0;
  // Stays set through daily resets and phase changes, and is what entitles the player to the
  // rewards of beaten phases.
  bool attacked = false;
};

// The result can be null, so each caller tests it and falls back to its own default.
std::shared_ptr<const InfoDoc> Document(DocumentStore& documents, const char* name) {
  return documents.Table(name);
}

// The event's own rows of a document, or the default ones.
std::string RowsKey(const InfoDoc& doc, const std::string& eventId) {
  // The choice is made for the whole document: one row of the event's own is enough to turn the
  // default rows off. A phase the event then leaves out gets the caller's built-in values, not the
  // default rows.
  for (int r = 0; r < doc.GetRowCount(); ++r) {
    if (doc.GetCellString(r, "HolidayEventID", false) == eventId) return eventId;
  }
  return kDefaultRows;
}

PhaseRow ReadPhase(DocumentStore& documents, const std::string& eventId, int phase) {
  PhaseRow row;
  const std::shared_ptr<const InfoDoc> doc = Document(documents, "HolidayEventGlobalRaidLevelInfo");
  if (!doc) return row;
  const std::string key = RowsKey(*doc, eventId);
  // The scan doesn't stop at a match, so the last row for the phase wins. A row without a phase
  // reads as -1 and matches none.
  for (int r = 0; r < doc->GetRowCount(); ++r) {
    if (doc->GetCellString(r, "HolidayEventID", false) != key ||
        doc->TryGetCellOrDefault(r, "Phase", -1, false) != phase) {
      continue;
    }
    // At least one lord, so that a phase's health can't come out as 0 and count as beaten before
    // anyone attacks.
    row.goraks = std::max(1, doc->TryGetCellOrDefault(r, "NumberOfGoraksToDefeat", 1, false));
    row.targetBonus = doc->TryGetCellOrDefault(r, "MaximumBonusDamageOnSubmissions", 1.0, false);
  }
  return row;
}

// The reward string for a beaten phase, taken from the last matching row, or an empty string
// without the document or a row.
std::string PhaseReward(DocumentStore& documents, const std::string& eventId, int phase) {
  const std::shared_ptr<const InfoDoc> doc = Document(documents, "HolidayEventGlobalRaidRewardInfo");
  if (!doc) return {};
  const std::string key = RowsKey(*doc, eventId);
  std::string reward;
  for (int r = 0; r < doc->GetRowCount(); ++r) {
    if (doc->GetCellString(r, "HolidayEventID", false) == key &&
        doc->TryGetCellOrDefault(r, "Phase", -1, false) == phase) {
      reward = doc->GetCellString(r, "HolidayReward", false);
    }
  }
  return reward;
}

// The phase has to be 0 to 2, as it indexes the health table directly. With 3 lords to defeat,
// phase 1 has 100000000 * 3 = 300000000 health.
int64_t PhaseHealth(DocumentStore& documents, const std::string& eventId, int phase) {
  return kGorakHealth[phase] * ReadPhase(documents, eventId, phase).goraks;
}

// Takes Unix seconds. A stored 0, as for a player who hasn't attacked yet, stands for the start of
// 1970 and so for a time already past.
std::string TimeText(int64_t unix) {
  return FormatInvariantTime(std::chrono::system_clock::time_point(std::chrono::seconds(unix)));
}

int64_t NextMidnight(int64_t now) {
  // Whole division drops the time of day: 100000 / 86400 is 1, plus 1 is 2, giving 172800. A time
  // exactly at midnight gives the following midnight, so the result is later than now.
  return (now / 86400 + 1) * 86400;
}

// The event's boss, made at its first phase when nobody met it yet.
Raid ReadRaid(SqlSession& session, ServerContext& context, const std::string& eventId) {
  SqlStatement row =
      session.Use("SELECT phase, current_hp, total_hp FROM global_raids WHERE event_id = ?1");
  row.Bind(1, eventId);
  if (row.Step()) {
    // The clamp keeps a stored phase usable as an index into the health table, whatever the row
    // holds.
    return {static_cast<int>(std::clamp<int64_t>(row.ColumnInt(0), 0, kPhases - 1)),
            row.ColumnInt(1), row.ColumnInt(2)};
  }
  const int64_t health = PhaseHealth(context.documents, eventId, 0);
  // ?2 fills both health columns, so the boss starts at full health. The conflict clause leaves an
  // existing row as it is.
  session
      .Use("INSERT INTO global_raids (event_id, phase, current_hp, total_hp) "
           "VALUES (?1, 0, ?2, ?2) ON CONFLICT (event_id) DO NOTHING")
      .Bind(1, eventId)
      .Bind(2, health)
      .Run();
  return {0, health, health};
}

// A raid read outside a transaction: the stored row, or the first phase as it would be made.
Raid PeekRaid(SqlSession& session, ServerContext& context, const std::string& eventId) {
  SqlStatement row =
      session.Use("SELECT phase, current_hp, total_hp FROM global_raids WHERE event_id = ?1");
  row.Bind(1, eventId);
  if (row.Step()) {
    return {static_cast<int>(std::clamp<int64_t>(row.ColumnInt(0), 0, kPhases - 1)),
            row.ColumnInt(1), row.ColumnInt(2)};
  }
  // Works out the same values ReadRaid would store but writes nothing, as Current only reads.
  const int64_t health = PhaseHealth(context.documents, eventId, 0);
  return {0, health, health};
}

// Gives defaults for a player without a row. A due reset is applied only to the returned copy; it
// is stored when the caller next passes that copy to WritePlayer.
Player ReadPlayer(SqlSession& session, const std::string& eventId, const std::string& playerId,
                  int64_t now) {
  Player p;
  SqlStatement row = session.Use(
      "SELECT attacks_used, reset_at, next_attack_at, damage, attacked, feed_after FROM "
      "global_raid_players WHERE event_id = ?1 AND player_id = ?2");
  row.Bind(1, eventId).Bind(2, playerId);
  if (row.Step()) {
    // Columns 5 and 4 are swapped on purpose: the struct has feedAfter before attacked, while the
    // query selects them the other way round.
    p = {static_cast<int>(row.ColumnInt(0)), row.ColumnInt(1), row.ColumnInt(2),
         row.ColumnInt(3), row.ColumnInt(5), row.ColumnInt(4) != 0};
  }
  // The allowance comes back at each UTC midnight.
  if (p.resetAt <= now) {
    p.attacksUsed = 0;
    p.resetAt = NextMidnight(now);
  }
  return p;
}

// Stores the player's whole state except damage, which is changed by damageAdded; p.damage is
// ignored. With 300 stored and 200 added the row holds 500. Pass 0 to leave the total alone.
void WritePlayer(SqlSession& session, const std::string& eventId, const std::string& playerId,
                 const Player& p, int64_t damageAdded) {
  session
      .Use("INSERT INTO global_raid_players (event_id, player_id, attacks_used, reset_at, "
           "next_attack_at, damage, attacked, feed_after) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8) "
           "ON CONFLICT (event_id, player_id) DO UPDATE SET attacks_used = excluded.attacks_used, "
           "reset_at = excluded.reset_at, next_attack_at = excluded.next_attack_at, "
           "damage = global_raid_players.damage + ?6, attacked = excluded.attacked, "
           "feed_after = excluded.feed_after")
      .Bind(1, eventId)
      .Bind(2, playerId)
      .Bind(3, static_cast<int64_t>(p.attacksUsed))
      .Bind(4, p.resetAt)
      .Bind(5, p.nextAttackAt)
      .Bind(6, damageAdded)
      .Bind(7, static_cast<int64_t>(p.attacked ? 1 : 0))
      .Bind(8, p.feedAfter)
      .Run();
}

// A phase is beaten once the raid has moved past it, or while it is current with no health left.
// The second case matters for the last phase, which has no next one to move to.
bool PhaseBeaten(const Raid& raid, int phase) {
  return raid.phase > phase || (raid.phase == phase && raid.currentHp <= 0);
}

// The last phase keeps its health at 0 instead of advancing, so this stays true afterwards and
// Attack refuses further hits.
bool Victory(const Raid& raid) {
  return raid.phase == kPhases - 1 && raid.currentHp <= 0;
}

// Builds the state from the raid and player passed in and reads only the claims from storage. A
// caller that changes either must update its copies first, or the reply shows old values.
Json StateReply(SqlSession& session, const HolidayServer::CurrentEventInfo& event, const Raid& raid,
                const Player& p, const std::string& playerId) {
  Json rewards = Json::array();
  for (int phase = 0; phase < kPhases; ++phase) {
    SqlStatement claimed = session.Use(
        "SELECT 1 FROM global_raid_claims WHERE event_id = ?1 AND player_id = ?2 AND phase = ?3");
    claimed.Bind(1, event.id).Bind(2, playerId).Bind(3, static_cast<int64_t>(phase));
    // A claim outranks the other two states. "available" asks only for an attack at some time in
    // the event, so a player who first joined in phase 2 can still collect phases 0 and 1.
    rewards.push_back(claimed.Step()                              ? "collected"
                      : PhaseBeaten(raid, phase) && p.attacked ? "available"
                                                                  : "locked");
  }
  return Json{{"current_phase", raid.phase},
              {"start_date", TimeText(event.startAt)},
              {"end_date", TimeText(event.endAt)},
              {"display_end_date", TimeText(event.collectEndAt)},
              {"current_hp", static_cast<double>(raid.currentHp)},
              {"total_hp", static_cast<double>(raid.totalHp)},
              {"attack_status",
               {{"attacks_remaining", std::max(0, kAttacksPerDay - p.attacksUsed)},
                {"attacks_reset_time", TimeText(p.resetAt)},
                {"next_attack_time", TimeText(p.nextAttackAt)}}},
              {"player_attacked", p.attacked},
              {"rewards", rewards},
              {"player_damage", p.damage}};
}

// Each endpoint starts here, so an event of another type is answered like no event at all. The
// fighting times aren't checked here; Attack does that itself, while Collect leaves it out.
std::optional<HolidayServer::CurrentEventInfo> GlobalRaidEvent(ServerContext& context,
                                                               int64_t now) {
  std::optional<HolidayServer::CurrentEventInfo> event = HolidayServer::CurrentEvent(context, now);
  if (!event || event->type != "GlobalRaid") return std::nullopt;
  return event;
}

EndpointReply NoRaid() {
  return FailedReply(ErrorReply{404, "no global raid is running", {}});
}

EndpointReply Current(ServerContext& context, const EndpointRequest& request) {
  const int64_t now = context.NowUnix();
  const std::optional<HolidayServer::CurrentEventInfo> event = GlobalRaidEvent(context, now);
  if (!event) return NoRaid();
  const std::string& playerId = request.player->playerId;
  Json reply;
  // The boss, the player and the claims are read in one session, and a boss nobody has attacked is
  // shown without being created.
  context.players.ReadGlobalRaid([&](SqlSession& session) {
    const Raid raid = PeekRaid(session, context, event->id);
    reply = StateReply(session, *event, raid, ReadPlayer(session, event->id, playerId, now),
                       playerId);
  });
  return {200, reply};
}

// A refusal the client takes the raid's state from.
EndpointReply Refused(int status, const std::string& message, Json state, Json extra = {}) {
  // Without extra fields there may be no object to add to, so one is made before the key is set.
  if (!extra.is_object()) extra = Json::object();
  extra["raid_info"] = std::move(state);
  return FailedReply(ErrorReply{status, message, extra});
}

// Needs the event's row in global_raids, which Attack has already ensured through ReadRaid. The
// number is raised and then read back inside the caller's transaction, giving each line its place
// in the feed's order.
void AddFeedLine(SqlSession& session, const std::string& eventId, const std::string& playerId,
                 int64_t damage) {
  session.Use("UPDATE global_raids SET feed_seq = feed_seq + 1 WHERE event_id = ?1")
      .Bind(1, eventId)
      .Run();
  SqlStatement seq = session.Use("SELECT feed_seq FROM global_raids WHERE event_id = ?1");
  seq.Bind(1, eventId);
  const int64_t number = seq.Step() ? seq.ColumnInt(0) : 1;
  ClanTables clans(session);
  const std::optional<ClanPlayerInfo> info = clans.Info(playerId);
  // Stays empty for a player without a clan. The name, clan, title and avatar are copied into the
  // line, so the feed keeps them as they were at the attack.
  std::string clanName;
  if (const std::optional<ClanMemberRow> member = clans.MemberOf(playerId)) {
    if (const std::optional<ClanRow> clan = clans.Clan(member->clanCode)) clanName = clan->name;
  }
  std::string avatar;
  int64_t title = 0;
  SqlStatement looks = session.Use("SELECT avatar, title FROM player_looks WHERE player_id = ?1");
  looks.Bind(1, playerId);
  if (looks.Step()) {
    avatar = looks.ColumnText(0);
    title = looks.ColumnInt(1);
  }
  session
      .Use("INSERT INTO global_raid_feed (event_id, seq, player_name, clan_name, damage, title, "
           "avatar) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)")
      .Bind(1, eventId)
      .Bind(2, number)
      .Bind(3, info ? info->displayName : std::string())
      .Bind(4, clanName)
      .Bind(5, damage)
      .Bind(6, title)
      .Bind(7, avatar)
      .Run();
}

// The first matching row decides, and a negative amount counts as 0. Attack takes 0 as nothing to
// pay out.
int HolidayCurrencyPerAttack(DocumentStore& documents) {
  const std::shared_ptr<const InfoDoc> doc = Document(documents, "HolidayEventCurrencyAmounts");
  if (!doc) return 0;
  for (int r = 0; r < doc->GetRowCount(); ++r) {
    if (doc->GetCellString(r, "RewardType", false) == "HolidayEventGlobalRaidRewards")
      return std::max(0, doc->TryGetCellOrDefault(r, "Amount", 0, false));
  }
  return 0;
}

EndpointReply Attack(ServerContext& context, const EndpointRequest& request) {
  const int64_t now = context.NowUnix();
  const std::optional<HolidayServer::CurrentEventInfo> event = GlobalRaidEvent(context, now);
  if (!event) return NoRaid();
  const std::string& playerId = request.player->playerId;
  const Json& body = request.body;
  // Missing or non-numeric damage counts as 0 and the attack still goes ahead and is spent. A
  // missing tap count, by contrast, is refused below before anything changes.
  const double reported = body.contains("damage") && body["damage"].is_number()
                              ? body["damage"].get<double>()
                              : 0.0;
  const std::optional<long long> taps = PlayerCurrencies::WholeField(body, "taps");
  if (!taps || *taps < 0) return FailedReply(ErrorReply{422, "taps must be a whole number", {}});
  const int currency = HolidayCurrencyPerAttack(context.documents);
  std::optional<EndpointReply> refused;
  Json reply;
  context.players.ChangeGlobalRaid(playerId, event->id, [&](SqlSession& session) {
    // Cleared at the start so that a refusal left by an earlier run of this callback can't outlive
    // it.
    refused.reset();
    Raid raid = ReadRaid(session, context, event->id);
    Player me = ReadPlayer(session, event->id, playerId, now);
    // Captures by reference, so the same lambda describes the untouched state for a refusal and
    // the updated one for the final reply.
    auto state = [&] { return StateReply(session, *event, raid, me, playerId); };
    // The end second is already outside the fight. This is tested apart from the event lookup,
    // because the event can still be current for collecting.
    if (now < event->startAt || now >= event->endAt || Victory(raid)) {
      refused = Refused(409, "the global raid is not being fought", state());
      return;
    }
    if (me.attacksUsed >= kAttacksPerDay) {
      refused = Refused(409, "no attacks left", state());
      return;
    }
    // The wait isn't lifted by the daily reset. After an attack at 23:59:30 the allowance is back
    // at midnight, but the next attack is due at 00:00:30.
    if (now < me.nextAttackAt) {
      refused = Refused(429, "the next attack is not due yet", state(),
                        Json{{"wait", me.nextAttackAt - now}});
      return;
    }
    const PhaseRow row = ReadPhase(context.documents, event->id, raid.phase);
    // The client's figure is only a claim. It is bounded by the taps and by a damage per tap
    // derived from the phase's total health, its lords and its bonus.
    const int64_t counted = GlobalRaidFormulas::BoundedDamage(
        reported, *taps, GlobalRaidFormulas::MaxTaps(kAttackSeconds, kMostTapsPerSecond),
        GlobalRaidFormulas::DamagePerTap(raid.totalHp, row.goraks, row.targetBonus));
    // With 1000 health left and 1500 counted, 1000 is taken. That smaller number is what the boss
    // loses and what the player's total and the feed line show.
    const int64_t taken = GlobalRaidFormulas::DamageTaken(raid.currentHp, counted);
    if (counted > taken) {
      platform::LogInfo(kLog, "an attack's damage beyond the health left is not counted");
    }
    session
        .Use("UPDATE global_raids SET current_hp = {greatest}(0, current_hp - ?2) "
             "WHERE event_id = ?1")
        .Bind(1, event->id)
        .Bind(2, taken)
        .Run();
    // Brings the copy in line with the row just updated, as the phase check below and the reply
    // both use it.
    raid.currentHp = std::max<int64_t>(0, raid.currentHp - taken);
    if (raid.currentHp <= 0 && raid.phase < kPhases - 1) {
      const int next = raid.phase + 1;
      // The new phase starts at its full health; damage beyond what the old one had left isn't
      // carried over.
      const int64_t health = PhaseHealth(context.documents, event->id, next);
      // Only from the phase this attack beat, so a phase moves on once.
      SqlStatement advance = session.Use(
          "UPDATE global_raids SET phase = ?3, current_hp = ?4, total_hp = ?4 "
          "WHERE event_id = ?1 AND phase = ?2 AND current_hp <= 0");
      advance.Bind(1, event->id)
          .Bind(2, static_cast<int64_t>(raid.phase))
          .Bind(3, static_cast<int64_t>(next))
          .Bind(4, health);
      advance.Run();
      // The copy moves on only if the row did, so the reply doesn't announce a phase that wasn't
      // stored.
      if (advance.Changes() > 0) {
        platform::LogInfo(kLog, event->id + " moves to phase " + std::to_string(next));
        raid = {next, health, health};
      }
    }
    ++me.attacksUsed;
    me.nextAttackAt = now + kCooldownSeconds;
    me.attacked = true;
    WritePlayer(session, event->id, playerId, me, taken);
    // Only after WritePlayer, which adds the damage to the stored total by itself. This keeps the
    // reply's player_damage equal to the row.
    me.damage += taken;
    AddFeedLine(session, event->id, playerId, taken);
    // Paid for each accepted attack, however little damage it did, and in the same transaction.
    // The player's row for the event is made if there is none.
    if (currency > 0) {
      session
          .Use("INSERT INTO holiday_players (event_id, player_id, currency) VALUES (?1, ?2, ?3) "
               "ON CONFLICT (event_id, player_id) DO UPDATE SET "
               "currency = holiday_players.currency + ?3")
          .Bind(1, event->id)
          .Bind(2, playerId)
          .Bind(3, static_cast<int64_t>(currency))
          .Run();
    }
    // Built last, so it shows the new health, phase and allowance, and inside the callback because
    // the claims are read through the session.
    reply = state();
  });
  if (refused) return *refused;
  return {200, reply};
}

EndpointReply Collect(ServerContext& context, const EndpointRequest& request) {
  const int64_t now = context.NowUnix();
  const std::optional<HolidayServer::CurrentEventInfo> event = GlobalRaidEvent(context, now);
  if (!event) return NoRaid();
  const std::optional<long long> phase = PlayerCurrencies::WholeField(request.body, "phase_id");
  if (!phase || *phase < 0 || *phase >= kPhases) {
    return FailedReply(ErrorReply{422, "phase_id must be 0, 1 or 2", {}});
  }
  const std::string& playerId = request.player->playerId;
  const std::string rewardString = PhaseReward(context.documents, event->id, static_cast<int>(*phase));
  std::optional<EndpointReply> refused;
  ShopServer::Grant grant;
  context.players.ChangeGlobalRaid(playerId, event->id, [&](SqlSession& session) {
    refused.reset();
    // AddRewardString fills this object, so it starts empty on each run and a reward isn't counted
    // twice.
    grant = ShopServer::Grant();
    const Raid raid = ReadRaid(session, context, event->id);
    const Player me = ReadPlayer(session, event->id, playerId, now);
    auto state = [&] { return StateReply(session, *event, raid, me, playerId); };
    if (!PhaseBeaten(raid, static_cast<int>(*phase)) || !me.attacked) {
      refused = Refused(403, "this phase's reward is not available", state());
      return;
    }
    // Inserting the claim is itself the test for an earlier one: with the same event, player and
    // phase no row changes. Claim and counters share the transaction, so one isn't stored without
    // the other.
    SqlStatement claim = session.Use(
        "INSERT INTO global_raid_claims (event_id, player_id, phase) VALUES (?1, ?2, ?3) "
        "ON CONFLICT (event_id, player_id, phase) DO NOTHING");
    claim.Bind(1, event->id).Bind(2, playerId).Bind(3, static_cast<int64_t>(*phase));
    claim.Run();
    if (claim.Changes() == 0) {
      refused = Refused(409, "already collected", state());
      return;
    }
    grant.AddRewardString(rewardString);
    for (const auto& [counter, amount] : grant.counters) {
      PlayerStoreCounters::Add(session, playerId, counter, amount);
    }
  });
  if (refused) return *refused;
  // Asked for after the change has ended, so that the counters sent back include the reward.
  Json reply = PlayerCurrencies::CounterJson(context, playerId);
  reply["rewards"] = grant.rewards;
  return {200, reply};
}

EndpointReply ActivityFeed(ServerContext& context, const EndpointRequest& request) {
  const int64_t now = context.NowUnix();
  const std::optional<HolidayServer::CurrentEventInfo> event = GlobalRaidEvent(context, now);
  if (!event) return NoRaid();
  const std::string& playerId = request.player->playerId;
  const std::optional<long long> after =
      PlayerCurrencies::WholeField(request.body, "last_message_timestamp");
  // Rounded up to whole seconds, the unit of the stored times: a setting of 2.5 makes players wait
  // 3.
  const int64_t spacing = static_cast<int64_t>(std::ceil(PlayerCurrencies::ServerVar(
      context.documents, "globalRaidMinSecWaitBetweenActivityFeedRequests", 5.0)));
  std::optional<EndpointReply> refused;
  Json reply;
  context.players.ChangeGlobalRaid(playerId, event->id, [&](SqlSession& session) {
    refused.reset();
    Player me = ReadPlayer(session, event->id, playerId, now);
    if (now < me.feedAfter) {
      refused = FailedReply(
          ErrorReply{429, "asked too often", Json{{"wait", me.feedAfter - now}}});
      return;
    }
    // The wait starts with each answered request, even if there is nothing new. A refused request
    // doesn't extend it.
    me.feedAfter = now + spacing;
    // Adds 0 damage, so only the state changes. For a player who hasn't attacked this makes a row
    // with attacked still unset, which earns no rewards.
    WritePlayer(session, event->id, playerId, me, 0);
    SqlStatement latest = session.Use("SELECT feed_seq FROM global_raids WHERE event_id = ?1");
    latest.Bind(1, event->id);
    const int64_t newest = latest.Step() ? latest.ColumnInt(0) : 0;
    // A first request gets the latest lines; later ones what came after the last they saw.
    const int64_t from = after ? std::max<int64_t>(0, *after) : std::max<int64_t>(0, newest - kFeedBatch);
    // Oldest first, so a client far behind catches up in order. With 150 lines, one that last saw
    // 100 gets 101 to 120 and then asks from 120; a first request gets 131 to 150.
    SqlStatement lines = session.Use(
        "SELECT seq, player_name, clan_name, damage, title, avatar FROM global_raid_feed "
        "WHERE event_id = ?1 AND seq > ?2 ORDER BY seq LIMIT ?3");
    lines.Bind(1, event->id).Bind(2, from).Bind(3, static_cast<int64_t>(kFeedBatch));
    Json feed = Json::array();
    // Starts from what the client sent, so an empty answer gives it the same position back.
    int64_t last = after ? *after : newest;
    while (lines.Step()) {
      last = std::max(last, lines.ColumnInt(0));
      feed.push_back(Json{{"player_name", lines.ColumnText(1)},
                          {"clan_name", lines.ColumnText(2)},
                          {"damage", lines.ColumnInt(3)},
                          {"current_title", lines.ColumnInt(4)},
                          {"current_avatar", lines.ColumnText(5)},
                          {"current_avatar_achievement", 0}});
    }
    // Despite its key, the timestamp is the number of the last line sent, not a time. The client
    // returns it as last_message_timestamp to get the lines after it.
    reply = Json{{"activity_feed", feed}, {"timestamp", last}};
  });
  if (refused) return *refused;
  return {200, reply};
}

}  // namespace

// Declared ahead because the registration on the next line names the function before its
// definition.
void AddGlobalRaidEndpoints(EndpointTable& table, ServerContext& context);
SKYREND_ENDPOINT_GROUP(GlobalRaid, AddGlobalRaidEndpoints);

void AddGlobalRaidEndpoints(EndpointTable& table, ServerContext& context) {
  // The handlers use request.player without a null check, so they have to be added through a
  // helper that admits only signed-in players.
  SignedInPosts add(table, context);
  add("/global_raid/", Current);
  add("/global_raid/attack", Attack);
  add("/global_raid/rewards/collect", Collect);
  add("/global_raid/activity_feed", ActivityFeed);
}
