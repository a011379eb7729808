// The goals' server side: achievement tiers, the daily tasks, the login calendar and the
// milestones. Everything that pays is counted here: the server's own prestiges, equipment,
// fairies, artifacts, believed stage, pet levels, skill points, perks used, chest tokens and
// tournaments, the device's lifetime counters (kills, taps, critical hits, fairies) only as far
// as the stages the server believes were played allow, and what it cannot count only as fast
// as play climbs such a ladder. Prices
// and goals come from the same documents the client reads; the day is this server's UTC day. Each
// request reads, checks and writes in one store transaction.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/InfoDocs.h"
#include "localserver/economy/AchievementServer.h"
#include "localserver/clan/ClanServer.h"
#include "localserver/core/DecimalNumber.h"
#include "localserver/core/DocumentStore.h"
#include "localserver/core/EndpointGroups.h"
#include "localserver/economy/PlayerCurrencies.h"
#include "localserver/storage/PlayerRecord.h"
#include "localserver/economy/PetServer.h"
#include "localserver/economy/PlayerSkills.h"
#include "localserver/economy/SkillTreeServer.h"
#include "localserver/storage/PlayerStore.h"
#include "platform/core/Log.h"

namespace {

constexpr const char* kLog = "achievements";
constexpr const char* kMilestoneDoc = "MilestoneInfo";

using Record = PlayerStore::AchievementRecord;
using Change = PlayerStore::AchievementChange;
using Counts = std::map<std::string, double>;

// The device counters the sync may raise, with the most each stage played can add. The stages
// played are the ones the server believes (its own stage bound): the current run's and every
// prestiged run's, with a margin of stages for the first ones. So the bound follows the game,
// not the wall clock, and a run that replays alike is bounded alike.
struct DeviceCounter {
  const char* name;
  double perStage;
};
constexpr DeviceCounter kDeviceCounters[] = {
    {"MonsterKill", 60},     {"BossKill", 3},    {"Radeduvoze", 2},       {"TapCount", 2000},
    {"CriticalCount", 2000}, {"FairyCount", 10}, {"JumpAttackCount", 20},
};
constexpr double kStageMargin = 100;

// ---- time ----

std::tm Utc(std::int64_t unix) {
  const std::time_t t = static_cast<std::time_t>(unix);
  std::tm utc{};
  gmtime_r(&t, &utc);
  return utc;
}

std::string Day(std::int64_t unix) {
  std::tm utc = Utc(unix);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
  return text;
}

// The client's date form, "MM/dd/yyyy HH:mm:ss".
std::string DateText(std::int64_t unix) {
  std::tm utc = Utc(unix);
  char text[32];
  std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &utc);
  return text;
}

std::int64_t NextMidnight(std::int64_t now) {
  return (now / 86400 + 1) * 86400;
}

// "MM/dd/yyyy HH:mm:ss" as Unix seconds; none when it does not read.
std::optional<std::int64_t> ReadDateText(const std::string& text) {
  std::tm when{};
  if (std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d", &when.tm_mon, &when.tm_mday, &when.tm_year,
                  &when.tm_hour, &when.tm_min, &when.tm_sec) != 6) {
    return std::nullopt;
  }
  when.tm_mon -= 1;
  when.tm_year -= 1900;
  return static_cast<std::int64_t>(timegm(&when));
}

// ---- JSON texts of the record ----

platform::Json ReadObject(const std::string& text) {
  platform::Json value = platform::Json::parse(text, nullptr, false);
  return value.is_object() ? value : platform::Json::object();
}

platform::Json ReadArray(const std::string& text) {
  platform::Json value = platform::Json::parse(text, nullptr, false);
  return value.is_array() ? value : platform::Json::array();
}

// Every value of the counters and of the counts a day or a milestone starts from counts things
// (kills, taps, prestiges, items). The device sends its big-number form, whose sums drift off
// the whole number (897.9999999999999 for 898 kills), and records written before they were
// rounded may hold such values: each is read, compared and stored as the nearest whole number.
double At(const platform::Json& object, const std::string& key) {
  if (!object.is_object() || !object.contains(key) || !object[key].is_number()) return 0;
  return std::round(object[key].get<double>());
}

// As stored: a whole JSON number, within the range a double holds exactly.
long long WholeCount(double count) {
  constexpr double kExact = 9007199254740992.0;  // 2^53
  return static_cast<long long>(std::clamp(std::round(count), -kExact, kExact));
}

platform::Json WholeCounts(const platform::Json& object) {
  platform::Json whole = platform::Json::object();
  for (const auto& [key, value] : object.items()) {
    if (value.is_number()) whole[key] = WholeCount(value.get<double>());
  }
  return whole;
}

using Values = std::map<std::string, double, std::less<>>;

// A counts text of the record as it reads.
struct ParsedCounts {
  Values counts;  // each number to the nearest whole, as At reads it
  Values whole;   // the same as WholeCounts stores them
  std::vector<std::string> order;  // the names of `whole` in the text's order
  bool empty = true;
  // The text is the one WholeCounts writes of it: a sync that raises nothing keeps it.
  bool stored = false;
};

double At(const Values& values, std::string_view key) {
  auto found = values.find(key);
  return found == values.end() ? 0 : found->second;
}

