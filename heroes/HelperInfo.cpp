/*
 * Works out one hero's prices, damage and buy amount from its parsed tables, the server variables
 * and what the roster shares. Level changes flow from SetLevel through CheckImprovements, which
 * may raise improvementBonus, into RefreshInfo, which stores the damage that RefreshDPSPercentage
 * then turns into a share. Several factors are kept in fields, such as helperBonusMult,
 * weaponIndividualDamage and ascensionCostsReduced, so their update methods must run before the
 * amounts built on them are refreshed. RefreshUpgradeUIAmounts comes last in that chain: it picks
 * how many levels to offer, then prices them or reuses the previous answer.
 */
#include "heroes/HelperInfo.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "heroes/HelperHooks.h"
#include "heroes/HelperModel.h"
#include "platform/core/Log.h"
#include "player/model/PlayerModel.h"
#include "server/ServerVarsModel.h"
#include "ui/OptionsController.h"

namespace {

constexpr const char* kLog = "HelperInfo";
// Marks the choice to buy as many levels as the gold allows. It is compared for equality and never
// serves as a count itself.
constexpr int kUpgradeMax = 100000000;

// May be null, so each helper below has a fallback: One for factors, which leaves products
// unchanged, and 0 for the maximum level.
HelperModel* Roster() {
  return HelperModel::instance();
}

ZVDouble BonusTotal(BonusType type) {
  HelperModel* roster = Roster();
  return roster ? roster->GetBonus(type) : ZVDouble::One;
}

ZVDouble CostReduction() {
  HelperModel* roster = Roster();
  return roster ? roster->HelperCostReduction() : ZVDouble::One;
}

// With no roster the limit is 0, so SetLevel cannot raise a hero above level 0.
int MaxLevel() {
  HelperModel* roster = Roster();
  return roster ? roster->maxHelperLevel() : 0;
}

// The upgrade base to the power n. The fallback of One makes the difference of powers in
// GetLevelCost zero, so without a roster levels cost nothing.
ZVDouble BasePow(int n) {
  HelperModel* roster = Roster();
  return roster ? roster->GetUpgradeBasePow(n) : ZVDouble::One;
}

// Indexes past either end read the nearest entry, so a table shorter than the ascension range
// repeats its last value. The list must not be empty: callers test that first, since there would
// be no entry to refer to.
template <typename T>
const T& Clamped(const std::vector<T>& list, int index) {
  return list[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1))];
}

// A quotient of logarithms as a level count. Unlimited gold gives an infinite quotient: that is
// the largest count, never a negative one.
int ToLevelCount(double quotient) {
  // Casting NaN or an out-of-range double to int is undefined, so both are dealt with before the
  // cast. The cast truncates: 3.9 affordable levels become 3.
  if (std::isnan(quotient) || quotient <= 0) return 0;
  if (quotient >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(quotient);
}

}  // namespace

// The order matters: the evolve surcharges divide by helperUpgradeBaseMinusOne, the first
// single-level price in UpdateCostReductions needs both, and the bonus product needs the two bonus
// types chosen from the hero's class and whether it flies.
HelperInfo::HelperInfo(const ParsedHelperInfo& parsed) : ParsedHelperInfo(parsed) {
  ascensionCostsReduced = ascensionCosts;
  helperUpgradeBaseLog = std::log(static_cast<double>(ServerVarsModel::helperUpgradeBase));
  helperUpgradeBaseMinusOne = ZVDouble(static_cast<double>(ServerVarsModel::helperUpgradeBase - 1.0f));
  improvementBonus = ZVDouble::One;
  SetEvolveCosts();
  UpdateCostReductions(ZVDouble::One);
  switch (type) {
    case HelperType::Melee: ClassBonusType = BonusType::MeleeHelperDamage; break;
    case HelperType::Spell: ClassBonusType = BonusType::SpellHelperDamage; break;
    case HelperType::Ranged: ClassBonusType = BonusType::RangedHelperDamage; break;
    case HelperType::None: ClassBonusType = BonusType::None; break;
  }
  SpatialBonusType = isFlying ? BonusType::FlyingHelperDamage : BonusType::GroundHelperDamage;
  UpdateHelperBonusMult();
}

