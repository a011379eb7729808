/*
 * Turns a table of research nodes and the player's level in each into bonuses held by the
 * BonusModel. ParseResearchInfoDoc has to run first, because levels whose node is not in the table
 * give no bonus. Levels come from a server reply, which also withdraws and posts bonuses, or from
 * the local save, which only stores them. Each bonus is posted under a source id built from the
 * node id, and the same id is used to take it back. kind_ supplies the document, source prefix,
 * log channel and growth rule, so one implementation can serve differently configured trees.
 */
#include "player/research/ResearchTree.h"

#include <algorithm>
#include <charconv>

#include "data/InfoDoc.h"
#include "data/InfoDocs.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/Log.h"
#include "platform/net/Json.h"
#include "player/bonus/BonusModel.h"

namespace {

// Accepts text only if all of it is one int. "12a", an empty string, a leading space and a number
// too large for int all give nullopt; a minus sign is allowed.
std::optional<int> ParseDecimal(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// Removes spaces and tabs at both ends. ParseDecimal rejects such padding, so the second id in "3,
// 4" would be lost without this.
std::string Trim(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
  while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
  return std::string(text.substr(b, e - b));
}

// The value of a bonus that has no effect, as the BonusModel defines it for the type, or zero
// while there is no BonusModel.
ZVDouble Identity(BonusType type) {
  BonusModel* bonuses = BonusModel::instance();
  return bonuses ? bonuses->GetBonusIdentity(type) : ZVDouble::Zero;
}

// Without a BonusModel the answer is false, so callers that combine amounts multiply them.
bool IsAdditive(BonusType type) {
  BonusModel* bonuses = BonusModel::instance();
  return bonuses && bonuses->IsBonusAdditive(type);
}

}  // namespace

// Rebuilds the table from nothing, so node pointers handed out earlier are no longer valid after
// this call.
void ResearchTree::ParseResearchInfoDoc() {
  allResearchInfo.clear();
  researchOrder.clear();
  const InfoDoc doc = InfoDocs::GetInfoDoc(kind_.document, true);
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    ResearchNodeInfo info;
    std::string required;
    bool ok = doc.TryGetCell(row, "ResearchID", info.ResearchID, false);
    ok = doc.TryGetCell(row, "Row", info.Row, false) && ok;
    ok = doc.TryGetCell(row, "RequiredResearchID", required, false) && ok;
    ok = doc.TryGetCell(row, "ResearchPointsPerLevel", info.ResearchPointsPerLevel, false) && ok;
    ok = doc.TryGetCell(row, "MaxLevel", info.MaxLevel, false) && ok;
    ok = doc.TryGetCell(row, "BonusType", info.bonusType, false) && ok;
    ok = doc.TryGetCell(row, "BaseEffect", info.BaseEffect, false) && ok;
    ok = doc.TryGetCell(row, "EffectPerLevel", info.EffectPerLevel, false) && ok;
    // The growth column is required only for trees that use it; other documents may leave it out.
    if (kind_.growth) ok = doc.TryGetCell(row, "GrowthExpo", info.GrowthExpo, false) && ok;
    // One unreadable cell drops the whole row, so a node is never stored half filled.
    if (!ok) continue;
    size_t start = 0;
    // For "3, 4" the first pass takes "3" and moves start to 2; the second finds no comma, takes "
    // 4" and moves start to 5, past the size of 4. An empty cell gives one empty part, which does
    // not parse, so the node has no prerequisites.
    while (start <= required.size()) {
      const size_t comma = std::min(required.find(',', start), required.size());
      const std::string part = Trim(std::string_view(required).substr(start, comma - start));
      if (std::optional<int> id = ParseDecimal(part)) {
        info.RequiredResearchID.push_back(*id);
      }
      start = comma + 1;
    }
    // Checked before the assignment below creates the entry. A repeated id keeps its first place
    // in the order but takes the data of its last row.
    if (!allResearchInfo.count(info.ResearchID)) researchOrder.push_back(info.ResearchID);
    allResearchInfo[info.ResearchID] = std::move(info);
  }
  for (auto& [id, info] : allResearchInfo) info.UnlocksResearchIDs.clear();
  // The reverse links need a second pass because a prerequisite may stand further down the
  // document than the node that needs it. An id with no node gets no link but stays in
  // RequiredResearchID.
  for (const auto& [id, info] : allResearchInfo) {
    for (int need : info.RequiredResearchID) {
      auto prerequisite = allResearchInfo.find(need);
      if (prerequisite != allResearchInfo.end()) prerequisite->second.UnlocksResearchIDs.insert(id);
    }
  }
}

