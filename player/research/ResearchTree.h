#pragma once
// A research tree: nodes read once from a document, each with a committed level the server has
// accepted, and the bonus each node's level posts under its own source. The tome's and the raid
// cards' research are such trees; a screen keeps the levels it adds pending until the server
// accepts them. Main thread only.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "foundation/SaveDict.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/ZVDouble.h"
#include "platform/net/JsonFwd.h"
#include "player/bonus/Bonus.h"
#include "player/bonus/BonusType.h"

struct ResearchNodeInfo {
  int ResearchID = 0;
  int Row = 0;
  std::vector<int> RequiredResearchID;
  std::set<int> UnlocksResearchIDs;
  int ResearchPointsPerLevel = 0;
  int MaxLevel = 0;
  BonusType bonusType = BonusType::None;
  float BaseEffect = 0;
  float EffectPerLevel = 0;
  // Read only by a tree whose amounts grow by a power of the level.
  float GrowthExpo = 0;
};

class ResearchTree {
 public:
  struct Kind {
    const char* document;     // the game-data document of the nodes
    bool growth;              // amounts add GrowthExpo ^ level (its column is read)
    const char* sourcePrefix; // a node's bonus source is the prefix, ".ID" and its id
    const char* log;
  };
  explicit ResearchTree(Kind kind) : kind_(kind) {}
  virtual ~ResearchTree() = default;

  // In document order of each id's first row.
  std::vector<int> researchOrder;
  std::map<int, ResearchNodeInfo> allResearchInfo;
  // Committed levels, in insertion order.
  std::vector<std::pair<int, int>> researchLevels;

  void ParseResearchInfoDoc();
  const ResearchNodeInfo* GetResearchInfo(int researchID) const;
  int GetResearchLevel(int researchID) const;
  int GetResearchMaxLevel(int researchID) const;
  BonusType GetResearchBonusType(int researchID) const;
  ZVDouble GetResearchBonusAmount(int researchID, int researchLevel) const;
  ZVDouble GetResearchBonusAmount(int researchID) const;
  ZVDouble GetCurrentResearchBonusAmount(int researchID) const;
  bool GetResearchInfoRequirements(int researchID, std::vector<const ResearchNodeInfo*>& out) const;
  bool GetResearchInfoReliantOnNode(int researchID,
                                    std::vector<const ResearchNodeInfo*>& out) const;
  std::vector<const ResearchNodeInfo*> GetResearchInfoWithoutRequirements() const;
  const ResearchNodeInfo* GetHighestCompletedResearchInfo() const;
  std::vector<std::vector<const ResearchNodeInfo*>> GetResearchInfoGroupedByRows() const;
  std::map<BonusType, ZVDouble> GetBonusContributions() const;
  std::map<BonusType, BonusModifier> GetResearchRaidBonuses() const;
  int GetTotalResearchLevels() const;
  // The points the raises of `staged` (levels per node) cost.
  int StagedCost(const std::map<int, int>& staged) const;

  void RefreshResearchBonus();
  void SetResearchLevelsFromResponseDict(const platform::Json& dict);
  void ApplyLevelOffsetsToResearchLevels(const std::map<int, int>& offsets);
  std::map<std::string, int> GetResponseDictFromResearchLevels(
      const std::map<int, int>* offsets) const;
  std::string BonusSourceId(int researchID) const;

 protected:
  // The committed levels under "researchLevels" of a save dictionary; a dictionary that does not
  // read keeps the current levels.
  void SaveLevels(SaveDict<ISavableGlobal>& writeToThis) const;
  void LoadLevels(SaveDict<ISavableGlobal>& readFromThis);
  // The server's tree under `key` replaces the committed levels; nodes it no longer holds give
  // nothing any more.
  void LoadTree(const platform::Json& dict, const char* key);
  // The raid bonuses of the tree as the export writes them.
  platform::Json RaidBonusExport() const;

 private:
  void SetLevel(int researchID, int level);
  // Withdraws the bonus of every node committed before that the levels no longer hold.
  void WithdrawDropped(const std::vector<std::pair<int, int>>& before);

  Kind kind_;
};