// Up to the maximum ascension the price comes from the table that already holds the reduction.
// Beyond it the last unreduced price grows by a power of ten and is reduced here, so the reduction
// counts once on either path. With a scaling of 0.5, two ascensions past the maximum cost 10^1 =
// 10 times the last entry.
ZVDouble HelperInfo::GetPurchaseCost(int ascension) const {
  if (ascensionCosts.empty()) return ZVDouble::Zero;
  const int maxAscension = ServerVarsModel::maximumHeroAscension;
  if (ascension <= maxAscension) return Clamped(ascensionCostsReduced, ascension);
  float exponent = ServerVarsModel::ascendCostExpoScaling * static_cast<float>(ascension - maxAscension);
  return ascensionCosts.back() * ZVDouble::Pow(ZVDouble(10), static_cast<double>(exponent)) *
         CostReduction();
}

// Follows the same split as GetPurchaseCost but with its own scaling, and no cost reduction
// applies to damage.
ZVDouble HelperInfo::GetBaseDamage(int ascension) const {
  if (ascensionDamage.empty()) return ZVDouble::Zero;
  const int maxAscension = ServerVarsModel::maximumHeroAscension;
  if (ascension <= maxAscension) return Clamped(ascensionDamage, ascension);
  double exponent =
      ServerVarsModel::ascendDamageExpoScaling * static_cast<double>(ascension - maxAscension);
  return ascensionDamage.back() * ZVDouble::Pow(ZVDouble(10), exponent);
}

// Sums a geometric series in closed form: each level costs the upgrade base times the one before.
// With a base of 2, a purchase cost of 5 and level 3, two levels cost 5 * 8 * (4 - 1) / 1 = 120,
// that is 40 + 80. The sum is rounded up once, not level by level.
ZVDouble HelperInfo::GetLevelCost(int currentLevel, int levelsToBuy, int ascension) const {
  return ZVDouble::Ceiling(GetPurchaseCost(ascension) * BasePow(currentLevel) *
                           (BasePow(levelsToBuy) - ZVDouble::One) / helperUpgradeBaseMinusOne);
}

ZVDouble HelperInfo::InitEvolveCost(int helperLevel, int ascension) const {
  // The cached surcharge is kept free of the cost reduction, which is applied once when it is
  // read; pricing it from the reduced cost would reduce an ascension cached later twice.
  if (ascensionCosts.empty()) return ZVDouble::Zero;
  const int maxAscension = ServerVarsModel::maximumHeroAscension;
  ZVDouble purchase;
  if (ascension <= maxAscension) {
    purchase = Clamped(ascensionCosts, ascension);
  } else {
    float exponent =
        ServerVarsModel::ascendCostExpoScaling * static_cast<float>(ascension - maxAscension);
    purchase = ascensionCosts.back() * ZVDouble::Pow(ZVDouble(10), static_cast<double>(exponent));
  }
  ZVDouble levelCost = ZVDouble::Ceiling(purchase * BasePow(helperLevel) *
                                         (BasePow(1) - ZVDouble::One) / helperUpgradeBaseMinusOne);
  // Only the part above the normal price, because GetFullUpgradeCost adds it to a level cost that
  // is already counted. For a normal price of 200 and a multiplier of 5 the surcharge is 800 and
  // the level costs 1000 in all.
  float factor = ServerVarsModel::evolveCostMultiplier - 1.0f;
  return levelCost * ZVDouble(static_cast<double>(factor));
}

// Replaces the whole entry of this ascension. The version counter is one of the inputs
// RefreshUpgradeUIAmounts compares, so raising it keeps an old price from being reused after the
// surcharges change.
void HelperInfo::CacheEvolveCost(int ascension) {
  ++evolveCostsVersion_;
  std::map<int, ZVDouble> costs;
  costs[ServerVarsModel::helperEvolveLevel1] = InitEvolveCost(ServerVarsModel::helperEvolveLevel1, ascension);
  costs[ServerVarsModel::helperEvolveLevel2] = InitEvolveCost(ServerVarsModel::helperEvolveLevel2, ascension);
  evolveCosts[ascension] = std::move(costs);
}

