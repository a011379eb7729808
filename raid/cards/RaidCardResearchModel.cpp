#include "raid/cards/RaidCardResearchModel.h"

#include <algorithm>
#include <charconv>

#include "data/InfoDoc.h"
#include "data/InfoDocs.h"
#include "foundation/LoadChain.h"
#include "foundation/SaveDict.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ServerSaveParticipants.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/Log.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "server/ServerResponse.h"
#include "server/api/GorakAPI.h"
#include "ui/ScreenBlocker.h"

SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("BonusModel"), RaidCardResearchModel);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, RaidCardResearchModel);
SKYREND_SAVE_PARTICIPANT(ISaveExport, RaidCardResearchModel);
SKYREND_SERVER_SAVE_PARTICIPANT(RaidCardResearchModel);

namespace {

constexpr const char* kLog = "raid-cards";

std::optional<int> ParseDecimal(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::string Trim(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
  while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
  return std::string(text.substr(b, e - b));
}

ZVDouble Identity(BonusType type) {
  BonusModel* bonuses = BonusModel::instance();
  return bonuses ? bonuses->GetBonusIdentity(type) : ZVDouble::Zero;
}

bool IsAdditive(BonusType type) {
  BonusModel* bonuses = BonusModel::instance();
  return bonuses && bonuses->IsBonusAdditive(type);
}

}  // namespace

RaidCardResearchModel::RaidCardResearchModel() = default;
RaidCardResearchModel::~RaidCardResearchModel() = default;

void RaidCardResearchModel::Awake() {
  ParseResearchInfoDoc();
  connections_.push_back(
      LoadChain::Join(LoadStep::GameLoaded, [this] { RefreshResearchBonus(); }));
}

void RaidCardResearchModel::OnDestroy() {
  connections_.clear();
}

std::string RaidCardResearchModel::BonusSourceId(int researchID) {
  return "RaidCardResearchMod.ID" + std::to_string(researchID);
}

void RaidCardResearchModel::ParseResearchInfoDoc() {
  allResearchInfo.clear();
  researchOrder.clear();
  const InfoDoc doc = InfoDocs::GetInfoDoc("RaidResearchInfo", true);
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    RaidCardResearchInfo info;
    std::string required;
    bool ok = doc.TryGetCell(row, "ResearchID", info.ResearchID, false);
    ok = doc.TryGetCell(row, "Row", info.Row, false) && ok;
    ok = doc.TryGetCell(row, "RequiredResearchID", required, false) && ok;
    ok = doc.TryGetCell(row, "ResearchPointsPerLevel", info.ResearchPointsPerLevel, false) && ok;
    ok = doc.TryGetCell(row, "MaxLevel", info.MaxLevel, false) && ok;
    ok = doc.TryGetCell(row, "BonusType", info.bonusType, false) && ok;
    ok = doc.TryGetCell(row, "BaseEffect", info.BaseEffect, false) && ok;
    ok = doc.TryGetCell(row, "EffectPerLevel", info.EffectPerLevel, false) && ok;
      if (!ok) continue;
    size_t start = 0;
    while (start <= required.size()) {
      const size_t comma = std::min(required.find(',', start), required.size());
      if (std::optional<int> id = ParseDecimal(Trim(std::string_view(required).substr(start, comma - start)))) {
        info.RequiredResearchID.push_back(*id);
      }
      start = comma + 1;
    }
    if (!allResearchInfo.count(info.ResearchID)) researchOrder.push_back(info.ResearchID);
    allResearchInfo[info.ResearchID] = std::move(info);
  }
  for (auto& [id, info] : allResearchInfo) info.UnlocksResearchIDs.clear();
  for (const auto& [id, info] : allResearchInfo) {
    for (int need : info.RequiredResearchID) {
      auto prerequisite = allResearchInfo.find(need);
      if (prerequisite != allResearchInfo.end()) prerequisite->second.UnlocksResearchIDs.insert(id);
    }
  }
}

