/*
 * Turns one floor of a server reply into tiles and then moves those tiles through their states.
 * TryParseLayoutFromServer builds the tiles, links neighbours, replays the server's visited states
 * and counts completion, in that order, as each step reads what the one before it wrote. Later
 * changes go through SetState, which updates the tile first and then tells the model. Methods that
 * take a tile check that this map owns it, so a null pointer, a tile of another map or the shared
 * outside tile is ignored.
 */
#include "events/dungeon/DungeonQuestMap.h"

#include <deque>

#include "events/dungeon/DungeonQuestModel.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "platform/net/Json.h"
#include "server/ServerVarsModel.h"

namespace {
constexpr const char* kLog = "dungeon_quest";
using Json = platform::Json;
using State = DungeonQuestTileState;
}  // namespace

// Does not return null after a successful parse. Callers outside the layout all get the same
// object, wiped on each such call, so its pointer must not be kept as if it were a distinct tile.
DungeonQuestTileInfo* DungeonQuestMap::GetTileInLayout(int row, int column) {
  if (IsInFloorLayout(row, column)) return floorLayout_[row][column].get();
  outside_.Clear();
  return &outside_;
}

// Ownership is looked up by address before Row and Column are read, so a pointer to a tile that no
// longer exists is not dereferenced.
bool DungeonQuestMap::IsInFloorLayout(const DungeonQuestTileInfo* tileInfo) const {
  return Owns(tileInfo) && IsInFloorLayout(tileInfo->Row, tileInfo->Column);
}

// A false result can leave the map half filled, since Floor is set first and the tiles are
// replaced before the states are checked. The caller must drop the map, as the model does.
bool DungeonQuestMap::TryParseLayoutFromServer(const Json& serverDict,
                                               const std::map<int, std::string>& legend) {
  if (!serverDict.is_object()) return false;
  Floor = ZVTool::GetValueOrDefault<int>("floor", serverDict, -1);
  if (Floor < 0) return false;
  const Json* layout = ZVTool::detail::Find("layout", &serverDict);
  const bool rowsOk = layout && layout->is_array();
  // Capping at one above the limit keeps the cast to int in range and still lets the size check
  // below refuse the layout: 5000 rows become 101, which is over 100.
  const int height = rowsOk ? static_cast<int>(std::min<size_t>(layout->size(), kMaxLayoutSide + 1)) : 0;
  // The first row sets the width for the whole floor. Shorter rows are filled with empty tiles and
  // extra cells in longer rows are ignored.
  const int width = height > 0 && (*layout)[0].is_array()
                        ? static_cast<int>(std::min<size_t>((*layout)[0].size(), kMaxLayoutSide + 1))
                        : 0;
  const int padTop = ZVTool::GetValueOrDefault<int>("padding_top", serverDict, 0);
  const int padLeft = ZVTool::GetValueOrDefault<int>("padding_left", serverDict, 0);
  if (height == 0 || width == 0) {
    platform::LogError(kLog, ZVTool::Format("Map is empty at floor {0}", Floor));
    return false;
  }
  if (height > kMaxLayoutSide || width > kMaxLayoutSide) {
    platform::LogError(kLog, ZVTool::Format("Map at floor {0} is larger than {1}X{1}", Floor,
                                            kMaxLayoutSide));
    return false;
  }
  // Runs before the old layout is cleared, so a floor refused for its size leaves the existing
  // tiles in place.
  if (!AdjustPadding(padTop, padLeft, width, height)) return false;
  width_ = width;
  height_ = height;
  floorLayout_.clear();
  // Sized in full here and not resized in the loop, so the addresses handed to Init below stay
  // valid.
  parsedFloorLayout_.assign(height, std::vector<ParsedDungeonQuestTileInfo>(width));
  allTileInfos_.clear();
  owned_.clear();
  allEntryNodes_.clear();
  for (int r = 0; r < height; ++r) {
    floorLayout_.emplace_back();
    const Json& row = (*layout)[r];
    for (int c = 0; c < width; ++c) {
      // Each cell gets a tile, even an empty one, so code that has checked the bounds can use
      // floorLayout_ without a null test.
      auto tile = std::make_unique<DungeonQuestTileInfo>();
      // A missing or non-integer cell keeps its default tile and is not added to owned_, so state
      // changes skip it.
      if (row.is_array() && c < static_cast<int>(row.size()) && row[c].is_number_integer()) {
        auto text = legend.find(row[c].get<int>());
        ParsedDungeonQuestTileInfo& parsed = parsedFloorLayout_[r][c];
        if (parsed.TryParse(text == legend.end() ? std::string_view() : text->second, r, c)) {
          tile->Init(&parsed);
        } else {
          parsed.Clear();
        }
        allTileInfos_.push_back(tile.get());
        owned_.insert(tile.get());
        // Tiles that lead to another floor are where UpdateCompletionProgress starts its walk.
        if (tile->HasConnectionToAnotherFloor()) allEntryNodes_.push_back(tile.get());
      }
      floorLayout_.back().push_back(std::move(tile));
    }
  }
  // Needs the finished grid, and must come before the visited states, whose floods and paths
  // follow the neighbour lists.
  SetNeighborReferences();
  if (!TryParseVisitedStates(ZVTool::detail::Find("states", &serverDict))) return false;
  UpdateCompletionProgress();
  return true;
}

