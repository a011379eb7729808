#pragma once
// The card research: a tree of nodes read once from "RaidResearchInfo", each with a committed
// level the server has accepted, and the bonus each node's level posts; every card level held is
// a research point. The research screen keeps the levels it adds pending until the server
// accepts the whole tree. Main thread only.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "foundation/ISavableGlobal.h"
#include "foundation/ISaveExport.h"
#include "foundation/IServerSave.h"
#include "foundation/Singleton.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Event.h"
#include "platform/net/Json.h"
#include "player/bonus/Bonus.h"
#include "player/bonus/BonusType.h"

struct RaidCardResearchInfo {
  int ResearchID = 0;
  int Row = 0;
  std::vector<int> RequiredResearchID;
  std::set<int> UnlocksResearchIDs;
  int ResearchPointsPerLevel = 0;
  int MaxLevel = 0;
  BonusType bonusType = BonusType::None;
  float BaseEffect = 0;
  float EffectPerLevel = 0;
};

class RaidCardResearchModel final : public Singleton<RaidCardResearchModel>,
                                 public ISavableGlobal,
                                 public IServerSave,
                                 public ISaveExport {
 public:
  RaidCardResearchModel();
  ~RaidCardResearchModel() override;
  void Awake() override;
  void OnDestroy() override;

  // In document order of each id's first row.
  std::vector<int> researchOrder;
  std::map<int, RaidCardResearchInfo> allResearchInfo;
  // Committed levels, in insertion order.
  std::vector<std::pair<int, int>> researchLevels;

  void ParseResearchInfoDoc();
  const RaidCardResearchInfo* GetResearchInfo(int researchID) const;
  int GetResearchLevel(int researchID) const;
  int GetResearchMaxLevel(int researchID) const;
  BonusType GetResearchBonusType(int researchID) const;
  ZVDouble GetResearchBonusAmount(int researchID, int researchLevel) const;
  ZVDouble GetResearchBonusAmount(int researchID) const;
  ZVDouble GetCurrentResearchBonusAmount(int researchID) const;
  bool GetResearchInfoRequirements(int researchID,
                                        std::vector<const RaidCardResearchInfo*>& out) const;
  bool GetResearchInfoReliantOnNode(int researchID,
                                         std::vector<const RaidCardResearchInfo*>& out) const;
  std::vector<const RaidCardResearchInfo*> GetResearchInfoWithoutRequirements() const;
  const RaidCardResearchInfo* GetHighestCompletedResearchInfo() const;
  std::vector<std::vector<const RaidCardResearchInfo*>> GetResearchInfoGroupedByRows() const;
  std::map<BonusType, ZVDouble> GetBonusContributions() const;
  std::map<BonusType, BonusModifier> GetResearchRaidBonuses() const;
  int GetTotalResearchLevels() const;

  void RefreshResearchBonus();
  void SetResearchLevelsFromResponseDict(const platform::Json& dict);
  void ApplyLevelOffsetsToResearchLevels(const std::map<int, int>& offsets);
  std::map<std::string, int> GetResponseDictFromResearchLevels(
      const std::map<int, int>* offsets) const;

  // Sends the committed tree with `staged` raised (absolute levels). Accepted: the raises become
  // committed and their points spent. Refused: the server's tree and spent counter replace the
  // local ones. `done` gets whether it was accepted.
  void CommitResearch(const std::map<int, int>& staged, std::function<void(bool)> done);
  // The points the raises of `staged` cost.
  int StagedCost(const std::map<int, int>& staged) const;

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;
  void SyncToServer(const platform::Json&) override {}
  void SaveToServer(platform::Json&) override {}
  void LoadFromServer(const platform::Json& dict) override;
  void ExportToDict(platform::Json& writeToThis) override;

  static std::string BonusSourceId(int researchID);

 private:
  void SetLevel(int researchID, int level);
  // Withdraws the bonus of every node committed before that the levels no longer hold.
  void WithdrawDropped(const std::vector<std::pair<int, int>>& before);

  std::vector<platform::Connection> connections_;
};
