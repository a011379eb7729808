// The clan tables of the player store.
#include <algorithm>
#include <cctype>

#include "localserver/storage/ClanTables.h"
#include "localserver/storage/PlayerStore.h"
#include "localserver/storage/PlayerStoreCounters.h"

namespace {

// Keeps clans, their members and messages, and each player's clan state in SQL tables. ClanTables
// does the single reads and writes on a session it is given, and PlayerStore decides how that
// session is opened. ChangeClans and ChangeClansPaidBy run the caller's work in a transaction
// under the "clans" lock, while ReadClans lends the same class without either, so its work should
// only read. Clan and player state are stored as whole rows: read one, alter it, put it back, all
// under the same lock.
constexpr const char* kClanColumns =
    "clan_code, name, description, clan_icon, country_code, is_private, password, min_stage, "
    "min_raid_level, auto_kick_days, auto_raid, tags, name_update_at, next_message_id, created_at";

// The numbers follow the order of kClanColumns, so a column put in the middle of that list shifts
// all those after it. name_key is not among them, as PutClan works it out from the name again.
ClanRow ReadClan(const SqlStatement& q) {
  ClanRow c;
  c.code = q.ColumnText(0);
  c.name = q.ColumnText(1);
  c.description = q.ColumnText(2);
  c.icon = q.ColumnInt(3);
  c.countryCode = q.ColumnText(4);
  c.isPrivate = q.ColumnInt(5) != 0;
  c.password = q.ColumnText(6);
  c.minStage = q.ColumnInt(7);
  c.minRaidLevel = q.ColumnInt(8);
  c.autoKickDays = q.ColumnDouble(9);
  c.autoRaid = q.ColumnInt(10) != 0;
  c.tags = q.ColumnText(11);
  c.nameUpdateAt = q.ColumnInt(12);
  c.nextMessageId = q.ColumnInt(13);
  c.createdAt = q.ColumnInt(14);
  return c;
}

// ASCII letters folded; other characters stay as they are, so names in any script stay unique
// in their own spelling.
std::string NameKey(std::string_view name) {
  std::string key(name);
  std::transform(key.begin(), key.end(), key.begin(), [](unsigned char ch) {
    // Bytes from 0x80 up belong to multi-byte characters in UTF-8 and must not be altered one by
    // one. Taking the byte as unsigned matters too: as a negative char it would pass the test and
    // reach tolower, which does not accept such values. "Été RED" becomes "Été red".
    return static_cast<char>(ch < 0x80 ? std::tolower(ch) : ch);
  });
  return key;
}

// Ends in WHERE so that each caller adds its own condition. The LEFT JOIN keeps players without a
// player_prestige row, and COALESCE gives them stage 0; an inner join would make them look
// unknown.
constexpr const char* kInfoSelect =
    "SELECT p.player_id, p.player_code, p.display_name, p.country_code, "
    "COALESCE(s.max_reported_stage, 0), p.last_sync FROM players p "
    "LEFT JOIN player_prestige s ON s.player_id = p.player_id WHERE ";

ClanPlayerInfo ReadInfo(const SqlStatement& q) {
  ClanPlayerInfo info;
  info.playerId = q.ColumnText(0);
  info.playerCode = q.ColumnText(1);
  info.displayName = q.ColumnText(2);
  info.countryCode = q.ColumnText(3);
  info.stage = q.ColumnInt(4);
  info.lastSync = q.ColumnText(5);
  return info;
}

}  // namespace

std::optional<ClanRow> ClanTables::Clan(std::string_view code) {
  SqlStatement q = session_.Prepare(std::string("SELECT ") + kClanColumns +
                                    " FROM clans WHERE clan_code = ?1");
  q.Bind(1, code);
  if (!q.Step()) return std::nullopt;
  return ReadClan(q);
}

// Searches by the same folded key that PutClan stores, so "RED Wolves" finds a clan named "Red
// Wolves".
std::optional<ClanRow> ClanTables::ClanByName(std::string_view name) {
  SqlStatement q = session_.Prepare(std::string("SELECT ") + kClanColumns +
                                    " FROM clans WHERE name_key = ?1");
  q.Bind(1, NameKey(name));
  if (!q.Step()) return std::nullopt;
  return ReadClan(q);
}