bool DungeonQuestMap::AdjustPadding(int padTop, int padLeft, int floorWidth, int floorHeight) {
  // Rows are bounded by the variable named width, columns by the one named height.
  const int rowsTarget = ServerVarsModel::dungeonQuestTargetMapWidth;
  const int columnsTarget = ServerVarsModel::dungeonQuestTargetMapHeight;
  PaddingTop = padTop;
  // For a target of 20 rows, a floor 6 high with a top padding of 2 gets a bottom padding of 12.
  PaddingBottom = std::max(0, rowsTarget - floorHeight - padTop);
  PaddingLeft = padLeft;
  PaddingRight = std::max(0, columnsTarget - floorWidth - padLeft);
  // The signs need their own test: a left padding of -2 on a floor 8 wide gives a right padding of
  // 14, and the sum of 20 would still pass for a target of 20.
  if (floorWidth + PaddingLeft + PaddingRight <= columnsTarget &&
      floorHeight + PaddingTop + PaddingBottom <= rowsTarget && padTop >= 0 && padLeft >= 0) {
    return true;
  }
  platform::LogError(kLog, ZVTool::Format("Cannot fit map with dimensions {0}X{1} into target "
                                          "dimension {2}X{3}. Padding will be ignore.",
                                          floorWidth + PaddingLeft + PaddingRight,
                                          floorHeight + PaddingTop + PaddingBottom, columnsTarget,
                                          rowsTarget));
  // A layout larger than the target is refused: a negative padding would leave its edge tiles
  // outside the map, out of reach.
  if (floorWidth > columnsTarget || floorHeight > rowsTarget) return false;
  // The check above guarantees that the upper bounds are not negative, as std::clamp requires.
  // With a target of 20 and a floor 6 high, a top padding of 18 becomes 14 and the bottom 0.
  PaddingLeft = std::clamp(padLeft, 0, columnsTarget - floorWidth);
  PaddingTop = std::clamp(padTop, 0, rowsTarget - floorHeight);
  PaddingRight = columnsTarget - floorWidth - PaddingLeft;
  PaddingBottom = rowsTarget - floorHeight - PaddingTop;
  return true;
}

// Links the tiles to the left, above, right and below, without diagonals and without tiles of type
// None. Clearing first lets it run again without doubling the lists.
void DungeonQuestMap::SetNeighborReferences() {
  for (DungeonQuestTileInfo* tile : allTileInfos_) {
    tile->Neighbors.clear();
    for (const auto& o : NEIGHBORS_OFFSET) {
      const int r = tile->Row + o[0], c = tile->Column + o[1];
      if (!IsInFloorLayout(r, c)) continue;
      DungeonQuestTileInfo* n = floorLayout_[r][c].get();
      if (n->TileType != DungeonQuestTileType::None) tile->Neighbors.push_back(n);
    }
  }
}

