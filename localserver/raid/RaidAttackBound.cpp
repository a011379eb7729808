/*
 * Works out two separate figures for a raid attack: the damage its log adds up to, and the ceiling
 * on what it could have dealt. The first comes from the attack's JSON alone. The second gathers
 * server variables, the raid level table and the card documents into one set of limits, which
 * RaidDamageBound turns into a number. No state is kept between calls.
 */
#include "localserver/raid/RaidAttackBound.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "data/InfoDocs.h"
#include "localserver/core/DocumentStore.h"
#include "localserver/core/ServerContext.h"
#include "localserver/economy/PlayerCurrencies.h"
#include "localserver/raid/RaidCardServer.h"

namespace RaidAttackBound {

using Json = platform::Json;

double ReportedDamage(const Json& attacks) {
  double total = 0;
  if (!attacks.is_array()) return 0;
  for (const Json& entry : attacks) {
    // An entry that is no object, or has no log, becomes an empty log and adds 0.
    const Json log = entry.is_object() ? entry.value("damage_log", Json::object()) : Json::object();
    if (!log.is_object()) continue;
    double parts = 0, reduced = 0;
    for (auto it = log.begin(); it != log.end(); ++it) {
      if (!it->is_number()) continue;
      const double v = it->get<double>();
      // Negative figures are dropped too, so they cannot offset real hits and lower the total.
      if (!std::isfinite(v) || v < 0) continue;
      if (it.key() == "TotalHPReduced") {
        reduced = v;
      } else {
        parts += v;
      }
    }
    // Parts of 40 and 70 beside a TotalHPReduced of 100 count as 110, not 210.
    total += std::max(parts, reduced);
  }
  return total;
}

RaidDamageBound::AttackLimits Limits(ServerContext& context, const Json& cards,
                                     const std::map<std::string, double>& burstBoosts) {
  std::map<std::string, double> vars = PlayerCurrencies::ServerVars(
      context.documents, {{"RaidAttackDuration", 30},
                          {"raidDamageBoundExtraSeconds", RaidDamageBound::kDefaultExtraSeconds},
                          {"tapsPerSecond", 20},
                          {"RaidBaseDamage", 100},
                          {"raidDamageBoundBonusFactor", RaidDamageBound::kDefaultBonusFactor}});
  RaidDamageBound::AttackLimits limits;
  limits.seconds = vars["RaidAttackDuration"] + vars["raidDamageBoundExtraSeconds"];
  limits.tapsPerSecond = vars["tapsPerSecond"];
  // A missing or empty table still counts as one level, giving 101 with the default base of 100.
  int raidLevels = 1;
  if (std::shared_ptr<const InfoDoc> players = context.documents.Table("RaidPlayerInfo"))
    raidLevels = std::max(1, players->GetRowCount());
  limits.baseDamage = vars["RaidBaseDamage"] + raidLevels;
  limits.bonusFactor = vars["raidDamageBoundBonusFactor"];
  if (!cards.is_object()) return limits;
  // The rows found below are iterators into this document, so it has to stay held through the
  // loop.
  const auto docsHeld = RaidCardServer::ReadDocuments(context.documents);
  for (auto it = cards.begin(); it != cards.end(); ++it) {
    const auto row = docsHeld->cards.find(it.key());
    if (row == docsHeld->cards.end() || !it->is_number_integer()) continue;
    const int64_t level = it->get<int64_t>();
    // Levels count from 1: with ten amounts, level 10 reads index 9 and level 11 is skipped.
    if (level < 1 || level > static_cast<int64_t>(row->second.amountsA.size())) continue;
    RaidDamageBound::CardTerm term;
    term.kind = row->second.category == "Burst"        ? RaidDamageBound::CardKind::Burst
                : row->second.category == "Affliction" ? RaidDamageBound::CardKind::Affliction
                                                       : RaidDamageBound::CardKind::Other;
    term.amount = row->second.amountsA[static_cast<std::size_t>(level - 1)];
    term.maxStacks = row->second.maxStacks;
    term.partsReached = RaidDamageBound::BurstPartsReached(it.key());
    term.echoEveryTaps = RaidDamageBound::EchoEveryTaps(row->second.echoCharges);
    term.burstsPerProc = row->second.burstsPerProc;
    // A boost of 0.5 turns 2 bursts into 3; zero or negative boosts change nothing.
    if (const auto boost = burstBoosts.find(it.key()); boost != burstBoosts.end() && boost->second > 0)
      term.burstsPerProc *= 1 + boost->second;
    limits.cards.push_back(term);
  }
  return limits;
}

double MostDamage(ServerContext& context, const Json& cards, const std::map<std::string, double>& burstBoosts) {
  return RaidDamageBound::MaxAttackDamage(Limits(context, cards, burstBoosts));
}

}  // namespace RaidAttackBound
