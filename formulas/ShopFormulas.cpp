/*
 * Maps store products to names, prices, diamonds and VIP points by the numeric value of the item.
 * The price tables and the category tests all rest on fixed value ranges, so renumbering an item
 * changes its price and its category together. An identifier is resolved by stripping the package
 * and looking up the rest as a name. VIPPoints builds on the default price and DiamondAmount on
 * the base amount, and no state is kept between calls.
 */
#include "formulas/ShopFormulas.h"

#include <cmath>
#include <limits>

namespace {

int Value(IAPItem item) {
  return static_cast<int>(item);
}

}  // namespace

IAPItem ShopFormulas::ItemFromName(std::string_view name) {
  for (const auto& entry : ZvEnumTable(static_cast<IAPItem*>(nullptr)).entries) {
    if (entry.name == name) return entry.value;
  }
  return IAPItem::None;
}

std::string ShopFormulas::ProductIdentifier(IAPItem item) {
  return std::string(kPackageIdentifier) + "." + std::string(EnumName(item));
}

IAPItem ShopFormulas::ItemFromProductIdentifier(std::string_view identifier) {
  const std::string_view package = kPackageIdentifier;
  // The length test comes first so that reading the character after the package stays in range.
  // The dot test refuses a longer package name that merely starts with this one.
  if (identifier.size() <= package.size() || identifier.substr(0, package.size()) != package ||
      identifier[package.size()] != '.') {
    return IAPItem::None;
  }
  return ItemFromName(identifier.substr(package.size() + 1));
}

std::vector<IAPItem> ShopFormulas::AllItems() {
  std::vector<IAPItem> items;
  // Relies on the values running from 1 to kLastIAPItem without a gap.
  for (int v = 1; v <= kLastIAPItem; ++v) items.push_back(static_cast<IAPItem>(v));
  return items;
}

float ShopFormulas::DefaultPriceInUSD(IAPItem item) {
  static constexpr float kPacks[] = {1.99f, 4.99f, 9.99f, 24.99f, 49.99f, 99.99f,
                                     19.99f, 29.99f, 39.99f, 74.99f};
  static constexpr float kSpecials[] = {99.99f, 4.99f, 24.99f, 2.99f, 2.99f,
                                        2.99f,  9.99f, 9.99f,  4.99f, 24.99f};
  static constexpr float kMilestones[] = {2.99f, 2.99f, 4.99f, 4.99f, 4.99f, 9.99f,
                                          9.99f, 9.99f, 24.99f, 24.99f, 24.99f};
  static constexpr float kRaid[] = {4.99f, 9.99f, 24.99f, 24.99f};
  // Indexed by value - 57, so it needs one entry for each value up to kLastIAPItem: item 79 reads
  // entry 22, which is 3.99. Raising that constant without adding a price here would read past the
  // end.
  static constexpr float kTail[] = {
      9.99f, 24.99f, 14.99f,                  // season passes 57-59
      4.99f, 9.99f,  29.99f,                  // daily deliveries 60-62
      9.99f, 24.99f, 9.99f,  9.99f,           // 63-66
      1.99f, 4.99f,  6.99f,                   // starters 67-69
      2.99f, 6.99f,  14.99f,                  // tri-folds 70-72
      2.99f, 2.99f,  2.99f,                   // resource offers 73-75
      4.99f,                                  // vault 76
      0.99f, 1.99f,  3.99f,  6.99f,  9.99f,   // custom 77-81
      19.99f, 34.99f, 49.99f, 79.99f, 99.99f,  // custom 82-86
      4.99f, 9.99f,  19.99f, 24.99f, 49.99f};  // events 87-91
  const int v = Value(item);
  if (v >= 1 && v <= 10) return kPacks[v - 1];
  if (v >= 11 && v <= 20) return kSpecials[v - 11];
  if (v >= 21 && v <= 31) return kMilestones[v - 21];
  if (v >= 32 && v <= 43) return 49.99f;
  if (v >= 44 && v <= 47) return kRaid[v - 44];
  if (v >= 48 && v <= 56) return 49.99f;
  if (v >= 57 && v <= kLastIAPItem) return kTail[v - 57];
  return 0.0f;
}

bool ShopFormulas::IsIAPBundle(IAPItem item) {
  return Value(item) < 1 || Value(item) > 10;
}
bool ShopFormulas::OnlyRewardsDiamonds(IAPItem item) {
  // The vault passes this test although BaseDiamondAmount gives 0 for it.
  return (Value(item) >= 1 && Value(item) <= 11) || item == IAPItem::diamondvault;
}
bool ShopFormulas::IsMilestoneBundle(IAPItem item) {
  // The range takes in the raid progress bundles, 44 to 56, as well.
  return Value(item) >= 21 && Value(item) <= 56;
}
bool ShopFormulas::IsSeasonPass(IAPItem item) {
  return Value(item) >= 57 && Value(item) <= 59;
}
bool ShopFormulas::IsDailyDelivery(IAPItem item) {
  return Value(item) >= 60 && Value(item) <= 62;
}

int ShopFormulas::BaseDiamondAmount(IAPItem item, const std::vector<int>& iapRewards) {
  const int v = Value(item);
  // The lower bound is tested before the cast, which would turn a negative value into a huge
  // index. With five rewards, item 5 reads the last one and item 6 gets 0.
  if (v < 1 || v > 11 || static_cast<size_t>(v) > iapRewards.size()) return 0;
  return iapRewards[static_cast<size_t>(v - 1)];
}

int ShopFormulas::DiamondAmount(IAPItem item, int buyCount, bool forceBaseAmount,
                                const std::vector<int>& iapRewards, float bonusMult,
                                int bonusCeiling) {
  const int base = BaseDiamondAmount(item, iapRewards);
  if (buyCount != 0 || forceBaseAmount) return base;
  // In single precision throughout: in double, 1.1f x 500 lies just above 550 and a step of 10
  // rounds it up to 560.
  const float amount = (bonusMult + 1.0f) * static_cast<float>(base);
  // With a bonus of 0.1, a base of 500 and a ceiling of 100, 550 / 100 rounds up to 6 and the pack
  // shows 600.
  double shown = bonusCeiling < 1
                     ? std::trunc(amount)
                     : bonusCeiling * static_cast<double>(
                                          std::ceil(amount / static_cast<float>(bonusCeiling)));
  // Bad server variables must not wrap the amount.
  if (!(shown >= 0)) shown = 0;
  // The cap must precede the cast, because converting a double beyond the range of int is
  // undefined.
  return static_cast<int>(std::min<double>(shown, std::numeric_limits<int>::max()));
}

int ShopFormulas::VIPPoints(IAPItem item, int usdToVIPPoints) {
  if (item == IAPItem::None) return 0;
  // The cast truncates, so the added half does the rounding: 4.99 at 10 points a dollar is 49.9,
  // plus 0.5 is 50.4, giving 50.
  return static_cast<int>(DefaultPriceInUSD(item) * static_cast<float>(usdToVIPPoints) + 0.5f);
}

int ShopFormulas::VIPLevel(int points, const std::vector<int>& pointsPerLevel) {
  int level = 0;
  // Entry 0 is never read, and an empty list gives level 0. With thresholds 0, 100 and 300, 250
  // points pass 100, miss 300 and give level 1.
  while (static_cast<size_t>(level + 1) < pointsPerLevel.size() &&
         points >= pointsPerLevel[static_cast<size_t>(level + 1)]) {
    ++level;
  }
  return level;
}