std::vector<ClanRow> ClanTables::AllClans() {
  SqlStatement q = session_.Prepare(std::string("SELECT ") + kClanColumns +
                                    " FROM clans ORDER BY created_at, clan_code");
  std::vector<ClanRow> rows;
  while (q.Step()) rows.push_back(ReadClan(q));
  return rows;
}

// created_at is absent from the update list, so an existing clan keeps its first creation time
// whatever the row says. next_message_id is in the list: putting back a row that was read before a
// message was added would wind the number back, and the next message would get an id already used.
void ClanTables::PutClan(const ClanRow& c) {
  SqlStatement q = session_.Use(
      "INSERT INTO clans (clan_code, name, name_key, description, clan_icon, country_code, "
      "is_private, password, min_stage, min_raid_level, auto_kick_days, auto_raid, tags, "
      "name_update_at, next_message_id, created_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, "
      "?10, ?11, ?12, ?13, ?14, ?15, ?16) ON CONFLICT (clan_code) DO UPDATE SET "
      "name = excluded.name, name_key = excluded.name_key, description = excluded.description, "
      "clan_icon = excluded.clan_icon, country_code = excluded.country_code, "
      "is_private = excluded.is_private, password = excluded.password, "
      "min_stage = excluded.min_stage, min_raid_level = excluded.min_raid_level, "
      "auto_kick_days = excluded.auto_kick_days, auto_raid = excluded.auto_raid, "
      "tags = excluded.tags, name_update_at = excluded.name_update_at, "
      "next_message_id = excluded.next_message_id");
  q.Bind(1, c.code)
      .Bind(2, c.name)
      .Bind(3, NameKey(c.name))
      .Bind(4, c.description)
      .Bind(5, c.icon)
      .Bind(6, c.countryCode)
      .Bind(7, static_cast<int64_t>(c.isPrivate ? 1 : 0))
      .Bind(8, c.password)
      .Bind(9, c.minStage)
      .Bind(10, c.minRaidLevel)
      .BindDouble(11, c.autoKickDays)
      .Bind(12, static_cast<int64_t>(c.autoRaid ? 1 : 0))
      .Bind(13, c.tags)
      .Bind(14, c.nameUpdateAt)
      .Bind(15, c.nextMessageId)
      .Bind(16, c.createdAt)
      .Run();
}

// Messages and members go before the clan, so no step leaves them pointing at a clan that is gone.
// These are three statements, which only a surrounding transaction makes one. The members'
// player_clan_state rows are not touched.
void ClanTables::RemoveClan(std::string_view code) {
  for (const char* sql : {"DELETE FROM clan_messages WHERE clan_code = ?1",
                          "DELETE FROM clan_members WHERE clan_code = ?1",
                          "DELETE FROM clans WHERE clan_code = ?1"}) {
    session_.Use(sql).Bind(1, code).Run();
  }
}

// One row at most, since PutMember keys the table by player: nobody is in two clans at once.
std::optional<ClanMemberRow> ClanTables::MemberOf(std::string_view playerId) {
  SqlStatement q = session_.Use(
      "SELECT player_id, clan_code, role, joined_at FROM clan_members WHERE player_id = ?1");
  q.Bind(1, playerId);
  if (!q.Step()) return std::nullopt;
  return ClanMemberRow{q.ColumnText(0), q.ColumnText(1), q.ColumnInt(2), q.ColumnInt(3)};
}

std::vector<ClanMemberRow> ClanTables::Members(std::string_view code) {
  SqlStatement q = session_.Use(
      "SELECT player_id, clan_code, role, joined_at FROM clan_members WHERE clan_code = ?1 "
      "ORDER BY joined_at, player_id");
  q.Bind(1, code);
  std::vector<ClanMemberRow> rows;
  while (q.Step()) {
    rows.push_back({q.ColumnText(0), q.ColumnText(1), q.ColumnInt(2), q.ColumnInt(3)});
  }
  return rows;
}

int64_t ClanTables::MemberCount(std::string_view code) {
  SqlStatement q = session_.Use("SELECT COUNT(*) FROM clan_members WHERE clan_code = ?1");
  q.Bind(1, code);
  return q.Step() ? q.ColumnInt(0) : 0;
}

