// Clan raids: a clan starts one at a level of the ladder, its members attack it, and the server
// keeps the Gorak lords' health. Every request is one transaction under the clans' lock, so two
// clanmates attacking at once are applied one after the other against the health the other left,
// and a lord falls once. Reported damage is bounded by what each part and lord had left; card
// levels and raid experience are checked against the server's own; a beaten raid pays each
// participant once.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/InfoDocs.h"
#include "formulas/RaidDamageBound.h"
#include "formulas/RaidLordFormulas.h"
#include "localserver/raid/RaidAttackBound.h"
#include "localserver/storage/ClanTables.h"
#include "localserver/core/DocumentStore.h"
#include "localserver/core/EndpointGroups.h"
#include "localserver/events/HolidayServer.h"
#include "localserver/economy/HeroCollection.h"
#include "localserver/economy/PlayerCurrencies.h"
#include "localserver/storage/PlayerStore.h"
#include "localserver/storage/RaidAttackLogs.h"
#include "localserver/raid/ClanRaidLords.h"
#include "localserver/raid/MasterTierSchedule.h"
#include "localserver/raid/RaidCardServer.h"
#include "localserver/storage/RaidMasterTierStore.h"
#include "localserver/core/ServerContext.h"
#include "localserver/storage/StoreDatabase.h"
#include "platform/core/Log.h"

namespace {

using Json = platform::Json;

// Starting a raid (and previewing one to start) and giving one up are for the leader and the
// admin co-leaders, whom the raid screens offer them to.
constexpr int kCoLeaderAdmin = 3;
// A share text longer than any summary writes is cut, so a client cannot fill the table.
constexpr std::size_t kMaxShareLength = 4096;
// Attacks come back every twelve hours of a raid.
constexpr int64_t kAttackResetSeconds = 12 * 3600;

// ---- documents ----

struct LevelRow {
  int tier = 0, level = 0;
  std::string area;
  std::vector<std::string> enemies;
  int ticketCost = 0, attacksPerReset = 0, gorakCount = 0;
  double baseHP = 0, xpReward = 0;
  int ticketReward = 0;
  int scrollReward = 0;  // the level's scroll and fortune scroll prizes, one copy each
  int holidayCurrencyPerAttack = 0;
  bool hasArmor = false;
};

std::shared_ptr<const InfoDoc> Document(ServerContext& context, const char* name) {
  return context.documents.Table(name);
}

std::vector<std::string> SplitNames(std::string_view text) {
  std::vector<std::string> out;
  std::string piece;
  for (char c : std::string(text) + ",") {
    if (c == ',') {
      while (!piece.empty() && piece.front() == ' ') piece.erase(piece.begin());
      while (!piece.empty() && piece.back() == ' ') piece.pop_back();
      if (!piece.empty()) out.push_back(piece);
      piece.clear();
    } else {
      piece += c;
    }
  }
  return out;
}

std::optional<LevelRow> Level(ServerContext& context, int tier, int level) {
  for (const char* name : {"RaidLevelInfo", "RaidMasterTierLevelInfo"}) {
    std::shared_ptr<const InfoDoc> doc = Document(context, name);
    if (!doc) continue;
    for (int r = 0; r < doc->GetRowCount(); ++r) {
      if (doc->TryGetCellOrDefault<int>(r, "TierID", 0, false) != tier ||
          doc->TryGetCellOrDefault<int>(r, "LevelID", 0, false) != level) {
        continue;
      }
      LevelRow row;
      row.tier = tier;
      row.level = level;
      row.area = doc->GetCellString(r, "AreaID", false);
      row.enemies = SplitNames(doc->GetCellText(r, "EnemyIDs", false));
      row.ticketCost = doc->TryGetCellOrDefault<int>(r, "TicketCost", 0, false);
      row.attacksPerReset = doc->TryGetCellOrDefault<int>(r, "AttacksPerReset", 0, false);
      row.gorakCount = doc->TryGetCellOrDefault<int>(r, "GorakCount", 0, false);
      row.baseHP = doc->TryGetCellOrDefault<double>(r, "BaseHP", 0.0, false);
      row.hasArmor = doc->TryGetCellOrDefault<bool>(r, "HasArmor", false, false);
      row.xpReward = doc->TryGetCellOrDefault<double>(r, "XPPlayerReward", 0.0, false);
      row.ticketReward = doc->TryGetCellOrDefault<int>(r, "TicketClanReward", 0, false);
      row.scrollReward =
          std::clamp(doc->TryGetCellOrDefault<int>(r, "ScrollPlayerReward", 0, false), 0, 1000) +
          std::clamp(doc->TryGetCellOrDefault<int>(r, "FortuneScrollPlayerReward", 0, false), 0, 1000);
      row.holidayCurrencyPerAttack =
          std::max(0, doc->TryGetCellOrDefault<int>(r, "HolidayCurrencyPerAttack", 0, false));
      return row;
    }
  }
  return std::nullopt;
}

}  // namespace

std::vector<RaidLordFormulas::PartRow> ClanRaidLords::PartRows(ServerContext& context) {
  std::vector<RaidLordFormulas::PartRow> rows;
  std::shared_ptr<const InfoDoc> doc = Document(context, "RaidEnemyPartInfo");
  if (!doc) return rows;
  for (int r = 0; r < doc->GetRowCount(); ++r) {
    RaidLordFormulas::PartRow row;
    row.part = doc->GetCellString(r, "Part", false);
    row.layer = doc->GetCellString(r, "PartType", false);
    row.region = doc->GetCellString(r, "PartRegion", false);
    row.destructible = doc->TryGetCellOrDefault<bool>(r, "IsDestructible", false, false);
    row.hasHealth = doc->TryGetCellOrDefault<bool>(r, "HasHealth", false, false);
    if (!row.part.empty()) rows.push_back(row);
  }
  return rows;
}

