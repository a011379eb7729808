/*
 * Holds one set of talent levels, either the player's own tree or a candidate or loadout, and
 * works out its points, bonuses and text forms. Levels sit in a list with one entry per active
 * talent of SkillTreeModel, and an index from talent to list position serves the lookups. The
 * points of each branch are derived from the levels and cached, so code that writes levels
 * directly must bring the cache up to date afterwards. A build has no entries until it is
 * initialised, and writes to talents without an entry are ignored. Costs, caps and amounts come
 * from the model, while ApplyBonus and ResetSkills pass the effects on to BonusModel.
 */
#include "skilltree/SkillTreeLevelBuild.h"

#include <algorithm>

#include "foundation/ZVDouble.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "server/ServerVarsModel.h"
#include "skilltree/SkillTreeModel.h"
#include "skilltree/SkillTreeStringReader.h"

namespace {

constexpr const char* kLog = "skilltree";

// Every member of the enumeration, retired ones included, except `None`.
template <typename F>
void ForEachTalentMember(F&& visit) {
  for (const auto& entry : GetEnumTable<TalentID>().entries) {
    if (entry.value != TalentID::None) visit(entry.value);
  }
}

std::string Name(TalentID id) {
  return std::string(EnumName(id));
}

}  // namespace

// Goes through CopyBuild, so unlike plain assignment the result has the talents active now, with
// levels capped.
SkillTreeLevelBuild SkillTreeLevelBuild::CopyOf(const SkillTreeLevelBuild& other) {
  SkillTreeLevelBuild build;
  build.CopyBuild(other);
  return build;
}

// Talents missing from the map start at 0, and map entries for talents that are not active are
// dropped. Levels are taken as given, without a cap.
SkillTreeLevelBuild SkillTreeLevelBuild::FromLevels(const std::map<TalentID, int>& levels) {
  SkillTreeLevelBuild build;
  build.BuildAndInit([&levels](TalentID id) {
    auto it = levels.find(id);
    return it == levels.end() ? 0 : it->second;
  });
  return build;
}

SkillTreeLevelBuild SkillTreeLevelBuild::FromReader(const SkillTreeStringReader& reader) {
  SkillTreeLevelBuild build;
  build.BuildAndInit([&reader](TalentID id) { return reader.GetTalentLevel(id); });
  return build;
}

// The common path of all the ways to fill a build: takes the model's active talents and asks
// `levelOf` for each level. Without a model the build ends up empty but still counts as
// initialised.
void SkillTreeLevelBuild::BuildAndInit(const std::function<int(TalentID)>& levelOf) {
  cachedBranchPoints_.clear();
  idToLevelDict_.clear();
  isInit_ = false;
  if (const SkillTreeModel* model = SkillTreeModel::instance()) {
    for (TalentID id : model->GetParsedActiveTalentIds())
      idToLevelDict_.emplace_back(id, levelOf(id));
  }
  // The index must be rebuilt before the points are counted, because counting looks each level up
  // through it.
  IndexLevels();
  RecalculateBranchPoints();
  isInit_ = true;
}

void SkillTreeLevelBuild::Init() {
  BuildAndInit([](TalentID) { return 0; });
}

// Reads levels capped, so a stored 12 for a talent of 10 levels is copied as 10. The local copy is
// needed because BuildAndInit clears the list before it asks for the first level.
void SkillTreeLevelBuild::CopyBuild(const SkillTreeLevelBuild& other) {
  // The source may be this build.
  const SkillTreeLevelBuild source = other;
  BuildAndInit([&source](TalentID id) { return source.GetTalentLevel(id, true); });
}

// Returns a pointer into the level list, or null for a talent without an entry. Don't keep it
// across anything that rebuilds the list.
int* SkillTreeLevelBuild::Find(TalentID id) {
  const int slot = slots_.Find(id);
  return slot < 0 ? nullptr : &idToLevelDict_[static_cast<size_t>(slot)].second;
}

void SkillTreeLevelBuild::IndexLevels() {
  slots_.Clear();
  // The first entry of a key is the one found, as a walk in document order would.
  for (size_t i = 0; i < idToLevelDict_.size(); ++i) {
    slots_.Add(idToLevelDict_[i].first, static_cast<int>(i));
  }
}

