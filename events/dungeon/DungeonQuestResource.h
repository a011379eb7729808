#pragma once
// A torch or key amount of the dungeon quest, keyed by type and variation ("KeySilver0").
#include <string>
#include <string_view>

#include "events/dungeon/DungeonQuestTypes.h"
#include "platform/net/JsonFwd.h"

class DungeonQuestResource {
 public:
  DungeonQuestResourceType Type = DungeonQuestResourceType::None;
  int Variation = 0;
  int Amount = 0;

  DungeonQuestResource() = default;
  DungeonQuestResource(DungeonQuestResourceType type, int variation, int amount)
      : Type(type), Variation(variation), Amount(amount) {}
  // A server resource text ("Key.Silver:2", "Torches:0") and its amount; an unknown type is
  // logged and gives None with no amount.
  DungeonQuestResource(std::string_view serverText, int amount);

  static std::string ComputeResourceId(DungeonQuestResourceType type, int variation);
  std::string GetResourceId() const { return ComputeResourceId(Type, Variation); }
  platform::Json GetSaveDict() const;
  void LoadFromDict(const platform::Json& saveDict);
  bool IsSameType(const DungeonQuestResource& other) const {
    return Type == other.Type && Variation == other.Variation;
  }
  void Clear() { *this = DungeonQuestResource(); }
};
