// The pet quests' server side: the offers, the reroll, the dispatch of a pet team and the
// collection of a finished quest. The offers follow the pet quest level the server computes from
// the experience it keeps; a level a request sends is only compared with it. The reroll is priced
// from the server's own reroll count and charged against its own diamond counters.
#include <algorithm>
#include <cmath>
#include <set>

#include "data/InfoDocs.h"
#include "localserver/core/DocumentStore.h"
#include "localserver/core/EndpointGroups.h"
#include "localserver/economy/PetServer.h"
#include "localserver/core/PlayerDraws.h"
#include "localserver/economy/PlayerCurrencies.h"
#include "localserver/storage/PlayerStore.h"
#include "localserver/core/ServerContext.h"
#include "localserver/core/ReportedStages.h"
#include "platform/core/Log.h"

namespace {

// Every pet quest request runs through Handle, which does its work inside one
// PlayerStore::ChangePets callback. The callback reads the player's saved JSON into a QuestState,
// lets Tidy drop expired quests and refill stale offers, applies the action, then marks busy pets,
// builds the reply and serialises the state back into the record. A refusal returns no change from
// the callback and is turned into an error reply afterwards. Offers come from MakeOffer, which
// needs the quest level worked out from pet experience. QuestLevel and TotalPetLevels reuse the
// same level arithmetic for callers elsewhere.
constexpr const char* kLog = "pets";
// Eight hours, 28800 seconds, from one refill of the offers to the next. A reroll does not restart
// this period.
constexpr double kRefreshSeconds = 8 * 3600;
// Rarities run from 0 to 9; MakeOffer pads or cuts a level's chance list to this length.
constexpr int kRarities = 10;

using Json = platform::Json;
using Record = PlayerStore::PetRecord;

// What a quest level grants. The defaults, level 1 with one slot and no chances, apply when the
// level document is missing; without chances MakeOffer settles on rarity 0.
struct Level {
  int level = 1;
  int slots = 1;
  std::vector<double> chances;
};

// Reads the cells LVL1, LVL2 and so on until one can't be read as a number, so index 0 holds level
// 1 and a gap ends the row.
std::vector<int> IntRow(const InfoDoc& doc, int row) {
  std::vector<int> values;
  for (int column = 1;; ++column) {
    int value = 0;
    if (!doc.TryGetCell(row, "LVL" + std::to_string(column), value, false)) break;
    values.push_back(value);
  }
  return values;
}

// Turns a pet level total into a quest level. The document holds one trait per row and one level
// per column, so the rows are collected first and then indexed by the same level.
Level QuestLevelFor(DocumentStore& documents, int64_t totalLevels) {
  Level out;
  std::optional<std::string> text = documents.Read("PetQuestLevelInfo");
  if (!text) return out;
  InfoDoc doc = InfoDocs::ParseInfoDoc("PetQuestLevelInfo", *text);
  std::vector<int> required, slots;
  std::vector<std::string> chanceCells;
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    std::string trait;
    doc.TryGetCell(row, "PlayerTrait", trait, false);
    if (trait == "TotalPetLevelRequired") required = IntRow(doc, row);
    if (trait == "QuestSlots") slots = IntRow(doc, row);
    if (trait == "DifficultyChancePerLevel") {
      for (int column = 1;; ++column) {
        std::string cell;
        if (!doc.TryGetCell(row, "LVL" + std::to_string(column), cell, false) || cell.empty()) {
          break;
        }
        chanceCells.push_back(cell);
      }
    }
  }
  // Climbs while the next level's requirement is met, which relies on requirements that rise from
  // left to right. With 0 and 10 required, a total of 9 stays at level 1 and a total of 10 gives
  // level 2.
  size_t i = 0;
  while (i + 1 < required.size() && totalLevels >= required[i + 1]) ++i;
  out.level = static_cast<int>(i) + 1;
  // A slot row shorter than the requirement row leaves the default of one slot.
  if (i < slots.size()) out.slots = std::max(0, slots[i]);
  if (!chanceCells.empty()) {
    // Levels past the last chance cell reuse that last cell.
    const std::string& cell = chanceCells[std::min(i, chanceCells.size() - 1)];
    size_t start = 0;
    while (start <= cell.size()) {
      // The min turns a failed find into the cell's length. Without it, npos plus one would wrap
      // to 0 and the loop would start over for ever.
      const size_t comma = std::min(cell.find(',', start), cell.size());
      try {
        out.chances.push_back(std::stod(cell.substr(start, comma - start)));
      } catch (...) {
      }
      start = comma + 1;
    }
  }
  return out;
}