// Works in two passes. The first checks all cells and notes where to flood, so a bad cell is
// refused before any tile has changed; the second applies the states.
bool DungeonQuestMap::TryParseVisitedStates(const Json* serverStates) {
  if (!serverStates || !serverStates->is_array()) return false;
  const int height = static_cast<int>(serverStates->size());
  const int width = height > 0 && (*serverStates)[0].is_array()
                        ? static_cast<int>((*serverStates)[0].size()) : 0;
  if (width != width_ || height != height_) {
    platform::LogError(kLog, ZVTool::Format("Layout dimension ({0}, {1}) mismatch dimension of "
                                            "visited states ({2}, {3}).",
                                            width_, height_, width, height));
    return false;
  }
  std::vector<std::vector<DungeonQuestServerState>> states(height);
  std::vector<DungeonQuestTileInfo*> floods;
  for (int r = 0; r < height; ++r) {
    const Json& row = (*serverStates)[r];
    if (!row.is_array() || static_cast<int>(row.size()) < width) return false;
    for (int c = 0; c < width; ++c) {
      if (!row[c].is_number_integer()) return false;
      const int value = row[c].get<int>();
      if (value < 0 || value > 2) return false;
      const auto s = static_cast<DungeonQuestServerState>(value);
      states[r].push_back(s);
      DungeonQuestTileInfo* tile = floorLayout_[r][c].get();
      const bool visited = s == DungeonQuestServerState::Visited;
      if ((tile->TileType == DungeonQuestTileType::Door && (visited || tile->IsUnlocked())) ||
          (tile->HasConnectionToAnotherFloor() && visited)) {
        floods.push_back(tile);
      }
    }
  }
  // Floods go first because OpenPathToNeighbors only promotes tiles that are Visible; neighbours
  // still hidden at that point would not become explorable.
  for (DungeonQuestTileInfo* tile : floods) FloodFillAt(tile);
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) {
      DungeonQuestTileInfo* tile = floorLayout_[r][c].get();
      if (!Owns(tile)) continue;
      // Row order does no harm here. A tile made Explorable by an earlier neighbour is overwritten
      // by its own state later, and one already visited is not turned back.
      if (states[r][c] == DungeonQuestServerState::PendingVisited) {
        SetState(tile, State::ContentVisible);
        OpenPathToNeighbors(tile);
      } else if (states[r][c] == DungeonQuestServerState::Visited) {
        VisitTile(tile);
        OpenPathToNeighbors(tile);
      }
    }
  }
  return true;
}

// Walks breadth first from the neighbours, so a start that itself blocks floods still lets this
// one through. Along A, B, X, C with X blocking, a flood from A shows B and X but not C.
void DungeonQuestMap::FloodFillAt(DungeonQuestTileInfo* startingTile) {
  if (!Owns(startingTile)) return;
  std::deque<DungeonQuestTileInfo*> queue(startingTile->Neighbors.begin(),
                                          startingTile->Neighbors.end());
  while (!queue.empty()) {
    DungeonQuestTileInfo* tile = queue.front();
    queue.pop_front();
    // Skipping tiles that are already shown is what ends the walk where tiles form a loop.
    if (!tile->IsHidden()) continue;
    SetState(tile, State::Visible);
    if (!tile->DoesBlockFloodFill()) queue.insert(queue.end(), tile->Neighbors.begin(), tile->Neighbors.end());
  }
}

// A locked tile opens nothing. Only Visible neighbours change, so hidden ones stay hidden and
// explored ones keep their state.
void DungeonQuestMap::OpenPathToNeighbors(DungeonQuestTileInfo* tileInfo) {
  if (!Owns(tileInfo) || !tileInfo->IsUnlocked()) return;
  for (DungeonQuestTileInfo* n : tileInfo->Neighbors) {
    if (n->State == State::Visible && n->TileType != DungeonQuestTileType::None) {
      SetState(n, State::Explorable);
    }
  }
}

void DungeonQuestMap::VisitTile(DungeonQuestTileInfo* tileInfo) {
  if (Owns(tileInfo)) SetState(tileInfo, State::Visited);
}

