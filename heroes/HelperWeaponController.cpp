/*
 * Keeps a queue of weapons to collect and a list of newly collected ones, and hands each collected
 * weapon to the roster as one level. CollectAllWeapons only queues reward animations; their
 * callbacks call CollectWeapon, which removes the entry, raises the level and then announces the
 * new count. Both lists are saved as hero names and read back one entry at a time, so a bad name
 * costs only itself.
 */
#include "heroes/HelperWeaponController.h"

#include <algorithm>

#include "foundation/SaveDict.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "heroes/HelperHooks.h"
#include "heroes/HelperModel.h"
#include "platform/core/Log.h"
#include "platform/net/Json.h"

// Raises weapon levels through the roster, so after it.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("HelperModel"), HelperWeaponController);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, HelperWeaponController);

namespace {

constexpr const char* kLog = "HelperWeaponController";

platform::Json IdList(const std::vector<HelperID>& ids) {
  platform::Json list = platform::Json::array();
  for (HelperID id : ids) list.push_back(std::string(EnumName(id)));
  return list;
}

// A key that is absent or holds no array gives an empty list. The text None is refused like an
// unknown name, since TryParseHelperID reports both as failure.
std::vector<HelperID> ReadIdList(const SaveDict<ISavableGlobal>& dict, const char* key) {
  std::vector<HelperID> out;
  const platform::Json& json = dict.AsJson();
  auto it = json.find(key);
  if (it == json.end() || !it->is_array()) return out;
  for (const platform::Json& value : *it) {
    HelperID id = HelperID::None;
    if (value.is_string() && TryParseHelperID(value.get<std::string>(), id)) {
      out.push_back(id);
    } else {
      platform::LogError(kLog, std::string(key) + " holds an unreadable hero id " + value.dump());
    }
  }
  return out;
}

}  // namespace

bool HelperWeaponController::testHooksEnabled = false;

void HelperWeaponController::Start() {
  newlyCollectedWeaponsChangedDelegate.Invoke(static_cast<int>(newlyCollectedWeapons.size()));
}

// The same hero may wait several times; each entry is worth one level.
void HelperWeaponController::AddHelperToHelperWeaponsToCollect(HelperID id) {
  weaponsToCollect.push_back(id);
  weaponsToCollectCountChangedDelegate.Invoke(GetWeaponsToCollectCount());
}

void HelperWeaponController::CollectAllWeapons() {
  // A copy, because CollectWeapon erases from the original while this loop may still be running.
  const std::vector<HelperID> waiting = weaponsToCollect;
  for (HelperID id : waiting) {
    // The callback holds the id and finds the controller again when it runs, so it does nothing if
    // the controller is gone by then.
    HelperHooks::Get().queueWeaponRewardAnimation(std::string(EnumName(id)), [id] {
      if (HelperWeaponController* controller = instance()) controller->CollectWeapon(id);
    });
  }
}

void HelperWeaponController::CollectWeapon(HelperID id) {
  if (weaponsToCollect.empty()) {
    platform::LogInfo(kLog, "No more weapons to collect!");
    return;
  }
  auto it = std::find(weaponsToCollect.begin(), weaponsToCollect.end(), id);
  if (it == weaponsToCollect.end()) {
    platform::LogError(kLog, "Helper Weapon " + std::string(EnumName(id)) + " is not it weaponsToCollect!");
    return;
  }
  // Erases one entry only, so a second copy of the same hero keeps waiting. The count is announced
  // last, when the roster already has the new level.
  weaponsToCollect.erase(it);
  if (HelperModel* roster = HelperModel::instance()) roster->AddHelperWeapon(id, 1);
  weaponsToCollectCountChangedDelegate.Invoke(GetWeaponsToCollectCount());
}

bool HelperWeaponController::isHelperWeaponNewlyCollected(HelperID id) const {
  return std::find(newlyCollectedWeapons.begin(), newlyCollectedWeapons.end(), id) !=
         newlyCollectedWeapons.end();
}

void HelperWeaponController::TestGetWeaponFromServer() {
  // Weapons are the server's to grant; this queue only serves tests and developer builds.
  if (!testHooksEnabled) {
    platform::LogError(kLog, "TestGetWeaponFromServer is for test builds only");
    return;
  }
  // H01 comes twice to give the queue a duplicate.
  for (HelperID id : {HelperID::H01, HelperID::H02, HelperID::H03, HelperID::H01}) {
    AddHelperToHelperWeaponsToCollect(id);
  }
}

void HelperWeaponController::SaveToSaveDict(SaveDict<ISavableGlobal>& dict) {
  dict["weaponsToCollect"] = IdList(weaponsToCollect);
  dict["newlyCollectedWeapons"] = IdList(newlyCollectedWeapons);
}

// Replaces both lists without invoking the count delegates.
void HelperWeaponController::LoadFromSaveDict(SaveDict<ISavableGlobal>& dict) {
  weaponsToCollect = ReadIdList(dict, "weaponsToCollect");
  newlyCollectedWeapons = ReadIdList(dict, "newlyCollectedWeapons");
}