namespace {

using ClanRaidLords::PartRows;

std::optional<std::pair<RaidLordFormulas::EnemyRow, double>> Enemy(ServerContext& context,
                                                                   const std::string& id) {
  std::shared_ptr<const InfoDoc> doc = Document(context, "RaidEnemyInfo");
  if (!doc) return std::nullopt;
  for (int r = 0; r < doc->GetRowCount(); ++r) {
    if (doc->GetCellString(r, "EnemyID", false) != id) continue;
    auto d = [&](const char* column) { return doc->TryGetCellOrDefault<double>(r, column, 1.0, false); };
    RaidLordFormulas::EnemyRow row{d("BaseHPMult"),    d("BodyHeadMult"),  d("BodyTorsoMult"),
                                   d("BodyArmsMult"),  d("BodyLegsMult"),  d("ArmorHeadMult"),
                                   d("ArmorTorsoMult"), d("ArmorArmsMult"), d("ArmorLegsMult")};
    return std::pair{row, row.baseHPMult};
  }
  return std::nullopt;
}

double Var(ServerContext& context, const char* key, double fallback) {
  return PlayerCurrencies::ServerVar(context.documents, key, fallback);
}

// A full-health lord of the level, in the blueprint form the client reads.
Json Blueprint(ServerContext& context, const std::string& enemy, const LevelRow& level,
               const std::vector<RaidLordFormulas::PartRow>& rows) {
  Json blueprint{{"enemy_id", enemy}, {"parts", Json::array()}};
  const auto row = Enemy(context, enemy);
  const RaidLordFormulas::EnemyRow mults = row ? row->first : RaidLordFormulas::EnemyRow{};
  const int arms = static_cast<int>(Var(context, "uniqueGorakLordArmParts", 4));
  const int legs = static_cast<int>(Var(context, "uniqueGorakLordLegParts", 2));
  for (const auto& part :
       RaidLordFormulas::GenerateParts(mults, rows, level.hasArmor, level.baseHP, arms, legs)) {
    blueprint["parts"].push_back(
        Json{{"part_id", part.part}, {"current_hp", part.hp}, {"total_hp", part.hp}});
  }
  const double total = (row ? row->second : 1.0) * level.baseHP;
  blueprint["current_hp"] = total;
  blueprint["total_hp"] = total;
  return blueprint;
}

// ---- stored state ----

struct RaidRow {
  std::string clan;
  int64_t raidId = 0, tier = 0, level = 0;
  std::string state = "closed";  // "active", "completed", "retired", "closed"
  Json lords = Json::object();
  int64_t createdAt = 0;
  std::string week;
  int64_t weekStarts = 0, ticketsSpent = 0;
  std::string highest;
  int64_t previousRaidId = 0;
};

struct AttackRow {
  int64_t attacksUsed = 0, resetAt = 0;
  Json usedCards = Json::array();
  double damage = 0;
  bool paid = false;
};

struct RaidTables {
  SqlSession& s;

