/*
 * Pet quests are addressed by a string questID, which both dispatching and collecting take; the
 * reward and list requests need just a callback and sender.
 */
#pragma once
// The server API's builders for pets and pet quests.
#include <string>

#include "server/ServerAPI.h"

namespace ServerAPI {

void PetAdReward(Callback callback, Sender sender);
void PetRegularAndEndgameReward(Callback callback, Sender sender);
void PetReward(Callback callback, Sender sender);
void PetEndgameReward(Callback callback, Sender sender);
void PetList(Callback callback, Sender sender);
void GetPetQuests(Callback callback, Sender sender);
void RerollPetQuests(Callback callback, Sender sender);
// One call carries the quest and all the pets sent on it, as a Names list.
void DispatchPetQuest(const std::string& questID, const Names& petIDs, Callback callback,
                      Sender sender);
void CollectPetQuest(const std::string& questID, Callback callback, Sender sender);

}  // namespace ServerAPI