void DungeonQuestMap::Report(const DungeonQuestTileInfo* tile) const {
  if (DungeonQuestModel* model = DungeonQuestModel::instance()) {
    // Listeners get full-map coordinates: layout row 2 with a top padding of 3 is reported as row
    // 5.
    model->TileStateChangedDelegate.Invoke(Floor, tile->Row + PaddingTop, tile->Column + PaddingLeft);
  }
}

// The tile changes before the model is called, because UpdateMinimapInfo reads the ladder states
// back from this map. This also runs while a reply is parsed, before the map is in the model's
// cache.
void DungeonQuestMap::SetState(DungeonQuestTileInfo* tileInfo, DungeonQuestTileState state) {
  if (!Owns(tileInfo)) return;
  tileInfo->SetState(state);
  DungeonQuestModel* model = DungeonQuestModel::instance();
  if (tileInfo->IsRewardable() && state == State::ContentVisible) HasPendingReward = true;
  if (tileInfo->IsForwardLadder() && model) model->UpdateMinimapInfo(this);
  Report(tileInfo);
  if (state == State::ContentVisible && tileInfo->IsTimeLocked() && model) {
    model->AddNotificationForTimedTile(Floor, tileInfo->StartDate);
  }
}

bool DungeonQuestMap::ExploreTile(DungeonQuestTileInfo* tileInfo) {
  if (!Owns(tileInfo) || !tileInfo->IsExplorable()) return false;
  SetState(tileInfo, State::ContentVisible);
  // Opens nothing when the tile is a door still locked; the model's TryOpenDoor calls this again
  // after the unlock.
  OpenPathToNeighbors(tileInfo);
  if (tileInfo->HasConnectionToAnotherFloor()) {
    if (DungeonQuestModel* model = DungeonQuestModel::instance()) model->InvalidateCache();
  }
  return true;
}

// Applies the key without changing the tile's State, which is why it reports by itself. The flood
// and the new paths are left to the caller.
void DungeonQuestMap::UnlockDoor(DungeonQuestTileInfo* tileInfo, const DungeonQuestResource* key) {
  if (!Owns(tileInfo) || !key) return;
  tileInfo->UseKey(key->Type, key->Variation);
  Report(tileInfo);
}

// Counts the required tiles that can be reached from the floor's entry tiles, and how many of them
// are visited. With 4 required and 1 visited, RewardProgress gives 0.25.
void DungeonQuestMap::UpdateCompletionProgress() {
  totalTitlesRequiredForCompletion = 0;
  collectedRequireTilesAmount = 0;
  std::unordered_set<const DungeonQuestTileInfo*> processed;
  for (DungeonQuestTileInfo* entry : allEntryNodes_) {
    if (processed.count(entry)) continue;
    std::deque<DungeonQuestTileInfo*> queue{entry};
    while (!queue.empty()) {
      DungeonQuestTileInfo* tile = queue.front();
      queue.pop_front();
      // Two neighbours can queue the same tile before it is handled; the failed insert keeps it
      // from being counted twice.
      if (!processed.insert(tile).second) continue;
      tile->IsRequiredForCompletion = tile->IsTypeRequiredForCompletion();
      if (tile->IsRequiredForCompletion) {
        ++totalTitlesRequiredForCompletion;
        if (tile->State == State::Visited) ++collectedRequireTilesAmount;
      }
      // A blocking tile is itself counted, but the walk does not go past it.
      if (tile->DoesBlockDQCompletionProgress()) continue;
      for (DungeonQuestTileInfo* n : tile->Neighbors) {
        if (!processed.count(n)) queue.push_back(n);
      }
    }
  }
}

int DungeonQuestMap::GetExplorableTileCount() const {
  int count = 0;
  // Secret tiles are left out, so the count the model stores does not give them away.
  for (const DungeonQuestTileInfo* tile : allTileInfos_) count += tile->IsExplorable() && !tile->IsSecret();
  return count;
}

std::vector<DungeonQuestTileInfo*> DungeonQuestMap::GetAllForwardLadderInfos() const {
  std::vector<DungeonQuestTileInfo*> ladders;
  for (DungeonQuestTileInfo* tile : allTileInfos_) {
    if (tile->IsForwardLadder()) ladders.push_back(tile);
  }
  return ladders;
}
