// The skills' numbers: mana of a cast and of a stack, stack limits, the mana cap share, the
// amounts posted as bonuses, levels and gold costs.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "server/ServerVarsModel.h"
#include "skills/SkillHooks.h"
#include "skills/active/ActiveSkillModel.h"

namespace {

// Turns skill levels, server settings and bonus totals into the numbers a skill shows and charges:
// mana, stack limits, amounts, level caps and gold prices. Lookups go through the parsed row for
// fixed data and through the skill's record for level and status; a missing row or record gives a
// neutral result instead of an error. Gold flows from PricesFor, which keeps a price list per
// skill, into CalculateSkillCost, which stores a quote in the record, and the purchase methods
// then read that quote. UpgradeSkill raises the level, posts the bonuses, notifies listeners and
// quotes again, in that order. Without a BonusModel the totals read 0, and that includes totals
// used as multipliers.
ZVDouble BonusTotal(BonusType type) {
  BonusModel* bonuses = BonusModel::instance();
  return bonuses ? bonuses->GetBonus(type) : ZVDouble(0);
}

// Builds the bonus name from the skill's enum name, so TapBoost with "SkillMana" looks up
// "TapBoostSkillMana". A skill with no such enum entry yields None, which callers test before
// asking for a total.
BonusType Suffixed(ActiveSkillID id, const char* suffix) {
  return ParseEnum<BonusType>(std::string(EnumName(id)) + suffix, false, false, BonusType::None);
}

// An unbought skill reads its level-1 entry, a level past the end the last one.
double AtLevel(const std::vector<double>& list, int level) {
  if (list.empty()) return 0;
  // With three entries, level 0 reads index 0, level 2 reads index 1, and level 5 is cut to 3 and
  // reads index 2.
  const int index = level < 1 ? 0 : std::min<int>(level, static_cast<int>(list.size())) - 1;
  return list[index];
}

// Compares representation, not value: a NaN matches itself and 0 differs from -0. That suits a
// cache key, where ordinary == would make a NaN setting miss on every call.
bool SameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

}  // namespace

BonusType ActiveSkillModel::GetManaCostBonusType(ActiveSkillID id) {
  return Suffixed(id, "SkillMana");
}
BonusType ActiveSkillModel::GetManaReductionBonusType(ActiveSkillID id) {
  return Suffixed(id, "SkillManaMult");
}
BonusType ActiveSkillModel::GetSkillStackBonusType(ActiveSkillID id) {
  return Suffixed(id, "SkillStacks");
}

int ActiveSkillModel::GetManaCost(ActiveSkillID id) {
  return GetManaCost(id, GetSkillInfo(id).level);
}

// Takes the listed cost, subtracts the flat reductions, then applies the multipliers. A cost of 50
// with reductions 5 and 3 and multipliers 0.9 and 1 gives 42 * 0.9 = 37.8, returned as 37.
int ActiveSkillModel::GetManaCost(ActiveSkillID id, int level) {
  auto record = allSkillInfos.find(id);
  // A fairy skill costs nothing until it is Active. This return, like the one for a missing row,
  // bypasses the server minimum below.
  if (record != allSkillInfos.end() && record->second.isFairy &&
      record->second.status != SkillStatus::Active) {
    return 0;
  }
  const SkillParsedInfo* row = GetSkillParsedInfo(id);
  if (!row || row->manaCosts.empty()) return 0;
  float m = static_cast<float>(AtLevel(row->manaCosts, level));
  if (BonusType flat = GetManaCostBonusType(id); flat != BonusType::None) {
    m -= static_cast<float>(BonusTotal(flat));
  }
  m -= static_cast<float>(BonusTotal(BonusType::AllActiveSkillManaReduction));
  if (BonusType mult = GetManaReductionBonusType(id); mult != BonusType::None) {
    m *= static_cast<float>(BonusTotal(mult));
  }
  m *= static_cast<float>(BonusTotal(BonusType::AllActiveSkillManaReductionMult));
  // The minimum is applied last, so reductions that push the cost below it, even under zero, still
  // end there. The cast then drops the fraction.
  return static_cast<int>(std::max(m, static_cast<float>(ServerVarsModel::minSkillManaCost)));
}

