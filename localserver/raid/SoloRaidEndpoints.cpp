// The solo raid tower: the server runs towers on a fixed weekly schedule, builds each player's
// floors (their Gorak lords, attacks and decks) and keeps the attempts. A player fights alone,
// so every request is one transaction with that player locked: the floor's health, the attempts
// and the rewards paid change together. An attack that reports more damage than its taps and
// its deck's cards can deal in its time is refused, the damage taken is bounded by what each
// part and lord had left, the deck must be one the floor supplies and not used yet, the raid
// experience must be the server's, and a cleared floor pays once (a farming floor once a day).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/InfoDocs.h"
#include "formulas/RaidLordFormulas.h"
#include "localserver/raid/ClanRaidLords.h"
#include "localserver/core/DocumentStore.h"
#include "localserver/core/EndpointGroups.h"
#include "localserver/economy/PlayerCurrencies.h"
#include "localserver/storage/PlayerStore.h"
#include "localserver/storage/PlayerStoreCounters.h"
#include "localserver/raid/RaidAttackBound.h"
#include "localserver/raid/RaidCardServer.h"
#include "localserver/core/ServerContext.h"
#include "localserver/storage/StoreDatabase.h"
#include "platform/core/Log.h"

namespace {

using Json = platform::Json;

constexpr const char* kLog = "solo_raid";
constexpr int64_t kDay = 86400;
// A tower runs six days of ranked play, half a day more to look at, then rests until the week
// ends.
constexpr int64_t kWeek = 7 * kDay;
constexpr int64_t kRankedSeconds = 6 * kDay;
constexpr int64_t kOpenSeconds = 6 * kDay + kDay / 2;
// Floor 0 is a real floor id here, so "no floor entered" has to be stored as -1 and not as 0.
constexpr int kFarmingFloor = 0;
// Used when the level document has no rewarded row for a world. Such a world can still be
// finished, since its floor count stays above zero.
constexpr int kDefaultFloors = 10;

// Times are Unix seconds. `universe` is the number of the week and is also the key that stored
// towers, paid rewards and leaderboards are matched on.
struct Schedule {
  int64_t universe = 0, start = 0, ranksClose = 0, close = 0, nextStart = 0;
};

Schedule ScheduleAt(int64_t now) {
  Schedule s;
  // Whole weeks since the Unix epoch, so towers change on a Thursday at 00:00 UTC. For example,
  // now = 1209605 gives universe 2 and start 1209600. The ranks then close 518400 seconds after
  // the start, and the tower 561600 seconds after it.
  s.universe = now / kWeek;
  s.start = s.universe * kWeek;
  s.ranksClose = s.start + kRankedSeconds;
  s.close = s.start + kOpenSeconds;
  s.nextStart = s.start + kWeek;
  return s;
}

std::string TimeText(int64_t unixSeconds) {
  return FormatInvariantTime(std::chrono::system_clock::time_point(std::chrono::seconds(unixSeconds)));
}

// The number of the UTC day as text: 172805 gives "2". A week starts on a day boundary, so no day
// key is shared by two towers.
std::string DayKey(int64_t now) { return std::to_string(now / kDay); }

// ---- documents ----

std::shared_ptr<const InfoDoc> Document(ServerContext& context, const char* name) {
  return context.documents.Table(name);
}

double Var(ServerContext& context, const char* key, double fallback) {
  return PlayerCurrencies::ServerVar(context.documents, key, fallback);
}

bool Blank(const std::string& text) {
  // An empty text counts as blank too, because all_of is true on an empty range.
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// A row's reward string as the client builds it from the same columns.
std::string RowReward(const InfoDoc& doc, int r) {
  std::string out = doc.GetCellString(r, "Reward", false);
  if (Blank(out)) out.clear();
  const std::string avatar = doc.GetCellString(r, "AvatarReward", false);
  if (!Blank(avatar)) {
    if (!out.empty()) out += ',';
    out += "Avatar:";
    out += avatar;
  }
  const std::string extra = doc.GetCellString(r, "NewPlayerReward", false);
  if (!Blank(extra)) {
    if (!out.empty()) out += ',';
    out += extra;
  }
  return out;
}

// The reward documents in the shape the rules need: the length of a world's list is also its
// number of floors.
struct Towers {
  std::map<int, std::vector<std::string>> floors;  // world -> reward of floor 1, 2, ...
  std::map<int, std::string> farming;               // world -> farming reward
  int maxWorld = 0;
};

Towers ReadTowers(ServerContext& context) {
  Towers t;
  if (std::shared_ptr<const InfoDoc> doc = Document(context, "SoloRaidLevelInfo")) {
    for (int r = 0; r < doc->GetRowCount(); ++r) {
      const int world = doc->TryGetCellOrDefault<int>(r, "WorldID", -1, false);
      // The highest world is taken before rows without a reward are dropped, so such a row still
      // counts here. A missing id reads as -1 and cannot lower the starting 0.
      t.maxWorld = std::max(t.maxWorld, world);
      const int level = doc->TryGetCellOrDefault<int>(r, "LevelID", -1, false);
      const std::string reward = RowReward(*doc, r);
      if (world == -1 || level == -1 || reward.empty()) continue;
      // A floor's number is its place among the kept rows of its world. LevelID is checked for
      // presence but not used for sorting, so the document's rows must stand in floor order.
      t.floors[world].push_back(reward);
    }
  }
  if (std::shared_ptr<const InfoDoc> doc = Document(context, "SoloRaidFarmingLevelInfo")) {
    for (int r = 0; r < doc->GetRowCount(); ++r) {
      const int world = doc->TryGetCellOrDefault<int>(r, "WorldID", -1, false);
      const std::string reward = RowReward(*doc, r);
      // With several farming rows for one world, the last one wins.
      if (world != -1 && !reward.empty()) t.farming[world] = reward;
    }
  }
  return t;
}

int FloorCount(const Towers& towers, int world) {
  auto it = towers.floors.find(world);
  return it == towers.floors.end() || it->second.empty() ? kDefaultFloors
                                                         : static_cast<int>(it->second.size());
}

// Floors count from 1 and the list from 0, hence the shift by one below. An unknown world or floor
// yields an empty string, which PayOnce turns into no items.
std::string FloorReward(const Towers& towers, int world, int floor) {
  if (floor == kFarmingFloor) {
    auto it = towers.farming.find(world);
    return it == towers.farming.end() ? "" : it->second;
  }
  auto it = towers.floors.find(world);
  if (it == towers.floors.end() || floor < 1 || floor > static_cast<int>(it->second.size())) return "";
  return it->second[static_cast<std::size_t>(floor - 1)];
}

struct EnemyKind {
  std::string id;
  RaidLordFormulas::EnemyRow mults;
};

std::vector<EnemyKind> Enemies(ServerContext& context) {
  std::vector<EnemyKind> out;
  std::shared_ptr<const InfoDoc> doc = Document(context, "RaidEnemyInfo");
  if (!doc) return out;
  for (int r = 0; r < doc->GetRowCount(); ++r) {
    const std::string id = doc->GetCellString(r, "EnemyID", false);
    if (id.empty()) continue;
    // A cell that cannot be read counts as 1.0, so an incomplete row leaves that multiplier
    // neutral and does not wipe out a part's health.
    auto d = [&](const char* column) { return doc->TryGetCellOrDefault<double>(r, column, 1.0, false); };
    // The braces fill EnemyRow by position, so the order of these columns must match the order of
    // its fields.
    out.push_back({id, RaidLordFormulas::EnemyRow{d("BaseHPMult"), d("BodyHeadMult"), d("BodyTorsoMult"),
                                                  d("BodyArmsMult"), d("BodyLegsMult"), d("ArmorHeadMult"),
                                                  d("ArmorTorsoMult"), d("ArmorArmsMult"),
                                                  d("ArmorLegsMult")}});
  }
  return out;
}

// A small deterministic mix, so a floor's enemy and decks are the same on every server.
uint64_t Mix(uint64_t a, uint64_t b) {
  uint64_t x = a * 0x9E3779B97F4A7C15ull ^ (b + 0x7F4A7C159E3779B9ull + (a << 6) + (a >> 2));
  x ^= x >> 31;
  x *= 0xBF58476D1CE4E5B9ull;
  return x ^ (x >> 29);
}

// The area a world's floors are fought in: the worlds take the raid's numbered areas in turn (the
// fight draws its colours and fog from the area; the special, boss and practice ones are not
// the tower's). "None" only without such an area in the document.
std::string FloorArea(ServerContext& context, int world) {
  std::vector<std::string> areas;
  if (std::shared_ptr<const InfoDoc> doc = Document(context, "RaidAreaInfo")) {
    for (int r = 0; r < doc->GetRowCount(); ++r) {
      std::string id = doc->GetCellString(r, "AreaID", false);
      // The length check is needed because "Area" alone would pass the digit test on an empty
      // tail. "Area12" is kept, while "AreaBoss" is not.
      if (id.size() > 4 && id.rfind("Area", 0) == 0 &&
          std::all_of(id.begin() + 4, id.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        areas.push_back(std::move(id));
      }
    }
  }
  if (areas.empty()) return "None";
  // World 1 takes the first area. With three areas, world 4 gives index 3 % 3 = 0 and starts over.
  return areas[static_cast<size_t>(std::max(0, world - 1)) % areas.size()];
}

// The floor's one Gorak lord at full health, in the raid form the client reads.
Json FloorLords(ServerContext& context, int64_t universe, int world, int floor) {
  const std::vector<EnemyKind> enemies = Enemies(context);
  // Without enemies the floor gets an empty object. Floor::Alive reads that as not alive, so
  // attacks on it are refused.
  if (enemies.empty()) return Json::object();
  const EnemyKind& enemy =
      enemies[Mix(static_cast<uint64_t>(universe), static_cast<uint64_t>(world * 100 + floor)) % enemies.size()];
  // A new player's three starter decks clear the first floor in one attempt, whichever lord
  // the universe draws (the skeleton's last share, beyond the parts, takes taps slowly).
  const double base = Var(context, "soloRaidBaseHP", 10000.0);
  const double growth = Var(context, "soloRaidFloorHPGrowth", 1.25);
  // Each world counts as ten steps whatever its real number of floors. World 1 floor 4 takes 3
  // steps, 10000 * 1.25^3 = 19531.25 with the fallback values. World 2 floor 1 and world 2's
  // farming floor both take 10 steps, about 93132.
  const int steps = floor == kFarmingFloor ? (world - 1) * 10 : (world - 1) * 10 + floor - 1;
  double hp = base;
  for (int i = 0; i < steps; ++i) hp *= growth;
  // Ranked floors 1 to 3 have lords without armor; armor starts on floor 4. The farming floor has
  // it in any world.
  const bool armor = floor == kFarmingFloor || floor > 3;
  const int arms = static_cast<int>(Var(context, "uniqueGorakLordArmParts", 4));
  const int legs = static_cast<int>(Var(context, "uniqueGorakLordLegParts", 2));
  Json blueprint{{"enemy_id", enemy.id}, {"parts", Json::array()}};
  for (const auto& part : RaidLordFormulas::GenerateParts(enemy.mults, ClanRaidLords::PartRows(context), armor, hp, arms, legs)) {
    blueprint["parts"].push_back(Json{{"part_id", part.part}, {"current_hp", part.hp}, {"total_hp", part.hp}});
  }
  // The lord's own health is computed apart from its parts and is not their sum, so breaking parts
  // and killing the lord are tracked separately.
  const double total = enemy.mults.baseHPMult * hp;
  blueprint["current_hp"] = total;
  blueprint["total_hp"] = total;
  // The lord is stored twice, in "blueprints" and in "current". ApplyAttack lowers "current"
  // alone, so the blueprint keeps the full health for comparison.
  return Json{{"area_id", FloorArea(context, world)}, {"bonuses", Json::array()},
              {"blueprints", Json::array({blueprint})}, {"sequence", Json::array({enemy.id})},
              {"currentIndex", 0},       {"current", blueprint}};
}

// The decks a floor supplies: distinct cards of the card document, levels growing with the world.
Json FloorDecks(ServerContext& context, int64_t universe, int world, int floor) {
  const auto docsHeld = RaidCardServer::ReadDocuments(context.documents);
  const RaidCardServer::Documents& docs = *docsHeld;
  std::vector<std::pair<std::string, int>> cards;
  for (const auto& [name, row] : docs.cards) cards.emplace_back(name, row.maxLevel);
  Json decks = Json::array();
  if (cards.empty()) return decks;
  const int count = std::max(1, static_cast<int>(Var(context, "soloRaidDecksPerFloor", 3)));
  // The upper limit is the number of cards there are: the loop below looks for distinct picks and
  // would not end if it had to fill more slots than that. The early return on an empty list keeps
  // the limits in order.
  const int slots = std::clamp(static_cast<int>(Var(context, "maxDeckSlots", 3)), 1,
                               static_cast<int>(cards.size()));
  for (int d = 0; d < count; ++d) {
    Json deck = Json::object();
    // The deck's number is added as a last digit: world 1, floor 2, deck 0 gives 1020 and deck 1
    // gives 1021.
    uint64_t seed = Mix(static_cast<uint64_t>(universe), static_cast<uint64_t>((world * 100 + floor) * 10 + d));
    std::vector<std::size_t> taken;
    while (static_cast<int>(taken.size()) < slots) {
      seed = Mix(seed, taken.size());
      const std::size_t pick = seed % cards.size();
      // A repeated pick is skipped, but the seed has already been mixed again, so the next round
      // tries another card instead of the same one.
      if (std::find(taken.begin(), taken.end(), pick) != taken.end()) continue;
      taken.push_back(pick);
      const auto& [name, maxLevel] = cards[pick];
      // The level rises by one every second world: worlds 1 and 2 give 1, worlds 3 and 4 give 2,
      // world 5 gives 3. It stops at the card's own highest level.
      deck[name] = std::clamp(1 + (world - 1) / 2, 1, std::max(1, maxLevel));
    }
    decks.push_back(Json{{"cards", deck}, {"is_used", false}});
  }
  return decks;
}

// ---- stored state ----

struct Floor {
  int floorId = -1;  // -1: none entered
  int attempt = 0;
  int64_t entryDate = 0;
  Json lords = Json::object();
  Json decks = Json::array();
  Json histories = Json::array();
  Json ToJson() const {
    return Json{{"floor_id", floorId}, {"attempt", attempt}, {"entry", entryDate}, {"lords", lords},
                {"decks", decks},      {"histories", histories}};
  }
  // Anything that is not an object gives a floor that was not entered. Missing keys take the same
  // defaults as a new Floor.
  static Floor FromJson(const Json& j) {
    Floor f;
    if (!j.is_object()) return f;
    f.floorId = j.value("floor_id", -1);
    f.attempt = j.value("attempt", 0);
    f.entryDate = j.value("entry", int64_t{0});
    f.lords = j.value("lords", Json::object());
    f.decks = j.value("decks", Json::array());
    f.histories = j.value("histories", Json::array());
    return f;
  }
  // False for a floor not entered, for one without a lord and for one whose lord is at zero. The
  // callers treat these alike: there is nothing to attack.
  bool Alive() const {
    return lords.is_object() && lords.contains("current") && lords["current"].is_object() &&
           lords["current"].value("current_hp", 0.0) > 0;
  }
};

// A player's progress. `world`, `lastCompleted`, `floorsCompleted` and `completionSeconds` belong
// to one universe and start over with the next, while `maxWorld`, the highest world finished, is
// kept. `lastCompleted` counts within the world, `floorsCompleted` over the whole period.
struct Tower {
  bool stored = false;
  // No scheduled universe is -1, so a player without a row is set up by the first branch of
  // Advance.
  int64_t universe = -1;
  int world = 1, maxWorld = 0, lastCompleted = 0, floorsCompleted = 0;
  int64_t completionSeconds = 0;
  Floor floor;
  Floor farm;
  std::string farmDay;        // the day the farming floor was cleared
  int64_t farmCompletedAt = 0;
};

Tower ReadTower(SqlSession& s, const std::string& player) {
  Tower t;
  SqlStatement q = s.Use(
      "SELECT universe_id, world_id, max_world_id, floors_completed, completion_seconds, state "
      "FROM solo_raid_players WHERE player_id = ?1");
  q.Bind(1, player);
  // A player without a row gets the defaults, and no row is written until PutTower.
  if (!q.Step()) return t;
  t.stored = true;
  t.universe = q.ColumnInt(0);
  t.world = static_cast<int>(q.ColumnInt(1));
  t.maxWorld = static_cast<int>(q.ColumnInt(2));
  t.floorsCompleted = static_cast<int>(q.ColumnInt(3));
  t.completionSeconds = q.ColumnInt(4);
  // Parsing is told not to throw. Text that does not parse gives a value that is not an object, so
  // the columns are kept and the floors fall back to their defaults.
  const Json state = Json::parse(q.ColumnText(5), nullptr, false);
  if (state.is_object()) {
    t.lastCompleted = state.value("last_completed", 0);
    t.floor = Floor::FromJson(state.value("floor", Json()));
    t.farm = Floor::FromJson(state.value("farm", Json()));
    t.farmDay = state.value("farm_day", std::string());
    t.farmCompletedAt = state.value("farm_completed_at", int64_t{0});
  }
  return t;
}

// Writes the whole tower, replacing the row when there is one. The values the leaderboards sort
// and filter by have their own columns; the rest goes into one JSON text.
void PutTower(SqlSession& s, const std::string& player, const Tower& t) {
  const Json state{{"last_completed", t.lastCompleted}, {"floor", t.floor.ToJson()},
                   {"farm", t.farm.ToJson()},           {"farm_day", t.farmDay},
                   {"farm_completed_at", t.farmCompletedAt}};
  s.Use("INSERT INTO solo_raid_players (player_id, universe_id, world_id, max_world_id, "
        "floors_completed, completion_seconds, state) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7) "
        "ON CONFLICT (player_id) DO UPDATE SET universe_id = excluded.universe_id, "
        "world_id = excluded.world_id, max_world_id = excluded.max_world_id, "
        "floors_completed = excluded.floors_completed, "
        "completion_seconds = excluded.completion_seconds, state = excluded.state")
      .Bind(1, player)
      .Bind(2, t.universe)
      .Bind(3, static_cast<int64_t>(t.world))
      .Bind(4, static_cast<int64_t>(t.maxWorld))
      .Bind(5, static_cast<int64_t>(t.floorsCompleted))
      .Bind(6, t.completionSeconds)
      .Bind(7, state.dump())
      .Run();
}

// The tower as it stands at `now`: a new period starts a new tower at world 1 (the completed
// worlds stay), a finished world moves on to the next, and the farming floor resets each day.
void Advance(Tower& t, const Schedule& s, const Towers& towers, int64_t now) {
  if (t.universe != s.universe) {
    t.universe = s.universe;
    t.world = 1;
    t.lastCompleted = 0;
    t.floorsCompleted = 0;
    t.completionSeconds = 0;
    t.floor = Floor{};
    t.farm = Floor{};
  }
  // The world step happens on the request after the last floor was cleared. That way the reply to
  // the clearing attack can still show the floor with its rewards. One step per call is enough,
  // since the new world starts with no floor completed. In the highest world the tower simply
  // stays completed.
  if (t.lastCompleted >= FloorCount(towers, t.world) && t.world < std::max(1, towers.maxWorld)) {
    ++t.world;
    t.lastCompleted = 0;
    t.floor = Floor{};
  }
  // An empty farmDay means the farming floor is still open today. A clear from day 100 is
  // forgotten at the first request on day 101.
  if (!t.farmDay.empty() && t.farmDay != DayKey(now)) {
    t.farmDay.clear();
    t.farm = Floor{};
  }
  // A farming floor entered on an earlier day but not cleared has no farmDay, so it has to be
  // caught by its entry date.
  if (t.farm.floorId == kFarmingFloor && t.farm.entryDate / kDay != now / kDay) t.farm = Floor{};
}

bool TowerCompleted(const Tower& t, const Towers& towers) {
  return t.lastCompleted >= FloorCount(towers, t.world);
}

// Ranked floors open strictly in order: with floor 3 completed, only floor 4 may be entered. This
// also keeps a cleared floor from being entered again.
bool Playable(const Tower& t, const Towers& towers, int floor) {
  if (floor == kFarmingFloor) return t.farmDay.empty();
  return !TowerCompleted(t, towers) && floor == t.lastCompleted + 1;
}

Json FloorReply(const Floor& f, const std::string& reward, int maxAttacks) {
  // -1 is an internal mark, so a floor not entered is sent as 0. Lords and entry date are left out
  // for it.
  Json j{{"floor_id", f.floorId < 0 ? 0 : f.floorId},
         {"current_attempt", f.attempt},
         {"max_attacks", maxAttacks},
         {"rewards", reward},
         {"attack_histories", f.histories},
         {"deck_list", f.decks}};
  if (f.floorId >= 0) {
    // A copy, so that taking the reward list out for the reply leaves the stored floor as it was.
    Json lords = f.lords;
    // A cleared floor's paid items travel on the floor, where the game grants them from.
    if (lords.is_object() && lords.contains("reward_list")) {
      j["reward_list"] = lords["reward_list"];
      lords.erase("reward_list");
    }
    j["gorak_lords"] = lords;
    j["entry_date"] = TimeText(f.entryDate);
  }
  return j;
}

int MaxAttacks(ServerContext& context) {
  // At least one attack, whatever the variable says. With zero, the attempt check in AttackErrors
  // would refuse the very first attack.
  return std::max(1, static_cast<int>(Var(context, "soloRaidMaxAttacksPerFloor", 3)));
}

// The full state the client gets after a request, and also inside a refused attack. It reads the
// raid experience through the same session, so experience paid earlier in the transaction is
// already in the total.
Json StateReply(ServerContext& context, SqlSession& s, const std::string& player, const Tower& t,
                const Towers& towers, const Schedule& sch, int64_t now) {
  Json reply{{"universe_expiry_time", TimeText(sch.ranksClose)},
             {"current_universe_end_time", TimeText(sch.close)},
             {"next_universe_start_time", TimeText(sch.nextStart)},
             {"world_id", t.world},
             {"current_world_id", t.world},
             {"max_world_id", t.maxWorld},
             {"last_completed_floor_id", t.lastCompleted},
             {"bonus_xp_pool_remaining", 0}};
  Json layout = Json::array();
  const int count = FloorCount(towers, t.world);
  // The floors form a single line: with three floors, 1 leads to 2, 2 leads to 3, and 3 is the
  // exit with no connection.
  for (int f = 1; f <= count; ++f) {
    Json connected = Json::array();
    if (f < count) connected.push_back(f + 1);
    layout.push_back(Json{{"floor_id", f}, {"connected_floors", connected},
                          {"is_entry_point", f == 1}, {"is_exit_point", f == count}});
  }
  reply["universe_layout"] = layout;
  const int maxAttacks = MaxAttacks(context);
  // For a ranked floor that was not entered the client gets an empty object. The farming record
  // below is sent in any case, with its reward and reset time.
  reply["floor_info"] = t.floor.floorId > 0
                            ? FloorReply(t.floor, FloorReward(towers, t.world, t.floor.floorId), maxAttacks)
                            : Json::object();
  Json farm = FloorReply(t.farm, FloorReward(towers, t.world, kFarmingFloor), maxAttacks);
  farm["floor_id"] = kFarmingFloor;
  if (!t.farmDay.empty()) farm["completion_date"] = TimeText(t.farmCompletedAt);
  // The next UTC midnight: the day number is rounded down, raised by one and turned back into
  // seconds, so 172805 gives 259200.
  farm["farm_reset_time"] = TimeText((now / kDay + 1) * kDay);
  reply["farming_info"] = farm;
  reply["rank_info"] = Json{{"completion_time_in_seconds", t.completionSeconds}};
  const double xp = RaidCardServer::RaidXp(s, player);
  reply["total_raid_player_xp"] = xp;
  // The game grants a cleared floor's items from its record, adding their raid experience, and
  // then takes the total the record carries: without it the experience would count twice.
  for (Json* record : {&reply["floor_info"], &reply["farming_info"]}) {
    if (record->contains("reward_list")) (*record)["total_raid_player_xp"] = xp;
  }
  return reply;
}

// ---- rewards ----

// Pays a cleared floor's reward string once per period, world and floor (the farming floor once
// per day); the items the client shows, empty when it was paid before.
Json PayOnce(SqlSession& s, const std::string& player, const Tower& t, int floor, const std::string& reward,
             const Json& decks, int64_t now) {
  // Ranked floors use an empty day, which makes their key the same for the whole period. The
  // farming floor's key changes each day, so it can be paid again.
  const std::string day = floor == kFarmingFloor ? DayKey(now) : "";
  SqlStatement paid = s.Use(
      "SELECT 1 FROM solo_raid_rewards WHERE player_id = ?1 AND universe_id = ?2 AND "
      "world_id = ?3 AND floor_id = ?4 AND day = ?5");
  paid.Bind(1, player).Bind(2, t.universe).Bind(3, static_cast<int64_t>(t.world))
      .Bind(4, static_cast<int64_t>(floor)).Bind(5, day);
  if (paid.Step()) return Json::array();
  // The mark is written before anything is granted and in the same transaction, so the mark and
  // the grants are kept or lost together. It is written even when the reward string is empty.
  s.Use("INSERT INTO solo_raid_rewards (player_id, universe_id, world_id, floor_id, day) "
        "VALUES (?1, ?2, ?3, ?4, ?5)")
      .Bind(1, player).Bind(2, t.universe).Bind(3, static_cast<int64_t>(t.world))
      .Bind(4, static_cast<int64_t>(floor)).Bind(5, day)
      .Run();
  Json items = Json::array();
  // A RaidCard reward names no card of its own. It goes to the first card key of the first deck
  // that has cards.
  std::string firstCard;
  for (const Json& deck : decks) {
    if (deck.is_object() && deck.contains("cards") && deck["cards"].is_object() && !deck["cards"].empty())
      firstCard = deck["cards"].begin().key();
    if (!firstCard.empty()) break;
  }
  std::string entry;
  // The added comma closes the last entry, which would otherwise stay in `entry` unpaid.
  // "Diamonds:50,PlayerRaidXP:20" is handled as two entries.
  for (char c : reward + ",") {
    if (c != ',' && c != ';') {
      entry += c;
      continue;
    }
    const std::size_t colon = entry.find(':');
    // Without a colon, find returns npos and the whole entry becomes the kind, with an empty value
    // and so an amount of 0.
    const std::string kind = entry.substr(0, colon);
    const std::string value = colon == std::string::npos ? "" : entry.substr(colon + 1);
    entry.clear();
    long long amount = 0;
    try {
      amount = value.empty() ? 0 : std::stoll(value);
    } catch (const std::exception&) {
      amount = 0;
    }
    // Has to come before the amount check: an avatar's value is a name, which gives amount 0 and
    // would be dropped there.
    if (kind == "Avatar") {
      if (!value.empty()) items.push_back({{"item_type", "avatar"}, {"data", {{"avatar_id", value}}}});
      continue;
    }
    if (amount <= 0) continue;
    if (kind == "Diamonds") {
      PlayerStoreCounters::Add(s, player, "diamond_received_server", static_cast<double>(amount));
      items.push_back({{"item_type", "diamonds"}, {"data", {{"count", amount}}}});
    } else if (kind == "RaidWildcard") {
      PlayerStoreCounters::Add(s, player, "raid_wildcards_received", static_cast<double>(amount));
      items.push_back({{"item_type", "raid_wildcard"}, {"data", {{"count", amount}}}});
    } else if (kind == "PlayerRaidXP") {
      RaidCardServer::AddRaidXp(s, player, static_cast<double>(amount));
      items.push_back({{"item_type", "player_raid_xp"}, {"data", {{"count", amount}}}});
    } else if (kind == "RaidCard" && !firstCard.empty()) {
      std::map<std::string, RaidCardServer::CardState> cards = RaidCardServer::Cards(s, player);
      // The index operator creates a default state when the player does not have the card yet, so
      // a first copy and a further copy take the same path.
      RaidCardServer::CardState state = cards[firstCard];
      // The amount is capped before the cast, because a long long may not fit into an int.
      RaidCardServer::ReceiveCopies(state, static_cast<int>(std::min<long long>(amount, 1000000)));
      RaidCardServer::PutCard(s, player, firstCard, state);
      items.push_back({{"item_type", "card_skill"}, {"data", {{"id", firstCard}, {"count", amount}}}});
    } else {
      platform::LogWarning(kLog, "a solo raid reward of kind " + kind + " is not kept by this server");
    }
  }
  return items;
}

// ---- attacks ----

// The floor a request names, when the player has entered it.
Floor* EnteredFloor(Tower& t, int floor) {
  if (floor == kFarmingFloor) return t.farm.floorId == kFarmingFloor ? &t.farm : nullptr;
  return t.floor.floorId == floor && floor > 0 ? &t.floor : nullptr;
}

std::optional<int> FloorIdOf(const Json& body) {
  // A number with a fraction part, even 1.0, is not an integer for the JSON library and is
  // refused. The range is checked on 64 bits, before the value is narrowed to int.
  if (!body.contains("floor_id") || !body["floor_id"].is_number_integer()) return std::nullopt;
  const int64_t v = body["floor_id"].get<int64_t>();
  if (v < 0 || v > 1000) return std::nullopt;
  return static_cast<int>(v);
}

// The checks of an attack; the index of the unused floor deck the skills name.
Json AttackErrors(ServerContext& context, SqlSession& s, const std::string& player, Tower& t,
                  const Json& body, int64_t now, const Schedule& sch, int& deckIndex) {
  Json errors = Json::object();
  const std::optional<int> floorId = FloorIdOf(body);
  Floor* floor = floorId ? EnteredFloor(t, *floorId) : nullptr;
  if (now >= sch.ranksClose) errors["tower_closed"] = true;
  // Nothing further can be checked without a floor and its decks, so this error ends the checks. A
  // missing or invalid floor_id ends up here too.
  if (!floor || !floor->Alive()) {
    errors["floor_not_active"] = true;
    return errors;
  }
  if (floor->attempt >= MaxAttacks(context)) errors["no_attacks_left"] = true;
  const Json* xp = body.contains("client_raid_player_xp") ? &body["client_raid_player_xp"] : nullptr;
  // The comparison is exact, with no tolerance: a client that missed a change of its experience
  // has to load the state again before it can attack.
  if (!xp || !xp->is_number() || xp->get<double>() != RaidCardServer::RaidXp(s, player))
    errors["desync_player_level"] = true;
  const Json used = body.value("skills_used", Json::object());
  deckIndex = -1;
  if (!used.is_object()) {
    errors["invalid_attack_log"] = true;
    return errors;
  }
  const auto docsHeld = RaidCardServer::ReadDocuments(context.documents);
  const RaidCardServer::Documents& docs = *docsHeld;
  for (auto it = used.begin(); it != used.end(); ++it) {
    auto row = docs.cards.find(it.key());
    // The order matters: the integer test comes before the reads as an integer, and the end test
    // before the row is used.
    if (!it->is_number_integer() || it->get<int64_t>() < 1 || row == docs.cards.end() ||
        it->get<int64_t>() > row->second.maxLevel)
      errors["desync_skill_level"] = true;
  }
  for (std::size_t i = 0; i < floor->decks.size(); ++i) {
    const Json& deck = floor->decks[i];
    if (!deck.is_object() || !deck.contains("cards") || !deck["cards"].is_object()) continue;
    const Json& cards = deck["cards"];
    // Decks are compared by card names. Equal size plus each floor card found in the request means
    // the two sets are the same; levels play no part in the match.
    bool same = cards.size() == used.size();
    for (auto it = cards.begin(); same && it != cards.end(); ++it) same = used.contains(it.key());
    if (!same) continue;
    if (deck.value("is_used", false)) {
      errors["deck_already_used"] = true;
    } else {
      deckIndex = static_cast<int>(i);
    }
    // The search ends at the first matching deck. If that one is used, deckIndex stays -1, and the
    // check below leaves out the second error, so the client learns the real reason.
    break;
  }
  if (deckIndex < 0 && !errors.contains("deck_already_used")) errors["not_a_floor_deck"] = true;
  if (deckIndex >= 0) {
    // The deck's cards fight at the floor's levels, whatever the attack names.
    const Json& cards = floor->decks[static_cast<std::size_t>(deckIndex)]["cards"];
    const double reported = RaidAttackBound::ReportedDamage(body.value("attacks", Json::array()));
    const double bound = RaidAttackBound::MostDamage(context, cards);
    if (reported > bound) {
      errors["damage_out_of_bounds"] = true;
      platform::LogWarning(kLog, "attack of " + player + " refused: it reports " +
                                     std::to_string(reported) +
                                     " damage, its taps and cards deal at most " +
                                     std::to_string(bound));
    }
  }
  return errors;
}

// Applies the attack's entries to the floor's lords; the damage the server took.
double ApplyAttack(Json& lords, const Json& attacks) {
  double taken = 0;
  int64_t lastIndex = -1;
  // Holds pointers into `attacks`, which must therefore stay unchanged while this runs.
  std::vector<std::pair<int64_t, const Json*>> entries;
  for (const Json& entry : attacks) {
    if (entry.is_object() && entry.contains("sequence_index") && entry["sequence_index"].is_number_integer())
      entries.emplace_back(entry["sequence_index"].get<int64_t>(), &entry);
  }
  // The client may send entries in any order. The stable sort keeps those with the same index in
  // sending order, so the first of them is the one that counts.
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [index, entry] : entries) {
    // One entry per lord; a repeated or foreign index is a forgery and is dropped.
    if (index <= lastIndex || index != lords.value("currentIndex", int64_t{0})) continue;
    lastIndex = index;
    Json& current = lords["current"];
    if (!current.is_object() || current.value("current_hp", 0.0) <= 0) break;
    const Json log = entry->value("damage_log", Json::object());
    if (!log.is_object()) continue;
    double partTaken = 0;
    if (current.contains("parts") && current["parts"].is_array()) {
      for (Json& part : current["parts"]) {
        const std::string id = part.value("part_id", "");
        if (!log.contains(id) || !log[id].is_number()) continue;
        const double left = part.value("current_hp", 0.0);
        const double d = RaidLordFormulas::BoundDamage(log[id].get<double>(), left);
        // A remainder below 1 becomes 0, so that a fraction of a point cannot keep a part
        // standing: 100 left and 99.5 taken gives 0, not 0.5. The lord's own health is treated the
        // same way below.
        part["current_hp"] = left - d < 1 ? 0.0 : left - d;
        // Only damage to parts whose id starts with "Body" counts towards the lord's health. Armor
        // parts lose their own health alone.
        if (id.rfind("Body", 0) == 0) partTaken += d;
      }
    }
    const double left = current.value("current_hp", 0.0);
    const double reported = log.contains("TotalHPReduced") && log["TotalHPReduced"].is_number()
                                ? log["TotalHPReduced"].get<double>()
                                : 0.0;
    // The lord loses at least what its body parts lost. With 300 and 200 taken from two body parts
    // and a reported total of 400, 500 is used, again limited by what the lord had left.
    const double d = RaidLordFormulas::BoundDamage(std::max(reported, partTaken), left);
    current["current_hp"] = left - d < 1 ? 0.0 : left - d;
    taken += d;
  }
  return taken;
}

// ---- endpoints ----

struct Exchange {
  ServerContext& context;
  const EndpointRequest& request;
  int64_t now;
  Schedule sch;
  Towers towers;
  std::optional<ErrorReply> refusal;
  Json reply;
};

// One request: the tower read and brought up to date, `decide` run on it, then written, all in
// one transaction.
template <typename Decide>
EndpointReply Run(ServerContext& context, const EndpointRequest& request, Decide decide) {
  // Filled by position. The documents are read here, before the transaction starts, and the time
  // is taken once so that all rules of a request see the same moment.
  Exchange x{context, request, context.NowUnix(), {}, ReadTowers(context), {}, Json::object()};
  x.sch = ScheduleAt(x.now);
  const std::string& player = request.player->playerId;
  context.players.ChangeSoloRaid(player, [&](SqlSession& s) {
    // A refusal left from an earlier pass would otherwise stick if this callback were run again.
    x.refusal.reset();
    Tower t = ReadTower(s, player);
    Advance(t, x.sch, x.towers, x.now);
    Json extra = Json::object();
    decide(x, s, t, extra);
    // A refused request skips the write, so what Advance changed is dropped and worked out again
    // next time. The callback returns normally here, so `decide` must refuse before it writes
    // anything to the database itself.
    if (x.refusal) return;
    PutTower(s, player, t);
    x.reply = StateReply(context, s, player, t, x.towers, x.sch, x.now);
    // Added last, so a key set by `decide` replaces one of the same name in the state.
    for (auto& [k, v] : extra.items()) x.reply[k] = v;
  });
  if (x.refusal) return x.refusal->status == 409 ? FailedReplyInBody(*x.refusal) : FailedReply(*x.refusal);
  return {200, x.reply};
}

ErrorReply Refusal(int code, const char* why, Json extra = Json::object()) {
  return ErrorReply{code, why, std::move(extra)};
}

EndpointReply Current(ServerContext& context, const EndpointRequest& request) {
  const int64_t now = context.NowUnix();
  const Schedule sch = ScheduleAt(now);
  // Between the close of the ranks and this moment the state is still served, so players can look
  // at the finished tower; new entries and attacks are already refused.
  if (now >= sch.close) {
    // Between towers: the failure carries the times, which the game reads from it.
    Json extra{{"universe_expiry_time", TimeText(sch.ranksClose)},
               {"current_universe_end_time", TimeText(sch.close)},
               {"next_universe_start_time", TimeText(sch.nextStart)}};
    return FailedReply(ErrorReply{409, "no solo raid tower is open", extra});
  }
  // Nothing to decide: reading the state is enough, but Run still stores what Advance changed.
  return Run(context, request, [](Exchange&, SqlSession&, Tower&, Json&) {});
}

EndpointReply Initiate(ServerContext& context, const EndpointRequest& request) {
  const std::optional<int> floorId = FloorIdOf(request.body);
  if (!floorId) return FailedReply(ErrorReply{400, "floor_id is required", {}});
  return Run(context, request, [floor = *floorId](Exchange& x, SqlSession&, Tower& t, Json&) {
    if (x.now >= x.sch.ranksClose) {
      x.refusal = Refusal(409, "the tower takes no attacks now");
      return;
    }
    // Entering a floor that is already being fought succeeds and changes nothing. Building it
    // again would give the lord its health back and clear the attempts.
    if (Floor* entered = EnteredFloor(t, floor); entered && entered->Alive()) return;  // a repeat
    if (!Playable(t, x.towers, floor)) {
      x.refusal = Refusal(409, "the floor is not open");
      return;
    }
    Floor f;
    f.floorId = floor;
    f.entryDate = x.now;
    // Uses the universe and world of the tower after Advance, so the floor belongs to the current
    // period.
    f.lords = FloorLords(x.context, t.universe, t.world, floor);
    f.decks = FloorDecks(x.context, t.universe, t.world, floor);
    (floor == kFarmingFloor ? t.farm : t.floor) = f;
  });
}

EndpointReply Retry(ServerContext& context, const EndpointRequest& request) {
  const std::optional<int> floorId = FloorIdOf(request.body);
  if (!floorId) return FailedReply(ErrorReply{400, "floor_id is required", {}});
  return Run(context, request, [floor = *floorId](Exchange& x, SqlSession&, Tower& t, Json&) {
    Floor* entered = EnteredFloor(t, floor);
    // A retry is open only when the attempts are used up and the lord still stands; earlier it
    // would be a free reset in the middle of a fight.
    if (x.now >= x.sch.ranksClose || !entered || !entered->Alive() || entered->attempt < MaxAttacks(x.context)) {
      x.refusal = Refusal(409, "the floor cannot be retried");
      return;
    }
    // The floor starts over: its lord at full health, its decks unused, its attempts cleared.
    entered->attempt = 0;
    entered->lords = FloorLords(x.context, t.universe, t.world, floor);
    for (Json& deck : entered->decks) deck["is_used"] = false;
    entered->histories = Json::array();
  });
}

// Runs the checks of LogAttack without applying the attack. No attempt is counted and no deck is
// used up, so the same attack can be logged afterwards.
EndpointReply Validate(ServerContext& context, const EndpointRequest& request) {
  return Run(context, request, [](Exchange& x, SqlSession& s, Tower& t, Json&) {
    int deck = -1;
    const Json errors = AttackErrors(x.context, s, x.request.player->playerId, t, x.request.body, x.now,
                                     x.sch, deck);
    if (errors.empty()) return;
    x.refusal = Refusal(409, "the attack was refused",
                        Json{{"validation_errors", errors},
                             {"raid_info", StateReply(x.context, s, x.request.player->playerId, t,
                                                      x.towers, x.sch, x.now)}});
  });
}

EndpointReply LogAttack(ServerContext& context, const EndpointRequest& request) {
  const Json attacks = request.body.value("attacks", Json::array());
  if (!attacks.is_array()) return FailedReply(ErrorReply{400, "attacks must be a list", {}});
  // `attacks` is captured by reference, which works because Run calls the callback before it
  // returns.
  return Run(context, request, [&attacks](Exchange& x, SqlSession& s, Tower& t, Json&) {
    const std::string& player = x.request.player->playerId;
    int deck = -1;
    const Json errors = AttackErrors(x.context, s, player, t, x.request.body, x.now, x.sch, deck);
    if (!errors.empty()) {
      x.refusal = Refusal(409, "the attack was refused",
                          Json{{"attack_log_errors", errors},
                               {"raid_info", StateReply(x.context, s, player, t, x.towers, x.sch, x.now)}});
      return;
    }
    // Both dereferences depend on the empty error list above. Moving these lines before that check
    // could read an empty optional or a null pointer.
    const int floorId = *FloorIdOf(x.request.body);
    Floor& floor = *EnteredFloor(t, floorId);
    const double damage = ApplyAttack(floor.lords, attacks);
    ++floor.attempt;
    floor.decks[static_cast<std::size_t>(deck)]["is_used"] = true;
    // The history takes the cards from the floor's deck, so it shows the levels that counted and
    // not those the client named.
    floor.histories.push_back(Json{{"damage", damage},
                                   {"cards_used", floor.decks[static_cast<std::size_t>(deck)]["cards"]}});
    // The lord survived: the attempt and the used deck are kept, and there is no reward.
    if (floor.Alive()) return;
    // Cleared: the reward once, the time ranked, and the tower moves on.
    floor.histories.back()["cleared"] = true;
    // Has to happen while `t.world` is still the world of the cleared floor, since the world is
    // part of both the reward lookup and the payment key.
    Json items = PayOnce(s, player, t, floorId, FloorReward(x.towers, t.world, floorId), floor.decks, x.now);
    if (floorId == kFarmingFloor) {
      // Closes the farming floor for today. The early return below keeps it out of the ranked time
      // and the floor counts.
      t.farmDay = DayKey(x.now);
      t.farmCompletedAt = x.now;
      floor.lords["reward_list"] = items;
      return;
    }
    // Seconds from entry to clear: entered at 1000 and cleared at 1600 adds 600. The lower limit
    // of 0 covers a clock that went backwards.
    t.completionSeconds += std::max<int64_t>(0, x.now - floor.entryDate);
    t.lastCompleted = floorId;
    ++t.floorsCompleted;
    if (TowerCompleted(t, x.towers)) t.maxWorld = std::max(t.maxWorld, t.world);
    // Stored with the floor, so the items are sent again with the state until the floor is
    // replaced. The payment itself was made above.
    floor.lords["reward_list"] = items;
  });
}

// Builds three boards from the stored rows without changing a tower. A player whose row still
// carries an older universe is missing until a request of theirs brings it up to date.
EndpointReply Leaderboards(ServerContext& context, const EndpointRequest& request) {
  const Schedule sch = ScheduleAt(context.NowUnix());
  const std::string& me = request.player->playerId;
  Json reply{{"clan", Json::array()}, {"world", Json::array()}, {"global", Json::array()}};
  context.players.ReadSoloRaid([&](SqlSession& s) {
    // A player without a row for this universe is shown the board of world 1.
    int myWorld = 1;
    std::string myClan;
    {
      SqlStatement q = s.Use("SELECT world_id FROM solo_raid_players WHERE player_id = ?1 AND universe_id = ?2");
      q.Bind(1, me).Bind(2, sch.universe);
      if (q.Step()) myWorld = static_cast<int>(q.ColumnInt(0));
      SqlStatement c = s.Use("SELECT clan_code FROM clan_members WHERE player_id = ?1");
      c.Bind(1, me);
      if (c.Step()) myClan = c.ColumnText(0);
    }
    // The query text below takes three parameters: ?1 the universe, ?2 the filter value and ?3 the
    // limit. Higher worlds come first, then more floors, then less time; player_id settles ties so
    // the order stays fixed.
    const int limit = std::clamp(static_cast<int>(Var(context, "soloRaidLeaderboardSize", 50)), 1, 500);
    // Fixed texts: the statement cache keeps them by their text.
#define SKYREND_SOLO_BOARD(WHERE)                                                                  \
  "SELECT p.display_name, p.player_code, r.world_id, r.floors_completed, r.completion_seconds "    \
  "FROM solo_raid_players r JOIN players p ON p.player_id = r.player_id "                          \
  "LEFT JOIN clan_members m ON m.player_id = r.player_id WHERE r.universe_id = ?1" WHERE          \
  " ORDER BY r.world_id DESC, r.floors_completed DESC, r.completion_seconds ASC, r.player_id ASC " \
  "LIMIT ?3"
    // Binds what the boards have in common and leaves ?2 to `bind`, which has to run before the
    // first Step. Ranks are counted from 1 in row order, so players with equal results still get
    // different ranks.
    auto fill = [&](const char* key, const char* sql, auto bind) {
      SqlStatement q = s.Use(sql);
      q.Bind(1, sch.universe).Bind(3, static_cast<int64_t>(limit));
      bind(q);
      int rank = 0;
      while (q.Step()) {
        reply[key].push_back(Json{{"rank", ++rank},
                                  {"display_name", q.ColumnText(0)},
                                  {"player_code", q.ColumnText(1)},
                                  {"world_id", q.ColumnInt(2)},
                                  {"floors_completed", q.ColumnInt(3)},
                                  {"completion_time_in_seconds", q.ColumnInt(4)},
                                  {"did_fast_travel", false}});
      }
    };
    // Without a clan the board stays the empty list it was created as.
    if (!myClan.empty()) {
      fill("clan", SKYREND_SOLO_BOARD(" AND m.clan_code = ?2"), [&](SqlStatement& q) { q.Bind(2, myClan); });
    }
    fill("world", SKYREND_SOLO_BOARD(" AND r.world_id = ?2"),
         [&](SqlStatement& q) { q.Bind(2, static_cast<int64_t>(myWorld)); });
    // This board needs no filter, but the condition keeps ?2 in the text, so the same three
    // bindings fit all three queries.
    fill("global", SKYREND_SOLO_BOARD(" AND ?2 = ?2"), [](SqlStatement& q) { q.Bind(2, int64_t{0}); });
#undef SKYREND_SOLO_BOARD
  });
  return {200, reply};
}

}  // namespace

// Declared ahead because the group macro on the next line names the function before it is defined.
void AddSoloRaidEndpoints(EndpointTable& table, ServerContext& context);
SKYREND_ENDPOINT_GROUP(SoloRaids, AddSoloRaidEndpoints);

void AddSoloRaidEndpoints(EndpointTable& table, ServerContext& context) {
  auto add = [&](const char* path, EndpointReply (*handler)(ServerContext&, const EndpointRequest&)) {
    // The handlers use request.player without a null check, so these routes depend on the required
    // authentication.
    table.Add("POST", path, AuthPolicy::Required,
              [&context, handler](const EndpointRequest& r) { return handler(context, r); });
  };
  add("/solo_raid", Current);
  add("/solo_raid/initiate", Initiate);
  add("/solo_raid/retry", Retry);
  add("/solo_raid/validate", Validate);
  add("/solo_raid/log_attack", LogAttack);
  add("/solo_raid/leaderboards", Leaderboards);
}
