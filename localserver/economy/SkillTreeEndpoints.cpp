// The skill tree's server side: collecting the skill points earned by the stages reached, the
// confirmed tree and the loadouts. The server prices a build from its own "SkillTreeInfo2.0" and
// its own counters and stage record; the points a client says it used are only compared, and a
// build that breaks a rule or differs in price is refused with 403, nothing stored.
#include <map>
#include <optional>
#include <set>

#include "data/InfoDocs.h"
#include "localserver/core/DecimalNumber.h"
#include "localserver/core/DocumentStore.h"
#include "localserver/core/EndpointGroups.h"
#include "localserver/economy/PlayerCurrencies.h"
#include "localserver/storage/PlayerStore.h"
#include "localserver/economy/SkillTreeServer.h"
#include "platform/core/Log.h"

namespace {

// Serves the routes that collect skill points, list and replace a player's tree, and keep
// loadouts, and exports talent lookups for other server code such as the perk stack limit. Talent
// lists from the client pass through ReadSkillList into a name-to-level map, and SkillList turns
// such a map back into JSON for replies and stored loadouts. A new tree is judged inside the
// callback given to ChangeSkillTree, against the counters handed to it there. Loadouts skip that
// judgement, so a saved one need not be a build the player could confirm.
constexpr const char* kLog = "skilltree";
// Letters, digits and spaces, up to this many.
constexpr size_t kMaxLoadoutName = 30;

// Only the form of the stage is checked here: CollectSkillPoints gets the number as the client
// sent it, and its result is the whole reply.
EndpointReply Collect(ServerContext& context, const EndpointRequest& request) {
  const std::optional<long long> stage = PlayerCurrencies::WholeField(request.body, "stage");
  if (!stage || *stage < 0) {
    return FailedReply({400, "stage must be a whole number of at least 0", {}});
  }
  return {200, PlayerCurrencies::CollectSkillPoints(context, request.player->playerId, *stage)};
}

// Levels of 0 are left out, so {A: 3, B: 0} gives one element, for A. The map makes the order
// alphabetical by talent. Elements carry "level", the key SetLoadout reads, while SetSkills reads
// "levels".
platform::Json SkillList(const std::map<std::string, int>& levels) {
  platform::Json list = platform::Json::array();
  for (const auto& [talent, level] : levels) {
    if (level > 0) list.push_back({{"skill_id", talent}, {"level", level}});
  }
  return list;
}

// Built on the counter JSON, so one reply carries the balances together with the tree.
platform::Json TreeReply(ServerContext& context, const std::string& playerId) {
  platform::Json reply = PlayerCurrencies::CounterJson(context, playerId);
  reply["skills"] = SkillList(context.players.SkillTree(playerId));
  platform::Json spells = platform::Json::object();
  const std::string stored = context.players.EquippedSpells(playerId);
  if (!stored.empty()) {
    // With exceptions off, unreadable text parses to a discarded value that is no object, and the
    // reply keeps its empty one. Unlike PlayerSkills::Json, no starting spells are filled in here.
    platform::Json parsed = platform::Json::parse(stored, nullptr, false);
    if (parsed.is_object()) spells = std::move(parsed);
  }
  reply["spells"] = spells;
  return reply;
}

// Talent name -> level from a list of {"skill_id", <levelKey>}; none when an element is not one.
std::optional<std::map<std::string, int>> ReadSkillList(const platform::Json& list,
                                                        const char* levelKey, std::string& error) {
  std::map<std::string, int> levels;
  if (!list.is_array()) {
    error = "the talents must be a list";
    return std::nullopt;
  }
  for (const platform::Json& element : list) {
    if (!element.is_object() || !element.contains("skill_id") || !element["skill_id"].is_string()) {
      error = "each talent needs its skill_id";
      return std::nullopt;
    }
    const std::optional<long long> level = PlayerCurrencies::WholeField(element, levelKey);
    // The upper bound also keeps the cast to int below lossless.
    if (!level || *level < 0 || *level > 10000) {
      error = std::string("each talent needs a whole ") + levelKey + " from 0";
      return std::nullopt;
    }
    const std::string talent = element["skill_id"].get<std::string>();
    // emplace leaves an existing entry alone and reports false, so a list naming A at 1 and again
    // at 2 is refused instead of one level silently winning.
    if (!levels.emplace(talent, static_cast<int>(*level)).second) {
      error = "talent " + talent + " is named twice";
      return std::nullopt;
    }
  }
  return levels;
}

// The higher of the two recorded stages counts: 800 reported and 950 at a prestige give 950.
long long MaxStage(ServerContext& context, const std::string& playerId) {
  const PlayerStore::PrestigeRecord record = context.players.Prestige(playerId);
  return std::max(record.maxReportedStage, record.maxPrestigeStage);
}

EndpointReply SetSkills(ServerContext& context, const EndpointRequest& request) {
  const std::string& playerId = request.player->playerId;
  const std::optional<long long> used =
      PlayerCurrencies::WholeField(request.body, "skill_points_used");
  if (!used || *used < 0) {
    return FailedReply({400, "skill_points_used must be a whole number of at least 0", {}});
  }
  std::string error;
  // A body without skill_list is read as an empty build, not as an error; skill_points_used must
  // still equal its price.
  const std::optional<std::map<std::string, int>> levels =
      ReadSkillList(request.body.value("skill_list", platform::Json::array()), "levels", error);
  if (!levels) return FailedReply({400, error, {}});
  const std::vector<SkillTreeRules::Talent> talents =
      SkillTreeServer::ReadTalents(context.documents);
  // The stage record only grows, so reading it before the transaction is at worst too strict.
  const long long maxStage = MaxStage(context, playerId);
  // Filled by the callback through its reference capture, since the callback itself can only
  // answer with a change or with none.
  std::string refusal;
  // The callback ignores the present levels: the request describes the whole tree, which replaces
  // the old one instead of being added to it.
  const bool stored = context.players.ChangeSkillTree(
      playerId,
      [&](const std::map<std::string, int>&, const std::map<std::string, double>& counters)
          -> std::optional<PlayerStore::SkillTreeChange> {
        // A counter the player has no entry for counts as 0; the map is const, so operator[] is
        // not available.
        auto at = [&counters](const char* key) {
          auto it = counters.find(key);
          return it == counters.end() ? 0.0 : it->second;
        };
        // The points handed over are all those ever received, not the unspent rest, because the
        // build is priced as a whole. Points sitting in the present tree can therefore be moved to
        // other talents.
        const SkillTreeRules::Verdict verdict = SkillTreeRules::CheckBuild(
            talents, *levels, maxStage, static_cast<long long>(at("skill_points_received")));
        if (!verdict.ok) {
          refusal = verdict.error;
          return std::nullopt;
        }
        if (verdict.cost != *used) {
          refusal =
              "the build costs " + std::to_string(verdict.cost) + ", not " + std::to_string(*used);
          return std::nullopt;
        }
        // Drops any reason left by an earlier run of the callback, should the store run it more
        // than once.
        refusal.clear();
        PlayerStore::SkillTreeChange change;
        change.levels = *levels;
        // A difference, not the price itself: with 40 points spent so far, a build of 55 gives +15
        // and one of 30 gives -10, so the counter ends at the price of the new tree.
        change.counterDeltas["skill_points_spent"] =
            static_cast<double>(verdict.cost) - at("skill_points_spent");
        return change;
      });
  if (!stored) {
    platform::LogError(kLog, "player " + playerId + " build refused: " + refusal);
    return FailedReply({403, "the skill tree differs from the server's: " + refusal, {}});
  }
  // Read back after the change, so the reply shows the stored tree and the new counters.
  return {200, TreeReply(context, playerId)};
}

EndpointReply ListLoadouts(ServerContext& context, const EndpointRequest& request) {
  platform::Json list = platform::Json::array();
  for (const PlayerStore::LoadoutRow& row :
       context.players.SkillTreeLoadouts(request.player->playerId)) {
    platform::Json items = platform::Json::parse(row.skills, nullptr, false);
    // One unreadable row is listed with no talents instead of failing the whole list.
    if (!items.is_array()) items = platform::Json::array();
    list.push_back({{"loadout_id", row.loadoutId}, {"skill_items", items}, {"name", row.name}});
  }
  platform::Json reply = platform::Json::object();
  reply["skill_tree_loadouts"] = list;
  return {200, reply};
}

// An empty name passes. The length is counted in bytes, and the loop uses unsigned char because
// isalnum is undefined for negative values.
bool IsLoadoutName(const std::string& name) {
  if (name.size() > kMaxLoadoutName) return false;
  for (unsigned char c : name) {
    if (!std::isalnum(c) && c != ' ') return false;
  }
  return true;
}

EndpointReply SetLoadout(ServerContext& context, const EndpointRequest& request) {
  const platform::Json schema = request.body.value("loadout_schema", platform::Json());
  if (!schema.is_object()) return FailedReply({400, "loadout_schema must be an object", {}});
  const std::optional<long long> id = PlayerCurrencies::WholeField(schema, "loadout_id");
  const int vipSlots = static_cast<int>(
      PlayerCurrencies::ServerVar(context.documents, "vipStatusMaxLoadoutSlotsAdditive", 0));
  // With neither variable set there are 2 slots; an additive of 3 makes 5, and a negative one
  // counts as 0 so it cannot take slots away.
  const int slots =
      static_cast<int>(PlayerCurrencies::ServerVar(context.documents, "SkillTreeLoadoutSlots", 2)) +
      std::max(0, vipSlots);
  if (!id || *id < 1 || *id > slots) {
    return FailedReply({400, "loadout_id must be a slot from 1 to " + std::to_string(slots), {}});
  }
  // Name and talents are optional on their own; a field the request leaves out reaches the store
  // as none.
  std::optional<std::string> name;
  if (schema.contains("name")) {
    if (!schema["name"].is_string() || !IsLoadoutName(schema["name"].get<std::string>())) {
      return FailedReply({400, "a loadout name has letters, digits and spaces, up to 30", {}});
    }
    name = schema["name"].get<std::string>();
  }
  std::optional<std::string> skills;
  if (schema.contains("skill_items")) {
    std::string error;
    const std::optional<std::map<std::string, int>> levels =
        ReadSkillList(schema["skill_items"], "level", error);
    if (!levels) return FailedReply({400, error, {}});
    // Written anew from the checked map, so extra fields in the request never reach the store. An
    // empty list becomes "[]", which still counts as something to save.
    skills = SkillList(*levels).dump();
  }
  if (!name && !skills) return FailedReply({400, "nothing to save in the loadout", {}});
  context.players.SetSkillTreeLoadout(request.player->playerId, *id, name, skills);
  return {200, platform::Json::object()};
}

// A cell as the client reads it: "-" is `dash`, other text that is not a whole number 0.
int LevelCell(const InfoDoc& doc, int row, const std::string& column, int dash) {
  const std::string text = doc.GetCellString(row, column, false);
  // Tested before parsing, so that a dash is kept apart from other unreadable text, which gives 0.
  if (text == "-") return dash;
  const std::optional<double> value = DecimalNumber::Parse(text);
  return value ? static_cast<int>(*value) : 0;
}

}  // namespace

