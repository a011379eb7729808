/*
 * Edits a private copy of the talent build and keeps three tallies in step with it: the copy's own
 * branch points, the client's total of points spent and a cache of points per tier. A buy or
 * refund checks its rules first, then moves all of them by the same cost, and raises its level
 * event last so that listeners read finished numbers. Refunds also sweep the branch for talents
 * that have lost their support. Confirmation goes through the controller, and its answer comes
 * back to FinalizeCallback, which reloads the copy from the model. The model, player and
 * controller are looked up on each use and may be absent.
 */
#include "skilltree/SkillTreeUIModel.h"

#include <algorithm>
#include <cmath>

#include "foundation/ZVDouble.h"
#include "platform/core/Log.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "skilltree/SkillTreeController.h"
#include "skilltree/SkillTreeModel.h"

namespace {

// Null without a player; each caller then counts 0 points.
const PlayerCurrencies* Currencies() {
  const PlayerModel* player = PlayerModel::instance();
  return player ? &player->currencies() : nullptr;
}

}  // namespace

SkillTreeUIModel::SkillTreeUIModel(std::function<void()> updateBottomPanelButtons)
    : updateBottomPanelButtons_(std::move(updateBottomPanelButtons)) {
  const PlayerCurrencies* currencies = Currencies();
  // The total starts from the server's count, not from the cost of the copied levels, and the two
  // can differ: with 10 received and 10 spent nothing can be bought, even if the build is empty.
  totalPointsSpentClient_ = currencies ? currencies->skillPointsSpentServer : 0;
  if (const SkillTreeModel* model = SkillTreeModel::instance()) {
    buildCopy_ = model->GetSkillTreeLevelBuildCopy();
  } else {
    buildCopy_.Init();
  }
  // Needs buildCopy_ filled first, as the tier points are worked out from its levels.
  RecomputeTierPoints();
}

// Can go below 0, since a loadout is taken without a check of its cost: one costing 6 with 2
// points received leaves -4.
int SkillTreeUIModel::GetPlayerSkillPoints() const {
  const PlayerCurrencies* currencies = Currencies();
  return (currencies ? currencies->skillPointsReceivedServer : 0) - totalPointsSpentClient_;
}

bool SkillTreeUIModel::HasPendingChanges() const {
  const PlayerCurrencies* currencies = Currencies();
  // The total alone misses a refund balanced by an equal buy, such as 1 point taken from one
  // talent and put into another, so the copy itself is examined next.
  if (totalPointsSpentClient_ != (currencies ? currencies->skillPointsSpentServer : 0)) return true;
  return HasPendingReset();
}

bool SkillTreeUIModel::HasPendingReset() const {
  const SkillTreeModel* model = SkillTreeModel::instance();
  return model && model->HasPendingReset(&buildCopy_);
}

// Negative when levels were refunded: applied 3 and copied 1 gives -2.
int SkillTreeUIModel::GetPendingLevels(TalentID id) const {
  const SkillTreeModel* model = SkillTreeModel::instance();
  return buildCopy_.GetTalentLevel(id) - (model ? model->GetTalentLevel(id) : 0);
}

bool SkillTreeUIModel::IsStageReqMet(TalentID id, int level) const {
  const SkillTreeModel* model = SkillTreeModel::instance();
  return model && model->GetStageReqMet(id, level);
}

bool SkillTreeUIModel::IsPointsReqMet(SkillTreeBranchType branch, TalentID id) const {
  const SkillTreeModel* model = SkillTreeModel::instance();
  const Talent* talent = model ? model->FindTalent(id) : nullptr;
  return talent && buildCopy_.GetBranchPoints(branch) >= talent->sameTreePointRequirement;
}

// Judged by the first talent of the ascending list alone; a branch without talents counts as
// locked.
bool SkillTreeUIModel::IsBranchUnlocked(SkillTreeBranchType branch) const {
  SkillTreeModel* model = SkillTreeModel::instance();
  const std::vector<Talent>* list = model ? model->GetTalentListAscending(branch) : nullptr;
  return list && !list->empty() && model->GetStageReqMet(list->front().thisID, 0);
}

bool SkillTreeUIModel::HasChangesInBranch(SkillTreeBranchType branch) const {
  SkillTreeModel* model = SkillTreeModel::instance();
  const std::vector<Talent>* list = model ? model->GetTalentList(branch) : nullptr;
  if (!list) return false;
  return std::any_of(list->begin(), list->end(), [&](const Talent& talent) {
    return buildCopy_.GetTalentLevel(talent.thisID) != model->GetTalentLevel(talent.thisID);
  });
}

