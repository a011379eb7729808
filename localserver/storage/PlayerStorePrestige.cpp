// The prestige records of the player store, and the progress a prestige pays for: the stage of
// the current run as far as the server believes it, and the skill points collected for stages.
#include <algorithm>

#include "localserver/storage/PlayerStore.h"
#include "localserver/storage/PlayerStoreCounters.h"
#include "localserver/storage/PlayerStoreEquipmentRows.h"
#include "localserver/storage/TournamentTables.h"

PlayerStore::PrestigeRecord PlayerStore::Prestige(std::string_view playerId) {
  return db_->Run([&](SqlSession& session) {
    PrestigeRecord record;
    SqlStatement query = session.Use(
        "SELECT pl.prestige_count, pp.max_reported_stage, pp.reported_at, pp.max_prestige_stage, "
        "pp.start_stage, pp.additive_relic_multiplier, pp.skill_point_stage, pp.last_prestige, "
        "pp.player_id IS NOT NULL FROM players pl LEFT JOIN player_prestige pp "
        "ON pp.player_id = pl.player_id WHERE pl.player_id = ?1");
    query.Bind(1, playerId);
    if (!query.Step()) return record;
    record.prestigeCount = query.ColumnInt(0);
    if (query.ColumnInt(8) == 0) return record;
    record.maxReportedStage = query.ColumnInt(1);
    record.reportedAt = query.ColumnDouble(2);
    record.maxPrestigeStage = query.ColumnInt(3);
    record.startStage = query.ColumnInt(4);
    record.additiveRelicMultiplier = query.ColumnInt(5);
    record.skillPointStage = query.ColumnInt(6);
    record.lastPrestige = query.ColumnText(7);
    return record;
  });
}

void PlayerStore::StartFirstRun(std::string_view playerId, double now) {
  db_->Run([&](SqlSession& session) {
    session
        .Use(
            "INSERT INTO player_prestige (player_id, max_reported_stage, reported_at) "
            "VALUES (?1, 1, ?2) ON CONFLICT (player_id) DO NOTHING")
        .Bind(1, playerId)
        .BindDouble(2, now)
        .Run();
  });
}

namespace {

// The account totals the passive skills are paid by, as the server keeps them: the skill points
// received, the equipment shards and card copies and wildcards spent, the pets' levels from their
// experience, the card levels, the hero weapon and clan scroll levels, the Gorak points and the
// highest stage.
StageBound::AccountTotals PassiveTotals(SqlSession& session, std::string_view playerId,
                                        double petXpPerLevel) {
  const std::map<std::string, double> counters = PlayerStoreCounters::All(session, playerId);
  auto counter = [&](const char* name) {
    const auto at = counters.find(name);
    return at == counters.end() ? int64_t{0}
                                : static_cast<int64_t>(std::clamp(at->second, 0.0, 9e15));
  };
  StageBound::AccountTotals totals;
  totals["TotalSkillPoints"] = counter("skill_points_received");
  totals["TotalCraftingShardsSpent"] = counter("equipment_shards_spent");
  totals["TotalGorakPoints"] = counter("gorak_points");
  SqlStatement cards = session.Use(
      "SELECT COALESCE(SUM(level), 0), COALESCE(SUM(spent), 0) FROM raid_cards WHERE player_id = ?1");
  if (cards.Bind(1, playerId).Step()) {
    totals["TotalCardLevels"] = cards.ColumnInt(0);
    totals["TotalCardFragmentsSpent"] = cards.ColumnInt(1);
  }
  totals["TotalCardFragmentsSpent"] += counter("raid_wildcards_spent");
  SqlStatement masteries = session.Use(
      "SELECT (SELECT COALESCE(SUM(level), 0) FROM helper_weapons WHERE player_id = ?1) + "
      "(SELECT COALESCE(SUM(level), 0) FROM clan_scrolls WHERE player_id = ?1)");
  if (masteries.Bind(1, playerId).Step()) totals["TotalHelperMasteries"] = masteries.ColumnInt(0);
  SqlStatement pets = session.Use("SELECT pet_id, xp FROM player_pets WHERE player_id = ?1");
  pets.Bind(1, playerId);
  int64_t petLevels = 0;
  while (pets.Step()) {
    if (pets.ColumnText(0).rfind("Seasonal", 0) == 0) continue;
    petLevels += static_cast<int64_t>(static_cast<double>(pets.ColumnInt(1)) / std::max(1.0, petXpPerLevel));
  }
  totals["TotalPetLevels"] = petLevels;
  SqlStatement stage = session.Use(
      "SELECT max_reported_stage, max_prestige_stage FROM player_prestige WHERE player_id = ?1");
  if (stage.Bind(1, playerId).Step()) {
    totals["MaxStageReached"] = std::max(stage.ColumnInt(0), stage.ColumnInt(1));
  }
  return totals;
}

}  // namespace

