#pragma once
// The pending copy of the applied build that the open tree screen edits: buying and refunding
// with the refund cascade, the points per tier, the bonus preview and the hand-over to the
// controller for confirmation. Nothing reaches the applied build, the bonus totals or the server
// until the copy is applied. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/Event.h"
#include "player/SkillIds.h"
#include "skilltree/SkillTreeLevelBuild.h"
#include "skilltree/SkillTreeTypes.h"

class SkillTreeUIModel {
 public:
  // `updateBottomPanelButtons` runs after every change of the points spent.
  explicit SkillTreeUIModel(std::function<void()> updateBottomPanelButtons = {});

  int TotalPointsSpentClient() const { return totalPointsSpentClient_; }
  int GetPlayerSkillPoints() const;
  bool HasPendingChanges() const;
  bool HasPendingReset() const;

  void TryUpgrade(SkillTreeBranchType branchType, TalentID id);
  void TryDowngrade(TalentID id);
  void ClearSkillTree();
  void RevertPendingUpgrades();
  // A null loadout stands for an empty build.
  void ApplyLoadout(const SkillTreeLevelBuild* loadout);
  void FinalizeUpgrades(const std::vector<ActiveSkillID>& updatedActiveSkills);
  void SkillTreeDelayedReset(const std::vector<ActiveSkillID>& updatedActiveSkills);
  void PreviewBonusUpgrades(bool resetUpgrades);
  void FinalizeCallback(bool success);

  int GetSkillPanelTalentLevel(TalentID id) const { return buildCopy_.GetTalentLevel(id); }
  bool IsSkillPanelTalentUnlocked(TalentID id) const { return buildCopy_.IsTalentUnlocked(id); }
  int GetPendingLevels(TalentID id) const;
  int GetDisplayBranchPoints(SkillTreeBranchType branch) const {
    return buildCopy_.GetBranchPoints(branch);
  }
  int GetUnlockCost(TalentID id) const { return buildCopy_.GetUnlockCost(id); }
  bool IsStageReqMet(TalentID id) const { return buildCopy_.GetStageReqMet(id); }
  bool IsStageReqMet(TalentID id, int level) const;
  bool IsPointsReqMet(SkillTreeBranchType branch, TalentID id) const;
  bool IsBranchUnlocked(SkillTreeBranchType branch) const;
  bool HasChangesInBranch(SkillTreeBranchType branch) const;
  bool HasPointsInvested() const { return buildCopy_.HasPointsInvested(); }
  TalentState GetCurrentTalentState(TalentID id) const;
  bool CanUpgrade(TalentID id) const;
  bool CanDowngrade(TalentID id) const;
  int GetPointsInvestedInTier(SkillTreeBranchType branch, int tier) const;
  int GetTotalPointsInvestedBelowTier(SkillTreeBranchType branch, int tier) const;
  const SkillTreeLevelBuild& GetModifiedSkillTree() const { return buildCopy_; }
  void RecomputeTierPoints();

  // (talent, old level, new level) of every level change, cascade refunds before their cause.
  platform::Event<const Talent&, int, int> SkillTreeTalentLevelChangedDelegate;
  platform::Event<bool> SkillTreeFinalizedDelegate;

 private:
  void AddTierPoints(SkillTreeBranchType branch, int tier, int amount);
  void LowerOneLevel(const Talent& talent);
  void RefundInvalidatedTalents(SkillTreeBranchType branch);
  void RaiseLevelChanged(TalentID id, int oldLevel, int newLevel);
  void UpdateButtons() const {
    if (updateBottomPanelButtons_) updateBottomPanelButtons_();
  }

  std::function<void()> updateBottomPanelButtons_;
  std::map<SkillTreeBranchType, std::map<int, int>> cachedTierPoints_;
  SkillTreeLevelBuild buildCopy_;
  int totalPointsSpentClient_ = 0;
  // A confirmation may answer after the screen closed; its completion checks this first.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