namespace SkillTreeServer {

// A missing document gives an empty list, not an error. Talents keep the order of their rows.
std::vector<SkillTreeRules::Talent> ReadTalents(DocumentStore& documents) {
  std::vector<SkillTreeRules::Talent> talents;
  const std::optional<std::string> text = documents.Read("SkillTreeInfo2.0");
  if (!text) return talents;
  const InfoDoc doc = InfoDocs::ParseInfoDoc("SkillTreeInfo2.0", *text);
  const int seasonStage =
      static_cast<int>(PlayerCurrencies::ServerVar(documents, "endgameSeasonJoinStage", 0));
  std::set<std::string> seen;
  auto number = [&doc](int row, const char* column) {
    const std::optional<double> value = DecimalNumber::Parse(doc.GetCellString(row, column, false));
    return value ? static_cast<int>(*value) : 0;
  };
  // "None" and an empty cell both come back as empty text, so callers need one test.
  auto name = [&doc](int row, const char* column) {
    std::string cell = doc.GetCellString(row, column, false);
    return cell == "None" ? std::string() : cell;
  };
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    SkillTreeRules::Talent talent;
    talent.name = name(row, "TalentID");
    talent.branch = name(row, "Branch");
    // Live talents are named; retired ones and numbers never enter a build.
    if (talent.name.empty() || talent.branch.empty() || DecimalNumber::Parse(talent.name)) continue;
    // The first live row of a name wins. Names are noted only after the check above, so a retired
    // row does not block a later live one.
    if (!seen.insert(talent.name).second) continue;
    talent.requirement = name(row, "TalentReq");
    talent.tier = number(row, "TierNum");
    talent.maxLevel = number(row, "MaxLevel");
    talent.branchPointRequirement = number(row, "SPReq");
    // Levels are read until the first n with any of its five cells empty: if A2 is empty, only 0
    // and 1 are kept, whatever follows. A dash counts as filled. The loop has no other bound, so
    // it relies on empty text for columns the document lacks.
    for (int n = 0;; ++n) {
      const std::string k = std::to_string(n);
      bool complete = true;
      for (const char* prefix : {"S", "Co", "A", "B", "C"}) {
        if (doc.GetCellString(row, prefix + k, false).empty()) complete = false;
      }
      if (!complete) break;
      // Stage and cost are pushed together, so both lists have the same length and one index
      // serves both. A dash means the season's join stage here and -1 as a cost, which stays
      // distinct from a cost of 0.
      talent.stages.push_back(LevelCell(doc, row, "S" + k, seasonStage));
      talent.costs.push_back(LevelCell(doc, row, "Co" + k, -1));
    }
    talents.push_back(std::move(talent));
  }
  return talents;
}

