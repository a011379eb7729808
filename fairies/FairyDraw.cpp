/*
 * Decides what a fairy brings, purely from facts and random values handed in; it keeps no state
 * between calls. ChoosePath settles fat, video or regular with one value, and VideoRewards::Draw
 * picks the reward of a video fairy. Draw uses either a weighted pick, a uniform pick or the
 * chooser's answer; the first two work on the list that CanSpawn lets through. None as the reward
 * means that nothing could be drawn.
 */
#include "fairies/FairyDraw.h"

#include <cmath>

#include "fairies/FairyTables.h"

bool FairyDraw::RollFatFairy(double r, const FairyRollFacts& f) {
  return f.perkFairiesToday < f.perkDailyCap && r < f.fatChance;
}

bool FairyDraw::RollVideoFairy(double r, const FairyRollFacts& f) {
  // The fat chance is added so that the video band keeps its full width above the fat one: with
  // fat 0.1 and ad 0.3, video takes r from 0.1 up to 0.4. Once the perk cap is reached the fat
  // roll fails, and values below 0.1 can go to video as well.
  double chance = static_cast<double>(f.adChance) + f.fatChance;
  if (f.minutesSinceSession >= f.sessionExpireMinutes) chance += f.sessionBonus;
  return f.secondsSinceVideo > f.videoCooldownSecs && r < chance && f.optionFairyVideoOn &&
         !f.videoFairySpawned && f.maxStageReached >= f.videoStartStage;
}

FairyPath FairyDraw::ChoosePath(double r, const FairyRollFacts& f) {
  // A forced video skips both rolls, and with them the cooldown, the player's option and the stage
  // check.
  if (f.forceVideo) return FairyPath::Video;
  if (RollFatFairy(r, f)) return FairyPath::Fat;
  if (RollVideoFairy(r, f)) return FairyPath::Video;
  return FairyPath::Regular;
}

int FairyDraw::MultiSpawnCount(double chance, int maxExtra, double penalty,
                               const std::function<double()>& draw) {
  int count = 1;
  for (int i = 1; i <= maxExtra; ++i) {
    // The first miss ends the run. With chance 0.5 and penalty 0.5 the draws are held against 0.5,
    // 0.25 and so on: 0.4 then 0.3 gives two fairies.
    if (!(draw() < chance)) break;
    ++count;
    chance *= penalty;
  }
  return count;
}

float FairyDraw::NextZOffset(int& spawned, int maxSessionFairies) {
  ++spawned;
  // Successive fairies get different depths until the count starts over: with a maximum of 3 the
  // offsets run -0.005, -0.010, 0 and then repeat.
  if (spawned < maxSessionFairies) return static_cast<float>(spawned) * -0.005f;
  spawned = 0;
  return 0;
}

namespace {

// Holds while the ad's gold is at most the threshold's share of the player's gold: at 100 gold and
// 0.5, an offer of 50 passes and 51 does not.
bool GoldTest(const VideoRewardFacts& f) {
  return f.adsGold <= f.playerGold * ZVDouble(f.goldThreshold);
}

}  // namespace

bool VideoRewards::ConditionHolds(FairyReward reward, const VideoRewardFacts& f) {
  switch (reward) {
    case FairyReward::VideoAdsActivateAllSkills:
      return !f.activateAllSkillsInCooldown && f.skillsUnlocked >= f.allSkillsUnlockRequirement;
    case FairyReward::VideoAdsCoins: return true;
    case FairyReward::VideoAdsDiamonds: {
      const double a = f.advancedStartStage;
      // A point between the advanced start and the highest prestige stage: from 100 to 300 with a
      // multiplier of 0.5 the limit is 200, so stage 200 passes and 201 fails.
      const double limit = std::floor(f.diamondStageMult * (f.maxPrestigeStage - a) + a);
      if (f.diamondFairiesToday >= f.diamondDailyCap) return false;
      if (f.currentStage > static_cast<long long>(limit)) return false;
      if (f.tournamentActive && f.currentStage > f.tournamentScoreMult * f.tournamentProgress) {
        return false;
      }
      return !f.inChallengeTournament;
    }
    case FairyReward::VideoAdsManaRefill:
      // The mana expected after the regeneration time must still leave the potion's share of the
      // cap free. With cap 100, share 0.5 and 2 mana a second for 10 seconds, 30 mana passes (30 +
      // 20 = 50) and 31 does not.
      return !f.manaPotionInCooldown && f.manaCap >= f.manaCapacityCheck &&
             f.mana + f.manaRegen * f.manaRegenSecondsCheck <=
                 f.manaCap * (1.0 - f.manaPotionPercent);
    case FairyReward::VideoAdsReduceGoldCosts:
      return f.secondsSinceGoldReduction > f.goldReductionCooldown && GoldTest(f) &&
             !f.goldCostReductionActive;
    case FairyReward::VideoAdsAllGold:
      return f.secondsSinceAllGold > f.allGoldCooldown && GoldTest(f) && !f.allGoldActive;
    case FairyReward::VideoAdsAllDamage:
      // The stage must lie strictly beyond a share of the seasonal best: with 0.5 and 200, stage
      // 101 passes and 100 does not.
      return f.secondsSinceAllDamage > f.allDamageCooldown &&
             f.damageBoostStageMult * f.seasonalMaxStage < f.currentStage && !f.allDamageActive;
    case FairyReward::VideoAdsEquipment:
      return f.hasEquipmentCategoryToImprove && f.equipmentToday < f.equipmentDailyCap &&
             f.secondsSinceEquipment > f.equipmentCooldown &&
             f.equipmentStageMult * f.seasonalMaxStage < f.currentStage && !f.inChallengeTournament;
    default: return false;
  }
}

