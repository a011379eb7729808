#pragma once
// The draws of a fairy: which path its reward takes (fat, video or regular), which of the video
// rewards may be drawn now, and the weighted pick among them. Everything is a function of the
// facts given, gathered by the controller at the moment of the draw, so every rule can be shown
// on a table of cases.
#include <functional>
#include <optional>
#include <vector>

#include "fairies/FairyReward.h"
#include "foundation/ZVDouble.h"
#include "telemetry/datawarehouse/FairyNeuralNetActionType.h"

class FairyTables;

enum class FairyPath { Fat, Video, Regular };

// How the neural-network chooser took part in a video draw.
using NeuralNetActionType = FairyNeuralNetActionType;

struct FairyRollFacts {
  bool forceVideo = false;
  int perkFairiesToday = 0;
  int perkDailyCap = 0;
  float fatChance = 0;
  float adChance = 0;
  float sessionBonus = 0;
  double secondsSinceVideo = 0;
  double videoCooldownSecs = 0;
  double minutesSinceSession = 0;
  double sessionExpireMinutes = 0;
  bool optionFairyVideoOn = true;
  bool videoFairySpawned = false;
  int maxStageReached = 0;
  int videoStartStage = 0;
};

namespace FairyDraw {

bool RollFatFairy(double r, const FairyRollFacts& f);
bool RollVideoFairy(double r, const FairyRollFacts& f);
// One value r serves both rolls: the fat band lies below `fatChance`, the video band above it.
FairyPath ChoosePath(double r, const FairyRollFacts& f);

// How many fairies one ready event brings: one, then extras while each draw stays below the
// chance, which shrinks by `penalty` after every extra. `draw` gives uniform values in [0, 1].
int MultiSpawnCount(double chance, int maxExtra, double penalty,
                    const std::function<double()>& draw);

// The depth offset of the next fairy; `spawned` is the session's running count.
float NextZOffset(int& spawned, int maxSessionFairies);

}  // namespace FairyDraw

// The facts the conditions of the video rewards read. Times are seconds of the game clock.
struct VideoRewardFacts {
  bool noLimitGroup = false;
  bool inChallengeTournament = false;
  int currentStage = 0;
  int seasonalMaxStage = 0;
  // Activate all skills.
  bool activateAllSkillsInCooldown = false;
  int skillsUnlocked = 0;
  int allSkillsUnlockRequirement = 0;
  // Diamonds.
  int diamondFairiesToday = 0;
  int diamondDailyCap = 0;
  float diamondStageMult = 1;
  int maxPrestigeStage = 0;
  int advancedStartStage = 0;
  bool tournamentActive = false;
  double tournamentProgress = 0;
  float tournamentScoreMult = 0;
  // Mana.
  bool manaPotionInCooldown = false;
  double manaCap = 0;
  double mana = 0;
  double manaRegen = 0;
  float manaCapacityCheck = 0;
  float manaRegenSecondsCheck = 0;
  float manaPotionPercent = 0;
  // Gold.
  ZVDouble adsGold;
  ZVDouble playerGold;
  double goldThreshold = 0;
  double secondsSinceGoldReduction = 0;
  double goldReductionCooldown = 0;
  bool goldCostReductionActive = false;
  double secondsSinceAllGold = 0;
  double allGoldCooldown = 0;
  bool allGoldActive = false;
  // Damage.
  double secondsSinceAllDamage = 0;
  double allDamageCooldown = 0;
  float damageBoostStageMult = 0;
  bool allDamageActive = false;
  // Equipment.
  bool hasEquipmentCategoryToImprove = false;
  int equipmentToday = 0;
  int equipmentDailyCap = 0;
  double secondsSinceEquipment = 0;
  double equipmentCooldown = 0;
  float equipmentStageMult = 0;
};

// What the chooser answers for a video draw, when it has a model.
struct ChooserAnswer {
  FairyReward reward = FairyReward::None;
  NeuralNetActionType action = NeuralNetActionType::None;
};

struct VideoDrawResult {
  FairyReward reward = FairyReward::None;
  bool usedNeuralNet = false;
  NeuralNetActionType action = NeuralNetActionType::None;
};

namespace VideoRewards {

// The reward's own condition (outside the no-limit group); false for anything but a video reward.
bool ConditionHolds(FairyReward reward, const VideoRewardFacts& f);
bool CanSpawn(FairyReward reward, const VideoRewardFacts& f, const FairyTables& tables);
std::vector<FairyReward> Possible(const VideoRewardFacts& f, const FairyTables& tables);
float TotalWeight(const std::vector<FairyReward>& rewards, const FairyTables& tables,
                  int seasonalMaxStage);
// x in [0, total weight]; a reward is taken when x <= its weight, else x goes down by it.
FairyReward WeightedPick(const std::vector<FairyReward>& possible, const FairyTables& tables,
                         int seasonalMaxStage, double x);

// The sources of one video draw.
struct DrawSources {
  std::function<double()> uniform;      // values in [0, 1]
  std::function<int(int count)> index;  // values in [0, count)
  float neuralNetUsageChance = 0;
  bool chooserAvailable = false;
  // The chooser's answer; none while it has no model.
  std::function<std::optional<ChooserAnswer>()> chooser;
};

VideoDrawResult Draw(const VideoRewardFacts& f, const FairyTables& tables, const DrawSources& s);

}  // namespace VideoRewards
