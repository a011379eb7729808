/*
 * Turns one document row into a typed record, or into nothing plus a log line when the row cannot
 * be used. Both parsers read cells by column name, gather the outcome in one flag and judge it
 * after the last read, so a caller never gets a half-filled record. Both shift the document's
 * rarity by one, which lets a card's rarity serve as the key into a cost row.
 */
#include "tome/GorakCardInfo.h"

#include "data/InfoDoc.h"
#include "platform/core/Log.h"

namespace {

constexpr const char* kLog = "tome";

}  // namespace

std::optional<GorakCardInfo> GorakCardInfo::TryParse(const InfoDoc& doc, int row) {
  GorakCardInfo info;
  int rarity = 0;
  // Every cell is read, so each missing one is reported.
  bool ok = doc.TryGetCell(row, "GorakID", info.gorakId);
  // The call stands left of && because the operator would skip it once ok is false.
  ok = doc.TryGetCell(row, "MonsterType", info.monsterType) && ok;
  ok = doc.TryGetCell(row, "MonsterVariant", info.monsterVariant) && ok;
  ok = doc.TryGetCell(row, "Rarity", rarity) && ok;
  ok = doc.TryGetCell(row, "Type", info.cardType) && ok;
  ok = doc.TryGetCell(row, "SubType", info.cardSubType) && ok;
  ok = doc.TryGetCell(row, "MaxLevel", info.maxLevel) && ok;
  ok = doc.TryGetCell(row, "BonusType", info.bonusType) && ok;
  ok = doc.TryGetCell(row, "EffectPerLevel", info.effectPerLevel) && ok;
  ok = doc.TryGetCell(row, "GrowthExpo", info.growthExpo) && ok;
  ok = doc.TryGetCell(row, "BonusIcon", info.bonusIcon) && ok;
  ok = doc.TryGetCell(row, "IsActive", info.isActive) && ok;
  if (!ok) {
    platform::LogError(kLog, "Failed to parse GorakCardInfo row " + std::to_string(row) + ".");
    return std::nullopt;
  }
  if (rarity < 0 || rarity > 4) {
    platform::LogError(kLog,
                       "Failed to parse rarity GorakCardInfo row " + std::to_string(row) + ".");
    return std::nullopt;
  }
  // Cells 0 to 4 become enum values 1 to 5, so a cell of 3 is stored as 4.
  info.rarity = static_cast<GorakCardRarity>(rarity + 1);
  return info;
}

std::optional<GorakCardUpgradeCostInfo> GorakCardUpgradeCostInfo::TryParse(const InfoDoc& doc,
                                                                           int row) {
  GorakCardUpgradeCostInfo info;
  bool ok = doc.TryGetCell(row, "Level", info.level);
  for (int r = 0; r < 5; ++r) {
    int cost = 0;
    ok = doc.TryGetCell(row, "Rarity" + std::to_string(r), cost) && ok;
    // Column "Rarity3" lands under enum value 4, matching a card whose rarity cell is 3.
    info.costDict[static_cast<GorakCardRarity>(r + 1)] = cost;
  }
  if (!ok) {
    platform::LogError(kLog,
                       "Failed to parse GorakCardUpgradeCostInfo row " + std::to_string(row) + ".");
    return std::nullopt;
  }
  return info;
}
