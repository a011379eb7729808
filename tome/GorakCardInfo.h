#pragma once
// The rows of "GorakCardInfo" (one per card) and "GorakCardUpgradeCostInfo" (one per target
// level), with the server's state of a card beside its document values.
#include <map>
#include <optional>
#include <string>

#include "artifacts/ArtifactID.h"
#include "battle/monsters/MonsterTypes.h"
#include "player/bonus/BonusType.h"
#include "tome/GorakCardTypes.h"

class InfoDoc;

struct GorakCardInfo {
  GorakCardId gorakId = GorakCardId::None;
  MonsterType monsterType = MonsterType::None;
  int monsterVariant = 0;
  GorakCardRarity rarity = GorakCardRarity::None;
  std::string cardType;
  std::string cardSubType;
  int maxLevel = 0;
  BonusType bonusType = BonusType::None;
  double effectPerLevel = 0;
  double growthExpo = 0;
  ArtifactBonusIcon bonusIcon = ArtifactBonusIcon::Gold;
  bool isActive = false;
  // The server's counters and the client's new mark.
  int cardsReceived = 0;
  int cardsSpent = 0;
  int level = 0;
  bool isNew = false;

  int NumCards() const { return cardsReceived - cardsSpent; }
  bool IsDiscovered() const { return level >= 1 || cardsReceived > 0; }

  // The row's record; none (logged) when a cell is missing or does not read.
  static std::optional<GorakCardInfo> TryParse(const InfoDoc& doc, int row);
};

struct GorakCardUpgradeCostInfo {
  int level = 0;
  std::map<GorakCardRarity, int> costDict;

  static std::optional<GorakCardUpgradeCostInfo> TryParse(const InfoDoc& doc, int row);
};