const RaidCardResearchInfo* RaidCardResearchModel::GetResearchInfo(int researchID) const {
  auto it = allResearchInfo.find(researchID);
  return it == allResearchInfo.end() ? nullptr : &it->second;
}

int RaidCardResearchModel::GetResearchLevel(int researchID) const {
  for (const auto& [id, level] : researchLevels) {
    if (id == researchID) return level;
  }
  return 0;
}

int RaidCardResearchModel::GetResearchMaxLevel(int researchID) const {
  const RaidCardResearchInfo* info = GetResearchInfo(researchID);
  return info ? info->MaxLevel : 0;
}

BonusType RaidCardResearchModel::GetResearchBonusType(int researchID) const {
  const RaidCardResearchInfo* info = GetResearchInfo(researchID);
  return info ? info->bonusType : BonusType::None;
}

ZVDouble RaidCardResearchModel::GetResearchBonusAmount(int researchID, int researchLevel) const {
  const RaidCardResearchInfo* info = GetResearchInfo(researchID);
  if (!info) return ZVDouble::Zero;
  if (researchLevel < 1) return Identity(info->bonusType);
  const float linear = info->EffectPerLevel * static_cast<float>(researchLevel);
  return ZVDouble(static_cast<double>(info->BaseEffect)) + ZVDouble(static_cast<double>(linear));
}

ZVDouble RaidCardResearchModel::GetResearchBonusAmount(int researchID) const {
  return GetCurrentResearchBonusAmount(researchID);
}

ZVDouble RaidCardResearchModel::GetCurrentResearchBonusAmount(int researchID) const {
  for (const auto& [id, level] : researchLevels) {
    if (id == researchID) return GetResearchBonusAmount(id, level);
  }
  return ZVDouble::Zero;
}

bool RaidCardResearchModel::GetResearchInfoRequirements(
    int researchID, std::vector<const RaidCardResearchInfo*>& out) const {
  out.clear();
  const RaidCardResearchInfo* info = GetResearchInfo(researchID);
  if (!info) return false;
  for (int need : info->RequiredResearchID) {
    const RaidCardResearchInfo* prerequisite = GetResearchInfo(need);
    if (!prerequisite) {
      out.clear();
      return false;
    }
    out.push_back(prerequisite);
  }
  return true;
}

bool RaidCardResearchModel::GetResearchInfoReliantOnNode(
    int researchID, std::vector<const RaidCardResearchInfo*>& out) const {
  out.clear();
  const RaidCardResearchInfo* info = GetResearchInfo(researchID);
  if (!info) return false;
  std::vector<int> stack(info->UnlocksResearchIDs.begin(), info->UnlocksResearchIDs.end());
  std::set<int> visited;
  while (!stack.empty()) {
    const int id = stack.back();
    stack.pop_back();
    const RaidCardResearchInfo* node = GetResearchInfo(id);
    if (!node) {
      out.clear();
      return false;
    }
    if (!visited.insert(id).second) continue;
    out.push_back(node);
    stack.insert(stack.end(), node->UnlocksResearchIDs.begin(), node->UnlocksResearchIDs.end());
  }
  return true;
}

std::vector<const RaidCardResearchInfo*> RaidCardResearchModel::GetResearchInfoWithoutRequirements()
    const {
  std::vector<const RaidCardResearchInfo*> roots;
  for (int id : researchOrder) {
    const RaidCardResearchInfo& info = allResearchInfo.at(id);
    if (info.RequiredResearchID.empty()) roots.push_back(&info);
  }
  return roots;
}

const RaidCardResearchInfo* RaidCardResearchModel::GetHighestCompletedResearchInfo() const {
  std::vector<const RaidCardResearchInfo*> candidates;
  for (int id : researchOrder) {
    const RaidCardResearchInfo& info = allResearchInfo.at(id);
    bool complete = true;
    for (int need : info.RequiredResearchID) {
      const RaidCardResearchInfo* prerequisite = GetResearchInfo(need);
      if (!prerequisite || GetResearchLevel(need) < prerequisite->MaxLevel) complete = false;
    }
    if (complete) candidates.push_back(&info);
  }
  std::stable_sort(candidates.begin(), candidates.end(),
                   [this](const RaidCardResearchInfo* a, const RaidCardResearchInfo* b) {
                     if (a->Row != b->Row) return a->Row > b->Row;
                     return GetResearchLevel(a->ResearchID) < GetResearchLevel(b->ResearchID);
                   });
  return candidates.empty() ? nullptr : candidates.front();
}