// The pointer leads into the table and holds only until the next parse.
const ResearchNodeInfo* ResearchTree::GetResearchInfo(int researchID) const {
  auto it = allResearchInfo.find(researchID);
  return it == allResearchInfo.end() ? nullptr : &it->second;
}

// A node with no entry reads as level 0, the same as one stored at 0.
int ResearchTree::GetResearchLevel(int researchID) const {
  for (const auto& [id, level] : researchLevels) {
    if (id == researchID) return level;
  }
  return 0;
}

int ResearchTree::GetResearchMaxLevel(int researchID) const {
  const ResearchNodeInfo* info = GetResearchInfo(researchID);
  return info ? info->MaxLevel : 0;
}

BonusType ResearchTree::GetResearchBonusType(int researchID) const {
  const ResearchNodeInfo* info = GetResearchInfo(researchID);
  return info ? info->bonusType : BonusType::None;
}

// BaseEffect plus EffectPerLevel times the level, and for growth trees GrowthExpo raised to the
// level on top. With 1, 0.5 and level 3 that is 2.5; a GrowthExpo of 2 adds 8, giving 10.5. Below
// level 1 the result is the type's identity, not BaseEffect.
ZVDouble ResearchTree::GetResearchBonusAmount(int researchID, int researchLevel) const {
  const ResearchNodeInfo* info = GetResearchInfo(researchID);
  if (!info) return ZVDouble::Zero;
  if (researchLevel < 1) return Identity(info->bonusType);
  // The product is rounded as a float before it is widened, so computing it in double would change
  // the last digits.
  const float linear = info->EffectPerLevel * static_cast<float>(researchLevel);
  const ZVDouble amount =
      ZVDouble(static_cast<double>(info->BaseEffect)) + ZVDouble(static_cast<double>(linear));
  if (!kind_.growth) return amount;
  return amount + ZVDouble::Pow(ZVDouble(static_cast<double>(info->GrowthExpo)),
                                static_cast<double>(researchLevel));
}

ZVDouble ResearchTree::GetResearchBonusAmount(int researchID) const {
  return GetCurrentResearchBonusAmount(researchID);
}

// A node without an entry gives zero, while one stored at level 0 gives the type's identity.
// Callers that combine amounts have to allow for both.
ZVDouble ResearchTree::GetCurrentResearchBonusAmount(int researchID) const {
  for (const auto& [id, level] : researchLevels) {
    if (id == researchID) return GetResearchBonusAmount(id, level);
  }
  return ZVDouble::Zero;
}

// Lists direct prerequisites only. One id without a node fails the whole call and empties out,
// whereas a node with no prerequisites succeeds with an empty list.
bool ResearchTree::GetResearchInfoRequirements(
    int researchID, std::vector<const ResearchNodeInfo*>& out) const {
  out.clear();
  const ResearchNodeInfo* info = GetResearchInfo(researchID);
  if (!info) return false;
  for (int need : info->RequiredResearchID) {
    const ResearchNodeInfo* prerequisite = GetResearchInfo(need);
    if (!prerequisite) {
      out.clear();
      return false;
    }
    out.push_back(prerequisite);
  }
  return true;
}

