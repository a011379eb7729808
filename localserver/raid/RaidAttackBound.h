#pragma once
// What a reported raid attack may hold, for the raid modes whose attacks the server applies: the
// damage its log reports and the most its taps and its deck's cards can deal in the attack's
// time (RaidDamageBound), the cards at the levels the server gives them.
#include <map>
#include <string>
#include "formulas/RaidDamageBound.h"
#include "platform/net/Json.h"

struct ServerContext;

namespace RaidAttackBound {

// The damage an attack's "attacks" list reports: per lord the larger of its reduced health and
// the sum of its part hits, as the lords take it; figures that are not finite numbers count 0.
double ReportedDamage(const platform::Json& attacks);

// An attack's limits from the server variables ("RaidAttackDuration" and
// "raidDamageBoundExtraSeconds", "tapsPerSecond", "RaidBaseDamage" at the highest raid level,
// "raidDamageBoundBonusFactor") with `cards` (card name to level) at those levels; a name that
// is no card or a level outside its rows adds nothing.
// `burstBoosts` raises a named card's bursts by its factor less one (a raid's record of earlier
// uses that strengthens the card).
RaidDamageBound::AttackLimits Limits(ServerContext& context, const platform::Json& cards,
                                     const std::map<std::string, double>& burstBoosts = {});

// The most damage the attack of those limits can deal.
double MostDamage(ServerContext& context, const platform::Json& cards,
                  const std::map<std::string, double>& burstBoosts = {});

}  // namespace RaidAttackBound