const int* SkillTreeLevelBuild::Find(TalentID id) const {
  // The other overload only looks up and changes nothing, so it can be shared; the result becomes
  // const again on return.
  return const_cast<SkillTreeLevelBuild*>(this)->Find(id);
}

// A talent without an entry reads as level 0. With `capLevel` the result is held to the talent's
// number of levels, while the stored value stays as it is.
int SkillTreeLevelBuild::GetTalentLevel(TalentID id, bool capLevel) const {
  if (id == TalentID::None) return 0;
  const int* level = Find(id);
  if (!level) {
    // Logged only for an initialised build and a positive id; a build still being filled, or a
    // negative id, gives 0 silently.
    if (isInit_ && static_cast<int>(id) > 0) {
      platform::LogError(kLog, "idToLevelDict does not contain the key: " + Name(id));
    }
    return 0;
  }
  if (!capLevel) return *level;
  const SkillTreeModel* model = SkillTreeModel::instance();
  const Talent* talent = model ? model->FindTalent(id) : nullptr;
  return talent ? std::min(*level, talent->totalLevels) : *level;
}

// Stores the level uncapped and leaves the cached branch points alone; ResetSkills, which uses it,
// sets those itself.
void SkillTreeLevelBuild::SetTalentLevel(TalentID id, int level, bool applyBonus) {
  int* stored = id == TalentID::None ? nullptr : Find(id);
  if (!stored) return;
  *stored = level;
  if (applyBonus) ApplyBonus(id, false);
}

// Raises the level by one, up to the cap, and adds `points` to the branch. The cost is the
// caller's to supply; it is not looked up here.
void SkillTreeLevelBuild::UpgradeTalent(TalentID id, int points) {
  int* stored = id == TalentID::None ? nullptr : Find(id);
  const SkillTreeModel* model = SkillTreeModel::instance();
  const Talent* talent = model ? model->FindTalent(id) : nullptr;
  if (!stored || !talent) return;
  *stored = std::min(*stored + 1, talent->totalLevels);
  // Takes the cached total, which does not include the new level yet: 6 cached and 2 points give
  // 8.
  const int before = GetBranchPoints(talent->skillTreeBranchType, true);
  cachedBranchPoints_[talent->skillTreeBranchType] = before + points;
}

void SkillTreeLevelBuild::DowngradeTalent(TalentID id, int points) {
  int* stored = id == TalentID::None ? nullptr : Find(id);
  const SkillTreeModel* model = SkillTreeModel::instance();
  const Talent* talent = model ? model->FindTalent(id) : nullptr;
  if (!stored || !talent) return;
  *stored = std::max(*stored - 1, 0);
  const int before = GetBranchPoints(talent->skillTreeBranchType, true);
  // Held at 0, so taking 3 points from a branch with 1 leaves 0 and not -2.
  cachedBranchPoints_[talent->skillTreeBranchType] = std::max(0, before - points);
}

// Returns the cached total if asked to and there is one; otherwise adds up the branch's talents
// and stores the result. A missing entry is therefore always counted afresh, even when the cached
// value was requested.
int SkillTreeLevelBuild::GetBranchPoints(SkillTreeBranchType branch, bool returnCachedPoints) {
  if (branch == SkillTreeBranchType::None) return 0;
  auto it = cachedBranchPoints_.find(branch);
  if (it == cachedBranchPoints_.end()) {
    if (isInit_) {
      platform::LogError(
          kLog, "cachedBranchPoints does not contain the key: " + std::string(EnumName(branch)));
    }
    cachedBranchPoints_[branch] = 0;
  } else if (returnCachedPoints) {
    return it->second;
  }
  SkillTreeModel* model = SkillTreeModel::instance();
  const std::vector<Talent>* list = model ? model->GetTalentList(branch) : nullptr;
  if (!list) return 0;
  int points = 0;
  for (const Talent& talent : *list) points += GetInvestedPoints(&talent);
  cachedBranchPoints_[branch] = points;
  return points;
}

// Reads the cache and never fills it, so a branch not counted yet gives 0 here.
int SkillTreeLevelBuild::GetBranchPoints(SkillTreeBranchType branch) const {
  auto it = cachedBranchPoints_.find(branch);
  return it == cachedBranchPoints_.end() ? 0 : it->second;
}

void SkillTreeLevelBuild::RecalculateBranchPoints() {
  for (SkillTreeBranchType branch : kSkillTreeBranches) {
    // The entry is created first, so that GetBranchPoints does not report it as missing on an
    // initialised build.
    cachedBranchPoints_[branch] = 0;
    GetBranchPoints(branch, false);
  }
}