// Follows the unlock links through every later node, not just the next step.
bool ResearchTree::GetResearchInfoReliantOnNode(
    int researchID, std::vector<const ResearchNodeInfo*>& out) const {
  out.clear();
  const ResearchNodeInfo* info = GetResearchInfo(researchID);
  if (!info) return false;
  std::vector<int> stack(info->UnlocksResearchIDs.begin(), info->UnlocksResearchIDs.end());
  std::set<int> visited;
  while (!stack.empty()) {
    const int id = stack.back();
    stack.pop_back();
    const ResearchNodeInfo* node = GetResearchInfo(id);
    if (!node) {
      out.clear();
      return false;
    }
    // A node can be reached by several paths: if 1 unlocks 2 and 3 and both unlock 4, then 4 is
    // stacked twice but listed once. The check also ends the walk if the links form a loop.
    if (!visited.insert(id).second) continue;
    out.push_back(node);
    stack.insert(stack.end(), node->UnlocksResearchIDs.begin(), node->UnlocksResearchIDs.end());
  }
  return true;
}

std::vector<const ResearchNodeInfo*> ResearchTree::GetResearchInfoWithoutRequirements()
    const {
  std::vector<const ResearchNodeInfo*> roots;
  for (int id : researchOrder) {
    const ResearchNodeInfo& info = allResearchInfo.at(id);
    if (info.RequiredResearchID.empty()) roots.push_back(&info);
  }
  return roots;
}

// A node qualifies when all its prerequisites are at MaxLevel; its own level is not tested here. A
// prerequisite missing from the table disqualifies it.
const ResearchNodeInfo* ResearchTree::GetHighestCompletedResearchInfo() const {
  std::vector<const ResearchNodeInfo*> candidates;
  for (int id : researchOrder) {
    const ResearchNodeInfo& info = allResearchInfo.at(id);
    bool complete = true;
    for (int need : info.RequiredResearchID) {
      const ResearchNodeInfo* prerequisite = GetResearchInfo(need);
      if (!prerequisite || GetResearchLevel(need) < prerequisite->MaxLevel) complete = false;
    }
    if (complete) candidates.push_back(&info);
  }
  // The largest Row comes first, then the lowest current level, so of two nodes in the same row at
  // levels 2 and 0 the one at 0 wins. The stable sort leaves full ties in document order.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [this](const ResearchNodeInfo* a, const ResearchNodeInfo* b) {
                     if (a->Row != b->Row) return a->Row > b->Row;
                     return GetResearchLevel(a->ResearchID) < GetResearchLevel(b->ResearchID);
                   });
  return candidates.empty() ? nullptr : candidates.front();
}

// Groups stand in the order their row numbers first appear, not sorted by number. rows and groups
// grow together, so an index found in one is valid in the other.
std::vector<std::vector<const ResearchNodeInfo*>> ResearchTree::GetResearchInfoGroupedByRows()
    const {
  std::vector<int> rows;
  std::vector<std::vector<const ResearchNodeInfo*>> groups;
  for (int id : researchOrder) {
    const ResearchNodeInfo& info = allResearchInfo.at(id);
    auto it = std::find(rows.begin(), rows.end(), info.Row);
    if (it == rows.end()) {
      rows.push_back(info.Row);
      groups.emplace_back();
      groups.back().push_back(&info);
    } else {
      groups[static_cast<size_t>(it - rows.begin())].push_back(&info);
    }
  }
  return groups;
}

std::map<BonusType, ZVDouble> ResearchTree::GetBonusContributions() const {
  std::map<BonusType, ZVDouble> totals;
  for (int id : researchOrder) {
    const ResearchNodeInfo& info = allResearchInfo.at(id);
    const ZVDouble amount = GetCurrentResearchBonusAmount(id);
    // Drops amounts that change nothing: identity for a node at level 0, zero for one without an
    // entry. A zero let through would wipe out a multiplied total.
    if (info.bonusType == BonusType::None || amount == Identity(info.bonusType) ||
        amount == ZVDouble::Zero) {
      continue;
    }
    if (IsAdditive(info.bonusType)) {
      auto [it, added] = totals.try_emplace(info.bonusType, ZVDouble::Zero);
      it->second = it->second + amount;
    } else {
      // Products start from one and sums from zero. Amounts of 1.5 and 2 give 3 when multiplied
      // and 3.5 when added.
      auto [it, added] = totals.try_emplace(info.bonusType, ZVDouble::One);
      it->second = it->second * amount;
    }
  }
  return totals;
}