// Sums whole levels pet by pet, leaving out ids that start with "Seasonal". Remainders are not
// pooled: at 100 experience a level, pets with 170 and 150 make 2 levels, not 3.
int64_t TotalLevels(const Record& r, double xpPerLevel) {
  int64_t total = 0;
  for (const auto& [id, xp] : r.xp) {
    if (id.rfind("Seasonal", 0) != 0) total += static_cast<int64_t>(xp / xpPerLevel);
  }
  return total;
}

// The floor of 1 keeps a zero or negative setting from breaking the divisions by this value.
double XpPerLevel(DocumentStore& documents) {
  return std::max(1.0, PlayerCurrencies::ServerVar(documents, "petXpRequiredToLevel", 100));
}

// The quest part of a pet record, stored as JSON text. refreshAt is in unix seconds, and its
// default of 0 makes Tidy draw the first offers. nextId carries on across refills and rerolls, so
// a new offer does not take the id of a quest still dispatched.
struct QuestState {
  Json offers = Json::array();
  Json dispatched = Json::array();
  double refreshAt = 0;
  int64_t refreshCount = 0;
  int64_t nextId = 1;
};

// Parsing is told not to throw: text that is no JSON object yields a fresh state, and a member of
// the wrong type keeps its default while the others are still read.
QuestState ReadState(const std::string& text) {
  QuestState s;
  Json j = Json::parse(text, nullptr, false);
  if (!j.is_object()) return s;
  if (j.contains("offers") && j["offers"].is_array()) s.offers = j["offers"];
  if (j.contains("dispatched") && j["dispatched"].is_array()) s.dispatched = j["dispatched"];
  if (j.contains("refresh_at") && j["refresh_at"].is_number())
    s.refreshAt = j["refresh_at"].get<double>();
  if (j.contains("refresh_count") && j["refresh_count"].is_number_integer()) {
    s.refreshCount = j["refresh_count"].get<int64_t>();
  }
  if (j.contains("next_id") && j["next_id"].is_number_integer())
    s.nextId = j["next_id"].get<int64_t>();
  return s;
}

// The keys must match those ReadState looks for, or the value falls back to its default on the
// next request.
std::string WriteState(const QuestState& s) {
  return Json{{"offers", s.offers},
              {"dispatched", s.dispatched},
              {"refresh_at", s.refreshAt},
              {"refresh_count", s.refreshCount},
              {"next_id", s.nextId}}
      .dump();
}

// Drops the fraction of a second. The text form is for the client; time checks use the numeric
// values instead.
std::string TimeText(double unixSeconds) {
  return FormatInvariantTime(std::chrono::system_clock::time_point(
      std::chrono::seconds(static_cast<int64_t>(unixSeconds))));
}

// A member of a stored quest, or null: the stored state is read without trusting its shape.
const Json& At(const Json& j, const char* key) {
  // Static because the function returns a reference, which has to outlive the call. Lookups can
  // therefore be nested: a missing outer member gives null, and looking inside null gives null
  // again.
  static const Json kNull;
  if (!j.is_object()) return kNull;
  auto found = j.find(key);
  return found == j.end() ? kNull : *found;
}

// Entries that are not strings are skipped, and anything but a list gives no names.
std::vector<std::string> Names(const Json& list) {
  std::vector<std::string> names;
  if (!list.is_array()) return names;
  for (const Json& p : list) {
    if (p.is_string()) names.push_back(p.get<std::string>());
  }
  return names;
}