// Each counts text parsed once, kept by the text itself so that what is kept always answers for
// what it was read from: a sync read the counters and the milestone's starting counts anew for
// every objective it showed, a seventh of the server's time on a sync.
std::shared_ptr<const ParsedCounts> CountsOf(const std::string& text) {
  struct Shard {
    std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<const ParsedCounts>> texts;
  };
  // Two texts for each player a server keeps the reads of.
  static constexpr size_t kShards = 16;
  static constexpr size_t kTextsPerShard = 1024;
  static Shard shards[kShards];
  const size_t hash = std::hash<std::string>{}(text);
  Shard& shard = shards[hash % kShards];
  {
    std::lock_guard lock(shard.mutex);
    auto found = shard.texts.find(text);
    if (found != shard.texts.end()) return found->second;
  }
  auto parsed = std::make_shared<ParsedCounts>();
  const platform::Json object = ReadObject(text);
  parsed->empty = object.empty();
  for (const auto& [key, value] : object.items()) {
    if (!value.is_number()) continue;
    parsed->counts.emplace(key, std::round(value.get<double>()));
    parsed->whole.emplace(key, static_cast<double>(WholeCount(value.get<double>())));
    parsed->order.push_back(key);
  }
  parsed->stored = WholeCounts(object).dump() == text;
  std::lock_guard lock(shard.mutex);
  if (shard.texts.size() >= kTextsPerShard) shard.texts.clear();
  shard.texts.emplace(text, parsed);
  return parsed;
}

// ---- what the server knows of the player ----

struct Facts {
  double prestiges = 0;
  double stage = 1;
  double stagesPlayed = 1;  // the current run's and the prestiged runs' stages
  double relics = 0;
  double artifacts = 0;
  double equipment = 0;       // drops collected, ever
  double salvaged = 0;        // the main game's items salvaged, ever
  double farmedToday = 0;     // daily equipment farmed today
  double diamondFairies = 0;  // today
  double perkFairies = 0;     // today
  double petLevels = 0;
  double skillPoints = 0;  // received, ever
  double perksUsed = 0;
  double chestTokens = 0;  // held: no more than were received
  double tournaments = 0;  // joined
};

Facts ReadFacts(ServerContext& context, const std::string& playerId, const std::string& today) {
  Facts facts;
  const PlayerStore::PrestigeRecord prestige = context.players.Prestige(playerId);
  facts.prestiges = static_cast<double>(prestige.prestigeCount);
  facts.stage = static_cast<double>(std::max(prestige.maxReportedStage, prestige.maxPrestigeStage));
  facts.stagesPlayed = static_cast<double>(prestige.maxReportedStage) +
                       facts.prestiges * static_cast<double>(prestige.maxPrestigeStage);
  std::map<std::string, double> counters = context.players.Currencies(playerId);
  facts.relics = counters["relics_received_server"];
  facts.skillPoints = counters["skill_points_received"];
  // Uses counted before every use was would be missing: each held perk spent was one too.
  double heldSpent = 0;
  for (const char* perk : {"make_it_rain", "make_it_rain_clan", "doom", "power_of_swipe",
                           "double_damage", "mana_potion"}) {
    heldSpent += counters[std::string(perk) + "_spent"];
  }
  facts.perksUsed = std::max(counters["perks_used"], heldSpent);
  facts.chestTokens = std::max(0.0, counters["chest_tokens"]);
  facts.salvaged = counters["equipment_salvaged"];
  facts.petLevels = static_cast<double>(PetServer::TotalPetLevels(context, playerId));
  context.players.ReadTournaments(
      [&](TournamentTables& t) { facts.tournaments = static_cast<double>(t.JoinCount(playerId)); });
  facts.artifacts = static_cast<double>(context.players.Artifacts(playerId, "artifact").size());
  const PlayerStore::EquipmentState equipment = context.players.Equipment(playerId);
  facts.equipment = static_cast<double>(equipment.totalCollected);
  if (equipment.farmDay == today) facts.farmedToday = static_cast<double>(equipment.farmedToday);
  const PlayerStore::FairyRecord fairies = context.players.Fairies(playerId);
  if (fairies.day == today) {
    facts.diamondFairies = static_cast<double>(fairies.diamondFairies);
    facts.perkFairies = static_cast<double>(fairies.fatFairies);
  }
  return facts;
}

// The counts a day or a milestone starts from.
platform::Json Base(const platform::Json& counters, const Facts& facts) {
  platform::Json base = WholeCounts(counters);
  base["prestiges"] = facts.prestiges;
  base["equipment"] = facts.equipment;
  base["salvaged"] = facts.salvaged;
  return base;
}

// The record as it stands on `today`: a new day starts its counts and payments over, and a
// milestone without starting counts starts now.
void BringToDay(Record& record, const std::string& today, const Facts& facts) {
  if (record.day != today) {
    record.day = today;
    record.dayBase = Base(ReadObject(record.counters), facts).dump();
    record.dayCollected = "[]";
  }
  if (CountsOf(record.milestoneBase)->empty) {
    record.milestoneBase = Base(ReadObject(record.counters), facts).dump();
  }
}

Record Current(Record record, const std::string& today, const Facts& facts) {
  BringToDay(record, today, facts);
  return record;
}

// ---- documents ----

