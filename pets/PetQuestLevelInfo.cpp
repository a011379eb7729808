/*
 * Reads a table of traits, one per row with a column per level, and works out the pet quest level
 * from it. Init parses the document first, since UpdatePetQuestLevel looks its thresholds up in
 * the parsed map; that update can be run again whenever the total changes. The lists are
 * zero-based, so the value for level n sits at index n - 1, and the plain level used as an index
 * gives the next level's value.
 */
#include "pets/PetQuestLevelInfo.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "data/InfoDocs.h"

namespace {

// An index outside the list reads its nearest end: with 5 values, 7 reads the last and -1 the
// first. Only an empty list gives `none`.
template <typename T>
T AtClamped(const std::vector<T>& values, int index, T none) {
  if (values.empty()) return none;
  return values[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(values.size()) - 1))];
}

// The pieces of a comma list that are numbers, in order.
std::vector<float> Chances(const std::string& cell) {
  std::vector<float> out;
  size_t start = 0;
  while (start <= cell.size()) {
    const size_t comma = std::min(cell.find(',', start), cell.size());
    const std::string piece = cell.substr(start, comma - start);
    char* end = nullptr;
    const float value = std::strtof(piece.c_str(), &end);
    // The whole piece must be a number, so "70,x,30" gives 70 and 30, with no gap for the dropped
    // piece.
    if (!piece.empty() && end && *end == '\0') out.push_back(value);
    start = comma + 1;
  }
  return out;
}

}  // namespace

bool PetQuestTraitInfo::TryParse(const InfoDoc& doc, int row) {
  std::string name;
  doc.TryGetCell(row, "PlayerTrait", name, false);
  TraitID = ParseEnum<PetQuestTraitID>(name, false, false, PetQuestTraitID::None);
  if (TraitID == PetQuestTraitID::None || EnumName(TraitID) != name) return false;
  for (int column = 1;; ++column) {
    const std::string key = "LVL" + std::to_string(column);
    if (TraitID == PetQuestTraitID::DifficultyChancePerLevel) {
      std::string cell;
      if (!doc.TryGetCell(row, key, cell, false) || cell.empty()) break;
      DifficultyChancePerLevel.push_back(Chances(cell));
    } else {
      std::string text;
      if (!doc.TryGetCell(row, key, text, false) || text.empty()) break;
      int value = 0;
      if (!doc.TryGetCell(row, key, value, true)) break;
      Values.push_back(value);
    }
  }
  return true;
}

int PetQuestTraitInfo::GetValueAtIndex(int index) const {
  return AtClamped(Values, index, 0);
}

std::vector<float> PetQuestTraitInfo::GetDifficultyChancesAtIndex(int index) const {
  return AtClamped(DifficultyChancePerLevel, index, std::vector<float>());
}

void PetQuestLevelInfo::Init(int totalPetLevels) {
  ParsePetQuestLevelInfo(InfoDocs::GetInfoDoc("PetQuestLevelInfo", true));
  UpdatePetQuestLevel(totalPetLevels);
}

void PetQuestLevelInfo::ParsePetQuestLevelInfo(const InfoDoc& doc) {
  petQuestTraitInfos.clear();
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    PetQuestTraitInfo info;
    // A trait named on two rows keeps the later one.
    if (info.TryParse(doc, row)) petQuestTraitInfos[info.TraitID] = info;
  }
}

void PetQuestLevelInfo::UpdatePetQuestLevel(int totalPetLevels) {
  std::vector<int> required;
  if (auto it = petQuestTraitInfos.find(PetQuestTraitID::TotalPetLevelRequired);
      it != petQuestTraitInfos.end()) {
    required = it->second.Values;
  }
  // The first threshold is not tested, so the level is at least 1. With thresholds 0, 10, 25 and a
  // total of 12, i stops at 1 and the level is 2. The values must rise, as the search ends at the
  // first one not reached.
  size_t i = 0;
  while (i + 1 < required.size() && totalPetLevels >= required[i + 1]) ++i;
  PetQuestLevel = static_cast<int>(i) + 1;
  // A row too short for this level leaves QuestSlots as it was.
  if (auto it = petQuestTraitInfos.find(PetQuestTraitID::QuestSlots);
      it != petQuestTraitInfos.end() && it->second.Values.size() > i) {
    QuestSlots = it->second.Values[i];
  }
}

int PetQuestLevelInfo::GetTraitValue(PetQuestTraitID trait, int index) const {
  auto it = petQuestTraitInfos.find(trait);
  return it == petQuestTraitInfos.end() ? 0 : it->second.GetValueAtIndex(index);
}

int PetQuestLevelInfo::GetMaxTraitValue(PetQuestTraitID trait) const {
  auto it = petQuestTraitInfos.find(trait);
  if (it == petQuestTraitInfos.end() || it->second.Values.empty()) return 0;
  return it->second.Values.back();
}

std::vector<float> PetQuestLevelInfo::GetDifficultyChancesAtIndex(int index) const {
  auto it = petQuestTraitInfos.find(PetQuestTraitID::DifficultyChancePerLevel);
  return it == petQuestTraitInfos.end() ? std::vector<float>()
                                        : it->second.GetDifficultyChancesAtIndex(index);
}