// The contains test comes first because indexing a const JSON object with an absent key is
// undefined.
double Num(const Json& j, const char* key, double fallback = 0) {
  return j.is_object() && j.contains(key) && j[key].is_number() ? j[key].get<double>() : fallback;
}

// One offer at the player's level: its rarity drawn by the level's chances, its team, length,
// experience and power from the offer and power documents.
Json MakeOffer(ServerContext& context, PlayerDraws& draw, const Level& level, QuestState& s) {
  std::vector<double> chances = level.chances;
  // Missing rarities get chance 0, and entries beyond the tenth are dropped.
  chances.resize(kRarities, 0);
  double total = 0;
  for (double c : chances) total += std::max(0.0, c);
  int rarity = 0;
  if (total > 0) {
    // Scales the draw to the sum of the chances, so they need not add up to 1. With chances 1 and
    // 3 the total is 4; a draw of 500000 gives 2, less 1 leaves 1, less 3 falls below zero, so
    // rarity 1 is chosen.
    double pick = static_cast<double>(draw.Below(1000000)) / 1000000.0 * total;
    for (int r = 0; r < kRarities; ++r) {
      pick -= std::max(0.0, chances[static_cast<size_t>(r)]);
      // Strictly below zero, so a rarity with chance 0 can't be picked even when the draw is 0.
      if (pick < 0) {
        rarity = r;
        break;
      }
    }
  }
  // These values stand when the offer document is missing or has no row for the rarity. If several
  // rows match, the later ones are read over the earlier ones.
  int numPets = 1, totalLevel = 0, duration = 300, baseXp = 50, powerLevel = 0;
  if (std::optional<std::string> text = context.documents.Read("PetQuestOfferInfo")) {
    InfoDoc doc = InfoDocs::ParseInfoDoc("PetQuestOfferInfo", *text);
    for (int row = 0; row < doc.GetRowCount(); ++row) {
      int r = -1;
      if (!doc.TryGetCell(row, "Rarity", r, false) || r != rarity) continue;
      doc.TryGetCell(row, "NumPets", numPets, false);
      doc.TryGetCell(row, "TotalLevel", totalLevel, false);
      doc.TryGetCell(row, "DurationSeconds", duration, false);
      doc.TryGetCell(row, "BaseXp", baseXp, false);
      doc.TryGetCell(row, "PowerLevel", powerLevel, false);
    }
  }
  std::string powerId = "AllMight", bonusType = "AllDamage";
  double amount = 1.2, perLevel = 0, seconds = 600;
  if (std::optional<std::string> text = context.documents.Read("PetPowerInfo")) {
    InfoDoc doc = InfoDocs::ParseInfoDoc("PetPowerInfo", *text);
    if (doc.GetRowCount() > 0) {
      // Power rows are equally likely and do not depend on the rarity, which affects the power
      // only through powerLevel. This draw follows the rarity draw on the same PlayerDraws, so
      // changing their order changes which offers come out.
      const int row = static_cast<int>(draw.Below(static_cast<size_t>(doc.GetRowCount())));
      doc.TryGetCell(row, "PowerID", powerId, false);
      doc.TryGetCell(row, "BonusType", bonusType, false);
      doc.TryGetCell(row, "BonusAmount", amount, false);
      doc.TryGetCell(row, "AmountPerLevel", perLevel, false);
      doc.TryGetCell(row, "DurationSeconds", seconds, false);
    }
  }
  const std::string id = "q" + std::to_string(s.nextId++);
  // The document values are clamped here so that a stored offer asks for 1 to 5 pets and lasts at
  // least a second. The bonus grows with the power level: 1.5 with 0.25 per level gives 1.75 at
  // level 1.
  return {{"quest_id", id},
          {"name", "PetQuest" + id},
          {"difficulty", rarity},
          {"dispatch_requirements",
           {{"num_pets", std::clamp(numPets, 1, 5)},
            {"total_level", std::max(0, totalLevel)},
            {"specific_pets", Json::array()}}},
          {"dispatch_details", {{"pets", Json::array()}}},
          {"pet_power",
           {{"power_id", powerId},
            {"bonus_type", bonusType},
            {"bonus_amount", amount + perLevel * powerLevel},
            {"duration_in_seconds", std::max(1.0, seconds)},
            {"level", std::max(0, powerLevel)},
            {"activated_at", nullptr},
            {"base_xp_reward", std::max(0, baseXp)}}},
          {"quest_duration_in_seconds", std::max(1, duration)},
          {"quest_started_at", nullptr}};
}

