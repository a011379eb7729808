#pragma once
// An ordered row of card slots; None marks an empty slot. The record checks slot bounds only:
// which card may go where is the deck builder's to decide.
#include <map>
#include <string>
#include <vector>

#include "platform/net/Json.h"
#include "raid/RaidEnemyTypes.h"
#include "raid/cards/RaidCardTypes.h"

class RaidSkillDeck {
 public:
  // As many slots as the current raid level's SkillsPerDeck (not capped by maxDeckSlots).
  RaidSkillDeck();
  explicit RaidSkillDeck(int maxSize);

  std::vector<RaidCardID> EquippedCardIDs;

  int NumEquippedCardIDs() const { return static_cast<int>(EquippedCardIDs.size()); }
  // min(maxDeckSlots, SkillsPerDeck at the current raid level).
  static int MaxDeckSlots();

  auto begin() const { return EquippedCardIDs.begin(); }
  auto end() const { return EquippedCardIDs.end(); }

  void EquipRaidCard(RaidCardID cardID, int index);
  void UnequipRaidCard(int index) { EquipRaidCard(RaidCardID::None, index); }
  RaidCardID GetRaidSkillBySlot(int index) const;
  int GetIndexOfSkill(RaidCardID card) const;
  bool IsCardEquipped(RaidCardID card) const { return GetIndexOfSkill(card) >= 0; }
  int GetFirstEmptySlot() const { return GetIndexOfSkill(RaidCardID::None); }
  int EquippedSkillCount() const;
  bool HasAnyEquippedCard() const { return EquippedSkillCount() > 0; }
  bool IsCardCategoryEquipped(RaidSkillCategory category) const;
  bool DeckContainsRecentlyUsedRaidSkill() const;

  // Empties every slot whose card is unknown or locked.
  void ValidateEquippedCards();
  void RefreshSkillSlotCount();
  void SetDeckSlots(int slotCount);
  void CopyDeck(int slotCount, const RaidSkillDeck& other);
  std::vector<std::string> ToSkillList() const;

  platform::Json GetSaveDict(bool byName) const;
  void LoadFromDict(const platform::Json& dict);

  // Card -> fighting level for the raid requests' "skills_used".
  std::map<RaidCardID, int> GetLevelDict(RaidType raidType, int minLevel) const;
  static bool TryParseLevelDict(const std::vector<std::pair<std::string, int>>& levelDict, int maxSize,
                                RaidSkillDeck& deck);

 private:
  void Resize(int count);
};
