#pragma once
// The most damage one raid attack can deal: its taps, each at the player's base damage times the
// most the fight's bonuses multiply a hit by, plus what the deck's cards add on top of the taps
// (a burst card at most one burst a tap, an affliction card its damage rate on every stack for
// the whole attack; an echo card one more tap, with every card's burst, each time its charges
// fill). The game checks its own attacks against it and the server refuses a
// reported attack above it.
#include <span>
#include <string_view>
#include <vector>

namespace RaidDamageBound {

// The server's defaults for its variables "raidDamageBoundBonusFactor" and
// "raidDamageBoundExtraSeconds": the most the fight's bonus totals (area, enemy, research, card
// tap bonuses, loyalty) multiply a hit by, and the seconds a bonus can add to an attack.
inline constexpr double kDefaultBonusFactor = 25;
inline constexpr double kDefaultExtraSeconds = 15;

enum class CardKind { Other, Burst, Affliction };

// One card of the deck at the level it fights with: its kind and its row's amount A there (the
// burst's multiplier, or the affliction's damage rate per stack and second).
struct CardTerm {
  CardKind kind = CardKind::Other;
  double amount = 0;
  int maxStacks = 1;
  int partsReached = 1;  // the parts one burst can hit (a splash: every position in reach)
  double burstsPerProc = 1;  // the bursts' worth one proc deals (BurstsPerProc)
  // An echo card taps once more itself every that many taps (its charges, read as a whole
  // number); 0 for every other card. The echo tap is not a tap of the fight, so it charges
  // nothing, but the deck's cards may burst on it.
  int echoEveryTaps = 0;
};

// The most parts a splash reaches: one per body position of the lord, eyes included.
inline constexpr int kSplashMaxParts = 23;
// The parts one burst of the card reaches, by its card id's name (the splash cards reach every
// position; the crate's taps count with the fight's).
int BurstPartsReached(std::string_view cardName);

struct AttackLimits {
  double seconds = 0;        // the attack's length
  double tapsPerSecond = 0;  // the fight's tap limit per second
  double baseDamage = 0;     // the player's raid base damage
  double bonusFactor = 1;    // the most the fight's bonus totals multiply one hit by
  std::vector<CardTerm> cards;
};

// One of a card row's own bonuses (C to F): its type's name and its amount.
struct RowBonus {
  std::string_view type;
  double amount = 0;
};
// The bursts' worth one proc of the card deals at most, from its row's own bonuses: the chain
// card hits its most targets, together its part boost to the power of one less than them; the
// rift card strikes each rift it may hold open again at its chain share. 1 for other cards.
double BurstsPerProc(std::string_view cardName, std::span<const RowBonus> rowBonuses);

// The taps between an echo card's own taps for its charges (the card row's
// "AstralEchoMaxCharges"), as the fight reads them: the whole number, 0 (no echo) below one.
int EchoEveryTaps(double charges);

// The largest whole number of taps the attack allows.
double MaxTaps(const AttackLimits& limits);
// Those taps and the echo cards' taps on top of them.
double MaxTapsWithEchoes(const AttackLimits& limits);
// The bound; a value that is not finite or is negative counts as 0, and the result is finite.
double MaxAttackDamage(const AttackLimits& limits);

}  // namespace RaidDamageBound