// Replaces the whole offer list, one offer per slot, starts a new refresh period and sets the
// reroll count back to 0. The draw is set up with nextId before MakeOffer advances it. A reroll
// has to save and restore the time and the count around this call.
void FillOffers(ServerContext& context, const PlayerRecord& player, const Level& level,
                QuestState& s, double now) {
  s.offers = Json::array();
  // Drawn for the player by how many offers they have been made.
  PlayerDraws draw(context.random, player, "PetQuest", {s.nextId});
  for (int i = 0; i < level.slots; ++i) s.offers.push_back(MakeOffer(context, draw, level, s));
  s.refreshAt = now + kRefreshSeconds;
  s.refreshCount = 0;
}

// Quests whose power has run out leave the list; offers past their refresh time are replaced.
void Tidy(ServerContext& context, const PlayerRecord& player, const Level& level, QuestState& s,
          double now) {
  // An uncollected quest has no activation time and is kept however old it is. A collected one
  // stays until its power's duration has passed, and it fills a quest slot until then.
  Json kept = Json::array();
  for (const Json& q : s.dispatched) {
    const double activated = Num(At(q, "pet_power"), "activated_unix", 0);
    const double seconds = Num(At(q, "pet_power"), "duration_in_seconds", 0);
    if (activated > 0 && now >= activated + seconds) continue;
    kept.push_back(q);
  }
  s.dispatched = kept;
  if (now >= s.refreshAt) FillOffers(context, player, level, s, now);
}

// The quest list as the client reads it: the server's own bookkeeping keys left out, and the
// pets away on quests whose time is not over.
Json Reply(const QuestState& s) {
  Json dispatched = Json::array();
  std::set<std::string> away;
  // Taken by value on purpose: the erasures below must not reach the stored quests, which still
  // need these keys for later requests. The "away" flag is read here, so MarkAway has to run
  // first.
  for (Json q : s.dispatched) {
    if (At(q, "away") == true) {
      for (const std::string& p : Names(At(At(q, "dispatch_details"), "pets"))) away.insert(p);
    }
    if (q.is_object() && q.contains("pet_power") && q["pet_power"].is_object()) {
      q["pet_power"].erase("activated_unix");
    }
    if (q.is_object()) q.erase("started_unix");
    if (q.is_object()) q.erase("away");
    dispatched.push_back(q);
  }
  Json awayList = Json::array();
  for (const std::string& p : away) awayList.push_back(p);
  return {{"dispatched_quests", dispatched},
          {"inactive_quests", s.offers},
          {"dispatched_pet_ids", awayList},
          {"refresh_at", TimeText(s.refreshAt)},
          {"refresh_count", s.refreshCount}};
}

// Marks which dispatched quests still hold their pets: those whose time is not over.
void MarkAway(QuestState& s, double now) {
  // The flag is recomputed from the clock on each call, so a saved value is not relied on. A
  // finished quest frees its pets even before it is collected, though it still counts against the
  // slots.
  for (Json& q : s.dispatched) {
    if (!q.is_object()) continue;
    const double started = Num(q, "started_unix", 0);
    q["away"] = started > 0 && now < started + Num(q, "quest_duration_in_seconds", 0);
  }
}

// Dispatched quests use up slots, so fewer offers may count than are stored. With 3 slots, 1 quest
// dispatched and 2 offers left, 2 count; with 2 dispatched, only 1 does. The reroll price is based
// on this number.
int VisibleOffers(const QuestState& s, const Level& level) {
  return std::max(0, std::min(static_cast<int>(s.offers.size()),
                              level.slots - static_cast<int>(s.dispatched.size())));
}