int SkillTreeLevelBuild::GetTotalInvestedPoints() const {
  int total = 0;
  for (const auto& [branch, points] : cachedBranchPoints_) total += points;
  return total;
}

int SkillTreeLevelBuild::GetInvestedPoints(const Talent* talent) const {
  if (!talent) return 0;
  // Only live talents are in the build; a retired or repeated row of a branch list invests
  // nothing of its own.
  const int* stored = Find(talent->thisID);
  if (!stored) return 0;
  // Capped again here because the stored level may exceed the talent's levels, and levels past the
  // last one must not count as points.
  return SkillTreeModel::GetInvestedPoints(talent, std::min(*stored, talent->totalLevels));
}

// The cache holds whole branches only, so a tier is added up from the talents each time.
int SkillTreeLevelBuild::GetPointsInvestedInTier(SkillTreeBranchType branch, int tier) const {
  SkillTreeModel* model = SkillTreeModel::instance();
  const std::vector<Talent>* list = model ? model->GetTalentList(branch) : nullptr;
  if (!list) return 0;
  int points = 0;
  for (const Talent& talent : *list) {
    if (talent.tierNum == tier) points += GetInvestedPoints(&talent);
  }
  return points;
}

// The cost of the next level from the one this build has, or -1 without a model.
int SkillTreeLevelBuild::GetUnlockCost(TalentID id) const {
  const SkillTreeModel* model = SkillTreeModel::instance();
  return model ? model->GetUnlockCost(id, GetTalentLevel(id)) : -1;
}

bool SkillTreeLevelBuild::GetStageReqMet(TalentID id) const {
  const SkillTreeModel* model = SkillTreeModel::instance();
  return model && model->GetStageReqMet(id, GetTalentLevel(id));
}

bool SkillTreeLevelBuild::HasPointsInvested() const {
  return std::any_of(idToLevelDict_.begin(), idToLevelDict_.end(),
                     [](const auto& entry) { return entry.second > 0; });
}

// Pairs come in the model's talent order. The controller sends this list to the server and keeps
// it for a delayed change.
std::vector<std::pair<TalentID, int>> SkillTreeLevelBuild::GetInvestedTalents() const {
  std::vector<std::pair<TalentID, int>> invested;
  for (const auto& entry : idToLevelDict_) {
    if (entry.second != 0) invested.push_back(entry);
  }
  return invested;
}

// Points tied up in levels that `otherBuild` has and this build lacks. Talents where this build is
// equal or higher add nothing, so gains do not offset losses.
int SkillTreeLevelBuild::ComputeTotalPointsPointsRemoved(
    const SkillTreeLevelBuild* otherBuild) const {
  if (!otherBuild) return 0;
  const SkillTreeModel* model = SkillTreeModel::instance();
  if (!model) return 0;
  int removed = 0;
  for (TalentID id : model->GetParsedActiveTalentIds()) {
    const int mine = GetTalentLevel(id);
    const int theirs = otherBuild->GetTalentLevel(id);
    // Step k is the cost of going from level k to k + 1. With level 1 here and 3 there, the costs
    // at 1 and 2 are added. A negative cost counts as 0.
    for (int k = std::max(mine, 0); k < theirs; ++k) {
      removed += std::max(0, model->GetUnlockCost(id, k));
    }
  }
  return removed;
}

