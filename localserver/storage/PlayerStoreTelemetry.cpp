// The store's telemetry and messaging: data-warehouse records kept once each, the unique keys a
// player produced, the rating paid once, the inbox's records, what was collected and the poll
// answers.
#include "localserver/storage/ClanTables.h"
#include "localserver/storage/PlayerStore.h"
#include "localserver/storage/PlayerStoreCounters.h"
#include "localserver/core/RewardText.h"
#include "localserver/core/ServerCrypto.h"

#include <algorithm>

#include "platform/net/Json.h"

namespace {

// A clan's reward is for the members it was earned by, whom its record lists under "EarnedBy";
// a record without the list is for whoever sees it.
bool EarnedBy(const std::string& record, std::string_view playerId) {
  // With exceptions turned off, a record that does not parse comes back as a non-object, so it
  // counts as having no list and is shown to whoever sees it.
  const platform::Json value = platform::Json::parse(record, nullptr, false);
  if (!value.is_object() || !value.contains("EarnedBy")) return true;
  const platform::Json& earners = value["EarnedBy"];
  // A list that is present but not an array matches nobody, and entries that are not strings are
  // skipped. With ["p1", 7], "p1" passes and "p2" does not.
  return earners.is_array() && std::any_of(earners.begin(), earners.end(), [&](const auto& id) {
           return id.is_string() && id.template get<std::string>() == playerId;
         });
}

}  // namespace

// Takes the relics out of the record's "Reward" text. A record that does not parse, or has no such
// text, is worth 0, so CollectAnnouncements can add the result without checking it.
double PlayerStore::SeasonalRelicsOf(const std::string& record) {
  const platform::Json value = platform::Json::parse(record, nullptr, false);
  if (!value.is_object() || !value.contains("Reward") || !value["Reward"].is_string()) return 0;
  return RewardText::AmountOf(value["Reward"].get<std::string>(), "SeasonalRelics");
}

// Returns how many records were new, not how many were sent: three records of which one is already
// stored give 2, and a record id repeated within the batch counts once. Unique keys are stored in
// the same transaction but do not enter the count.
int64_t PlayerStore::AddDwRecords(std::string_view playerId, const std::vector<DwRecord>& records,
                                  const std::vector<std::string>& uniqueKeys,
                                  std::string_view when) {
  int64_t added = 0;
  db_->Transact([&](SqlSession& session) {
    // Reset inside the work, so that the count starts over if the transaction runs the work again.
    added = 0;
    for (const DwRecord& record : records) {
      SqlStatement insert = session.Use(
          "INSERT INTO dw_records (player_id, record_id, event_name, record_time, received_at) "
          "VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (player_id, record_id) DO NOTHING");
      insert.Bind(1, playerId)
          .Bind(2, record.recordId)
          .Bind(3, record.eventName)
          .Bind(4, record.recordTime)
          .Bind(5, when)
          .Run();
      // A record that hit the conflict clause changed no row and adds 0 here.
      added += insert.Changes();
    }
    for (const std::string& key : uniqueKeys) {
      session
          .Use(
              "INSERT INTO dw_unique_keys (player_id, unique_key) VALUES (?1, ?2) "
              "ON CONFLICT (player_id, unique_key) DO NOTHING")
          .Bind(1, playerId)
          .Bind(2, key)
          .Run();
    }
  });
  return added;
}

std::vector<std::string> PlayerStore::DwUniqueKeys(std::string_view playerId) {
  return db_->Run([&](SqlSession& session) {
    std::vector<std::string> keys;
    SqlStatement query = session.Use(
        "SELECT unique_key FROM dw_unique_keys WHERE player_id = ?1 ORDER BY unique_key");
    query.Bind(1, playerId);
    while (query.Step()) keys.push_back(query.ColumnText(0));
    return keys;
  });
}

// Counts over all players. An event with no stored record has no entry in the map, rather than a
// zero.
std::map<std::string, int64_t> PlayerStore::DwRecordCounts() {
  return db_->Run([&](SqlSession& session) {
    std::map<std::string, int64_t> counts;
    SqlStatement query = session.Use(
        "SELECT event_name, COUNT(*) FROM dw_records GROUP BY event_name ORDER BY event_name");
    while (query.Step()) counts[query.ColumnText(0)] = query.ColumnInt(1);
    return counts;
  });
}

// The first rating stands: a later call changes neither the stored rating nor the diamonds and
// returns false. A first rating with 0 diamonds still returns true, though no counter moves.
bool PlayerStore::RatePlayer(std::string_view playerId, int64_t rating, int64_t diamonds,
                             std::string_view when) {
  bool paid = false;
  db_->Transact([&](SqlSession& session) {
    PlayerStoreCounters::LockPlayer(session, playerId);
    SqlStatement insert = session.Use(
        "INSERT INTO player_ratings (player_id, rating, diamonds, rated_at) "
        "VALUES (?1, ?2, ?3, ?4) ON CONFLICT (player_id) DO NOTHING");
    insert.Bind(1, playerId).Bind(2, rating).Bind(3, diamonds).Bind(4, when).Run();
    // The inserted row is the proof of payment. Because it shares the transaction with the
    // counter, the diamonds cannot be added without the row that stops a second payment.
    paid = insert.Changes() > 0;
    if (paid && diamonds > 0) {
      PlayerStoreCounters::Add(session, playerId, "diamond_received_server",
                               static_cast<double>(diamonds));
    }
  });
  return paid;
}

