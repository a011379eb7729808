#pragma once
// Plain stand-ins for the templates of the tree's screens and their repeated parts, registered
// under their "Prefabs/..." paths at start-up.
#include "platform/core/GameObject.h"

class SkillTreeLoadoutSlot;
class SkillTreeSlot;
class DependencyLink;
class SkillTreeBookItemScript;

namespace SkillTreeTemplates {

SkillTreeLoadoutSlot* BuildLoadoutSlot(platform::GameObject* parent, int index);
SkillTreeSlot* BuildLayoutSlot(platform::GameObject* layout);
DependencyLink* BuildLayoutLink(platform::GameObject* layout);
SkillTreeBookItemScript* BuildBookEntry(platform::GameObject* page);

}  // namespace SkillTreeTemplates
