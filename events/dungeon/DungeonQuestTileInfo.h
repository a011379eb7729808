#pragma once
// One cell of a dungeon floor: the record a tile text parses into, and the live tile a floor
// keeps, with its neighbours and the tests the floor, the model and the views ask.
#include <string>
#include <string_view>
#include <vector>

#include "events/dungeon/DungeonQuestTypes.h"
#include "foundation/DateTime.h"
#include "rewards/RewardClass.h"

class ParsedDungeonQuestTileInfo {
 public:
  virtual ~ParsedDungeonQuestTileInfo() = default;

  DungeonQuestTileType TileType = DungeonQuestTileType::None;
  DungeonQuestTier TileTier = DungeonQuestTier::None;
  RewardClass Reward;
  DungeonQuestTileState State = DungeonQuestTileState::None;
  int Row = -1;
  int Column = -1;
  DateTime StartDate = DateTime::MinValue;
  bool IsKeyLocked = false;
  int VariationId = 0;
  DungeonQuestTilePerceivability Perceivability = DungeonQuestTilePerceivability::Perceivable;
  int Amount = 0;

  virtual void Clear();
  // The tile text format: Type[.|:parameter]; false (logged) for a text that is no tile.
  virtual bool TryParse(std::string_view tileString, int row, int column);
  static DungeonQuestTileState GetInitState(DungeonQuestTileType type);

 private:
  bool TryParseTimed(const std::string& parameter);
};

class DungeonQuestTileInfo final : public ParsedDungeonQuestTileInfo {
 public:
  std::vector<DungeonQuestTileInfo*> Neighbors;
  bool IsRequiredForCompletion = false;

  void Clear() override;
  // A live tile is never parsed: it copies a parsed record.
  bool TryParse(std::string_view, int, int) override { return false; }
  void Init(const ParsedDungeonQuestTileInfo* tileInfo);

  bool IsHidden() const { return State == DungeonQuestTileState::Hidden; }
  bool IsExplorable() const { return State == DungeonQuestTileState::Explorable; }
  bool IsCollectable() const { return IsRewardable(); }
  bool IsRewardable() const {
    return TileType == DungeonQuestTileType::Reward || TileType == DungeonQuestTileType::Key;
  }
  bool HasConnectionToAnotherFloor() const { return IsForwardLadder() || IsBackLadder(); }
  bool IsForwardLadder() const { return TileType == DungeonQuestTileType::Ladder; }
  bool IsBackLadder() const {
    return TileType == DungeonQuestTileType::Start || TileType == DungeonQuestTileType::LadderUp;
  }
  bool IsSecret() const { return Perceivability == DungeonQuestTilePerceivability::Secret; }
  bool IsTimeLocked() const;
  bool IsUnlocked() const;
  DungeonQuestResourceType GetKeyTypeRequired() const;
  void UseKey(DungeonQuestResourceType keyType, int variation);
  bool DoesBlockFloodFill() const;
  bool IsTypeRequiredForCompletion() const;
  bool DoesBlockDQCompletionProgress() const;
  int GetExplorableNeighborsCount() const;
  template <typename Callback>
  void SetState(DungeonQuestTileState newState, Callback&& callback) {
    State = newState;
    if (newState == DungeonQuestTileState::Visited) IsKeyLocked = false;
    callback();
  }
  void SetState(DungeonQuestTileState newState) {
    SetState(newState, [] {});
  }
};