void HelperInfo::CacheEvolveCost(int helperLevel, int ascension) {
  ++evolveCostsVersion_;
  evolveCosts[ascension][helperLevel] = InitEvolveCost(helperLevel, ascension);
}

// Fills the ascensions up to and including the maximum; later ones are cached when
// GetEvolveAdditionalCost first asks for them.
void HelperInfo::SetEvolveCosts() {
  for (int a = 0; a <= ServerVarsModel::maximumHeroAscension; ++a) CacheEvolveCost(a);
}

// Fills gaps in two steps: an unknown ascension gets both current evolve levels, then a level
// still absent gets its own entry. The second step covers a level that is not among those cached
// for the ascension.
ZVDouble HelperInfo::GetEvolveAdditionalCost(int helperLevel, int ascension) {
  auto perAscension = evolveCosts.find(ascension);
  if (perAscension == evolveCosts.end()) {
    CacheEvolveCost(ascension);
    perAscension = evolveCosts.find(ascension);
  }
  if (perAscension->second.find(helperLevel) == perAscension->second.end()) {
    platform::LogWarning(kLog, "evolveCosts does not contain evolve helperLevel, ascensionLevel key: " +
                                   std::to_string(helperLevel) + ", " + std::to_string(ascension));
    CacheEvolveCost(helperLevel, ascension);
  }
  return evolveCosts[ascension][helperLevel] * CostReduction();
}

ZVDouble HelperInfo::GetFullUpgradeCost(int levelsToBuy, int helperLevel, int ascension) {
  ZVDouble cost = GetLevelCost(helperLevel, levelsToBuy, ascension);
  const int e1 = ServerVarsModel::helperEvolveLevel1;
  const int e2 = ServerVarsModel::helperEvolveLevel2;
  // Widened before adding, so a very large levelsToBuy cannot overflow int.
  const long long end = static_cast<long long>(helperLevel) + levelsToBuy;
  // The surcharge belongs to the step that leaves the evolve level, not the one that reaches it.
  // With an evolve level of 1000, five levels from 995 end at 1000 and pay none, while six pay it.
  if (helperLevel <= e1 && e1 < end) cost += GetEvolveAdditionalCost(e1, ascension);
  if (helperLevel <= e2 && e2 < end) cost += GetEvolveAdditionalCost(e2, ascension);
  return cost;
}

// An ascension above the current one is priced from level 0, since ascending resets the level.
ZVDouble HelperInfo::GetFullUpgradeCost(int levelsToBuy, int ascension) {
  return GetFullUpgradeCost(levelsToBuy, ascension > ascensionLevel ? 0 : level, ascension);
}

// Standing exactly on an evolve level gives 0, because the evolving step is still to be bought.
// Past the second evolve level the answer is -1, which callers must tell apart from a distance.
int HelperInfo::LevelsToEvolve(int currentLevel) const {
  if (currentLevel <= ServerVarsModel::helperEvolveLevel1) {
    return ServerVarsModel::helperEvolveLevel1 - currentLevel;
  }
  if (currentLevel <= ServerVarsModel::helperEvolveLevel2) {
    return ServerVarsModel::helperEvolveLevel2 - currentLevel;
  }
  return -1;
}

// Scales from the unreduced costs each time, so repeated calls do not compound. The argument
// affects only this table; surcharges and ascensions past the maximum read the roster's reduction
// themselves.
void HelperInfo::UpdateCostReductions(const ZVDouble& reduction) {
  ascensionCostsReduced.resize(ascensionCosts.size());
  for (size_t k = 0; k < ascensionCosts.size(); ++k) {
    ascensionCostsReduced[k] = ascensionCosts[k] * reduction;
  }
  SetNextSingleUpgradeCost();
}

