/*
 * Derives the starting hit points of a lord's parts from one enemy row and bounds a reported
 * damage figure. GenerateParts filters the part rows and asks PartHP for each one it keeps, and
 * PartHP takes its multiplier from RegionMultiplier. Results depend on the arguments alone.
 */
#include "formulas/RaidLordFormulas.h"

#include <algorithm>
#include <cmath>

namespace RaidLordFormulas {

double RegionMultiplier(const EnemyRow& e, const std::string& region, bool armourLayer) {
  if (region == "Head") return armourLayer ? e.armorHead : e.bodyHead;
  if (region == "Chest") return armourLayer ? e.armorTorso : e.bodyTorso;
  if (region == "Arm") return armourLayer ? e.armorArms : e.bodyArms;
  if (region == "Leg") return armourLayer ? e.armorLegs : e.bodyLegs;
  return 0;
}

double PartHP(const EnemyRow& enemy, const PartRow& part, bool isArmored, double baseHP,
              int armParts, int legParts) {
  const bool armour = part.layer == "Armor";
  if (!isArmored && armour) return 0;
  double hp = RegionMultiplier(enemy, part.region, armour) * baseHP;
  // With 1000 base and a multiplier of 0.5, four arms get 125 each; max keeps a count of 0 from
  // dividing by zero.
  if (part.region == "Arm") hp /= std::max(1, armParts);
  if (part.region == "Leg") hp /= std::max(1, legParts);
  return hp;
}

std::vector<GeneratedPart> GenerateParts(const EnemyRow& enemy, const std::vector<PartRow>& rows,
                                         bool hasArmor, double baseHP, int armParts, int legParts) {
  std::vector<GeneratedPart> out;
  for (const PartRow& row : rows) {
    if (!row.destructible || !row.hasHealth || (!hasArmor && row.layer == "Armor")) continue;
    out.push_back({row.part, PartHP(enemy, row, hasArmor, baseHP, armParts, legParts)});
  }
  return out;
}

double BoundDamage(double reported, double remaining) {
  // NaN fails every comparison, so without the finite test it would pass through std::min
  // unchanged.
  if (!std::isfinite(reported) || reported <= 0) return 0;
  return std::min(reported, std::max(0.0, remaining));
}

}  // namespace RaidLordFormulas
