// The artifacts' server side, for both collections ("artifact" bought with relics,
// "seasonal_artifact" with seasonal relics): the list, discoveries and enchantments (one at a
// time or, in a challenge tournament, as many as the relics buy), level upgrades, salvage,
// disenchantment, favourites and the seasonal purchase options. Every price comes from the
// game-data documents the server hands out; the balance is the server's own counters, never a
// figure of the request. 406: nothing left to obtain; 409: the balance does not cover it.
// Each request reads, checks and writes in one store transaction and changes the counters by
// relative amounts, so requests at once can neither spend the same relics twice nor write over
// each other's spends.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "data/InfoDocs.h"
#include "formulas/ArtifactFormulas.h"
#include "foundation/ZVDouble.h"
#include "localserver/events/ChallengeTournament.h"
#include "localserver/core/DecimalNumber.h"
#include "localserver/core/DocumentStore.h"
#include "localserver/core/EndpointGroups.h"
#include "localserver/economy/PlayerCurrencies.h"
#include "localserver/storage/PlayerStore.h"
#include "platform/core/Log.h"

namespace {

constexpr const char* kLog = "artifacts";

using Row = PlayerStore::ArtifactRow;

// One collection: its documents and its currency counters.
struct Collection {
  std::string path;         // "artifact" or "seasonal_artifact"
  std::string infoDoc;      // the artifact document
  std::string costDoc;      // the price list of the paid steps
  std::string receivedKey;  // the currency counters
  std::string spentKey;
  std::string salvageVar;  // seasonal: a flat fee
  bool seasonal = false;
};

const Collection kRegular{
    "artifact", "ArtifactInfo", "ArtifactCostInfo", "relics_received_server", "relics_spent",
    "",         false};
const Collection kSeasonal{"seasonal_artifact",
                           "EndgameSeasonArtifactInfo",
                           "EndgameSeasonArtifactCostInfo",
                           "seasonal_relics_received",
                           "seasonal_relics_spent",
                           "seasonArtifactSalvageCost",
                           true};

struct Entry {
  std::string id;
  int row = 0;
  double maxLevel = 0;
  double costCoef = 0;
  double costExpo = 0;
  int discoveryPool = 0;
  int enchantmentPool = 0;
  bool active = true;
};

struct Catalogue {
  std::vector<Entry> entries;  // document order
  std::vector<double> costs;   // price of paid step n at n - 1
  const Entry* Find(const std::string& id) const {
    for (const Entry& e : entries) {
      if (e.id == id) return &e;
    }
    return nullptr;
  }
};

Catalogue ParseCatalogue(const std::string* infoText, const std::string* costText,
                         const Collection& c) {
  Catalogue catalogue;
  if (infoText) {
    InfoDoc doc = InfoDocs::ParseInfoDoc(c.infoDoc, *infoText);
    std::set<std::string> seen;
    for (int row = 0; row < doc.GetRowCount(); ++row) {
      Entry e;
      if (!doc.TryGetCell(row, "ArtifactID", e.id, false) || e.id.empty() ||
          !seen.insert(e.id).second) {
        continue;
      }
      e.row = row;
      doc.TryGetCell(row, "MaxLevel", e.maxLevel, false);
      doc.TryGetCell(row, "CostCoef", e.costCoef, false);
      doc.TryGetCell(row, "CostExpo", e.costExpo, false);
      if (c.seasonal) {
        e.active = false;
        doc.TryGetCell(row, "IsActive", e.active, false);
      } else {
        doc.TryGetCell(row, "DiscoveryPool", e.discoveryPool, false);
        doc.TryGetCell(row, "EnchantmentPool", e.enchantmentPool, false);
      }
      catalogue.entries.push_back(e);
    }
  }
  if (costText) {
    InfoDoc doc = InfoDocs::ParseInfoDoc(c.costDoc, *costText);
    for (int row = 0; row < doc.GetRowCount(); ++row) {
      double cost = 0;
      if (!doc.TryGetCell(row, "RelicCost", cost, false) || !std::isfinite(cost) || cost < 0) break;
      catalogue.costs.push_back(cost);
    }
  }
  return catalogue;
}

// Read from both documents, and read again only when one of their texts changes.
std::shared_ptr<const Catalogue> ReadCatalogue(DocumentStore& documents, const Collection& c) {
  const std::string names[] = {c.infoDoc, c.costDoc};
  return documents.Derived<Catalogue>(names, [&](std::span<const DocumentStore::Text> texts) {
    return std::make_shared<const Catalogue>(ParseCatalogue(texts[0].get(), texts[1].get(), c));
  });
}

bool Owned(const Row& r) {
  return r.level > 0;
}
bool Disenchanted(const Row& r) {
  return !r.disenchantmentDate.empty();
}
bool Enchanted(const Row& r) {
  return r.enchantmentLevel > 0 && !Disenchanted(r);
}
// The paid steps an artifact holds while owned: its discovery, and its enchantment unless that
// was disenchanted. A salvage takes them all away and a buy-back brings them all back.
int StepsWhenOwned(const Row& r) {
  return 1 + (Enchanted(r) ? 1 : 0);
}

platform::Json EntryJson(const Row& r) {
  return {{"artifact_id", r.artifactId},
          {"level", r.level},
          {"relics_spent", r.relicsSpent},
          {"enchantment_level", r.enchantmentLevel},
          {"disenchantment_date",
           r.disenchantmentDate.empty() ? platform::Json() : platform::Json(r.disenchantmentDate)},
          {"is_favourite", r.favourite}};
}

// One player's collection as a request sees it inside its transaction, and what it changed.
struct Player {
  std::vector<Row> rows;
  std::map<std::string, double> counters;
  std::map<std::string, double> deltas;
  std::set<std::string> touched;