std::map<BonusType, BonusModifier> ResearchTree::GetResearchRaidBonuses() const {
  std::map<BonusType, BonusModifier> raid;
  BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return raid;
  for (int id : researchOrder) {
    const ResearchNodeInfo& info = allResearchInfo.at(id);
    if (bonuses->GetBonusClass(info.bonusType) != BonusClass::Raid) continue;
    const ZVDouble amount = GetResearchBonusAmount(id);
    // A node without an entry gives zero and is left out, so it cannot turn a product into zero.
    // The first amount of a type then becomes the start value directly.
    if (!(amount > ZVDouble::Zero)) continue;
    auto it = raid.find(info.bonusType);
    if (it == raid.end()) {
      raid.emplace(info.bonusType, BonusModifier(amount, info.bonusType));
    } else if (IsAdditive(info.bonusType)) {
      it->second.amount = it->second.amount + amount;
    } else {
      it->second.amount = it->second.amount * amount;
    }
  }
  return raid;
}

// Negative levels count as 0, and the sum is kept in a wider type and capped at the largest int:
// levels 5, -2 and 3 give 8.
int ResearchTree::GetTotalResearchLevels() const {
  long long total = 0;
  for (const auto& [id, level] : researchLevels) total += std::max(0, level);
  return static_cast<int>(std::min<long long>(total, 2147483647LL));
}

// Levels whose node is missing from the table are kept but post nothing.
void ResearchTree::RefreshResearchBonus() {
  BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return;
  for (const auto& [id, level] : researchLevels) {
    const ResearchNodeInfo* info = GetResearchInfo(id);
    if (!info) continue;
    bonuses->ModifyBonus(info->bonusType, GetResearchBonusAmount(id, level), BonusSourceId(id),
                         true);
  }
}

// Compares an earlier list of levels with the current one, so it must run after researchLevels has
// its new content.
void ResearchTree::WithdrawDropped(const std::vector<std::pair<int, int>>& before) {
  BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return;
  for (const auto& [id, level] : before) {
    const bool kept = std::any_of(researchLevels.begin(), researchLevels.end(),
                                  [id = id](const auto& entry) { return entry.first == id; });
    if (!kept) bonuses->RemoveBonus(BonusSourceId(id), true);
  }
}

// Replaces an existing entry or appends a new one, so it never adds a second entry for an id.
void ResearchTree::SetLevel(int researchID, int level) {
  for (auto& [id, stored] : researchLevels) {
    if (id == researchID) {
      stored = level;
      return;
    }
  }
  researchLevels.emplace_back(researchID, level);
}

void ResearchTree::SetResearchLevelsFromResponseDict(const platform::Json& dict) {
  const std::vector<std::pair<int, int>> before = std::move(researchLevels);
  // A moved-from vector has no guaranteed content, so it is cleared before being filled again.
  researchLevels.clear();
  if (dict.is_object()) {
    for (const auto& [key, value] : dict.items()) {
      const std::optional<int> id = ParseDecimal(key);
      if (!id) {
        platform::LogError(kind_.log, "research_tree key \"" + key + "\" is no node id; skipped");
        continue;
      }
      SetLevel(*id, ZVTool::GetValueOrDefault<int>(key, dict, 0));
    }
  }
  // A node the server's tree no longer holds gives nothing any more.
  WithdrawDropped(before);
  RefreshResearchBonus();
}

