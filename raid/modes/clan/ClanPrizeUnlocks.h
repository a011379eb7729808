#pragma once
// What beating the clan's raid unlocks: the next level, and the bonus levels a fast completion
// skips ahead to, each with the deadline by which the raid must be beaten for it. The prize
// page lists them; during the finalisation it counts the levels the clan did unlock.
#include <vector>

#include "foundation/DateTime.h"
#include "raid/battle/RaidLevelModel.h"

namespace ClanPrizeUnlocks {

struct BonusLevel {
  TierLevelKey level;
  DateTime deadline;
  bool operator==(const BonusLevel&) const = default;
};

// The fast-completion thresholds of the standard tiers or of the master tier, in document
// order; a bad row is logged and left out.
std::vector<RaidFastCompletionInfo> FastCompletionInfos(bool masterTier);

// The bonus levels after `next` for a raid at `raidTier` that became active at `activeAt`:
// thresholds walked from the last to the first, each adding levels until its bonus stages are
// listed. None when the raid and `next` lie on different sides of the master tier.
std::vector<BonusLevel> BonusLevels(const RaidLevelModel& levels, int raidTier, TierLevelKey next,
                                    const std::vector<RaidFastCompletionInfo>& thresholds,
                                    DateTime activeAt);

// The levels a finalised raid at `raid` unlocked: the next one, and the bonus levels of every
// threshold whose deadline came after the finalisation began.
int NumLevelsUnlocked(const RaidLevelModel& levels, TierLevelKey raid,
                      const std::vector<RaidFastCompletionInfo>& thresholds, DateTime activeAt,
                      DateTime finalizationStartedAt);

}  // namespace ClanPrizeUnlocks