struct Ladder {
  std::vector<double> requirement;
  std::vector<long long> reward;
};

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string piece;
  while (std::getline(in, piece, separator)) {
    const size_t first = piece.find_first_not_of(" \t\"");
    const size_t last = piece.find_last_not_of(" \t\"\r");
    out.push_back(first == std::string::npos ? "" : piece.substr(first, last - first + 1));
  }
  return out;
}

std::shared_ptr<const InfoDoc> ReadDoc(DocumentStore& documents, const char* name) {
  return documents.Table(name);
}

std::map<std::string, Ladder> BuildLadders(DocumentStore& documents) {
  std::map<std::string, Ladder> ladders;
  std::shared_ptr<const InfoDoc> doc = ReadDoc(documents, "AchievementInfo");
  if (!doc) return ladders;
  for (int row = 0; row < doc->GetRowCount(); ++row) {
    const std::string type = doc->GetCellString(row, "Type", false);
    if (type.empty()) continue;
    Ladder ladder;
    for (const std::string& e : Split(doc->GetCellString(row, "Requirement", false), ',')) {
      ladder.requirement.push_back(DecimalNumber::Parse(e).value_or(0));
    }
    for (const std::string& e : Split(doc->GetCellString(row, "Reward", false), ',')) {
      ladder.reward.push_back(
          static_cast<long long>(std::max(0.0, DecimalNumber::Parse(e).value_or(0))));
    }
    ladder.reward.resize(ladder.requirement.size(), 0);
    ladders[type] = ladder;  // a later row of a type replaces an earlier one
  }
  return ladders;
}

// Built once for the document's text: every sync reads the ladders.
std::shared_ptr<const std::map<std::string, Ladder>> Ladders(DocumentStore& documents) {
  static const std::string kNames[] = {"AchievementInfo"};
  return documents.Derived<std::map<std::string, Ladder>>(
      kNames, [&](std::span<const DocumentStore::Text>) {
        return std::make_shared<const std::map<std::string, Ladder>>(BuildLadders(documents));
      });
}

struct DailyRow {
  long long requirement = 1;
  std::string reward;
  bool active = false;
};

std::map<std::string, DailyRow> Dailies(DocumentStore& documents) {
  std::map<std::string, DailyRow> rows;
  std::shared_ptr<const InfoDoc> doc = ReadDoc(documents, "DailyAchievementInfo");
  if (!doc) return rows;
  for (int row = 0; row < doc->GetRowCount(); ++row) {
    const std::string type = doc->GetCellString(row, "Type", false);
    DailyRow daily;
    daily.reward = doc->GetCellString(row, "RewardString", false);
    if (type.empty() || type == "None" || daily.reward.empty()) continue;
    daily.active = doc->TryGetCellOrDefault(row, "IsActive", false, false);
    daily.requirement = std::max(1, doc->TryGetCellOrDefault(row, "Requirement", 1, false));
    rows[type] = daily;
  }
  return rows;
}

struct MilestoneRow {
  int index = 0;
  std::vector<std::pair<std::string, long long>> objectives;
  std::string reward;
  long long advancedStart = 0;
};

std::vector<MilestoneRow> BuildMilestones(DocumentStore& documents) {
  std::vector<MilestoneRow> rows;
  std::shared_ptr<const InfoDoc> doc = ReadDoc(documents, kMilestoneDoc);
  if (!doc) return rows;
  for (int row = 0; row < doc->GetRowCount(); ++row) {
    MilestoneRow m;
    m.index = doc->TryGetCellOrDefault(row, "Index", 0, false);
    for (const std::string& piece : Split(doc->GetCellString(row, "Objectives", false), ';')) {
      const size_t colon = piece.find(':');
      if (colon == std::string::npos) continue;
      const std::optional<double> total = DecimalNumber::Parse(piece.substr(colon + 1));
      if (!total || *total < 1) continue;
      m.objectives.emplace_back(piece.substr(0, colon), static_cast<long long>(*total));
    }
    m.reward = doc->GetCellString(row, "RewardString", false);
    m.advancedStart = doc->TryGetCellOrDefault(row, "AdvancedStart", 0, false);
    if (m.index != static_cast<int>(rows.size()) + 1 || m.objectives.empty()) {
      platform::LogError(kLog, "MilestoneInfo: row " + std::to_string(row) + " is skipped");
      continue;
    }
    rows.push_back(m);
  }
  return rows;
}

// Built once for the document's text, as the ladders are.
std::shared_ptr<const std::vector<MilestoneRow>> Milestones(DocumentStore& documents) {
  static const std::string kNames[] = {kMilestoneDoc};
  return documents.Derived<std::vector<MilestoneRow>>(
      kNames, [&](std::span<const DocumentStore::Text>) {
        return std::make_shared<const std::vector<MilestoneRow>>(BuildMilestones(documents));
      });
}

// ---- rewards ----

struct Perk {
  const char* rewardName;
  const char* serverId;
  const char* receivedKey;
};
constexpr Perk kPerks[] = {
    {"PerkMakeItRain", "make_it_rain", "make_it_rain_received"},
    {"PerkClanMakeItRain", "make_it_rain_clan", "make_it_rain_clan_received"},
    {"PerkDoom", "doom", "doom_received"},
    {"PerkPowerOfSwipe", "power_of_swipe", "power_of_swipe_received"},
    {"PerkDoubleDamage", "double_damage", "double_damage_received"},
    {"PerkManaPotion", "mana_potion", "mana_potion_received_server"},
};