  std::optional<RaidRow> Raid(const std::string& clan) {
    SqlStatement q = s.Use(
        "SELECT raid_id, tier, level, state, lords, created_at, week, week_starts, tickets_spent, "
        "highest, previous_raid_id FROM clan_raids WHERE clan_code = ?1");
    q.Bind(1, clan);
    if (!q.Step()) return std::nullopt;
    RaidRow r;
    r.clan = clan;
    r.raidId = q.ColumnInt(0);
    r.tier = q.ColumnInt(1);
    r.level = q.ColumnInt(2);
    r.state = q.ColumnText(3);
    r.lords = Json::parse(q.ColumnText(4), nullptr, false);
    if (!r.lords.is_object()) r.lords = Json::object();
    r.createdAt = q.ColumnInt(5);
    r.week = q.ColumnText(6);
    r.weekStarts = q.ColumnInt(7);
    r.ticketsSpent = q.ColumnInt(8);
    r.highest = q.ColumnText(9);
    r.previousRaidId = q.ColumnInt(10);
    return r;
  }
  void Put(const RaidRow& r) {
    s.Use("INSERT INTO clan_raids (clan_code, raid_id, tier, level, state, lords, created_at, "
          "week, week_starts, tickets_spent, highest, previous_raid_id) VALUES (?1, ?2, ?3, ?4, "
          "?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12) ON CONFLICT (clan_code) DO UPDATE SET "
          "raid_id = excluded.raid_id, tier = excluded.tier, level = excluded.level, "
          "state = excluded.state, lords = excluded.lords, created_at = excluded.created_at, "
          "week = excluded.week, week_starts = excluded.week_starts, "
          "tickets_spent = excluded.tickets_spent, highest = excluded.highest, "
          "previous_raid_id = excluded.previous_raid_id")
        .Bind(1, r.clan)
        .Bind(2, r.raidId)
        .Bind(3, r.tier)
        .Bind(4, r.level)
        .Bind(5, r.state)
        .Bind(6, r.lords.dump())
        .Bind(7, r.createdAt)
        .Bind(8, r.week)
        .Bind(9, r.weekStarts)
        .Bind(10, r.ticketsSpent)
        .Bind(11, r.highest)
        .Bind(12, r.previousRaidId)
        .Run();
  }
  int64_t NextRaidId() {
    SqlStatement q = s.Use("SELECT COALESCE(MAX(raid_id), 0) FROM clan_raids");
    const int64_t a = q.Step() ? q.ColumnInt(0) : 0;
    SqlStatement p = s.Use("SELECT COALESCE(MAX(raid_id), 0) FROM raid_players");
    const int64_t b = p.Step() ? p.ColumnInt(0) : 0;
    return std::max(a, b) + 1;
  }
  AttackRow Attacks(int64_t raidId, const std::string& player) {
    SqlStatement q = s.Use(
        "SELECT attacks_used, reset_at, used_cards, damage, paid FROM raid_players "
        "WHERE raid_id = ?1 AND player_id = ?2");
    q.Bind(1, raidId).Bind(2, player);
    AttackRow a;
    if (!q.Step()) return a;
    a.attacksUsed = q.ColumnInt(0);
    a.resetAt = q.ColumnInt(1);
    a.usedCards = Json::parse(q.ColumnText(2), nullptr, false);
    if (!a.usedCards.is_array()) a.usedCards = Json::array();
    a.damage = q.ColumnDouble(3);
    a.paid = q.ColumnInt(4) != 0;
    return a;
  }
  void PutAttacks(int64_t raidId, const std::string& player, const AttackRow& a) {
    s.Use("INSERT INTO raid_players (raid_id, player_id, attacks_used, reset_at, used_cards, "
          "damage, paid) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7) ON CONFLICT (raid_id, player_id) "
          "DO UPDATE SET attacks_used = excluded.attacks_used, reset_at = excluded.reset_at, "
          "used_cards = excluded.used_cards, damage = excluded.damage, paid = excluded.paid")
        .Bind(1, raidId)
        .Bind(2, player)
        .Bind(3, a.attacksUsed)
        .Bind(4, a.resetAt)
        .Bind(5, a.usedCards.dump())
        .BindDouble(6, a.damage)
        .Bind(7, int64_t{a.paid ? 1 : 0})
        .Run();
  }
  std::vector<std::pair<std::string, AttackRow>> Participants(int64_t raidId) {
    std::vector<std::string> ids;
    SqlStatement q = s.Use("SELECT player_id FROM raid_players WHERE raid_id = ?1 ORDER BY player_id");
    q.Bind(1, raidId);
    while (q.Step()) ids.push_back(q.ColumnText(0));
    std::vector<std::pair<std::string, AttackRow>> out;
    for (const std::string& id : ids) out.emplace_back(id, Attacks(raidId, id));
    return out;
  }
  // The player's raid experience and card levels; a new player starts with the starter cards.
  std::pair<double, Json> Cards(ServerContext& context, const std::string& player) {
    (void)context;
    Json levels = Json::object();
    for (const auto& [name, state] : RaidCardServer::Cards(s, player)) {
      if (state.level > 0) levels[name] = state.level;
    }
    return {RaidCardServer::RaidXp(s, player), levels};
  }
  void AddXp(const std::string& player, double xp) { RaidCardServer::AddRaidXp(s, player, xp); }
};

std::string TimeText(int64_t unixSeconds) {
  return FormatInvariantTime(std::chrono::system_clock::time_point(std::chrono::seconds(unixSeconds)));
}

// The week a start counts in: whole weeks since the epoch.
std::string WeekKey(int64_t now) {
  return std::to_string(RaidWeekOf(now));
}

// The end of the attack period `now` falls in.
int64_t PeriodEnd(const RaidRow& raid, int64_t now) {
  const int64_t elapsed = std::max<int64_t>(0, now - raid.createdAt);
  return raid.createdAt + (elapsed / kAttackResetSeconds + 1) * kAttackResetSeconds;
}

// A player's attacks, with the period's count cleared once it has ended.
AttackRow CurrentAttacks(RaidTables& r, const RaidRow& raid, const std::string& player, int64_t now) {
  AttackRow a = r.Attacks(raid.raidId, player);
  if (now >= a.resetAt) {
    a.attacksUsed = 0;
    a.usedCards = Json::array();
    a.resetAt = PeriodEnd(raid, now);
  }
  return a;
}

int64_t ClanTickets(ClanTables& t, RaidTables& r, const std::string& clan) {
  int64_t given = 0;
  for (const ClanMemberRow& m : t.Members(clan)) given += t.Player(m.playerId).loyaltyTickets;
  const std::optional<RaidRow> raid = r.Raid(clan);
  return given - (raid ? raid->ticketsSpent : 0);
}

// The raid's contributors, most damage first: attacks counted over the whole raid.
Json Contributions(ClanTables& t, RaidTables& r, int64_t raidId) {
  std::map<std::string, int64_t> attacksMade;
  for (const RaidAttackLogRow& row : RaidAttackLogs::OfRaid(t.Session(), raidId)) ++attacksMade[row.playerId];
  std::vector<std::pair<std::string, AttackRow>> rows = r.Participants(raidId);
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto& a, const auto& b) { return a.second.damage > b.second.damage; });
  Json list = Json::array();
  for (const auto& [player, attacks] : rows) {
    std::optional<ClanPlayerInfo> info = t.Info(player);
    list.push_back(Json{{"player_code", info ? info->playerCode : ""},
                        {"name", info ? info->displayName : ""},
                        {"num_attacks", attacksMade[player]},
                        {"score", std::floor(attacks.damage)}});
  }
  return list;
}

// A player's clan raid attacks pay the holiday currency as many times a UTC day as the level
// allows attacks a reset; the attacks taken since the day began have spent the grants.
int64_t RemainingHolidayCurrencyGrants(SqlSession& s, const LevelRow& level, const std::string& playerId,
                                       int64_t now) {
  constexpr int64_t kDay = 86400;
  const int64_t dayStart = now - ((now % kDay) + kDay) % kDay;
  SqlStatement q = s.Use("SELECT COUNT(*) FROM raid_attack_logs WHERE player_id = ?1 AND made_at >= ?2");
  q.Bind(1, playerId).Bind(2, dayStart);
  const int64_t taken = q.Step() ? q.ColumnInt(0) : 0;
  return std::max<int64_t>(0, level.attacksPerReset - taken);
}

// The raid's record of its Mirror Force attacks: every attack that took the card strengthens
// the card in the clan's later attacks by the card's per-use amount (its row's C).
constexpr const char* kMirrorForce = "MirrorForce";
constexpr const char* kMirrorForceUses = "mirror_force_uses";

int64_t MirrorForceUses(const RaidRow& raid) {
  const auto it = raid.lords.find(kMirrorForceUses);
  return it != raid.lords.end() && it->is_number_integer() ? std::max<int64_t>(0, it->get<int64_t>()) : 0;
}

double MirrorForcePerUse(ServerContext& context) {
  std::shared_ptr<const InfoDoc> doc = context.documents.Table("RaidSkillInfo");
  if (!doc) return 0;
  for (int row = 0; row < doc->GetRowCount(); ++row) {
    if (doc->GetCellString(row, "CardID", false) != kMirrorForce) continue;
    if (doc->GetCellString(row, "BonusTypeC", false) != "MirrorForceBoost") return 0;
    const double amount = doc->TryGetCellOrDefault<double>(row, "BonusAmountC", 0.0, false);
    return std::isfinite(amount) && amount > 0 ? amount : 0;
  }
  return 0;
}

