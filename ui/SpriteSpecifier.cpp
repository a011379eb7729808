/*
 * Hashes a specifier from the same two fields that Equals compares, so equal ones hash alike, and
 * formats it as text.
 */
#include "ui/SpriteSpecifier.h"

#include <functional>

#include "foundation/ZVTool.h"

int SpriteSpecifier::GetHashCode() const {
  if (Collection == nullptr) return IconSpriteID;
  auto hash = static_cast<int>(std::hash<const void*>{}(Collection));
  return hash ^ IconSpriteID;
}

std::string SpriteSpecifier::ToString() const {
  return ZVTool::Format("Collection: {0}, ID: {1}", Collection ? Collection->name() : std::string(),
                        IconSpriteID);
}