// The items a reward string pays and what it adds to the counters. Only what this server can
// credit is paid: diamonds, perks, skill points and monster gold (which the device works out),
// and raid tickets where the caller takes them (`raidTickets`, given to the player's clan),
// raised by `ticketBoost` as the device raises a daily task's tickets: in single precision,
// halves to even.
platform::Json Grant(const std::string& rewardString, Counts& deltas, int64_t* raidTickets = nullptr,
                     double ticketBoost = 0) {
  platform::Json items = platform::Json::array();
  for (const std::string& piece : Split(rewardString, ';')) {
    const size_t colon = piece.find(':');
    if (colon == std::string::npos) continue;
    const std::string kind = piece.substr(0, colon);
    const std::optional<double> amount = DecimalNumber::Parse(piece.substr(colon + 1));
    if (!amount || *amount < 1) continue;
    const long long count = static_cast<long long>(*amount);
    if (kind == "Diamonds") {
      deltas["diamond_received_server"] += static_cast<double>(count);
      items.push_back({{"item_type", "diamonds"}, {"data", {{"count", count}}}});
    } else if (kind == "SkillPoint") {
      deltas["skill_points_received"] += static_cast<double>(count);
      items.push_back({{"item_type", "skill_point"}, {"data", {{"count", count}}}});
    } else if (kind == "MonsterGold") {
      items.push_back({{"item_type", "monster_gold"}, {"data", {{"count", count}}}});
    } else if (kind == "RaidTicket") {
      // Only a clan takes tickets: outside one they are not paid, as the daily page says.
      if (raidTickets == nullptr) continue;
      const float raised = static_cast<float>(*amount) * (1.0f + static_cast<float>(ticketBoost));
      const long long tickets =
          std::isfinite(raised) && raised > 0 && raised < 1e9f
              ? static_cast<long long>(std::nearbyint(raised))
              : count;
      *raidTickets += tickets;
      items.push_back({{"item_type", "daily_raid_tickets"}, {"data", {{"count", tickets}}}});
    } else {
      bool known = false;
      for (const Perk& perk : kPerks) {
        if (kind != perk.rewardName) continue;
        known = true;
        deltas[perk.receivedKey] += static_cast<double>(count);
        items.push_back(
            {{"item_type", "perk"}, {"data", {{"perk_type", perk.serverId}, {"count", count}}}});
      }
      if (!known) platform::LogWarning(kLog, "reward " + kind + " is not paid by this server");
    }
  }
  return items;
}

// A calendar prize as a reward string.
std::string CalendarReward(const std::string& type, long long count) {
  if (type == "DIAMONDS") return "Diamonds:" + std::to_string(count);
  if (type == "MONSTER_GOLD") return "MonsterGold:" + std::to_string(count);
  if (type == "PERK") return "PerkDoom:" + std::to_string(count);
  if (type == "MAKE_IT_RAIN") return "PerkMakeItRain:" + std::to_string(count);
  if (type == "SKILL_POINT") return "SkillPoint:" + std::to_string(count);
  return "";
}

platform::Json Reply(ServerContext& context, const std::string& playerId) {
  platform::Json reply = PlayerCurrencies::CounterJson(context, playerId);
  const platform::Json perks = PlayerSkills::Json(context, playerId);
  for (const auto& [key, value] : perks.items()) reply[key] = value;
  return reply;
}

// ---- daily tasks ----

bool ClientTracked(const std::string& type) {
  return type == "ClickFairies" || type == "WatchVideos";
}

// A daily type's count today as the server knows it.
long long DailyCount(const std::string& type, const Record& record, const Facts& facts) {
  const platform::Json counters = ReadObject(record.counters);
  const platform::Json base = ReadObject(record.dayBase);
  auto rise = [&](const char* key) { return std::max(0.0, At(counters, key) - At(base, key)); };
  double n = 0;
  if (type == "KillGorak") n = rise("MonsterKill");
  if (type == "KillGorakBoss") n = rise("BossKill");
  if (type == "KillRadeduvoze") n = rise("Radeduvoze");
  if (type == "Tap") n = rise("TapCount");
  if (type == "CriticalStrike") n = rise("CriticalCount");
  if (type == "Prestiges") n = std::max(0.0, facts.prestiges - At(base, "prestiges"));
  if (type == "CollectedEquipment") n = std::max(0.0, facts.equipment - At(base, "equipment"));
  if (type == "DiamondFairies") n = facts.diamondFairies;
  if (type == "PerkFairy") n = facts.perkFairies;
  if (type == "DailyEquipment") n = facts.farmedToday;
  // A day begun before salvages were counted starts counting tomorrow.
  if (type == "SoldEquipment" && base.contains("salvaged")) {
    n = std::max(0.0, facts.salvaged - At(base, "salvaged"));
  }
  return static_cast<long long>(std::min(n, 2e9));
}

bool Collected(const Record& record, const std::string& type) {
  for (const platform::Json& t : ReadArray(record.dayCollected)) {
    if (t.is_string() && t.get<std::string>() == type) return true;
  }
  return false;
}