// Writes the talent's bonuses for its current level. At level 0 nothing is written unless
// `forceBonus` is set, and nothing is removed either; ResetSkills does the removing.
void SkillTreeLevelBuild::ApplyBonus(TalentID id, bool forceBonus) const {
  if (id == TalentID::None) return;
  SkillTreeModel* model = SkillTreeModel::instance();
  BonusModel* bonuses = BonusModel::instance();
  const int level = GetTalentLevel(id);
  const Talent* talent = model && model->DoesSkillExist(id) ? model->FindTalent(id) : nullptr;
  if ((level > 0 || forceBonus) && talent && bonuses) {
    // Each bonus is filed under a letter prefix and the talent's name. ResetSkills builds the same
    // keys to remove them, so the two must change together.
    const std::string name = Name(id);
    const double a = model->GetTalentAmount(id, level);
    bonuses->ModifyBonus(talent->bonusTypeA, ZVDouble(a), "SkillTreeA." + name, true);
    if (talent->bonusTypeB != BonusType::None) {
      bonuses->ModifyBonus(talent->bonusTypeB, ZVDouble(model->GetTalentSecondaryAmount(id, level)),
                           "SkillTreeB." + name, true);
    }
    if (talent->bonusTypeC != BonusType::None) {
      bonuses->ModifyBonus(talent->bonusTypeC, ZVDouble(model->GetTalentTertiaryAmount(id, level)),
                           "SkillTreeC." + name, true);
    }
    if (talent->bonusTypeD != BonusType::None) {
      // Unlike A, B and C, this amount is fixed and does not grow with the level.
      bonuses->ModifyBonus(talent->bonusTypeD, ZVDouble(talent->bonusAmountD), "SkillTreeD." + name,
                           true);
    }
    // These three kinds are also recorded under a bonus type of the skill tree's own, with fixed
    // keys that carry no talent name.
    if (talent->bonusTypeA == BonusType::GoldAll) {
      bonuses->ModifyBonus(BonusType::SkillTreeGoldAll, ZVDouble(a), "SkillTreeSpecial1", true);
    } else if (talent->bonusTypeA == BonusType::GoldBoss) {
      bonuses->ModifyBonus(BonusType::SkillTreeGoldBoss, ZVDouble(a), "SkillTreeSpecial2", true);
    } else if (talent->bonusTypeA == BonusType::ChestAmount) {
      bonuses->ModifyBonus(BonusType::SkillTreeChestAmount, ZVDouble(a), "SkillTreeSpecial3", true);
    }
  }
  // Sent even when no bonus was written, so listeners also hear of a talent that dropped to 0.
  if (model) model->SkillTreeSkillChangedDelegate.Invoke(id);
}

void SkillTreeLevelBuild::ApplyAllBonuses() const {
  ForEachTalentMember([this](TalentID id) { ApplyBonus(id, false); });
}

void SkillTreeLevelBuild::ResetSkills(bool broadcastDelegate) {
  SkillTreeModel* model = SkillTreeModel::instance();
  BonusModel* bonuses = BonusModel::instance();
  ForEachTalentMember([&](TalentID id) {
    // Returns from the visit of this one talent only; the loop goes on with the next.
    if (static_cast<int>(id) < 0) return;
    // At level 0 ApplyBonus writes nothing and only announces the change, so the stored bonuses
    // still have to be removed below.
    SetTalentLevel(id, 0, true);
    if (model && model->DoesSkillExist(id) && bonuses) {
      const std::string name = Name(id);
      for (const char* prefix : {"SkillTreeA.", "SkillTreeB.", "SkillTreeC.", "SkillTreeD."}) {
        bonuses->RemoveBonus(prefix + name, true);
      }
    }
    if (id == TalentID::MPCapacityBoost) {
      if (PlayerModel* player = PlayerModel::instance()) player->mana().RefreshManaRegen();
    }
  });
  // The special keys belong to no single talent, so they are removed once, after the loop.
  if (bonuses) {
    for (const char* special : {"SkillTreeSpecial1", "SkillTreeSpecial2", "SkillTreeSpecial3"}) {
      bonuses->RemoveBonus(special, true);
    }
  }
  for (SkillTreeBranchType branch : kSkillTreeBranches) cachedBranchPoints_[branch] = 0;
  // Comes after the levels, bonuses and branch points are cleared, so listeners find the finished
  // state.
  if (broadcastDelegate && model) model->SkillTreeResetDelegate.Invoke();
}

// Sets the levels to 0 but keeps the entries and their order, so the index remains valid. No bonus
// is touched and no event is sent, unlike ResetSkills.
void SkillTreeLevelBuild::ResetBuildLevels() {
  for (auto& entry : idToLevelDict_) entry.second = 0;
  isInit_ = false;
  RecalculateBranchPoints();
}

// Writes every entry, zeros included, under the talent's name and uncapped. LoadFromSaveDict reads
// the same key.
void SkillTreeLevelBuild::SaveToSaveDict(platform::Json& saveDict) const {
  platform::Json levels = platform::Json::object();
  for (const auto& [id, level] : idToLevelDict_) levels[Name(id)] = level;
  saveDict["idToLevelDict2.0"] = std::move(levels);
}