// Returns whether the product changed. The stored damage does not follow by itself: RefreshInfo
// has to run afterwards.
bool HelperInfo::UpdateHelperBonusMult() {
  ZVDouble old = helperBonusMult;
  helperBonusMult = BonusTotal(SpatialBonusType) * BonusTotal(ClassBonusType) * BonusTotal(BonusType::AllDamage) *
                    BonusTotal(BonusType::AllHelperDamage);
  return helperBonusMult != old;
}

// Grows in proportion to the level, times the improvement. At level 10 with a bonus of 3, an
// improvement of 2, a base damage of 5 and a weapon factor of 1 it gives 300. For the hero's own
// level the kept improvementBonus stands in for a walk through the curve.
ZVDouble HelperInfo::GetDPS(int atLevel, int ascension, bool includeEnhancement) const {
  ZVDouble improvement = atLevel == level ? improvementBonus
                                          : GetLevellingCurve().GetTotalImprovementByLevel(ascension, atLevel);
  ZVDouble damage = ZVDouble(atLevel) * helperBonusMult * improvement * GetBaseDamage(ascension) *
                    GetWeaponDamage(GetWeaponLevel(), 0);
  if (includeEnhancement && isEnhanced) {
    if (HelperModel* roster = Roster()) {
      damage += roster->GetAllHelperDPS(true, false, HelperDamageConversion::None) *
                roster->GetIndividualEnhancedMultiplier();
    }
  }
  return damage;
}

// Leaves out bonuses, weapons and enhancement, so only the level, the curve and the ascension's
// base damage count.
ZVDouble HelperInfo::GetRawDPS(int atLevel, int ascension) const {
  return ZVDouble(atLevel) * GetLevellingCurve().GetTotalImprovementByLevel(ascension, atLevel) *
         GetBaseDamage(ascension);
}

bool HelperInfo::RefreshInfo() {
  // The comparisons are strict to match GetFullUpgradeCost: a hero resting on an evolve level has
  // not yet paid the surcharge and does not count as evolved.
  if (level > ServerVarsModel::helperEvolveLevel2) {
    evolvedLevel = 2;
  } else if (level > ServerVarsModel::helperEvolveLevel1) {
    evolvedLevel = 1;
  } else {
    evolvedLevel = 0;
  }
  ZVDouble old = currentDPS;
  currentDPS = GetDPS(level, ascensionLevel, false);
  currentBoostedDPS = currentDPS;
  if (HelperHooks::Get().isHelperBoostActive()) {
    currentBoostedDPS = currentBoostedDPS * BonusTotal(BonusType::HelperAttackRate);
  }
  // Reports a change of the unboosted damage only; the boost starting or ending alters
  // currentBoostedDPS without making this true.
  return currentDPS != old;
}

bool HelperInfo::RefreshDPSPercentage() {
  HelperModel* roster = Roster();
  if (!roster) return false;
  // Taken from the last RefreshInfo, so that must have run first for the share to be current.
  ZVDouble own = currentBoostedDPS;
  if (isEnhanced) {
    own += roster->GetAllHelperDPS(true, false, HelperDamageConversion::None) *
           roster->GetIndividualEnhancedMultiplier();
  }
  ZVDouble total = roster->GetAllHelperDPS(true, true, HelperDamageConversion::None);
  ZVDouble old = dpsPercent;
  // A fraction, not a percentage: 30 out of 120 gives 0.25. A total of zero gives zero and avoids
  // the division.
  dpsPercent = total > ZVDouble::Zero ? own / total : ZVDouble::Zero;
  return dpsPercent != old;
}

int HelperInfo::GetWeaponLevel() const {
  HelperModel* roster = Roster();
  return roster ? roster->GetHelperWeaponLevel(ID) : 0;
}

