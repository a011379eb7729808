/*
 * Reads tuning values from documents and applies them to a player's currency counters, which live
 * in the player store rather than here. Each variable lookup goes through one parser of
 * "ServerVarsInfo", so the first-row rule and the handling of unreadable numbers are the same
 * everywhere. Client input passes through WholeField, is cut to a limit worked out from those
 * variables or from the stored counters, and reaches the store as a decision the store calls with
 * its current values. Replies are built by reading the counters back, so a collection must be
 * recorded before its reply is made.
 */
#include "localserver/economy/PlayerCurrencies.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <iterator>
#include <set>
#include <sstream>
#include <vector>

#include "data/InfoDocs.h"
#include "localserver/core/DecimalNumber.h"
#include "localserver/core/DocumentStore.h"
#include "localserver/storage/PlayerRecord.h"
#include "localserver/storage/PlayerStore.h"
#include "localserver/storage/PlayerStoreCounters.h"
#include "localserver/core/ServerContext.h"
#include "platform/core/Log.h"

namespace PlayerCurrencies {

// The closing nullptr ends the loop in CounterJson, so new keys go before it. A key containing
// "relics" is sent there as a floating-point number, any other as an integer.
const char* const kCounterKeys[] = {
    "diamond_received_server", "diamond_spent_server", "diamond_received_local",
    "diamond_spent_local", "diamond_received_achievement", "diamond_received_fairy",
    "relics_received_server", "relics_spent", "seasonal_relics_received", "seasonal_relics_spent",
    "skill_points_received", "skill_points_spent", "max_skill_point_stage",
    "equipment_shards_received", "equipment_shards_spent", "raid_wildcards_received",
    "raid_wildcards_spent", "chest_tokens", "research_points_received", "research_points_spent",
    "research_points_card_level_spent", "gorak_points", nullptr};

namespace {

constexpr const char* kLog = "currencies";


// Whole days since the "MM/dd/yyyy HH:mm:ss" registration time; 0 when it does not read.
long long DaysSince(const std::string& createdAt, std::chrono::system_clock::time_point now) {
  std::tm when{};
  // The month comes first, and all six numbers must be read for the time to count.
  if (std::sscanf(createdAt.c_str(), "%d/%d/%d %d:%d:%d", &when.tm_mon, &when.tm_mday,
                  &when.tm_year, &when.tm_hour, &when.tm_min, &when.tm_sec) != 6) {
    return 0;
  }
  // std::tm counts months from 0 and years from 1900: 03/05/2024 becomes month 2, year 124.
  when.tm_mon -= 1;
  when.tm_year -= 1900;
  // timegm takes the fields as UTC, so the machine's time zone does not shift the day count.
  const std::time_t created = timegm(&when);
  const std::time_t current = std::chrono::system_clock::to_time_t(now);
  // The division drops a part day: 47 hours give 1. A registration time ahead of the clock gives 0
  // instead of shrinking the allowance.
  return std::max<long long>(0, (current - created) / 86400);
}

}  // namespace

// An absent field and one that does not read both give none, so a caller treats a malformed value
// as not sent.
std::optional<long long> WholeField(const platform::Json& body, const char* key) {
  if (!body.is_object() || !body.contains(key)) return std::nullopt;
  return DecimalNumber::Whole(body[key], 2e9);
}

namespace {

// The first value of each key's first row, as written and as a number.
struct VarValue {
  // Kept even when the number does not parse: ServerVarText returns it as it is, and the numeric
  // lookups can tell a bad value from a missing key.
  std::string text;
  std::optional<double> number;
};
using VarTable = std::map<std::string, VarValue, std::less<>>;

// May return null when there is no table to read, which each caller checks. Bad numbers are kept
// here without a log line; they are reported when somebody asks for the key.
std::shared_ptr<const VarTable> ReadVars(DocumentStore& documents) {
  return documents.Parsed<VarTable>("ServerVarsInfo", [](const std::string& text) {
    VarTable table;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
      const size_t comma = line.find(',');
      if (comma == std::string::npos) continue;
      std::string key = line.substr(0, comma);
      if (table.contains(key)) continue;  // the first row of a key counts
      const std::string rest = line.substr(comma + 1);
      // With no second comma, find gives npos and substr takes the whole rest: both "key,5" and
      // "key,5,note" give "5".
      std::string first = rest.substr(0, rest.find(','));
      // Parsed before the next line moves the text out of `first`.
      std::optional<double> number = DecimalNumber::Parse(first);
      table.emplace(std::move(key), VarValue{std::move(first), number});
    }
    return table;
  });
}

}  // namespace

