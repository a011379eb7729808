#pragma once
// The fairies' game-data tables: the weighted rows of the video rewards by seasonal maximum
// stage ("VideoFairySpawnInfo") and the gold and diamond bonus steps ("FairyRewardTableInfo").
#include <array>
#include <vector>

#include "fairies/FairyReward.h"

class InfoDoc;

struct VideoFairySpawnInfo {
  FairyReward fairyReward = FairyReward::None;
  float spawnWeight = 0;
  int minStage = 0;  // the row applies from this stage ...
  int maxStage = 0;  // ... to below this one
};

class FairyTables {
 public:
  // Rows with an empty or unreadable cell are skipped (unreadable ones logged by the document).
  void ReadSpawnInfo(const InfoDoc& doc);
  void ReadRewardTable(const InfoDoc& doc);
  // Both documents from the game data; a missing one reads as empty.
  static FairyTables Load();

  // The reward's rows in document order; none for a reward without rows.
  const std::vector<VideoFairySpawnInfo>& Rows(FairyReward reward) const;
  bool HasEntry(FairyReward reward) const;
  // The first row whose half-open band holds `seasonalMaxStage` gives the weight; none gives 0.
  float SpawnWeight(FairyReward reward, int seasonalMaxStage) const;

  const std::vector<int>& GoldBonus() const { return goldBonus_; }
  const std::vector<int>& DiamondBonus() const { return diamondBonus_; }

 private:
  std::array<std::vector<VideoFairySpawnInfo>, FairyRewards::kCount> rows_{};
  std::array<bool, FairyRewards::kCount> hasEntry_{};
  std::vector<int> goldBonus_;
  std::vector<int> diamondBonus_;
};
