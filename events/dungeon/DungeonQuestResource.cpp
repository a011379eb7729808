/*
 * Turns a server text or a saved dictionary into a typed amount, and writes it back under the keys
 * that loading reads.
 */
#include "events/dungeon/DungeonQuestResource.h"

#include <algorithm>

#include "foundation/ZVTool.h"
#include "platform/net/Json.h"

DungeonQuestResource::DungeonQuestResource(std::string_view serverText, int amount) {
  const size_t colon = serverText.find(':');
  std::string name(serverText.substr(0, colon));
  // Enum names have no dots, so "Key.Silver:2" is looked up as "KeySilver"; without a colon the
  // whole text is the name.
  name.erase(std::remove(name.begin(), name.end(), '.'), name.end());
  Type = ZVTool::GetEnum<DungeonQuestResourceType>(name);
  if (colon != std::string_view::npos) {
    const std::string rest(serverText.substr(colon + 1));
    try {
      size_t used = 0;
      const int v = std::stoi(rest, &used);
      // A partly numeric suffix such as "2x" is rejected whole, leaving variation 0, as does text
      // that makes stoi throw.
      if (used == rest.size()) Variation = v;
    } catch (const std::exception&) {
    }
  }
  if (Type != DungeonQuestResourceType::None) Amount = amount;
}

std::string DungeonQuestResource::ComputeResourceId(DungeonQuestResourceType type, int variation) {
  return std::string(ZVTool::GetEnumString(type)) + std::to_string(variation);
}

platform::Json DungeonQuestResource::GetSaveDict() const {
  // The type is saved by name, so renaming an enum value orphans existing saves.
  return {{"type", std::string(ZVTool::GetEnumString(Type))}, {"variation", Variation}, {"amount", Amount}};
}

void DungeonQuestResource::LoadFromDict(const platform::Json& saveDict) {
  Type = ZVTool::GetValueOrDefault<DungeonQuestResourceType>("type", saveDict, DungeonQuestResourceType::None);
  Variation = ZVTool::GetValueOrDefault<int>("variation", saveDict, 0);
  Amount = ZVTool::GetValueOrDefault<int>("amount", saveDict, 0);
}