std::map<std::string, double> ServerVars(DocumentStore& documents,
                                        const std::map<std::string, double>& fallbacks) {
  // Starting from the fallbacks means every requested key is in the result, whatever the document
  // holds.
  std::map<std::string, double> values = fallbacks;
  const std::shared_ptr<const VarTable> table = ReadVars(documents);
  if (!table) return values;
  for (auto& [key, value] : values) {
    auto found = table->find(key);
    if (found == table->end()) continue;
    if (found->second.number) {
      value = *found->second.number;
    } else {
      platform::LogError(kLog, "ServerVarsInfo: " + key + " does not read as a number");
    }
  }
  return values;
}

// A row such as "key," gives an empty string, not none; none means the table or the key is absent.
std::optional<std::string> ServerVarText(DocumentStore& documents, const std::string& key) {
  const std::shared_ptr<const VarTable> table = ReadVars(documents);
  if (!table) return std::nullopt;
  auto found = table->find(key);
  if (found == table->end()) return std::nullopt;
  return found->second.text;
}

// A missing table or key falls back silently, while a value that is present but unreadable also
// leaves an error in the log.
double ServerVar(DocumentStore& documents, const std::string& key, double fallback) {
  const std::shared_ptr<const VarTable> table = ReadVars(documents);
  if (!table) return fallback;
  auto found = table->find(key);
  if (found == table->end()) return fallback;
  if (found->second.number) return *found->second.number;
  platform::LogError(kLog, "ServerVarsInfo: " + key + " does not read as a number");
  return fallback;
}

// A Reward cell lists one amount per tier, so "40,60" adds 100 for its type. Without the document
// the total is 0.
double AchievementDiamondTotal(DocumentStore& documents) {
  std::optional<std::string> text = documents.Read("AchievementInfo");
  if (!text) return 0;
  const InfoDoc doc = InfoDocs::ParseInfoDoc("AchievementInfo", *text);
  std::map<std::string, double> byType;
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    const std::string type = doc.GetCellString(row, "Type", false);
    if (type.empty()) continue;
    double total = 0;
    std::istringstream rewards(doc.GetCellString(row, "Reward", false));
    std::string element;
    while (std::getline(rewards, element, ',')) {
      const size_t first = element.find_first_not_of(" \t");
      const size_t last = element.find_last_not_of(" \t\r");
      // A blank element must be skipped before the substr below, which would throw for a start of
      // npos.
      if (first == std::string::npos) continue;
      // An element that does not read pays nothing, as on the client.
      if (std::optional<double> reward = DecimalNumber::Parse(
              std::string_view(element).substr(first, last - first + 1))) {
        // A negative reward counts as 0, so it cannot reduce what the other tiers pay.
        total += std::max(0.0, *reward);
      }
    }
    byType[type] = total;  // a later row of a type replaces an earlier one
  }
  double total = 0;
  for (const auto& [type, diamonds] : byType) total += diamonds;
  return total;
}

void ApplyClientDiamondCounters(ServerContext& context, const PlayerRecord& player,
                                const platform::Json& body) {
  const std::optional<long long> local = WholeField(body, "diamond_received_local");
  const std::optional<long long> spent = WholeField(body, "diamond_spent_local");
  // The achievement diamonds are never the device's number: the sync sets them to what the
  // tiers the server accepted pay (AchievementServer).
  if (!local && !spent) return;
  // With the fallback values, an account 10 days old may have received 50 + 5 * 10 = 100 local
  // diamonds in all.
  const double allowance =
      ServerVar(context.documents, "localDiamondRewardBase", 50) +
      ServerVar(context.documents, "localDiamondRewardInc", 5) *
          static_cast<double>(DaysSince(player.createdAt, context.now()));

  // Worked out from the counters as they stand inside the transaction that changes them: a perk
  // or salvage paid meanwhile is either seen here or waits, so the room for the local spend
  // cannot be taken twice.
  std::vector<std::string> complaints;
  context.players.ChangeCurrencies(
      player.playerId, [&](const std::map<std::string, double>& stored) {
        complaints.clear();  // the store may run the transaction again after a conflict
        auto at = [&stored](const char* key) {
          auto it = stored.find(key);
          return it == stored.end() ? 0.0 : it->second;
        };
        std::map<std::string, double> deltas;
        // A working copy, so local diamonds accepted in this request already count towards the
        // room for its spend. Indexing a missing key below adds a zero to this copy only.
        std::map<std::string, double> after = stored;
        if (local) {
          const double claimed = static_cast<double>(*local);
          if (claimed > allowance) {
            complaints.push_back("claims " + std::to_string(*local) +
                                 " local diamonds; allowance is " +
                                 std::to_string(static_cast<long long>(allowance)));
          }
          const double accepted = std::min(claimed, allowance);
          // The device sends running totals, not increments. With 30 stored, an accepted 50
          // returns a delta of 20, while an accepted 20 changes nothing, so the counter never goes
          // down here.
          if (accepted > at("diamond_received_local")) {
            deltas["diamond_received_local"] = accepted - at("diamond_received_local");
            after["diamond_received_local"] = accepted;
          }
        }
        // A local spend is accepted only as far as the diamonds received cover it with what the
        // server spent.
        if (spent) {
          const double received = after["diamond_received_server"] + after["diamond_received_local"] +
                                  after["diamond_received_achievement"] +
                                  after["diamond_received_fairy"];
          // Received 140 with 20 spent by the server leaves room for 120 in all, so a reported
          // 5000 is taken as 120. The stored local spend is not subtracted, because the claim is
          // itself a total that includes it.
          const double room = std::max(0.0, received - after["diamond_spent_server"]);
          const double claimed = static_cast<double>(*spent);
          if (claimed > room) {
            complaints.push_back("reports " + std::to_string(*spent) +
                                 " local diamonds spent; only " +
                                 std::to_string(static_cast<long long>(room)) + " were granted");
          }
          const double accepted = std::min(claimed, room);
          if (accepted > at("diamond_spent_local")) {
            deltas["diamond_spent_local"] = accepted - at("diamond_spent_local");
          }
        }
        return deltas;
      });
  // Logged after the transaction, so a rerun does not repeat the messages.
  for (const std::string& complaint : complaints) {
    platform::LogError(kLog, "player " + player.playerId + " " + complaint);
  }
}

