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
#include "player/research/ResearchTree.h"

using RaidCardResearchInfo = ResearchNodeInfo;

class RaidCardResearchModel final : public Singleton<RaidCardResearchModel>,
                                    public ISavableGlobal,
                                    public IServerSave,
                                    public ISaveExport,
                                    public ResearchTree {
 public:
  RaidCardResearchModel();
  ~RaidCardResearchModel() override;
  void Awake() override;
  void OnDestroy() override;

  // Sends the committed tree with `staged` raised (absolute levels). Accepted: the raises become
  // committed and their points spent. Refused: the server's tree and spent counter replace the
  // local ones. `done` gets whether it was accepted.
  void CommitResearch(const std::map<int, int>& staged, std::function<void(bool)> done);

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;
  void SyncToServer(const platform::Json&) override {}
  void SaveToServer(platform::Json&) override {}
  void LoadFromServer(const platform::Json& dict) override;
  void ExportToDict(platform::Json& writeToThis) override;

 private:
  std::vector<platform::Connection> connections_;
};
