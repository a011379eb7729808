#pragma once
// The pet quest level: from the total pet levels and the document "PetQuestLevelInfo", how many
// quests the player may hold and the chance of each quest rarity per level.
#include <map>
#include <vector>

#include "data/InfoDoc.h"
#include "foundation/EnumNames.h"

#define SKYREND_PET_QUEST_TRAITS(X) \
  X(None, 0)                        \
  X(PetQuestLevel, 1) X(TotalPetLevelRequired, 2) X(QuestSlots, 3) X(DifficultyChancePerLevel, 4)
ZV_ENUM(PetQuestTraitID, SKYREND_PET_QUEST_TRAITS)

class PetQuestTraitInfo {
 public:
  bool TryParse(const InfoDoc& doc, int row);
  int GetValueAtIndex(int index) const;
  std::vector<float> GetDifficultyChancesAtIndex(int index) const;

  PetQuestTraitID TraitID = PetQuestTraitID::None;
  std::vector<int> Values;
  std::vector<std::vector<float>> DifficultyChancePerLevel;
};

class PetQuestLevelInfo {
 public:
  // Reads the document and computes the level from `totalPetLevels`.
  void Init(int totalPetLevels);
  void ParsePetQuestLevelInfo(const InfoDoc& doc);
  void UpdatePetQuestLevel(int totalPetLevels);
  int GetTraitValue(PetQuestTraitID trait, int index) const;
  int GetCurrentTraitValue(PetQuestTraitID trait) const {
    return GetTraitValue(trait, PetQuestLevel);
  }
  int GetPreviousTraitValue(PetQuestTraitID trait) const {
    return GetTraitValue(trait, PetQuestLevel - 1);
  }
  int GetMaxTraitValue(PetQuestTraitID trait) const;
  std::vector<float> GetDifficultyChancesAtIndex(int index) const;

  std::map<PetQuestTraitID, PetQuestTraitInfo> petQuestTraitInfos;
  int PetQuestLevel = 1;
  int QuestSlots = 0;
};