double MirrorForceBoost(ServerContext& context, const RaidRow& raid) {
  return static_cast<double>(MirrorForceUses(raid)) * MirrorForcePerUse(context);
}

Json RaidReply(ServerContext& context, ClanTables& t, RaidTables& r, const std::string& playerId,
               int64_t now) {
  Json reply = Json::object();
  const auto [xp, cards] = r.Cards(context, playerId);
  reply["total_raid_player_xp"] = xp;
  std::optional<ClanMemberRow> member = t.MemberOf(playerId);
  if (!member) {
    reply["clan_raid"] = Json::object();
    reply["player_raid"] = Json::object();
    reply["gorak_lords"] = Json::object();
    return reply;
  }
  std::optional<RaidRow> raid = r.Raid(member->clanCode);
  const int perWeek = static_cast<int>(Var(context, "raidMaxInitializationsPerWeek", 2));
  const int64_t starts = raid && raid->week == WeekKey(now) ? raid->weekStarts : 0;
  reply["clan_raid_tickets"] = ClanTickets(t, r, member->clanCode);
  reply["raids_left_this_week"] = std::max<int64_t>(0, perWeek - starts);
  reply["raid_count_this_week"] = starts;
  reply["raid_max_initiations_per_week"] = perWeek;
  reply["raid_count_reset_time"] = TimeText((now / (7 * 86400) + 1) * 7 * 86400);
  if (raid && !raid->highest.empty()) reply["highest_raid_difficulty"] = raid->highest;
  Json clan = Json::object();
  Json playerRaid = Json::object();
  if (!raid) {
    clan["state"] = "closed";
  } else {
    clan["raid_id"] = raid->raidId;
    clan["tier"] = raid->tier;
    clan["level"] = raid->level;
    clan["state"] = raid->state == "active" ? "Active" : "closed";
    clan["area_id"] = raid->lords.value("area_id", "None");
    clan["bonuses"] = raid->lords.value("bonuses", Json::array());
    Json special = Json::array();
    if (const double boost = MirrorForceBoost(context, *raid); boost > 0)
      special.push_back(Json{{"BonusType", "MirrorForceBoost"}, {"BonusAmount", boost}});
    clan["special_card_info"] = special;
    clan["created_at_utc"] = TimeText(raid->createdAt);
    clan["raid_active_at_utc"] = TimeText(raid->createdAt);
    clan["was_highest_completed_raid"] = raid->state == "completed";
    const std::optional<LevelRow> level = Level(context, static_cast<int>(raid->tier),
                                                static_cast<int>(raid->level));
    const int64_t perReset = level ? level->attacksPerReset : 0;
    clan["max_potential_raid_attacks"] = perReset * t.MemberCount(member->clanCode);
    const AttackRow a = CurrentAttacks(r, *raid, playerId, now);
    playerRaid["is_participating"] = raid->state == "active";
    playerRaid["attacks_remaining"] = std::max<int64_t>(0, perReset - a.attacksUsed);
    playerRaid["attacks_reset_time"] = TimeText(a.resetAt);
    // Attacks have no wait between them, so the next one is allowed since long ago: a "now" (or
    // the raid's start, the same second on a start's reply) read on a device clock a second
    // behind the server's kept the attack refused.
    playerRaid["next_attack_time"] = TimeText(0);
    playerRaid["recent_skills"] = Json{{"skill_ids", a.usedCards}};
    playerRaid["remaining_holiday_currency_grants"] =
        level ? RemainingHolidayCurrencyGrants(t.Session(), *level, playerId, now) : 0;
    clan["leaderboard"] = Contributions(t, r, raid->raidId);
    Json lords = raid->lords;
    lords.erase("area_id");
    lords.erase("bonuses");
    lords.erase(kMirrorForceUses);
    reply["gorak_lords"] = raid->state == "active" ? lords : Json::object();
  }
  if (!reply.contains("gorak_lords")) reply["gorak_lords"] = Json::object();
  reply["clan_raid"] = clan;
  reply["player_raid"] = playerRaid;
  return reply;
}

// ---- checks shared by validate and log_attack ----

// What the attack's taps and cards can deal, the cards at the server's levels (the lower of the
// level reported and the level they may fight at), as the solo raid bounds its attacks.
double AttackDamageBound(ServerContext& context, const Json& used, const Json& levels,
                         const std::map<std::string, double>& burstBoosts) {
  Json capped = Json::object();
  for (auto it = used.begin(); it != used.end(); ++it) {
    if (!it->is_number_integer()) continue;
    capped[it.key()] = std::min<int64_t>(it->get<int64_t>(), levels.value(it.key(), 0));
  }
  return RaidAttackBound::MostDamage(context, capped, burstBoosts);
}

// The most each reported card may fight at in a clan raid: its held level and the extra levels
// the game adds there, at most its top level. The extra levels are the running master-tier
// season's boost of the card (from the raid level that opens the boosts) and, for every other
// card of a deck holding Magic Potion, the potion's share of its own level. A card not held gets 0.
Json FightingLevels(ServerContext& context, RaidTables& r, const std::string& playerId, const Json& used,
                    const Json& held, int64_t now) {
  std::map<std::string, int> season;
  const MasterTierSchedule::Season current = MasterTierSchedule::Schedule::Of(context).At(now);
  const double minLevel = PlayerCurrencies::ServerVar(context.documents, "SeasonBoostMinRaidLevel", 50);
  if (current.number >= 1 && RaidCardServer::PlayerRaidLevel(context.documents, r.s, playerId) >= minLevel) {
    for (const auto& [card, boost] : MasterTierSchedule::BoostedCards(context, current.number)) season[card] += boost;
  }
  const std::shared_ptr<const RaidCardServer::Documents> docs = RaidCardServer::ReadDocuments(context.documents);
  auto top = [&](const std::string& card) {
    if (!docs) return 0;
    const auto it = docs->cards.find(card);
    return it != docs->cards.end() ? it->second.maxLevel : 0;
  };
  auto fighting = [&](const std::string& card, int extra) {
    const int level = static_cast<int>(held.value(card, int64_t{0}));
    if (level < 1) return 0;
    const int most = top(card);
    const int64_t raised = int64_t{level} + std::max(0, extra);
    return static_cast<int>(most > 0 ? std::min<int64_t>(raised, most) : raised);
  };
  int potion = 0;
  const std::string kPotion = "MagicPotion";
  if (used.contains(kPotion)) {
    double share = 0;
    if (std::shared_ptr<const InfoDoc> doc = context.documents.Table("RaidSkillInfo")) {
      for (int row = 0; row < doc->GetRowCount(); ++row) {
        if (doc->GetCellString(row, "CardID", false) == kPotion)
          share = doc->TryGetCellOrDefault<double>(row, "BonusAmountC", 0.0, false);
      }
    }
    const double levels = std::ceil(share * fighting(kPotion, season[kPotion]));
    potion = std::isfinite(levels) ? static_cast<int>(std::clamp(levels, 0.0, 1e6)) : 0;
  }
  Json out = Json::object();
  for (auto it = used.begin(); it != used.end(); ++it)
    out[it.key()] = fighting(it.key(), season[it.key()] + (it.key() == kPotion ? 0 : potion));
  return out;
}

