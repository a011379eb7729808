#pragma once
// One owned item: its kind, the server's number for it, its level, lock and rolled bonuses.
// The definition is looked up in the model's catalogue on first use.
#include <cstdint>
#include <optional>
#include <vector>

#include "equipment/EquipmentBonus.h"
#include "equipment/EquipmentMetaData.h"
#include "platform/net/Json.h"

class EquipmentInfo {
 public:
  EquipmentID ID = EquipmentID::None;
  std::int64_t UniqueID = -1;
  std::int64_t OldSlotID = 0;
  double Level = -1;
  bool Locked = false;
  bool Feeding = false;
  bool IsNew = true;
  bool Equipped_old = false;

  EquipmentInfo() = default;
  EquipmentInfo(EquipmentID id, std::int64_t uniqueID, double level, bool locked, bool isNew,
                std::int64_t oldSlotId);

  // The catalogue definition; null for an id the catalogue does not know.
  const EquipmentMetaData* MetaData() const;
  EquipmentCategory Category() const;
  int Rarity() const;
  EquipmentSet SetID() const;
  bool LimitedTime() const;
  double DisplayLevel() const;
  // The look shown for the item: the category's chosen look while transmorph is on.
  EquipmentID Look() const;
  bool Equipped() const;

  // Built from the catalogue on first use when the server gave none; every read sets its
  // multiplier to the category's current bonus.
  EquipmentBonus& PrimaryBonus();
  std::vector<EquipmentBonus>& SecondaryBonuses() { return secondaryBonuses; }
  const std::vector<EquipmentBonus>& SecondaryBonuses() const { return secondaryBonuses; }
  bool HasPrimaryBonus() const { return primaryBonus.has_value(); }

  void SetPrimaryBonus(BonusType type, const ZVDouble& value) {
    primaryBonus = EquipmentBonus(type, value);
  }
  void ClearSecondaryList() { secondaryBonuses.clear(); }
  void AddSecondaryBonus(BonusType type, const ZVDouble& value) {
    secondaryBonuses.emplace_back(type, value);
  }
  void UpdateSecondaryBonusExtra(const ZVDouble& extra);

  bool Equals(const EquipmentInfo& other) const;
  bool IsFeedable() const { return !Equipped() && !Locked && !Feeding; }
  bool IsEquippable() const { return !Equipped() && !Feeding; }
  void ToggleLock() { Locked = !Locked; }
  int GetDiamondsForFeeding() const;
  void MarkAsSeen() { IsNew = false; }
  EquipmentSetTab GetRarityTab() const;
  void Print() const;

  platform::Json GetSaveDict() const;
  // Fills the item from its save entry; false when the item must be dropped.
  bool LoadSaveDict(const platform::Json& dict);

 private:
  mutable const EquipmentMetaData* metaData_ = nullptr;
  std::optional<EquipmentBonus> primaryBonus;
  std::vector<EquipmentBonus> secondaryBonuses;
};