int ActiveSkillModel::GetSkillStackMax(ActiveSkillID id) const {
  BonusType stacks = GetSkillStackBonusType(id);
  if (stacks == BonusType::None) return 0;
  ZVDouble v = BonusTotal(stacks);
  // The shared stack bonus counts only once the skill has at least one stack of its own; otherwise
  // it would open stacking for skills that have not earned it.
  if (v >= ZVDouble(1)) v = v + BonusTotal(BonusType::AllMultiCastStacks);
  int cap = ServerVarsModel::activeSkillMaxMultiCastStacks;
  // Stacks beyond the listed costs would have no price, so the list length also caps them. With 2
  // own stacks, 3 shared, a server cap of 10 and 4 listed costs, the result is 4.
  if (const SkillParsedInfo* row = GetSkillParsedInfo(id); row && row->MultiCastManaCost) {
    cap = std::min(cap, static_cast<int>(row->MultiCastManaCost->size()));
  }
  return std::max(0, std::min(static_cast<int>(v), cap));
}

// Stack levels count from 1. Level 0, or a skill with no stack costs, falls back to the ordinary
// cast cost; a missing row or a level past the list gives -1, so callers must not treat the result
// as a price unchecked.
int ActiveSkillModel::GetMultiStackManaCost(ActiveSkillID id, int stackLevel) {
  const SkillParsedInfo* row = GetSkillParsedInfo(id);
  if (!row) return -1;
  if (!row->MultiCastManaCost || stackLevel == 0) return GetManaCost(id);
  const auto& costs = *row->MultiCastManaCost;
  if (stackLevel < 1 || stackLevel > static_cast<int>(costs.size())) return -1;
  // Only multipliers apply here: the flat reductions and the server minimum of GetManaCost are not
  // part of a stack's price.
  ZVDouble cost = ZVDouble(costs[stackLevel - 1]) * BonusTotal(BonusType::AllMultiCastManaCosts) *
                  BonusTotal(BonusType::AllActiveSkillManaReductionMult);
  if (BonusType mult = GetManaReductionBonusType(id); mult != BonusType::None) {
    cost = cost * BonusTotal(mult);
  }
  return static_cast<int>(cost);
}

// Proposes one stack more than the current count, held within 0 and the maximum.
int ActiveSkillModel::GetNextStackCast(ActiveSkillID id) {
  const int max = GetSkillStackMax(id);
  int k = std::max(0, std::min(GetSkillInfo(id).MultiCastStack + 1, max));
  if (id == ActiveSkillID::BurstDamage && k >= 1) {
    PlayerModel* player = PlayerModel::instance();
    // Burst damage steps down to the highest stack the player's mana can pay for. If stack 3 is
    // too dear but stack 2 is affordable it returns 2; if none is, or there is no player, it
    // returns 0.
    while (k >= 1 && !(player && player->mana().CheckEnoughMana(
                                     static_cast<float>(GetMultiStackManaCost(id, k))))) {
      --k;
    }
  }
  return std::min(k, max);
}

// A skill counts as unlocked from level 1. With an initial cap of 100, 20 per skill and three
// unlocked skills, the result is 160.
float ActiveSkillModel::GetSkillManaCapAmount() const {
  int unlocked = 0;
  for (const auto& [id, r] : allSkillInfos) unlocked += r.level > 0 ? 1 : 0;
  return static_cast<float>(ServerVarsModel::manaCapInitial +
                            ServerVarsModel::manaCapPerSkill * unlocked);
}

void ActiveSkillModel::ResetMultiCastBonuses() {
  BonusModel* bonuses = BonusModel::instance();
  // Walks the parsed rows because they name the stack bonuses, and skips rows that have no record
  // to reset.
  for (const auto& [id, row] : allSkillParsedInfos) {
    auto record = allSkillInfos.find(id);
    if (record == allSkillInfos.end()) continue;
    record->second.MultiCastStack = 0;
    if (bonuses) {
      bonuses->RemoveBonus("StackBoostA." + std::string(EnumName(row.MultiCastBonusTypeA)), true);
      bonuses->RemoveBonus("StackBoostB." + std::string(EnumName(row.MultiCastBonusTypeB)), true);
    }
    // The status passed on is unchanged; the call announces the cleared stack. It comes after the
    // stack and its bonuses are removed, so listeners that read them see the reset state.
    skillStatusChangedDelegate.Invoke(id, record->second.status, false);
  }
}

