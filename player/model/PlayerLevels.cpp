// Sword master levels, upgrade costs and the improvement table.
#include "player/model/PlayerLevels.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>

#include "data/InfoDoc.h"
#include "data/InfoDocs.h"
#include "platform/core/Log.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerHooks.h"
#include "player/model/PlayerModel.h"
#include "server/ServerLoadState.h"
#include "server/ServerVarsModel.h"
#include "ui/OptionsController.h"

namespace {

// Prices sword master levels as a geometric series, works out how many the gold can buy, and
// applies purchases. A purchase runs from Upgrade, which spends the gold, to UpgradeToLevel, which
// sets the level, applies newly reached improvement rows and refreshes the offer and the damage.
// The improvement table is three parallel vectors with ascending levels, and improvementIndex
// marks the first row not yet applied.
constexpr const char* kLog = "PlayerModel";

ZVDouble BonusOf(BonusType type) {
  BonusModel* bonuses = BonusModel::instance();
  return bonuses ? bonuses->GetBonus(type) : ZVDouble(1);
}

// The three cost cuts together; 1 without a bonus engine.
ZVDouble CostMultiplier() {
  // Needed because BonusOf falls back to 1, which would turn each factor below into 0 and make
  // levels free.
  if (!BonusModel::instance()) return ZVDouble(1);
  // The cuts multiply rather than add: 0.1, 0.2 and 0.3 leave 0.9 * 0.8 * 0.7 = 0.504 of the
  // price.
  return (ZVDouble::One - BonusOf(BonusType::ZezadEvudizUpgradeCost)) *
         (ZVDouble::One - BonusOf(BonusType::AllUpgradeCost)) *
         (ZVDouble::One - BonusOf(BonusType::AllUpgradeCostFairy));
}

}  // namespace

// Closed form of base * growth^k summed over k from currentLevel up to, but not including,
// currentLevel + deltaLevels; the growth must differ from 1. With base 2, growth 2, level 1 and 3
// levels it is 2 * (16 - 2) / 1 = 28, the same as 4 + 8 + 16.
ZVDouble PlayerLevels::GetUpgradeCost(int currentLevel, int deltaLevels) const {
  const float b = ServerVarsModel::playerUpgradeCostBase;
  const float g = ServerVarsModel::playerUpgradeCostGrowth;
  const ZVDouble growth(g);
  const ZVDouble gL = ZVDouble::Pow(growth, static_cast<double>(currentLevel));
  const ZVDouble gLd =
      ZVDouble::Pow(growth, static_cast<double>(currentLevel) + static_cast<double>(deltaLevels));
  const float gMinusOne = g - 1.0f;
  return ZVDouble(b) * (gLd - gL) / ZVDouble(gMinusOne) * CostMultiplier();
}

int PlayerLevels::GetMaxNumUpgrades(int currentLevel, const ZVDouble& goldAmount) const {
  const float b = ServerVarsModel::playerUpgradeCostBase;
  const float g = ServerVarsModel::playerUpgradeCostGrowth;
  const ZVDouble m = CostMultiplier();
  if (!(g > 1.0f) || !(b > 0.0f) || !(m > ZVDouble::Zero) || !(goldAmount > ZVDouble::Zero)) {
    return 0;
  }
  // GetUpgradeCost solved for the end level: x is growth^(currentLevel + n). With base 2, growth
  // 2, level 1 and no cuts, 28 gold gives 28 / 2 + 2 = 16, whose logarithm to base 2 is 4, so 3
  // levels.
  const ZVDouble x = goldAmount * ZVDouble(g - 1.0f) / (ZVDouble(b) * m) +
                     ZVDouble::Pow(ZVDouble(g), static_cast<double>(currentLevel));
  // In double: a float logarithm loses whole levels once the level is in the thousands.
  const double lnX = static_cast<double>(ZVDouble::Log(x));
  const double lnG = std::log(static_cast<double>(g));
  const double levels = std::floor(lnX / lnG) - currentLevel;
  if (!(levels > 0)) return 0;
  return static_cast<int>(std::min(levels, static_cast<double>(INT_MAX)));
}

int PlayerLevels::GetMaxNumUpgrades(float percentageLimit) const {
  const float share = std::clamp(percentageLimit, 0.0f, 1.0f);
  return GetMaxNumUpgrades(level, player_.wallet().gold * ZVDouble(share));
}