// For a player who is already a member, this replaces clan, role and joining time, so putting them
// into another clan moves them with no need for RemoveMember first.
void ClanTables::PutMember(const ClanMemberRow& m) {
  session_
      .Use("INSERT INTO clan_members (player_id, clan_code, role, joined_at) "
           "VALUES (?1, ?2, ?3, ?4) ON CONFLICT (player_id) DO UPDATE SET "
           "clan_code = excluded.clan_code, role = excluded.role, joined_at = excluded.joined_at")
      .Bind(1, m.playerId)
      .Bind(2, m.clanCode)
      .Bind(3, m.role)
      .Bind(4, m.joinedAt)
      .Run();
}

void ClanTables::RemoveMember(std::string_view playerId) {
  session_.Use("DELETE FROM clan_members WHERE player_id = ?1").Bind(1, playerId).Run();
}

// Numbers run per clan and come from the caller's row, which must be current. With nextMessageId
// at 7 the message is stored as 7, and both the row and the table then hold 8, so a later PutClan
// of the same row does no harm. Any id set in `m` is overwritten; the caller learns the real one
// from the result.
int64_t ClanTables::AddMessage(ClanRow& clan, ClanMessageRow m) {
  m.id = clan.nextMessageId++;
  session_
      .Use("INSERT INTO clan_messages (clan_code, id, message_type, message, player_from, name, "
           "role, sent_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)")
      .Bind(1, clan.code)
      .Bind(2, m.id)
      .Bind(3, m.type)
      .Bind(4, m.message)
      .Bind(5, m.playerFrom)
      .Bind(6, m.name)
      .Bind(7, m.role)
      .Bind(8, m.timestamp)
      .Run();
  // Writes this one column only; other edits waiting in `clan` are not saved until PutClan.
  session_.Use("UPDATE clans SET next_message_id = ?2 WHERE clan_code = ?1")
      .Bind(1, clan.code)
      .Bind(2, clan.nextMessageId)
      .Run();
  return m.id;
}

// Returns the newest messages past afterId, oldest first. The query sorts downwards so that the
// limit cuts off the old end, and the rows are turned round afterwards. With ids 1 to 10, afterId
// 4 and limit 3, it reads 10, 9, 8 and returns 8, 9, 10; messages 5 to 7 are left out.
std::vector<ClanMessageRow> ClanTables::Messages(std::string_view code, int64_t afterId,
                                                 int64_t limit) {
  SqlStatement q = session_.Use(
      "SELECT id, message_type, message, player_from, name, role, sent_at FROM clan_messages "
      "WHERE clan_code = ?1 AND id > ?2 ORDER BY id DESC LIMIT ?3");
  q.Bind(1, code).Bind(2, afterId).Bind(3, limit);
  std::vector<ClanMessageRow> rows;
  while (q.Step()) {
    rows.push_back({q.ColumnInt(0), q.ColumnText(1), q.ColumnText(2), q.ColumnText(3),
                    q.ColumnText(4), q.ColumnInt(5), q.ColumnText(6)});
  }
  std::reverse(rows.begin(), rows.end());
  return rows;
}

ClanPlayerRow ClanTables::Player(std::string_view playerId) {
  SqlStatement q = session_.Use(
      "SELECT check_in_at, crate_received, crate_spent, crate_names, crates_shared, stickers, "
      "loyalty_tickets, kicked_from, kicked_at, weekly_tickets, weekly_tickets_week "
      "FROM player_clan_state WHERE player_id = ?1");
  q.Bind(1, playerId);
  ClanPlayerRow row;
  row.playerId = std::string(playerId);
  // A player without a row gets the default state with the id already filled in, so it can be
  // changed and passed to PutPlayer like a stored one.
  if (!q.Step()) return row;
  row.checkInAt = q.ColumnInt(0);
  row.crateReceived = q.ColumnInt(1);
  row.crateSpent = q.ColumnInt(2);
  row.crateNames = q.ColumnText(3);
  row.cratesShared = q.ColumnInt(4);
  row.stickers = q.ColumnText(5);
  row.loyaltyTickets = q.ColumnInt(6);
  row.kickedFrom = q.ColumnText(7);
  row.kickedAt = q.ColumnInt(8);
  row.weeklyTickets = q.ColumnInt(9);
  row.weeklyTicketsWeek = q.ColumnInt(10);
  return row;
}

