#pragma once
// One raid bonus (enemy, enchantment, area, ticket boost, special card): a type and an amount,
// equal by value, so sets of them hold distinct pairs.
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/net/JsonFwd.h"
#include "player/bonus/BonusType.h"

struct RaidBonusInfo {
  BonusType bonusType = BonusType::None;
  double bonusAmount = 0;

  RaidBonusInfo() = default;
  RaidBonusInfo(BonusType type, double amount) : bonusType(type), bonusAmount(amount) {}

  // "BonusType" (member name, default None) and "BonusAmount" (default 0).
  void UpdateBonus(const platform::Json& dict);
  static RaidBonusInfo FromDict(const platform::Json& dict);
  // One record per dictionary element of the list; other elements are skipped.
  static std::vector<RaidBonusInfo> ListFromJson(const platform::Json* list);

  bool operator==(const RaidBonusInfo& other) const {
    return bonusType == other.bonusType && bonusAmount == other.bonusAmount;
  }
};

template <>
struct std::hash<RaidBonusInfo> {
  std::size_t operator()(const RaidBonusInfo& b) const noexcept {
    return (static_cast<std::size_t>(b.bonusType) * 397) ^ std::hash<double>{}(b.bonusAmount);
  }
};

// Appends the distinct non-None bonuses of `from` to `to`, in the order first met.
void AppendDistinctBonuses(std::vector<RaidBonusInfo>& to, const std::vector<RaidBonusInfo>& from);