EndpointReply DailyProgress(ServerContext& context, const EndpointRequest& request) {
  const std::string& playerId = request.player->playerId;
  const std::int64_t now = context.NowUnix();
  const std::string today = Day(now);
  const Facts facts = ReadFacts(context, playerId, today);
  const std::map<std::string, DailyRow> dailies = Dailies(context.documents);
  platform::Json list = platform::Json::array();
  context.players.ChangeAchievements(playerId, [&](const Record& stored, const Counts&) {
    list = platform::Json::array();
    const Record record = Current(stored, today, facts);
    for (const auto& [type, row] : dailies) {
      if (!row.active) continue;
      list.push_back({{"daily_achievement", type},
                      {"accomplished", std::min(row.requirement, DailyCount(type, record, facts))},
                      {"collected", Collected(record, type)}});
    }
    return std::optional<Change>(Change{record, {}});
  });
  return {200, {{"daily_achievements", list}, {"expire_time", DateText(NextMidnight(now))}}};
}

EndpointReply CollectDaily(ServerContext& context, const EndpointRequest& request) {
  const std::string& playerId = request.player->playerId;
  std::optional<std::string> type = TextField(request.body, "achievement_type");
  const std::map<std::string, DailyRow> dailies = Dailies(context.documents);
  auto row = type ? dailies.find(*type) : dailies.end();
  if (row == dailies.end() || !row->second.active) {
    return FailedReply({400, "achievement_type names no daily task of today", {}});
  }
  const std::int64_t now = context.NowUnix();
  const std::string today = Day(now);
  const Facts facts = ReadFacts(context, playerId, today);
  // Raid tickets go to the player's clan; outside one they are not paid. The transaction that
  // gives them asks again.
  const bool inClan = ClanServer::IsInClan(context, playerId);
  const double ticketBoost =
      inClan ? SkillTreeServer::HeldTalentBonusD(context, playerId, "DailyTicketBoost") : 0;
  platform::Json progress;
  context.players.ChangeAchievements(playerId, [&](const Record& stored, const Counts&) {
    Record record = Current(stored, today, facts);
    const long long count = std::min(row->second.requirement, DailyCount(*type, record, facts));
    progress = {{"completed", false}, {"collected", false}, {"accomplished", count}};
    Change change;
    if (Collected(record, *type)) {
      progress["collected"] = true;
    } else if (ClientTracked(*type) || count >= row->second.requirement) {
      // The two tasks only the device counts are paid once a day on its word.
      platform::Json paid = ReadArray(record.dayCollected);
      paid.push_back(*type);
      record.dayCollected = paid.dump();
      progress["completed"] = true;
      progress["accomplished"] = row->second.requirement;
      progress["rewards"] = Grant(row->second.reward, change.counterDeltas,
                                  inClan ? &change.raidTickets : nullptr, ticketBoost);
      change.raidTicketsAt = now;
    }
    change.record = record;
    return std::optional<Change>(change);
  });
  platform::Json reply = Reply(context, playerId);
  reply["progress"] = progress;
  reply["daily_expire_time"] = DateText(NextMidnight(now));
  ClanServer::AddLoyaltyKeys(context, playerId, reply);
  return {200, reply};
}

// ---- the login calendar ----

EndpointReply CollectCalendar(ServerContext& context, const EndpointRequest& request) {
  const std::string& playerId = request.player->playerId;
  const std::int64_t now = context.NowUnix();
  const std::string today = Day(now);
  const std::string yesterday = Day(now - 86400);
  const long long resetTo = static_cast<long long>(
      PlayerCurrencies::ServerVar(context.documents, "dailyStreakResetTo", 8));
  std::map<int, std::pair<std::string, long long>> prizes;
  if (std::shared_ptr<const InfoDoc> doc = ReadDoc(context.documents, "DailyRewardsInfo")) {
    for (int row = 0; row < doc->GetRowCount(); ++row) {
      const int day = doc->TryGetCellOrDefault(row, "Day", -1, false);
      if (day < 1) continue;
      prizes[day] = {doc->GetCellString(row, "RewardType", false),
                     doc->TryGetCellOrDefault(row, "Count", 0, false)};
    }
  }
  bool collected = false;
  long long days = 0;
  std::string last;
  platform::Json rewards = platform::Json::array();
  context.players.ChangeAchievements(playerId, [&](const Record& stored, const Counts&) {
    collected = false;
    days = stored.loginDays;
    last = stored.loginLast;
    const std::optional<std::int64_t> lastAt = ReadDateText(stored.loginLast);
    const std::string lastDay = lastAt ? Day(*lastAt) : "";
    if (lastDay == today) return std::optional<Change>();
    Record record = stored;
    record.loginDays = days = lastDay == yesterday ? stored.loginDays + 1 : 1;
    record.loginLast = last = DateText(now);
    const long long shown = days < 15 ? days : resetTo + (days - 1) % 7;
    Change change;
    auto prize = prizes.find(static_cast<int>(shown));
    if (prize != prizes.end()) {
      rewards =
          Grant(CalendarReward(prize->second.first, prize->second.second), change.counterDeltas);
    }
    change.record = record;
    collected = true;
    return std::optional<Change>(change);
  });
  platform::Json reply = Reply(context, playerId);
  reply["did_collect"] = collected;
  reply["num_days"] = std::max(1LL, days);
  if (!last.empty()) reply["last_collected"] = last;
  if (collected) reply["rewards"] = rewards;
  return {200, reply};
}

// ---- milestones ----

// The counters and the milestone's starting counts of a record, as ObjectiveCount reads them.
struct MilestoneCounts {
  explicit MilestoneCounts(const Record& record)
      : counters(CountsOf(record.counters)), base(CountsOf(record.milestoneBase)) {}
  std::shared_ptr<const ParsedCounts> counters;
  std::shared_ptr<const ParsedCounts> base;
};

