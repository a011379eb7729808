#pragma once
// One assignment of levels to talents: the applied build, the copy the tree screen edits, each
// loadout and every build read from a share text. A build holds levels only; every definition
// comes from the skill tree model, and a build without a model is empty. Stored levels are kept
// as given (the document may have lowered a maximum) and capped on every read. Main thread only.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/net/Json.h"
#include "skilltree/SkillTreeTypes.h"
#include "skilltree/TalentSlots.h"

class SkillTreeStringReader;
struct Talent;

class SkillTreeLevelBuild {
 public:
  SkillTreeLevelBuild() = default;
  // The other build's capped levels.
  static SkillTreeLevelBuild CopyOf(const SkillTreeLevelBuild& other);
  // Each live talent at the map's level (0 when absent); other entries dropped.
  static SkillTreeLevelBuild FromLevels(const std::map<TalentID, int>& levels);
  static SkillTreeLevelBuild FromReader(const SkillTreeStringReader& reader);

  // Every live talent at 0, every branch at 0 points.
  void Init();
  void CopyBuild(const SkillTreeLevelBuild& other);

  int GetTalentLevel(TalentID id, bool capLevel = true) const;
  bool IsTalentUnlocked(TalentID id) const { return GetTalentLevel(id) > 0; }
  void SetTalentLevel(TalentID id, int level, bool applyBonus);
  void UpgradeTalent(TalentID id, int points);
  void DowngradeTalent(TalentID id, int points);
  int GetBranchPoints(SkillTreeBranchType branch, bool returnCachedPoints = true);
  int GetBranchPoints(SkillTreeBranchType branch) const;
  void RecalculateBranchPoints();
  int GetTotalInvestedPoints() const;
  int GetInvestedPoints(const Talent* talent) const;
  int GetPointsInvestedInTier(SkillTreeBranchType branch, int tier) const;
  int GetUnlockCost(TalentID id) const;
  bool GetStageReqMet(TalentID id) const;
  bool HasPointsInvested() const;
  // Talents whose stored level is not 0, in document order.
  std::vector<std::pair<TalentID, int>> GetInvestedTalents() const;
  int ComputeTotalPointsPointsRemoved(const SkillTreeLevelBuild* otherBuild) const;

  void ApplyBonus(TalentID id, bool forceBonus) const;
  void ApplyAllBonuses() const;
  void ResetSkills(bool broadcastDelegate);
  void ResetBuildLevels();

  // "idToLevelDict2.0": talent name -> stored level.
  void SaveToSaveDict(platform::Json& saveDict) const;
  void LoadFromSaveDict(const platform::Json& saveDict);
  void ParseFromServerDict(const platform::Json& serverDict, const std::string& skillsKey);
  // Talent name -> stored level, level 0 included, in document order.
  platform::Json GetTalentDict() const;

  // The legacy comma form's talent part, each field with its leading ",".
  std::string GetTalentStrings() const;
  std::string GetSkillTreeLevelBuildString() const;
  std::string GetSkillTreeLevelBuildJSONString() const;

  bool IsInit() const { return isInit_; }

 private:
  void BuildAndInit(const std::function<int(TalentID)>& levelOf);

  std::map<SkillTreeBranchType, int> cachedBranchPoints_;
  std::vector<std::pair<TalentID, int>> idToLevelDict_;  // document order
  TalentSlots slots_;                                    // into idToLevelDict_
  bool isInit_ = false;

  int* Find(TalentID id);
  const int* Find(TalentID id) const;
  // Indexes idToLevelDict_ anew after it was filled.
  void IndexLevels();
};