  Row* Find(const std::string& id) {
    for (Row& r : rows) {
      if (r.artifactId == id) return &r;
    }
    return nullptr;
  }
  int PaidSteps() const {
    int steps = 0;
    for (const Row& r : rows) steps += Owned(r) ? StepsWhenOwned(r) : 0;
    return steps;
  }
  double Balance(const Collection& c) { return counters[c.receivedKey] - counters[c.spentKey]; }
  // A counter moves by an amount; the store adds it to what it holds.
  void Add(const std::string& key, double amount) {
    counters[key] += amount;
    deltas[key] += amount;
  }
  void Touch(const Row& r) { touched.insert(r.artifactId); }
  PlayerStore::ArtifactChange Change() const {
    PlayerStore::ArtifactChange change;
    for (const Row& r : rows) {
      if (touched.count(r.artifactId)) change.rows.push_back(r);
    }
    change.counterDeltas = deltas;
    return change;
  }
};

// Runs `step` on the player's collection in one store transaction and writes what it changed; a
// refusal (the step's error) writes nothing.
template <typename Step>
std::optional<ErrorReply> Transact(ServerContext& context, const std::string& playerId,
                                   const Collection& c, Step&& step) {
  std::optional<ErrorReply> refusal;
  context.players.ChangeArtifacts(
      playerId, c.path,
      [&](const std::vector<Row>& rows, const std::map<std::string, double>& counters)
          -> std::optional<PlayerStore::ArtifactChange> {
        Player player{rows, counters, {}, {}};
        refusal = step(player);
        if (refusal) return std::nullopt;
        return player.Change();
      });
  return refusal;
}

std::optional<std::string> ArtifactIdField(const platform::Json& body) {
  if (!body.is_object() || !body.contains("artifact_id") || !body["artifact_id"].is_string()) {
    return std::nullopt;
  }
  return body["artifact_id"].get<std::string>();
}

EndpointReply WithCounters(ServerContext& context, const std::string& playerId,
                           platform::Json reply) {
  platform::Json counters = PlayerCurrencies::CounterJson(context, playerId);
  for (auto& [key, value] : counters.items()) reply[key] = value;
  return {200, reply};
}

// The artifacts a random discovery can give: not discovered yet, in a pool (seasonal: active),
// and in the lowest pool that still has one.
std::vector<const Entry*> DiscoveryCandidates(const Catalogue& catalogue, Player& player,
                                              const Collection& c) {
  std::vector<const Entry*> open;
  for (const Entry& e : catalogue.entries) {
    if (player.Find(e.id) || !e.active || e.discoveryPool < 0) continue;
    open.push_back(&e);
  }
  if (open.empty() || c.seasonal) return open;
  int lowest = open.front()->discoveryPool;
  for (const Entry* e : open) lowest = std::min(lowest, e->discoveryPool);
  std::vector<const Entry*> out;
  for (const Entry* e : open) {
    if (e->discoveryPool == lowest) out.push_back(e);
  }
  return out;
}

std::vector<Row*> EnchantCandidates(const Catalogue& catalogue, Player& player) {
  std::vector<std::pair<const Entry*, Row*>> open;
  for (const Entry& e : catalogue.entries) {
    Row* r = player.Find(e.id);
    if (!r || !Owned(*r) || r->enchantmentLevel > 0 || Disenchanted(*r) || e.enchantmentPool < 0) {
      continue;
    }
    open.emplace_back(&e, r);
  }
  std::vector<Row*> out;
  if (open.empty()) return out;
  int lowest = open.front().first->enchantmentPool;
  for (const auto& [e, r] : open) lowest = std::min(lowest, e->enchantmentPool);
  for (const auto& [e, r] : open) {
    if (e->enchantmentPool == lowest) out.push_back(r);
  }
  return out;
}

template <typename T>
T* Pick(ServerRandom& random, const std::vector<T*>& from) {
  return from[random.Below(from.size())];
}

// The price of the next `count` paid steps; none when the price list runs out before them.
std::optional<double> NextStepsPrice(const Catalogue& catalogue, const Player& player,
                                     int count = 1) {
  const size_t first = static_cast<size_t>(player.PaidSteps());
  if (first + static_cast<size_t>(count) > catalogue.costs.size()) return std::nullopt;
  double price = 0;
  for (size_t i = first; i < first + static_cast<size_t>(count); ++i) price += catalogue.costs[i];
  return price;
}

// What the last `count` paid steps cost: the steps a salvage or disenchantment takes back, as
// their buying back will charge them again. Steps beyond a price list that has since shrunk have
// no known price and give nothing back.
double LastStepsPrice(const Catalogue& catalogue, const Player& player, int count) {
  const int taken = player.PaidSteps();
  double price = 0;
  for (int step = taken - count; step < taken; ++step) {
    if (step >= 0 && static_cast<size_t>(step) < catalogue.costs.size()) {
      price += catalogue.costs[static_cast<size_t>(step)];
    } else {
      platform::LogError(kLog, "no price for paid step " + std::to_string(step + 1));
    }
  }
  return price;
}

int64_t NextOrder(const Player& player) {
  int64_t order = 0;
  for (const Row& r : player.rows) order = std::max(order, r.discoveredOrder);
  return order + 1;
}

// One discovery (random, or a chosen one bought back) or enchantment: the row it changed, or the
// refusal.
struct StepResult {
  std::optional<ErrorReply> error;
  Row row;
};

StepResult Discover(ServerRandom& random, const Catalogue& catalogue, Player& player,
                    const Collection& c, const std::optional<std::string>& chosen) {
  Row* target = nullptr;
  Row fresh;
  if (chosen) {
    const Entry* entry = catalogue.Find(*chosen);
    if (!entry) return {ErrorReply{404, "unknown artifact " + *chosen, {}}, {}};
    target = player.Find(*chosen);
    // A regular artifact is chosen only to buy a salvaged one back; a seasonal one may also be
    // an active one not discovered yet (one of the purchase options).
    if (target && Owned(*target)) return {ErrorReply{406, "artifact already owned", {}}, {}};
    if (!target && !(c.seasonal && entry->active)) {
      return {ErrorReply{406, "artifact cannot be bought", {}}, {}};
    }
  } else {
    std::vector<const Entry*> open = DiscoveryCandidates(catalogue, player, c);
    if (open.empty()) return {ErrorReply{406, "no artifacts left to discover", {}}, {}};
    fresh.artifactId = Pick(random, open)->id;
  }
  // A salvaged artifact comes back with the enchantment it kept, so it costs as many steps.
  std::optional<double> price =
      NextStepsPrice(catalogue, player, target ? StepsWhenOwned(*target) : 1);
  if (!price) return {ErrorReply{406, "no artifacts left to discover", {}}, {}};
  if (player.Balance(c) < *price) return {ErrorReply{409, "not enough relics", {}}, {}};
  player.Add(c.spentKey, *price);
  if (!target) {
    fresh.artifactId = chosen.value_or(fresh.artifactId);
    fresh.discoveredOrder = NextOrder(player);
    player.rows.push_back(fresh);
    target = &player.rows.back();
  }
  target->level = 1;
  target->relicsSpent = 0;
  target->favourite = false;
  player.Touch(*target);
  return {std::nullopt, *target};
}

StepResult Enchant(ServerRandom& random, const Catalogue& catalogue, Player& player,
                   const Collection& c, const std::optional<std::string>& chosen) {
  Row* target = nullptr;
  if (chosen) {
    target = player.Find(*chosen);
    if (!target || !Owned(*target) || !Disenchanted(*target)) {
      return {ErrorReply{406, "artifact cannot be enchanted again", {}}, {}};
    }
  } else {
    std::vector<Row*> open = EnchantCandidates(catalogue, player);
    if (open.empty()) return {ErrorReply{406, "no artifacts left to enchant", {}}, {}};
    target = Pick(random, open);
  }
  std::optional<double> price = NextStepsPrice(catalogue, player);
  if (!price) return {ErrorReply{406, "no artifacts left to enchant", {}}, {}};
  if (player.Balance(c) < *price) return {ErrorReply{409, "not enough relics", {}}, {}};
  player.Add(c.spentKey, *price);
  target->enchantmentLevel = std::max(1.0, target->enchantmentLevel);
  target->disenchantmentDate.clear();
  player.Touch(*target);
  return {std::nullopt, *target};
}

EndpointReply List(ServerContext& context, const EndpointRequest& request, const Collection& c) {
  platform::Json list = platform::Json::array();
  for (const Row& r : context.players.Artifacts(request.player->playerId, c.path)) {
    list.push_back(EntryJson(r));
  }
  return {200, {{"artifact_list", list}}};
}

EndpointReply Single(ServerContext& context, const EndpointRequest& request, const Collection& c,
                     bool enchant) {
  const std::string& playerId = request.player->playerId;
  std::optional<std::string> chosen = ArtifactIdField(request.body);
  if (request.body.contains("artifact_id") && !chosen) {
    return FailedReply({400, "artifact_id must be a text", {}});
  }
  const auto held = ReadCatalogue(context.documents, c);
  const Catalogue& catalogue = *held;
  Row changed;
  std::optional<ErrorReply> refusal = Transact(context, playerId, c, [&](Player& player) {
    StepResult result = enchant ? Enchant(context.random, catalogue, player, c, chosen)
                                : Discover(context.random, catalogue, player, c, chosen);
    changed = result.row;
    return result.error;
  });
  if (refusal) return FailedReply(*refusal);
  return WithCounters(context, playerId, {{"artifact", EntryJson(changed)}});
}

EndpointReply Bulk(ServerContext& context, const EndpointRequest& request, const Collection& c,
                   bool enchant) {
  const std::string& playerId = request.player->playerId;
  const auto held = ReadCatalogue(context.documents, c);
  const Catalogue& catalogue = *held;
  std::map<std::string, Row> changed;
  std::optional<ErrorReply> refusal = Transact(context, playerId, c, [&](Player& player) {
    changed.clear();  // the store may run the transaction again after a conflict
    while (true) {
      StepResult result = enchant ? Enchant(context.random, catalogue, player, c, std::nullopt)
                                  : Discover(context.random, catalogue, player, c, std::nullopt);
      if (result.error) return changed.empty() ? result.error : std::nullopt;
      changed[result.row.artifactId] = result.row;
    }
  });
  if (refusal) return FailedReply(*refusal);
  platform::Json list = platform::Json::array();
  for (const auto& [id, row] : changed) list.push_back(EntryJson(row));
  return WithCounters(context, playerId, {{"artifacts", list}});
}

// A level count from the upgrade body: a whole number of at least 1, as text or a number.
std::optional<double> LevelCount(const platform::Json& value) {
  double n = 0;
  if (value.is_number()) {
    n = value.get<double>();
  } else if (value.is_string()) {
    std::optional<double> parsed = DecimalNumber::Parse(value.get_ref<const std::string&>());
    if (!parsed) return std::nullopt;
    n = *parsed;
  } else {
    return std::nullopt;
  }
  if (!std::isfinite(n) || n < 1 || n != std::floor(n) || n > 1e15) return std::nullopt;
  return n;
}

EndpointReply Upgrade(ServerContext& context, const EndpointRequest& request, const Collection& c) {
  const std::string& playerId = request.player->playerId;
  const platform::Json& body = request.body;
  if (!body.contains("artifact_upgrades") || !body["artifact_upgrades"].is_object() ||
      body["artifact_upgrades"].empty()) {
    return FailedReply({400, "artifact_upgrades must map artifact ids to level counts", {}});
  }
  const auto held = ReadCatalogue(context.documents, c);
  const Catalogue& catalogue = *held;
  std::vector<Row> rows;
  std::optional<ErrorReply> refusal =
      Transact(context, playerId, c, [&](Player& player) -> std::optional<ErrorReply> {
        rows.clear();  // the store may run the transaction again after a conflict
        double total = 0;
        for (const auto& [id, value] : body["artifact_upgrades"].items()) {
          std::optional<double> levels = LevelCount(value);
          if (!levels) return ErrorReply{400, "bad level count for " + id, {}};
          const Entry* entry = catalogue.Find(id);
          Row* row = player.Find(id);
          if (!entry || !row || !Owned(*row)) return ErrorReply{406, id + " is not owned", {}};
          double n = *levels;
          if (entry->maxLevel > 0) n = std::min(n, entry->maxLevel - row->level);
          if (n < 1) return ErrorReply{406, id + " is at its highest level", {}};
          const ZVDouble price =
              c.seasonal
                  ? ArtifactFormulas::SeasonalUpgradeCost(ZVDouble(row->level), ZVDouble(n),
                                                          entry->costCoef, entry->costExpo)
                  : ArtifactFormulas::RegularUpgradeCost(ZVDouble(row->level), ZVDouble(n),
                                                         entry->costCoef, entry->costExpo);
          const double cost = static_cast<double>(price);
          if (!std::isfinite(cost) || cost < 0) return ErrorReply{400, "no price for " + id, {}};
          row->level += n;
          row->relicsSpent += cost;
          total += cost;
          player.Touch(*row);
          rows.push_back(*row);
        }
        // The batch is one spend: all of it or none.
        if (player.Balance(c) < total) return ErrorReply{409, "not enough relics", {}};
        player.Add(c.spentKey, total);
        return std::nullopt;
      });
  if (refusal) return FailedReply(*refusal);
  platform::Json list = platform::Json::array();
  for (const Row& r : rows) list.push_back(EntryJson(r));
  return WithCounters(context, playerId, {{"artifact_upgrades", list}});
}

// The diamond fee of a salvage or disenchantment, read from the server variables before the
// transaction; the regular fee grows with the discoveries made.
struct SalvageFee {
  bool flat = false;
  double flatFee = 2000, costBase = 1.31, baseScale = 10, powerBase = 2.93, logBase = 8;
  int minimum = 43, maximum = 2000;

