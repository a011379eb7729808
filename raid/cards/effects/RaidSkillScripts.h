#pragma once
// Which script class each card fights with: the fight scene adds one to a card's own object.
#include "raid/cards/RaidCardTypes.h"

namespace platform {
class GameObject;
}
class RaidSkillScript;

// The card's script on the object, or null for a card without behaviour of its own.
RaidSkillScript* AddRaidSkillScript(platform::GameObject& object, RaidCardID card);
// True for the cards whose script posts the row's bonuses A and B itself (the support scripts).
bool PostsOwnRowBonuses(RaidCardID card);

// Per family, null for a card of another family.
RaidSkillScript* AddAfflictionCardScript(platform::GameObject& object, RaidCardID card);
RaidSkillScript* AddBurstCardScript(platform::GameObject& object, RaidCardID card);
RaidSkillScript* AddSupportCardScript(platform::GameObject& object, RaidCardID card);
// The cards with objects of their own on the battlefield.
RaidSkillScript* AddAreaCardScript(platform::GameObject& object, RaidCardID card);