double ActiveSkillModel::GetSkillAmount(ActiveSkillID id, int level, bool useSecondary) const {
  const SkillParsedInfo* row = GetSkillParsedInfo(id);
  if (!row) return 0;
  return AtLevel(useSecondary ? row->secondaryAmounts : row->amounts, level);
}

double ActiveSkillModel::GetSkillAmount(ActiveSkillID id, bool useSecondary) const {
  return GetSkillAmount(id, GetSkillLevel(id), useSecondary);
}

// Returns the current total of the skill's primary bonus type, not the amount listed for its
// level; GetSkillAmount gives the latter.
ZVDouble ActiveSkillModel::GetSkillBonus(ActiveSkillID id) const {
  return BonusTotal(GetBonusType(id, true));
}

BonusType ActiveSkillModel::GetBonusType(ActiveSkillID id, bool useTypeA) const {
  auto it = allSkillInfos.find(id);
  if (it == allSkillInfos.end()) return BonusType::None;
  return useTypeA ? it->second.bonusTypeA : it->second.bonusTypeB;
}

// A skill whose amount is 0 now has no ratio to grow by; it reports no growth rather than
// dividing by zero.
ZVDouble ActiveSkillModel::GetUpgradedSkillAmount(const ActiveSkillInfo& r, int upgradeLevel,
                                                  bool useSecondary) const {
  const double now = GetSkillAmount(r.ID, r.level, useSecondary);
  if (now == 0) return ZVDouble(0);
  const double next = GetSkillAmount(r.ID, upgradeLevel, useSecondary);
  // Scales the bonus total by the relative growth of the amount. Going from 20 to 25 is a ratio of
  // 0.25, so a total of 40 reports a gain of 10.
  return ZVDouble(next / now - 1) * BonusTotal(useSecondary ? r.bonusTypeB : r.bonusTypeA);
}

// The two prefixes keep a skill's primary and secondary entries apart. PostSkillBonuses uses the
// same identifiers at every level, so they must stay stable.
std::string ActiveSkillModel::GetBonusStringIdentifier(ActiveSkillID id, bool useSecondary) {
  return (useSecondary ? "ActiveSkillSecondary." : "ActiveSkill.") + std::string(EnumName(id));
}

// Reads the level from the record, so the level must be updated before this is called.
void ActiveSkillModel::PostSkillBonuses(const ActiveSkillInfo& r) {
  BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return;
  bonuses->ModifyBonus(r.bonusTypeA, ZVDouble(GetSkillAmount(r.ID, r.level, false)),
                       GetBonusStringIdentifier(r.ID, false), true);
  bonuses->ModifyBonus(r.bonusTypeB, ZVDouble(GetSkillAmount(r.ID, r.level, true)),
                       GetBonusStringIdentifier(r.ID, true), true);
}

int ActiveSkillModel::GetActiveSkillMaxLevel(ActiveSkillID id) const {
  const SkillParsedInfo* row = GetSkillParsedInfo(id);
  if (!row) return 0;
  // A level without a cost entry cannot be priced, so the list length limits the cap. A default of
  // 10 plus 3 bonus levels with 12 costs gives 12.
  return std::min(row->defaultSkillCap + CapBonusLevels(), static_cast<int>(row->costs.size()));
}

// The whole levels of the cap bonus, converted again only when the bonus changes: every button
// refresh asks for the cap several times, and the conversion is exact decimal arithmetic.
int ActiveSkillModel::CapBonusLevels() const {
  const ZVDouble cap = BonusTotal(BonusType::AllActiveSkillCap);
  // The flag covers the first call, when the kept bits could match by chance although nothing has
  // been converted yet.
  if (!capLevelsKept_ || keptCapBonus_.Bits() != cap.Bits()) {
    keptCapLevels_ = static_cast<int>(cap);  // a NaN throws here and keeps nothing
    keptCapBonus_ = cap;
    capLevelsKept_ = true;
  }
  return keptCapLevels_;
}