  static SalvageFee Read(DocumentStore& d, const Collection& c) {
    using PlayerCurrencies::ServerVar;
    SalvageFee fee;
    fee.flat = c.seasonal;
    if (c.seasonal) {
      fee.flatFee = ServerVar(d, c.salvageVar, fee.flatFee);
      return fee;
    }
    fee.costBase = ServerVar(d, "artifactCostBase", fee.costBase);
    fee.baseScale = ServerVar(d, "artifactSalvageCostBaseScale", fee.baseScale);
    fee.powerBase = ServerVar(d, "artifactSalvagePowerBase", fee.powerBase);
    fee.logBase = ServerVar(d, "artifactSalvageLogBase", fee.logBase);
    fee.minimum = static_cast<int>(ServerVar(d, "minimumSalvageCost", fee.minimum));
    fee.maximum = static_cast<int>(ServerVar(d, "maximumSalvageCost", fee.maximum));
    return fee;
  }
  int For(int discoveries) const {
    if (flat) return static_cast<int>(flatFee);
    return ArtifactFormulas::SalvageCost(discoveries, costBase, baseScale, powerBase, logBase,
                                         minimum, maximum);
  }
};

double DiamondsHeld(std::map<std::string, double>& k) {
  return k["diamond_received_server"] + k["diamond_received_local"] +
         k["diamond_received_achievement"] + k["diamond_received_fairy"] -
         k["diamond_spent_server"] - k["diamond_spent_local"];
}

// A salvage gives back what was paid for everything it takes: the paid steps the artifact held
// (its enchantment too) and its levels. A disenchantment takes, and gives back, the enchantment's
// step only.
EndpointReply SalvageOrDisenchant(ServerContext& context, const EndpointRequest& request,
                                  const Collection& c, bool salvage) {
  const std::string& playerId = request.player->playerId;
  std::optional<std::string> id = ArtifactIdField(request.body);
  if (!id) return FailedReply({400, "artifact_id is required", {}});
  PlayerCurrencies::ApplyClientDiamondCounters(context, *request.player, request.body);
  const auto held = ReadCatalogue(context.documents, c);
  const Catalogue& catalogue = *held;
  const SalvageFee fee = SalvageFee::Read(context.documents, c);
  Row changed;
  std::optional<ErrorReply> refusal =
      Transact(context, playerId, c, [&](Player& player) -> std::optional<ErrorReply> {
        Row* row = player.Find(*id);
        if (!row || !Owned(*row) || (!salvage && !Enchanted(*row))) {
          return ErrorReply{406, *id + (salvage ? " is not owned" : " is not enchanted"), {}};
        }
        const int price = fee.For(static_cast<int>(player.rows.size()));
        if (DiamondsHeld(player.counters) < price) {
          return ErrorReply{409, "not enough diamonds", {}};
        }
        double refund = LastStepsPrice(catalogue, player, salvage ? StepsWhenOwned(*row) : 1);
        if (salvage) refund += row->relicsSpent;
        // Never more than was spent: a price list raised since the purchase would mint relics.
        refund = std::min(refund, std::max(0.0, player.counters[c.spentKey]));
        player.Add("diamond_spent_server", price);
        player.Add(c.spentKey, -refund);
        if (salvage) {
          row->level = 0;
          row->relicsSpent = 0;
          row->favourite = false;
        } else {
          row->disenchantmentDate = context.NowText();
        }
        player.Touch(*row);
        changed = *row;
        return std::nullopt;
      });
  if (refusal) return FailedReply(*refusal);
  return WithCounters(context, playerId, {{"artifact", EntryJson(changed)}});
}

EndpointReply Favourite(ServerContext& context, const EndpointRequest& request,
                        const Collection& c) {
  const std::string& playerId = request.player->playerId;
  std::optional<std::string> id = ArtifactIdField(request.body);
  if (!id) return FailedReply({400, "artifact_id is required", {}});
  // The wanted state; a request without one flips the stored flag.
  std::optional<bool> wanted;
  if (request.body.contains("is_favourite")) {
    if (!request.body["is_favourite"].is_boolean()) {
      return FailedReply({400, "is_favourite must be true or false", {}});
    }
    wanted = request.body["is_favourite"].get<bool>();
  }
  Row changed;
  std::optional<ErrorReply> refusal =
      Transact(context, playerId, c, [&](Player& player) -> std::optional<ErrorReply> {
        Row* row = player.Find(*id);
        if (!row || !Owned(*row)) return ErrorReply{404, *id + " is not owned", {}};
        row->favourite = wanted.value_or(!row->favourite);
        player.Touch(*row);
        changed = *row;
        return std::nullopt;
      });
  if (refusal) return FailedReply(*refusal);
  return {200, {{"artifact", EntryJson(changed)}}};
}

EndpointReply PurchaseOptions(ServerContext& context, const EndpointRequest& request,
                              const Collection& c) {
  const auto held = ReadCatalogue(context.documents, c);
  const Catalogue& catalogue = *held;
  Player player{context.players.Artifacts(request.player->playerId, c.path), {}, {}, {}};
  std::vector<const Entry*> open = DiscoveryCandidates(catalogue, player, c);
  context.random.Shuffle(open);
  platform::Json options = platform::Json::array();
  for (size_t i = 0; i < open.size() && i < 3; ++i) options.push_back(open[i]->id);
  return {200, {{"options", options}}};
}

void AddCollection(EndpointTable& table, ServerContext& context, const Collection& c) {
  const std::string base = "/" + c.path;
  const std::string challenge = "/challenge_tournament/" + c.path;
  auto add = [&](const std::string& path, auto handler) {
    table.Add("POST", path, AuthPolicy::Required,
              [&context, &c, handler](const EndpointRequest& r) { return handler(context, r, c); });
  };
  add(base + "/list", List);
  add(base + "/purchase", [](ServerContext& x, const EndpointRequest& r, const Collection& k) {
    return Single(x, r, k, false);
  });
  add(base + "/enchant", [](ServerContext& x, const EndpointRequest& r, const Collection& k) {
    return Single(x, r, k, true);
  });
  add(challenge + "/bulk_purchase", [](ServerContext& x, const EndpointRequest& r,
                                       const Collection& k) { return Bulk(x, r, k, false); });
  add(challenge + "/bulk_enchant", [](ServerContext& x, const EndpointRequest& r,
                                      const Collection& k) { return Bulk(x, r, k, true); });
  add(base + "/upgrade", Upgrade);
  for (bool salvage : {true, false}) {
    const std::string action = salvage ? "/salvage" : "/disenchant";
    add(base + action, [salvage](ServerContext& x, const EndpointRequest& r, const Collection& k) {
      return SalvageOrDisenchant(x, r, k, salvage);
    });
    // The same fees and rules, for a player in a tournament only; refused before anything moves.
    add(challenge + action,
        [salvage](ServerContext& x, const EndpointRequest& r, const Collection& k) {
          if (!InChallengeTournament(*r.player)) {
            return FailedReply({403, "not in a challenge tournament", {}});
          }
          return SalvageOrDisenchant(x, r, k, salvage);
        });
  }
  add(base + "/favourite", Favourite);
  add(base + "/purchase_options", PurchaseOptions);
}

}  // namespace

void AddArtifactEndpoints(EndpointTable& table, ServerContext& context);
SKYREND_ENDPOINT_GROUP(Artifacts, AddArtifactEndpoints);

void AddArtifactEndpoints(EndpointTable& table, ServerContext& context) {
  AddCollection(table, context, kRegular);
  AddCollection(table, context, kSeasonal);
}
