// The equipment's server side: the item list and the looks, the collect of the drops the ladder
// and the day's farm earned, the batch of equips, locks and salvages, crafting with shards and
// the looks shown. The server keeps the items, looks, set dates, ladder and farm counts and the
// shards; prices and rolls come from the game-data documents, counts from its own records, and
// what a request reports (the stage, the drop times, the price it expects) is only bounded or
// compared, never taken. Each request reads, decides and writes in one store transaction, with
// the currency counters changed by relative amounts.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "data/InfoDocs.h"
#include "localserver/accounts/PlayerConfiguration.h"
#include "localserver/core/DocumentStore.h"
#include "localserver/core/EndpointGroups.h"
#include "localserver/economy/EquipmentServer.h"
#include "localserver/economy/PlayerCurrencies.h"
#include "localserver/core/PlayerDraws.h"
#include "localserver/storage/PlayerStore.h"
#include "localserver/core/ReportedStages.h"
#include "platform/core/Log.h"

namespace {

// These names serve as keys in the stored and sent look objects, as the part of an equipment id
// before the underscore in ShownLooks, and with "Default" appended as a category's bare look.
constexpr const char* kCategories[] = {"Weapon", "Hat", "Suit", "Aura", "Slash"};
// The main game's items salvaged, ever: by the player or to keep the backpack's room.
constexpr const char* kSalvagedCounter = "equipment_salvaged";

using Item = PlayerStore::EquipmentItemRow;
using State = PlayerStore::EquipmentState;
using Change = PlayerStore::EquipmentChange;

// One equipment row of the catalogue. The numbers on the last line feed the primary bonus in
// RollItem: base + (e^exp1 + expBase^(e^exp2)) * inc, where e is the effective level. With the
// defaults base and inc are 0, so the bonus is 0.
struct Kind {
  std::string id;
  std::string category;
  std::string bonus;
  std::string uniqueEnhancement;
  std::string set;
  int rarity = 1;
  bool limited = false;
  double base = 0, inc = 0, exp1 = 1, exp2 = 1, expBase = 1;
};

// Coefficients of one enhancement type. RollItem turns them into (e * powerInc +
// powerBase)^powerExp + attributeBase, with e the effective level.
struct Scaling {
  double attributeBase = 0, powerBase = 0, powerInc = 0, powerExp = 1;
};

// `costs` is indexed by how many pieces of the set the player has already owned, so costs[0] is
// the price of the first piece.
struct SetRow {
  std::string type;
  std::vector<int> costs;
  int stageReq = 0;
};

// `dropPool` and `sets` hold raw pointers into `kinds`. Map nodes do not move, so the pointers
// hold while this object lives, but a copied Catalogue would still point into the original. It is
// therefore shared by pointer and not changed after it is filled.
struct Catalogue {
  std::map<std::string, Kind> kinds;
  std::map<int, std::vector<const Kind*>> dropPool;  // by rarity: the kinds a drop can be
  std::map<std::string, std::vector<const Kind*>> sets;
  // Kept as a vector in document order because RollItem shuffles its indexes. Reordering the
  // document's rows changes which enhancements the same draws pick.
  std::vector<std::pair<std::string, Scaling>> scaling;
  std::map<std::string, SetRow> setRows;
};

// FillCatalogue reads the texts by position, so this order must match its texts[0], texts[1] and
// texts[2].
const std::string kCatalogueDocuments[] = {"C_EquipmentInfo", "C_EquipmentEnhancementScalingInfo",
                                           "EquipmentSetInfo"};

// Filled in place: the pools and sets point at the kinds.
void FillCatalogue(Catalogue& c, std::span<const DocumentStore::Text> texts) {
  // Each document is optional on its own. When one has no text, its part of the catalogue stays
  // empty: without kinds no drop can be rolled, without set rows no craft is accepted.
  if (const DocumentStore::Text& text = texts[0]) {
    InfoDoc doc = InfoDocs::ParseInfoDoc("C_EquipmentInfo", *text);
    for (int row = 0; row < doc.GetRowCount(); ++row) {
      Kind k;
      // The first row of an id wins; rows without an id and later repeats are skipped.
      if (!doc.TryGetCell(row, "EquipmentID", k.id, false) || k.id.empty() || c.kinds.count(k.id)) {
        continue;
      }
      doc.TryGetCell(row, "EquipmentCategory", k.category, false);
      doc.TryGetCell(row, "BonusType", k.bonus, false);
      doc.TryGetCell(row, "UniqueEnhancement", k.uniqueEnhancement, false);
      doc.TryGetCell(row, "EquipmentSet", k.set, false);
      doc.TryGetCell(row, "Rarity", k.rarity, false);
      doc.TryGetCell(row, "LimitedTime", k.limited, false);
      doc.TryGetCell(row, "AttributeBaseAmount", k.base, false);
      doc.TryGetCell(row, "AttributeBaseInc", k.inc, false);
      doc.TryGetCell(row, "AttributeExp1", k.exp1, false);
      doc.TryGetCell(row, "AttributeExp2", k.exp2, false);
      doc.TryGetCell(row, "AttributeExpBase", k.expBase, false);
      c.kinds[k.id] = k;
    }
  }
  // Walks the kinds in id order, which fixes the order inside each pool and set. Drops pick by
  // index in a pool, and Craft takes a set's front piece for its unique check, so both depend on
  // this order.
  for (const auto& [id, k] : c.kinds) {
    // Limited kinds and rarity 5 stay out of the pool, so a random drop cannot be one of them.
    // They still join their set on the next line.
    if (!k.limited && k.rarity >= 1 && k.rarity <= 4) c.dropPool[k.rarity].push_back(&k);
    if (!k.set.empty() && k.set != "None") c.sets[k.set].push_back(&k);
  }
  if (const DocumentStore::Text& text = texts[1]) {
    InfoDoc doc = InfoDocs::ParseInfoDoc("C_EquipmentEnhancementScalingInfo", *text);
    for (int row = 0; row < doc.GetRowCount(); ++row) {
      std::string type;
      Scaling s;
      // A scaling row is taken only when all five cells can be read, so no enhancement is computed
      // from half a row.
      if (doc.TryGetCell(row, "BonusType", type, false) &&
          doc.TryGetCell(row, "AttributeBase", s.attributeBase, false) &&
          doc.TryGetCell(row, "PowerBase", s.powerBase, false) &&
          doc.TryGetCell(row, "PowerInc", s.powerInc, false) &&
          doc.TryGetCell(row, "PowerExp", s.powerExp, false)) {
        c.scaling.emplace_back(type, s);
      }
    }
  }
  if (const DocumentStore::Text& text = texts[2]) {
    InfoDoc doc = InfoDocs::ParseInfoDoc("EquipmentSetInfo", *text);
    for (int row = 0; row < doc.GetRowCount(); ++row) {
      std::string set;
      bool enabled = false;
      // Disabled sets get no row, which makes Craft answer INVALID_SET for them. Their kinds
      // remain in `sets`, so the other grants can still hand out their pieces.
      if (!doc.TryGetCell(row, "EquipmentSet", set, false) ||
          !doc.TryGetCell(row, "Enabled", enabled, false) || !enabled || c.setRows.count(set)) {
        continue;
      }
      SetRow r;
      doc.TryGetCell(row, "SetType", r.type, false);
      doc.TryGetCell(row, "StageReq", r.stageReq, false);
      // Five entries are always pushed, so an entry's place stays equal to the number of pieces
      // owned. Negative costs become 0. For a set with more than five pieces, Craft finds no price
      // once five are owned and refuses.
      for (int i = 1; i <= 5; ++i) {
        int cost = 0;
        doc.TryGetCell(row, "CraftCost" + std::to_string(i), cost, false);
        r.costs.push_back(std::max(0, cost));
      }
      c.setRows[set] = r;
    }
  }
}

// Read again only when one of the documents' texts changes.
std::shared_ptr<const Catalogue> ReadCatalogue(DocumentStore& documents) {
  // Callers keep the returned pointer in a local named `held` for as long as they use Kind
  // pointers, since those point into this catalogue.
  return documents.Derived<Catalogue>(kCatalogueDocuments, [](std::span<const DocumentStore::Text> texts) {
    auto c = std::make_shared<Catalogue>();
    FillCatalogue(*c, texts);
    return std::shared_ptr<const Catalogue>(std::move(c));
  });
}

double Var(ServerContext& context, const char* key, double fallback) {
  return PlayerCurrencies::ServerVar(context.documents, key, fallback);
}

// Levels above a threshold count for less. With the fallback values, level 358803 lies 1000 above
// 357803; 1000^0.85 is about 354.8, so it counts as 358157. At or below the threshold the level is
// just rounded down.
double EffectiveLevel(ServerContext& context, double level) {
  const double l = std::floor(level);
  const double m = Var(context, "equipmentLevelReductionMin", 357803);
  if (l > m)
    return std::floor(std::pow(l - m, Var(context, "equipmentLevelReductionAmount", 0.85)) + m);
  return l;
}

// Stages below 1 count as 1. With the fallback values stage 100 gives 0.004 * 100^1.5 = 4.
double StageMultiplier(ServerContext& context, int64_t stage) {
  return Var(context, "equipmentMult", 0.004) *
         std::pow(static_cast<double>(std::max<int64_t>(1, stage)),
                  Var(context, "equipmentExponent", 1.5));
}

// A weight for ranking items when Collect makes room; what a salvage pays comes from SalvagePay.
// With the fallback values a limited common piece (10000) ranks between rare and legendary. An id
// missing from the catalogue weighs 1.
double RarityValue(ServerContext& context, const Kind* k) {
  if (!k) return 1;
  switch (k->rarity) {
    case 1:
      return k->limited ? Var(context, "equipmentEventValue", 10000)
                        : Var(context, "equipmentCommonValue", 1);
    case 2: return Var(context, "equipmentRareValue", 1000);
    case 3: return Var(context, "equipmentLegendaryValue", 1000000);
    case 4: return Var(context, "equipmentMythicValue", 1000000000);
    default: return 1;
  }
}

// Both tables are indexed by rarity, with an unused entry at 0, so the range check must come
// before the lookup. Unknown kinds and rarities outside 1 to 5 pay nothing.
int SalvagePay(ServerContext& context, const Kind* k) {
  if (!k) return 0;
  static constexpr const char* kVars[] = {"",
                                          "equipmentSalvageCommon",
                                          "equipmentSalvageRare",
                                          "equipmentSalvageLegendary",
                                          "equipmentSalvageMythic",
                                          "equipmentSalvageUnique"};
  static constexpr double kDefaults[] = {0, 1, 5, 25, 100, 100};
  if (k->rarity < 1 || k->rarity > 5) return 0;
  return static_cast<int>(Var(context, kVars[k->rarity], kDefaults[k->rarity]));
}

// The level of a crafted piece for the stage the server believes.
double CraftLevel(ServerContext& context, int64_t stage) {
  // Rounded to one decimal. With the fallback values stage 50 has a multiplier of about 1.414,
  // which gives 24.14 and so level 24.1.
  return std::round((10 + 10 * StageMultiplier(context, stage)) * 10) / 10;
}

// Null for an id the catalogue no longer holds. Stored items can have such an id, so callers have
// to handle null.
const Kind* KindOf(const Catalogue& c, const std::string& id) {
  auto it = c.kinds.find(id);
  return it == c.kinds.end() ? nullptr : &it->second;
}

platform::Json ItemJson(const Item& item) {
  // Parsed without exceptions: stored text that is not a JSON object is sent as an empty object,
  // so one bad row does not fail the whole list.
  platform::Json bonuses = platform::Json::parse(item.bonuses, nullptr, false);
  if (!bonuses.is_object()) bonuses = platform::Json::object();
  return {{"equipment_id", item.equipmentId}, {"slot", item.slot},        {"level", item.level},
          {"is_equipped", item.equipped},     {"is_locked", item.locked}, {"bonuses", bonuses}};
}

// The draws of one new item: its slot number and the stage, for this player.
PlayerDraws ItemDraws(ServerContext& context, const PlayerRecord& player, int64_t slot,
                      int64_t stage) {
  // The slot is part of the key, so several new items of one request at the same stage still have
  // separate draws.
  return PlayerDraws(context.random, player, "Equipment", {slot, stage});
}

// A new item of that kind at that level: its primary from the catalogue's formula, and an
// enhancement per rarity step drawn from the scaling document.
Item RollItem(ServerContext& context, const Catalogue& c, const Kind& k, double level, int64_t slot,
              PlayerDraws& draws) {
  Item item;
  item.slot = slot;
  item.equipmentId = k.id;
  item.level = level;
  // Bonuses are computed from the reduced level, while the item keeps the full one. Example: with
  // base 1, inc 0.5, all exponents and expBase at 1, and e = 50, the primary is 1 + (50 + 1) * 0.5
  // = 26.5.
  const double e = EffectiveLevel(context, level);
  const double primary =
      k.base + (std::pow(e, k.exp1) + std::pow(k.expBase, std::pow(e, k.exp2))) * k.inc;
  platform::Json secondaries = platform::Json::object();
  // Very high levels can overflow the power to infinity, which JSON cannot express as a number, so
  // such a value becomes 0. The primary gets the same treatment below.
  auto scaled = [&](const Scaling& s) {
    const double v = std::pow(e * s.powerInc + s.powerBase, s.powerExp) + s.attributeBase;
    return std::isfinite(v) ? v : 0.0;
  };
  // A rarity 5 piece receives its fixed enhancement first, so the random picks below find its type
  // taken and choose others.
  if (k.rarity == 5 && !k.uniqueEnhancement.empty() && k.uniqueEnhancement != "None") {
    for (const auto& [type, s] : c.scaling) {
      if (type == k.uniqueEnhancement) secondaries[type] = scaled(s);
    }
  }
  // Rarity 1 gets no enhancement, 2 gets one, 3 gets two and 4 gets three. Rarity 5 is capped at
  // three here and has one more added in the loop's limit, which makes four.
  const int wanted = std::min(3, k.rarity - 1);
  std::vector<size_t> order(c.scaling.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // A Fisher-Yates shuffle of the row indexes. It uses the same number of draws for any rarity, so
  // what is taken from `draws` depends only on the number of scaling rows.
  for (size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[draws.Below(i)]);
  for (size_t i : order) {
    if (static_cast<int>(secondaries.size()) >= wanted + (k.rarity == 5 ? 1 : 0)) break;
    const auto& [type, s] = c.scaling[i];
    // A type already present is passed over and does not count, so an item ends up with fewer
    // enhancements only when the distinct types run out.
    if (!secondaries.contains(type)) secondaries[type] = scaled(s);
  }
  platform::Json bonuses = {
      {"primary", {{k.bonus.empty() ? "None" : k.bonus, std::isfinite(primary) ? primary : 0.0}}},
      {"secondaries", secondaries}};
  // Stored as text; ItemJson parses it again when the item is sent.
  item.bonuses = bonuses.dump();
  return item;
}

const Kind* RollDropKind(PlayerDraws& draws, const Catalogue& c) {
  // Common 60, rare 28, legendary 9, mythic 3 in a hundred.
  static constexpr std::pair<int, int> kWeights[] = {{1, 60}, {2, 28}, {3, 9}, {4, 3}};
  // The weights are subtracted in turn until the roll fits. A roll of 93 becomes 33 after common
  // and 5 after rare, and 5 < 9 makes it legendary. The weights must add up to the 100 used here.
  int roll = static_cast<int>(draws.Below(100));
  int rarity = 1;
  for (const auto& [r, w] : kWeights) {
    if (roll < w) {
      rarity = r;
      break;
    }
    roll -= w;
  }
  // If the rolled rarity has no kinds, the next lower one is tried, never a higher one. Null means
  // that no pool from the rolled rarity down to 1 has a kind.
  for (int r = rarity; r >= 1; --r) {
    auto it = c.dropPool.find(r);
    if (it != c.dropPool.end() && !it->second.empty()) {
      return it->second[draws.Below(it->second.size())];
    }
  }
  return nullptr;
}

// The stages min, min + delta, min + 2 * delta and so on that lie above `above` and at most at
// `upTo`. With min 16 and delta 20, above 36 and up to 80 gives 56 and 76.
std::vector<int64_t> Ladder(int64_t min, int64_t delta, int64_t above, int64_t upTo) {
  std::vector<int64_t> rungs;
  if (upTo < min) return rungs;
  // Without a positive step there is just the one rung at `min`, which also avoids the division by
  // zero below.
  if (delta <= 0) {
    if (above < min) rungs.push_back(min);
    return rungs;
  }
  // Jumps straight to the first rung past `above` instead of stepping from `min`: for above = 40
  // it is (40 - 16) / 20 + 1 = 2, so rung 56.
  int64_t k = above < min ? 0 : (above - min) / delta + 1;
  // At most 10000 rungs come from one call. Collect stores the last rung it got as the new
  // maxStage, so its next call goes on from there.
  for (int64_t r = min + k * delta; r <= upTo && rungs.size() < 10000; r += delta)
    rungs.push_back(r);
  return rungs;
}

// The day as UTC text, so the farm limit starts over at midnight UTC whatever the player's time
// zone. Collect and AddFarmingKeys compare this text with the stored farmDay.
std::string Today(ServerContext& context) {
  const std::time_t t = static_cast<std::time_t>(context.NowUnix());
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
  return text;
}

// Reads the list of stages Collect stored. Text that is not a JSON array gives no stages, and
// entries that are not whole numbers are skipped.
std::vector<int64_t> StagesOf(const std::string& text) {
  std::vector<int64_t> out;
  platform::Json j = platform::Json::parse(text, nullptr, false);
  if (!j.is_array()) return out;
  for (const platform::Json& s : j) {
    if (s.is_number_integer()) out.push_back(s.get<int64_t>());
  }
  return out;
}

// The looks owned afterwards and the sets they complete now.
void AddLook(const Catalogue& c, const State& state, Change& change, const std::string& id,
             const std::string& now) {
  // Looks at both the stored looks and those this change already adds, so a kind rolled twice in
  // one batch is recorded once.
  if (std::find(state.looks.begin(), state.looks.end(), id) != state.looks.end() ||
      std::find(change.newLooks.begin(), change.newLooks.end(), id) != change.newLooks.end()) {
    return;
  }
  // Added before the set is checked, so that the new piece counts towards completing it.
  change.newLooks.push_back(id);
  const Kind* k = KindOf(c, id);
  // A set that already has a date keeps it; completion is dated once.
  if (!k || k->set.empty() || k->set == "None" || state.setDates.count(k->set)) return;
  auto pieces = c.sets.find(k->set);
  if (pieces == c.sets.end()) return;
  for (const Kind* piece : pieces->second) {
    const bool owned =
        std::find(state.looks.begin(), state.looks.end(), piece->id) != state.looks.end() ||
        std::find(change.newLooks.begin(), change.newLooks.end(), piece->id) !=
            change.newLooks.end();
    if (!owned) return;
  }
  change.newSetDates[k->set] = now;
}

platform::Json LooksJson(const State& state) {
  platform::Json looks = platform::Json::array();
  for (const std::string& id : state.looks) looks.push_back(id);
  return looks;
}

platform::Json SetDataJson(const State& state) {
  platform::Json sets = platform::Json::object();
  for (const auto& [set, when] : state.setDates) sets[set] = {{"completed_at", when}};
  return sets;
}

// The look state per category: {"id": chosen look, "activated": switch}. Rows written before
// the switch was kept hold a bare look name per category, the bare look meaning off.
platform::Json PlayerLooksJson(const State& state) {
  const platform::Json stored = platform::Json::parse(state.playerLooks, nullptr, false);
  platform::Json looks = platform::Json::object();
  if (!stored.is_object()) return looks;
  // Only the known categories are carried over, so other keys in the stored text drop out when the
  // looks are next saved.
  for (const char* category : kCategories) {
    auto it = stored.find(category);
    if (it == stored.end()) continue;
    if (it->is_string()) {
      const std::string id = it->get<std::string>();
      // For a row in the old form the switch is worked out: "HatDefault" under Hat reads as off, a
      // different name as on.
      looks[category] = {{"id", id}, {"activated", id != std::string(category) + "Default"}};
    } else if (it->is_object() && it->contains("id") && (*it)["id"].is_string()) {
      looks[category] = {{"id", (*it)["id"]}, {"activated", it->value("activated", false)}};
    }
  }
  return looks;
}

// Reads the counters at the time of the call, so handlers call it after their transaction to send
// the new balances. A counter replaces a reply key of the same name.
EndpointReply WithCounters(ServerContext& context, const std::string& playerId,
                           platform::Json reply) {
  const platform::Json counters = PlayerCurrencies::CounterJson(context, playerId);
  for (const auto& [key, value] : counters.items()) reply[key] = value;
  return {200, reply};
}

EndpointReply List(ServerContext& context, const EndpointRequest& request) {
  const State state = context.players.Equipment(request.player->playerId);
  platform::Json items = platform::Json::array();
  for (const Item& item : state.items) items.push_back(ItemJson(item));
  return {200,
          {{"equipment_list", items},
           {"allLookIDs", LooksJson(state)},
           {"equipment_set_data", SetDataJson(state)},
           {"max_equipment_stage", state.maxStage},
           {"equipment_looks", PlayerLooksJson(state)}}};
}

EndpointReply LookList(ServerContext& context, const EndpointRequest& request) {
  const State state = context.players.Equipment(request.player->playerId);
  return {200,
          {{"equipment_look_list", LooksJson(state)}, {"equipment_set_data", SetDataJson(state)}}};
}

// Whose items a request changes and what a salvage pays: the main game's, in diamonds, or a
// challenge run's own, in its challenge currency at the tournament's salvage factor.
struct Ledger {
  // Selects three things together: which store call ChangeItems uses, which counter is paid, and
  // whether the tournament factor applies.
  bool challenge = false;

  const char* PayCounter() const {
    return challenge ? "challenge_currency" : "diamond_received_server";
  }
  int Pay(ServerContext& context, int diamonds) const;
};

// With the fallback factor of 2, 25 diamonds become 50. A negative factor pays 0, and fractions
// are cut off.
int Ledger::Pay(ServerContext& context, int diamonds) const {
  if (!challenge) return diamonds;
  const double factor = Var(context, "challengeTournamentEquipmentSalvageMultiplier", 2);
  return static_cast<int>(diamonds * std::max(0.0, factor));
}

constexpr const char* kNoRun = "not in a challenge tournament";

// A separate read ahead of the transaction. Collect needs it early because it notes the stage
// before ChangeItems makes its own check.
bool IsRun(ServerContext& context, const PlayerRecord& player) {
  bool run = false;
  context.players.ReadTournaments([&](TournamentTables& tables) {
    run = tables.ChallengeEntryOfRun(player.playerId).has_value();
  });
  return run;
}

// Runs `decide` on the ledger's items in one transaction. A challenge run is checked to be one
// inside that transaction too; `refusal` says so when it is not.
void ChangeItems(ServerContext& context, const std::string& playerId, const Ledger& ledger,
                 std::optional<ErrorReply>& refusal, const PlayerStore::EquipmentDecision& decide) {
  if (!ledger.challenge) {
    context.players.ChangeEquipment(playerId, decide);
    return;
  }
  // For a challenge ledger `decide` runs only when the store found the run's entry. Otherwise
  // `refusal` is set and the empty result leaves everything unwritten.
  context.players.ChangeRunEquipment(
      playerId,
      [&](const std::optional<ChallengeEntryRow>& run, const State& state,
          const std::map<std::string, double>& counters) -> std::optional<Change> {
        if (!run) {
          refusal = ErrorReply{403, kNoRun, {}};
          return std::nullopt;
        }
        return decide(state, counters);
      });
}

EndpointReply Collect(ServerContext& context, const EndpointRequest& request, Ledger ledger) {
  const PlayerRecord& player = *request.player;
  // A main player's stage report is not noted on a run's behalf.
  if (ledger.challenge && !IsRun(context, player)) return FailedReply({403, kNoRun, {}});
  const std::optional<long long> asked = PlayerCurrencies::WholeField(request.body, "stage");
  if (!asked || *asked < 1)
    return FailedReply({400, "stage must be a whole number of at least 1", {}});
  // From here on the stage this call returns is used, not the number in the request.
  const int64_t stage = NoteReportedStage(context, player, *asked);
  // The ladder pays up to the best stage reached, as the device counts its drops: a rung reached
  // before a prestige and not collected stays earned in the next run. The device's best stays at
  // the season's join stage until the player joins a season. A challenge run has only its own.
  int64_t reached = stage;
  if (!ledger.challenge) {
    const int64_t best = context.players.Prestige(player.playerId).maxPrestigeStage;
    const int64_t join = static_cast<int64_t>(Var(context, "endgameSeasonJoinStage", 180000));
    // With a join stage of 180000, a player at stage 120 whose best is 5000 is paid up to 5000. A
    // best of 200000 counts as 180000, yet a current stage of 190000 is used in full.
    reached = std::max(stage, std::min(best, join));
  }
  const int64_t min = static_cast<int64_t>(Var(context, "equipmentStageMin", 16));
  const int64_t delta = static_cast<int64_t>(Var(context, "equipmentStageDelta", 20));
  const int64_t dailyMax = static_cast<int64_t>(Var(context, "dailyFarmedEquipmentMax", 20));
  const int maxSlots = static_cast<int>(Var(context, "maxEquipmentSlots", 100));
  // Owns the catalogue until the reply is built; the Kind pointers used in the callback point into
  // it.
  const auto held = ReadCatalogue(context.documents);
  const Catalogue& catalogue = *held;
  const std::string today = Today(context);
  const std::string now = context.NowText();
  platform::Json reply;
  const platform::Json flags = PlayerConfiguration::Stored(player);
  const auto flag = flags.find("salvage_all_common_equipment");
  // A flag that is absent or not a boolean counts as off, so nothing is sold early without a clear
  // yes.
  const bool autoSellCommon = flag != flags.end() && flag->is_boolean() && flag->get<bool>();
  std::optional<ErrorReply> refusal;
  ChangeItems(
      context, player.playerId, ledger, refusal,
      [&](const State& state, const std::map<std::string, double>&) -> std::optional<Change> {
        refusal.reset();
        Change change;
        // `s` is the copy that gets changed, while `state` stays as it was read. The looks check
        // and the removal of old items below rely on that unchanged view.
        change.state = state;
        State& s = change.state;
        // The count must start over before it is used, or yesterday's farmed pieces would use up
        // today's allowance.
        if (s.farmDay != today) {
          s.farmDay = today;
          s.farmedToday = 0;
        }
        // The ladder above the stage it is paid up to, then the farm stages handed out that
        // this run has passed, as far as the day allows.
        const std::vector<int64_t> rungs = Ladder(min, delta, s.maxStage, reached);
        int64_t farmed = 0;
        for (int64_t e : StagesOf(s.dropStages)) {
          // Farm stages are measured against the current stage, not `reached`. With 18 farmed
          // today and a limit of 20, three passed stages still yield only two pieces.
          if (e >= 2 && e <= stage && s.farmedToday + farmed < dailyMax) ++farmed;
        }
        const int64_t drops = static_cast<int64_t>(rungs.size()) + farmed;
        // Stores the last rung paid, not the stage reached: at stage 80 with rungs 56 and 76 it
        // becomes 76, and the next one to pay is 96.
        if (!rungs.empty()) s.maxStage = rungs.back();
        s.farmedToday += farmed;
        std::vector<Item> items = state.items;
        std::vector<Item> added;
        for (int64_t i = 0; i < drops; ++i) {
          // One set of draws serves the whole item, in a fixed order: kind, level spread, then
          // enhancements. Changing that order changes what the same key produces.
          PlayerDraws draws = ItemDraws(context, player, s.nextSlot, stage);
          const Kind* kind = RollDropKind(draws, catalogue);
          if (!kind) break;
          // A factor from 0.9 to 1.1 in steps of 0.0002. At stage 100 with the fallback values,
          // levels therefore run from 46 to 54.
          const double spread = 0.9 + 0.2 * static_cast<double>(draws.Below(1001)) / 1000.0;
          const double level =
              std::round((10 + 10 * StageMultiplier(context, stage) * spread) * 10) / 10;
          // The slot number moves on only here, so the draws above were keyed with the same slot
          // the item gets.
          added.push_back(RollItem(context, catalogue, *kind, level, s.nextSlot++, draws));
        }
        // Room is judged on old and new items together, so a weak new drop can be salvaged before
        // an older, better piece.
        items.insert(items.end(), added.begin(), added.end());
        // Beyond the room the least worth unlocked, unworn items are salvaged.
        std::vector<size_t> open;
        for (size_t i = 0; i < items.size(); ++i) {
          if (!items[i].equipped && !items[i].locked) open.push_back(i);
        }
        // Sorted by level times rarity value, lowest first. With the fallback values a rare at
        // level 50 weighs 50000 and outlasts a common at level 400. Equal items keep their
        // backpack order.
        std::stable_sort(open.begin(), open.end(), [&](size_t a, size_t b) {
          return items[a].level * RarityValue(context, KindOf(catalogue, items[a].equipmentId)) <
                 items[b].level * RarityValue(context, KindOf(catalogue, items[b].equipmentId));
        });
        std::set<int64_t> salvaged;
        int pay = 0;
        // A player who asked for it has every new common piece (not an event one) sold at once.
        if (autoSellCommon) {
          for (const Item& item : added) {
            const Kind* kind = KindOf(catalogue, item.equipmentId);
            if (kind == nullptr || kind->rarity != 1 || kind->limited) continue;
            // Marked by slot, so the room loop below counts these pieces as gone and does not pay
            // for them a second time.
            salvaged.insert(item.slot);
            pay += SalvagePay(context, kind);
          }
        }
        for (size_t i : open) {
          // With 98 held, 5 new and 100 slots, three items go. If too many are worn or locked, the
          // loop runs out of candidates and the backpack stays over the limit.
          if (static_cast<int>(items.size() - salvaged.size()) <= maxSlots) break;
          // The slot was already sold as a common piece, so its pay is not added again.
          if (!salvaged.insert(items[i].slot).second) continue;
          pay += SalvagePay(context, KindOf(catalogue, items[i].equipmentId));
        }
        platform::Json reward = platform::Json::array();
        platform::Json deleted = platform::Json::array();
        for (const Item& item : added) {
          // Recorded before the salvage check, so a piece sold at once still unlocks its look and
          // can complete a set.
          AddLook(catalogue, state, change, item.equipmentId, now);
          if (salvaged.count(item.slot)) continue;
          change.items.push_back(item);
          reward.push_back(ItemJson(item));
        }
        // Only items that were stored before need removing. A new piece salvaged above was never
        // put in change.items, so it appears neither here nor in slots_deleted.
        for (const Item& item : state.items) {
          if (salvaged.count(item.slot)) {
            change.removedSlots.push_back(item.slot);
            deleted.push_back(item.slot);
          }
        }
        s.totalCollected += drops;
        // Converted once, on the sum, so fractions are cut a single time: at a factor of 1.5,
        // three items worth 1 each pay 4, whereas converting each one would pay 3.
        pay = ledger.Pay(context, pay);
        change.counterDeltas[ledger.PayCounter()] = pay;
        if (!ledger.challenge && !salvaged.empty()) {
          change.counterDeltas[kSalvagedCounter] = static_cast<double>(salvaged.size());
        }
        // The farm stages still open this day: the ladder's rungs this run has not passed,
        // below the stage the ladder is paid up to.
        platform::Json nextStages = platform::Json::array();
        // Stays at 0 when the daily limit was lowered below what was already farmed today.
        const int64_t left = std::max<int64_t>(0, dailyMax - s.farmedToday);
        // After a prestige to stage 30 with maxStage 76, the open stages are 36, 56 and 76. In a
        // run already past maxStage the list is empty.
        for (int64_t r : Ladder(min, delta, stage, s.maxStage)) {
          if (static_cast<int64_t>(nextStages.size()) >= left) break;
          nextStages.push_back(r);
        }
        // The next collect reads this list back through StagesOf, so farm pieces are given only
        // for stages the server handed out itself.
        s.dropStages = nextStages.dump();
        // A run's pay is reported as currency_added, with diamonds_received at 0, since no
        // diamonds were credited.
        reply = {{"did_collect", drops > 0},
                 {"reward", reward},
                 {"slots_deleted", deleted},
                 {"diamonds_received", ledger.challenge ? 0 : pay},
                 {"number_equipments_salvaged", static_cast<int>(salvaged.size())},
                 {"last_collected", s.maxStage},
                 {"total_equipment_collected", s.totalCollected},
                 {"equipment_drop_stage_list", nextStages},
                 {"equipments_left_to_farm", left},
                 {"num_farmed_uncollected_equipment", 0}};
        if (ledger.challenge) reply["currency_added"] = pay;
        return change;
      });
  // On a refusal `reply` was not filled, so this has to come before it is used.
  if (refusal) return FailedReply(*refusal);
  return WithCounters(context, player.playerId, reply);
}

// One batch of equips, locks and salvages: all of them or, when one is refused, none.
EndpointReply BatchActions(ServerContext& context, const EndpointRequest& request, Ledger ledger) {
  const PlayerRecord& player = *request.player;
  if (!request.body.contains("actions") || !request.body["actions"].is_array()) {
    return FailedReply({400, "actions must be a list", {}});
  }
  const platform::Json actions = request.body["actions"];
  const auto held = ReadCatalogue(context.documents);
  const Catalogue& catalogue = *held;
  const int maxLocks = static_cast<int>(Var(context, "maxLockableSlots", 60));
  std::optional<ErrorReply> refusal;
  platform::Json reply;
  ChangeItems(
      context, player.playerId, ledger, refusal,
      [&](const State& state, const std::map<std::string, double>&) -> std::optional<Change> {
        refusal.reset();
        Change change;
        change.state = state;
        // Actions apply in turn to this working copy, so each one sees the effect of those before
        // it. Unlocking and then salvaging an item in one batch works, while equipping and then
        // salvaging it is refused.
        std::vector<Item> items = state.items;
        // The pointer leads into `items` and is valid only until the salvage branch erases from
        // that vector. A slot salvaged earlier in the batch is no longer found.
        auto find = [&](const platform::Json& v) -> Item* {
          if (!v.is_number_integer()) return nullptr;
          for (Item& item : items) {
            if (item.slot == v.get<int64_t>()) return &item;
          }
          return nullptr;
        };
        std::set<int64_t> touched, removed;
        int pay = 0;
        for (const platform::Json& action : actions) {
          // The check for exactly one key is what lets begin() stand for the whole action below.
          if (!action.is_object() || action.size() != 1 || !action.begin().value().is_object()) {
            refusal = ErrorReply{400, "each action is one named action with its arguments", {}};
            return std::nullopt;
          }
          const std::string name = action.begin().key();
          const platform::Json& args = action.begin().value();
          if (name == "equip") {
            Item* on = args.contains("slot_to_equip") ? find(args["slot_to_equip"]) : nullptr;
            const Kind* kind = on ? KindOf(catalogue, on->equipmentId) : nullptr;
            if (!on || !kind) {
              refusal = ErrorReply{404, "no such item to equip", {}};
              return std::nullopt;
            }
            // Takes off whatever else is worn in the same category, so one piece per category
            // remains. Those items are marked as touched too, so their change is saved and sent.
            for (Item& other : items) {
              const Kind* k = KindOf(catalogue, other.equipmentId);
              if (other.equipped && k && k->category == kind->category && other.slot != on->slot) {
                other.equipped = false;
                touched.insert(other.slot);
              }
            }
            on->equipped = true;
            touched.insert(on->slot);
          } else if (name == "lock") {
            Item* item = args.contains("slot") ? find(args["slot"]) : nullptr;
            if (!item || !args.contains("value") || !args["value"].is_boolean()) {
              refusal = ErrorReply{404, "no such item to lock", {}};
              return std::nullopt;
            }
            item->locked = args["value"].get<bool>();
            touched.insert(item->slot);
          } else if (name == "salvage") {
            Item* item = args.contains("slot") ? find(args["slot"]) : nullptr;
            if (!item) {
              refusal = ErrorReply{404, "no such item to salvage", {}};
              return std::nullopt;
            }
            // Returning nothing here drops the entire batch, including earlier equips and locks,
            // since they changed only the working copy.
            if (item->equipped || item->locked) {
              refusal = ErrorReply{409, "a worn or locked item is not salvaged", {}};
              return std::nullopt;
            }
            pay += SalvagePay(context, KindOf(catalogue, item->equipmentId));
            removed.insert(item->slot);
            // Copied out first because `item` points into the vector that is being erased from.
            const int64_t slot = item->slot;
            items.erase(std::remove_if(items.begin(), items.end(),
                                       [slot](const Item& i) { return i.slot == slot; }),
                        items.end());
          } else {
            refusal = ErrorReply{400, "unknown action " + name, {}};
            return std::nullopt;
          }
        }
        auto lockedIn = [](const std::vector<Item>& list) {
          return static_cast<int>(
              std::count_if(list.begin(), list.end(), [](const Item& i) { return i.locked; }));
        };
        // Only a batch that adds locks is held to the cap: one above it after the cap was lowered
        // can still unlock.
        const int locks = lockedIn(items);
        // With a cap of 60 and 65 already locked, a batch that unlocks one item and locks another
        // leaves 65 and passes; one that ends with 66 is refused.
        if (locks > maxLocks && locks > lockedIn(state.items)) {
          refusal =
              ErrorReply{409, "at most " + std::to_string(maxLocks) + " items are locked", {}};
          return std::nullopt;
        }
        platform::Json changed = platform::Json::array();
        // Goes through the items that remain, so a piece equipped or locked and then salvaged in
        // the same batch is not written back.
        for (const Item& item : items) {
          if (!touched.count(item.slot)) continue;
          change.items.push_back(item);
          changed.push_back(ItemJson(item));
        }
        change.removedSlots.assign(removed.begin(), removed.end());
        pay = ledger.Pay(context, pay);
        change.counterDeltas[ledger.PayCounter()] = pay;
        // The sold equipment daily counts the main game's salvages.
        if (!ledger.challenge && !removed.empty()) {
          change.counterDeltas[kSalvagedCounter] = static_cast<double>(removed.size());
        }
        reply = {{"equipments", changed}, {"diamonds_received", ledger.challenge ? 0 : pay}};
        if (ledger.challenge) reply["currency_added"] = pay;
        return change;
      });
  if (refusal) return FailedReply(*refusal);
  return WithCounters(context, player.playerId, reply);
}

// A refused craft is an answer, not a failure: the client shows its reason and takes the
// shard counters that come with it, so its balance matches again.
EndpointReply CraftRefusal(ServerContext& context, const std::string& playerId,
                           const char* errorType) {
  // Goes out with status 200, the reason in error_type and the current counters beside it.
  return WithCounters(context, playerId, {{"error_type", errorType}});
}

EndpointReply Craft(ServerContext& context, const EndpointRequest& request) {
  const PlayerRecord& player = *request.player;
  const platform::Json& body = request.body;
  if (!body.contains("equipment_set") || !body["equipment_set"].is_string()) {
    return FailedReply({400, "equipment_set must be a set name", {{"error_type", "INVALID_SET"}}});
  }
  const std::string set = body["equipment_set"].get<std::string>();
  // Only compared with the server's price. A missing or unusable number is answered with
  // SHARD_MISMATCH once the price is known.
  const std::optional<long long> expected = PlayerCurrencies::WholeField(body, "shard_cost");
  const auto held = ReadCatalogue(context.documents);
  const Catalogue& catalogue = *held;
  auto row = catalogue.setRows.find(set);
  auto pieces = catalogue.sets.find(set);
  // A set needs both an enabled row for its prices and at least one kind to craft; this also makes
  // the front() call below valid.
  if (row == catalogue.setRows.end() || pieces == catalogue.sets.end() || pieces->second.empty()) {
    return CraftRefusal(context, player.playerId, "INVALID_SET");
  }
  const PlayerStore::PrestigeRecord prestige = context.players.Prestige(player.playerId);
  // The item's level follows this reported stage, while the set's requirement uses `best`, which
  // also counts stages from before a prestige.
  const int64_t believed = prestige.maxReportedStage;
  // A set opens at the best stage the player reached, in any run: a prestige does not close it.
  const int64_t best = std::max(prestige.maxReportedStage, prestige.maxPrestigeStage);
  const int maxSlots = static_cast<int>(Var(context, "maxEquipmentSlots", 100));
  // At least 1, so the division by it for the crafting power cannot be by zero.
  const double powerStep = std::max(1.0, Var(context, "craftingPowerDelta", 500));
  const double uniquePower = Var(context, "craftingPowerForUniqueCrafting", 10);
  const std::string now = context.NowText();
  const char* refusal = nullptr;
  platform::Json reply;
  context.players.ChangeEquipment(
      player.playerId,
      [&](const State& state,
          const std::map<std::string, double>& counters) -> std::optional<Change> {
        refusal = nullptr;
        // Asks whether the look was ever owned, not whether the item is in the backpack: a
        // salvaged piece still counts and still raises the price.
        auto holds = [&](const Kind* piece) {
          return std::find(state.looks.begin(), state.looks.end(), piece->id) != state.looks.end();
        };
        // Pieces never owned. While there are some, the craft chooses among them, so it cannot
        // give a repeat until the set is complete.
        std::vector<const Kind*> missing;
        for (const Kind* piece : pieces->second) {
          if (!holds(piece)) missing.push_back(piece);
        }
        const int owned = static_cast<int>(pieces->second.size() - missing.size());
        // A complete set is crafted again at its first price, any of its pieces.
        const bool complete = missing.empty();
        const std::vector<const Kind*>& candidates = complete ? pieces->second : missing;
        const std::vector<int>& costs = row->second.costs;
        // With two of five pieces owned the index is 2, the third price. A complete set goes back
        // to index 0.
        const int index = complete ? 0 : owned;
        if (index >= static_cast<int>(costs.size())) {
          refusal = "INVALID_SET";
          return std::nullopt;
        }
        const int cost = costs[static_cast<size_t>(index)];
        if (!expected || *expected != cost) {
          refusal = "SHARD_MISMATCH";
          return std::nullopt;
        }
        auto counter = [&](const char* key) {
          auto it = counters.find(key);
          return it == counters.end() ? 0.0 : it->second;
        };
        // The balance is not stored; it is the shards received minus the shards spent.
        if (counter("equipment_shards_received") - counter("equipment_shards_spent") < cost) {
          refusal = "INSUFFICIENT_SHARDS";
          return std::nullopt;
        }
        if (best < row->second.stageReq) {
          refusal = "STAGE_REQUIREMENT_NOT_MET";
          return std::nullopt;
        }
        if (row->second.type == "Unique") {
          // The crafting power from the shards spent, and the piece already found once.
          const double power = std::floor(counter("equipment_shards_spent") / powerStep) + 1;
          if (power < uniquePower || !holds(pieces->second.front())) {
            refusal = "LOW_CRAFTING_LEVEL_FOR_UNIQUE";
            return std::nullopt;
          }
        }
        // A craft is refused when the backpack is full; unlike Collect, it does not salvage
        // something to make room.
        if (static_cast<int>(state.items.size()) >= maxSlots) {
          refusal = "CRAFT_BACKPACK_FULL";
          return std::nullopt;
        }
        // Has its own label, so choosing the piece does not use up any of the draws that later
        // roll the item.
        PlayerDraws pick(context.random, player, "EquipmentCraft", {state.nextSlot});
        const Kind* piece = candidates[pick.Below(candidates.size())];
        if (body.contains("equipment_id") && body["equipment_id"].is_string()) {
          const std::string wanted = body["equipment_id"].get<std::string>();
          // The client may name the piece, but only from the candidates. An owned piece of an
          // unfinished set is refused even though it belongs to the set.
          auto it = std::find_if(candidates.begin(), candidates.end(),
                                 [&](const Kind* k) { return k->id == wanted; });
          if (it == candidates.end()) {
            refusal = "INVALID_SET";
            return std::nullopt;
          }
          piece = *it;
        }
        Change change;
        change.state = state;
        const double level = CraftLevel(context, believed);
        PlayerDraws draws = ItemDraws(context, player, change.state.nextSlot, believed);
        Item item = RollItem(context, catalogue, *piece, level, change.state.nextSlot++, draws);
        change.items.push_back(item);
        AddLook(catalogue, state, change, item.equipmentId, now);
        // Paying raises the spent counter and leaves the received one alone. The same counter
        // gives the crafting power, so each paid craft also adds to that.
        change.counterDeltas["equipment_shards_spent"] = cost;
        reply = {{"rewards", {{{"item_type", "equipment"}, {"data", ItemJson(item)}}}},
                 {"shards_spent", cost}};
        return change;
      });
  if (refusal) return CraftRefusal(context, player.playerId, refusal);
  return WithCounters(context, player.playerId, reply);
}

// Each entry sets a category's chosen look and switch; the look is an owned one of that
// category or its bare look. One refused entry refuses the whole request.
EndpointReply UpdateLooks(ServerContext& context, const EndpointRequest& request) {
  const PlayerRecord& player = *request.player;
  if (!request.body.contains("player_looks") || !request.body["player_looks"].is_object()) {
    return FailedReply({400, "player_looks must be an object", {}});
  }
  const platform::Json wanted = request.body["player_looks"];
  const auto held = ReadCatalogue(context.documents);
  const Catalogue& catalogue = *held;
  std::optional<ErrorReply> refusal;
  platform::Json shown;
  context.players.ChangeEquipment(
      player.playerId,
      [&](const State& state, const std::map<std::string, double>&) -> std::optional<Change> {
        refusal.reset();
        // Starts from the stored looks, so categories the request leaves out keep theirs. Rows in
        // the old form are saved back in the new one.
        platform::Json looks = PlayerLooksJson(state);
        for (const auto& [category, value] : wanted.items()) {
          const bool known = std::find(std::begin(kCategories), std::end(kCategories), category) !=
                             std::end(kCategories);
          const bool shaped = value.is_object() && value.contains("id") &&
                              value["id"].is_string() &&
                              (!value.contains("activated") || value["activated"].is_boolean());
          if (!known || !shaped) {
            refusal = ErrorReply{400, "a look is a category and {id, activated}", {}};
            return std::nullopt;
          }
          const std::string id = value["id"].get<std::string>();
          // The bare look, such as "HatDefault" for Hat, needs neither a catalogue entry nor
          // ownership.
          const bool bare = id == category + "Default";
          const Kind* kind = KindOf(catalogue, id);
          const bool owned =
              std::find(state.looks.begin(), state.looks.end(), id) != state.looks.end();
          // The category must match as well as the ownership, so an owned hat cannot be set as a
          // weapon look.
          if (!bare && (!kind || kind->category != category || !owned)) {
            refusal = ErrorReply{403, id + " is not an owned look of " + category, {}};
            return std::nullopt;
          }
          // Leaving out "activated" switches the look off; the earlier setting is not kept.
          looks[category] = {{"id", id}, {"activated", value.value("activated", false)}};
        }
        Change change;
        change.state = state;
        change.state.playerLooks = looks.dump();
        shown = looks;
        return change;
      });
  if (refusal) return FailedReply(*refusal);
  return {200, {{"equipment_looks", shown}}};
}

}  // namespace

namespace {

// The farming counters a sync and a prestige both carry.
void AddFarmingKeys(ServerContext& context, const State& state, platform::Json& reply) {
  const int64_t dailyMax = static_cast<int64_t>(Var(context, "dailyFarmedEquipmentMax", 20));
  // The stored count is reset only when Collect runs. On a new day it is therefore read as 0 here,
  // without writing anything.
  const int64_t farmedToday = state.farmDay == Today(context) ? state.farmedToday : 0;
  reply["max_equipment_stage"] = state.maxStage;
  reply["equipment_drop_stage_list"] = platform::Json::parse(state.dropStages, nullptr, false);
  // Unreadable stored text is sent as an empty list.
  if (!reply["equipment_drop_stage_list"].is_array())
    reply["equipment_drop_stage_list"] = platform::Json::array();
  reply["equipments_left_to_farm"] = std::max<int64_t>(0, dailyMax - farmedToday);
}

}  // namespace

void EquipmentServer::AddSyncKeys(ServerContext& context, const std::string& playerId,
                                  platform::Json& reply) {
  const State state = context.players.Equipment(playerId);
  long long sum = 0;
  // Each level loses its fraction before it is added: 24.1 and 50.9 sum to 74, not 75.
  for (const Item& item : state.items) {
    if (item.level > 0) sum += static_cast<long long>(item.level);
  }
  reply["equipment_sync_sum"] = sum;
  reply["player_look_count"] = state.looks.size();
  reply["total_equipment_collected"] = state.totalCollected;
  AddFarmingKeys(context, state, reply);
  reply["uncollected_farmed_equipment"] = 0;
}

void EquipmentServer::AddPrestigeKeys(ServerContext& context, const std::string& playerId,
                                      platform::Json& reply) {
  AddFarmingKeys(context, context.players.Equipment(playerId), reply);
  // The server hands every farmed piece over in its collect: none waits uncollected.
  reply["num_farmed_uncollected_equipment"] = 0;
}

platform::Json EquipmentServer::ShownLooks(const State& state) {
  platform::Json shown = platform::Json::object();
  for (const Item& item : state.items) {
    if (!item.equipped) continue;
    // The category comes from the id itself, the part before the first underscore, so no catalogue
    // is needed. An id whose prefix is not a known category is left out.
    const std::string category = item.equipmentId.substr(0, item.equipmentId.find('_'));
    if (std::find(std::begin(kCategories), std::end(kCategories), category) !=
        std::end(kCategories)) {
      shown[category] = item.equipmentId;
    }
  }
  const platform::Json looks = PlayerLooksJson(state);
  // Runs after the worn items because an activated look replaces the worn piece of its category.
  // One that is switched off leaves the worn piece showing.
  for (const auto& [category, entry] : looks.items()) {
    if (entry.value("activated", false)) shown[category] = entry["id"];
  }
  return shown;
}

void AddEquipmentEndpoints(EndpointTable& table, ServerContext& context);
SKYREND_ENDPOINT_GROUP(Equipment, AddEquipmentEndpoints);

// With the fallback values a best stage of 1000 counts as 1200, and 0.004 * 1200^1.5 is about
// 166.3, so the level is 166. A negative stage is treated as 0.
int64_t EquipmentServer::FairyItemLevel(ServerContext& context, int64_t maxStage) {
  const double stage =
      std::floor(Var(context, "equipmentFairyRewardMaxStageModifier", 1.2) *
                 static_cast<double>(std::max<int64_t>(0, maxStage)));
  const double level = std::floor(StageMultiplier(context, static_cast<int64_t>(stage)));
  // Checked before the cast, since converting infinity or NaN to an integer is undefined. The cap
  // on the next line keeps large values within range.
  if (!std::isfinite(level) || level < 0) return 0;
  return level >= 1e15 ? static_cast<int64_t>(1e15) : static_cast<int64_t>(level);
}

// Adds one item to a change that the caller then writes. The kind has to be a rare one that is not
// limited; otherwise nothing is returned and `change` is left as it was.
std::optional<platform::Json> EquipmentServer::AddFairyItem(ServerContext& context,
                                                            const PlayerRecord& player,
                                                            const std::string& equipmentId,
                                                            int64_t level, const State& state,
                                                            Change& change) {
  const auto held = ReadCatalogue(context.documents);
  const Catalogue& catalogue = *held;
  const Kind* kind = KindOf(catalogue, equipmentId);
  if (kind == nullptr || kind->rarity != 2 || kind->limited) return std::nullopt;
  // Replaces the state in `change`, so a caller's own edits to change.state have to come after
  // this call.
  change.state = state;
  PlayerDraws draws = ItemDraws(context, player, change.state.nextSlot, level);
  const Item item = RollItem(context, catalogue, *kind, static_cast<double>(level),
                             change.state.nextSlot++, draws);
  change.items.push_back(item);
  AddLook(catalogue, state, change, item.equipmentId, context.NowText());
  return platform::Json::array({{{"item_type", "equipment"}, {"data", ItemJson(item)}}});
}

// True when the catalogue has kinds for the set. It does not look at setRows, so a set that cannot
// be crafted also counts.
bool EquipmentServer::HasSet(ServerContext& context, const std::string& set) {
  const auto held = ReadCatalogue(context.documents);
  const Catalogue& catalogue = *held;
  auto pieces = catalogue.sets.find(set);
  return pieces != catalogue.sets.end() && !pieces->second.empty();
}

namespace {

std::optional<platform::Json> AddKinds(ServerContext& context, const Catalogue& catalogue,
                                       const PlayerRecord& player,
                                       const std::vector<const Kind*>& pieces,
                                       int64_t believedStage, const State& state, Change& change) {
  // An empty request gives no value instead of an empty reward list, so the caller can tell that
  // nothing was granted.
  if (pieces.empty()) return std::nullopt;
  // A second set of the same purchase goes on from the slots the first took.
  if (change.items.empty()) change.state = state;
  const double level = CraftLevel(context, believedStage);
  const std::string now = context.NowText();
  platform::Json rewards = platform::Json::array();
  for (const Kind* piece : pieces) {
    PlayerDraws draws = ItemDraws(context, player, change.state.nextSlot, believedStage);
    const Item item = RollItem(context, catalogue, *piece, level, change.state.nextSlot++, draws);
    change.items.push_back(item);
    // Checks the looks added by earlier calls on this `change` as well, so a set finished across
    // several grants is still dated.
    AddLook(catalogue, state, change, item.equipmentId, now);
    rewards.push_back({{"item_type", "equipment"}, {"data", ItemJson(item)}});
  }
  return rewards;
}

// Judged by looks, so a salvaged piece is not missing. An unknown set gives an empty list, just as
// a complete one does.
std::vector<std::string> Missing(const Catalogue& catalogue, const State& state,
                                 const std::string& set) {
  std::vector<std::string> missing;
  auto pieces = catalogue.sets.find(set);
  if (pieces == catalogue.sets.end()) return missing;
  for (const Kind* piece : pieces->second) {
    if (std::find(state.looks.begin(), state.looks.end(), piece->id) == state.looks.end())
      missing.push_back(piece->id);
  }
  return missing;
}

}  // namespace

// Grants one of each piece in the set, including those the player has owned before. An unknown set
// returns nothing and leaves `change` untouched.
std::optional<platform::Json> EquipmentServer::AddSetPieces(ServerContext& context,
                                                            const PlayerRecord& player,
                                                            const std::string& set,
                                                            int64_t believedStage,
                                                            const State& state, Change& change) {
  const auto held = ReadCatalogue(context.documents);
  const Catalogue& catalogue = *held;
  auto pieces = catalogue.sets.find(set);
  if (pieces == catalogue.sets.end()) return std::nullopt;
  return AddKinds(context, catalogue, player, pieces->second, believedStage, state, change);
}

std::optional<platform::Json> EquipmentServer::AddPieces(ServerContext& context,
                                                         const PlayerRecord& player,
                                                         const std::vector<std::string>& ids,
                                                         int64_t believedStage, const State& state,
                                                         Change& change) {
  const auto held = ReadCatalogue(context.documents);
  const Catalogue& catalogue = *held;
  std::vector<const Kind*> pieces;
  // The ids are resolved before anything is added, so one unknown id refuses them all with
  // `change` untouched. An id listed twice gives two items.
  for (const std::string& id : ids) {
    const Kind* kind = KindOf(catalogue, id);
    if (kind == nullptr) return std::nullopt;
    pieces.push_back(kind);
  }
  return AddKinds(context, catalogue, player, pieces, believedStage, state, change);
}

std::optional<platform::Json> EquipmentServer::AddDrawnPieces(ServerContext& context,
                                                              const PlayerRecord& player,
                                                              int count, int64_t believedStage,
                                                              const State& state,
                                                              Change& change) {
  const auto held = ReadCatalogue(context.documents);
  const Catalogue& catalogue = *held;
  std::vector<const Kind*> pieces;
  for (int i = 0; i < count; ++i) {
    // Chooses the kinds with their own label, apart from the draws that roll the items in
    // AddKinds. Adding `i` gives each piece a different key before any slot has been taken.
    PlayerDraws draws = PlayerDraws(context.random, player, "EquipmentKind",
                                    {state.nextSlot + i, believedStage});
    const Kind* kind = RollDropKind(draws, catalogue);
    if (kind == nullptr) return std::nullopt;
    pieces.push_back(kind);
  }
  return AddKinds(context, catalogue, player, pieces, believedStage, state, change);
}

std::vector<std::string> EquipmentServer::MissingPieces(ServerContext& context, const State& state,
                                                        const std::string& set) {
  // The temporary shared pointer lives until the end of this statement, and the result holds
  // copied ids, so nothing points into the catalogue afterwards.
  return Missing(*ReadCatalogue(context.documents), state, set);
}

std::optional<EquipmentServer::UnfinishedSet> EquipmentServer::NewestUnfinishedLegendarySet(
    ServerContext& context, const State& state, const std::set<std::string>& passed) {
  constexpr int kLegendary = 3;
  const auto held = ReadCatalogue(context.documents);
  const Catalogue& catalogue = *held;
  // Walks the looks from the back, so the result is the newest set only as long as state.looks is
  // kept in the order the looks were gained.
  for (auto look = state.looks.rbegin(); look != state.looks.rend(); ++look) {
    const Kind* kind = KindOf(catalogue, *look);
    // Skips sets already dated as complete, those the caller has passed over, and those without an
    // enabled row.
    if (kind == nullptr || kind->rarity != kLegendary || kind->set.empty() || kind->set == "None" ||
        state.setDates.count(kind->set) || passed.count(kind->set) ||
        !catalogue.setRows.count(kind->set)) {
      continue;
    }
    std::vector<std::string> missing = Missing(catalogue, state, kind->set);
    // A set with no missing piece can still lack a date, for instance when its list of kinds has
    // shrunk; the search then goes on to older looks.
    if (!missing.empty()) return UnfinishedSet{kind->set, std::move(missing)};
  }
  return std::nullopt;
}

void AddEquipmentEndpoints(EndpointTable& table, ServerContext& context) {
  SignedInPosts add(table, context);
  add("/equipment/list", List);
  add("/equipment/look_list", LookList);
  // The default Ledger means the main game's items and diamonds. The challenge routes below run
  // the same handlers with Ledger{true}, so a change to either handler affects both.
  add("/equipment/collect",
      [](ServerContext& x, const EndpointRequest& r) { return Collect(x, r, Ledger{}); });
  add("/equipment/batch_actions",
      [](ServerContext& x, const EndpointRequest& r) { return BatchActions(x, r, Ledger{}); });
  add("/equipment/craft", Craft);
  add("/player/update_looks", UpdateLooks);
  // The same rules on a challenge run's own items, for a run only.
  add("/challenge_tournament/equipment/collect",
      [](ServerContext& x, const EndpointRequest& r) { return Collect(x, r, Ledger{true}); });
  add("/challenge_tournament/equipment/batch_actions",
      [](ServerContext& x, const EndpointRequest& r) { return BatchActions(x, r, Ledger{true}); });
}
