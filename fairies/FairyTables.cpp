/*
 * Turns two game-data documents into in-memory lookups. Spawn rows are filed by reward index and
 * keep document order, while the bonus document becomes two lists filled side by side. Load fills
 * a fresh object from both, and the const lookups then answer from it.
 */
#include "fairies/FairyTables.h"

#include "data/InfoDoc.h"
#include "data/InfoDocs.h"

namespace {

int Index(FairyReward reward) {
  const int i = static_cast<int>(reward);
  return i >= 0 && i < FairyRewards::kCount ? i : -1;
}

}  // namespace

void FairyTables::ReadSpawnInfo(const InfoDoc& doc) {
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    VideoFairySpawnInfo info;
    if (!doc.TryGetCell(row, "FairyID", info.fairyReward, false) ||
        !doc.TryGetCell(row, "SpawnWeight", info.spawnWeight, false) ||
        !doc.TryGetCell(row, "MinStage", info.minStage, false) ||
        !doc.TryGetCell(row, "MaxStage", info.maxStage, false)) {
      continue;
    }
    // A number naming no member reads as a value, and must still be one.
    const int i = Index(info.fairyReward);
    // Index 0 is refused along with -1, in step with HasEntry, which is false for index 0.
    if (i <= 0 || EnumName(info.fairyReward).empty()) continue;
    rows_[i].push_back(info);
    hasEntry_[i] = true;
  }
}

void FairyTables::ReadRewardTable(const InfoDoc& doc) {
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    // Each row adds one entry to both lists, so an index means the same row in either.
    goldBonus_.push_back(doc.TryGetCellOrDefault(row, "BonusGold", 0, false));
    diamondBonus_.push_back(doc.TryGetCellOrDefault(row, "BonusDiamond", 0, false));
  }
}

FairyTables FairyTables::Load() {
  FairyTables tables;
  tables.ReadSpawnInfo(InfoDocs::GetInfoDoc("VideoFairySpawnInfo", true));
  tables.ReadRewardTable(InfoDocs::GetInfoDoc("FairyRewardTableInfo", true));
  return tables;
}

const std::vector<VideoFairySpawnInfo>& FairyTables::Rows(FairyReward reward) const {
  // Static, because the caller receives a reference that must outlive this call.
  static const std::vector<VideoFairySpawnInfo> kNone;
  const int i = Index(reward);
  return i < 0 ? kNone : rows_[i];
}

bool FairyTables::HasEntry(FairyReward reward) const {
  const int i = Index(reward);
  return i > 0 && hasEntry_[i];
}

float FairyTables::SpawnWeight(FairyReward reward, int seasonalMaxStage) const {
  for (const VideoFairySpawnInfo& row : Rows(reward)) {
    // The upper bound is excluded: with bands 0 to 100 and 100 to 200, stage 100 takes the second
    // row's weight.
    if (row.minStage <= seasonalMaxStage && seasonalMaxStage < row.maxStage) return row.spawnWeight;
  }
  return 0;
}
