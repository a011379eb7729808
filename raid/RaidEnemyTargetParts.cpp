/*
 * Converts between a lord's parts and its aiming zones by arithmetic on the RaidEnemyPart values
 * instead of a full table. kZones ties each zone to one position; PartOf turns a zone and a layer
 * into a part, and GetTargetPart divides the layer away to go back.
 */
#include "raid/RaidEnemyTargetParts.h"

#include <array>
#include <utility>

namespace {

// A position's three layers are 3 + 3p (skeleton), + 1 (body) and + 2 (armour).
constexpr int kFirstPositionValue = 3;
constexpr int kLayers = 3;

// Position index of each zone's part.
constexpr std::array<std::pair<RaidEnemyTargetPart, int>, 8> kZones = {{
    {RaidEnemyTargetPart::Head, 0},
    {RaidEnemyTargetPart::Chest, 1},
    {RaidEnemyTargetPart::RightLeg, 3},
    {RaidEnemyTargetPart::LeftLeg, 6},
    {RaidEnemyTargetPart::RightArm, 7},
    {RaidEnemyTargetPart::LeftArm, 9},
    {RaidEnemyTargetPart::RightFinger, 11},
    {RaidEnemyTargetPart::LeftFinger, 12},
}};

RaidEnemyPart PartOf(RaidEnemyTargetPart target, int layer) {
  for (const auto& [zone, position] : kZones) {
    // LeftArm with layer 2 gives 3 + 3 * 9 + 2 = 32, which is ArmorArmUpperLeft.
    if (zone == target) return static_cast<RaidEnemyPart>(kFirstPositionValue + kLayers * position + layer);
  }
  return RaidEnemyPart::None;
}

}  // namespace

RaidEnemyTargetPart GetTargetPart(RaidEnemyPart part) {
  const int value = static_cast<int>(part);
  // Integer division truncates toward zero, so without this check the eyes, 1 and 2, would give
  // position 0 and count as the head.
  if (value < kFirstPositionValue) return RaidEnemyTargetPart::None;
  const int position = (value - kFirstPositionValue) / kLayers;
  for (const auto& [zone, p] : kZones) {
    if (p == position) return zone;
  }
  return RaidEnemyTargetPart::None;
}

RaidEnemyPart GetSkeletonPartFromTargetPart(RaidEnemyTargetPart target) { return PartOf(target, 0); }
RaidEnemyPart GetBodyPartFromTargetPart(RaidEnemyTargetPart target) { return PartOf(target, 1); }
RaidEnemyPart GetArmorPartFromTargetPart(RaidEnemyTargetPart target) { return PartOf(target, 2); }