// Replaces every column, so start from what Player returned; a row built from scratch would reset
// the fields it does not set.
void ClanTables::PutPlayer(const ClanPlayerRow& r) {
  session_
      .Use("INSERT INTO player_clan_state (player_id, check_in_at, crate_received, crate_spent, "
           "crate_names, crates_shared, stickers, loyalty_tickets, kicked_from, kicked_at, "
           "weekly_tickets, weekly_tickets_week) "
           "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12) ON CONFLICT (player_id) DO UPDATE "
           "SET check_in_at = excluded.check_in_at, crate_received = excluded.crate_received, "
           "crate_spent = excluded.crate_spent, crate_names = excluded.crate_names, "
           "crates_shared = excluded.crates_shared, stickers = excluded.stickers, "
           "loyalty_tickets = excluded.loyalty_tickets, kicked_from = excluded.kicked_from, "
           "kicked_at = excluded.kicked_at, weekly_tickets = excluded.weekly_tickets, "
           "weekly_tickets_week = excluded.weekly_tickets_week")
      .Bind(1, r.playerId)
      .Bind(2, r.checkInAt)
      .Bind(3, r.crateReceived)
      .Bind(4, r.crateSpent)
      .Bind(5, r.crateNames)
      .Bind(6, r.cratesShared)
      .Bind(7, r.stickers)
      .Bind(8, r.loyaltyTickets)
      .Bind(9, r.kickedFrom)
      .Bind(10, r.kickedAt)
      .Bind(11, r.weeklyTickets)
      .Bind(12, r.weeklyTicketsWeek)
      .Run();
}

// Returns the number of tickets given: the full count, or 0 when the count is below 1 or the
// player is in no clan. It reads a row, adds to it and writes it back, so the caller must hold the
// "clans" lock, as ChangeAchievements does, or one of two simultaneous gifts could be lost.
int64_t ClanTables::GiveRaidTickets(std::string_view playerId, int64_t count, int64_t unixSeconds) {
  if (count < 1 || !MemberOf(playerId)) return 0;
  ClanPlayerRow row = Player(playerId);
  const int64_t week = RaidWeekOf(unixSeconds);
  row.loyaltyTickets += count;
  // Has to run before the next line: WeeklyTickets is asked about the new week while the row still
  // carries the week its old count belongs to.
  row.weeklyTickets = row.WeeklyTickets(week) + count;
  row.weeklyTicketsWeek = week;
  PutPlayer(row);
  return count;
}

std::optional<ClanPlayerInfo> ClanTables::Info(std::string_view playerId) {
  SqlStatement q = session_.Prepare(std::string(kInfoSelect) + "p.player_id = ?1");
  q.Bind(1, playerId);
  if (!q.Step()) return std::nullopt;
  return ReadInfo(q);
}

std::optional<ClanPlayerInfo> ClanTables::InfoByCode(std::string_view playerCode) {
  // An empty code must not reach the query, where it would match any player stored with an empty
  // player_code.
  if (playerCode.empty()) return std::nullopt;
  SqlStatement q = session_.Prepare(std::string(kInfoSelect) + "p.player_code = ?1");
  q.Bind(1, playerCode);
  if (!q.Step()) return std::nullopt;
  return ReadInfo(q);
}

std::map<std::string, double> ClanTables::Counters(std::string_view playerId) {
  return PlayerStoreCounters::All(session_, playerId);
}

void ClanTables::AddCounter(std::string_view playerId, std::string_view name, double delta) {
  if (delta != 0) PlayerStoreCounters::Add(session_, playerId, name, delta);
}

void PlayerStore::ChangeClans(const std::function<void(ClanTables&)>& work) {
  db_->Transact([&](SqlSession& session) {
    // One key covers all clans, so changes to different clans also take turns, and the work may
    // touch more than one clan.
    session.LockKey("clans");
    ClanTables tables(session);
    work(tables);
  });
}

// For work that also changes this player's counters. The player is locked before the clans, the
// same order as in ChangeAchievements; two transactions taking them in opposite orders could wait
// on each other for ever. Other players' counters are not covered by this lock.
void PlayerStore::ChangeClansPaidBy(std::string_view playerId,
                                    const std::function<void(ClanTables&)>& work) {
  db_->Transact([&](SqlSession& session) {
    PlayerStoreCounters::LockPlayer(session, playerId);
    session.LockKey("clans");
    ClanTables tables(session);
    work(tables);
  });
}

void PlayerStore::ReadClans(const std::function<void(ClanTables&)>& work) {
  db_->Run([&](SqlSession& session) {
    // Lives only for this call, like the session it wraps, so the work must not keep a reference
    // to it.
    ClanTables tables(session);
    work(tables);
  });
}