// The refusals of an attack, keyed as the client's texts are ("RAID_VALIDATE_" + key).
Json AttackErrors(ServerContext& context, ClanTables& t, RaidTables& r, const std::string& playerId,
                  const Json& body, int64_t now, std::optional<RaidRow>& raid, AttackRow& attacks) {
  Json errors = Json::object();
  std::optional<ClanMemberRow> member = t.MemberOf(playerId);
  if (!member) {
    errors["not_in_clan"] = true;
    return errors;
  }
  raid = r.Raid(member->clanCode);
  if (!raid || raid->state != "active") {
    errors["raid_not_active"] = true;
    return errors;
  }
  attacks = CurrentAttacks(r, *raid, playerId, now);
  const std::optional<LevelRow> level = Level(context, static_cast<int>(raid->tier),
                                              static_cast<int>(raid->level));
  if (!level || attacks.attacksUsed >= level->attacksPerReset) errors["no_attacks_left"] = true;
  const auto [xp, cards] = r.Cards(context, playerId);
  const Json* reportedXp = body.contains("client_raid_player_xp") ? &body["client_raid_player_xp"] : nullptr;
  if (!reportedXp || !reportedXp->is_number() || reportedXp->get<double>() != xp)
    errors["desync_player_level"] = true;
  const Json used = body.value("skills_used", Json::object());
  if (!used.is_object() || used.empty()) {
    errors["invalid_attack_log"] = true;
    return errors;
  }
  const Json fighting = FightingLevels(context, r, playerId, used, cards, now);
  for (auto it = used.begin(); it != used.end(); ++it) {
    const int most = fighting.value(it.key(), 0);
    if (!it->is_number_integer() || most < 1 || it->get<int64_t>() > most || it->get<int64_t>() < 1)
      errors["desync_skill_level"] = true;
    if (std::find(attacks.usedCards.begin(), attacks.usedCards.end(), it.key()) !=
        attacks.usedCards.end())
      errors["card_already_used"] = true;
  }
  const double reported = RaidAttackBound::ReportedDamage(body.value("attacks", Json::array()));
  if (reported > 0) {
    const double bound = AttackDamageBound(context, used, fighting, {{kMirrorForce, MirrorForceBoost(context, *raid)}});
    if (reported > bound) {
      errors["damage_out_of_bounds"] = true;
      platform::LogWarning("raid", "attack of " + playerId + " refused: it reports " +
                                       std::to_string(reported) + " damage, its taps and cards deal at most " +
                                       std::to_string(bound));
    }
  }
  return errors;
}

EndpointReply Refused(ServerContext& context, ClanTables& t, RaidTables& r, const std::string& id,
                      int64_t now, const char* key, const Json& errors) {
  Json extra{{key, errors}, {"raid_info", RaidReply(context, t, r, id, now)}};
  // The game reads the body of successful replies only, and it needs the failed checks and the
  // raid as the server has it.
  return FailedReplyInBody(ErrorReply{409, "the attack was refused", extra});
}

// Whether tier.level stands above the recorded "tier.level" (an empty or unreadable record is
// below every raid).
bool RaidAbove(int64_t tier, int64_t level, const std::string& recorded) {
  const size_t dot = recorded.find('.');
  if (dot == std::string::npos) return true;
  try {
    const int64_t t = std::stoll(recorded.substr(0, dot));
    const int64_t l = std::stoll(recorded.substr(dot + 1));
    return tier > t || (tier == t && level > l);
  } catch (const std::exception&) {
    return true;
  }
}

// The clan's highest beaten raid "tier.level" as numbers; 0.0 when none or unreadable.
std::pair<int64_t, int64_t> Highest(const std::string& recorded) {
  const size_t dot = recorded.find('.');
  if (dot == std::string::npos) return {0, 0};
  try {
    return {std::stoll(recorded.substr(0, dot)), std::stoll(recorded.substr(dot + 1))};
  } catch (const std::exception&) {
    return {0, 0};
  }
}