long long ObjectiveCount(const std::string& type, const MilestoneCounts& read, const Facts& facts) {
  const Values& counters = read.counters->counts;
  const Values& base = read.base->counts;
  auto rise = [&](const char* key) { return std::max(0.0, At(counters, key) - At(base, key)); };
  double n = 0;
  if (type == "ReachStageX") n = facts.stage;
  if (type == "PrestigeXTimes") n = std::max(0.0, facts.prestiges - At(base, "prestiges"));
  if (type == "OwnXTotalArtifacts") n = facts.artifacts;
  if (type == "CollectXEquipment") n = std::max(0.0, facts.equipment - At(base, "equipment"));
  if (type == "KillXGoraks") n = rise("MonsterKill");
  if (type == "KillXBosses") n = rise("BossKill");
  if (type == "TapXTimes") n = rise("TapCount");
  if (type == "GetXCriticalHits") n = rise("CriticalCount");
  if (type == "TapXFairies") n = rise("FairyCount");
  if (type == "UseBurstDamageXTimes") n = rise("JumpAttackCount");
  return static_cast<long long>(std::min(n, 2e9));
}

platform::Json MilestoneJson(const MilestoneRow& m, const Record& record, const Facts& facts,
                             bool collected) {
  const MilestoneCounts read(record);
  platform::Json objectives = platform::Json::object();
  for (const auto& [type, total] : m.objectives) {
    const long long count =
        collected ? total : std::min(total, ObjectiveCount(type, read, facts));
    platform::Json& objective = objectives[type];
    objective["accomplished"] = count;
    objective["completion_requirement"] = total;
  }
  // Built key by key: a braced list of pairs copies each part twice over, in every sync.
  platform::Json out = platform::Json::object();
  out.get_ref<platform::Json::object_t&>().reserve(7);
  out["milestone_index"] = m.index;
  out["objectives"] = std::move(objectives);
  out["display_requirements"] = platform::Json::object();
  out["reward_string"] = m.reward;
  out["collected"] = collected;
  out["infodocs_name"] = kMilestoneDoc;
  out["advanced_start"] = m.advancedStart;
  return out;
}

bool AllMet(const MilestoneRow& m, const Record& record, const Facts& facts) {
  const MilestoneCounts read(record);
  return std::all_of(m.objectives.begin(), m.objectives.end(), [&](const auto& o) {
    return ObjectiveCount(o.first, read, facts) >= o.second;
  });
}

platform::Json SeriesJson(const std::vector<MilestoneRow>& table, const Record& record,
                          const Facts& facts) {
  platform::Json series = platform::Json::object();
  platform::Json done = platform::Json::array();
  for (const platform::Json& index : ReadArray(record.milestonesDone)) {
    if (index.is_number_integer()) done.push_back({{"index", index}, {"infodocs", kMilestoneDoc}});
  }
  series["milestone_indexes"] = std::move(done);
  series["last_collected_milestone_advanced_start"] = record.advancedStart;
  if (table.empty()) {
    series["current_milestone"] = platform::Json::object();
  } else if (record.milestoneIndex > static_cast<std::int64_t>(table.size())) {
    series["current_milestone"] = MilestoneJson(table.back(), record, facts, true);
  } else {
    series["current_milestone"] = MilestoneJson(
        table[std::max<std::int64_t>(1, record.milestoneIndex) - 1], record, facts, false);
  }
  return series;
}

EndpointReply CurrentMilestone(ServerContext& context, const EndpointRequest& request) {
  const std::string& playerId = request.player->playerId;
  const std::string today = Day(context.NowUnix());
  const Facts facts = ReadFacts(context, playerId, today);
  const auto milestones = Milestones(context.documents);
  const std::vector<MilestoneRow>& table = *milestones;
  platform::Json series;
  context.players.ChangeAchievements(playerId, [&](const Record& stored, const Counts&) {
    const Record record = Current(stored, today, facts);
    series = SeriesJson(table, record, facts);
    return std::optional<Change>(Change{record, {}});
  });
  return {200, {{"main_game_milestones", series}}};
}

