/*
 * Looks are found by a linear scan of the enum's own table, whose typed null pointer serves only
 * to pick that table. Name to look and look to name share it, so a new enum member needs no change
 * here.
 */
#include "battle/monsters/MonsterTypes.h"

#include <cctype>

std::optional<MonsterType> MonsterTypeFromName(std::string_view name) {
  for (const auto& entry : ZvEnumTable(static_cast<MonsterType*>(nullptr)).entries) {
    // The match is exact and case-sensitive, and the text "None" is turned away like an unknown
    // name.
    if (entry.name == name && entry.value != MonsterType::None) return entry.value;
  }
  return std::nullopt;
}

std::string_view MonsterSpriteName(MonsterType type) {
  if (type == MonsterType::None) return {};
  for (const auto& entry : ZvEnumTable(static_cast<MonsterType*>(nullptr)).entries) {
    if (entry.value == type) return entry.name;
  }
  return {};
}

std::string MonsterNameTextId(MonsterType type, int id) {
  std::string_view name = MonsterSpriteName(type);
  if (name.empty()) return {};
  std::string out = "MONSTER_";
  // The detour through unsigned char is needed because toupper is undefined for negative char
  // values. BigBird with id 2 gives "MONSTER_BIGBIRD_2".
  for (char ch : name) out += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  out += '_';
  out += std::to_string(id);
  return out;
}