namespace {

// Calls `take` with "BonusAmountD" of every talent the confirmed tree holds at a level above 0
// whose "BonusTypeD" names the type.
template <typename Take>
void ForEachHeldTalentD(ServerContext& context, const std::string& playerId,
                        const std::string& bonusType, Take take) {
  const std::optional<std::string> text = context.documents.Read("SkillTreeInfo2.0");
  if (!text) return;
  const InfoDoc doc = InfoDocs::ParseInfoDoc("SkillTreeInfo2.0", *text);
  std::optional<std::map<std::string, int>> tree;
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    if (doc.GetCellString(row, "BonusTypeD", false) != bonusType) continue;
    const std::optional<double> amount =
        DecimalNumber::Parse(doc.GetCellString(row, "BonusAmountD", false));
    if (!amount) continue;
    // Loaded at the first matching row with a readable amount and then reused, so a bonus type no
    // talent has costs no read of the player's tree.
    if (!tree) tree = context.players.SkillTree(playerId);
    const auto held = tree->find(doc.GetCellString(row, "TalentID", false));
    // The amount is passed on as it stands, not scaled: level 1 and level 5 give the same.
    if (held != tree->end() && held->second > 0) take(*amount);
  }
}

}  // namespace

// The sum over the held talents, 0 when there are none; MaxPerkStacks relies on that by testing
// for more than 0.
double HeldTalentBonusD(ServerContext& context, const std::string& playerId,
                        const std::string& bonusType) {
  double total = 0;
  ForEachHeldTalentD(context, playerId, bonusType, [&total](double amount) { total += amount; });
  return total;
}