EndpointReply CollectMilestone(ServerContext& context, const EndpointRequest& request) {
  const std::string& playerId = request.player->playerId;
  if (request.body.contains("season_id")) {
    return FailedReply({400, "this server runs no endgame season", {}});
  }
  const std::string today = Day(context.NowUnix());
  const Facts facts = ReadFacts(context, playerId, today);
  const auto milestones = Milestones(context.documents);
  const std::vector<MilestoneRow>& table = *milestones;
  enum class Outcome { Paid, NotMet, PastTheLast } outcome = Outcome::PastTheLast;
  platform::Json rewards = platform::Json::array();
  platform::Json series;
  context.players.ChangeAchievements(playerId, [&](const Record& stored, const Counts&) {
    Record record = Current(stored, today, facts);
    series = SeriesJson(table, record, facts);
    if (record.milestoneIndex < 1 ||
        record.milestoneIndex > static_cast<std::int64_t>(table.size())) {
      outcome = Outcome::PastTheLast;
      return std::optional<Change>();
    }
    const MilestoneRow& m = table[record.milestoneIndex - 1];
    if (!AllMet(m, record, facts)) {
      outcome = Outcome::NotMet;
      return std::optional<Change>(Change{record, {}});
    }
    outcome = Outcome::Paid;
    Change change;
    rewards = Grant(m.reward, change.counterDeltas);
    platform::Json done = ReadArray(record.milestonesDone);
    done.push_back(m.index);
    record.milestonesDone = done.dump();
    record.advancedStart = m.advancedStart;
    record.milestoneIndex += 1;
    record.milestoneBase = Base(ReadObject(record.counters), facts).dump();
    series = SeriesJson(table, record, facts);
    change.record = record;
    return std::optional<Change>(change);
  });
  if (outcome == Outcome::PastTheLast) return FailedReply({404, "no milestone left", {}});
  if (outcome == Outcome::NotMet) {
    // The device reads a refusal's body only under a success status: it then shows the
    // milestone and the collected list as the server holds them.
    platform::Json extra = {{"current_milestone", series["current_milestone"]}};
    EndpointReply refused =
        FailedReplyInBody({406, "the milestone's objectives are not met", extra});
    refused.body["milestone_indexes"] = series["milestone_indexes"];
    return refused;
  }
  platform::Json reply = Reply(context, playerId);
  reply["rewards"] = rewards;
  reply["main_game_milestones"] = series;
  return {200, reply};
}

// ---- the sync ----

// The tiers of a kind the server cannot count (hero levels, mana monsters, heroes unlocked, hero
// weapons) that play can climb in `seconds` since the first sync: their ladders grow about
// geometrically, so each tier takes about as long again as all before it (tier 1 at once, tier 2
// after a minute, tier 5 after 15, tier 10 after 8.5 hours).
long long TiersInTime(double seconds) {
  long long tiers = 0;
  while (tiers < 62 && 60.0 * (std::ldexp(1.0, static_cast<int>(tiers)) - 1) <= seconds) ++tiers;
  return tiers;
}

// The most gold collected, or hero damage a second, that play can have reached `seconds` after
// the first sync. Both grow by factors that slow as the stages climb, far faster than a ladder of
// counts: a scripted run reached 1e22 damage within 30 minutes, 1e45 within 83 and 1e60 within
// four and a half hours, gold alike. So they are bounded in orders of magnitude, 10 x the root
// of the minutes (1e10 after a minute, 1e60 after 36, 1e120 after 2.4 hours): half again the
// magnitudes that run had at any point.
double AmountInTime(double seconds) {
  const double minutes = std::max(0.0, seconds) / 60.0;
  return std::pow(10.0, std::min(300.0, 10.0 * std::sqrt(minutes)));
}

// The tiers of a type the server can check, as far as `bound` (the progress it knows) reaches.
long long TiersWithin(const Ladder& ladder, double bound) {
  long long tiers = 0;
  while (tiers < static_cast<long long>(ladder.requirement.size()) &&
         ladder.requirement[tiers] <= bound) {
    ++tiers;
  }
  return tiers;
}

}  // namespace

