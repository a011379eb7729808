#pragma once
// The rules of the Gorak tome that the client and the game server both compute from the same
// documents: card upgrade prices, summon chances and draws, summon levels, the souls a run may
// earn, and whether a research tree is one the player could have bought. Plain values only.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace TomeRules {

inline constexpr int kRarityCount = 5;
inline constexpr int kUnaffordable = 2147483647;

// One "GorakCardUpgradeCostInfo" row: copies a level costs, by rarity index 0 to 4.
using CostRow = std::array<int, kRarityCount>;
using CostTable = std::map<int, CostRow>;  // target level -> row

// Copies that raise a card of rarity index `rarity` from `level` to `level` + 1; none when the
// card is at `maxLevel` or its row or rarity is missing.
std::optional<int> UpgradeCost(const CostTable& costs, int rarity, int level, int maxLevel);

// Each rarity's chance from its integer weight; weights below 0 count as 0. All zero when the
// weights sum to nothing, so a bad row never divides by zero.
std::array<float, kRarityCount> RarityChances(const std::array<int, kRarityCount>& weights);

// The index that `roll` (from 0 up to 1) falls on among `weights` (each below 0 as 0); -1 when
// they sum to nothing.
int DrawWeighted(const std::vector<double>& weights, double roll);

// Summon level reached with `numSummons`: from 1, one more for every level whose lifetime
// requirement is reached, in level order, stopping at the first one not reached.
int SummonLevelFor(const std::map<int, int>& summonsRequired, long long numSummons);

// What a run may earn in Gorak souls: its chance per stage and the caps, all bonuses included.
struct SoulBonuses {
  double chance = 0;      // added to the base drop chance
  double chanceMult = 1;  // multiplies the chance
  double perDay = 0;      // added to the daily cap
  double perDayMult = 1;  // multiplies the daily cap
  double perPrestige = 0;  // added to the per-prestige cap
};
struct SoulSettings {
  float baseDropChance = 0;
  int maxPerDay = 0;
  int maxPerPrestige = 0;
};
float SoulChance(const SoulSettings& settings, const SoulBonuses& bonuses);
int DailySoulCap(const SoulSettings& settings, const SoulBonuses& bonuses);
int PrestigeSoulCap(const SoulSettings& settings, const SoulBonuses& bonuses);
// The chance times the stages climbed (0 for a run that ended below its start), truncated.
int SoulsForRun(float chance, long long stage, long long startStage);
// What a run grants: its souls, within the per-prestige cap and what today's cap leaves.
int SoulsGranted(int runSouls, int prestigeCap, int dailyCap, int collectedToday);

// A research node as both sides read "GorakResearchInfo".
struct ResearchNode {
  int id = 0;
  std::vector<int> required;
  int pointsPerLevel = 0;
  int maxLevel = 0;
};
struct ResearchVerdict {
  bool ok = false;
  long long cost = 0;  // points the raised levels cost
  std::string error;
};
// Checks a whole target tree against the committed one: every id is a node, no level is below
// its committed one or above the node's maximum, a raised node has every prerequisite at its
// maximum in the target, and the raised levels cost no more than `pointsAvailable`. Nodes the
// target leaves out keep their committed levels.
ResearchVerdict CheckResearchTree(const std::vector<ResearchNode>& nodes,
                                  const std::map<int, int>& committed,
                                  const std::map<int, int>& target, long long pointsAvailable);

}  // namespace TomeRules