// Changes the stored levels only; posted bonuses are not touched until RefreshResearchBonus runs.
void ResearchTree::ApplyLevelOffsetsToResearchLevels(const std::map<int, int>& offsets) {
  for (const auto& [id, offset] : offsets) SetLevel(id, GetResearchLevel(id) + offset);
}

// Offsets go into the returned body and not into the stored levels. A node at level 2 with an
// offset of 1 is sent as 3, and one without a level starts from 0.
std::map<std::string, int> ResearchTree::GetResponseDictFromResearchLevels(
    const std::map<int, int>* offsets) const {
  std::map<std::string, int> body;
  for (const auto& [id, level] : researchLevels) body[std::to_string(id)] = level;
  if (offsets) {
    for (const auto& [id, offset] : *offsets) body[std::to_string(id)] += offset;
  }
  return body;
}

std::string ResearchTree::BonusSourceId(int researchID) const {
  return std::string(kind_.sourcePrefix) + ".ID" + std::to_string(researchID);
}

// Each staged level of a node costs the same, so 3 levels at 20 points cost 60. Unknown nodes,
// level counts below 1 and negative prices add nothing, and the total is capped at the largest
// int.
int ResearchTree::StagedCost(const std::map<int, int>& staged) const {
  long long cost = 0;
  for (const auto& [id, levels] : staged) {
    const ResearchNodeInfo* info = GetResearchInfo(id);
    if (info && levels > 0) {
      cost += static_cast<long long>(levels) * std::max(0, info->ResearchPointsPerLevel);
    }
  }
  return static_cast<int>(std::min<long long>(cost, 2147483647LL));
}

void ResearchTree::SaveLevels(SaveDict<ISavableGlobal>& writeToThis) const {
  platform::Json levels = platform::Json::object();
  for (const auto& [id, level] : researchLevels) levels[std::to_string(id)] = level;
  writeToThis.Set("researchLevels", levels);
}

// Loads all or nothing: entries are gathered in a local list that replaces the current levels only
// once every one has been read. No bonuses are posted here.
void ResearchTree::LoadLevels(SaveDict<ISavableGlobal>& readFromThis) {
  const platform::Json& dict = readFromThis.AsJson();
  if (!dict.is_object() || !dict.contains("researchLevels")) return;
  const platform::Json& levels = dict["researchLevels"];
  if (!levels.is_object()) {
    platform::LogError(kind_.log, "researchLevels is not a map; kept the current levels");
    return;
  }
  std::vector<std::pair<int, int>> read;
  for (const auto& [key, value] : levels.items()) {
    const std::optional<int> id = ParseDecimal(key);
    if (!id || !value.is_number_integer()) {
      platform::LogError(kind_.log, "researchLevels does not read; kept the current levels");
      return;
    }
    read.emplace_back(*id, value.get<int>());
  }
  researchLevels = std::move(read);
}

// If the key is absent the tree ends up empty and its bonuses are withdrawn; a value that is not
// an object has the same effect.
void ResearchTree::LoadTree(const platform::Json& dict, const char* key) {
  const std::vector<std::pair<int, int>> before = std::move(researchLevels);
  researchLevels.clear();
  if (dict.is_object() && dict.contains(key)) {
    const platform::Json& tree = dict[key];
    SetResearchLevelsFromResponseDict(tree.is_object() ? tree : platform::Json::object());
  }
  // The call above saw an already emptied list and so had nothing to withdraw. Only the copy taken
  // at the start still knows which nodes have gone.
  WithdrawDropped(before);
}

// Keyed by the bonus type's enum name. The object is empty when there is no BonusModel or no raid
// bonus above zero.
platform::Json ResearchTree::RaidBonusExport() const {
  platform::Json research = platform::Json::object();
  for (const auto& [type, modifier] : GetResearchRaidBonuses()) {
    research[std::string(EnumName(type))] = ZVTool::ShowDoubleInScientific(modifier.amount, 3);
  }
  return research;
}