platform::Json CounterJson(ServerContext& context, const std::string& playerId) {
  const std::map<std::string, double> counters = context.players.Currencies(playerId);
  auto counter = [&counters](const std::string& key) {
    return PlayerStoreCounters::In(counters, key);
  };
  platform::Json reply = platform::Json::object();
  // Room for every key at once: a growing object copies its parts whole.
  reply.get_ref<platform::Json::object_t&>().reserve(std::size(kCounterKeys) + 2);
  std::string name;
  for (const char* const* key = kCounterKeys; *key; ++key) {
    name = *key;
    const double value = counter(name);
    // Relic amounts can pass the range of long long (5e20, for instance), where the cast below
    // would be undefined. The other counters lose any fraction: 12.9 is sent as 12.
    const bool relic = name.find("relics") != std::string::npos;
    if (relic) {
      reply[name] = value;
    } else {
      reply[name] = static_cast<long long>(value);
    }
  }
  // Derived for the reply from the two running totals, and held at 0 should the spent one be
  // larger.
  reply["relics"] = std::max(0.0, counter("relics_received_server") - counter("relics_spent"));
  reply["seasonal_relics"] =
      std::max(0.0, counter("seasonal_relics_received") - counter("seasonal_relics_spent"));
  return reply;
}

platform::Json CollectSkillPoints(ServerContext& context, const std::string& playerId,
                                  long long stage) {
  const long long min =
      static_cast<long long>(ServerVar(context.documents, "skillPointsStageMin", 51));
  // At least 1, since the threshold count divides by it; a document value of 0 or 0.5 would
  // otherwise become a zero divisor.
  const long long step = std::max(
      1LL, static_cast<long long>(ServerVar(context.documents, "skillPointsStageDelta", 500)));
  const long long cap =
      static_cast<long long>(ServerVar(context.documents, "skillPointsPrestigeMax", 200000));
  // Only stages of the run the server believes pay.
  const long long believed = context.players.Prestige(playerId).maxReportedStage;
  // A stage too high is logged but not refused: the collection goes on with the believed stage.
  if (stage > believed) {
    platform::LogWarning(kLog, "player " + playerId + " collects skill points for stage " +
                                   std::to_string(stage) + "; the run is believed at " +
                                   std::to_string(believed));
  }
  const long long reached = std::min({stage, believed, cap});
  // Thresholds at min, min + step, ...: how many lie at or below a stage.
  auto thresholdsUpTo = [min, step](long long s) { return s < min ? 0 : (s - min) / step + 1; };
  // Pays the difference between two threshold counts. With min 51 and step 500, going from 51 to
  // 551 gives 2 - 1 = 1 point; a repeat at 551 gives 0, and a drop to 300 would give -1, which is
  // held at 0.
  context.players.CollectSkillPoints(playerId, reached, [&](int64_t last, int64_t to) {
    return std::max<int64_t>(0, thresholdsUpTo(to) - thresholdsUpTo(last));
  });
  return CounterJson(context, playerId);
}

}  // namespace PlayerCurrencies
