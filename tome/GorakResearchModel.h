#pragma once
// The tome research: a tree of nodes read once from "GorakResearchInfo", each with a committed
// level the server has accepted, and the bonus each node's level posts. The research page keeps
// the levels it adds pending until the server accepts them. Main thread only.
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

struct GorakResearchInfo {
  int ResearchID = 0;
  int Row = 0;
  std::vector<int> RequiredResearchID;
  std::set<int> UnlocksResearchIDs;
  int ResearchPointsPerLevel = 0;
  int MaxLevel = 0;
  BonusType bonusType = BonusType::None;
  float BaseEffect = 0;
  float EffectPerLevel = 0;
  float GrowthExpo = 0;
};

class GorakResearchModel final : public Singleton<GorakResearchModel>,
                                 public ISavableGlobal,
                                 public IServerSave,
                                 public ISaveExport {
 public:
  GorakResearchModel();
  ~GorakResearchModel() override;
  void Awake() override;
  void OnDestroy() override;

  // In document order of each id's first row.
  std::vector<int> researchOrder;
  std::map<int, GorakResearchInfo> allResearchInfo;
  // Committed levels, in insertion order.
  std::vector<std::pair<int, int>> researchLevels;

  void ParseResearchInfoDoc();
  const GorakResearchInfo* GetResearchInfo(int researchID) const;
  int GetResearchLevel(int researchID) const;
  int GetResearchMaxLevel(int researchID) const;
  BonusType GetResearchBonusType(int researchID) const;
  ZVDouble GetResearchBonusAmount(int researchID, int researchLevel) const;
  ZVDouble GetResearchBonusAmount(int researchID) const;
  ZVDouble GetCurrentResearchBonusAmount(int researchID) const;
  bool GetGorakResearchInfoRequirements(int researchID,
                                        std::vector<const GorakResearchInfo*>& out) const;
  bool GetGorakResearchInfoReliantOnNode(int researchID,
                                         std::vector<const GorakResearchInfo*>& out) const;
  std::vector<const GorakResearchInfo*> GetGorakResearchInfoWithoutRequirements() const;
  const GorakResearchInfo* GetHighestCompletedGorakResearchInfo() const;
  std::vector<std::vector<const GorakResearchInfo*>> GetGorakInfoGroupedByRows() const;
  std::map<BonusType, ZVDouble> GetBonusContributions() const;
  std::map<BonusType, BonusModifier> GetResearchRaidBonuses() const;
  int GetTotalResearchLevels() const;

  void RefreshGorakResearchBonus();
  void SetResearchLevelsFromResponseDict(const platform::Json& dict);
  void ApplyLevelOffsetsToResearchLevels(const std::map<int, int>& offsets);
  std::map<std::string, int> GetResponseDictFromResearchLevels(
      const std::map<int, int>* offsets) const;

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