ZVDouble HelperInfo::GetWeaponIndividualDamage(int weaponLevel) {
  if (weaponLevel <= 0) return ZVDouble::One;
  double base = static_cast<double>(ServerVarsModel::helperWeaponIndividualBase);
  // The boost sits inside the power, so it compounds with each weapon level: a base of 1.5 and a
  // boost of 2 at level 3 give 3^3 = 27.
  return ZVDouble::Pow(ZVDouble(base) * BonusTotal(BonusType::HelperWeaponBoost),
                       static_cast<double>(weaponLevel));
}

ZVDouble HelperInfo::GetWeaponDamage(int weaponLevel, int additionalSets) const {
  // The kept value is used for the current weapon level. SetWeaponIndividualDamage must therefore
  // run after the weapon level or the weapon boost changes, or damage is still computed from the
  // earlier value.
  ZVDouble individual = weaponLevel == GetWeaponLevel() ? weaponIndividualDamage
                                                         : GetWeaponIndividualDamage(weaponLevel);
  HelperModel* roster = Roster();
  return individual * (roster ? roster->GetWeaponSetDamage(additionalSets) : ZVDouble::One);
}

void HelperInfo::SetWeaponIndividualDamage() {
  weaponIndividualDamage = GetWeaponIndividualDamage(GetWeaponLevel());
}

const LevelCurve& HelperInfo::GetLevellingCurve() const {
  // Static so that the returned reference stays valid when there is no roster.
  static const LevelCurve kEmpty;
  HelperModel* roster = Roster();
  return roster ? roster->GetLevelCurve(type) : kEmpty;
}

// improvementIndex points at the next improvement to reach, one past the last one applied. An
// index below it brings nothing new, so a lower level never takes an improvement back. A jump over
// several improvements is handled as one: from a bonus of 10 to one of 40 the roster is told of a
// gain of 4. The damage is refreshed before the broadcast, so listeners find it up to date.
void HelperInfo::CheckImprovements() {
  int i = GetLevellingCurve().GetLevelIndex(ascensionLevel, level);
  if (i < improvementIndex) return;
  improvementIndex = i + 1;
  ZVDouble old = improvementBonus;
  improvementBonus = GetLevellingCurve().GetTotalImprovementByIndex(ascensionLevel, i);
  RefreshInfo();
  ZVDouble gain = old > ZVDouble::Zero ? improvementBonus / old : improvementBonus;
  if (HelperModel* roster = Roster()) roster->BroadcastImprovementChangedDelegate(ID, gain);
}

int HelperInfo::GetHelperImprovementLevelRequirement() const {
  return GetLevellingCurve().GetLevelRequirementByIndex(ascensionLevel, improvementIndex);
}

// Together with the requirement above, this bounds the stretch of levels the hero is in; before
// the first improvement it starts at 0.
int HelperInfo::GetHelperPreviousImprovementLevelRequirement() const {
  if (improvementIndex == 0) return 0;
  return GetLevellingCurve().GetLevelRequirementByIndex(ascensionLevel, improvementIndex - 1);
}

// Solves the sum in GetLevelCost for the number of levels, ignoring evolve surcharges. With a base
// of 2, a first level at 40 and 120 gold, the ratio is 1 + 120 / 40 = 4 and log 4 / log 2 gives 2
// levels.
int HelperInfo::GetMaxNumUpgrades(int currentLevel, const ZVDouble& gold, bool crossAscension) const {
  ZVDouble first = GetPurchaseCost(ascensionLevel + (crossAscension ? 1 : 0)) * BasePow(currentLevel);
  // Written as a negated comparison so that NaN is turned away along with zero, before the
  // division.
  if (!(first > ZVDouble::Zero)) return 0;
  ZVDouble ratio = ZVDouble::One + gold * helperUpgradeBaseMinusOne / first;
  if (ZVDouble::IsPositiveInfinity(gold) || ZVDouble::IsPositiveInfinity(ratio)) return INT_MAX;
  return ToLevelCount(static_cast<double>(ZVDouble::Log(ratio)) / helperUpgradeBaseLog);
}