bool PlayerStore::CountHeldSkips(std::string_view playerId, StageBound& stages) {
  const std::map<std::string, int> tree = SkillTree(playerId);
  const StageBound::AccountTotals totals = PassiveSkillTotals(playerId, stages.petXpPerLevel);
  return stages.CountHeldSkips(
      [&tree](const std::string& talent) {
        const auto held = tree.find(talent);
        return held != tree.end() && held->second > 0;
      },
      &totals);
}

StageBound::AccountTotals PlayerStore::PassiveSkillTotals(std::string_view playerId,
                                                          double petXpPerLevel) {
  return db_->Run(
      [&](SqlSession& session) { return PassiveTotals(session, playerId, petXpPerLevel); });
}

PlayerStore::StageReport PlayerStore::ReportStage(std::string_view playerId, int64_t stage,
                                                  double now, double registeredAt,
                                                  const StageBound& bound) {
  return db_->Transact([&](SqlSession& session) {
    PlayerStoreCounters::LockPlayer(session, playerId);
    // A player registered before runs were started at registration stands at stage 1 since
    // then.
    int64_t believed = 1, highest = 0, start = 1;
    double since = registeredAt;
    {
      SqlStatement query = session.Use(
          "SELECT max_reported_stage, reported_at, max_prestige_stage, start_stage "
          "FROM player_prestige WHERE player_id = ?1");
      if (query.Bind(1, playerId).Step()) {
        believed = query.ColumnInt(0);
        since = query.ColumnDouble(1);
        highest = query.ColumnInt(2);
        start = query.ColumnInt(3);
      }
    }
    StageReport report;
    report.reported = stage;
    // After an absence long enough for the offline walk, its cap as the player's held talents
    // set it; the tree is read only then.
    auto holds = [&](const std::string& talent) {
      SqlStatement held = session.Use(
          "SELECT level FROM player_skill_tree WHERE player_id = ?1 AND talent = ?2");
      return held.Bind(1, playerId).Bind(2, talent).Step() && held.ColumnInt(0) > 0;
    };
    StageBound walk = bound;
    if (now - since >= bound.offlineAfterSeconds) walk.offlineFraction = bound.OfflineFraction(holds);
    report.limit = walk.Limit(believed, now - since, highest, start);
    // A report past that may have been carried by splash skips, as far as the held talents and
    // the passive skills the player's totals reach give them.
    if (stage > report.limit) {
      const StageBound::AccountTotals totals = PassiveTotals(session, playerId, bound.petXpPerLevel);
      if (walk.CountHeldSkips(holds, &totals)) {
        report.limit = walk.Limit(believed, now - since, highest, start);
      }
    }
    report.believed = std::max(believed, std::min(stage, report.limit));
    if (report.believed > believed) {
      session
          .Use(
              "INSERT INTO player_prestige (player_id, max_reported_stage, reported_at) "
              "VALUES (?1, ?2, ?3) ON CONFLICT (player_id) DO UPDATE SET "
              "max_reported_stage = excluded.max_reported_stage, "
              "reported_at = excluded.reported_at")
          .Bind(1, playerId)
          .Bind(2, report.believed)
          .BindDouble(3, walk.ReachedAt(believed, since, report.believed, now, highest))
          .Run();
    }
    return report;
  });
}

namespace {

// RecordPrestige's writes in the caller's transaction; false, with nothing written, when the
// count is no longer `expectedCount`.
bool WritePrestige(SqlSession& session, std::string_view playerId,
                   const PlayerStore::PrestigeRecord& record, int64_t expectedCount,
                   std::string_view saveString, double relicsAdded, int64_t skillPointsAdded,
                   double now) {
  // The count is checked and raised in one statement: of several prestiges naming one count,
  // one finds it and the others find nothing to change.
  SqlStatement count = session.Use(
      "UPDATE players SET prestige_count = prestige_count + 1, save_string = ?3 "
      "WHERE player_id = ?1 AND prestige_count = ?2");
  count.Bind(1, playerId).Bind(2, expectedCount).Bind(3, saveString).Run();
  if (count.Changes() != 1) return false;
  // The seasons, the scheduled events and the races count from these lines; the run's start and
  // the best stage before it are read before the record below replaces them.
  session
      .Use(
          "INSERT INTO player_prestige_log (player_id, prestiged_at, stage, max_prestige_stage, "
          "run_start_stage, previous_max_stage, clan_code) VALUES (?1, ?2, ?3, ?4, "
          "COALESCE((SELECT start_stage FROM player_prestige WHERE player_id = ?1), 1), "
          "COALESCE((SELECT max_prestige_stage FROM player_prestige WHERE player_id = ?1), 0), "
          "COALESCE((SELECT clan_code FROM clan_members WHERE player_id = ?1), ''))")
      .Bind(1, playerId)
      .BindDouble(2, now)
      .Bind(3, record.prestigeStage)
      .Bind(4, record.maxPrestigeStage)
      .Run();
  // The next run starts now at its start stage: the stage of the run just ended pays no more.
  session
      .Use(
          "INSERT INTO player_prestige (player_id, max_reported_stage, reported_at, "
          "max_prestige_stage, start_stage, additive_relic_multiplier, skill_point_stage, "
          "last_prestige) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8) "
          "ON CONFLICT (player_id) DO UPDATE SET "
          "max_reported_stage = excluded.max_reported_stage, "
          "reported_at = excluded.reported_at, max_prestige_stage = excluded.max_prestige_stage, "
          "start_stage = excluded.start_stage, "
          "additive_relic_multiplier = excluded.additive_relic_multiplier, "
          "skill_point_stage = excluded.skill_point_stage, "
          "last_prestige = excluded.last_prestige")
      .Bind(1, playerId)
      .Bind(2, record.startStage)
      .BindDouble(3, now)
      .Bind(4, record.maxPrestigeStage)
      .Bind(5, record.startStage)
      .Bind(6, record.additiveRelicMultiplier)
      .Bind(7, record.skillPointStage)
      .Bind(8, record.lastPrestige)
      .Run();
  PlayerStoreCounters::Add(session, playerId, "relics_received_server", relicsAdded);
  PlayerStoreCounters::Add(session, playerId, "skill_points_received",
                           static_cast<double>(skillPointsAdded));
  for (const auto& [name, delta] : record.counterDeltas) {
    if (delta != 0) PlayerStoreCounters::Add(session, playerId, name, delta);
  }
  return true;
}

// A prestige's equipment decision, read, decided and written in the prestige's transaction.
void DecideEquipmentIn(SqlSession& session, std::string_view playerId,
                       const PlayerStore::EquipmentDecision* decide) {
  if (decide == nullptr || !*decide) return;
  const PlayerStore::EquipmentState current = PlayerStoreEquipmentRows::Read(session, playerId);
  const std::optional<PlayerStore::EquipmentChange> change =
      (*decide)(current, PlayerStoreCounters::All(session, playerId));
  if (change) {
    PlayerStoreEquipmentRows::Write(session, playerId, *change,
                                    static_cast<int64_t>(current.looks.size()));
  }
}

}  // namespace