// Lists the announcements for everyone, stored with an empty clan id, and those of the given clan,
// newest first and by id where the times are equal. An empty clanId therefore yields only the ones
// for everyone.
std::vector<PlayerStore::AnnouncementRow> PlayerStore::Announcements(std::string_view playerId,
                                                                      std::string_view clanId) {
  return db_->Run([&](SqlSession& session) {
    std::vector<AnnouncementRow> rows;
    // The player is matched in the join condition and not in the WHERE clause, so announcements
    // this player has not collected still come back, with a null in the last column.
    SqlStatement query = session.Use(
        "SELECT a.announcement_id, a.category, a.clan_id, a.record, a.reward_diamonds, "
        "c.player_id FROM announcements a LEFT JOIN announcement_collects c "
        "ON c.announcement_id = a.announcement_id AND c.player_id = ?1 "
        "WHERE a.clan_id = '' OR a.clan_id = ?2 ORDER BY a.posted_at DESC, a.announcement_id");
    query.Bind(1, playerId).Bind(2, clanId);
    while (query.Step()) {
      // The list of earners sits inside the record's JSON, so this filter runs here and not in the
      // query.
      if (!EarnedBy(query.ColumnText(3), playerId)) continue;
      AnnouncementRow row;
      row.announcementId = query.ColumnText(0);
      row.category = query.ColumnText(1);
      row.clanId = query.ColumnText(2);
      row.record = query.ColumnText(3);
      row.rewardDiamonds = query.ColumnInt(4);
      // The joined player id is present only when a collect row exists, so non-empty text means
      // collected.
      row.collected = !query.ColumnText(5).empty();
      rows.push_back(std::move(row));
    }
    return rows;
  });
}

// Posting an id that already exists leaves the first row as it was, including its time and reward,
// and the caller is not told.
void PlayerStore::AddAnnouncement(const AnnouncementRow& row, std::string_view when) {
  db_->Transact([&](SqlSession& session) {
    session
        .Use(
            "INSERT INTO announcements (announcement_id, category, clan_id, record, "
            "reward_diamonds, posted_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6) "
            "ON CONFLICT (announcement_id) DO NOTHING")
        .Bind(1, row.announcementId)
        .Bind(2, row.category)
        .Bind(3, row.clanId)
        .Bind(4, row.record)
        .Bind(5, row.rewardDiamonds)
        .Bind(6, when)
        .Run();
  });
}

// Gives an empty string for a player who is in no clan. The code is copied out because the tables
// exist only while the work runs.
std::string PlayerStore::ClanCodeOf(std::string_view playerId) {
  std::string code;
  ReadClans([&](ClanTables& tables) {
    if (auto member = tables.MemberOf(playerId)) code = member->clanCode;
  });
  return code;
}

// The caller's decision runs under the clans' lock with the member, the player's info and the id
// the post will have. It returns the row to store, or nothing to refuse the post, in which case
// this returns false.
bool PlayerStore::AddClanPost(std::string_view playerId, const ClanPostDecision& make,
                              std::string_view when) {
  bool stored = false;
  db_->Transact([&](SqlSession& session) {
    stored = false;
    // The clans' own lock: a role change or a departure waits for the post, or the post for it.
    session.LockKey("clans");
    ClanTables tables(session);
    std::optional<ClanMemberRow> member = tables.MemberOf(playerId);
    std::optional<ClanPlayerInfo> info = tables.Info(playerId);
    // Both rows are needed for the decision; without either one nothing is stored and the result
    // stays false.
    if (!member || !info) return;
    SqlStatement count = session.Use("SELECT COUNT(*) FROM announcements WHERE clan_id = ?1");
    count.Bind(1, member->clanCode);
    const int64_t n = count.Step() ? count.ColumnInt(0) : 0;
    // The number is the count of the clan's announcements plus one, so a clan with 4 rows gets an
    // id ending in ":5". The count covers every announcement of the clan, not just its posts. It
    // works as numbering while rows are only added, and the lock keeps two posts from reading the
    // same count.
    const std::string id = "clanpost:" + member->clanCode + ":" + std::to_string(n + 1);
    std::optional<AnnouncementRow> row = make(*member, *info, id);
    if (!row) return;
    // Only the category and record are taken from the decision's row. The id and clan code come
    // from the values worked out above, and the reward is fixed at 0. There is no conflict clause,
    // so a taken id is an error and not a silent skip.
    session
        .Use(
            "INSERT INTO announcements (announcement_id, category, clan_id, record, "
            "reward_diamonds, posted_at) VALUES (?1, ?2, ?3, ?4, 0, ?5)")
        .Bind(1, id)
        .Bind(2, row->category)
        .Bind(3, member->clanCode)
        .Bind(4, row->record)
        .Bind(5, when)
        .Run();
    stored = true;
  });
  return stored;
}

