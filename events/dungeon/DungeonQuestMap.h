#pragma once
// One dungeon floor as the server sends it: the layout of legend indices parsed into tiles, its
// padding in the full map, the neighbours, and the region reveals, paths, exploration, doors and
// completion progress the model drives. Changes of tile state are reported to the model.
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "events/dungeon/DungeonQuestTileInfo.h"
#include "platform/net/JsonFwd.h"

class DungeonQuestResource;

class DungeonQuestMap {
 public:
  // No floor is larger than this, whatever the server sends.
  static constexpr int kMaxLayoutSide = 100;
  static constexpr int NEIGHBORS_OFFSET[4][2] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};

  int Floor = -1;
  int PaddingTop = 0, PaddingBottom = 0, PaddingLeft = 0, PaddingRight = 0;
  bool HasPendingReward = false;
  int totalTitlesRequiredForCompletion = 0;
  int collectedRequireTilesAmount = 0;

  DungeonQuestMap() = default;
  DungeonQuestMap(const DungeonQuestMap&) = delete;
  DungeonQuestMap& operator=(const DungeonQuestMap&) = delete;

  bool TryParseLayoutFromServer(const platform::Json& serverDict, const std::map<int, std::string>& legend);

  int LayoutWidth() const { return width_; }
  int LayoutHeight() const { return height_; }
  int MapWidth() const { return width_ + PaddingLeft + PaddingRight; }
  int MapHeight() const { return height_ + PaddingTop + PaddingBottom; }
  bool IsFirstFloor() const { return Floor == 0; }
  float RewardProgress() const {
    return totalTitlesRequiredForCompletion == 0
               ? 1.0f
               : static_cast<float>(collectedRequireTilesAmount) / totalTitlesRequiredForCompletion;
  }

  // The live tile at layout (or full-map) coordinates; outside the layout a fresh empty tile.
  DungeonQuestTileInfo* GetTileInLayout(int row, int column);
  DungeonQuestTileInfo* GetTileInFullMap(int row, int column) {
    return GetTileInLayout(row - PaddingTop, column - PaddingLeft);
  }
  bool IsInFloorLayout(int row, int column) const {
    return row >= 0 && row < height_ && column >= 0 && column < width_;
  }
  bool IsInFloorLayout(const DungeonQuestTileInfo* tileInfo) const;

  void FloodFillAt(DungeonQuestTileInfo* startingTile);
  void OpenPathToNeighbors(DungeonQuestTileInfo* tileInfo);
  void VisitTile(DungeonQuestTileInfo* tileInfo);
  void SetState(DungeonQuestTileInfo* tileInfo, DungeonQuestTileState state);
  bool ExploreTile(DungeonQuestTileInfo* tileInfo);
  void UnlockDoor(DungeonQuestTileInfo* tileInfo, const DungeonQuestResource* key);
  void UpdateCompletionProgress();
  void SetNeighborReferences();
  bool TryParseVisitedStates(const platform::Json* serverStates);
  // False (logged) for a layout that does not fit the target: its edge would be out of reach.
  bool AdjustPadding(int padTop, int padLeft, int floorWidth, int floorHeight);

  int GetExplorableTileCount() const;
  std::vector<DungeonQuestTileInfo*> GetAllForwardLadderInfos() const;
  const std::vector<DungeonQuestTileInfo*>& AllTiles() const { return allTileInfos_; }
  // Expires with the record: a view of its tiles asks it before it reads one, as a reply may
  // replace the record while the view lives.
  std::weak_ptr<const int> LifeToken() const { return lifeToken_; }

 private:
  bool Owns(const DungeonQuestTileInfo* tile) const { return tile && owned_.count(tile) != 0; }
  void Report(const DungeonQuestTileInfo* tile) const;

  int width_ = 0, height_ = 0;
  std::vector<std::vector<std::unique_ptr<DungeonQuestTileInfo>>> floorLayout_;
  std::vector<std::vector<ParsedDungeonQuestTileInfo>> parsedFloorLayout_;
  std::vector<DungeonQuestTileInfo*> allTileInfos_;
  std::unordered_set<const DungeonQuestTileInfo*> owned_;
  std::vector<DungeonQuestTileInfo*> allEntryNodes_;
  DungeonQuestTileInfo outside_;
  std::shared_ptr<const int> lifeToken_ = std::make_shared<const int>(0);
};