// The product of the amounts: 1.5 and 2 give 3. It starts at 1, so a caller can multiply by the
// result even when no such talent is held.
double HeldTalentFactorD(ServerContext& context, const std::string& playerId,
                         const std::string& bonusType) {
  double total = 1;
  ForEachHeldTalentD(context, playerId, bonusType, [&total](double amount) { total *= amount; });
  return total;
}

}  // namespace SkillTreeServer

// Declared ahead because the group line below names the function before its definition.
void AddSkillTreeEndpoints(EndpointTable& table, ServerContext& context);
SKYREND_ENDPOINT_GROUP(SkillTree, AddSkillTreeEndpoints);

// The handlers use request.player without testing it, so these routes depend on
// AuthPolicy::Required. The lambdas hold the context by reference, so it must outlive the table.
void AddSkillTreeEndpoints(EndpointTable& table, ServerContext& context) {
  table.Add("POST", "/skilltree/collect", AuthPolicy::Required,
            [&context](const EndpointRequest& r) { return Collect(context, r); });
  table.Add("POST", "/skilltree/list", AuthPolicy::Required, [&context](const EndpointRequest& r) {
    return EndpointReply{200, TreeReply(context, r.player->playerId)};
  });
  table.Add("POST", "/skilltree/set_skills", AuthPolicy::Required,
            [&context](const EndpointRequest& r) { return SetSkills(context, r); });
  table.Add("POST", "/skilltreeloadout/list", AuthPolicy::Required,
            [&context](const EndpointRequest& r) { return ListLoadouts(context, r); });
  table.Add("POST", "/skilltreeloadout/set_skills", AuthPolicy::Required,
            [&context](const EndpointRequest& r) { return SetLoadout(context, r); });
}