// Whether the clan may start tier.level, as the raid map opens it: every level up to its highest
// beaten raid (tier H, level L), the next level of H, and level 1 of the tier after H once H's
// last level is beaten. The tiers run 1 to the largest standard tier M; after M comes the
// master tier, only while a master-tier season runs.
bool LevelOpen(ServerContext& context, int tier, int level, const std::string& highest,
               int64_t now) {
  std::map<int64_t, int64_t> levelsOf;  // levels per tier
  int64_t standardMax = 0;
  if (std::shared_ptr<const InfoDoc> doc = Document(context, "RaidLevelInfo")) {
    for (int r = 0; r < doc->GetRowCount(); ++r) {
      const int t = doc->TryGetCellOrDefault<int>(r, "TierID", 0, false);
      if (t < 1 || doc->TryGetCellOrDefault<int>(r, "LevelID", 0, false) < 1) continue;
      ++levelsOf[t];
      standardMax = std::max<int64_t>(standardMax, t);
    }
  }
  const int64_t master = MasterTierSchedule::MasterTier(context);
  const bool seasonRuns =
      master > 0 && MasterTierSchedule::Schedule::Of(context).At(now).number >= 1;
  if (master > 0) {
    levelsOf[master] = 0;
    if (std::shared_ptr<const InfoDoc> doc = Document(context, "RaidMasterTierLevelInfo")) {
      for (int r = 0; r < doc->GetRowCount(); ++r) {
        if (doc->TryGetCellOrDefault<int>(r, "TierID", 0, false) == master &&
            doc->TryGetCellOrDefault<int>(r, "LevelID", 0, false) >= 1) {
          ++levelsOf[master];
        }
      }
    }
  }
  if (tier == master && !seasonRuns) return false;
  const auto [h, l] = Highest(highest);
  const int64_t next =
      h >= standardMax && seasonRuns ? std::max(master, standardMax) : std::min(h + 1, standardMax);
  const bool available = (tier == h && level == l + 1) ||
                         (l == levelsOf[h] && h < next && tier == next && level == 1);
  const bool beaten = tier < h || (tier == h && level <= l);
  return available || beaten;
}

// A beaten master-tier raid counts in the season it was started and beaten in.
void NoteMasterTierLevel(ServerContext& context, SqlSession& s, const RaidRow& raid, int64_t now) {
  if (raid.tier != MasterTierSchedule::MasterTier(context)) return;
  const MasterTierSchedule::Season season = MasterTierSchedule::Schedule::Of(context).At(now);
  if (season.number < 1 || raid.createdAt < season.start) return;
  RaidMasterTierStore::NoteProgress(s, season.number, raid.clan, raid.level, now);
}

