/*
 * Keeps two sets fed from the same server list: one is rebuilt on every update, the other only
 * gains names and goes through the global save. Both the server reply and the save pass through
 * AddTexts, so the two sources skip non-text elements alike.
 */
#include "server/TestGroupModel.h"

#include "foundation/SaveDict.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ServerSaveParticipants.h"
#include "foundation/ZVTool.h"

// Keeps its place after the variables; it reads no neighbour in its Awake.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("ServerVarsModel"), TestGroupModel);

SKYREND_SAVE_PARTICIPANT(ISavableGlobal, TestGroupModel);
SKYREND_SERVER_SAVE_PARTICIPANT(TestGroupModel);

namespace {

void AddTexts(const std::vector<platform::Json>& list, std::set<std::string>& into,
              std::set<std::string>* alsoInto) {
  for (const auto& element : list) {
    if (!element.is_string()) continue;
    into.insert(element.get<std::string>());
    if (alsoInto) alsoInto->insert(element.get<std::string>());
  }
}

}  // namespace

void TestGroupModel::UpdateDataFromDict(const platform::Json& dict) {
  // Cleared before the shape check, so a reply that is not an object also ends every active group.
  testGroups.clear();
  if (!dict.is_object()) return;
  AddTexts(ZVTool::GetValueOrEmpty<std::vector<platform::Json>>("active_ab_tests", dict),
           testGroups, &lifetimeGroups);
}

void TestGroupModel::SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) {
  platform::Json list = platform::Json::array();
  for (const auto& group : lifetimeGroups) list.push_back(group);
  writeToThis["lifetimeGroups"] = std::move(list);
}

void TestGroupModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) {
  // Saved names join the lifetime set alone; passing nullptr keeps an old save from switching a
  // group on.
  AddTexts(readFromThis.GetValueOrEmpty<std::vector<platform::Json>>("lifetimeGroups"),
           lifetimeGroups, nullptr);
}