void SkillTreeLevelBuild::LoadFromSaveDict(const platform::Json& saveDict) {
  std::map<TalentID, int> saved;
  const platform::Json levels =
      ZVTool::GetValueOrEmpty<platform::Json>("idToLevelDict2.0", saveDict);
  if (levels.is_object()) {
    for (const auto& [name, value] : levels.items()) {
      const TalentID id = ParseEnum<TalentID>(name, false, false, TalentID::None);
      int level = 0;
      // Names that don't parse and values that aren't numbers are skipped, so one bad entry does
      // not spoil the rest.
      if (id != TalentID::None && ZVTool::TryConvert<int>(value, level)) saved[id] = level;
    }
  }
  idToLevelDict_.clear();
  if (const SkillTreeModel* model = SkillTreeModel::instance()) {
    // The list follows the talents active now, not the save: a talent new since then starts at 0,
    // and a saved one that is no longer active is dropped.
    for (TalentID id : model->GetParsedActiveTalentIds()) {
      auto it = saved.find(id);
      idToLevelDict_.emplace_back(id, it == saved.end() ? 0 : it->second);
    }
  }
  // The list was replaced, so the old positions no longer hold.
  IndexLevels();
}

// Replaces the levels with those under `skillsKey`. If that key is missing the build is left
// untouched; if it is there, talents the server does not mention end at 0, because all levels are
// reset first.
void SkillTreeLevelBuild::ParseFromServerDict(const platform::Json& serverDict,
                                              const std::string& skillsKey) {
  if (skillsKey.empty() || !serverDict.is_object() || !serverDict.contains(skillsKey)) return;
  ResetBuildLevels();
  const platform::Json& list = serverDict[skillsKey];
  if (list.is_array()) {
    for (const platform::Json& element : list) {
      if (!element.is_object() || !element.contains("skill_id") ||
          !element["skill_id"].is_string()) {
        platform::LogError(kLog, "ParseFromServerDict: an element without its skill_id");
        // Stops reading at a malformed element; levels read before it are kept and those after it
        // stay at 0.
        break;
      }
      const TalentID id =
          ParseEnum<TalentID>(element["skill_id"].get<std::string>(), true, false, TalentID::None);
      int* stored = id == TalentID::None ? nullptr : Find(id);
      if (!stored) continue;
      *stored = ZVTool::GetValueOrDefault<int>("level", element, *stored);
    }
  }
  // The levels were written straight into the list, so the branch points are counted once at the
  // end.
  RecalculateBranchPoints();
}

platform::Json SkillTreeLevelBuild::GetTalentDict() const {
  platform::Json dict = platform::Json::object();
  for (const auto& [id, level] : idToLevelDict_) dict[Name(id)] = level;
  return dict;
}

// Each learned talent is written with a leading comma, as in ",Name:3", so the text can be joined
// straight onto the header of the share string. Talents at 0 are left out.
std::string SkillTreeLevelBuild::GetTalentStrings() const {
  std::string text;
  for (const auto& entry : idToLevelDict_) {
    const int level = GetTalentLevel(entry.first);
    if (level > 0) text += "," + Name(entry.first) + ":" + std::to_string(level);
  }
  return text;
}

// Builds the share text: version, skill points received, the points of each branch in the order of
// kSkillTreeBranches, then the learned talents. The fields before the talents have no names, so
// their order is part of the format. Branch points come from the cache, which must be current.
std::string SkillTreeLevelBuild::GetSkillTreeLevelBuildString() const {
  const PlayerModel* player = PlayerModel::instance();
  std::string text = ServerVarsModel::skillTreeShareVersion + "," +
                     std::to_string(player ? player->currencies().skillPointsReceivedServer : 0);
  for (SkillTreeBranchType branch : kSkillTreeBranches) {
    text += "," + std::to_string(GetBranchPoints(branch));
  }
  return text + GetTalentStrings();
}

// The same learned talents as JSON, with the version beside them and without the point totals.
std::string SkillTreeLevelBuild::GetSkillTreeLevelBuildJSONString() const {
  platform::Json skills = platform::Json::object();
  for (const auto& entry : idToLevelDict_) {
    const int level = GetTalentLevel(entry.first);
    if (level > 0) skills[Name(entry.first)] = level;
  }
  platform::Json out = platform::Json::object();
  out["Version"] = SkillTreeStringReader::AppVersion();
  out["Skills"] = std::move(skills);
  return out.dump();
}