// The balance is all received counters less both spent ones, with an absent counter taken as 0.
double DiamondsHeld(const std::map<std::string, double>& counters) {
  auto k = [&](const char* key) {
    auto it = counters.find(key);
    return it == counters.end() ? 0.0 : it->second;
  };
  return k("diamond_received_server") + k("diamond_received_local") +
         k("diamond_received_achievement") + k("diamond_received_fairy") -
         k("diamond_spent_server") - k("diamond_spent_local");
}

enum class Action { List, Reroll, Dispatch, Collect };

// Expects request.player to be set, which the endpoints' required authentication is there to
// provide. The results are declared outside the callback because the reply is put together after
// ChangePets returns.
EndpointReply Handle(ServerContext& context, const EndpointRequest& request, Action action) {
  const std::string& playerId = request.player->playerId;
  const double now = NowSeconds(context);
  const double xpPerLevel = XpPerLevel(context.documents);
  // Has to come before ChangePets, whose callback compares the counters it is handed with the
  // reroll price.
  if (action == Action::Reroll) {
    PlayerCurrencies::ApplyClientDiamondCounters(context, *request.player, request.body);
  }
  std::optional<ErrorReply> refusal;
  Json reply;
  Json rewards = Json::array();
  context.players.ChangePets(
      playerId,
      [&](const Record& r,
          const std::map<std::string, double>& counters) -> std::optional<PlayerStore::PetChange> {
        PlayerStore::PetChange change;
        // Start may add first-time grants to `change`, so the later steps add to that same object
        // rather than build a new one.
        Record state = PetServer::Start(r, now, xpPerLevel, change);
        const Level level = QuestLevelFor(context.documents, TotalLevels(r, xpPerLevel));
        if (request.body.contains("pet_quest_level")) {
          const std::optional<long long> sent =
              PlayerCurrencies::WholeField(request.body, "pet_quest_level");
          // A differing level is only logged; the request goes on with the server's own level.
          if (!sent || *sent != level.level) {
            platform::LogInfo(kLog, "pet quest level sent " +
                                        (sent ? std::to_string(*sent) : std::string("none")) +
                                        ", the server's is " + std::to_string(level.level));
          }
        }
        QuestState s = ReadState(state.quests);
        // Runs before the action, so a reroll after the refresh time is priced from a count of 0,
        // and a quest whose power has expired is no longer found.
        Tidy(context, *request.player, level, s, now);
        const std::string questId =
            request.body.contains("quest_id") && request.body["quest_id"].is_string()
                ? request.body["quest_id"].get<std::string>()
                : std::string();
        if (action == Action::Reroll) {
          const int visible = VisibleOffers(s, level);
          const double base =
              std::max(0.0, PlayerCurrencies::ServerVar(context.documents,
                                                        "petQuestDiamondCostPerQuestReroll", 2));
          const double mult =
              PlayerCurrencies::ServerVar(context.documents, "petQuestRerollCostPromotionMult", 1);
          // The price per offer grows as a power of the reroll count. With base 2, factor 1 and
          // two visible offers, the rerolls cost 2, then 4, then 8.
          const double step =
              std::floor(std::pow(base, static_cast<double>(s.refreshCount)) * mult);
          const double cost = std::max(0.0, visible * step);
          if (visible <= 0) {
            refusal = ErrorReply{406, "no offers to reroll", {}};
            return std::nullopt;
          }
          // The power can overflow to infinity at high counts; such a price is refused instead of
          // being written into the counters.
          if (!std::isfinite(cost) || DiamondsHeld(counters) < cost) {
            refusal = ErrorReply{409, "not enough diamonds", {}};
            return std::nullopt;
          }
          change.counterDeltas["diamond_spent_server"] = cost;
          // FillOffers resets both values, so they are carried around it: the next reroll costs
          // more and the offers still expire at the time already set.
          const int64_t count = s.refreshCount + 1;
          const double refreshAt = s.refreshAt;
          FillOffers(context, *request.player, level, s, now);
          s.refreshCount = count;
          s.refreshAt = refreshAt;
        } else if (action == Action::Dispatch) {
          // The quests open at a number of pet levels, season pets' included, as the device
          // shows them; a team sent before is no quest.
          int64_t allLevels = 0;
          // Uses the experience the record held on entry and, unlike TotalLevels, counts seasonal
          // pets. Three levels against an opening of 4 are refused; one seasonal level more lets
          // the team go.
          for (const auto& [id, xp] : r.xp) allLevels += static_cast<int64_t>(xp / xpPerLevel);
          const double open =
              PlayerCurrencies::ServerVar(context.documents, "petQuestsTotalPetsRequired", 100);
          if (static_cast<double>(allLevels) < open) {
            refusal = ErrorReply{406, "pet quests open at " + std::to_string(static_cast<int64_t>(open)) +
                                          " pet levels",
                                 {}};
            return std::nullopt;
          }
          auto offer = std::find_if(s.offers.begin(), s.offers.end(),
                                    [&](const Json& q) { return At(q, "quest_id") == questId; });
          if (questId.empty() || offer == s.offers.end()) {
            refusal = ErrorReply{404, "no such quest on offer", {}};
            return std::nullopt;
          }
          // Collected quests whose power is still running count here as well, so a slot opens only
          // once Tidy removes the quest.
          if (static_cast<int>(s.dispatched.size()) >= level.slots) {
            refusal = ErrorReply{406, "every quest slot is taken", {}};
            return std::nullopt;
          }
          if (!request.body.contains("pet_ids") || !request.body["pet_ids"].is_array()) {
            refusal = ErrorReply{400, "pet_ids must be a list", {}};
            return std::nullopt;
          }
          // Refreshes the flags before they are read, so pets whose quest time has ended since the
          // last request can be sent again.
          MarkAway(s, now);
          std::set<std::string> away;
          for (const Json& q : s.dispatched) {
            if (At(q, "away") != true) continue;
            for (const std::string& p : Names(At(At(q, "dispatch_details"), "pets")))
              away.insert(p);
          }
          std::set<std::string> team;
          int64_t teamLevel = 0;
          for (const Json& p : request.body["pet_ids"]) {
            const std::string id = p.is_string() ? p.get<std::string>() : std::string();
            auto owned = r.xp.find(id);
            // Owning a pet means having at least one full level of experience; a smaller amount is
            // refused like an unknown id.
            if (!PetServer::IsPetId(id) || owned == r.xp.end() || owned->second < xpPerLevel) {
              refusal = ErrorReply{406, "pet not owned", {}};
              return std::nullopt;
            }
            // The set insert fails on a repeated id, so naming one pet twice can't fill two places
            // in the team.
            if (away.count(id) || !team.insert(id).second) {
              refusal = ErrorReply{406, "pet not free", {}};
              return std::nullopt;
            }
            teamLevel += static_cast<int64_t>(owned->second / xpPerLevel);
          }
          const Json& needs = At(*offer, "dispatch_requirements");
          const int numPets = static_cast<int>(Num(needs, "num_pets", 0));
          bool hasRequired = true;
          for (const Json& p : At(needs, "specific_pets")) {
            if (!p.is_string() || !team.count(p.get<std::string>())) hasRequired = false;
          }
          // The team size must match exactly, while the level is a minimum. Two pets of level 1
          // have a team level of 2 and fail a requirement of 3.
          if (static_cast<int>(team.size()) != numPets || !hasRequired ||
              teamLevel < static_cast<int64_t>(Num(needs, "total_level", 0))) {
            refusal = ErrorReply{406, "the team does not meet the requirements", {}};
            return std::nullopt;
          }
          // Copied before the erase, which invalidates the iterator and any reference into the
          // offer, `needs` included.
          Json quest = *offer;
          s.offers.erase(offer);
          Json pets = Json::array();
          for (const Json& p : request.body["pet_ids"]) pets.push_back(p);
          quest["dispatch_details"]["pets"] = pets;
          // The start is kept twice: as text for the client and as a number for MarkAway and the
          // collection check. Reply strips the number.
          quest["quest_started_at"] = TimeText(now);
          quest["started_unix"] = now;
          s.dispatched.push_back(quest);
        } else if (action == Action::Collect) {
          auto quest = std::find_if(s.dispatched.begin(), s.dispatched.end(),
                                    [&](const Json& q) { return At(q, "quest_id") == questId; });
          if (questId.empty() || quest == s.dispatched.end()) {
            refusal = ErrorReply{404, "no such dispatched quest", {}};
            return std::nullopt;
          }
          const double started = Num(*quest, "started_unix", 0);
          // Finishing is inclusive: a 600 second quest can be collected exactly 600 seconds after
          // its start.
          if (now < started + Num(*quest, "quest_duration_in_seconds", 0)) {
            refusal = ErrorReply{406, "the quest is not finished", {}};
            return std::nullopt;
          }
          // The activation time doubles as the paid marker. A second collection gets this answer
          // while the power runs, and a 404 once Tidy has dropped the quest.
          if (Num(At(*quest, "pet_power"), "activated_unix", 0) > 0) {
            refusal = ErrorReply{406, "the quest was collected already", {}};
            return std::nullopt;
          }
          (*quest)["pet_power"]["activated_unix"] = now;
          (*quest)["pet_power"]["activated_at"] = TimeText(now);
          const int64_t xp =
              static_cast<int64_t>(Num(At(*quest, "pet_power"), "base_xp_reward", 0));
          for (const std::string& id : Names(At(At(*quest, "dispatch_details"), "pets"))) {
            // Each pet receives the full reward rather than a share. With a reward of 70, a pet at
            // 100 experience ends at 170 and stays at level 1.
            change.xpDeltas[id] += xp;
            rewards.push_back({{"item_type", "pet_xp"}, {"data", {{"id", id}, {"xp", xp}}}});
          }
        }
        // Must precede Reply, which lists the busy pets from these flags, and must follow the
        // action so that a team just sent is included.
        MarkAway(s, now);
        reply = Reply(s);
        state.quests = WriteState(s);
        change.state = state;
        return change;
      });
  if (refusal) return FailedReply(*refusal);
  if (action == Action::Reroll) {
    // Read after the change is made, so that the reply shows the counters with this reroll's cost
    // in them.
    const Json counters = PlayerCurrencies::CounterJson(context, playerId);
    for (const auto& [key, value] : counters.items()) reply[key] = value;
  }
  if (action == Action::Collect) reply["rewards"] = rewards;
  return {200, reply};
}

}  // namespace

namespace PetServer {

// Shares QuestLevelFor with the endpoints, so both give the same level for the same experience.
// Seasonal pets do not count towards it.
int QuestLevel(ServerContext& context, const std::string& playerId) {
  return QuestLevelFor(context.documents,
                       TotalLevels(context.players.Pets(playerId), XpPerLevel(context.documents)))
      .level;
}

int64_t TotalPetLevels(ServerContext& context, const std::string& playerId) {
  return TotalLevels(context.players.Pets(playerId), XpPerLevel(context.documents));
}

}  // namespace PetServer

// The handlers keep a reference to the context, so it must outlive the table. The action is
// captured by value because it is a parameter of the helper and is gone once that returns.
void AddPetQuestEndpoints(EndpointTable& table, ServerContext& context) {
  auto add = [&](const char* path, Action action) {
    table.Add("POST", path, AuthPolicy::Required,
              [&context, action](const EndpointRequest& r) { return Handle(context, r, action); });
  };
  add("/pet/quests", Action::List);
  add("/pet/quests/refresh", Action::Reroll);
  add("/pet/quests/dispatch", Action::Dispatch);
  add("/pet/quests/collect", Action::Collect);
}