// Buys in stretches, because GetMaxNumUpgrades knows nothing of surcharges. From level 995 with an
// evolve level of 1000 and 12 levels affordable, it pays for 5, checks that the remaining gold
// exceeds the surcharged sixth, then counts again from 1001 with what is left. The second evolve
// level is treated the same way.
int HelperInfo::GetMaxNumUpgradesWithEvolves(bool crossAscension) {
  int L = GetLevel(crossAscension);
  int a = ascensionLevel + (crossAscension ? 1 : 0);
  PlayerModel* player = PlayerModel::instance();
  ZVDouble gold = player ? player->wallet().gold : ZVDouble::Zero;
  int n = GetMaxNumUpgrades(L, gold, crossAscension);
  int d = LevelsToEvolve(L);
  // No evolve step falls inside the affordable stretch, so the plain count holds.
  if (d < 0 || d >= n) return n;
  gold -= GetFullUpgradeCost(d, L, a);
  ZVDouble step = GetFullUpgradeCost(1, L + d, a);
  if (!(gold > step)) return d;
  gold -= step;
  int L2 = L + d + 1;
  int r = GetMaxNumUpgrades(L2, gold, crossAscension);
  int d2 = LevelsToEvolve(L2);
  if (d2 >= 0 && d2 < r) {
    gold -= GetFullUpgradeCost(d2, L2, a);
    ZVDouble step2 = GetFullUpgradeCost(1, L2 + d2, a);
    if (gold > step2) {
      long long total = static_cast<long long>(d) + 1 + d2 + 1 +
                        GetMaxNumUpgrades(L2 + d2 + 1, gold - step2, crossAscension);
      return static_cast<int>(std::min<long long>(total, INT_MAX));
    }
    return d + 1 + d2;
  }
  // The remaining count may already be INT_MAX with unlimited gold, so the sum is made in long
  // long and capped.
  return static_cast<int>(std::min<long long>(static_cast<long long>(d) + 1 + r, INT_MAX));
}