// Returns just the ids collected by this call. Unknown ids, those earned by others and those
// already collected are left out without an error, so sending the same list twice pays once.
std::vector<std::string> PlayerStore::CollectAnnouncements(
    std::string_view playerId, const std::vector<std::string>& ids,
    const std::map<std::string, std::vector<std::pair<std::string, std::string>>>& pollAnswers,
    std::string_view when) {
  std::vector<std::string> collected;
  db_->Transact([&](SqlSession& session) {
    // Cleared inside the work, like the two sums declared below, so a repeated run does not report
    // or pay an id twice.
    collected.clear();
    PlayerStoreCounters::LockPlayer(session, playerId);
    double diamonds = 0, seasonalRelics = 0;
    for (const std::string& id : ids) {
      SqlStatement known = session.Use(
          "SELECT reward_diamonds, record FROM announcements WHERE announcement_id = ?1");
      if (!known.Bind(1, id).Step()) continue;
      const int64_t reward = known.ColumnInt(0);
      if (!EarnedBy(known.ColumnText(1), playerId)) continue;
      SqlStatement insert = session.Use(
          "INSERT INTO announcement_collects (player_id, announcement_id, collected_at) "
          "VALUES (?1, ?2, ?3) ON CONFLICT (player_id, announcement_id) DO NOTHING");
      insert.Bind(1, playerId).Bind(2, id).Bind(3, when).Run();
      // No change means the player already has this one, from an earlier call or from a repeat
      // within ids. The skip comes before the sums and the poll answers, so neither is touched
      // again.
      if (insert.Changes() == 0) continue;
      collected.push_back(id);
      diamonds += static_cast<double>(reward);
      seasonalRelics += SeasonalRelicsOf(known.ColumnText(1));
      // Answers are stored only along with the first collection; those sent for an announcement
      // already collected never reach this point.
      auto answers = pollAnswers.find(id);
      if (answers == pollAnswers.end()) continue;
      for (const auto& [question, answer] : answers->second) {
        session
            .Use(
                "INSERT INTO poll_answers (announcement_id, player_id, question_id, answer) "
                "VALUES (?1, ?2, ?3, ?4) ON CONFLICT DO NOTHING")
            .Bind(1, id)
            .Bind(2, playerId)
            .Bind(3, question)
            .Bind(4, answer)
            .Run();
      }
    }
    // The rewards are summed over the loop and added once per counter. Two announcements of 10 and
    // 15 diamonds make one addition of 25.
    if (diamonds > 0) {
      PlayerStoreCounters::Add(session, playerId, "diamond_received_server", diamonds);
    }
    if (seasonalRelics > 0) {
      PlayerStoreCounters::Add(session, playerId, "seasonal_relics_received", seasonalRelics);
    }
  });
  return collected;
}

// Maps each question to its answers and their counts, for example "q1" to {"no": 1, "yes": 3}.
// Answers nobody gave are absent.
std::map<std::string, std::map<std::string, int64_t>> PlayerStore::PollCounts(
    std::string_view announcementId) {
  return db_->Run([&](SqlSession& session) {
    std::map<std::string, std::map<std::string, int64_t>> counts;
    SqlStatement query = session.Use(
        "SELECT question_id, answer, COUNT(*) FROM poll_answers WHERE announcement_id = ?1 "
        "GROUP BY question_id, answer");
    query.Bind(1, announcementId);
    while (query.Step()) counts[query.ColumnText(0)][query.ColumnText(1)] = query.ColumnInt(2);
    return counts;
  });
}

// The hash covers the traceback alone, so the same text sent under two ad ids is one crash, and
// only the first sender's report is kept.
bool PlayerStore::AddCrashReportOnce(std::string_view adId, std::string_view traceback,
                                     std::string_view when) {
  const std::string hash = ServerCrypto::Sha256Hex(traceback);
  bool kept = false;
  db_->Transact([&](SqlSession& session) {
    SqlStatement insert = session.Use(
        "INSERT INTO crash_hashes (message_hash, reports) VALUES (?1, 1) "
        "ON CONFLICT (message_hash) DO UPDATE SET reports = crash_hashes.reports + 1");
    // Every arrival raises the count, whether or not its report is kept.
    insert.Bind(1, hash).Run();
    SqlStatement count = session.Use("SELECT reports FROM crash_hashes WHERE message_hash = ?1");
    // Reading the count back in the same transaction tells a first arrival from a repeat. The
    // first reads 1 and is stored; the third reads 3 and returns false.
    kept = count.Bind(1, hash).Step() && count.ColumnInt(0) == 1;
    if (!kept) return;
    session.Use("INSERT INTO crash_reports (ad_id, traceback, received_at) VALUES (?1, ?2, ?3)")
        .Bind(1, adId)
        .Bind(2, traceback)
        .Bind(3, when)
        .Run();
  });
  return kept;
}