bool ActiveSkillModel::IsActiveSkillAtMaxLevel(ActiveSkillID id) const {
  if (!allSkillInfos.contains(id)) return false;
  // A record without a parsed row has a maximum of 0 and so counts as maxed, which also keeps it
  // from being offered for upgrade.
  return GetSkillLevel(id) >= GetActiveSkillMaxLevel(id);
}

// Checks player level, stage, talent and cap, but not gold; callers must handle payment
// themselves. Without a player the level is taken as 0.
bool ActiveSkillModel::IsSkillAvailableForUpgrade(ActiveSkillID id) const {
  auto it = allSkillInfos.find(id);
  if (it == allSkillInfos.end()) return false;
  PlayerModel* player = PlayerModel::instance();
  return (player ? player->levels().level : 0) >= it->second.unlockLevel &&
         IsSkillReachedStageUnlock(id) && IsSkillHasRequiredTalent(id) &&
         !IsActiveSkillAtMaxLevel(id);
}

void ActiveSkillModel::CalculateSkillCost(ActiveSkillID id) {
  if (id == ActiveSkillID::None) return;
  const int level = std::max(0, GetSkillLevel(id));
  // An unbought skill is quoted for its first level alone, however much gold the player has.
  CalculateSkillCost(id, level, level == 0);
}

// Price j is the server multiplier times growth to the power of exponent j, times the reductions,
// rounded up. With multiplier 100, growth 2, exponent 3 and reduction factor 0.9, that is 720. The
// returned reference points into the kept entry, which a later call for the same skill may
// rebuild.
const std::vector<ZVDouble>& ActiveSkillModel::PricesFor(ActiveSkillID id,
                                                         const std::vector<double>& exponents,
                                                         int last) {
  const double mult = ServerVarsModel::activeSkillCostMult;
  const float growth = ServerVarsModel::activeSkillUpgradeCostGrowth;
  // The two reductions compound rather than add: 0.1 and 0.2 leave 0.9 * 0.8 = 0.72 of the price.
  const ZVDouble reduction =
      (ZVDouble(1) - BonusTotal(BonusType::AllUpgradeCost)) * (ZVDouble(1) - BonusTotal(BonusType::AllUpgradeCostFairy));
  LevelPrices& kept = levelPrices_[id];
  const size_t count = static_cast<size_t>(last) + 1;
  // The list is reused only if every input to the formula and the number of prices match. A new
  // input to the formula must be added to this test, or stale prices would be returned.
  if (kept.prices.size() == count && SameBits(kept.costMult, mult) &&
      std::bit_cast<std::uint32_t>(kept.growth) == std::bit_cast<std::uint32_t>(growth) &&
      kept.reduction.Bits() == reduction.Bits() && kept.exponents == exponents) {
    return kept.prices;
  }
  kept.costMult = mult;
  kept.growth = growth;
  kept.reduction = reduction;
  kept.exponents = exponents;
  kept.prices.clear();
  const ZVDouble a(mult);
  const ZVDouble g(static_cast<double>(growth));
  for (size_t j = 0; j < count; ++j) {
    const double e = exponents.empty() ? 1 : exponents[j];
    kept.prices.push_back(ZVDouble::Ceiling(a * ZVDouble::Pow(g, e) * reduction));
  }
  return kept.prices;
}