void AchievementServer::ApplySync(ServerContext& context, const PlayerRecord& player,
                                  const platform::Json& body, platform::Json& reply) {
  const std::string& playerId = player.playerId;
  const std::int64_t now = context.NowUnix();
  const std::string today = Day(now);
  const Facts facts = ReadFacts(context, playerId, today);
  const auto ladderTable = Ladders(context.documents);
  const std::map<std::string, Ladder>& ladders = *ladderTable;
  const auto milestones = Milestones(context.documents);
  const std::vector<MilestoneRow>& table = *milestones;
  const platform::Json achievements =
      body.contains("achievements") && body["achievements"].is_object() ? body["achievements"]
                                                                        : platform::Json::object();
  std::vector<std::string> complaints;
  platform::Json tiersShown;
  platform::Json series;
  std::int64_t loginDays = 0;
  std::string loginLast;
  context.players.ChangeAchievementsWhenMoving(playerId, [&](const Record& stored,
                                                             const Counts& counters) {
    complaints.clear();
    Record record = stored;
    // The device's lifetime counters, each raised no faster than the game allows: those the
    // stored text holds, and what this sync changes of them.
    const std::shared_ptr<const ParsedCounts> storedCounts = CountsOf(record.counters);
    std::vector<std::pair<std::string_view, double>> raised;  // in the order first raised
    auto raisedOf = [&](std::string_view name) {
      return std::find_if(raised.begin(), raised.end(),
                          [name](const auto& entry) { return entry.first == name; });
    };
    auto accepted = [&](std::string_view name) {
      auto found = raisedOf(name);
      return found != raised.end() ? found->second : At(storedCounts->whole, name);
    };
    auto accept = [&](std::string_view name, double count) {
      if (auto found = raisedOf(name); found != raised.end()) {
        found->second = count;
        return;
      }
      auto found = storedCounts->whole.find(name);
      if (found == storedCounts->whole.end() || found->second != count) {
        raised.emplace_back(name, count);
      }
    };
    const double stages = facts.stagesPlayed + kStageMargin;
    for (const DeviceCounter& c : kDeviceCounters) {
      if (achievements.empty()) break;
      const std::string key = std::string(c.name) + "progress";
      if (!achievements.contains(key)) continue;
      const std::optional<double> claimed =
          achievements[key].is_string()
              ? DecimalNumber::Parse(achievements[key].get<std::string>())
              : (achievements[key].is_number()
                     ? std::optional<double>(achievements[key].get<double>())
                     : std::nullopt);
      if (!claimed || !(*claimed >= 0)) continue;
      const double count = std::round(*claimed);
      const double was = accepted(c.name);
      const double limit = std::max(was, c.perStage * stages);
      if (count > limit) {
        complaints.push_back("reports " + std::string(c.name) + " " +
                             std::to_string(static_cast<long long>(count)) + "; at most " +
                             std::to_string(static_cast<long long>(limit)) + " could be reached");
      }
      accept(c.name, static_cast<double>(WholeCount(std::max(was, std::min(count, limit)))));
    }
    // The first sync starts the clock of the kinds the server cannot count.
    if (accepted("FirstSyncAt") <= 0) accept("FirstSyncAt", static_cast<double>(now));
    const double played = static_cast<double>(now) - accepted("FirstSyncAt");
    // The time of the counters moves with them: a sync that raised none writes nothing (and
    // writes out no text to find that).
    if (!raised.empty() || !storedCounts->stored) {
      platform::Json counts = platform::Json::object();
      for (const std::string& name : storedCounts->order) {
        counts[name] = static_cast<long long>(accepted(name));
      }
      for (const auto& [name, count] : raised) {
        counts[std::string(name)] = static_cast<long long>(count);
      }
      std::string counted = counts.dump();
      if (counted != record.counters) {
        record.counters = std::move(counted);
        record.countersAt = static_cast<double>(now);
      }
    }
    BringToDay(record, today, facts);

    // Tiers: a claimed tier stands only when the progress the server knows reaches it; a type
    // the server cannot check gains no more than play climbs in the time since the first sync,
    // however many tiers that is in one sync (the device syncs half-hourly, and collects every
    // tier its counter passed).
    long long diamonds = 0;
    for (const auto& [type, ladder] : ladders) {
      long long tier = 0;
      if (auto it = record.tiers.find(type); it != record.tiers.end()) tier = it->second;
      const std::string key = achievements.empty() ? std::string() : type + "tier";
      if (!key.empty() && achievements.contains(key)) {
        const std::optional<long long> claimed = DecimalNumber::Whole(achievements[key], 1e6);
        const long long want = std::min<long long>(
            claimed.value_or(0), static_cast<long long>(ladder.requirement.size()));
        if (want > tier) {
          std::optional<double> bound;
          if (type == "ReachStage") bound = facts.stage;
          if (type == "PrestigeCount") bound = facts.prestiges;
          if (type == "CollectRelics") bound = facts.relics;
          if (type == "OwnArtifacts") bound = facts.artifacts;
          if (type == "EquipmentCollected") bound = facts.equipment;
          if (type == "PetLevel") bound = facts.petLevels;
          if (type == "TotalSkillPoints") bound = facts.skillPoints;
          if (type == "Perk") bound = facts.perksUsed;
          if (type == "ChestTokens") bound = facts.chestTokens;
          if (type == "ParticipatedTournament") bound = facts.tournaments;
          for (const DeviceCounter& c : kDeviceCounters) {
            if (type == c.name) bound = accepted(c.name);
          }
          long long reach = bound ? TiersWithin(ladder, *bound) : TiersInTime(played);
          if (type == "CollectGold" || type == "HelperDPS") {
            reach = std::max(reach, TiersWithin(ladder, AmountInTime(played)));
          }
          const long long granted = std::max(tier, std::min(want, reach));
          if (granted < want) {
            complaints.push_back("claims " + type + " tier " + std::to_string(want) +
                                 "; the server allows " + std::to_string(granted));
          }
          tier = granted;
        }
      }
      record.tiers[type] = tier;
      for (long long t = 0; t < tier; ++t) diamonds += ladder.reward[t];
    }
    // What the reply shows of the record as decided, before it goes to the store.
    tiersShown = platform::Json::object();
    for (const auto& [type, tier] : record.tiers) tiersShown[type] = tier;
    loginDays = record.loginDays;
    loginLast = record.loginLast;
    series = SeriesJson(table, record, facts);
    Change change;
    change.record = std::move(record);
    auto at = counters.find("diamond_received_achievement");
    const double was = at == counters.end() ? 0 : at->second;
    change.counterDeltas["diamond_received_achievement"] = static_cast<double>(diamonds) - was;
    return std::optional<Change>(std::move(change));
  });
  for (const std::string& complaint : complaints) {
    platform::LogError(kLog, "player " + playerId + " " + complaint);
  }
  reply["achievement_tiers"] = std::move(tiersShown);
  reply["reward_num_days"] = std::max<std::int64_t>(1, loginDays);
  if (!loginLast.empty()) reply["reward_last_collect"] = loginLast;
  reply["main_game_milestones"] = std::move(series);
}

void AddAchievementEndpoints(EndpointTable& table, ServerContext& context);
SKYREND_ENDPOINT_GROUP(Achievements, AddAchievementEndpoints);

void AddAchievementEndpoints(EndpointTable& table, ServerContext& context) {
  SignedInPosts add(table, context);
  add("/rewards/daily_achievement/progress", DailyProgress);
  add("/rewards/daily_achievement", CollectDaily);
  add("/rewards/collect", CollectCalendar);
  add("/milestones/current", CurrentMilestone);
  add("/milestones/collect", CollectMilestone);
}