std::vector<std::vector<const RaidCardResearchInfo*>> RaidCardResearchModel::GetResearchInfoGroupedByRows()
    const {
  std::vector<int> rows;
  std::vector<std::vector<const RaidCardResearchInfo*>> groups;
  for (int id : researchOrder) {
    const RaidCardResearchInfo& info = allResearchInfo.at(id);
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

std::map<BonusType, ZVDouble> RaidCardResearchModel::GetBonusContributions() const {
  std::map<BonusType, ZVDouble> totals;
  for (int id : researchOrder) {
    const RaidCardResearchInfo& info = allResearchInfo.at(id);
    const ZVDouble amount = GetCurrentResearchBonusAmount(id);
    if (info.bonusType == BonusType::None || amount == Identity(info.bonusType) ||
        amount == ZVDouble::Zero) {
      continue;
    }
    if (IsAdditive(info.bonusType)) {
      auto [it, added] = totals.try_emplace(info.bonusType, ZVDouble::Zero);
      it->second = it->second + amount;
    } else {
      auto [it, added] = totals.try_emplace(info.bonusType, ZVDouble::One);
      it->second = it->second * amount;
    }
  }
  return totals;
}

std::map<BonusType, BonusModifier> RaidCardResearchModel::GetResearchRaidBonuses() const {
  std::map<BonusType, BonusModifier> raid;
  BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return raid;
  for (int id : researchOrder) {
    const RaidCardResearchInfo& info = allResearchInfo.at(id);
    if (bonuses->GetBonusClass(info.bonusType) != BonusClass::Raid) continue;
    const ZVDouble amount = GetResearchBonusAmount(id);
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

int RaidCardResearchModel::GetTotalResearchLevels() const {
  long long total = 0;
  for (const auto& [id, level] : researchLevels) total += std::max(0, level);
  return static_cast<int>(std::min<long long>(total, 2147483647LL));
}

void RaidCardResearchModel::RefreshResearchBonus() {
  BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return;
  for (const auto& [id, level] : researchLevels) {
    const RaidCardResearchInfo* info = GetResearchInfo(id);
    if (!info) continue;
    bonuses->ModifyBonus(info->bonusType, GetResearchBonusAmount(id, level), BonusSourceId(id),
                         true);
  }
}

void RaidCardResearchModel::WithdrawDropped(const std::vector<std::pair<int, int>>& before) {
  BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return;
  for (const auto& [id, level] : before) {
    const bool kept = std::any_of(researchLevels.begin(), researchLevels.end(),
                                  [id = id](const auto& entry) { return entry.first == id; });
    if (!kept) bonuses->RemoveBonus(BonusSourceId(id), true);
  }
}

void RaidCardResearchModel::SetLevel(int researchID, int level) {
  for (auto& [id, stored] : researchLevels) {
    if (id == researchID) {
      stored = level;
      return;
    }
  }
  researchLevels.emplace_back(researchID, level);
}

void RaidCardResearchModel::SetResearchLevelsFromResponseDict(const platform::Json& dict) {
  const std::vector<std::pair<int, int>> before = std::move(researchLevels);
  researchLevels.clear();
  if (dict.is_object()) {
    for (const auto& [key, value] : dict.items()) {
      const std::optional<int> id = ParseDecimal(key);
      if (!id) {
        platform::LogError(kLog, "research_tree key \"" + key + "\" is no node id; skipped");
        continue;
      }
      SetLevel(*id, ZVTool::GetValueOrDefault<int>(key, dict, 0));
    }
  }
  // A node the server's tree no longer holds gives nothing any more.
  WithdrawDropped(before);
  RefreshResearchBonus();
}

void RaidCardResearchModel::ApplyLevelOffsetsToResearchLevels(const std::map<int, int>& offsets) {
  for (const auto& [id, offset] : offsets) SetLevel(id, GetResearchLevel(id) + offset);
}

std::map<std::string, int> RaidCardResearchModel::GetResponseDictFromResearchLevels(
    const std::map<int, int>* offsets) const {
  std::map<std::string, int> body;
  for (const auto& [id, level] : researchLevels) body[std::to_string(id)] = level;
  if (offsets) {
    for (const auto& [id, offset] : *offsets) body[std::to_string(id)] += offset;
  }
  return body;
}

void RaidCardResearchModel::SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) {
  platform::Json levels = platform::Json::object();
  for (const auto& [id, level] : researchLevels) levels[std::to_string(id)] = level;
  writeToThis.Set("researchLevels", levels);
}

void RaidCardResearchModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) {
  const platform::Json& dict = readFromThis.AsJson();
  if (!dict.is_object() || !dict.contains("researchLevels")) return;
  const platform::Json& levels = dict["researchLevels"];
  if (!levels.is_object()) {
    platform::LogError(kLog, "researchLevels is not a map; kept the current levels");
    return;
  }
  std::vector<std::pair<int, int>> read;
  for (const auto& [key, value] : levels.items()) {
    const std::optional<int> id = ParseDecimal(key);
    if (!id || !value.is_number_integer()) {
      platform::LogError(kLog, "researchLevels does not read; kept the current levels");
      return;
    }
    read.emplace_back(*id, value.get<int>());
  }
  researchLevels = std::move(read);
}

void RaidCardResearchModel::LoadFromServer(const platform::Json& dict) {
  const std::vector<std::pair<int, int>> before = std::move(researchLevels);
  researchLevels.clear();
  if (dict.is_object() && dict.contains("research_tree_card_level")) {
    const platform::Json& tree = dict["research_tree_card_level"];
    SetResearchLevelsFromResponseDict(tree.is_object() ? tree : platform::Json::object());
  }
  WithdrawDropped(before);
}

void RaidCardResearchModel::ExportToDict(platform::Json& writeToThis) {
  platform::Json research = platform::Json::object();
  for (const auto& [type, modifier] : GetResearchRaidBonuses()) {
    research[std::string(EnumName(type))] = ZVTool::ShowDoubleInScientific(modifier.amount, 3);
  }
  writeToThis["raid_card_research"] = research;
}

int RaidCardResearchModel::StagedCost(const std::map<int, int>& staged) const {
  long long cost = 0;
  for (const auto& [id, levels] : staged) {
    const RaidCardResearchInfo* info = GetResearchInfo(id);
    if (info && levels > 0) cost += static_cast<long long>(levels) * std::max(0, info->ResearchPointsPerLevel);
  }
  return static_cast<int>(std::min<long long>(cost, 2147483647LL));
}

void RaidCardResearchModel::CommitResearch(const std::map<int, int>& staged,
                                           std::function<void(bool)> done) {
  platform::Json tree = platform::Json::object();
  for (const auto& [key, level] : GetResponseDictFromResearchLevels(&staged)) tree[key] = level;
  const int cost = StagedCost(staged);
  const int block = ScreenBlocker::Add(true, 0.5f);
  ServerAPI::SetRaidCardResearchTree(
      tree,
      [this, staged, cost, block, done = std::move(done)](const ServerResponse& reply) {
        ScreenBlocker::Remove(block);
        PlayerModel* player = PlayerModel::instance();
        if (reply.IsSuccess) {
          ApplyLevelOffsetsToResearchLevels(staged);
          if (player) player->currencies().OffsetRaidCardResearchPointsSpentServer(cost);
          RefreshResearchBonus();
        } else {
          const platform::Json& extra = reply.ErrorExtra;
          if (extra.is_object() && extra.contains("research_tree"))
            SetResearchLevelsFromResponseDict(extra["research_tree"]);
          if (player) player->currencies().SyncRaidCardResearchPoints(&extra);
        }
        if (done) done(reply.IsSuccess);
      },
      this);
}
