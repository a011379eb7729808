// The artifacts' server side, for both collections ("artifact" bought with relics,
// "seasonal_artifact" with seasonal relics): the list, discoveries and enchantments (one at a
// time or, in a challenge tournament, as many as the relics buy), level upgrades, salvage,
// disenchantment, favourites and the seasonal purchase options. Every price comes from the
// game-data documents the server hands out; the balance is the server's own counters, never a
// figure of the request. 406: nothing left to obtain; 409: the balance does not cover it.
#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <set>

#include "artifacts/ArtifactFormulas.h"
#include "data/InfoDocs.h"
#include "foundation/ZVDouble.h"
#include "localserver/DecimalNumber.h"
#include "localserver/DocumentStore.h"
#include "localserver/EndpointGroups.h"
#include "localserver/PlayerCurrencies.h"
#include "localserver/PlayerStore.h"

namespace {

using Row = PlayerStore::ArtifactRow;

// One collection: its documents and its currency counters.
struct Collection {
  // Also the middle part of the routes and the key under which the store keeps the rows.
  std::string path;         // "artifact" or "seasonal_artifact"
  std::string infoDoc;      // the artifact document
  std::string costDoc;      // the price list of the paid steps
  // The balance is the received counter minus the spent one; spending raises the second and never
  // lowers the first.
  std::string receivedKey;  // the currency counters
  std::string spentKey;
  // Empty for the regular collection, whose fee is worked out from the number of discoveries
  // instead.
  std::string salvageVar;  // seasonal: a flat fee
  bool seasonal = false;
};

// The route handlers keep references to these two objects, so they must live as long as the
// endpoint table does.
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
  // 0 or less means no highest level: Upgrade then grants the whole count asked for.
  double maxLevel = 0;
  double costCoef = 0;
  double costExpo = 0;
  // Pools are opened from the lowest number up, and a negative pool keeps the artifact out of
  // random picks. Seasonal entries keep 0 in both, so pools do not divide them.
  int discoveryPool = 0;
  int enchantmentPool = 0;
  // Stays true for regular artifacts, so the shared candidate check passes them.
  bool active = true;
};

struct Catalogue {
  std::vector<Entry> entries;  // document order
  std::vector<double> costs;   // price of paid step n at n - 1
  // The pointer leads into the entries vector and holds only while the catalogue lives unchanged.
  // Null for an unknown id.
  const Entry* Find(const std::string& id) const {
    for (const Entry& e : entries) {
      if (e.id == id) return &e;
    }
    return nullptr;
  }
};

// The documents can change between requests; they are small enough to read each time.
Catalogue ReadCatalogue(DocumentStore& documents, const Collection& c) {
  Catalogue catalogue;
  if (std::optional<std::string> text = documents.Read(c.infoDoc)) {
    InfoDoc doc = InfoDocs::ParseInfoDoc(c.infoDoc, *text);
    std::set<std::string> seen;
    for (int row = 0; row < doc.GetRowCount(); ++row) {
      Entry e;
      // Rows without an id are skipped, and of rows that share an id the first one counts.
      if (!doc.TryGetCell(row, "ArtifactID", e.id, false) || e.id.empty() ||
          !seen.insert(e.id).second) {
        continue;
      }
      e.row = row;
      doc.TryGetCell(row, "MaxLevel", e.maxLevel, false);
      doc.TryGetCell(row, "CostCoef", e.costCoef, false);
      doc.TryGetCell(row, "CostExpo", e.costExpo, false);
      if (c.seasonal) {
        // A seasonal artifact is on offer only when its row says so.
        e.active = false;
        doc.TryGetCell(row, "IsActive", e.active, false);
      } else {
        doc.TryGetCell(row, "DiscoveryPool", e.discoveryPool, false);
        doc.TryGetCell(row, "EnchantmentPool", e.enchantmentPool, false);
      }
      catalogue.entries.push_back(e);
    }
  }
  if (std::optional<std::string> text = documents.Read(c.costDoc)) {
    InfoDoc doc = InfoDocs::ParseInfoDoc(c.costDoc, *text);
    for (int row = 0; row < doc.GetRowCount(); ++row) {
      double cost = 0;
      // Stops at the first bad price instead of skipping it, because the position in the list is
      // the step number. With prices 1, 2, bad, 8 the list ends after two steps; skipping would
      // sell the third step for 8.
      if (!doc.TryGetCell(row, "RelicCost", cost, false) || !std::isfinite(cost) || cost < 0) break;
      catalogue.costs.push_back(cost);
    }
  }
  return catalogue;
}