// Chooses the amount in three stages, first from the player's choice and the gold, then by
// rounding, then by the level limits, and only then prices it. The amount can exceed what the gold
// buys: a single level, a rounded fixed choice and a raised minimum step are offered regardless.
void HelperInfo::RefreshUpgradeUIAmounts(bool crossAscension) {
  const int cross = crossAscension ? 1 : 0;
  const int h = GetLevel(crossAscension);
  const int maxLevel = MaxLevel();
  if (!crossAscension && level >= maxLevel) {
    upgradeLevel = 0;
  } else {
    HelperModel* roster = Roster();
    OptionsController* options = OptionsController::instance();
    int wanted = roster && roster->IsUpgradeAllHelpersRunning()
                     ? kUpgradeMax
                     : (options ? static_cast<int>(options->upgradeAmountHelper) : 1);
    // What the gold buys decides the amount only for the largest choice, or for a fixed choice
    // above one that is not rounded: a choice of one (or none) buys one level whatever the
    // gold, and a rounded fixed choice is replaced below. The count is the costly part of a
    // refresh, which every change of gold asks of every hero.
    const bool rounded = options && options->roundUpgrades;
    if (wanted == kUpgradeMax || (!rounded && wanted > 1)) {
      const int affordable = GetMaxNumUpgradesWithEvolves(crossAscension);
      upgradeLevel = wanted == kUpgradeMax ? affordable : std::min(affordable, wanted);
    } else {
      upgradeLevel = std::min(wanted, 1);
    }
    if (options && options->roundUpgrades) {
      if (wanted == kUpgradeMax) {
        // Beyond the last tier the modulus stays 1 and the offset 0, which means no rounding.
        int m = 1, o = 0;
        const auto& tiers = ServerVarsModel::helperUpgradeLevelTiers;
        for (size_t i = 0; i < tiers.size(); ++i) {
          if (static_cast<long long>(cross) + h + upgradeLevel < tiers[i]) {
            m = i < ServerVarsModel::helperUpgradeModulus.size() ? ServerVarsModel::helperUpgradeModulus[i] : 1;
            o = i < ServerVarsModel::helperUpgradeOffsets.size() ? ServerVarsModel::helperUpgradeOffsets[i] : 0;
            break;
          }
        }
        if (m < 1) m = 1;
        int d = LevelsToEvolve(level);
        // When the evolve level is nearer than a full step and the gold does not reach past it,
        // the amount stops there. With a step of 25, an evolve level 10 away and 4 levels
        // affordable, the amount is 10.
        if (upgradeLevel < m && upgradeLevel <= d && d < m) {
          upgradeLevel = d;
        } else {
          // Raising to at least one step first guarantees a positive result, as the remainder is
          // below m. At level 37 with 28 affordable, a step of 25 and no offset, 65 % 25 = 15
          // leaves 13 and the target is 50.
          upgradeLevel = std::max(m, upgradeLevel);
          upgradeLevel -= static_cast<int>((static_cast<long long>(level) + o + upgradeLevel) % m);
        }
      } else if (wanted > 0) {
        // Fills up to the next multiple of the choice: at level 37 a choice of 10 gives 3, and at
        // level 40 it gives the full 10.
        upgradeLevel = wanted - (level % wanted);
        // Stops short when the last level bought would be the surcharged one. With an evolve level
        // of 999, a choice of 10 at level 995 gives 5, which is cut to 4.
        if (upgradeLevel == LevelsToEvolve(level) + 1) upgradeLevel = LevelsToEvolve(level);
      } else {
        upgradeLevel = 0;
      }
    }
  }
  // The floor comes before the cap, so a hero at the maximum level still ends with 0 and not 1.
  upgradeLevel = std::max(upgradeLevel, 1);
  upgradeLevel = std::min(upgradeLevel, maxLevel - h);
  const UpgradeInputs inputs = ReadUpgradeInputs(upgradeLevel, cross);
  if (upgradeKept_ && inputs == upgradeInputs_) {
    // The public fields are written back from the private copies, so the answer holds even if
    // something else assigned them meanwhile.
    upgradeCost = keptUpgradeCost_;
    upgradeDamage = keptUpgradeDamage_;
    return;
  }
  static const ZVDouble kCeiledBelow(1000);
  upgradeCost = GetFullUpgradeCost(upgradeLevel, ascensionLevel + cross);
  // The level cost is already whole, but an added surcharge need not be, so small prices are
  // rounded up here: 812.4 becomes 813.
  if (upgradeCost < kCeiledBelow) upgradeCost = ZVDouble::Ceiling(upgradeCost);
  upgradeDamage = GetDPS(h + upgradeLevel, ascensionLevel + cross, false) -
                  GetDPS(h, ascensionLevel, false);
  // Read again: a missing evolve surcharge is cached while the price is worked out.
  upgradeInputs_ = ReadUpgradeInputs(upgradeLevel, cross);
  upgradeKept_ = true;
  keptUpgradeCost_ = upgradeCost;
  keptUpgradeDamage_ = upgradeDamage;
}

// What GetFullUpgradeCost(amount, ascension + cross) and the two GetDPS calls above read that can
// change: the roster's tables (by their parse), the cost reduction, the bonuses and improvement
// of the hero's damage, its weapons, the evolve levels and the hero's own level and ascension.
HelperInfo::UpgradeInputs HelperInfo::ReadUpgradeInputs(int amount, int cross) {
  // A value that starts to influence the price or the damage gain must be recorded here too, or a
  // change of it would leave the kept answer in place.
  UpgradeInputs in;
  HelperModel* roster = Roster();
  in.roster = roster;
  in.tables = roster ? roster->tablesId() : 0;
  in.evolveCostsVersion = evolveCostsVersion_;
  in.amount = amount;
  in.level = level;
  in.ascension = ascensionLevel;
  in.cross = cross;
  in.evolve1 = ServerVarsModel::helperEvolveLevel1;
  in.evolve2 = ServerVarsModel::helperEvolveLevel2;
  const int ascension = ascensionLevel + cross;
  in.baseMinusOne = helperUpgradeBaseMinusOne.Bits();
  in.purchase = GetPurchaseCost(ascension).Bits();
  in.reduction = CostReduction().Bits();
  in.bonusMult = helperBonusMult.Bits();
  in.improvement = improvementBonus.Bits();
  in.weapon = GetWeaponDamage(GetWeaponLevel(), 0).Bits();
  in.baseNext = GetBaseDamage(ascension).Bits();
  in.baseNow = GetBaseDamage(ascensionLevel).Bits();
  // Mirrors the shorter GetFullUpgradeCost, which prices a later ascension from level 0.
  in.powFrom = BasePow(ascension > ascensionLevel ? 0 : level).Bits();
  in.powAmount = BasePow(amount).Bits();
  return in;
}

