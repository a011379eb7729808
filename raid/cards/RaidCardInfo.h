#pragma once
// A raid card's row of "RaidSkillInfo" with its costs from "RaidSkillCardCostInfo", and the
// player's state of it: the copies the server counts as received and spent, and its level. The
// fight parameters are carried for the card effects and the card screens.
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/Color.h"
#include "platform/net/Json.h"
#include "player/bonus/BonusType.h"
#include "raid/cards/RaidCardTypes.h"

class InfoDoc;

#define SKYREND_RAID_CARD_TYPES(X) X(None, 0) X(Basic, 1) X(Special, 2) X(Ultimate, 3)
ZV_ENUM(RaidCardType, SKYREND_RAID_CARD_TYPES)

struct ParsedRaidCardInfo {
  RaidCardID ID = RaidCardID::None;
  RaidCardType CardType = RaidCardType::None;
  RaidSkillCategory CardCategory = RaidSkillCategory::None;
  int Tier = 0;
  std::optional<std::string> BestAgainst;
  int MaxStacks = 0;
  float Duration = 0, Chance = 0, SpatialLength = 0, BaseCooldown = 0;
  platform::Color Color{0, 0, 0, 0};
  int MaxLevel = 0;
  std::vector<int> CardCosts;
  BonusType BonusTypeA = BonusType::None, BonusTypeB = BonusType::None,
            BonusTypeC = BonusType::None, BonusTypeD = BonusType::None,
            BonusTypeE = BonusType::None, BonusTypeF = BonusType::None;
  std::vector<double> BonusAmountA, BonusAmountB;
  double BonusAmountC = 0, BonusAmountD = 0, BonusAmountE = 0, BonusAmountF = 0;
  bool IsActive = true;

  virtual ~ParsedRaidCardInfo() = default;
  // Reads one row; false when its card id is None (missing or unknown).
  virtual bool TryParse(const InfoDoc& doc, int row);
  // The first MaxLevel rows of the cost document; false when the table does not reach MaxLevel.
  bool TryParseCost(const InfoDoc& costs);
};

class RaidCardInfo : public ParsedRaidCardInfo {
 public:
  RaidCardInfo() = default;
  explicit RaidCardInfo(const ParsedRaidCardInfo& row) : ParsedRaidCardInfo(row) {}
  // A state record is never read from a document.
  bool TryParse(const InfoDoc&, int) override { return false; }

  int cardsSpentServer = 0;
  int cardsReceivedServer = 0;
  // May exceed MaxLevel when a stored or served value does; reads clamp it.
  int currentLevel = 0;

  int CardsSpentServer() const { return cardsSpentServer; }
  int CollectedCards() const { return cardsReceivedServer - cardsSpentServer; }
  int CurrentLevel() const { return std::min(currentLevel, MaxLevel); }
  void SetCurrentLevel(int level) { currentLevel = level; }
  bool Unlocked() const { return CurrentLevel() > 0; }
  bool IsFullyUpgraded() const { return currentLevel >= MaxLevel; }

  int GetNextLevel() const { return std::min(CurrentLevel() + 1, MaxLevel); }
  int GetCardCosts(int level) const;
  int GetUpgradeCostCards() const { return GetCardCosts(GetNextLevel()); }
  double GetBonusAmountA(int level) const;
  double GetBonusAmountB(int level) const;
  double GetBonusAmountA() const { return GetBonusAmountA(CurrentLevel()); }
  double GetBonusAmountB() const { return GetBonusAmountB(CurrentLevel()); }
  int GetLevelForCardCount(int cardCount, int levelOffset) const;
  int GetTotalLevelsUntilMaxUpgrade() const { return std::max(0, MaxLevel - currentLevel); }
  int GetTotalLevelsUntilMaxUpgrade(int level) const { return std::max(0, MaxLevel - level); }
  int GetLevelWithBoost(int levelBoost) const;

  // The first copy ever unlocks level 1 for free; false (logged) for fewer than one copy.
  bool AddCollectedCards(int amount);
  // The "card" entry of an upgrade reply; false when missing or nothing changed.
  bool SyncRaidSkillInfo(const platform::Json& response);
  platform::Json GetSaveDict() const;
  // True when a counter or the level changed.
  bool LoadSaveDict(const platform::Json& entry);
};
