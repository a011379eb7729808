#pragma once
// One set of the set document: its type, its three bonuses (growing with the crafting power,
// per-day ones with the days since completion, up to a cap), its crafting prices and stage
// requirement, and the announcement state of its completion.
#include <map>
#include <string>
#include <vector>

#include "equipment/EquipmentSet.h"
#include "foundation/DateTime.h"
#include "foundation/ZVDouble.h"
#include "player/bonus/BonusType.h"

#define EQUIPMENT_SET_TYPE_MEMBERS(X) \
  X(None, 0) X(Event, 1) X(Rare, 2) X(Legendary, 3) X(Mythic, 4) X(Unique, 5)
ZV_ENUM(EquipmentSetType, EQUIPMENT_SET_TYPE_MEMBERS)

#define EQUIP_SET_NOTIFICATION_STATUS_MEMBERS(X) X(None, 0) X(Active, 1) X(Seen, 2)
ZV_ENUM(EquipSetNotificationStatus, EQUIP_SET_NOTIFICATION_STATUS_MEMBERS)

class EquipmentSetInfo {
 public:
  EquipmentSet setID = EquipmentSet::None;
  EquipmentSetType setType = EquipmentSetType::None;
  int stageReq = 0;
  std::vector<BonusType> bonusTypes;
  std::vector<double> amounts;
  std::vector<double> incs;
  std::vector<double> expos;
  std::vector<bool> isPerDay;
  std::vector<ZVDouble> perDayMaxVal;
  std::vector<int> craftCosts;
  EquipSetNotificationStatus notificationStatus = EquipSetNotificationStatus::None;
  bool IsHighlighted = false;
  int InfoDocRow = 0;
  std::map<int, int> buildTypePriority;
  int minListCount = 0;
  DateTime UnlockDate = DateTime::MaxValue;

  EquipmentSetInfo() = default;
  EquipmentSetInfo(EquipmentSet set, std::vector<BonusType> types, std::vector<double> amounts,
                   std::vector<double> incs, std::vector<double> expos, std::vector<bool> perDay,
                   std::vector<ZVDouble> caps, EquipmentSetType type, std::vector<int> costs,
                   int stageReq, bool highlighted, int row);

  // amounts[i] x incs[i]^((P - 1)^expos[i]) with the crafting power P (at least 1).
  ZVDouble GetBaseBonus(int index) const;
  ZVDouble GetBaseBonus(int index, int craftingPower) const;
  // A per-day bonus with an unlock date: min(base^(days + 1), cap); otherwise the base.
  ZVDouble GetBonus(int index) const;
  ZVDouble GetBonus(int index, int craftingPower, const DateTime& now) const;
  bool HasPerDayBonus() const;
  // The bonus as shown, a per-day one marked so; and its description, for a per-day bonus with
  // its daily growth and cap (and the day it is on). Empty for an index out of range or None.
  std::string DisplayBonusString(int index) const;
  std::string DisplayBonusDescString(int index) const;
  bool HasUnlockDate() const { return HasUnlockDate(NowUtc()); }
  bool HasUnlockDate(const DateTime& now) const;
  int DaysSinceUnlock() const { return DaysSinceUnlock(NowUtc()); }
  int DaysSinceUnlock(const DateTime& now) const;
  void SetUnlockDate(const DateTime& date) { UnlockDate = date; }
  void SetBuildPriority(int buildType, int rank) { buildTypePriority[buildType] = rank; }
  int GetBuildPriority(int buildType) const;
  // The shard price with `owned` pieces already owned (0 beyond the list).
  int GetCraftCost(int owned) const;

  // The shard price of the next craft: by the looks held, the first price once complete; -1
  // when the price list has no entry for it.
  int GetCurrentCraftCost() const;
  // The stage (ignored in challenge mode) and the shards; a unique set also needs the crafting
  // power and, outside challenge mode, its piece found once.
  bool CanCraft() const;

  static DateTime NowUtc();
  static int CraftingPower();
};