// The price of going from level j to j + 1 uses exponent j; a purchase from `level` to `U`
// sums exactly the U - level prices it buys.
void ActiveSkillModel::CalculateSkillCost(ActiveSkillID id, int level,
                                          bool limitNextAffordableToOneLevel) {
  auto record = allSkillInfos.find(id);
  const SkillParsedInfo* row = GetSkillParsedInfo(id);
  if (record == allSkillInfos.end() || !row) return;
  ActiveSkillInfo& r = record->second;
  const int maxLevel = GetActiveSkillMaxLevel(id);
  const int n = static_cast<int>(row->costs.size());
  const int top = maxLevel >= 1 ? std::min(maxLevel, n) : 1;
  const int last = std::max(0, top - 1);
  const int target = limitNextAffordableToOneLevel ? level + 1 : top;
  const std::vector<ZVDouble>& prices = PricesFor(id, row->costs, last);
  // Clamping keeps the index inside the list, so a skill at its cap still gets the last price as
  // its cost.
  auto price = [&](int j) -> const ZVDouble& { return prices[static_cast<size_t>(std::clamp(j, 0, last))]; };
  PlayerModel* player = PlayerModel::instance();
  const ZVDouble gold = player ? player->wallet().gold : ZVDouble(0);
  r.cost = price(level);
  r.upgradeLevel = level;
  ZVDouble total(0);
  // Adds prices while the gold covers the sum. With prices 10, 20 and 40 from level 0 and 35 gold,
  // it stops at upgradeLevel 2 and maxCost 30.
  for (int j = level; j < target; ++j) {
    const ZVDouble& p = price(j);
    if (gold < total + p) {
      // If even the first level is too dear, that one level is quoted anyway, so there is a price
      // to show. With 5 gold and a first price of 10, maxCost is 10 and upgradeLevel is one above
      // the start.
      if (total == ZVDouble(0)) {
        total = p;
        r.upgradeLevel = j + 1;
      } else {
        r.upgradeLevel = j;
      }
      break;
    }
    total = total + p;
    r.upgradeLevel = j + 1;
  }
  r.maxCost = total;
}

// Grants levels without checking gold or the cap, so callers must do both first.
void ActiveSkillModel::UpgradeSkill(ActiveSkillID id, int upgradeLevels) {
  auto record = allSkillInfos.find(id);
  if (record == allSkillInfos.end() || upgradeLevels <= 0) return;
  ActiveSkillInfo& r = record->second;
  const int old = r.level;
  r.level += upgradeLevels;
  SkillHooks::Get().queueActiveSkillLevelUp(EnumName(id), old, r.level);
  PostSkillBonuses(r);
  skillLevelChangedDelegate.Invoke(id, r.level);
  if (r.level == upgradeLevels) {  // the first level was among those bought
    RefreshNumSkillsUnlocked();
    r.status = IsSkillCastable(id) ? GetInitialStatus(id) : SkillStatus::Blocked;
    skillStatusChangedDelegate.Invoke(id, r.status, false);
  }
  CalculateSkillCost(id);
}

void ActiveSkillModel::TryUpgradeAllActiveSkills() {
  PlayerModel* player = PlayerModel::instance();
  if (!player) return;
  // Iterates over a copy because UpgradeSkill invokes delegates, and a listener that changed the
  // equipped list would invalidate the loop.
  const std::vector<ActiveSkillID> equipped = currentActiveSkills;
  for (ActiveSkillID id : equipped) {
    CalculateSkillCost(id, 0, false);
    if (!IsSkillAvailableForUpgrade(id)) continue;
    ActiveSkillInfo& r = GetSkillInfo(id);
    // The quote is copied out because UpgradeSkill ends by recalculating it in this same record.
    const ZVDouble cost = r.cost, maxCost = r.maxCost;
    const int upTo = r.upgradeLevel;
    if (!player->wallet().SpendGold(cost)) continue;
    UpgradeSkill(id, 1);
    if (upTo > 1 && maxCost > cost && player->wallet().SpendGold(maxCost - cost))
      UpgradeSkill(id, upTo - 1);
  }
}

int ActiveSkillModel::NumNewActiveSkills() {
  PlayerModel* player = PlayerModel::instance();
  if (!player) return 0;
  int count = 0;
  for (ActiveSkillID id : currentActiveSkills) {
    // Uses the cost left in the record by the last CalculateSkillCost call; nothing is
    // recalculated here.
    const ActiveSkillInfo& r = GetSkillInfo(id);
    if (r.level == 0 &&
        ZVDouble::GreaterThanOrSignificantRoundedEqual(player->wallet().gold, r.cost, 2,
                                                       MidpointRounding::ToEven) &&
        IsSkillAvailableForUpgrade(id)) {
      ++count;
    }
  }
  return count;
}
