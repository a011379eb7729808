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
#include "player/research/ResearchTree.h"

using GorakResearchInfo = ResearchNodeInfo;

class GorakResearchModel final : public Singleton<GorakResearchModel>,
                                 public ISavableGlobal,
                                 public IServerSave,
                                 public ISaveExport,
                                 public ResearchTree {
 public:
  GorakResearchModel();
  ~GorakResearchModel() override;
  void Awake() override;
  void OnDestroy() override;

  // The names the tome's screens use for the tree's queries.
  bool GetGorakResearchInfoRequirements(int researchID,
                                        std::vector<const GorakResearchInfo*>& out) const {
    return GetResearchInfoRequirements(researchID, out);
  }
  bool GetGorakResearchInfoReliantOnNode(int researchID,
                                         std::vector<const GorakResearchInfo*>& out) const {
    return GetResearchInfoReliantOnNode(researchID, out);
  }
  std::vector<const GorakResearchInfo*> GetGorakResearchInfoWithoutRequirements() const {
    return GetResearchInfoWithoutRequirements();
  }
  const GorakResearchInfo* GetHighestCompletedGorakResearchInfo() const {
    return GetHighestCompletedResearchInfo();
  }
  std::vector<std::vector<const GorakResearchInfo*>> GetGorakInfoGroupedByRows() const {
    return GetResearchInfoGroupedByRows();
  }
  void RefreshGorakResearchBonus() { RefreshResearchBonus(); }

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;
  void SyncToServer(const platform::Json&) override {}
  void SaveToServer(platform::Json&) override {}
  void LoadFromServer(const platform::Json& dict) override;
  void ExportToDict(platform::Json& writeToThis) override;

 private:
  std::vector<platform::Connection> connections_;
};