// Applies one attack's "attacks" list to the raid's lords; the damage the server took.
// `detail` receives the damage taken per lord number (from 1) and part.
double ApplyAttack(ServerContext& context, RaidRow& raid, const Json& attacks, Json& detail) {
  Json& lords = raid.lords;
  const Json sequence = lords.value("sequence", Json::array());
  std::map<std::string, Json> blueprints;
  for (const Json& b : lords.value("blueprints", Json::array())) {
    if (b.is_object()) blueprints[b.value("enemy_id", "")] = b;
  }
  std::vector<std::pair<int64_t, const Json*>> entries;
  for (const Json& entry : attacks) {
    if (!entry.is_object() || !entry.contains("sequence_index") ||
        !entry["sequence_index"].is_number_integer()) {
      continue;
    }
    entries.emplace_back(entry["sequence_index"].get<int64_t>(), &entry);
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  double taken = 0;
  int64_t lastIndex = -1;
  for (const auto& [index, entry] : entries) {
    // One entry per lord of the attack; repeats of an index are forgeries and are dropped.
    if (index <= lastIndex) continue;
    lastIndex = index;
    if (lords.value("currentIndex", 0) >= static_cast<int64_t>(sequence.size())) break;
    Json& current = lords["current"];
    if (!current.is_object()) break;
    const Json log = entry->value("damage_log", Json::object());
    if (!log.is_object()) continue;
    // Part damage counts only on the lord the attacker fought; a lord a clanmate beat meanwhile
    // takes no part hits, its successor only the health the attack took.
    const int64_t lordIndex = lords.value("currentIndex", int64_t{0});
    const bool sameLord = index == lordIndex;
    Json& lordDetail = detail[std::to_string(lordIndex + 1)];
    if (!lordDetail.is_object()) lordDetail = Json{{"EnemyID", current.value("enemy_id", "")}};
    double partTaken = 0;
    if (sameLord && current.contains("parts") && current["parts"].is_array()) {
      for (Json& part : current["parts"]) {
        const std::string id = part.value("part_id", "");
        if (!log.contains(id) || !log[id].is_number()) continue;
        const double left = part.value("current_hp", 0.0);
        const double d = RaidLordFormulas::BoundDamage(log[id].get<double>(), left);
        part["current_hp"] = left - d < 1 ? 0.0 : left - d;
        lordDetail[id] = lordDetail.value(id, 0.0) + d;
        if (id.rfind("Body", 0) == 0) partTaken += d;
      }
    }
    const double left = current.value("current_hp", 0.0);
    const double reported = log.contains("TotalHPReduced") && log["TotalHPReduced"].is_number()
                                ? log["TotalHPReduced"].get<double>()
                                : 0.0;
    // Body hits lower the lord as well: the reported total never counts less than them.
    const double d = RaidLordFormulas::BoundDamage(std::max(reported, partTaken), left);
    current["current_hp"] = left - d < 1 ? 0.0 : left - d;
    taken += d;
    if (current["current_hp"].get<double>() > 0) continue;
    // The lord falls once: the next of the sequence comes in at full health.
    const int64_t next = lords.value("currentIndex", int64_t{0}) + 1;
    lords["currentIndex"] = next;
    if (next < static_cast<int64_t>(sequence.size()) && sequence[next].is_string() &&
        blueprints.contains(sequence[next].get<std::string>())) {
      lords["current"] = blueprints[sequence[next].get<std::string>()];
    } else {
      lords.erase("current");
      raid.state = "completed";
      // The clan's highest raid only climbs: an easier raid beaten later keeps the record.
      if (RaidAbove(raid.tier, raid.level, raid.highest)) {
        raid.highest = std::to_string(raid.tier) + "." + std::to_string(raid.level);
      }
    }
  }
  (void)context;
  return taken;
}

// A beaten raid's prize, once per participant: raid experience and the level's scrolls to each,
// tickets to the clan.
void PayPrizes(ServerContext& context, RaidTables& r, RaidRow& raid) {
  const std::optional<LevelRow> level = Level(context, static_cast<int>(raid.tier),
                                              static_cast<int>(raid.level));
  if (!level) return;
  for (auto& [player, attacks] : r.Participants(raid.raidId)) {
    if (attacks.paid) continue;
    attacks.paid = true;
    r.PutAttacks(raid.raidId, player, attacks);
    r.Cards(context, player);
    r.AddXp(player, level->xpReward);
    HeroCollection::GrantDrawnClanScrolls(context, r.s, player, level->scrollReward);
  }
  raid.ticketsSpent -= level->ticketReward;
}

// ---- endpoints ----

// The level's lords for a raid of this id: every blueprint, the order they come in (turned by
// the id) and the first at full health.
Json Lords(ServerContext& context, const LevelRow& level,
           const std::vector<RaidLordFormulas::PartRow>& rows, int64_t raidId) {
  Json blueprints = Json::array();
  for (const std::string& enemy : level.enemies) blueprints.push_back(Blueprint(context, enemy, level, rows));
  Json sequence = Json::array();
  for (int i = 0; i < level.gorakCount; ++i) {
    sequence.push_back(level.enemies[static_cast<std::size_t>((raidId + i) %
                                                              static_cast<int64_t>(level.enemies.size()))]);
  }
  Json current = Json::object();
  for (const Json& b : blueprints) {
    if (b["enemy_id"] == sequence[0]) current = b;
  }
  return Json{{"area_id", level.area}, {"bonuses", Json::array()},
              {"blueprints", blueprints}, {"sequence", sequence}, {"currentIndex", 0},
              {"current", current}};
}

EndpointReply Current(ServerContext& context, const EndpointRequest& request) {
  const int64_t now = context.NowUnix();
  Json reply;
  context.players.ChangeClans([&](ClanTables& t) {
    RaidTables r{t.Session()};
    reply = RaidReply(context, t, r, request.player->playerId, now);
  });
  return {200, reply};
}

EndpointReply Eligibility(ServerContext& context, const EndpointRequest& request) {
  EndpointReply reply = Current(context, request);
  reply.body.erase("gorak_lords");
  return reply;
}

EndpointReply Initiate(ServerContext& context, const EndpointRequest& request) {
  const int64_t now = context.NowUnix();
  const Json& body = request.body;
  const int tier = body.contains("raid_tier") && body["raid_tier"].is_number_integer()
                       ? body["raid_tier"].get<int>() : 0;
  const int levelId = body.contains("raid_level") && body["raid_level"].is_number_integer()
                          ? body["raid_level"].get<int>() : 0;
  int64_t boost = body.contains("boost_tickets") && body["boost_tickets"].is_number_integer()
                      ? body["boost_tickets"].get<int64_t>() : 0;
  const std::optional<LevelRow> level = Level(context, tier, levelId);
  if (!level || level->gorakCount < 1 || level->enemies.empty())
    return FailedReply(ErrorReply{400, "no such raid level", {}});
  if (boost < 0) return FailedReply(ErrorReply{400, "boost_tickets must not be negative", {}});
  const std::vector<RaidLordFormulas::PartRow> rows = PartRows(context);
  std::optional<ErrorReply> refusal;
  Json reply;
  context.players.ChangeClans([&](ClanTables& t) {
    refusal.reset();
    RaidTables r{t.Session()};
    const std::string& me = request.player->playerId;
    std::optional<ClanMemberRow> member = t.MemberOf(me);
    if (!member) {
      refusal = ErrorReply{409, "not in a clan", {}};
      return;
    }
    if (member->role < kCoLeaderAdmin) {
      refusal = ErrorReply{403, "only an admin co-leader or the leader starts a raid", {}};
      return;
    }
    RaidRow raid = r.Raid(member->clanCode).value_or(RaidRow{});
    raid.clan = member->clanCode;
    if (raid.state == "active") {
      refusal = ErrorReply{409, "a raid is running", {}};
      return;
    }
    const std::string week = WeekKey(now);
    if (raid.week != week) {
      raid.week = week;
      raid.weekStarts = 0;
    }
    if (!LevelOpen(context, tier, levelId, raid.highest, now)) {
      refusal = ErrorReply{403, "the clan has not unlocked that raid level", {}};
      return;
    }
    if (raid.weekStarts >= static_cast<int64_t>(Var(context, "raidMaxInitializationsPerWeek", 2))) {
      refusal = ErrorReply{409, "no raid starts are left this week", {}};
      return;
    }
    // A stockpile start keeps the clan's tickets; team assault spends the boost it chose.
    const int64_t cost = boost;
    if (ClanTickets(t, r, member->clanCode) < cost) {
      refusal = ErrorReply{409, "the clan has too few raid tickets", {}};
      return;
    }
    raid.previousRaidId = raid.raidId;
    raid.raidId = r.NextRaidId();
    raid.tier = tier;
    raid.level = levelId;
    raid.state = "active";
    raid.createdAt = now;
    ++raid.weekStarts;
    raid.ticketsSpent += cost;
    raid.lords = Lords(context, *level, rows, raid.raidId);
    r.Put(raid);
    reply = RaidReply(context, t, r, me, now);
  });
  if (refusal) return FailedReply(*refusal);
  return {200, reply};
}

EndpointReply Validate(ServerContext& context, const EndpointRequest& request) {
  const int64_t now = context.NowUnix();
  EndpointReply out;
  context.players.ChangeClans([&](ClanTables& t) {
    RaidTables r{t.Session()};
    std::optional<RaidRow> raid;
    AttackRow attacks;
    const std::string& me = request.player->playerId;
    const Json errors = AttackErrors(context, t, r, me, request.body, now, raid, attacks);
    out = errors.empty() ? EndpointReply{200, RaidReply(context, t, r, me, now)}
                         : Refused(context, t, r, me, now, "validation_errors", errors);
  });
  return out;
}

EndpointReply LogAttack(ServerContext& context, const EndpointRequest& request) {
  const int64_t now = context.NowUnix();
  const Json attacksLog = request.body.value("attacks", Json::array());
  if (!attacksLog.is_array()) return FailedReply(ErrorReply{400, "attacks must be a list", {}});
  std::optional<HolidayServer::CurrentEventInfo> event = HolidayServer::CurrentEvent(context, now);
  if (event && (now < event->startAt || now >= event->endAt)) event.reset();
  EndpointReply out;
  context.players.ChangeClans([&](ClanTables& t) {
    RaidTables r{t.Session()};
    std::optional<RaidRow> raid;
    AttackRow attacks;
    const std::string& me = request.player->playerId;
    const Json errors = AttackErrors(context, t, r, me, request.body, now, raid, attacks);
    if (!errors.empty()) {
      out = Refused(context, t, r, me, now, "attack_log_errors", errors);
      return;
    }
    RaidAttackLogRow logged;
    logged.playerId = me;
    logged.madeAt = now;
    const Json share = request.body.value("attack_share_log", Json());
    if (share.is_string()) logged.share = share.get<std::string>().substr(0, kMaxShareLength);
    attacks.damage += ApplyAttack(context, *raid, attacksLog, logged.damage);
    // Paid with the attack, in its transaction, while the day's grants last.
    const std::optional<LevelRow> level = Level(context, static_cast<int>(raid->tier), static_cast<int>(raid->level));
    if (event && level && level->holidayCurrencyPerAttack > 0 &&
        RemainingHolidayCurrencyGrants(t.Session(), *level, me, now) > 0) {
      t.Session()
          .Use("INSERT INTO holiday_players (event_id, player_id, currency) VALUES (?1, ?2, ?3) "
               "ON CONFLICT (event_id, player_id) DO UPDATE SET "
               "currency = holiday_players.currency + ?3")
          .Bind(1, event->id)
          .Bind(2, me)
          .Bind(3, static_cast<int64_t>(level->holidayCurrencyPerAttack))
          .Run();
    }
    RaidAttackLogs::Record(t.Session(), raid->raidId, logged);
    ++attacks.attacksUsed;
    for (auto it = request.body["skills_used"].begin(); it != request.body["skills_used"].end(); ++it)
      attacks.usedCards.push_back(it.key());
    if (request.body["skills_used"].contains(kMirrorForce)) raid->lords[kMirrorForceUses] = MirrorForceUses(*raid) + 1;
    r.PutAttacks(raid->raidId, me, attacks);
    if (raid->state == "completed") {
      PayPrizes(context, r, *raid);
      NoteMasterTierLevel(context, t.Session(), *raid, now);
    }
    r.Put(*raid);
    out = {200, RaidReply(context, t, r, me, now)};
  });
  return out;
}

EndpointReply Retire(ServerContext& context, const EndpointRequest& request) {
  const int64_t now = context.NowUnix();
  std::optional<ErrorReply> refusal;
  Json reply;
  context.players.ChangeClans([&](ClanTables& t) {
    refusal.reset();
    RaidTables r{t.Session()};
    const std::string& me = request.player->playerId;
    std::optional<ClanMemberRow> member = t.MemberOf(me);
    std::optional<RaidRow> raid = member ? r.Raid(member->clanCode) : std::nullopt;
    if (!member || member->role < kCoLeaderAdmin) {
      refusal = ErrorReply{403, "only an admin co-leader or the leader retires a raid", {}};
      return;
    }
    if (!raid || raid->state != "active") {
      refusal = ErrorReply{409, "no raid is running", {}};
      return;
    }
    raid->state = "retired";
    r.Put(*raid);
    reply = RaidReply(context, t, r, me, now);
  });
  if (refusal) return FailedReply(*refusal);
  return {200, reply};
}

EndpointReply PreviousLeaderboard(ServerContext& context, const EndpointRequest& request) {
  Json reply{{"raid_id", 0}, {"max_potential_raid_attacks", 0}, {"leaderboard", Json::array()}};
  context.players.ReadClans([&](ClanTables& t) {
    RaidTables r{t.Session()};
    std::optional<ClanMemberRow> member = t.MemberOf(request.player->playerId);
    std::optional<RaidRow> raid = member ? r.Raid(member->clanCode) : std::nullopt;
    if (!raid) return;
    // The last raid that ended: the running one's predecessor, or the one just ended.
    const int64_t id = raid->state == "active" ? raid->previousRaidId : raid->raidId;
    reply["raid_id"] = id;
    std::vector<std::pair<std::string, AttackRow>> rows = r.Participants(id);
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.second.damage > b.second.damage; });
    for (const auto& [player, attacks] : rows) {
      std::optional<ClanPlayerInfo> info = t.Info(player);
      reply["leaderboard"].push_back(Json{{"player_code", info ? info->playerCode : ""},
                                          {"name", info ? info->displayName : ""},
                                          {"damage", attacks.damage},
                                          {"attacks", attacks.attacksUsed}});
    }
  });
  return {200, reply};
}

}  // namespace