// Caps the level but sets no lower bound. The damage is refreshed only when a new improvement is
// reached, so callers follow up with RefreshInfo, as AscendHelper does.
void HelperInfo::SetLevel(int newLevel) {
  level = std::min(newLevel, MaxLevel());
  CheckImprovements();
  SetNextSingleUpgradeCost();
}

void HelperInfo::AscendHelper() {
  ascensionLevel += 1;
  // Cleared before SetLevel because CheckImprovements only moves the index upward; the old index
  // would hide the early improvements of the new ascension.
  improvementIndex = 0;
  improvementBonus = ZVDouble::One;
  SetLevel(0);
  RefreshInfo();
  RefreshUpgradeUIAmounts(false);
}

std::vector<HelperSkillInfo*> HelperInfo::GetListOfBuyableSkills() const {
  std::vector<HelperSkillInfo*> out;
  for (HelperSkillInfo* skill : helperSkills) {
    if (skill && !skill->isUnlocked && skill->requiredLevel <= level) out.push_back(skill);
  }
  // Stable, so skills with the same required level keep their order in helperSkills.
  std::stable_sort(out.begin(), out.end(), [](const HelperSkillInfo* a, const HelperSkillInfo* b) {
    return a->requiredLevel < b->requiredLevel;
  });
  return out;
}

HelperSkillInfo* HelperInfo::GetFirstBuyableSkill() const {
  // The list is sorted stably by required level: its first is the earliest of the lowest.
  HelperSkillInfo* first = nullptr;
  for (HelperSkillInfo* skill : helperSkills) {
    if (skill && !skill->isUnlocked && skill->requiredLevel <= level &&
        (first == nullptr || skill->requiredLevel < first->requiredLevel)) {
      first = skill;
    }
  }
  return first;
}

std::vector<HelperSkillInfo*> HelperInfo::GetUnlockedSkills() const {
  std::vector<HelperSkillInfo*> out;
  for (HelperSkillInfo* skill : helperSkills) {
    if (skill && skill->isUnlocked) out.push_back(skill);
  }
  return out;
}

// Last by position in helperSkills, not by required level or time of unlocking; null when none is
// unlocked.
HelperSkillInfo* HelperInfo::GetLastUnlockedSkill() const {
  HelperSkillInfo* last = nullptr;
  for (HelperSkillInfo* skill : helperSkills) {
    if (skill && skill->isUnlocked) last = skill;
  }
  return last;
}

// Appended piece by piece: GCC's release build warns of a bogus overflow in a literal + string.
std::string HelperInfo::ToString() const {
  std::string out = "[";
  out += EnumName(ID);
  return out + "] L:" + std::to_string(level) +
         ", DPS:" + currentDPS.ToString() + ", Imp:" + std::to_string(improvementIndex) + "/" +
         improvementBonus.ToString();
}

// Prints the amounts left by the last RefreshUpgradeUIAmounts and recomputes nothing.
std::string HelperInfo::GetUpgradeButtonString() const {
  std::string out = "[";
  out += EnumName(ID);
  return out + "] L:" + std::to_string(level) +
         ", U_C:" + upgradeCost.ToString() + ", U_D:" + upgradeDamage.ToString() +
         ", U_L:" + std::to_string(upgradeLevel);
}
