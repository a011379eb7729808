#pragma once
// The shared boss of the global raid as the game and the game server both reckon it: how much an
// attack's reported damage may count, given its taps, and what one attack takes from the shared
// health. Damage is a whole 64-bit number: a boss's health is far above what 32 bits hold.
#include <cstdint>

namespace GlobalRaidFormulas {

// The most taps an attack of `attackSeconds` can hold at `tapsPerSecond`.
int64_t MaxTaps(double attackSeconds, double tapsPerSecond);

// The damage an attack counts: the reported damage rounded up to a whole number, at most
// `damagePerTap` for each tap, the taps themselves at most `maxTaps`. Negative, not-a-number or
// tapless reports count 0.
int64_t BoundedDamage(double reportedDamage, int64_t taps, int64_t maxTaps, double damagePerTap);

// What an attack of `damage` takes from `healthLeft`: never more than is left, never below 0.
int64_t DamageTaken(int64_t healthLeft, int64_t damage);

// The most damage one tap may count: at most `baseDamage` (the raid base damage at the highest
// raid level), times the most the tap's damage bonus multiplies it by (`bonusFactor`), times the
// phase's bonus for a highlighted target part (`targetMultiplier`, at least 1); a global raid
// applies no other bonus and its deck holds no card. Whatever a lord's health, a tap deals no
// more. Values that are not finite or are negative count as 0 (the multiplier as 1).
double DamagePerTap(double baseDamage, double bonusFactor, double targetMultiplier);

}  // namespace GlobalRaidFormulas
