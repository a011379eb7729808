/*
 * Builds the records of raid hits, works out the bonus multiplier of a hit on a part and writes
 * events as JSON dictionaries. Each GetDict calls its base first and then adds its own keys, so
 * the common fields lead. ApplyBonuses changes only DamageMultiplier. DamageDealt is not computed
 * here and has to be set before an event is written.
 */
#include "raid/RaidCombatEvents.h"

#include <algorithm>
#include <string>

#include "foundation/EnumNamesJson.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "platform/net/Json.h"
#include "player/bonus/BonusModel.h"
#include "raid/RaidEnemyModel.h"

namespace {

double Total(const BonusModel& bonuses, BonusType type) {
  return static_cast<double>(bonuses.GetBonus(type));
}

platform::Json VectorJson(RaidVector2 v) {
  platform::Json out = platform::Json::object();
  out["x"] = v.x;
  out["y"] = v.y;
  return out;
}

// The enemy's own damage bonus, "Raid" + enemy + "Damage", when such a type exists.
BonusType EnemyDamageType(RaidEnemy enemy) {
  const std::string name = "Raid" + std::string(EnumName(enemy)) + "Damage";
  // Enemy3 gives "RaidEnemy3Damage". A name without a matching bonus type comes back as None,
  // which ApplyBonuses skips.
  return ZVTool::GetEnum<BonusType>(name, false, false, BonusType::None);
}

}  // namespace

RaidCombatEvent::RaidCombatEvent(RaidCombatEventType type, double baseDamage)
    : EventType(type), BaseDamage(baseDamage), Timestamp(ZVTime::currentTimeUTC()) {}

void RaidCombatEvent::GetDict(platform::Json& out) const {
  out["Timestamp"] = Timestamp.ToString("yyyy-MM-ddTHH:mm:ssZ");
  out["GorakLordID"] = GorakLordID;
  out["EventType"] = std::string(EnumName(EventType));
  // This is the damage dealt, not the product that Damage() returns.
  out["Damage"] = DamageDealt;
}

RaidPartDamagedEvent::RaidPartDamagedEvent(RaidCombatEventType type, double baseDamage,
                                           RaidEnemyPart part)
    : RaidCombatEvent(type, baseDamage), Part(part) {}

void RaidPartDamagedEvent::GetDict(platform::Json& out) const {
  RaidCombatEvent::GetDict(out);
  out["Part"] = std::string(EnumName(Part));
}