void PlayerLevels::RefreshUpgradeUIAmounts(const std::function<void()>& callback) {
  int d = 1;
  if (level >= 1) {
    OptionsController* options = OptionsController::instance();
    const int option = options ? static_cast<int>(options->upgradeAmount) : 1;
    const bool round = options && options->roundUpgrades;
    const bool isMax = options && options->upgradeAmount == UpgradeAmount::UpgradeMax;
    // What the gold buys decides the amount only for the largest choice or an unrounded one above
    // one level; otherwise the amount below comes out the same whatever the count.
    const int affordable = isMax || (!round && option > 1) ? GetMaxNumUpgrades(1.0f) : 1;
    upgradeLevel = affordable;
    if (!isMax && affordable > option) upgradeLevel = option;
    long long amount = upgradeLevel;
    // Aims at the last multiple of the step not above the reachable level, but offers at least one
    // whole step. From 37 with 50 affordable: end 87, step 10, 80 - 37 = 43.
    if (round && isMax) {
      const long long end = static_cast<long long>(level) + upgradeLevel;
      const long long step = end < 100 ? 10 : 100;
      amount = std::max(end / step * step - level, step);
    } else if (round) {
      // Goes up to the next multiple of the option: x10 offers 3 at level 37 and a full 10 at
      // level 40.
      amount = option > 0 ? option - (level % option) : 0;
    }
    d = static_cast<int>(std::clamp<long long>(amount, 1, INT_MAX));
  }
  upgradeLevel = d;
  // The price is kept for the level, the amount and the cost inputs it was worked out from: a
  // change of gold reprices nothing.
  const PriceInputs inputs{level, d, std::bit_cast<std::uint32_t>(ServerVarsModel::playerUpgradeCostBase),
                           std::bit_cast<std::uint32_t>(ServerVarsModel::playerUpgradeCostGrowth),
                           BonusModel::instance() != nullptr, CostMultiplier().Bits()};
  if (!priceKept_ || !(inputs == priceInputs_)) {
    static const ZVDouble kCeiledBelow(1000);
    keptPrice_ = GetUpgradeCost(d);
    // Rounded up for the offer only; Upgrade works out the exact cost again and spends that.
    if (keptPrice_ < kCeiledBelow) keptPrice_ = ZVDouble::Ceiling(keptPrice_);
    priceInputs_ = inputs;
    priceKept_ = true;
  }
  upgradeCost = keptPrice_;
  const int target = static_cast<int>(std::min<long long>(static_cast<long long>(level) + d, INT_MAX));
  upgradeDamage = player_.damage().GetZezadEvudizDamage(target);
  // From level 1 up this is the gain over the present damage; at level 0 it is the whole damage of
  // the target level.
  if (level > 0) upgradeDamage -= player_.damage().GetZezadEvudizDamage(level);
  upgradeDamage *= BonusOf(BonusType::SwordAttackDamage);
  if (callback) callback();
}

void PlayerLevels::Upgrade(int numLevels) {
  if (numLevels < 1) return;
  const ZVDouble cost = GetUpgradeCost(numLevels);
  if (!player_.wallet().SpendGold(cost)) {
    platform::LogError(kLog, "not enough money");
    return;
  }
  const int oldLevel = level;
  const int newLevel =
      static_cast<int>(std::min<long long>(static_cast<long long>(level) + numLevels, INT_MAX));
  UpgradeToLevel(newLevel);
  PlayerHooks::Get().logSwordMasterUpgrade(oldLevel, newLevel);
  // Only a purchase that happened is announced: listeners count levels bought.
  LevelUpgradeDelegate.Invoke(numLevels);
}

void PlayerLevels::TryAutoBuyMaxPlayerLevel() {
  // Half the gold is the limit; when that buys nothing, Upgrade returns at once without logging.
  Upgrade(GetMaxNumUpgrades(0.5f));
}

// The level is set before CheckImprovements reads it, and the damage refresh follows once the base
// damage and improvement bonus are both new. Base damage scales with the level ratio, so 1 to 2
// doubles it; from level 0 it is left alone, as there is nothing to divide by.
void PlayerLevels::UpgradeToLevel(int newLevel) {
  if (level >= 1) {
    baseDamage *= ZVDouble(static_cast<double>(newLevel) / static_cast<double>(level));
  }
  level = newLevel;
  CheckImprovements();
  RefreshUpgradeUIAmounts();
  player_.damage().RefreshCurrentDamage(true);
  player_.RefreshGoldPerPlayerLevelBonus();
  if (ServerLoadState::Get().isGameLoaded()) LevelChangedDelegate.Invoke(level);
}

