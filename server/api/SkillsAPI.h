#pragma once
// The server API's builders for the skill tree, its loadouts and the active skills.
#include <string>

#include "server/ServerAPI.h"

namespace ServerAPI {

// `skillsUpdated` is an object from talent member name to level, in enumeration order.
void SetSkillTree(const Dict& skillsUpdated, int skillPointsUsed, const Dict& updatedSpells,
                  Callback callback, Sender sender);
void ListSkillTree(Callback callback, Sender sender);
void CollectSkillPoint(int stage, Callback callback, Sender sender);
void SetSkillTreeLoadout(int loadoutId, const Dict& skillsUpdated, Callback callback,
                         Sender sender);
void SetSkillTreeLoadoutName(int loadoutId, const std::string& name, Callback callback,
                             Sender sender);
void ListSkillTreeLoadouts(Callback callback, Sender sender);
void SwitchActiveSkills(const Dict& spellDict, int currentStage, Callback callback, Sender sender);

}  // namespace ServerAPI