std::optional<Json> ClanRaidLords::Preview(ServerContext& context, SqlSession& session, int tier,
                                           int level) {
  const std::optional<LevelRow> row = Level(context, tier, level);
  if (!row || row->gorakCount < 1 || row->enemies.empty()) return std::nullopt;
  RaidTables r{session};
  // The next raid started anywhere takes the next id, so its lords come as shown here.
  return Lords(context, *row, PartRows(context), r.NextRaidId());
}

int64_t ClanRaidLords::CurrentRaidId(SqlSession& session, const std::string& clanCode) {
  RaidTables r{session};
  const std::optional<RaidRow> raid = r.Raid(clanCode);
  return raid ? raid->raidId : 0;
}

int64_t ClanRaidLords::LastEndedRaidId(SqlSession& session, const std::string& clanCode) {
  RaidTables r{session};
  const std::optional<RaidRow> raid = r.Raid(clanCode);
  if (!raid) return 0;
  return raid->state == "active" ? raid->previousRaidId : raid->raidId;
}

void AddRaidEndpoints(EndpointTable& table, ServerContext& context);
SKYREND_ENDPOINT_GROUP(Raids, AddRaidEndpoints);

void AddRaidEndpoints(EndpointTable& table, ServerContext& context) {
  auto add = [&](const char* path, EndpointReply (*handler)(ServerContext&, const EndpointRequest&)) {
    table.Add("POST", path, AuthPolicy::Required,
              [&context, handler](const EndpointRequest& r) { return handler(context, r); });
  };
  add("/raid/current", Current);
  add("/raid/eligibility", Eligibility);
  add("/raid/initiate", Initiate);
  add("/raid/validate", Validate);
  add("/raid/log_attack", LogAttack);
  add("/raid/retire", Retire);
  add("/raid/previous_raid_leaderboard", PreviousLeaderboard);
}
