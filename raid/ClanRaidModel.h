#pragma once
// The clan raid's shared constants and the builder of locally made Gorak lords: the practice and
// global raids build their lords on the device from a level row's base health and armour flag.
#include <array>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/net/Json.h"
#include "raid/RaidBonusInfo.h"
#include "raid/RaidEnemyTypes.h"

class RaidEnemyModel;

class ClanRaidModel {
 public:
  // Bonus source prefixes, followed by the bonus type's name.
  static constexpr std::string_view areaBonusIdentifier = "RaidArea.";
  static constexpr std::string_view enemyBonusIdentifier = "RaidEnemy.";
  static constexpr std::string_view enemyEnchantBonusIdentifier = "RaidEnemy.Enchant.";
  static constexpr std::string_view specialCardBonusIdentifier = "RaidSpecialCard.";
  static constexpr std::string_view raidTicketBonusIdentifier = "RaidTicketBonus.";
  static constexpr std::string_view raidLoyaltyBonusIdentifier = "RaidLoyaltyBonus.";
  static constexpr std::array<std::string_view, 6> allBonusPrefixes = {
      areaBonusIdentifier,        enemyBonusIdentifier,      enemyEnchantBonusIdentifier,
      specialCardBonusIdentifier, raidTicketBonusIdentifier, raidLoyaltyBonusIdentifier};

  // The armour part and the body part beneath it, in the order random damage visits them.
  static const std::array<std::pair<RaidEnemyPart, RaidEnemyPart>, 8> damageSequence;

  static platform::Json GetGorakLordBlueprint(RaidEnemy enemyID, bool hasArmor, double baseHP,
                                              float hpPercent,
                                              const RaidEnemyModel* model = nullptr);
  static platform::Json GenerateGorakLordParts(RaidEnemy enemyID, bool hasArmor, double baseHP,
                                               const RaidEnemyModel* model = nullptr);
  // Damages the parts in place; returns the damage dealt to body parts.
  static double ApplyRandomDamage(platform::Json& gorakLordParts, double hpPercent);
  static double GetPartHealth(const std::map<RaidEnemyPart, platform::Json*>& partsMap,
                              RaidEnemyPart partID);
};