// All artifact changes of the server go through here one at a time, so two requests of one
// player can never both spend the same relics.
std::mutex& ArtifactMutex() {
  // Handlers hold this from before they load until after they save. It is not recursive, so a
  // helper called by a handler must not lock it again. It also guards the static random generators
  // below.
  static std::mutex mutex;
  return mutex;
}

// Salvaging leaves the row in place at level 0, so a row alone means discovered, not owned.
bool Owned(const Row& r) {
  return r.level > 0;
}
bool Disenchanted(const Row& r) {
  return !r.disenchantmentDate.empty();
}
// Disenchanting keeps the enchantment level and only sets the date, so both have to be looked at.
bool Enchanted(const Row& r) {
  return r.enchantmentLevel > 0 && !Disenchanted(r);
}

// An artifact that is not disenchanted gets a JSON null for its date, not an empty text.
platform::Json EntryJson(const Row& r) {
  return {{"artifact_id", r.artifactId},
          {"level", r.level},
          {"relics_spent", r.relicsSpent},
          {"enchantment_level", r.enchantmentLevel},
          {"disenchantment_date",
           r.disenchantmentDate.empty() ? platform::Json() : platform::Json(r.disenchantmentDate)},
          {"is_favourite", r.favourite}};
}

// The state of one player's collection while a request is answered.
struct Player {
  // Working copies: changes to rows and counters reach the store only through a save.
  std::vector<Row> rows;
  std::map<std::string, double> counters;

  // The pointer leads into the rows vector, so adding a row can invalidate it. Null means never
  // discovered.
  Row* Find(const std::string& id) {
    for (Row& r : rows) {
      if (r.artifactId == id) return &r;
    }
    return nullptr;
  }
  // Counts one step for an owned artifact and one more if it is enchanted. Three owned with one
  // enchanted make 4. Salvaged rows count for nothing, so salvaging or disenchanting makes the
  // next step cheaper on a rising price list.
  int PaidSteps() const {
    int steps = 0;
    for (const Row& r : rows) steps += (Owned(r) ? 1 : 0) + (Owned(r) && Enchanted(r) ? 1 : 0);
    return steps;
  }
  // Reading a counter the player does not have yet creates it at 0, which is why this is not
  // const.
  double Balance(const Collection& c) { return counters[c.receivedKey] - counters[c.spentKey]; }
};

Player Load(ServerContext& context, const std::string& playerId, const Collection& c) {
  return {context.players.Artifacts(playerId, c.path), context.players.Currencies(playerId)};
}

// Gives nothing both for a missing field and for one that is not a text; a caller that must tell
// them apart checks the body itself.
std::optional<std::string> ArtifactIdField(const platform::Json& body) {
  if (!body.is_object() || !body.contains("artifact_id") || !body["artifact_id"].is_string()) {
    return std::nullopt;
  }
  return body["artifact_id"].get<std::string>();
}

// Must run after the save, because the counters are read afresh and would otherwise show the old
// spending. A counter replaces a reply field of the same name.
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
    // A salvaged artifact still has its row and so is never drawn at random; it comes back only
    // when chosen by id.
    if (player.Find(e.id) || !e.active || e.discoveryPool < 0) continue;
    open.push_back(&e);
  }
  // For the seasonal collection all active undiscovered artifacts compete at once.
  if (open.empty() || c.seasonal) return open;
  // Negative pools are gone by now, so the minimum is a real pool: with 2, 1 and 1 open, the two
  // artifacts of pool 1 remain.
  int lowest = open.front()->discoveryPool;
  for (const Entry* e : open) lowest = std::min(lowest, e->discoveryPool);
  std::vector<const Entry*> out;
  for (const Entry* e : open) {
    if (e->discoveryPool == lowest) out.push_back(e);
  }
  return out;
}

