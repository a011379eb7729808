#pragma once
// The set-up of one raid fight: its mode, tier and level, area and bonuses, and the sequence of
// Gorak lords to beat with one blueprint per enemy kind.
#include <map>
#include <memory>
#include <vector>

#include "platform/net/Json.h"
#include "raid/RaidBonusInfo.h"
#include "raid/RaidEnemyTypes.h"
#include "raid/battle/GorakLordInfo.h"

class RaidData {
 public:
  using TargetMap = std::map<RaidEnemyTargetPart, RaidEnemyTargetType>;

  RaidData(RaidType raidType, GlobalRaidPhase phase);
  // A fight's own copy: new containers, the same sequence list, a deep copy of the lord.
  RaidData(const RaidData& other);
  RaidData& operator=(const RaidData&) = delete;

  // Never fails: malformed elements are skipped, missing keys give defaults.
  static std::unique_ptr<RaidData> TryParse(const platform::Json& dict, RaidType raidType);
  static std::vector<RaidBonusInfo> ParseRaidAreaBonuses(const platform::Json& dict);

  int Tier = 1;
  int Level = 1;
  RaidArea Area = RaidArea::None;
  std::vector<RaidBonusInfo> RaidAreaBonuses, TicketBoostBonuses, SpecialCardBonuses;
  std::map<RaidEnemy, platform::Json> Blueprints;
  // Shared with the data this was copied from.
  std::shared_ptr<std::vector<RaidEnemy>> Sequence = std::make_shared<std::vector<RaidEnemy>>();
  int GorakLordIndex = 0;
  std::unique_ptr<GorakLordInfo> CurrentGorakLord;
  RaidType Type = RaidType::None;
  std::map<RaidEnemy, std::shared_ptr<TargetMap>> MonsterTargetInfo;
  RaidMode Mode = RaidMode::Stockpile;
  GlobalRaidPhase globalPhase = GlobalRaidPhase::None;

  bool IsPracticeDungeon() const { return Type == RaidType::Practice; }
  bool IsClanDungeon() const { return Type == RaidType::Clan; }
  bool IsSoloDungeon() const { return Type == RaidType::Solo; }
  bool IsArmyOrElitePhase() const {
    return Type == RaidType::Global &&
           (globalPhase == GlobalRaidPhase::Army || globalPhase == GlobalRaidPhase::Elite);
  }

  // False (logged) when the sequence index has no blueprint: no lord is built then.
  bool SetGoraklordFromBlueprint(int sequenceIndex);
  bool CanSpawnGorakLord() const;
  void SetupNextGorakLord();
  // Whether a fight may start: a current lord whose parts all exist, and a blueprint for every
  // lord of the sequence.
  bool IsFightable() const;
};
