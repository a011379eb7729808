/*
 * Turns the fast-completion rows into levels: one walk lists the bonus levels with their
 * deadlines, the other counts the levels unlocked. Both go through the rows from last to first and
 * carry one level key and one running total from row to row. A row's stage count is therefore a
 * total to reach, not a number to add. StepToNextTier ends either walk when there is no further
 * tier.
 */
#include "raid/modes/clan/ClanPrizeUnlocks.h"

#include <algorithm>
#include <string>

#include "data/InfoDocs.h"
#include "platform/core/Log.h"

namespace ClanPrizeUnlocks {

namespace {

constexpr const char* kLog = "raid";

// Level 1 of the tier after `tier`, or none at the last tier: stepping "on" there would land on
// a level already listed, again and again.
bool StepToNextTier(const RaidLevelModel& levels, TierLevelKey& at) {
  const int next = levels.GetNextTier(at.TierID, false);
  if (next == at.TierID) return false;
  at = {next, 1};
  return true;
}

}  // namespace

std::vector<RaidFastCompletionInfo> FastCompletionInfos(bool masterTier) {
  const InfoDoc doc =
      InfoDocs::GetInfoDoc(masterTier ? "RaidMasterTierFastCompletionBonusStagesInfo"
                                      : "RaidFastCompletionBonusStagesInfo");
  std::vector<RaidFastCompletionInfo> out;
  for (int r = 0; r < doc.GetRowCount(); ++r) {
    if (std::optional<RaidFastCompletionInfo> info = RaidFastCompletionInfo::TryParse(doc, r)) {
      out.push_back(*info);
    } else {
      platform::LogError(kLog, "Skipping fast completion row " + std::to_string(r));
    }
  }
  return out;
}

std::vector<BonusLevel> BonusLevels(const RaidLevelModel& levels, int raidTier, TierLevelKey next,
                                    const std::vector<RaidFastCompletionInfo>& thresholds,
                                    DateTime activeAt) {
  std::vector<BonusLevel> out;
  if (thresholds.empty() || levels.IsMasterTier(raidTier) != levels.IsMasterTier(next.TierID))
    return out;
  TierLevelKey at = next;
  int shown = 0;
  for (auto it = thresholds.rbegin(); it != thresholds.rend(); ++it) {
    const DateTime deadline = activeAt.AddSeconds(it->raidDuration);
    // Starts from what is already listed: targets of 1, 2 and 4, walked in that order, add 1, 1
    // and 2 levels. A row whose target is already reached adds none.
    for (int i = shown; i < it->bonusStages; ++i) {
      bool intoMaster = false;
      if (levels.HasTierLevelCombination(at.TierID, at.LevelID + 1)) {
        at.LevelID += 1;
      } else {
        if (!StepToNextTier(levels, at)) return out;
        intoMaster = levels.IsMasterTier(at.TierID);
      }
      // Stepping to a new tier does not prove that its level 1 exists, so the key is looked up
      // before it is listed.
      if (levels.HasTierLevelCombination(at.TierID, at.LevelID)) {
        out.push_back({at, deadline});
        ++shown;
      }
      if (intoMaster) return out;
    }
  }
  return out;
}

int NumLevelsUnlocked(const RaidLevelModel& levels, TierLevelKey raid,
                      const std::vector<RaidFastCompletionInfo>& thresholds, DateTime activeAt,
                      DateTime finalizationStartedAt) {
  // From the next level as the page lists it: at a tier's last level that is level 1 of the
  // next tier, not a level past the tier's end.
  TierLevelKey at = levels.GetNextLevel(raid.TierID, raid.LevelID, false);
  int sum = 0;
  for (auto it = thresholds.rbegin(); it != thresholds.rend(); ++it) {
    // The deadline must be strictly later than the start of the finalisation. A row of 7200
    // seconds counts for a raid finalised after 5000 seconds, but not after 7200 or 10000.
    if (!(activeAt.AddSeconds(it->raidDuration) > finalizationStartedAt)) continue;
    for (int i = sum; i < it->bonusStages; ++i) {
      if (levels.HasTierLevelCombination(at.TierID, at.LevelID + 1)) {
        at.LevelID += 1;
        ++sum;
        continue;
      }
      if (!StepToNextTier(levels, at) || levels.IsMasterTier(at.TierID)) return sum + 1;
      if (levels.HasTierLevelCombination(at.TierID, at.LevelID)) ++sum;
    }
  }
  // The extra one is the next level itself, which counts even when no threshold was met.
  return sum + 1;
}

}  // namespace ClanPrizeUnlocks