void RaidPartDamagedEvent::ApplyBonuses(const RaidHitTarget& target, RaidType raidType,
                                        const BonusModel& bonuses) {
  using enum BonusType;
  auto b = [&](BonusType type) { return Total(bonuses, type); };
  const double e = target.activeEnchants;
  const int s = target.exposedSkeletons;
  const int bodies = target.exposedBodies;
  const int armours = target.exposedArmours;
  // Works on the event's own multiplier, so a second call would apply the bonuses twice.
  double& m = DamageMultiplier;
  // Support bonuses are added up here and applied as one factor near the end: 0.2 and 0.1 give
  // 1.3, where separate factors would give 1.32.
  double support = 1;
  switch (EventType) {
    case RaidCombatEventType::Affliction:
      m *= 1 + b(AfflictedDamage);
      // Grows with the active enchantments: 0.1 with three of them gives a factor of 1.3, and with
      // none the factor is 1.
      m *= 1 + b(AfflictedDamagePerEnchant) * e;
      support = 1 + b(AfflictedDamageSupport);
      break;
    case RaidCombatEventType::Burst:
      m *= 1 + b(BurstDamage);
      m *= 1 + b(BurstDamagePerEnchant) * e;
      support = 1 + b(BurstDamageSupport);
      break;
    case RaidCombatEventType::Spatial: m *= 1 + b(SpatialDamage); break;
    default: break;
  }
  if (const BonusType enemy = EnemyDamageType(target.enemy); enemy != None) m *= 1 + b(enemy);
  const ParsedRaidEnemyPartInfo* part = target.part;
  if (part) {
    switch (part->PartRegion) {
      case RaidEnemyPartRegion::Head:
        m *= 1 + b(HeadDamage);
        m *= 1 + b(HeadDamagePerEnchant) * e;
        support += b(HeadDamageSupport);
        break;
      case RaidEnemyPartRegion::Chest:
        m *= 1 + b(ChestDamage);
        m *= 1 + b(ChestDamagePerEnchant) * e;
        support += b(ChestDamageSupport);
        break;
      case RaidEnemyPartRegion::Arm:
      case RaidEnemyPartRegion::Leg:
        // Arms and legs have a bonus each and share the limb bonuses. An arm bonus of 0.2 and a
        // limb bonus of 0.1 multiply to 1.32.
        m *= 1 + b(part->IsArm() ? ArmDamage : LegDamage);
        m *= 1 + b(LimbDamage);
        m *= 1 + b(LimbDamagePerEnchant) * e;
        support += b(LimbDamageSupport);
        break;
      default: break;
    }
    switch (part->PartType) {
      case RaidEnemyPartType::Skeleton: m *= 1 + b(SkeletonDamage); break;
      case RaidEnemyPartType::Body:
        m *= 1 + b(BodyDamage);
        m *= 1 + b(BodyDamagePerEnchant) * e;
        support += b(BodyDamageSupport);
        break;
      case RaidEnemyPartType::Armor:
        m *= 1 + b(ArmorDamage);
        m *= 1 + b(ArmorDamagePerEnchant) * e;
        support += b(ArmorDamageSupport);
        // Needs at least one exposed skeleton but does not grow with their number.
        if (s >= 1) support += b(SkeletonExposedArmorDamageSupport);
        break;
      default: break;
    }
  }
  m *= 1 + b(ExposedSkeletonBoost) * s;
  m *= 1 + b(ExposedBodyBoost) * bodies;
  m *= 1 + b(ExposedArmorBoost) * armours;
  // The cast drops the fraction. The totals are caps on how many exposed parts count: with a cap
  // of 3, five exposed skeletons count as three, and a cap of 0 turns the bonus off.
  const int maxSkeleton = static_cast<int>(b(ExposedSkeletonBoostSupportMaxParts));
  const int maxBody = static_cast<int>(b(ExposedBodyBoostSupportMaxParts));
  // The part's support multiplier is a whole factor, so 1 is taken off to add it to the sum: 1.5
  // contributes 0.5. Without a part it contributes nothing.
  m *= support + b(ExposedSkeletonBoostSupport) * std::min(s, maxSkeleton) +
       b(ExposedBodyBoostSupport) * std::min(bodies, maxBody) + b(AllRaidDamageSupport) +
       ((part ? target.partSupportMultiplier : 1.0) - 1);
  // The solo and loyalty totals are used as whole factors, without the 1 added elsewhere. They
  // must stand at 1 when they give no bonus, as a total of 0 would wipe out the hit.
  const double solo = raidType == RaidType::Solo ? b(SoloRaidAllDamage) : 1.0;
  // These three share one factor, so 0.5 and 0.1 give 1.6.
  m *= (1 + b(AllRaidDamage) + b(TeamTacticsClanMoraleBoost) + b(AllRaidDamagePerEnchant) * e) *
       b(LoyaltyRaidDamage) * solo;
}

RaidTapEvent::RaidTapEvent(double baseDamage, RaidEnemyPart part, RaidVector2 position, int tapID)
    : RaidPartDamagedEvent(RaidCombatEventType::Tap, baseDamage, part),
      Position(position),
      TapID(tapID) {}

void RaidTapEvent::GetDict(platform::Json& out) const {
  RaidPartDamagedEvent::GetDict(out);
  out["Position"] = VectorJson(Position);
  out["TapID"] = TapID;
}

RaidSkillPartDamageEvent::RaidSkillPartDamageEvent(RaidCombatEventType type, double baseDamage,
                                                   RaidEnemyPart part, RaidCardID card)
    : RaidPartDamagedEvent(type, baseDamage, part), CardID(card) {}

void RaidSkillPartDamageEvent::GetDict(platform::Json& out) const {
  RaidPartDamagedEvent::GetDict(out);
  out["RaidCardID"] = std::string(EnumName(CardID));
}

RaidSpatialDamageEvent::RaidSpatialDamageEvent(double baseDamage, RaidCardID card,
                                               RaidVector2 position, float radius)
    : RaidCombatEvent(RaidCombatEventType::Spatial, baseDamage),
      CardID(card),
      Position(position),
      Radius(radius) {}

void RaidSpatialDamageEvent::GetDict(platform::Json& out) const {
  RaidCombatEvent::GetDict(out);
  out["RaidCardID"] = std::string(EnumName(CardID));
  out["Position"] = VectorJson(Position);
  out["Radius"] = Radius;
  out["TotalDamage"] = TotalDamage;
  platform::Json list = platform::Json::array();
  for (const auto& hit : EventList) {
    // Although this method is const, it changes the hits, which are held by pointer, so that their
    // rows carry the time of the area event.
    hit->Timestamp = Timestamp;
    platform::Json row = platform::Json::object();
    hit->GetDict(row);
    list.push_back(std::move(row));
  }
  out["EventList"] = std::move(list);
}