// The model's rules are fed the pending level, prerequisite, free points and branch points, so a
// talent can open up through buys that are not confirmed yet. A talent without a prerequisite
// passes 0 for it.
TalentState SkillTreeUIModel::GetCurrentTalentState(TalentID id) const {
  const SkillTreeModel* model = SkillTreeModel::instance();
  const Talent* talent = model ? model->FindTalent(id) : nullptr;
  if (!talent) return TalentState::None;
  const int prereq =
      talent->requirement == TalentID::None ? 0 : buildCopy_.GetTalentLevel(talent->requirement);
  return model->GetTalentState(id, buildCopy_.GetTalentLevel(id), prereq, GetPlayerSkillPoints(),
                               buildCopy_.GetBranchPoints(talent->skillTreeBranchType));
}

bool SkillTreeUIModel::CanUpgrade(TalentID id) const {
  const SkillTreeModel* model = SkillTreeModel::instance();
  if (id == TalentID::None || !model || !model->DoesSkillExist(id)) return false;
  if (buildCopy_.GetTalentLevel(id) >= model->GetTalentMaxLevel(id)) return false;
  const TalentState state = GetCurrentTalentState(id);
  return state == TalentState::CanUpgradeLocked || state == TalentState::CanUpgradeUnlocked;
}

// Talents that depend on this one do not block a refund; RefundInvalidatedTalents takes them back
// afterwards.
bool SkillTreeUIModel::CanDowngrade(TalentID id) const {
  return id != TalentID::None && buildCopy_.GetTalentLevel(id) > 0;
}

int SkillTreeUIModel::GetPointsInvestedInTier(SkillTreeBranchType branch, int tier) const {
  // Uses find because operator[] would insert entries and cannot be called in a const method. A
  // tier missing from the cache is counted from the copy instead.
  auto b = cachedTierPoints_.find(branch);
  if (b != cachedTierPoints_.end()) {
    auto t = b->second.find(tier);
    if (t != b->second.end()) return t->second;
  }
  return buildCopy_.GetPointsInvestedInTier(branch, tier);
}

// The given tier is left out: tier 3 sums tiers 1 and 2, and tier 1 gives 0.
int SkillTreeUIModel::GetTotalPointsInvestedBelowTier(SkillTreeBranchType branch, int tier) const {
  int total = 0;
  for (int t = 1; t < tier; ++t) total += GetPointsInvestedInTier(branch, t);
  return total;
}

void SkillTreeUIModel::AddTierPoints(SkillTreeBranchType branch, int tier, int amount) {
  int& points = cachedTierPoints_[branch][tier];
  points = std::max(0, points + amount);
}

// Rebuilds the cache by pricing each level held: TapDmg at 3 adds 1 + 1 + 2 = 4 to Red's tier 1. A
// level priced "-" adds 0, matching what LowerOneLevel gives back for it. Call it whenever the
// copy is replaced as a whole; single buys and refunds adjust the cache themselves.
void SkillTreeUIModel::RecomputeTierPoints() {
  cachedTierPoints_.clear();
  const SkillTreeModel* model = SkillTreeModel::instance();
  if (!model) return;
  for (TalentID id : model->GetParsedActiveTalentIds()) {
    const Talent* talent = model->FindTalent(id);
    const int level = buildCopy_.GetTalentLevel(id);
    for (int k = 0; k < level; ++k) {
      AddTierPoints(talent->skillTreeBranchType, talent->tierNum,
                    std::max(0, model->GetUnlockCost(id, k)));
    }
  }
}

void SkillTreeUIModel::RaiseLevelChanged(TalentID id, int oldLevel, int newLevel) {
  const SkillTreeModel* model = SkillTreeModel::instance();
  if (std::optional<Talent> talent = model ? model->GetTalent(id) : std::nullopt) {
    // Listeners get a reference to this local copy, valid only during the call.
    SkillTreeTalentLevelChangedDelegate.Invoke(*talent, oldLevel, newLevel);
  }
}

