#pragma once
// The store products and the figures both the game and its server derive from them: the default
// US-dollar prices (spending and VIP points count these, whatever a store charged), the diamond
// amounts of the packs, the VIP points of a purchase and the VIP level of a point total. The
// server grants from these, so a client cannot claim more than the catalogue says.
#include <string>
#include <string_view>
#include <vector>

#include "foundation/EnumNames.h"

// clang-format off
#define IAP_ITEM_MEMBERS(X) \
  X(None, 0) X(diamonds1, 1) X(diamonds2, 2) X(diamonds3, 3) X(diamonds4, 4) X(diamonds5, 5) \
  X(diamonds6, 6) X(diamond7, 7) X(diamond8, 8) X(diamond9, 9) X(diamond10, 10) \
  X(special1, 11) X(special2, 12) X(special3, 13) X(special0, 14) X(special4, 15) \
  X(special5, 16) X(special6, 17) X(special7, 18) X(special8, 19) X(special9, 20) \
  X(milestonebundle0, 21) X(milestonebundle1, 22) X(milestonebundle2, 23) \
  X(milestonebundle3, 24) X(milestonebundle4, 25) X(milestonebundle5, 26) \
  X(milestonebundle6, 27) X(milestonebundle7, 28) X(milestonebundle8, 29) \
  X(milestonebundle9, 30) X(milestonebundle10, 31) X(milestonebundle11, 32) \
  X(milestonebundle12, 33) X(milestonebundle13, 34) X(milestonebundle14, 35) \
  X(milestonebundle15, 36) X(milestonebundle16, 37) X(milestonebundle17, 38) \
  X(milestonebundle18, 39) X(milestonebundle19, 40) X(milestonebundle20, 41) \
  X(milestonebundle21, 42) X(milestonebundle22, 43) \
  X(raidprogressbundle0, 44) X(raidprogressbundle1, 45) X(raidprogressbundle2, 46) \
  X(raidprogressbundle3, 47) X(raidprogressbundle4, 48) X(raidprogressbundle5, 49) \
  X(raidprogressbundle6, 50) X(raidprogressbundle7, 51) X(raidprogressbundle8, 52) \
  X(raidprogressbundle9, 53) X(raidprogressbundle10, 54) X(raidprogressbundle11, 55) \
  X(raidprogressbundle12, 56) \
  X(seasonpass, 57) X(seasonpasssuper, 58) X(seasonpassupgrade, 59) \
  X(dailydelivery0, 60) X(dailydelivery1, 61) X(dailydelivery2, 62) \
  X(sequence0, 63) X(sequence1, 64) X(countryspecial0, 65) X(event0, 66) \
  X(starterlow, 67) X(startermid, 68) X(starterhigh, 69) \
  X(trifoldoffer0, 70) X(trifoldoffer1, 71) X(trifoldoffer2, 72) \
  X(resourceoffer0, 73) X(resourceoffer1, 74) X(resourceoffer2, 75) X(diamondvault, 76) \
  X(custombundle1, 77) X(custombundle2, 78) X(custombundle3, 79) X(custombundle4, 80) \
  X(custombundle5, 81) X(custombundle6, 82) X(custombundle7, 83) X(custombundle8, 84) \
  X(custombundle9, 85) X(custombundle10, 86) \
  X(eventbundle0, 87) X(eventbundle1, 88) X(eventbundle2, 89) X(eventbundle3, 90) \
  X(eventbundle4, 91)
ZV_ENUM(IAPItem, IAP_ITEM_MEMBERS)
// clang-format on

namespace ShopFormulas {

constexpr int kLastIAPItem = 91;
// The package the store products are registered under: "<package>.<item name>".
constexpr const char* kPackageIdentifier = "com.zorvikcorp.skyrend";

// The store product identifier of an item, and the item of one (None for any other text).
std::string ProductIdentifier(IAPItem item);
IAPItem ItemFromProductIdentifier(std::string_view identifier);

// The item of a name, case-sensitive; None for any other text.
IAPItem ItemFromName(std::string_view name);
// Every item but None, in value order.
std::vector<IAPItem> AllItems();

// 0 for None and values past the last item.
float DefaultPriceInUSD(IAPItem item);

bool IsIAPBundle(IAPItem item);
bool OnlyRewardsDiamonds(IAPItem item);
bool IsMilestoneBundle(IAPItem item);
bool IsSeasonPass(IAPItem item);
bool IsDailyDelivery(IAPItem item);

// `iapRewards` [item - 1] for the items 1 to 11 (0 when the list is shorter), else 0.
int BaseDiamondAmount(IAPItem item, const std::vector<int>& iapRewards);
// The diamonds a pack shows: its first purchase pays (bonusMult + 1) x base, rounded up to a
// multiple of the ceiling (truncated when the ceiling is below 1); later ones the base.
int DiamondAmount(IAPItem item, int buyCount, bool forceBaseAmount,
                  const std::vector<int>& iapRewards, float bonusMult, int bonusCeiling);

// The default price x points per dollar, rounded half up; 0 for None.
int VIPPoints(IAPItem item, int usdToVIPPoints);
// The highest level whose threshold the points reach, walking up from 0 and stopping at the
// first threshold missed.
int VIPLevel(int points, const std::vector<int>& pointsPerLevel);

}  // namespace ShopFormulas