bool VideoRewards::CanSpawn(FairyReward reward, const VideoRewardFacts& f,
                            const FairyTables& tables) {
  if (reward == FairyReward::None || !tables.HasEntry(reward)) return false;
  // This group skips the daily caps, cooldowns and weights, but a reward still needs its table
  // entry, checked above.
  if (f.noLimitGroup) {
    if (reward == FairyReward::VideoAdsEquipment || reward == FairyReward::VideoAdsDiamonds) {
      return !f.inChallengeTournament;
    }
    return true;
  }
  // Zero weights must be kept out here, because WeightedPick compares with <= and would take such
  // a reward at x = 0.
  return ConditionHolds(reward, f) && tables.SpawnWeight(reward, f.seasonalMaxStage) > 0;
}

std::vector<FairyReward> VideoRewards::Possible(const VideoRewardFacts& f,
                                                const FairyTables& tables) {
  std::vector<FairyReward> possible;
  for (int i = 0; i < FairyRewards::kCount; ++i) {
    const auto reward = static_cast<FairyReward>(i);
    if (CanSpawn(reward, f, tables)) possible.push_back(reward);
  }
  return possible;
}

float VideoRewards::TotalWeight(const std::vector<FairyReward>& rewards, const FairyTables& tables,
                                int seasonalMaxStage) {
  float total = 0;
  for (FairyReward reward : rewards) {
    if (reward != FairyReward::None) total += tables.SpawnWeight(reward, seasonalMaxStage);
  }
  return total;
}

FairyReward VideoRewards::WeightedPick(const std::vector<FairyReward>& possible,
                                       const FairyTables& tables, int seasonalMaxStage, double x) {
  // With weights 2 and 3, x = 2.5 passes the first, drops to 0.5 and takes the second. An empty
  // list falls through to None.
  for (FairyReward reward : possible) {
    const double w = tables.SpawnWeight(reward, seasonalMaxStage);
    if (x <= w) return reward;
    x -= w;
  }
  return FairyReward::None;
}

namespace {

VideoDrawResult Weighted(const VideoRewardFacts& f, const FairyTables& tables,
                         const VideoRewards::DrawSources& s) {
  const std::vector<FairyReward> possible = VideoRewards::Possible(f, tables);
  const double x = s.uniform() * VideoRewards::TotalWeight(possible, tables, f.seasonalMaxStage);
  return {VideoRewards::WeightedPick(possible, tables, f.seasonalMaxStage, x), false,
          NeuralNetActionType::None};
}

VideoDrawResult NeuralNet(const VideoRewardFacts& f, const FairyTables& tables,
                          const VideoRewards::DrawSources& s) {
  // Above the usage chance the pick is uniform and ignores the weights: at 0.8, a draw of 0.9
  // lands here and 0.8 goes on to the chooser.
  if (s.uniform() > s.neuralNetUsageChance) {
    const std::vector<FairyReward> possible = VideoRewards::Possible(f, tables);
    // An empty list has no valid index, so it is tested before `index` is called.
    const FairyReward pick =
        possible.empty() ? FairyReward::None : possible[s.index(static_cast<int>(possible.size()))];
    return {pick, false, NeuralNetActionType::Random};
  }
  // Calling an empty std::function throws, hence the test first.
  if (s.chooser) {
    if (std::optional<ChooserAnswer> answer = s.chooser()) {
      // A fallback answer or one without a reward counts as no answer and leads to the weighted
      // pick below.
      if (answer->action != NeuralNetActionType::Fallback && answer->reward != FairyReward::None) {
        return {answer->reward, true, answer->action};
      }
    }
  }
  return Weighted(f, tables, s);
}

}  // namespace

VideoDrawResult VideoRewards::Draw(const VideoRewardFacts& f, const FairyTables& tables,
                                   const DrawSources& s) {
  if (f.noLimitGroup) return NeuralNet(f, tables, s);
  VideoDrawResult result = Weighted(f, tables, s);
  // A diamond pick of the ordinary roll is never overruled.
  if (result.reward != FairyReward::VideoAdsDiamonds && s.chooserAvailable) {
    // The ordinary pick is dropped and fresh values are drawn, so this can still end in diamonds.
    return NeuralNet(f, tables, s);
  }
  return result;
}