// branchType is used only for the tier cache, so it must be the talent's own branch or the points
// land in the wrong one.
void SkillTreeUIModel::TryUpgrade(SkillTreeBranchType branchType, TalentID id) {
  if (!CanUpgrade(id)) return;
  const SkillTreeModel* model = SkillTreeModel::instance();
  // Cost and old level are read before UpgradeTalent, because afterwards the copy would price the
  // following level.
  const int cost = buildCopy_.GetUnlockCost(id);
  const int tier = model->GetTierNum(id);
  const int old = buildCopy_.GetTalentLevel(id);
  buildCopy_.UpgradeTalent(id, cost);
  totalPointsSpentClient_ += cost;
  AddTierPoints(branchType, tier, cost);
  UpdateButtons();
  RaiseLevelChanged(id, old, buildCopy_.GetTalentLevel(id));
}

// Needs a level of at least 1, as the price is read from entry level - 1: going from 3 to 2 on
// TapDmg returns the 2 points of entry 2. It raises no level event; callers do so once for the
// whole change.
void SkillTreeUIModel::LowerOneLevel(const Talent& talent) {
  const SkillTreeModel* model = SkillTreeModel::instance();
  const int level = buildCopy_.GetTalentLevel(talent.thisID);
  // A level priced "-" was never paid for: taking it back gives nothing.
  const int cost = std::max(0, model->GetUnlockCost(talent.thisID, level - 1));
  buildCopy_.DowngradeTalent(talent.thisID, cost);
  AddTierPoints(talent.skillTreeBranchType, talent.tierNum, -cost);
  totalPointsSpentClient_ -= cost;
  UpdateButtons();
}

void SkillTreeUIModel::TryDowngrade(TalentID id) {
  const SkillTreeModel* model = SkillTreeModel::instance();
  const Talent* talent = model ? model->FindTalent(id) : nullptr;
  if (!talent || buildCopy_.GetTalentLevel(id) == 0) return;
  // LowerOneLevel and the sweep run outside callbacks, so a copy is used instead of a pointer into
  // the model's list.
  const Talent copy = *talent;
  const int old = buildCopy_.GetTalentLevel(id);
  LowerOneLevel(copy);
  RefundInvalidatedTalents(copy.skillTreeBranchType);
  RaiseLevelChanged(id, old, old - 1);
}

void SkillTreeUIModel::RefundInvalidatedTalents(SkillTreeBranchType branch) {
  SkillTreeModel* model = SkillTreeModel::instance();
  const std::vector<Talent>* list = model ? model->GetTalentListAscending(branch) : nullptr;
  if (!list) return;
  // One pass is enough only while lower tiers and prerequisites come earlier in the list, since a
  // dropped talent affects just those checked after it. The list is copied because callbacks run
  // during the loop.
  const std::vector<Talent> talents = *list;
  for (const Talent& talent : talents) {
    if (!model->DoesSkillExist(talent.thisID)) continue;
    const int level = buildCopy_.GetTalentLevel(talent.thisID);
    if (level <= 0) continue;
    // Only tiers below count here, so a talent cannot hold itself up with its own points or those
    // of its tier. Buying looks at the whole branch instead, which is why a talent bought validly
    // can still fall at a later refund. Tier 1 has nothing below it and always passes.
    const bool points =
        talent.tierNum <= 1 ||
        GetTotalPointsInvestedBelowTier(branch, talent.tierNum) >= talent.sameTreePointRequirement;
    const bool prerequisite =
        talent.requirement == TalentID::None || buildCopy_.GetTalentLevel(talent.requirement) > 0;
    if (points && prerequisite) continue;
    // Goes level by level because each has its own price; the single event afterwards reports the
    // whole fall to 0.
    for (int k = level - 1; k >= 0; --k) LowerOneLevel(talent);
    RaiseLevelChanged(talent.thisID, level, 0);
  }
}

void SkillTreeUIModel::ClearSkillTree() {
  buildCopy_.ResetBuildLevels();
  RecomputeTierPoints();
  // Set to 0 rather than the server's count, so clearing a tree with points spent shows up as a
  // pending change.
  totalPointsSpentClient_ = 0;
}

void SkillTreeUIModel::RevertPendingUpgrades() {
  if (const SkillTreeModel* model = SkillTreeModel::instance()) {
    buildCopy_ = model->GetSkillTreeLevelBuildCopy();
  }
  RecomputeTierPoints();
  const PlayerCurrencies* currencies = Currencies();
  totalPointsSpentClient_ = currencies ? currencies->skillPointsSpentServer : 0;
}