// Each row is applied once, because the index moves past it; a second call at the same level
// changes nothing. While the game is loading the bonus still grows but no event is raised.
void PlayerLevels::CheckImprovements() {
  double product = 1;
  while (improvementIndex >= 0 && improvementIndex < static_cast<int>(improvementLevels.size()) &&
         level >= improvementLevels[improvementIndex]) {
    const double amount = improvementAmounts[improvementIndex];
    ++improvementIndex;
    improvementBonus *= amount;
    product *= amount;
  }
  if (product > 1 && ServerLoadState::Get().isGameLoaded()) ImprovementChangedDelegate.Invoke(product);
}

ZVDouble PlayerLevels::GetImprovementBonus(int atLevel) const {
  // An empty table (a document that failed to load) multiplies by nothing.
  if (improvementLevels.empty()) return ZVDouble(1);
  if (atLevel >= improvementLevels.back()) return improvementTotals.back();
  // Finds the first row above the level, so the row before it is the last one reached. With rows
  // at 10, 20 and 50, level 20 finds 50 and takes the total of row 20.
  auto after = std::upper_bound(improvementLevels.begin(), improvementLevels.end(), atLevel);
  if (after == improvementLevels.begin()) return ZVDouble(1);
  return improvementTotals[static_cast<size_t>(after - improvementLevels.begin()) - 1];
}

float PlayerLevels::GetPercentageTilNextImprovement() const {
  const int count = static_cast<int>(improvementLevels.size());
  if (improvementIndex >= count) return 1.0f;
  const float next = static_cast<float>(improvementLevels[improvementIndex]);
  const float previous =
      improvementIndex > 0 ? static_cast<float>(improvementLevels[improvementIndex - 1]) : 0.0f;
  if (next == previous) return 1.0f;
  return (static_cast<float>(level) - previous) / (next - previous);
}

float PlayerLevels::NextImprovementAmount() const {
  if (improvementAmounts.empty()) return 0;
  return improvementAmounts[std::min<size_t>(improvementIndex, improvementAmounts.size() - 1)];
}

int PlayerLevels::NextLevelImprovement() const {
  if (improvementLevels.empty()) return 0;
  return improvementLevels[std::min<size_t>(improvementIndex, improvementLevels.size() - 1)];
}

int PlayerLevels::GetMaxImprovementLevel() const {
  return improvementLevels.empty() ? 0 : improvementLevels.back();
}

void PlayerLevels::ModifyBaseDamage(const ZVDouble& multiplier) {
  baseDamage *= multiplier;
  player_.damage().RefreshCurrentDamage(true);
}

void PlayerLevels::SetBaseDamage(const ZVDouble& value) {
  baseDamage = value;
  player_.damage().RefreshCurrentDamage(true);
}

void PlayerLevels::LoadImprovements(const InfoDoc& doc) {
  improvementLevels.clear();
  improvementAmounts.clear();
  improvementTotals.clear();
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    int rowLevel = 0;
    float amount = 0;
    ZVDouble total;
    // Nothing is stored until all three cells are read, which keeps the vectors the same length.
    if (!doc.TryGetCell(row, "Level", rowLevel) || !doc.TryGetCell(row, "AmountNew", amount) ||
        !doc.TryGetCell(row, "TotalNew", total)) {
      platform::LogError(kLog, "PlayerImprovementsInfo: row " + std::to_string(row) +
                                   " skipped, a cell is unreadable");
      continue;
    }
    // The lookups rely on ascending levels; a row out of order would hide the ones after it.
    if (!improvementLevels.empty() && rowLevel <= improvementLevels.back()) {
      platform::LogError(kLog, "PlayerImprovementsInfo: row " + std::to_string(row) +
                                   " skipped, level " + std::to_string(rowLevel) +
                                   " is not above the previous row's");
      continue;
    }
    improvementLevels.push_back(rowLevel);
    improvementAmounts.push_back(amount);
    improvementTotals.push_back(total);
  }
}

void PlayerLevels::ReadImprovementTable() {
  LoadImprovements(InfoDocs::GetABTestInfoDoc("PlayerImprovementsInfo"));
}