// Random enchanting takes owned artifacts that were never enchanted, from the lowest pool that has
// one. The pointers lead into the player's rows, so no row may be added while they are in use.
std::vector<Row*> EnchantCandidates(const Catalogue& catalogue, Player& player) {
  std::vector<std::pair<const Entry*, Row*>> open;
  for (const Entry& e : catalogue.entries) {
    Row* r = player.Find(e.id);
    // A disenchanted artifact is left out here; it can be enchanted again only by naming its id.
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

// The list must not be empty: size() - 1 would wrap around to a huge index. Both callers refuse an
// empty list first. The generator is shared between requests, so the artifact mutex must be held.
template <typename T>
T* Pick(const std::vector<T*>& from) {
  static std::mt19937 random{std::random_device{}()};
  return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
}

// The price of the next paid step; none when the price list has run out.
std::optional<double> NextStepPrice(const Catalogue& catalogue, const Player& player) {
  // Discoveries and enchantments climb the same price list. After 4 paid steps the index is 4, the
  // fifth price.
  const size_t step = static_cast<size_t>(player.PaidSteps());
  if (step >= catalogue.costs.size()) return std::nullopt;
  return catalogue.costs[step];
}

// One above the highest order given so far, or 1 for a player without rows. Salvaged rows stay in
// the list, so their numbers are not handed out again.
int64_t NextOrder(const Player& player) {
  int64_t order = 0;
  for (const Row& r : player.rows) order = std::max(order, r.discoveredOrder);
  return order + 1;
}

// One discovery (random, or a chosen one bought back) or enchantment: the row it changed, or the
// refusal.
struct StepResult {
  std::optional<ErrorReply> error;
  // A copy, so it stays valid when the player's rows move. Left at its defaults when there is an
  // error.
  Row row;
};

// Works on the loaded player only; the caller saves. Every refusal comes before the first change,
// so a refused step leaves the player as it was, which lets Bulk keep the steps before it.
StepResult Discover(const Catalogue& catalogue, Player& player, const Collection& c,
                    const std::optional<std::string>& chosen) {
  Row* target = nullptr;
  Row fresh;
  if (chosen) {
    const Entry* entry = catalogue.Find(*chosen);
    if (!entry) return {ErrorReply{404, "unknown artifact " + *chosen, {}}, {}};
    // Past the next check, a found row can only be a salvaged one, which is bought back in place
    // rather than added a second time.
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
    fresh.artifactId = Pick(open)->id;
  }
  std::optional<double> price = NextStepPrice(catalogue, player);
  if (!price) return {ErrorReply{406, "no artifacts left to discover", {}}, {}};
  // A balance equal to the price is enough: 10 relics pay for a step of 10 and leave 0.
  if (player.Balance(c) < *price) return {ErrorReply{409, "not enough relics", {}}, {}};
  player.counters[c.spentKey] += *price;
  if (!target) {
    // At most one source has an id: the chosen artifact or the one picked above.
    fresh.artifactId = chosen.value_or(fresh.artifactId);
    fresh.discoveredOrder = NextOrder(player);
    player.rows.push_back(fresh);
    // Taken only after the push, which may move the whole vector.
    target = &player.rows.back();
  }
  // A bought-back artifact starts over at level 1 with no relics in it, so a later salvage cannot
  // refund upgrades already refunded. Its discovery order is kept.
  target->level = 1;
  target->relicsSpent = 0;
  target->favourite = false;
  return {std::nullopt, *target};
}

// With an id this renews a disenchanted artifact, without one it enchants a random one that never
// was. Either way it costs the next step of the list, and as in Discover nothing changes before
// the last refusal.
StepResult Enchant(const Catalogue& catalogue, Player& player, const Collection& c,
                   const std::optional<std::string>& chosen) {
  Row* target = nullptr;
  if (chosen) {
    target = player.Find(*chosen);
    if (!target || !Owned(*target) || !Disenchanted(*target)) {
      return {ErrorReply{406, "artifact cannot be enchanted again", {}}, {}};
    }
  } else {
    std::vector<Row*> open = EnchantCandidates(catalogue, player);
    if (open.empty()) return {ErrorReply{406, "no artifacts left to enchant", {}}, {}};
    target = Pick(open);
  }
  std::optional<double> price = NextStepPrice(catalogue, player);
  if (!price) return {ErrorReply{406, "no artifacts left to enchant", {}}, {}};
  if (player.Balance(c) < *price) return {ErrorReply{409, "not enough relics", {}}, {}};
  player.counters[c.spentKey] += *price;
  // A first enchantment gives level 1, while a renewed one keeps the level it had, so a stored 3
  // stays 3.
  target->enchantmentLevel = std::max(1.0, target->enchantmentLevel);
  // Without this the artifact would still count as disenchanted and its step would be missing from
  // PaidSteps.
  target->disenchantmentDate.clear();
  return {std::nullopt, *target};
}

// Writes just the given rows and the named counters. Each key must already be in the player's
// counters, since at() throws for a missing one; reading the balance first sees to that.
void Save(ServerContext& context, const std::string& playerId, const Collection& c,
          const std::vector<Row>& rows, const Player& player, const std::set<std::string>& keys) {
  std::map<std::string, double> counters;
  for (const std::string& key : keys) counters[key] = player.counters.at(key);
  context.players.SaveArtifacts(playerId, c.path, rows, counters);
}

EndpointReply List(ServerContext& context, const EndpointRequest& request, const Collection& c) {
  std::lock_guard lock(ArtifactMutex());
  platform::Json list = platform::Json::array();
  // Salvaged artifacts are listed too, with level 0.
  for (const Row& r : context.players.Artifacts(request.player->playerId, c.path)) {
    list.push_back(EntryJson(r));
  }
  return {200, {{"artifact_list", list}}};
}

EndpointReply Single(ServerContext& context, const EndpointRequest& request, const Collection& c,
                     bool enchant) {
  std::lock_guard lock(ArtifactMutex());
  const std::string& playerId = request.player->playerId;
  std::optional<std::string> chosen = ArtifactIdField(request.body);
  // A malformed id is refused here; otherwise it would look like no id and buy a random artifact.
  if (request.body.contains("artifact_id") && !chosen) {
    return FailedReply({400, "artifact_id must be a text", {}});
  }
  Catalogue catalogue = ReadCatalogue(context.documents, c);
  Player player = Load(context, playerId, c);
  StepResult result =
      enchant ? Enchant(catalogue, player, c, chosen) : Discover(catalogue, player, c, chosen);
  if (result.error) return FailedReply(*result.error);
  // One row and the spent counter go to the store in the same call.
  Save(context, playerId, c, {result.row}, player, {c.spentKey});
  return WithCounters(context, playerId, {{"artifact", EntryJson(result.row)}});
}

// Repeats random steps on the loaded player until one is refused, then saves once. With 10 relics
// and prices 3, 4 and 5 it takes two steps, spends 7 and stops at the third.
EndpointReply Bulk(ServerContext& context, const EndpointRequest& request, const Collection& c,
                   bool enchant) {
  std::lock_guard lock(ArtifactMutex());
  const std::string& playerId = request.player->playerId;
  Catalogue catalogue = ReadCatalogue(context.documents, c);
  Player player = Load(context, playerId, c);
  // Keyed by artifact id, so the reply comes in id order, not in the order obtained.
  std::map<std::string, Row> changed;
  std::optional<ErrorReply> first;
  while (true) {
    StepResult result = enchant ? Enchant(catalogue, player, c, std::nullopt)
                                : Discover(catalogue, player, c, std::nullopt);
    if (result.error) {
      // A refusal is an error only when nothing was obtained; after that it just marks the end.
      // The loop must end, because each success uses up a candidate.
      if (changed.empty()) first = result.error;
      break;
    }
    changed[result.row.artifactId] = result.row;
  }
  if (first) return FailedReply(*first);
  std::vector<Row> rows;
  platform::Json list = platform::Json::array();
  for (const auto& [id, row] : changed) {
    rows.push_back(row);
    list.push_back(EntryJson(row));
  }
  Save(context, playerId, c, rows, player, {c.spentKey});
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
  // Up to 1e15 a double holds every whole number exactly, so counts within the limit lose nothing.
  // 2.5 fails the floor comparison, and 0 and negative counts fail the lower bound.
  if (!std::isfinite(n) || n < 1 || n != std::floor(n) || n > 1e15) return std::nullopt;
  return n;
}

// Raises several artifacts in one request. Levels change on the loaded copy while the prices are
// added up, and any refusal returns before the save, so one bad entry leaves the whole batch
// undone in the store.
EndpointReply Upgrade(ServerContext& context, const EndpointRequest& request, const Collection& c) {
  std::lock_guard lock(ArtifactMutex());
  const std::string& playerId = request.player->playerId;
  const platform::Json& body = request.body;
  if (!body.contains("artifact_upgrades") || !body["artifact_upgrades"].is_object() ||
      body["artifact_upgrades"].empty()) {
    return FailedReply({400, "artifact_upgrades must map artifact ids to level counts", {}});
  }
  Catalogue catalogue = ReadCatalogue(context.documents, c);
  Player player = Load(context, playerId, c);
  std::vector<Row> rows;
  double total = 0;
  for (const auto& [id, value] : body["artifact_upgrades"].items()) {
    std::optional<double> levels = LevelCount(value);
    if (!levels) return FailedReply({400, "bad level count for " + id, {}});
    const Entry* entry = catalogue.Find(id);
    Row* row = player.Find(id);
    if (!entry || !row || !Owned(*row)) return FailedReply({406, id + " is not owned", {}});
    double n = *levels;
    // Asking for too many levels buys those that are left: at level 18 of 20 a request for 5
    // becomes 2. At level 20 it becomes 0 and is refused below.
    if (entry->maxLevel > 0) n = std::min(n, entry->maxLevel - row->level);
    if (n < 1) return FailedReply({406, id + " is at its highest level", {}});
    const ZVDouble price =
        c.seasonal ? ArtifactFormulas::SeasonalUpgradeCost(ZVDouble(row->level), ZVDouble(n),
                                                           entry->costCoef, entry->costExpo)
                   : ArtifactFormulas::RegularUpgradeCost(ZVDouble(row->level), ZVDouble(n),
                                                          entry->costCoef, entry->costExpo);
    const double cost = static_cast<double>(price);
    // Catches a price too large for a double as well as one the formula could not give.
    if (!std::isfinite(cost) || cost < 0) return FailedReply({400, "no price for " + id, {}});
    // Only after the price is worked out, which starts from the old level.
    row->level += n;
    // Kept per artifact so that salvaging can give the relics back.
    row->relicsSpent += cost;
    total += cost;
    rows.push_back(*row);
  }
  // The batch is one spend: all of it or none.
  if (player.Balance(c) < total) return FailedReply({409, "not enough relics", {}});
  // Added once for the whole batch, after the check on the sum.
  player.counters[c.spentKey] += total;
  Save(context, playerId, c, rows, player, {c.spentKey});
  platform::Json list = platform::Json::array();
  for (const Row& r : rows) list.push_back(EntryJson(r));
  return WithCounters(context, playerId, {{"artifact_upgrades", list}});
}

// The fee in diamonds: flat for the seasonal collection, otherwise computed from the number of
// discoveries with the bounds passed last.
int SalvageFee(ServerContext& context, const Collection& c, int discoveries) {
  DocumentStore& d = context.documents;
  if (c.seasonal) return static_cast<int>(PlayerCurrencies::ServerVar(d, c.salvageVar, 2000));
  return ArtifactFormulas::SalvageCost(
      discoveries, PlayerCurrencies::ServerVar(d, "artifactCostBase", 1.31),
      PlayerCurrencies::ServerVar(d, "artifactSalvageCostBaseScale", 10),
      PlayerCurrencies::ServerVar(d, "artifactSalvagePowerBase", 2.93),
      PlayerCurrencies::ServerVar(d, "artifactSalvageLogBase", 8),
      static_cast<int>(PlayerCurrencies::ServerVar(d, "minimumSalvageCost", 43)),
      static_cast<int>(PlayerCurrencies::ServerVar(d, "maximumSalvageCost", 2000)));
}

// Four received counters minus two spent ones. Counters that are missing are created at 0, so the
// spent counter raised afterwards is sure to exist for Save.
double DiamondsHeld(std::map<std::string, double>& k) {
  return k["diamond_received_server"] + k["diamond_received_local"] +
         k["diamond_received_achievement"] + k["diamond_received_fairy"] -
         k["diamond_spent_server"] - k["diamond_spent_local"];
}

// Both actions undo the last paid step and hand back its price; salvage also takes the levels and
// returns the relics put into them. The challenge form charges no diamonds and leaves the diamond
// counters alone.
EndpointReply SalvageOrDisenchant(ServerContext& context, const EndpointRequest& request,
                                  const Collection& c, bool salvage, bool challenge) {
  std::lock_guard lock(ArtifactMutex());
  const std::string& playerId = request.player->playerId;
  std::optional<std::string> id = ArtifactIdField(request.body);
  if (!id) return FailedReply({400, "artifact_id is required", {}});
  // Must come before Load, so that the counters loaded below include what this call changes.
  if (!challenge)
    PlayerCurrencies::ApplyClientDiamondCounters(context, *request.player, request.body);
  Catalogue catalogue = ReadCatalogue(context.documents, c);
  Player player = Load(context, playerId, c);
  Row* row = player.Find(*id);
  // Salvage needs an owned artifact, disenchanting one that is owned and enchanted now.
  if (!row || !Owned(*row) || (!salvage && !Enchanted(*row))) {
    return FailedReply({406, *id + (salvage ? " is not owned" : " is not enchanted"), {}});
  }
  // The refund: the price of the last paid step, plus the levels when they go too.
  const int steps = player.PaidSteps();
  // 4 paid steps give back costs[3], the price of the fourth. When the price list is shorter than
  // the steps taken, no step price is returned.
  double refund = steps >= 1 && static_cast<size_t>(steps) <= catalogue.costs.size()
                      ? catalogue.costs[steps - 1]
                      : 0;
  if (salvage) refund += row->relicsSpent;
  std::set<std::string> keys = {c.spentKey};
  // In a challenge tournament the fee is paid in its own currency, which the device keeps.
  if (!challenge) {
    // Every row counts as a discovery here, salvaged ones included, so salvaging does not bring
    // the next fee down.
    const int fee = SalvageFee(context, c, static_cast<int>(player.rows.size()));
    if (DiamondsHeld(player.counters) < fee) return FailedReply({409, "not enough diamonds", {}});
    player.counters["diamond_spent_server"] += fee;
    keys.insert("diamond_spent_server");
  }
  // The refund lowers what was spent instead of raising what was received. It stops at 0: with 5
  // spent, a refund of 8 leaves 0, not -3.
  player.counters[c.spentKey] = std::max(0.0, player.counters[c.spentKey] - refund);
  if (salvage) {
    // The row itself stays, which keeps the discovery order and lets the artifact be bought back
    // by id.
    row->level = 0;
    row->relicsSpent = 0;
    row->favourite = false;
  } else {
    // The enchantment level stays stored, so enchanting the artifact again restores it.
    row->disenchantmentDate = context.NowText();
  }
  // The refund and, outside challenges, the fee are written together with the row.
  Save(context, playerId, c, {*row}, player, keys);
  return WithCounters(context, playerId, {{"artifact", EntryJson(*row)}});
}

// Costs nothing, so it saves no counters and its reply carries none.
EndpointReply Favourite(ServerContext& context, const EndpointRequest& request,
                        const Collection& c) {
  std::lock_guard lock(ArtifactMutex());
  const std::string& playerId = request.player->playerId;
  std::optional<std::string> id = ArtifactIdField(request.body);
  if (!id) return FailedReply({400, "artifact_id is required", {}});
  Player player = Load(context, playerId, c);
  Row* row = player.Find(*id);
  // A salvaged artifact cannot be marked; salvaging also clears the mark.
  if (!row || !Owned(*row)) return FailedReply({404, *id + " is not owned", {}});
  // The wanted state; a request without one flips the stored flag.
  if (request.body.contains("is_favourite")) {
    if (!request.body["is_favourite"].is_boolean()) {
      return FailedReply({400, "is_favourite must be true or false", {}});
    }
    row->favourite = request.body["is_favourite"].get<bool>();
  } else {
    // Sending the same request twice without a state therefore returns to the starting value.
    row->favourite = !row->favourite;
  }
  context.players.SaveArtifacts(playerId, c.path, {*row}, {});
  return {200, {{"artifact", EntryJson(*row)}}};
}

// Draws up to three different artifacts from the current candidates. Nothing is stored, so each
// request draws anew.
EndpointReply PurchaseOptions(ServerContext& context, const EndpointRequest& request,
                              const Collection& c) {
  std::lock_guard lock(ArtifactMutex());
  Catalogue catalogue = ReadCatalogue(context.documents, c);
  Player player = Load(context, request.player->playerId, c);
  std::vector<const Entry*> open = DiscoveryCandidates(catalogue, player, c);
  static std::mt19937 random{std::random_device{}()};
  std::shuffle(open.begin(), open.end(), random);
  platform::Json options = platform::Json::array();
  // With fewer than three candidates all are offered, and with none the reply is an empty list,
  // not an error.
  for (size_t i = 0; i < open.size() && i < 3; ++i) options.push_back(open[i]->id);
  return {200, {{"options", options}}};
}

// Adds the same set of routes for either collection; the differences lie in the Collection passed
// along.
void AddCollection(EndpointTable& table, ServerContext& context, const Collection& c) {
  const std::string base = "/" + c.path;
  const std::string challenge = "/challenge_tournament/" + c.path;
  auto add = [&](const std::string& path, auto handler) {
    // The stored handler refers to the context and the collection, so both must outlive the table,
    // while the handler function itself is copied in.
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
  // Salvage and disenchant exist in both forms, such as /artifact/salvage and
  // /challenge_tournament/artifact/salvage. The flag is captured by value because the loop
  // variable is gone when a request arrives.
  for (bool inChallenge : {false, true}) {
    const std::string prefix = inChallenge ? "/challenge_tournament" + base : base;
    add(prefix + "/salvage",
        [inChallenge](ServerContext& x, const EndpointRequest& r, const Collection& k) {
          return SalvageOrDisenchant(x, r, k, true, inChallenge);
        });
    add(prefix + "/disenchant",
        [inChallenge](ServerContext& x, const EndpointRequest& r, const Collection& k) {
          return SalvageOrDisenchant(x, r, k, false, inChallenge);
        });
  }
  add(base + "/favourite", Favourite);
  add(base + "/purchase_options", PurchaseOptions);
}

}  // namespace

// Declared ahead because the group line below names the function before its definition.
void AddArtifactEndpoints(EndpointTable& table, ServerContext& context);
SKYREND_ENDPOINT_GROUP(Artifacts, AddArtifactEndpoints);

void AddArtifactEndpoints(EndpointTable& table, ServerContext& context) {
  AddCollection(table, context, kRegular);
  AddCollection(table, context, kSeasonal);
}