void SkillTreeUIModel::ApplyLoadout(const SkillTreeLevelBuild* loadout) {
  // Declared outside the branch because loadout may point to it until CopyBuild has run.
  SkillTreeLevelBuild empty;
  if (!loadout) {
    empty.Init();
    loadout = &empty;
  }
  buildCopy_.CopyBuild(*loadout);
  totalPointsSpentClient_ = buildCopy_.GetTotalInvestedPoints();
  UpdateButtons();
  RecomputeTierPoints();
  const SkillTreeModel* model = SkillTreeModel::instance();
  if (!model) return;
  // Events run from the applied level to the loadout's, not from what the copy held before, and a
  // talent equal in both raises none.
  for (TalentID id : model->GetParsedActiveTalentIds()) {
    const int applied = model->GetTalentLevel(id);
    const int copied = buildCopy_.GetTalentLevel(id);
    if (applied != copied) RaiseLevelChanged(id, applied, copied);
  }
}

void SkillTreeUIModel::FinalizeUpgrades(const std::vector<ActiveSkillID>& updatedActiveSkills) {
  SkillTreeController* controller = SkillTreeController::instance();
  if (!controller) {
    // Without a controller the attempt ends as a failure: the edits are dropped and listeners hear
    // false. SkillTreeDelayedReset returns silently in that case and keeps them.
    FinalizeCallback(false);
    return;
  }
  buildCopy_.RecalculateBranchPoints();
  // The flag is captured weakly so that it expires with this object; a shared capture would keep
  // it alive, and the completion would then call through a dangling this.
  std::weak_ptr<bool> alive = alive_;
  controller->ConfirmUpgrades(buildCopy_, totalPointsSpentClient_, updatedActiveSkills,
                              HasPendingReset(), [this, alive](bool success) {
                                if (alive.lock()) FinalizeCallback(success);
                              });
}

void SkillTreeUIModel::SkillTreeDelayedReset(
    const std::vector<ActiveSkillID>& updatedActiveSkills) {
  SkillTreeController* controller = SkillTreeController::instance();
  if (!controller) return;
  buildCopy_.RecalculateBranchPoints();
  std::weak_ptr<bool> alive = alive_;
  controller->SetUpDelayedReset(buildCopy_, totalPointsSpentClient_, updatedActiveSkills,
                                HasPendingReset(), [this, alive](bool success) {
                                  if (alive.lock()) FinalizeCallback(success);
                                });
}

void SkillTreeUIModel::FinalizeCallback(bool success) {
  // Runs on success and failure alike, before the event, so listeners read the model's current
  // build and not the edits just sent.
  RevertPendingUpgrades();
  SkillTreeFinalizedDelegate.Invoke(success);
}

void SkillTreeUIModel::PreviewBonusUpgrades(bool resetUpgrades) {
  const SkillTreeModel* model = SkillTreeModel::instance();
  BonusModel* bonuses = BonusModel::instance();
  if (!model || !bonuses) return;
  const SkillTreeLevelBuild& build = resetUpgrades ? model->MainSkillTreeBuild() : buildCopy_;
  // The build's bonuses go in before the four derived entries below, which are computed from the
  // totals. With UltraDagger applied at 1 and copied at 2, the preview shows a count of 4 and the
  // reset puts back 3.
  for (TalentID id : model->GetParsedActiveTalentIds()) build.ApplyBonus(id, true);
  // Each id labels one contribution added below and is what the reset removes it by; one added
  // without being listed here would outlast the preview.
  const char* ids[] = {"TapDmgFrenzy", "ClanMateActiveHelperDamage", "HelperQTEHelperDamage",
                       "DimensionalShiftPrimary.BossTimer"};
  if (resetUpgrades) {
    for (const char* id : ids) bonuses->RemoveBonus(id, true);
    return;
  }
  bonuses->ModifyBonus(BonusType::TapDamage, bonuses->GetBonus(BonusType::ActiveTapDamage), ids[0],
                       true);
  bonuses->ModifyBonus(BonusType::AllHelperDamage,
                       bonuses->GetBonus(BonusType::ActiveAllHelperDamage), ids[1], true);
  // The damage factor applies once per count, so it is raised to that power: a factor of 1.5 with
  // a count of 2 gives 2.25.
  const double count = static_cast<double>(bonuses->GetBonus(BonusType::HelperQTECount));
  bonuses->ModifyBonus(BonusType::AllHelperDamage,
                       ZVDouble::Pow(bonuses->GetBonus(BonusType::HelperQTEDamage), count), ids[2],
                       true);
  bonuses->ModifyBonus(BonusType::AllActiveSkillAmount,
                       bonuses->GetBonus(BonusType::ShadowCloneAllSkillBoost), ids[3], true);
}
