/*
 * Checks the raid damage limit as a whole and then the helpers that feed it. The first table
 * builds attack limits by hand, with card terms already filled in, so it exercises the final sum
 * without the name lookups. The later tests cover those lookups on their own: parts reached by a
 * splash, taps between echoes, and bursts per proc.
 */
#include "formulas/RaidDamageBound.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace RaidDamageBound;

TEST(RaidDamageBound, TapsAndCardsWithinTheAttacksTime) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    // Filled by position: seconds, taps per second, base damage, bonus factor, cards. A card lists
    // kind, amount, stacks, parts, bursts per proc and echo interval, so reordering the struct
    // fields could change what a row means.
    AttackLimits limits;
    double expected;
  };
  // Most rows start from 30 * 20 = 600 taps at 100 * 2 = 200 a hit. A burst of 1.5 on 4 parts adds
  // 6 hits to the tap, hence 7; one worth 3 bursts adds 4.5, hence 5.5. An echo every 10 taps adds
  // 60 taps, and 19 taps hold just one echo. In the last row the tap product overflows and counts
  // as 0 while the hit is infinite; their product is not a number, so the largest double comes
  // back.
  const Case cases[] = {
      {"taps only", {30, 20, 100, 2, {}}, 600 * 200.0},
      {"part of a tap is no tap", {1.5, 3, 10, 1, {}}, 4 * 10.0},
      {"a burst card at most once a tap", {30, 20, 100, 2, {{CardKind::Burst, 1.5, 1}}}, 600 * 200.0 * 2.5},
      {"a splash burst on every part it reaches", {30, 20, 100, 2, {{CardKind::Burst, 1.5, 1, 4}}}, 600 * 200.0 * 7},
      {"an affliction on every stack all attack",
       {30, 20, 100, 2, {{CardKind::Affliction, 0.5, 4}}}, 600 * 200.0 + 30 * 200.0 * 2},
      {"a proc worth several bursts", {30, 20, 100, 2, {{CardKind::Burst, 1.5, 1, 1, 3}}}, 600 * 200.0 * 5.5},
      {"an echo once more every ten taps, bursts and all",
       {30, 20, 100, 2, {{CardKind::Other, 0, 1, 1, 1, 10}, {CardKind::Burst, 1.5, 1}}}, 660 * 200.0 * 2.5},
      {"an echo at one charge on every tap", {10, 1, 1, 1, {{CardKind::Other, 0, 1, 1, 1, 1}}}, 20},
      {"part of an echo is no echo", {19, 1, 1, 1, {{CardKind::Other, 0, 1, 1, 1, 10}}}, 20},
      {"an echo without charges never taps", {10, 1, 1, 1, {{CardKind::Other, 0, 1, 1, 1, 0}}}, 10},
      {"support cards are in the bonus factor", {30, 20, 100, 2, {{CardKind::Other, 9, 1}}}, 600 * 200.0},
      {"no stacks count as one", {10, 1, 1, 1, {{CardKind::Affliction, 1, 0}}}, 10 + 10},
      {"a negative amount adds nothing", {10, 1, 1, 1, {{CardKind::Burst, -5, 1}}}, 10},
      {"bad figures count as 0", {nan, 20, 100, 2, {}}, 0},
      {"an endless base damage stays finite", {30, 20, inf, 2, {}}, 0},
      {"a huge bound stays finite", {1e300, 1e300, 1e300, 1e300, {}}, std::numeric_limits<double>::max()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(MaxAttackDamage(c.limits), c.expected);
  }
}

}  // namespace

// An unknown or empty name falls back to one part.
TEST(RaidDamageBound, OnlyTheSplashCardReachesEveryPosition) {
  EXPECT_EQ(RaidDamageBound::BurstPartsReached("Flash"), RaidDamageBound::kSplashMaxParts);
  EXPECT_EQ(RaidDamageBound::BurstPartsReached("SkullBash"), 1);
  EXPECT_EQ(RaidDamageBound::BurstPartsReached(""), 1);
}

TEST(RaidDamageBound, AnEchoTapsEveryWholeNumberOfItsCharges) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double charges;
    int every;
  };
  // Fractions are cut off, so 10.9 charges echo every 10 taps. 1e300 gives 0 because it is beyond
  // the accepted range.
  for (const Case& c : {Case{10, 10}, Case{10.9, 10}, Case{1, 1}, Case{0.5, 0}, Case{-3, 0}, Case{nan, 0}, Case{1e300, 0}}) {
    SCOPED_TRACE(c.charges);
    EXPECT_EQ(RaidDamageBound::EchoEveryTaps(c.charges), c.every);
  }
}

// The rift row works out as 1 + 3 * 0.5 = 2.5; its spark duration is not read and must not change
// that.
TEST(RaidDamageBound, AChainOrARiftProcIsWorthTheBurstsItCanStrike) {
  const RaidDamageBound::RowBonus chain[] = {{"ChainLightningMaxTargets", 3}, {"ChainLightningPartBoost", 1.5}};
  const RaidDamageBound::RowBonus rift[] = {{"StaticRiftMaxSparkCount", 3}, {"StaticRiftChainMult", 0.5},
                                            {"StaticRiftSparkDuration", 3}};
  const RaidDamageBound::RowBonus weak[] = {{"ChainLightningMaxTargets", 3}, {"ChainLightningPartBoost", 0.5}};
  struct Case {
    const char* card;
    // The span does not own its rows, so the arrays above have to outlive the cases.
    std::span<const RaidDamageBound::RowBonus> row;
    double bursts;
  };
  // The last row hands chain bonuses to another card, showing that the card's name picks the
  // formula, not the bonuses present.
  const Case cases[] = {{"ChainLightning", chain, 2.25},   // 1.5 squared over three targets
                        {"ChainLightning", weak, 1},       // a boost below one never adds
                        {"ChainLightning", {}, 1},
                        {"StaticRift", rift, 2.5},         // its burst and three rifts at half
                        {"SkullBash", chain, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.card);
    EXPECT_DOUBLE_EQ(RaidDamageBound::BurstsPerProc(c.card, c.row), c.bursts);
  }
}
