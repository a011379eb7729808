#pragma once
// The hit points of a Gorak lord built from a raid level row and an enemy row, which the game
// (practice and global raids) and the game server (clan raids) both compute, and the bounds the
// server puts on an attack's reported damage.
#include <string>
#include <vector>

namespace RaidLordFormulas {

// A part row of "RaidEnemyPartInfo" as both sides read it.
struct PartRow {
  std::string part;
  std::string layer;   // "Skeleton", "Body" or "Armor"
  std::string region;  // "Head", "Chest", "Arm", "Leg", "Finger" or empty
  bool destructible = false;
  bool hasHealth = false;
};

// The multipliers of an enemy row of "RaidEnemyInfo".
struct EnemyRow {
  double baseHPMult = 1;
  double bodyHead = 1, bodyTorso = 1, bodyArms = 1, bodyLegs = 1;
  double armorHead = 1, armorTorso = 1, armorArms = 1, armorLegs = 1;
};

// The region's multiplier of the part's own layer; 0 for a finger or no region.
double RegionMultiplier(const EnemyRow& enemy, const std::string& region, bool armourLayer);

// A part's starting hit points: 0 for armour on an unarmoured lord; an arm's or a leg's share
// is divided by the count of such parts (a count below 1 counts as 1).
double PartHP(const EnemyRow& enemy, const PartRow& part, bool isArmored, double baseHP,
              int armParts, int legParts);

struct GeneratedPart {
  std::string part;
  double hp = 0;
};

// The destructible parts with health of a full-health lord, in row order.
std::vector<GeneratedPart> GenerateParts(const EnemyRow& enemy, const std::vector<PartRow>& rows,
                                         bool hasArmor, double baseHP, int armParts, int legParts);

// A reported damage figure as the server takes it: finite and not negative, else 0, and never
// more than what was left.
double BoundDamage(double reported, double remaining);

}  // namespace RaidLordFormulas
