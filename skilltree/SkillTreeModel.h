#pragma once
// The skill tree: the talents read once from "SkillTreeInfo2.0", the applied build and its
// exchange with the game server. The applied build changes only from server data (the reply of
// "/skilltree/list" or of a confirmed change); the screens edit copies. Everything else asks
// here whether a talent is unlocked, at which level, and what its next level costs and needs.
// Main thread only.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/HookSlots.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/ISaveExport.h"
#include "foundation/IServerInit.h"
#include "foundation/IServerSave.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "player/SkillIds.h"
#include "skilltree/SkillTreeLevelBuild.h"
#include "skilltree/SkillTreeTypes.h"
#include "skilltree/TalentSlots.h"

class InfoDoc;

class SkillTreeModel : public Singleton<SkillTreeModel>,
                       public ISavableGlobal,
                       public IServerSave,
                       public ISaveExport,
                       public IServerInit {
 public:
  static constexpr const char* descString = "_DESC";
  static constexpr const char* nextString = "_NEXTDESC";
  static constexpr const char* longString = "_LONGDESC_";

  // Replaces the talents with the document's; the play scene's model reads the built-in one
  // when it wakes.
  void LoadTalents(const InfoDoc& doc);

  // ---- definitions ----
  // The live talent, or none (unknown ones are logged once the save is applied).
  const Talent* FindTalent(TalentID id) const;
  std::optional<Talent> GetTalent(TalentID id) const;
  bool DoesSkillExist(TalentID id) const { return talentIndex_.Find(id) >= 0; }
  int GetTalentMaxLevel(TalentID id) const;
  int GetAvailableMaxLevel(TalentID id) const { return GetTalentMaxLevel(id); }
  bool IsMaxTalentLevel(TalentID id, int level) const;
  int GetTierNum(TalentID id) const;
  SkillTreeBranchType GetBranchType(TalentID id) const;
  double GetTalentAmount(TalentID id, int level) const;
  double GetTalentSecondaryAmount(TalentID id, int level) const;
  double GetTalentTertiaryAmount(TalentID id, int level) const;
  double GetTalentAmountD(TalentID id) const;
  int GetUnlockCost(TalentID id, int level) const;
  int GetStageRequirement(TalentID id, int level) const;
  bool GetStageReqMet(TalentID id, int level) const;
  static int GetInvestedPoints(const Talent* talent, int level);
  TalentState GetTalentState(TalentID id, int level, int prereqLevel, int totalSkillPoints,
                             int branchSkillPoints) const;
  // The branch's list in document order; none for `None` or a branch without talents.
  std::vector<Talent>* GetTalentList(SkillTreeBranchType branch);
  // The same list, sorted by tier first.
  std::vector<Talent>* GetTalentListAscending(SkillTreeBranchType branch);
  const std::vector<TalentID>& GetParsedActiveTalentIds() const { return activeIds_; }
  std::string GetBonusIdentifier(TalentID id) const;
  static TalentID GetTalentFromActiveSkillID(ActiveSkillID skill);

  // ---- the applied build ----
  SkillTreeLevelBuild& MainSkillTreeBuild() { return mainBuild_; }
  const SkillTreeLevelBuild& MainSkillTreeBuild() const { return mainBuild_; }
  bool IsTalentUnlocked(TalentID id) const { return mainBuild_.IsTalentUnlocked(id); }
  int GetTalentLevel(TalentID id) const { return mainBuild_.GetTalentLevel(id); }
  int GetUnlockCost(TalentID id) const { return mainBuild_.GetUnlockCost(id); }
  void ApplyAllBonuses() const { mainBuild_.ApplyAllBonuses(); }
  SkillTreeLevelBuild GetSkillTreeLevelBuildCopy() const {
    return SkillTreeLevelBuild::CopyOf(mainBuild_);
  }
  bool HasPendingReset(const SkillTreeLevelBuild* newBuild) const;
  std::string GenerateSkillTreeString() const { return mainBuild_.GetSkillTreeLevelBuildString(); }

  // ---- server and save ----
  void SyncSkillTree(std::function<void()> callback);
  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;
  void SyncToServer(const platform::Json& data) override;
  void SaveToServer(platform::Json&) override {}
  void LoadFromServer(const platform::Json& data) override;
  void ExportToDict(platform::Json& target) override;
  void ServerInit() override { SyncSkillTree({}); }
  // Applies the save once: branch points, then every bonus.
  void Init();
  bool IsInit() const { return isInit_; }

  // A talent's bonuses were (re)applied or cleared; the whole tree was reset; the applied build
  // was replaced from server data.
  platform::Event<TalentID> SkillTreeSkillChangedDelegate;
  platform::Event<> SkillTreeResetDelegate;
  platform::Event<> MainSkillTreeBuildServerSynced;

  bool firstTimeSeeNewSkillTree = true;
  bool hasResetTreeThisPrestige = false;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // Answers the lower folders' questions about the tree while the model lives.
  void FillHooks();
  void LogMissing(const char* dict, std::string_view name) const;
  void HandleListReply(const platform::Json& data, bool success, int spentBefore);

  std::vector<Talent> talents_;  // live talents, document order
  TalentSlots talentIndex_;  // into talents_
  std::map<SkillTreeBranchType, std::vector<Talent>> branchTalentsDict_;
  std::vector<TalentID> activeIds_;
  SkillTreeLevelBuild mainBuild_;
  bool isInit_ = false;
  platform::Connection saveLoaded_;
  platform::Connection prestige_;
  platform::Connection equipmentSets_;
  std::vector<SlotFill> hookFills_;
};