bool PlayerStore::RecordPrestige(std::string_view playerId, const PrestigeRecord& record,
                                 int64_t expectedCount, std::string_view saveString,
                                 double relicsAdded, int64_t skillPointsAdded, double now,
                                 const TomeDecision* tome, const EquipmentDecision* items,
                                 const std::function<void(SqlSession&)>* alsoWrite) {
  return db_->Transact([&](SqlSession& session) {
    PlayerStoreCounters::LockPlayer(session, playerId);
    if (!WritePrestige(session, playerId, record, expectedCount, saveString, relicsAdded,
                       skillPointsAdded, now)) {
      return false;
    }
    DecideTomeIn(session, playerId, tome);
    DecideEquipmentIn(session, playerId, items);
    if (alsoWrite != nullptr && *alsoWrite) (*alsoWrite)(session);
    return true;
  });
}

int64_t PlayerStore::CollectSkillPoints(std::string_view playerId, int64_t stage,
                                        const std::function<int64_t(int64_t, int64_t)>& earned) {
  return db_->Transact([&](SqlSession& session) -> int64_t {
    PlayerStoreCounters::LockPlayer(session, playerId);
    const auto last =
        static_cast<int64_t>(PlayerStoreCounters::One(session, playerId, "max_skill_point_stage"));
    if (stage <= last) return 0;
    const int64_t points = std::max<int64_t>(0, earned(last, stage));
    PlayerStoreCounters::Raise(session, playerId, "max_skill_point_stage",
                               static_cast<double>(stage));
    PlayerStoreCounters::Add(session, playerId, "skill_points_received",
                             static_cast<double>(points));
    return points;
  });
}

PlayerStore::JoinResult PlayerStore::JoinTournament(std::string_view playerId,
                                                    const PrestigeRecord& record,
                                                    int64_t expectedCount,
                                                    std::string_view saveString, double relicsAdded,
                                                    int64_t skillPointsAdded, double now,
                                                    const SeatChoice& choose,
                                                    const TomeDecision* tome,
                                                    const EquipmentDecision* items) {
  return db_->Transact([&](SqlSession& session) -> JoinResult {
    PlayerStoreCounters::LockPlayer(session, playerId);
    session.LockKey("tournaments");
    TournamentTables tables(session);
    // The seat is chosen before anything is written, so a refused join writes nothing.
    std::optional<TournamentSeatRow> seat = choose(tables);
    if (!seat) return JoinResult::NoSeat;
    if (!WritePrestige(session, playerId, record, expectedCount, saveString, relicsAdded,
                       skillPointsAdded, now)) {
      return JoinResult::CountMoved;
    }
    DecideTomeIn(session, playerId, tome);
    DecideEquipmentIn(session, playerId, items);
    tables.PutSeat(*seat);
    return JoinResult::Joined;
  });
}

void PlayerStore::DecideTomeIn(SqlSession& session, std::string_view playerId,
                               const TomeDecision* decide) {
  if (decide == nullptr || !*decide) return;
  const std::optional<TomeChange> change =
      (*decide)(ReadTomeIn(session, playerId), PlayerStoreCounters::All(session, playerId));
  if (change) WriteTomeIn(session, playerId, *change);
}
